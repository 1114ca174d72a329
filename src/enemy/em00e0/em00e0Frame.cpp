// em00e0's frame: its catalogue members, the load and the children, the
// phases (PreUpdate's hit intake, Update, PostUpdate), the hits, sounds
// and damage phases, the timed state, the arena's edge, the fade, and room
// 0x520's end of the fight.

#include "enemy/em00e0.h"
#include "model/ExpFile.h"
#include "model/cExpressionCtrl.h"
#include "obj/OnMoveObjList.h"

#include "enemy/LabTowerWords.h"
#include "enemy/common/ArenaEdge.h"
#include "camera/CameraEye.h"
#include "obj/FamilyBody.h"
#include "obj/HitSoundTable.h"
#include "enemy/em0400.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeap.h"
#include "hw/math/cRandom.h"
#include "model/cAddMotion.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCarry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace em00e0Frame {

constexpr char kModel[] = "em00e0.dat\\em00e0.wmb";
constexpr char kTextures[] = "em00e0.dat\\em00e0.wtb";
constexpr char kBank[] = "em00e0.dat\\em00e0.eff";
constexpr char kBankName[] = "em00e0";
constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
// AppBits passes on any one bit, so kFadeOff also holds whenever kEventOrScript does, and
// kEventOrScript whenever kEventRuns does.
constexpr std::uint32_t kEventRuns = 0x40000000u, kEventOrScript = 0xC0000000u, kFadeOff = 0xC0400000u;
constexpr float kPi = 3.1415927f;
constexpr int kFaceBone = 139;
constexpr int kWeaponBones[em00e0::kWeapons] = {90, 91, 92, 93};
constexpr float kPushWeight = 9999990.0f;
constexpr std::uint32_t kPushClassBit = 0x10000;
constexpr int kBodyEffect = 11, kLateBodyEffect = 13, kBodyKey = 1;
constexpr float kArenaZ = 58.0f;
// Window kinds: 1 330, 2 366 (extra 120), any other 335 (extra 120).
constexpr AttackKindRow kWindowRows[] = {{335, false}, {330, false}, {366, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};

// The push spheres on the body's bones (bone, offset, radius): the long
// body's shapes at the 0.6 scale.
struct cSphere {
    int bone;
    float x, y, z, radius;
};
// Row i fills body_[i], and offsets are in the bone's own space. The row count has to stay equal
// to kBodyVolumes: a missing row would be zero-filled and become a sphere of radius 0 on bone 0.
constexpr cSphere kSpheres[em00e0::kBodyVolumes] = {
    {139, 0, 0, 0, 2.4f},     {97, 0, 0, 3, 4.2f},      {97, 0, 5.4f, 4.32f, 4.2f}, {96, 0, 1.2f, 0, 8.4f},
    {2, 0, 0, 5.4f, 9.6f},    {2, 0, 0, 0, 10.8f},      {1, 0, 0, 0, 9.6f},         {4, 0, 0, -3.6f, 9.6f},
    {5, 0, 0, 0, 9.6f},       {6, 0, 0, 0, 9.6f},       {0, 0, 0, -27.6f, 42.0f},   {140, 0, 0, 0, 1.8f},
    {9, 0, 0, 0, 3.0f},       {9, -3, 0, 0, 3.0f},      {9, -6, 0, 0, 3.0f},        {9, -9, 0, 0, 3.0f},
    {10, -1.8f, 0.6f, 0, 4.8f}, {10, -5.4f, 0, 0, 3.6f}, {10, -9, 0, 0, 3.6f},      {11, 0, 0, 0, 3.6f},
    {141, 0, 0, 0, 1.8f},     {13, 0, 0, 0, 3.0f},      {13, 3, 0, 0, 3.0f},        {13, 6, 0, 0, 3.0f},
    {13, 9, 0, 0, 3.0f},      {14, 1.8f, 0.6f, 0, 4.8f}, {14, 5.4f, 0, 0, 3.6f},    {14, 9, 0, 0, 3.6f},
    {15, 0, 0, 0, 3.6f},      {142, 0, 0, 0, 1.8f},     {18, 0, 0, 0, 3.0f},        {18, -3, 0, 0, 3.0f},
    {18, -6, 0, 0, 3.0f},     {18, -9, 0, 0, 3.0f},     {19, -1.8f, 0, 0, 4.8f},    {19, -5.4f, 0, 0, 3.0f},
    {19, -9, 0, 0, 3.0f},     {19, -12.6f, 0, 0, 3.0f}, {143, 0, 0, 0, 1.8f},       {21, 0, 0, 0, 3.0f},
    {21, 3, 0, 0, 3.0f},      {21, 6, 0, 0, 3.0f},      {21, 9, 0, 0, 3.0f},        {22, 1.8f, 0, 0, 4.8f},
    {22, 5.4f, 0, 0, 3.0f},   {22, 9, 0, 0, 3.0f},      {22, 12.6f, 0, 0, 3.0f},
};

// The hit sounds by attack type; 277 none (-1); any other type 41.
constexpr HitSoundSpan kHitSounds[] = {
    {0, 2, 47},    {4, 4, 47},    {3, 3, 57},    {5, 7, 48},    {11, 11, 40},  {14, 15, 40},  {18, 19, 40},
    {26, 27, 40},  {257, 257, 40}, {264, 265, 40}, {13, 13, 50}, {24, 25, 50},  {46, 46, 50},  {191, 191, 50},
    {219, 219, 50}, {20, 20, 43}, {31, 33, 43},  {215, 215, 43}, {47, 112, 49}, {261, 261, 49}, {268, 268, 49},
    {113, 114, 52}, {116, 135, 54}, {152, 169, 54}, {229, 243, 53}, {254, 254, 53}, {279, 285, 58},
    {289, 292, 58}, {408, 408, 58}, {277, 277, -1},
};
constexpr int kOtherSound = 41;
// Hits of these types cannot bring the hit points under 1, so they never defeat it by themselves,
// though they still count toward the stagger and can raise the last damage phase.
constexpr int kKeepOne[] = {18, 66, 67, 78, 264};

// Atomic because the object phases run on workers; exchange lets a single caller print the
// message, however many of these bosses load.
std::atomic<bool> gBankReported{false};

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

// True when at least one of the given bits is set, not only when all are.
bool AppBits(std::uint32_t bits)
{
    return (GameFlags::Word(kAppWord).load() & bits) != 0;
}

} // namespace em00e0Frame

namespace fr = em00e0Frame;

const MotionNames& em00e0::Motions()
{
    // Built on the first call and shared by all instances; the language makes that first
    // construction safe across threads.
    static const MotionNames names("em00e0.dat", "em0400", "em00e0");
    return names;
}

// Looks up the member records once and keeps plain pointers to them. The defaulted destructor does
// not free them, and most users test them for null before use.
em00e0::em00e0(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < 5; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < kBodyVolumes; ++i)
        body_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    // The class's two first attack records stay unused; its twelve follow.
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 2 + i));
    meshes_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    headLook_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    flinch_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    second_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

em00e0* AsEm00e0(cObj* object)
{
    // The id is compared first, so the cast is tried only on likely objects; a null object,
    // another id or another type gives null.
    return object != nullptr && object->objId == em00e0::kId ? dynamic_cast<em00e0*>(object) : nullptr;
}

// Applies the value to its own model and then to the face piece. The weapons do not get it;
// SetSortKeyForced and SetFreeze follow the same pattern.
void em00e0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(face).SetMeshFloatPair(a, b);
}

void em00e0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(face).SetSortKeyForced(v);
}

void em00e0::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(face).SetFreeze(frames);
}

// Unlike the mesh and freeze calls, this one reaches the four weapons as well as the face.
void em00e0::SetDisabled(int on)
{
    FanOut(weapons[0], weapons[1], weapons[2], weapons[3], face).SetDisabled(*this, on);
}

void em00e0::ReleaseChildren()
{
    FanOut(weapons[0], weapons[1], weapons[2], weapons[3], face).Release();
}

// em00e0::Init. In: the pack "em00e0.dat". Out: 10000 hit points at scale
// 0.6, the 47 push spheres, the damage sphere on bone 139, action 0; 0
// when the model or the motion layers do not load.
int em00e0::Init()
{
    // This is the only failing exit, and it comes before the target list, the effect bank and the
    // move list are touched, so a failed load leaves no registration of those behind.
    if (FamilyBody::LoadModelAndLayers(*this, "em00e0", fr::kModel, fr::kTextures) == 0)
        return 0;
    gaugeEnabled = 1;
    std::uint32_t expSize = 0;
    // The expression file is optional: without it nothing is bound and the load goes on.
    if (void* exp = FindFile("em00e0.dat\\em00e0.exp", &expSize))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    currencyAmount = kCurrency;
    stunThreshold = 300.0f;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    lockOnBone = subAimBone = fr::kFaceBone;
    // Searches reach it from 20 units; the word after it 4.
    aimFloatA = 20.0f;
    aimFloatB = 4.0f;
    lockOnOffset = subAimOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // A bank that is not registered does not fail the load; the boss fights on without its
    // effects.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em00e0] %s is not registered: its effects do not show\n", fr::kBank);
    for (int i = 0; i < kBodyVolumes; ++i)
        if (cObjHit* h = body_[i]) {
            const fr::cSphere& s = fr::kSpheres[i];
            h->SetUprightCapsule(D3DXVECTOR4(s.x, s.y, s.z, 1.0f), s.radius, 0.0f, s.bone, &hitOwner, 0,
                                 fr::kPushClassBit);
            h->weight = fr::kPushWeight;
        }
    // Of the five damage volumes this sets up the first, a sphere of radius 5 on the face bone,
    // which is where it can be hurt.
    if (damage_[0] != nullptr) {
        damage_[0]->SetSphere(1, &hitOwner, fr::kFaceBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 5.0f);
        damage_[0]->flags |= 2;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    previousPosition = Position();
    groundFlag = 1;
    if (meshes_ != nullptr) {
        // The second number is the group that PhaseGroup picks, the third a mesh. Groups 2 and 3
        // share mesh 19 and differ in 20 or 21.
        meshes_->Add(*this, 0, 17);
        meshes_->Add(*this, 1, 18);
        meshes_->Add(*this, 2, 19);
        meshes_->Add(*this, 2, 20);
        meshes_->Add(*this, 3, 19);
        meshes_->Add(*this, 3, 21);
    }
    damagePhases = 0;
    // It stays inactive and without body push until the first Update, where TickTimers turns both
    // on again.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    // Overrides the channel 2 set above: the first Update reads this request and takes channel 1.
    channelRequest = 1;
    staggerDamage = damageTotal = counterWindow = phaseEffect = 0;
    lastHitAngle = 0.0f;
    lastHitType = 11;
    lastHitPosition = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    SetAllBoneFlags(1);
    SetAction(kModeNormal, kActOpening, 0, 0);
    // Gives the model a pose before its first frame, with no sequence. ActOpening starts the same
    // motion again, this time with sequence 0 and its effect.
    if (Motions().Play(motion, 0x500, -1, 0.0f, 1.0f) != 0)
        motion.Update();
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    if (gPlayer != nullptr) {
        D3DXMATRIX r;
        D3DXMatrixRotationX(&r, fr::kPi * 0.5f);
        SetRotationMatrix(r);
        // UpdateRanges and OnHit read the inverse rotation, so it must be rebuilt after the matrix
        // is replaced.
        RebuildInverseRotation();
    }
    SetHp(kHp, -1);
    // The earlier call ran before the scale and the rotation were set; this one brings the
    // matrices up to date with both.
    UpdateMatrices();
    noDamageTimer = 3.0f;
    SetDrawLayer(8);
    SetLightMask(8);
    SetMeshFlag2(1);
    SetMeshFlag8(0);
    OnMoveObjList::Add(this, 1, 1);
    if (headLook_ != nullptr) {
        headLook_->Set(this, kHeadBone, -1);
        headLook_->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), fr::kPi / 3.0f, 0.0f);
    }
    flinchPlaying = 0;
    if (flinch_ != nullptr)
        flinch_->Init(this);
    if (second_ != nullptr) {
        second_->Bind(this, Hw::GetDefaultHeap());
        // A looping companion to the actions: it is started here and from then on only stepped by
        // StepSubMotion. When the motion is not found nothing is played.
        if (const MotFile m = Motions().FindMotion(0x00c))
            second_->Play(m, 0.0f, 0.0f, 1.0f, 1, 0);
    }
    defeated = battle = 0;
    // Started under kBodyKey so that ApplyDamagePhase can kill it by key. It matches phaseEffect 0
    // set above; if the two disagreed, the effect would not be swapped at the right phase.
    EspManager::CallEffectOnObject(kOwner, fr::kBodyEffect, &timeScaleHandle, this, fr::kBodyKey, this, 0);
    timedStateEnable = 1;
    // The timed state leaves its meshes' highlight alone.
    highlightLock = 1;
    return 1;
}

// em00e0::CreateChildren: the four weapons on bones 90-93 and em0403 on
// bone 139; a child not made leaves its slot empty.
void em00e0::CreateChildren()
{
    for (int i = 0; i < kWeapons; ++i) {
        ObjSpawnInfo record;
        if (cObj* w = ObjManager::Create(kWeapon, &record, -1)) {
            if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
                held->AttachTo(this, fr::kWeaponBones[i]);
                held->Scale() = D3DXVECTOR4(30.0f, 30.0f, 30.0f, 1.0f);
                held->followActivity = 1;
            }
            // Stored even when the cast to cHeldWeapon fails, so that ReleaseChildren still
            // reaches the object.
            weapons[i].Set(w);
        }
    }
    if (cGameObj* f = MakePartOnBone(*this, kEm0403, fr::kFaceBone))
        face.Set(f);
    SetMeshFlag10(1);
    int made = 0;
    for (const cObjRef& w : weapons)
        made += w.Get() != nullptr ? 1 : 0;
    HwDebugPrint("[em00e0] children weapons %d face %d\n", made, face.Get() != nullptr ? 1 : 0);
}

// The children go first, while this object is still whole, then the base class, and last the
// effect bank that Init registered.
void em00e0::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em00e0::TickTimers()
{
    counterWindow = 0;
    offerWord = 0;
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    flags.fetch_or(kFlagBodyPush);
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void em00e0::UpdateRanges()
{
    // Without a player both distances read 25, the square of 5 units. That lies in the close band,
    // but Decide returns earlier when there is no player.
    bossDistance2 = frontDistance2 = 25.0f;
    if (gPlayer == nullptr)
        return;
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const auto local = [&inv, this](const D3DXVECTOR4& w) {
        const D3DXVECTOR4 d = w - Position();
        return D3DXVECTOR4(d.x * inv._11 + d.y * inv._21 + d.z * inv._31, d.x * inv._12 + d.y * inv._22 + d.z * inv._32,
                           d.x * inv._13 + d.y * inv._23 + d.z * inv._33, 1.0f);
    };
    const D3DXVECTOR4 p = local(gPlayer->Position());
    // Only the local x and z count, so the player's height along the model's y does not matter
    // here.
    bossDistance2 = p.x * p.x + p.z * p.z;
    // The front point: 40 along the model's z, through its world matrix
    // (the 0.6 scale included).
    const D3DXMATRIX& m = RotationMatrix();
    const D3DXVECTOR4& at = Position();
    // At scale 0.6 this is 24 units. The attack bands of 20 and 40 units are therefore measured
    // from a point 24 units ahead of the boss, not from its centre, and in all three axes.
    const float ahead = 40.0f * Scale().z;
    const D3DXVECTOR4 front(at.x + ahead * m._31, at.y + ahead * m._32, at.z + ahead * m._33, 1.0f);
    const D3DXVECTOR4 d = gPlayer->Position() - front;
    frontDistance2 = d.x * d.x + d.y * d.y + d.z * d.z;
}

// Takes at most one hit per call: the first volume that reports one ends the scan. Hits are
// ignored while noDamageTimer runs, in event mode and at zero hit points.
void em00e0::PreUpdate()
{
    TickEffectCooldown();
    if (fr::Halted() || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    for (cDmgWk* d : damage_)
        if (d != nullptr && d->IsHit() != 0) {
            if (OnHit(HitFromVolume(*d)) != 0)
                PlayFlinch();
            return;
        }
}

// Slow motion swaps some entries for others: type 47 gives 49 and then 55, an unlisted type gives
// 41 and then 46, while type 0 keeps 47. Type 277 gives -1, for which OnHit plays nothing.
int em00e0::HitSoundEntry(int type, bool slowMotion)
{
    int n = HitSoundTable::EntryOf(fr::kHitSounds, type, fr::kOtherSound);
    if (slowMotion) {
        if (n == 40 || n == 41 || n == 43 || n == 50)
            n = 46;
        else if (n == 49)
            n = 55;
    }
    return n;
}

// em00e0::OnHit. In: a hit on its damage sphere. Out: the damage taken
// (never under 1: at 0 it keeps 1, is defeated and staggers), the
// stagger count, the sounds, freeze, effects and damage phases.
int em00e0::OnHit(const HitInfo& hit)
{
    D3DXVECTOR4 origin = hit.contact;
    origin.w = 1.0f;
    const D3DXVECTOR4 rel = origin - Position();
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const float lx = rel.x * inv._11 + rel.y * inv._21 + rel.z * inv._31;
    const float lz = rel.x * inv._13 + rel.y * inv._23 + rel.z * inv._33;
    // The half turn makes the angle point away from the contact: a contact straight along local +z
    // has an atan2 of 0 and is stored as half a turn.
    lastHitAngle = WrapAngle(std::atan2(lx, lz) + fr::kPi);
    lastHitRelative = WrapAngle(lastHitAngle - Angles().y);
    lastHitAbs = std::fabs(lastHitRelative);
    lastHitType = hit.type;
    lastHitPosition = origin;
    NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    // Negative damage counts as 0, so a hit can neither heal it nor lower the stagger count.
    const std::int32_t damage = std::max(hit.damage, 0);
    ApplyDamage(damage, 0, 0);
    staggerDamage += damage;
    damageTotal += damage;
    // Must come after ApplyDamage and before the defeat test below: type 66 that takes the last
    // hit points leaves 1, so that branch is not entered.
    if (std::find(std::begin(fr::kKeepOne), std::end(fr::kKeepOne), hit.type) != std::end(fr::kKeepOne))
        hp = std::max(hp, 1);
    if (const int n = HitSoundEntry(hit.type, SlowMotionManager::IsRunning() != 0); n >= 0)
        PlaySeAtPos(hit.contact, n, static_cast<int>(kOwner), 1, 0);
    // Hit stop freezes the boss only for the player's own hits, not for those of other attackers.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), 0, hit.contact, hit.direction, 4, 0.0f);
    // Runs before the hit points are lifted back to 1; either value is within the last phase's
    // limit, so a defeating hit raises it.
    CheckDamagePhases();
    // The maximum keeps a longer protection that is already running from being cut to 3.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    if (hp <= 0) {
        // Back at 1 it still passes the tests for a living boss, so its actions and volumes go on;
        // defeated is what tells others that the fight is won.
        hp = 1;
        defeated = 1;
        noDamageTimer = 60.0f;
        SetAction(kModeNormal, kActStagger, 0, 0);
    } else if (staggerDamage > kStaggerDamage) {
        // The limit itself is not enough: three hits of 500 make 1500 and do nothing, and one more
        // point of damage staggers it.
        staggerDamage = 0;
        SetAction(kModeNormal, kActStagger, 0, 0);
    }
    return 1;
}

// With 10000 hit points the limits are 6666, 3333 and 1. A single hit from 7000 to 3000 passes two
// of them and plays both effects and both cues. The bits are not cleared here, so a phase is
// announced once even if hit points were to rise again.
void em00e0::CheckDamagePhases()
{
    struct cRow {
        std::uint32_t bit;
        int effect, cue;
    };
    const int limits[3] = {2 * maxHp / 3, maxHp / 3, 1};
    constexpr cRow kRows[3] = {{kPhaseTwoThirds, 9, 142}, {kPhaseOneThird, 10, 143}, {kPhaseLast, 14, 143}};
    for (int i = 0; i < 3; ++i)
        if (hp <= limits[i] && (damagePhases & kRows[i].bit) == 0) {
            damagePhases |= kRows[i].bit;
            EspManager::CallEffectOnObject(kOwner, kRows[i].effect, &timeScaleHandle, this, 0, this, 0);
            PlaySe(kRows[i].cue, static_cast<int>(kOwner), 1, 0);
        }
}

// The last phase counts only together with the one-third bit. The groups run 0 for no bits, 1
// after two thirds, 2 after one third and 3 at the end.
int em00e0::PhaseGroup(std::uint32_t phases)
{
    if ((phases & kPhaseOneThird) != 0)
        return (phases & kPhaseLast) != 0 ? 3 : 2;
    return (phases & kPhaseTwoThirds) != 0 ? 1 : 0;
}

void em00e0::ApplyDamagePhase()
{
    meshGroup = PhaseGroup(damagePhases);
    // True only between the two-thirds and one-third limits, so the face is switched back to 0
    // once the one-third phase begins.
    const bool second = (damagePhases & kPhaseTwoThirds) != 0 && (damagePhases & kPhaseOneThird) == 0;
    if (cObj* f = face.Get())
        ObjCommandQueue::Push(f, Em0400Commands::kPhaseSwitch, second ? 1 : 0);
    const bool late = (damagePhases & kPhaseOneThird) != 0 && (damagePhases & kPhaseLast) == 0;
    // The effect is replaced only when this changes, since the method runs every frame and would
    // otherwise restart it. Effect 11 gives way to 13 at one third and comes back in the last
    // phase.
    if (late != (phaseEffect != 0)) {
        phaseEffect = late ? 1 : 0;
        EspManager::KillByKey(fr::kBodyKey, this, 0);
        EspManager::CallEffectOnObject(kOwner, late ? fr::kLateBodyEffect : fr::kBodyEffect, &timeScaleHandle, this,
                                       fr::kBodyKey, this, 0);
    }
    if (meshes_ != nullptr) {
        meshes_->Select(meshGroup);
        meshes_->Apply();
    }
}

void em00e0::ForceFinalPhase()
{
    // Setting the bits directly skips the phases' effects and cues, and CheckDamagePhases will not
    // play them later, because it finds the bits already set.
    damagePhases |= kPhaseTwoThirds | kPhaseOneThird | kPhaseLast;
    ApplyDamagePhase();
}

void em00e0::EndFight(cGameObj* boss)
{
    // Comes before the class test, so the call is noted for any boss.
    LabTowerWords::NoteCall(boss, 6, "em00e0 fight end");
    if (em00e0* e = AsEm00e0(boss)) {
        e->ForceFinalPhase();
        e->gaugeEnabled = 0;
    }
}

bool em00e0::BattleOn() const
{
    if (battle != 0)
        return true;
    // Room 0x520 raises its fight-start word once the battle begins.
    const cLabBossWords* w = LabTowerWords::Find(this);
    // A boss without a words record counts as not in battle unless its own word is set, so Decide
    // keeps it in the idle.
    return w != nullptr && w->fightStart != 0;
}

void em00e0::PlayFlinch()
{
    ++flinches;
    // An even draw between two flinch motions. The counter above goes up even when neither can be
    // played.
    const MotFile m = Motions().FindMotion(gRandom.RangeFloat(0.0f, 1.0f) > 0.5f ? 0x207 : 0x208);
    if (flinch_ == nullptr || !m)
        return;
    flinch_->Play(m, 0.0f, 1.0f, 0);
    flinchPlaying = 1;
}

void em00e0::StepFlinchMotion()
{
    if (flinchPlaying == 0 || flinch_ == nullptr)
        return;
    // The flinch layer follows the boss's time scale, so it slows down with the body.
    flinch_->SetSpeed(timeScale);
    if (flinch_->Update() != 0)
        flinchPlaying = 0;
}

void em00e0::StepSubMotion()
{
    if (second_ == nullptr)
        return;
    second_->SetSpeed(timeScale);
    second_->Update();
}

void em00e0::StepHeadLookAt()
{
    if (headLook_ != nullptr)
        headLook_->Update(lookAtPoint, lookAtRequest != 0);
    // A request lasts for one step: whoever wants the head turned must ask again each frame before
    // this runs. The last point is kept but passed on as not requested.
    lookAtRequest = 0;
}

void em00e0::Update()
{
    if (fr::Halted())
        return;
    // Saved before the carry and the root motion can move it this frame.
    previousPosition = Position();
    // Its category is 3; the manager applies a pending change between
    // frames.
    if (category != 3) {
        effectiveCategory = 3;
        flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
    // A sinking floor it rides carries it down (the position and the saved
    // one alike).
    ObjCarry::Drain(*this);
    // The request was raised by an earlier frame's action or by Init, so a channel change takes
    // effect one Update later. It is cleared at once, and an action that wants to stay on channel
    // 1 has to keep raising it.
    timeScale = timeScaleHandle.SetChannel(channelRequest != 0 ? 1 : 2);
    channelRequest = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Has to come before RunActions, where the idle's decision reads the front distance.
    UpdateRanges();
    TickTimers();
    RunActions();
    StepFlinchMotion();
    StepSubMotion();
    // Follows RunActions because an attack asks for the look-at there; stepped earlier, the head
    // would lag a frame behind.
    StepHeadLookAt();
    KeepPlayerInArena();
    // Tested after the actions had their chance to raise the window: a counter mark outside the
    // counterable attack and its recoil is dropped in the same frame.
    if (counterWindow == 0)
        countered = 0;
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 2);
    ReportDefeat(0);
}

void em00e0::PostUpdate()
{
    if (fr::Halted())
        return;
    if (fr::AppBits(fr::kEventRuns))
        UpdateMatrices();
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateAttackVolumes();
    UpdateTimedState();
    // Comes after the hits of PreUpdate, so a phase reached by a hit shows its meshes in the same
    // frame.
    ApplyDamagePhase();
}

void em00e0::UpdateAttackVolumes()
{
    // The 120 here is the extra value offered to all windows; the loop below takes it away again
    // for kind 1, so it must follow the build.
    const cSeqAttackFrame frame{0, 120.0f, static_cast<int>(kOwner), timedStateActive != 0, false};
    const int n = BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return *attacks_[i]; });
    // Kind 1 (330) strikes without the extra value.
    for (int i = 0; i < n; ++i)
        if (seqWindows[i].kind == 1)
            attacks_[i]->attackValue = 0.0f;
}

int em00e0::HasActiveAttack() const
{
    for (const cAtHit* a : attacks_)
        if (a != nullptr && a->active != 0)
            return 1;
    return 0;
}

void em00e0::UpdateTimedState()
{
    // The limit is below 1, so a defeated boss held at 1 hit point does not stop the timed state
    // by that alone.
    const bool stop = hp < 1 || fr::AppBits(fr::kEventOrScript);
    StepGaugedTimedState(stop, 99999.0f, 1000.0f, 600, 39, static_cast<int>(kOwner));
}

int em00e0::KeepPlayerInArena()
{
    // The push is tested last because it has a side effect: during events or at zero hit points
    // nothing must be queued. The result is 1 only when a push was queued.
    if (fr::AppBits(fr::kFadeOff) || hp <= 0 || ArenaEdge::QueuePushOut(*this, *this, fr::kArenaZ) == 0)
        return 0;
    ++pushOutsQueued;
    return 1;
}

void em00e0::SetLookAtPoint(const D3DXVECTOR4& point)
{
    lookAtRequest = 1;
    lookAtPoint = point;
}

void em00e0::LookAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    // Row 4 of the bone's world matrix is its position. Without a player or this bone no request
    // is made, so the head is not turned this frame.
    if (const cModelNode* b = gPlayer->GetBone(5))
        SetLookAtPoint(D3DXVECTOR4(b->world._41, b->world._42, b->world._43, 1.0f));
}

void em00e0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    // The old alpha feeds into the new one, so the fade moves on from its last value. At zero hit
    // points the alpha stays where it was.
    if (hp > 0)
        fadeAlpha = EyeFade::FadeNearCamera(fadeAlpha, CameraEye::DistanceSq(*bone), 2.0f);
    if (fr::AppBits(fr::kFadeOff))
        fadeAlpha = 1.0f;
    SetColor(1.0f, 1.0f, 1.0f, fadeAlpha);
}
