/*
 * Holds up to two objects on two arm bones and turns those arms down to a fixed end pose.
 * PreUpdate runs the current action first, then refreshes the matrices, so what hangs on the bones
 * reads this frame's pose. The lowering is a small state machine on step, with counter and rates
 * set up in its first step.
 */
#include "gimmick/gm04/gm0424.h"

#include "gimmick/gm04/HangOnBone.h"
#include "hw/math/HwAngle.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"

namespace {

using Gm0424Actions = ObjActionTable<gm0424, gm0424::kActionCount>;

} // namespace

int gm0424::Init()
{
    if (InitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    Deactivate();
    UpdateMatrices();
    SetAction(kModeNormal, kActionIdle, 0, 0);
    ClearLinks();
    if (const cModelNode* b = GetBone(kArmA))
        savedHook = b->translation;
    return 1;
}

void gm0424::ClearLinks()
{
    hungA.Clear();
    hungB.Clear();
    third.Clear();
}

void gm0424::Release()
{
    RetireChild(third);
    LetGoOfBone(*this, kArmA, hungA.Get());
    LetGoOfBone(*this, kArmB, hungB.Get());
    ClearLinks();
    cRoomObj::Release();
}

// The first object wins: a filled slot, a null object or a missing bone leaves everything as it
// was. The bone is put back to the saved translation with no turn, and the matrices are refreshed
// before the object is attached to it.
void gm0424::Hang(cObjRef& slot, int bone, cObj* object)
{
    if (object == nullptr || slot.Get() != nullptr)
        return;
    cModelNode* b = GetBone(bone);
    if (b == nullptr)
        return;
    slot.Set(object);
    b->translation = savedHook;
    b->rotation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateMatrices();
    HangOnBone(*this, bone, *object);
}

// Enters the lowering at its last step and runs the handler here, so the pose does not wait for
// the next PreUpdate.
void gm0424::JumpToEnd()
{
    SetAction(kModeNormal, kActionLower, kStepEnd, 0);
    ExecLower();
}

void gm0424::PreUpdate()
{
    static constexpr Gm0424Actions::Handler kTable[kActionCount] = {&gm0424::ExecIdle, &gm0424::ExecLower};
    Gm0424Actions::Run(*this, kTable);
    UpdateMatrices();
    const cModelNode* b = GetBone(kArmA);
    if (cObj* t = third.Get(); t != nullptr && b != nullptr) {
        t->Position() = b->translation;
        t->Angles() = b->rotation;
        t->UpdateMatrices();
    }
}

void gm0424::ExecIdle()
{
    // Sets the rest turn only on entry, so a later change to the bones is not overwritten each
    // frame.
    if (step != 0)
        return;
    counter = 0;
    for (int bone : {kArmA, kArmB})
        if (cModelNode* b = GetBone(bone))
            b->rotation.x = kRestTurn;
    step = 1;
}

void gm0424::ExecLower()
{
    cModelNode* a = GetBone(kArmA);
    cModelNode* b = GetBone(kArmB);
    switch (step) {
    case kStepStart:
        counter = kLowerFrames;
        // The wrapped difference turns the arm the short way round. From the rest turn 0.2618 to
        // -0.1745 it is -0.4363, about -0.00145 a frame over 300 frames. This step moves nothing
        // yet.
        rates[0] = a != nullptr ? WrapAngle(kEndTurnA - a->rotation.x) / kLowerFrames : 0.0f;
        rates[1] = b != nullptr ? WrapAngle(kEndTurnB - b->rotation.x) / kLowerFrames : 0.0f;
        step = kStepLower;
        break;
    case kStepLower:
        if (a != nullptr)
            a->rotation.x += rates[0];
        if (b != nullptr)
            b->rotation.x += rates[1];
        if (--counter <= 0)
            step = kStepEnd;
        break;
    case kStepEnd:
        // The object itself goes to the origin unturned, so the bone values below place the arms
        // on their own. Setting them outright also drops any rounding built up by the 300
        // additions.
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        for (cModelNode* n : {a, b}) {
            if (n == nullptr)
                continue;
            n->translation = D3DXVECTOR4(kEndX, kEndY, kEndZ, 1.0f);
            n->rotation = D3DXVECTOR4(n == a ? kEndTurnA : kEndTurnB, 0.0f, 0.0f, 1.0f);
        }
        UpdateMatrices();
        step = kStepDone;
        break;
    default:
        break;
    }
}
