#pragma once
// Operating-system threads: start, join, identity, name and priority of the
// calling thread. A thread is started joinable and must be joined once.

#include <cstddef>
#include <cstdint>

namespace Platform {

using ThreadEntry = void* (*)(void*);

// Whatever stack a caller asks for, a thread gets at least this much.
constexpr std::size_t kMinThreadStackBytes = std::size_t(1) << 20;
// Longest thread name the kernel keeps, without the terminating NUL.
constexpr std::size_t kMaxThreadNameLength = 15;

struct ThreadHandle {
    std::uintptr_t value = 0;
};

// Starts entry (argument) on a new thread with at least kMinThreadStackBytes
// of stack, named (cut to kMaxThreadNameLength) before this returns. False
// when the OS refuses.
bool StartThread(ThreadEntry entry, void* argument, std::size_t stackBytes, const char* name, ThreadHandle* out);
// Says, once a process, that the process started a thread of its own: when
// ZV_THREAD_NOTE names a file, the program's name is appended to it (the
// test command checks that every test program that starts threads runs
// under the race detector). Called by whatever starts a thread, with the
// thread's name: when ZV_THREAD_NAMES names a file, "program name" is
// appended to it for every thread started (the test command picks the runs
// its race detector's pass keeps by the kinds of thread they start).
void NoteThreadStarted(const char* name);
// Only the "program name" line, for a thread another library starts for us.
void NoteThreadName(const char* name);
// The scope threads are started in (a test program's current test, "Suite.*"
// or "*" outside any test; copied, cut to 255 bytes). When ZV_THREAD_TESTS
// names a file, the first thread started or named in each scope appends
// "program scope" to it: the test command runs under the race detector only
// the tests that start threads. NoteThreadScope appends the line for the
// current scope by itself (a test that finds threads still running).
void SetThreadNoteScope(const char* scope);
void NoteThreadScope();
// Waits for the thread to end and releases it.
void JoinThread(ThreadHandle handle);

// Kernel id of the calling thread.
std::uint64_t GetCurrentOsThreadId();
// Gives the calling thread a lower scheduling priority (a higher nice value).
void LowerCurrentThreadPriority();
// The processors the calling thread may run on (its affinity mask), at least 1.
int UsableCpuCount();
// The processor the calling thread runs on now, -1 when unknown.
int CurrentCpu();

// A set of processors (the first kMaxMaskCpus).
constexpr int kMaxMaskCpus = 1024;
struct CpuMask {
    std::uint64_t words[kMaxMaskCpus / 64] = {};
};
// The processors the calling thread may run on now (none when unknown).
CpuMask CurrentCpuMask();
// Lets the calling thread run on the processors of `mask` but `cpu` (all of
// them when cpu is negative, not in the mask or its only one); whether the
// system took the set.
bool RunOnMaskBut(const CpuMask& mask, int cpu);

} // namespace Platform
