#include "platform/os/AtomicFile.h"

#include "platform/os/FileCalls.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string>

namespace Platform {

namespace {

constexpr const char* kTemporarySuffix = ".tmp";
constexpr mode_t kFileMode = 0600;

// Errno of a failed call, never 0.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

int WriteAll(const FileCalls& calls, int fd, const void* data, std::size_t size)
{
    const auto* at = static_cast<const std::uint8_t*>(data);
    while (size > 0) {
        const ssize_t n = calls.write(fd, at, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0)
            return EIO;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// Reads until size bytes are in or the file ends; got holds the count.
int ReadAll(const FileCalls& calls, int fd, void* buffer, std::size_t size, std::size_t* got)
{
    auto* at = static_cast<std::uint8_t*>(buffer);
    *got = 0;
    while (*got < size) {
        const ssize_t n = calls.read(fd, at + *got, size - *got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return LastError();
        }
        if (n == 0)
            break;
        *got += static_cast<std::size_t>(n);
    }
    return 0;
}

std::string FolderOf(const char* path)
{
    const std::string text(path);
    const std::size_t slash = text.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : text.substr(0, slash);
}

int OpenTemporary(const FileCalls& calls, const std::string& temporary, int* fd)
{
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    *fd = calls.open(temporary.c_str(), kFlags, kFileMode);
    if (*fd < 0 && errno == EEXIST) {
        // Left by a writer that did not finish: never written over in place.
        if (calls.unlink(temporary.c_str()) != 0 && errno != ENOENT)
            return LastError();
        *fd = calls.open(temporary.c_str(), kFlags, kFileMode);
    }
    return *fd < 0 ? LastError() : 0;
}

} // namespace

int ReplaceFile(const char* path, const void* data, std::size_t size)
{
    if (path == nullptr || (data == nullptr && size > 0))
        return EINVAL;
    const FileCalls& calls = GetFileCalls();
    const std::string temporary = std::string(path) + kTemporarySuffix;
    int fd = -1;
    if (const int error = OpenTemporary(calls, temporary, &fd))
        return error;
    int error = WriteAll(calls, fd, data, size);
    if (error == 0 && calls.fsync(fd) != 0)
        error = LastError();
    if (calls.close(fd) != 0 && error == 0)
        error = LastError();
    if (error == 0 && calls.rename(temporary.c_str(), path) != 0)
        error = LastError();
    if (error != 0) {
        calls.unlink(temporary.c_str());
        return error;
    }
    return SyncFolder(FolderOf(path).c_str());
}

namespace {

// Into the given buffer, or into one from alloc (freed again on failure).
int Read(const char* path, std::size_t capacity, void* given, ReadBufferAlloc alloc, void (*freeBuffer)(void*),
         FileReadResult* out)
{
    *out = FileReadResult{};
    const FileCalls& calls = GetFileCalls();
    // Non-blocking so that a FIFO in the file's place cannot hold the open.
    const int fd = calls.open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK, 0);
    if (fd < 0)
        return LastError();
    struct stat st {};
    int error = 0;
    if (calls.fstat(fd, &st) != 0)
        error = LastError();
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    std::size_t want = 0;
    if (error == 0) {
        out->length = static_cast<std::uint64_t>(st.st_size);
        want = static_cast<std::size_t>(std::min<std::uint64_t>(out->length, capacity));
        if (want > 0 && (out->buffer = given != nullptr ? given : alloc(want)) == nullptr)
            error = ENOMEM;
    }
    if (error == 0 && want > 0) {
        error = ReadAll(calls, fd, out->buffer, want, &out->bytes);
        // A file that shrank since its size was taken is as long as read.
        if (error == 0 && out->bytes < want)
            out->length = out->bytes;
    }
    calls.close(fd);
    if (error != 0) {
        if (out->buffer != nullptr && out->buffer != given)
            freeBuffer(out->buffer);
        *out = FileReadResult{};
    }
    return error;
}

} // namespace

int ReadFile(const char* path, std::size_t capacity, ReadBufferAlloc alloc, void (*freeBuffer)(void*),
             FileReadResult* out)
{
    if (path == nullptr || out == nullptr || alloc == nullptr || freeBuffer == nullptr)
        return EINVAL;
    return Read(path, capacity, nullptr, alloc, freeBuffer, out);
}

int ReadFileInto(const char* path, void* buffer, std::size_t capacity, FileReadResult* out)
{
    if (path == nullptr || out == nullptr || (buffer == nullptr && capacity > 0))
        return EINVAL;
    return Read(path, capacity, buffer, nullptr, nullptr, out);
}

int RemoveFile(const char* path, bool* absent)
{
    if (path == nullptr || absent == nullptr)
        return EINVAL;
    *absent = false;
    if (GetFileCalls().unlink(path) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            *absent = true;
            return 0;
        }
        return LastError();
    }
    return SyncFolder(FolderOf(path).c_str());
}

int MakeFolders(const char* path, unsigned mode)
{
    if (path == nullptr || path[0] == '\0')
        return EINVAL;
    const FileCalls& calls = GetFileCalls();
    std::string text(path);
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    for (std::size_t at = 1; at <= text.size(); ++at) {
        if (at < text.size() && text[at] != '/')
            continue;
        const std::string part = text.substr(0, at);
        if (calls.mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST)
            return LastError();
    }
    return 0;
}

int SyncFolder(const char* path)
{
    const FileCalls& calls = GetFileCalls();
    const int fd = calls.open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0)
        return LastError();
    const int error = calls.fsync(fd) != 0 ? LastError() : 0;
    calls.close(fd);
    return error;
}

} // namespace Platform
