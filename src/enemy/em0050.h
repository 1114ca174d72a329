#pragma once
// The armoured enemy em0050 and its twin em0051 (another model, a few
// effect numbers and choices of its own): five held pieces on its limbs and
// back, armour that breaks away in seven stages as its hit points fall, and
// a cutting death that splits it into two halves, each its own em0050 made
// in the same pose. Its 51 actions run through two constinit tables of
// member pointers (em0050Tables.cpp); the family's motions and effect bank
// are in "em005f.dat", held by em005f. The bodies are in src/enemy/em0050/.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player and the flag words,
// makes its other half through the object manager's creation alone, counts
// its kind near the player from the target snapshot and claims its waits
// on the object manager.

#include "enemy/em0050/em0050Kit.h"
#include "model/cSeqPlayer.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;
class cColckResult;
class cDmgWk;
class cMeshCtrl;
class cObjHit;

class em0050 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps, private em0050Kit {
public:
    using Handler = void (em0050::*)();

    static constexpr std::uint32_t kFirstId = 0x20050, kLastId = 0x20051;
    static constexpr std::uint32_t kId = 0x20050, kTwinId = 0x20051;
    // The event doubles of the two models.
    static constexpr std::uint32_t kEventId = 0xa050d, kEventTwinId = 0xa050e;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20050;
    static constexpr int kActionCount = 51;
    // The rumble of the sequence flags 25 and 26 (none in slow motion).
    static constexpr auto& kSeqRumble = kObjSeqRumble;
    static constexpr int kDamageVolumes = 7, kPushVolumes = 4, kSeqVolumes = 4, kMeshCtrls = 8, kPieces = 5;
    static constexpr int kStartHp = 10000;
    // Flag word C bits 31..28: the halves.
    static constexpr std::uint32_t kHalfBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
    // breakBits, in the order they are tested.
    static constexpr std::uint32_t kBreakBits[7] = {1u << 31, 1u << 29, 1u << 30, 1u << 28,
                                                    1u << 27, 1u << 26, 1u << 25};

    // The player's holds and their ends (the rides 287, 288: actions 31 and
    // 32 follow the player's phase; let go to 2; the last blow to 27, or 49
    // when it kills).
    static constexpr std::int32_t kGunRideAction = 31, kShortGunRideAction = 32, kLetGoAction = 2,
                                  kTauntAction = 27, kDeathAction = 49;

    enum eAction : std::int32_t {
        kActStart = 0, kActAppear = 1, kActIdle = 2, kActWalk = 3, kActFour = 4, kActSideDash = 5,
        kActQuarterTurn = 6, kActTurn = 7, kActJump = 8, kActFall = 9, kActLand = 10, kActStep = 11, kActLeap = 12, kActThirteen = 13, kActSpecial51 = 14,
        kActTurnAttack = 15, kActFarAttack = 16, kActLeave = 17, kActCloseAttack = 18, kActLunge = 19,
        kActWarpStrike = 20, kActSweep = 21, kActAntiAir = 22, kActCountered = 23, kActBeam = 24, kActShot = 25, kActCloseSpecial = 26,
        kActTaunt = 27, kActTimed = 28, kActEvade = 29, kActAirRecover = 30, kActStun = 33, kActFlinchLight = 34,
        kActFlinch = 35, kActHeavyFlinch = 36, kActGuarded = 37, kActLaunch = 38, kActAirHit = 39,
        kActBlownAway = 40, kActWallSlam = 41, kActHazard = 42, kActCaught = 43, kActStatusHit = 44,
        kActSpecialReaction = 45, kActSpecialReaction2 = 46, kActTakedown = 47, kActHalf = 48, kActDeath = 49,
        kActVanish = 50,
    };

    em0050(const ObjClass& cls, std::byte* storage);

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 for another id, or when its model or motion
    // layers do not load.
    int Init() override;
    void CreateChildren() override;
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    void OnCatchMissed() override;
    int IsAttacking() override;
    void SetFreeze(float frames) override;
    // Cut-scene events 43, 162 and 163 (em0050 and em0051, argument not
    // 1): the bone palettes of its eleven skinned meshes; the end gives
    // them back.
    void OnEventBegin(int argument) override;
    void OnEventEnd(int argument) override;
    // The begin for the event: the number of meshes asked to build.
    int BuildEventPalettes(int argument, int event);
    void EventPhysicsStep() override { StepPhysics(); }
    void OnCommand(int code) override;
    int IsFinished() override;
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeated; }
    void SpecialReactionA() override { OnSpecialReaction(0); }
    int SpecialReactionB() override
    {
        OnSpecialReaction2();
        return 1;
    }
    // The player's entries: 287, 288 and 302 start 31, 32 and 47.
    void EnterPairedAction(int action, int step) override;

    int IsStatusActive() const { return statusActive != 0 ? 1 : 0; }
    void OnSpecialReaction(int argument);
    void OnSpecialReaction2();
    void OnPlayerAction287();
    void OnPlayerAction288();
    void OnPlayerAction302();
    void SetDisabled(int disable);
    bool IsTwin() const { return FamilyId() == kTwinId || FamilyId() == kEventTwinId; }

    // ---- the frame (em0050Frame.cpp)
    void ResetFrame();
    void RunAction();
    void UpdateTimedState();
    void UpdatePrompt();
    // The motion "em0050_NNN" of "em005f.dat" (with its sequence _0), at the
    // time scale; 0 when the pack lacks it (the motion then reports its end).
    int PlayMotion(int number, float blend, std::uint32_t playFlags = 0);
    // The same by its name's end ("25b"), with sequence _k.
    int PlayMotionName(const char* suffix, float blend, std::uint32_t playFlags = 0, int k = 0);
    // The motion alone, without its sequence.
    int PlayMotionNoSeq(const char* suffix, float blend, std::uint32_t playFlags = 0);

    // ---- the hit intake (em0050Hits.cpp)
    int TryEvadeOnHit(cDmgWk& volume);
    int TryAirRecover(cDmgWk& volume);
    int OnHit(cDmgWk& volume);
    void PlayHitSound(int type);
    static int HitCue(int type, bool slowMotion);
    // The evasion's chance by the difficulty setting and attack type.
    static float EvadeChance(int difficulty, int type);
    static bool IsEvadableType(int type);
    void TurnWithPlayer();

    // ---- armour, pieces, halves, body effects (em0050Armour.cpp)
    void SetupMeshes();
    void UpdateMeshes();
    // The figures' name for the same step.
    void SelectMeshGroups() { UpdateMeshes(); }
    void UpdateArmourBreak(int silent);
    void UpdateBrokenFx();
    void UpdateAuraFx();
    void UpdateChargeFx();
    void UpdateStunEffect();
    void SplitInTwo(int cut);
    // The threshold of a breakBits bit (index into kBreakBits) by pattern.
    static float BreakThreshold(int index, int pattern);
    void StartBodyEffect(int effect, int key);

    // ---- decisions (em0050Decisions.cpp)
    void UpdatePlayerRange();
    void UpdateSight();
    int Think(int forceRanged);
    int CheckLostPlayer();
    int TrySideDash();
    void ReturnToIdle();
    int CheckWallSlam();
    int CheckHazardGround();
    int IsBlockedAhead();
    // |heading to the player - yaw|.
    float AngleToPlayer();
    void AttackStart(int action, int parameter = 0);

    // ---- movement and attack support (em0050Support.cpp)
    void ApplyVelocity();
    int UpdateGround();
    void StepPhysics();
    void StandUpright();
    void AlignUpWithPlayer();
    void PlaceInFrontOfPlayer();
    void UpdateShake();
    void ResetBoneScales();
    void UpdateSeqAttacks();
    // The attack type and extra value of a sequence window's kind.
    static int SeqAttackType(int kind, float* extra);
    void SetVolumeOnPlayer();
    void SetBurstVolume();
    void MarkBeamHits();
    // The up axis onto `up` at once, bone 0 kept where it stands.
    void TurnUpAbout(const D3DXVECTOR3& up);

    // ---- the action tables (em0050Tables.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    void CheckIdle();
    void CheckApproach();
    // 18 and 21: a counter sets 2 frames of hit stop and, from step 1, 23.
    void CheckStrike();
    void CheckSweep() { CheckStrike(); }
    void CheckLunge();
    void CheckTaunt();
    // 28 as the taunt.
    void CheckPowerUp() { CheckTaunt(); }
    // The holds' Checks: the player read once, then the two-argument form.
    void CheckPlayerHold();
    void CheckPlayerHold2();
    // The rides' side of the player's phase (LinkedPartnerRules): the step
    // follows it while held; when let go, from the last blow the presses'
    // damage and action 27 (49 when it kills), else action 2.
    void CheckPlayerHold(int linkState, bool held);
    void ActIdle();
    void ActApproach();
    void ActTurn();
    void ActTurnAround();
    void ActStrike();
    void ActLunge();
    void ActSweep();
    void ActCountered();
    void ActTaunt();
    // 31 and 32: the phases' motions on the pair's transform.
    void RideFrame(const char* const* phaseMotions, int phases);
    void ActPlayerHold();
    void ActPlayerHold2();
    void ActSink();
    void ActDeath();

    // The appearance and the dashes (em0050Dashes.cpp).
    void HandleEffect(EspHandle& handle, int effect);
    void AttachBackPiece(int bone);
    void ActAppear();
    void ActAppearLate();
    // The side moves' turn that keeps the player at the side.
    void SidewaysTurn();
    void CheckSideDash();
    // 4 by the side dash's rules.
    void CheckCircle() { CheckSideDash(); }
    void ActSideDash();
    void ActCircle();
    // The dashes' lock-off: untargetable from the sixth frame of a bit-6
    // window at time scale 1.
    void LockOff();
    // 11 and 12: the hazard ground alone.
    void CheckQuickDash();
    void CheckDashAdvance() { CheckQuickDash(); }
    void ActQuickDash();
    void ActDashAdvance();
    void ActDashStart();

    // The special attacks (em0050Specials.cpp).
    // The aim of the first frames: while workTimer runs, a turn to the player.
    void AimAtPlayer(float rate, float maxStep);
    void FireShot();
    void ActPull();
    void ActTurnSlash();
    void CheckCharge();
    void ActCharge();
    void CheckJumpStrike();
    void ActJumpStrike();
    void ActBeam();
    void ActShot();
    void ActSpin();
    void ActPowerUp();

    // The player's finisher (em0050Finisher.cpp).
    void FinisherEffect(int effect, int twinEffect);
    void FinisherBlow(bool wall);
    void CheckPlayerFinisher();
    void ActPlayerFinisher();

    // Caught by the player (em0050Caught.cpp).
    void ActCaught();

    // The launches, knock-backs and falls (em0050Launches.cpp).
    void LaunchFrame();
    // The 360 frames of a flight that never lands, counted by the time
    // scale: true when they ended it (death without a defeat).
    bool LongFallEnds();
    void BodyBlow(float& pause);
    void StartGetUp();
    void CheckLaunched();
    void ActLaunched();
    void CheckAirHit();
    void ActAirHit();
    void CheckBlownAway();
    void ActBlownAway();
    void CheckSlammed();
    void ActSlammed();
    void CheckHazardFall();
    void ActHazardFall();
    void CheckSpunAway();
    void ActSpunAway();

    // The jumps, warps and leaving (em0050Warps.cpp).
    void CheckJump();
    void ActJump();
    void CheckFall();
    void ActFall();
    void ActLand();
    void ActWarpOut();
    void CheckWarpStrike();
    void ActWarpStrike();
    void ActVanish();

    // The reactions on the ground (em0050Flinches.cpp).
    struct cFlinch;
    // The last hit's side: 0 in front, 1 behind, 2 and 3 the sides.
    int HitSide() const;
    void RunFlinch(const cFlinch& f);
    void ActFlinchLight();
    void ActFlinch();
    void ActFlinchHeavy();
    void ActFlinchGuard();
    void ActStunned();
    void CheckEvade();
    void ActEvade();
    void ActAirRecover();
    // 44 and 45: 49 at 0 hit points, 35 once the status effect ended.
    void CheckStatusHold();
    void CheckSpecialHold() { CheckStatusHold(); }
    // 44 and 45, one body by the action.
    void ActStatusHold();
    void ActSpecialHold() { ActStatusHold(); }

    // The fighting loop's shared pieces (em0050Loop.cpp).
    // The falling test: below -60 gravity a frame starts 17 (1).
    int CheckFalling();
    // 1 for the hard variant: difficulty 3 or 4, or the timed state.
    int HardVariant() const;
    // The effect on the kept handle (the em0051 number for the twin).
    void KeptEffect(int effect, int twinEffect);
    void TurnToPlayer(float rate, float maxStep);
    // 6 and 7: the turn's motion (lower of the pair for d <= 0) and the
    // root rotation scale |d| * 2 / pi.
    void StartTurn(int left, int right, bool seqHard);
    // 18, 19, 21: the strike's body.
    struct cStrike;
    void RunStrike(const cStrike& s);
    // The attack bookkeeping: a volume that hit makes the end a taunt.
    void CountSeqHits();

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int n) const;
    cColck& bodySweep() const;
    cColck& groundQuery() const;
    // The ground query's result record.
    cColckResult& groundResult() const;
    cObjHit& pushVolume(int n) const;
    cAtHit& playerVolume() const;
    cAtHit& burstVolume() const;
    cAtHit& seqAttackVolume(int n) const;
    cMeshCtrl& meshCtrl(int n) const;

    // ---- own words
    std::int32_t finishable = 1;
    std::int32_t defeated = 0;
    float hitYaw = 0.0f, hitRelYaw = 0.0f, hitRelYawAbs = 0.0f;
    D3DXVECTOR4 hitDir{0.0f, 0.0f, 1.0f, 1.0f};
    std::int32_t damageSinceEvade = 0;
    std::int32_t evadeDamageThreshold = 50;
    float playerDistSq = 25.0f;
    float playerHeight = 0.0f, playerHeightAbs = 0.0f;
    float sightBlockedTime = 0.0f;
    float armourTimer = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float shakeTimer = 0.0f;
    float noFlinchTimer = 0.0f;
    std::int32_t noRecover = 0;
    float sweepIgnoreTimer = 0.0f;
    std::int32_t useChannel1 = 1;
    std::int32_t tilted = 0;
    std::int32_t noPrompt = 0;
    std::int32_t activeLook = 0;
    std::int32_t showMesh18 = 0;
    std::int32_t attackActive = 0;
    std::int32_t guardStance = 0;
    std::int32_t lastChoice = -1;
    std::int32_t brokenFxActive = 0, brokenFxIdle = 0, auraFxActive = 0, auraFxIdle = 0;
    std::int32_t startIdle = 0;
    std::int32_t noLeap = 0;
    float chargeFxTimer = 0.0f;
    std::int32_t chargeFxOn = 0;
    float fxBlockTimer = 0.0f;
    float noExtraTimer = 0.0f;
    std::int32_t offerPrompt = 0;
    std::int32_t sweepMaskOn = 0;
    float rangedCooldown = 0.0f;
    std::int32_t armourPattern = 0;
    float specialCooldown = 600.0f;
    SeqWindow seqWindows[kSeqVolumes] = {};
    std::uint32_t breakBits = 0;
    cObjRef stunEffect;
    cObjRef auraObj;
    cObjRef pieces[kPieces];
    cObjRef bankHolder;
    std::int32_t reactionArg = 0;
    std::int32_t noSeqAttacks = 0;
    std::int32_t glowOut = 0;
    // The sound bone of the sequences' requests (-1: the object's).
    std::int32_t soundBone = -1;

    // ---- the base words the descriptions name by role, kept here
    // Per frame: lying or getting up, and the second word the air recovery
    // tests (no routine of this class sets it).
    std::int32_t downFlag = 0;
    std::int32_t downFlag2 = 0;
    // Which of the two lying poses applies (the air hit's sequences set it).
    std::int32_t poseFlag = 0;
    // The kill counts for the player; a fall that never lands clears it.
    std::int32_t playerCredit = 1;
    // The per-frame reaction word.
    std::int32_t inReaction = 0;
    // The forced knock-down request another object sets.
    std::int32_t knockDownRequest = 0;
    std::int32_t moveEnable = 1;
    std::int32_t attackCountered = 0;
    std::int32_t attackBone = 147;
    // The colour value: 1, up to 10 while glowOut runs.
    float brightness = 1.0f;
    float alpha = 1.0f;
    // The action words: the sixth-last word of the object (1 at Init), the
    // scratch words, and the first-entry bits of the log.
    float actionScale = 1.0f;
    std::int32_t workFlag = 0;
    std::int32_t workCount = 0, workCount2 = 0;
    std::int32_t hardVariant = 0;
    float workTimer = 0.0f, workTimer2 = 0.0f, workTimer5 = 0.0f, workTimer6 = 0.0f;
    // The per-frame attack word (the target filter getter's) and the
    // lying pose word.
    std::int32_t attackFlag = 0;
    float targetFade = 1.0f;
    // The per-frame air reaction word; the lift of a hit in the air.
    std::int32_t airReaction = 0;
    float workTimer3 = 0.0f;
    D3DXVECTOR4 workVec{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t gravityOn = 1;
    // Cleared with the once-words of a half and by the death actions.
    std::int32_t markerWord = 1;
    std::uint32_t loggedActions[2] = {0, 0};
    std::int32_t ordinal = 0;

private:
    // The catalogue members, found once at construction.
    cDmgWk* damageVolumes_[kDamageVolumes] = {};
    cColck* bodySweep_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* pushVolumes_[kPushVolumes] = {};
    cAtHit* attackVolumes_[2 + kSeqVolumes] = {};
    cMeshCtrl* meshCtrls_[kMeshCtrls] = {};

    ChildFanOut<8> Children()
    {
        return FanOut(bankHolder, pieces[0], pieces[1], pieces[2], pieces[3], pieces[4], auraObj, stunEffect);
    }
};

// The family's effect-bank holder em005f: bank "em0050" of
// "em005f.dat\em0050.eff" under owner 0x20050.
class em005f : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2005f;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};

// The object as an em0050 (either id or event double), or null.
em0050* AsEm0050(cObj* object);
