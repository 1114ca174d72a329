// em0100's small parts em0101, em0104 and the piece em00b7/em0107: their
// Init, the boss's orders through their queues, the motion tables and the
// attached frame.

#include "enemy/em0101.h"

#include "obj/FamilyBody.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/input/HwPad.h"
#include "model/cCloth.h"
#include "obj/ObjLiveAs.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <bit>
#include <cstdio>

namespace em0101Parts {

// Runs the boss's small attached parts, and em0106, which places itself on the ground under the
// player. For the attached parts, orders wait in an object queue until Update drains them into
// ApplyCommand; Update then settles the time scale and, where the part has motions, advances one
// frame. PostUpdate follows the parent's bone, rebuilds the matrices and, last, picks meshes or
// hides the part. em0101 is both receiver and sender: it creates a piece of its own and passes
// damage changes on to it through the same queue.
constexpr std::uint32_t kBossBank = 0x20100;
constexpr int kDamageEffect = 73;
constexpr int kEm0106CentreBone = 4;
constexpr int kEventWord = 2;
constexpr std::uint32_t kEventKind0 = 0x40000000u;
constexpr std::uint32_t kPlayFlags = 0x20;
// The enemies' pause (word 6 of the game flags).
constexpr int kPauseWord = 6;
constexpr std::uint32_t kEnemyPause = 0x20000000u;

// em0101's motions by number: file, blend (k 1 for 6's sequence).
constexpr em0101::cRow kEm0101Rows[em0101::kMotions] = {
    {0x000, -1, 5.0f},  {0x063, -1, 5.0f}, {0x190, -1, 5.0f}, {0x16a, -1, 5.0f}, {0x007, -1, 5.0f},
    {0x16b, -1, 5.0f},  {0x16b, 1, 5.0f},  {0x16c, -1, 5.0f}, {0x189, -1, 20.0f}, {0x18a, -1, 3.0f},
    {0x18b, -1, 3.0f},  {0x070, -1, 3.0f}, {0x071, -1, 3.0f}, {0x072, -1, 3.0f}, {0x80c, -1, 10.0f},
    {0x80d, -1, 10.0f}, {0x80e, -1, 10.0f}, {0x010, -1, 3.0f},
};
// em0101's mesh groups 0-3.
constexpr int kEm0101Groups[4][4] = {{0, 1, 2, -1}, {0, 1, 3, 4}, {1, 4, 5, 6}, {1, 4, 7, -1}};
// em00b7's mesh groups 0-4.
constexpr int kPieceGroups[5][4] = {{0, 1, 2, -1}, {0, 1, 3, 4}, {0, 3, 4, -1}, {0, 3, 5, -1}, {0, 1, 4, -1}};

// The row index is the group number and -1 pads short rows: row 3 of em0101's table, {1, 4, 7,
// -1}, puts meshes 1, 4 and 7 into group 3. An object without a mesh control is left alone.
template <std::size_t G, std::size_t M>
void AddGroups(cMeshCtrl* ctrl, const cModel& model, const int (&groups)[G][M])
{
    if (ctrl == nullptr)
        return;
    for (std::size_t g = 0; g < G; ++g)
        for (int m : groups[g])
            if (m >= 0)
                ctrl->Add(model, static_cast<int>(g), m);
}

template <typename T>
void DrainInto(T& part)
{
    ObjCommandQueue::Drain(
        part,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            // The cast relies on Drain handing back the object it was given, which is why T must
            // be the part's own class.
            static_cast<T&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
}

} // namespace em0101Parts

namespace pt = em0101Parts;

// ---- the attached pieces' common frame

void SmallPart::InitDrawing(cGameObj& part)
{
    part.SetDrawLayer(8);
    part.SetSortKey(8);
    part.SetMeshFlag2(1);
    part.SetBatchValue(1);
}

// The link may overwrite the part's time scale while following, so it is saved first. em0101
// passes true to keep the scale of its own handle; the other parts pass false and take what the
// link leaves.
int SmallPart::Follow(cEnemyPart& part, bool ownTimeScale)
{
    const float own = part.timeScale;
    const int follows = part.link.Follow(part);
    if (ownTimeScale)
        part.timeScale = own;
    return follows;
}

bool SmallPart::EventPlays()
{
    return GameFlags::Test(pt::kEventWord, pt::kEventKind0);
}

// ---- em0101

em0101::em0101(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

const MotionNames& em0101::Motions()
{
    // A function static: built on the first call and shared by all em0101 objects.
    static const MotionNames names("em0101.dat", "em0101", "em0101");
    return names;
}

em0101::cRow em0101::RowOf(int n)
{
    // A number out of range yields a default row instead of a read past the table.
    return n >= 0 && n < kMotions ? pt::kEm0101Rows[n] : cRow{};
}

void em0101::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    // The handle holds a plain cObj, so the cast finds the cGameObj in it; an empty handle gives
    // null and is skipped like a retired piece.
    if (auto* p = dynamic_cast<cGameObj*>(piece.Get()); p != nullptr && !p->IsRetired())
        p->SetMeshFloatPair(a, b);
}

void em0101::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    if (auto* p = dynamic_cast<cGameObj*>(piece.Get()); p != nullptr && !p->IsRetired())
        p->SetSortKeyForced(v);
}

int em0101::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0101", "em0101.dat\\em0101.wmb", "em0101.dat\\em0101.wtb") == 0)
        return 0;
    // The groups are made of the model's meshes, so this has to follow the load.
    SetupMeshGroups();
    if (const MotFile m = Motions().NeedMotion(0x000))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    // One frame is run before UpdateMatrices so that the first matrices already carry the idle
    // pose. A missing motion does not fail Init; a missing model does.
    motion.Update();
    currentMotion = 0;
    motionEnded = 0;
    damageState = 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SmallPart::InitDrawing(*this);
    return 1;
}

void em0101::CreateChildren()
{
    ObjSpawnInfo record;
    record.angles[0] = kPieceTilt;
    // The flag is tested before the static_cast below, since Create returns a plain cObj and may
    // return null.
    if (cObj* o = ObjManager::Create(kEm0107, &record, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* p = static_cast<cGameObj*>(o);
        // A cEnemyPart is attached through its link, because its own Follow and its parent lookup
        // for the time scale go through that link; other objects are tied straight to the bone.
        if (auto* own = dynamic_cast<cEnemyPart*>(o))
            own->link.Attach(this, kPieceBone);
        else
            p->AttachToBone(this, kPieceBone);
        piece.Set(p);
    }
    SetMeshFlag10(1);
}

// The piece is retired before em0101 itself is released, and the handle is cleared so that a
// second Release finds nothing to retire.
void em0101::Release()
{
    if (cObj* p = piece.Get(); p != nullptr && !p->IsRetired()) {
        p->Deactivate();
        p->Retire();
    }
    piece.Clear();
    cEnemyObj::Release();
}

void em0101::Disable()
{
    flags.fetch_or(kFlagDisabled);
    if (cObj* p = piece.Get(); p != nullptr && !p->IsRetired())
        p->Disable();
}

void em0101::Enable()
{
    flags.fetch_and(~kFlagDisabled);
    if (cObj* p = piece.Get(); p != nullptr && !p->IsRetired())
        p->Enable();
}

int em0101::PlayMotion(int n)
{
    if (n < 0 || n >= kMotions)
        return 0;
    // The hit reaction may start only from the idle (0) or restart itself, so it never cuts off an
    // ordered motion such as 9.
    if (n == kHitReaction && currentMotion != 0 && currentMotion != kHitReaction)
        return 0;
    const cRow row = RowOf(n);
    const MotFile m = Motions().NeedMotion(row.number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    // k below 0 means the motion has no sequence. Motions 5 and 6 share file 16b and differ only
    // in that 6 asks for sequence 1; if it is not found, the motion plays plain.
    const void* seq = row.k >= 0 ? Motions().FindSequence(row.number, row.k, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, row.blend, 0.0f, timeScale, pt::kPlayFlags, 0);
    else
        motion.Play(m, row.blend, 0.0f, timeScale, pt::kPlayFlags, 0);
    currentMotion = n;
    motionEnded = 0;
    return 1;
}

void em0101::SetDamageState(int n)
{
    // State 3 is refused here because it is reached through SetBrokenState, which also puts the
    // piece on stand-by.
    if (n != 1 && n != 2)
        return;
    damageState = n;
    EspManager::CallEffectOnObject(pt::kBossBank, pt::kDamageEffect, &timeScaleHandle, this, -1, nullptr, 0);
    // State 1 raises the piece's group 2 and state 2 its group 3. em0101's own meshes change
    // later, in ApplyMeshState.
    ObjCommandQueue::Push(piece.Get(), n == 1 ? em00b7::kCommandGroup2 : em00b7::kCommandGroup3, 1);
}

void em0101::SetBrokenState()
{
    damageState = 3;
    // Called before the stand-by order is pushed, so that the piece's group 3 order goes into the
    // queue ahead of it.
    ApplyMeshState();
    ObjCommandQueue::Push(piece.Get(), em00b7::kCommandStandBy, 1);
}

void em0101::MarkFinalPhase()
{
    ObjCommandQueue::Push(piece.Get(), em00b7::kCommandGroup1, 1);
}

void em0101::SetupMeshGroups()
{
    pt::AddGroups(meshCtrl_, *this, pt::kEm0101Groups);
}

void em0101::ApplyMeshState()
{
    // Told once: a piece on stand-by takes no orders.
    if (damageState == 3 && brokenSent == 0) {
        // PostUpdate comes through here each frame; without brokenSent the order would be pushed
        // again every time.
        ObjCommandQueue::Push(piece.Get(), em00b7::kCommandGroup3, 1);
        brokenSent = 1;
    }
    if (meshCtrl_ == nullptr)
        return;
    meshCtrl_->Select(MeshGroup());
    meshCtrl_->Apply();
}

void em0101::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        PlayMotion(value);
    else if (command == kCommandDamageState)
        SetDamageState(value);
    else if (command == kCommandMarkFinal)
        MarkFinalPhase();
}

// em0101::Update: the boss's orders, its own time scale, the idle after
// the motions that end in it, one motion frame.
void em0101::Update()
{
    // Drained before the end check below: a new motion clears motionEnded, so an order arriving
    // just after a motion ended is not replaced by the idle.
    pt::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // motionEnded was stored by the last Update, so the idle starts one frame after the end.
    // Motions not listed here stay current until another order comes.
    if (motionEnded != 0 && (currentMotion == 1 || currentMotion == 2 || currentMotion == 13 || currentMotion == 16)) {
        if (const MotFile m = Motions().NeedMotion(0x000))
            motion.Play(m, 5.0f, 0.0f, timeScale, pt::kPlayFlags, 0);
        currentMotion = 0;
    }
    motionEnded = motion.Update() != 0 ? 1 : 0;
}

void em0101::PostUpdate()
{
    // While the event plays the part is deactivated and returns early, leaving its matrices as
    // they were. An object with another id that runs this code carries on.
    if (objId == kId && SmallPart::EventPlays()) {
        Deactivate();
        return;
    }
    // Matrices are rebuilt only after the follow, or they would show the parent's position of the
    // frame before.
    SmallPart::Follow(*this, true);
    UpdateMatrices();
    ApplyMeshState();
}

// ---- em0104

em0104::em0104(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

const MotionNames& em0104::Motions()
{
    static const MotionNames names("em0104.dat", "em0104", "em0104");
    return names;
}

em0104::cRow em0104::RowOf(int n)
{
    // Fields in order: motion number, sequence (-1 for none), blend, play flags and the two layer
    // motions. Number -1 marks an entry that plays nothing, as 15 and 16 do.
    static constexpr cRow kRows[kMotions] = {
        {0x000}, {0x061}, {0x020, 0}, {0x021, 0}, {0x022, 0}, {0x026, 0}, {0x027}, {0x028}, {0x029}, {0x02a},
        {0x168}, {0x168, 1}, {0x174}, {0x174, 1}, {0x053}, {-1}, {-1},
        {0x180, -1, 20.0f, 0, 0x183, 0x186}, {0x180, 1, 20.0f, 0, 0x183, 0x186},
        {0x181, -1, 20.0f, 0, 0x184, 0x187}, {0x182, -1, 20.0f, 0, 0x185, 0x188},
        {0x189}, {0x18a, -1, 3.0f}, {0x18b, -1, 3.0f}, {0x102, -1, 3.0f, 2}, {0x102, -1, 3.0f},
        {0x103, -1, 3.0f, 2}, {0x103, -1, 3.0f}, {0x070, -1, 3.0f}, {0x071, -1, 3.0f}, {0x072, -1, 3.0f},
        {0x073, -1, 3.0f}, {0x074, -1, 3.0f}, {0x310, -1, 0.0f}, {0x311, -1, 0.0f}, {0x312, -1, 0.0f},
        {0x313, -1, 0.0f}, {0x314, -1, 0.0f},
    };
    return n >= 0 && n < kMotions ? kRows[n] : cRow{};
}

// The follow-up of an ended motion; -1 means stay on it. So 28 and 29 hold until the boss orders
// the next stage of its stagger, while 30, the rise, goes back to 0.
int em0104::NextAfterEnd(int n)
{
    switch (n) {
    case 0: case 1: case 3: case 5: case 6: case 7: case 8: case 15: case 28: case 29: case 31: case 32:
        return -1;
    case 2: case 10: case 11: case 14: case 16:
        return 3;
    default:
        return 0;
    }
}

int em0104::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0104", "em0104.dat\\em0104.wmb", "em0104.dat\\em0104.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    if (const MotFile m = Motions().NeedMotion(0x000))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    // The pose is advanced here after the matrices were built; PostUpdate builds them again.
    motion.Update();
    currentMotion = 0;
    motionEnded = 0;
    hidden = 0;
    sweepBlend = 0.0f;
    // Bones 0 and 5 land on the boss's 39 and 41 in the boss's PostUpdate.
    copyBack = kBossBones;
    SmallPart::InitDrawing(*this);
    return 1;
}

int em0104::PlayMotion(int n)
{
    if (n < 0 || n >= kMotions)
        return 0;
    // A new motion starts without sweep until the next blend order, so no old value leans the new
    // layers.
    sweepBlend = 0.0f;
    const cRow row = RowOf(n);
    int played = 0;
    if (row.number >= 0) {
        if (const MotFile m = Motions().NeedMotion(row.number)) {
            std::uint32_t seqSize = 0;
            const void* seq = row.k >= 0 ? Motions().FindSequence(row.number, row.k, &seqSize) : nullptr;
            if (seq != nullptr)
                motion.PlaySeq(m, seq, seqSize, row.blend, 0.0f, timeScale, row.flags, 0);
            else
                motion.Play(m, row.blend, 0.0f, timeScale, row.flags, 0);
            // The layers are dropped together with the pointers to them, since Update writes
            // weights through sweepA and sweepB. Only rows 17 to 20 name layer motions and get new
            // ones.
            motion.ResetLayers();
            sweepA = sweepB = nullptr;
            if (row.layerA != 0) {
                sweepA = motion.AddLayer(Motions().FindMotion(row.layerA), 0.0f, 0);
                sweepB = motion.AddLayer(Motions().FindMotion(row.layerB), 0.0f, 0);
            }
            played = 1;
        }
    }
    // Recorded even when nothing was played, unlike em0101. Order 16 has no file, so the running
    // motion goes on, and when it ends NextAfterEnd(16) leads to 3.
    currentMotion = n;
    motionEnded = 0;
    return played;
}

void em0104::Show()
{
    ShowAllMeshes();
    hidden = 0;
    ShowMesh(2);
    ShowMesh(3);
}

void em0104::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // The blend travels as the bits of a float inside the integer value: 0x3F800000 arrives as
    // 1.0. The sender has to pack it the same way, not convert it.
    if (command == kCommandMotion)
        PlayMotion(value);
    else if (command == kCommandSweepBlend)
        sweepBlend = std::bit_cast<float>(value);
    else if (command == kCommandShow)
        Show();
}

// em0104::Update: the boss's orders, the parent's time scale, the sweep
// layers' weights, the motion after an ended one, one motion frame.
void em0104::Update()
{
    pt::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    // With a parent the part runs at the parent's time scale; its own handle counts only when it
    // is unattached.
    if (cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
    motion.SetSpeed(timeScale);
    // The sign chooses the layer and the size its weight: -0.5 gives A 0.5 and B 0, 0.5 gives A 0
    // and B 0.5, and 0 leaves both without weight.
    if (currentMotion >= 17 && currentMotion <= 20) {
        const float w = sweepBlend;
        if (sweepA != nullptr)
            sweepA->weight = w > 0.0f ? 0.0f : -w;
        if (sweepB != nullptr)
            sweepB->weight = w > 0.0f ? w : 0.0f;
    }
    // Runs after the weights and before the motion frame, so the follow-up motion gets its first
    // frame in this same call.
    if (motionEnded != 0)
        if (const int next = NextAfterEnd(currentMotion); next >= 0)
            PlayMotion(next);
    motionEnded = motion.Update() != 0 ? 1 : 0;
}

void em0104::PostUpdate()
{
    if (objId == kId && SmallPart::EventPlays()) {
        Deactivate();
        return;
    }
    SmallPart::Follow(*this, false);
    UpdateMatrices();
}

// ---- em0105

em0105::em0105(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage) {}

int em0105::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0105", "em0105.dat\\em0105.wmb", "em0105.dat\\em0105.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    std::uint32_t size = 0;
    // Cloth is optional: without the member or its file Init still succeeds, and UpdateCloth
    // checks clothLoaded before it simulates.
    if (auto* c = static_cast<cCloth*>(Member(ObjMem::Cloth, 0)))
        if (const void* clp = FindFile("em0105.dat\\em0105_0_0.clp", &size))
            clothLoaded = c->LoadClp(clp, size, this, this, 0.5f) != 0 ? 1 : 0;
    SmallPart::InitDrawing(*this);
    hide = 0;
    return 1;
}

void em0105::Update()
{
    pt::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
}

void em0105::PostUpdate()
{
    SmallPart::Follow(*this, false);
    UpdateMatrices();
    // Asked again each frame while hide is set, and only after the follow, so the part is already
    // in place when it is shown again.
    if (hide != 0)
        Deactivate();
}

void em0105::UpdateCloth()
{
    // The pause is tested here because the cloth is stepped apart from Update; otherwise it would
    // go on swinging while the enemies stand still.
    if (clothLoaded == 0 || GameFlags::Test(pt::kPauseWord, pt::kEnemyPause))
        return;
    if (auto* c = static_cast<cCloth*>(Member(ObjMem::Cloth, 0)))
        c->Simulate(timeScale);
}

void em0105::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandHide)
        hide = value != 0 ? 1 : 0;
}

// ---- em0106

em0106::em0106(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cSpawnedEnemy>(cls, storage) {}

int em0106::GroundUnder(const D3DXVECTOR4& root, D3DXVECTOR4* at)
{
    // The segment starts 1 unit above the root so that a floor right at the feet is still crossed,
    // and ends 20 below: from a root at y 5 it runs from 6 down to -15.
    const D3DXVECTOR4 from(root.x, root.y + 1.0f, root.z, 1.0f), to(root.x, root.y - 20.0f, root.z, 1.0f);
    D3DXVECTOR4 hit = to;
    // On a miss the caller's point is left unwritten, so it may be used only when the result is
    // not 0.
    if (ColQueryThreadSegmentPos(&hit, from, to, 0, 0, nullptr) == 0)
        return 0;
    *at = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    return 1;
}

int em0106::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "em0106", "em0106.dat\\em0106.wmb", "em0106.dat\\em0106.wtb") == 0)
        return 0;
    SetAllBoneFlags(1);
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(8);
    SetSortKey(8);
    SetCenterBone(pt::kEm0106CentreBone);
    SetMeshFlag8(0);
    if (gPlayer != nullptr) {
        D3DXVECTOR4 at;
        // With no ground in range the object keeps its spawn position and rotation, though the
        // player's ground data is still copied. The inverse must be rebuilt whenever the rotation
        // is replaced.
        if (GroundUnder(gPlayer->Position(), &at) != 0) {
            Position() = at;
            SetRotationMatrix(gPlayer->RotationMatrix());
            RebuildInverseRotation();
        }
        CopyGround(gPlayer);
    }
    if (const MotFile m = Motions().NeedMotion(0x000))
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    motion.Update();
    UpdateMatrices();
    OnMoveObjList::Add(this, 1, 1);
    flags.fetch_and(~kFlagBodyPush);
    seqAttackBlock = 0;
    countdown = 0.0f;
    return 1;
}

const MotionNames& em0106::Motions()
{
    static const MotionNames names("em0106.dat", "em0106", "em0106");
    return names;
}

void em0106::Update()
{
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Step 0 restarts the motion of Init, now with the sequence that drives the attack windows;
    // step 1 plays it out, step 2 sets the countdown, and from then on the object stays hidden
    // until it retires.
    switch (step) {
    case 0: {
        // Difficulties 3 and 4 take sequence 1 and effect 96, the others sequence 0 and effect 60.
        const bool hard = gGameProgress.difficulty == 3 || gGameProgress.difficulty == 4;
        if (const MotFile m = Motions().NeedMotion(0x000)) {
            std::uint32_t size = 0;
            if (const void* seq = Motions().FindSequence(0x000, hard ? 1 : 0, &size))
                motion.PlaySeq(m, seq, size, 0.0f, 0.0f, 1.0f, 0, 0);
            else
                motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        }
        EspManager::CallEffectOnObject(pt::kBossBank, hard ? 96 : 60, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        break;
    }
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        countdown = kVanishFrames;
        step = 3;
        break;
    default:
        Deactivate();
        // Counts by the global scale, not the object's own, so slowing this object does not delay
        // its retirement.
        countdown -= GlobalTimeScaleHandles[0].GetScale();
        if (countdown <= 0.0f)
            Retire();
        break;
    }
    // The countdown above may just have retired the object, in which case no more sequence events
    // are fired.
    if (!IsRetired())
        ObjFireSeqEvents(*this);
    if (motion.seq.TestFlagA(25) != 0)
        SetPadVibration(0, 0.5f, 0.5f, 2, 0);
    if (motion.seq.TestFlagA(26) != 0)
        SetPadVibration(0, 0.2f, 0.2f, 2, 0);
}

void em0106::PostUpdate()
{
    // The matrices come first so that the volumes are built from this frame's bones.
    UpdateMatrices();
    BuildSeqAttacks();
}

// The ten window volumes: kind 1 362, 2 404, 3 401 (power 0), any other
// 331, power 120; none at a time scale of 0.01 or less.
int em0106::BuildSeqAttacks()
{
    static constexpr AttackKindRow kRows[] = {{331, false}, {362, false}, {404, false}, {401, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    // seqAttackBlock is handed on with the frame; Init clears it, so a fresh object starts
    // unblocked.
    const cSeqAttackFrame frame{0, 0.0f, -1, false, seqAttackBlock != 0};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kKinds, frame, [this](int i) -> cAtHit& {
        return *static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    });
    // Power is written after the build, over the volumes it returned: a window of kind 3 gets 0
    // and the rest 120.
    for (int i = 0; i < n; ++i)
        if (auto* a = static_cast<cAtHit*>(Member(ObjMem::AtHit, i)))
            a->power = seqWindows[i].kind == 3 ? 0 : 120;
    return n;
}

// ---- em00b7 / em0107

em00b7::em00b7(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyPart>(cls, storage)
{
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
}

int em00b7::Init()
{
    // One class serves two ids, and the id picks the name from which both file paths are made,
    // such as em0107.dat\em0107.wmb. Any other id loads no model here but is still set up.
    const char* name = objId == kId ? "em00b7" : objId == kIdEm0107 ? "em0107" : nullptr;
    if (name != nullptr) {
        char model[32], textures[32];
        std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", name, name);
        std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", name, name);
        if (FamilyBody::LoadModelOnly(*this, name, model, textures) == 0)
            return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    groupWord[0] = groupWord[1] = groupWord[2] = 0;
    standBy = 0;
    pt::AddGroups(meshCtrl_, *this, pt::kPieceGroups);
    SmallPart::InitDrawing(*this);
    return 1;
}

int em00b7::MeshGroup() const
{
    int g = 0;
    // The highest raised word wins, since later ones overwrite g: with words 0 and 2 set the
    // result is 3, and with none set it is 0. Lower words may therefore stay raised as damage
    // grows.
    for (int i = 0; i < 3; ++i)
        if (groupWord[i] != 0)
            g = i + 1;
    // The object with em00b7's own id shows group 4 whatever its words say; only the other id
    // reacts to the group orders.
    if (objId == kId)
        g = 4;
    return g;
}

void em00b7::ApplyCommand(std::int32_t command, std::int32_t value)
{
    // The three group commands are consecutive numbers, so the difference is an index from 0 to 2;
    // their order in the enum must stay as it is. A value of 0 lowers the word again.
    if (command >= kCommandGroup1 && command <= kCommandGroup3)
        groupWord[command - kCommandGroup1] = value != 0 ? 1 : 0;
    else if (command == kCommandStandBy)
        standBy = value != 0 ? 1 : 0;
}

void em00b7::Update()
{
    pt::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    if (cGameObj* parent = link.Parent())
        timeScale = parent->timeScale;
}

void em00b7::PostUpdate()
{
    SmallPart::Follow(*this, false);
    UpdateMatrices();
    if (meshCtrl_ != nullptr) {
        meshCtrl_->Select(MeshGroup());
        meshCtrl_->Apply();
    }
    // Stand-by hides the piece after it has followed and chosen its meshes, and is applied anew
    // each frame until a stand-by order with value 0 lifts it.
    if (standBy != 0)
        Deactivate();
}

em0105* AsEm0105(cObj* object)
{
    return ObjCastAs<em0105>(object);
}

em0106* AsEm0106(cObj* object)
{
    return ObjCastAs<em0106>(object);
}

em0101* AsEm0101(cObj* object)
{
    return ObjCastAs<em0101>(object);
}

em0104* AsEm0104(cObj* object)
{
    return ObjCastAs<em0104>(object);
}

em00b7* AsEm00b7(cObj* object)
{
    return ObjCastAs<em00b7>(object);
}
