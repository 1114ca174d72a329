#pragma once
// The most common enemy (em0000): one class for the ids em0000-em0002 and
// em0004-em0007 and their view doubles. Its spawn variant makes it one of
// 23 types (model, cloth, weapons, hit points, size); it owns its effect
// bank holder, weapons, marker and escort; its spawn parameter chooses how
// it enters; each frame it runs one of its 127 actions through two tables
// of member pointers (a check entry, then a body entry).
//
// Its volumes, queries, cloth, attack volumes, mesh controllers, look-at
// and face motion are the members of its catalogue class (in that order).
// Children, the carrier and the target are held through cObjRef.
//
// Threads: runs on the object workers, one worker at a time. Children are
// created and released only from its own Init, CreateChildren, handlers
// and Release. Other enemies read its weapon stance and rally test through
// the target list (cTargetFamilyMember); the target list's notices reach
// it at the serial point.

#include "enemy/em0000/em0000Actions.h"
#include "obj/EspHandle.h"
#include "model/MotFile.h"
#include "model/cSeqPlayer.h"
#include "obj/HitInfo.h"
#include "obj/TargetManager.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "ui/ObjectIdData.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
struct cHeldSounds;
class cLookAtCtrl;
class cMeshCtrl;
class cModel;
class cMotion;
class cObjHit;
struct ObjSpawnInfo;
class cPlayerView;

class em0000 : public cCatalogueObj<cEnemyObj>, public cTargetFamilyMember {
public:
    using Handler = void (em0000::*)();

    static constexpr std::uint32_t kId = 0x20000;
    static constexpr std::uint32_t kHolderId = 0x2000e;
    // The family's effect bank and cue table.
    static constexpr std::uint32_t kFamilyOwner = 0x20000;
    static constexpr int kActionCount = eActCount;
    static constexpr int kStuckSlots = 4;
    static constexpr int kExtraSlots = 4;
    static constexpr int kBodyVolumes = 4;
    static constexpr int kAttackVolumes = 7;
    static constexpr int kSeqVolumes = 5;
    static constexpr int kMeshControllers = 12;
    // The action a placement's return starts (at step 2, parameter 1).
    static constexpr std::int32_t kReturnAction = eActReappear;
    // Nonzero: no soldier starts an attack of its own (the close and ranged
    // strikes, throws, auras, the posts' and the guards' answers); they
    // still walk, guard, react and can be hit. A developer setting.
    static inline int strikesHeld = 0;
    // The developer setting that shows every soldier's health gauge.
    static constexpr char kGaugesSetting[] = "DEV_ENEMY_GAUGES";
    // The developer setting that gives every soldier made that many hit
    // points (a short demo battle).
    static constexpr char kHpSetting[] = "DEV_ENEMY_HP";

    em0000(const ObjClass& cls, std::byte* storage);

    // ---- the common virtual table
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets the enemy up; 0 on failure.
    int Init() override;
    // The children, then SetupEntry.
    void CreateChildren() override;
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    // ReleaseChildren(0), then the enemy base's release.
    void Release() override;
    void UpdateCloth() override;
    void Disable() override { SetDisabledAll(1); }
    void Enable() override { SetDisabledAll(0); }
    void OnEventBegin(int value) override;
    void OnEventEnd(int value) override;
    void TransformPositions(const D3DXMATRIX& m) override;
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    // The player's catch, fling and paired moves, events and commands.
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    int CanBeFlung() override { return hp > 0 ? 1 : 0; }
    // Returns 1: the enemy itself is the object held.
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnCatchMissed() override;
    // Held by the player's paired moves while alive.
    int GetHoldPartnerState() override { return hp > 0 ? 1 : 0; }
    void OnFlungDown() override;
    void OnFlung() override;
    // The player's weapon-set hold (214, 163) started with this enemy as
    // partner: it answers 1 while the player plays it with it; in 163 it is
    // held and at the finish thrown (PartnerHalf.cpp).
    void SpecialReactionA() override;
    int IsPartnerActive() override;
    void StepPartnerHalf();
    void OnCommand(int command) override;
    int IsFinished() override;
    void EventHide() override;
    void EnterPairedAction(int action, int step) override;
    int IsAttacking() override { return attackingFlag; }
    int IsLunging() override { return lungeFlag; }
    void ForceDeath(int value) override;
    // Action 55.
    void OnSpinAway() override;
    void UpdateFade() override;
    // The family's cue remap (feet, voices of the large bodies).
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;

    // ---- the target list's family queries
    std::uint32_t GetFamilyFlag() override { return weaponStance.load(std::memory_order_relaxed) != 0 ? 1u : 0u; }
    int TestFamilyPredicate() override { return CanJoinRally(); }
    void OnFamilyNotify(int value) override { SetCloseInTime(static_cast<float>(value)); }

    // ---- the rest of the common table (the object base has no slot)
    int IsDownAlive() const { return hp > 0 && downFlag != 0 ? 1 : 0; }
    int GetDownPartBit() const;
    int IsAuraActive() const;
    int IsStatusActiveA() const { return statusActive != 0 ? 1 : 0; }
    int IsStatusActiveB() const { return statusActive != 0 ? 1 : 0; }
    void ClearMeshFlag40000();
    // Wind: on the body's cloth and on the primary weapon's.
    void ApplyWind(const D3DXVECTOR4& force);
    void ApplyWindForce(const D3DXVECTOR4& force) override { ApplyWind(force); }
    // The freeze of a hit stop, on the body and on each of its weapons.
    void SetFreeze(float frames) override;
    // The event mode's physics: the move record marked, the velocity step
    // and the ground step.
    void MoveStep();
    void EventPhysicsStep() override { MoveStep(); }
    // The weapon children but the main one, the held prop and the armour.
    void ShowWeapons();
    void HideWeapons();
    void OnPairedStrike();
    void OnPairedDown();
    void OnSpecialHold(int argument);
    // Full speed on the own channel (and a hit stop of 2 frames).
    void ForcedStart(int hitStop);
    // ---- the player's paired actions
    static constexpr int kSlamLateStep = 6;
    void EnterPairedSlam();
    void EnterPairedSlamLate();
    // Its knock reaction during the player's shooting sequence.
    void EnterAction79Step6() { EnterPairedSlamLate(); }
    // The haul's side: the pulled-in action.
    void EnterLinkedAction() override;
    void EnterPairedLift();
    void EnterPairedHold();
    void EnterPairedDisarm();
    void EnterPairedB();
    void EnterPairedC();
    void EnterPairedD();
    void EnterPairedThrow();
    // ---- room scripts and battle code
    void StartScriptAction113();
    void StartScriptAction114();
    void PlaceAndStand(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int upright);
    void StandUpScaled();
    // The object that carries the enemy (a retired one or null: nothing).
    void SetCarrier(cObj* object);
    // The player's prompts for its moves on this enemy (every frame).
    void OfferPrompts();
    // The player's take-over: bound (105) and released (106).
    void BindToPlayer();
    void ReleaseFromPlayer();

    // ---- set-up and children
    // Type, model, expressions, cloth, id data and weapon class; 0 when the
    // model does not load.
    int LoadModel();
    // How the enemy enters: as a corpse or by its entry kind.
    void SetupEntry();
    void ReleaseChildren(int keepHolder);
    // Deactivates and retires the child of the slot, which is cleared.
    static void RetireChild(cObjRef& slot);
    // The shield out of hit points: dropped (its break plays out and it
    // retires itself) and its slot cleared.
    void BreakShield();
    void ReleaseArmWeapons();
    void SetDisabledAll(int disable);
    // Clears the first stuck-object slot holding the object; its index, or
    // 4 when none holds it.
    int RemoveStuckObject(const cObj* object);
    void SetHome(const D3DXVECTOR4& position, float radius, const D3DXMATRIX& rotation);

    // ---- the action machine
    // The dispatcher over the class's tables.
    void RunAction();
    // The same over any pair of 127-entry tables (tests, benchmarks):
    // actions outside 0-126 run action 0; the check, then the body of the
    // action the check left, then the sequence's frame events.
    void RunActionWith(const Handler* check, const Handler* exec);
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];

    // Handlers shared by the rows whose own come later.
    // The check that does nothing.
    void CheckNone() {}
    // Reports the action once (for all enemies), then back to the combat wait.
    void ExecLater();
    // Retires the enemy at once (a body for tables of tests).
    void ExecRetire();

    // ---- idle, approach, strafe, back-off and turn (actions 0, 4-8)
    void CheckIdle();
    void ExecIdle();
    void CheckCombatWait();
    void ExecCombatWait();
    void CheckApproach();
    void ExecApproach();
    void CheckWalkAround();
    void ExecWalkAround();
    void CheckBackOff();
    void ExecBackOff();
    void CheckReposition();
    void ExecReposition();
    // ---- leaps, drops, climbs and the fall (actions 9-11, 41)
    void CheckClimbLedgeAction();
    void ExecClimbLedge();
    void CheckJumpToPlayer();
    void ExecJumpToPlayer();
    void ExecSideLeap();
    void CheckFall();
    void ActFall();

    // ---- target tracking (every frame before the dispatcher)
    void ChooseTarget();
    // The crowd, the distance kept, the distances and heights, then the
    // line of sight (its result).
    int MeasureTarget();
    // All of it but the line of sight.
    void MeasureDistances();
    int UpdateLineOfSight();
    // ---- the attack choice and the situation checks: 1 when an action was
    // set (it runs its body in the same frame).
    int DecideNextAction();
    int TryThrowAttack();
    int TryAuraAttack();
    int CheckGiveUp();
    int CheckHoldFlag();
    int CheckClimbLedge();
    int CheckSideWall();
    int CheckUnstableGround(int allowFall);
    // 0 with holdAttacks or pl0045 within 6 units, else 1.
    int IsClearOfPartner();
    // Post-update: the power-up's time, its end, accessory 7.
    void UpdatePowerUp();
    void EndPowerUp();
    // ---- called by others
    // The types of the em0001 and em0007 packs have an aura.
    int HasAura() const;
    void StartAuraTimer();
    void SetCloseInTime(float t);
    int CanJoinRally();

    // ---- per-frame services
    // In: the per-frame words the bodies raised last frame, the timers.
    // Out: those words cleared, the timers lowered, the wall and view
    // counters, the flags and masks of a standing enemy.
    void BeginFrame();
    void ApplyVelocity();
    // 1 on the ground.
    int UpdateGround();
    void SnapToGround(const D3DXVECTOR4& position, const D3DXVECTOR4& rotation, int upright);
    // A room script's drop: the ground within a unit above or below taken,
    // falling at ten times the gravity, action 4.
    void DropToGround();
    void AlignUpToTarget();
    void SnapUpright();
    void SnapUpToPlayer();
    void LookAtPlayerHead();
    void UpdateLookAt();
    void UpdateFaceMotion();
    // The sequence flag that keeps the body airborne on the ground.
    static constexpr int kAirborneSeqBit = 14;
    // The held weapon told it moves when the body moved more than a little.
    void UpdateHeldObject();
    // Off a carrier: the ground, the attachment and the matrices; then the
    // airborne word (off the ground or the sequence's flag). A caller that
    // moves the bones again and updates the matrices after, with nothing
    // reading them between, leaves them out (placeBones false): the same
    // bits for one matrix update less.
    void SettleOnGround(bool placeBones = true);
    void UpdateShake();
    void RequestImpactFx(int kind);
    void UpdateImpactFx();
    void UpdateWaterFx();
    void StartBurnOut();
    void UpdateBurnGlow();
    void UpdateAura();
    void UpdateSpikeFx();
    void UpdateStunMarker();
    void ResetReactionState();

    // ---- the handlers' shared mechanics
    // Turns toward the target (rate, maximum step; both by the time scale
    // below rate 1); nothing without one.
    void TurnToTarget(float rate, float maxStep);
    void TurnToPlayer(float rate, float maxStep);
    // One end in four walks around (6), the others wait (4).
    void DecideWaitOrWalk();
    // Sequence 1 on difficulties 3 and 4, else 0.
    static int HardSequence();
    // The body keeps full speed while the player's slow motion runs.
    void KeepFullSpeed();
    // The power-up began (action 39) or ended (action 4) since the action
    // took its mark; 1 when it set one.
    int PowerUpSwitch(int mark);
    // The action velocity steered by a desired vector in the body frame,
    // its speed held to 0.1, the position moved by it.
    void SteerActionVelocity(const D3DXVECTOR4& desired);
    void DampActionVelocity();
    // The aiming motion 05a (its sequence seq) with its two layers, wp0106's
    // part returned, the shot pending; each frame the layers follow the aim
    // object's pitch from bone 3.
    void StartAimMotion(float blend, int seq = 0);
    // The same for the aiming motions of actions 27 and 29 (their limits;
    // the gain is 1 / limit).
    void UpdateAimLayers(cGameObj* aim, float limit = kAimLimit, float gain = kAimGain);
    static constexpr float kAimLimit = 1.0471976f;
    static constexpr float kAimGain = 0.9549296f;
    void HoldGuard(int kind) { RequestImpactFx(kind); }
    // wp0106's second part into the hand, or back onto the weapon.
    void DrawSecondPart();
    void ReturnSecondPart();

    // ---- attacks, shots, armour parts, weapon drop
    // The five sequence volumes from the motion's active windows.
    void UpdateSeqAttacks();
    // 1 when a sequence volume recorded a hit.
    int HasAttackHit() const;
    // The attack type of a window kind, and its sub-kind (the power
    // table's row).
    static int SeqAttackType(int kind, int* subKind);
    // The scripted volume: a sphere at bone 0; null while paused after a hit.
    cAtHit* SetBodyAttack(float radius, int power, int type);
    // A sphere of radius 1 one unit above the root.
    void SetBodyBlast();
    void SetBeamCapsule();
    void TraceBeam();
    // The shots (et0002) at the player.
    void ShootAtPlayer(int strongShot);
    void ShootFromWp0103();
    void ShootSpread();
    void ThrowAtPlayer();
    void UpdateArmorBreak(int cuePlayed);
    void SetupPartMeshes();
    // The armour's mesh groups on twelve controllers (em0000 and em0008).
    static void AddPartMeshGroups(const cModel& model, cMeshCtrl* const* controllers);
    // The bones the drops leave from (11).
    static const std::int32_t* DropBones(int* count);
    void ApplyPartMeshes();
    void AcceptOnlySpecialTypes();
    // Leaves the carried weapon as a pickup, once; 1 when one was left.
    int DropWeapon(int mode);
    void SliceInTwo(int kind);
    void SpawnPieces(int pieceType);
    // One wp0108 spike at the offset (body frame); 1 when planted.
    int PlantSpike(const D3DXVECTOR4& offset);
    // The scripted volume and the sequence volumes (the catalogue's).
    cAtHit& AtHitB() const { return *attackVolumes_[0]; }
    cAtHit& SeqAtHit(int n) const { return *attackVolumes_[1 + n]; }

    // ---- attacks 12-24 and the arm-weapon attacks 26-29
    void CheckStrike();
    void CheckWeaponStrikeA();
    void CheckNoStunStrike();
    void CheckJumpAttack();
    void CheckRangedAttackC();
    void CheckStunOnly();
    void CheckAimedShot();
    void ExecStrikeA();
    void ExecStrikeB();
    void ExecStrikeC();
    void ExecStrikeD();
    void ExecWeaponStrikeA();
    void ExecWeaponStrikeB();
    void ExecWeaponStrikeC();
    void ExecStrikeE();
    void ExecRangedAttackA();
    void ExecJumpAttack();
    void ExecRangedAttackB();
    void ExecChargeAttack();
    void ExecRangedAttackC();
    void ExecThrowShot();
    void ExecAimedShot();
    void ExecBeamShot();
    void ExecWeaponShot();
    // The aimed turn of the attacks (rate 0.2, from workFloat0).
    void AimedTurn();
    // The end of a single-motion attack: back off after a close hit, else
    // decide 4/6.
    void EndAttack();

    // ---- hit intake (every frame before the update)
    // The five defences: true when one consumed the hit.
    bool TryDeflect(const HitInfo& hit);
    bool TryGuard(const HitInfo& hit);
    bool TryCounter(const HitInfo& hit);
    bool TryShieldBlock(const HitInfo& hit);
    bool TryRandomDodge(const HitInfo& hit);
    // Damage and a reaction action: true when one was set (or the hit was
    // otherwise handled), false when the hit only made the body shudder.
    bool ReactToHit(const HitInfo& hit);
    // ReactToHit's table of reaction classes for a living body.
    bool ChooseReaction(int reactionClass);
    void PlayHitSound(int attackType);
    void PlayArmourHitEffect();
    // The player object's view (null for a stand-in player or none), kept
    // while gPlayer stays the same object.
    cPlayerView* PlayerObject();
    // What every hit taken resets (bone scales, the children told).
    void HitBookkeeping();
    // The hit a body volume recorded, as the intake reads it.
    HitInfo HitFromVolume(const cDmgWk& volume) const;
    // ---- the reaction frame of the reaction bodies
    // Step 0's start: bookkeeping, the weapons to rest (the main weapon to
    // mainCode, none below 0), armour time 0.
    void StartReaction(int mainCode);
    // The time-channel request of workInt0 (entry value 1: only the blend
    // back on the first frame).
    void StepReactionChannel();
    // The pain voice while alive: cue, or altCue with part bit 1, under
    // the 120-frame cool-down when cooled; cue 32 at once when dead.
    void PlayPainVoice(int cue, int altCue, bool cooled);
    // Every frame while dead: defeated, the burn-out, action 99 once its
    // glow reaches 10; 1 when it set the action.
    int BurnOutIfDead();
    // The end of a reaction: 99 when dead, 52 while stunned, else 4/6.
    void EndReaction();
    static constexpr int kPainCue = 24;
    // ---- stun, holds and flinches (52-54, 56-59)
    void CheckStun();
    void CheckStatusHold();
    void ExecStun();
    void ExecStatusHold();
    void ExecSpecialHold();
    void ExecStatusRecover();
    void ExecFlinch();
    void ExecDirectionalHit();
    void ExecGuardRecoil();
    // ---- ground hit reactions (69-75, 92, 93)
    void CheckAirKnockBack();
    void CheckPopUp();
    void ExecFallDown();
    void ExecCollapse();
    void ExecReel();
    void ExecKnockBack();
    void ExecAirKnockBack();
    void ExecPopUp();
    void ExecShaken();
    void ExecLockedReel();
    void ExecShortReel();
    // ---- recoil, downed, get-up and guard stance (25, 30-33)
    void CheckGetUp();
    void CheckRecover();
    void CheckAirGuard();
    void ExecAttackShaken();
    void ExecGetUp();
    void ExecRecover();
    void ExecGuardSlide();
    // The guard stance of 32 and 33: motions first..first+2, the push
    // (parameter set: the lighter one); air: at its end off the ground, 41.
    void RunGuardStance(int firstMotion, float push, float lightPush, bool air);
    // ---- lifted circling and its attacks (45-51)
    void CheckCircle();
    void CheckLunge();
    void CheckLiftedStun();
    void CheckAimedShotLifted();
    void CheckDrawStrike();
    void ActCircle();
    void ActLunge();
    void ActStow();
    void ActAimedShot();
    void ActDrawStrike();
    void ActLiftOff();
    void ActDodge();
    // The stun switch of the air actions: 66 while stunned (unless the game
    // holds stuns off); 1 when it set the action.
    int StunSwitch();
    // The target less this enemy, in its frame (inverse rotation as a point).
    D3DXVECTOR4 TargetOffsetLocal() const;
    // ---- guard, fall, landing and gestures (33-36, 41-44)
    void CheckGuard();
    void ActAirGuardStance();
    void ActGuard();
    void ActShieldBlock();
    void ActTurnGesture();
    void ActLand();
    void ActDraw();
    void ActScriptedGesture();
    // ---- poses, rally, timed state and aura (37-40)
    void CheckAtExitWindow();
    void ActPose();
    void ActRally();
    void ActTimedStateStart();
    void ActAuraStart();
    // ---- entrances (107-111, 115-119)
    void CheckDropIn();
    void CheckJumpIn();
    void CheckFlyDown();
    void ActAppear();
    void ActAppearQuick();
    void ActAppearFade();
    void ActRise();
    void ActDescend();
    void ActGrowIn();
    void ActDropIn();
    void ActJumpIn();
    void ActLeapIn();
    void ActFlyDown();
    // The lift command: 0 the combat wait, 1 the rise (110), 2 the descent
    // (111); the entering word set for 1 and 2.
    void LiftCommand(int argument);
    // ---- scripted movers and firing posts (112-114, 120-123)
    void CheckPost();
    void ActPathFlight();
    void ActGoToPoint();
    void ActHoverStrafe();
    void ActPost();
    void ActPostRanged();
    void ActPostGuarded();
    void ActPostFar();
    // ---- held by the player (76, 77, 88-91)
    void CheckCarried();
    void CheckPulledIn();
    void ExecCarried();
    void ExecPulledIn();
    void ExecHeldFacing();
    void ExecGrabbed();
    void ExecHeldSwung();
    void ExecFlungDown();
    // ---- tied to the player (101-106)
    void CheckPlayerSync();
    void ActPlayerSync();
    void ActTrackRider();
    void ActTrackFlung();
    void ActTrackSlide();
    void ActPlayerBound();
    void ActPlayerReleased();
    // The track words of 102-104 (every frame).
    void TrackFrameWords();
    // The position, angles, rotation and move of the player, taken.
    void FollowPlayerRoot();
    // 105 and 106: motion NNN at the player's root, then 101 (bound) or death.
    void RunBoundScene(int number, bool bound);
    // ---- the paired finishers (78-87)
    void CheckPairedB();
    void CheckPairedLift();
    void CheckPairedHold();
    void CheckPairedThrow();
    void ExecPairedStrike();
    void ExecPairedSlam();
    void ExecPairedDisarm();
    void ExecPairedB();
    void ExecPairedC();
    void ExecPairedD();
    void ExecPairedLift();
    void ExecPairedHold();
    void ExecPairedDown();
    void ExecPairedThrow();
    // Every frame of a paired body: no push, look-at reset, hit stop 2
    // (PairedCommonHead), then full speed, held by the player, no finish
    // cut, no velocity step (PairedCommonWords).
    void PairedCommon();
    void PairedCommonHead(bool hitStop = true);
    void PairedCommonWords();
    // The blended motion step at the player's speed; 1 at its end.
    int PairedBlendStep();
    // The entry of a paired body: motion NNN (with sequence seq, -1 none),
    // the weapons at rest (the main one to its code, none below 0), the
    // damage record and armour time cleared.
    void StartPaired(int number, float blend, int seq, int mainCode);
    // The paired hit of 200 (sounds, currency, combo, gauge, rumble).
    void PairedHit(int keepAlive);
    // The kill of a paired finisher: combo, tally and drops (queued for
    // the player).
    void PairedKillBookkeeping();
    // The disarm's weapon kind (0-5) by the weapons carried.
    int DisarmWeaponKind() const;
    // The held damage of the lift: 10 a frame, never the last hit point.
    void HeldDamage();
    // Pickups it0005-it0007 half a unit above the body.
    void SpawnDropPickups();
    static constexpr float kPairedAirLimit = 180.0f;
    // ---- giant set-pieces (124-126)
    void CheckGiant();
    void CheckGiantCarried();
    void ActGiantWalk();
    void ActGiantRide();
    void ActGiantCarried();
    // ---- launches, air hits and ground impacts (55, 60-64)
    void CheckSpinAway();
    void CheckLaunched();
    void CheckAirHitFall();
    void CheckLaunchedBack();
    void ExecSpinAway();
    void ExecLaunched();
    void ExecAirHitFall();
    void ExecAirHit();
    void ExecLaunchedBack();
    void ExecGroundImpact();
    // ---- hurled, airborne and down (65-68)
    void CheckHurled();
    void CheckAirborneLanding();
    void CheckDownHit();
    void ExecHurled();
    void ExecAirborne();
    void ExecLaunchedUpright();
    void ExecDownHit();
    // Three rays 2 units ahead (forward) or behind, one unit above the
    // root: on a wall 500 damage and the knock-down (61) or the wall splat
    // (68); 1 on a wall.
    int CheckWallSlam(int forward);
    // The air limit on the timer: at 0 a wp0128 carrier vanishes (2), any
    // other dies (99 with the parameter); 1 when it set an action.
    int StepAirLimit(float& timer, int deathParameter);
    int CarriesWp0128() const { return weaponWp0128 != 0 || childWp0128.Get() != nullptr ? 1 : 0; }
    // ---- deaths, cut halves and removal (94-100)
    void ExecSwept();
    void ExecSlicedStanding();
    void ExecSlicedLying();
    void ExecForcedDeath();
    void ExecDeathFinish();
    void ExecDeath();
    void ExecDespawn();
    // Called by a sweeping gimmick from its own worker: queued, applied in
    // the enemy's next frame (hit stop 30, action 94, the push in workVec).
    void SweptByGimmick(const D3DXVECTOR4& push);
    // The queued sweep, in the enemy's own frame; 1 when one was applied.
    int TakeSweep();
    // ---- vanish, reappear and script hold (1-3)
    void ExecReappear();
    void ExecVanish();
    void ExecScriptHold();
    // A point to come back at, around the home (aroundHome) or the player,
    // kept off walls and put on the ground; written to out and returned.
    D3DXVECTOR4& PickReappearPoint(D3DXVECTOR4& out, int aroundHome);
    // Battle code: when alive, a point near the player, then action 1 at
    // step 2 with parameter 1.
    void Reappear() override;
    void SetSpawnPoint(const D3DXVECTOR4& point);

    // ---- motions of the family pack ("em000e.dat\em0000_NNN.mot")
    // Plays motion NNN (and its sequence "_K.seq" when seq is 0 or more) at
    // the time scale; 0 when the motion is not there (each number reported
    // once).
    int PlayMotion(int number, float blend, std::uint32_t flags, int seq = -1);
    // The motion NNN, or an empty file when the pack has none.
    static MotFile FindMotion(int number);
    // The sequence "_K.seq" of motion NNN, or null.
    static const void* FindSequence(int number, int k, std::uint32_t* size);
    // Mesh flag 0x40000 on the enemy and its children, and the word the
    // hit intake reads.
    void SetMeshMark();

    // ---- the catalogue class's members
    cDmgWk& bodyDmg(int n) const;
    cColck& bodySweep() const;
    cColck& ownerQuery() const;
    cObjHit& bodyHit() const;
    cHeldSounds& HeldSounds() const;
    cCloth& Cloth() const;
    cAtHit& AttackVolume(int n) const;
    cMeshCtrl& MeshController(int n) const;
    cLookAtCtrl& LookAt() const;
    cMotion& FaceMotion() const;

    // The child held in a slot, or null.
    static cGameObj* Child(const cObjRef& slot) { return static_cast<cGameObj*>(slot.Get()); }
    cGameObj* Target() const { return Child(target); }
    // The power-up (the enemy base's timed state) runs.
    int IsPoweredUp() const { return timedStateActive != 0 ? 1 : 0; }
    // The first entry of each action is logged ("[em0000] #2 action 5").
    void LogFirstEntry();
    // The shooting course's deck battle: its class's scale and stagger word
    // again, action 0 (em0000Course.cpp).
    void ResetForCourse();

    // ---- type and numbers
    std::int32_t type = 1;
    std::int32_t weaponClass = 0;
    // Its number among the soldiers made (the log's "#n").
    std::int32_t ordinal = 0;
    D3DXVECTOR4 baseScale{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    // The damage the hits brought since the body last stood untilted.
    std::int32_t hitDamageSum = 0;
    std::int32_t staggerValue = 0;
    // The last hit: its heading seen from the enemy, that minus the facing
    // (and its size), its attack type and direction, and its attacker.
    float hitHeading = 0.0f;
    float hitAngle = 0.0f;
    float hitAngleAbs = 0.0f;
    std::int32_t hitAttackType = 11;
    D3DXVECTOR4 hitVector{0.0f, 0.0f, 1.0f, 1.0f};
    cObjRef lastAttacker;
    float moveSpeedFactor = 0.0f;
    float statusFactor = 1.0f;

    // ---- the target and its measures
    std::int32_t partnerIsTarget = 0;
    std::int32_t preferPartner = 0;
    std::int32_t holdAttacks = 0;
    std::int32_t closerCount = 0;
    float keepDistSq = 6.25f;
    float targetDistSqXZ = 16.0f;
    float targetDistSq = 16.0f;
    float targetHeight = 0.0f;
    float targetHeightAbs = 0.0f;
    std::int32_t lineOfSight = 0;
    float lineBlockedTime = 0.0f;
    D3DXVECTOR4 lineBlockPos{0.0f, 0.0f, 0.0f, 1.0f};
    // The give-up test: where it stood, for how long, how long the up axes
    // differed.
    D3DXVECTOR4 stillPos{0.0f, 0.0f, 0.0f, 1.0f};
    float stillTime = 0.0f;
    float offAxisTime = 0.0f;
    float wallContactTime = 0.0f;
    float wallFreeTime = 0.0f;
    float ledgeAngle = 0.0f;
    float ledgeHeight = 0.0f;
    float inViewTime = 0.0f;
    // A decision is due at the first chance (the entries').
    std::int32_t decisionPending = 0;

    // ---- cool-downs and timers (frames)
    float rangedCooldown = 0.0f;
    float closeCooldown = 0.0f;
    float attackCooldown = 0.0f;
    float rallyCooldown = 0.0f;
    float closeInTime = 0.0f;
    float armourTimer = 0.0f;
    float chargeTimer = 0.0f;
    std::int32_t chargeReady = 0;
    float atHitBPause = 0.0f;
    float counterFreezeTime = 0.0f;
    float reactLockTime = 0.0f;
    float turnRate = 0.0f;
    float ambientCueTimer = 0.0f;
    float painCueTimer = 0.0f;
    float deathTimer = 0.0f;
    float reactGateTime = 0.0f;
    // The stream's time: while positive the hit intake ignores the
    // stream's own attack types.
    float beamTime = 0.0f;
    float weaponCueTimer = 0.0f;
    float auraTime = 0.0f;
    // While positive the circling keeps away from its target (46 sets it).
    float circleHoldTimer = 0.0f;
    // A post's idle cue.
    float postCueTimer = 0.0f;
    // 1 while the enemy is still entering the scene (the battle reads it).
    std::int32_t entering = 0;
    // A giant's set-piece is over.
    std::int32_t setPieceDone = 0;
    float auraCooldown = 0.0f;
    std::int32_t auraOn = 0;

    // ---- placement and script flags
    std::int32_t dormant = 0;
    std::int32_t ignoreLeash = 0;
    std::int32_t waitSameUp = 0;
    std::int32_t startAction122 = 0;
    std::int32_t faceHold = 0;
    std::int32_t scriptHold = 0;
    std::int32_t forceIdle = 0;
    std::int32_t placedIdle = 0;
    std::int32_t specialVariant = 0;
    std::int32_t scriptNoGuard = 0;
    std::int32_t noPowerUpScript = 0;
    std::int32_t mainWeaponBroken = 0;
    // The helmet and the held prop were hidden by a reaction.
    std::int32_t propsRemoved = 0;
    // A hit landed while a pose's window was open (the hit intake's).
    std::int32_t openWindowHit = 0;

    // ---- per-frame words: cleared by BeginFrame, raised by the bodies
    std::int32_t hurt = 0;
    std::int32_t heldByPlayer = 0;
    std::int32_t airReaction = 0;
    std::int32_t downFlag = 0;
    std::int32_t attackingFlag = 0;
    // Raised while an attack turns toward its target.
    std::int32_t attackTurnFlag = 0;
    std::int32_t lungeFlag = 0;
    std::int32_t inGuardSlide = 0;
    std::int32_t inGuardStrike = 0;
    std::int32_t powerUpLook = 0;
    std::int32_t powerUpPose = 0;
    std::int32_t inScriptPoseC = 0;
    std::int32_t pairedHitRestart = 0;
    std::int32_t inPairedDown = 0;
    std::int32_t inPairedThrow = 0;
    // Read by the other enemies' decisions (TargetManager::CountEm0000Flagged).
    std::atomic<std::int32_t> weaponStance{0};
    std::int32_t noPrompt = 0;
    std::int32_t fadeLock = 0;
    std::int32_t keepAlive = 0;
    std::int32_t sceneLock = 0;
    std::int32_t inLockedReaction = 0;
    std::int32_t lookAtActive = 0;
    std::int32_t lastKnockSide = 0;
    std::int32_t moveAnimFlag = 0;
    std::int32_t armored = 0;
    std::int32_t heldCollision = 0;
    std::int32_t pairedCollision = 0;
    // Set by SpecialReactionA; cleared once the player's hold (214, 163)
    // with it ends.
    std::int32_t partnerHalf = 0;
    std::int32_t holdPromptReady = 0;
    // Set to 1 at every frame start.
    std::int32_t finishAllowed = 1;
    // Per frame: an entrance shows the body appearing (107-109), its
    // appear motion runs (107), the mover hovers beside the player (114).
    std::int32_t appearing = 0;
    std::int32_t appearMotion = 0;
    std::int32_t hovering = 0;

    // ---- looks and effects
    D3DXVECTOR4 lookAtTarget{0.0f, 0.0f, 0.0f, 0.0f};
    float shakeTime = 0.0f;
    std::int32_t impactFxRequest = 0;
    std::int32_t impactFxActive = 0;
    float impactFxTime = 0.0f;
    std::int32_t inWater = 0;
    std::int32_t waterFxOn = 0;
    std::int32_t burning = 0;
    float burnGlow = 1.0f;
    float fadeInFactor = 1.0f;
    float spikeFxTimer = 0.0f;
    std::int32_t forceChannelPending = 0;
    // The action's scratch words (each action sets them in its step 0).
    std::int32_t workInt0 = 0;
    std::int32_t workInt1 = 0;
    std::int32_t workInt2 = 0;
    float workFloat0 = 0.0f;
    float workFloat1 = 0.0f;
    float workFloat2 = 0.0f;
    float workFloat3 = 0.0f;
    float workFloat4 = 0.0f;
    D3DXVECTOR4 workVec{0.0f, 0.0f, 0.0f, 1.0f};
    // The aim layers of the shooting actions and their blend weight.
    cMotion::Layer* aimDown = nullptr;
    cMotion::Layer* aimUp = nullptr;
    float aimWeight = 0.0f;
    // The angles a shooting action started with.
    D3DXVECTOR4 pendingAngles{0.0f, 0.0f, 0.0f, 1.0f};
    // wp0106's second part is in the hand.
    std::int32_t drawnWord = 0;
    // The first effect handle (the motions' effects), the second (the
    // bodies' own) and the third (the charge's).
    EspHandle effHandleA;
    EspHandle effHandleB;
    EspHandle effHandleC;

    // ---- children (owned, through self-clearing references)
    cObjRef childHolder;
    cObjRef childWp0100; // armour: wp0100 or wp010e
    cObjRef childWp0101; // wp0101, wp0104 or wp010f
    cObjRef childWp0200;
    cObjRef childWp0103;
    cObjRef childSpare;
    cObjRef childWp0105;
    cObjRef childWp0106;
    cObjRef childWp0107;
    cObjRef childWp0109;
    cObjRef childWp010a; // the shield
    cObjRef childWp010d;
    cObjRef childWp0128;
    cObjRef childWp0129;
    cObjRef childMarker; // et0005
    cObjRef carrier;     // set by the object that carries the enemy
    cObjRef carrierGimmick;
    cObjRef childEscort; // et0011
    cObjRef childEscortSpare;
    cObjRef childExtra[kExtraSlots];
    cObjRef childWp0110; // the primary weapon
    cObjRef childWp0120; // the secondary weapon
    // Weapons lodged in the enemy.
    cObjRef stuckObjects[kStuckSlots];
    cObjRef target;
    cObjRef stunFxObj; // et0012 while stunned

    // ---- state words
    std::int32_t meshMarkWord = 0;
    std::int32_t noWarp = 0;
    std::int32_t armourImmune = 0;
    std::int32_t entry25Word = 0;
    std::int32_t airborne = 0;
    std::int32_t strong = 0;
    std::int32_t guardCounter = 2;
    std::int32_t timeScaleSwitch = 0;
    // Forces time-scale channel 1 (a word of the reaction bodies).
    std::int32_t forceChannel1 = 0;
    std::int32_t hitThisFrame = 0;
    float lightHitCooldown = 0.0f;
    // Damage over time: the word raised by the hit intake every frame it
    // runs, and its timer.
    std::int32_t damageOverTime = 0;
    float damageOverTimeTimer = 5.0f;
    std::int32_t damageOverTimeEffect = 0;
    float slowMotionBlend = 0.0f;
    std::int32_t randomWord = 0;
    std::int32_t noReaction = 0;
    // Broken armour parts, bits read from the most significant end.
    std::uint32_t partBits = 0;
    static constexpr std::uint32_t PartBit(int part) { return 0x80000000u >> part; }
    // The attack words: heavy sequence volumes, a sequence volume hit in
    // this attack, the windows copied this frame.
    std::int32_t heavyHits = 0;
    std::int32_t attackConnected = 0;
    SeqWindow seqWindows[kSeqVolumes] = {};
    // Mesh choices: no equipment, the other belt meshes.
    std::int32_t unarmed = 0;
    std::int32_t partLookAlt = 0;
    // The weapon drop: ran once, a weapon the player can take, none while
    // a pickup of it exists.
    std::int32_t dropDone = 0;
    std::int32_t canDropWeapon = 0;
    std::int32_t noWeaponDrop = 0;
    std::int32_t weaponWp0128 = 0;
    std::int32_t weaponDropped = 0;
    // Where the beam's last trace struck.
    static constexpr int kBeamHitSlots = 6;
    D3DXVECTOR4 beamHits[kBeamHitSlots] = {};
    std::int32_t beamHitCount = 0;
    // A knock other objects request: the knock timer, the shake or a
    // reaction.
    std::int32_t knockRequest = 0;
    float knockTimer = 0.0f;
    float aimHeight = 1.7f;
    std::int32_t tilted = 0;
    std::int32_t readyWeaponWord = 0;
    std::int32_t readyShotWord = 0;
    std::int32_t updateSwitch = 0;
    std::int32_t entryDone = 0;
    std::int32_t idDataRequested = 0;
    cObjectIdData idData;
    // Where a placement asks the enemy to come back (action 1), once.
    D3DXVECTOR4 spawnPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t hasSpawnPoint = 0;
    // The two own points that move with TransformPositions.
    D3DXVECTOR4 homeCopy{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lookPoint{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t eventPalettes = 0;
    // ---- the hit intake's words
    // Frames while no guard, counter or block happens.
    float blockCooldown = 0.0f;
    // Hits counted toward the air counter (2 a hit; above 14 it answers).
    std::int32_t guardHitCounter = 0;
    // Set by scripts or other objects: guard every guardable hit, hold
    // every reaction (53), no counters, big bodies, forced reactions.
    std::int32_t guardWord = 0;
    std::int32_t reactionLock = 0;
    std::int32_t noCounter = 0;
    std::int32_t largeBody = 0;
    std::int32_t forced62 = 0;
    std::int32_t bossFinisher = 0;
    std::int32_t finishPending = 0;
    std::int32_t specialHit = 0;
    std::int32_t holdWord = 0;
    // Per frame: the guard stance runs (32), the block is ready (35), a
    // pose's window is open (37, 39).
    std::int32_t guardMode = 0;
    // The player view PlayerObject found last.
    cObjRef playerSeen;
    cPlayerView* playerCast = nullptr;
    // Set by a dodge (frames).
    float dodgeTime = 0.0f;
    // Per frame: the body is lifted into the air by the player.
    std::int32_t lifted = 0;
    std::int32_t blockReady = 0;
    std::int32_t openWindow = 0;
    // Dead while reacting; which lying pose the fall ended in (face up);
    // the body lies (read by the post-update).
    std::int32_t defeated = 0;
    std::int32_t downPose = 0;
    std::int32_t lying = 0;
    // The push a flinch or the guard stance still applies (body frame).
    D3DXVECTOR4 pushVector{0.0f, 0.0f, 0.0f, 1.0f};
    // The downed slide: heading, direction (world), speed 0-1, the
    // acceleration and the slide sound's timers.
    float slideHeading = 0.0f;
    D3DXVECTOR4 slideDir{0.0f, 0.0f, -1.0f, 1.0f};
    float slideSpeed = 0.0f;
    float slideAccelTime = 0.0f;
    float slideSoundTime = 0.0f;
    // ---- air, death and vanish words
    // The launch started on a dead body; the air limit killed it.
    std::int32_t airDeath = 0;
    float airFallTime = 0.0f;
    // The pad's rumble request of a hit, cleared by the flights.
    std::int32_t vibrationPad = 0;
    // The drift of a carried or pushed body; the deaths and vanishes clear it.
    std::int32_t driftActive = 0;
    // A paired finishing kill: no burn-out, voice or death effect.
    std::int32_t finisherKill = 0;
    // Frames added to the wait before retirement.
    float retireDelay = 0.0f;
    std::int32_t lockOnEnabled = 1;
    // Set by the despawn just before retiring.
    std::int32_t removeMark = 0;
    // Where the reappear glide goes.
    D3DXVECTOR4 moveTarget{0.0f, 0.0f, 0.0f, 1.0f};
    // The sweep a gimmick queued (SweptByGimmick), taken in the next frame.
    std::mutex sweepLock;
    std::int32_t sweepPending = 0;
    D3DXVECTOR4 sweepPush{0.0f, 0.0f, 1.0f, 1.0f};
    // ---- the hooks' words: refuse catches, the prompts, the special
    // hold's argument, hidden by an event, a script's pose lock
    std::int32_t catchBlock = 0;
    std::int32_t promptBlock = 0;
    std::int32_t commandArg = 0;
    std::int32_t eventHidden = 0;
    std::int32_t scriptPoseLock = 0;
    // The struggle's second motion layer and its weight (81).
    cMotion::Layer* pairedLayer = nullptr;
    cMotion::Layer* pairedLayerB = nullptr;
    float pairedLayerWeightCopy = 0.0f;
    // The actions logged so far (bit n: action n).
    std::uint32_t actionsLogged[(kActionCount + 31) / 32] = {};

private:
    // The catalogue members read every frame, found once.
    cAtHit* attackVolumes_[kAttackVolumes] = {};
    cMeshCtrl* meshControllers_[kMeshControllers] = {};

    void ApplyClassNumbers();
    void SetUpBodyVolumes();
    void CreateWeaponChildren();
    void CreateArmWeapon();
    cGameObj* CreateChildAt(cObjRef& slot, std::uint32_t id, const ObjSpawnInfo* spawn, int bone);
    void EnterByKind(std::uint32_t kind);
    void EnterAsCorpse(int pose);
    void StepTimeScale();
    void StepKnockRequest();
    void StepDamageOverTime();
    // The up axis turned toward a direction about the root bone (the
    // root's world position kept).
    void TurnUpAboutRoot(const D3DXVECTOR3& to, float rate, float limit);
    // The common checks of the locomotion actions; 1 when one set an action.
    int FallingTooFast();
    int FallsWithoutGround();
    void PlayLanding();
    // The wp010d rattle every 25 frames of the timer.
    void StepRattle(float& timer);
    // Action 8 when the target is more than 90 degrees off the facing; 5
    // when it is out of the range kept.
    int TurnIfBehind();
    int ApproachIfOutOfRange();
    void StepCarried();
    void FollowMarker();
    bool AnyEventPaletteEvent() const;
    void SetEventPalettes(bool build);
    void ForEachShownWeapon(void (*f)(cObj&));
    template <typename F>
    void ForEachWeaponChild(bool withHeldProp, F&& f);
    // Mesh flag 0x40000 on the body and the children that wear it (the
    // weapons and wp0106's second part; not the held prop).
    void SetMarkedMeshes(int on);
};

// Stores the placement in an em0000 as its spawn point and marks it given;
// others ignore it.
void EnemySpawnPlacement(cObj* enemy, const D3DXVECTOR4& placement);
// The object as an em0000 (any of its ids and doubles), or null.
em0000* AsEm0000(cObj* object);
