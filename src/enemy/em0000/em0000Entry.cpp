// How an em0000 enters the scene: as a corpse its room placed, or by its
// entry kind (the spawn parameter, 0-41) with a first action, motion and
// hit points; then the first spawn flag word's switches.

#include "enemy/em0000.h"

#include "enemy/em0000/em0000Types.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/os/DevSettings.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "weapon/EnemyWeaponCalls.h"

namespace {

// What an entry kind does beside its action and motion.
enum eEntryEffect : std::uint32_t {
    kAppear = 1u << 0, // the appearance set-up, motion 001 with flags 16
    kEnabled = 1u << 1,
    kActivated = 1u << 2,
    kDeactivated = 1u << 3,
    kScaleOne = 1u << 4,
    kBaseScaleOne = 1u << 5,
    // In effect this sets weaponStance to 1, and Update then uses the raised aim height: 1.9
    // instead of 1.7, or 3.0 for an armored one.
    kLifted = 1u << 6,
    kHp500 = 1u << 7,
    kHpStrong = 1u << 8,
    kHp1 = 1u << 9,
    kNotOnGround = 1u << 10,
    kDecision = 1u << 11,
    kNoWarp = 1u << 12,
    kNoReaction = 1u << 13,
    kEffect125 = 1u << 14,
    kEffect126 = 1u << 15,
    kWaitSameUp = 1u << 16,
    kStartAction122 = 1u << 17,
    kArmourState6 = 1u << 18,
    kArmourImmune = 1u << 19,
    kEntry25 = 1u << 20,
    kFadeCleared = 1u << 21,
    kPushAndBackgroundOff = 1u << 22,
    kCarrierGimmick = 1u << 23,
};

// The first three fields go to SetAction in this order; motion is a number for FindMotion, and
// effects holds the bits that EnterByKind tests one after another.
struct cEntryRow {
    eAct action;
    std::int32_t step;
    std::int32_t parameter;
    // 0x000 is a motion number like the others, not a mark for "none": EnterByKind looks it up and
    // plays it when found.
    int motion;
    std::uint32_t effects;
};

// Used by kinds 0 and 30, and also the fallback for a kind past the end of the table.
constexpr cEntryRow kHidden = {eActReappear, 0, 0, 0x000, kDeactivated};
// Shared by the last eight kinds, 34-41.
constexpr cEntryRow kCarrierRider = {eActCarrierRideThrow, 0, 0, 0x007,
                                     kLifted | kActivated | kHpStrong | kCarrierGimmick};
// The row's position is the entry kind, so a row can't be moved or inserted without changing what
// later kinds mean. A row too few would still compile and leave the last kinds zeroed.
constexpr int kEntryKinds = 42;

// Entry kinds 0-41.
constexpr cEntryRow kEntries[kEntryKinds] = {
    kHidden,
    {eActEntryStand, 0, 1, 0x001, kAppear | kEnabled},
    {eActScene101, 0, 0, 0x110, kActivated | kScaleOne | kBaseScaleOne},
    {eActEntrySpreadShot, 0, 0, 0x007, kLifted | kActivated | kHp500 | kScaleOne},
    {eActEntryStandB, 0, 0, 0x001, kAppear | kEnabled},
    {eActEntryWalk, 0, 0, 0x001, kAppear | kEnabled},
    {eActCombatWait, 0, 0, 0x000, 0},
    {eActIdle, 0, 1, 0x000, kDeactivated},
    {eActIdle, 0, 1, 0x000, kEnabled | kNoWarp},
    {eActFall, 0, 1, 0x000, kNotOnGround | kEffect125},
    {eActReappear, 4, 3, 0x000, 0},
    {eActReappear, 0, 0, 0x000, kDeactivated | kDecision},
    {eActCombatWait, 0, 0, 0x000, kDecision},
    {eActFall, 0, 1, 0x000, kNotOnGround | kEffect125 | kNoReaction},
    {eActScriptPoseA, 0, 0, 0x000, 0},
    {eActEntryDrop, 0, 0, 0x007, kFadeCleared},
    {eActEntryBurst, 0, 0, 0x01e, kNotOnGround},
    {eActEntryFallBlast, 0, 0, 0x01e, kNotOnGround},
    {eActEntryClimbUp, 0, 0, 0x085, kNotOnGround},
    {eActEntryClimbUp, 0, 1, 0x085, kNotOnGround},
    {eActEntryShootA, 0, 0, 0x000, 0},
    {eActReadyStance, 0, 1, 0x007, kArmourState6 | kArmourImmune},
    {eActEntryStand, 0, 0, 0x001, kAppear | kDeactivated},
    {eActEntryShootB, 0, 0, 0x000, kWaitSameUp},
    {eActIdle, 0, 1, 0x000, kEnabled | kNoWarp | kDecision},
    {eActReadyStance, 0, 1, 0x007, kArmourState6 | kEntry25},
    {eActEntryFallBlastFx, 0, 0, 0x01e, kNotOnGround | kEffect126},
    {eActCombatWait, 0, 0, 0x000, kNoWarp | kDecision},
    {eActCarrierThrow, 0, 0, 0x007, kLifted | kActivated | kHpStrong},
    {eActEntryShootC, 0, 0, 0x000, kStartAction122},
    kHidden,
    {eActEntryFallBlast, 0, 0, 0x01e, kNotOnGround},
    {eActRideCarrier, 0, 0, 0x000, kActivated | kPushAndBackgroundOff | kHp1},
    {eActEntryShootD, 0, 0, 0x000, kStartAction122},
    kCarrierRider, kCarrierRider, kCarrierRider, kCarrierRider,
    kCarrierRider, kCarrierRider, kCarrierRider, kCarrierRider,
};

constexpr int kFaceMotion = 0x00f;
constexpr int kFaceBone = 47;
constexpr std::uint32_t kFaceBoneFlag = 0x1;
constexpr std::uint32_t kAppearFlags = cMotion::kPlayNoCamera;
constexpr int kArmourStance = 6;
constexpr int kEffectRise = 125, kEffectLanding = 126;
// Bit of the first spawn flag word that suppresses effect 125 for the kinds that would call it, 9
// and 13.
constexpr std::uint32_t kNoRiseEffect = 0x1000000;
constexpr std::uint32_t kCarrierGimmickId = 0x5004f;
// The second spawn flag word's corpse bits, pose 0 first, and its pose B bit.
constexpr std::uint32_t kCorpseBits[] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
constexpr std::uint32_t kCorpsePoseB = 0x2;
// The top six bits, 26-31. They are ORed into partBits, which Init has cleared before, so this has
// to come after Init.
constexpr std::uint32_t kCorpseStateBits = 0xFC000000u;
// The first spawn flag word's switches.
constexpr std::uint32_t kFirstDecision = 1u << 30, kFirstStartAction122 = 1u << 29, kFirstNoWarp = 1u << 28;
constexpr std::uint32_t kFirstWaitSameUp = 1u << 27, kFirstMeshMark = 1u << 23;

} // namespace

// Takes the place of EnterByKind for a placed corpse: pose (0-3) is handed to the action as its
// parameter, and the entry table is not read.
void em0000::EnterAsCorpse(int pose)
{
    // Both are zeroed because Update moves previousHp towards hp by one a frame; with 300 left in
    // previousHp it would count down for 300 frames. With hp at 0, PostUpdate also skips the
    // sequence attacks.
    hp = previousHp = 0;
    if (cGameObj* armour = Child(childWp0100))
        wp0100::MarkBroken(armour);
    mainWeaponBroken = 1;
    partBits |= kCorpseStateBits;
    // The handle is cleared last, after the object it refers to has been deactivated and retired,
    // so that childWp010a no longer leads to it.
    if (cObj* shield = childWp010a.Get()) {
        shield->Deactivate();
        shield->Retire();
        childWp010a.Clear();
    }
    SetAction(kModeNormal, (spawnWordC & kCorpsePoseB) != 0 ? eActSlicedLying : eActSlicedStanding, 0, pose);
}

void em0000::EnterByKind(std::uint32_t kind)
{
    // The comparison is unsigned, so 42 and 0xFFFFFFFF alike end in the hidden row and never index
    // the table.
    const cEntryRow& row = kind < static_cast<std::uint32_t>(kEntryKinds) ? kEntries[kind] : kHidden;
    const std::uint32_t e = row.effects;
    // Kinds 1, 3, 4, 5, 22, 28 and 34-41 lose the body push here; kind 32 loses it further down
    // through its own bit.
    if ((e & (kHp500 | kHpStrong | kAppear)) != 0)
        flags.fetch_and(~kFlagBodyPush);
    if ((e & kAppear) != 0) {
        SetAction(kModeNormal, row.action, row.step, row.parameter);
        flags.fetch_and(~kFlagBackground);
        fadeAlpha = 0.0f;
        bodySweep().RestartSweep();
        // Lasts one frame: StepTimeScale reads it to choose channel 1 over channel 2, then sets it
        // back to 0.
        timeScaleSwitch = 1;
    } else {
        SetAction(kModeNormal, row.action, row.step, row.parameter);
    }
    // A motion that isn't found leaves the action set but starts nothing. Updating at once puts
    // the motion's first step in before SetupEntry rebuilds the matrices.
    if (const MotFile m = FindMotion(row.motion)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, (e & kAppear) != 0 ? kAppearFlags : 0, 0);
        motion.Update();
    }
    if ((e & kEnabled) != 0)
        Enable();
    if ((e & kActivated) != 0)
        Activate();
    if ((e & kDeactivated) != 0)
        Deactivate();
    // Replaces the class scale that Init applied, keeping w.
    if ((e & kScaleOne) != 0)
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, Scale().w);
    // Must follow the scale change, as it copies the result. Kind 2 gets both; kind 3 gets scale 1
    // but keeps the class scale in baseScale.
    if ((e & kBaseScaleOne) != 0)
        baseScale = Scale();
    if ((e & kLifted) != 0)
        weaponStance = 1;
    if ((e & kHp500) != 0)
        SetHp(500, -1);
    if ((e & kHpStrong) != 0)
        SetHp(hp, -1); // Init gave the strong entries their hit points
    if ((e & kHp1) != 0)
        SetHp(1, -1);
    if ((e & kPushAndBackgroundOff) != 0)
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    // Init starts every em0000 with groundFlag 1; these kinds begin in the air or on a climb.
    if ((e & kNotOnGround) != 0)
        groundFlag = 0;
    if ((e & kDecision) != 0)
        decisionPending = 1;
    if ((e & kNoWarp) != 0)
        noWarp = 1;
    if ((e & kNoReaction) != 0)
        noReaction = 1;
    if ((e & kEffect125) != 0 && (spawnWordB & kNoRiseEffect) == 0)
        EspManager::CallEffectOnObject(kFamilyOwner, kEffectRise, &timeScaleHandle, this, -1, this, 0);
    // Unlike effect 125, which is called on the object, this one is called at a point: the
    // position at the moment of entry.
    if ((e & kEffect126) != 0) {
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        EspManager::CallEffectAt(kFamilyOwner, kEffectLanding, &timeScaleHandle, &at, nullptr, -1, this, 0);
    }
    if ((e & kWaitSameUp) != 0)
        waitSameUp = 1;
    if ((e & kStartAction122) != 0)
        startAction122 = 1;
    if ((e & kArmourState6) != 0)
        if (cGameObj* armour = Child(childWp0100))
            wp0100::SetState(armour, kArmourStance);
    if ((e & kArmourImmune) != 0)
        armourImmune = 1;
    if ((e & kEntry25) != 0)
        entry25Word = 1;
    if ((e & kFadeCleared) != 0)
        fadeAlpha = 0.0f;
    // Only kinds 34-41. The gimmick is created at the enemy's own position, and carrierGimmick
    // stays untouched if the creation fails.
    if ((e & kCarrierGimmick) != 0) {
        ObjSpawnInfo at;
        at.position = Position();
        if (cObj* g = ObjManager::Create(kCarrierGimmickId, &at, -1))
            carrierGimmick.Set(g);
    }
}

// em0000::SetupEntry. In: the entry kind (spawn word A), the first and
// second spawn flag words (B and C). Out: the face motion started, the
// first action with its motion, the entry's words and hit points.
void em0000::SetupEntry()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    // The face motion is a second cMotion beside the body's, and needs its binding before the Play
    // below.
    FaceMotion().Bind(this, heap != nullptr ? heap : Hw::GetDefaultHeap());
    // ORed in, because LoadModel has already put 0x8000 on this same bone.
    if (cModelNode* bone = GetBone(kFaceBone))
        bone->flags |= kFaceBoneFlag;
    if (const MotFile face = FindMotion(kFaceMotion))
        FaceMotion().Play(face, 0.0f, 0.0f, 1.0f, 0, 0);

    // -1 stands for no corpse. The loop stops at the first bit set, so the lowest pose wins:
    // 0x60000000 holds the bits of poses 1 and 2 and gives pose 1.
    int pose = -1;
    for (int c = 0; c < 4 && pose < 0; ++c)
        if ((spawnWordC & kCorpseBits[c]) != 0)
            pose = c;
    if (pose >= 0) {
        EnterAsCorpse(pose);
    } else {
        EnterByKind(spawnWordA);
        entryDone = 1;
        // Needed after EnterByKind, which may have changed the scale and advanced the motion.
        UpdateMatrices();
    }
    // These switches can only turn a word on. They add to what the kind has set, for a corpse as
    // well, so a cleared bit does not cancel the kind's own effect.
    if ((spawnWordB & kFirstDecision) != 0)
        decisionPending = 1;
    if ((spawnWordB & kFirstStartAction122) != 0)
        startAction122 = 1;
    if ((spawnWordB & kFirstNoWarp) != 0)
        noWarp = 1;
    if ((spawnWordB & kFirstWaitSameUp) != 0)
        waitSameUp = 1;
    if ((spawnWordB & kFirstMeshMark) != 0)
        SetMeshMark();
    // No soldier shows a health gauge of its own: the room that wants one
    // switches it on. "[DEV_ENEMY_GAUGES] 1" does so for every soldier.
    if (DevSettings::GetBool(kGaugesSetting, 0) > 0)
        gaugeEnabled = 1;
    // Comes last so that a positive setting overrides the kind's hit points, such as the 500 of
    // kind 3; 0 or less leaves them alone.
    if (const int devHp = DevSettings::GetInt(kHpSetting, 0); devHp > 0)
        SetHp(devHp, -1);
}
