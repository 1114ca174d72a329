#pragma once
// The many-legged boss em0400 and its pieces. The body carries four held
// weapons, the head pieces em0402 and em0403, four gun pods em0404 and the
// floor body em040e, and makes the ring bodies em0406 and the prop em040a;
// while its body is closed it deflects hits and the pods take the damage,
// once it is exposed the body takes them down to a floor of 40000. Its 69
// actions run through ObjActionTable: the wait decides (em0400Decide.cpp),
// the walks, turns and single-motion attacks play their motion and go back
// to the base action (em0400Actions.cpp); the burrowing (em0400Burrow.cpp),
// what it throws and shoots (em0400Throws.cpp), the layered and throwing
// attacks (em0400Blended.cpp), the catches and the lunge
// (em0400Catches.cpp), the wall stage (em0400Wall.cpp, em0400WallStage.cpp,
// em0400WallAttacks.cpp), the mount and ride (em0400Ride.cpp), the small
// form and the reactions (em0400Reactions.cpp) and the end
// (em0400Defeat.cpp) have files of their own; the frame and the hit intake
// are in em0400Frame.cpp and em0400Hits.cpp, the pods in em0404Pod.cpp, the
// head pieces in em0400Heads.cpp, the arena objects in em0400Arena.cpp.
//
// Room 0x420's operations (ResumeCheckpoint, EnterFinalForm,
// IsFirstStageDone, IsSwimming, OnDiveCode) keep their names and the
// record State() their tests read; on a real em0400 they act on it too.
//
// Threads: its phases run on the object workers; the body writes only
// itself, its pods and head pieces through their command queue (hit points,
// kill, revive, flinch, focus, fire hold, head motion) and the player
// through the player's (places, the ride's outcome, the slowed world); the
// area force of the push is published from the serial phase. It reads the
// pods' hit points, which only the pods' own commands write, in its own
// phase.

#include "enemy/common/MotionTablePart.h"
#include "obj/cEnemyPart.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <functional>

class cAddMotion;
class cAtHit;
class cCloth;
class cMeshCtrl;
class cColck;
class cCollider;
class cDmgWk;
class cLookAtCtrl;
class cGameObj;
class cHitScr;
class cObjHit;
class em0404;
struct HitInfo;

struct cEm0400State {
    std::int32_t firstStageDone = 0;
    std::int32_t swimming = 0;
    std::int32_t finalForm = 0;
    std::int32_t fullHealth = 0;
    std::int32_t resumes = 0;
    std::int32_t finalForms = 0;
    std::int32_t diveFinished = 0;
    std::int32_t stateBits = 0;
};

// What the ground and wall decisions read of a frame (tests build them).
struct cEm0400Sight {
    // Heading to the player (base frame), how far off the facing.
    float angle = 0.0f, offAngle = 0.0f;
    // The player in the enemy's frame: x lateral (right +), z ahead.
    float x = 0.0f, z = 0.0f;
    float distSq = 25.0f, frontDistSq = 25.0f;
    // Hit points of parts 1-4 (0: missing or broken).
    std::int32_t partHp[4] = {0, 0, 0, 0};
    // The wall stage's circle angle round the arena centre.
    float circle = 0.0f;
};

// The timers and flags the decision reads and writes.
struct cEm0400Mind {
    std::int32_t wallPhase = 0, rubblePhase = 0, bodyExposed = 0, partsLostReacted = 0;
    std::int32_t sideAttackCount = 0, wallAttackCount = 0, wallDamage = 0;
    float timeSinceDive = 0.0f, waitTime = 0.0f, diveCooldown = 0.0f, sideShotCooldown = 0.0f,
          backOffCooldown = 0.0f;
};

class em0400 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em0400::*)();

    static constexpr std::uint32_t kId = 0x20400, kOwner = 0x20400;
    static constexpr int kActionCount = 69;
    static constexpr int kParts = 4, kWeapons = 4, kPushSpheres = 48, kAttackVolumes = 12, kMeshGroups = 8;
    static constexpr int kHurtVolumes = 5, kAuxMotions = 4;
    static constexpr std::int32_t kResumeHp = 80000, kFinalHp = 20000, kFinalAction = 66;
    static constexpr std::int32_t kStartHp = 80000, kSmallHp = 2000, kHpFloor = 40000;
    static constexpr std::uint32_t kFinalCheckpoint = 4;
    static constexpr std::uint32_t kSmallFormRoom = 0x520;
    static constexpr float kSmallScale = 0.6f, kFirstDecisionDelay = 60.0f;
    static constexpr std::int32_t kCurrency = 1400;
    static constexpr float kStunThreshold = 300.0f;
    // partFlags: bit 28 - k for part k (0-3) broken.
    static constexpr std::uint32_t kPartBroken0 = 1u << 28;

    enum eAction : std::int32_t {
        kActWait = 0, kActWalkForward = 1, kActWalkBack = 2, kActTurnToPlayer = 3, kActTurnLeft = 4,
        kActTurnRight = 5, kActAttack010 = 6, kActAttack100 = 7, kActAttack101 = 8, kActAttack126 = 9,
        kActAttack128 = 10, kActAttack11e = 11, kActAttack12a = 12, kActCatch = 13, kActCatchHold = 14,
        kActAttack10f = 15, kActAttack115 = 16, kActAttack111 = 17, kActAttack112 = 18, kActAttack113 = 19,
        kActAttack114 = 20, kActAttack108 = 21, kActAttack109 = 22, kActAttack10a = 23, kActAttack110 = 24,
        kActShoot117 = 25, kActAttack11b = 26, kActMotion131 = 27, kActAttack130 = 28, kActDive = 29,
        kActEmerge = 30, kActBurrowChase = 31, kActBurrowTurn = 32, kActBurrowLunge = 33, kActPaired = 34,
        kActPaired002 = 35, kActPaired003 = 36, kActPaired004 = 37,
        kActWallWait = 38, kActMotion136 = 39, kActMotion137 = 40, kActMotion138 = 41, kActMotion139 = 42,
        kActSummonDescend = 43, kActMotion13c = 44, kActMotion10e = 45, kActMotion118 = 46, kActSummon = 47,
        kActMotion120 = 48, kActWallAttack124 = 49, kActWallAttack125 = 50, kActWallCatch = 51,
        kActWallCatchHold = 52, kActWallAttack12c = 53, kActWallDown = 54, kActSmallWait = 55,
        kActSmallAttack100 = 56, kActSmallAttack101 = 57, kActSmallCatch = 58, kActSmallCatchHold = 59,
        kActSmallAttack113 = 60, kActPose = 61, kActDamage = 62, kActStagger = 63, kActSmallStagger = 64,
        kActRidden = 65, kActWallEntry = 66, kActDefeat = 67, kActSmallDeath = 68,
    };
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    // The arena's fixed points (room 0x5a0 keeps its own).
    static const D3DXVECTOR4 ArenaCentre;
    static const D3DXVECTOR4 WallStartPos;

    em0400(const ObjClass& cls, std::byte* storage);
    ~em0400() override = default;

    static const MotionNames& Motions();

    // ---- the virtual table, in slot order (em0400Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up by variant; 0 when its model or motion layers do
    // not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    // During event 61 (not in mode 1) meshes 0-34 of an em0400 build their
    // bone palettes; the event's end releases them.
    static constexpr int kEventPalettes = 61, kPaletteMeshes = 35;
    void OnEventBegin(int n) override;
    void OnEventEnd(int n) override;
    void Disable() override { SetChildrenDisabled(1); }
    void Enable() override { SetChildrenDisabled(0); }
    void UpdateFade() override;
    // Keeps the bone the cue sounds from (the foot of a leg chain for the
    // steps of its table; 0 for any other cue); the index unchanged.
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    static int SoundBoneFor(int index);
    // The attacker predicate the player's hit handling asks: catching.
    int IsCatching() { return hp > 0 && catchWindow != 0 ? 1 : 0; }
    int IsAttacking() override { return IsCatching(); }
    void SetFreeze(float frames) override;
    int IsDefeated() override { return defeated; }

    // ---- life (em0400Frame.cpp)
    void SetChildrenDisabled(int flag);
    void ReleaseChildren();
    void BeginFrame();
    void UpdatePlayerDistances();
    void DispatchAction();
    void UpdateAttackVolumes();
    void UpdateTimedState();
    void UpdateAuxMotions();
    void UpdateAuxMotion00e();
    // The hit's additive motion until it ends.
    void StepHitAddMotion();
    // The head's and pods' look-at toward the request of this frame.
    void UpdateLookAts();
    // The frame's steps under the names the figure's frame calls them: the
    // stun marker's upkeep is the parts' step, the finisher offer the player
    // contact, the timed state (ended when dead or held by an event) the
    // linked part's.
    void ResetFrameState() { BeginFrame(); }
    void UpdateFadeRamp() { StepHitAddMotion(); }
    void StepPartMotions() { UpdateAuxMotions(); }
    void StepFaceMotion() { UpdateAuxMotion00e(); }
    void UpdateParts() { UpdateStunMarker(); }
    void CheckPlayerContact() { UpdateFinisherOffer(); }
    void UpdateLookAt() { UpdateLookAts(); }
    void UpdateHitTrails() { UpdateAttackVolumes(); }
    void UpdateLinkedPart() { UpdateTimedState(); }
    void SelectMeshGroups() { ApplyPartMeshes(); }
    void UpdateLoopSound() { UpdateLoopSe(); }
    // The eight mesh groups from the model's meshes, then their selection by
    // partFlags and the stage (variant 9: all hidden); em0403's shown word
    // follows head state 1.
    void BuildMeshGroups();
    void ApplyPartMeshes();
    // The variant each group selects for the flags and stage.
    static void MeshVariants(std::uint32_t partFlags, int wallPhase, int hp, int* variants);
    // The stop test of the timed state: dead, or word 2 at 0x40000000 or
    // above (unsigned: script control, bit 31, stops it too).
    static bool TimedStateStops(std::int32_t hp, std::uint32_t word2);
    // The fade's next alpha: -0.1 inside, +0.1 outside, 0.3..1.0; 1.0
    // under the script bits.
    static float NextFade(float alpha, bool inside, std::uint32_t word2);
    // The sum of the body's and the live pods' hit points (and maxima).
    void GaugeSum(int* now, int* max);
    void ReturnToBase();
    void StartAction(int n, int parameter = 0);
    // The developer boss arena's first action: with "[DEV_BOSS] 20400" and
    // "[DEV_BOSS_ACTION] n" (one of the ground stage's actions 1-33, on the
    // ground form), n starts at the first update in place of the first
    // decision; 0 none.
    static constexpr char kDevBossSetting[] = "DEV_BOSS";
    static constexpr char kDevFirstActionSetting[] = "DEV_BOSS_ACTION";
    static constexpr int kDevFirstActionLast = 33;
    void TakeDevFirstAction();
    void StartDevFirstAction();
    std::int32_t devFirstAction = 0;
    // Four em0406 round the arena centre (47.5 out, at the player's bearing
    // from it, +90, -90 and 180 degrees, 30 below the player); the number
    // made. The last four are kept (and retired with the body).
    int SpawnEm0406Ring();
    // Where ring body i (0-3) of a player at a point stands, and its yaw.
    static D3DXVECTOR4 RingSpawnPoint(int i, const D3DXVECTOR4& player, float* yaw);
    static constexpr int kRingBodies = 4;
    static constexpr float kRingSpawnRadius = 47.5f;

    // ---- hits (em0400Hits.cpp)
    int TakeHit(const HitInfo& hit, cGameObj& victim);
    int OnShellHit(const HitInfo& hit);
    static int HitSoundFor(int type, bool slowMotion);
    void PlayHitSe(int type, const D3DXVECTOR4& position);
    void PlayHitReaction(int index);
    // The pods at 0 hit points (the one just hit at its queued hit points)
    // marked broken, each once, with its effect.
    void CheckPartsBroken(const cGameObj* hitPart = nullptr, std::int32_t hitPartHp = 0);
    // Types that never bring the victim under 1 hit point.
    static bool KeepsOneHp(int type);

    // ---- decision (em0400Decide.cpp)
    // The ground or wall rules on a sight and mind; draw() gives the random
    // numbers in order. The action chosen (-1 none) and its parameter.
    static int Decide(const cEm0400Sight& s, cEm0400Mind& m, const std::function<float()>& draw, int* parameter);
    static int DecideSmall(const cEm0400Sight& s, float r);
    cEm0400Sight Look();
    cEm0400Mind MindOf() const;
    void SetMind(const cEm0400Mind& m);
    int ChooseAction();
    int ChooseActionSmall();
    void CheckWait();
    void CheckCatch();
    void CheckWallCatch();
    void CheckSmallCatch();

    // ---- actions (em0400Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    static bool IsDefaultRow(int n);
    void CheckNone() {}
    void ActDefault();
    void ActWait();
    void ActWalkForward();
    void ActWalkBack();
    void ActTurnToPlayer();
    void CheckSmall();
    void ActSmallWait();
    void ActPose();
    // A single-motion action: its motion, whether it has a hard sequence
    // (_1), its effects (-1: none), the look-at, whether it clears the time
    // since the dive, its turn countdown (0 none) and play flags.
    struct cOneMotionRow {
        int action, motion;
        bool hardSeq;
        int effect, hardEffect;
        bool look, clearsDive;
        float turnFrames;
        std::uint32_t playFlags = 0;
    };
    void RunOneMotion(const cOneMotionRow& row);
    // The single-motion ground attacks and turns: each its row of
    // ActOneMotion.
    void ActOneMotion();
    void ActTurnLeft() { ActOneMotion(); }
    void ActTurnRight() { ActOneMotion(); }
    void ActAttack010() { ActOneMotion(); }
    void ActAttack100() { ActOneMotion(); }
    void ActAttack101() { ActOneMotion(); }
    void ActAttack10f() { ActOneMotion(); }
    void ActAttack115() { ActOneMotion(); }
    void ActAttack111() { ActOneMotion(); }
    void ActAttack112() { ActOneMotion(); }
    void ActAttack108() { ActOneMotion(); }
    void ActAttack109() { ActOneMotion(); }
    void ActAttack11b() { ActOneMotion(); }
    void ActAttack130() { ActOneMotion(); }
    // Motion `number` with its sequence k (-1: none); 0 when it is missing.
    int PlayBody(int number, int k, float blend, std::uint32_t playFlags = 0);
    // PlayBody of its normal (_0) or hard (_1) sequence.
    int PlayBodyHard(int number, float blend, std::uint32_t playFlags = 0)
    {
        return PlayBody(number, hardVariant != 0 ? 1 : 0, blend, playFlags);
    }
    void LookAtPlayer();
    int Hard() const;
    int BodyEffect(int effect);

    // ---- burrowing (em0400Burrow.cpp)
    void ActDive();
    void ActEmerge();
    void ActBurrowChase();
    void ActBurrowTurn();
    // Starts the loop sound when asked this frame, stops it (3 frames) when
    // not; from PostUpdate.
    void UpdateLoopSe();
    // The rubble sub-stage's rocks: every 45 frames on difficulty 2, 30 on
    // 3 and 4, 60 otherwise.
    void UpdateRubbleTimer();
    // Where the emerge places the body: 100 beyond the player's centre along
    // the camera's view yaw (eye to target), at height 0.
    static D3DXVECTOR4 EmergePoint(const D3DXVECTOR4& playerCentre, const D3DXVECTOR4& eye,
                                   const D3DXVECTOR4& target);

    // ---- thrown parts, bombs, shots and rubble (em0400Throws.cpp)
    void HandleSeqFlagsB();
    void LaunchThrownPart(int index);
    void LaunchFromBone(int bone);
    // The bomb or rock made (null: none).
    cObj* LobBomb(int index);
    cObj* DropRubble();
    void ShootAtPlayer();
    void ShootHomingShot(int kind);
    // The bone index 0-9 launches from, and whether the difficulty lets it.
    static int ThrownPartBone(int index);
    static bool ThrownPartAllowed(int index, int difficulty);
    // The thrown-part indices flag word B launches for a side and a
    // difficulty (bits 0-9 of the answer).
    static std::uint32_t ThrownPartsOfFlags(std::uint32_t flagsB, bool negativeSide, int difficulty);
    // A bomb's start velocity from the enemy toward the target: 120 frames
    // across, 0.46 up.
    static D3DXVECTOR4 BombVelocity(const D3DXVECTOR4& from, const D3DXVECTOR4& target);
    static D3DXVECTOR4 RubblePoint(float theta, float enemyHeight);
    static constexpr int kThrownSlots = 24, kLaunchNoEffectFrom = 100;

    // ---- blended, shooting and throwing attacks (em0400Blended.cpp)
    void ActAttack126();
    void ActAttack128() { ActAttack126(); }
    void ActAttack11e() { ActAttack126(); }
    void ActAttack12a() { ActAttack126(); }
    void ActAttack113();
    void ActAttack114() { ActAttack113(); }
    void ActAttack10a();
    void ActAttack110();
    void ActShoot117();
    void ActMotion131();
    // The side attacks' wanted layer weight for the player's local z.
    static float SideWeight(int action, float z);
    // The pods hold their fire (2 frames).
    void HoldPodsFire();
    // One step of the layer weight toward w while flag A3 is on.
    void SteerLayerToward(float w);

    // ---- small-form attacks and damage reactions (em0400Reactions.cpp)
    void ActSmallAttack();
    void ActSmallAttack100() { ActSmallAttack(); }
    void ActSmallAttack101() { ActSmallAttack(); }
    void ActSmallCatch() { ActSmallAttack(); }
    void ActSmallCatchHold() { ActSmallAttack(); }
    void ActSmallAttack113() { ActSmallAttack(); }
    // A reaction in three motions: the fall (its _0 sequence and effect),
    // the lie, the rise; the rise's own words are the caller's on the frame
    // *rising reports. True once the rise ends.
    struct cFallRow {
        int fall, lie, rise;
        float fallBlend, lieBlend, riseBlend;
        std::uint32_t fallFlags, riseFlags;
        int fallEffect;
        bool riseSeq;
    };
    bool RunFallLieRise(const cFallRow& row, bool* rising);
    void ActDamage();
    void ActStagger();
    void ActSmallStagger();
    // Whether action 62 offers the ride this frame: all pods gone with the
    // body closed, or (hit points floor on) at 45000 or less.
    static bool DamageOffersRide(int bodyExposed, int podHpSum, int noHpFloor, int hp);
    int PodHpSum() const;

    // ---- the wall stage and arena (em0400Wall.cpp)
    // Onto the wall (room scripts): hit points 20000 with the flag or at
    // full health, action 66, the pods killed, the platform made.
    void EnterWallPhase(int flag);
    void SpawnPlatform();
    void BuildPlatformCollider();
    void RemovePlatformCollider();
    void PlatformColliderOn(bool on);
    cGameObj* Platform() const;
    void KeepPlayerOnPlatform();
    void PushPlayerOffWall();
    void SerialUpdate() override;
    // The new bearing round the arena centre.
    float CircleTowardPlayer(float rate, float maxStep);
    // The leash without the wall query: at least 40 above the body, pulled
    // back to 31 from beyond 32; whether it moved, and (when asked) whether
    // it pulled the player in.
    static bool LeashTarget(const D3DXVECTOR4& player, float enemyHeight, D3DXVECTOR4* out,
                            bool* pulled = nullptr);
    void QueuePlayerPlace(const D3DXVECTOR4& at);
    // Toward -500 by at most m a frame of scaled time.
    void SinkTowardFloor(float m);
    void PartMotion(int n);
    void StartLoop(int number);
    bool LoopEnded();
    void PairedEffect(int n);
    void ActSummonDescend() { ActWallSequence(); }
    void ActSummon() { ActWallSequence(); }

    // ---- wall entry, wait and arm sequences (em0400WallStage.cpp)
    void ActWallEntry();
    void ActWallWait();
    void ActMotion136();
    void ActMotion137();
    void ActMotion138();
    void ActWallSequence();
    void ActMotion139() { ActWallSequence(); }
    void ActMotion13c() { ActWallSequence(); }
    void ActMotion118() { ActWallSequence(); }
    void ActMotion120() { ActWallSequence(); }
    void ActMotion10e();
    // Action 42's head-piece motion of its loop: 16 above 10000 hit points,
    // else 15 or 16 at even odds (r in [0, 1]).
    static int RubbleAttackPartMotion(std::int32_t hp, float r);

    // ---- wall attacks and the fall (em0400WallAttacks.cpp)
    void ActWallAttack();
    void ActWallAttack124() { ActWallAttack(); }
    void ActWallAttack125() { ActWallAttack(); }
    void ActWallCatch() { ActWallAttack(); }
    void ActWallAttack12c() { ActWallAttack(); }
    void ActWallCatchHold();
    void ActWallDown();

    // ---- paired and ridden actions (em0400Ride.cpp)
    void OnPlayerMount();
    void OnPlayerRide();
    static cGameObj* PropOf(const cObjRef& ref);
    void SpawnPlayerProp();
    void SpawnRideProp(int second);
    void QueueRideOutcome(int outcome);
    // The prop's step k and its pose (the body's place and yaw), queued.
    void PropStep(cObjRef& prop, int k);
    void PropPose(cObjRef& prop);
    void ActPaired();
    void ActPairedBranch();
    void ActPaired002() { ActPairedBranch(); }
    void ActPaired003() { ActPairedBranch(); }
    void ActPaired004() { ActPairedBranch(); }
    void CheckRidden();
    static void RideInputCallback(em0400* e);
    // One frame of the steering: the drift (0.01 a frame), the stick (-1
    // left, 1 right; 0.015, twice under the boost), clamped to -1..1.
    static float RideSteerStep(float steer, bool driftRight, int stick, bool boost, float dt);
    void CloseRide(int outcome);
    void ActRidden();
    void StepRideSteering();

    // ---- finish, defeat and the room scripts' calls (em0400Defeat.cpp)
    // Whether the finishing prompt is offered: alive, active, the player on
    // the ground, the normal form in the wall stage at 1 hit point, the
    // defeat not started.
    static bool FinisherOffered(int hp, int active, bool playerGrounded, int smallForm, int wallPhase,
                                int defeatStarted);
    void UpdateFinisherOffer();
    // The stun's decay and countdown, the marker 2 up while it lasts (the
    // kit's stun marker).
    void UpdateStunMarker();
    void StartDefeat();
    // The player's paired rows: 65 the ride, 67 the defeat.
    void EnterPairedAction(int action, int step) override;
    int SpawnDefeatProps();
    void ActDefeat();
    void ActSmallDeath();
    void BreakAllParts();
    void SetHeadFlag(int type);

    // ---- catches and the burrow lunge (em0400Catches.cpp)
    void ActCatch();
    void ActCatchHold();
    void ActBurrowLunge();
    // Bursts of the lunge by difficulty (r: a draw in [0, 1]); the lead in
    // frames of the player's last move.
    static int LungeBursts(int difficulty, float r);
    static float LungeLead(int difficulty);
    // The commands queued to the body: the player's catch confirm.
    void ApplyCommand(std::int32_t command, std::int32_t value);

    em0404* Part(int k) const;
    cDmgWk& hurtVolumes(int i) const { return *hurt_[i]; }
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }
    cObjHit& pushSphere(int i) const { return *push_[i]; }

    // ---- the hit record
    float hitAngle = 0.0f, hitAngleRel = 0.0f, hitAngleAbs = 0.0f;
    std::int32_t hitType = 11;
    D3DXVECTOR4 hitDir{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t staggerDamage = 0;
    // ---- distances
    float playerDistSq = 25.0f, playerFrontDistSq = 25.0f, playerHeight = 0.0f, playerHeightAbs = 0.0f;
    std::int32_t lookAtRequest = 0;
    D3DXVECTOR4 lookAtTarget{0.0f, 0.0f, 0.0f, 0.0f};
    // ---- per-frame words
    std::int32_t useTimeChannel1 = 0, categoryZero = 0, waiting = 0, catchWindow = 0, rideActive = 0,
                 pushPlayerRequest = 0, wallAttackActive = 0, burrowLungeActive = 0, shotActive = 0,
                 motion131Active = 0, sideAttackActive = 0, wallCatchUncounted = 0;
    std::int32_t onWall = 0;
    float decisionDelay = kFirstDecisionDelay;
    std::int32_t playerPaired = 0, smallForm = 0, bodyExposed = 0, noHpFloor = 0;
    std::int32_t partHitsUncounted = 0, bodyHitsUncounted = 0, rideFinished = 0;
    std::int32_t wallPhase = 0, rubblePhase = 0, burrowed = 0;
    float burrowTime = 0.0f;
    float diveCooldown = 900.0f, sideShotCooldown = 0.0f, homingShotCooldown = 0.0f, sparkCooldown = 0.0f,
          backOffCooldown = 0.0f;
    std::int32_t partsLostReacted = 0;
    float waitTime = 0.0f;
    std::int32_t sideAttackCount = 0, rodeBefore = 0;
    std::int32_t finisherOffered = 0, defeatStarted = 0;
    std::int32_t wallAttackCount = 0, wallDamage = 0, launchCount = 0;
    float timeSinceDive = 0.0f;
    std::int32_t hitAddPlaying = 0;
    std::int32_t auxMotion2State = 0;
    // The reaction lock: reactions set it every frame, BeginFrame clears it;
    // the down word likewise, set while a damage reaction runs.
    std::int32_t reactionLock = 0, downWord = 0;
    // Ride offers made (tests read it).
    std::int32_t rideOffers = 0;
    // ---- the wall stage: the platform's collider, the push published from
    // the serial phase, the loop's repeats, the idles of 38, the summon's
    // sound, the rubble's timer; what was done (tests read them).
    cCollider* platformCollider = nullptr;
    std::int32_t pushPlayerQueued = 0, loopRepeats = 0, shownIdle = 0, wantedIdle = 0, lastLoopPart = -1;
    float summonSoundTimer = 0.0f, rubbleTimer = 0.0f;
    std::int32_t playerPlacements = 0, idleRestarts = 0;
    // ---- the ride's timers and words (outcome: what was queued to the
    // player; room state: the word the room scripts read).
    cMotion::Layer* steerLayerB = nullptr;
    std::int32_t rideInputDone = 0, strikesLeft = 0, driftRight = 0, rideOutcome = 0, rideRoomState = 0,
                 driftFlips = 0;
    float rideTimer = 0.0f, boostTimer = 0.0f, driftTimer = 0.0f, lockTimer = 0.0f, rideSeTimer = 0.0f;
    D3DXVECTOR4 rideMove{0.0f, 0.0f, 2.0f, 1.0f};
    // ---- the defeat: the button-mash slot, the small form's death timer;
    // what was done (tests read them).
    std::int32_t mashSlot = -1;
    float deathTimer = 0.0f;
    std::int32_t finisherOffers = 0, defeatPropCalls = 0;
    // The caught-player word the player's hit handling sets.
    std::int32_t caughtPlayer = 0;
    // The hard flag of the running action (decided once at step 0) and its
    // turn countdown.
    std::int32_t hardVariant = 0;
    float turnCountdown = 0.0f;
    // The rotation scale of the turn toward the player.
    float turnScale = 0.0f;
    std::uint32_t partFlags = 0;
    std::int32_t soundBone = 0;
    std::int32_t effect85On = 0, effect94On = 0, headState1 = 0, headShown = -1;
    std::int32_t defeated = 0;
    // The colour UpdateFade gives the model and its pieces (grey level): 0
    // once the small form dies, black.
    float bodyColour = 1.0f;
    // ---- burrowing: the loop sound, the chase's timers, speed and turn.
    std::int32_t loopSeRequest = 0;
    std::uint32_t loopSe = 0;
    float chaseTimer = 360.0f, fleeTimer = 180.0f, burrowSpeed = 0.5f, burrowTurnRate = 0.017453292f,
          turnTimer = 0.0f;
    // ---- the layered attacks' added layer and its weight, the shot pending.
    cMotion::Layer* steerLayerA = nullptr;
    float rideSteer = 0.0f;
    std::int32_t shotPending = 0;
    // ---- the burrow lunge: bursts left, the burst's window countdown.
    std::int32_t lungeCount = 0;
    float lungeCountdown = 0.0f;
    // What was made: thrown parts, bombs, rocks, shots (tests read them).
    std::int32_t bombsLobbed = 0, rocksDropped = 0, shotsFired = 0, homingShots = 0, swallows = 0, shotRequests = 0,
                 ringsSummoned = 0;
    // ---- children
    cPartSlots<kWeapons> weapons;
    cPartSlots<kParts> parts;
    cPartSlots<kRingBodies> em0406Ring;
    // The thrown parts in flight (a full list forgets the oldest slot's).
    cPartSlots<kThrownSlots> thrown;
    cObjRef em0402Child, em0403Child, em040eChild, stunMarker, rideProp, playerProp, platform;
    std::uint32_t enteredActions[3] = {};
    SeqWindow seqWindows[kAttackVolumes] = {};
    // What the frame did (tests and the demo read them).
    std::int32_t shellHits = 0, ricochets = 0, decisions = 0;

    // ---- room 0x420's names
    static cEm0400State& State();
    // The fight resumed at the progress record's checkpoint: hit points
    // 80000.
    static void ResumeCheckpoint(cGameObj* boss);
    // Into the final form (action 66; hit points 20000 with the flag or at
    // full health); the boss checkpoint becomes 4.
    static void EnterFinalForm(cGameObj* boss, int fullHealth);
    static int IsFirstStageDone(const cGameObj* boss);
    static int IsSwimming(const cGameObj* boss);
    // Soft event 1's codes: 0 the dive finished, 1 and 2 two state bits.
    static void OnDiveCode(cGameObj* boss, int value);

private:
    cDmgWk* hurt_[kHurtVolumes] = {};
    cObjHit* push_[kPushSpheres] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cMotion* aux_[kAuxMotions] = {};
    cAddMotion* hitAddMotion = nullptr;
    cLookAtCtrl* headLookAt = nullptr;
    cLookAtCtrl* partLookAt[kParts] = {};
    cCloth* cloth_ = nullptr;
    cMeshCtrl* meshGroups_[kMeshGroups] = {};
};

// The gun pod em0404: 5000 hit points, a cone aim of 30 degrees either side
// of its mount at 1 degree a frame, a shot (et0002 type 38) when its aim is
// within 5 degrees and it is on screen; killed and revived by the body.
class em0404 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20404;
    static constexpr std::int32_t kHp = 5000;
    static constexpr float kFireCone = 0.08726646f, kAimLimit = 0.5235988f, kAimStep = 0.017453292f;
    static constexpr float kFirstFire = 300.0f, kFireInterval = 240.0f, kScriptHold = 120.0f;
    static constexpr int kMuzzleBone = 400, kShotType = 38;
    static const MotionNames& Motions();

    em0404(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void PlayMotion(int n);
    cDmgWk* GetHitVolume();
    cDmgWk* damageVolume() const { return damage_; }
    void PlayFlinchAdd();
    void Kill();
    void Revive();
    void StartDestroyedFocus();
    void Aim();
    int Fire();
    // The camera's look at a destroyed pod while its focus frames last.
    void UpdateFocus();
    // The yaw the pod turns to for a wanted yaw: clamped to the cone, one
    // step toward it from `now`.
    static float AimStep(float now, float wanted, float timeScale);
    void ApplyCommand(std::int32_t command, std::int32_t value);

    float fireTimer = kFirstFire, aimError = 0.0f, aimYaw = 0.0f, focusFrames = 0.0f;
    std::int32_t flinches = 0, shots = 0;
    // Whether the pod sees its own place on screen (tests set it).
    std::int32_t onScreen = -1;

private:
    cDmgWk* damage_ = nullptr;
};

// The head piece em0402 on bone 2: its motions by number (0-23), the
// attack windows of their sequences its volumes; only motion 4 goes back
// to the idle 009 by itself.
class em0402 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20402;
    static constexpr int kAttackVolumes = 12, kAttackType = 335;
    static constexpr float kAttackPower = 120.0f;
    static const cPartMotionRow kRows[24];
    static const MotionNames& Motions();

    em0402(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    // Motion n of the table (0-23); any other n does nothing.
    void PlayMotion(int n);
    void UpdateAttacks();
    void ApplyCommand(std::int32_t command, std::int32_t value);
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    SeqWindow attackWindows[kAttackVolumes] = {};

private:
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The face piece em0403 on bone 139: its one idle motion and an additive
// flinch layer; it shows only while the body's head state 1 holds, and once
// switched off it stays hidden whatever the body shows.
class em0403 : public cCatalogueObj<MotionTablePart> {
public:
    static constexpr std::uint32_t kId = 0x20403;
    static constexpr float kScale = 0.84f;
    // Its motions are em0404's, in its own pack.
    static const MotionNames& Motions();

    em0403(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void PlayFlinchAdd();
    void SwitchOff() { switchedOff = 1; }
    void ApplyCommand(std::int32_t command, std::int32_t value);

    std::int32_t addMotionPlaying = 0, switchedOff = 0, shown = 1, flinches = 0;
    // The phase switch its owner em00e0 writes each frame (0 or 1).
    std::int32_t phaseSwitch = 0;

private:
    cAddMotion* addMotion_ = nullptr;
};

// The long arena body em0406: opens (000), circles the arena centre on a
// ring of 47 after the player's bearing (001; on the ring only in states 2
// and 3, at most half a degree of bearing a frame), closes (002), then
// waits 121 frames of the world's scale unseen and retires.
class em0406 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x20406;
    static constexpr int kBodyHits = 11, kAttackVolumes = 2;
    static constexpr float kRing = 47.0f, kTurnRate = 0.1f, kTurnStep = 0.008726646f, kBelowPlayer = 30.0f;
    static const MotionNames& Motions();

    em0406(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    // One move step: the bearing after the player's, on the ring when
    // ringOn, the height toward the player's less 30, the long axis at the
    // centre.
    void FollowPlayer(bool ringOn);
    static float NextBearing(float own, float player, float timeScale);
    void UpdateAttacks();
    // Window type -> attack type, target filter and extra value.
    static void WindowAttack(int type, int* attack, int* filter, float* extra);
    cAtHit& attackVolume(int i) const { return *attacks_[i]; }

    float removeTimer = 0.0f;
    SeqWindow attackWindows[kAttackVolumes] = {};

private:
    cObjHit* bodyHits_[kBodyHits] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The prop em040a: its three motions once, then it retires the frame after
// the third ends.
class em040a : public cCatalogueObj<cGameObj> {
public:
    static constexpr std::uint32_t kId = 0x2040a;
    static const MotionNames& Motions();

    em040a(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void ActPlay();

    float timer = 0.0f;
};

// The invisible collision body em040e: under the player, at the effect
// height field's height (a fifth of the way a frame, never 0.2 above the
// player).
class em040e : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x2040e;
    em040e(const ObjClass& cls, std::byte* storage);
    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;
    static float FollowHeight(float now, float field, float playerY);

    cHitScr* collision = nullptr;
};

// The commands the body sends its pods.
namespace Em0400Commands {
constexpr std::int32_t kSetHp = 0x7e40;
constexpr std::int32_t kKill = 0x7e41;
constexpr std::int32_t kRevive = 0x7e42;
constexpr std::int32_t kFlinch = 0x7e43;
constexpr std::int32_t kFocus = 0x7e44;
// The head pieces: em0402's motion, em0403's shown word and switch-off.
constexpr std::int32_t kHeadMotion = 0x7e45;
constexpr std::int32_t kShown = 0x7e46;
constexpr std::int32_t kSwitchOff = 0x7e47;
// A pod's fire timer becomes the value (the body's layered attacks hold it).
constexpr std::int32_t kHoldFire = 0x7e48;
// em0403's phase switch on em00e0 (its owner writes it each frame).
constexpr std::int32_t kPhaseSwitch = 0x7e49;
} // namespace Em0400Commands

em0400* AsEm0400(cObj* object);
