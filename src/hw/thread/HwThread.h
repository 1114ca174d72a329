#pragma once
// Thread table: every worker thread of the game is started through it, gets a
// number (never 0, never reused within a run) and a name, and can be joined
// any number of times, also after it has ended.

#include "platform/os/Thread.h"

#include <cstddef>
#include <cstdint>

using HwThreadFunc = void (*)(void* argument);

// Slots of the table the game starts with.
constexpr int kHwThreadCount = 32;
// Priority flag that starts a thread below normal priority.
constexpr int kHwThreadPriorityLow = -1;
// Longest thread name kept in a slot, without the NUL.
constexpr std::size_t kHwThreadNameLength = 31;

// 1 on success; 0 when a table exists or the slots cannot be allocated.
int ThreadStartup(int count);
// Joins every thread of the table, then frees it.
void ThreadShutdown();

// The new thread's number, or 0. The stack size is a request: a thread gets
// at least the OS minimum. The CPU number is not used.
std::uint32_t CreateHwThread(HwThreadFunc entry, void* argument, std::size_t stackSize, int priority, int cpu,
                             const char* name);
// Ends the calling table thread (unwinding its stack to the table's thread
// body). On a thread not started through the table it reports and returns.
void ExitHwThread();
// The calling thread's number; 0 for threads not started through the table.
std::uint32_t GetCurrentThreadNumber();
// Waits until that thread has ended: 1 after a wait, 0 when no live slot has
// the number.
int JoinHwThread(std::uint32_t number);
// Refuses further creations, then waits for every live thread in slot order.
void JoinAllHwThreads();
// Copies the name of a live thread into out (cut to size); 0 when none has
// the number.
int GetHwThreadName(std::uint32_t number, char* out, std::size_t size);
// Number of live slots.
int GetLiveHwThreadCount();

// Suspension and forced ends are cooperative: stopping another thread at an
// arbitrary point is not safe on POSIX (it may hold any lock, the heap's
// among them). A table thread honours them at its suspension points: its
// own HwSleep calls and SuspendCurrentHwThread. An unknown number makes
// these do nothing.

// Raises the thread's suspend count; the previous count, -1 for an unknown
// number. A thread suspending itself parks at once.
int SuspendHwThread(std::uint32_t number);
// Lowers the suspend count (not below 0) and lets the thread go on at 0; the
// previous count, -1 for an unknown number.
int ResumeHwThread(std::uint32_t number);
// Suspends the calling table thread until it is resumed (or killed);
// nothing on a thread outside the table.
void SuspendCurrentHwThread();
// 1 while the thread is parked at a suspension point.
int IsHwThreadParked(std::uint32_t number);
// Parks or ends the calling table thread when that was asked of it.
void HwThreadSuspendPoint();
// Asks the thread to end at its next suspension point (waking it when
// parked), waits until it has ended and its slot is free: 1, or 0 for an
// unknown number. A thread killing itself ends as ExitHwThread does.
int KillHwThread(std::uint32_t number);
// The same for every live thread of the table but the caller.
void KillAllHwThreads();

// Starts an OS thread outside the table; priority kHwThreadPriorityLow
// lowers it, others keep the normal priority (raising one needs rights a
// game does not have). The caller joins it with Platform::JoinThread.
bool StartOsThread(Platform::ThreadEntry entry, void* argument, std::size_t stackSize, int priority, const char* name,
                   Platform::ThreadHandle* out);
