/*
 * Runs an anchor as a small state machine held in its action number, with one state's work done
 * per Update. Stop and the Idle calls change the action between updates, so the cue and the keyed
 * effects of stopping are dealt with by the next Update that has a player. effectsOn lets
 * KillEffects act once per start, and loopSound keeps the cue's handle until the stopping state
 * ends it.
 */
#include "effectobj/et000c.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <atomic>

namespace {

std::atomic<bool> gAnchorNoModelSaid{false};

} // namespace

int et000c::Init()
{
    if (InitSharedModel() == 0) {
        if (!gAnchorNoModelSaid.exchange(true))
            HwDebugPrint("[et000c] no placeholder model in core.dat: the anchor stands unseen\n");
        timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    }
    Deactivate();
    LoadEffectBank(kId, "et000c");
    UpdateMatrices();
    return 1;
}

void et000c::Update()
{
    if (gPlayer == nullptr)
        return;
    // Logged before the switch to catch an action set from outside, and again after it to catch a
    // change made here.
    LogState();
    switch (action) {
    case kStateStart:
        EspManager::CallEffectOnObject(kId, kStartEffect, &timeScaleHandle, this, 0, this, 0);
        loopSound = ObjSoundPlaySeAt("room", kLoopCue, &Position(), -1.0f);
        effectsOn = 1;
        stateCounter = 0;
        SetAction(kModeNormal, kStateStarting, 0, 0);
        break;
    case kStateStarting:
        // The start state leaves the counter at 0, so the first pass here makes it -1 and goes
        // straight to idle.
        if (--stateCounter <= 0)
            SetAction(kModeNormal, kStateIdle, 0, 0);
        break;
    case kStateStopping:
        EspManager::KillByKey(0, this, 0);
        if (loopSound != 0)
            ObjSoundStop(loopSound, kStopFrames);
        loopSound = 0;
        SetAction(kModeNormal, kStateStopped, 0, 0);
        break;
    default:
        break;
    }
    LogState();
}

void et000c::LogState()
{
    if (action == loggedState)
        return;
    loggedState = action;
    HwDebugPrint("[et000c] state %d\n", static_cast<int>(action));
}

void et000c::Stop()
{
    SetAction(kModeNormal, kStateStopping, 0, 0);
    KillEffects();
}

void et000c::KillEffects()
{
    if (effectsOn == 0)
        return;
    effectsOn = 0;
    EspManager::KillByKey(0, this, 0);
}

void et000c::GetPlacement(D3DXVECTOR4* position, D3DXMATRIX* matrix) const
{
    *position = const_cast<et000c*>(this)->Position();
    *matrix = RotationMatrix();
}

et000c* AsEt000c(cObj* object)
{
    return object != nullptr && object->objId == et000c::kId ? static_cast<et000c*>(object) : nullptr;
}
