/*
 * Copies what the player feed pushes into one file-wide record, then hands a value to the HUD
 * facade where an element takes it. Writers reach the record through Row(), which counts the call,
 * so a function fetches it once and reuses the reference; HudFeedRecord() reads without counting.
 * The hides leave the last values readable and clear just the shown flag.
 */
#include "ui/hud/HudFacadeFeed.h"

#include "ui/hud/HudFacade.h"
#include "ui/hud/HudFacadeRows.h"
#include "ui/hud/HudRowSupport.h"

#include <atomic>

namespace {

cHudFeedRecord gFeed;

// One flag per row, so that each logs on its own first call; a shared flag would silence the
// others. A record reset leaves these alone, so the log lines do not come back.
std::atomic<int> gNoTargetInfo{0}, gNoCountdown{0}, gNoCounter{0}, gNoValue{0};

cHudFeedRecord& Row()
{
    ++gFeed.calls;
    return gFeed;
}

} // namespace

// Hands out the live record, not a snapshot: later feed calls change what a held reference shows.
const cHudFeedRecord& HudFeedRecord()
{
    return gFeed;
}

void HudFeedRecordReset()
{
    gFeed = cHudFeedRecord{};
}

void HudFeedSetShown(int shown)
{
    // The record holds 0 or 1, while the fade gets the caller's value unchanged: 5 is recorded as
    // 1 and passed on as 5.
    Row().shown = shown != 0 ? 1 : 0;
    // The HUD's layer fades in or out a step a frame with it.
    HudPlayerGaugeFade(shown, 0);
}

void HudFeedSetNearEnemy(int on)
{
    Row().nearEnemy = on != 0 ? 1 : 0;
}

namespace {

void GaugeRecord(int alternate, int first, int second, int third, float scale, float value)
{
    cHudFeedRecord& r = Row();
    r.gaugeAlternate = alternate;
    r.gauge[0] = first;
    r.gauge[1] = second;
    r.gauge[2] = third;
    r.gaugeScale = scale;
    r.gaugeValue = value;
    ++r.gaugePosts;
}

} // namespace

void HudFeedGaugePost(int first, int second, int third, float scale, float value)
{
    // The first value stays in the record. A post of 100, 40, 0 with scale 1.5 forwards 40 twice,
    // and the scale is cut to 1 on the way.
    GaugeRecord(0, first, second, third, scale, value);
    // The landed gauge drains towards its first value: both are the current.
    HudPlayerGaugePost(third, second, second, static_cast<int>(scale), value);
}

void HudFeedGaugePostAlt(int first, int second, int third, float scale, float value)
{
    GaugeRecord(1, first, second, third, scale, value);
    HudPlayerGaugePostAlt(third, second, second, static_cast<int>(scale), value);
}

void HudFeedGaugeLowVitality(int on)
{
    Row().lowVitality = on != 0 ? 1 : 0;
}

void HudFeedGaugeFlash()
{
    ++Row().flashes;
    HudPlayerGaugeBlink();
}

void HudFeedTargetInfo(int a, int c, int b, int changed, int mode)
{
    cHudFeedRecord& r = Row();
    r.targetShown = 1;
    r.target[0] = a;
    r.target[1] = c;
    r.target[2] = b;
    r.targetChanged = changed;
    r.targetMode = mode;
    HudRowNotBuilt(gNoTargetInfo, "HudFeedTargetInfo");
}

void HudFeedTargetInfoHide()
{
    Row().targetShown = 0;
}

void HudFeedTimerGauge(float first, float second)
{
    cHudFeedRecord& r = Row();
    r.timerShown = 1;
    r.timer[0] = first;
    r.timer[1] = second;
    // The first timer dial: the first value its total, the second what remains.
    HudTimerDialSet(first, second);
}

void HudFeedTimerGaugeHide()
{
    cHudFeedRecord& r = Row();
    // Tested before the flag is cleared, so repeated hides forward a single close.
    if (r.timerShown != 0)
        HudTimerDialClose();
    r.timerShown = 0;
}

void HudFeedTimerGauge2(float a, float b, float c)
{
    cHudFeedRecord& r = Row();
    r.timer2Shown = 1;
    r.timer2[0] = a;
    r.timer2[1] = b;
    r.timer2[2] = c;
    // The second timer dial with its readout: total, remaining, scale time.
    HudTimerDial2Set(a, b, c);
}

void HudFeedTimerGauge2Hide()
{
    cHudFeedRecord& r = Row();
    if (r.timer2Shown != 0)
        HudTimerDial2Close();
    r.timer2Shown = 0;
}

void HudFeedCountdown(int value, int total)
{
    cHudFeedRecord& r = Row();
    r.countdownShown = 1;
    r.countdown = value;
    r.countdownTotal = total;
    HudRowNotBuilt(gNoCountdown, "HudFeedCountdown");
}

void HudFeedCountdownHide()
{
    Row().countdownShown = 0;
}

void HudFeedCounter(int value)
{
    Row().counter = value;
    HudRowNotBuilt(gNoCounter, "HudFeedCounter");
}

void HudFeedPairCounters(int a1, int a2, int b1, int b2)
{
    cHudFeedRecord& r = Row();
    r.pairs[0] = a1;
    r.pairs[1] = a2;
    r.pairs[2] = b1;
    r.pairs[3] = b2;
    HudInfoPanels12Set(a1, a2, b1, b2);
}

void HudFeedThirdCounter(int a, int b)
{
    cHudFeedRecord& r = Row();
    r.third[0] = a;
    r.third[1] = b;
    HudInfoPanel3Set(a, b);
}

void HudFeedPopup(float a, float b, float c)
{
    cHudFeedRecord& r = Row();
    r.popupShown = 1;
    // Counts requests, not visible popups: three posts and a hide leave popups at 3 and popupShown
    // at 0.
    ++r.popups;
    r.popup[0] = a;
    r.popup[1] = b;
    r.popup[2] = c;
    HudShowPopup();
}

void HudFeedPopupHide()
{
    Row().popupShown = 0;
}

void HudFeedValue(int value)
{
    Row().value = value;
    HudRowNotBuilt(gNoValue, "HudFeedValue");
}
