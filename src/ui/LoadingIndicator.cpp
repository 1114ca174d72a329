/*
 * Keeps the request bits in one word and logs when it turns zero or nonzero. Bits are not counted,
 * so one release undoes any number of requests for the same bit.
 */
#include "ui/LoadingIndicator.h"

#include "hw/debug/HwDebug.h"

#include <cstdio>

namespace LoadingIndicator {
namespace {

std::uint32_t gBits = 0;
int gRequests = 0;

void Change(std::uint32_t bits)
{
    // With 0x1 set, adding 0x2 logs nothing, as the word was already nonzero.
    const bool was = gBits != 0, now = bits != 0;
    gBits = bits;
    if (was == now)
        return;
    char line[64];
    std::snprintf(line, sizeof line, "[LoadingIndicator] %s (bits 0x%x)", now ? "shown" : "hidden", bits);
    HwDebugNotice(line);
}

} // namespace

void Request(std::uint32_t bits)
{
    ++gRequests;
    Change(gBits | bits);
}

void Release(std::uint32_t bits) { Change(gBits & ~bits); }
std::uint32_t GetBits() { return gBits; }
int GetRequestCount() { return gRequests; }

void Reset()
{
    // Written directly rather than through Change, so a reset logs nothing.
    gBits = 0;
    gRequests = 0;
}

} // namespace LoadingIndicator
