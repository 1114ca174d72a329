#pragma once
// The player's attack, vitality, damage-intake, slow-state and damage-action
// words. A base of pl0000, so the words read as the player's own.

#include "hit/cAtHit.h"
#include "model/cSeqPlayer.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cObj;

// The one-slot attack request actions post; the post-update consumes it.
enum eAttackRequestKind : std::int32_t {
    kAttackRequestNone = 0,
    kAttackRequestSphere = 1,
    kAttackRequestSwing = 2,
    kAttackRequestDown = 3,
    kAttackRequestBox = 4,
    kAttackRequestReach = 5,
    kAttackRequestPartnerBeam = 6,
    kAttackRequestWeaponBeam = 7,
};

struct PlayerAttackRequest {
    D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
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

struct cPlayerDamageState {
    static constexpr int kSeqVolumes = 6;

    // Attack requests and volumes.
    PlayerAttackRequest attackRequest;
    cAtHit requestVolume;
    cAtHit burstVolume;
    cAtHit seqVolume[kSeqVolumes];
    SeqWindow seqAttackWindow[kSeqVolumes] = {};
    std::int32_t seqWindowCount = 0;
    std::int32_t powerDoubleFlag = 0;
    float heavyShotBoost = 0.0f;
    std::int32_t burstReady = 0;
    float burstDelay = 0.0f;
    std::int32_t comboCount = 0;
    float comboTimer = 0.0f;
    std::int32_t comboAfter[2] = {};
    std::int32_t comboRank = 0;
    float hitVibrationTimer = 0.0f;
    float noAttackTimer = 0.0f;

    // Vitality.
    std::int32_t invulnerable = 0;
    float halfDamageTimer = 0.0f;
    std::int32_t keepAlive = 0;
    float hurtShowTimer = 0.0f;
    std::int32_t hpCatchUp = 0;
    std::int32_t alternateDeath = 0;

    // Damage intake.
    float lateParryYaw = 0.0f;
    float parryInputTimer = 0.0f;
    std::int32_t guardActive = 0;
    float specialGauge = 0.0f;
    float specialGaugeMax = 100.0f;
    float specialGaugeSaved = 0.0f;
    cObj* link404 = nullptr;
    float knockValue = 0.0f;
    std::int32_t knocked = 0;
    float hitYaw = 0.0f;
    float hitRelYaw = 0.0f;
    float hitRelYawAbs = 0.0f;
    std::int32_t altBodySmall = 0;
    cPendingReaction pendingReaction;
    float buffTimerB = 0.0f;
    std::int32_t shockImmune = 0;
    std::int32_t fatalHitMode = 0;
    std::int32_t scriptedA = 0;
    std::int32_t deferOnly[2] = {};
    float throwTimer = 0.0f;

    // Slow state and special mode.
    float slowRemaining = 0.0f;
    float slowLength = 0.0f;
    float slowDelay = 0.0f;
    float slowRate = 1.0f;
    std::int32_t slowLong = 0;
    std::int32_t slowBlocked = 0;
    std::int32_t slowDrainMode = 0;
    float slowDrainStart = 0.0f;
    std::int32_t slowClock = 0;
    float slowCooldown = 0.0f;
    std::int32_t slowEffectShown = 0;
    std::int32_t slowHeavyHits = 0;
    std::int32_t slowLightHits = 0;
    std::int32_t worldSlowBlocked = 0;
    std::int32_t slowRestartGuard = 0;
    float hitSlowTimer = 0.0f;
    float accessoryHealTimer = 0.0f;
    std::int32_t noSlowSound = 0;
    std::int32_t slowSoundKind = 0;
    std::int32_t scriptedSlow = 0;
    std::int32_t slowEndMarker = 0;
    float specialGrantTimer = 0.0f;
    std::int32_t specialByGrant = 0;
    std::int32_t specialRankHold = 0;
    std::int32_t specialRestarted = 0;
    float specialIntroTimer = 0.0f;
    float specialModeScale = 0.0f;
    std::int32_t boostBought = 0;
    float blastTimer = 0.0f;
    std::int32_t flagIdle = 0;
    std::int32_t flagWalk = 0;

    // Evasion and parry.
    float dodgeHoldTimer = 0.0f;
    std::int32_t dodgeWindowArmed = 0;
    float noDodgeWindow = 0.0f;
    std::int32_t perfectDodge = 0;
    std::int32_t dodgeFired = 0;
    std::int32_t dodgePress = 0;
    std::int32_t dodgeStarted = 0;
    std::int32_t dodgeInAir = 0;
    D3DXVECTOR4 guardPush{0.0f, 0.0f, 0.0f, 0.0f};

    // Damage actions.
    std::int32_t damagePose = 0;
    std::int32_t groundShocked = 0;
    std::int32_t recoilHurts = 0;
    std::int32_t recoiled = 0;
    float hazardGrace = 0.0f;
    float fallSpeed = 0.0f;
    std::int32_t gripped = 0;
    std::int32_t groundSkipHold = 0;
    std::int32_t footAimActive = 0;
    float pinchSlowTimer = 0.0f;
    float pinchSlowAngle = 0.0f;
    std::int32_t downMark = 0;
    std::int32_t launchMark = 0;
    std::int32_t areaForceOn = 0;
    std::int32_t physicsOn = 1;
    float deathFade = 1.0f;
    std::int32_t deathFadeOn = 0;
    std::int32_t externalBusy = 0;
    std::int32_t holdState = 0;
    // The holder's bone a pinned death follows.
    std::int32_t pinBone = 0;
    std::int32_t pairBlend = 0;
};
