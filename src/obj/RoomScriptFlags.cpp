/*
 * Keeps the room state that scripts and other code exchange, in atomics and without a lock. Room
 * 0x400's flag word has no storage here: it is put together from progress flags on each read and
 * spread over them on each write. Vent places are counted by compare-exchange, while floor levels
 * and arena defeats go through installed function pointers.
 */
#include "obj/RoomScriptFlags.h"

#include "hw/app/GameFlags.h"
#include "state/ProgressFlags.h"

#include <atomic>
#include <bit>

namespace {

std::atomic<bool> gRoom400Flag{false};
std::atomic<int> gRoom400Eruptions{0};
constexpr std::uint32_t kRoom400Silence = 0x40000000u;
// The word holds progress flags 2080-2111, the first in its top bit.
constexpr int kRoom400FirstFlag = 2080;
std::atomic<Room520LevelOfPlayer> gPlayerLevel{nullptr};
std::atomic<Room520LevelOfPoint> gPointLevel{nullptr};
std::atomic<ArenaDefeatReport> gArenaDefeat{nullptr};

} // namespace

bool Room400ScriptFlag()
{
    return gRoom400Flag.load(std::memory_order_relaxed);
}

void SetRoom400ScriptFlag(bool on)
{
    gRoom400Flag.store(on, std::memory_order_relaxed);
}

std::uint32_t Room400FlagWord()
{
    std::uint32_t word = 0;
    for (int i = 0; i < 32; ++i)
        if (IsProgressFlagSet(kRoom400FirstFlag + i) != 0)
            word |= 0x80000000u >> i;
    return word;
}

// Writes all 32 flags, so a zero bit clears its flag. To change one bit, start from the value of
// Room400FlagWord.
void SetRoom400FlagWord(std::uint32_t word)
{
    for (int i = 0; i < 32; ++i) {
        if ((word & (0x80000000u >> i)) != 0)
            SetProgressFlag(kRoom400FirstFlag + i);
        else
            ClearProgressFlag(kRoom400FirstFlag + i);
    }
}

namespace {

// One bit of the word: its own progress flag (the top bit is the first).
bool Room400FlagBit(std::uint32_t bit)
{
    // For 0x40000, countl_zero gives 13 and so flag 2093. The argument must have exactly one bit
    // set: zero would give 32 and read flag 2112, past the word.
    return IsProgressFlagSet(kRoom400FirstFlag + std::countl_zero(bit)) != 0;
}

} // namespace

int SwingSoundPermit()
{
    // The conditional operator binds last, so its condition is the whole || expression.
    return (GameFlags::Get(2) & kRoom400Silence) == 0 || Room400FlagBit(kRoom400SwingSoundBit) ? 1 : 0;
}

int VentEruptionPermit()
{
    return Room400FlagBit(kRoom400VentBit) && gRoom400Eruptions.load(std::memory_order_acquire) < kRoom400MostEruptions
               ? 1
               : 0;
}

int VentEruptionClaim()
{
    if (!Room400FlagBit(kRoom400VentBit))
        return 0;
    int n = gRoom400Eruptions.load(std::memory_order_relaxed);
    // A failed exchange reloads n, so the limit is tested again before the next try. If two
    // workers both read 4, one stores 5 and the other then sees 5 and gets 0.
    while (n < kRoom400MostEruptions) {
        if (gRoom400Eruptions.compare_exchange_weak(n, n + 1, std::memory_order_acq_rel, std::memory_order_relaxed))
            return 1;
    }
    return 0;
}

void VentEruptionEnd()
{
    int n = gRoom400Eruptions.load(std::memory_order_relaxed);
    // Stops at zero, so an end that arrives after ResetVentEruptions leaves the count at 0. A
    // count of -1 would let six vents erupt.
    while (n > 0 && !gRoom400Eruptions.compare_exchange_weak(n, n - 1, std::memory_order_acq_rel,
                                                               std::memory_order_relaxed)) {
    }
}

int VentEruptionCount()
{
    return gRoom400Eruptions.load(std::memory_order_acquire);
}

void ResetVentEruptions()
{
    gRoom400Eruptions.store(0, std::memory_order_release);
}

int Room520PlayerFloorLevel()
{
    // Loaded once into a local, so the pointer tested is the one called even if another is
    // installed meanwhile.
    const Room520LevelOfPlayer f = gPlayerLevel.load(std::memory_order_acquire);
    return f != nullptr ? f() : -1;
}

int Room520FloorLevelOf(const D3DXVECTOR4& centre)
{
    const Room520LevelOfPoint f = gPointLevel.load(std::memory_order_acquire);
    return f != nullptr ? f(centre) : -1;
}

void SetRoom520FloorLevels(Room520LevelOfPlayer player, Room520LevelOfPoint point)
{
    // Null is accepted for either query and brings its -1 answer back.
    gPlayerLevel.store(player, std::memory_order_release);
    gPointLevel.store(point, std::memory_order_release);
}

void ArenaReportDefeat(const D3DXMATRIX& root)
{
    if (const ArenaDefeatReport f = gArenaDefeat.load(std::memory_order_acquire))
        f(root);
}

void SetArenaDefeatReport(ArenaDefeatReport report)
{
    gArenaDefeat.store(report, std::memory_order_release);
}
