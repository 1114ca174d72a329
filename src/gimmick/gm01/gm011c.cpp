/*
 * Drives two handle sockets, a lift and a crank, each through a table of actions whose step 0 does
 * the setup. The lift's height follows from home and liftTimer alone, and the crank plays one
 * motion with sounds and pad vibration timed to its frames. Lowering, raising and turning pass on
 * to their resting actions by themselves; the moves out of rest have to be requested through
 * SetAction. Both offer the handle through OfferHandle while they wait for it.
 */
#include "gimmick/gm01/gm011c.h"

#include "esp/EspCallEffect.h"

#include "hit/cHitScr.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace {

using Gm011cActions = ObjActionTable<gm011c, gm011c::kActionCount, eActionGuard::kNoGuard>;
using Gm012dActions = ObjActionTable<gm012d, gm012d::kActionCount>;
constexpr const char* kGm012dMotion = "gm012d.dat\\gm012d_000.mot";
constexpr const char* kGm012dBank = "gm012d";
const D3DXVECTOR4 kGm011cHoldOffset{0.0f, 0.85f, 2.0f, 1.0f}, kGm011cHoldRotation{0.0f, 3.14159265f, 0.0f, 0.0f};
const D3DXVECTOR4 kGm012dHoldOffset{0.08f, 0.88f, -1.55f, 1.0f}, kGm012dHoldRotation{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void cHandleSocket::OfferHandle()
{
    // No prompt while the game flag is set, when the socket already holds a weapon, or without a
    // player.
    if (GameFlags::Test(kOfferWord, kOfferBit) || HasWeapon() != 0 || gPlayer == nullptr)
        return;
    if (cPlayerView* player = MainPlayerView())
        player->OfferSocketPrompt(this, static_cast<cGameObj*>(effectObject.Get()));
}

// ---- the lift

int gm011c::Init()
{
    // Every later height is measured from home, so it is saved before any action can move the
    // lift.
    home = Position();
    if (InitModel() == 0)
        return 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetAction(kModeNormal, kDown, 0, 0);
    return 1;
}

void gm011c::CreateChildren()
{
    CreateMarker();
    SetAttach(kNoBone, kGm011cHoldOffset, kGm011cHoldRotation);
}

void gm011c::PlaceAt(float timer)
{
    Position() = home;
    // Worked out from home each time instead of added to the last height, so rounding errors do
    // not pile up over many rides.
    Position().y = home.y + timer * kLiftPerFrame;
}

void gm011c::ActDown()
{
    if (step == 0) {
        Position() = home;
        step = 1;
    }
    // Asked again every frame, so the prompt lasts only as long as the lift is down and the handle
    // is not taken.
    if (holdState[kTaken] == 0)
        OfferHandle();
}

void gm011c::ActUp()
{
    if (step == 0) {
        PlaceAt(kLiftFrames);
        step = 1;
    }
}

void gm011c::ActLowering()
{
    if (step == 0) {
        liftTimer = kLiftFrames;
        PlaceAt(liftTimer);
        // The setup frame only places the lift at the top; the timer starts to run on the next
        // frame.
        step = 1;
        return;
    }
    liftTimer -= timeScale;
    // The timer may overshoot, so the place is clamped: from 0.4 at full speed it drops to -0.6,
    // yet the lift stops exactly at home.
    PlaceAt(std::max(liftTimer, 0.0f));
    if (liftTimer <= 0.0f)
        SetAction(kModeNormal, kDown, 0, 0);
}

void gm011c::ActRaising()
{
    if (step == 0) {
        liftTimer = 0.0f;
        PlaceAt(liftTimer);
        step = 1;
        return;
    }
    liftTimer += timeScale;
    // The same clamp at the top keeps a large time step from lifting it past its end.
    PlaceAt(std::min(liftTimer, kLiftFrames));
    if (liftTimer >= kLiftFrames)
        SetAction(kModeNormal, kUp, 0, 0);
}

void gm011c::ActHome()
{
    if (step == 0) {
        Position() = home;
        step = 1;
    }
}

void gm011c::Update()
{
    static constexpr Gm011cActions::Handler kTable[kActionCount] = {
        &gm011c::ActDown, &gm011c::ActUp, &gm011c::ActLowering, &gm011c::ActRaising, &gm011c::ActHome};
    timeScale = timeScaleHandle.GetScale();
    Gm011cActions::RunEntry(*this, kTable);
}

// ---- the crank

int gm012d::Init()
{
    ClearFlags();
    SetHp(kHitPoints, -1);
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    LoadEffectBank(kId, kGm012dBank);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    handleSeated = 0;
    SetAction(kModeNormal, kIdle, 0, 0);
    return 1;
}

void gm012d::Release()
{
    cHolderObj::Release();
}

void gm012d::PostUpdate()
{
    if (!GameFlags::Test(kMatrixWord, kMatrixBit))
        UpdateMatrices();
}

void gm012d::ActIdle()
{
    if (step == 0) {
        PlayMotionFile(kGm012dMotion, 0.0f, 0.0f, 0.0f);
        scriptMotion = 0;
        step = 1;
    }
    // Both bones are put back each idle frame, so no sideways shift from elsewhere remains on
    // them.
    for (int b : {1, 2})
        if (cModelNode* bone = GetBone(b))
            bone->translation.x = 0.0f;
    SetAttach(0, kGm012dHoldOffset, kGm012dHoldRotation);
    OfferHandle();
    // Latches: once the handle has been attached, ActIdle does not clear it again.
    if (holdState[kAttached] != 0)
        handleSeated = 1;
}

void gm012d::ActTurn()
{
    if (step == 0) {
        PlayMotionFile(kGm012dMotion, 0.0f, 0.0f, timeScale);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        ObjSoundPlaySeOnObject(kGm012dBank, kStartCue, this, -1);
        step = 1;
    }
    // The frame is read on both sides of the step, so a cue still sounds when the motion jumps
    // over its exact frame, as it would from 9.6 to 10.6 for a cue at 10.
    const float before = motion.GetFrame();
    const int ended = StepScriptMotion();
    const float now = motion.GetFrame();
    if (ObjMath::Crossed(before, now, kCueAFrame))
        ObjSoundPlaySeOnObject(kGm012dBank, kCueA, this, -1);
    if (ObjMath::Crossed(before, now, kCueBFrame))
        ObjSoundPlaySeOnObject(kGm012dBank, kCueB, this, -1);
    if (now > kShakeFrom && now < kShakeTo) {
        SetPadVibration(0, kShakeStrength, kShakeStrength, kShakeFrames, 0);
        shaking = 1;
    }
    // A scriptMotion of 0 also ends the turn, so the crank does not wait on a motion that is not
    // running.
    if (ended != 0 || scriptMotion == 0)
        SetAction(kModeNormal, kTurned, 0, 0);
}

void gm012d::ActTurned()
{
    if (step == 0)
        step = 1;
}

void gm012d::Update()
{
    static constexpr Gm012dActions::Handler kTable[kActionCount] = {&gm012d::ActIdle, &gm012d::ActTurn,
                                                                   &gm012d::ActTurned};
    timeScale = timeScaleHandle.GetScale();
    // Set every frame so that a change of time scale reaches a motion already playing.
    motion.SetSpeed(timeScale);
    // Cleared before the action runs, so it is 1 only in frames where ActTurn asks for vibration.
    shaking = 0;
    UpdatePrompt();
    Gm012dActions::RunEntry(*this, kTable);
    UpdateMatrices();
}
