/*
 * Keeps an unseen plate whose attack box appears only on request. Requests arrive through the
 * command queue, Update turns them into AttackOn, and PostUpdate places the box once the matrices
 * are current. Ending and releasing both stop the loop cue.
 */
#include "gimmick/gm05/gm0572.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjSoundPort.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjClass.h"
#include "state/TimeScale.h"

namespace {

using PlateActions = ObjActionTable<gm0572, gm0572::kActionCount, eActionGuard::kReset>;

bool StagePaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseOther);
}

} // namespace

int gm0572::Init()
{
    if (PlaceholderModel(*this) == 0)
        return 0;
    value = 0.0f;
    AttackOn = 0;
    HideAllMeshes();
    colMesh = CreateCollisionFromPack(0, -1, 1);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetAction(kModeNormal, kRun, 0, 0);
    loopCue = 0;
    return 1;
}

cAtHit* gm0572::Attack() const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, 0));
}

void gm0572::PushAttackOn(cObj* plate)
{
    ObjCommandQueue::PushNextFrame(plate, kCommandAttackOn, 1);
}

void gm0572::ApplyCommand(std::int32_t command, std::int32_t on)
{
    if (command == kCommandAttackOn)
        AttackOn = on != 0 ? 1u : 0u;
}

void gm0572::Update()
{
    // Cleared before the queue is drained, so a request can't outlive its frame. Both happen ahead
    // of the pause test, so requests that come due during a pause are used up, not saved for
    // later.
    AttackOn = 0;
    ObjCommandQueue::DrainInto(*this);
    if (StagePaused())
        return;
    static constexpr PlateActions::Handler kTable[kActionCount] = {&gm0572::ExecRun, &gm0572::ExecEnd};
    timeScale = timeScaleHandle.GetScale();
    PlateActions::RunEntry(*this, kTable);
}

void gm0572::ExecRun()
{
    if (step == 0) {
        EspManager::CallEffectOnObject(kEnemyBank, kEffect, &timeScaleHandle, this, 0, this, 0);
        step = 1;
    }
}

void gm0572::ExecEnd()
{
    // Step 0 does the shutdown once, and step 1 only waits before retiring.
    if (step == 0) {
        EspManager::KillByKey(0, this, 0);
        timer = kEndFrames;
        StopLoopCue();
        step = 1;
    } else if (step == 1) {
        // Runs on global time scale 0, not the plate's own: at scale 1 the wait is 121 updates, at
        // 0.5 it is 242.
        timer -= GlobalTimeScaleHandles[0].GetScale();
        if (timer <= 0.0f) {
            step = 2;
            Retire();
        }
    }
}

void gm0572::PostUpdate()
{
    if (StagePaused())
        return;
    UpdateMatrices();
    if (AttackOn == 0)
        return;
    if (cAtHit* a = Attack()) {
        a->SetTypePower(kAttackType, kAttackPower, 0.0f);
        // Needs the UpdateMatrices above, as the box takes the root's world matrix.
        a->SetBox(0, &hitOwner, Root().world, D3DXVECTOR4(kHalfX, kHalfY, kHalfZ, 1.0f));
    }
}

void gm0572::StopLoopCue()
{
    if (loopCue != 0)
        ObjSoundStop(loopCue, 3.0f);
    // Zeroing the handle makes a second call harmless, as when Release follows an ended action.
    loopCue = 0;
}

void gm0572::Release()
{
    StopLoopCue();
    cGameObj::Release();
}
