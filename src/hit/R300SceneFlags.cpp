/*
 * Holds a flags word and a running mark as two atomics, with no lock joining them.
 */
#include "hit/R300SceneFlags.h"

#include <atomic>

namespace {

constexpr std::uint32_t kHeldOn = 0x800000, kHeldOff = 0x400000;
constexpr std::uint32_t kSecondOn = 0x200, kSecondOff = 0x100;

std::atomic<bool> gRunning{false};
std::atomic<std::uint32_t> gWord{0};

} // namespace

namespace R300SceneFlags {

void Publish(std::uint32_t word)
{
    // Word first, mark second: a reader that sees the mark set by this call also finds its word
    // stored.
    gWord.store(word);
    gRunning.store(true);
}

void Withdraw()
{
    gRunning.store(false);
    gWord.store(0);
}

bool IsSpecial()
{
    if (!gRunning.load())
        return false;
    const std::uint32_t w = gWord.load();
    return ((w & kHeldOn) != 0 && (w & kHeldOff) == 0) || ((w & kSecondOn) != 0 && (w & kSecondOff) == 0);
}

} // namespace R300SceneFlags
