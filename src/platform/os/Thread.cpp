#include "platform/os/Thread.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {

static_assert(sizeof(pthread_t) <= sizeof(std::uintptr_t), "pthread_t must fit a ThreadHandle");

namespace {
constexpr int kLowPriorityNice = 5;

pthread_t ToPthread(ThreadHandle handle)
{
    pthread_t thread{};
    std::memcpy(&thread, &handle.value, sizeof(thread));
    return thread;
}
} // namespace

namespace {
// Appends "PROGRAM[ NAME]" and a new line to the file the variable names.
void AppendNote(const char* variable, const char* name)
{
    const char* file = std::getenv(variable);
    if (file == nullptr || file[0] == '\0')
        return;
    char exe[512] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 2);
    if (n <= 0)
        return;
    const char* base = std::strrchr(exe, '/');
    base = base != nullptr ? base + 1 : exe;
    char line[sizeof exe + 260];
    const int len = name != nullptr ? std::snprintf(line, sizeof line, "%s %.255s\n", base, name[0] ? name : "-")
                                    : std::snprintf(line, sizeof line, "%s\n", base);
    const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    if (len > 0) {
        [[maybe_unused]] const ssize_t wrote =
            write(fd, line, std::min(static_cast<std::size_t>(len), sizeof line - 1));
    }
    close(fd);
}
} // namespace

namespace {
struct cNoteScope {
    std::mutex lock;
    char scope[256] = "*";
    bool noted = false;
};

cNoteScope& NoteScope()
{
    static cNoteScope scope;
    return scope;
}
} // namespace

void SetThreadNoteScope(const char* scope)
{
    cNoteScope& s = NoteScope();
    const std::lock_guard<std::mutex> hold(s.lock);
    std::snprintf(s.scope, sizeof s.scope, "%s", scope != nullptr && scope[0] != '\0' ? scope : "*");
    s.noted = false;
}

void NoteThreadScope()
{
    const char* file = std::getenv("ZV_THREAD_TESTS");
    if (file == nullptr || file[0] == '\0')
        return;
    cNoteScope& s = NoteScope();
    const std::lock_guard<std::mutex> hold(s.lock);
    if (s.noted)
        return;
    s.noted = true;
    AppendNote("ZV_THREAD_TESTS", s.scope);
}

void NoteThreadName(const char* name)
{
    NoteThreadScope();
    AppendNote("ZV_THREAD_NAMES", name != nullptr ? name : "");
}

void NoteThreadStarted(const char* name)
{
    NoteThreadName(name);
    static std::atomic<bool> noted{false};
    if (noted.exchange(true, std::memory_order_relaxed))
        return;
    AppendNote("ZV_THREAD_NOTE", nullptr);
}

bool StartThread(ThreadEntry entry, void* argument, std::size_t stackBytes, const char* name, ThreadHandle* out)
{
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t pageBytes = page > 0 ? static_cast<std::size_t>(page) : 4096;
    std::size_t stack = stackBytes < kMinThreadStackBytes ? kMinThreadStackBytes : stackBytes;
    stack = (stack + pageBytes - 1) / pageBytes * pageBytes;

    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0)
        return false;
    pthread_t thread{};
    bool started = pthread_attr_setstacksize(&attr, stack) == 0 && pthread_create(&thread, &attr, entry, argument) == 0;
    pthread_attr_destroy(&attr);
    if (!started)
        return false;
    NoteThreadStarted(name);
    char cut[kMaxThreadNameLength + 1] = {};
    if (name)
        std::strncpy(cut, name, kMaxThreadNameLength);
    pthread_setname_np(thread, cut);
    out->value = 0;
    std::memcpy(&out->value, &thread, sizeof(thread));
    return true;
}

void JoinThread(ThreadHandle handle)
{
    pthread_join(ToPthread(handle), nullptr);
}

std::uint64_t GetCurrentOsThreadId()
{
    return static_cast<std::uint64_t>(syscall(SYS_gettid));
}

void LowerCurrentThreadPriority()
{
    // On Linux this changes the calling thread only.
    const id_t tid = static_cast<id_t>(GetCurrentOsThreadId());
    setpriority(PRIO_PROCESS, tid, kLowPriorityNice);
}

int UsableCpuCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

int CurrentCpu()
{
    return sched_getcpu();
}

static_assert(sizeof(CpuMask) <= sizeof(cpu_set_t), "a mask fits the system's set");

CpuMask CurrentCpuMask()
{
    CpuMask mask;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        std::memcpy(mask.words, &set, sizeof(mask.words));
    return mask;
}

bool RunOnMaskBut(const CpuMask& mask, int cpu)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    std::memcpy(&set, mask.words, sizeof(mask.words));
    if (CPU_COUNT(&set) == 0)
        return false;
    if (cpu >= 0 && cpu < kMaxMaskCpus && CPU_ISSET(cpu, &set) && CPU_COUNT(&set) > 1)
        CPU_CLR(cpu, &set);
    return sched_setaffinity(0, sizeof(set), &set) == 0;
}

} // namespace Platform
