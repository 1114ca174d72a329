#pragma once
// Device back-ends of the archive library: native file access (POSIX reads
// confined to the data folder) and the memory file system ("CRIFSMEM:" paths
// that this library issued). Both share one pool of file handles.

#include <cstddef>
#include <cstdint>

struct CriFsFile {
    int fd;
    std::int64_t size;
    std::int64_t lastRead;
    const std::uint8_t* memory;
};
using CriFsFileHn = CriFsFile*;

// Operations of a back-end, in table order of what this library uses;
// 0 on success or a negative I/O result. Writes are not offered.
struct CriFsIoInterface {
    int (*exists)(const char* path, int* out);
    int (*open)(const char* path, int mode, int access, CriFsFileHn* out);
    int (*close)(CriFsFileHn file);
    int (*getFileSize)(CriFsFileHn file, std::int64_t* out);
    int (*read)(CriFsFileHn file, std::int64_t position, std::int64_t size, void* buffer, std::int64_t bufferSize);
    int (*isReadComplete)(CriFsFileHn file, int* out);
    int (*getReadSize)(CriFsFileHn file, std::int64_t* out);
};

enum eCriFsOpen { kOpenExisting = 3 };
enum eCriFsAccess { kAccessRead = 0 };

const CriFsIoInterface* criFsIo_NativeInterface();
const CriFsIoInterface* criFsIo_MemoryInterface();

// File handle pool of max_files entries laid over a block.
std::size_t criFsIo_GetWorkSize(int maxFiles);
int criFsIo_Initialize(int maxFiles, void* work, std::size_t workSize);
void criFsIo_Finalize();
// Handles currently open.
std::size_t criFsIo_OpenCount();

// Native opens are resolved below this folder; absolute paths and ".."
// components are refused. Empty: the working folder.
void criFs_SetDataFolder(const char* folder);

// Issues a memory path for [address, address + size) into out; false when it
// does not fit or the table of issued paths is full. Only issued ranges open.
bool criFs_IssueMemoryPath(const void* address, std::uint64_t size, char* out, std::size_t outSize);
void criFs_RevokeMemoryPath(const void* address);
// Parses a memory path (issued or not); 0, or -2 on bad arguments, -1 when
// it is not a memory path.
int criFs_ParseMemoryPath(const char* path, std::size_t length, std::uint64_t* outAddress, std::uint64_t* outSize);
// True for a path the memory device serves.
bool criFsIo_IsMemoryPath(const char* path);
