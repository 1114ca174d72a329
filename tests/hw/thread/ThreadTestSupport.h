#pragma once
// Helpers for the thread tests: a watchdog that bounds every test that
// waits, and a look at the threads of the process.

#include "hw/thread/HwSemaphore.h"
#include "hw/thread/HwThread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Ends the test program when the scope is not left within its time.
class cWatchdog {
public:
    explicit cWatchdog(int seconds = 20)
        : thread_([this, seconds] {
              std::unique_lock<std::mutex> hold(mutex_);
              if (!wake_.wait_for(hold, std::chrono::seconds(seconds), [this] { return done_; })) {
                  std::fprintf(stderr, "watchdog: test did not finish within %d s\n", seconds);
                  std::_Exit(2);
              }
          })
    {
    }
    ~cWatchdog()
    {
        {
            std::lock_guard<std::mutex> hold(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// Kernel names of the process's threads.
inline std::vector<std::string> ProcessThreadNames()
{
    std::vector<std::string> names;
    DIR* dir = opendir("/proc/self/task");
    if (!dir)
        return names;
    while (dirent* e = readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream comm(std::string("/proc/self/task/") + e->d_name + "/comm");
        std::string name;
        std::getline(comm, name);
        names.push_back(name);
    }
    closedir(dir);
    return names;
}

inline int CountThreadsNamed(const std::string& prefix)
{
    int n = 0;
    for (const std::string& name : ProcessThreadNames())
        n += name.rfind(prefix, 0) == 0;
    return n;
}

// The count once joined threads have left: a joined thread's entry under
// /proc can outlive the join for a moment (longer on a loaded machine), so
// this waits for the count to fall to 0, at most 30 s (a thread that never
// left), and gives what is left.
inline int CountThreadsNamedAfterJoin(const std::string& prefix)
{
    int n = CountThreadsNamed(prefix);
    for (int i = 0; i < 3000 && n != 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        n = CountThreadsNamed(prefix);
    }
    return n;
}

// Keeps table threads blocked until it goes; its gate outlives them.
class cTableFiller {
public:
    explicit cTableFiller(int count)
    {
        gate_.Create(0, kHwThreadCount);
        for (int i = 0; i < count; ++i)
            numbers_.push_back(CreateHwThread(Hold, &gate_, 0, 0, -1, "Filler"));
    }
    ~cTableFiller()
    {
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            gate_.Signal();
        for (std::uint32_t n : numbers_)
            JoinHwThread(n);
    }
    const std::vector<std::uint32_t>& Numbers() const { return numbers_; }

private:
    static void Hold(void* gate) { static_cast<HwSemaphore*>(gate)->Wait(); }

    HwSemaphore gate_;
    std::vector<std::uint32_t> numbers_;
};

// A thread table for the test's lifetime, bounded by a watchdog.
class ThreadTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ThreadStartup(kHwThreadCount), 1); }
    void TearDown() override { ThreadShutdown(); }

    cWatchdog watchdog_;
};
