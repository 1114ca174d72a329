#pragma once
// The armoured enemies em0040-em0043 (and the scene actors 0xa051f-0xa0522
// that run their set-up): two hand weapons (wp0126/wp0127 and the other
// pairs) with a glow copy each, three carried pieces (wp0201 on bones 27,
// 34 and 7), armour that falls in six stages as the hit points drop, a
// guard, a deflection of light shots and an evasion in the hit intake, and
// a cutting kill that splits it into two halves, each its own object.
// Its 56 actions run through two constinit tables of member pointers
// (em0040Tables.cpp); the family's motions and effect bank come from
// "em004f.dat", registered by the em004f child every em0040 makes.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player through
// cPlayerView, counts other objects on the target snapshot and claims the
// one death per wait C on the object manager.

#include "enemy/cLinkedPairHolder.h"
#include "obj/ChildFanOut.h"
#include "obj/cBankHolderObj.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "model/cMotion.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cCloth;
class EspHandle;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cObjHit;
struct HitInfo;

class em0040 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0040::*)();

    static constexpr std::uint32_t kFirstId = 0x20040, kLastId = 0x20043;
    static constexpr std::uint32_t kEm0041 = 0x20041, kEm0042 = 0x20042, kEm0043 = 0x20043;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20040;
    static constexpr int kActionCount = 56;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kDamageVolumes = 4;
    static constexpr int kMeshCtrls = 6;
    static constexpr int kPieces = 3;
    // Spawn word C: no hand weapons; the split forms 31..28.
    static constexpr std::uint32_t kNoWeapons = 0x400;
    static constexpr std::uint32_t kSplitBits[4] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u};
    static constexpr std::uint32_t kStage31 = 0x80000000u, kStage30 = 0x40000000u, kStage29 = 0x20000000u,
                                   kStage28 = 0x10000000u, kStage27 = 0x08000000u, kStage26 = 0x04000000u;
    static constexpr int kGuardThreshold = 50, kCounterThreshold = 70;

    static constexpr std::int32_t kStruggleAction = 29;
    // Action 28, started by 286's entry, follows the player's phase each
    // frame (CheckLinkedStruggle): 1-4 move the step to 2, 4, 6, 8 (unless
    // there or in the step after); a failed press (the player's signal 5,
    // 6, 7) takes the held step 3, 5 or 7 to 10, 12 or 14, which hold.
    // Once the player's link to it ends it is let go (action 3); from the
    // last blow (steps 8 and 9) it first takes the blow by the presses and
    // goes to action 27, or 54 when that kills it.
    static constexpr std::int32_t kTimedPressAction = 28, kLetGoAction = 3, kAfterBlowAction = 27,
                                  kDeathAction = 54;
    enum eAction : std::int32_t {
        kActReappear = 0, kActVanish = 1, kActWarpTravel = 2, kActIdle = 3, kActApproach = 4, kActEvade = 5,
        kActJump = 6, kActFall = 7, kActLand = 8, kActLeap = 9, kActShotRing = 20,
        kActGuard = 23, kActDeflect = 24, kActRepelled = 25, kActGetUp = 27, kActStruggle = 28, kActStrike = 29,
        kActStunned = 30, kActFlinch = 31, kActFlinchDirectional = 32, kActStagger = 33, kActAirHit = 34,
        kActAirJuggle = 35, kActBlownAway = 36, kActHurled = 37, kActWallHit = 38, kActDownHit = 39, kActPinned = 45,
        kActDown = 26, kActHeavyHit = 40, kActHeavyHitB = 41, kActHeavyTurn = 42, kActHeavySpin = 43,
        kActCaught = 46, kActSwung = 47, kActStatusHit = 48, kActSpecialA = 49, kActSpecialB = 50,
        kActFinisher = 51, kActHalf = 52, kActDriftCollapse = 53, kActDeath = 54, kActVanishDeath = 55,
    };

    em0040(const ObjClass& cls, std::byte* storage);
    ~em0040() override = default;

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 for an id of no variant, a model that does
    // not load or no motion layers.
    int Init() override;
    void CreateChildren() override;
    // The death claim and the hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnCatchMissed() override;
    void OnFlung() override;
    void SetFreeze(float frames) override;
    void EventPhysicsStep() override { StepPhysics(); }
    void OnCommand(int code) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return dyingFlag; }
    void TransformPositions(const D3DXMATRIX& m) override;
    // Cut-scene event 165 (em0040 and em0041, argument not 1): the bone
    // palettes of its eleven skinned meshes; the end gives them back.
    void OnEventBegin(int argument) override;
    void OnEventEnd(int argument) override;
    // The begin for the event: the number of meshes asked to build.
    int BuildEventPalettes(int argument, int event);
    void SpecialReactionA() override { OnSpecialReaction(0); }
    int SpecialReactionB() override
    {
        OnSpecialReaction2();
        return 1;
    }
    // The player's linked actions: 285 -> 29, 286 -> 28, 301 -> 51.
    void EnterPairedAction(int action, int step) override;
    cGameObj* HeldWeapon() override;

    int IsStatusActive() const { return statusActive != 0 ? 1 : 0; }
    void OnSpecialReaction(int argument);
    void OnSpecialReaction2();
    void EnterPlayerAction29();
    void EnterPlayerAction28();
    void EnterPlayerAction51();

    // ---- the frame (em0040Frame.cpp)
    void SetDisabled(int disable);
    void StartByPlacement();
    void ReleaseChildren();
    void RunAction();
    void ResetFrame();
    void ApplyVelocity();
    int UpdateGround();
    void StepPhysics();
    void UpdateShake();
    void ResetBoneScales();
    void UpdateSeqAttacks();
    void SetBodyAttack();
    void StartGlow();
    void SpawnShotRing();
    void UpdateTimedState();
    void UpdatePrompt();
    void UpdateWeaponTrails();
    void UpdateStunEffect();
    // The motion "em0040_NNN" of "em004f.dat" (sequence _0 when seq) at the
    // time scale; 0 when the pack lacks it (the motion then reports its end).
    int PlayMotion(int number, float blend, std::uint32_t flags = 0, bool seq = false, int seqIndex = 0);
    // Turn (rate, step) toward the player, while there is one.
    void TurnToPlayer(float rate, float maxStep);
    // hardVariant: 1 on difficulties 3 and 4 or in the timed state.
    int HardRule();
    // An effect of the family bank on the parent (the body's emitters, or a
    // hand weapon's by sub-variant 1 and 2), on the handle when given.
    void BodyEffect(int effect, cObj* parent, int subVariant, EspHandle* handle = nullptr);
    // The hand weapons' motion code (weaponB, then weaponA).
    void PlayWeapons(int code);

    // ---- the hit intake (em0040Hits.cpp)
    int TryGuard(const HitInfo& hit);
    int TryDeflect(const HitInfo& hit);
    int TryEvade(const HitInfo& hit);
    int OnHit(const HitInfo& hit);
    void PlayHitSound(int type);
    static int HitCue(int type, bool slowMotion);
    // The enemy's forward against the reversed hit direction.
    float FacingHit(const HitInfo& hit) const;

    // ---- armour, meshes and the split (em0040Stages.cpp)
    void SetupMeshes();
    void UpdateMeshes();
    // The figures' name for the same step.
    void SelectMeshGroups() { UpdateMeshes(); }
    void UpdateDamageStages(int silent);
    void SplitInTwo(int categoryOne);
    int DropWeapons();

    // ---- perception and decisions (em0040Decisions.cpp)
    void UpdateSight();
    void UpdatePlayerRange();
    int Think(int aerial);
    int IsLevelWithPlayer();
    D3DXVECTOR4 PickWarpPoint(D3DXVECTOR4* out, int aroundHome);
    // 1 when it started action 1 (vanish), or 38 / 1 off a surface it may
    // not stand on.
    int CheckVanish();
    int CheckWallSurface(int fromWall);
    // 1 when it started the landing (8) or the leap (9) off the path of a
    // jump of the side word (0 forward, 1 back: never, 2 left, 3 right).
    int CheckJumpPath(int side);
    static int Difficulty();

    // ---- the action tables (em0040Tables.cpp, em0040Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    // The player's link read once, then the three-argument form.
    void CheckLinkedStruggle();
    void CheckLinkedStruggle(int linkState, int linkSignal, bool held);
    void CheckIdle();
    void CheckApproach();
    void CheckStep();
    void CheckFlourish();
    void ActIdle();
    void ActApproach();
    void ActStep();
    void ActFlourish();
    void ActPowerUp();
    // The ground attacks (em0040Attacks.cpp): the variant column of the
    // effect tables (0 em0040 and the scene actors, 1-3 em0041-em0043), the
    // glow on the body and each weapon, whether a swing volume hit.
    int VariantColumn() const;
    void GlowEffect(EspHandle* handle, int effect);
    int AnySwingHit() const;
    void HomeCharge();
    void CheckAttackRecoil();
    void CheckComboAttack();
    void ActTwinAttack();
    void ActWeaponBAttack();
    void ActComboAttack();
    void ActSustainedAttack();
    void ActHomingCharge();
    // The jumps and falls (em0040Jumps.cpp).
    void AirRules(int aerial);
    void CheckJump();
    void CheckFall();
    void ActJump();
    void ActFall();
    void ActLand();
    // Hold in the air: no velocity and no gravity this frame.
    void HoldInAir();
    void ActLeap();
    void CheckDiveAttack();
    void ActDiveAttack();
    void CheckRepelled();
    void ActRisingAttack();
    // The throws, the shot ring and the down (em0040Throws.cpp).
    void CheckStunned();
    // The player's prompt on the thrown weapon A (the linked strike 285).
    void OfferWeaponPrompt();
    // A cue that stops with the motion.
    void MotionCue(int cue);
    // The weapon checks of 18 and 19 after the throw: 1 when they moved
    // the step (the weapon back or gone, hooked or stuck), else the weapon
    // is kept flying.
    int WeaponChecksA();
    int WeaponChecksB();
    // The steps 18 and 19 share (second: 19, weapon B): the wind-up, which
    // throws the weapon at its flag 6, and the flight after the release.
    void ThrowWindUp(bool second);
    void ThrowFlight(bool second);
    // The words a flight reaction raises each frame; 0 while time stands.
    int EnterAirReaction();
    void ActThrowWeaponA();
    void PullToWeaponA();
    void ActThrowWeaponB();
    int FlyAfterWeaponB();
    void ActShotRing();
    void CheckDown();
    void ActDown();
    // The vanish, the warp and the ambush (em0040Warp.cpp).
    void RestartPieceTrail();
    // Inactive, not targetable and deaf to hits for this frame.
    void HideForFrame();
    // The body's up toward the player's (the home frame's while returning
    // home) by at most 30 degrees a frame.
    void TurnUpTowardTarget();
    void ActReappear();
    void ActVanish();
    void ArriveAtWarpPoint();
    void ActWarpTravel();
    void ActAmbushStrike();
    // The reactions' shared rules: the back-off at an attack's end, the
    // full-speed frames, the dying grace (true when it started 54), the
    // counter roll and the end of a light reaction.
    void BackOff();
    void FullSpeedFrames();
    bool DyingGrace();
    bool DyingGrace(std::int32_t& counter);
    void CounterRoll();
    void EndLightReaction();
    void CheckGuard();
    void ActGuard();
    void ActDeflect();
    void ActRepelled();
    // The side of the latest hit: 0 front, 1 behind, 2 and 3 the sides.
    int FlinchSide() const;
    void LightReaction(int kind);
    void ActFlinch();
    void ActFlinchDirectional();
    void ActStagger();
    void CheckGetUp();
    void ActGetUp();
    void ActStunned();
    void DeathGlow();
    void HeavyHit(int kind);
    void ActHeavyHit();
    void ActHeavyHitB();
    void ActHeavySpin();
    void ActHeavyTurn();
    void StartAirPull();
    void StepAirPull();
    void CheckHeavyHitAir();
    void ActHeavyHitAir();
    // The flights and the knock-down (em0040Flights.cpp). 1 when a wall in
    // the flight's way started the air hit (35).
    int CheckWallImpact();
    bool AirFall(bool lateSwitch);
    void CheckLaunched();
    void ActLaunched();
    void CheckAirHit();
    void ActAirJuggle();
    void AlignBaseToPlayer();
    // The base frame's up toward `up` (rate, limit), the body kept about
    // its bone 0.
    void TurnBaseAbout(const D3DXVECTOR3& up, float rate, float limit);
    void CheckBlownAway();
    void ActBlownAway();
    void CheckHurled();
    void CheckHurledBack();
    void Hurl(bool turnAbout);
    void ActHurled();
    void ActHurledBack();
    void CheckKnockedDown();
    void ActKnockedDown();
    // The base frame back to world up at once; off the wall.
    void TurnBaseUpright();
    void CheckWallFall();
    void ActWallFall();
    // The player's hands (em0040Held.cpp) and the status holds.
    void LinkedHoldFrame();
    void ActLinkedStruggle();
    void CheckLinkedStrike();
    void ActLinkedStrike();
    void CheckLinkedFinisher();
    void FinishingDamage(int value);
    void ActLinkedFinisher();
    void ActPinned();
    void ActCaught();
    void ActSwung();
    void CheckStatusHold();
    // 48 and 49 (suspended in the air): one body.
    void ActStatusHold();
    void ActSuspended() { ActStatusHold(); }
    void ActDeath();
    void ActVanishDeath();
    void ActSpawnCollapse();
    void RiseAndFall();
    void ActDriftCollapse();

    // ---- the catalogue class's members
    cDmgWk& damageVolume(int n) const;
    cColck& bodySweep() const;
    cColck& groundQuery() const;
    cObjHit& pushVolume() const;
    cAtHit& seqAttackVolume(int n) const;
    cAtHit& bodyAttack() const;
    cMeshCtrl& meshCtrl(int n) const;
    cCloth& cloth(int n) const;
    // The second motion player of the overlay pose.
    cMotion& overlayMotion() const;

    // ---- own words
    std::int32_t finishReady = 0;
    std::int32_t dyingFlag = 0;
    float hitHeading = 0.0f, hitAngle = 0.0f, hitAngleAbs = 0.0f;
    std::int32_t hitType = 0;
    std::int32_t wallDamage = 0;
    std::int32_t counterDamage = 0;
    std::int32_t guardThreshold = kGuardThreshold;
    std::int32_t counterThreshold = kCounterThreshold;
    std::int32_t closerTargets = 0;
    float spacingDistSq = 1.44f;
    D3DXVECTOR4 warpPos{0.0f, 0.0f, 0.0f, 1.0f};
    float playerDistSq = 25.0f, playerHeight = 0.0f, playerHeightAbs = 0.0f;
    std::int32_t playerInSight = 0;
    float sightBlockedTime = 0.0f;
    D3DXVECTOR4 sightNormal{0.0f, 0.0f, 0.0f, 0.0f};
    float upMismatchTime = 0.0f;
    std::int32_t fullGravity = 0;
    float flinchLock = 0.0f;
    std::int32_t jumpCount = 0, sideJumpToggle = 0;
    float sweepContactTime = 0.0f, sweepFreeTime = 0.0f;
    float gaugeTargetTimer = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    float shakeTimer = 0.0f;
    float recentHitTime = 0.0f;
    D3DXVECTOR4 driftAccum{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t flying = 0;
    float bodyHitImmune = 0.0f;
    std::int32_t deflecting = 0;
    float deflectTime = 0.0f, deflectCooldown = 0.0f;
    std::int32_t specialKill = 0;
    std::int32_t heldStill = 0;
    std::int32_t fullSpeed = 0;
    std::int32_t lowHpFlinched = 0;
    std::int32_t pinnedHit = 0;
    std::int32_t onWall = 0;
    std::int32_t dizzyAfterStrike = 0;
    std::int32_t attackRunning = 0;
    float hoverTime = 0.0f, airChainTime = 0.0f, slowBlendIn = 0.0f;
    float lightHitFxTimer = 0.0f;
    std::int32_t airborne = 0;
    float noAttackTimer = 0.0f, knockImmuneTimer = 0.0f;
    std::int32_t statusPose = 0, fixedMask = 0;
    float rangedCooldown = 0.0f;
    std::int32_t armourPattern = 0;
    SeqWindow seqWindows[kSeqVolumes] = {};
    std::uint32_t damageStages = 0;
    cObjRef bankHolder;
    cObjRef weaponA, weaponB, weaponGlowA, weaponGlowB;
    cObjRef pieces[kPieces];
    cObjRef stunEffect;
    cObjRef auraObj;
    std::int32_t reactionArg = 0;
    std::int32_t glowStarted = 0;
    // The actions play their hard sequences (_1).
    std::int32_t hardVariant = 0;
    // The pair a holder without hand weapons (spawn word C 0x400) carries
    // on bone 12 and throws now and then.
    cLinkedPairHolder pair;

    // ---- the base words the Parts name by role, kept here
    std::int32_t inReaction = 0;
    std::int32_t playerLinked = 0;
    std::int32_t attackFlag = 0;
    std::int32_t strikeFlag = 0;
    std::int32_t downFlag = 0;
    std::int32_t airReaction = 0;
    std::int32_t pulled = 0;
    std::int32_t gravityOn = 1;
    std::int32_t markerWord = 1;
    std::int32_t poseFlag = 0;
    std::int32_t dropRequested = 0;
    std::int32_t dropBlocked = 0;
    std::int32_t playerCredit = 1;
    std::int32_t stayInBattle = 1;
    std::int32_t returningHome = 0;
    float timedStateGauge = 0.0f;
    float brightness = 1.0f;
    float alpha = 1.0f;
    // The actions' scratch words.
    std::int32_t workCount = 0;
    std::int32_t workFlag = 0;
    float workTimer = 0.0f, workTimer2 = 0.0f;
    std::int32_t workCount2 = 0, workFlag2 = 0;
    // The finisher's blended layer and its weight.
    cMotion::Layer* finisherLayer = nullptr;
    float finisherBlend = 0.0f;
    // The air pull's frames left; the vertical speed of the last air frame.
    float airPullTime = 0.0f, landingSpeed = 0.0f;
    D3DXVECTOR4 workVec{0.0f, 0.0f, 0.0f, 1.0f};
    // The first entry of each action, one bit an action (the trace).
    std::uint32_t enteredActions[2] = {0, 0};

private:
    // The catalogue members, found once at construction.
    cDmgWk* damageVolumes_[kDamageVolumes] = {};
    cColck* bodySweep_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* pushVolume_ = nullptr;
    cAtHit* attackVolumes_[kSeqVolumes + 2] = {};
    cMeshCtrl* meshCtrls_[kMeshCtrls] = {};
    cCloth* cloths_[6] = {};
    cMotion* overlay_ = nullptr;

    // The held objects, in the order of SetMeshFloatPair.
    ChildFanOut<7> HeldObjects()
    {
        return FanOut(pieces[0], pieces[1], pieces[2], weaponA, weaponB, weaponGlowA, weaponGlowB);
    }
    // Every child, in the order of the release.
    ChildFanOut<10> Children()
    {
        return FanOut(bankHolder, pieces[0], pieces[1], pieces[2], weaponA, weaponB, weaponGlowA, weaponGlowB,
                      auraObj, stunEffect);
    }
};

// The object as an em0040 (any of its four ids), or null when it is none.
em0040* AsEm0040(cObj* object);

// The family's effect-bank holder: "em004f.dat\em0040.eff" as "em0040"
// under owner 0x20040.
class em004f : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x2004f;
    static constexpr std::uint32_t kBankOwner = 0x20040;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
