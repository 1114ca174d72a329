/*
 * Keeps recent messages in a ring of fixed slots under one lock. DevLogPrint either counts a
 * repeat of the newest slot or moves on to the next, overwriting the oldest once the ring is full.
 * Readers count back from gNewest.
 */
#include "hw/debug/DevLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace {

struct cLine {
    char text[DevLog::kLineSize];
    int repeats;
};

std::mutex gLock;
cLine gLines[DevLog::kLines];
int gNewest = -1; // slot of line 0
int gCount = 0;

} // namespace

namespace DevLog {

const char* Line(int i)
{
    std::lock_guard<std::mutex> hold(gLock);
    if (i < 0 || i >= gCount)
        return nullptr;
    return gLines[(gNewest - i + kLines) % kLines].text;
}

int Repeats(int i)
{
    std::lock_guard<std::mutex> hold(gLock);
    return i < 0 || i >= gCount ? 0 : gLines[(gNewest - i + kLines) % kLines].repeats;
}

int Count()
{
    std::lock_guard<std::mutex> hold(gLock);
    return gCount;
}

void Clear()
{
    std::lock_guard<std::mutex> hold(gLock);
    // The texts stay in their slots; a count of 0 hides them, and -1 makes slot 0 the next one
    // used.
    gNewest = -1;
    gCount = 0;
}

} // namespace DevLog

void DevLogPrint(const char* format, ...)
{
    char text[DevLog::kLineSize];
    va_list args;
    va_start(args, format);
    // Formatted on the stack before the lock is taken, to keep the locked part short.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::lock_guard<std::mutex> hold(gLock);
    // The texts are compared after the cut, so messages that differ only past 255 characters count
    // as repeats. The count is tested first because gNewest is -1 in an empty log.
    if (gCount != 0 && std::strcmp(gLines[gNewest].text, text) == 0) {
        ++gLines[gNewest].repeats;
        return;
    }
    gNewest = (gNewest + 1) % DevLog::kLines;
    std::memcpy(gLines[gNewest].text, text, sizeof text);
    gLines[gNewest].repeats = 1;
    if (gCount < DevLog::kLines)
        ++gCount;
}
