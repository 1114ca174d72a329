/*
 * Steps one way through wait, start, sink, end and done, one PreUpdate at a time, with the
 * matrices refreshed after the move.
 */
#include "gimmick/gm04/gm041c.h"

#include "hit/cHitScr.h"
#include "obj/Player.h"

int gm041c::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    UpdateMatrices();
    return 1;
}

int gm041c::IsPlayerOn() const
{
    return gPlayer != nullptr ? gPlayer->IsOnObject(this) : 0;
}

void gm041c::PreUpdate()
{
    if (step == kStepWait && IsPlayerOn() != 0)
        step = kStepStart;
    Sink();
    ClearLastHit();
    UpdateMatrices();
}

void gm041c::Sink()
{
    if (GetBone(0) == nullptr)
        return;
    switch (step) {
    case kStepStart:
        restHeight = Position().y;
        fallSpeed = 0.0f;
        step = kStepSink;
        // Falling through makes the first sinking move happen in the frame that records the rest
        // height.
        [[fallthrough]];
    case kStepSink:
        // Settles where 0.02 * v = 0.001568, at 0.0784; the first two frames give 0.001568 and
        // about 0.0031.
        fallSpeed = fallSpeed * kDrag + kPull;
        Position().y -= fallSpeed;
        if (Position().y - restHeight < -kDepth)
            step = kStepEnd;
        break;
    case kStepEnd:
        Deactivate();
        if (cHitScr* m = GetHitMesh())
            m->SetFlagsChain(kMeshDisabled);
        step = kStepDone;
        break;
    default:
        break;
    }
}
