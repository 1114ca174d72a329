#pragma once
// The tower boss em00d0 and its parts: three segments em00d1 on its bones
// 1, 4 and 5, the arm em00d2 on bone 25 of segment 0 (two more arms that
// find no parent and are put down at once), two side pieces em00d3 on bone
// 25 of segments 3 and 4, the arm's tip em00d5 on its bone 50, a held
// weapon. The body has one hit point and fights through its parts: it
// follows the player in height and sideways, orders motion kinds on the
// parts and routes the hits on the arm (and, in the core phase, on the
// front segment) to them. Its 26 actions run through ObjActionTable; the
// frame is in src/enemy/em00d0/em00d0Frame.cpp, the table, decisions and
// bodies in em00d0Actions.cpp, the parts in em00d0Parts.cpp.
//
// Threads: its phases run on the object workers; the body writes only
// itself, and its parts through their command queue (motion kinds, aim,
// hold, hit points, the arm's operations); it reads the parts' end and
// idle words, which only the parts write, in their own phase. What moves
// the player (the pin onto the core, the push back into the arena) is
// queued for the player and lands at its next Update.

#include "enemy/common/MotionTablePart.h"
#include "obj/cEnemyPart.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAtHit;
class cAddMotion;
class cDmgWk;
class cMeshCtrl;
class cHitScr;
class cObjHit;
class cCollider;
class cModelNode;
class em00d1;
class em00d2;
class em00d3;
class em00d5;
struct HitInfo;

// The commands the body sends its parts (each part's own queue).
namespace Em00d0Commands {
// A motion kind: value = kind | blend frames << 16.
constexpr std::int32_t kMotion = 0x7d00;
// A side piece's aim value (float bits).
constexpr std::int32_t kAim = 0x7d01;
// Hit points now (the body's hit routing and repairs).
constexpr std::int32_t kSetHp = 0x7d02;
// A side piece's hold (kept until its next motion).
constexpr std::int32_t kHold = 0x7d03;
// One of the part's operations (eOperation).
constexpr std::int32_t kOperation = 0x7d04;
enum eOperation : std::int32_t {
    kKill = 1, kEnableColliders, kDisableColliders, kSetCollisionFlag2, kClearCollisionFlag2, kHideMainMeshes,
    kHideSecondMeshes, kStartFlinch, kKeepActive, kClearSecondEnd, kPlaySecondFlinch, kSetObjectFlag2,
    kTipSoundCooldown, kTargetable, kUntargetable, kTimedOn, kTimedOff,
};
inline std::int32_t Motion(int kind, float blend)
{
    return (kind & 0xffff) | (static_cast<std::int32_t>(blend) << 16);
}
} // namespace Em00d0Commands

class em00d0 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em00d0::*)();

    static constexpr std::uint32_t kId = 0x200d0;
    static constexpr std::uint32_t kOwner = 0x200d0;
    static constexpr int kActionCount = 26;
    static constexpr int kSegments = 6, kArms = 3, kSides = 3;
    static constexpr int kFaceSlots = 7;
    static constexpr int kAttackVolumes = 4;
    static constexpr int kGrabNodes = 4;
    static constexpr float kFaceTurn = 2.0943952f;
    static constexpr std::int32_t kCurrency = 1300;
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    enum eAction : std::int32_t {
        kActIdle = 0, kActRise = 1, kActTurnFace = 2, kActArm1 = 3, kActArm2 = 4, kActArmSide = 5, kActArm3 = 6,
        kActFirstAimed = 7, kActFirst8 = 8, kActFirst10 = 9, kActFirst12 = 10, kActFirstTwoStage = 11,
        kActSecondAimed = 12, kActSecond9 = 13, kActSecond11 = 14, kActSecond13 = 15, kActSecondTwoStage = 16,
        kActBothSides = 17, kActBreakPlatforms = 18, kActArmLowered = 19, kActOnArm = 20, kActCore = 21,
        kActArmDown = 22, kActRide = 23, kActFinisher = 24, kActDeath = 25,
    };
    // The climber of the lowered arm, the hazard at the player, the trail.
    static constexpr std::uint32_t kEm0308 = 0x20308, kEt0003 = 0x60003, kEt0012 = 0x60012, kEt0011 = 0x60011;
    static constexpr std::uint32_t kWeapon = 0x30203;
    static constexpr int kNoClimberBone = 45;

    em00d0(const ObjClass& cls, std::byte* storage);
    ~em00d0() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order (em00d0Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    // Switches the arena's collision group asked from the worker.
    void SerialUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void SetFreeze(float frames) override;
    int IsDefeated() override { return defeated; }
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- the player's side
    // The node of grabNodes at the index word, or null: an index outside
    // the table holds no one.
    const cModelNode* GrabNode() override;
    // The point 83 ahead and 1 up of the front face (side), with the yaw
    // that faces back to it (always 1).
    int GrabStandPoint(D3DXVECTOR4* position, float* yaw) override;
    // The player's 364 took the finisher: action 24.
    void StartFinisher() override;
    // Where the player stands for its 363 and its rotation (0, yaw, 0).
    int GetGrabPlacement(D3DXVECTOR4* position, D3DXVECTOR4* angles);
    // The camera's aim point: the second aim point, the front segment's in
    // the core phase. 0 without one.
    int GetAimPoint(D3DXVECTOR4* out);
    // The cut-scene actor's query: the gauge hidden; while it lives, its
    // activity.
    int HideGaugeAndQueryActive();

    // ---- frame (em00d0Frame.cpp)
    void SetDisabled(int on);
    void ReleaseChildren();
    void TickTimers();
    void DropRetiredGimmick();
    void LevelBody();
    void UpdateTrail();
    // The pin and the push-out, queued for the player: 1 when queued.
    int PinPlayerToCore();
    int KeepPlayerInArena();
    // The frame's steps under the names the figure's frame calls them: the
    // stun decay and the arm's trail are the parts' step; the player contact
    // (the gauge hidden first) 1 while alive and active with a player, which
    // lets the player link pin the player onto the exposed core.
    void ResetFrameState() { TickTimers(); }
    void DropRetiredTarget() { DropRetiredGimmick(); }
    void UpdateParts() { UpdateTrail(); }
    int CheckPlayerContact();
    void UpdatePlayerLink(int contact)
    {
        if (contact != 0)
            PinPlayerToCore();
    }
    // The segments, arms and side pieces that stand (12 slots), in turn.
    template <class Visit>
    void ForEachPart(Visit visit)
    {
        for (std::size_t i = 0; i < kSegments; ++i)
            if (cObj* o = segment[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
        for (std::size_t i = 0; i < kArms; ++i)
            if (cObj* o = arm[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
        for (std::size_t i = 0; i < kSides; ++i)
            if (cObj* o = sidePiece[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
    }
    // 1 when the finisher was offered (the player's 364 started).
    int OfferFinisher();
    void UpdateAttackVolumes();
    void UpdateTimedState();
    void ScrollUv();
    void StartDeathGlow();
    void HideFaceMeshes();
    void ShowFaceMeshes();
    // Gauge: hp of body, arm 0 and segment 0 and the sum of their maxima.
    void GaugeSum(int* now, int* max);

    // ---- hits (em00d0Frame.cpp)
    // 1 when the hit makes the arm flinch; an arm brought under 1 starts
    // action 22 (and returns 0); a segment is kept at 1.
    int ApplyPartHit(const HitInfo& hit, cEnemyObj& victim, int notify);
    static int HitSoundEntry(int type, bool slowMotion);
    static bool KeepsOneHp(int type);
    static bool FlinchType(int type);

    // ---- faces (em00d0Actions.cpp)
    struct cFaceOrder {
        std::int32_t slot[kFaceSlots];
    };
    // front face, the two other arms, the three side-piece slots, the
    // front segment slot.
    static cFaceOrder FaceOrderOf(int front);
    void SetFaceOrder(int front);
    float GetFaceYaw() const;
    void GetPlayerInFaceSpace(D3DXVECTOR4* out);
    void FollowPlayer(int turn);
    void TurnFaceToTarget(float rate, float maxStep);

    // ---- decisions and actions (em00d0Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunActions();
    void StartAction(int n, int parameter = 0);
    int Decide();
    // The arm and side checks: the part's end starts 0, else its flag 2 on
    // difficulty 2-4 decides again. 1 when a new action started.
    int WatchPart(MotionTablePart* part);
    int PlayBody(int number, float blend, int seq = -1);
    void AdvanceBody();
    bool PlayerOnFrontArm();
    bool PlayerNearFrontArmBone();
    int SpawnClimber();
    int SpawnHazardAtPlayer();
    void SpawnExtraArm();
    void FaceHold();
    void StartRide();
    void CheckNone() {}
    void CheckIdle();
    void CheckTurnFace();
    void CheckArm();
    void CheckArmEnd();
    void CheckFirstSide();
    void CheckSecondSide();
    void CheckFirstTwoStage();
    void CheckSecondTwoStage();
    void CheckArmLowered();
    void CheckArmDown();
    void ActIdle();
    void ActRise();
    void ActTurnFace();
    void ActArmAttack();
    void ActSideAttack();
    void ActBreakPlatforms();
    void ActArmLowered();
    void ActOnArm();
    void ActCore();
    void ActArmDown();
    void ActRide();
    void ActFinisher();
    void ActDeath();

    // ---- the parts
    em00d1* Segment(int i) const;
    em00d2* Arm(int i) const;
    em00d3* Side(int i) const;
    em00d2* FrontArm() const { return Arm(faceOrder.slot[0]); }
    em00d3* FirstSide() const { return Side(faceOrder.slot[3]); }
    em00d3* SecondSide() const { return Side(faceOrder.slot[4]); }
    em00d1* FrontSegment() const { return Segment(faceOrder.slot[6]); }
    em00d2* ExtraArm() const;
    static void PartMotion(cGameObj* part, int kind, float blend = 10.0f);
    static void PartOperation(cGameObj* part, int operation);
    static void PartHp(cGameObj* part, int hp);

    cDmgWk& damageVolume() const { return *damage_; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    // ---- state, in the order of the class's record
    std::int32_t defeated = 0;
    D3DXVECTOR4 homePosition{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 entryHome{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t firstFrame = 0, placed = 0;
    std::int32_t grabPhase = 0, corePhase = 0, sideChain = 0;
    cFaceOrder faceOrder{{0, 1, 2, 0, 1, 2, 0}};
    // The front face (1 or 2: the turned faces); the grab side the
    // player's holds read.
    std::int32_t side = 0;
    std::int32_t requestedFace = 0;
    float sideAim = 0.0f;
    cObjRef trail, companion, weapon, gimmickLink, spareLink, extraArm;
    cPartSlots<kSegments> segment;
    cPartSlots<kArms> arm;
    cPartSlots<kSides> sidePiece;
    float uvScroll[2] = {0.0f, 0.0f}, uvPhase[2] = {0.0f, 0.0f};
    std::int32_t pushOut = 0, glow = 0;
    // Collision group 61 of the arena asked off (1) or on (0); -1 nothing.
    std::int32_t arenaGroup61 = -1;
    // What the parts were last told of their target flags (-1: nothing yet).
    std::int32_t partTargets = -1;
    float colourValue = 1.0f;
    float trailTimer = 0.0f;
    // The action's timers and its one-time word.
    float actionTimer = 0.0f, actionTimer2 = 0.0f, cameraTimer = 0.0f, cameraDelay = 0.0f;
    std::int32_t rumbleCounter = 0, breakWord = 0;
    // Bone ids of the grab nodes (-1: none) and the index the player's 363
    // holds on.
    std::int32_t grabNodes[kGrabNodes] = {-1, -1, -1, -1};
    std::int32_t grabNodeIndex = -1;
    // The camera's look asked this frame (the camera's record reads it):
    // at the front arm (bone 50) or the body, 50 degrees.
    enum eLook : std::int32_t { kLookNone = 0, kLookAtArm = 1, kLookAtBody = 2 };
    std::int32_t cameraLook = kLookNone;
    // The camera's record: the stage words and the aim point's offset,
    // written in PostUpdate.
    cObjCameraRecord cameraRecord;
    // What the frame did (tests and the demo read them).
    std::int32_t pinsQueued = 0, pushOutsQueued = 0, finisherOffers = 0, cameraLooks = 0, climbers = 0,
                 hazards = 0, lastDecision = -1, decisions = 0;
    std::uint32_t enteredActions[1] = {};
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* damage_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The segment em00d1: 1000 hit points, kinds 0-5 (others play 0).
class em00d1 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x200d1;
    static constexpr std::int32_t kHp = 1000;
    static constexpr int kAttackVolumes = 10;
    static const cPartMotionRow kRows[6];
    static const MotionNames& Motions();

    em00d1(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void PlayMotion(int kind);
    cDmgWk* FindHitVolume();
    cDmgWk* DamageVolume() const { return damage_; }
    void EnableColliders();
    void DisableColliders();
    // Flag 2 on its collision mesh (and the parts linked after it) and the
    // word.
    void SetCollisionFlag2();
    void ClearCollisionFlag2();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    int UpdateAttackVolumes();

    std::int32_t blockWord = 0, collisionFlag2 = 1;
    // Its collision mesh from the pack (null without the member).
    cHitScr* collisionMesh = nullptr;
    // The solid sphere on bone 0 the player is stopped by (off until the
    // ride).
    cCollider* colliders = nullptr;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cDmgWk* damage_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The arm em00d2: 10000 hit points, kinds 0-27 (others play 0), two aim
// layers, the tip em00d5 on bone 50, a broken look while at 0.
class em00d2 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x200d2;
    static constexpr std::int32_t kHp = 10000;
    static constexpr int kAttackVolumes = 10, kTipBone = 50;
    static constexpr int kBrokenMesh = 10;
    static const cPartMotionRow kRows[28];
    static const MotionNames& Motions();
    // The kind after an ended one (-1: the arm holds it).
    static int FollowUp(int kind);

    em00d2(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void SetFreeze(float frames) override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetDisabled(int on);
    void PlayMotion(int kind);
    cDmgWk* FindHitVolume();
    void Kill();
    void EnableColliders();
    void DisableColliders();
    // Flag 2 on the collision chain and the object.
    void SetCollisionFlag2();
    void ClearCollisionFlag2();
    // The main (0-6, 8) or second (7, 9) meshes hidden from PostUpdate on;
    // the main set takes the tip with it.
    void HideMainMeshes();
    void HideSecondMeshes();
    void StartFlinch();
    void CheckBroken();
    void CheckRepaired();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    int UpdateAttackVolumes();
    void UpdateTipAttack();
    em00d5* Tip() const;
    bool Hard() const;

    float look = 0.0f;
    std::int32_t blockWord = 0, dead = 0, broken = 0, keepActive = 1, noNotify = 0;
    std::int32_t hideMain = 0, hideSecond = 0, collisionFlag2 = 1;
    float tipSoundCooldown = 0.0f;
    std::int32_t secondEnded = 1, flinchPlaying = 0, flinches = 0, secondFlinches = 0;
    cMotion::Layer* layerA = nullptr;
    cMotion::Layer* layerB = nullptr;
    cObjRef tip;
    SeqWindow seqWindows[kAttackVolumes] = {};
    // Its collision mesh from the pack (null without the member).
    cHitScr* collisionMesh = nullptr;
    // The solid chain along bones 1 to 50 (off until the arm is lowered).
    cCollider* colliders = nullptr;
    // The reaction motion (305) on its second player and the flinch layer.
    cMotion* SecondMotion() const { return second_; }
    cAddMotion* Flinch() const { return flinch_; }

private:
    cDmgWk* damage_[4] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cAtHit* tipAttack_ = nullptr;
    cMotion* second_ = nullptr;
    cAddMotion* flinch_ = nullptr;
};

// The side piece em00d3: kinds 0-58 over three sides (3-5 by the side it
// stands on), two aim layers, an open-close second motion held by the
// body.
class em00d3 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x200d3;
    static constexpr int kAttackVolumes = 10, kAimBone = 53;
    static constexpr int kKinds = 59;
    static constexpr int kHoldMotion = 0x10f, kLetGoMotion = 0x110;
    // The mesh that fades while the piece stands before the player.
    static constexpr int kFadeMesh = 4;
    static const cPartMotionRow kRows[kKinds];
    static const MotionNames& Motions();
    // The row of a kind from a side (3-5 depend on it; others the table's,
    // kinds outside it play row 0).
    static const cPartMotionRow& RowFor(int kind, int side);
    // The kind after an ended one from a side (-1: it keeps going).
    static int FollowUp(int kind, int side);
    static void AimWeights(float aim, float* a, float* b);

    em00d3(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    void PlayMotion(int kind, float blend);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    int UpdateAttackVolumes();
    int AcceptsCounter() { return HasBone(kAimBone); }

    float aim = 0.0f, aimWeightA = 0.0f, aimWeightB = 0.0f;
    cMotion::Layer* layerA = nullptr;
    cMotion::Layer* layerB = nullptr;
    float soundWord = 0.0f;
    std::int32_t blockWord = 0;
    // The body's hold (kept until the next motion) and the value the
    // open-close motion last started for.
    std::int32_t hold = 0, lastHold = 0;
    std::int32_t held = 0;
    std::int32_t holdMotions = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
    // The open-close motion (10f held, 110 let go) and the body volume on
    // bone 54.
    cMotion* SecondMotion() const { return second_; }
    cObjHit* BodyVolume() const { return body_; }

private:
    cAtHit* attacks_[kAttackVolumes] = {};
    cAtHit* boneAttack_ = nullptr;
    cMotion* second_ = nullptr;
    cObjHit* body_ = nullptr;
};

// The arm's tip em00d5: its pose by variant, kind 1 its strike; back to
// the pose by itself.
class em00d5 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x200d5;
    static constexpr std::uint32_t kWeapon = 0x30201;
    static const MotionNames& Motions();
    // The pose motion of a variant.
    static int PoseOf(int variant);

    em00d5(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetDisabled(int on);
    void PlayMotion(int kind);
    void ShowBroken();
    void StartRepair();

    // Group 0 (meshes 0 and 1) or 1 (the broken look: 0, 2 and 3), applied
    // each PostUpdate.
    std::int32_t meshGroup = 0;
    float groupTimer = 0.0f;
    cObjRef weapon;

private:
    cMeshCtrl* groups_ = nullptr;
};

em00d0* AsEm00d0(cObj* object);
