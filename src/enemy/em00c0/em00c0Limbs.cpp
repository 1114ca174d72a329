// em00c0's limbs em00c1 and em00c2 (a motion by the body's command, the
// capsules and spheres sized by the body's scale) and its skin em00c5
// (the body's bones, ten spheres and effects by the player's distance).

#include "enemy/em00c0.h"

#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <atomic>
#include <cstdio>

namespace em00c0Limbs {

// Drives the two limbs and the skin that hang on the body through their links. A limb turns each
// queued command into a table row, and the row into a motion with an optional sequence and an
// optional added layer. Update takes the commands, follows the parent and advances the motion;
// PostUpdate then refreshes the matrices and places the attack volumes from them. The skin has the
// same two phases, but copies its bones from the parent and switches an effect per bone as the
// player nears or leaves. The same scene flag halts both phases of both classes.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;

// While this holds, Update returns before draining the command queue, so no limb command is
// carried out during a freeze.
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// A run of commands with one row.
struct cRun {
    // Both ends are inclusive and a byte wide, so a row can serve commands 0 to 255 only.
    std::uint8_t first, last;
    em00c1::cRow row;
};
// Motion sets: 1 em0201 (em00c1.dat), 2 em0202 (em00c2.dat). Sequence sets:
// 1 em00c1.dat\em00c1, 2 em00c1.dat\em0201, 3 em00c2.dat\em00c2, 4
// em00c2.dat\em0202.
constexpr cRun kLimbA[] = {
    {1, 1, {1, 0x003, 10, 0, 0, 0, 0, 0}},   {2, 2, {1, 0x007, 10, 0, 0, 0, 0, 0}},
    {3, 3, {2, 0x007, 10, 2, 0, 0, 0, 0}},   {4, 4, {1, 0x008, 10, 0, 0, 0, 0, 0}},
    {5, 5, {2, 0x008, 10, 2, 0, 0, 0, 0}},   {6, 6, {1, 0x017, 10, 0, 1, 0, 0, 0}},
    {12, 12, {1, 0x017, 10, 0, 1, 0, 0, 0}}, {7, 7, {2, 0x017, 10, 2, 1, 0, 0, 0}},
    {8, 8, {1, 0x032, 10, 0, 2, 0, 0, 0}},   {9, 9, {2, 0x032, 10, 2, 0, 0, 0, 0}},
    {10, 10, {1, 0x02e, 0, 0, 1, 0, 0, 0}},  {11, 11, {1, 0x030, 0, 0, 1, 0, 0, 0}},
    {13, 13, {2, 0x017, 10, 2, 0, 0, 0, 0}}, {14, 14, {1, 0x026, 10, 0, 0, 0, 0, 0}},
    {15, 15, {2, 0x026, 10, 2, 0, 0, 0, 0}}, {16, 16, {1, 0x019, 10, 0, 0, 0, 0, 0}},
    {17, 17, {1, 0x01a, 10, 0, 0, 0, 0, 0}}, {18, 18, {1, 0x034, 10, 0, 1, 0, 0, 0}},
    {19, 19, {2, 0x034, 10, 2, 3, 0, 0, 0}}, {20, 20, {1, 0x020, 10, 0, 0, 0, 0, 0}},
    {21, 21, {1, 0x021, 10, 0, 0, 0, 0, 0}}, {22, 22, {1, 0x024, 10, 0, 0, 1, 0x025, 0}},
    {23, 23, {2, 0x024, 10, 2, 0, 0, 0, 0}}, {24, 24, {1, 0x029, 10, 0, 0, 0, 0, 0}},
    {25, 25, {1, 0x029, 10, 2, 0, 0, 0, 0}}, {26, 26, {1, 0x02a, 10, 0, 0, 0, 0, 0}},
    {27, 27, {1, 0x02a, 10, 2, 0, 0, 0, 0}}, {28, 28, {1, 0x022, 10, 0, 2, 0, 0, 0}},
    {29, 29, {1, 0x012, 10, 0, 0, 0, 0, 0}}, {30, 30, {1, 0x014, 10, 0, 0, 0, 0, 0}},
    {31, 31, {2, 0x012, 10, 2, 0, 2, 0x013, 0}}, {32, 32, {2, 0x014, 10, 2, 0, 2, 0x015, 0}},
    {33, 33, {1, 0x050, 0, 0, 0, 0, 0, 0}},  {34, 34, {1, 0x051, 0, 0, 0, 0, 0, 0}},
    {35, 35, {1, 0x052, 0, 0, 0, 0, 0, 0}},  {36, 36, {1, 0x053, 0, 0, 0, 0, 0, 0}},
    {37, 37, {1, 0x05c, 0, 0, 0, 0, 0, 0}},  {38, 38, {1, 0x05d, 0, 0, 0, 0, 0, 0}},
    {39, 41, {1, 0x035, 0, 0, 2, 0, 0, 0}},  {42, 42, {1, 0x054, 0, 0, 0, 0, 0, 0}},
    {43, 43, {1, 0x055, 0, 0, 0, 0, 0, 0}},  {44, 44, {1, 0x056, 0, 0, 0, 0, 0, 0}},
    {45, 45, {1, 0x057, 0, 0, 0, 0, 0, 0}},  {46, 46, {1, 0x058, 0, 0, 0, 0, 0, 0}},
    {47, 47, {1, 0x059, 0, 0, 0, 0, 0, 0}},  {48, 48, {1, 0x05a, 0, 0, 0, 0, 0, 0}},
    {49, 49, {1, 0x01d, 10, 0, 0, 0, 0, 0}}, {50, 50, {2, 0x01d, 10, 2, 0, 0, 0, 0}},
    {51, 51, {1, 0x01f, 10, 0, 0, 0, 0, 0}}, {52, 52, {1, 0x100, 10, 0, 0, 0, 0, 0}},
    {53, 53, {1, 0x102, 10, 0, 0, 0, 0, 0}}, {54, 54, {1, 0x103, 10, 0, 0, 0, 0, 0}},
    {55, 55, {2, 0x100, 10, 2, 0, 0, 0, 0}}, {56, 56, {2, 0x102, 10, 2, 0, 0, 0, 0}},
    {57, 57, {2, 0x103, 10, 2, 0, 0, 0, 0}}, {58, 58, {1, 0x002, 0, 0, 0, 0, 0, 0}},
    {75, 75, {1, 0x10a, 0, 0, 0, 0, 0, 0}},  {76, 76, {1, 0x10b, 0, 0, 0, 0, 0, 0}},
    {77, 77, {1, 0x10c, 0, 0, 0, 0, 0, 0}},  {78, 78, {1, 0x10d, 0, 0, 0, 0, 0, 0}},
    {79, 79, {1, 0x062, 0, 0, 0, 0, 0, 0}},
};
// Played for commands that no run of kLimbA covers: 0, 59 to 74, and 80 upwards.
constexpr em00c1::cRow kRestA{1, 0x001, 10, 0, 0, 0, 0, 0};

// A command number need not mean the same motion for both limbs: 0x050 is command 36 here but 33
// in kLimbA. A change in one table therefore has to be checked against the other, and against
// whoever sends the command. Rows may borrow from the other limb's set, as command 3 does with
// motion 0x007 of set 1.
constexpr cRun kLimbB[] = {
    {1, 1, {2, 0x003, 10, 0, 0, 0, 0, 0}},   {2, 2, {2, 0x007, 10, 0, 0, 0, 0, 0}},
    {3, 3, {1, 0x007, 10, 2, 0, 0, 0, 0}},   {4, 4, {2, 0x008, 10, 0, 0, 0, 0, 0}},
    {5, 5, {1, 0x008, 10, 2, 0, 0, 0, 0}},   {6, 6, {2, 0x017, 10, 0, 0, 0, 0, 0}},
    {12, 12, {2, 0x017, 10, 0, 0, 0, 0, 0}}, {16, 17, {2, 0x017, 10, 0, 0, 0, 0, 0}},
    {7, 7, {1, 0x017, 10, 2, 0, 0, 0, 0}},   {13, 13, {1, 0x017, 10, 2, 0, 0, 0, 0}},
    {8, 8, {2, 0x032, 10, 0, 0, 0, 0, 0}},   {9, 9, {1, 0x032, 10, 2, 2, 0, 0, 0}},
    {10, 10, {2, 0x02e, 0, 0, 3, 0, 0, 0}},  {11, 11, {2, 0x030, 0, 0, 0, 0, 0, 0}},
    {14, 14, {2, 0x026, 10, 0, 0, 0, 0, 0}}, {15, 15, {1, 0x026, 10, 2, 0, 0, 0, 0}},
    {18, 18, {2, 0x034, 10, 0, 3, 0, 0, 0}}, {19, 19, {1, 0x034, 10, 2, 1, 0, 0, 0}},
    {20, 20, {2, 0x020, 10, 0, 0, 0, 0, 0}}, {21, 21, {2, 0x021, 10, 0, 0, 0, 0, 0}},
    {22, 22, {2, 0x024, 10, 0, 0, 0, 0, 0}}, {23, 23, {1, 0x024, 10, 2, 0, 1, 0x025, 0}},
    {24, 24, {1, 0x029, 10, 0, 0, 0, 0, 0}}, {25, 25, {1, 0x029, 10, 2, 0, 0, 0, 0}},
    {26, 26, {1, 0x02a, 10, 0, 0, 0, 0, 0}}, {27, 27, {1, 0x02a, 10, 2, 0, 0, 0, 0}},
    {28, 28, {2, 0x022, 10, 0, 0, 0, 0, 0}}, {29, 29, {2, 0x012, 10, 0, 0, 2, 0x013, 0}},
    {30, 30, {2, 0x014, 10, 0, 0, 2, 0x015, 0}}, {31, 31, {1, 0x012, 10, 2, 0, 0, 0, 0}},
    {32, 32, {1, 0x014, 10, 2, 0, 0, 0, 0}}, {33, 33, {2, 0x01d, 10, 0, 0, 0, 0, 0}},
    {34, 34, {1, 0x01d, 10, 2, 0, 0, 0, 0}}, {35, 35, {2, 0x01f, 10, 0, 0, 0, 0, 0}},
    {36, 36, {2, 0x050, 0, 0, 0, 0, 0, 0}},  {37, 37, {2, 0x051, 0, 0, 0, 0, 0, 0}},
    {38, 38, {2, 0x052, 0, 0, 0, 0, 0, 0}},  {39, 39, {2, 0x053, 0, 0, 0, 0, 0, 0}},
    {40, 40, {2, 0x05c, 0, 0, 0, 0, 0, 0}},  {41, 41, {2, 0x05d, 0, 0, 0, 0, 0, 0}},
    {42, 44, {2, 0x035, 0, 0, 4, 0, 0, 0}},  {45, 45, {2, 0x054, 0, 0, 0, 0, 0, 0}},
    {46, 46, {2, 0x055, 0, 0, 0, 0, 0, 0}},  {47, 47, {2, 0x056, 0, 0, 0, 0, 0, 0}},
    {48, 48, {2, 0x057, 0, 0, 0, 0, 0, 0}},  {49, 49, {2, 0x058, 0, 0, 0, 0, 0, 0}},
    {50, 50, {2, 0x059, 0, 0, 0, 0, 0, 0}},  {51, 51, {2, 0x100, 10, 0, 0, 0, 0, 0}},
    {52, 52, {2, 0x102, 10, 0, 0, 0, 0, 0}}, {53, 53, {2, 0x103, 10, 0, 0, 0, 0, 0}},
    {54, 54, {1, 0x100, 10, 2, 0, 0, 0, 0}}, {55, 55, {1, 0x102, 10, 2, 0, 0, 0, 0}},
    {56, 56, {1, 0x103, 10, 2, 0, 0, 0, 0}}, {57, 57, {2, 0x002, 0, 0, 0, 0, 0, 0}},
    {74, 74, {2, 0x02b, 0, 0, 0, 0, 0, 185}}, {75, 75, {2, 0x05a, 0, 0, 0, 0, 0, 0}},
    {76, 76, {2, 0x10a, 0, 0, 0, 0, 0, 0}},  {77, 77, {2, 0x10b, 0, 0, 0, 0, 0, 0}},
    {78, 78, {2, 0x10c, 0, 0, 0, 0, 0, 0}},  {79, 79, {2, 0x10d, 0, 0, 0, 0, 0, 0}},
    {80, 80, {2, 0x062, 0, 0, 0, 0, 0, 0}},
};
// Played for commands that no run of kLimbB covers: 0, 58 to 73, and 81 upwards.
constexpr em00c1::cRow kRestB{2, 0x001, 10, 0, 0, 0, 0, 0};

// Shared by all limbs, so the layer message in PlayMotion is printed once per run of the program.
std::atomic<bool> gWeightReported{false};

} // namespace em00c0Limbs

namespace li = em00c0Limbs;

// The command is compared unsigned: a negative one is outside the table
// like one past its end and plays the rest row.
const em00c1::cRow& em00c1::RowOf(int limb, int command)
{
    // As unsigned, -1 becomes 4294967295, far above any run's last command.
    const auto c = static_cast<unsigned>(command);
    if (limb == 0) {
        for (const li::cRun& r : li::kLimbA)
            if (c >= r.first && c <= r.last)
                return r.row;
        return li::kRestA;
    }
    // Any limb number other than 0 uses this table. The returned reference stays valid, as the
    // rows have static storage.
    for (const li::cRun& r : li::kLimbB)
        if (c >= r.first && c <= r.last)
            return r.row;
    return li::kRestB;
}

bool em00c1::Layered(int limb, int command)
{
    return RowOf(limb, command).layer != 0;
}

// Any number but 2 gives the first set, so a row without a layer, whose layerSet is 0, would also
// resolve to it; PlayMotion tests the layer before asking.
const MotionNames& em00c1::MotionSet(int set)
{
    static const MotionNames a("em00c1.dat", "em0201", "em00c1");
    static const MotionNames b("em00c2.dat", "em0202", "em00c2");
    return set == 2 ? b : a;
}

// Null for 0 or an unknown number, which PlayMotion takes as a motion without a sequence. Sets 1
// and 2 share their pack and motion names and differ only in the last name, as do 3 and 4.
const MotionNames* em00c1::SequenceSet(int set)
{
    static const MotionNames s1("em00c1.dat", "em0201", "em00c1");
    static const MotionNames s2("em00c1.dat", "em0201", "em0201");
    static const MotionNames s3("em00c2.dat", "em0202", "em00c2");
    static const MotionNames s4("em00c2.dat", "em0202", "em0202");
    switch (set) {
    case 1:
        return &s1;
    case 2:
        return &s2;
    case 3:
        return &s3;
    case 4:
        return &s4;
    default:
        return nullptr;
    }
}

// em00c1::Init (em00c2 the same with its own pack). Out: the model, the
// rest motion, targeting and 1000 hit points; 0 when the model or the
// motion layers do not load.
int em00c1::Init()
{
    const char* name = Limb() == 0 ? "em00c1" : "em00c2";
    char model[48], textures[48];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", name, name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", name, name);
    if (FamilyBody::LoadModelAndLayers(*this, name, model, textures) == 0)
        return 0;
    FindMembers(*this, ObjMem::DmgWk, records_);
    FindMembers(*this, ObjMem::AtHit, attacks_);
    UpdateMatrices();
    // Set before PlayMotion, which hands timeScale to the motion it starts.
    timeScale = timeScaleHandle.SetChannel(2);
    // Command 0 is in neither table, so this starts the limb's rest row.
    PlayMotion(0);
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    // Includes bit 0x08, the one kCommandTargetable sets and clears in Update, so that bit starts
    // set.
    flags.fetch_or(0x28);
    stance = 0;
    TargetManager::Add(this);
    // Bone 25 is what SelectLockOnSegment picks for segment 1.
    lockOnBone = subAimBone = 25;
    lockOnOffset = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
    // Searches reach it from anywhere; the camera frames it at 5.
    aimFloatA = 999999.9f;
    aimFloatC = 5.0f;
    broken = 0;
    SetHp(1000, -1);
    SetMeshFlag8(0);
    return 1;
}

// Returns 1 when the motion was started, 0 when the limb refuses or the motion is not found. In
// the second case the running motion and its layer are left alone.
int em00c1::PlayMotion(int command)
{
    // Only limb 0 refuses motions once broken; the other still accepts them.
    if (broken != 0 && Limb() == 0)
        return 0;
    const cRow& r = RowOf(Limb(), command);
    const MotFile m = MotionSet(r.set).NeedMotion(r.number);
    // Recorded before the motion is known to exist, so it holds the last command asked for, not
    // necessarily the one playing.
    lastCommand = command;
    // These three raise stance. Starting another motion does not lower it; Update does when
    // motion.Update reports a nonzero result.
    if (command == 20 || command == 21 || command == 28)
        stance = 1;
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const MotionNames* seqSet = SequenceSet(r.seqSet);
    const void* seq = seqSet != nullptr ? seqSet->FindSequence(r.number, 0, &seqSize) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, seqSize, r.blend, r.start, timeScale, r.flags, 0);
    else
        motion.Play(m, r.blend, r.start, timeScale, r.flags, 0);
    // The layer pointer belongs to the motion just replaced, so it is dropped together with the
    // layers; otherwise Update could write a weight through a stale pointer.
    motion.ResetLayers();
    addedLayer = nullptr;
    layerWeight = 0.0f;
    if (r.layer != 0) {
        // The layer starts at weight 0, and Update copies layerWeight into it each frame. Command
        // 22 on limb 0, for example, plays 0x024 with 0x025 layered on top.
        addedLayer = motion.AddLayer(MotionSet(r.layerSet).FindMotion(r.layer), 0.0f, 0);
        // The exchange returns the old value, so just one caller sees false and prints. Relaxed
        // order is enough because the flag guards no other data.
        if (!li::gWeightReported.exchange(true, std::memory_order_relaxed))
            HwDebugPrint("[em00c1] the layered commands keep their layer at weight 0\n");
    }
    motionNumber = r.number;
    endWord = 0;
    return 1;
}

// The radius follows the body's scale: 3.5 at scale 1, 7 at scale 2. Call it after Init, which
// finds the damage records; empty slots are skipped.
void em00c1::SetupVolumes(float ownerScale)
{
    const float r = 3.5f * ownerScale;
    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    constexpr int kFrom[kDamageRecords] = {10, 22, 34, 46};
    for (int i = 0; i < kDamageRecords; ++i)
        if (cDmgWk* d = records_[i]) {
            // Each capsule spans a bone and the one numbered three higher: 10 to 13, 22 to 25, 34
            // to 37 and 46 to 49. The far ends are the four bones SelectLockOnSegment can choose.
            d->SetCapsuleTwoBones(1, &hitOwner, kFrom[i], zero, r, kFrom[i] + 3, zero);
            d->flags |= 2;
            d->AddRejectType(266);
        }
    for (int i = 0; i < kBodyVolumes; ++i)
        if (auto* h = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i))) {
            h->SetUprightCapsule(D3DXVECTOR4(0.0f, -3.0f, 0.0f, 1.0f), r, 0.0f, i, &hitOwner, 4, 0x10000);
            h->weight = 9999990.0f;
        }
}

// Segments 1, 2 and 3 give bones 25, 37 and 49; 0 and any other value give 13.
void em00c1::SelectLockOnSegment(int segment)
{
    lockOnBone = subAimBone = segment == 1 ? 25 : segment == 2 ? 37 : segment == 3 ? 49 : 13;
    lockOnOffset = D3DXVECTOR4(0.0f, -1.0f, 0.0f, 1.0f);
}

// Returns the first hit record in slot order, still owned by the limb. A broken limb reports none,
// so its hits no longer reach the body's PreUpdate or GiantHits.
cDmgWk* em00c1::FindHitDamageRecord()
{
    if (broken != 0)
        return nullptr;
    for (cDmgWk* d : records_)
        if (d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

// Lasting: Update and PostUpdate test broken and keep the limb inactive, even if its parent is
// active.
void em00c1::Break()
{
    broken = 1;
    hp = 0;
    Deactivate();
}

int em00c1::HasActiveAttack() const
{
    for (const cAtHit* a : attacks_)
        if (a != nullptr && a->active != 0)
            return 1;
    return 0;
}

void em00c1::Update()
{
    if (li::Frozen())
        return;
    // Commands come first, so a motion asked for now already advances in this frame. The queue is
    // drained for a broken limb as well, since the test for that follows.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& limb = static_cast<em00c1&>(target);
            if (c.command == kCommandMotion)
                limb.PlayMotion(c.value);
            else if (c.command == kCommandAimFinger)
                limb.SetAimFinger(c.value);
            else if (c.command == kCommandTargetable && c.value != 0)
                limb.flags.fetch_or(0x08);
            else if (c.command == kCommandTargetable)
                limb.flags.fetch_and(~0x08u);
        },
        nullptr);
    if (broken != 0) {
        // Limb 0 is switched off at once; the other waits for PostUpdate, which deactivates
        // either.
        if (Limb() == 0)
            Deactivate();
        return;
    }
    if (attached != 0)
        link.Follow(*this);
    timeScale = GetTimeScale();
    // A motion started by a command above was given the previous timeScale; this brings it to the
    // current one.
    motion.SetSpeed(timeScale);
    if (addedLayer != nullptr && Layered(Limb(), lastCommand))
        addedLayer->weight = layerWeight;
    // A nonzero result ends the stance and raises endWord, which PlayMotion cleared when the
    // motion began.
    if (motion.Update() != 0) {
        stance = 0;
        endWord = 1;
    }
    flags.fetch_or(0x02);
    ObjFireSeqEvents(*this);
}

void em00c1::PostUpdate()
{
    if (li::Frozen())
        return;
    if (broken != 0) {
        Deactivate();
        return;
    }
    // Must come before the attack volumes are built, so that they use this frame's pose.
    UpdateMatrices();
    // The limb copies its parent's active state each frame; without a parent it keeps its own.
    if (cGameObj* parent = link.Parent())
        (parent->flags.load() & kFlagActive) != 0 ? Activate() : Deactivate();
    const em00c0* body = AsEm00c0(link.Parent());
    const bool doubled = body != nullptr && body->timedStateActive != 0;
    static constexpr AttackKindRow kRows[] = {{330, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{0, 120.0f, -1, doubled, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kKinds, frame,
                          [this](int i) -> cAtHit& { return *attacks_[i]; });
}

// Accepts both limbs' ids and returns null for null or any other object. The id test spares
// unrelated objects the dynamic_cast.
em00c1* AsEm00c1(cObj* object)
{
    return object != nullptr && (object->objId == em00c1::kIdA || object->objId == em00c1::kIdB)
               ? dynamic_cast<em00c1*>(object)
               : nullptr;
}

// ---- em00c5

int em00c5::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("em00c5.dat\\em00c5.wmb", &wmbSize);
    const void* wtb = FindFile("em00c5.dat\\em00c5.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em00c5] em00c5.dat\\em00c5.wmb does not load: no em00c5 is made\n");
        return 0;
    }
    FindMembers(*this, ObjMem::AtHit, attacks_);
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    // Every bone with an id follows the body's bone of the same id.
    const int bones = GetBoneCount();
    // The bone count is an upper limit for the links, since bones with an id outside the range get
    // none. If the allocation fails, Init still succeeds but the skin has no links.
    if (bones > 0 && AllocBoneLinks(bones, ObjManager::Heap().GetHeap()) != 0)
        for (int i = 0; i < bones; ++i)
            if (const int id = GetBoneIdAt(i); id >= 0 && id < kNoBone)
                AddBoneLink(id, id, nullptr);
    // All effects count as off, so a player already near at the first Update starts them.
    for (std::int32_t& w : nearWords)
        w = 0;
    SetDrawLayer(8);
    SetLightMask(8);
    SetMeshFlag8(0);
    return 1;
}

// Setting the flag disables the collision meshes of this owner; ClearHitMeshFlag enables them
// again.
void em00c5::SetHitMeshFlag()
{
    ColMeshManager::SetFlagsByOwner(&colOwner, cHitScrBase::kDisabled);
}

void em00c5::ClearHitMeshFlag()
{
    ColMeshManager::ClearFlagsByOwner(&colOwner, cHitScrBase::kDisabled);
}

void em00c5::Update()
{
    if (li::Frozen())
        return;
    if (attached != 0)
        link.Follow(*this);
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    motion.Update();
    UpdateProximityEffects();
}

// Effects change only when a bone's near state flips, not on every frame. Without a player the
// states and running effects stay as they are. PostUpdate places the bones after this runs, so the
// positions read here come from the previous pass.
void em00c5::UpdateProximityEffects()
{
    if (gPlayer == nullptr)
        return;
    for (int i = 0; i < kBones; ++i) {
        const cModelNode* b = GetBone(kFirstBone + i);
        if (b == nullptr)
            continue;
        const float dx = gPlayer->centre.x - b->world._41, dy = gPlayer->centre.y - b->world._42,
                    dz = gPlayer->centre.z - b->world._43;
        const bool was = nearWords[i] != 0;
        // NearAfter takes the squared distance, which saves a root: offsets of 3, 0 and 4 pass 25,
        // not 5. It also gets the old state, so its answer may depend on it.
        const bool now = NearAfter(was, dx * dx + dy * dy + dz * dz);
        // The index passed here is also passed when the effect is started, so one bone's effect
        // can end while the others go on.
        if (was && !now)
            EspManager::EndByKey(30.0f, i, this, 0);
        else if (!was && now)
            EspManager::CallEffectOnObject(em00c0::kOwner, kFirstEffect + i, &timeScaleHandle, this, i, this, 0);
        nearWords[i] = now ? 1 : 0;
    }
}

void em00c5::PostUpdate()
{
    if (li::Frozen())
        return;
    UpdateMatrices();
    if (cGameObj* parent = link.Parent()) {
        // Has to run before the spheres are placed, because it moves the skin's bones onto the
        // parent's.
        ApplyBoneLinksFrom(*parent, 0);
        (parent->flags.load() & kFlagActive) != 0 ? Activate() : Deactivate();
    }
    for (int i = 0; i < kBones; ++i) {
        cAtHit* a = attacks_[i];
        const cModelNode* b = GetBone(kFirstBone + i);
        if (a == nullptr || b == nullptr)
            continue;
        // The centre is the bone's world translation, so the spheres must be set anew each frame
        // to follow the body.
        a->SetSphere(0, &hitOwner, D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f), 2.0f);
        a->SetTypePower(371, 100, 0.0f);
    }
}

// Null in gives null out, as does an object with another id.
em00c5* AsEm00c5(cObj* object)
{
    return object != nullptr && object->objId == em00c5::kId ? dynamic_cast<em00c5*>(object) : nullptr;
}
