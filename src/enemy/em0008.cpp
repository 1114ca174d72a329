/*
 * Runs a soldier that has only three actions: idle, flinch and death. PreUpdate passes the first
 * struck body volume to OnHit, which lowers the hit points, breaks parts and selects the flinch.
 * Update then runs the current action, and at zero hit points the flinch starts the burn-out and
 * leads on to death. The burnGlow that Update raises is what both of those actions wait on.
 * PostUpdate turns the finished pose into matrices and shows the broken parts from partBits. Init
 * must have loaded the model before CreateChildren hangs the armour, helmet, weapon and prop on
 * its bones.
 */
#include "enemy/em0008.h"

#include "enemy/em0000.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/ExpFile.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/ObjManager.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/cGameObjHitOwner.h"
#include "obj/ObjActionTable.h"
#include "weapon/ArmourBreakStages.h"
#include "weapon/EnemyWeaponCalls.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

constexpr char kModel[] = "em0008.dat\\em0000.wmb";
constexpr char kTextures[] = "em0008.dat\\em0000.wtb";
constexpr char kExpressions[] = "em0008.dat\\em0000.exp";
constexpr char kBank[] = "em0008.dat\\em0000.eff";
constexpr char kBankName[] = "em0008";
constexpr char kIdleMotion[] = "em0008.dat\\em0000_007.mot";
constexpr char kFlinchMotions[2][28] = {"em0008.dat\\em0000_200.mot", "em0008.dat\\em0000_201.mot"};
constexpr char kFaceMotionFile[] = "em0008.dat\\em0000_00f.mot";

constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000;
constexpr int kDeathEveryBit = 3;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr float kHomeRadius = 10000000.0f;
constexpr float kScale = 0.7f;
constexpr int kTimeChannel = 2;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::uint32_t kBodyVolumeFlag = 2;
constexpr int kBodySide = 1;
constexpr float kIdleBlend = 20.0f, kFlinchBlend = 1.0f;
constexpr std::uint32_t kFlinchFlags = 0x20;
constexpr int kFlinchCue = 24, kDeathCue = 32, kBurnCue = 42;
constexpr float kMinHitStop = 3.0f;
// StartBurnOut sets the glow to 1 and each Update adds 0.625, so it stands at 9.75 after 14
// updates and is capped at 10 on the 15th.
constexpr float kGlowStep = 0.625f, kGlowFull = 10.0f;
constexpr std::uint32_t kBurnOwner = 0xfc00;
constexpr int kBurnEffect = 1;
constexpr float kBurnLift = 1.0f;
constexpr int kPartKey = 2;
// The 121 is counted down by the time scale, the two waits by one each pass, so slow motion
// stretches only the first.
constexpr float kDeathFrames = 121.0f, kDeathHold = 5.0f, kBurnWait = 10.0f, kEndFrames = 10.0f;
constexpr float kPi = 3.1415927f;

// The children: id, bone, the held prop's offset.
constexpr std::uint32_t kWp0110 = 0x30110, kWp0120 = 0x30120, kWp0100 = 0x30100, kWp0200 = 0x30200;
constexpr int kArmorBone = 0, kHelmetBone = 7, kWeaponBone = 3, kPropBone = 8;
constexpr int kWeaponMotion = 6;
constexpr float kPropOffsetZ = -0.2f;

// Volume 0 is the head (bones 5-7): its hits are the ones game-flow code
// watches.
struct cCapsule {
    int boneA, boneB;
    float radius;
};
// The order is also a priority. PreUpdate stops at the first struck volume, so a blow that touches
// volumes 0 and 1 in one frame counts as volume 0.
constexpr cCapsule kCapsules[em0008::kBodyVolumes] = {{5, 7, 0.3f}, {1, 3, 0.5f}, {27, 32, 0.5f}, {35, 40, 0.5f}};

// A part's break: part, threshold, cue, effect.
struct cBreakRow {
    int part;
    float at;
    int cue;
    int effect;
};
// Thresholds are shares of the maximum and include the value itself: with 100 hit points, parts 2,
// 3 and 4 break at 60 and parts 0, 5 and 1 at 30. Row order decides which cue is heard when
// several break at once, since one call plays only the first.
constexpr cBreakRow kBreaks[] = {{0, 0.3f, 12, 31}, {2, 0.6f, 11, 27}, {3, 0.6f, 11, 29},
                                 {4, 0.6f, 11, 28}, {5, 0.3f, 11, 30}, {1, 0.3f, 12, 32}};
constexpr int kPart0Key2Effect = 67, kPart1Key2Effect = 78, kWeaponBrokenEffect = 101;

// Hit cues by attack type: first, last, cue.
struct cCueRange {
    int first, last, cue;
};
// Both ends are inclusive and no two ranges overlap, so the row order does not change the result.
// Type 277 gives -1, which OnHit takes as silence; a type in no row, such as 115, gives
// kOtherHitCue.
constexpr cCueRange kHitCues[] = {
    {0, 2, 17},     {4, 4, 17},     {217, 217, 17}, {3, 3, 113},    {5, 7, 18},     {11, 11, 14},
    {14, 15, 14},   {26, 27, 14},   {266, 267, 14}, {13, 13, 20},   {24, 25, 20},   {46, 46, 20},
    {191, 191, 20}, {219, 219, 20}, {18, 18, 82},   {19, 19, 83},   {20, 20, 15},   {31, 33, 15},
    {215, 215, 15}, {220, 220, 15}, {47, 112, 19},  {261, 261, 19}, {268, 268, 19}, {113, 114, 54},
    {116, 135, 142}, {152, 169, 142}, {229, 237, 55}, {240, 243, 55}, {257, 257, 63}, {264, 265, 38},
    {277, 277, -1}, {279, 285, 116}, {289, 292, 116}, {408, 408, 116},
};
constexpr int kOtherHitCue = 64;

// PreUpdate, Update and PostUpdate all ask this first, so hits, timers, glow and pose stop
// together and resume where they were.
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// A missing file returns false and leaves the motion that is playing untouched.
bool PlayFile(cMotion& m, const char* path, float blend, float speed, std::uint32_t flags)
{
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    if (data == nullptr)
        return false;
    m.Play(MotFile::Make(data, size), blend, 0.0f, speed, flags, 0);
    return true;
}

bool LightAttack(int type)
{
    return (type >= 0 && type <= 4) || type == 217;
}

} // namespace

// The action number given to SetAction indexes both tables, so their order must match 0 idle, 1
// flinch, 2 death. The checks do nothing; changes of action come from PreUpdate, OnHit and the
// handlers themselves.
constinit const em0008::Handler em0008::ActionCheckTable[kActionCount] = {
    &em0008::CheckNone, &em0008::CheckNone, &em0008::CheckNone};
constinit const em0008::Handler em0008::ActionExecTable[kActionCount] = {
    &em0008::ExecIdle, &em0008::ExecFlinch, &em0008::ExecDeath};

em0008::em0008(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage) {}

// The cast is unchecked, so n must stay within 0 to 3, the volumes kCapsules describes.
cDmgWk& em0008::BodyDmg(int n) const
{
    return *static_cast<cDmgWk*>(Member(ObjMem::DmgWk, n));
}
cMeshCtrl& em0008::MeshController(int n) const
{
    return *static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, n));
}
// A second motion beside the body's own. CreateChildren binds it, which has to happen before
// Update advances it.
cMotion& em0008::FaceMotion() const
{
    return *static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

void em0008::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Children().SetMeshFloatPair(a, b);
}

void em0008::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Children().SetSortKeyForced(v);
}

// The value is kept because GetFadeAlpha answers from it. The children get cModel's version by a
// qualified call, so an override in a child's class is not run.
void em0008::SetFadeAlpha(float alpha)
{
    fade = alpha;
    cModel::SetFadeAlpha(alpha);
    Children().Each([alpha](cObj& o) { o.cModel::SetFadeAlpha(alpha); });
}

void em0008::Disable()
{
    Children().SetDisabled(*this, 1);
}

void em0008::Enable()
{
    Children().SetDisabled(*this, 0);
}

// Both ends of each capsule sit exactly on their bones, with no offset, so the volumes follow the
// pose. The flag is or-ed in to keep the bits already there.
void em0008::SetUpBodyVolumes()
{
    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = BodyDmg(i);
        d.SetCapsuleTwoBones(kBodySide, &hitOwner, kCapsules[i].boneA, origin, kCapsules[i].radius,
                             kCapsules[i].boneB, origin);
        d.flags |= kBodyVolumeFlag;
    }
}

// em0008::Init. In: its pack "em0008.dat". Out: the model with its
// expressions, cue table and motion layers, its effect bank, home, target
// and moved-object lists, 100 hit points, scale 0.7, the four body
// capsules, the mesh groups, the idle; 0 when the model does not load.
int em0008::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModel, &wmbSize);
    const void* wtb = FindFile(kTextures, &wtbSize);
    // Only the model file is required by this test. A missing texture file reaches LoadModel as
    // null, and its result decides.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0008] %s does not load: no em0008 is made\n", kModel);
        return 0;
    }
    std::uint32_t expSize = 0;
    if (const void* exp = FindFile(kExpressions, &expSize))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    SetAllBoneFlags(1);
    LoadSoundBank();
    motion.AllocLayers();
    flags.fetch_or(kObjectFlags);
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = kHomeRadius;
    leashActive = 0;
    std::uint32_t bankSize = 0;
    // The bank is registered under kOwner, the same key every part and hit effect is called with
    // and Release gives back.
    if (const void* bank = FindFile(kBank, &bankSize))
        EspManager::RegisterBank(kOwner, kBankName, bank, bankSize);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    boneCtrls.Setup(this, heap, &colOwner);
    TargetManager::Add(this);
    OnMoveObjList::Add(this, 1, 1);
    // The second value is the maximum that UpdateArmorBreak divides by.
    SetHp(kStartHp, kStartHp);
    Scale() = D3DXVECTOR4(kScale, kScale, kScale, 1.0f);
    SetUpBodyVolumes();
    // The twelve controllers go over in index order, and ApplyPartMeshes later picks groups by
    // those same indices, so the two must agree.
    cMeshCtrl* c[kMeshControllers];
    for (int i = 0; i < kMeshControllers; ++i)
        c[i] = &MeshController(i);
    em0000::AddPartMeshGroups(*this, c);
    partBits = 0;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    SetMeshFlag2(1);
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    int dropCount = 0;
    const std::int32_t* drops = em0000::DropBones(&dropCount);
    SetDropBones(drops, dropCount);
    SetAction(kModeNormal, 0, 0, 0);
    firstVolumeHit = 0;
    return 1;
}

void em0008::CreateChildren()
{
    // The slot is filled only when the object exists and carries the game object flag, which makes
    // the cast valid. Otherwise it stays empty, and users of the slots must allow for that.
    const auto make = [this](cObjRef& slot, std::uint32_t id, int bone) -> cGameObj* {
        cObj* o = ObjManager::Create(id, nullptr, -1);
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            return nullptr;
        auto* child = static_cast<cGameObj*>(o);
        slot.Set(child);
        cHeldWeapon::AttachTo(child, this, bone);
        return child;
    };
    if (cGameObj* a = make(armor, kWp0110, kArmorBone))
        wp0110::LoadCloth(a, this);
    make(helmet, kWp0120, kHelmetBone);
    if (cGameObj* w = make(weaponMain, kWp0100, kWeaponBone))
        wp0100::SetState(w, kWeaponMotion);
    if (cGameObj* p = make(heldProp, kWp0200, kPropBone)) {
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, kPropOffsetZ, 1.0f);
        cHeldWeapon::SetHeld(p, 1);
    }
    SetMeshFlag10(1);
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    FaceMotion().Bind(this, heap != nullptr ? heap : Hw::GetDefaultHeap());
    // The face motion is loaded here but stands still until part 0 breaks, when Update begins to
    // advance it.
    PlayFile(FaceMotion(), kFaceMotionFile, 0.0f, 1.0f, 0);
    SetAction(kModeNormal, 0, 0, 0);
    // Blend 0 and one immediate update put the soldier in its idle pose before its first Update.
    // ExecIdle starts the same motion again with its own blend on its first pass.
    PlayFile(motion, kIdleMotion, 0.0f, timeScale, 0);
    motion.Update();
    UpdateMatrices();
}

// em0008::PreUpdate, the hit intake. In: its volumes' hits, the hit stop,
// the one-death-every-30-frames flag. Out: a hit taken (firstVolumeHit for
// volume 0), or the death claimed on the object manager's 30-frame wait.
void em0008::PreUpdate()
{
    if (Frozen())
        return;
    cEnemyObj::PreUpdate();
    // A dead soldier takes no further hits, so the kill in OnHit is counted once. The timer also
    // shuts out hits that follow too closely.
    if (hp <= 0 || noDamageTimer > 0.0f)
        return;
    // While this flag is up no hits are taken. Each soldier tries to claim the shared wait, and
    // the one that gets it goes straight to death without a flinch, whatever its hit points.
    if (GameFlags::TestBit(kDeathEveryBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, 2, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    // One hit at most is taken per frame: the loop ends at the first struck volume, whether or not
    // OnHit accepts it.
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = BodyDmg(i);
        if (d.IsHit() == 0)
            continue;
        if (OnHit(d) != 0) {
            motion.sounds.StopAll();
            if (i == 0)
                firstVolumeHit = 1;
        }
        break;
    }
}

int em0008::HitCue(int attackType)
{
    for (const cCueRange& r : kHitCues)
        if (attackType >= r.first && attackType <= r.last)
            return r.cue;
    return kOtherHitCue;
}

int em0008::OnHit(cDmgWk& hit)
{
    const int type = hit.attackType;
    if (gPlayer != nullptr) {
        // The contact is turned into the soldier's own space before the angle is taken. A contact
        // along local +z gives atan2 0, and the added half turn makes it pi before wrapping.
        const D3DXVECTOR4 rel = hit.contact - Position();
        D3DXVECTOR3 local;
        const D3DXVECTOR3 r(rel.x, rel.y, rel.z);
        D3DXVec3TransformNormal(&local, &r, &InverseRotationMatrix());
        hitInfo.angle = WrapAngle(std::atan2(local.x, local.z) + kPi);
        hitInfo.relativeAngle = WrapAngle(hitInfo.angle - Angles().y);
        hitInfo.relativeAngleAbs = std::fabs(hitInfo.relativeAngle);
        hitInfo.attackType = type;
        hitInfo.position = hit.contact;
    }
    // Damage comes first because UpdateArmorBreak compares the new hit points with its thresholds.
    // They may be below zero until the clamp further down.
    ApplyDamage(hit.power, 0, 0);
    // A longer timer already running is kept. The minimum of 3 blocks new hits until three
    // unfrozen Updates have counted it to zero.
    noDamageTimer = std::max(noDamageTimer, kMinHitStop);
    UpdateArmorBreak(0);
    if (const int cue = HitCue(type); cue >= 0)
        PlaySe(cue, static_cast<int>(kOwner), 1, 0);
    // A null attacker, or one that is no game object's hit owner, leaves attacker null. The damage
    // still stands, but the player's hit stop and hit effect are skipped.
    const auto* owner = dynamic_cast<const cGameObjHitOwner*>(hit.attacker);
    const cObj* attacker = owner != nullptr ? owner->GetObject() : nullptr;
    const bool byPlayer = attacker != nullptr && attacker == gPlayer;
    if (byPlayer) {
        const int frames = ApplyHitStop(static_cast<std::uint32_t>(gPlayer->action), false);
        if (frames > 0)
            SetFreeze(static_cast<float>(frames));
        SpawnEnemyHitEffect(*this, gPlayer->action, hit.contact, hit.hitDirection, false, false);
    }
    if (type != 27 && type != 277) {
        const D3DXVECTOR3 at(hit.contact.x, hit.contact.y, hit.contact.z);
        // partBits is already up to date here, so the very hit that breaks part 0 uses the 72 and
        // 66 pair and the extra cue.
        if ((partBits & em0000::PartBit(0)) != 0) {
            EspManager::CallEffectAt(kOwner, LightAttack(type) ? 72 : 66, &timeScaleHandle, &at, nullptr, -1, this, 0);
            PlaySe(69, static_cast<int>(kOwner), 1, 0);
        } else {
            EspManager::CallEffectAt(kOwner, LightAttack(type) ? 3 : 2, &timeScaleHandle, &at, nullptr, -1, this, 0);
        }
    }
    if (hp <= 0) {
        hp = 0;
        CountKillByPlayer(type, attacker);
    }
    hitWord = 1;
    // A killing hit flinches too; ExecFlinch sees the zero hit points and takes it on to death.
    SetAction(kModeNormal, 1, 0, 0);
    return 1;
}

// A zero maximum breaks nothing.
void em0008::UpdateArmorBreak(int cuePlayed)
{
    if (maxHp <= 0)
        return;
    const float r = static_cast<float>(hp) / static_cast<float>(maxHp);
    for (const cBreakRow& b : kBreaks) {
        const std::uint32_t bit = em0000::PartBit(b.part);
        // A set bit is never cleared here, so each part breaks once, even if the hit points rise
        // again.
        if ((partBits & bit) != 0 || r > b.at)
            continue;
        partBits |= bit;
        if (cuePlayed == 0) {
            PlaySe(b.cue, static_cast<int>(kOwner), 1, 0);
            cuePlayed = 1;
        }
        // The helmet's own effect has to be placed before RetireChild below takes the helmet away.
        cObj* on = b.part == 1 && helmet.Get() != nullptr ? helmet.Get() : this;
        EspManager::CallEffectOnObject(kOwner, b.effect, &timeScaleHandle, on, -1, this, 0);
        if (b.part == 0) {
            EspManager::CallEffectOnObject(kOwner, kPart0Key2Effect, &timeScaleHandle, this, kPartKey, this, 0);
            if (mainWeaponBroken == 0) {
                mainWeaponBroken = 1;
                if (cGameObj* w = static_cast<cGameObj*>(weaponMain.Get())) {
                    wp0100::MarkBroken(w);
                    EspManager::CallEffectOnObject(kOwner, kWeaponBrokenEffect, &timeScaleHandle, w, -1, this, 0);
                }
            }
            wp0110::ShowBreakStage1(static_cast<cGameObj*>(armor.Get()));
        } else if (b.part == 1) {
            EspManager::CallEffectOnObject(kOwner, kPart1Key2Effect, &timeScaleHandle, this, kPartKey, this, 0);
            RetireChild(helmet);
        }
    }
}

void em0008::ApplyPartMeshes()
{
    const auto broken = [this](int part) { return (partBits & em0000::PartBit(part)) != 0; };
    // The groups are worked out afresh from partBits each time, with 0 as the default. With only
    // part 2 broken, controller 2 shows group 5 and controller 8 group 1.
    int group[kMeshControllers] = {};
    group[1] = group[7] = broken(1) ? 1 : 0;
    group[2] = broken(2) ? 5 : 2;
    group[8] = broken(2) ? 1 : 0;
    group[3] = broken(3) ? 4 : 1;
    group[9] = broken(3) ? 1 : 0;
    group[4] = group[10] = broken(4) ? 1 : 0;
    group[5] = group[11] = broken(5) ? 1 : 0;
    group[0] = broken(0) ? 1 : 0;
    // Part 0 overrides the others: controllers 7 to 10 go back to group 0 even when parts 1 to 4
    // set them, while 11 keeps part 5's choice.
    if (broken(0))
        for (int c = 7; c <= 10; ++c)
            group[c] = 0;
    group[6] = 1;
    for (int c = 0; c < kMeshControllers; ++c) {
        MeshController(c).Select(group[c]);
        MeshController(c).Apply();
    }
}

void em0008::StartBurnOut()
{
    // ExecFlinch calls this on every pass at zero hit points and ExecDeath calls it again, so the
    // guard keeps the effect single and stops the glow from restarting.
    if (burning != 0)
        return;
    burning = 1;
    burnFxPos = Position();
    burnFxPos.y += kBurnLift;
    const D3DXVECTOR3 at(burnFxPos.x, burnFxPos.y, burnFxPos.z);
    EspManager::CallEffectAt(kBurnOwner, kBurnEffect, &timeScaleHandle, &at, nullptr, -1, this, 0);
    Deactivate();
    Children().Each([](cObj& o) { o.Deactivate(); });
    burnGlow = 1.0f;
}

void em0008::RunAction()
{
    ObjActionTable<em0008, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

void em0008::Update()
{
    if (Frozen())
        return;
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    motion.SetSpeed(timeScale);
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    // The action runs before the glow rises, so a handler sees a full glow one update after it is
    // reached.
    RunAction();
    if ((partBits & em0000::PartBit(0)) != 0 && hp > 0) {
        FaceMotion().SetSpeed(timeScale);
        FaceMotion().Update();
    }
    if (burning != 0)
        burnGlow = std::min(kGlowFull, burnGlow + kGlowStep);
}

void em0008::PostUpdate()
{
    if (Frozen())
        return;
    // The matrices come first because Update has just moved the pose and the bone controllers and
    // expressions work on the result.
    UpdateMatrices();
    boneCtrls.Update();
    expression.Update();
    ApplyPartMeshes();
}

void em0008::ReleaseChildren()
{
    Children().Release();
}

void em0008::Release()
{
    // The children go while this object is still whole, and the effect bank goes last.
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 1);
}

// ---- 0: idle

void em0008::ExecIdle()
{
    if (step == 0) {
        PlayFile(motion, kIdleMotion, kIdleBlend, timeScale, 0);
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 1: flinch

void em0008::ExecFlinch()
{
    if (step == 0) {
        PlayFile(motion, kFlinchMotions[gRandom.RangeInt(0, 100) >= 50 ? 0 : 1], kFlinchBlend, timeScale,
                 kFlinchFlags);
        PlaySe(hp <= 0 ? kDeathCue : kFlinchCue, static_cast<int>(kOwner), 1, 0);
        step = 1;
    }
    // Death follows whichever comes first, the full glow or the end of the flinch motion. A
    // surviving soldier waits for the motion and returns to idle.
    if (hp <= 0) {
        dying = 1;
        StartBurnOut();
        if (burnGlow >= kGlowFull) {
            SetAction(kModeNormal, 2, 0, 0);
            return;
        }
    }
    if (motion.Update() == 0)
        return;
    if (hp <= 0) {
        hp = 0;
        SetAction(kModeNormal, 2, 0, 0);
    } else {
        SetAction(kModeNormal, 0, 0, 0);
    }
}

// ---- 2: death, the burn-out, then gone

void em0008::ExecDeath()
{
    switch (step) {
    case 0:
        effHandleA.KillAll(0);
        effHandleB.KillAll(0);
        effHandleC.EndAll(kEndFrames, 0);
        // A soldier that claimed its death in PreUpdate may arrive with hit points left; zero
        // makes IsDefeated true and stops the hit intake.
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        StartBurnOut();
        // This ends the effects UpdateArmorBreak started under the same key for parts 0 and 1. The
        // burn effect was called with key -1.
        EspManager::KillByKey(kPartKey, this, 0);
        workTimer = kBurnWait;
        step = 1;
        break;
    case 1:
        if (burnGlow < kGlowFull)
            break;
        // The wait starts only at full glow: ten passes take 10 down to 0, and the tenth plays the
        // cue and falls through.
        workTimer -= 1.0f;
        if (workTimer > 0.0f)
            break;
        PlaySe(kBurnCue, static_cast<int>(kOwner), 1, 0);
        step = 2;
        [[fallthrough]];
    case 2:
        workCount = kDeathFrames;
        workTimer = kDeathHold;
        step = 3;
        break;
    case 3:
        // Five passes count the hold down, and from the sixth the children are released on each
        // pass, so a repeated release must do no harm.
        if (workTimer > 0.0f) {
            workTimer -= 1.0f;
        } else {
            Children().Each([](cObj& o) { o.Deactivate(); });
            ReleaseChildren();
        }
        // At time scale 1 this lasts 121 passes, at one half 242. The release below also covers a
        // fast time scale that ends the count before the hold.
        workCount -= timeScale;
        if (workCount <= 0.0f) {
            ReleaseChildren();
            Deactivate();
            Retire();
        }
        break;
    default:
        break;
    }
}

// The id is compared before the cast, so null and objects of other kinds both give null.
em0008* AsEm0008(cObj* object)
{
    return object != nullptr && object->objId == em0008::kId ? static_cast<em0008*>(object) : nullptr;
}
