#pragma once
// The two-armed boss em0200 and its parts: the arms em0201 (A, bone 17) and
// em0202 (B, bone 42) on one side-parameterised class, the core em0204 on
// bone 56 with its catcher em020a, the weak points and nails em020c and the
// display model em0203. The boss's hit points stop at floors that depend on
// how many arms are gone; its 61 actions run through ObjActionTable (the
// last raises the completion word the boss room waits for). Sources in
// src/enemy/em0200/.
//
// Threads: its phases run on the object workers. The boss writes itself,
// and its parts only through their virtual operations from its PreUpdate
// (the hit phase, when the parts run no code) or their command queue; the
// player's repelled word is a queued player mark.

#include "gimmick/arena/gm0244.h"
#include "obj/cEnemyPart.h"
#include "enemy/common/cSpawnedEnemy.h"
#include "enemy/em0200/em0200Names.h"
#include "model/cAddMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/Player.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cAtHit;
class cCollider;
class cDmgWk;
class cHitScr;
class cMeshCtrl;
class cObjHit;
struct ObjSpawnInfo;
class em0200Arm;
class em0204;
class em020c;
struct HitInfo;

class em0200 : public cCatalogueObj<cEnemyObj>, public em0200Names {
public:
    using Handler = void (em0200::*)();

    static constexpr std::uint32_t kId = 0x20200, kOwner = 0x20200;
    static constexpr int kActionCount = 61;
    static constexpr std::int32_t kStartHp = 160000;
    static constexpr std::int32_t kFloorBothArms = 120000, kFloorOneArm = 70000;
    static constexpr std::int32_t kArmHitBothArms = 125000, kArmHitOneArm = 75000;
    static constexpr std::int32_t kLowGlowHp = 30000;
    static constexpr int kDamageVolumes = 9, kBodyVolumes = 9, kAttackVolumes = 4, kMeshControls = 7;
    static constexpr int kWeakSlots = 9, kSpawnSlots = 9, kStruggleSlots = 3;
    static constexpr int kFirstChestSlot = 4;
    static constexpr int kArmBoneA = 17, kArmBoneB = 42, kCoreBone = 56, kHeldBone = 57;
    static constexpr float kNoPlayerDistSq = 25.0f;
    // The event whose cut builds the bone palettes of the first meshes.
    static constexpr int kPaletteEvent = 47, kPaletteMeshes = 13;

    enum ePart : std::size_t { kPartArmA, kPartArmB, kPartEm0203, kPartCore, kPartEm0205, kParts };
    enum eAction : std::int32_t {
        kActIdle = 0, kActArmHoldA = 21, kActArmHoldB = 28, kActArmHitA = 47, kActArmHitB = 48,
        kActStaggerA = 49, kActStaggerB = 50, kActTearOffA = 51, kActTearOffB = 52, kActLastTearOffA = 53,
        kActLastTearOffB = 54, kActFinisher = 55, kActPlatformGrabA = 56, kActPlatformGrabB = 57,
        kActDefeated = 60,
    };
    // The 61 actions by name.
    struct Act {
        enum : std::int32_t {
            Idle, Recover, SwingStaggerA, SwingStaggerB, PlatformSmashA, PlatformSmashB, TrackingSwingA,
            TrackingSwingB, SwingA, SwingB, CoreVolleyA, CoreVolleyB, PlatformStrikeA, PlatformStrikeB, ArmFlareA,
            ArmFlareB, CoreBurstA, CoreBurstB, OneArmSmashA, OneArmSmashB, TwoArmSmash, WristDownA, WristHoldA,
            WristTrackA, WristBendA, WristFireA, WristGrabA, WristShakeA, WristDownB, WristHoldB, WristTrackB,
            WristBendB, WristFireB, WristGrabB, WristShakeB, CollapseStart, Collapsed, WeakPointBreak, CoreExpose,
            CoreExposed, SummonA, SummonB, SummonRecover, PhaseBreakA, PhaseBreakB, LatePhaseBreakA,
            LatePhaseBreakB, ArmCounterA, ArmCounterB, StaggeredA, StaggeredB, TearOffA, TearOffB, TearOffLastA,
            TearOffLastB, Finale, PlatformCounterA, PlatformCounterB, Appear, AppearEnd, Defeated,
        };
    };
    static_assert(Act::Defeated == kActionCount - 1);
    // The platform pieces, in the order the cycle lays them.
    static constexpr std::uint32_t kPlatformIds[3] = {0x50241, 0x50242, 0x50243};
    // The commands the boss queues for its platform (the platform's class
    // takes them): a motion number, its floor made standable, broken, a
    // push volume word (1 first, 2 second) for the frame, the boss's time
    // scale (float bits).
    static constexpr std::int32_t kPlatformPlayMotion = 0x7e60, kPlatformEnableFloor = 0x7e61,
                                  kPlatformShatter = 0x7e62, kPlatformTimeScale = 0x7e63;
    // The player's prompts the grab offers register.
    // The prompt the grab offers asked for this frame (0 none).
    std::int32_t offeredPrompt = 0;
    static constexpr int kPromptTearOffA = 28, kPromptTearOffB = 29, kPromptTearOffLastA = 30,
                         kPromptTearOffLastB = 31, kPromptFinisher = 32, kPromptGrabCounter = 33,
                         kPromptPhaseBreak = 34;
    // The last prompt an action offered (the arm-hold grab, the grab
    // counter) and the offers made, kept across frames.
    std::int32_t actionPrompt = 0, actionOffers = 0;
    // The arm-hold grabs entered at once (the easiest difficulty).
    std::int32_t armHoldEntries = 0;
    static constexpr float kSlowFrames = 900.0f, kCounterSlowFrames = 300.0f;
    // Sequence flags 27 and 28 shake the pad (not 25 and 26).
    static constexpr ObjSeqRumble kSeqRumble[] = {{27, 0.6f}, {28, 0.2f}};

    // The operations a frame runs, in Update's order, as the trace the
    // tests read (one entry each time one runs).
    enum eTraced : std::uint8_t {
        kTraceResetFrame = 1, kTracePickWeakPoint, kTraceActions, kTraceHandPoses, kTraceHandImpacts,
        kTraceGrabOffers, kTraceWeakPointHum, kTraceHandHum, kTraceMatrices, kTraceGauge,
    };

    em0200(const ObjClass& cls, std::byte* storage);
    ~em0200() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order (em0200Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    void SetFreeze(float frames) override;
    int IsDefeated() override { return defeated; }
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- the player's grab actions start the boss's side (player clock)
    void BeginTearOffA() { BeginGrab(kActTearOffA); }
    void BeginTearOffB() { BeginGrab(kActTearOffB); }
    void BeginLastTearOffA() { BeginGrab(kActLastTearOffA); }
    void BeginLastTearOffB() { BeginGrab(kActLastTearOffB); }
    void BeginFinisher();
    void BeginPlatformGrabA() { BeginGrab(kActPlatformGrabA); }
    void BeginPlatformGrabB() { BeginGrab(kActPlatformGrabB); }
    void BeginArmHoldA() { BeginGrab(kActArmHoldA); }
    void BeginArmHoldB() { BeginGrab(kActArmHoldB); }
    void BeginGrab(int action);
    // The room scripts' skips to a later stage.
    void SkipToArmsGone();
    void SkipToCorePhase();
    void ApplyCorePhaseState();
    void EnterCorePhase(bool finalLook);
    static constexpr std::uint32_t kChestBits = 0xf8000000u;

    // ---- the frame (em0200Frame.cpp)
    void SetDisabledAll(int flag);
    void ReleaseChildren();
    // The per-frame words cleared, the countdowns lowered, the colliders
    // off, the targetable flag cleared on the boss and both arms.
    void ResetFrame();
    void RunActions();
    // The four attack volumes from the body's sequence windows.
    int UpdateAttackVolumes();
    void UpdateTimedState();
    void SetupMeshGroups();
    // The gauge's sums: the boss's and every present weak point's hit
    // points and maxima.
    void GaugeSums(int* now, int* maximum) const;
    int CountWeakPoints() const;
    // Whether slot holds a weak point on the difficulty (slots 4 and 5 only
    // on the two hardest).
    static bool WeakSlotUsed(int slot, int difficulty);
    // The weak point into its slot, placed on its bone.
    void PlaceWeakPoint(int slot, em020c& point);
    // A slot's bone (-1 outside the table) and the weak point hung on the
    // owner's bone at the slot's place (em020d's too); the point.
    static int WeakPointBone(int slot);
    static em020c* AttachWeakPoint(cGameObj& owner, int slot, em020c& point);
    void WriteCameraRecord();

    // ---- the parts
    em0200Arm* Arm(int side) const;
    em0204* Core() const;
    em020c* WeakPoint(int slot) const;
    int ArmsGone() const { return (armGoneA != 0 ? 1 : 0) + (armGoneB != 0 ? 1 : 0); }
    // The current platform, or null when it retired.
    cGameObj* Platform() const;
    bool PlayerOnPlatform() const;
    // The player's reaction lock this frame (false without a player).
    static bool PlayerReactionLocked();

    // ---- hits (em0200Hits.cpp)
    // In: the hit and the object whose volume took it; bodyVolume: the
    // boss's own damage volume 0. 1 when accepted.
    int TakeHit(const HitInfo& hit, cGameObj* owner, bool bodyVolume);
    // The hit-point floors of the arms gone, then never under 1.
    void ApplyHpFloors();
    // The sound entry of table 0x20200 for an attack kind (-1: none).
    static int HitSoundEntry(int kind, bool slowMotion);
    void PlayHitSound(int kind, const D3DXVECTOR4& position);

    // ---- the decisions (em0200Decisions.cpp)
    // The attack of the idle started; 1 when one was.
    int ChooseAttack();
    // A draw in 0..range that is never the last one (range + 1 wraps to 0).
    int NextPick(int range);
    // The collision attribute bits a set gives with the part bits (bit n
    // for attribute n).
    static std::uint32_t CollisionSetBits(int set, std::uint32_t partsBroken);
    // The group each of the seven mesh controls shows for the part bits
    // (-1: neither).
    static void BrokenMeshGroups(std::uint32_t partsBroken, int groups[kMeshControls]);
    // The finger bones of a hand impact for the body's flags 0-7 (bit n for
    // flag n), mirrored or not, with the lock word: bone and arm side (0 A,
    // 1 B) of each, the count.
    struct cImpact {
        int bone, side, effect;
    };
    static int HandImpacts(std::uint32_t flagBits, bool mirrored, bool locked, cImpact out[8]);
    void TearOffArm(int side);
    void TearOffArmA() { TearOffArm(0); }
    void TearOffArmB() { TearOffArm(1); }
    // The side's spawned objects killed (hit points 0, action 2).
    void UpdateSpawned(int side);
    void UpdateSpawnedA() { UpdateSpawned(0); }
    void UpdateSpawnedB() { UpdateSpawned(1); }
    // The hit-point floor with the arms now gone (the hit intake's floors).
    void RestoreFloors(int unused);
    // The player's place along a forearm, 0..1.
    float ForearmParam(int side) const;
    float ForearmParamA() const { return ForearmParam(0); }
    float ForearmParamB() const { return ForearmParam(1); }
    void SpawnNextPlatform();
    void SpawnRandomPlatform();
    void RemovePlatforms();
    // A platform of the id at the boss's place and yaw, as the current one.
    cGameObj* MakePlatform(std::uint32_t id);
    // Make the platforms, and the debris with its marker, in place of the
    // object manager (tests).
    using PlatformMaker = cGameObj* (*)(std::uint32_t id, const ObjSpawnInfo& at);
    static PlatformMaker platformMaker;
    static PlatformMaker debrisMaker;
    void SpawnDebris(int kind);
    void SpawnEm0209Pair(int type, int kind);
    // The platform's floor made standable (its class takes the command).
    void EnableFloor(cGameObj* p) { PlatformCommand(p, kPlatformEnableFloor, 1); }
    void Shatter(cGameObj* p) { PlatformCommand(p, kPlatformShatter, 1); }
    // A rock thrown from a wrist (side 0 A, 1 B) toward the player, and one
    // dropped on the player (36): gm01eb or gm01ea made at its start and
    // launched along its direction (the last one kept for the tests).
    void ThrowRocks(int side);
    void DropRocks();
    struct cRock {
        std::uint32_t id = 0;
        D3DXVECTOR4 start, direction;
    } lastRock;
    std::int32_t rocksThrown = 0;
    // The commands to the platform (p may be null: nothing).
    void PlatformCommand(cGameObj* p, std::int32_t command, std::int32_t value);
    // The player commands (queued: applied at its next Update).
    static void PlayerCommand(std::int32_t command, std::int32_t value);

    // ---- the handler frame (em0200ActionFrame.cpp)
    // What one handler names: motion, sequence (-1 none), blend, mirrored,
    // state tag, the arm made targetable (0 none, 1 A, 2 B), poses (-1
    // none), the platform motion (-1 none), the collision set (-1: bits
    // 1-13 cleared), the default pose targets, the next action.
    struct cFrameRow {
        int body = 0x001;
        int seq = 0;
        float blend = 20.0f;
        bool mirrored = false;
        int tag = 0;
        int targetable = 0;
        int poseA = -1, poseB = -1, platformMotion = -1;
        int collisionSet = -1;
        bool defaultPoses = true;
        int next = 0;
    };
    // One frame of a handler; false once it started another action.
    bool RunFrame(const cFrameRow& row);
    void ArmPose(int a, int b);
    void DefaultPoseTargets();
    void SetArmTargetable(int which);
    // The body turned with the platform while the player stands on it
    // (with the sequence flag B 8 test when flagTest).
    void PlatformSpin(bool flagTest);
    // 1 when it threw the player and started the recovery.
    int PlatformExitCheck();
    // The slow-motion window of the smashes (from the flag A 5 frame); 1
    // when it ended the handler.
    int SlowWindow(float frames);
    void StartSlowMotion(float frames);
    void StopSlowMotion();
    void SequenceVibration();
    int SeqFlagA(int n) const { return motion.seq.TestFlagA(n); }
    int SeqFlagB(int n) const { return motion.seq.TestFlagB(n); }
    // An effect of the boss's bank on an object (nothing when it is null).
    void StartEffect(int effect, cObj* on);
    // The same on the body motion's kill handle: the next motion played
    // with flag 0x20 ends it.
    void StartMotionEffect(int effect, cObj* on);
    void ActRecover();
    void ActAppear();
    // ---- phase breaks, counters, staggers (em0200PhaseBreaks.cpp)
    void ActPhaseBreak();
    void ActStaggered();
    // The player's arm-hold grab entered at once (side B its second form)
    // and its prompt offered.
    void EnterArmHold(bool sideB);
    void OfferArmHold(bool sideB);
    // ---- the tear-off struggles (em0200TearOff.cpp)
    void ActTearOff();
    // One frame of the mash: the score, the gauge, the balance, the two
    // layers' weights, the props' lean, the body motion.
    void StruggleFrame();
    // The damage of a mash score (at least 1000) and the balance of a gauge
    // (-1 to 1).
    static std::int32_t MashDamage(float score);
    static float StruggleBalance(float gauge);
    // A hand's one-shot motion (B mirrored, speed 1) and its pose kind.
    void PlayHand(int side, int number, int kind);
    // The three struggle props (the costume's et0061) with their words, at
    // the scale (the finale's are smaller), their pack name recorded.
    void SpawnStruggleProps(const std::uint32_t words[kStruggleSlots], float scale = 5.0f);
    char strugglePropPack[16] = {};
    // Each standing prop told its first finish (motion A); the slots emptied.
    void EndStruggleProps();
    // ---- the collapse, core phase and finale (em0200Collapse.cpp)
    // The player's up-turn rate and cap held at 0.2 for the frame (every
    // frame of 35-39, not the finale's).
    static void HoldPlayerUpTurn();
    void ActCollapseStart();
    void ActCollapsed();
    void ActWeakPointBreak();
    void ActCoreExpose();
    void ActCoreExposed();
    void ActFinale();
    // Slots 4-7 empty or under 1 hit point and slot 8 empty or at 0 or
    // below.
    bool AllChestPointsBroken() const;
    // WeakPointBreak's variants 0-6: the second effect, the camera-track
    // byte, em0208's break view and the player's reaction (variant 0 for
    // any other).
    struct cBreakRow {
        int effect, cameraTrack, breakView, reaction;
    };
    static const cBreakRow& BreakRowOf(int variant);
    // The part bits the all-broken test sets (31 and 29).
    static constexpr std::uint32_t kAllBrokenBits = 0xa0000000u;
    // Word 6 bit 26: the player's grab prompts refused while it is set.
    static constexpr std::uint32_t kGrabsRefused = 1u << 26;
    // The four colliders: the body capsule, the A and B arm chains, the far
    // sphere; made at Init, all off at the frame reset, enabled by the
    // actions that stand the player on them.
    enum eCollider : int { kColliderBody, kColliderArmA, kColliderArmB, kColliderFar, kColliders };
    cCollider* colliders[kColliders] = {};
    void CreateColliders();
    void EnableCollider(int which);
    void DisableColliders();
    void RemoveColliders();
    // The core's words of its last frame, as it queued them into
    // coreWords[0] (bit 0 its reaction lock, bit 1 its finish signal).
    static constexpr std::int32_t kCommandCoreWords = 0x7e64;
    static constexpr std::int32_t kCoreLocked = 1, kCoreFinished = 2;
    // The completion word: raised at the finale's end, read by the room.
    std::atomic<std::int32_t> completionWord{0};
    // The collapse command sent in this CoreExposed (once), the prompts
    // shown at the core's finish.
    std::int32_t coreCollapseSent = 0, finishPrompts = 0;
    // The core's requests: an em0209 pair of a type, the mesh override.
    static constexpr std::int32_t kCommandSummonPair = 0x7e65, kCommandMeshOverride = 0x7e66;
    cMotion::Layer* secondLayer = nullptr;
    // ---- the wrist phase (em0200Wrist.cpp), side 0 A, 1 B
    void ActWrist();
    void WristHold(int side);
    // Track, bend and fire (move 2, 3, 4 after the side's first action).
    void WristBendMove(int side, int move);
    void WristGrab(int side);
    void WristShake(int side);
    // The player's centre in the side's hand frame (false without the
    // player or the hand bone).
    bool PlayerInHand(int side, D3DXVECTOR4* local);
    // The wisps' sector 0-3 of a point in the hand's frame.
    static int WispSector(float x, float z, int side);
    // The player put back on the arm's surface when it strays through it.
    void WristSurfaceGuard(int side);
    void WristTimedFloat();
    // The pad's held-button word (the player's; tests set the source).
    using PadHeldSource = std::uint32_t (*)();
    static PadHeldSource padHeldSource;
    static std::uint32_t PadHeld();
    // The camera mode asked for this frame (0 none; the grab and shake 48).
    std::int32_t cameraMode = 0;
    std::int32_t surfacePlacements = 0;
    std::int32_t strugglePropsAsked = 0, noPlayerEndLogged = 0;
    // ---- attacks (em0200ArmAttacks.cpp, em0200PlatformSmash.cpp)
    void ActArmAttack();
    void ActSummon();
    void ActSummonRecover();
    void ActPlatformSmash();
    void ActTwoArmSmash();
    void ActPlatformCounter();
    // The bend target of a player at platform x for a side (0: d = |x - 4|,
    // 1: d = x + 4).
    static float BendTarget(float x, int side);
    // A core shot (kind 0-3: 1 and 3 from the core's bone 12, else 11)
    // turned toward the player by at most 30 degrees.
    void FireCoreShot(int kind);
    // The player's x in the platform's bone 0 frame (false without them).
    bool PlayerPlatformX(float* x) const;

    // The hums' nearest source within range: a weak point's slot or a
    // hand's side (-1 none); one hum's frame.
    int NearestHumSource(bool hand, float range) const;
    void StepHum(bool hand);
    std::int32_t humsStarted = 0;
    // The hand layers the hand poses bend (stages 2, 7, 12, 17).
    cMotion::Layer* handLayers[2] = {nullptr, nullptr};

    void PickNearestChestWeakPoint();
    void UpdateHandPoses();
    void UpdateHandImpacts();
    void UpdateGrabOffers();
    void UpdateWeakPointHum();
    void UpdateHandHum();
    // 1 when the hit broke a chest weak point.
    int CheckWeakPointHit(cGameObj* owner);
    void OnChestWeakPointBroken();
    void SetCollisionSet(int set);
    void SelectBrokenMeshes();

    // ---- actions (em0200Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void ActIdle();
    void ActDefeated();
    void StartAction(int n, int param = 0);
    // Body motion em0200_NNN (sequence k, -1 none); 0 when missing.
    int PlayBody(int number, int k, float blend, std::uint32_t flags = 0);

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cObjHit& bodyVolume(int i) const { return *body_[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    cMeshCtrl* meshControl(int i) const { return meshCtrl_[i]; }
    cMotion* handMotion(int i) const { return hands_[i]; }

    // ---- own words
    cPartSlots<kParts> parts;
    cPartSlots<kSpawnSlots> spawned;
    cPartSlots<kWeakSlots> weakPoints;
    cPartSlots<kStruggleSlots> struggleProps;
    cObjRef em0208Part, heldProp;
    cObjRef platform, oldPlatform;
    std::int32_t defeated = 0;
    float hitHeading = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t lastHitKind = 0;
    std::int32_t lossTotal = 0;
    std::int32_t armGoneA = 0, armGoneB = 0;
    std::int32_t wristOpenA = 0, wristOpenB = 0;
    std::int32_t coreOpen = 0;
    std::int32_t meshOverride = 0;
    std::int32_t lastPick = -1, pickCounter = 0;
    std::int32_t bodyHitOn = 0;
    std::int32_t cameraWord = 0;
    std::int32_t boardWord = 0, spinWord = 0;
    std::int32_t armReactionVariant = 0;
    float weakBreakTimer = 0.0f;
    std::int32_t brokenWeakPoint = -1;
    float playerDistSq = kNoPlayerDistSq;
    SeqWindow seqWindows[kAttackVolumes] = {};
    std::uint32_t partsBroken = 0;
    std::int32_t weakHumSlot = -1, handHumSide = -1;
    std::int32_t weakHum = 0, handHum = 0, struggleSound = 0;
    std::int32_t coreWords[2] = {0, 0};
    std::int32_t finisherOffered = 0;
    std::int32_t handImpactLock = 0;
    cObjRef nearestChestWeakPoint;
    std::int32_t handStage[2] = {0, 0}, handFinished[2] = {0, 0};
    float timers[2] = {0.0f, 3600.0f};
    std::int32_t summonWords[2] = {0, 0};
    std::int32_t actionWords[4] = {0, 0, 0, 0};
    std::int32_t playerClock = 0;
    std::int32_t staggerA = 0, staggerB = 0;
    std::int32_t staggerMeter = 0;
    std::int32_t debrisCounter = 0;
    std::int32_t stateTag = 0;
    std::int32_t holdReaction = 0;
    std::int32_t collisionSet = -1;
    // The attribute bits the last collision set gave (tests, the camera).
    std::uint32_t collisionBits = 0;
    // The boss's collision instance (none: the sets change nothing): the
    // own pack's collision groups, flag 64 on every part, set 0 applied.
    cHitScr* collision = nullptr;
    void CreateBodyCollision();
    std::int32_t meshGroups[kMeshControls] = {};
    // The action scratch: each action sets the words it uses as it starts.
    struct cActionScratch {
        std::int32_t flagWord = 0, slowFrames = 0, stage = 0;
        float timer0 = 0.0f, timer1 = 0.0f, timer2 = 0.0f, value3 = 0.0f;
    } ActionScratch;
    cMotion::Layer* bendLayer = nullptr;
    float bendWeight = 0.0f;
    // The last platform motion sent (to the current platform) and the
    // platforms laid, for the log and the tests.
    std::int32_t platformMotion = -1, platformsLaid = 0, platformCycle = 0;
    // The push volume word for the platform this frame (1 first, 2 second)
    // and the y turn it follows the boss by; sent to the platform's queue
    // once the actions ran (SendPlatformFrame).
    std::int32_t platformPush = 0;
    float platformTurn = 0.0f;
    // The end of a falling piece (gm0244) the player stands on, 1-6, as the
    // piece reported it through the queue (0: none this frame).
    static constexpr std::int32_t kCommandPlayerEnd = gm0244::kBossCommandPlayerEnd;
    std::int32_t playerEnd = 0;
    void ApplyCommand(std::int32_t command, std::int32_t value);
    void SendPlatformFrame();
    std::int32_t scriptedFrame = 0;
    // The chosen actions (the run test reads their log lines).
    std::int32_t attacksChosen = 0;
    // The em0209 pairs asked for (made or not).
    std::int32_t pairsSpawned = 0;
    // The bone the sounds of table 0x20200 come from.
    std::int32_t soundSourceBone = 0;
    cObjCameraRecord cameraRecord;
    // 1 while the boss asks for the camera's auxiliary setting
    // (kCameraAuxValues), 0 for it off.
    std::int32_t cameraAux = 0;
    static constexpr float kCameraAuxValues[2] = {8.0f, 0.0174533f};
    std::uint32_t enteredActions[2] = {};
    // The trace of the frame's operations (the last 32).
    std::uint8_t trace[32] = {};
    std::int32_t traceCount = 0;
    void Trace(eTraced t) { trace[static_cast<std::size_t>(traceCount++) % 32] = t; }

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cObjHit* body_[kBodyVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cMeshCtrl* meshCtrl_[kMeshControls] = {};
    cMotion* hands_[2] = {};
};

// An arm of em0200: em0201 (A) or em0202 (B), one class by its id. The boss
// plays its motions by number and reads its hits; damage stages break its
// four nails one by one; TearOff switches it off for good.
class em0200Arm : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kIdA = 0x20201, kIdB = 0x20202;
    static constexpr std::int32_t kHp = 20000;
    static constexpr int kDamageVolumes = 8, kAttackVolumes = 10, kBodyVolumes = 50, kNails = 4, kMotions = 80;
    static constexpr int kRejectedType = 266;
    static constexpr int kAttackType = 330;
    // The boss's commands: a motion number, a pose target kind, the tear-off.
    static constexpr std::int32_t kCommandMotion = 0x7e40, kCommandPoseTarget = 0x7e41, kCommandTearOff = 0x7e42;
    // The targetable flag for the frame, the layer weight (the float's
    // bits), damage (the amount).
    static constexpr std::int32_t kCommandTargetable = 0x7e43, kCommandLayerWeight = 0x7e44,
                                  kCommandDamage = 0x7e45, kCommandSetHp = 0x7e46;

    em0200Arm(const ObjClass& cls, std::byte* storage);
    ~em0200Arm() override = default;

    // 1 the A arm, 2 the B arm, 0 another id.
    static int SideOf(std::uint32_t id);
    int Side() const { return SideOf(objId); }

    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;

    // A motion-table row for a side: up to three files (set 1 em0201, 2
    // em0202; number), mirrored, a sequence on the first, the blend and
    // the push word.
    struct cMotionRow {
        int set[3] = {0, 0, 0};
        int number[3] = {0, 0, 0};
        bool mirrored = false, seq = false;
        float blend = 10.0f;
        int push = 1;
        int Files() const { return set[2] != 0 ? 3 : set[1] != 0 ? 2 : 1; }
    };
    static cMotionRow RowOf(int side, int n);
    // Nothing once torn; 0 when the motion is missing.
    int PlayMotion(int n);
    void SetPoseTarget(int kind);
    // The first finger volume with a hit, none while torn.
    cDmgWk* FindHit();
    void PlayHitReaction(int variant);
    void TearOff();
    // The nail stages passed at the arm's hit points.
    void UpdateDamageStages();
    // The hit reaction's layer while it plays.
    void UpdateReactionLayer();
    void ReleaseNails();
    // The layered rows (their first layer follows the layer weight).
    bool IsLayeredMotion() const;
    int UpdateHitVolumes();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    static const MotionNames& MotionsOf(int set);

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    cObjHit& bodyVolume(int i) const { return *body_[i]; }

    float layerWeight = 0.0f;
    std::int32_t attacksOff = 0;
    std::int32_t currentMotion = 0, motionFinished = 0;
    cMotion::Layer* layers[2] = {nullptr, nullptr};
    std::int32_t pushWord = 0, torn = 0;
    float reactionWeight = 0.0f;
    std::int32_t reacting = 0;
    std::uint32_t stageBits = 0;
    std::int32_t parentTimed = 0;
    std::int32_t hadParent = 0;
    cPartSlots<kNails> nails;
    SeqWindow seqWindows[kAttackVolumes] = {};
    // The last motion started: file set and number, flags, blend.
    struct cPlayed {
        int set = 0, number = 0;
        std::uint32_t flags = 0;
        float blend = 0.0f;
    } last;
    struct cReaction {
        int set = 0, number = 0;
        bool mirrored = false;
    } reaction;

private:
    cMeshCtrl* meshCtrl_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
    cDmgWk* damage_[kDamageVolumes] = {};
    cObjHit* body_[kBodyVolumes] = {};
    cAddMotion* reactionLayer_ = nullptr;
};

class em0201 final : public em0200Arm {
public:
    using em0200Arm::em0200Arm;
};
class em0202 final : public em0200Arm {
public:
    using em0200Arm::em0200Arm;
};

// em0203: a model that rides on its parent (0x20203, and the scene prop
// es0707 0xb0707 that the hide flag leaves alone).
class em0203 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20203, kPropId = 0xb0707;
    em0203(const ObjClass& cls, std::byte* storage);
    ~em0203() override = default;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // Once it had a parent it follows it, and goes inactive when it retired.
    std::int32_t hadParent = 0;

private:
    cMeshCtrl* meshCtrl_ = nullptr;
};

// em020a, the core's catcher on the core's root: no hit points, volumes or
// target of its own; its bites come only from its sequences' windows (type
// 363, extra 0), and while a bite runs it answers counters. The player's
// damage intake sets its caught flag through its queue; the core reads it.
class em020a : public cCatalogueObj<cEnemyPart> {
public:
    using Handler = void (em020a::*)();
    static constexpr std::uint32_t kId = 0x2020a;
    static constexpr int kActionCount = 5, kAttackVolumes = 10, kCatchBone = 10;
    static constexpr int kBiteType = 363;
    static constexpr std::int32_t kCommandNumber = 0x7e58, kCommandCaught = kCatcherCaught;
    em020a(const ObjClass& cls, std::byte* storage);
    ~em020a() override = default;
    int Init() override;
    // The core's root matrix copied while a parent stands.
    void PreUpdate() override;
    // Its queued commands, then its action.
    void Update() override;
    // It follows the core and is active only while awake; its bite volumes.
    void PostUpdate() override;
    // 1 to 4 action n, 5 action 4 at step 2, 6 action 4 at step 4, any
    // other the rest.
    void Command(int n);
    static void CommandTarget(int n, int* action, int* step);
    int AcceptsCounter() const { return attacking != 0 ? 1 : 0; }
    int UpdateAttackVolumes();
    void RunActions();
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void ActRest();
    void ActBite();
    void ActStruggle();
    int PlayNumber(int number, int k);

    D3DXMATRIX parentMatrix;
    SeqWindow seqWindows[kAttackVolumes] = {};
    std::int32_t awake = 0, attacking = 0;
    cMotion::Layer* struggleLayer = nullptr;
    float struggleWeight = 0.0f;
    std::int32_t commands = 0;
    // Its caught flag, read by the core.
    std::atomic<std::int32_t> caught{0};

private:
    cAtHit* attacks_[kAttackVolumes] = {};
};

// em020c: a weak point of the boss or a nail of an arm. It keeps its hit
// points and one damage volume (the boss takes its hits), cracks at half
// and is destroyed at 0; while it lives it strikes a player near it or
// releases four em020b.
class em020c : public cCatalogueObj<cEnemyPart> {
public:
    using Handler = void (em020c::*)();
    static constexpr std::uint32_t kId = 0x2020c, kOwner = 0x2020c, kSoundTable = 0x20200;
    static constexpr std::uint32_t kEm020b = 0x2020b;
    static constexpr std::int32_t kHp = 10000;
    static constexpr int kActionCount = 5, kAttackVolumes = 5;
    static constexpr std::uint32_t kCrackedBit = 1u << 31, kDestroyedBit = 1u << 30;
    static constexpr float kWatchWait = 240.0f;
    enum eAct : std::int32_t { kActWatch, kActDormant, kActStrike, kActRelease, kActDestroyed };
    // Its owner's commands (a nail's arm, the boss): crack, remove, the
    // forced destruction.
    static constexpr std::int32_t kCommandCrack = 0x7e48, kCommandRemove = 0x7e49, kCommandForceDestroy = 0x7e4a;
    em020c(const ObjClass& cls, std::byte* storage);
    ~em020c() override = default;
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The volume's hit while it stands, else null.
    cDmgWk* FindHit();
    // The owner's damage taken, then Kill; 1 when it took any.
    int OnHit(int damage);
    // Cracked at half its maximum (once), destroyed at 0 (once).
    void Kill();
    void Crack();
    void Destroy();
    int IsCracked() const { return (damageBits & kCrackedBit) != 0 ? 1 : 0; }
    int IsDestroyed() const { return (damageBits & kDestroyedBit) != 0 ? 1 : 0; }
    // Off for good: it stops updating.
    void Remove();
    // Action 4, hit points 0, cracked and destroyed (not again in 4).
    void ForceDestroy();
    int HasActiveAttack() const;
    // Mesh group 0, 1 cracked, 2 destroyed.
    void ApplyPhaseMeshes();
    // Bone 0 shaken while the timer runs, back at its bind place after.
    void Shake();
    // Four em020b from bone 0 along its up axis (indices 0-3).
    int SpawnEm020b();
    void TickFrame();
    void RunActions();
    int UpdateAttackVolumes();
    cDmgWk& damageVolume() const { return *damage_; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    // The five actions (every check empty).
    void ActWatch();
    void ActDormant();
    void ActStrike();
    void ActRelease();
    void ActDestroyed();
    void CheckNone() {}

    std::uint32_t damageBits = 0;
    std::int32_t removed = 0, defeated = 0;
    float shakeTimer = 0.0f, actionWait = 0.0f;
    // The bombs' records handed to the object manager and the bombs made.
    std::int32_t em020bAsked = 0, em020bMade = 0;
    // A nail follows its arm in its Update (the arm makes its matrices in
    // its PostUpdate); a weak point follows the boss in its PostUpdate (the
    // boss makes its matrices in its Update).
    std::int32_t followInUpdate = 0;
    void FollowParent();
    void ApplyCommand(std::int32_t command);
    // Its place and turn on the bone it rides.
    D3DXMATRIX boneOffset = Identity();
    static D3DXMATRIX Identity()
    {
        D3DXMATRIX m;
        D3DXMatrixIdentity(&m);
        return m;
    }
    SeqWindow seqWindows[kAttackVolumes] = {};
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

private:
    cDmgWk* damage_ = nullptr;
    cAtHit* attacks_[kAttackVolumes] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
};

// The core em0204 on the boss's bone 56: commanded by number, asked for its
// hits while the boss's core is open; from its opening it decides and
// attacks on its own.
class em0204 : public cCatalogueObj<cEnemyPart> {
public:
    using Handler = void (em0204::*)();
    static constexpr std::uint32_t kId = 0x20204;
    static constexpr int kActionCount = 14;
    static constexpr std::int32_t kHp = 10000;
    static constexpr int kDamageVolumes = 4, kBodyVolumes = 5, kAttackVolumes = 10;
    static constexpr float kFanStep = 0.34906584f;
    static constexpr float kGlowEndFrames = 30.0f;
    // The boss's command of a number (Command's), its hum and its hide
    // request, through the queue.
    static constexpr std::int32_t kCommandNumber = 0x7e50, kCommandStartHum = 0x7e51, kCommandHide = 0x7e52;
    // A shot's start and flight, for the shots' hook (tests).
    struct cShot {
        D3DXVECTOR4 start, velocity;
        int type;
    };
    using ShotHook = void (*)(em0204& core, const cShot& shot);
    static ShotHook shotHook;

    em0204(const ObjClass& cls, std::byte* storage);
    ~em0204() override = default;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetFreeze(float frames) override;

    void SetDisabled(int flag);
    // 1-7 action n, 8 action 12, 9/10/11 action 13 at steps 0/2/4, any
    // other action 0.
    void Command(int n);
    // The action and step a command starts.
    static void CommandTarget(int n, int* action, int* step);
    cDmgWk* FindHit();
    int IsOwnDamageRecord(const cDmgWk* record) const;
    void StartHum();
    void StartLowGlow();
    void SetFinalLook() { finalLook = 1; }
    void Flinch();
    void SetupMeshGroups();
    void ApplyMeshGroup();
    void UpdateAimGlow();
    int UpdateAttackVolumes();
    void UpdateAura();
    // One fan pair: the two angles fired and the next angle (wrapped).
    static void NextFanPair(float angle, float* plus, float* minus, float* next);
    void StepFanVolley();
    // The core's z angle toward the player in the frame of the parent's
    // bone 56 (the aim flag raised); 0 without the player or the bone.
    int TurnTowardPlayer(float rate, float maxStep);
    // A fan shot at the roll angle from bone 10 (et0002, type 25); 0 when
    // no shot was made.
    int FireFanShot(float roll);
    int FireHomingShot();
    int FireAimedShot(int side);
    void UpdateBeam();
    int SeqFlag(int n) const { return motion.seq.TestFlagA(n) != 0 ? 1 : 0; }

    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void RunActions();
    // ---- the actions (em0204Actions.cpp)
    void ActRest();
    void ActBurst();
    void ActOpen();
    void ActWatch();
    void ActAttack();
    void CheckStruggle();
    void ActStruggle();
    void ActCollapse();
    void ActFinale();
    // Motion em0204_NNN (sequence k, -1 none); 0 when missing.
    int PlayNumber(int number, int k, float blend, std::uint32_t flags = 0);
    void CatcherCommand(int n);
    bool CatcherCaught() const;
    // An effect of the boss's bank into the motion's handle.
    void MotionEffect(int effect, int subVariant);
    void StartNext(int n, int param = 0);
    // The watch's decision: the attack, or -1 to decide again next frame.
    int Decide();
    // The next of the rotation 6, 8, 7 (kept for the whole fight).
    int NextInRotation();
    void StartStruggle();
    // The player's struggle byte (queued).
    static void PlayerStruggleByte(int value);
    float timerA = 0.0f, timerB = 0.0f;
    std::int32_t workWord = 0;
    cMotion::Layer* struggleLayer = nullptr;
    // The decisions taken and finish signals raised (tests).
    std::int32_t decisions = 0, finishes = 0;

    cDmgWk& damageVolume(int i) const { return *damage_[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    std::int32_t finalLook = 0, lowLook = 0;
    float fanAngle = 0.0f, fanTimer = 0.0f;
    std::int32_t aimFlag = 0, glowSwitch = 0;
    float homingTimer = 0.0f;
    cObjRef catcher;
    float struggleWeight = 0.0f;
    std::int32_t hideRequest = 0, finishSignal = 0, attackCycle = 0;
    std::int32_t auraOn = 0, auraSwitch = 1;
    std::int32_t humSound = 0, glowSound = 0;
    std::int32_t flinchActive = 0;
    std::int32_t volleyHint = 0, summonHint = 0;
    std::int32_t holdReaction = 0;
    // Counts of what the services started (the tests read them).
    std::int32_t humHeld = 0;
    std::int32_t humsStarted = 0, glowsEnded = 0, aurasStarted = 0, aurasKilled = 0;
    std::int32_t hidden = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cMeshCtrl* meshCtrl_ = nullptr;
    cObjHit* body_[kBodyVolumes] = {};
    cDmgWk* damage_[kDamageVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cAddMotion* flinchLayer_ = nullptr;
};

// A spawned enemy whose own frame comes later: it keeps its owner and
// retires at its first Update.
template <std::uint32_t Id>
class cRetiringSpawn : public cCatalogueObj<cSpawnedEnemy> {
public:
    static constexpr std::uint32_t kId = Id;
    using cCatalogueObj<cSpawnedEnemy>::cCatalogueObj;
    int Init() override { return 1; }
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override { Retire(); }
    void PostUpdate() override {}
};

// em0209: a flyer the boss (or its core) spawns in pairs. Spawn word B
// (1-30) picks its flight, word A its role: the first (0) waits 20 frames
// and strikes with its sequence's windows, the second (1) starts at once,
// flattened, and never strikes. It flies its motion's root path and
// vanishes; the owner's scripted frames send it to vanish, and when the
// owner retires it retires at once.
class em0209 : public cCatalogueObj<cSpawnedEnemy> {
public:
    using Handler = void (em0209::*)();
    static constexpr std::uint32_t kId = 0x20209, kOwner = 0x20209;
    static constexpr int kActionCount = 12, kActVanish = 11, kAttackVolumes = 10;
    static constexpr int kAttackType = 331;
    static constexpr float kStartDelay = 20.0f, kVanishFrames = 121.0f;
    em0209(const ObjClass& cls, std::byte* storage);
    ~em0209() override = default;
    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The action and parameter of a spawn word B (0 and 0 outside 1-30).
    static void FlightOf(std::uint32_t wordB, int* action, int* parameter);
    // The motion number a flight action plays for its parameter, mirrored
    // or not, and whether its end vanishes.
    struct cFlight {
        int number;
        bool mirrored, vanishAtEnd;
    };
    static cFlight FlightMotion(int action, int parameter);
    // 1 when the owner retired and it retired with it.
    int OwnerRetired();
    void ActFlight();
    void ActVanish();
    void RunActions();
    int UpdateAttackVolumes();
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    static const Handler ActionExecTable[kActionCount];

    std::int32_t vanishing = 0;
    float startDelay = 0.0f, retireLeft = 0.0f;
    SeqWindow seqWindows[kAttackVolumes] = {};
    std::int32_t flightNumber = -1;

private:
    cAtHit* attacks_[kAttackVolumes] = {};
};

// em020b: a seeker bomb, launched four at a time (its index 0-3 in spawn
// word A; word B 1 for the second launcher's flight). It fans out to its
// waypoint facing the player, pauses, dives along its facing and bursts
// where its path meets the scene, or is shot down (50 hit points).
class em020b : public cCatalogueObj<cSpawnedEnemy> {
public:
    using Handler = void (em020b::*)();
    static constexpr std::uint32_t kId = 0x2020b, kOwner = 0x2020b, kSoundTable = 0x2020b;
    static constexpr int kActionCount = 4;
    enum eAct : std::int32_t { kActFlight, kActSecondFlight, kActShotDown, kActRemoval };
    static constexpr std::int32_t kHp = 50;
    static constexpr int kDiveType = 330, kDivePower = 150;
    static constexpr float kDiveFrames = 60.0f, kRetireFrames = 121.0f;
    em020b(const ObjClass& cls, std::byte* storage);
    ~em020b() override = default;
    int Init() override;
    void CreateChildren() override {}
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    // The dive's box while it dives.
    void PostUpdate() override;
    void Release() override;
    // The flight's frames to its pause for an index and difficulty (an
    // index outside 0-3 as 0).
    static float FlightFrames(std::uint32_t index, int difficulty);
    static float PauseFrames(int difficulty);
    static float DiveSpeed(int difficulty);
    // The z turn of an index's fan (outside 0-3: index 0's).
    static float FanRoll(std::uint32_t index);
    void ActFlight();
    void ActGone();
    void StepMotionStage();
    void RunActions();
    cDmgWk& damageVolume() const { return *damage_; }
    cAtHit& attackVolume() const { return *attack_; }
    static const Handler ActionExecTable[kActionCount];

    float timerA = 0.0f, timerB = 0.0f;
    std::int32_t motionStage = 0;
    D3DXVECTOR4 waypoint{0.0f, 0.0f, 0.0f, 1.0f};
    float hitHeading = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t lastHitKind = 0;
    D3DXVECTOR4 hitPosition{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t diveAttack = 0;
    // What the flight did (tests): the dive frames, the burst made.
    std::int32_t diveFrames = 0, bursts = 0;

private:
    cDmgWk* damage_ = nullptr;
    cAtHit* attack_ = nullptr;
};

// The em0200 family's two small enemies share one layout: three collision
// query records, a push volume, a hurt volume (type 266 refused), an attack
// volume, the hit intake with its shake of bone 0. Neither plays motions.
class em0200Minion : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr int kActionCount = 5;
    static constexpr int kRefusedType = 266;
    em0200Minion(const ObjClass& cls, std::byte* storage);
    void CreateChildren() override {}
    // The hit intake of the frame (outside events).
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    // The class's own: the life and game-state tests before the hit, the
    // end of a hit, the attack spheres.
    virtual void PreHit() {}
    virtual void AfterHit(int kind) = 0;
    virtual void BuildAttacks() {}
    virtual void RunActions() = 0;
    // The set-up both minions share: the pack's model and layers, a
    // lockable target on bone 1 at the lock height, the hit points; false
    // when the model does not load. Then, after the class's own body
    // volume: the damage sphere of the radius refusing type 266, the rest
    // pose of bone 0 and the draw layer 8.
    bool LoadMinion(const char* name, const char* wmb, const char* wtb, float lockHeight, int hitPoints);
    void SetUpMinionDamage(float radius);
    void TakeHit();
    void StepShake();
    // A wait of two steps: the first sets timer B to the frames and moves
    // on, the second counts it down; true once it ran out.
    bool Held(float frames);
    cDmgWk& damageVolume() const { return *damage_; }
    cObjHit& bodyVolume() const { return *body_; }
    cAtHit& attackVolume() const { return *attack_; }
    void CheckNone() {}

    float hitHeading = 0.0f, hitRelative = 0.0f, hitRelativeAbs = 0.0f;
    std::int32_t lastHitKind = 0;
    D3DXVECTOR4 hitPosition{0.0f, 0.0f, 0.0f, 1.0f};
    float shakeTimer = 0.0f;
    float timerA = 0.0f, timerB = 0.0f, timerC = 0.0f;
    std::int32_t workWord = 0;
    D3DXVECTOR4 workVector{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 restPosition{0.0f, 0.0f, 0.0f, 1.0f};

protected:
    cDmgWk* damage_ = nullptr;
    cObjHit* body_ = nullptr;
    cAtHit* attack_ = nullptr;
};

// em0206: the diving minion (500 hit points, 600 frames of life). It hovers
// behind the player and dives (action 1) or circles above and drops (2,
// spawn word B 1); a strong hit knocks it toward the nearest em0200, where
// its blast can hurt the boss.
class em0206 : public em0200Minion {
public:
    using Handler = void (em0206::*)();
    static constexpr std::uint32_t kId = 0x20206;
    static constexpr std::int32_t kHp = 500;
    static constexpr float kLife = 600.0f;
    enum eAct : std::int32_t { kActFollow, kActHoverDive, kActFormation, kActKnocked, kActDeath };
    em0206(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreHit() override;
    void AfterHit(int kind) override;
    void BuildAttacks() override;
    void RunActions() override;
    void SetDrift(float x, float y, float z, float w) { drift = D3DXVECTOR4(x, y, z, w); }
    // Position += drift x scale, the drift damped by 5% a frame.
    void Drift();
    void ActFollow();
    void ActHoverDive();
    void ActFormation();
    void ActKnocked();
    void ActDeath();
    static const Handler ActionExecTable[kActionCount];

    D3DXVECTOR4 drift{0.0f, 1.0f, 0.0f, 1.0f};
    std::int32_t blastOn = 0, contactOn = 0;
    float life = kLife;
    float phase = 0.0f;
};

// em0207: the pop-up turret, flat and inactive until woken; it rises when
// the player comes near, turns toward the player and fires bursts of three
// shots while the player is in its cone.
class em0207 : public em0200Minion {
public:
    using Handler = void (em0207::*)();
    static constexpr std::uint32_t kId = 0x20207;
    static constexpr std::int32_t kHp = 500;
    static constexpr int kShotType = 32, kShots = 3;
    static constexpr float kShotGap = 15.0f;
    enum eAct : std::int32_t { kActLying, kActRise, kActSink, kActWatch, kActBurst };
    em0207(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreHit() override;
    void AfterHit(int kind) override;
    void RunActions() override;
    void Wake();
    void Knock();
    // The player's bone 2 within 20 of the muzzle and within the cone.
    bool PlayerInCone() const;
    D3DXVECTOR4 Muzzle() const;
    void Turn();
    int FireShot();
    void CheckBurst();
    void ActLying();
    void ActRise();
    void ActSink();
    void ActWatch();
    void ActBurst();
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    std::int32_t shotsFired = 0;
};

em0200* AsEm0200(cObj* object);
em0200Arm* AsEm0200Arm(cObj* object);
em0204* AsEm0204(cObj* object);
em020c* AsEm020c(cObj* object);
em020a* AsEm020a(cObj* object);
em0206* AsEm0206(cObj* object);
em0207* AsEm0207(cObj* object);
