#pragma once
// The player's words of the actions other objects start (forced actions and
// offers) and its gauges, counters and timers. A base of pl0000, so the
// words read as the player's own.

#include <atomic>
#include <cstdint>
#include <initializer_list>

class cObj;

struct cPlayerForcedWords {
    // Forced actions: what the partner takes from the paired action, and
    // the slots the field actions' handlers read.
    std::int32_t mForcedDamage = 0;
    std::int32_t mReturnToStance = 0;
    std::int32_t mAttachedToLink = 0;
    std::int32_t mUsingLink = 0;
    std::int32_t mCarryPair = 0;
    std::int32_t action9Word = 0;
    std::int32_t mCarryPl0045On = 0;
    std::int32_t mRoomCarryEnable = 0;
    // The pickup prompt shows its alternate picture.
    std::int32_t altPickup = 0;
    // The object the pick-up (245) is about to take.
    cObj* pendingHeldObject = nullptr;
    cObj* poleObject = nullptr;
    // The hold, pick-up and carry partners (377-384).
    cObj* holdPartner = nullptr;
    cObj* pickUpObjectA = nullptr;
    cObj* pickUpObjectB = nullptr;
    cObj* pickUpEnemy = nullptr;
    cObj* pairPickA = nullptr;
    cObj* pairPickB = nullptr;
    cObj* overheadObject = nullptr;
    cObj* throwObject = nullptr;
    cObj* operatePartner = nullptr;
    cObj* gimmickPartnerSwitch = nullptr;
    cObj* gimmickPartnerOperate = nullptr;
    cObj* doorPartner = nullptr;
    cObj* drawPartner = nullptr;
    cObj* waitPartner = nullptr;
    cObj* partnerCharacter = nullptr;
    cObj* mPairedProp[2] = {};

    // Button-mash gauge.
    std::int32_t mMashMode = 0;
    float mMashGauge = 0.0f;
    float mMashWindow = 0.0f;
    float mMashDecayTimer = 0.0f;
    float mMashDecay = 0.0f;
    // Special gauge and its boosts.
    std::int32_t mSpecialCharging = 0;
    std::int32_t mSpecialChargeShown = 0;
    std::int32_t mBoostA = 0;
    std::int32_t mBoostB = 0;
    // Which boost a purchase buys (0 A, 1 B, 2 the doubled power).
    std::int32_t boostKind = 0;
    // The shared gauge.
    std::int32_t sharedGaugeEnabled = 0;
    std::int32_t mGauge400Shown = 0;
    float mHitLightTimer = 0.0f;
    // Timed press.
    float timedPressFrame = 0.0f;
    float timedPressLength = 0.0f;
    std::int32_t timedPressActive = 0;
    std::int32_t timedPressRunning = 0;
    std::int32_t timedPressOpen = 0;
    std::int32_t timedPressHit = 0;
    std::int32_t techniqueWord = 0;
    // Timers and counters.
    std::int32_t mPartnerDropTimer = 0;
    std::int32_t mShortLockTimer = 0;
    float mDecayLevel = 0.0f;
    std::int32_t mIdleWaitFrames = 0;
    // The gauge attack's counter: the frames the shared gauge has held 400
    // (read by the enemies' workers).
    std::atomic<std::int32_t> counter{0};
    std::int32_t mFormChangeCooldown = 0;
    float mFormGroundTime = 0.0f;
    float formGroundLimit = 0.0f;
    std::int32_t formGroundReached = 0;
    std::int32_t formGroundLock = 0;
    std::int32_t roomMark = 0;
    std::int32_t markA = 0;

    template <class F>
    void VisitForcedRefs(F&& visit)
    {
        for (cObj** o : {&pendingHeldObject, &poleObject, &pickUpObjectA, &pickUpObjectB, &pickUpEnemy, &pairPickA, &pairPickB,
                         &holdPartner, &overheadObject, &throwObject, &operatePartner, &gimmickPartnerSwitch, &gimmickPartnerOperate, &doorPartner,
                         &drawPartner, &waitPartner, &partnerCharacter,
                         &mPairedProp[0], &mPairedProp[1]})
            visit(*o);
    }
};
