/*
 * Declares the state the player's combat code shares, as public fields without methods, so the
 * code that writes them has to keep them consistent. An attack passes from an action to the
 * post-update through the single PlayerAttackRequest, and a deferred reaction waits in
 * cPendingReaction. The numeric fields start from the initializers here; nothing in the struct
 * resets them later.
 */
#pragma once
// The player's attack, vitality, damage-intake, slow-state and damage-action
// words. A base of pl0000, so the words read as the player's own.

#include "hit/cAtHit.h"
#include "model/cSeqPlayer.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cObj;

// The one-slot attack request actions post; the post-update consumes it.
enum eAttackRequestKind : std::int32_t {
    // Zero means an empty slot and is also the default kind, so a fresh request asks for no
    // attack.
    kAttackRequestNone = 0,
    kAttackRequestSphere = 1,
    kAttackRequestSwing = 2,
    kAttackRequestDown = 3,
    kAttackRequestBox = 4,
    kAttackRequestReach = 5,
    kAttackRequestPartnerBeam = 6,
    kAttackRequestWeaponBeam = 7,
};

// A second post before the post-update has run overwrites the first. Code that sets the fields one
// by one leaves the earlier request's values in those it skips.
struct PlayerAttackRequest {
    // With w at 1 a matrix transform treats this as a position and applies the translation too.
    D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
    // Held as a plain integer: an eAttackRequestKind converts to it implicitly, but turning it
    // back needs a cast.
    std::int32_t kind = kAttackRequestNone;
    float size = 0.0f;
    std::int32_t type = 0;
    std::int32_t power = 0;
    float angle = 0.0f;
    float length = 0.0f;
};

// A reaction the damage intake defers behind the pending hit.
struct cPendingReaction {
    std::int32_t mode = 0;
    std::int32_t action = 0;
    std::int32_t step = 0;
    std::int32_t parameter = 0;
};

// The atomic member removes the implicit copy, so this state cannot be saved or reset by assigning
// a whole struct. As this is a base, a field added here is hidden by one of the same name in
// pl0000.
struct cPlayerDamageState {
    // Sizes both the volumes and their windows, so one index, 0 to 5, fits either array.
    static constexpr int kSeqVolumes = 6;

    // Attack requests and volumes.
    PlayerAttackRequest mAttackRequest;
    // The volumes are held by value and end with the player, so a pointer to one must not outlive
    // it.
    cAtHit mRequestVolume;
    cAtHit mBurstVolume;
    cAtHit mSeqVolume[kSeqVolumes];
    SeqWindow mSeqAttackWindow[kSeqVolumes] = {};
    std::int32_t seqWindowCount = 0;
    std::int32_t mPowerDoubleFlag = 0;
    float mHeavyShotBoost = 0.0f;
    std::int32_t mBurstReady = 0;
    float mBurstDelay = 0.0f;
    std::int32_t mComboCount = 0;
    float mComboTimer = 0.0f;
    std::int32_t comboAfter[2] = {};
    std::int32_t mComboRank = 0;
    float mHitVibrationTimer = 0.0f;
    float mNoAttackTimer = 0.0f;

    // Vitality.
    std::int32_t mInvulnerable = 0;
    float mHalfDamageTimer = 0.0f;
    std::int32_t mKeepAlive = 0;
    float mHurtShowTimer = 0.0f;
    std::int32_t mHpCatchUp = 0;
    std::int32_t alternateDeath = 0;

    // Damage intake.
    float mLateParryYaw = 0.0f;
    float parryInputTimer = 0.0f;
    std::int32_t mGuardActive = 0;
    float mSpecialGauge = 0.0f;
    // Nothing here clamps mSpecialGauge to this value; code that adds to the gauge has to compare
    // the two itself.
    float mSpecialGaugeMax = 100.0f;
    float mSpecialGaugeSaved = 0.0f;
    // A plain pointer does not turn null when its object goes, as the cObjRef members of
    // cPlayerCourseRide do, so it has to be cleared before the object is freed.
    cObj* turretObject = nullptr;
    float mKnockValue = 0.0f;
    std::int32_t mKnocked = 0;
    float mHitYaw = 0.0f;
    float mHitRelYaw = 0.0f;
    float mHitRelYawAbs = 0.0f;
    std::int32_t mAltBodySmall = 0;
    cPendingReaction mPendingReaction;
    float mBuffTimerB = 0.0f;
    std::int32_t shockImmune = 0;
    // Other objects start the carried flight from their own workers.
    std::atomic<std::int32_t> mFatalHitMode{0};
    std::int32_t mScriptedA = 0;
    std::int32_t deferOnly[2] = {};
    float throwTimer = 0.0f;

    // Slow state and special mode.
    float mSlowRemaining = 0.0f;
    float mSlowLength = 0.0f;
    float mSlowDelay = 0.0f;
    // Starts at 1, as do mPhysicsOn and mDeathFade, so zero-filling the struct would not restore
    // its starting state.
    float mSlowRate = 1.0f;
    std::int32_t mSlowLong = 0;
    std::int32_t mSlowBlocked = 0;
    std::int32_t mSlowDrainMode = 0;
    float mSlowDrainStart = 0.0f;
    std::int32_t mSlowClock = 0;
    float mSlowCooldown = 0.0f;
    std::int32_t mSlowEffectShown = 0;
    std::int32_t mSlowHeavyHits = 0;
    std::int32_t mSlowLightHits = 0;
    std::int32_t mWorldSlowBlocked = 0;
    std::int32_t mSlowRestartGuard = 0;
    float mHitSlowTimer = 0.0f;
    float mAccessoryHealTimer = 0.0f;
    std::int32_t noSlowSound = 0;
    std::int32_t seqSlowMod = 0;
    std::int32_t scriptedSlow = 0;
    std::int32_t slowEndMarker = 0;
    float mSpecialGrantTimer = 0.0f;
    std::int32_t mSpecialByGrant = 0;
    std::int32_t mSpecialRankHold = 0;
    std::int32_t mSpecialRestarted = 0;
    float mSpecialIntroTimer = 0.0f;
    float mSpecialModeScale = 0.0f;
    std::int32_t mBoostBought = 0;
    float mBlastTimer = 0.0f;
    std::int32_t mFlagIdle = 0;
    std::int32_t mFlagWalk = 0;

    // Evasion and parry.
    float mDodgeHoldTimer = 0.0f;
    std::int32_t mDodgeWindowArmed = 0;
    float mNoDodgeWindow = 0.0f;
    std::int32_t mPerfectDodge = 0;
    std::int32_t mDodgeFired = 0;
    std::int32_t mDodgePress = 0;
    std::int32_t mDodgeStarted = 0;
    std::int32_t mDodgeInAir = 0;
    // Here w is 0, as for a direction: a matrix transform would turn it without adding the
    // translation.
    D3DXVECTOR4 mGuardPush{0.0f, 0.0f, 0.0f, 0.0f};

    // Damage actions.
    std::int32_t mDamagePose = 0;
    std::int32_t mGroundShocked = 0;
    std::int32_t mRecoilHurts = 0;
    std::int32_t mRecoiled = 0;
    float mHazardGrace = 0.0f;
    float mFallSpeed = 0.0f;
    std::int32_t mGripped = 0;
    std::int32_t groundSkipHold = 0;
    std::int32_t mFootAimActive = 0;
    float mPinchSlowTimer = 0.0f;
    float mPinchSlowAngle = 0.0f;
    std::int32_t mDownMark = 0;
    std::int32_t mLaunchMark = 0;
    std::int32_t mAreaForceOn = 0;
    std::int32_t mPhysicsOn = 1;
    float mDeathFade = 1.0f;
    std::int32_t mDeathFadeOn = 0;
    std::int32_t mExternalBusy = 0;
    std::int32_t mHoldState = 0;
    // The holder's bone a pinned death follows.
    std::int32_t pinBone = 0;
    std::int32_t mPairBlend = 0;
};
