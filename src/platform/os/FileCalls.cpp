#include "platform/os/FileCalls.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace Platform {

namespace {

int RealOpen(const char* path, int flags, mode_t mode)
{
    return ::open(path, flags, mode);
}

constexpr FileCalls kRealCalls{RealOpen, ::close, ::read, ::write, ::fstat, ::fsync, ::rename, ::unlink, ::mkdir};

// Constant-initialised, so static constructors may already use it.
FileCalls gCalls = kRealCalls;

} // namespace

FileCalls RealFileCalls()
{
    return kRealCalls;
}

const FileCalls& GetFileCalls()
{
    return gCalls;
}

void SetFileCalls(const FileCalls& calls)
{
    gCalls = calls;
}

void ResetFileCalls()
{
    gCalls = kRealCalls;
}

} // namespace Platform
