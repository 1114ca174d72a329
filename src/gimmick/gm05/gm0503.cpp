/*
 * Plays a structure's six stages, one action each, with RocketStructures::StepStage doing the
 * shared motion work. Stages 1 and 3 go on to 2 and 4 when their motion ends, while the handlers
 * of 0, 2 and 4 stay put until the action is set from elsewhere. Each handler passes holdMotion
 * afresh, so a change by its owner takes effect on the next update.
 */
#include "gimmick/gm05/gm0503.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm05/RocketStructures.h"
#include "obj/ObjActionTable.h"
#include "state/TimeScale.h"

namespace {

using Gm0503Actions = ObjActionTable<gm0503, gm0503::kActionCount>;
constexpr int kGm0503Channel = 3;
constexpr int kGm0503Stage3 = 0, kGm0503Final = 2;
constexpr float kGm0503Fade = 60.0f;

} // namespace

int gm0503::Init()
{
    if (RocketStructures::InitStructure(*this) == 0)
        return 0;
    SetMeshFlag1000(1);
    RocketStructures::CreateTallColliders(*this, colliders, kColliderDown, kColliderUp);
    UpdateMatrices();
    return 1;
}

void gm0503::Update()
{
    static constexpr Gm0503Actions::Handler kTable[kActionCount] = {
        &gm0503::ExecStage0, &gm0503::ExecStage1, &gm0503::ExecStage2,
        &gm0503::ExecStage3, &gm0503::ExecStage4, &gm0503::ExecStage5};
    timeScale = timeScaleHandle.GetScale();
    LogAction("gm0503", kActionCount);
    Gm0503Actions::RunEntry(*this, kTable);
    EndUpdate();
}


void gm0503::ExecStage0()
{
    RocketStructures::StepStage(*this, 0, holdMotion != 0);
}

void gm0503::ExecStage1()
{
    // A nonzero result marks the stage's end; stage 2 then starts from step 0.
    if (RocketStructures::StepStage(*this, 1, holdMotion != 0) != 0)
        SetAction(kModeNormal, 2, 0, 0);
}

void gm0503::ExecStage2()
{
    RocketStructures::StepStage(*this, 2, holdMotion != 0);
}

void gm0503::ExecStage3()
{
    // Tested ahead of StepStage, so the effect and cue go with the stage's opening frame.
    if (step == 0) {
        EspManager::CallEffectOnObject(kId, kGm0503Stage3, &GlobalTimeScaleHandles[kGm0503Channel], this,
                                       kGm0503Stage3, this, 0);
        RocketStructures::PlayCueBelowBone0(*this, kCueStage3, kCueDepth);
    }
    if (RocketStructures::StepStage(*this, 3, holdMotion != 0) != 0)
        SetAction(kModeNormal, 4, 0, 0);
}

void gm0503::ExecStage4()
{
    RocketStructures::StepStage(*this, 4, holdMotion != 0);
}

void gm0503::ExecStage5()
{
    if (step == 0) {
        // The stage 3 effect outlives stage 4 and fades over 60 frames here, as the final one
        // starts.
        EspManager::EndByKey(kGm0503Fade, kGm0503Stage3, this, 0);
        EspManager::CallEffectOnObject(kId, kGm0503Final, &GlobalTimeScaleHandles[kGm0503Channel], this, kGm0503Final,
                                       this, 0);
    }
    // Bone 1 is turned whether or not holdMotion is set.
    RocketStructures::TurnBone1TowardPlayer(*this, timeScale);
    RocketStructures::StepStage(*this, 5, holdMotion != 0);
}

gm0503* AsGm0503(cObj* object)
{
    return object != nullptr && object->objId == gm0503::kId ? dynamic_cast<gm0503*>(object) : nullptr;
}
