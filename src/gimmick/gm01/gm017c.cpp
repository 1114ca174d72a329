/*
 * Drives a crank through two actions, waiting and turning. Update picks the handler from a table:
 * waiting offers the turn to the player each frame, a taken offer starts the turning motion, and
 * the motion's end leads back to the waiting action at a later step, where the wheel winds on to
 * pi. endAtPi is the memory both share: it picks the wheel's end angle and tells whether the
 * turned effect was started. SetTurned reaches the same end state without motion or winding.
 */
#include "gimmick/gm01/gm017c.h"

#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjMath.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>

namespace {

using Gm017cActions = ObjActionTable<gm017c, gm017c::kActionCount, eActionGuard::kNoGuard>;
constexpr const char* kGm017cMotion = "gm017c.dat\\gm017c_001.mot";
constexpr const char* kGm017cBank = "gm017c";
constexpr int kGm017cTurnedEffect = 0, kGm017cTurnEffect = 1;

} // namespace

int gm017c::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(kId, kGm017cBank);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    endAtPi = 0;
    turnedPulse = 0;
    wheelAngle = 0.0f;
    UpdateMatrices();
    return 1;
}

void gm017c::Release()
{
    cRoomObj::Release();
}

void gm017c::PostUpdate()
{
    if (!GameFlags::Test(kEventWord, kMatrixBit))
        UpdateMatrices();
}

void gm017c::ApplyWheel()
{
    if (cModelNode* wheel = GetBone(kWheelBone))
        wheel->rotation.z = wheelAngle;
}

void gm017c::TurnWheel()
{
    const float end = endAtPi != 0 ? kPi : 0.0f;
    // The step is per call and ignores timeScale. From -pi the wheel takes about 225 calls to
    // reach 0 and about 450 to reach pi; the min keeps the last step from overshooting.
    wheelAngle = std::min(wheelAngle + kWheelStep, end);
    ApplyWheel();
}

void gm017c::SetTurned()
{
    // Enters at kTurned, past kTurnedStart, which would throw the wheel back to -pi and wind it
    // again.
    SetAction(kModeNormal, kWait, kTurned, 0);
    stepTimer = 0.0f;
    endAtPi = 1;
    wheelAngle = kPi;
    ApplyWheel();
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, kGm017cTurnedEffect, &timeScaleHandle, this, kGm017cTurnedEffect, this, 0);
}

void gm017c::OfferTurn()
{
    if (GameFlags::Test(kOfferWord, kOfferBit) || GameFlags::Test(kEventWord, kEventBit))
        return;
    // The player's offer tests the box in front of the crank and the facing.
    if (cPlayerView* player = MainPlayerView())
        player->OfferFieldAction(this, kOfferedAction);
}

void gm017c::ActWait()
{
    switch (step) {
    case kWaitStart:
        // Coming back from the turned state. TurnWheel can only add, so the wheel is put at -pi,
        // the same pose as pi, and runs up to 0.
        if (endAtPi != 0) {
            endAtPi = 0;
            wheelAngle = -kPi;
            ApplyWheel();
            EspManager::EndByKey(kEffectFade, kGm017cTurnedEffect, this, 1);
        }
        step = kWaitOffer;
        stepTimer = 0.0f;
        break;
    case kWaitOffer:
        OfferTurn();
        ExecOperate();
        break;
    case kTurnedStart:
        if (endAtPi == 0) {
            if (effectBank != 0)
                EspManager::CallEffectOnObject(effectBank, kGm017cTurnedEffect, &timeScaleHandle, this, kGm017cTurnedEffect, this,
                                               0);
            endAtPi = 1;
        }
        wheelAngle = -kPi;
        ApplyWheel();
        step = kTurned;
        stepTimer = 0.0f;
        break;
    default:
        turnedPulse = 1;
        ExecOperate();
        break;
    }
    stepTimer += timeScale;
}

void gm017c::ActTurn()
{
    if (step == 0) {
        PlayMotionFile(kGm017cMotion, 0.0f, 0.0f, 1.0f);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, kGm017cTurnEffect, &timeScaleHandle, this, kGm017cTurnEffect, this, 0);
        step = 1;
        stepTimer = 0.0f;
    }
    const float before = motion.GetFrame();
    const int ended = StepScriptMotion();
    const float now = motion.GetFrame();
    // Comparing the frame before and after the step catches a step that jumps over the cue, say
    // 55.4 to 56.6.
    if (ObjMath::Crossed(before, now, kCueFrame)) {
        ObjSoundPlaySeOnObject(kGm017cBank, 0, this, -1);
        ++turnCues;
    }
    // Without a script motion there is no end to wait for, so the crank counts as turned at once.
    if (ended != 0 || scriptMotion == 0) {
        SetAction(kModeNormal, kWait, kTurnedStart, 0);
        turnedPulse = 1;
    }
    stepTimer += timeScale;
}

void gm017c::Update()
{
    static constexpr Gm017cActions::Handler kTable[kActionCount] = {&gm017c::ActWait, &gm017c::ActTurn};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    Gm017cActions::RunEntry(*this, kTable);
}
