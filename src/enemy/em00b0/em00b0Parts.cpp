// em00b0's parts em00b1-em00b5: the load by id, the first motion, and the
// frame that follows the body's bone.

#include "enemy/em00b0.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "model/cCloth.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/SeqAttackVolumes.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <cstdio>

namespace em00b0Parts {

// A kind: its name (the model's pack), its first motion and that motion's
// flags, whether it has motion layers.
struct cKind {
    const char* name;
    int firstMotion;
    std::uint32_t firstFlags;
    bool layers;
};
constexpr cKind kKinds[em00b0Part::kKinds] = {
    {"em00b1", 0x000, 0, false}, {"em00b2", 0x000, 0, true}, {"em00b3", 0x001, 2, true},
    {"em00b4", 0x000, 0, true},  {"em00b5", -1, 0, false},
};
constexpr std::uint32_t kTargetFlags = 0x28;
constexpr int kSideVolumes = 3;
// The paired parts' targeting: lock-on bone 8 with its offset, searches
// reaching them from anywhere, the camera's radius 5; their voice from
// bone 7, their centre on bone 4.
constexpr int kLockBone = 8, kVoiceBone = 7, kCentreBone = 4;
constexpr float kTargetRadius = 999999.9f, kTargetWord = 1.5f, kCameraRadius = 5.0f;
constexpr int kPushVolumes = 7;
constexpr float kPushWeight = 9999990.0f;
constexpr float kPushZ[3] = {0.0f, 1.0f, 2.0f}, kPushRadii[3] = {2.8f, 3.0f, 2.75f};
// The bones a part writes into the body's skeleton after its motion.
constexpr cPartBonePair kB2Back[] = {{1, 38}};
constexpr cPartBonePair kB3Back[] = {{1, 40}};
constexpr cPartBonePair kB4Back[] = {{0, 39}, {5, 41}};
// The paired parts' windows: type 331, window kind 4 without extra value.
constexpr AttackKindRow kSideWindowRows[] = {{331, false}};
constexpr AttackTypeTable kSideWindowKinds{kSideWindowRows};
constexpr int kNoExtraKind = 4;
constexpr float kWindowExtra = 120.0f;
// Filter 0: the player's side, never the creature's own (side 1).
constexpr int kWindowFilter = 0;
// em00b1's em00b7 on its bone 60, turned 70 degrees about x.
constexpr std::uint32_t kEm00b7 = 0x200b7;
constexpr int kBoneEm00b7 = 60;
constexpr float kEm00b7Pitch = 1.2217305f;

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The paired parts' motions by the body's number: the motion's set (2:
// em0102, 3: em0103) and number, the sequence's set and k (k -1: none),
// blend, flags (kPart: the part's flags, kPartHeld: those without 0x20 and
// with 0x40, else the value) and the two aim layers of the motion's set.
constexpr std::uint32_t kPart = 0x100, kPartHeld = 0x200;
struct cSideRow {
    std::uint8_t set;
    std::uint16_t number;
    std::uint8_t seqSet;
    std::int8_t k;
    std::uint8_t blend;
    std::uint32_t flags;
    std::uint16_t layerA, layerB;
};
constexpr cSideRow kSideRows[72] = {
    {2, 0x000, 0, -1, 5, kPart, 0, 0},         {2, 0x001, 0, -1, 5, kPart, 0, 0},
    {2, 0x061, 2, 0, 20, 0, 0, 0},             {3, 0x061, 3, 0, 20, 0, 0, 0},
    {2, 0x061, 2, 1, 20, 0, 0, 0},             {3, 0x061, 3, 1, 20, 0, 0, 0},
    {2, 0x150, 0, -1, 20, kPart, 0, 0},        {2, 0x150, 2, 1, 20, kPart, 0, 0},
    {2, 0x151, 0, -1, 1, kPartHeld, 0, 0},     {2, 0x152, 0, -1, 1, kPart, 0, 0},
    {2, 0x153, 0, -1, 20, kPart, 0, 0},        {2, 0x15c, 0, -1, 20, kPart, 0, 0},
    {2, 0x15c, 2, 1, 20, kPart, 0, 0},         {2, 0x15d, 0, -1, 1, kPartHeld, 0, 0},
    {2, 0x15e, 0, -1, 1, kPart, 0, 0},         {2, 0x15f, 0, -1, 20, kPart, 0, 0},
    {2, 0x049, 2, 0, 20, kPart, 0, 0},         {2, 0x04c, 2, 0, 20, 0, 0, 0},
    {2, 0x04d, 3, 0, 20, 0, 0, 0},             {2, 0x04c, 2, 1, 20, 0, 0, 0},
    {2, 0x04d, 3, 1, 20, 0, 0, 0},             {2, 0x026, 0, -1, 20, kPart, 0, 0},
    {2, 0x027, 0, -1, 20, kPart, 0, 0},        {2, 0x028, 0, -1, 20, kPart, 0, 0},
    {2, 0x029, 0, -1, 20, kPart, 0, 0},        {2, 0x02a, 0, -1, 20, kPart, 0, 0},
    {2, 0x02b, 0, -1, 20, kPart, 0, 0},        {2, 0x02c, 0, -1, 20, kPart, 0, 0},
    {2, 0x02d, 0, -1, 20, kPart, 0, 0},        {2, 0x02e, 0, -1, 20, kPart, 0, 0},
    {2, 0x02f, 0, -1, 20, kPart, 0, 0},        {2, 0x059, 0, -1, 20, kPart, 0, 0},
    {2, 0x05a, 0, -1, 1, kPart, 0, 0},         {2, 0x05b, 0, -1, 20, kPart, 0, 0},
    {2, 0x053, 0, -1, 20, kPart, 0, 0},        {2, 0x054, 0, -1, 20, kPart, 0, 0},
    {2, 0x055, 0, -1, 20, kPart, 0, 0},        {2, 0x056, 0, -1, 20, kPart, 0, 0},
    {2, 0x057, 0, -1, 20, kPart, 0, 0},        {2, 0x058, 0, -1, 20, kPart, 0, 0},
    {2, 0x168, 0, -1, 20, 0x20, 0, 0},         {3, 0x168, 0, -1, 20, 0x20, 0, 0},
    {2, 0x169, 0, -1, 20, 0x20, 0, 0},         {3, 0x169, 0, -1, 20, 0x20, 0, 0},
    {2, 0x168, 2, 1, 20, 0x20, 0, 0},          {3, 0x168, 3, 1, 20, 0x20, 0, 0},
    {2, 0x169, 2, 1, 20, 0x20, 0, 0},          {3, 0x169, 3, 1, 20, 0x20, 0, 0},
    {2, 0x063, 0, -1, 20, 0, 0, 0},            {3, 0x063, 0, -1, 20, 0, 0, 0},
    {2, 0x173, 2, 0, 10, 0x20, 0, 0},          {3, 0x173, 3, 0, 10, 0x20, 0, 0},
    {2, 0x173, 2, 1, 10, 0x20, 0, 0},          {3, 0x173, 3, 1, 10, 0x20, 0, 0},
    {2, 0x191, 2, 0, 10, 0x20, 0, 0},          {3, 0x191, 3, 0, 10, 0x20, 0, 0},
    {2, 0x191, 2, 1, 10, 0x20, 0, 0},          {3, 0x191, 3, 1, 10, 0x20, 0, 0},
    {2, 0x180, 2, 0, 20, 0x20, 0x186, 0x183},  {2, 0x180, 2, 1, 20, 0x20, 0x186, 0x183},
    {2, 0x181, 0, -1, 0, 0x20, 0x187, 0x184},  {2, 0x182, 0, -1, 0, 0x20, 0x188, 0x185},
    {3, 0x180, 3, 0, 20, 0x20, 0x186, 0x183},  {3, 0x180, 3, 1, 20, 0x20, 0x186, 0x183},
    {3, 0x181, 0, -1, 0, 0x20, 0x187, 0x184},  {3, 0x182, 0, -1, 0, 0x20, 0x188, 0x185},
    {2, 0x18c, 2, 0, 20, 0x20, 0x186, 0x183},  {2, 0x18d, 0, -1, 0, 0x20, 0x187, 0x184},
    {2, 0x18e, 0, -1, 0, 0x20, 0x188, 0x185},  {3, 0x18c, 3, 0, 20, 0x20, 0x186, 0x183},
    {3, 0x18d, 0, -1, 0, 0x20, 0x187, 0x184},  {3, 0x18e, 0, -1, 0, 0x20, 0x188, 0x185},
};

// em00b4's motions (blend 20, flags 0); number -1: the number alone.
struct cB4Row {
    std::int16_t number;
    std::int8_t k;
    std::uint16_t layerA, layerB;
};
constexpr cB4Row kB4Rows[19] = {
    {0x000, -1, 0, 0},     {0x061, -1, 0, 0},     {0x020, 0, 0, 0},      {0x021, 0, 0, 0},
    {0x021, 1, 0, 0},      {0x022, 0, 0, 0},      {0x026, -1, 0, 0},     {0x027, -1, 0, 0},
    {0x028, -1, 0, 0},     {0x029, -1, 0, 0},     {0x02a, -1, 0, 0},     {0x168, -1, 0, 0},
    {0x180, -1, 0x183, 0x186}, {0x180, 1, 0x183, 0x186}, {0x181, -1, 0x184, 0x187}, {0x182, -1, 0x185, 0x188},
    {0x053, -1, 0, 0},     {-1, -1, 0, 0},        {-1, -1, 0, 0},
};
// em00b1's motions (blend 5, flags 32).
constexpr int kB1Numbers[4] = {0x000, 0x063, 0x16a, 0x063};

const MotionNames& Em0103()
{
    static const MotionNames names("em00b2.dat", "em0103", "em0103");
    return names;
}

// The motion (and sequence k, and the layers) of a set, played at the
// part's time scale; 0 when the motion is missing.
int PlayOf(em00b0Part& part, const MotionNames& set, int number, const MotionNames* seqSet, int k, float blend,
           std::uint32_t playFlags, int layerA, int layerB)
{
    const MotFile m = set.NeedMotion(number);
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = seqSet != nullptr && k >= 0 ? seqSet->FindSequence(number, k, &seqSize) : nullptr;
    if (seq != nullptr)
        part.motion.PlaySeq(m, seq, seqSize, blend, 0.0f, part.timeScale, playFlags, 0);
    else
        part.motion.Play(m, blend, 0.0f, part.timeScale, playFlags, 0);
    part.motion.ResetLayers();
    if (layerA != 0 && layerB != 0) {
        part.motion.AddLayer(set.FindMotion(layerA), 0.0f, 0);
        part.motion.AddLayer(set.FindMotion(layerB), 0.0f, 0);
    }
    return 1;
}

} // namespace em00b0Parts

namespace pa = em00b0Parts;

int em00b0Part::KindOf(std::uint32_t id)
{
    return id >= 0x200b1 && id <= 0x200b5 ? static_cast<int>(id - 0x200b1) : -1;
}

const MotionNames* em00b0Part::MotionsOf(int kind)
{
    static const MotionNames b1("em00b1.dat", "em0101", "em0101");
    static const MotionNames side("em00b2.dat", "em0102", "em0102");
    static const MotionNames b4("em00b4.dat", "em0104", "em0104");
    switch (kind) {
    case kB1:
        return &b1;
    case kB2:
    case kB3:
        return &side;
    case kB4:
        return &b4;
    default:
        return nullptr;
    }
}

// em00b0Part::Init. In: its id (0x200b1-0x200b5) and its pack. Out: its
// model and first motion, the side parts' 1000 hit points and targeting; 0
// for another id or when the model or its motion layers do not load.
int em00b0Part::Init()
{
    kind_ = KindOf(objId);
    if (kind_ < 0)
        return 0;
    const pa::cKind& k = pa::kKinds[kind_];
    char model[48], textures[48];
    std::snprintf(model, sizeof model, "%s.dat\\%s.wmb", k.name, k.name);
    std::snprintf(textures, sizeof textures, "%s.dat\\%s.wtb", k.name, k.name);
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(model, &wmbSize);
    const void* wtb = FindFile(textures, &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[%s] %s does not load: no %s is made\n", k.name, model, k.name);
        return 0;
    }
    if (k.layers && motion.AllocLayers() == 0) {
        HwDebugPrint("[%s] no motion layers: no %s is made\n", k.name, k.name);
        return 0;
    }
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    meshSwitch = 0;
    if (kind_ == kB1)
        if (auto* groups = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0))) {
            groups->Add(*this, 0, 0);
            groups->Add(*this, 1, 1);
        }
    if (kind_ == kB2 || kind_ == kB3) {
        flags.fetch_or(pa::kTargetFlags);
        TargetManager::Add(this);
        lockOnBone = subAimBone = pa::kLockBone;
        lockOnOffset = D3DXVECTOR4(0.0f, 0.3f, 2.0f, 1.0f);
        aimFloatA = pa::kTargetRadius;
        aimFloatB = pa::kTargetWord;
        aimFloatC = pa::kCameraRadius;
        SetHp(kSideHp, -1);
        SetAllBoneFlags(1);
        SetCenterBone(pa::kCentreBone);
        SetMeshFlag8(0);
        soundPart = pa::kVoiceBone;
        copyBack = kind_ == kB2 ? std::span<const cPartBonePair>(pa::kB2Back) : std::span<const cPartBonePair>(pa::kB3Back);
        // Two cloths: points, and the second's collision spheres.
        const char* tag = kind_ == kB2 ? "em0102" : "em0103";
        for (int c = 0; c < 2; ++c) {
            char path[40];
            std::snprintf(path, sizeof path, "%s.dat\\%s_0_%d.clp", k.name, tag, c);
            std::uint32_t size = 0;
            auto* cloth = static_cast<cCloth*>(Member(ObjMem::Cloth, c));
            if (const void* clp = FindFile(path, &size); clp != nullptr && cloth != nullptr) {
                cloth->LoadClp(clp, size, this, this, 0.5f);
                if (c == 1) {
                    std::snprintf(path, sizeof path, "%s.dat\\%s_0_1.clh", k.name, tag);
                    if (const void* clh = FindFile(path, &size))
                        cloth->LoadClh(clh, size, this);
                }
            }
        }
        for (int i = 0; i < pa::kPushVolumes; ++i)
            if (auto* push = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i))) {
                if (i < 3)
                    push->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.2f, pa::kPushZ[i], 1.0f), pa::kPushRadii[i], 0.0f,
                                            pa::kLockBone, &hitOwner, 0, 0);
                push->weight = pa::kPushWeight;
            }
        // Three capsules down the limb: bones 1-3, 3-5, 5 to 2 past 8.
        const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f), tip(0.0f, 0.0f, 2.0f, 1.0f);
        constexpr int kFrom[3] = {1, 3, 5}, kTo[3] = {3, 5, 8};
        for (int i = 0; i < pa::kSideVolumes; ++i) {
            auto* d = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
            if (d == nullptr)
                continue;
            d->SetCapsuleTwoBones(1, &hitOwner, kFrom[i], zero, 3.0f, kTo[i], i == 2 ? tip : zero);
            d->flags |= 2;
            for (int type : {404, 401, 267})
                d->AddRejectType(type);
        }
    }
    if (const MotionNames* names = MotionsOf(kind_); names != nullptr && k.firstMotion >= 0)
        if (const MotFile m = names->NeedMotion(k.firstMotion)) {
            motion.Play(m, 0.0f, 0.0f, 1.0f, k.firstFlags, 0);
            motionNumber = k.firstMotion;
            motion.Update();
        }
    if (kind_ == kB4)
        copyBack = pa::kB4Back;
    if (kind_ == kB5) {
        std::uint32_t size = 0;
        auto* cloth = static_cast<cCloth*>(Member(ObjMem::Cloth, 0));
        if (const void* clp = FindFile("em00b5.dat\\em0105_0_0.clp", &size); clp != nullptr && cloth != nullptr)
            cloth->LoadClp(clp, size, this, this, 0.5f);
    }
    SetMeshFlag2(1);
    SetDrawLayer(8);
    SetLightMask(8);
    return 1;
}

void em00b0Part::CreateChildren()
{
    if (kind_ == kB1) {
        ObjSpawnInfo record;
        record.angles[0] = pa::kEm00b7Pitch;
        if (cObj* o = ObjManager::Create(pa::kEm00b7, &record, -1)) {
            if ((o->flags.load() & kFlagGameObj) != 0)
                static_cast<cGameObj*>(o)->AttachToBone(this, pa::kBoneEm00b7);
            carried.Set(o);
        }
    }
    SetMeshFlag10(1);
}

void em00b0Part::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(carried).SetMeshFloatPair(a, b);
}

void em00b0Part::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(carried).SetSortKeyForced(v);
}

void em00b0Part::Disable()
{
    FanOut(carried).SetDisabled(*this, 1);
}

void em00b0Part::Enable()
{
    FanOut(carried).SetDisabled(*this, 0);
}

void em00b0Part::Release()
{
    RetireChild(carried);
    cEnemyObj::Release();
}

void em00b0Part::UpdateCloth()
{
    if (pa::Frozen())
        return;
    const int cloths = kind_ == kB2 || kind_ == kB3 ? 2 : kind_ == kB5 ? 1 : 0;
    for (int c = 0; c < cloths; ++c)
        if (auto* cloth = static_cast<cCloth*>(Member(ObjMem::Cloth, c)))
            cloth->Simulate(timeScale);
}

int em00b0Part::IsAttacking()
{
    return (kind_ == kB2 || kind_ == kB3) && hp > 0 && GetBone(pa::kLockBone) != nullptr ? 1 : 0;
}

int em00b0Part::SetAttackWindows()
{
    if (kind_ != kB2 && kind_ != kB3)
        return 0;
    const em00b0* body = AsEm00b0(link.Parent());
    const cSeqAttackFrame frame{pa::kWindowFilter, pa::kWindowExtra, -1,
                                body != nullptr && body->timedStateActive != 0, windowsOff != 0};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, 10, pa::kSideWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return *static_cast<cAtHit*>(Member(ObjMem::AtHit, i)); });
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind == pa::kNoExtraKind)
            static_cast<cAtHit*>(Member(ObjMem::AtHit, i))->attackValue = 0.0f;
    return n;
}

int em00b0Part::PlayMotion(int n)
{
    aimWeight = 0.0f;
    const MotionNames* own = MotionsOf(kind_);
    if (own == nullptr || n < 0)
        return 0;
    if (kind_ == kB2 || kind_ == kB3) {
        if (n > 71)
            return 0;
        const pa::cSideRow& r = pa::kSideRows[n];
        // The idle pair: no restart of the one playing, no blend from the other.
        if (n <= 1 && motionNumber == n)
            return 1;
        const std::uint32_t partFlags = kind_ == kB2 ? 0x20u : 0x22u;
        std::uint32_t f = r.flags;
        if (f == pa::kPart)
            f = partFlags;
        else if (f == pa::kPartHeld)
            f = (partFlags & ~0x20u) | 0x40u;
        const float blend = n <= 1 && motionNumber == 1 - n ? 0.0f : static_cast<float>(r.blend);
        const MotionNames& set = r.set == 3 ? pa::Em0103() : *own;
        const MotionNames* seqSet = r.seqSet == 3 ? &pa::Em0103() : r.seqSet == 2 ? own : nullptr;
        pa::PlayOf(*this, set, r.number, seqSet, r.k, blend, f, r.layerA, r.layerB);
    } else if (kind_ == kB1) {
        if (n > 3)
            return 0;
        pa::PlayOf(*this, *own, pa::kB1Numbers[n], nullptr, -1, 5.0f, 32, 0, 0);
    } else {
        if (n > 18)
            return 0;
        const pa::cB4Row& r = pa::kB4Rows[n];
        if (r.number >= 0)
            pa::PlayOf(*this, *own, r.number, own, r.k, 20.0f, 0, r.layerA, r.layerB);
    }
    motionNumber = n;
    endWord = 0;
    return 1;
}

cDmgWk* em00b0Part::FindHitVolume()
{
    if (kind_ != kB2 && kind_ != kB3)
        return nullptr;
    for (int i = 0; i < pa::kSideVolumes; ++i)
        if (auto* d = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i)); d != nullptr && d->IsHit() != 0)
            return d;
    return nullptr;
}

int em00b0Part::NextAfterEnd(int kind, int n)
{
    if (kind == kB2 || kind == kB3) {
        const int idle = kind == kB2 ? 0 : 1;
        if (n == 0 || n == 1)
            return 1 - n;
        if ((n >= 2 && n <= 5) || n == 10 || (n >= 15 && n <= 20) || n == 25 || n == 30 || n == 33 || n == 36 ||
            n > 38)
            return idle;
        return -1;
    }
    if (kind == kB1)
        return n == 1 || n == 3 ? 0 : -1;
    if (kind == kB4) {
        if (n > 18)
            return 0;
        if (n == 2 || n == 11 || n == 16 || n == 18)
            return 3;
        if (n == 5 || n == 10 || (n >= 12 && n <= 15))
            return 0;
    }
    return -1;
}

// em00b0Part::Update: the body's queued commands, the bone it hangs on, the
// motion that follows an ended one, then one motion frame.
void em00b0Part::Update()
{
    if (GameFlags::Test(pa::kSceneWord, pa::kObjectsFrozen))
        return;
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& part = static_cast<em00b0Part&>(target);
            if (c.command == kCommandMotion)
                part.PlayMotion(c.value);
            else if (c.command == kCommandEffect)
                EspManager::CallEffectOnHandleSub(&part.handles[2], em00b0::kOwner, c.value,
                                                  part.Kind() == kB3 ? 3 : part.Kind() == kB2 ? 2 : 255,
                                                  &part.timeScaleHandle, &part, -1, nullptr, 0);
        },
        nullptr);
    if (attached != 0)
        link.Follow(*this);
    timeScale = GetTimeScale();
    motion.SetSpeed(timeScale);
    if (kind_ == kB5 || MotionsOf(kind_) == nullptr)
        return;
    if (endWord != 0) {
        const int next = NextAfterEnd(kind_, motionNumber);
        if (next >= 0) {
            if (kind_ == kB1) {
                pa::PlayOf(*this, *MotionsOf(kind_), 0x000, nullptr, -1, 5.0f, 32, 0, 0);
                motionNumber = 0;
            } else {
                PlayMotion(next);
            }
            aimWeight = 0.0f;
        }
        endWord = 0;
    }
    endWord = motion.Update() != 0 ? 1 : 0;
    ObjFireSeqEvents(*this);
    // The pose the body copies back in its PostUpdate.
    UpdateMatrices();
}

void em00b0Part::ApplyMeshGroups()
{
    if (kind_ != kB1)
        return;
    if (auto* groups = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0))) {
        groups->Select(meshSwitch != 0 ? 1 : 0);
        groups->Apply();
    }
}

void em00b0Part::PostUpdate()
{
    if (pa::Frozen())
        return;
    UpdateMatrices();
    ApplyMeshGroups();
    if (hp > 0)
        SetAttackWindows();
}

em00b0Part* AsEm00b0Part(cObj* object)
{
    return object != nullptr && em00b0Part::KindOf(object->objId) >= 0 ? dynamic_cast<em00b0Part*>(object) : nullptr;
}
