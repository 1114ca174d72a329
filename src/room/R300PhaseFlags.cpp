/*
 * Holds the phase bits in one atomic word, so bits set or cleared from different threads do not
 * undo each other.
 */
#include "room/R300PhaseFlags.h"

#include "state/ProgressFlags.h"

#include <atomic>

namespace R300PhaseFlags {

namespace {
std::atomic<std::uint32_t> gR300Phase{0};
} // namespace

std::uint32_t Get()
{
    return gR300Phase.load();
}

void Set(std::uint32_t bits)
{
    gR300Phase.fetch_or(bits);
}

// Clears just the bits given: Clear(0x1000) on 0x1003 leaves 0x3.
void Clear(std::uint32_t bits)
{
    gR300Phase.fetch_and(~bits);
}

void Reset()
{
    gR300Phase.store(0);
}

int WantsAlternatePage()
{
    return (Get() & kAlternatePage) != 0 && IsProgressFlagSet(kAlternatePageDoneFlag) == 0 ? 1 : 0;
}

} // namespace R300PhaseFlags
