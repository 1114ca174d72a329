/*
 * Keeps a run's mode, switches and tallies in file-wide atomics, so the static calls work from any
 * thread without a lock. Each word stands alone: relaxed access orders nothing between them.
 * ResetRunWords returns them all to 0.
 */
#include "state/GameProgress.h"

#include <atomic>

namespace {

std::atomic<int> gPlayMode{0};
std::atomic<int> gGaugeShare{0};
std::atomic<int> gWeaponSwitch{0};
std::atomic<int> gTallies[cGameProgress::kTallyCount] = {};

} // namespace

int cGameProgress::GetPlayMode()
{
    return gPlayMode.load(std::memory_order_relaxed);
}

void cGameProgress::SetPlayMode(int mode)
{
    gPlayMode.store(mode, std::memory_order_relaxed);
}

int cGameProgress::IsGaugeShareActive()
{
    // The setter stores its argument as given; the query folds any nonzero value to 1.
    return gGaugeShare.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

void cGameProgress::SetGaugeShare(int on)
{
    gGaugeShare.store(on, std::memory_order_relaxed);
}

int cGameProgress::IsWeaponSwitchSet()
{
    return gWeaponSwitch.load(std::memory_order_relaxed) != 0 ? 1 : 0;
}

void cGameProgress::SetWeaponSwitch(int on)
{
    gWeaponSwitch.store(on, std::memory_order_relaxed);
}

void cGameProgress::CountTally(int tally)
{
    // A number outside the table is dropped here and reads 0 in GetTally, so neither indexes past
    // the array.
    if (tally >= 0 && tally < kTallyCount)
        gTallies[tally].fetch_add(1, std::memory_order_relaxed);
}

void cGameProgress::CountPerfectDodge()
{
    CountTally(kTallyDodgesA);
    CountTally(kTallyDodgesB);
}

int cGameProgress::GetTally(int tally)
{
    return tally >= 0 && tally < kTallyCount ? gTallies[tally].load(std::memory_order_relaxed) : 0;
}

void cGameProgress::ResetRunWords()
{
    gPlayMode.store(0);
    gGaugeShare.store(0);
    gWeaponSwitch.store(0);
    for (std::atomic<int>& t : gTallies)
        t.store(0);
}
