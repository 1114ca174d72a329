// gm0180's parts: the head gm0181, the arms gm0182/gm0183 and the tail
// gm0184.

#include "gimmick/gm01/gm0180/gm0182.h"

#include "gimmick/base/GimmickEventPalettes.h"

#include "obj/FamilyBody.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/HitShapeBuild.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace gm0180Parts {

// The word and bit that Frozen tests. While the bit is set, the parts' Update and PostUpdate and
// the arm's UpdateCloth return at once, so motions, commands and hits stand still together.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kPaletteEvents[] = {24, 66, 67};
constexpr int kEm0107Bone = 60;
// The angle is 70 degrees expressed in radians.
constexpr float kEm0107Pitch = 1.2217305f;

// The arms' motion sets: em0102 of gm0182.dat, em0103 of gm0183.dat, and
// the one em0103 member of gm0182.dat (command 11).
const MotionNames& SetOf(int set)
{
    // These are function-local statics, so each set is constructed on the first call of SetOf and
    // then shared by both arms. A value other than 1 or 2 selects the first set.
    static const MotionNames a("gm0182.dat", "em0102", "em0102");
    static const MotionNames b("gm0183.dat", "em0103", "em0103");
    static const MotionNames c("gm0182.dat", "em0103", "em0103");
    return set == 1 ? b : set == 2 ? c : a;
}

// One arm command: the set, the motion, the blend (-1: 20 after a command
// above 1, else 0), the sequence k (-1 none), mirrored for gm0183 unless
// noMirror, the aim layers (0 none) of the same set, the start frame and
// whether the aim value starts at 0.
struct cArmRow {
    std::int8_t set;
    std::int16_t number;
    std::int8_t blend;
    std::int8_t seq;
    bool noMirror;
    std::int16_t layerA, layerB;
    std::int16_t start;
    bool aimZero;
};
constexpr std::int8_t A = 0, B = 1, C = 2;
// The index is the command number, so rows must stay in order: NextAfterEnd, Update and the
// duplicate check in SetMotion test these numbers directly. Example: command 25 is row {A, 0x810,
// 0, 8, false, 0, 0, 90, false}, the same motion and sequence as command 24, but entered at frame
// 90 with no blend.
constexpr cArmRow kArmRows[gm0182::kCommands] = {
    {A, 0x000, -1, -1, false, 0, 0, 0, false},    {A, 0x001, -1, -1, false, 0, 0, 0, false},
    {A, 0x80b, 30, -1, false, 0, 0, 0, false},    {A, 0x80a, 1, -1, false, 0, 0, 0, false},
    {A, 0x809, 1, -1, false, 0, 0, 0, false},     {A, 0x05b, 30, -1, false, 0, 0, 0, false},
    {A, 0x800, 30, -1, false, 0, 0, 0, false},    {A, 0x801, 30, -1, false, 0, 0, 0, false},
    {A, 0x802, 30, -1, false, 0, 0, 0, false},    {A, 0x803, 30, -1, false, 0, 0, 0, false},
    {A, 0x804, 20, 0, false, 0, 0, 0, false},     {C, 0x804, 20, 0, false, 0, 0, 0, false},
    {A, 0x805, 20, 0, false, 0, 0, 0, false},     {A, 0x806, 10, -1, false, 0, 0, 0, false},
    {A, 0x807, 10, -1, false, 0, 0, 0, false},    {A, 0x805, 20, 0, false, 0, 0, 0, false},
    {A, 0x806, 10, -1, false, 0, 0, 0, false},    {A, 0x807, 10, -1, false, 0, 0, 0, false},
    {A, 0x80c, 20, 0, false, 0, 0, 0, false},     {A, 0x80d, 10, -1, false, 0, 0, 0, false},
    {A, 0x80e, 10, -1, false, 0, 0, 0, false},    {B, 0x80c, 20, 0, true, 0, 0, 0, false},
    {B, 0x80d, 10, -1, true, 0, 0, 0, false},     {B, 0x80e, 10, -1, true, 0, 0, 0, false},
    {A, 0x810, 20, 8, false, 0, 0, 0, false},     {A, 0x810, 0, 8, false, 0, 0, 90, false},
    {A, 0x808, 3, -1, false, 0, 0, 0, false},     {A, 0x808, 3, -1, false, 0, 0, 0, false},
    {A, 0x700, 0, -1, true, 0, 0, 0, false},      {A, 0x701, 0, -1, true, 0, 0, 0, false},
    {B, 0x700, 0, -1, true, 0, 0, 0, false},      {B, 0x701, 0, -1, true, 0, 0, 0, false},
    {A, 0x705, 10, -1, true, 0x706, 0x707, 0, true}, {B, 0x705, 10, -1, true, 0, 0, 0, false},
    {A, 0x708, 20, 0, true, 0, 0, 0, false},      {A, 0x709, 20, 0, true, 0, 0, 0, false},
    {A, 0x70a, 20, 0, true, 0, 0, 0, false},      {B, 0x708, 10, -1, true, 0, 0, 0, false},
    {A, 0x70b, 20, 0, true, 0, 0, 0, false},      {A, 0x70c, 20, 0, true, 0, 0, 0, false},
    {B, 0x70b, 10, -1, true, 0, 0, 0, false},     {A, 0x70d, 20, 0, true, 0, 0, 0, false},
    {A, 0x70e, 20, 0, true, 0, 0, 0, false},      {B, 0x70d, 10, -1, true, 0, 0, 0, false},
    {A, 0x70f, 10, -1, true, 0, 0, 0, false},     {B, 0x70f, 10, -1, true, 0, 0, 0, false},
    {A, 0x710, 0, -1, true, 0, 0, 0, false},      {B, 0x710, 0, -1, true, 0, 0, 0, false},
    {A, 0x715, 10, -1, true, 0x716, 0x717, 0, false}, {B, 0x715, 10, -1, true, 0, 0, 0, true},
    {A, 0x712, 10, -1, true, 0, 0, 0, false},     {B, 0x712, 10, -1, true, 0x714, 0x713, 0, true},
    {A, 0x718, 10, -1, true, 0, 0, 0, false},     {B, 0x718, 20, 0, true, 0, 0, 0, false},
    {B, 0x719, 20, 0, true, 0, 0, 0, false},      {A, 0x71a, 20, 0, true, 0, 0, 0, false},
    {B, 0x71a, 10, -1, true, 0, 0, 0, false},     {A, 0x702, 10, -1, true, 0, 0, 0, false},
    {A, 0x703, 10, -1, true, 0, 0, 0, false},     {B, 0x702, 10, -1, true, 0, 0, 0, false},
    {B, 0x703, 10, -1, true, 0, 0, 0, false},
};

// The command an ended motion passes to (-1: hold the last frame).
int NextAfterEnd(int command, bool right)
{
    // The resting command differs by side: 1 for the right arm, 0 for the left.
    const int idle = right ? 1 : 0;
    switch (command) {
    // The two resting commands alternate on either side: when 0 ends it passes to 1, and when 1
    // ends it passes to 0.
    case 0: return 1;
    case 1: return 0;
    case 2:
    case 3: return 4;
    // Where motions form a chain, its last step returns to rest and the earlier ones hold.
    // Commands 12 and 13 give -1 and wait for a further command, while 14 goes back to idle.
    case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 17: case 20:
    case 23: case 24: case 25: case 26: case 27: return idle;
    default: return command > 60 ? idle : -1;
    }
}

// Callers test this before draining their command queue, so commands sent during a freeze are not
// taken up by that part until the bit clears.
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// A motion at a full path, or an empty one.
MotFile At(const char* path)
{
    return MotionAtPath(path);
}

} // namespace gm0180Parts

namespace pa = gm0180Parts;

// ---- what the parts share

int gm0180Part::FollowParent()
{
    // A part without a parent keeps its own placement, and 0 tells the caller so. The PostUpdate
    // methods ignore the result and refresh the matrices either way.
    cGameObj* parent = link.Parent();
    if (parent == nullptr)
        return 0;
    link.Follow(*this);
    return 1;
}

void gm0180Part::OnEventBegin(int mode)
{
    // paletteMeshes is set by each part's Init (1 for the head, 7 for an arm, 2 for the tail), so
    // Init has to run before an event begins. OnEventEnd releases with the same value, so it
    // should not change in between.
    BuildEventPalettes(*this, paletteMeshes, pa::kPaletteEvents, mode);
}

void gm0180Part::OnEventEnd(int)
{
    ReleaseEventPalettes(*this, paletteMeshes);
}

// ---- gm0181

void gm0181::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    // The attached object is drawn as part of the head, so draw settings are passed on to it. The
    // handle can be empty, as when creation failed, and a retired object is left alone.
    if (cObj* o = em0107.Get(); o != nullptr && !o->IsRetired())
        o->SetMeshFloatPair(a, b);
}

void gm0181::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    if (cObj* o = em0107.Get(); o != nullptr && !o->IsRetired())
        o->SetSortKeyForced(v);
}

int gm0181::Init()
{
    // Nothing else is set up when the model fails to load, and the 0 reports the failure to the
    // caller.
    if (FamilyBody::LoadModelOnly(*this, "gm0181", "gm0181.dat\\gm0181.wmb", "gm0181.dat\\gm0181.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    paletteMeshes = 1;
    if (const MotFile m = pa::At("gm0181.dat\\em0101_000.mot")) {
        // The motion is advanced once right after it starts, so the head has a pose before its
        // first regular Update. A missing motion file does not fail Init.
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    headMotion = 0;
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetBatchValue(1);
    return 1;
}

void gm0181::CreateChildren()
{
    ObjSpawnInfo record;
    record.Init();
    record.angles[0] = pa::kEm0107Pitch;
    cObj* o = ObjManager::Create(kEm0107Id, &record, -1);
    // The static_cast below is valid only for an object that carries kFlagGameObj, so the flag is
    // checked before the handle is stored or the object attached.
    if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
        return;
    em0107.Set(o);
    static_cast<cGameObj*>(o)->AttachToBone(this, pa::kEm0107Bone);
}

void gm0181::Release()
{
    // The child is retired before the base class releases the head, while the bone it is attached
    // to still belongs to a live parent.
    RetireChild(em0107);
    cGameObj::Release();
}

void gm0181::SetDisabled(int flag)
{
    // The head's own flag is changed directly, and the attached object gets the matching Disable
    // or Enable call so that the two stay in step.
    if (flag != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    if (cObj* o = em0107.Get(); o != nullptr && !o->IsRetired()) {
        if (flag != 0)
            o->Disable();
        else
            o->Enable();
    }
}

void gm0181::PlayPartMotion(int n)
{
    static constexpr const char* kMotions[] = {"gm0181.dat\\em0101_000.mot", "gm0181.dat\\em0101_80c.mot",
                                               "gm0181.dat\\em0101_80d.mot", "gm0181.dat\\em0101_80e.mot"};
    // The cast to unsigned lets one comparison refuse both ends of the range: -1 becomes a huge
    // value and is rejected just as 4 is.
    if (static_cast<unsigned>(n) >= std::size(kMotions))
        return;
    if (const MotFile m = pa::At(kMotions[n]))
        motion.Play(m, 5.0f, 0.0f, timeScale, 0, 0);
    // The number is recorded even if the motion file was not found, so headMotion tells what was
    // last asked for. Clearing motionEnded keeps the end of the previous motion from being applied
    // to the new one.
    headMotion = n;
    motionEnded = 0;
}

void gm0181::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        PlayPartMotion(value);
}

void gm0181::Update()
{
    if (pa::Frozen())
        return;
    // Commands are drained before the time scale is read, so a motion started here is given the
    // previous frame's scale; SetSpeed below then brings it up to date.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Since PlayPartMotion accepts 0 to 3, motion 3 is the one that returns to motion 0 here.
    // Motions 1 and 2 stay current after they end, until another command arrives.
    if (motionEnded != 0 && (headMotion == 3 || static_cast<unsigned>(headMotion) > 2u)) {
        if (const MotFile m = pa::At("gm0181.dat\\em0101_000.mot"))
            motion.Play(m, 5.0f, 0.0f, timeScale, 0, 0);
        headMotion = 0;
    }
    motionEnded = motion.GetMotion() ? motion.Update() : 0;
}

void gm0181::PostUpdate()
{
    if (pa::Frozen())
        return;
    // The placement is taken from the parent first, because the matrices computed next depend on
    // it.
    FollowParent();
    UpdateMatrices();
}

// ---- gm0182

int gm0182::Init()
{
    // One class serves both arms and the id decides the side, so any other id is refused before
    // something is loaded.
    if (objId != kLeftId && objId != kRightId)
        return 0;
    const bool right = IsRight();
    const char* tag = right ? "gm0183" : "gm0182";
    char model[40], textures[40];
    // For the right arm this gives "gm0183.dat\gm0183.wmb", 21 characters plus the terminator,
    // which fits the 40-byte buffer.
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", tag, tag);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", tag, tag);
    if (FamilyBody::LoadModelAndLayers(*this, tag, model, textures) == 0)
        return 0;
    const char* clothA = right ? "gm0183.dat\\em0103_0_0.clp" : "gm0182.dat\\em0102_0_0.clp";
    const char* clothB = right ? "gm0183.dat\\em0103_0_1.clp" : "gm0182.dat\\em0102_0_1.clp";
    const char* clothBh = right ? "gm0183.dat\\em0103_0_1.clh" : "gm0182.dat\\em0102_0_1.clh";
    clothLoaded = 0;
    const char* clp[kCloths] = {clothA, clothB};
    for (int i = 0; i < kCloths; ++i) {
        cCloth* c = cloth_.Get(*this, i);
        std::uint32_t size = 0;
        const void* file = FindFile(clp[i], &size);
        if (c == nullptr || file == nullptr)
            continue;
        // Bit i records that cloth i loaded, and UpdateCloth simulates only cloths whose bit is
        // set. With both loaded the mask is 1 | 2 = 3; a missing file leaves its bit clear without
        // failing Init.
        if (c->LoadClp(file, size, this, this, 0.5f) != 0)
            clothLoaded |= 1 << i;
        // Only the second cloth has a .clh file, and it is optional.
        if (i == 1)
            if (const void* clh = FindFile(clothBh, &size))
                c->LoadClh(clh, size, this);
    }
    UpdateMatrices();

    struct cUpright {
        float x, y, z, radius;
        int bone;
    } constexpr kBody[kBodyVolumes] = {{0.0f, 0.0f, 1.0f, 4.0f, 7},
                                       {0.0f, -0.2f, 1.8f, 2.75f, 7},
                                       {0.0f, -0.4f, 3.2f, 2.5f, 7},
                                       {0.0f, -0.2f, 1.0f, 2.25f, 8},
                                       {0.0f, -0.3f, 2.2f, 1.75f, 8}};
    for (int i = 0; i < kBodyVolumes; ++i)
        if (cObjHit* h = BodyVolume(i)) {
            h->SetUprightCapsule(D3DXVECTOR4(kBody[i].x, kBody[i].y, kBody[i].z, 1.0f), kBody[i].radius, 0.0f,
                                 kBody[i].bone, &hitOwner, 0, 0x10000);
            h->weight = 9999990.0f;
        }
    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    const D3DXVECTOR4 zero = at(0.0f, 0.0f, 0.0f);
    // The first three capsules form a chain along the arm: bones 1 to 3, 3 to 5 and 5 to 7, all
    // with radius 3.75. Neighbours share an end point, so there is no gap at the joints. The
    // volumes after them cover bones 7 and 8 more closely.
    if (cDmgWk* v = DamageVolume(0))
        v->SetCapsuleTwoBones(0, &hitOwner, 1, zero, 3.75f, 3, zero);
    if (cDmgWk* v = DamageVolume(1))
        v->SetCapsuleTwoBones(0, &hitOwner, 3, zero, 3.75f, 5, zero);
    if (cDmgWk* v = DamageVolume(2))
        v->SetCapsuleTwoBones(0, &hitOwner, 5, zero, 3.75f, 7, zero);
    if (cDmgWk* v = DamageVolume(3))
        v->SetSphere(0, &hitOwner, 8, at(0.0f, 0.3f, 0.0f), 3.5f);
    if (cDmgWk* v = DamageVolume(4))
        v->SetSphere(0, &hitOwner, 8, at(0.0f, 0.3f, 0.0f), 2.5f);
    if (cDmgWk* v = DamageVolume(5))
        v->SetSphere(0, &hitOwner, 7, at(0.0f, 0.0f, 1.8f), 2.5f);
    // Both ends lie on the same bone at different offsets, so this capsule moves rigidly with bone
    // 8 instead of stretching between two joints. The next one does the same on bone 7.
    if (cDmgWk* v = DamageVolume(6))
        v->SetCapsuleTwoBones(0, &hitOwner, 8, at(0.0f, -0.2f, 1.5f), 1.5f, 8, at(0.0f, -0.2f, 2.7f));
    if (cDmgWk* v = DamageVolume(7))
        v->SetCapsuleTwoBones(0, &hitOwner, 7, at(0.0f, -0.2f, 2.2f), 2.0f, 7, at(0.0f, -0.5f, 3.6f));
    for (int i = 0; i < kDamageVolumes; ++i)
        if (cDmgWk* v = DamageVolume(i)) {
            v->flags |= cDmgWk::kFlagScaled;
            // Types 404 and 401 are also the ones UpdateAttackHits lists for the arm's own attack
            // volumes.
            for (int t : {404, 401, 267})
                v->AddRejectType(t);
        }

    flags.fetch_or(0x28);
    TargetManager::Add(this);
    lockOnBone = 8;
    subAimBone = 8;
    lockOnOffset = D3DXVECTOR4(0.0f, 0.3f, 2.0f, 1.0f);
    aimFloatA = 999999.9f;
    aimFloatB = 1.5f;
    aimFloatC = 5.0f;
    SetHp(kHitPoints, kHitPoints);
    SetAllBoneFlags(1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    copyBack = right ? std::span<const cPartBonePair>(kRightBones) : std::span<const cPartBonePair>(kLeftBones);
    paletteMeshes = 7;

    // The starting command is written directly and its motion played here. SetMotion would not do
    // for this, because it returns early when 0 or 1 repeats the current command.
    armCommand = right ? 1 : 0;
    const MotFile m = pa::SetOf(0).NeedMotion(right ? 0x001 : 0x000);
    // Both arms start from the em0102 set; the right one plays its motion mirrored.
    if (m)
        motion.Play(m, 0.0f, 0.0f, 1.0f, right ? kMirror : 0u, 0);
    motionEnded = 0;
    motion.Update();

    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    soundPart = 7;
    SetBatchValue(1);
    SetCenterBone(4);
    SetMeshFlag8(0);
    aimValue = 0.0f;
    flinchPlaying = 0;
    if (cAddMotion* f = flinch_.Get(*this, 0))
        f->Init(this);
    return 1;
}

// Turns a command into a playing motion through its kArmRows row. Example: command 10 on the right
// arm plays 0x804 of em0102 with blend 20, sequence 0 and kMirror. When it ends, NextAfterEnd
// gives 1, whose blend of -1 becomes 20 because the previous command, 10, is above 1.
void gm0182::SetMotion(int command)
{
    if (static_cast<unsigned>(command) >= static_cast<unsigned>(kCommands))
        return;
    const int previous = armCommand;
    armCommand = command;
    motionEnded = 0;
    // A repeated resting command leaves the running motion alone, so it does not jump back to its
    // start. Other commands restart when repeated.
    if ((command == 0 || command == 1) && previous == command)
        return;
    const pa::cArmRow& row = pa::kArmRows[command];
    const MotionNames& names = pa::SetOf(row.set);
    const float blend = row.blend < 0 ? (previous > 1 ? 20.0f : 0.0f) : static_cast<float>(row.blend);
    const std::uint32_t flags = !row.noMirror && IsRight() ? kMirror : 0u;
    const float start = static_cast<float>(row.start);
    const MotFile m = names.NeedMotion(row.number);
    // The pointers refer to layers owned by motion, so they are cleared along with ResetLayers.
    // Update would otherwise write weights through stale pointers.
    aimLayerA = aimLayerB = nullptr;
    motion.ResetLayers();
    // By now armCommand has changed and the layers are reset, but playedNumber, playedFlags and
    // playedBlend still describe the last motion that was started.
    if (!m)
        return;
    std::uint32_t size = 0;
    // If the row asks for a sequence that cannot be found, the motion still plays, just without
    // one.
    const void* seq = row.seq >= 0 ? names.FindSequence(row.number, row.seq, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, start, timeScale, flags, 0);
    else
        motion.Play(m, blend, start, timeScale, flags, 0);
    playedNumber = row.number;
    playedFlags = flags;
    playedBlend = blend;
    if (row.layerA != 0) {
        aimLayerA = motion.AddLayer(names.FindMotion(row.layerA), 0.0f, 0);
        aimLayerB = motion.AddLayer(names.FindMotion(row.layerB), 0.0f, 0);
    }
    // Command 32 starts from a neutral aim, while 48 has layers too but keeps the aim value it
    // inherits.
    if (row.aimZero)
        aimValue = 0.0f;
}

cDmgWk* gm0182::GetHitVolume()
{
    // Returns the first struck volume in index order, so if several are hit in one frame the lower
    // index wins. The result is null when none is.
    for (int i = 0; i < kDamageVolumes; ++i)
        if (cDmgWk* v = DamageVolume(i); v != nullptr && (v->hit != 0 || v->IsHit() != 0))
            return v;
    return nullptr;
}

// The flinch runs in its own cAddMotion beside the main motion, so armCommand and its follow-up
// are not disturbed. Mode 1 picks one motion and any other value the second; both arms use the
// same files. If the file or slot is missing, an earlier flinch simply goes on.
void gm0182::StartFlinch(int mode)
{
    cAddMotion* f = flinch_.Get(*this, 0);
    const MotFile m = pa::At(mode == 1 ? "gm0182.dat\\em0102_71c.mot" : "gm0182.dat\\em0102_71b.mot");
    if (f == nullptr || !m)
        return;
    f->Play(m, 0.0f, 1.0f, 0);
    flinchPlaying = 1;
}

void gm0182::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        SetMotion(value);
    else if (command == kCommandFlinch)
        StartFlinch(value);
    else if (command == kCommandMeshWord)
        meshWord |= static_cast<std::uint32_t>(value);
    else if (command == kCommandAim)
        aimValue = CommandFloat(value);
}

void gm0182::Update()
{
    if (pa::Frozen())
        return;
    // SetMotion clears motionEnded, so a motion command applied at this point is not overwritten
    // below by the follow-up of the motion it replaced.
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (armCommand == 32 || armCommand == 48 || armCommand == 51) {
        const float a = aimValue;
        // The sign selects the layer and the size gives its weight. An aim of -0.4 gives A 0.4 and
        // B 0; an aim of 0.25 gives A 0 and B 0.25; 0 turns both off.
        if (aimLayerA != nullptr)
            aimLayerA->weight = a > 0.0f ? 0.0f : -a;
        if (aimLayerB != nullptr)
            aimLayerB->weight = a > 0.0f ? a : 0.0f;
    }
    flags.fetch_or(2u);
    // This is set before the follow-up below can change armCommand. In the frame where command 24
    // hands over to idle, the window therefore stays 1 through PostUpdate and closes at the next
    // Update.
    grabWindow = armCommand == 24 || armCommand == 25 ? 1 : 0;
    if (motionEnded != 0) {
        const int next = pa::NextAfterEnd(armCommand, IsRight());
        if (next >= 0)
            SetMotion(next);
    }
    // The end is stored now and acted on in the next Update, which leaves the final pose in place
    // for one frame.
    motionEnded = motion.GetMotion() ? motion.Update() : 0;
    if (flinchPlaying != 0)
        if (cAddMotion* f = flinch_.Get(*this, 0)) {
            f->SetSpeed(timeScale);
            // Apply still runs in the frame the flinch ends, and flinchPlaying stops it from the
            // next one. The block follows motion.Update because the flinch is added to the pose
            // made there.
            if (f->Update() != 0)
                flinchPlaying = 0;
            f->Apply();
        }
}

void gm0182::PostUpdate()
{
    if (pa::Frozen())
        return;
    // The order matters: placement, then matrices, then bone links, and the attack volumes last so
    // that they are built from this frame's pose.
    FollowParent();
    UpdateMatrices();
    ApplyBoneLinks(0);
    UpdateAttackHits();
}

int gm0182::UpdateAttackHits()
{
    // The callback below dereferences Attack(i), so an arm without attack volumes leaves before
    // anything is built.
    if (Attack(0) == nullptr)
        return 0;
    static constexpr AttackKindRow kRows[] = {{404, false}, {401, false}};
    static constexpr AttackTypeTable kKinds{kRows};
    const cSeqAttackFrame frame{4, 0.0f, -1, false, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, kKinds, frame,
                                        [this](int i) -> cAtHit& { return *Attack(i); });
    for (int i = 0; i < n; ++i) {
        cAtHit* h = Attack(i);
        // Entry i of seqWindows belongs to volume i. A window of kind 2 gets 120 in ordinary
        // commands; other kinds, and all windows during commands 24 and 25, get 0.
        h->attackValue = grabWindow == 0 && seqWindows[i].kind == 2 ? 120.0f : 0.0f;
        // A grab's volumes hit once.
        if (grabWindow != 0)
            h->SetHitsOnce();
    }
    return n;
}

void gm0182::UpdateCloth()
{
    if (pa::Frozen())
        return;
    for (int i = 0; i < kCloths; ++i)
        if (cCloth* c = cloth_.Get(*this, i); c != nullptr && (clothLoaded & (1 << i)) != 0)
            c->Simulate(timeScale);
}

// ---- gm0184

int gm0184::Init()
{
    if (FamilyBody::LoadModelOnly(*this, "gm0184", "gm0184.dat\\gm0184.wmb", "gm0184.dat\\gm0184.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    copyBack = kBones;
    paletteMeshes = 2;
    // No motion is set yet, so this play has blend 0, and the update gives the tail a pose. The
    // second call then finds a motion and restarts the same one from frame 0 with blend 30.
    PlayPartMotion(1);
    motion.Update();
    PlayPartMotion(1);
    SetDrawLayer(8);
    SetSortKey(8);
    SetMeshFlag2(1);
    SetBatchValue(1);
    return 1;
}

void gm0184::PlayPartMotion(int n)
{
    // The index is the value sent with kCommandMotion. An entry with a null seq plays its motion
    // without a sequence, as does one whose sequence file is not found.
    struct cTail {
        const char* motion;
        const char* seq;
    } static constexpr kTails[] = {{"gm0184.dat\\em0104_000.mot", nullptr},
                                   {"gm0184.dat\\em0104_021.mot", "gm0184.dat\\em0104_021_8.seq"},
                                   {"gm0184.dat\\em0104_70f.mot", nullptr},
                                   {"gm0184.dat\\em0104_710.mot", "gm0184.dat\\em0104_710_8.seq"}};
    if (static_cast<unsigned>(n) >= std::size(kTails))
        return;
    const MotFile m = pa::At(kTails[n].motion);
    const float speed = n == 0 ? timeScale : 1.0f;
    // The first play of the life (Init) blends nothing.
    const float blend = motion.GetMotion() ? 30.0f : 0.0f;
    if (m) {
        std::uint32_t size = 0;
        const void* seq = kTails[n].seq != nullptr ? FindFile(kTails[n].seq, &size) : nullptr;
        if (seq != nullptr)
            motion.PlaySeq(m, seq, size, blend, 0.0f, speed, 0, 0);
        else
            motion.Play(m, blend, 0.0f, speed, 0, 0);
    }
    // Recorded even when the motion file is missing, since Update uses tailMotion to choose what
    // follows.
    tailMotion = n;
    motionEnded = 0;
}

void gm0184::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandMotion)
        PlayPartMotion(value);
}

void gm0184::Update()
{
    if (pa::Frozen())
        return;
    ObjCommandQueue::DrainInto(*this);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Motion 2 leads into 3, and 3 leads back to 1. Motions 0 and 1 have no follow-up and remain
    // current until a command changes them.
    if (motionEnded != 0) {
        if (tailMotion == 2)
            PlayPartMotion(3);
        else if (tailMotion == 3)
            PlayPartMotion(1);
    }
    motionEnded = motion.GetMotion() ? motion.Update() : 0;
    // Sequence events are fired after the motion has advanced, so they match the frame just
    // reached.
    ObjFireSeqEvents(*this);
}

void gm0184::PostUpdate()
{
    if (pa::Frozen())
        return;
    FollowParent();
    UpdateMatrices();
    ApplyBoneLinks(0);
}
