/*
 * Moves a hook bone through swing, raise, raised and hold, carrying a child piece and at most one
 * hung object. PreUpdate runs the action's handler, applies a requested reset, copies the bone's
 * pose to the child and refreshes the matrices last. The bone itself stores the pose between
 * frames, so raise and hold work out their rates from wherever it stands. Init has to come first,
 * because it saves the hook's rest translation that Hang and the reset put back.
 */
#include "gimmick/gm04/gm0421.h"

#include "gimmick/gm04/HangOnBone.h"
#include "gimmick/gm04/gm041a.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjUpdateOrder.h"
#include "obj/RoomScriptFlags.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

using Gm0421Actions = ObjActionTable<gm0421, gm0421::kActionCount>;
constexpr float kGm0421DegToRad = 0.017453292f;

void PoseRaised(cModelNode& b)
{
    b.rotation.z = gm0421::kRaisedTurn;
    b.translation.y = gm0421::kRaisedY;
    b.rotation.x = gm0421::kRaisedTilt;
}

void Gm0421Upright(cModelNode& b)
{
    b.rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

} // namespace

float gm0421::NextSwingAngle(float a)
{
    return WrapSwingDegrees(a + kSwingStep);
}

int gm0421::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    Deactivate();
    UpdateMatrices();
    SetAction(kModeNormal, kActionSwing, 0, 0);
    hung.Clear();
    child.Clear();
    resetRequest = 0;
    angle = previousAngle = 0.0f;
    if (const cModelNode* b = GetBone(kHookBone))
        savedHook = b->translation;
    return 1;
}

void gm0421::CreateChildren()
{
    ObjSpawnInfo spawn;
    cObj* c = ObjManager::Create(kIdGm0422, &spawn, -1);
    if (c == nullptr) {
        HwDebugPrint("[gm0421] gm0422 not made\n");
        return;
    }
    child.Set(c);
    // It takes bone 30's pose in this object's update: it runs after it.
    ObjKeepUpdateOrder(c, this);
    if (gm041a* piece = ObjLiveAs<gm041a>(c))
        piece->Nop();
}

void gm0421::Release()
{
    RetireChild(child);
    // Needs the hung object, so it must run before hung is cleared.
    LetGoOfBone(*this, kHookBone, hung.Get());
    hung.Clear();
    cRoomObj::Release();
}

void gm0421::StartIfNot(int a)
{
    if (action != a)
        SetAction(kModeNormal, a, 0, 0);
}

// Ignored once the hook is raised or held, so it cannot drop back to the start; a call during the
// raise itself is not filtered out.
void gm0421::StartRaise()
{
    if (action != kActionRaised && action != kActionHold)
        SetAction(kModeNormal, kActionRaise, 0, 0);
}

void gm0421::Hang(cObj* object)
{
    // One object at a time: a second is ignored while the first is still referenced.
    if (object == nullptr || hung.Get() != nullptr)
        return;
    cModelNode* b = GetBone(kHookBone);
    if (b == nullptr)
        return;
    hung.Set(object);
    b->translation = savedHook;
    Gm0421Upright(*b);
    // The hook is back at rest by now, and its matrices must show that before the object is
    // attached to it.
    UpdateMatrices();
    HangOnBone(*this, kHookBone, *object);
}

void gm0421::PreUpdate()
{
    static constexpr Gm0421Actions::Handler kTable[kActionCount] = {&gm0421::ExecSwing, &gm0421::ExecRaise,
                                                                    &gm0421::ExecRaised, &gm0421::ExecHold};
    timeScale = timeScaleHandle.GetScale();
    Gm0421Actions::Run(*this, kTable);
    cModelNode* b = GetBone(kHookBone);
    // Comes after the handler, so the reset wins over the pose just set, in each frame in which
    // resetRequest is nonzero.
    if (b != nullptr && resetRequest != 0) {
        b->translation = savedHook;
        Gm0421Upright(*b);
        angle = previousAngle = 0.0f;
    }
    if (cObj* c = child.Get(); c != nullptr && b != nullptr) {
        c->Position() = b->translation;
        c->Angles() = b->rotation;
        c->UpdateMatrices();
    }
    UpdateMatrices();
}

void gm0421::ExecSwing()
{
    cModelNode* b = GetBone(kHookBone);
    if (b == nullptr)
        return;
    if (step == 0) {
        angle = previousAngle = 0.0f;
        step = 1;
    }
    angle = NextSwingAngle(angle);
    // Compares with the last frame's angle, which is stored below even when no sound is permitted,
    // so an old crossing is not reported late.
    if (SwingSoundPermit() != 0 && CrossedZero(previousAngle, angle)) {
        SoundPlaySeOnObject("gm0421", 0, this, kHookBone);
        ++swingCues;
    }
    const float s = std::sin(angle * kGm0421DegToRad);
    // Swings around -1.7, between -3.0 at sine -1 and -0.4 at sine 1.
    b->translation.y = s * 1.3f - 1.7f;
    b->rotation.z = s * 0.06f;
    b->rotation.x = s * 0.01f;
    previousAngle = angle;
}

void gm0421::ExecRaise()
{
    cModelNode* b = GetBone(kHookBone);
    if (b == nullptr)
        return;
    if (step == 0) {
        counter = static_cast<float>(kRaiseFrames);
        // Each rate is the remaining distance over the frame count, in the order turn, height,
        // tilt. The first step is applied in this same call.
        rates[0] = (kRaisedTurn - b->rotation.z) / kRaiseFrames;
        rates[1] = (kRaisedY - b->translation.y) / kRaiseFrames;
        rates[2] = (kRaisedTilt - b->rotation.x) / kRaiseFrames;
        step = 1;
    }
    b->rotation.z += rates[0];
    b->translation.y += rates[1];
    b->rotation.x += rates[2];
    counter -= 1.0f;
    if (counter <= 0.0f) {
        // Writes the exact end values, removing the rounding gathered by the repeated additions.
        PoseRaised(*b);
        SetAction(kModeNormal, kActionRaised, 0, 0);
    }
}

void gm0421::ExecRaised()
{
    cModelNode* b = GetBone(kHookBone);
    if (b == nullptr || step > 1)
        return;
    PoseRaised(*b);
    SetAction(kModeNormal, kActionHold, 0, 0);
}

void gm0421::ExecHold()
{
    cModelNode* b = GetBone(kHookBone);
    if (b == nullptr)
        return;
    switch (step) {
    case 0:
        b->rotation.z = kRaisedTurn;
        b->translation.y = kRaisedY;
        counter = kHoldFrames;
        // Here rates[0] is the tilt and rates[1] the height, unlike in ExecRaise. Movement starts
        // with the next call.
        rates[0] = (kHeldTilt - b->rotation.x) / kHoldFrames;
        rates[1] = (kHeldY - b->translation.y) / kHoldFrames;
        step = 1;
        break;
    case 1:
        // Count and movement scale together, so a time scale of 0.5 takes twice the frames over
        // the same distance.
        counter -= timeScale;
        b->rotation.x += timeScale * rates[0];
        b->translation.y += timeScale * rates[1];
        // The last step can overshoot when the scale does not divide the count evenly, so the end
        // pose is set outright.
        if (counter <= 0.0f) {
            b->rotation.x = kHeldTilt;
            b->translation.y = kHeldY;
            step = 2;
        }
        break;
    default:
        b->rotation.x = kHeldTilt;
        b->translation.y = kHeldY;
        break;
    }
}
