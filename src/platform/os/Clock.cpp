#include "platform/os/Clock.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>

namespace Platform {

std::int64_t GetTicks()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec;
}

std::uint32_t GetMilliseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    const std::uint64_t ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u + static_cast<std::uint64_t>(ts.tv_nsec) / 1'000'000u;
    return static_cast<std::uint32_t>(ms);
}

void SleepTicks(std::int64_t ticks)
{
    if (ticks <= 0)
        return;
    timespec req{static_cast<time_t>(ticks / kTicksPerSecond), static_cast<long>(ticks % kTicksPerSecond)};
    timespec rem{};
    while (nanosleep(&req, &rem) != 0 && errno == EINTR)
        req = rem;
}

void SleepMilliseconds(std::uint32_t ms)
{
    SleepTicks(static_cast<std::int64_t>(ms) * 1'000'000);
}

LocalTime GetLocalTime()
{
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm{};
    time_t secs = ts.tv_sec;
    localtime_r(&secs, &tm);
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday,
                     tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ts.tv_nsec / 1'000'000)};
}

double ProcessQueueWaitMilliseconds()
{
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr)
        return -1.0;
    double ns = 0.0;
    bool any = false;
    while (const dirent* e = readdir(tasks)) {
        if (e->d_name[0] < '0' || e->d_name[0] > '9')
            continue;
        char path[64];
        std::snprintf(path, sizeof(path), "/proc/self/task/%.20s/schedstat", e->d_name);
        if (std::FILE* f = std::fopen(path, "r")) {
            unsigned long long run = 0, wait = 0;
            if (std::fscanf(f, "%llu %llu", &run, &wait) == 2) {
                ns += static_cast<double>(wait);
                any = true;
            }
            std::fclose(f);
        }
    }
    closedir(tasks);
    return any ? ns / 1e6 : -1.0;
}

} // namespace Platform
