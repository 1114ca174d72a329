/*
 * Counts each printed line, then formats it and passes it on if logging is on. A forced setting of
 * 0 or more decides that first; a negative one leaves it to the environment, which is read once.
 * Both shared values are relaxed atomics, as neither orders other memory.
 */
#include "debug/DebugPrint.h"

#include "hw/debug/HwDebug.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<std::uint32_t> gLines{0};
// -1: from the environment.
std::atomic<int> gForced{-1};

bool EnvLevelTwo()
{
    static const bool on = [] {
        const char* v = std::getenv("ZORVANE_LOG");
        return v != nullptr && std::strcmp(v, "2") == 0;
    }();
    return on;
}

} // namespace

void DebugPrint(const char* format, ...)
{
    gLines.fetch_add(1, std::memory_order_relaxed);
    if (!DebugPrintSink::LogOn())
        return;
    // vsnprintf cuts a longer text to 511 characters and the terminator.
    char line[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    HwDebugPrint("[DebugPrint] %s\n", line);
}

std::uint32_t DebugPrintSink::LineCount()
{
    return gLines.load(std::memory_order_relaxed);
}

bool DebugPrintSink::LogOn()
{
    const int forced = gForced.load(std::memory_order_relaxed);
    return forced >= 0 ? forced != 0 : EnvLevelTwo();
}

void DebugPrintSink::ForceLog(int on)
{
    gForced.store(on, std::memory_order_relaxed);
}
