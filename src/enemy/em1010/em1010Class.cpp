// em1010's class: its catalogue members, the load (the player's costume),
// the children, the per-frame cycle, the mesh groups, the fade, the event
// lighting, the release and the entry points room scripts call.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "effectobj/et0005.h"
#include "effectobj/et0009.h"
#include "camera/CameraEye.h"
#include "esp/EspBankTable.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "player/BaseCostume.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

namespace em1010Class {

constexpr std::uint32_t kEt0009 = 0x60009, kEt0011 = 0x60011, kEt0005 = 0x60005, kWp0202 = 0x30202;
// Indexed by gun slot. The first two entries belong to the guns that PostUpdate hides under script
// control.
constexpr int kGunBones[em1010::kGuns] = {12, 18, 21, 25};
constexpr int kPropBone = 6;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr float kStunThreshold = 300.0f;
constexpr int kCurrency = 1000;
constexpr int kDrawLayer = 7;
constexpr std::uint32_t kSortKey = 2;
constexpr float kBodyWeight = 200.0f;
constexpr int kRejectedType = 277;
constexpr std::uint32_t kSweepMask = 0x400000;
// The faces the ground, wall and floor tests pass through.
constexpr std::uint32_t kGroundMask = 0x400002;
constexpr int kPullCue = 21;
constexpr char kLayerMotion[] = "pl0010_910.mot";
constexpr char kBodyModel[] = "em1010.dat\\em0080.wmb", kBodyTextures[] = "em1010.dat\\em0080.wtb";
constexpr char kBank[] = "em1010.dat\\em0080.eff";
constexpr std::uint32_t kBodyOwner = 0x20080;
constexpr char kHpSetting[] = "DEV_ENEMY_HP";
// The costumes whose meshes 3, 5, 10, 11, 16-19, 22 and 23 stay hidden.
constexpr std::uint32_t kHiddenMeshCostumes[] = {0x10000, 0x1004b, 0x10052, 0x10064};
constexpr int kHiddenMeshes[] = {3, 5, 10, 11, 16, 17, 18, 19, 22, 23};

// A capsule between two bones; entry i gives hurt volume i its ends and radius.
struct cHurt {
    int from, to;
    float radius;
};
constexpr cHurt kHurt[em1010::kHurtVolumes] = {{1, 4, 0.3f}, {8, 10, 0.2f}, {12, 14, 0.2f}, {16, 18, 0.2f},
                                                {20, 22, 0.2f}};

// The event lighting's mesh lists by costume group.
struct cEventLists {
    // Each costume stands in one group only, so the first match in EventListsOf is also the only
    // one.
    std::span<const std::uint32_t> costumes;
    std::span<const int> listA, listB;
};
constexpr std::uint32_t kGroupFirst[] = {0x10000, 0x10025, 0x10026, 0x10027, 0x1002a, 0x1002c, 0x1002d, 0x1002e,
                                         0x1002f, 0x10083, 0x10085, 0x10087, 0x10089, 0x1008a};
constexpr std::uint32_t kGroupSecond[] = {0x10020, 0x1004b, 0x10052, 0x10060, 0x10061, 0x10062, 0x10064, 0x10066,
                                          0x10067, 0x10068, 0x10069, 0x1006a, 0x1006e, 0x10070, 0x10072, 0x10074};
constexpr std::uint32_t kGroup23[] = {0x10023}, kGroup30[] = {0x10030}, kGroup75[] = {0x10075};
constexpr int kA911[] = {9, 11}, kA9115[] = {9, 11, 4, 5}, kB2nd[] = {3, 6, 7, 12, 13}, kB23[] = {2},
              kB30[] = {6, 13}, kB75[] = {3, 4, 6, 7, 12, 13};
constexpr cEventLists kEventLists[] = {
    {kGroupFirst, kA911, {}}, {kGroupSecond, kA9115, kB2nd}, {kGroup23, {}, kB23},
    {kGroup30, kA911, kB30},  {kGroup75, kA911, kB75},
};
constexpr std::uint32_t kDrawFlag40 = 0x40, kDrawFlagEvent = 0x800000;
constexpr int kPaletteMeshes = 30;

// Null for a costume in no group, which then goes through events with its mesh flags unchanged.
const cEventLists* EventListsOf(std::uint32_t costume)
{
    for (const cEventLists& e : kEventLists)
        if (std::find(e.costumes.begin(), e.costumes.end(), costume) != e.costumes.end())
            return &e;
    return nullptr;
}

// The costume the player wears (its own id before one is loaded); the
// demo player's without a player character.
int PlayerCostume()
{
    // The cast gives null both without a player and for a player that is not a pl0000, so both
    // cases end at 0x10000.
    const auto* p = dynamic_cast<const pl0000*>(gPlayer);
    if (p == nullptr)
        return 0x10000;
    return p->mCostumeId != 0 ? p->mCostumeId : static_cast<int>(p->objId);
}

} // namespace em1010Class

namespace cl = em1010Class;
namespace sh = em1010Shared;

// Looks its volumes and motions up by kind and index instead of creating them. The volume
// accessors dereference these pointers unchecked, so the indices must agree with the class's
// member records; the two motions are tested for null where they are used.
em1010::em1010(const ObjClass& cls, std::byte* storage) : cCatalogueObj<pl0000base>(cls, storage)
{
    for (int i = 0; i < kHurtVolumes; ++i)
        hurt_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    ground_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    body_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    // Runs to kSeqVolumes inclusive: entry 0 is the burst hit and entries 1 to 4 are the sequence
    // hits, five in all.
    for (int i = 0; i <= kSeqVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < 2; ++i)
        motions_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
}

int em1010::Difficulty()
{
    return gGameProgress.difficulty;
}

// The widest list, heldObj included. Code that must leave the carried object alone needs a shorter
// list of its own, as SetDisabled and ReleaseChildren have.
ChildFanOut<11> em1010::Children()
{
    return FanOut(guns[0], guns[1], guns[2], guns[3], costumePart, em0080Obj, wp0202Obj, et0011Obj, stunMarkObj,
                  markerObj, heldObj);
}

void em1010::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(guns[0], guns[1], guns[2], guns[3], costumePart, wp0202Obj).SetMeshFloatPair(a, b);
}

void em1010::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(guns[0], guns[1], guns[2], guns[3], costumePart, wp0202Obj).SetSortKeyForced(v);
}

void em1010::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    // The guns, costume part and prop get the same count as the body, so that they stop and resume
    // together with it.
    FanOut(guns[0], guns[1], guns[2], guns[3], costumePart, wp0202Obj).SetFreeze(frames);
}

// The carried object is not a child: the fan-out stops at the marker.
void em1010::SetDisabled(int disable)
{
    FanOut(guns[0], guns[1], guns[2], guns[3], costumePart, em0080Obj, wp0202Obj, et0011Obj, stunMarkObj,
           markerObj)
        .SetDisabled(*this, disable);
}

// em1010::Init. In: the player's costume, the pack "em1010.dat". Out: the
// volumes, the defaults, the first action by the level word; 0 only when
// the costume does not load.
int em1010::Init()
{
    costumeId = cl::PlayerCostume();
    std::uint32_t banks[4] = {};
    // Loaded ahead of the target, effect bank and move list registrations, so a failure returns
    // with none of those made.
    if (BaseCostume::LoadCostume(*this, costumeId, banks) == 0) {
        HwDebugPrint("[em1010] costume 0x%x did not load\n", static_cast<unsigned>(costumeId));
        return 0;
    }
    RequestObjectIdData(&idData, sh::kOwner);
    SetHp(kMaxHp, kMaxHp);
    // "[DEV_ENEMY_HP] n" gives it n hit points (the demo's duel).
    if (const int devHp = DevSettings::GetInt(cl::kHpSetting, 0); devHp > 0)
        SetHp(devHp, -1);
    currencyAmount = cl::kCurrency;
    stunThreshold = cl::kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(cl::kObjectFlags);
    UpdateMatrices();
    // A missing effect file only skips the registration; Init goes on and still succeeds.
    std::uint32_t size = 0;
    if (const void* eff = FindFile(cl::kBank, &size))
        EspManager::RegisterBank(sh::kOwner, "em1010", eff, size);

    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    attackSweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, cl::kGroundMask, 0);
    bodyHit().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, 0, &hitOwner, 0, 0);
    bodyHit().weight = cl::kBodyWeight;
    // Both ends sit at the origin of their bone. Volume 0, for example, runs from bone 1 to bone 4
    // with radius 0.3, and volume 1 from bone 8 to bone 10 with radius 0.2.
    for (int i = 0; i < kHurtVolumes; ++i) {
        cDmgWk& d = hurtVolume(i);
        d.SetCapsuleTwoBones(1, &hitOwner, cl::kHurt[i].from, origin, cl::kHurt[i].radius, cl::kHurt[i].to, origin);
        d.AddRejectType(cl::kRejectedType);
        d.flags |= 2;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;
    if (std::find(std::begin(cl::kHiddenMeshCostumes), std::end(cl::kHiddenMeshCostumes),
                  static_cast<std::uint32_t>(costumeId)) != std::end(cl::kHiddenMeshCostumes))
        for (int m : cl::kHiddenMeshes)
            HideMesh(m);
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    defeatedWord = escapeDamage = counterHits = 0;
    decideWait = 30.0f;
    rangedWait = 60.0f;
    dashWait = 0.0f;
    ceilingDropArmed = lowHpLatched = 0;
    useOwnClock = 1;
    SetUpGunSlots();
    homePoint = Position();
    savedRotation = Angles();
    // A spawn word of 1 opens with the dash, any other value with idle. The action and its motion
    // hang on the same test and have to change together.
    const bool dash = spawnWordA == 1;
    Start(dash ? kActDash : kActIdle);
    Play(dash ? "pl0010_14a.mot" : "pl0010_000.mot", 0.0f);
    // One step of the motion before the matrices are built, so that they come from the opening
    // pose.
    motion.Update();
    UpdateMatrices();
    noDamageTimer = 3.0f;
    hitAngle = hitRelAngle = hitRelAngleAbs = 0.0f;
    SetDrawLayer(cl::kDrawLayer);
    SetSortKey(cl::kSortKey);
    OnMoveObjList::Add(this, 1, 1);
    heldObj.Clear();
    if (cMotion* m = layerMotion()) {
        m->Bind(this, Hw::GetGameHeap(Hw::kHeapScene));
        sh::kMotionSet.Play(*m, cl::kLayerMotion, false, 0.0f, 1.0f, 0);
        m->Update();
    }
    // Bound but not played. PlaySubMotion turns back when the motion has no model, so it relies on
    // this bind.
    if (cMotion* m = subMotion())
        m->Bind(this, Hw::GetGameHeap(Hw::kHeapScene));
    SetPosRot(Position(), Angles(), 0);
    HwDebugPrint("[em1010] costume 0x%x guns %s\n", static_cast<unsigned>(costumeId),
                 GunId() == 0x30020 ? "wp0020" : "wp0000");
    return 1;
}

// em1010::CreateChildren: the costume part, the four guns on bones 12, 18,
// 21 and 25, the body copy et0009 with "em0080", wp0202 on bone 6, et0011
// (word 1) and the marker et0005. A child not made stays null.
void em1010::CreateChildren()
{
    // Passes a word to the child through the spawn record; the guns get their slot number, 0 to 3.
    const auto make = [](std::uint32_t id, std::int32_t word) -> cObj* {
        ObjSpawnInfo record;
        record.variant = word;
        return ObjManager::Create(id, &record, -1);
    };
    costumePart.Set(BaseCostume::AttachCostumePart(*this, nullptr, costumeId, 0));
    for (int i = 0; i < kGuns; ++i) {
        cObj* o = make(GunId(), i);
        // The flag is tested before the static_cast below, as only objects that carry it may be
        // handled as cGameObj. A gun that fails leaves its slot null and the others are still
        // made.
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        guns[i].Set(o);
        static_cast<cGameObj*>(o)->AttachToBone(this, cl::kGunBones[i]);
        cPlayerWeapon::SetupAfterAttach(o);
    }
    // Comes after the costume part is set, because the call is passed on to it. When the body
    // copy's Setup fails, the branch below sets the flag back to 1.
    SetMeshFlag10(0);
    if (auto* copy = dynamic_cast<et0009*>(make(cl::kEt0009, 0))) {
        std::uint32_t wmbSize = 0, wtbSize = 0;
        const void* wmb = FindFile(cl::kBodyModel, &wmbSize);
        const void* wtb = FindFile(cl::kBodyTextures, &wtbSize);
        // Only the model has to be found; the texture pointer goes to Setup as it is, null
        // included.
        if (wmb != nullptr && copy->Setup(this, wmb, wmbSize, wtb, wtbSize, cl::kBodyOwner) != 0) {
            em0080Obj.Set(copy);
        } else {
            // Asked first, so that a copy already retired is not retired a second time.
            if (!copy->IsRetired())
                copy->Retire();
            SetMeshFlag10(1);
        }
    }
    if (cObj* o = ObjManager::Create(cl::kWp0202, nullptr, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* prop = static_cast<cGameObj*>(o);
        prop->Position() = D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f);
        prop->Angles() = D3DXVECTOR4(sh::kQuarterTurn, 0.0f, 0.0f, 1.0f);
        cHeldWeapon::AttachTo(prop, this, cl::kPropBone);
        cHeldWeapon::SetFollow(prop, 1);
        wp0202Obj.Set(o);
    }
    et0011Obj.Set(make(cl::kEt0011, 1));
    markerObj.Set(make(cl::kEt0005, 0));
}

// heldObj is left out because the carried object is not a child; Release only clears the reference
// to it.
void em1010::ReleaseChildren()
{
    FanOut(guns[0], guns[1], guns[2], guns[3], em0080Obj, wp0202Obj, et0011Obj, stunMarkObj, markerObj,
           costumePart)
        .Release();
}

void em1010::Release()
{
    ReleaseChildren();
    heldObj.Clear();
    ReleaseObjectIdData(&idData);
    cEnemyObj::Release();
    // Comes last, once the children and the base object, which could still be using its effects,
    // are released.
    EspManager::ReleaseBank(sh::kOwner, 1);
}

void em1010::UpdateCloth()
{
    // While the flag is set no step is made, and clothPosition stays at the value of the last
    // step.
    if (GameFlags::Test(sh::kSceneWord, sh::kClothHeld))
        return;
    BaseCostume::StepCloths(*this, clothPosition, clothPositionSet, false);
}

void em1010::SetMeshFlag10(int on)
{
    cEnemyObj::SetMeshFlag10(on);
    if (cObj* part = costumePart.Get(); part != nullptr && (part->flags.load() & kFlagGameObj) != 0)
        static_cast<cGameObj*>(part)->SetMeshFlag10(on);
}

// The value is a command, not an action number: 12 starts the dash, which is action 13, although
// action 12 is the melee string. Values other than 0 and 12 are ignored.
void em1010::OnCommand(int value)
{
    if (value == 0)
        Start(kActIdle);
    else if (value == 12)
        Start(kActDash);
}

// Goes straight to the removal action, whatever the kind. With hp at 0, IsTargetable,
// IsCaughtFromAfar and CanBeFlung answer 0 from here on.
void em1010::ForceDeath(int kind)
{
    static_cast<void>(kind);
    hp = 0;
    Start(kActRemoval);
}

// ---- the phases

void em1010::Update()
{
    if (sh::Frozen())
        return;
    // Saved before the action or the velocity step can move the body.
    previousPosition = Position();
    // useOwnClock is good for one frame: it is read here and cleared at once, so an action that
    // needs channel 1 has to set it again each frame. Init sets it to 1 for the first pass.
    timeScaleHandle.SetChannel(useOwnClock != 0 ? 1 : 2);
    useOwnClock = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    if (flinchRequest != 0) {
        // A pull of 0.3 along the player's own down direction, or straight down in the world
        // without a player. w is 0 while the vector goes through the matrix, so that it turns as a
        // direction, and returns to 1 afterwards.
        velocity = D3DXVECTOR4(0.0f, -0.3f, 0.0f, 0.0f);
        if (gPlayer != nullptr)
            velocity = sh::Through(velocity, gPlayer->RotationMatrix());
        velocity.w = 1.0f;
        PlaySe(cl::kPullCue, static_cast<int>(sh::kOwner), 1, 0);
        // Started ahead of Dispatch, so the light hit already runs in this frame.
        Start(kActLightHit);
    }
    // The order from here to UpdateMatrices matters: the player is measured and the frame words
    // reset before the action runs, the velocity it leaves is applied after it, and the matrices
    // are built once the ground snap has settled the position.
    MeasurePlayer();
    FrameReset();
    Dispatch();
    if (costumeId == static_cast<std::int32_t>(pl0000::kCostumeWithOwnMotion))
        mCostumeMotion.Update();
    ApplyVelocity();
    // Restored after the velocity step, so a different gravity lasts one frame and an action must
    // set it again to keep it.
    gravity = 0.01f;
    WatchIntroEffect();
    UpdateStun();
    TickDamageTimer();
    UpdateShake();
    // Cleared only after Dispatch, so that the action checks of this frame can still read it.
    countered = 0;
    SnapToGround();
    UpdateMatrices();
    // Taken out every frame and put back only in the air or while sweepMaskHold is set, so the
    // mask cannot linger from an earlier frame.
    attackSweep().Filter().RemoveFixedMask(cl::kSweepMask);
    if (groundFlag == 0 || sweepMaskHold != 0)
        attackSweep().Filter().AddFixedMask(cl::kSweepMask);
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em1010::PostUpdate()
{
    if (sh::Frozen())
        return;
    // The end of a sub motion is handled one pass late: one PostUpdate stores the result of its
    // step in subMotionDone, the next clears subMotionOn. The later UpdateMeshGroups call then
    // returns group 2 to set 0, unless the app flag it tests holds set 1.
    if (subMotionOn != 0) {
        if (subMotionDone != 0) {
            mMeshCtrl[2].Select(0);
            UpdateMeshGroups();
            subMotionOn = 0;
        } else if (cMotion* m = subMotion()) {
            subMotionDone = m->Update();
        } else {
            // Without a sub motion the state counts as done, so the next pass closes it.
            subMotionDone = 1;
        }
    }
    if (cMotion* m = layerMotion())
        m->Update();
    // In event mode the costume motion and the matrices are brought up to date here, before the
    // hit volumes and the wall test below use them.
    if (mode == kModeEvent) {
        if (costumeId == static_cast<std::int32_t>(pl0000::kCostumeWithOwnMotion))
            mCostumeMotion.Update();
        UpdateMatrices();
    }
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        OpenSeqHits();
    UpdateTimedState();
    UpdateMeshGroups();
    // The old value is kept so that the line prints on the frame the wall is reached, not on each
    // frame spent there.
    const std::int32_t wasOnWall = onWall;
    // _22 is the cosine of the body's tilt: 1 upright, 0 on a vertical wall, -1 upside down. Below
    // 0.7, a tilt of about 46 degrees or more, counts as a wall, and so a ceiling does too.
    onWall = RotationMatrix()._22 < 0.7f ? 1 : 0;
    if (onWall != 0 && wasOnWall == 0 && groundFlag != 0)
        HwDebugPrint("[em1010] #%d on a wall\n", static_cast<int>(serial));
    if (onWall != 0 && groundFlag != 0)
        if (cObj* m = markerObj.Get())
            et0005::FollowOwner(m, this);
    // Only the guns on bones 12 and 18; the other two keep their state. The choice is made again
    // on each pass, so an Activate or Deactivate of these two from elsewhere lasts until the next
    // one.
    for (int i = 0; i < 2; ++i)
        if (cObj* g = guns[i].Get()) {
            if (sh::ScriptControl())
                g->Deactivate();
            else
                g->Activate();
        }
}

void em1010::UpdateMeshGroups()
{
    // The same test hides guns 0 and 1 in PostUpdate, so these two mesh groups and the guns change
    // in the same frame.
    const int hands = sh::ScriptControl() ? 0 : 2;
    mMeshCtrl[0].Select(hands);
    mMeshCtrl[1].Select(hands);
    mMeshCtrl[2].Select(GameFlags::Test(sh::kAppWord, 0x40000000u) || subMotionOn != 0 ? 1 : 0);
    for (const cMeshCtrl& c : mMeshCtrl)
        c.Apply();
    // This and the pair below come after Apply, so that they override what the groups did to the
    // same meshes.
    ShowMesh(27);
    if (costumeId == 0x10020 || costumeId == 0x1002a) {
        // Meshes 30 and 31 stand in for each other: 31 with the costume part, 30 without. Each
        // branch sets both, so the pair stays right when the part comes or goes.
        const bool part = costumePart.Get() != nullptr;
        if (part) {
            HideMesh(30);
            ShowMesh(31);
        } else {
            ShowMesh(30);
            HideMesh(31);
        }
    }
}

void em1010::UpdateFade()
{
    cModelNode* bone = GetBone(0);
    if (gPlayer == nullptr || bone == nullptr)
        return;
    // The distance is squared, so the fade reacts within 2 units of bone 0. Once hp is 0 the value
    // is no longer stepped and stays as it was.
    if (hp > 0)
        fade = EyeFade::Step(fade, CameraEye::DistanceSq(*bone) < 4.0f);
    // Overwrites the stored fade as well, so stepping resumes from 1 when the condition ends.
    if ((GameFlags::Get(sh::kAppWord) & EyeFade::kOpaqueBits) != 0 || fadeLocked != 0)
        fade = 1.0f;
    SetColor(colorValue, colorValue, colorValue, fade);
}

void em1010::EventMeshLists(bool begin)
{
    // For costume 0x10030, the beginning takes 0x40 from meshes 9 and 11 and gives 0x800000 to 9,
    // 11, 6 and 13; the end reverses both. The end sets 0x40 whatever it was before the event.
    const cl::cEventLists* lists = cl::EventListsOf(static_cast<std::uint32_t>(costumeId));
    if (lists == nullptr)
        return;
    for (int n : lists->listA)
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(cl::kDrawFlag40, begin ? 0 : 1);
            m->SetFlags(cl::kDrawFlagEvent, begin ? 1 : 0);
        }
    for (int n : lists->listB)
        if (cModelMesh* m = GetMesh(n))
            m->SetFlags(cl::kDrawFlagEvent, begin ? 1 : 0);
}

bool em1010::EventBuildsPalettes(std::int32_t costume, int event)
{
    return costume == 0x10000 && (event == 89 || event == 163);
}

// A skip of 1 leaves palettes and mesh flags alone. OnEventEnd must be given the same value, as it
// puts the flags back only when skip is not 1.
void em1010::OnEventBegin(int skip)
{
    if (skip == 1)
        return;
    if (EventBuildsPalettes(costumeId, GetCurrentEventNumber())) {
        // The scene heap can be null; the palettes then come from the default heap.
        Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
        for (int n = 0; n < cl::kPaletteMeshes; ++n)
            if (cModelMesh* m = GetMesh(n))
                m->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
    }
    EventMeshLists(true);
}

// The palettes go whatever the event (a mesh without them has nothing to
// release).
void em1010::OnEventEnd(int skip)
{
    for (int n = 0; n < cl::kPaletteMeshes; ++n)
        if (cModelMesh* m = GetMesh(n))
            m->ReleasePalettes();
    if (skip != 1)
        EventMeshLists(false);
}

// ---- entry points

void em1010::Hold(cGameObj* object)
{
    if (object == nullptr)
        return;
    // Set before the action starts, so that the carry finds its object from the first step; the
    // lost mark of an earlier carry is cleared with it.
    heldObj.Set(object);
    heldLost = 0;
    Start(kActCarry);
}

// Starts idle whether or not something was held, so a call during another action ends that action.
void em1010::EndHold()
{
    heldObj.Clear();
    Start(kActIdle);
}

void em1010::ShowProp()
{
    // Nothing happens when the prop was not made, as its reference is then null.
    if (cObj* o = wp0202Obj.Get(); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        cHeldWeapon::SetHeld(static_cast<cGameObj*>(o), 1);
        o->Activate();
    }
}

void em1010::HideProp()
{
    if (cObj* o = wp0202Obj.Get(); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        cHeldWeapon::SetHeld(static_cast<cGameObj*>(o), 0);
        o->Deactivate();
    }
}

// Each successful call starts the file again at startFrame. A script that calls every frame thus
// sets the pose by frame number, while after a single call PostUpdate steps the motion to its end.
void em1010::PlaySubMotion(const char* path, float startFrame)
{
    if (path == nullptr)
        return;
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile file = data != nullptr ? MotFile::Make(data, size) : MotFile();
    // Logged once for each motion in turn (the rooms call it every frame).
    if (std::strncmp(subMotionName, path, sizeof subMotionName) != 0) {
        std::snprintf(subMotionName, sizeof subMotionName, "%s", path);
        HwDebugPrint("[em1010] event motion %s from %.0f%s\n", path, static_cast<double>(startFrame),
                     file.IsValid() ? "" : " (missing)");
    }
    cMotion* m = subMotion();
    // Tested after the logging, so a missing file still shows in the log, while a sub motion
    // already playing goes on undisturbed.
    if (!file.IsValid() || m == nullptr || m->GetModel() == nullptr)
        return;
    m->Play(file, 0.0f, startFrame, 1.0f, 0, 0);
    // Has to be set before UpdateMeshGroups below, which reads it to pick set 1 for group 2.
    subMotionOn = 1;
    subMotionDone = 0;
    mMeshCtrl[2].Select(1);
    UpdateMeshGroups();
}

// With nothing held the request is dropped and the stored stage stays. That stage begins at -1, so
// a first request for stage 0 counts as a change and is logged.
void em1010::SetCaptiveStage(std::int32_t stage)
{
    cObj* held = heldObj.Get();
    if (held == nullptr)
        return;
    if (captiveStage != stage)
        HwDebugPrint("[em1010] captive stage %d\n", static_cast<int>(stage));
    captiveStage = stage;
    CompanionSetCaptiveStage(held, stage);
}

em1010* AsEm1010(cObj* object)
{
    // The id test turns other objects away before the cast; the cast then gives null for an object
    // that has the id but is of another class.
    if (object == nullptr || object->objId != em1010::kId)
        return nullptr;
    return dynamic_cast<em1010*>(object);
}
