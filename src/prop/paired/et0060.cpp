/*
 * Runs a prop through one of two actions, each a chain of steps: a start motion, a hold motion
 * kept until the player's paired action ends, an end motion, then a hidden countdown before it
 * retires. Init picks the action, and SetStage can jump to the start, hold or end of it. Update
 * sets the motion speed before dispatching to the action's handler, which shares Tail for root
 * motion, the looping sound and hiding. PostUpdate then works on the pose that the handler left.
 */
#include "prop/paired/et0060.h"

#include "hw/input/HwPad.h"
#include "model/cModelMesh.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"

#include <iterator>

namespace et0060_rows {

constexpr char kGrabPack[] = "em007e";
constexpr char kEm0500Pack[] = "em0500";
constexpr std::uint32_t kEm0500Bank = 0x20500;
constexpr int kPropUseBit = 1;
constexpr FigureOps::BoneDrivenMesh kControls[] = {{0, 32}, {1, 33}, {2, 34}, {3, 29}, {4, 30}, {5, 31}};
constexpr int kSwitchedFirst = 2, kSwitchedLast = 5;

struct cFlagVibration {
    int flag;
    float strength;
    int frames;
};
constexpr cFlagVibration kGrabStart[] = {{30, 0.5f, 60}, {31, 1.0f, 30}, {20, 0.3f, 20}, {21, 0.5f, 10}};
constexpr cFlagVibration kGrabEnd[] = {{30, 0.3f, 2}, {31, 1.0f, 2}, {20, 0.3f, 2}};

template <std::size_t N>
void Vibrate(const cSeqPlayer& seq, const cFlagVibration (&rows)[N])
{
    // Rows are tested independently: with flags 30 and 31 both on, two vibration calls go out in
    // table order.
    for (const cFlagVibration& r : rows)
        if (seq.TestFlagA(r.flag) != 0)
            SetPadVibration(0, r.strength, r.strength, r.frames, 0);
}

} // namespace et0060_rows

using namespace PairedProp;

int et0060::Init()
{
    if (!ServesId(kId, objId) || (objId == kTwinId ? LoadTwinPack() : LoadPack()) == 0)
        return 0;
    if (cModelMesh* mesh = GetMesh(1))
        mesh->SetFlags(4, 1);
    InitCommon();
    loopSound = 0;
    // Variant 1 selects the second action; any other value falls to action 0.
    SetAction(0, variant == 1 ? 1 : 0, 0, 0);
    flags.fetch_or(kObjFlagPaired);
    spare = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    spareWord = lastWord = 0;
    speedFactor = 1.0f;
    cGameProgress::SetPropUseBit(et0060_rows::kPropUseBit);
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    return 1;
}

void et0060::Release()
{
    if (loopSound != 0)
        SoundStop(static_cast<std::uint32_t>(loopSound), 0.0f);
    loopSound = 0;
    cGameObj::Release();
    ReleasePairedBank();
}

void et0060::SetStage(int stage)
{
    // The start, the hold and the end of each action.
    static constexpr int kSteps[kActions][3] = {{0, 2, 4}, {0, 4, 6}};
    // The unsigned cast turns a negative stage into a huge number, so this one test rejects both
    // ends of the range.
    if (static_cast<unsigned>(stage) > 2u)
        return;
    // An action out of range uses row 0. Stage 1 gives step 2 for action 0 but step 4 for action
    // 1, the steps that start the hold motions.
    step = kSteps[static_cast<unsigned>(action) < static_cast<unsigned>(kActions) ? action : 0][stage];
}

void et0060::Update()
{
    using Table = ObjActionTable<et0060, kActions>;
    static constexpr Table::Handler kTable[kActions] = {&et0060::UpdateGrab, &et0060::UpdateEm0500};
    ReadTimeScale();
    // ReadTimeScale has just rewritten the motion's speed, so the factor does not compound: time
    // scale 0.5 with factor 2 gives 1.0. The reset below makes a factor last one Update.
    motion.SetSpeed(motion.GetSpeed() * speedFactor);
    speedFactor = 1.0f;
    RunPairedAction<et0060, kActions>(*this, kTable);
}

void et0060::Tail()
{
    motion.ApplyRootMotion(1.0f, 1.0f);
    // A zero handle means no loop is playing, so a flag that stays on for several frames starts
    // the sound once.
    if (motion.seq.TestFlagA(18) != 0 && loopSound == 0)
        loopSound = PlaySe(kLoopSound, static_cast<int>(kId), 0, 0);
    if (motion.seq.TestFlagA(2) != 0 && loopSound != 0) {
        SoundStop(static_cast<std::uint32_t>(loopSound), 3.0f);
        loopSound = 0;
    }
    if (motion.seq.TestFlagA(7) != 0)
        Deactivate();
}

void et0060::ShowSwitchedMeshes(bool on)
{
    for (int m = et0060_rows::kSwitchedFirst; m <= et0060_rows::kSwitchedLast; ++m)
        if (cModelMesh* mesh = GetMesh(m)) {
            mesh->SetFlags(4, on ? 1 : 0);
            mesh->SetSortBias(on ? 20 : 0);
        }
}

void et0060::UpdateGrab()
{
    using namespace et0060_rows;
    // Tested only in step 3, so a player who lets go during the start motion is noticed after the
    // hold motion has been started. The end motion then begins in this same call.
    if (step == 3 && HoldReleased())
        step = 4;
    switch (step) {
    case 0:
        PlayPartnerMotion(kGrabPack, 0x000, 0);
        StartEffect(&motionEffects.effectC, 20);
        for (float& t : timer)
            t = 0.0f;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        else
            Vibrate(motion.seq, kGrabStart);
        break;
    case 2:
        PlayPartnerMotion(kGrabPack, 0x001, 0, 0.0f, 0x40);
        step = 3;
        break;
    case 3:
        // Replaces the speed set in Update, so speedFactor has no effect on the hold while a
        // player exists.
        CoupleHoldSpeed();
        motion.Update();
        if (motion.seq.TestFlagA(21) != 0)
            SetPadVibration(0, 1.0f, 1.0f, 10, 0);
        break;
    case 4:
        PlayPartnerMotion(kGrabPack, 0x002, 0);
        StartEffect(nullptr, 22);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        else
            Vibrate(motion.seq, kGrabEnd);
        break;
    case 6:
        Deactivate();
        countdown = kFadeFrames;
        step = 7;
        break;
    case 7:
        // The countdown falls by the time scale: 60 lasts 60 frames at scale 1 and 120 at 0.5.
        if (RunCountdown()) {
            step = 8;
            Retire();
        }
        break;
    default: return;
    }
    Tail();
}

void et0060::UpdateEm0500()
{
    using namespace et0060_rows;
    if (step == 5 && HoldReleased())
        step = 6;
    switch (step) {
    case 0:
        PlayPartnerMotion(kEm0500Pack, 0x050, -1);
        for (float& t : timer)
            t = 0.0f;
        ShowSwitchedMeshes(true);
        step = 1;
        [[fallthrough]];
    case 1:
    case 3:
    case 7:
        // One increment serves three motions, leading to steps 2, 4 and 8. A missing motion ends
        // at once, so the chain moves on instead of stalling.
        if (motion.Update() != 0)
            ++step;
        break;
    case 2:
        PlayPartnerMotion(kEm0500Pack, 0x051, -1);
        StartEffect(&motionEffects.effectC, 1);
        for (float& t : timer)
            t = 0.0f;
        step = 3;
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayPartnerMotion(kEm0500Pack, 0x052, -1, 0.0f, 0x40);
        // Also undoes the switch made in step 0, which lasts through both start motions.
        ShowSwitchedMeshes(false);
        step = 5;
        [[fallthrough]];
    case 5:
        CoupleHoldSpeed();
        motion.Update();
        break;
    case 6:
        PlayPartnerMotion(kEm0500Pack, 0x053, 0);
        StartOwnerEffect(nullptr, kEm0500Bank, 53, 4);
        StartEffect(nullptr, 2);
        step = 7;
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        Deactivate();
        countdown = kFadeFrames;
        step = 9;
        break;
    case 9:
        if (RunCountdown()) {
            step = 10;
            Retire();
        }
        break;
    case 10: return;
    default: break;
    }
    Tail();
}

void et0060::PostUpdate()
{
    if (IsActive() == 0)
        return;
    UpdateMatrices();
    expression.Update();
    UpdateBoneFade(et0060_rows::kControls, static_cast<int>(std::size(et0060_rows::kControls)));
    // Read after UpdateBoneFade so the result reflects this frame's mesh flags. Absent meshes are
    // passed over, and one mesh with bit 0 set is enough to give 1.
    bool any = false;
    for (const FigureOps::BoneDrivenMesh& pair : et0060_rows::kControls)
        if (const cModelMesh* mesh = GetMesh(pair.mesh))
            any = any || (mesh->GetFlags() & 1u) != 0;
    SetMeshFlag10(any ? 1 : 0);
}
