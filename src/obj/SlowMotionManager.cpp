/*
 * Switches two time channels between 0.2 and 1.0 and keeps the screen effect and sounds in step.
 * Start and Stop drive the primary channel, StartSecondary and StopSecondary the other, which also
 * starts the sounds. The screen effects share one key, so the old effect is killed before a new
 * one is started. UpdateFrame counts the timed window down while the primary runs, and the player
 * and gimmick words only feed IsRunning here.
 */
#include "obj/SlowMotionManager.h"

#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/OwnerSoundTable.h"
#include "state/SoundMixModes.h"

#include <mutex>

namespace {

// Start and Stop come from the object workers (a boss's scripted window).
std::recursive_mutex gStartStopLock;

} // namespace

std::int32_t gSlowMotionKillCount = 0;
std::atomic<std::int32_t> SlowMotionManager::secondaryRunning{0};
std::atomic<std::int32_t> SlowMotionManager::primaryRunning{0};
std::uint32_t SlowMotionManager::flags = 0;
std::atomic<std::int32_t> SlowMotionManager::playerSlowState{0};
std::int32_t SlowMotionManager::playerSlowDetail = 0;
std::atomic<std::int32_t> SlowMotionManager::timedRunning{0};
std::atomic<std::int32_t> SlowMotionManager::plainRunning{0};
std::atomic<std::int32_t> SlowMotionManager::gimmickSlowState{0};
std::int32_t SlowMotionManager::windowPaused = 0;
std::int32_t SlowMotionManager::windowTotal = -1;
std::int32_t SlowMotionManager::windowRemaining = -1;
std::int32_t SlowMotionManager::windowThird = -1;
TimeScaleHandle SlowMotionManager::handle;
std::uint8_t SlowMotionManager::secondaryType = 0;
std::uint8_t SlowMotionManager::primaryType = 0;
std::int32_t SlowMotionManager::soundPlaying = 0;
std::int32_t SlowMotionManager::loopSound = 0;
std::uint32_t SlowMotionManager::lastEffectOwner = 0;
int SlowMotionManager::lastEffect = 0;
int SlowMotionManager::effectsStarted = 0;

namespace {
// The key owner of the slow-motion screen effects.
const int gEffectKeyOwner = 0;
} // namespace

std::atomic<std::int32_t> SlowMotionManager::slowMotionKillCount{0};

int SlowMotionManager::IsRunning()
{
    // The four words are loaded one after another, not as one snapshot. timedRunning and
    // plainRunning are not asked.
    return secondaryRunning.load(std::memory_order_acquire) != 0 || primaryRunning.load(std::memory_order_acquire) != 0 ||
                   playerSlowState.load(std::memory_order_acquire) != 0 ||
                   gimmickSlowState.load(std::memory_order_acquire) != 0
               ? 1
               : 0;
}

// Records the state only; no time channel, effect or sound changes here.
void SlowMotionManager::StartPlayerSlow(int detail)
{
    playerSlowState = 1;
    playerSlowDetail = detail;
}

void SlowMotionManager::EndPlayerSlow()
{
    playerSlowState = 0;
    playerSlowDetail = 0;
}

// Resets the words without stopping an effect or a sound, and leaves the channel scales as they
// are.
void SlowMotionManager::Init()
{
    handle.SetChannel(kSecondaryChannel);
    secondaryRunning = 0;
    primaryRunning = 0;
    flags = 0;
    playerSlowState = 0;
    playerSlowDetail = 0;
    timedRunning = 0;
    plainRunning = 0;
    gimmickSlowState = 0;
    windowPaused = 0;
    windowTotal = windowRemaining = -1;
    soundPlaying = 0;
    loopSound = 0;
    lastEffectOwner = 0;
    lastEffect = 0;
    effectsStarted = 0;
}

void SlowMotionManager::UpdateFrame()
{
    if (primaryRunning.load() == 0) {
        // A window set while the primary is stopped is wiped here at the next frame.
        windowTotal = windowRemaining = windowThird = -1;
        return;
    }
    // A remaining count of 2 goes to 1, then 0, and stays there; paused frames do not count.
    if (windowPaused == 0 && windowRemaining > 0)
        --windowRemaining;
}

void SlowMotionManager::SetWindow(std::int32_t total, std::int32_t remaining, std::int32_t third)
{
    windowTotal = total;
    windowRemaining = remaining;
    windowThird = third;
}

void SlowMotionManager::KillEffects()
{
    // Must pass the same key and owner pointer as StartEffect, or the effects started there would
    // not be matched.
    ObjKillEffectsByKey(kEffectKey, &gEffectKeyOwner, 0);
}

void SlowMotionManager::StartEffect(std::uint32_t owner, int number)
{
    lastEffectOwner = owner;
    lastEffect = number;
    ++effectsStarted;
    ObjCallEffect(nullptr, owner, number, &GlobalTimeScaleHandles[0], nullptr, nullptr, nullptr, kEffectKey,
                           &gEffectKeyOwner, 0);
}

void SlowMotionManager::StartPrimaryEffect()
{
    // Types 0 and 3 share one effect, 1 and 4 the other; a different type shows none.
    if (primaryType == 0 || primaryType == 3)
        StartEffect(kCoreEffects, kEffectPrimary);
    else if (primaryType == 1 || primaryType == 4)
        StartEffect(kCoreEffects, kEffectPrimaryAlt);
}

// Returns 1 when this call started the primary, 0 when it was already running.
int SlowMotionManager::Start(int type, std::int32_t effectOwner, int effectNumber)
{
    std::lock_guard<std::recursive_mutex> hold(gStartStopLock);
    // Tested under the lock, so of two workers starting at once only one goes on.
    if (primaryRunning.load() != 0)
        return 0;
    flags |= 3;
    primaryRunning = 1;
    TimeScaleManager::SetChannelScale(kPrimaryChannel, kSlowScale);
    // The primary channel is slowed by now, but the secondary's screen effect is left in place.
    if (secondaryRunning.load() != 0)
        return 1;
    primaryType = static_cast<std::uint8_t>(type);
    KillEffects();
    // effectNumber is used only when the caller names an owner.
    if (effectOwner != kChosenByType)
        StartEffect(static_cast<std::uint32_t>(effectOwner), effectNumber);
    else
        StartPrimaryEffect();
    return 1;
}

int SlowMotionManager::Stop(int closingEffect, std::int32_t effectOwner, int effectNumber)
{
    std::lock_guard<std::recursive_mutex> hold(gStartStopLock);
    if (primaryRunning.load() == 0)
        return 0;
    flags &= ~3u;
    primaryRunning = 0;
    TimeScaleManager::SetChannelScale(kPrimaryChannel, 1.0f);
    primaryType = 0;
    // Has to precede the closing effect, which carries the same key and would be killed with the
    // rest.
    KillEffects();
    // A named owner wins over closingEffect, even when that is 0.
    if (effectOwner != kChosenByType)
        StartEffect(static_cast<std::uint32_t>(effectOwner), effectNumber);
    else if (closingEffect != 0)
        StartEffect(kCoreEffects, kEffectPrimaryClose);
    StopSound(1);
    return 1;
}

void SlowMotionManager::StartSound()
{
    PlaySeByOwner(kStartSound, kSoundOwner, nullptr);
    // Only the loop's id is kept, because it is the one sound that has to be stopped later.
    loopSound = PlaySeByOwner(kLoopSound, kSoundOwner, nullptr);
    SoundMixModes::SetSlowed(1);
    soundPlaying = 1;
}

void SlowMotionManager::StopSound(int withEndSound)
{
    // Both stops call this, and the flag makes the end sound play once: after Stop has ended the
    // sounds, StopSecondary finds 0 and returns.
    if (soundPlaying == 0)
        return;
    soundPlaying = 0;
    if (withEndSound != 0)
        PlaySeByOwner(kEndSound, kSoundOwner, nullptr);
    StopLoopSound();
    SoundMixModes::SetSlowed(0);
}

void SlowMotionManager::StopLoopSound()
{
    if (loopSound != 0)
        ObjSoundStop(loopSound, 3.0f);
    // Id 0 means no loop, so a second call stops nothing.
    loopSound = 0;
}

int SlowMotionManager::StartSecondary(int type)
{
    // secondaryType keeps its value after a stop, so the running word must be tested too, or the
    // same type could not start again.
    if (type == secondaryType && secondaryRunning.load() != 0)
        return 0;
    secondaryType = static_cast<std::uint8_t>(type);
    KillEffects();
    if (type == 2)
        StartEffect(kCoreEffects, kEffectSecondary);
    // A new type during a running secondary swaps only the effect; the channel is already slowed
    // and the sounds are not restarted.
    if (secondaryRunning.load() != 0)
        return 1;
    flags |= 1;
    secondaryRunning = 1;
    TimeScaleManager::SetChannelScale(kSecondaryChannel, kSlowScale);
    StartSound();
    return 1;
}

int SlowMotionManager::StopSecondary()
{
    if (secondaryRunning.load() == 0)
        return 0;
    flags &= ~1u;
    secondaryRunning = 0;
    TimeScaleManager::SetChannelScale(kSecondaryChannel, 1.0f);
    // Any scale set on channel 1 elsewhere ends with the secondary.
    TimeScaleManager::SetChannelScale(1, 1.0f);
    KillEffects();
    if (secondaryType == 2)
        StartEffect(kCoreEffects, kEffectSecondaryClose);
    // KillEffects has removed whatever was on screen, so a primary that still runs needs its
    // effect started again.
    if (primaryRunning.load() != 0)
        StartPrimaryEffect();
    StopSound(1);
    return 1;
}
