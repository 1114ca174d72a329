#pragma once
// The player HUD feed: once a frame it reads the main player and pushes
// what the in-game HUD shows of it (shown state, main gauge, lock target,
// the chosen object's information, two timer gauges, the countdown, the
// counters, a pending popup, the value display). The scene initialises it
// at a game scene's start, runs Update after the object phases and shuts
// it down at the scene's end. Update runs once per frame: a second call in
// the same frame (a HUD panel's) does nothing. SetTarget and RequestPopup
// come from the player's workers and take the feed's lock.

#include "obj/cObjRef.h"

#include <cstdint>

class cObj;
class pl0000;

class PlayerHudFeed {
public:
    static constexpr int kShownFrames = 180;
    static constexpr int kChainShown = 30;
    static constexpr float kChainHoldFrames = 300.0f;
    static constexpr float kNearRange = 30.0f;
    static constexpr float kGaugeScale = 400.0f;
    static constexpr int kCountdownTotal = 420;
    static constexpr std::int32_t kLowVitality = 600;

    static void Init();
    static void Shutdown();
    static void Reset();
    // Null clears the shown object; a different object raises "changed".
    // The three words are the object's as the HUD shows them.
    static void SetTarget(cObj* object, std::int32_t wordA, std::int32_t wordB, std::int32_t wordC);
    static void RequestPopup(float a, float b, float c);
    static void Update();

    // The frame the once-a-frame guard counts by (the scene's by default).
    static void SetFrameSource(int (*frame)());

    // The global words the feed reads that their owners do not raise yet:
    // the low-vitality warning gate and the game's timer display.
    static std::int32_t lowVitalityWarning;
    struct cTimerDisplay {
        std::int32_t active = 0;
        float values[3] = {};
    };
    static cTimerDisplay timerDisplay;

    // The feed's words, for tests.
    struct cState {
        cObjRef shown;
        std::int32_t words[3] = {};
        std::int32_t changed = 0;
        std::int32_t hudEnabled = 1;
        std::int32_t chainValue = -1;
        std::int32_t chainShown = 0;
        std::int32_t shownTimer = 0;
        std::int32_t isShown = 0;
        std::int32_t forceShown = 0;
        std::int32_t requestsEnabled = 1;
        std::int32_t requestPending = 0;
        float request[3] = {};
        cObjRef lockTarget;
        // The frame Update last ran in; -1 none since the reset.
        int lastFrame = -1;
    };
    static cState& State();

private:
    struct cTaken {
        cObj* shown = nullptr;
        std::int32_t words[3] = {};
        std::int32_t changed = 0;
        std::int32_t requestPending = 0;
        float request[3] = {};
    };
    static void UpdateVisibility(pl0000& p);
    static void UpdateLockTarget(pl0000& p);
    static void UpdateGauges(pl0000& p);
    static void UpdateChain(pl0000& p);
    static void UpdateTargetInfo(pl0000& p, const cTaken& taken);
    static void UpdateTimerGauge(pl0000& p);
    static void UpdateCounters(pl0000& p);
    static int LowVitality(const pl0000& p);
};
