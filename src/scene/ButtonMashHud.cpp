/*
 * Forwards the mash gauge, timing prompt and currency counter calls to function pointers held in
 * gCalls, and tallies them in gStats. A typical forwarder checks the disabled flag, updates its
 * tallies and then calls its pointer if one is set, so the tallies grow even with an empty record.
 * CounterBusy and CounterHighlight skip both the check and the tallies, while Caption and
 * RaiseRequestFlag only record.
 */
#include "scene/ButtonMashHud.h"

#include "state/GameProgress.h"

#include <atomic>
#include <cstdint>

namespace {
ButtonMashHud::cStats gStats;
// Constant-initialised, so it is whole before any static initialiser
// writes a part.
cButtonMashHudCalls gCalls;

void MashTell(void (*call)())
{
    if (call != nullptr)
        call();
}

// The atomic read keeps this from racing with the workers' additions. Relaxed order is enough
// because only the number itself is used.
void MashCounterTarget()
{
    // Pickups on the workers add to the counter as it is read.
    if (gCalls.currencySetTarget != nullptr)
        gCalls.currencySetTarget(std::atomic_ref<std::int32_t>(gGameProgress.currency).load(std::memory_order_relaxed));
}

bool Off()
{
    return gStats.disabled != 0;
}
} // namespace

cButtonMashHudCalls& ButtonMashHudCalls()
{
    return gCalls;
}

ButtonMashHud::cStats& ButtonMashHud::Stats()
{
    // The highlight is fetched here and not tallied, so a reference kept from an earlier call
    // shows the old mode until Stats runs again.
    gStats.highlight = gCalls.counterLayerMode != nullptr ? gCalls.counterLayerMode() : 0;
    return gStats;
}

void ButtonMashHud::ResetStats()
{
    // This also clears the disabled flag, so forwarding resumes; the handed-in pointers stay.
    gStats = cStats{};
}

void ButtonMashHud::Gauge(int slot, float value, int max)
{
    if (Off())
        return;
    ++gStats.gaugeCalls;
    gStats.lastGaugeSlot = slot;
    gStats.lastGauge = value;
    gStats.lastGaugeMax = max;
    // The slot is only recorded; the HUD gets the value as progress, max as the required count and
    // both flags as 0.
    if (gCalls.setMashParams != nullptr)
        gCalls.setMashParams(value, max, 0, 0);
}

void ButtonMashHud::GaugeEnd()
{
    if (Off())
        return;
    ++gStats.gaugeEnds;
    MashTell(gCalls.clearMashCount);
}

// The mash gauge without its number.
void ButtonMashHud::FailDisplay(int slot)
{
    static_cast<void>(slot);
    if (Off())
        return;
    ++gStats.fails;
    if (gCalls.openMashGauge != nullptr)
        gCalls.openMashGauge(0);
}

void ButtonMashHud::FullGauge(int slot)
{
    static_cast<void>(slot);
    if (Off())
        return;
    ++gStats.fullGauges;
    MashTell(gCalls.finishMashBoth);
}

void ButtonMashHud::Score(int score)
{
    if (Off())
        return;
    ++gStats.scores;
    gStats.lastScore = score;
    // The gauge opens with the score, then its number is requested; FailDisplay opens it with 0
    // and stops there.
    if (gCalls.openMashGauge != nullptr)
        gCalls.openMashGauge(score);
    MashTell(gCalls.mashGaugeShowNumber);
}

void ButtonMashHud::RaiseRequestFlag(int which)
{
    // Flags gather by OR, so raising 1 and then 2 leaves 3; nothing here lowers them except
    // ResetStats.
    if (!Off())
        gStats.requestFlags |= which;
}

void ButtonMashHud::GaugeParameter(int slot, int value)
{
    static_cast<void>(slot);
    static_cast<void>(value);
}

void ButtonMashHud::TimingStart(int kind)
{
    if (Off())
        return;
    ++gStats.timingStarts;
    if (gCalls.requestActionPrompt != nullptr)
        gCalls.requestActionPrompt(kind);
}

// A hit shows the prompt's arrow, which ends the prompt when its time is
// up; a miss, a fail and a close take the prompt away.
void ButtonMashHud::TimingHit()
{
    if (Off())
        return;
    ++gStats.timingHits;
    MashTell(gCalls.actionPromptSuccess);
}

void ButtonMashHud::TimingMiss()
{
    if (Off())
        return;
    ++gStats.timingMisses;
    MashTell(gCalls.cancelActionPrompt);
}

void ButtonMashHud::TimingSuccess()
{
    if (Off())
        return;
    ++gStats.timingSuccess;
    MashTell(gCalls.showPopup);
}

void ButtonMashHud::TimingFail()
{
    if (Off())
        return;
    ++gStats.timingFails;
    MashTell(gCalls.cancelActionPrompt);
}

void ButtonMashHud::TimingClose()
{
    if (Off())
        return;
    ++gStats.timingCloses;
    MashTell(gCalls.cancelActionPrompt);
}

void ButtonMashHud::Caption(int icon)
{
    if (Off())
        return;
    ++gStats.captions;
    gStats.lastCaptionIcon = icon;
}

void ButtonMashHud::CounterShow()
{
    if (Off())
        return;
    ++gStats.counterShows;
    MashCounterTarget();
}

void ButtonMashHud::CounterRefresh()
{
    if (Off())
        return;
    ++gStats.counterRefreshes;
    MashCounterTarget();
}

// The amount is already in the stored currency: the counter counts up to it
// from the amount before.
void ButtonMashHud::CounterAdd(int amount)
{
    if (Off())
        return;
    ++gStats.counterAdds;
    gStats.lastCounterAdd = amount;
    // With 100 gained and 500 now stored, the target is 500 and 100 is pending, so the count runs
    // from 400 to 500.
    MashCounterTarget();
    if (gCalls.currencyAddPending != nullptr)
        gCalls.currencyAddPending(amount);
    MashTell(gCalls.currencyStartCounting);
}

int ButtonMashHud::CounterBusy()
{
    // This answers even while disabled, and 0 lets a caller waiting for the counter go on.
    return gCalls.currencyIsBusy != nullptr ? gCalls.currencyIsBusy() : 0;
}

void ButtonMashHud::CounterHighlight(int mode, int priority)
{
    if (gCalls.setCounterHighlight != nullptr)
        gCalls.setCounterHighlight(mode, priority);
}
