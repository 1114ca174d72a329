// The em0200 holds (313-317): the player on em0200's own transform plays
// one paired motion beside the two companions and then holds its last
// pose; and the release a stage gimmick starts (318).

#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"
#include "player/action/PairedMot.h"
#include "scene/ComboManager.h"
#include "obj/SlowMotionManager.h"
#include "scene/SceneUi.h"

namespace em0200_holds {

constexpr char kHoldPack[] = "em0200.dat";
constexpr int kReleaseMotion = 0x64b;
constexpr std::uint32_t kReleaseFlagsFromGimmick = 2;
constexpr int kFrameComboKind = 22;
constexpr int kCompanionHandle = 2;
// Sequence flag A7: raised by the player itself from step 2 on (em0200
// reads it).
constexpr int kHeldFlag = 7;

struct cHoldRow {
    int action;
    int main;
    std::uint32_t flags;
    int companionType;
    int effect;
    int secondary;
    bool hud;
};
constexpr cHoldRow kHoldRows[] = {
    {313, 0x62b, 0, 5, 140, 0xc04, false}, {314, 0x62b, 2, 5, 143, 0xc04, false},
    {315, 0x62b, 0, 5, 144, 0xc04, false}, {316, 0x62b, 2, 5, 145, 0xc04, false},
    {317, 0x641, 0, 6, 141, 0xc05, true},
};

MotFile HoldMot(int number)
{
    const void* seq = nullptr;
    std::uint32_t size = 0;
    return player_paired::FindPackMotion(kHoldPack, number, nullptr, nullptr, &seq, &size);
}

} // namespace em0200_holds

// The player takes the partner's transform as it stands.
void pl0000::TakePartnerTransform(cGameObj* e)
{
    SetRotationMatrix(e->RotationMatrix());
    RebuildInverseRotation();
    savedPosition = e->Position();
    Position() = e->Position();
    Angles() = e->Angles();
}

// pl0000::Em0200Hold. In: linkPartner (em0200), the row of the action.
// State: step. Out: the main motion and its companions, flag A7 of the
// player's own sequence raised every frame from step 2 on, its velocity
// step off every frame; the held pose has no end of its own (em0200 starts
// the next action).
void pl0000::Em0200Hold(int row)
{
    using namespace em0200_holds;
    const cHoldRow& r = kHoldRows[row];
    LinkedFramePrologue(true);
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
        LinkedFirstStep(true);
        if (e != nullptr)
            TakePartnerTransform(e);
        PlayPackMotion(kHoldPack, r.main, true, 0.0f, 1.0f, r.flags);
        BringOutCompanions(r.companionType, r.effect, kCompanionHandle);
        ClearGround();
        PlaySubMotion(HoldMot(r.secondary), r.flags, 0.0f, 1);
        if (r.hud)
            SceneUi::HudSetTarget(e);
        HwDebugPrint("[pl0000] hold %d on em0200\n", action);
        step = 1;
        [[fallthrough]];
    case 1:
        RaiseCameraAdjustOff();
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        if (r.hud)
            motion.seq.Reset();
        ReleaseCompanionModels();
        step = 3;
        [[fallthrough]];
    default: motion.seq.SetFlagA(kHeldFlag); break;
    }
    // Out of the collision response, the player is placed by em0200's
    // transform and the motion alone: no speed carries or drops it.
    mPhysicsOn = 0;
    if (r.hud)
        LinkedFrameTail(false);
    else {
        motion.ApplyRootMotion(1.0f, 1.0f);
        comboFreezeFrame = 1;
        autoTarget = linkPartner;
    }
}

// The held pose ends once em0200 has stopped holding the player (the
// simple check's rule), not never.
void pl0000::CheckEm0200Hold()
{
    if (step >= 3)
        LinkedPartnerCheck();
}

void pl0000::em0200HoldA() { Em0200Hold(0); }
void pl0000::em0200HoldB() { Em0200Hold(1); }
void pl0000::em0200HoldC() { Em0200Hold(2); }
void pl0000::em0200HoldD() { Em0200Hold(3); }
void pl0000::em0200HoldE() { Em0200Hold(4); }

// pl0000::em0200Release. In: linkPartner (the em0200 the gimmick held),
// the parameter (1: the gimmick's mode 2). Out: 64b at em0200's
// transform, then the standard end.
void pl0000::em0200Release()
{
    using namespace em0200_holds;
    LinkedFramePrologue(false);
    cGameObj* e = LinkedPartner();
    if (step == 0) {
        ResetWeaponMotions();
        ComboManager::AddHit(kFrameComboKind, nullptr);
        if (e != nullptr)
            TakePartnerTransform(e);
        PlayPackMotion(kHoldPack, kReleaseMotion, true, 0.0f, 1.0f,
                       parameter == 1 ? kReleaseFlagsFromGimmick : 0);
        EndSlowState(0);
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
        ClearGround();
        step = 1;
    } else if (motion.Update() != 0) {
        EndLinked();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    comboFreezeFrame = 1;
    autoTarget = linkPartner;
}
