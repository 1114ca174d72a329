/*
 * Plays an obstacle's motion and turns its late frames into transparency. The run action derives
 * alpha from the motion frame, UpdateFade hands that alpha to the drawing side, and reaching 0
 * moves on to the done action, which is what IsFinished reports.
 */
#include "gimmick/gm01/gm01b0.h"

#include "hit/cHitScr.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"

#include <algorithm>

namespace {

using ObstacleActions = ObjActionTable<gm01b0, gm01b0::kActionCount>;
constexpr int kObstacleChannel = 3;
constexpr std::uint32_t kObstacleMeshFlag = 0x20;

} // namespace

int gm01b0::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    collisionMesh = CreateCollisionFromPack(0, 0, 1);
    if (collisionMesh != nullptr)
        collisionMesh->ClearFlagsChain(kObstacleMeshFlag);
    LoadSoundBank();
    timeScale = timeScaleHandle.SetChannel(kObstacleChannel);
    alpha = 1.0f;
    return 1;
}

void gm01b0::Update()
{
    static constexpr ObstacleActions::Handler kTable[kActionCount] = {&gm01b0::ActRest, &gm01b0::ActRun,
                                                                      &gm01b0::ActDone};
    timeScale = timeScaleHandle.GetScale();
    ObstacleActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm01b0::ActRest()
{
    if (step != 0)
        return;
    alpha = 1.0f;
    Activate();
    PlayMotionFile(kMotion);
    // Stepped once only, so the obstacle rests in the motion's opening pose.
    StepScriptMotion();
    ObjSoundPlaySeOnObject("gm01b0", 3, this, 0);
    step = 1;
}

void gm01b0::ActRun()
{
    if (step == 0) {
        alpha = 1.0f;
        Activate();
        PlayMotionFile(kMotion);
        ObjSoundPlaySeOnObject("gm01b0", 0, this, 3);
        runCue = ObjSoundPlaySeOnObject("gm01b0", 2, this, 0);
        step = 1;
    }
    StepScriptMotion();
    // The rate is 1/69, the length of the fade. Frame 714.5 gives 34.5 / 69 = 0.5, so alpha is
    // 0.5; the clamp keeps alpha at 1 before frame 680, where the product is negative.
    const float c = std::clamp((motion.GetFrame() - kFadeFrom) * kFadeRate, 0.0f, 1.0f);
    alpha = 1.0f - c;
    if (alpha <= 0.0f) {
        SetAction(kModeNormal, kActionDone, 0, 0);
        if (runCue != 0)
            ObjSoundStop(runCue, 120.0f);
        // Cleared so the handle isn't stopped twice.
        runCue = 0;
    }
}

void gm01b0::ActDone()
{
    alpha = 0.0f;
    Deactivate();
}

void gm01b0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    SetFadeAlpha(a);
    SetColor(1.0f, 1.0f, 1.0f, a);
}
