#pragma once
// The player's words of the actions other objects start (forced actions and
// offers) and its gauges, counters and timers. A base of pl0000, so the
// words read as the player's own.

#include <cstdint>
#include <initializer_list>

class cObj;

struct cPlayerForcedWords {
    // Forced actions: what the partner takes from the paired action, and
    // the slots the field actions' handlers read.
    std::int32_t forcedDamage = 0;
    std::int32_t returnToStance = 0;
    std::int32_t attachedToLink = 0;
    std::int32_t usingLink = 0;
    std::int32_t carryPair = 0;
    std::int32_t action9Word = 0;
    std::int32_t carryPl0045On = 0;
    std::int32_t roomCarryEnable = 0;
    // The pickup prompt shows its alternate picture.
    std::int32_t altPickup = 0;
    cObj* link245 = nullptr;
    cObj* link374 = nullptr;
    cObj* link378 = nullptr;
    cObj* link379 = nullptr;
    cObj* link380 = nullptr;
    cObj* link382 = nullptr;
    cObj* link382Sub = nullptr;
    cObj* link382Prop = nullptr;
    cObj* link384 = nullptr;
    cObj* link385 = nullptr;
    cObj* link367 = nullptr;
    cObj* link368 = nullptr;
    cObj* link370 = nullptr;
    cObj* link371 = nullptr;
    cObj* carriedPl0045 = nullptr;
    cObj* pairedProp[2] = {};

    // Button-mash gauge.
    std::int32_t mashMode = 0;
    float mashGauge = 0.0f;
    float mashWindow = 0.0f;
    float mashDecayTimer = 0.0f;
    float mashDecay = 0.0f;
    // Special gauge and its boosts.
    std::int32_t specialCharging = 0;
    std::int32_t specialChargeShown = 0;
    std::int32_t boostA = 0;
    std::int32_t boostB = 0;
    // Which boost a purchase buys (0 A, 1 B, 2 the doubled power).
    std::int32_t boostKind = 0;
    // The shared gauge.
    std::int32_t sharedGaugeEnabled = 0;
    std::int32_t gauge400Shown = 0;
    float hitLightTimer = 0.0f;
    // Timed press.
    float timedPressProgress = 0.0f;
    float timedPressLength = 0.0f;
    std::int32_t timedPressActive = 0;
    std::int32_t timedPressRunning = 0;
    std::int32_t timedPressOpen = 0;
    std::int32_t timedPressSuccess = 0;
    std::int32_t techniqueWord = 0;
    // Timers and counters.
    std::int32_t partnerDropTimer = 0;
    std::int32_t shortLockTimer = 0;
    float decayLevel = 0.0f;
    std::int32_t idleWaitFrames = 0;
    std::int32_t counter = 0;
    std::int32_t formChangeCooldown = 0;
    float formGroundTime = 0.0f;
    float formGroundLimit = 0.0f;
    std::int32_t formGroundReached = 0;
    std::int32_t formGroundLock = 0;
    std::int32_t roomMark = 0;
    std::int32_t markA = 0;

    template <class F>
    void VisitForcedRefs(F&& visit)
    {
        for (cObj** o : {&link245, &link374, &link378, &link379, &link380, &link382, &link382Sub, &link382Prop,
                         &link384, &link385, &link367, &link368, &link370, &link371, &carriedPl0045,
                         &pairedProp[0], &pairedProp[1]})
            visit(*o);
    }
};
