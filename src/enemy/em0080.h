#pragma once
// The rival em0080 on the player's skeleton: it plays the player's motions
// from its own packs ("em0080.dat", "em008f.dat"), fights with four wp0181,
// a wp0180 and a wp0182 (its weapon half, em0080Weapons) and carries a
// wp0202; its costume comes off as its hit points fall, it splits off
// copies of itself and a cutting kill leaves two halves. Its 53 actions run
// through two constinit tables of member pointers (em0080Tables.cpp); the
// bodies are in src/enemy/em0080/.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player through
// cPlayerView and the target list's snapshot, and reaches the rest of its
// family through ObjCommandQueue (the clone count).

#include "enemy/em0080/em0080Weapons.h"
#include "model/cSeqPlayer.h"
#include "obj/ChildFanOut.h"
#include "obj/TargetManager.h"
#include "obj/HitInfo.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class cObjHit;
class et000f;

class em0080 : public cCatalogueObj<cEnemyObj>,
               public em0080Weapons,
               public cLinkedPartnerOps,
               public cTargetFamilyMember {
public:
    using Handler = void (em0080::*)();

    static constexpr std::uint32_t kId = 0x20080;
    static constexpr std::uint32_t kHolderId = 0x2008f;
    // Its effect bank and sound table.
    static constexpr std::uint32_t kOwner = 0x20080;
    static constexpr int kActionCount = 53;
    static constexpr int kStartHp = 5000;
    static constexpr int kBodyVolumes = 5;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kCostumePieces = 6;
    static constexpr int kLimbs = 4;
    static constexpr int kCloths = 6;
    // The ObjCommandQueue command of the family's clone count.
    static constexpr std::int32_t kCommandCloneCount = TargetManager::kEm0080CloneCountCommand;
    // startDamage: the four halves of a cut body, and the second ending.
    static constexpr std::uint32_t kHalfBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
    static constexpr std::uint32_t kHalfEndingBit = 0x2u;
    // startFlags: the clones left, and no surface escape or fall test.
    static constexpr std::uint32_t kNoClonesBit = 0x80000000u, kOneCloneBit = 0x20000000u;
    static constexpr std::uint32_t kNoEscapeBit = 0x40000000u;
    // costumeDamage: bit 31 the body, 30 to 26 controllers 1 to 5.
    static constexpr std::uint32_t kCostumeBits = 0xfc000000u;

    enum eAction : std::int32_t {
        kActStand = 0,
        kActApproach = 1,
        kActVanish = 2,
        kActLeapOff = 3,
        kActFall = 4,
        kActDodge = 8,
        kActAirEvade = 9,
        kActPose = 10,
        kActWaveThrow = 11,
        kActGroundWaves = 12,
        kActRepelStance = 13,
        kActDeflect = 14,
        kActSplitCopy = 15,
        // The weapon-set changes to sets 0, 1 and 2.
        kActSetZero = 16,
        kActSetOne = 17,
        kActSetTwo = 18,
        // The attack strings.
        kActCloseString = 19,
        kActLungeString = 20,
        kActBehindString = 21,
        kActSet1String = 22,
        kActSet1Lunge = 23,
        kActRisingString = 24,
        kActStringFinal = 25,
        kActGunSweep = 26,
        kActRecoil = 27,
        kActStunned = 28,
        kActKnockedBack = 29,
        kActSideFlinch = 30,
        kActKnockBack = 31,
        kActHeavyFlinch = 32,
        kActAirHeavy = 33,
        kActLaunched = 34,
        kActWallCrash = 35,
        kActBlownAway = 36,
        kActHurled = 37,
        kActDropped = 38,
        kActCaught = 39,
        kActCarried = 40,
        kActStatusHold = 41,
        kActSpecialHold = 42,
        kActKickedAway = 43,
        kActFinisher = 44,
        kActCollapse = 45,
        kActScriptedRun = 46,
        kActScriptedA = 47,
        kActScriptedB = 48,
        kActHalf = 49,
        kActHalfDown = 50,
        kActDeath = 51,
        kActForcedDeath = 52,
    };

    // One limb's aim: the arm or leg turned toward a point, its gun firing
    // on a countdown.
    struct cLimbAim {
        D3DXVECTOR4 targetPoint{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 muzzleOffset{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR4 lookOffset{0.0f, 0.0f, 0.0f, 1.0f};
        std::int32_t enabled = 0;
        std::int32_t aiming = 0;
        std::int32_t hasTargetPoint = 0;
        std::int32_t clearTarget = 0;
        std::int32_t startBone = 0, endBone = 0;
        cObjRef targetObj;
        float fireTime = 0.0f, fireInterval = 0.0f, holdTime = 0.0f;
        std::int32_t chainBones[3] = {};
        std::int32_t fired = 0;
        float firedTime = 0.0f;
    };

    em0080(const ObjClass& cls, std::byte* storage);
    ~em0080() override;

    // ---- the virtual table, in slot order (em0080Frame.cpp)
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Events 141 and 163 (em0080 only): meshes 0-7 and 19 build their bone
    // palettes; every event's end returns them.
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    static bool EventBuildsPalettes(std::uint32_t id, int event);
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { PassDisable(1); }
    void Enable() override { PassDisable(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnCatchMissed() override;
    void OnFlung() override;
    // The player's paired entries: 306 sets 44 (the finisher).
    void EnterPairedAction(int action, int step) override;
    // The special reactions: held while the status runs; the hold (42)
    // with its argument; the kick away (43).
    int SpecialReactionB() override { return IsHeldByStatus(); }
    int SpecialReactionC() override { return IsHeldByStatus2(); }
    void SpecialReactionD(int value) override { SpecialReaction(value); }
    void SpecialReactionE() override { SpecialReaction2(); }
    int IsHeldByStatus() const { return statusActive != 0 ? 1 : 0; }
    int IsHeldByStatus2() const { return statusActive != 0 ? 1 : 0; }
    void SpecialReaction(int arg);
    void SpecialReaction2();
    void SetFreeze(float frames) override;
    // The event step's physics (the body's MoveBody).
    void EventPhysicsStep() override { StepPhysics(); }
    void OnCommand(int code) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int kind) override;
    int IsDefeated() override { return defeated; }
    // The attack word of this frame, as the player reads it.
    int GetAttackActive() const { return attackActive; }
    int IsAttacking() override { return GetAttackActive(); }
    // The takedown (306) plays its other side when the side word is negative.
    int SideFlag() const override { return sideWord < 0 ? 1 : 0; }
    // The family key of the clone count.
    std::int32_t GetFamilyKey() override { return cloneFamily.load(std::memory_order_relaxed); }

    // ---- the frame (em0080Frame.cpp)
    void RunAction();
    void Start();
    void ReleaseChildren();
    // The clone count the family's copies queue (ObjCommandQueue).
    void ApplyQueuedCommands();
    // The motion NNN of the player's set in the pack (0: "em0080.dat", 1:
    // "em008f.dat") with its sequence variant k (-1: none); PlayOwnMotion
    // em0080's own motion "em0080_NNN.mot" of the pack. 0 when the pack
    // lacks it.
    int PlayMotion(int pack, int number, float blend, int k = -1, std::uint32_t flags = 0);
    int PlayOwnMotion(int pack, int number, float blend, int k = -1, std::uint32_t flags = 0);
    // The file of em0080's own motion NNN of the pack (empty when missing).
    static MotFile OwnMotionFile(int pack, int number);
    // The rows without a check.
    void CheckNone() {}
    // The usual exit: stunned 28, in the air 4, else 0.
    void EndAction();

    // ---- the hit chain and the finisher (em0080Hits.cpp)
    // The chain in order, the first link that takes the hit ending it: the
    // base's guard effect, the repel counter, the deflect, the dodge, the
    // reaction. The link that took it (1-5), 0 when none did.
    int RunHitChain(const HitInfo& hit);
    int TryRepelCounter(const HitInfo& hit);
    int TryDeflect(const HitInfo& hit);
    int TryDodge(const HitInfo& hit);
    int OnHit(const HitInfo& hit);
    // The dot of its forward axis and the reversed attack direction.
    float FrontDot(const HitInfo& hit);
    // The sound table's entry of an attack type (slow motion: the slow forms).
    static int HitSeEntry(int type, bool slowMotion);
    void PlayHitSe(int type);
    void OfferFinisher();
    void BeginFinisher();
    // The player's time from the next frame (own factor 1, no blend).
    void TakePlayerTime();
    // The player's orientation taken, the root bone kept in place.
    void TakePlayerOrientation();

    // ---- the reactions and downs, 27-38 (em0080Reactions.cpp)
    // The flinch counter of a reaction (hurled: the player's time only
    // while it is still positive).
    void StepFlinch(bool hurled = false);
    // Dying while down: the glow, then 51 once it is bright. 1 when dead.
    int DieWhileDown();
    // The flying body's sphere attack; 1 when it has hit something (then
    // the drop into 35 with no velocity).
    int BodyBlow();
    // 31-35's shared tail: root motion, the timer, and the death (51) with
    // no hit points once it runs out. 1 when it ended in 51.
    int ReactionTail();
    // A reaction's start: its motion of "em0080.dat" (sequence k, -1 none),
    // the weapon's rest, the sound, the 15-frame timer and the flinch
    // counter (recover: 30 frames of recovery); step 1.
    void StartReaction(int number, int k, std::uint32_t playFlags, int sound, bool recover, float blend = 3.0f);
    void FlinchStep();
    void Exec27();
    void Exec28();
    void Exec29();
    void Exec30();
    void Check31();
    void Exec31();
    void Check32();
    void Exec32();
    void Exec33();
    void HeavyFlinch(int number);
    void Exec34();
    void Exec35();
    void Check36();
    void Exec36();
    void Check37();
    void Exec37();
    void Check38();
    void Exec38();

    // ---- caught, carried and paired, 39-46 (em0080Held.cpp)
    void Exec39();
    void Exec40();
    void CheckStatusHold();
    void Exec41();
    void Exec42();
    void StatusHoldSteps();
    void Check43();
    void Exec43();
    void Check44();
    void Exec44();
    // The finisher's kill (A2: the drop item too).
    void FinisherKill(bool spawnDrop);
    void Exec45();
    void Exec46();
    // 40 and 42 stand only as long as the kit's 360 frames; then EndAction.
    int HeldTooLong();

    // ---- the set pieces, the halves and the deaths, 47-52 (em0080Endings.cpp)
    void CheckWatch();
    void Exec47();
    void Exec48();
    // The player's centre in the watcher's frame (its local z: the reach).
    float PlayerAhead();
    void Exec49();
    void Exec50();
    // The halves' shared frame: the half's own time, the sinking step.
    void HalfFrame();
    void BeginSink();
    void HalfSink(bool topple);
    // 51's and 52's frame: no push, its own normal speed, no hits, no
    // velocity step.
    void DeathFrame();
    void Exec51();
    void Exec52();

    // ---- the action selection (em0080Select.cpp)
    int SelectAction(int mode);
    int TrySurfaceEscape(int mode);
    int TryFall();
    int CanSplit();

    // ---- actions 0 to 8 (em0080Moves.cpp)
    void Check0();
    void Exec0();
    void Check1();
    void Exec1();
    void Exec2();
    void Check3();
    void Exec3();
    void Check4();
    void Exec4();
    void Check5();
    void Exec5();
    void Exec6();
    void Exec7();
    void Exec8();

    // ---- actions 9 to 52 built so far (em0080Actions.cpp)
    // The rows of 16 to 25: the player's repel (the base's parried word)
    // switches to the recoil (27) before the body runs.
    void CheckRepelled();
    void Check9();
    void Exec9();
    void Exec10();
    void Exec11();
    void Exec12();
    void Check13();
    void Exec13();
    void Check14();
    void Exec14();
    void Exec15();
    // The weapon-set changes (16-18): the motion by the set it leaves.
    void ChangeWeaponSet(int next);
    void Exec26();
    // The gun sweep's aim of limb 1: pitch toward the player's chest, the
    // heading to it plus the sweep's yaw, 10 ahead of its head.
    void AimSweep();
    void Exec16() { ChangeWeaponSet(0); }
    void Exec17() { ChangeWeaponSet(1); }
    void Exec18() { ChangeWeaponSet(2); }

    // ---- the attack strings (em0080Strings.cpp)
    void Check19();
    void Exec19();
    // 20 to 23: the repel, else flag 4 lets the selection cut in.
    void CheckStringCut();
    void Exec20();
    void Exec21();
    void Exec22();
    void Exec23();
    void Check24();
    void Exec24();
    void Check25();
    void Exec25();
    // An effect on the handle (the first by default; sub-variant 0) and
    // again with sub-variant 1 on that copy (null: none), when it is there.
    void HandleEffect(int effect, const cObjRef* copy, EspHandle* handle = nullptr);
    // The hard variant of a string: difficulty 3 or 4, or the timed state.
    int HardSeq() const;
    // A string's part: its timer turning (0.2) while actionTimer runs, and
    // the blow bookkeeping (a registered hit sets actionWord).
    void StringTurn();
    void NoteBlow();
    // A string's end: the pose (10) after a landed blow, else the usual exit.
    void EndString();

    // ---- the body (em0080Body.cpp)
    void UpdateTimeScale();
    void BeginFrame();
    // The sight test, then the spacing.
    void MeasurePlayer();
    void MeasureSpacing();
    // The steps under the names the figure's frame calls them (the spacing
    // without the sight test: a figure makes no collision query).
    void UpdatePlayerSpacing() { MeasureSpacing(); }
    void ResetFrameState() { BeginFrame(); }
    void StepPartMotion() { StepFaceMotion(); }
    void UpdateLookAt() { UpdateHeadLook(); }
    void TrackRoomIntro() { UpdateIntroFx(); }
    void UpdateParts() { UpdateStunFx(); }
    void CheckPlayerContact() { OfferFinisher(); }
    void ShakeRootBone() { UpdateShake(); }
    void RaiseBrightness() { RampGlow(); }
    void AlignToSurface() { StepGround(); }
    int TestSight();
    void StepVelocity();
    int StepGround();
    void StepPhysics();
    void AlignUpToWorld();
    void AlignUpToPlayer();
    void TeleportNearPlayer();
    int IntroSnap();
    int HitWall();
    void UpdateShake();
    void UpdateIntroFx();
    void UpdateStunFx();
    void UpdateLoopSe();
    void UpdateTimedState();
    void UpdateHeadLook();
    void StepFaceMotion();
    void RampGlow();

    // ---- costume, weapons, copies and halves (em0080Costume.cpp)
    void SetupCostumeMeshes();
    void TestCostumeDamage(int ignored);
    void ApplyCostume();
    int IsCostumeBroken() const { return (costumeDamage & 0x80000000u) != 0 ? 1 : 0; }
    void PassDisable(int flag);
    void ResetLimbAim(int n);
    void StartLimbAim(int n, float fireTime, float y, float x, float limitA, float limitB);
    void SetLimbTargetObj(int n, cGameObj* object);
    void SetLimbTargetPos(int n, const D3DXVECTOR4& point);
    void StopLimbAims();
    int UpdateLimbAims(int mode, int only, float rate);
    void FireLimbShot(int n, const D3DXVECTOR4& direction);
    void FireLimbShotJitter(int n, const D3DXMATRIX& matrix);
    void SetBurstAttack();
    void BuildSeqAttacks();
    int AnySeqAttackHit() const;
    // One line wave (et000f) by type (start and lines) and kind (speed and
    // spin); null without a player or when it is not made. Calls counted.
    et000f* FireWaveLines(int type, int kind);
    std::int32_t waveLineCalls = 0;
    // The same with or without a player, its move turned by moveFrame.
    et000f* LaunchLineWave(int type, int kind, const D3DXMATRIX& moveFrame);
    // Twelve ground waves around it; the number made.
    int FireGroundWaves(int type);
    // The copy (null when none may be made or it is refused).
    em0080* SpawnClone();
    // The other half (null when refused).
    em0080* SplitBody(int a);

    // ---- the action tables (em0080Tables.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    // ---- the catalogue class's members
    cDmgWk& bodyDmg(int n) const;
    cColck& sweepQuery() const;
    cColck& groundQuery() const;
    cObjHit& bodyHit() const;
    cAtHit& burstAttack() const;
    cAtHit& seqAttack(int n) const;
    cMeshCtrl& costumeMeshes(int n) const;
    cLookAtCtrl& limbLook(int n) const;
    cCloth& cloth(int n) const;
    cMotion& faceMotion() const;
    cLookAtCtrl& headLook() const;

    // ---- own words
    std::int32_t sideWord = 0;
    std::int32_t finishReady = 0;
    std::int32_t defeated = 0;
    float hitYaw = 0.0f, hitYawRel = 0.0f, hitYawAbs = 0.0f;
    std::int32_t hitType = 11;
    D3DXVECTOR4 hitDir{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t damageSum = 0, damageSinceDodge = 0;
    std::int32_t closerCount = 0;
    float spacingRadiusSq = 1.44f;
    float playerDistSq = 25.0f;
    float playerDy = 0.0f, playerDyAbs = 0.0f;
    std::int32_t sightClear = 1;
    float sightBlockedTime = 0.0f;
    D3DXVECTOR4 sightBlockNormal{0.0f, 1.0f, 0.0f, 0.0f};
    std::int32_t fullGravity = 0;
    float guardTime = 0.0f;
    float sweepHitTime = 0.0f, sweepFreeTime = 0.0f;
    float offerTime = 0.0f;
    // The first offer of its finisher is logged.
    std::int32_t offerLogged = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t lookAtRequest = 0;
    D3DXVECTOR4 lookAtPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float shakeTime = 0.0f, recoverTime = 0.0f;
    D3DXVECTOR4 driftVector{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t noEvade = 0;
    std::int32_t usePlayerTime = 1;
    std::int32_t tilted = 0;
    std::int32_t noOffer = 0;
    std::int32_t attacking = 0;
    std::int32_t deflectCount = 0;
    float noDeflectTime = 0.0f;
    std::int32_t promptAllowed = 0;
    float attackWait = 0.0f, longWait = 60.0f, midWait = 0.0f;
    std::int32_t costumeOrder = 0;
    std::int32_t repeatHits = 0;
    std::int32_t keepSweepMask = 0;
    std::int32_t showGunsOnce = 0;
    float settleTime = 0.0f;
    std::int32_t lowHpMode = 0, lowHpSeen = 0;
    std::int32_t introFx = 0;
    std::int32_t auraOn = 0;
    std::int32_t loopSe = -1, loopSeOn = 0, loopSeKick = 0;
    float loopSeTime = 0.0f;
    float phaseTimer = 0.0f;
    float timeBlend = 0.0f;
    SeqWindow seqWindows[kSeqVolumes] = {};
    std::uint32_t costumeDamage = 0;
    cObjRef bankHolder, stunFx, fxChild, marker, wp0202Obj;
    cLimbAim limbAim[kLimbs];
    std::int32_t cloneCount = 2;
    // Read by the other em0080 of the family from their workers (the clone
    // count's key); written at the opening and by the copy's maker.
    std::atomic<std::int32_t> cloneFamily{0};
    std::int32_t forceSplit = 0;
    std::int32_t reactArg = 0;
    std::int32_t weaponSet = 0;
    float weaponSetWait = 900.0f;
    std::int32_t showSet0 = 0, showSet1 = 0, showSet2 = 0;
    std::int32_t holdStill = 0;
    std::int32_t faceHold = 0;
    std::int32_t noSeqAttack = 0;
    std::int32_t glowOn = 0;
    // The second and third effect handles (the first is the base's): a
    // death kills the first two at once and lets the third's fade out.
    EspHandle secondEffect, thirdEffect;

    // ---- the base words the Parts name by role, kept here
    std::int32_t evadeLock = 0;
    std::int32_t inReaction = 0;
    std::int32_t noFade = 0;
    std::int32_t fallRequest = 0;
    std::int32_t engageAllowed = 1;
    std::int32_t attackActive = 0;
    std::int32_t applyVelocity = 1;
    float hitStopTime = 0.0f;
    float actionTimer = 0.0f, actionTimer2 = 0.0f, actionTimer3 = 0.0f, actionTimer4 = 0.0f;
    float actionTimer5 = 0.0f;
    std::int32_t actionWord = 0;
    std::int32_t actionDone = 0;
    // The frames 40 and 42 have run (the kit's 360-frame bound).
    float heldFrames = 0.0f;
    // The finisher's et002d and its layer of the player's struggle.
    cObjRef finisherFx;
    cMotion::Layer* pairLayer = nullptr;
    float pairLayerWeight = 0.0f;
    // The kill of this body is counted once (halves and copies each once).
    std::int32_t killCounted = 0;
    std::int32_t hardSeq = 0;
    D3DXVECTOR4 actionPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float brightness = 1.0f;
    float alpha = 1.0f;
    // The actions not built yet, one bit an action (each logged once), and
    // the actions entered ("[em0080] #serial action n" the first time).
    std::uint32_t notBuiltLogged[2] = {};
    std::uint32_t enteredActions[2] = {};

private:
    cDmgWk* bodyDmg_[kBodyVolumes] = {};
    cColck* sweepQuery_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* bodyHit_ = nullptr;
    cAtHit* attacks_[kSeqVolumes + 1] = {};
    cMeshCtrl* costumeMeshes_[kCostumePieces] = {};
    cLookAtCtrl* limbLooks_[kLimbs] = {};
    cCloth* cloths_[kCloths] = {};
    cMotion* faceMotion_ = nullptr;
    cLookAtCtrl* headLook_ = nullptr;

    // The six weapon children and wp0202 (mesh settings, freezes, colour).
    ChildFanOut<7> Held()
    {
        return FanOut(pieces[0], pieces[1], pieces[2], pieces[3], wp0180Obj, wp0182Obj, wp0202Obj);
    }
};

// The object as an em0080, or null when it is none.
em0080* AsEm0080(cObj* object);
