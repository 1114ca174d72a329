/*
 * Moves gates and doors through action tables: an action usually does its setup at step 0, then
 * repeats its work on every Update, and a moving action ends by switching to the resting one.
 * gm0203 slides two leaves and gm0204 lifts one bone, both timing their sounds with cGateMover's
 * frameTotal. gm021b turns a bone, and gm021c plays one motion per action. Collision follows the
 * resting state in the last two.
 */
#include "gimmick/gm02/gm02Gates.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"

#include <cmath>

namespace {

using Gm0203Actions = ObjActionTable<gm0203, gm0203::kActionCount, eActionGuard::kNoGuard>;
using Gm0204Actions = ObjActionTable<gm0204, gm0204::kActionCount, eActionGuard::kNoGuard>;
using Gm021bActions = ObjActionTable<gm021b, gm021b::kActionCount, eActionGuard::kReset>;
using Gm021cActions = ObjActionTable<gm021c, gm021c::kActionCount, eActionGuard::kReset>;

// Effect 0 of the own bank on the object, key 0 of this object.
void StartOwnEffect(cRoomObj& object)
{
    EspManager::CallEffectOnObject(object.objId, 0, &object.timeScaleHandle, &object, 0, &object, 0);
}

} // namespace

// ---- gm0203 and gm0204

int cGateMover::Init()
{
    if (InitModel() == 0)
        return 0;
    gm02::TakeCollision(*this, -1);
    frameTotal = 0.0f;
    cuePlayed[0] = cuePlayed[1] = 0;
    UpdateMatrices();
    return 1;
}

void cGateMover::Update()
{
    timeScale = timeScaleHandle.GetScale();
    RunAction();
    UpdateMatrices();
}

void cGateMover::StepCues(const float (&cueFrames)[2], float dt)
{
    for (int i = 0; i < 2; ++i) {
        // Tested before dt is added, so a cue at frame 0 plays on the first call. The flags keep
        // each cue to one play per move, and a large dt can start both together.
        if (frameTotal >= cueFrames[i] && cuePlayed[i] == 0) {
            cuePlayed[i] = 1;
            ObjSoundPlaySeOnObject(GetName(), i, this, -1);
        }
    }
    frameTotal += dt;
}

void gm0203::RunAction()
{
    static constexpr Gm0203Actions::Handler kTable[kActionCount] = {&gm0203::ActClosed, &gm0203::ActOpen,
                                                                    &gm0203::ActClosing, &gm0203::ActOpening};
    Gm0203Actions::RunEntry(*this, kTable);
}

// Bone 1 at +open, bone 2 at -open along z, turned by the yaw.
void gm0203::PlaceLeaves(float open)
{
    // Writes absolute places, which clears any error MoveLeaves has added up. At yaw 0 the leaves
    // part along z; at a quarter turn they part along x.
    const float yaw = Angles().y;
    const D3DXVECTOR4 d(open * std::sin(yaw), 0.0f, open * std::cos(yaw), 1.0f);
    if (cModelNode* a = GetBone(1))
        a->translation = d;
    if (cModelNode* b = GetBone(2))
        b->translation = D3DXVECTOR4(-d.x, 0.0f, -d.z, 1.0f);
}

// Bone 1 += sign x D / 180 x dt, bone 2 the other way; D = (0, 0, -2.2)
// turned by the yaw.
void gm0203::MoveLeaves(float sign, float dt)
{
    const float yaw = Angles().y;
    // Closing (sign 1) takes bone 1 from +2.2 back to 0, about 0.0122 per frame; opening (sign -1)
    // runs the same path outward.
    const float k = sign * -kOpenOffset / kMoveFrames * dt;
    const float x = k * std::sin(yaw), z = k * std::cos(yaw);
    if (cModelNode* a = GetBone(1)) {
        a->translation.x += x;
        a->translation.z += z;
    }
    if (cModelNode* b = GetBone(2)) {
        b->translation.x -= x;
        b->translation.z -= z;
    }
}

void gm0203::ActClosed()
{
    if (step == 0) {
        PlaceLeaves(0.0f);
        step = 1;
    }
}

void gm0203::ActOpen()
{
    if (step == 0) {
        PlaceLeaves(kOpenOffset);
        step = 1;
    }
}

void gm0203::ActClosing()
{
    if (step == 0) {
        frameTotal = 0.0f;
        cuePlayed[0] = cuePlayed[1] = 0;
        // The move starts from fully open wherever the leaves stand, so closing during an opening
        // makes them jump.
        PlaceLeaves(kOpenOffset);
        step = 1;
    }
    StepCues(kCueFrames, timeScale);
    MoveLeaves(1.0f, timeScale);
    // StepCues has already added this update's time, so frameTotal is also the clock of the move.
    // The resting action then places the leaves exactly, removing any overshoot.
    if (frameTotal >= kMoveFrames)
        SetAction(kClosed);
}

void gm0203::ActOpening()
{
    if (step == 0) {
        frameTotal = 0.0f;
        cuePlayed[0] = cuePlayed[1] = 0;
        PlaceLeaves(0.0f);
        step = 1;
    }
    StepCues(kCueFrames, timeScale);
    MoveLeaves(-1.0f, timeScale);
    if (frameTotal >= kMoveFrames)
        SetAction(kOpen);
}

int gm0204::Init()
{
    if (cGateMover::Init() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    return 1;
}

void gm0204::Release()
{
    ReleaseEffectBank();
    cGameObj::Release();
}

void gm0204::RunAction()
{
    static constexpr Gm0204Actions::Handler kTable[kActionCount] = {&gm0204::ActLowered, &gm0204::ActRaised,
                                                                    &gm0204::ActLowering, &gm0204::ActRaising};
    Gm0204Actions::RunEntry(*this, kTable);
}

// Returns a reference so that the moves can step it in place. Without bone 1 a member takes its
// place, and a move still counts to its end.
float& gm0204::Height()
{
    cModelNode* bone = GetBone(1);
    return bone != nullptr ? bone->translation.y : heightWithoutBone;
}

void gm0204::SetRaiseRatio(float r)
{
    // Not clamped. The resting actions write the height only at step 0, so a ratio set after that
    // stays.
    Height() = r * kRaisedHeight;
}

float gm0204::GetRaiseRatio()
{
    const cModelNode* bone = GetBone(1);
    // 0.13333334 is 1 / 7.5, so a height of 3.75 reads as 0.5.
    return bone != nullptr ? bone->translation.y * 0.13333334f : 0.0f;
}

// Shared start of both moves: the cues are armed again, the height is set to the starting end, and
// the effect begins that the resting actions kill.
void gm0204::BeginMove(float height)
{
    frameTotal = 0.0f;
    cuePlayed[0] = cuePlayed[1] = 0;
    Height() = height;
    StartOwnEffect(*this);
    step = 1;
}

void gm0204::ActLowered()
{
    if (step == 0) {
        Height() = 0.0f;
        KillKeyedEffects();
        step = 1;
    }
}

void gm0204::ActRaised()
{
    if (step == 0) {
        Height() = kRaisedHeight;
        KillKeyedEffects();
        step = 1;
    }
}

void gm0204::ActLowering()
{
    if (step == 0) {
        HwDebugPrint("[gm0204] lowering\n");
        BeginMove(kRaisedHeight);
    }
    StepCues(kCueFrames, timeScale);
    float& h = Height();
    h -= kStep * timeScale;
    // An overshoot below 0 does no harm to the final pose: ActLowered writes exactly 0 at its step
    // 0.
    if (h <= 0.0f)
        SetLowered();
}

void gm0204::ActRaising()
{
    if (step == 0)
        BeginMove(0.0f);
    StepCues(kCueFrames, timeScale);
    // Renewed for one frame on each update, so the vibration stops when the raising does. Lowering
    // has none.
    SetPadVibration(0, 0.1f, 0.2f, 1, 0);
    float& h = Height();
    h += kStep * timeScale;
    if (h >= kRaisedHeight)
        SetRaised();
}

// ---- gm021b

int gm021b::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    gm02::TakeCollision(*this, -1);
    SetClosed();
    UpdateMatrices();
    return 1;
}

void gm021b::Release()
{
    ReleaseEffectBank();
    cRoomObj::Release();
}

void gm021b::Update()
{
    static constexpr Gm021bActions::Handler kTable[kActionCount] = {&gm021b::ActClosed, &gm021b::ActOpening,
                                                                    &gm021b::ActOpen, &gm021b::ActClosing};
    timeScale = timeScaleHandle.GetScale();
    Gm021bActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

float gm021b::Angle()
{
    const cModelNode* bone = GetBone(0);
    return bone != nullptr ? bone->rotation.y : 0.0f;
}

void gm021b::SetAngle(float a)
{
    if (cModelNode* bone = GetBone(0))
        bone->rotation.y = a;
}

void gm021b::ActClosed()
{
    if (step == 0) {
        SetAngle(0.0f);
        step = 1;
    }
    // Set on every update while closed. The turning actions leave the collision alone, so it stays
    // on until the door is fully open and off until it is fully closed again.
    EnableColMesh();
}

void gm021b::ActOpening()
{
    if (step == 0) {
        StartOwnEffect(*this);
        step = 1;
    }
    // Turns on from the present angle, so reversing the door halfway does not make it jump. The
    // last step is cut to kOpenAngle.
    const float a = Angle() + kTurnStep;
    if (a > kOpenAngle) {
        SetAngle(kOpenAngle);
        SetOpen();
        return;
    }
    SetAngle(a);
}

void gm021b::ActOpen()
{
    if (step == 0) {
        SetAngle(kOpenAngle);
        step = 1;
    }
    DisableColMesh();
}

void gm021b::ActClosing()
{
    // Needs no setup step: it turns back from the angle the door has now and stops at exactly 0.
    const float a = Angle() - kTurnStep;
    if (a < 0.0f) {
        SetAngle(0.0f);
        SetClosed();
        return;
    }
    SetAngle(a);
}

// ---- gm021c

int gm021c::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    gm02::TakeCollision(*this, -1);
    SetIdle();
    UpdateMatrices();
    return 1;
}

void gm021c::Release()
{
    ReleaseEffectBank();
    cRoomObj::Release();
}

void gm021c::Update()
{
    static constexpr Gm021cActions::Handler kTable[kActionCount] = {&gm021c::ActIdle, &gm021c::ActRun,
                                                                    &gm021c::ActDone};
    timeScale = timeScaleHandle.GetScale();
    Gm021cActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm021c::SetDone()
{
    // Ends an effect that ActRun may have started. When the run finishes by itself it goes to
    // kDone without this, and the effect is left to play on.
    KillKeyedEffects();
    SetAction(kModeNormal, kDone, 0, 0);
}

void gm021c::ActIdle()
{
    if (step == 0) {
        Deactivate();
        gm02::PlayOwnMotion(*this, kMotions[kIdle], 0.0f, 1.0f);
        step = 1;
    }
    // Collision is off from here until ActDone turns it on; ActRun does not touch it.
    DisableColMesh();
    motion.Update();
}

void gm021c::ActRun()
{
    if (step == 0) {
        Activate();
        gm02::PlayOwnMotion(*this, kMotions[kRun], 0.0f, 1.0f);
        StartOwnEffect(*this);
        step = 1;
    }
    // A nonzero result means the motion has ended, which is the only way the run moves on by
    // itself.
    if (motion.Update() != 0)
        SetAction(kModeNormal, kDone, 0, 0);
}

void gm021c::ActDone()
{
    if (step == 0) {
        gm02::PlayOwnMotion(*this, kMotions[kDone], 0.0f, 1.0f);
        step = 1;
    }
    EnableColMesh();
    motion.Update();
}
