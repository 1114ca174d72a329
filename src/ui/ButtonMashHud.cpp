/*
 * Passes mash gauge, timing prompt and currency counter events on to the HUD functions and records
 * each in one shared gStats. While its disabled field is set, the event calls return before they
 * count or draw anything. Stats and CounterBusy ignore that field, so state can still be read.
 */
#include "ui/ButtonMashHud.h"

#include "state/GameProgress.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudCurrencyCounter.h"

namespace {
ButtonMashHud::cStats gStats;

bool Off()
{
    return gStats.disabled != 0;
}
} // namespace

ButtonMashHud::cStats& ButtonMashHud::Stats()
{
    // The highlight is sampled only here, so a reference kept from an earlier call shows the old
    // value until Stats is called again.
    gStats.highlight = HudCurrencyCounter().GetLayerMode();
    return gStats;
}

void ButtonMashHud::ResetStats()
{
    // Replaces the whole record, so the disabled field goes back to its initial value along with
    // the counts.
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
    // The slot is only recorded; the HUD call gets the value and maximum without it.
    HudSetMashParams(value, max, 0, 0);
}

void ButtonMashHud::GaugeEnd()
{
    if (Off())
        return;
    ++gStats.gaugeEnds;
    HudClearMashCount();
}

// The mash gauge without its number.
void ButtonMashHud::FailDisplay(int slot)
{
    static_cast<void>(slot);
    if (Off())
        return;
    ++gStats.fails;
    HudOpenMashGauge(0);
}

void ButtonMashHud::FullGauge(int slot)
{
    static_cast<void>(slot);
    if (Off())
        return;
    ++gStats.fullGauges;
    HudFinishMashBoth();
}

void ButtonMashHud::Score(int score)
{
    if (Off())
        return;
    ++gStats.scores;
    gStats.lastScore = score;
    HudOpenMashGauge(score);
    // This call is what sets a score apart from FailDisplay, which opens the same gauge with 0 and
    // stops there.
    HudMashGaugeShowNumber();
}

void ButtonMashHud::RaiseRequestFlag(int which)
{
    // Flags accumulate: raising 1 and then 4 leaves 5.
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
    HudRequestActionPrompt(kind);
}

// A hit shows the prompt's arrow, which ends the prompt when its time is
// up; a miss, a fail and a close take the prompt away.
void ButtonMashHud::TimingHit()
{
    if (Off())
        return;
    ++gStats.timingHits;
    HudActionPromptSuccess();
}

void ButtonMashHud::TimingMiss()
{
    if (Off())
        return;
    ++gStats.timingMisses;
    HudCancelActionPrompt();
}

void ButtonMashHud::TimingSuccess()
{
    if (Off())
        return;
    ++gStats.timingSuccess;
    HudShowPopup();
}

void ButtonMashHud::TimingFail()
{
    if (Off())
        return;
    ++gStats.timingFails;
    HudCancelActionPrompt();
}

void ButtonMashHud::TimingClose()
{
    if (Off())
        return;
    ++gStats.timingCloses;
    HudCancelActionPrompt();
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
    HudCurrencySetTarget(gGameProgress.currency);
}

void ButtonMashHud::CounterRefresh()
{
    if (Off())
        return;
    ++gStats.counterRefreshes;
    HudCurrencySetTarget(gGameProgress.currency);
}

// The amount is already in the stored currency: the counter counts up to it
// from the amount before.
void ButtonMashHud::CounterAdd(int amount)
{
    if (Off())
        return;
    ++gStats.counterAdds;
    gStats.lastCounterAdd = amount;
    // The caller must add the amount to the progress record first, since nothing here does. With
    // 100 added to 400, the target is 500 and the pending amount 100.
    HudCurrencySetTarget(gGameProgress.currency);
    HudCurrencyAddPending(amount);
    HudCurrencyStartCounting();
}

int ButtonMashHud::CounterBusy()
{
    return HudCurrencyIsBusy();
}
