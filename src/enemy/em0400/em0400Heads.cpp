// em0400's head pieces: em0402 on bone 2 (its motions by number, the
// attack windows of their sequences its volumes, motion 4 going back to
// its idle by itself) and em0403 on bone 139 (its one idle motion, the
// additive flinch, shown only while the body's head state 1 holds and
// hidden for good once switched off). Each takes the body's commands as its
// Update starts and follows the body's bone.

#include "enemy/em0400.h"
#include "enemy/em0400/em0400Shared.h"

#include "obj/FamilyBody.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "model/cAddMotion.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>

namespace em0400Heads {

constexpr int kAppWord = 2;
constexpr std::uint32_t kEventRuns = 0x40000000u;
// Short name for an empty column, to keep the motion rows below readable.
constexpr std::int8_t N = cPartMotionRow::kNone;
// A single row, so the windows of em0402's sequences are looked up against one attack type.
constexpr AttackKindRow kKinds[] = {{em0402::kAttackType, false}};
constexpr AttackTypeTable kAttackKinds{kKinds};
// em0402's fade: a bone within 4.5 of the eye, or a point 8 along z of
// the chain ends.
constexpr float kTipReach = 8.0f;
// The chains end on bones 14, 28, 42 and 56, so this is also the end of the last chain. UpdateFade
// tests from bone 0 up to it.
constexpr int kLastBone = 56;

using em0400Shared::DrainCommands;
using em0400Shared::Halted;

// The time scale of the part on its holder's bone.
void Follow(MotionTablePart& part)
{
    // The position is taken from the holder before the part's own motion steps. The time scale is
    // refreshed even without a holder, so a detached part keeps playing at the right speed.
    if (part.link.Parent() != nullptr)
        part.link.Follow(part);
    part.timeScale = part.GetTimeScale();
    part.motion.SetSpeed(part.timeScale);
}

// The attached post-update: active as its holder.
void AsHolder(MotionTablePart& part)
{
    // Matrices first, then activity copied from the holder. A part without a holder keeps the
    // activity it has.
    part.UpdateMatrices();
    if (cGameObj* holder = part.link.Parent()) {
        if (holder->IsActive())
            part.Activate();
        else
            part.Deactivate();
    }
}

} // namespace em0400Heads

namespace hd = em0400Heads;
using hd::N;

// ---- em0402

constinit const cPartMotionRow em0402::kRows[24] = {
    {0x009, N, N, 0}, {0x118, N, N, 0}, {0x119, 0, N, 2}, {0x123, 0, N, 2}, {0x11a, N, N, 2}, {0x133, N, N, 0},
    {0x134, N, N, 0}, {0x135, N, N, 0}, {0x120, N, N, 0}, {0x121, N, N, 0}, {0x122, N, N, 0}, {0x136, N, N, 0},
    {0x137, N, N, 0}, {0x138, N, N, 0}, {0x139, N, N, 0}, {0x13a, 0, N, 0}, {0x13a, 1, N, 0}, {0x13b, N, N, 0},
    {0x13f, N, N, 0}, {0x140, N, N, 0}, {0x141, N, N, 0}, {0x13c, N, N, 0}, {0x13d, N, N, 0}, {0x13e, N, N, 0},
};

const MotionNames& em0402::Motions()
{
    static const MotionNames names("em0402.dat", "em0402", "em0402");
    return names;
}

em0402::em0402(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

int em0402::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0402", "em0402.dat\\em0402.wmb", "em0402.dat\\em0402.wtb") == 0)
        return 0;
    // Row 0 is the idle. Playing and stepping it before UpdateMatrices gives the piece a pose in
    // its first frame.
    PlayRow(Motions(), 0, kRows[0], 0.0f, false);
    motionNumber = 0;
    motion.Update();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(8);
    SetSortKey(8);
    return 1;
}

// Takes a row index into kRows, not a motion number: 4 plays 0x11a. Anything outside 0 to 23 is
// ignored and the current motion continues.
void em0402::PlayMotion(int n)
{
    if (n < 0 || n >= static_cast<int>(std::size(kRows)))
        return;
    PlayRow(Motions(), n, kRows[n], 0.0f, false);
}

// Reached through DrainCommands at the start of Update, so a motion asked for by the body begins
// in that same Update. Other commands are ignored.
void em0402::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == Em0400Commands::kHeadMotion)
        PlayMotion(value);
}

void em0402::Update()
{
    if (hd::Halted())
        return;
    hd::DrainCommands(*this);
    hd::Follow(*this);
    // endWord was set by the previous Update, so row 4 holds its final pose for one frame and then
    // gives way to the idle. Other rows do not return by themselves.
    if (endWord != 0 && motionNumber == 4) {
        PlayRow(Motions(), 0, kRows[0], 0.0f, false);
        motionNumber = 0;
    }
    endWord = motion.Update() != 0 ? 1 : 0;
    // Fired after the motion step, so the events match the frame now shown.
    ObjFireSeqEvents(*this);
}

void em0402::PostUpdate()
{
    if (hd::Halted())
        return;
    // Runs before UpdateAttacks because the attack volumes sit on bones whose matrices are
    // refreshed here.
    hd::AsHolder(*this);
    UpdateAttacks();
}

void em0402::UpdateAttacks()
{
    // A near-still frame keeps the volumes as they are.
    if (timeScale <= kSeqAttackMinScale)
        return;
    cGameObj* holder = link.Parent();
    // The timed state belongs to the body, so it is read from the holder, and only if that holder
    // is an em0400. A detached piece strikes as normal.
    const bool timed = holder != nullptr && holder->objId == em0400::kId && holder->GetTimedStateWord() != 0;
    const cSeqAttackFrame frame{0, kAttackPower, -1, timed, false};
    BuildSeqAttackVolumes(*this, attackWindows, kAttackVolumes, hd::kAttackKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em0402::UpdateFade()
{
    // Each chain end gets an extra test point beyond its bone, because the mesh reaches past the
    // last joint.
    em0400Shared::FadePiece(*this, em0400Shared::BonesNearEye(*this, 0, hd::kLastBone, {14, 28, 42, 56}, hd::kTipReach));
}

// ---- em0403

const MotionNames& em0403::Motions()
{
    // The pack is em0403.dat but the other two names are em0404; the lookups of 0x000, 0x102 and
    // 0x103 depend on that mix.
    static const MotionNames names("em0403.dat", "em0404", "em0404");
    return names;
}

em0403::em0403(const ObjClass& cls, std::byte* storage) : cCatalogueObj<MotionTablePart>(cls, storage)
{
    addMotion_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

int em0403::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0403", "em0403.dat\\em0403.wmb", "em0403.dat\\em0403.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    // A missing idle is tolerated: the piece still loads and simply has no motion playing.
    if (const MotFile m = Motions().FindMotion(0x000))
        motion.Play(m, 10.0f, 0.0f, timeScale, 0, 0);
    motion.Update();
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    cModel::SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetAllBoneFlags(cModelNode::kScaleCompensation);
    SetMeshFlag8(0);
    addMotionPlaying = 0;
    if (addMotion_ != nullptr)
        addMotion_->Init(this);
    switchedOff = 0;
    // Visible until the body says otherwise. Its ApplyPartMeshes sends the real state after the
    // piece is created.
    shown = 1;
    return 1;
}

// Plays one of two added motions with about equal chance over the idle. The counter rises even if
// there is no control or the motion is missing, so it counts requests and not motions played. A
// new flinch replaces one in progress.
void em0403::PlayFlinchAdd()
{
    ++flinches;
    if (addMotion_ == nullptr)
        return;
    const MotFile m = Motions().FindMotion(random.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x102 : 0x103);
    if (!m)
        return;
    addMotion_->Play(m, 0.0f, 1.0f, 0);
    addMotionPlaying = 1;
}

// Shown can go back and forth with the body's head state, while switching off is a separate word
// that PostUpdate checks first.
void em0403::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == Em0400Commands::kFlinch)
        PlayFlinchAdd();
    else if (command == Em0400Commands::kShown)
        shown = value != 0 ? 1 : 0;
    else if (command == Em0400Commands::kSwitchOff)
        SwitchOff();
    else if (command == Em0400Commands::kPhaseSwitch)
        phaseSwitch = value != 0 ? 1 : 0;
}

void em0403::Update()
{
    if (hd::Halted())
        return;
    hd::DrainCommands(*this);
    hd::Follow(*this);
    motion.Update();
    // Stepped after the base motion so that the flinch is added on top of this frame's pose. A
    // nonzero return means it has ended.
    if (addMotionPlaying != 0 && addMotion_ != nullptr && addMotion_->Update() != 0)
        addMotionPlaying = 0;
    ObjFireSeqEvents(*this);
}

void em0403::PostUpdate()
{
    if (hd::Halted())
        return;
    // A running event hides the piece in the same way as the switch, but just for as long as the
    // flag is set.
    const bool offByFlag = GameFlags::Test(hd::kAppWord, hd::kEventRuns) && objId == kId;
    // AsHolder may activate the piece, so the visibility test has to follow it. If the piece is
    // not shown, control falls through to Deactivate, which overrides the holder. When switched
    // off, its matrices are not refreshed either.
    if (switchedOff == 0 && !offByFlag) {
        hd::AsHolder(*this);
        if (shown != 0)
            return;
    }
    Deactivate();
}
