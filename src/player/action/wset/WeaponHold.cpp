// The weapon-hold mode of the set of hand codes 2 and 16: its start, its
// continuation through EndAction, its stop, the charge levels and the
// effects and loop sounds that live while a running word is raised.

#include "player/action/wset/Wp00a9Set.h"

#include "esp/EspCallEffect.h"
#include "sound/SoundApi.h"
#include "weapon/cPlayerWeapon.h"

using namespace wset;
using namespace wset::gun;

namespace {

// Keeps a weapon hold alive across actions and raises its charge level, effects and loop sound
// with the time held. StartWeaponHold leaves a pending move that ContinueWeaponHold turns back
// into the ground or air hold. ApplyHoldLevel steps up the level, which both holds share, while
// each hold has its own sound handle and effects-on word. The update functions then end effects
// and sounds whose running word was not raised in the frame, so they must run after the handlers.
constexpr int kHoldKind = 1;
constexpr float kHoldSoundFade = 3.0f;
constexpr float kStanceSoundFade = 30.0f;
constexpr float kStanceEffectFade = 15.0f;
constexpr float kAirLevelFade = 15.0f;
constexpr float kLevel1Frames = 60.0f;
constexpr float kLevel2Frames = 120.0f;
constexpr float kFlashFrames = 15.0f;
constexpr float kMaxLevelTimer = 300.0f;
constexpr int kHeldGroundLoop = 5;
constexpr int kHeldGroundLoopStart = 4;

struct cLevel {
    int groundEffect;
    int airEffect;
    int cue;
    int loopCue;
    float left;
    float right;
};
// Levels 1 and 2: the effects (ground hold, air hold), the cue and the
// loop cue, the hold vibration.
constexpr cLevel kLevels[2] = {{35, 60, 8, 11, 0.1f, 0.2f}, {36, 62, 9, 12, 0.4f, 0.4f}};

void StopSound(std::uint32_t& sound, float frames)
{
    // A zero handle means no sound. Zeroing it after the stop lets callers repeat the call each
    // frame without stopping anything twice.
    if (sound != 0)
        SoundStop(sound, frames);
    sound = 0;
}

} // namespace

void pl0000::StartWeaponHold(int kind)
{
    mPendingMove = 1;
    mPendingMoveArg = kind;
}

void pl0000::ClearPendingMove()
{
    mPendingMove = 0;
    mPendingMoveArg = 0;
}

void pl0000::ContinueWeaponHold()
{
    // Other kinds stay pending but are not continued here.
    if (mPendingMove == 0 || mPendingMoveArg != kHoldKind)
        return;
    if (IsGrounded() == 0) {
        SetPlayerAction(kModeNormal, gun::kAirHeld, gun::kAirHeldResume, 0);
        return;
    }
    SetPlayerAction(kModeNormal, kHeldGround, kHeldGroundLoopStart, 0);
    // Effects that outlived the change of action are still up, and starting them again would
    // double them.
    if (weaponHoldEffectsOn != 0)
        return;
    // The level's effects and loop sound again.
    weaponHoldEffectsOn = 1;
    const int level = weaponHoldLevel;
    // Level 0 uses the plain hold effect; levels 1 and 2 read entries 0 and 1, so level 2 gives
    // effect 36.
    KeyedEffectPair(*this, level >= 1 ? kLevels[level >= 2 ? 1 : 0].groundEffect : gun::kHoldEffect, kHoldKey);
    // The old loop is stopped before its handle is overwritten, as it could not be reached
    // afterwards.
    StopSound(weaponHoldSound, kHoldSoundFade);
    weaponHoldSound = static_cast<std::uint32_t>(
        PlaySe(level >= 1 ? kLevels[level >= 2 ? 1 : 0].loopCue : gun::kHoldLoopCue, gun::kCues, 1, 0));
}

void pl0000::ApplyHoldLevel(bool air, int releaseStep)
{
    std::uint32_t& sound = air ? airHoldSound : weaponHoldSound;
    std::int32_t& effectsOn = air ? airHoldEffectsOn : weaponHoldEffectsOn;
    // weaponHoldTime is not reset at a level, so 120 counts from the start of the hold. One call
    // gives at most one level: a time of 130 at level 0 reaches level 1 now and level 2 on the
    // next call.
    const float need = weaponHoldLevel == 0 ? kLevel1Frames : kLevel2Frames;
    if (weaponHoldLevel < 2 && weaponHoldTime >= need) {
        // The entry is taken before the level goes up, so rising from 0 to 1 reads entry 0.
        const cLevel& l = kLevels[weaponHoldLevel];
        ++weaponHoldLevel;
        if (air) {
            // The old effect must be ended first, because the new one goes under the same key.
            EspManager::EndByKey(kAirLevelFade, kHoldKey, this, 0);
            if (HandWeapon(*this) != nullptr)
                EspManager::CallEffect(&espHandle[2], static_cast<std::uint32_t>(mHandWeaponEffectOwner), l.airEffect,
                                       &timeScaleHandle, this, nullptr, nullptr, kHoldKey, this, 0);
        } else {
            KeyedEffectPair(*this, l.groundEffect, kHoldKey);
        }
        StopSound(sound, kHoldSoundFade);
        PlaySe(l.cue, gun::kCues, 1, 0);
        sound = static_cast<std::uint32_t>(PlaySe(l.loopCue, gun::kCues, 1, 0));
        effectsOn = 1;
        weaponHoldFlashTimer = kFlashFrames;
        // Reaching the top level inside the ground loop sends the action back to the loop's start
        // step.
        if (!air && weaponHoldLevel == 2 && action == kHeldGround && step == kHeldGroundLoop)
            step = kHeldGroundLoopStart;
    }
    if (weaponHoldLevel >= 2)
        if (cPlayerWeapon* w = HandWeapon(*this))
            w->SetTimer(kMaxLevelTimer);
    if (step < releaseStep && weaponHoldLevel >= 1) {
        const cLevel& l = kLevels[weaponHoldLevel >= 2 ? 1 : 0];
        Vibrate(l.left, l.right, 2);
    }
}

// Inputs: the running words the handlers raised this frame. A running
// word left clear while its effects-on word is set ends the key-8 effects
// and the loop sound.
void pl0000::UpdateHoldEffects()
{
    // A pending hold counts as running, which carries the effects over the gap between two
    // actions; an active interaction takes that away.
    if (mPendingMove != 0 && interactionActive == 0)
        frame.weaponHoldRunning = 1;
    if (frame.weaponHoldRunning == 0 && weaponHoldEffectsOn != 0) {
        weaponHoldEffectsOn = 0;
        EspManager::KillByKey(kHoldKey, this, 0);
        StopSound(weaponHoldSound, kHoldSoundFade);
    }
}

void pl0000::UpdateStanceEffects()
{
    const int code = HandCode();
    // Without a weapon of this set the follow-up time is dropped, so it cannot keep the stance
    // effects up.
    if (code != 2 && code != 16)
        followUpTimer = 0.0f;
    if (followUpTimer <= 0.0f && frame.stanceRunning == 0 && stanceEffectsOn != 0) {
        stanceEffectsOn = 0;
        EspManager::EndByKey(kStanceEffectFade, kStanceKey, this, 0);
    }
    // The sound does not wait for followUpTimer as the effects do, so it can fade while they
    // remain.
    if (frame.stanceRunning == 0)
        StopSound(stanceSound, kStanceSoundFade);
}

void pl0000::UpdateAirHoldEffects()
{
    if (frame.airHoldRunning == 0 && airHoldEffectsOn != 0) {
        airHoldEffectsOn = 0;
        EspManager::KillByKey(kHoldKey, this, 0);
        StopSound(airHoldSound, kHoldSoundFade);
    }
}

void pl0000::StopWeaponSetSounds()
{
    StopSound(weaponHoldSound, 0.0f);
    StopSound(airHoldSound, 0.0f);
    StopSound(stanceSound, 0.0f);
    // Clearing these words tells the update functions that no effects are up, so they will not end
    // keyed effects after this.
    weaponHoldEffectsOn = airHoldEffectsOn = stanceEffectsOn = 0;
}
