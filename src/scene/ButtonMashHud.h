#pragma once
// The HUD's side of the button-mash prompts and of the currency counter.
// The gauge feeds the action buttons' charge gauge (value of max), a full
// gauge finishes both buttons, a score opens the mash gauge with its number
// and a fail without it; the timing prompt is the HUD's action prompt (a
// hit shows its arrow, a success the popup; a miss, fail or close cancels
// it). Each call is also counted and its last values kept (tests read
// them); while disabled every forwarder does nothing. The gauges, prompt,
// popup and currency counter are the HUD's: it hands their operations in
// from a static initialiser beside them; an operation not handed in does
// nothing (the counter is never busy).

#include <cstdint>

struct cButtonMashHudCalls {
    void (*setMashParams)(float progress, int required, int flag1, int flag2) = nullptr;
    void (*clearMashCount)() = nullptr;
    void (*openMashGauge)(int n) = nullptr;
    void (*finishMashBoth)() = nullptr;
    void (*mashGaugeShowNumber)() = nullptr;
    void (*requestActionPrompt)(int type) = nullptr;
    void (*actionPromptSuccess)() = nullptr;
    void (*cancelActionPrompt)() = nullptr;
    void (*showPopup)() = nullptr;
    std::int32_t (*currencySetTarget)(std::int32_t value) = nullptr;
    void (*currencyAddPending)(std::int32_t amount) = nullptr;
    void (*currencyStartCounting)() = nullptr;
    int (*currencyIsBusy)() = nullptr;
    int (*counterLayerMode)() = nullptr;
    void (*setCounterHighlight)(int mode, int priority) = nullptr;
};

// The one record of the calls.
cButtonMashHudCalls& ButtonMashHudCalls();

namespace ButtonMashHud {

struct cStats {
    int gaugeCalls = 0;
    int lastGaugeSlot = -1;
    float lastGauge = 0.0f;
    int lastGaugeMax = 0;
    int gaugeEnds = 0;
    int fails = 0;
    int fullGauges = 0;
    int scores = 0;
    int lastScore = 0;
    int requestFlags = 0;
    int timingStarts = 0;
    int timingHits = 0;
    int timingMisses = 0;
    int timingSuccess = 0;
    int timingFails = 0;
    int timingCloses = 0;
    int captions = 0;
    int lastCaptionIcon = -1;
    int counterShows = 0;
    int counterRefreshes = 0;
    int counterAdds = 0;
    int lastCounterAdd = 0;
    int highlight = 0;
    int disabled = 0;
};
cStats& Stats();
void ResetStats();

// Gauge of a mash slot: value of max.
void Gauge(int slot, float value, int max);
// The mash is over: the action buttons' charge is no longer fed (a later
// prompt shows no stale gauge).
void GaugeEnd();
void FailDisplay(int slot);
void FullGauge(int slot);
void Score(int score);
// One of the two per-frame HUD request flags of a running slot (1 or 2).
void RaiseRequestFlag(int which);
void GaugeParameter(int slot, int value);

void TimingStart(int kind);
void TimingHit();
void TimingMiss();
void TimingSuccess();
void TimingFail();
void TimingClose();

void Caption(int icon);

// The currency counter.
void CounterShow();
void CounterRefresh();
void CounterAdd(int amount);
int CounterBusy();
// The currency counter's highlight (the HUD facade's HudSetCounterHighlight).
void CounterHighlight(int mode, int priority);

} // namespace ButtonMashHud
