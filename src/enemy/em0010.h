#pragma once
// The drones em0010-em0012: one hovering class of five variants (0 small
// drone, 1 large drone (em0011), 2 armed small drone, 3 formation leader
// (em0012), 4 formation follower). They drift in three dimensions, keep a
// height band over the player, shoot, ram and latch on. A leader flies a
// ring of followers it makes itself and raises a barrier while the ring is
// full. Its 72 actions run through two constinit tables of member pointers
// (em0010/em0010Tables.cpp); the rest of the family is in src/enemy/em0010/.
//
// Threads: its phases run on the object workers beside other enemies. A
// leader is a category-3 object and makes its followers in category 4, so
// in every phase the leader's step ends before any follower's begins: the
// leader writes moveDelta, chainTarget and actions into its own followers
// only in its Update, and they read them in theirs.

#include "obj/cLinkedPartnerOps.h"
#include "obj/cBankHolderObj.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cObjHit;
struct HitInfo;

class em0010 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0010::*)();

    static constexpr std::uint32_t kFirstId = 0x20010;
    static constexpr std::uint32_t kLargeId = 0x20011;
    static constexpr std::uint32_t kLeaderId = 0x20012;
    static constexpr std::uint32_t kLastId = 0x20012;
    static constexpr int kActionCount = 72;
    static constexpr int kMaxFollowers = 9;
    static constexpr int kBodyVolumes = 5;
    static constexpr int kActionVolumes = 9;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kUnlimitedGuard = 999999;
    static constexpr float kSummonLift = 1.8f;
    static constexpr int kFollowerCategory = 4;

    enum eVariant : std::int32_t { kSmall = 0, kLarge = 1, kArmed = 2, kLeader = 3, kFollower = 4 };

    // The actions other code starts or tests name.
    enum eAction : std::int32_t {
        kActIdleDrift = 0, kActHover = 1, kActOrbit = 2, kActScriptHover = 3, kActReposition = 4,
        kActSurgeDash = 5, kActApproach = 6, kActCurlUp = 7, kActCurlAway = 8, kActPassive = 9, kActSideDodge = 10,
        kActHoverShoot = 11, kActLatch = 12, kActRam = 13, kActWeaponRun = 14, kActFlinch = 15, kActBumped = 16,
        kActSpin = 17, kActBlownBack = 18, kActLaunchedUp = 19, kActSlammed = 20, kActPoppedUp = 21,
        kActBounce = 22, kActPulledIn = 23, kActCarried = 24, kActThrown = 25, kActDropped = 26, kActDowned = 27, kActPinned = 28, kActHurled = 29,
        kActRolled = 30, kActLanded = 31, kActFling = 32, kActDeathStart = 33, kActDeath = 34, kActIntroAppear = 35,
        kActIntroHold = 36, kActIntroWander = 37,
        kActIntroFlinch = 38, kActIntroCollapse = 39, kActIntroDeath = 40, kActGiantSweep = 41, kActGiantEight = 42,
        kActCarrierRide = 43, kActLeaderArrive = 44, kActLeaderDrift = 45, kActLeaderCircle = 46,
        kActLeaderDart = 47, kActLeaderSummon = 48, kActVolley = 49, kActVolleyB = 50, kActRingDive = 51,
        kActStorm = 52, kActLeaderFlinch = 53, kActLeaderFall = 54, kActLeaderFling = 55,
        kActLeaderCollapse = 56, kActLeaderDeath = 57, kActFollowerAwait = 58, kActFollowerAppear = 59, kActFollowerHover = 60,
        kActFollowerChain = 61, kActFollowerToSlot = 62, kActFollowerSwoop = 63, kActFollowerDive = 64,
        kActFollowerDiveHold = 65, kActFollowerSpin = 66, kActFollowerFlinch = 67, kActFollowerFall = 68, kActFollowerFling = 69,
        kActFollowerCollapse = 70, kActFollowerDeath = 71,
    };
    // The ride (293): the player pinned on it, the break and the release.
    static constexpr std::int32_t kRideAction = kActPinned, kBreakAction = kActDowned, kBreakStep = 8,
                                  kReleaseAction = kActHurled;

    em0010(const ObjClass& cls, std::byte* storage);

    // ---- the virtual table
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    void UpdateFade() override;
    void UpdateColourPulse();
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    void OnFlung() override;
    int IsDefeated() override { return defeated; }
    int IsAttacking() override { return attacking; }
    void ForceDeath(int value) override
    {
        static_cast<void>(value);
        forceDeath = 1;
    }
    void BreakRide() override;
    void ReleaseRide(int level) override;

    // The spawn words by their use: the first (1: ride in on a carrier
    // gm004f) and the fourth (bits 31 and 29: start dead, kind 2 or 3).
    std::uint32_t carrierWord() const { return spawnWordA; }
    std::uint32_t spawnDeathFlags() const { return spawnWordC; }
    // The cue of the family's three sound banks on this object.
    void PlaySeEm0010(int cue);
    void PlaySeEm0011(int cue);
    void PlaySeEm0012(int cue);

    // ---- life (em0010Life.cpp)
    static int Difficulty();
    float SizeFactor() const { return variant == kSmall || variant == kArmed || variant == kFollower ? 0.6f : 1.0f; }
    bool IsLarge() const { return variant == kLarge || variant == kLeader; }
    void ClearGuard();
    void SetGuard(int mode, int limit, int mask);
    void CountGuardHit(int type);
    int OnHit(cDmgWk& volume);
    int OnGiantHit(cDmgWk& volume);
    void SetHitPushDir(const HitInfo& hit);
    int OnContactHit(cDmgWk& volume);
    void ReactHeavy(int attackType);
    // The start modes of the set pieces face the world's forward.
    void ClearLaunch() { Angles().y = 0.0f; }
    int OnBarrierHit(cDmgWk& volume);
    void ChooseHitReaction(const HitInfo* hit);
    void CheckHalfHp();
    // Death by a cut (hit category 1 or 2): the fling of the side and a
    // copy flying off as the other half.
    void Breakup(int side);
    // The hit cue of an attack type: the family's table's, or table 7's for
    // types 10 and 323 (which take no slow-motion cue and no voice).
    static constexpr int kCoreTable = 7;
    struct cHitCue {
        int cue, table;
        bool voice;
    };
    static cHitCue HitCue(int type, bool slowMotion);
    void PlayHitSe(int type);
    void Die();
    void StartDeathByKind(int kind);
    // The hit points of the id and spawn variant on this difficulty (the
    // giant's whatever the difficulty); the variant it normalises to.
    static int StartHp(std::uint32_t id, std::int32_t spawnVariant, int difficulty, bool giant);
    static std::int32_t VariantFor(std::uint32_t id, std::int32_t spawnVariant);

    // ---- the dispatcher and decisions (em0010Decisions.cpp)
    void RunAction();
    void PostSeqAttacks();
    bool CanAttack() const;
    int TryAttack();
    int ChooseAttack0();
    int ChooseAttack1();
    int TryCloseAttack();
    int ChooseLeaderAttack();
    void ChooseIdleAction();
    void NextMove();
    void StartDash11();
    void StartDash12();
    void StartDash13();
    void StartAttack(std::int32_t next, float wait);
    void UpdateTimedState();
    // The body-frame XZ distance to the player (0 without one).
    float PlayerDistanceXZ();
    void CheckNone() {}
    void CheckOrbit();
    void CheckLatch();
    void CheckRam();
    void CheckSwoop();
    void CheckDive();
    void CheckFlinch();
    void CheckBumped();
    void CheckSpin();
    void CheckBlownBack();
    void CheckLaunched();
    void CheckSlammed();
    void CheckPoppedUp();
    void CheckBounce();
    void CheckDropped();
    void CheckDowned();
    void CheckPinned();
    void CheckRolled();
    void CheckLanded();
    void CheckHurled();
    void CheckSummonCap();
    void CheckStreak();
    void CheckFollowerFlinch();
    void CheckFollowerFall();
    // The death watch of the reaction rows: to `next` when it has no hit
    // points left and the player is alive or absent.
    void DeathWatch(std::int32_t next);
    // The bumped row of the charges: pushed off the player, then `next`.
    void BumpedWatch(std::int32_t next);

    // ---- the formation (em0010Formation.cpp)
    static int FollowerCap(int difficulty) { return difficulty <= 0 ? 5 : difficulty >= 4 ? 9 : 5 + difficulty; }
    void SpawnFollowers(int n);
    void SummonFollower();
    void PruneFollowers();
    void CommandFollowers(std::int32_t next);
    void LinkFollowers();
    void RunFormation();
    // The five ring routines (patterns 0, 1, 3, 4, 5) on SteerRing.
    void PatternOrbit();
    void PatternSteepRing();
    void PatternBarrier();
    void PatternLowRing();
    void PatternFixedRing();
    void SteerRing(int pattern);
    void FormationEntrance();
    void UpdateBarrier();
    void UpdateFollowerFx();
    em0010* Follower(int i) const;
    // Follower slot i's object as set (null once it went), retired or not.
    em0010* FollowerRef(int i) const;
    // The slot angle step with n followers: a full turn shared out.
    static float SlotAngleStep(int n);

    // ---- the toolkit (em0010Toolkit.cpp)
    void UpdateBob();
    void AlignToPlayerUp();
    void SnapToPlayerUp();
    void DampTilt(float stepAngle);
    void KeepHeightBand(float above, float below, float stepSize);
    void KeepStartBand();
    int ProbeGround(float depth, float lift);
    // The ground query along the root's local y from its origin to depth
    // (in the root's frame, so scaled with the body); 1 on a hit.
    int ProbeRoot(float depth);
    D3DXVECTOR4 RootPoint(float y);
    int HasGroundBelow();
    void PickCameraPoint(D3DXVECTOR4& out, float nearDist, float farDist) const;
    void PickViewPointNear(D3DXVECTOR4& out, float farDist) const;
    void StartIdleEffect();
    void DriftTowardPlayer(float maxStep, float range);
    void ShootAtPlayer(int closer);
    // The orb shot et0006 on the same aim (no closer, no timed-state speed).
    void ShootBeamAtPlayer();
    // The shot bone's point (60% toward the player with closer) and the
    // root's forward turned toward the player's aim bone by at most pi/6;
    // false without a player or either bone.
    bool AimAtPlayer(int closer, D3DXVECTOR4& start, D3DXVECTOR4& direction);
    void ShootHoming();
    float HomingSpeed() const;
    void DriftStep();
    void FacePlayer(float rate, float maxStep);
    void SaveBonePos();
    // The motion "em0010_NNN" with its sequence ("_K"; -1 none) at the time
    // scale from the start frame; 0 when the pack lacks it.
    int PlayMotion(int number, float blend, int seq = -1, float start = 0.0f, std::uint32_t flags = 0);
    int SeqNumber() const { return objId == kLargeId ? 8 : 9; }
    int PlayMotionSeq(int number, float blend) { return PlayMotion(number, blend, SeqNumber()); }
    D3DXVECTOR4 BonePosition(int bone);
    D3DXVECTOR4 ToBody(const D3DXVECTOR4& worldVector) const;
    D3DXVECTOR4 FromBody(const D3DXVECTOR4& bodyVector) const;

    // ---- the bodies (em0010Hover.cpp, em0010Leader.cpp)
    void IdleDrift();
    void Hover();
    void Orbit();
    void ScriptHover();
    void Reposition();
    void CurlAway();
    void PassiveHover();
    void SurgeDash();
    void Approach();
    void SideDodge();
    void HoverShoot();
    void RamCharge();
    void Latch();
    void WeaponRun();
    void MarkAttack(float frames);
    void ClimbStep();
    void KeepDistance(float nearDist, float farDist);
    void SteerToDriftTarget(float gain);
    void Flinch();
    // ---- the flights after a hit (em0010Flights.cpp)
    void Bumped();
    void SpinFlinch();
    void BlownBack();
    void LaunchedUp();
    void SlammedDown();
    void PoppedUp();
    void Bounce();
    void Landed();
    // The segment from lastBonePos to the position pushed on by the
    // lookahead along the travel: on a surface, the body is put on the
    // point (written with the surface word when asked) and 1 comes back.
    int SweepMove(float lookahead, D3DXVECTOR4* hitPos = nullptr, std::uint32_t* surface = nullptr);
    void StartReaction();
    void TakePlayerFrame();
    void CountChannelOne();
    void SetBonePitch(float angle);
    void SetBoneYaw(float angle);
    // Gravity along the body's down, the speed capped.
    void AddFall(float gravity, float cap);
    // The fall after a flight: AddFall and the landing on a surface.
    void FallTowardLanding(float gravity, float cap);
    // Position += moveDelta x ts, no damping.
    void PlainMove();
    void StartHeldRise();
    void RunHeldRise();
    bool FallAfterRise(float gravity, float cap);
    // SweepMove onto a surface: driftTarget takes the point, dust rises on a
    // dusty one; 1 on a hit.
    int SweepOntoSurface();
    // Effect 103 of bank 1 where the body met a dusty surface.
    void RaiseDust(const D3DXVECTOR4& at);
    // ---- the closed wait and the intro (em0010Intro.cpp)
    void CurlUp();
    void IntroAppear();
    void IntroHold();
    void IntroWander();
    // The intro's anchor 9 ahead of the player on the camera track: the
    // body at its offset there (moved by moveDelta when asked), drifting
    // toward the height of the player's head.
    void AnchorIntro(bool moveOffset);
    void ResetWeaponTrail();
    // ---- the set pieces (em0010SetPieces.cpp)
    void IntroSetPieceFrame();
    void IntroFlinch();
    void IntroCollapse();
    void IntroDeath();
    void GiantGuard();
    void GiantSweep();
    void GiantFigureEight();
    void CarrierRide();
    // ---- lying on the ground (em0010Downed.cpp)
    void Downed();
    void Pinned();
    void Rolled();
    // The player's side of the pin: held down (28), let up at once (27 from
    // its rise) and thrown (29 at the level).
    void EnterPinned();
    void ReleasePin();
    void ThrowFromPin(int level);
    void LeaderFlinch();
    void FollowerFlinch();
    // The fall to the ground (26, 54 or 68 by variant) the player's drop
    // word starts; the three share RunFall.
    enum eFall : int { kFallDrone, kFallLeader, kFallFollower };
    void StartFall();
    void Dropped();
    void LeaderFall();
    void FollowerFall();
    void RunFall(eFall kind);
    // ---- caught, carried, thrown and hurled (em0010Carried.cpp)
    void PulledIn();
    void Carried();
    void Thrown();
    void Hurled();
    // The fired volume: a sphere at the point of the root frame, the size
    // scaled by SizeFactor, facing the Euler angles; none in slow motion
    // unless forced. Its hit flag comes back.
    int FireAttack(const D3DXVECTOR4& point, float size, int type, int power, int side, int forced);
    // The carried body's own attack (type 331, power 100) while no event or
    // pause runs.
    void CarriedAttack();
    int WallProbe(float reach, float clearance, D3DXVECTOR4* normal = nullptr);
    void WallStrike(int damage);
    cGameObj* HurlSeek(D3DXVECTOR4& direction, float window, float range, const cObj* excluded, float rate);
    // ---- the leader's attacks (em0010LeaderAttacks.cpp)
    void LeaderVolley();
    void LeaderVolleyB();
    void RunVolley(bool orbs);
    void LeaderRingDive();
    void LeaderStorm();
    bool EaseRingToward(const D3DXVECTOR4& goal, float cap);
    void RingHover(float band);
    void EndHoverFrame();
    // The nine storm slots (relative to the player): rising by 0.6-0.9, at
    // a radius between the two, each turned at random, then shuffled.
    void BuildStormSlots(float nearRadius, float farRadius);
    void IssueStormSlots();
    // ---- the followers' orders (em0010FollowerDives.cpp)
    void FollowerToSlot();
    void FollowerSwoop();
    void FollowerDive();
    void FollowerDiveHold();
    void RunDive(bool hold);
    void FollowerSpin();
    bool DiveAfterMotion(bool ended, std::int32_t again);
    void DiveLaunch();
    int DiveTrailEffect() const { return variant == kLarge || variant == kLeader ? 10 : 14; }
    void StartDiveTrail(int effect, bool attached);
    // The unit vector to the player's bone 2; false without the bone.
    bool PlayerAimDirection(D3DXVECTOR4& out);
    void CapMoveDelta(float cap);
    // DriftStep with its own damping a frame.
    void DriftStepWith(float damping);
    void LeaderArrive();
    void LeaderDrift();
    void LeaderCircle();
    void LeaderDart();
    void LeaderSummon();
    // The orbit steering of actions 46 and 47 round the player.
    void OrbitSteer(const D3DXVECTOR4& drift, bool lowered, float band);
    void FollowerAwait();
    void FollowerAppear();
    void FollowerHover();
    void FollowerChain();
    // ---- the deaths (em0010Deaths.cpp)
    void ReleaseWeaponFlag();
    void DeathFrame();
    void HideAfterBurst();
    bool RetireWhenDone();
    void KnockAway(std::int32_t next);
    void Collapse();
    void FinisherPush();
    void DeathStart();
    void Death();
    void CountSlowMotionKill();
    void LeaderKnockOut();
    void LeaderCollapse();
    void LeaderDeath();
    void FollowerKnockOut();
    void FollowerCollapse();
    void FollowerDeath();

    // ---- the catalogue class's members
    cDmgWk& bodyVolume(int n) const { return *damageVolumes_[n]; }
    cDmgWk& barrierVolume() const { return *damageVolumes_[5]; }
    cDmgWk& contactVolume() const { return *damageVolumes_[6]; }
    cDmgWk& giantVolume() const { return *damageVolumes_[7]; }
    cAtHit& firedVolume() const { return *attackVolumes_[kActionVolumes]; }
    cAtHit& seqAttackVolume(int n) const { return *attackVolumes_[kActionVolumes + 1 + n]; }
    cColck& collider(int n) const { return *colliders_[n]; }
    cObjHit& pushVolume(int n) const { return *pushVolumes_[n]; }
    cMeshCtrl& meshCtrl() const { return *meshCtrl_; }

    // ---- own words
    std::int32_t isGiant = 0;
    cObjRef followers[kMaxFollowers];
    D3DXVECTOR4 formationSlots[kMaxFollowers] = {};
    D3DXVECTOR4 formationCentre{0.0f, 0.0f, 0.0f, 1.0f};
    float formationRadius = 0.0f;
    float formationSpin = 0.0f;
    std::int32_t summonThreshold = 0;
    std::int32_t followerCount = 0;
    float formationTilt = 0.0f;
    float formationYaw = 0.0f;
    std::int32_t barrierOn = 0;
    float humTimer = 0.0f;
    std::int32_t formationPattern = 0;
    std::int32_t angerPoints = 0;
    std::int32_t inFormation = 0;
    std::int32_t leaderLost = 0;
    std::int32_t fxState = 0, fxStateShown = 1;
    D3DXVECTOR4 chainTarget{0.0f, 0.0f, 0.0f, 1.0f};
    float actionTimer = 0.0f;
    float hitYaw = 0.0f;
    std::int32_t hitPushFlag = 0;
    D3DXVECTOR4 moveDelta{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 bobVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    float bobTimer = 0.0f;
    std::int32_t bobUp = 0;
    std::int32_t seqAttackOff = 0;
    std::int32_t inAttackRange = 0;
    std::int32_t hasWeapon = 0;
    std::int32_t defeated = 0;
    std::int32_t altDeath = 0;
    std::int32_t mayVanish = 0;
    std::int32_t forceDeath = 0;
    std::int32_t restCounter = 0;
    float restTimer = 0.0f;
    cObjRef weaponObj, armObj, carrierObj, bankHolder;
    std::uint32_t meshFlags = 0;
    D3DXVECTOR4 lastBonePos{0.0f, 0.0f, 0.0f, 1.0f};
    SeqWindow seqWindows[kSeqVolumes] = {};
    std::uint32_t bankId = 0;
    std::int32_t useChannel1 = 0;
    float voiceCooldown = 0.0f;
    std::int32_t flashOn = 0;
    float brightness = 1.0f;
    float alpha = 1.0f;
    std::int32_t holdStill = 0, freezeWhileHeld = 1;
    std::int32_t guardMode = 0, guardHits = 0, guardHitLimit = kUnlimitedGuard, guardBreakMask = 0;
    float tintR = 1.0f, tintG = 1.0f, tintB = 1.0f, tintPhase = 6.2831855f;
    cObjRef hurlTarget;
    std::int32_t downed = 0;
    std::int32_t noCounterGrab = 0, spawnFlag30 = 0, passive = 0, entranceSetPiece = 0, keepWorldUp = 0;
    std::int32_t scriptHold = 0;
    std::int32_t inReaction = 0;
    std::int32_t touched = 0;
    std::int32_t bumped = 0;
    std::int32_t attackLanded = 0;
    // Raised every frame by the attack bodies (IsAttacking reads it), and
    // by the latch while it lunges or clings.
    std::int32_t attacking = 0;
    std::int32_t grappling = 0;
    D3DXVECTOR4 driftTarget{0.0f, 0.0f, 0.0f, 1.0f};
    // The intro: the body's offset in the anchor frame, its depth (the
    // live drones when it began) and the point it wanders to.
    D3DXVECTOR4 introOffset{0.0f, 0.0f, 0.0f, 0.0f};
    float introSlot = 0.0f;
    // The intro death's drift: 3% of the player's steps gathered a frame.
    D3DXVECTOR4 introInertia{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 wanderGoal{0.0f, 0.0f, 0.0f, 1.0f};
    float workTimer = 0.0f, workFactor = 1.0f, workTimer2 = 0.0f, workTimer3 = 0.0f;
    float orbitRadius = 0.0f, orbitHeight = 0.0f;
    std::int32_t workFlag = 0;
    // The leader's attacks: the volleys' timeout, the storm's slots, the
    // follower it sends next and its two counters, the ring dive's flags;
    // the object's second effect (the latch's, the volleys' glow) and the
    // effect a leader starts on a follower.
    float attackTimeout = 0.0f, spiralCounter = 0.0f, reissueCounter = 0.0f;
    D3DXVECTOR4 stormSlots[kMaxFollowers] = {};
    std::int32_t stormIndex = 0, diveOrdered = 0, crossed = 0;
    EspHandle effect2, followerEffect;
    // A follower's dive: its launch, and whether a touch landed.
    D3DXVECTOR4 launchVector{0.0f, 0.0f, 0.0f, 0.0f};
    float launchTimer = 0.0f;
    std::int32_t launched = 0, hitLanded = 0;
    // The hurled flight: its bounces and speed.
    std::int32_t hurlBounces = 0;
    float hurlSpeed = 0.0f;
    // The fall: its direction, counter, timer and the damage it has come to.
    D3DXVECTOR4 fallDirection{0.0f, -1.0f, 0.0f, 0.0f};
    std::int32_t fallCounter = 0, fallDamage = 0;
    float fallTimer = 0.0f;
    // The first entry of each action (the log and the tests).
    std::uint32_t enteredActions[3] = {};
    // The actions that have told a give-up once for the object.
    std::uint32_t giveUpSaid[3] = {};

    // ---- words other code reads (the gallery, the prologue's scripts)
    void SetBodyFade(float a)
    {
        fade = a;
        partFade = a;
    }
    float fade = 1.0f;
    float partFade = 1.0f;
    int hitWord = 0;
    int noAttack = 0;
    int standBy = 0;
    int frozenStandBy = 0;
    int rideHitEffects = 0;

    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

private:
    void StartAction();
    void PlaceAtStart();
    void RegisterEffects();
    void SetupDamageVolumes();
    void SetupColliders();
    void SetupBodyVolumes();
    void ReleaseChildren();
    void LogEntry();

    cDmgWk* damageVolumes_[8] = {};
    cAtHit* attackVolumes_[kActionVolumes + 1 + kSeqVolumes] = {};
    cColck* colliders_[5] = {};
    cObjHit* pushVolumes_[4] = {};
    cMeshCtrl* meshCtrl_ = nullptr;
};

// The drones' effect-bank holder em0013 ("em0013.dat\em0013.eff" as
// "em0013" under 0x20013), made by every drone as a child.
class em0013 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x20013;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};

// The object as an em0010-em0012, or null when it is none.
em0010* AsEm0010(cObj* object);

// Every live em0010-em0012 of enemy set n gets the stand-by word (the other
// members have none).
void EnemySetSetStandBy(int set, int on);
