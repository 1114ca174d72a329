// em0600's frame: its catalogue members, the load and the children (seven
// limbs and the weapon), the phases (PreUpdate's intake is in
// em0600Hits.cpp), the forwarding operations, the fade over its 64
// spheres and the release of what it made.

#include "enemy/em0600.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600Shared.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "hw/os/DevSettings.h"
#include "model/ExpFile.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EyeFade.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/ObjectSoundTable.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "ui/ObjectIdData.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

namespace em0600Frame {

constexpr char kModel[] = "em0600.dat\\em0600.wmb";
constexpr char kExpression[] = "em0600.dat\\em0600.exp";
constexpr char kTextures[] = "em0600.dat\\em0600.wtb";
constexpr char kBank[] = "em0600.dat\\em0600.eff";
constexpr char kBankName[] = "em0600";
// The first set includes the second: NextFade holds the body opaque on any of its four bits,
// PostUpdate looks at the one alone.
constexpr std::uint32_t kScriptBits = 0xc2400000u, kEventRuns = 0x40000000u;
constexpr std::uint32_t kWord2Bits = 0x80000u | 0x100000u;
constexpr std::uint32_t kIdDataId = 0x20080;
// Window type 1 or 4 strikes as 335 (power word 120), 2 as 336, 3 as 337,
// 5 as 370, any other as 334.
constexpr AttackKindRow kWindowRows[] = {{334, false}, {335, false}, {336, false},
                                         {337, false}, {335, false}, {370, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr int kPoweredType = 335;
constexpr float kPoweredExtra = 120.0f;
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 0;
// Indices into the model's meshes; ScrollMeshUv passes over those the loaded model does not have.
constexpr int kScrollMeshes[] = {4, 6, 8, 10, 12, 14};

// The body volumes: bone, offset, radius.
struct cSphere {
    int bone;
    float x, y, z, radius;
};
// Row i fills bodyVolumes[i] in Init. With fewer rows than kBodyVolumes the rest would be zero,
// giving volumes of radius 0 on bone 0, so change the count and the table together.
constexpr cSphere kBody[em0600::kBodyVolumes] = {
    {1, 0, 0, 0, 5},          {2, 0, 0, 0, 4.5f},        {3, 0, 0, 0, 5},           {3, 0, 2.5f, 0, 6},
    {4, 0, 0, 0, 3},          {5, 0, 0, 0, 3},           {6, 0, 2.5f, 0, 4.5f},     {6, 0, 6.5f, -1, 3.5f},
    {6, 0, 10.5f, -1, 3},     {7, 0, 0, 0, 4},           {8, 0, 0, 0, 2.5f},        {9, -2, 0, 0.3f, 2.2f},
    {9, -4, 0, 0.3f, 2.2f},   {9, -6, 0, 0.3f, 2.2f},    {9, -8, 0, 0.3f, 2.2f},    {10, 0, 0, 0.7f, 2.2f},
    {10, -2, 0, 0.7f, 2.2f},  {10, -4, 0, 0.7f, 2.2f},   {10, -6, 0, 0.7f, 2.2f},   {10, -8, 0, 0.7f, 2.2f},
    {11, 0, 0, 0, 2.2f},      {12, -2, 0, 0.7f, 2.5f},   {13, 0, 0, 0, 4},          {14, 0, 0, 0, 2.5f},
    {15, 2, 0, 0.3f, 2.2f},   {15, 4, 0, 0.3f, 2.2f},    {15, 6, 0, 0.3f, 2.2f},    {15, 8, 0, 0.3f, 2.2f},
    {16, 0, 0, 0.7f, 2.2f},   {16, 2, 0, 0.7f, 2.2f},    {16, 4, 0, 0.7f, 2.2f},    {16, 6, 0, 0.7f, 2.2f},
    {16, 8, 0, 0.7f, 2.2f},   {17, 0, 0, 0, 2.2f},       {18, 2, 0, 0.7f, 2.5f},    {19, 0, -3, -0.5f, 6.5f},
    {20, 1.6f, 0, -0.7f, 4.5f}, {20, 0.5f, -2, -0.7f, 4}, {20, 0.5f, -4, -0.7f, 3.5f}, {20, 0.5f, -6, -0.7f, 3.5f},
    {20, 0.5f, -8, -0.8f, 3.5f}, {20, 0.5f, -10, -0.9f, 3.5f}, {20, 0.5f, -12, -1, 3.5f}, {20, 0.5f, -14, -1, 3},
    {20, 0.5f, -16, -1, 3},   {21, 0, 0, -0.6f, 2.8f},   {21, 0, -2, -1.1f, 2.8f},  {21, 0, -4, -1.7f, 2.8f},
    {21, 0, -6, -2, 2.8f},    {21, 0, -8, -2, 2.8f},     {21, 0, -10, -2, 2.4f},    {21, 0, -12, -1.7f, 2.4f},
    {21, 0, -14, -1.7f, 2},   {21, 0, -16, -1.7f, 2},    {21, 0, -18, -1.7f, 2},    {22, 0, 0, 0, 2},
    {22, 0, -1.3f, 0, 2},     {22, 0, -2.6f, 1.1f, 2},   {23, 0, 0, 0, 2},          {24, -1.6f, 0, -0.7f, 4.5f},
    {24, -0.5f, -2, -0.7f, 4}, {24, -0.5f, -4, -0.7f, 3.5f}, {24, -0.5f, -6, -0.7f, 3.5f}, {24, -0.5f, -8, -0.8f, 3.5f},
    {24, -0.5f, -10, -0.9f, 3.5f}, {24, -0.5f, -12, -1, 3.5f}, {24, -0.5f, -14, -1, 3}, {24, -0.5f, -16, -1, 3},
    {25, 0, 0, -0.6f, 2.8f},  {25, 0, -2, -1.1f, 2.8f},  {25, 0, -4, -1.7f, 2.8f},  {25, 0, -6, -2, 2.8f},
    {25, 0, -8, -2, 2.8f},    {25, 0, -10, -2, 2.4f},    {25, 0, -12, -1.7f, 2.4f}, {25, 0, -14, -1.7f, 2},
    {25, 0, -16, -1.7f, 2},   {25, 0, -18, -1.7f, 2},    {26, 0, 0, 0, 2},          {26, 0, -1.3f, 0, 2},
    {26, 0, -2.6f, 1.1f, 2},  {27, 0, 0, 0, 2},
};
constexpr float kBodyWeight = 9999990.0f;
constexpr std::uint32_t kBodyClassBit = 0x10000;

// The fade spheres: bone, radius, offset.
constexpr EyeFade::cBoneSphere kFade[em0600::kFadeSpheres] = {
    {1, 7, 0, 0, 2},        {2, 7, 0, 0, 2},        {3, 7, 0, 0, 2},        {3, 7, 0, 4, 1},
    {4, 3, 0, 0, 0},        {5, 3, 0, 0, 0},        {6, 5, 0, 2, 0.5f},     {6, 5, 0, 4, 0},
    {6, 3.5f, 0, 8, -1},    {6, 3.5f, 0, 10, -1},   {7, 4.5f, 0, 0, 0},     {9, 3, 0, 0, 0},
    {9, 3, -3, 0, 0},       {9, 3, -6, 0, 0},       {9, 3, -9, 0, 0},       {10, 2.5f, -1, 0, 0.5f},
    {10, 2.5f, -3, 0, 0.5f}, {10, 2, -5, 0, 0},     {10, 2, -7, 0, 0},      {10, 2, -9, 0, 0},
    {12, 2, 0, 0, 0},       {12, 2, -2, 0, 0},      {13, 4.5f, 0, 0, 0},    {15, 3, 0, 0, 0},
    {15, 3, 3, 0, 0},       {15, 3, 6, 0, 0},       {15, 3, 9, 0, 0},       {16, 2.5f, 1, 0, 0.5f},
    {16, 2.5f, 3, 0, 0.5f}, {16, 2, 5, 0, 0},       {16, 2, 7, 0, 0},       {16, 2, 9, 0, 0},
    {18, 2, 0, 0, 0},       {18, 2, 2, 0, 0},       {20, 6, 2, -1, 0},      {20, 5, 0, -3, -0.5f},
    {20, 5, 0, -6, -0.5f},  {20, 5, 0, -9, -0.5f},  {20, 4, 0, -12, -0.5f}, {20, 4, 0, -15, -0.5f},
    {20, 3.5f, 0, -18, -0.5f}, {24, 6, 2, -1, 0},   {24, 5, 0, -3, -0.5f},  {24, 5, 0, -6, -0.5f},
    {24, 5, 0, -9, -0.5f},  {24, 4, 0, -12, -0.5f}, {24, 4, 0, -15, -0.5f}, {24, 3.5f, 0, -18, -0.5f},
    {21, 3.5f, 0, -2, 0},   {21, 3.5f, 0, -6, -0.5f}, {21, 3.5f, 0, -9, -0.5f}, {21, 3.5f, 0, -12, -0.5f},
    {21, 3.5f, 0, -15, -0.5f}, {21, 3.5f, 0, -18, -0.5f}, {25, 3.5f, 0, -2, 0}, {25, 3.5f, 0, -6, -0.5f},
    {25, 3.5f, 0, -9, -0.5f}, {25, 3.5f, 0, -12, -0.5f}, {25, 3.5f, 0, -15, -0.5f}, {25, 3.5f, 0, -18, -0.5f},
    {22, 3.5f, 0, 0, 0},    {23, 3.5f, 0, 0, 0},    {26, 3.5f, 0, 0, 0},    {27, 3.5f, 0, 0, 0},
};

// Searched from end to end by IsRangedCue, so the order is free.
constexpr int kRangedCues[] = {38, 39, 40, 42, 45, 46, 47, 48, 49, 52, 53, 54, 55, 57, 82, 83, 84};
constexpr int kRangeWord = 150;

// Shared by every em0600 in the process, so the missing bank is reported once and not once for
// each boss made.
std::atomic<bool> gBankReported{false};

std::uint32_t AppWord()
{
    return GameFlags::Get(em0600Shared::kAppWord);
}

} // namespace em0600Frame

namespace fr = em0600Frame;

const D3DXVECTOR4 em0600::ArenaCentre{0.0f, 0.0f, 0.0f, 1.0f};

// Built on the first call and then shared by all instances; body and overlay numbers are looked up
// through the one set of names.
const MotionNames& em0600::Motions()
{
    static const MotionNames names("em0600.dat", "em0600", "em0600");
    return names;
}

// Null passes through as null. The id is compared first, so the dynamic_cast runs only for objects
// that carry this id.
em0600* AsEm0600(cObj* object)
{
    return object != nullptr && object->objId == em0600::kId ? dynamic_cast<em0600*>(object) : nullptr;
}

// Collects the typed pointers to the members the catalogue made. The static_casts are unchecked,
// so kind and pointer type must agree on each line. Slots are indexed from zero within their kind,
// and later code tests them for null.
em0600::em0600(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyVolumes[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kArmour; ++i)
        armourMeshes[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    overlay_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    flinch_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
}

namespace {

// The limbs and the weapon: what the forwarding operations reach.
ChildFanOut<em0600::kLimbs + 1> LimbsAndWeapon(em0600& e)
{
    return ChildFanOut<em0600::kLimbs + 1>({&e.parts[0], &e.parts[1], &e.parts[2], &e.parts[3], &e.parts[4],
                                            &e.parts[5], &e.parts[6], &e.weapon});
}

} // namespace

// The qualified call reaches the base version for the body itself; without the class name it would
// call this method again without end.
void em0600::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    LimbsAndWeapon(*this).SetMeshFloatPair(a, b);
}

void em0600::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    LimbsAndWeapon(*this).SetSortKeyForced(v);
}

// Reaches a different set from the other forwarders: the limbs and the five set pieces, without
// the weapon.
void em0600::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    ChildFanOut<kLimbs + kSetPieces>({&parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5], &parts[6],
                                      &setPieces[0], &setPieces[1], &setPieces[2], &setPieces[3], &setPieces[4]})
        .SetFreeze(frames);
}

void em0600::SetDisabled(int on)
{
    LimbsAndWeapon(*this).SetDisabled(*this, on);
}

bool em0600::IsRangedCue(int index)
{
    return std::find(std::begin(fr::kRangedCues), std::end(fr::kRangedCues), index) != std::end(fr::kRangedCues);
}

// Hands the index back unchanged; what it decides is soundRange. That is cleared first so the last
// cue's range does not carry over. From this enemy's own table cue 42 gives 150, while cue 41,
// which is not listed, gives 0.
int em0600::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    soundRange = 0;
    if (table != nullptr && table->ownerId == kOwner && IsRangedCue(index))
        soundRange = fr::kRangeWord;
    return index;
}

// grabWindow is cleared at the start of each frame, so the answer is yes only while the running
// action keeps raising it.
int em0600::IsPlayerGrabbable()
{
    return hp > 0 && grabWindow != 0 && GetBone(kGrabBone) != nullptr ? 1 : 0;
}

// Null for an index out of range, an empty slot, a retired object or one of another type, so
// callers must test the result. The unsigned compare covers both ends at once: -1 turns into a
// huge number and fails.
em0601* em0600::Limb(int k) const
{
    if (static_cast<unsigned>(k) >= static_cast<unsigned>(kLimbs))
        return nullptr;
    cObj* o = parts[k].Get();
    return o != nullptr && !o->IsRetired() ? AsEm0601(o) : nullptr;
}

// A command for a limb that is gone is dropped without a word, so callers need not know which
// limbs are left.
void em0600::PushLimb(int k, std::int32_t command, std::int32_t value)
{
    if (em0601* l = Limb(k))
        ObjCommandQueue::Push(l, command, value);
}

void em0600::PushLimbs(std::int32_t command, std::int32_t value)
{
    for (int k = 0; k < kLimbs; ++k)
        PushLimb(k, command, value);
}

// em0600::Init. In: the pack "em0600.dat" (cloths, bank, overlay and
// flinch motions optional). Out: 92000 hit points, phase 7, the volumes,
// the idle playing; 0 when the model, the motion layers or the expression
// file do not load.
int em0600::Init()
{
    // The two failing returns come before the bank, the target list and the player's battle
    // command, so a failed Init has none of those to undo.
    if (FamilyBody::LoadModelAndLayers(*this, "em0600", fr::kModel, fr::kTextures) == 0)
        return 0;
    {
        std::uint32_t size = 0;
        const void* exp = FindFile(fr::kExpression, &size);
        const ExpFile file = ExpFile::Make(exp, size);
        if (!file) {
            HwDebugPrint("[em0600] %s does not load: no em0600 is made\n", fr::kExpression);
            return 0;
        }
        expression.Bind(this, file);
    }
    // A cloth member without files is left as it is. For i = 2 the paths end in em0600_0_2.clp and
    // em0600_0_2.clh, 25 characters each, well inside the buffer.
    for (int i = 0; i < kCloths; ++i) {
        if (cloths_[i] == nullptr)
            continue;
        char path[48];
        std::uint32_t size = 0;
        std::snprintf(path, sizeof path, "em0600.dat\\em0600_0_%d.clp", i);
        if (const void* clp = FindFile(path, &size))
            cloths_[i]->LoadClp(clp, size, this, this, 0.5f);
        std::snprintf(path, sizeof path, "em0600.dat\\em0600_0_%d.clh", i);
        if (const void* clh = FindFile(path, &size))
            cloths_[i]->LoadClh(clh, size, this);
    }
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // exchange gives back the old value, so only the first caller to find the bank missing prints.
    // The test on the left keeps the latch untouched while the bank is there.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0600] %s is not registered: its effects do not show\n", fr::kBank);
    LoadSoundBank();
    SetMeshFlag8(0);
    SetAction(kModeNormal, kActIdle, 0, 0);
    timeScale = timeScaleHandle.SetChannel(2);
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = kLockBone;
    lockOnOffset = subAimOffset = D3DXVECTOR4(0.0f, 1.6f, 0.0f, 1.0f);
    aimFloatA = 4.0f;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    SetHp(kStartHp, kStartHp);
    cObjectIdData idData;
    RequestObjectIdData(&idData, fr::kIdDataId);
    gaugeEnabled = 1;
    UpdateMatrices();
    // The first volume lies along bone 6, from 1.6 to 3.5 on its y axis, with radius 4; the second
    // runs from bone 10 to bone 12 with radius 2.
    if (cDmgWk* d = damage_[0]) {
        d->SetCapsuleTwoBones(1, &hitOwner, 6, D3DXVECTOR4(0.0f, 1.6f, 0.0f, 1.0f), 4.0f, 6,
                              D3DXVECTOR4(0.0f, 3.5f, 0.0f, 1.0f));
        d->flags |= 2;
    }
    if (cDmgWk* d = damage_[1]) {
        d->SetCapsuleTwoBones(1, &hitOwner, 10, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 2.0f, 12,
                              D3DXVECTOR4(0.0f, -1.6f, -0.2f, 1.0f));
        d->flags |= 2;
    }
    for (int i = 0; i < kBodyVolumes; ++i) {
        const fr::cSphere& s = fr::kBody[i];
        if (cObjHit* h = bodyVolumes[i]) {
            h->SetUprightCapsule(D3DXVECTOR4(s.x, s.y, s.z, 1.0f), s.radius, 0.0f, s.bone, &hitOwner, 0,
                                 fr::kBodyClassBit);
            h->weight = fr::kBodyWeight;
        }
    }
    SetMeshFlag8(0);
    stageTimer = 3600.0f;
    stageA = stageB = stageC = finale = stageProgress = 0;
    phase = 7;
    frontBlastCooldown = 0.0f;
    PlayBody(0x000, -1, 0.0f);
    // Takes the first step of the idle and rebuilds the matrices, so what follows finds the bones
    // in the idle's pose.
    motion.Update();
    UpdateMatrices();
    damageSinceStagger = 0;
    staggerThreshold = kStaggerThreshold;
    attackSuppress = throwTimer = 0.0f;
    GameFlags::SetBits(em0600Shared::kAppWord, fr::kWord2Bits);
    SetupArmourMeshes();
    CreateColliders();
    grabRequest = 0;
    SetDrawLayer(8);
    SetSortKey(8);
    // The overlay is bound to this model and given its heap before the first Play; without the
    // layer the body simply plays alone.
    if (overlay_ != nullptr) {
        overlay_->Bind(this, Hw::GetDefaultHeap());
        Motions().Play(*overlay_, 0x906, -1, 0.0f, 1.0f);
    }
    flinchPlaying = 0;
    if (flinch_ != nullptr)
        flinch_->Init(this);
    flinchCooldown = 0.0f;
    EspManager::CallEffect(nullptr, kOwner, 1, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    EspManager::CallEffect(nullptr, kOwner, 72, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    finaleRequested = finaleStarted = finaleStruck = finaleCue = eventHalt = 0;
    armCooldown = launchCooldown = podCooldown = 0.0f;
    // Paired with the 0 that ReleaseCompanions sends: a new way out of the fight has to send that
    // too.
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEm0600Battle, 1);
    SetMeshFlag10(0);
    pickCounter = 0;
    finisherPrompt = musicSwitched = 0;
    lastPick = -1;
    lastHpWord = hp;
    // A developer setting; 0 stands for none. Update starts the action on its first pass that is
    // not halted and then clears the word.
    devFirstAction = FirstActionOf(DevSettings::GetInt(kFirstActionSetting, 0));
    if (devFirstAction != 0)
        HwDebugPrint("[em0600] first action %d\n", devFirstAction);
    return 1;
}

// em0600::CreateChildren: limb k (variant k) on its bone, the weapon on
// bone 75. A piece not made leaves its slot empty.
void em0600::CreateChildren()
{
    for (int k = 0; k < kLimbs; ++k) {
        ObjSpawnInfo record;
        record.variant = k;
        cObj* o = ObjManager::Create(kLimbId, &record, -1);
        // Null also when the object made is of another type. Such an object is retired below,
        // since no slot would hold it and nothing here would release it later.
        if (em0601* l = AsEm0601(o)) {
            l->link.Attach(this, kLimbBones[k]);
            parts[k].Set(l);
        } else if (o != nullptr) {
            o->Retire();
        }
    }
    // Cleared so the boss starts with no captive, thrown pair or set pieces; the limb slots are
    // filled just above and must not be cleared here.
    captive.Clear();
    throwPair[0].Clear();
    throwPair[1].Clear();
    for (cObjRef& s : setPieces)
        s.Clear();
    ObjSpawnInfo none;
    if (cObj* w = ObjManager::Create(kWeaponId, &none, -1)) {
        if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
            held->AttachTo(this, kWeaponBone);
            held->followActivity = 1;
        }
        // The slot takes the object even when it is no cHeldWeapon and was not attached, so
        // ReleaseCompanions still reaches it.
        weapon.Set(w);
    }
    int limbs = 0;
    for (int k = 0; k < kLimbs; ++k)
        limbs += Limb(k) != nullptr ? 1 : 0;
    HwDebugPrint("[em0600] limbs %d weapon %d\n", limbs, weapon.Get() != nullptr ? 1 : 0);
}

// Tells the player the battle is over and then releases what the slots hold: limbs, weapon,
// captive, thrown pair and set pieces. Anything kept in a new slot has to be added here.
void em0600::ReleaseCompanions()
{
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, kPlayerEm0600Battle, 0);
    for (cObjRef& p : parts)
        FanOut(p).Release();
    FanOut(weapon, captive, throwPair[0], throwPair[1]).Release();
    for (cObjRef& s : setPieces)
        FanOut(s).Release();
}

// The base comes last because the calls before it still work with this object's slots.
void em0600::Release()
{
    ReleaseCompanions();
    EspManager::ReleaseBank(kOwner, 0);
    cEnemyObj::Release();
}

// The step is scaled by timeScale so the cloth slows along with the body, and it stands still
// while the game is halted.
void em0600::UpdateCloth()
{
    if (em0600Shared::Halted())
        return;
    for (cCloth* c : cloths_)
        if (c != nullptr)
            c->Simulate(timeScale);
}

// ---- the phases

void em0600::ResetFrameState()
{
    // These words live for one frame. This runs before the actions, so a word is up after them
    // only if the running action raised it on this pass; an action that wants it to last must set
    // it each time.
    noPhaseCheck = partDeathCheck = grabWindow = throwWindow = summonActive = 0;
    cameraCueIdle = cameraCuePart = cameraCueTurn = cameraCueSlow = cameraCueLaunch = 0;
    cameraCueVolley = cameraCueTrio = finaleCue = phaseDropCue = staggerWord = 0;
    // These two count plain frames and stop at zero, whatever timeScale is.
    if (hitStopLength > 0.0f)
        hitStopLength = std::max(hitStopLength - 1.0f, 0.0f);
    if (slowWindow > 0.0f)
        slowWindow = std::max(slowWindow - 1.0f, 0.0f);
    // These run in scaled time: at a timeScale of 0.5 a cooldown lasts twice as many frames. They
    // may stop a little below zero, 0.5 less 1 giving -0.5, so test them with > 0 and not against
    // zero.
    for (float* t : {&stageTimer, &frontBlastCooldown, &attackSuppress, &throwTimer, &armCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    for (float* t : {&launchCooldown, &podCooldown})
        if (*t != 0.0f)
            *t -= timeScale;
    // Hidden by default each frame; an action that wants the gauge shows it again afterwards, as
    // OfferFinisher does.
    HideHealthGauge();
    flags.fetch_or(2u | 4u | kFlagTargetable);
    Activate();
    // Puts the lock-on point back on its usual bone, so a change made by an action lasts only for
    // its own frame.
    lockOnBone = subAimBone = kLockBone;
    lockOnOffset = subAimOffset = D3DXVECTOR4(0.0f, 1.6f, 0.0f, 1.0f);
    aimFloatA = 4.0f;
    // The limbs start each frame not targetable, and the commands are queued ahead of those the
    // actions push later in the frame.
    PushLimbs(Em0600Commands::kTargetable, 0);
    PushLimbs(Em0600Commands::kLockFlags, 1);
}

// Always enters at step 0. To come in at a later step, as the stagger's hit does, call SetAction
// directly.
void em0600::StartAction(int n, int parameter)
{
    SetAction(kModeNormal, n, 0, parameter);
}

void em0600::Update()
{
    // Returns before the queue is drained, so commands wait and no timer runs while the game is
    // halted.
    if (em0600Shared::Halted())
        return;
    em0600Shared::DrainCommands(*this);
    // Read before ResetFrameState, whose timers are lowered by it, and before the actions, which
    // start motions with it.
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    ResetFrameState();
    // Replaces the idle from Init before the actions run, so the idle does not get a first pass.
    if (devFirstAction != 0) {
        StartAction(devFirstAction);
        devFirstAction = 0;
    }
    // Dropped ahead of the actions, so it is up after them only if one of them raised it this
    // frame.
    GameFlags::ClearBits(em0600Shared::kFightWord, em0600Shared::kArmCycleBit);
    UpdateActions();
    UpdateCaptive();
    UpdateSummonEvent();
    // Comes after the actions, so an overlay one of them has just started is advanced in the same
    // frame.
    if (overlay_ != nullptr) {
        overlay_->SetSpeed(timeScale);
        overlay_->Update();
    }
    if (flinchCooldown > 0.0f)
        flinchCooldown -= timeScale;
    if (flinchPlaying != 0 && flinch_ != nullptr) {
        flinch_->SetSpeed(timeScale);
        // A result other than zero means the flinch has ended; dropping the flag stops the layer
        // from being updated until the next one starts.
        if (flinch_->Update() != 0)
            flinchPlaying = 0;
    }
    // Built after the body, overlay and flinch have moved, so the arena and collider steps below
    // work with this frame's pose.
    UpdateMatrices();
    KeepPlayerInArena();
    SwitchColliders();
    // A request is kept only while the window is open; otherwise an old one would be answered when
    // the next window opens.
    if (grabWindow == 0)
        grabRequest = 0;
    using em0600Shared::kFightWord;
    // Cleared and rebuilt each frame so the bits follow the stage words: stages A and B together
    // give 0x2800. While a summon is active none is set, whatever the stage words say.
    GameFlags::ClearBits(kFightWord, 0x400u | 0x800u | 0x1000u | 0x2000u);
    std::uint32_t stageBits = (stageA != 0 ? 0x2000u : 0u) | (stageC != 0 ? 0x1000u : 0u) | (stageB != 0 ? 0x800u : 0u);
    if (summonActive != 0)
        stageBits = 0;
    if (stageBits != 0)
        GameFlags::SetBits(kFightWord, stageBits);
    UpdateHealthGauge(hp, maxHp, 5);
    ReportDefeat(0);
}

void em0600::UpdateActions()
{
    ObjActionTable<em0600, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0600& e) {
        ObjLogFirstEntry("em0600", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0600::PostUpdate()
{
    // The same halt test as in Update, so the second half of the frame does not run without the
    // first.
    if (em0600Shared::Halted())
        return;
    if ((fr::AppWord() & fr::kEventRuns) != 0)
        UpdateMatrices();
    expression.Update();
    UpdateMoveDelta();
    RequestPrompts();
    OpenPartNearPlayer();
    UpdateTimedState();
    ApplyArmourMeshes();
    ScrollMeshUv();
    if (hp > 0)
        UpdateAttackVolumes();
    // The cue words raised by the actions in Update are still standing here; the next
    // ResetFrameState clears them.
    PublishCameraWords();
}

void em0600::PublishCameraWords()
{
    // The seven cue words in the order the camera's stage views take them.
    const std::int32_t cues[7] = {cameraCueIdle,   cameraCuePart,   cameraCueTurn, cameraCueSlow,
                                  cameraCueLaunch, cameraCueVolley, cameraCueTrio};
    // The record gets copies, so it still holds this frame's cues after the words themselves are
    // cleared. The position in the array tells the views which cue is which, so do not reorder it.
    for (int i = 0; i < 7; ++i)
        cameraRecord.stage[i] = cues[i];
    cameraRecord.secondQuery = IsFrontBlastCooling();
    cameraRecord.nearestPart = FindNearestLivePart();
}

void em0600::ScrollMeshUv()
{
    for (int m : fr::kScrollMeshes) {
        // The count is tested before the lookup because the list goes up to 14 and a model may
        // have fewer meshes.
        cModelMesh* mesh = m < GetMeshCount() ? GetMesh(m) : nullptr;
        cMeshDrawState* state = mesh != nullptr ? mesh->DrawState() : nullptr;
        if (state == nullptr)
            continue;
        // At a timeScale of 1 a full turn takes about 50 frames. Taking 1 off keeps the fraction,
        // 1.01 going on as 0.01, so the texture does not jump; one subtraction is enough as long
        // as a step stays below 1.
        state->uv1[1] += 0.02f * timeScale;
        if (state->uv1[1] >= 1.0f)
            state->uv1[1] -= 1.0f;
    }
}

void em0600::UpdateAttackVolumes()
{
    // All volumes are reset before the early return, so none stays live from the last frame when
    // time nearly stands still or attacks are suppressed.
    for (cAtHit* a : attacks_)
        if (a != nullptr)
            a->Reset();
    if (timeScale <= kSeqAttackMinScale || attackSuppress > 0.0f)
        return;
    cSeqAttackFrame frame{0, fr::kPoweredExtra, static_cast<int>(kOwner), timedStateActive != 0, false};
    // The type that carries the extra 120; through the rows above, windows 1 and 4 both come out
    // as this type.
    frame.powerType = fr::kPoweredType;
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em0600::UpdateTimedState()
{
    const std::uint32_t word2 = fr::AppWord();
    // Worked out each frame and handed in, not used to skip the call, so a timed state already
    // running is told to stop when the hit points run out or either of the two top bits is up.
    const bool stop = hp < 1 || (word2 & (0x40000000u | 0x80000000u)) != 0;
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

// A scripted scene sets the body to full opacity at once, without stepping there; otherwise
// EyeFade moves the value on from where it stood.
float em0600::NextFade(float value, bool inside, std::uint32_t word2)
{
    if ((word2 & fr::kScriptBits) != 0)
        return 1.0f;
    return EyeFade::Step(value, inside);
}

void em0600::UpdateFade()
{
    // Without a player the last fade is kept as it is.
    if (gPlayer == nullptr)
        return;
    bool inside = false;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // With no camera, or once the boss is defeated, the eye counts as outside, so a body that had
    // faded steps on as if the camera had moved away.
    if (camera != nullptr && hp > 0)
        inside = EyeFade::EyeInsideSpheres(*this, std::span<const EyeFade::cBoneSphere>(fr::kFade),
                                           camera->View().GetEye());
    fade = NextFade(fade, inside, fr::AppWord());
    fadeAlpha = fade;
    SetColor(1.0f, 1.0f, 1.0f, fade);
    // Set after SetColor, so mesh 2 is left at half alpha whatever the fade is.
    if (cModelMesh* mesh = GetMeshCount() > 2 ? GetMesh(2) : nullptr)
        mesh->SetAlpha(0.5f);
}
