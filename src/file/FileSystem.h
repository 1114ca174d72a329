#pragma once
// The game's door to file contents: the data path, start-up and shut-down of
// the file system (loose-file table, archive library, slots and loaders),
// sizes and existence tests, and whole-file reads carried out by pooled
// loaders that the per-frame pump steps.
//
// A read that fails for a reason that may pass (the library refused it, an
// open or read error) is retried every 60 pumps; one that cannot succeed (no
// such file, checksum or decode error, an entry shorter than its size) ends
// as failed: IsReadBusy turns 0 and IsReadFailed 1.

#include <cstddef>
#include <cstdint>

namespace Hw {

class cHeap;
class cArchiveRuntime;

constexpr std::size_t kFileNameSize = 64;   // names of reads, terminator included
constexpr std::uint32_t kFileSizeUnit = 4096;
constexpr int kReadRetryFrames = 60;
constexpr int kReadStatisticsBuckets = 8;

// Settings (before FileSystemStartup).
int SetDataPath(const char* path);
const char* GetDataPath();
// Makes path absolute (from the working folder) and enters it; 1 on success.
int ChangeDataPath(const char* path);
void SetDirNodeLimit(int count);
void SetFileItemLimit(int count);
void SetNamePoolSize(std::size_t bytes);
void SetLibraryHeapSize(std::size_t bytes);
void SetBindCount(int count);
void SetLoaderCount(int count);
void SetLocalization(int on);
// Source of the language number for localised names (none: no suffix).
void SetLanguageSource(int (*language)());
void SetReadSpeedEmulation(int on);
// On: every read the library was given by one server step has run before the
// next step pumps the loaders, so a load takes the same frames on every run
// (scripted, repeatable sessions). Off by default: reads run beside the frames.
void SetLockstepReads(int on);
int GetLockstepReads();
void SetReadStatistics(int on);
// Picks the statistics bucket of a finished read.
void SetReadStatisticsCallback(int (*bucketOf)(const char* path, std::uint32_t size));
std::uint64_t GetReadRate(int bucket);
int GetActiveReadCount();
void SetRecentFileNameCallback(void (*callback)(const char* name));
const char* GetRecentFileName();
void ShowRecentFileName();
// Tests: the archive runtime the next start-up uses (null: the library).
void SetArchiveRuntime(cArchiveRuntime* runtime);

// heap gives the tables, the library heap, the loader pool and the
// library's own allocations. 0 when any part fails.
int FileSystemStartup(cHeap* heap);
void FileSystemShutdown();
// Once per frame: steps every loader, then the library's server.
void FileSystemServer();

// Names. 0 when the result does not fit dst.
int LocalizeFileName(char* dst, std::size_t dstSize, const char* name);
int ResolveLocalizedName(char* dst, std::size_t dstSize, const char* name);

// Sizes rounded up to kFileSizeUnit; 0 = no such file.
std::uint32_t GetRawFileSize(const char* name);
std::uint32_t GetFileSize(const char* name);
int FileExists(const char* name);
// Changes whenever a size or existence answer may change: the file system
// started or shut down, an archive slot bound or freed, the localisation
// turned on or off or given another language source, or that source
// answering another language. An answer kept beside the stamp it was found
// under (taken before asking) holds while the stamp is the same.
std::uint32_t GetFileSourcesStamp();

// Reads: a read handle (never 0) or 1 for success, 0 for failure.
int LoadFileAlloc(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                  int priority);
int LoadFileAlloc(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority);
int ReadFileInto(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority);
int ReadFileAsync(void* buffer, std::uint32_t bufferSize, const char* name, int priority);
// Start, then sleep the task until the read ends; 0 when it failed.
int LoadFileAllocWait(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                      int priority);
int LoadFileAllocWait(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority);
int ReadFileIntoWait(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority);
int ReadFileIntoWait(void* buffer, std::uint32_t bufferSize, const char* name, int priority);
// Read on the calling thread with a loader outside the pool; 1 on completion.
int LoadFileAllocSync(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap, std::size_t alignment,
                      int priority);
int LoadFileAllocSync(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority);
int ReadFileIntoSync(std::uint32_t* outSize, void* buffer, std::uint32_t bufferSize, const char* name, int priority);
int ReadFileIntoSync(void* buffer, std::uint32_t bufferSize, const char* name, int priority);

// The whole-file names other modules use for the loads above.
inline int AsyncReadWholeFile(void** outData, std::uint32_t* outSize, const char* name, cHeap* heap,
                              std::size_t alignment, int priority)
{
    return LoadFileAlloc(outData, outSize, name, heap, alignment, priority);
}
inline int LoadWholeFile(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority)
{
    return LoadFileAllocWait(outData, name, heap, alignment, priority);
}
inline int LoadFileSync(void** outData, const char* name, cHeap* heap, std::size_t alignment, int priority)
{
    return LoadFileAllocSync(outData, name, heap, alignment, priority);
}

int IsReadBusy(int handle);
// Called with 0 whenever a loader marks a read as failed; nothing listens yet.
void FileReadErrorHook(int code);
// 1 when the read of this handle ended without its data (among the recent ones).
int IsReadFailed(int handle);
void WaitRead(int handle);
void CancelRead(int handle);

} // namespace Hw
