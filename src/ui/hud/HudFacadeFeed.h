#pragma once
// The HUD facade's rows for what the player HUD feed pushes each frame: the
// shown state (which fades the player gauge's layer), the near-enemy flag,
// the gauge's low-vitality flag, the target information, the two timer
// gauges, the countdown, the counters, the popup and the value display. Each
// row keeps its last values in the feed record (tests and the demo read it)
// and forwards to a landed element where one takes it; a row with no element
// logs once to the debug sink.

#include <cstdint>

struct cHudFeedRecord {
    std::int32_t shown = 0;
    std::int32_t nearEnemy = 0;
    std::int32_t gaugeAlternate = 0;
    std::int32_t gauge[3] = {};
    float gaugeScale = 0.0f, gaugeValue = 0.0f;
    std::int32_t gaugePosts = 0;
    std::int32_t lowVitality = 0;
    std::int32_t flashes = 0;
    std::int32_t targetShown = 0;
    std::int32_t target[3] = {};
    std::int32_t targetChanged = 0, targetMode = 0;
    std::int32_t timerShown = 0;
    float timer[2] = {};
    std::int32_t timer2Shown = 0;
    float timer2[3] = {};
    std::int32_t countdownShown = 0;
    std::int32_t countdown = 0, countdownTotal = 0;
    std::int32_t counter = 0;
    std::int32_t pairs[4] = {};
    std::int32_t third[2] = {};
    std::int32_t popupShown = 0, popups = 0;
    float popup[3] = {};
    std::int32_t value = 0;
    // Every row call since the last reset.
    std::int32_t calls = 0;
};

// The rows' last values; the reset restores the initial record.
const cHudFeedRecord& HudFeedRecord();
void HudFeedRecordReset();

void HudFeedSetShown(int shown);
void HudFeedSetNearEnemy(int on);
// The main gauge: maximum, current and a third word, with the scale and
// the global gauge value.
void HudFeedGaugePost(int first, int second, int third, float scale, float value);
void HudFeedGaugePostAlt(int first, int second, int third, float scale, float value);
void HudFeedGaugeLowVitality(int on);
void HudFeedGaugeFlash();
void HudFeedTargetInfo(int a, int c, int b, int changed, int mode);
void HudFeedTargetInfoHide();
void HudFeedTimerGauge(float first, float second);
void HudFeedTimerGaugeHide();
void HudFeedTimerGauge2(float a, float b, float c);
void HudFeedTimerGauge2Hide();
void HudFeedCountdown(int value, int total);
void HudFeedCountdownHide();
void HudFeedCounter(int value);
void HudFeedPairCounters(int a1, int a2, int b1, int b2);
void HudFeedThirdCounter(int a, int b);
void HudFeedPopup(float a, float b, float c);
void HudFeedPopupHide();
void HudFeedValue(int value);
