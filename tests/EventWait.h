#pragma once
// What a test waits for on another thread (a state, a count, a file, a
// line) is waited for itself: the step repeats until the condition holds,
// with one cap that only ends a hung run. A loaded machine (a sanitizer
// build beside other builds) may take seconds for what takes a millisecond
// alone; no cap here is one it reaches.

#include <chrono>
#include <cstdint>
#include <fstream>
#include <string>
#include <thread>

#include <dirent.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <unistd.h>

namespace testwait {

inline constexpr std::uint32_t kHungAfterMs = 120000;

// Runs step() until ready() holds or kHungAfterMs pass; gives ready().
template <typename Ready, typename Step>
bool Until(Ready&& ready, Step&& step)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kHungAfterMs);
    while (!ready()) {
        if (std::chrono::steady_clock::now() >= end)
            return ready();
        step();
    }
    return true;
}

// The calling thread's kernel id, for ThreadSleeps.
inline pid_t ThisThreadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

// The thread of this process is asleep in the kernel (state S: blocked on
// a lock, a condition or a sleep), as /proc shows it. A test that checks
// what another thread has not done while it waits on a lock waits for this,
// not for some milliseconds a slow machine may not give it.
inline bool ThreadSleeps(pid_t tid)
{
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return false;
    // "tid (name) S ...": the name may hold spaces and parentheses.
    const std::string::size_type close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'S';
}

// The id of a thread of this process named `name` (of which the system
// keeps the first 15 characters), 0 when none is.
inline pid_t ThreadNamed(const std::string& name)
{
    const std::string kept = name.substr(0, 15);
    pid_t found = 0;
    DIR* dir = opendir("/proc/self/task");
    if (dir == nullptr)
        return 0;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string shown;
        std::getline(comm, shown);
        if (shown == kept) {
            found = static_cast<pid_t>(std::stol(e->d_name));
            break;
        }
    }
    closedir(dir);
    return found;
}

// Until the thread whose id `tid` holds (0 until it has set it) is asleep,
// or done() holds.
template <typename Id, typename Done>
bool UntilAsleepOr(const Id& tid, Done&& done)
{
    return Until([&] { return done() || (tid.load() != 0 && ThreadSleeps(tid.load())); },
                 [] { std::this_thread::sleep_for(std::chrono::milliseconds(1)); });
}

} // namespace testwait
