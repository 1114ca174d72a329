#pragma once
// Keeps one running copy of the program per user: a lock file held with
// flock in the user's runtime folder, and a request file through which a new
// copy asks the running one to close. No process id is ever read or signalled.

#include <string>

namespace Platform {

class cInstanceLock {
public:
    cInstanceLock() = default;
    ~cInstanceLock() { Release(); }
    cInstanceLock(const cInstanceLock&) = delete;
    cInstanceLock& operator=(const cInstanceLock&) = delete;

    // Takes the lock named after name. While another copy holds it, leaves
    // the close request and retries every stepMs, at most attempts times.
    // False when the other copy is still running after that.
    bool Acquire(const char* name, int attempts, unsigned stepMs);
    void Release();
    bool IsHeld() const { return fd_ >= 0; }
    // True once another copy has asked this one to close.
    bool IsCloseRequested() const;

    // Folder of the lock files: $XDG_RUNTIME_DIR, else /tmp.
    static std::string RuntimeFolder();

private:
    int fd_ = -1;
    std::string lockPath_;
    std::string requestPath_;
};

} // namespace Platform
