// pl0045: damage intake, the drain toward the damaged value, regeneration,
// bites, hazard contact and the hp-band effects.

#include "player/side/pl0045/pl0045.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "player/pl0000.h"

namespace {

constexpr int kPauseWord = 6;
constexpr std::uint32_t kPaused = 0x20000000u;
constexpr std::uint32_t kPlayerTable = 0x10010;
constexpr std::uint32_t kHazardSurface = 0x8000u;
constexpr std::uint32_t kHazardOff = 0x40000000u;
constexpr float kBiteFrames = 3.0f;
constexpr float kPoisonCooldown = 60.0f, kPoisonStart = 60.0f;
constexpr float kCameraCooldown = 300.0f, kCameraLook = 60.0f, kLookAngle = 0.6981317f;
constexpr float kPeriodicFrames = 30.0f;

pl0000* ThePlayer() { return dynamic_cast<pl0000*>(gPlayer); }

} // namespace

// pl0045::PreUpdate. In: her hurt and touch volumes, the bitten word.
// Out: damage, the drain and regeneration, the bite and poison ticks.
void pl0045::PreUpdate()
{
    damaged = 0;
    DrainHp();
    if (GameFlags::Test(kPauseWord, kPaused) || hp <= 0 || IsActive() == 0)
        return;
    if (regenDelay <= 0.0f && hp < maxHp - 1)
        AddHp(1);
    TouchVolume().hit = 0;
    TouchVolume().IsHit();
    if (bitten != 0) {
        bitten = 0;
        if (Flag(kDistressed)) {
            biteTick -= timeScale;
            SetPadVibration(0, 0.5f, 0.5f, 2, 0);
            if (biteTick > 0.0f)
                return;
            biteTick = kBiteFrames;
            TakeDamage(kBiteDamage, 0);
            if (drainTarget <= 0) {
                drainTarget = 0;
                Effect(3);
                PlaySe(231, static_cast<int>(kPlayerTable), 1, 0);
                BandEffectOff();
                if (pl0000* p = ThePlayer()) {
                    const D3DXMATRIX& r = RotationMatrix();
                    HwLockGuard hold(ObjManager::Lock());
                    p->ReactToPartnerHit(D3DXVECTOR4(r._31, r._32, r._33, 0.0f), 1);
                }
                SetAction(kModeNormal, kFatalBite, 0, 0);
            }
            return;
        }
    }
    if (TakePoisonFirstHit() != 0)
        return;
    if (poisoned != 0 && hp > 0) {
        poisonTick -= timeScale;
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
        if (poisonTick <= 0.0f) {
            poisonTick = 1.0f;
            TakeDamage(1, 0);
            if (hp <= 0) {
                if (pl0000* p = ThePlayer()) {
                    HwLockGuard hold(ObjManager::Lock());
                    p->ReactToPartnerHit(HurtVolume().contact, 0);
                }
                Effect(6);
                PlaySe(231, static_cast<int>(kPlayerTable), 1, 0);
                SetAction(kModeNormal, kCollapse, 0, 0);
                return;
            }
        }
    }
    TakeHit();
}

// pl0045::DrainHp: one point every two frames down to the drain target.
void pl0045::DrainHp()
{
    if (drainTarget < hp) {
        if (--drainCounter <= 0) {
            drainCounter = 2;
            --hp;
            if (hp < drainTarget)
                hp = drainTarget;
        }
    } else {
        drainCounter = 0;
    }
}

// pl0045::TakeDamage. Out: a running drain completed, the drain target
// lowered; from 10 points or more a blow leaves 1, from 9 or fewer it may
// kill (hit points 0 at once); keepOne and the cannot-die word leave 1.
void pl0045::TakeDamage(std::int32_t amount, int keepOne)
{
    if (damageFree[2] != 0)
        amount = 0;
    const std::int32_t before = drainTarget;
    hp = drainTarget;
    drainTarget -= amount;
    if (drainTarget <= 0) {
        drainTarget = before >= 10 ? 1 : 0;
        if (keepOne != 0 || damageFree[1] != 0)
            drainTarget = 1;
        if (drainTarget == 0)
            hp = 0;
    }
    regenDelay = kRegenDelay;
    if (amount > 0)
        damaged = 1;
}

int pl0045::AddHp(int n)
{
    if (hp <= 0 || n <= 0)
        return 0;
    hp += n;
    if (hp > maxHp)
        hp = maxHp;
    drainTarget = hp;
    return 1;
}

// pl0045::TakeHit: a hit on her hurt volume outside her grace. Power 0
// starts the grace only. With the alarm flag she keeps 1 point and does
// not collapse.
int pl0045::TakeHit()
{
    pl0000* p = ThePlayer();
    if (p == nullptr || p->IsInEnemyBoundAction() != 0 || noDamageTimer > 0.0f || HurtVolume().IsHit() == 0)
        return 0;
    noDamageTimer = kGraceFrames;
    SetPadVibration(0, 0.7f, 0.7f, 15, 0);
    if (HurtVolume().power <= 0)
        return 0;
    // With the alarm flag the blow keeps her at 1 point or more (a drain
    // target of 1 over hit points already 0 would leave her dead).
    TakeDamage(kHitDamage, Flag(kAlarm) ? 1 : 0);
    if (cameraCooldown <= 0.0f) {
        cameraCooldown = kCameraCooldown;
        cameraLookTime = kCameraLook;
        cameraLookAngle = kLookAngle;
    }
    const D3DXVECTOR4 at = HurtVolume().contact;
    {
        HwLockGuard hold(ObjManager::Lock());
        if (hp <= 0)
            p->ReactToPartnerHit(at, 0);
        else if (!Flag(kNoSlow)) {
            p->ShowPartnerHitEffect(at);
            p->SlowWorldForPartnerHit(60.0f);
        }
    }
    const bool alt = Flag(kAltLook);
    if (Flag(kExposedFlag)) {
        if (hp > 0) {
            PlaySe(229, static_cast<int>(kPlayerTable), 1, 0);
            Effect(2);
        } else {
            Effect(alt ? 19 : 3);
            PlaySe(231, static_cast<int>(kPlayerTable), 1, 0);
            BandEffectOff();
        }
        return 1;
    }
    if (hp > 0) {
        Effect(alt ? 18 : 5);
        PlaySe(229, static_cast<int>(kPlayerTable), 1, 0);
        if (Flag(kAlarm))
            return 1;
    } else {
        Effect(6);
        PlaySe(231, static_cast<int>(kPlayerTable), 1, 0);
        BandEffectOff();
    }
    SetAction(kModeNormal, kCollapse, 0, 0);
    return 1;
}

// pl0045::TakePoisonFirstHit: the 100 points of a hazard contact's first
// touch (leaving at least 1).
int pl0045::TakePoisonFirstHit()
{
    if (!Flag(kExposedFlag) || poisoned == 0 || poisonFirstHit != 0 || noDamageTimer > 0.0f)
        return 0;
    poisonFirstHit = 1;
    if (cameraCooldown <= 0.0f) {
        cameraCooldown = kCameraCooldown;
        cameraLookTime = kCameraLook;
        cameraLookAngle = kLookAngle;
    }
    TakeDamage(kPoisonFirstDamage, 0);
    if (drainTarget <= 0)
        drainTarget = hp = 1;
    PlaySe(5, static_cast<int>(kId), 1, 0);
    PlaySe(83, static_cast<int>(kPlayerTable), 1, 0);
    Effect(16, 4);
    return 1;
}

// pl0045::UpdatePoison: hazard ground or the touch volume's hit, while
// exposed, starts (after the cooldown) and keeps the poisoned state.
void pl0045::UpdatePoison()
{
    const bool touching = (groundFlag != 0 && (ground_->Result().GetSurfaceFlags() & kHazardSurface) != 0) ||
                          TouchVolume().hit != 0;
    bool contact = poisoned != 0 ? touching : touching && noDamageTimer <= 0.0f;
    const std::uint32_t app = GameFlags::Get(ObjFlags::kAppWord);
    contact = contact && (app & 0x80000000u) == 0 && (app & kHazardOff) == 0 && Flag(kExposedFlag);
    if (poisoned != 0 && !contact) {
        poisoned = 0;
    } else if (poisoned == 0 && contact && poisonCooldown <= 0.0f) {
        poisoned = 1;
        poisonCooldown = kPoisonCooldown;
        poisonTick = kPoisonStart;
    }
    if (poisoned == 0 && poisonFirstHit != 0) {
        poisonFirstHit = 0;
        EspManager::EndByKey(15.0f, 4, this, 0);
    }
}

// pl0045::UpdateHpEffects: the band effects by a third of her maximum,
// the aura and the periodic sound.
void pl0045::UpdateHpEffects()
{
    const std::int32_t third = maxHp / 3;
    const std::int32_t band = hp < third ? 2 : hp < 2 * third ? 1 : 0;
    const bool alt = Flag(kAltLook);
    const bool firstSet = Flag(kExposedFlag) || Flag(kCowerEffects);
    if ((Flag(kDistressed) || Flag(kExposedFlag)) && hp > 0) {
        if (bandEffectOn == 0) {
            bandEffectOn = 1;
            Effect(firstSet ? (alt ? 17 : 1) : 4, 2);
        }
        if (band != hpBand) {
            hpBand = band;
            EspManager::KillByKey(3, this, 0);
            const int effect = firstSet ? (alt ? 20 : 7) + band : 11 + band;
            Effect(effect, 3);
        }
    } else {
        if (bandEffectOn != 0) {
            BandEffectOff();
            if (alt)
                Effect(23);
        }
        if (hpBand >= 0)
            EspManager::KillByKey(3, this, 0);
        hpBand = -1;
    }
    if (flag40000Word != 0) {
        if (auraOn != 0)
            EspManager::KillByKey(1, this, 0);
        auraOn = 0;
    } else if (auraOn == 0) {
        auraOn = 1;
        Effect(10, 1);
    }
    if (periodicMuted == 0 && Flag(kPeriodicSound)) {
        periodicSoundTimer -= timeScale;
        if (periodicSoundTimer <= 0.0f) {
            periodicSoundTimer = kPeriodicFrames;
            PlaySe(232, static_cast<int>(kPlayerTable), 1, 0);
        }
    }
}
