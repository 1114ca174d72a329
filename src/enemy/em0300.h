#pragma once
// The three-faced airport boss em0300 and its parts: eleven segments
// em0301 on its bones, three faces em0302 (the parts the player hurts) and
// three striking parts em0303 beside them, a held weapon. The body turns a
// face toward the player and lets the parts on that face strike: its 42
// actions run through ObjActionTable; the frame, the facing and choice,
// and the attacks are in src/enemy/em0300/.
//
// Room 0x320's operations (ResumeCheckpoint, EnterEventPose, Leave) and the
// player's stand point are the boss's own under the names they call; the
// camera reads its cue words from the boss's own camera record.
//
// Threads: its phases run on the object workers; the body writes only
// itself, and its parts through their command queue (motions, the aim
// weight, the overlay, hit points); it reads the parts' end, idle and down
// words, which only the parts write, in their own phase.

#include "enemy/common/MotionTablePart.h"
#include "obj/cEnemyPart.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cHitScr;
class cColck;
class cDmgWk;
class cGameObj;
class cObjHit;
class cCollider;
class em0301;
class em0302;
class em0303;
struct HitInfo;

class em0300 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0300::*)();

    static constexpr std::uint32_t kId = 0x20300, kEm0304 = 0x20304;
    static constexpr std::uint32_t kOwner = 0x20300;
    static constexpr int kActionCount = 42;
    static constexpr int kSegments = 11, kFaces = 3, kSides = 3;
    static constexpr int kAttackVolumes = 4;
    static constexpr float kFaceTurn = 2.0943952f;
    static constexpr float kAimCone = 0.08726646f;
    static constexpr std::int32_t kCurrency = 1300;
    static constexpr float kStunThreshold = 300.0f;

    enum eAction : std::int32_t {
        kActIdle = 0, kActTurnFace = 1, kActFaceSwing = 2, kActFaceThrust = 3, kActFaceRingSlam = 4,
        kActFaceSweep = 5, kActFaceShot = 6, kActSideAAimed = 7, kActSideA8 = 8, kActSideA10 = 9,
        kActSideA12 = 10, kActSideAGrab = 11, kActSideA14 = 12, kActSideAShots = 13, kActFaceCrush = 14,
        kActSideBAimed = 15, kActSideB9 = 16, kActSideB11 = 17, kActSideB13 = 18, kActSideBGrab = 19,
        kActSideB15 = 20, kActSideBShots = 21, kActRingWave = 22, kActSideBurst = 23, kActSideDouble = 24,
        kActSpinToFace = 25, kActCrush = 26, kActCrushEnd = 27, kActFaceOpen = 28, kActFaceRide = 29,
        kActCoreExposed = 30, kActLyingIdle = 31, kActFaceDown = 32, kActFirstDownScene = 33, kActFaceFlip = 34,
        kActFaceDestroyed = 35, kActResetPose = 36, kActLinkA = 37, kActLinkB = 38, kActCatch = 39,
        kActFinale = 40, kActDeath = 41,
    };
    // The crawler a ridden face sends out, the burst at the player, the
    // rings and the props.
    static constexpr std::uint32_t kEm0308 = 0x20308, kEt0003 = 0x60003, kEt0012 = 0x60012;
    static constexpr std::uint32_t kRing = 0x50370, kLinkProp = 0x60062, kLinkPropAlt = 0x60072,
                                   kFinaleProp = 0x60067;
    // No bone of the face took the crawler.
    static constexpr int kNoCrawlerBone = 45;
    // The plates that break in the finale: mesh n at its frame.
    struct cPlateRow {
        int mesh;
        float frame;
    };
    static constexpr cPlateRow kPlates[12] = {{1, 629}, {2, 661}, {3, 633},  {4, 636},  {5, 729},  {6, 641},
                                              {7, 738}, {8, 652}, {9, 575}, {10, 691}, {11, 720}, {12, 717}};
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    em0300(const ObjClass& cls, std::byte* storage);
    ~em0300() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order (em0300Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }
    void Disable() override { SetPartsDisabled(1); }
    void Enable() override { SetPartsDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    void SetFreeze(float frames) override;
    int IsDefeated() override { return defeated; }

    // ---- the partner's side of the player's holds
    void StartAction35() override;
    // The player's linked moves: 37 EnterLinkA, 38 EnterLinkB, 39 (step 2)
    // EnterCatch, 40 EnterFinale, 35 SnapToRing; others as any object.
    void EnterPairedAction(int action, int step) override;

    // ---- life (em0300Frame.cpp)
    void SetPartsDisabled(int flag);
    void ReleaseChildren();
    void BeginFrame();
    void DropRetiredRing();
    // The frame's steps under the names the figure's frame calls them: the
    // stun marker's upkeep is the parts' step; the player contact (the
    // gauge hidden first) 1 while alive and active with a player, which
    // lets the player link set the player onto the exposed core.
    void UpdatePlayerSpacing() { UpdateSpacing(); }
    void ResetFrameState() { BeginFrame(); }
    void DropRetiredTarget() { DropRetiredRing(); }
    void UpdateTurnBlend() { RampTilt(); }
    void UpdateParts() { UpdateStunMarker(); }
    int CheckPlayerContact();
    // The gauge hidden, then the first linked move offered while the face
    // crush holds its prompt open (alive, active, with a player).
    void UpdateLinkOffer();
    // The faces lockable while none is linked and the core hidden; the
    // core segment while it is exposed (queued to the parts).
    void UpdatePartTargets();
    void UpdatePlayerLink(int contact)
    {
        if (contact != 0)
            SnapPlayerToCore();
    }
    // The segments, faces and striking parts that stand (17 slots), in turn.
    template <class Visit>
    void ForEachPart(Visit visit)
    {
        for (std::size_t i = 0; i < kSegments; ++i)
            if (cObj* o = segment[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
        for (std::size_t i = 0; i < kFaces; ++i)
            if (cObj* o = face[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
        for (std::size_t i = 0; i < kSides; ++i)
            if (cObj* o = side[i].Get(); o != nullptr && !o->IsRetired())
                visit(*o);
    }
    void LayOnSide();
    // The faces a saved layout (1-6) has destroyed, the phase it resumes.
    void RestoreFaceLayout(int layout);
    void ShowDefeated();
    // Room 0x320's pose before its event and its leave.
    void EnterEventPose();
    void Leave();
    void UpdateAttacks();
    void UpdateTimedState();
    void ScrollTextures();
    // Keeps the link words the player's holds read (side, variant, mount,
    // the grab node, the phase).
    void PublishLinkWords();
    // The camera record's words of this frame.
    void PublishCameraWords();
    cObjCameraRecord cameraRecord;
    // The sum of own, faces' and core segments' hit points (and maxima).
    void GaugeSum(int* now, int* max);

    // ---- hits (em0300Frame.cpp)
    // 1 for attack types 279-322; a face at 0 in phase 0 starts 32 (0).
    int OnHit(const HitInfo& hit, cEnemyObj& part, int notifyCombo);
    // Entry n of the sound table for an attack type.
    static int HitSoundEntry(int type, bool slowMotion);
    void PlayHitSound(int type, const D3DXVECTOR4& position);
    // Types that leave a part at least 1 hit point.
    static bool KeepsOneHp(int type);

    // ---- facing and choice (em0300Facing.cpp)
    struct cFaceLayout {
        std::int32_t face, other1, other2, sideA, sideB, sideC, core;
    };
    static cFaceLayout LayoutOf(int front);
    void SetFaceLayout(int front);
    float GetFaceYaw() const;
    float GetFaceAngleToTarget();
    float GetFaceAngleToPlayer();
    void GetPlayerInFaceFrame(D3DXVECTOR4* out);
    int GetFaceFrontPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles);
    // The face in play for a heading d (from face 0) and the faces in play
    // (bit i: face i).
    static int ChooseFaceFor(unsigned inPlay, float d, int away);
    int ChooseFace(int away);
    int FacesInPlay();
    void TurnFace(float rate, float maxStep);
    void AlignUpToTarget(float rate, float maxStep);
    void AlignUpright(float rate, float maxStep);
    // The link prop takes the body's place, its rotation and the front
    // face's yaw (queued).
    void PoseLinkProp();
    void RampTilt();
    void UpdateSpacing();
    void UpdatePlayerAirTime();
    int ChooseAttack();
    void BindRingUnderPlayer();
    int IsFaceLinked() const { return faceLinked != 0 || coreExposed != 0 ? 1 : 0; }
    int IsLatePhase() const { return phase > 1 ? 1 : 0; }
    // The second aim point: the core segment's while the core is exposed.
    int GetSubTargetPos(D3DXVECTOR4* out);

    // ---- face down, core and destruction (em0300Down.cpp)
    // 1 once the exposed core has sat at 1 hit point 30 frames (the
    // player's finishing move started).
    int CheckCoreBroken();
    // The player near the body set onto the exposed core (queued: taken at
    // its next Update). 1 when asked.
    int SnapPlayerToCore();
    void UpdateStunMarker();
    // The bone the crawler went out at (8-44), else kNoCrawlerBone.
    int SpawnFaceCrawler();
    int SpawnBurstAtPlayer();
    void SpawnFaceDouble();
    void HideMeshSet();
    void ShowMeshSet();
    void BindRingByHeading();
    void SnapToRing();
    // The saved layout after a destruction (1-6, 0 none) and its store.
    int LayoutAfterDestruction() const;
    // The body motion with sequence k (k < 0: none); 0 when missing.
    int PlayBody(int number, int k, float blend, std::uint32_t playFlags = 0);
    // The count of faces out of play (down).
    int FacesDown() const;
    // The player stands on the front face; near body bone 1.
    bool PlayerOnFrontFace() const;
    bool PlayerNearGrabBone() const;
    void CheckFaceDown();
    void CheckFirstDownScene();
    void CheckFaceOpen();
    void ActFaceDown();
    void ActFirstDownScene();
    void ActFaceOpen();
    void ActFaceRide();
    void ActFaceFlip();
    void ActCoreExposed();
    void ActFaceDestroyed();
    void ActCrush();
    void ActCrushEnd();

    // ---- linked moves, rings and the end (em0300Links.cpp)
    void EnterLinkA();
    void EnterLinkB();
    void EnterFinale();
    void EnterCatch();
    // 1 when the fallen player was caught (action 39 started).
    int CheckPlayerFall();
    void SpawnRingA();
    void SpawnRingB();
    void SpawnLinkPropA();
    void SpawnLinkPropB();
    void PlayLinkPropMotion(int n);
    void ReleaseRingA();
    void ReleaseRingB();
    void ReleaseLinkProp();
    void ReleaseFaceDouble();
    // The finale's plates whose frame has come: each breaks once.
    void BreakPlates();
    // The bound ring takes the body's place, rotation and angles and its
    // motion 2 (queued).
    void PoseRingUnderFinale();
    void CheckLinkA();
    void CheckLinkB();
    void CheckCatch();
    void ActFaceCrush();
    void ActLinkA();
    void ActLinkB();
    void ActCatch();
    void ActResetPose();
    void ActFinale();
    void ActDeath();

    // ---- actions (em0300Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    static bool IsDefaultRow(int n);
    void RunAction();
    void StartAction(int n);
    void CheckNone() {}
    void ActDefault();
    void CheckIdle();
    void CheckTurnEnd();
    void CheckFaceWatch();
    void CheckSideAWatch();
    void CheckSideBWatch();
    void CheckSideAFollow();
    void CheckSideBFollow();
    void CheckFaceEnd();
    void CheckSideBEnd();
    void CheckLying();
    void ActIdle();
    void ActTurnFace();
    void ActSpinToFace();
    void ActLyingIdle();
    void ActPartAttack();
    // The face and side attacks: each its row of ActPartAttack.
    void ActFaceSwing() { ActPartAttack(); }
    void ActFaceThrust() { ActPartAttack(); }
    void ActFaceRingSlam() { ActPartAttack(); }
    void ActFaceSweep() { ActPartAttack(); }
    void ActFaceShot() { ActPartAttack(); }
    void ActSideAAimed() { ActPartAttack(); }
    void ActSideA8() { ActPartAttack(); }
    void ActSideA10() { ActPartAttack(); }
    void ActSideA12() { ActPartAttack(); }
    void ActSideAGrab() { ActPartAttack(); }
    void ActSideA14() { ActPartAttack(); }
    void ActSideAShots() { ActPartAttack(); }
    void ActSideBAimed() { ActPartAttack(); }
    void ActSideB9() { ActPartAttack(); }
    void ActSideB11() { ActPartAttack(); }
    void ActSideB13() { ActPartAttack(); }
    void ActSideBGrab() { ActPartAttack(); }
    void ActSideB15() { ActPartAttack(); }
    void ActSideBShots() { ActPartAttack(); }
    void ActRingWave() { ActPartAttack(); }
    void ActSideBurst() { ActPartAttack(); }
    void ActSideDouble() { ActPartAttack(); }
    // The body's idle motion em0300_000 (blend), 0 when missing.
    int PlayIdleBody(float blend);
    void AdvanceBody();

    // ---- attacks (em0300Attacks.cpp)
    int FireFaceShot(int i);
    int FireSideShot(int i);
    void UpdateAim(int which);
    void SideBurst();
    // The watch rule on a part: its end starts 0, else flag 2 on
    // difficulty 2-4 chains the next attack. 1 when a new action started.
    int WatchPart(cGameObj* part);

    // ---- the parts
    em0302* Face(int i) const;
    em0303* Side(int i) const;
    em0301* Segment(int i) const;
    em0302* FrontFace() const { return Face(faceIndex); }
    em0302* FaceDouble() const;
    em0303* SideA() const { return Side(sideA); }
    em0303* SideB() const { return Side(sideB); }
    // Part motion commands (a missing part skipped).
    static void FaceMotion(em0302* face, int n);
    // One of a part's switches (Em0300Commands::kShutDown's values) queued.
    static void PartSwitch(cGameObj* part, std::int32_t which);
    static void SideMotion(em0303* side, int n, float blend = 40.0f);
    static void SegmentMotion(em0301* segment, int n);
    // The ring the body is bound to while it lives, else null.
    cGameObj* Ring() const;

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    cColck& query(int i) const { return *queries_[i]; }
    cObjHit& pushVolume() const { return *push_; }

    // ---- the hit record
    float lastHitHeading = 0.0f, lastHitRelative = 0.0f, lastHitAbs = 0.0f;
    std::int32_t lastHitType = 11;
    float lastHitX = 0.0f, lastHitY = 0.0f;
    std::int32_t damageTotalA = 0, damageTotalB = 0;
    // ---- spacing
    float spacing = 1.44f;
    std::int32_t closerTargets = 0;
    float playerFlatDistance2 = 25.0f, playerHeight = 0.0f, playerHeightAbs = 0.0f;
    std::int32_t playerLineBlocked = 0;
    float blockedTime = 0.0f, clearTime = 0.0f;
    // ---- state
    D3DXVECTOR4 homePosition{0.0f, 0.0f, 0.0f, 1.0f};
    float coreBreakTime = 0.0f;
    std::int32_t timeScaleReset = 0, tilted = 0;
    float startDelay = 60.0f;
    std::int32_t cameraRequest = 0;
    float ringRideTimer = 3600.0f, ringSlamTimer = 1800.0f;
    std::int32_t lyingVariant = 0;
    std::int32_t faceLinked = 0, coreExposed = 0, ringsAway = 0, linkPromptOpen = 0;
    std::int32_t cameraCueAttack = 0, cameraCueRingSlam = 0, cameraCueSpinA = 0, cameraCueSpinB = 0,
                 cameraCueFaceCrush = 0, cameraCueSideBurst = 0;
    float tiltRate = 0.3f, tiltStep = 0.5235988f;
    float faceShotTimer = 0.0f, sideShotTimer = 0.0f, sideSweepTimer = 0.0f, playerAirTime = 0.0f;
    std::int32_t pickSideFlag = 0, flipStarted = 0;
    std::int32_t faceIndex = 0, otherFace1 = 1, otherFace2 = 2, sideA = 0, sideB = 1, sideC = 2, coreIndex = 0;
    std::int32_t chosenFace = 0;
    float aimWeight = 0.0f;
    // The action's one-time event and timers, its counter.
    std::int32_t onceFlag = 0;
    float actionTimer = 0.0f, actionTimer2 = 0.0f, deathTimer = 0.0f;
    std::int32_t actionCounter = 0;
    // The last crawler bone, the saved layouts written, the plates broken
    // (bit n: mesh n), the finale stage sent to the player (1, 2).
    std::int32_t crawlerBone = 0, layoutsSaved = 0, finaleStage = 0;
    std::uint32_t platesBroken = 0;
    std::int32_t plateBreaks = 0;
    // The link prop's paired motion asked for (-1 none).
    std::int32_t linkStepProp = -1;
    // "[DEV_BOSS_STAGE] N": 1 the front face goes down, 2 it is destroyed,
    // once the start delay has passed (0 none; taken once).
    static constexpr char kStageSetting[] = "DEV_BOSS_STAGE";
    std::int32_t devStage = 0;
    // "[DEV_BOSS] 20300" with "[DEV_BOSS_ACTION] N" (1-41): action N once
    // the start delay has passed, in place of the first choice (taken once).
    static constexpr char kDevBossSetting[] = "DEV_BOSS";
    static constexpr char kDevFirstActionSetting[] = "DEV_BOSS_ACTION";
    std::int32_t devFirstAction = 0;
    void TakeDevStage();
    cMotion::Layer* finaleLayer = nullptr;
    // ---- parts and children
    cObjRef stunMarker, marker, weapon, finaleProp, ring, hub, faceDouble, linkProp, ringA, ringB;
    cPartSlots<kSegments> segment;
    cPartSlots<kFaces> face;
    cPartSlots<kSides> side;
    float uvScroll[2] = {0.0f, 0.0f}, uvPhase[2] = {0.0f, 0.0f};
    std::int32_t phase = 0, sceneDone = 0;
    std::int32_t idleFlag = 0;
    float idleTime = 0.0f;
    std::int32_t attackOff = 0;
    std::int32_t defeated = 0;
    // The colour UpdateFade gives the model (grey level): 0 from the death
    // on, the body black.
    float bodyColour = 1.0f;
    // ---- the room's words: the player held by the finale, the close-up
    // of the flip, the event pose, the leave, the checkpoint resumed.
    std::int32_t playerHoldWord = 0, closeUpWord = 0, eventPose = 0, left = 0, resumedLayout = -1;
    // The shots this frame (tests and the demo read them).
    std::int32_t faceShots = 0, sideShots = 0, burstSpawns = 0;
    std::uint32_t enteredActions[2] = {};
    SeqWindow seqWindows[kAttackVolumes] = {};

    // ---- room 0x320's names
    // The fight resumed at the stored checkpoint (1-6).
    static void ResumeCheckpoint(cGameObj* boss, int checkpoint);
    static void EnterEventPose(cGameObj* boss);
    static void Leave(cGameObj* boss);
    // Where the player stands before the front face (83 ahead, 1 up),
    // facing it (rotation (0, yaw, 0, 1)); 0 without a boss. Any other
    // partner of this id keeps the side rule of PartnerStandPoint.
    static int GetPlayerStandPoint(cGameObj* boss, D3DXVECTOR4* position, D3DXVECTOR4* rotation);
    static void StartAction35(cGameObj* boss);

private:
    cDmgWk* damage_[5] = {};
    cColck* queries_[2] = {};
    cObjHit* push_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The segment em0301: 6000 hit points, kinds of motion 0-10.
class em0301 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20301, kScene = 0xb070a;
    static constexpr std::int32_t kHp = 6000;
    static const cPartMotionRow kRows[11];
    static const MotionNames& Motions();

    em0301(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void Release() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void PlayMotion(int kind);
    cDmgWk* GetHitVolume();
    // The owner's defeat look: mesh 1 alone.
    void OnOwnerDefeated();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The strike volumes from the sequence's windows (type 330, extra 120);
    // the count built.
    int UpdateStrikes();
    static constexpr int kStrikeVolumes = 10;
    static constexpr float kStrikeExtra = 120.0f;
    SeqWindow seqWindows[kStrikeVolumes] = {};
    cAtHit& strikeVolume(int i) const { return *strikes_[i]; }
    cDmgWk* damageVolume() const { return damage_; }
    // Flag 2 (the player's search and lock) on hitChain.
    using MotionTablePart::SetMeshFlag2;
    void SetMeshFlag2();
    void ClearMeshFlag2();

    // The collision mesh of the pack's collision file 0 (null without one).
    cHitScr* hitChain = nullptr;
    // The collider sphere on bone 0 (only the fighting id has one), off at
    // start; nothing happens without it.
    void EnableColliders();
    void DisableColliders();
    cCollider* colliders = nullptr;
    static constexpr float kColliderSize = 100.0f;

private:
    cDmgWk* damage_ = nullptr;
    cAtHit* strikes_[kStrikeVolumes] = {};
};

// The face em0302: 30000 hit points, the motions 0-36, out of play once
// down.
class em0302 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20302, kScene = 0xb070b;
    static constexpr std::int32_t kHp = 30000;
    static constexpr int kShotBone = 50;
    static const cPartMotionRow kRows[37];
    static const MotionNames& Motions();

    em0302(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void Release() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    // Out of play: 0 hit points, down and no combo.
    void Disable() override;
    // 0 while down.
    int PlayMotion(int n);
    cDmgWk* GetHitVolume();
    cDmgWk* damageVolume(int i) const { return static_cast<unsigned>(i) < 4u ? damage_[i] : nullptr; }
    // 306 or 307 on the flinch layer by a draw, the mount's flinch of the
    // same draw, the cue and 60 frames of rest.
    void PlayFlinch();
    // The mount's flinch 0; the cue when the rest has run out.
    void PlayMountFlinch();
    // The hit overlay (motion 305) from its start.
    void PlayHitOverlay();
    // The effect of a motion row (its form chosen) from em0300's bank.
    void CallMotionEffect(int row);
    // Out for good: meshes 0-6 and 8 hidden, the keyed effects killed.
    void ShutDown();
    // Meshes 7 and 9 hidden, the keyed effects killed.
    void KillEffects();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The tip sphere on bone 50's origin (not while down); 1 when placed.
    int UpdateTipStrike();
    // The strike volumes from the sequence's windows (kind 1 331 with the
    // extra 120, 2 401, 3 403, any other 330); the count built.
    int UpdateStrikes();
    cAtHit& strikeVolume(int i) const { return *strikes_[i]; }
    // Object flag 2 and flag 2 on hitChain.
    using MotionTablePart::SetMeshFlag2;
    void SetMeshFlag2();
    void ClearMeshFlag2();
    static constexpr int kStrikeVolumes = 10;
    static constexpr float kGrabExtra = 120.0f;
    SeqWindow seqWindows[kStrikeVolumes] = {};
    // The aim toward the player: in the idle (0) on layers 005 and 006 by
    // its side, in motions 4 and 6 on their one layer while sequence flag 3
    // holds; nothing in rooms 0xa80 and 0xf1. -1 to 1, 0 at every motion.
    void UpdateAim();
    static constexpr int kAimBone = 49;
    float aim = 0.0f;
    cMotion::Layer* aimLayerA = nullptr;
    cMotion::Layer* aimLayerB = nullptr;

    // The collision mesh of the pack's collision file 0; none for a double
    // (negative spawn word 4).
    cHitScr* hitChain = nullptr;
    // The collider chain along bones 1 to 50 (only the fighting id has
    // one), off at start; nothing happens without it.
    void EnableColliders();
    void DisableColliders();
    cCollider* colliders = nullptr;
    static constexpr int kColliderBones = 50;
    static constexpr float kColliderSize = 300.0f;
    // The sixteen body volumes (those whose bone the model has).
    static constexpr int kBodyVolumes = 16;
    cObjHit* bodyVolume(int i) const { return static_cast<unsigned>(i) < 16u ? body_[i] : nullptr; }

    std::int32_t down = 0, noCombo = 0, defeatedShown = 0;
    std::int32_t flinches = 0, mountFlinches = 0, overlays = 0;
    std::int32_t flinchPlaying = 0;
    float flinchCooldown = 0.0f;
    // The em0305 on bone 50 (variant 1-3 by the face's 0-2).
    cObjRef mount;
    std::int32_t shutDown = 0, effectsKilled = 0, openMeshes = 0, overlayDone = 1, keepActive = 1;
    cAtHit* tipVolume = nullptr;

private:
    void ShowOpenMeshes();
    cDmgWk* damage_[4] = {};
    cMotion* overlay_ = nullptr;
    cAddMotion* flinchLayer_ = nullptr;
    cAtHit* strikes_[kStrikeVolumes] = {};
    cObjHit* body_[kBodyVolumes] = {};
};

// The mount em0305: the hub on em0300's bone 6 (variant 0, no weapon) or
// a face's on its bone 50 (variants 1-3, with the held wp0201). Its
// broken look (mesh group 1) and its revival, 30 frames after which it
// stands whole again (group 0), come from its face through its queue.
class em0305 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20305, kScene = 0xb070e, kWeapon = 0x30201;
    static constexpr float kReviveFrames = 30.0f;
    // Queued by the face: value kBroken or kRevive.
    static constexpr std::int32_t kCmdMount = 0x7ecf;
    static constexpr std::int32_t kBroken = 1, kRevive = 2;
    static const MotionNames& Motions();
    // The idle of a variant: 002 for 2, 003 for 3, 001 otherwise.
    static int IdleOf(int variant);

    em0305(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetDisabled(int on);
    // Kind 1 plays 010, any other the variant's idle (blend 10).
    void PlayMotion(int kind);
    void ShowBroken();
    void StartRevive();
    // Kind 1 plays 021 on the flinch layer, any other 020.
    void PlayFlinch(int kind);
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // Group 0: meshes 0 and 1; group 1: meshes 0, 2 and 3.
    void ApplyMeshGroup();

    std::int32_t meshGroup = 0;
    float reviveTimer = 0.0f;
    std::int32_t flinchPlaying = 0, flinches = 0;
    cObjRef weapon;

private:
    cAddMotion* flinchLayer_ = nullptr;
};

// The striking part em0303: 66 motion rows, the stances 0-2, two aim
// layers, strike volumes with a 30-frame rest after a hit.
class em0303 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20303, kScene = 0xb070c;
    static constexpr int kStrikeVolumes = 10, kShotBone = 53;
    static constexpr float kStrikeRest = 30.0f;
    static const cPartMotionRow kRows[66];
    static const MotionNames& Motions();
    // The row motion n plays from a stance (3-5 depend on it).
    static const cPartMotionRow& RowFor(int n, int stance);
    // The motion after an ended one (-1 none).
    static int FollowUp(int n, int stance);

    em0303(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void PlayMotion(int n, float blend);
    void SetOverlayAlt() { overlayAlt = 1; }
    // A changed overlayAlt starts 10f (1) or 110 on the overlay player,
    // which then advances at the time scale.
    void UpdateOverlayMotion();
    // The tip sphere at (0, 0, 4) of bone 53; 1 when placed.
    int UpdateTipStrike();
    int IsLinkTarget() { return HasBone(kShotBone); }
    void ApplyCommand(std::int32_t command, std::int32_t value);
    // The aim layers' weights from aimBlend (motions 6 and 7).
    static void AimWeights(float blend, float* a, float* b);
    int UpdateStrikes();
    // Silent while inactive (-1).
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    // Mesh 4 fades while the part stands between the camera and the player
    // (full while linked or under the script bits).
    void UpdateFade() override;
    // The effect of motion n's row (its form chosen), on the motion
    // player's first or third handle, with a sub-variant, or on the part.
    void CallMotionEffect(int n);

    cAtHit& strikeVolume(int i) const { return *strikes_[i]; }
    cObjHit* bodyVolume() const { return body_; }

    float aimBlend = 0.0f;
    float aimWeightA = 0.0f, aimWeightB = 0.0f;
    cMotion::Layer* aimLayerA = nullptr;
    cMotion::Layer* aimLayerB = nullptr;
    float strikeCooldown = 0.0f;
    std::int32_t overlayAlt = 0, overlayAltShown = 0;
    std::int32_t linkHeld = 0;
    SeqWindow seqWindows[kStrikeVolumes] = {};
    cAtHit* tipVolume = nullptr;

private:
    cAtHit* strikes_[kStrikeVolumes] = {};
    cMotion* overlay_ = nullptr;
    cObjHit* body_ = nullptr;
};

// The commands the body sends its parts.
namespace Em0300Commands {
// A motion: value = motion | blend frames << 16.
constexpr std::int32_t kMotion = 0x7e30;
// The aim weight (float bits).
constexpr std::int32_t kAimBlend = 0x7e31;
constexpr std::int32_t kOverlayAlt = 0x7e32;
// Hit points now (the body's hit routing).
constexpr std::int32_t kSetHp = 0x7e33;
// A face's keepActive word (value 0 or 1).
constexpr std::int32_t kKeepActive = 0x7ec9;
// A part's switch: a face's ShutDown (1) or KillEffects (2); a face's or
// segment's SetMeshFlag2 (3) or ClearMeshFlag2 (4).
constexpr std::int32_t kShutDown = 0x7eca;
constexpr std::int32_t kShutDownFace = 1, kKillEffects = 2, kMeshFlag2On = 3, kMeshFlag2Off = 4;
// A face's or segment's EnableColliders (5) or DisableColliders (6).
constexpr std::int32_t kCollidersOn = 5, kCollidersOff = 6;
// A segment's OnOwnerDefeated (8).
constexpr std::int32_t kOwnerDefeated = 8;
// A face's object flag 2 (it takes part in body pushing) set (7).
constexpr std::int32_t kBodyPushOn = 7;
// A face's flinch after a hit: value 1 the face's flinch and its mount's,
// 0 the mount's alone (a mount's: value = its kind).
constexpr std::int32_t kFlinch = 0x7e36;
// A face's or segment's targetable flag: value 1 on, 0 off.
constexpr std::int32_t kTargetable = 0x7e37;
inline std::int32_t Motion(int n, float blend)
{
    return (n & 0xffff) | (static_cast<std::int32_t>(blend) << 16);
}
} // namespace Em0300Commands

em0300* AsEm0300(cObj* object);
