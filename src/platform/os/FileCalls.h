#pragma once
// The file system calls the save files and the service store make, in one
// table that tests replace to fail, interrupt or end a write at any call.

#include <cstddef>
#include <sys/stat.h>
#include <sys/types.h>

namespace Platform {

struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    int (*close)(int fd);
    ssize_t (*read)(int fd, void* buffer, std::size_t size);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fstat)(int fd, struct stat* out);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* path);
    int (*mkdir)(const char* path, mode_t mode);
};

// The operating system's calls.
FileCalls RealFileCalls();
// The table in use. Replace it only while no file operation runs (the save
// I/O thread reads it for every job it takes after the change).
const FileCalls& GetFileCalls();
void SetFileCalls(const FileCalls& calls);
void ResetFileCalls();

} // namespace Platform
