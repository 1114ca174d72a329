#pragma once
// The player's words the HUD feed reads by role. Least form: the player
// code that raises them is not built yet, so they stay 0 and the feed shows
// what the landed words give (vitality, chain, lock target).

#include <cstdint>

struct cPlayerHudWords {
    // Any of the four keeps the HUD shown.
    std::int32_t display[4] = {};
    // How the summoned bodies are shown: 1 and 3 keep the HUD shown, 3 is
    // the countdown's mode.
    std::int32_t summonMode = 0;
    std::int32_t noLock = 0;
    // The second target slot is the shown lock target while set.
    std::int32_t altLock = 0;
    // The gauge takes the three alternative words while set.
    std::int32_t altGauge = 0;
    std::int32_t altGaugeWords[3] = {};
    std::int32_t gaugeThird = 0;
    // 1 or 2: the gauge flashes once; the feed clears it.
    std::int32_t gaugeFlash = 0;
    std::int32_t chainHold = 0;
    std::int32_t chainLock = 0;
    std::int32_t targetMode = 0;
    std::int32_t timerOff = 0;
    std::int32_t timerPeak = 0;
    float peak = 0.0f;
    float timerWords[2] = {};
    std::int32_t countdown = 0;
    std::int32_t counterDisplay = 0;
    std::int32_t counterFirst = 0, counterFirstValue = 0;
    std::int32_t counterPair = 0;
    std::int32_t pairs[4] = {};
    std::int32_t counterThird = 0;
    std::int32_t third[2] = {};
    std::int32_t displayValue = 0;
};
