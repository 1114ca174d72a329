/*
 * Rise and StartStop store numbers and select an action; the movement happens in Update. It runs
 * the action handler, rebuilds the matrices and then places the attack box, so the box matches the
 * new height. Stopping clears the attack flag, after which no box is placed.
 */
#include "gimmick/gm04/gm0405.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "obj/ObjActionTable.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

#include <cmath>

namespace {

using Gm0405Actions = ObjActionTable<gm0405, gm0405::kActionCount>;

} // namespace

cAtHit* gm0405::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

int gm0405::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    collisionMesh = CreateCollisionFromPack(0, -1, 1);
    // Heights passed to Rise count from here: base 10 and height 5 end at 15, wherever the block
    // stands when it is called.
    baseHeight = Position().y;
    riseSpeed = 0.0f;
    riseHeight = 0.0f;
    SetAction(kModeNormal, kActionIdle, 0, 0);
    UpdateMatrices();
    if (objId == kIdGm0406) {
        if (collisionMesh != nullptr)
            collisionMesh->SetExtraWordChain(2);
        SoundPlaySeOnObject("gm0406", 0, this, -1);
        Deactivate();
        EspManager::CallEffectOnObject(kIdGm0406, 0, &timeScaleHandle, this, 0, this, 0x80000000u);
    }
    attackEnabled = 1;
    return 1;
}

void gm0405::Update()
{
    static constexpr Gm0405Actions::Handler kTable[kActionCount] = {&gm0405::ExecIdle, &gm0405::ExecRise,
                                                                    &gm0405::ExecStop};
    Gm0405Actions::Run(*this, kTable);
    UpdateMatrices();
    // In this class Init alone sets the flag to 1, so a Rise after a stop moves the block without
    // its attack.
    if (attackEnabled == 0)
        return;
    if (cAtHit* a = Attack()) {
        D3DXMATRIX m;
        D3DXMatrixTranslation(&m, Position().x, Position().y - 50.0f, Position().z);
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        a->SetBoxOnBone(0, &hitOwner, -1, m, D3DXVECTOR4(50.0f, 50.0f, 50.0f, 0.0f));
    }
}

// A call during a rise does not restart the action. The end changes in the next frame, but that
// frame still moves by the old speed, because ExecRise reloads currentStep after moving.
void gm0405::Rise(float speed, float height)
{
    riseSpeed = speed;
    riseHeight = height;
    if (action != kActionRise)
        SetAction(kModeNormal, kActionRise, 0, 0);
}

void gm0405::StartStop()
{
    if (action != kActionStop)
        SetAction(kModeNormal, kActionStop, 0, 0);
}

void gm0405::ExecIdle()
{
    if (step == 0) {
        counter = 0;
        step = 1;
    }
}

void gm0405::ExecRise()
{
    if (step == kStepRisen)
        return;
    if (step == 0) {
        currentStep = riseSpeed;
        counter = 0;
        step = 1;
    }
    // An end of 15 seen from 10 at speed -1 gives 5 * -1 = -5, a move away. At the end itself the
    // product is 0, and the step taken is clamped straight back.
    const float target = baseHeight + riseHeight;
    const float before = Position().y;
    // A rise that never closes on its end stops where it is.
    if (!std::isfinite(currentStep) || currentStep == 0.0f || (target - before) * currentStep < 0.0f) {
        step = kStepRisen;
        return;
    }
    Position().y = before + currentStep;
    // The sign of the speed picks the test, so a negative speed and height lower the block. An
    // overshoot is cut: 9 + 2 = 11 becomes 10 for an end of 10.
    if ((currentStep > 0.0f && Position().y >= target) || (currentStep < 0.0f && Position().y <= target)) {
        Position().y = target;
        step = kStepRisen;
    }
    currentStep = riseSpeed;
}

void gm0405::ExecStop()
{
    if (step == 0) {
        counter = 0;
        attackEnabled = 0;
        step = 1;
    }
}
