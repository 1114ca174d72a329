/*
 * Holds an exclusive flock on one file and uses the mere existence of a second file as the close
 * request. A copy that finds the lock taken creates the request and retries; IsCloseRequested lets
 * the holder see it. The kernel drops the lock when the process ends, so a leftover lock file does
 * not block the next start.
 */
#include "platform/window/InstanceLock.h"

#include "platform/os/Clock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

bool TryLock(int fd)
{
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

void LeaveRequest(const std::string& path)
{
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0)
        close(fd);
}

} // namespace

std::string cInstanceLock::RuntimeFolder()
{
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    if (dir != nullptr && dir[0] == '/')
        return dir;
    return "/tmp";
}

bool cInstanceLock::Acquire(const char* name, int attempts, unsigned stepMs)
{
    Release();
    const std::string base = RuntimeFolder() + "/zorvane-" + (name ? name : "app");
    lockPath_ = base + ".lock";
    requestPath_ = base + ".close";
    const int fd = open(lockPath_.c_str(), O_CREAT | O_RDWR | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // With attempts 3 the lock is tried four times, with three waits between.
    for (int i = 0;; ++i) {
        if (TryLock(fd)) {
            fd_ = fd;
            // Removed once the lock is held, or the new holder would take the request it left
            // itself for one addressed to it.
            unlink(requestPath_.c_str());
            return true;
        }
        if (i >= attempts)
            break;
        LeaveRequest(requestPath_);
        SleepMilliseconds(stepMs);
    }
    close(fd);
    return false;
}

void cInstanceLock::Release()
{
    if (fd_ < 0)
        return;
    flock(fd_, LOCK_UN);
    close(fd_);
    fd_ = -1;
}

bool cInstanceLock::IsCloseRequested() const
{
    if (fd_ < 0)
        return false;
    struct stat st;
    return lstat(requestPath_.c_str(), &st) == 0;
}

} // namespace Platform
