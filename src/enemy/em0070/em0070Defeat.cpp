// The em0070's ends: the scripted death 48, the death 49 (rewards once, the
// defeat effect, then the body retires on the game's time scale) and the
// silent removal 50.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "model/cMotion.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

namespace sh = em0070Shared;

namespace em0070Defeat {

constexpr std::int32_t kActDeath = 49;
// The shared clock of the death and removal countdowns.
constexpr int kGameClock = 2;
constexpr int kDefeatSound = 14;
constexpr float kThrowBrightness = 10.0f;
constexpr float kGlowWait = 40.0f;
constexpr float kSmallBody = 0.75f;

float GameClockScale()
{
    return GlobalTimeScaleHandles[kGameClock].GetScale();
}

} // namespace em0070Defeat

namespace ed = em0070Defeat;

void em0070::DefeatFrame()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    usePlayerTime = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
}

void em0070::ActScriptedDeath()
{
    DefeatFrame();
    if (step == 0) {
        PlayMotion(sh::kPackE, 0x102, 10.0f, 0x20, 0);
        noCurrencyDrop = 1;
        itemDropped = 1;
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, ed::kActDeath, 0, 2);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    applyVelocity = 0;
}

void em0070::ActDeath()
{
    DefeatFrame();
    noDamageTimer = 2.0f;
    const int p = parameter;
    switch (step) {
    case 0:
        targetCounted = 0;
        motionEffects.effectC.KillAll(0);
        hp = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        EspManager::KillByKey(3, this, 0);
        motion.seq.Reset();
        weaponDropRequest = 1;
        DropWeaponPickup();
        if (SlowMotionManager::IsRunning() != 0)
            ++gSlowMotionKillCount;
        if (deathByThrow != 0)
            brightness = ed::kThrowBrightness;
        deathDelay = 0.0f;
        if (p == 0) {
            StartDeathGlow();
            deathDelay = ed::kGlowWait;
        }
        step = 1;
        [[fallthrough]];
    case 1:
        if (p == 2 || p == 3 || p == 5) {
            Deactivate();
        } else {
            deathDelay -= timeScale;
            if (deathDelay > 0.0f)
                break;
            PlayDefeatEffect();
        }
        step = 2;
        [[fallthrough]];
    case 2:
        DropDefaultCurrency();
        DropItem(0);
        if (p != 2 && p != 3)
            EspManager::KillByKey(0, this, 0);
        retireTime = p == 2 ? 360.0f : p == 3 ? RetireAfter::kFrames : 180.0f;
        deathDelay = p == 2 || p == 3 ? 0.0f : 10.0f;
        step = 3;
        break;
    default:
        if (deathDelay > 0.0f)
            deathDelay -= timeScale;
        else
            Deactivate();
        if (RetireAfter::Tick(retireTime, ed::GameClockScale())) {
            RetireAfter::Finish(*this);
            ReleaseChildren();
        }
        break;
    }
}

// The defeat's effect and cue by parameter and id; a thrown body is silent.
void em0070::PlayDefeatEffect()
{
    const bool sound = deathByThrow == 0;
    const D3DXMATRIX& world = Root().world;
    if (parameter == 4) {
        EspManager::CallEffectOnObject(kOwner, 118, &timeScaleHandle, this, -1, nullptr, 0);
        if (sound)
            PlaySe(ed::kDefeatSound, static_cast<int>(kOwner), 1, 0);
        return;
    }
    if (objId == kEm0073) {
        if (Scale().x < ed::kSmallBody)
            EspManager::CallEffectOnObject(kOwner, 119, &timeScaleHandle, this, -1, nullptr, 0);
        else
            EspManager::CallEffectMatrixDefault(kOwner, 2, &timeScaleHandle, &world, -1, nullptr, 0);
    } else if (objId == kEm0076) {
        EspManager::CallEffectMatrixDefault(kOwner, 77, &timeScaleHandle, &world, -1, nullptr, 0);
        if (sound)
            PlaySe(0, 6, 1, 0);
        return;
    } else {
        EspManager::CallEffectMatrixDefault(kOwner, 2, &timeScaleHandle, &world, -1, nullptr, 0);
    }
    if (sound)
        PlaySe(ed::kDefeatSound, static_cast<int>(kOwner), 1, 0);
}

void em0070::ActRemoval()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    applyVelocity = 0;
    usePlayerTime = 1;
    noDamageTimer = 2.0f;
    if (step == 0) {
        targetCounted = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        motion.seq.Reset();
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.KillAll(0);
        gaugeEnabled = 0;
        retireTime = RetireAfter::kFrames;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(retireTime, ed::GameClockScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}
