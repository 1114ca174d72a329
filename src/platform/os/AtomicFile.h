#pragma once
// Whole-file reads, crash-safe replacements and removals of small files (the
// save files, the service store), through the calls of FileCalls.h. Every
// operation answers 0 or the errno value that stopped it.

#include <cstddef>
#include <cstdint>

namespace Platform {

// Writes "<path>.tmp" (created exclusively, mode 0600; a stale one is
// removed first), writes every byte, syncs it, renames it over path and
// syncs the folder. A failure before the rename removes the temporary and
// leaves the old file as it was; after the rename the new file is in place
// (only the folder sync failed).
int ReplaceFile(const char* path, const void* data, std::size_t size);

// The buffer a read asks for (null when there is none).
using ReadBufferAlloc = void* (*)(std::size_t size);
struct FileReadResult {
    void* buffer = nullptr;   // from the allocator, the caller's to free
    std::uint64_t length = 0; // the file's length
    std::size_t bytes = 0;    // bytes read into the buffer
};
// Reads at most capacity bytes of the regular file at path into a buffer
// of that many bytes (none for an empty read). EINVAL for a path that is
// not a regular file, ENOMEM when the allocator gives nothing; the buffer
// is freed with freeBuffer on failure.
int ReadFile(const char* path, std::size_t capacity, ReadBufferAlloc alloc, void (*freeBuffer)(void*),
             FileReadResult* out);

// The same into the caller's buffer of capacity bytes (out->buffer is that
// buffer when anything was read); after a failure the buffer may hold part
// of the file.
int ReadFileInto(const char* path, void* buffer, std::size_t capacity, FileReadResult* out);

// Removes the file and syncs its folder; absent is set (and 0 answered)
// when there is no such file.
int RemoveFile(const char* path, bool* absent);

// Creates the folder and any missing parent with the mode; 0 when it exists.
int MakeFolders(const char* path, unsigned mode);
// Syncs a folder's entries.
int SyncFolder(const char* path);

} // namespace Platform
