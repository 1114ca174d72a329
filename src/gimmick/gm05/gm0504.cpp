/*
 * Runs a structure object through six action handlers. Update first clears its per-frame outputs
 * to the room, then runs the handler for the current action and finishes with EndUpdate. Stages
 * 0-4 leave motion stepping to RocketStructures::StepStage, and only 1 and 3 use its result to
 * move on. The final stage drives its own motion and shares `holdMotion` with the room's hold.
 */
#include "gimmick/gm05/gm0504.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm02/gm02Common.h"
#include "gimmick/gm05/RocketStructures.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "obj/ObjActionTable.h"

namespace {

using Gm0504Actions = ObjActionTable<gm0504, gm0504::kActionCount>;
constexpr int kGm0504Final = 0;
constexpr const char* kGm0504Last = "gm0504.dat\\gm0504_005.mot";

} // namespace

int gm0504::Init()
{
    if (RocketStructures::InitStructure(*this) == 0)
        return 0;
    // Collision group 0 starts off here; ExecFinal turns it on at the ground frame.
    if (mesh != nullptr)
        mesh->ClearAttrBitChain(0);
    collider = cColliderSet::CreateBoneCapsuleAlong(&hitOwner, -1, kColliderRadius, D3DXVECTOR3(0.0f, 1.0f, 0.0f),
                                                    kColliderFrom, kColliderTo, 0, 0);
    boost = holdMotion = freezeMotion = past1000 = release = 0;
    UpdateMatrices();
    return 1;
}

void gm0504::Update()
{
    static constexpr Gm0504Actions::Handler kTable[kActionCount] = {
        &gm0504::ExecStage0, &gm0504::ExecStage1, &gm0504::ExecStage2,
        &gm0504::ExecStage3, &gm0504::ExecStage4, &gm0504::ExecFinal};
    timeScale = timeScaleHandle.GetScale();
    // Both outputs last one update, so ExecFinal must set them again each time it wants them.
    boostSignal = 0;
    slowScale = 1.0f;
    LogAction("gm0504", kActionCount);
    Gm0504Actions::RunEntry(*this, kTable);
    EndUpdate();
}


void gm0504::SkipToEnd()
{
    // Step 10 is neither 0 nor 1, so ExecFinal neither restarts the motion and effect nor advances
    // the pose set below.
    SetAction(kModeNormal, kActionFinal, kStepSkipped, 0);
    const MotFile last = gm02::OwnMotion(*this, kGm0504Last);
    if (last) {
        motion.Play(last, 0.0f, 0.0f, 1.0f, 0, 0);
        motion.Play(last, 0.0f, static_cast<float>(last.FrameCount()) - 2.0f, 1.0f, 0, 0);
        motion.Update();
    }
    for (int n = 20; n <= 25; ++n)
        HideMesh(n);
    HideMesh(0);
    HideMesh(1);
}

void gm0504::ExecStage0()
{
    RocketStructures::StepStage(*this, 0, holdMotion != 0);
}

void gm0504::ExecStage1()
{
    if (RocketStructures::StepStage(*this, 1, holdMotion != 0) != 0)
        SetAction(kModeNormal, 2, 0, 0);
}

void gm0504::ExecStage2()
{
    RocketStructures::StepStage(*this, 2, holdMotion != 0);
}

void gm0504::ExecStage3()
{
    if (RocketStructures::StepStage(*this, 3, holdMotion != 0) != 0)
        SetAction(kModeNormal, 4, 0, 0);
}

void gm0504::ExecStage4()
{
    RocketStructures::StepStage(*this, 4, holdMotion != 0);
}

void gm0504::ExecFinal()
{
    if (step == 0) {
        RocketStructures::PlayNumbered(*this, 5);
        EspManager::CallEffectOnObject(kId, kGm0504Final, &timeScaleHandle, this, kGm0504Final, this, 0);
        step = 1;
    }
    if (step != 1)
        return;
    const float frame = motion.GetFrame(), previous = motion.GetPrevFrame();
    // Comparing both frames catches a step that jumps over the mark, such as 1198.5 to 1201.5.
    if (frame >= kGroundFrame && previous < kGroundFrame && mesh != nullptr)
        mesh->SetAttrBitChain(0);
    if (frame >= kHoldFrame && previous < kHoldFrame)
        past1000 = 1;
    float extra = 0.0f;
    if (past1000 != 0) {
        if (boost != 0)
            boostSignal = 1;
        slowScale = kSlowScale;
    } else if (boost != 0) {
        // Added after scaling: at time scale 0.5 a boosted motion runs at 3.5.
        extra = kBoostExtra;
    }
    motion.SetSpeed(timeScale + extra);
    if (freezeMotion == 0 && holdMotion == 0)
        motion.Update();
    // The hold is set anew in each update from frame 1000 on, so `release` must be tested after it
    // and stay set for the motion to run on.
    if (motion.GetFrame() >= kHoldFrame)
        holdMotion = 1;
    if (release != 0)
        holdMotion = 0;
}

gm0504* AsGm0504(cObj* object)
{
    return object != nullptr && object->objId == gm0504::kId ? dynamic_cast<gm0504*>(object) : nullptr;
}
