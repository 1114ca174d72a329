/*
 * Offers an action prompt near the player and keeps a set of effects in line with the object's
 * state. Update handles the prompt first and the effects second, and does neither without a player
 * or while frozen. Both depend on armed, which Init and Stop clear. Taking the prompt only sets a
 * shared flag, which other code reads through PromptTaken.
 */
#include "effectobj/et008f.h"

#include "esp/EspCallEffect.h"
#include "hw/input/ActionPromptManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"

// Static because the prompt callback receives no object, so all et008f objects share the flag and
// Init or Stop on one clears it for all.
std::atomic<int> et008f::promptTaken_{0};

namespace {

void Et008fPromptTaken(std::uint32_t)
{
    et008f::SetPromptTaken(1);
}

} // namespace

int et008f::Init()
{
    if (InitSharedModel() == 0)
        return 0;
    LoadEffectBank(kBank, "et008f");
    state = 0;
    effectNumber = kMainEffect;
    frameCounter = 0;
    armed = 0;
    SetPromptTaken(0);
    UpdateMatrices();
    return 1;
}

void et008f::Update()
{
    if (gPlayer == nullptr || (state & kFrozen) != 0)
        return;
    UpdatePrompt();
    UpdateEffects();
}

void et008f::PostUpdate()
{
    UpdateMatrices();
}

void et008f::UpdatePrompt()
{
    // No prompt is requested for the first kQuietUpdates updates after Init; frozen updates do not
    // count.
    if (frameCounter < kQuietUpdates) {
        ++frameCounter;
        return;
    }
    cPlayerView* player = MainPlayerView();
    if (armed == 0 || player == nullptr || player->IsGrounded() == 0)
        return;
    const float dx = centre.x - gPlayer->centre.x;
    const float dy = centre.y - gPlayer->centre.y;
    const float dz = centre.z - gPlayer->centre.z;
    // Requested anew on each update in reach.
    if (dx * dx + dy * dy + dz * dz < kReachSquared)
        gActionPromptManager.RequestObj(kPromptCondition, kPrompt, kPromptPriority, Et008fPromptTaken, objId, this);
}

void et008f::UpdateEffects()
{
    UpdateIntroFlag();
    if ((stageState & kShownInIntro) != 0 && armed != 0) {
        // kEffectsOn marks the effects as running, so they start once when the conditions become
        // true and are killed once when they fail.
        if ((state & kEffectsOn) != 0)
            return;
        EspManager::CallEffectOnObject(kBank, effectNumber, nullptr, this, kShowKey, this, 0);
        if ((state & kSecondEffect) != 0)
            EspManager::CallEffectOnObject(kBank, kSecondEffectNumber, nullptr, this, kShowKey, this, 0);
        // Clearing the entry flag keeps the cue from sounding again when the effects are next
        // shown.
        if (placementLink.TestEntryFlag() != 0) {
            SoundPlaySeOnObject("core", kShowCue, this, -1);
            placementLink.ClearEntryFlag();
        }
        state |= kEffectsOn;
    } else if ((state & kEffectsOn) != 0) {
        EspManager::KillByKey(kShowKey, this, 1);
        state &= ~kEffectsOn;
    }
}

void et008f::StartExitEffects()
{
    if (gPlayer != nullptr)
        EspManager::CallEffectOnObject(kBank, kExitPlayerEffect, nullptr, gPlayer, kExitKey, this, 0);
    EspManager::CallEffectOnObject(kBank, kExitOwnEffect, nullptr, this, kExitKey, this, 0);
    SoundPlaySe("core", kExitCue);
}

void et008f::Stop()
{
    SetPromptTaken(0);
    armed = 0;
    EspManager::KillByKey(kExitKey, this, 1);
}

int et008f::PromptTaken()
{
    return promptTaken_.load(std::memory_order_relaxed);
}

void et008f::SetPromptTaken(int taken)
{
    promptTaken_.store(taken, std::memory_order_relaxed);
}

et008f* AsEt008f(cObj* object)
{
    return object != nullptr && object->objId == et008f::kId ? dynamic_cast<et008f*>(object) : nullptr;
}
