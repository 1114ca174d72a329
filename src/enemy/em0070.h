#pragma once
// The armoured em0070 family (em0070-em0074, em0076, and the scene actors
// 0xa050f-0xa0512 and 0xa0523 that run their loaders): a hand weapon on
// bone 23, a head piece on bone 6, two back pieces on bones 81 and 82, and
// armour that falls in five stages. Its 71 actions run through two
// constinit tables of member pointers (em0070Tables.cpp). Its motions come
// from the em007c holders' packs ("em007c.dat" to "em007f.dat"); the
// em007f holder keeps the family's effect bank.
//
// Threads: its phases run on the object workers beside other enemies; it
// writes only itself and its children, reads the player through
// cPlayerView and counts other objects on the target snapshot. The update
// category change it asks for is applied by the object list between
// phases.

#include "obj/ChildFanOut.h"
#include "obj/CrushCommands.h"
#include "obj/DeviceCommands.h"
#include "obj/ObjActionTable.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <functional>

class cAddMotion;
class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class cObjHit;
class cGameObj;
struct HitInfo;
class MotionNames;
struct ObjectSoundTable;

struct cCompanionPlacement;
class em0070 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps, public cTargetFamilyMember {
public:
    using Handler = void (em0070::*)();

    static constexpr std::uint32_t kFirstId = 0x20070;
    static constexpr std::uint32_t kEm0071 = 0x20071, kEm0072 = 0x20072, kEm0073 = 0x20073, kEm0074 = 0x20074,
                                   kEm0076 = 0x20076;
    // Its effect bank and cue table.
    static constexpr std::uint32_t kOwner = 0x20070;
    static constexpr int kActionCount = 71;
    static constexpr int kDamageVolumes = 12, kBodyHits = 18, kSeqVolumes = 10, kMeshCtrls = 6, kCloths = 6,
                         kLayers = 3;
    static constexpr std::int32_t kDefaultAction = 5;
    static constexpr std::int32_t kPropMashAction = 35;
    static constexpr std::uint32_t kPropMashPropId = 0x60061;
    // pieceDamage: the final stage, the two back pieces, two more stages.
    static constexpr std::uint32_t kPiece31 = 0x80000000u, kPiece30 = 0x40000000u, kPiece29 = 0x20000000u,
                                   kPiece28 = 0x10000000u, kPiece27 = 0x08000000u;
    static constexpr std::uint32_t kAllPieces = 0xf8000000u;
    // startDamage: a stripped body.
    static constexpr std::uint32_t kStripped = 0xcu;
    // The rumble of the sequence flags 25 and 26.
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    em0070(const ObjClass& cls, std::byte* storage);
    ~em0070() override = default;

    // The value's low byte as the enemy's own action parameter (the
    // player's prop mash, 305, whose phases 1 to 4 its action follows).
    static void SetActionParam(cGameObj* enemy, int value);

    // ---- the virtual table, in slot order
    void SetMeshFlag10(int on) override;
    void SetMeshFlag20(int on) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 for an id of no variant, a model that does
    // not load or no motion layers.
    int Init() override;
    void CreateChildren() override;
    // The hit intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // Cloth runs in PostUpdate.
    void UpdateCloth() override {}
    void EnterEventMode() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    // The palettes of the two cut scenes (em0070 and em0073 only).
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    void SetFreeze(float frames) override;
    // The player's prop mash: 305 starts action 35, which makes the et0061
    // prop.
    void EnterPairedAction(int action, int step) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeated; }
    int IsTargetable() override { return hp > 0 && noCatch == 0 && halfHpLocked == 0 ? 1 : 0; }
    // Alive, no status effect running, and slow motion on.
    int CanBeCaught() override;
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    // The player's catch: action 42.
    int OnCaught() override;
    // Command 0: idle, the weapon back in the hand; the others nothing.
    void OnCommand(int value) override;

    // ---- hooks and script calls (em0070Hooks.cpp)
    // Alive, holding the player (holdCaught) by its hand bone 23.
    int IsHoldingPlayer();
    // The player's finisher (304: action 34) and prop mash (305: action
    // 35) take it, on the player's time.
    void BeginPlayerAction304();
    void BeginPlayerAction305();
    // Room 0x120's scene: action 31 (commandDone set again at its first
    // motion's end), and back to idle.
    void BeginAction31();
    void ReturnToIdle();
    void ResetToIdle() { ReturnToIdle(); }
    // The weapon activated and raised (its motion 19).
    void RaiseWeapon();
    // Room 0x210's finish: unfrozen (and its partner), the scene clocks 1-3
    // at 1, action 67; finishDone is set again at its end.
    void BeginScriptedFinish();
    // Room 0x210's rider: the body it carries is its partnerActor. The
    // release activates it and hands it state 19 (riderState); the retire
    // deactivates and retires it and lets it go. Both do nothing without a
    // rider (built from the room's description of the calls).
    void SetRider(cObj* rider) { partnerActor.Set(rider); }
    cObj* Rider() const { return partnerActor.Get(); }
    int HasRider() const { return Rider() != nullptr ? 1 : 0; }
    void ReleaseRider();
    void RetireRider();
    static constexpr std::int32_t kRiderReleased = 19;

    // ---- the spawn words
    std::int32_t SpawnKind() const { return variant; }
    std::uint32_t StartMode() const { return spawnWordB; }
    std::uint32_t StartFlags() const { return spawnFlags; }
    std::uint32_t StartDamage() const { return spawnWordC; }
    bool IsSmallVariant() const { return objId == kEm0073 || objId == 0xa0523; }

    // ---- the frame (em0070Frame.cpp)
    // The disabled flag on itself and its children; a disable in a
    // scripted scene kills its effects, sounds and sequence at once.
    void SetDisabled(int disable);
    void RunAction();
    void ReleaseChildren();
    // The motion "em0070_NNN" of the holder pack (0xc to 0xf: "em007c.dat"
    // to "em007f.dat"),
    // with its sequence _seq when seq is 0 or more; 0 when the pack lacks it
    // (the motion then reports its end).
    int PlayMotion(int pack, int number, float blend, std::uint32_t flags = 0, int seq = -1);
    static const MotionNames& Motions(int pack);

    // ---- start modes and armour (em0070Start.cpp)
    void Start();
    void SetupPieceMeshes();
    void ApplyPieceDamage();
    void BreakAllArmour() { pieceDamage |= kPiece30 | kPiece29 | kPiece28 | kPiece27; }
    int IsArmourGone() const { return (pieceDamage & kPiece31) != 0 ? 1 : 0; }
    // Room 0x210's event holds on its arch foes: A and B strip every piece
    // with their own start-damage bits; the clear strips them and keeps (or
    // makes) the head piece.
    void StripArmourA();
    void StripArmourB();
    void StripArmourKeepHead();
    // The room's names of the second stage and the event holds.
    void EnterSecondStage() { BeginScriptedFinish(); }
    void ClearEventHold() { StripArmourKeepHead(); }
    void SetEventHoldA() { StripArmourA(); }
    void SetEventHoldB() { StripArmourB(); }
    void DropWeapon();
    int DropWeaponPickup();
    // The point a dropped pickup lies at below a weapon point.
    D3DXVECTOR4 PickupPoint(const D3DXVECTOR4& from) const;
    // The head piece of the spawn kind (wp0140-wp0143).
    static std::uint32_t HeadPieceOfKind(std::int32_t kind);

    // ---- hit sounds (em0070Hits.cpp)
    // The cue of an attack type (-1: none; otherTable: of "gm018a").
    struct cHitCue {
        int cue;
        bool otherTable;
    };
    static cHitCue HitCue(int type, bool slowMotion);
    void PlayHitSound(int type, const D3DXVECTOR4& contact);
    // While scriptMode, a player's hit of a type it does not take is
    // repelled: no damage, the hit stop; 1 when consumed.
    int TakeScriptHit(cDmgWk& volume);
    // The hit of one damage volume: damage, the finisher hold, books, cue,
    // hit stop, effects, armour breaks and the reaction; 1 when a reaction
    // action was set, 0 when it only did damage (or shook).
    int TakeHit(cDmgWk& volume);
    void PlayHitEffect(int type, bool head, const HitInfo& hit);
    int React(int type, int reaction, int damage, cDmgWk& volume, const HitInfo& hit);
    // The hit-stop frames a hit type leaves (0, 6 or 30).
    static float HitStopFrames(int type);
    // The armour-loss death (kinds 0-3): drops, its own death action and
    // the flying copies in this pose.
    void ShedPieces(int kind);
    // "em007d.dat\em0070_704.mot" on the additive layer.
    void StartRecoilMotion();
    // One frame of the recoil layer, off at its end.
    void UpdateAddMotion();
    // The head's look-at with this frame's request, the request cleared.
    void UpdateLookAt();
    // The figures' names of the frame's steps.
    void ResetFrameState() { BeginFrame(); }
    void UpdateFadeRamp() { UpdateAddMotion(); }
    void StepPartMotions() { UpdateLayerMotions(); }
    void ScrollMeshUv() { ScrollGlowUV(); }
    void RaiseBrightness() { UpdateGlowUp(); }
    void AlignToSurface() { CollideGround(); }

    // ---- armour breaks (em0070Armour.cpp)
    // The thresholds of the stages 30, 29, 28, 27 and 31 (a stage breaks
    // once the hit-point ratio is at most its threshold).
    struct cStageThresholds {
        float at[5];
    };
    cStageThresholds StageThresholds() const;
    // The stages the hit points crossed: their bits, effects and (unless
    // silent) one break cue; the number broken.
    int CheckArmourBreak(int silent);

    // ---- body, movement and volumes (em0070Body.cpp)
    void BeginFrame();
    void MeasurePlayer();
    int TestPlayerView();
    void ApplyVelocity();
    int CollideGround();
    void UpdateShake();
    void SelectAimBone();
    // The body moved by its velocity and held on the ground (actions and the
    // scene actor).
    void MoveBody();
    void SetupBodyHits(int refresh);
    void SetupBodyDamage(int refresh);
    // The family's 12 damage volumes on a body, scaled with it (em0078
    // builds the same); the first skipped for em0076.
    static void SetupDamageVolumes(cGameObj& body, cDmgWk* const* volumes, bool skipFirst);
    void UpdateSeqAttacks();
    void SpawnGroundSpark();
    void StartBurst();
    // The up axis toward the player's (the home rotation's while
    // returning) by 30 degrees at most, to the world's or the player's at
    // once; bone 0 stays where it is.
    void TurnToHome();
    void SnapUpright();
    void SnapUpToPlayer();
    void TurnUpKeepingRoot(const D3DXVECTOR4& up, float rate, float limit);
    static constexpr int kSkyStrikeType = 22;
    static constexpr float kSkyStrikeSoundDelay = 30.0f;
    void CallSkyStrike(int nearTarget);
    // The spacing of closer targets (0-3 and more) on a difficulty.
    static float SpacingRadiusSq(int closer, int difficulty);

    // ---- the em0073 groups (em0070Choice.cpp): the role words the target
    // list publishes at the serial point.
    std::uint32_t GetRoleWord() override { return partnerReady != 0 ? 1u : 0u; }
    void SetRole(std::uint32_t role, std::uint32_t second) override;
    int IsRoleFree() override { return leaderBusy == 0 && linked == 0 ? 1 : 0; }
    std::uint32_t GetFreeSlots() override;
    int CanTakePartner() { return partnerReady != 0 && GetFreeSlots() != 0 ? 1 : 0; }
    // The leader's slot (1 or 2) takes the partner; queued by the partner,
    // applied at the leader's next Update.
    static constexpr std::int32_t kCommandTakePartner1 = 0x70731, kCommandTakePartner2 = 0x70732;
    void AddPartner(em0070& partner, int slot);
    // forceAction48 raised from another object's worker (the stage
    // gimmick's area), applied at the enemy's next Update.
    static constexpr std::int32_t kCommandForceAction48 = CrushCommands::kCrushed;
    static void QueueForceAction48(cObj* enemy);
    // The fusion's words: a partner's report (link, approach) and place to
    // its leader, the leader's words (ready, busy, fused), meeting point and
    // place to each partner; 1 when the command was one of them.
    static constexpr std::int32_t kCommandPartnerReport1 = 0x70733, kCommandPartnerReport2 = 0x70734,
                                  kCommandPartnerPlace1 = 0x70740, kCommandLeaderWords = 0x70750,
                                  kCommandLeaderPoint = 0x70751, kCommandLeaderPlace = 0x70754;
    int ApplyFusionCommand(std::int32_t command, std::int32_t value);
    void ApplyQueuedCommands();

    // ---- the choice (em0070Choice.cpp)
    // The next action from the player's place; 1 when it started one.
    int SelectAction();
    // The choice of the alternate set (motionSet 3).
    int SelectAlternate(float absA);
    // Gives up for the warp out (3) when the player is far, out of sight
    // above or on a surface tilted away; 1 when it started it.
    int CheckTurnAround();
    // On steep ground (surface flag 0x1000): the slide (41) when allowed
    // and the up axis is below 0.7, else the warp out; 1 when it started one.
    int CheckSteepGround(int slideAllowed);
    // PostUpdate: the rage runs down (cut to at most 2 frames while the
    // timed accessory is worn, which also fills the meter) or begins where
    // an action allowed it (moveMode) on a full meter.
    void UpdateTimedState();
    // Update: a lone stunned body held at 1 hit point offers the player's
    // finisher (304) and shows its gauge.
    void UpdateFinisherOffer();
    // The heading to the player less the yaw, wrapped.
    float PlayerHeading();

    // ---- the look (em0070Look.cpp)
    void UpdatePulse();
    // The breathing pulse one frame on: its four states on `state`, `wait`
    // and `phase`; the glow value of that frame, in [0, 1.2].
    static float StepPulse(std::int32_t& state, float& wait, float& phase, float timeScale);
    // The value as the draw value of the body's pulsing meshes (those it has).
    static void ApplyPulse(cGameObj& body, float value);
    void ScrollGlowUV();
    void UpdateLayerMotions();
    void UpdateStunEffect();
    void StartDeathGlow();
    void UpdateGlowUp();
    bool BuildsPalettes() const;
    // The target alpha for an eye dSq away from the nearest of the eight
    // bones, at y scale s.
    static float FadeTarget(float dSq, float s, bool dead);
    // Alpha one frame toward the target: down 0.2, up 0.1.
    static float FadeStep(float alpha, float target);
    // The blue of a brightness.
    static float BlueOf(float brightness);

    // ---- the action tables (em0070Tables.cpp, em0070Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void CheckNone() {}
    // Actions 0-2: the entrances (armoured, then idle; B may lead into
    // 15, C into the stun).
    void ActEntranceA();
    void ActEntranceB();
    void ActEntranceC();
    // Actions 3 and 4: the warp out, then back in at the warp point until a
    // landing spot holds, handing over to entrance C.
    void ActWarpOut();
    void ActWarpIn();
    // The point it comes back at: within 6 of home (nearHome 1) or of the
    // player (else, unless returning), kept 0.3 inside a wall on the way.
    void PickWarpPoint(D3DXVECTOR4& point, int nearHome);
    // The point before the wall test for the two draws, and its centre.
    D3DXVECTOR4 WarpCandidate(int nearHome, float r1, float r2, D3DXVECTOR4* centre);
    // The entrances' tail: flag A7 takes it out of play, A8 takes no hits.
    void EntranceTail();
    // Action 5: idle; its Check decides the moves (turn-around, the choice,
    // the walk).
    void CheckIdle();
    void ActIdle();
    // Action 6: the walk cycle with its turn layers, each cycle turned anew.
    void CheckWalk();
    void ActWalk();
    // Action 7: the 90-degree turn motion, its rotation scaled to the
    // heading; then the choice or idle.
    void ActTurn();
    // Action 8: the fall, into the landing (or the jump's landing with
    // motionSet 3), or the warp out when falling too fast.
    void CheckFall();
    void ActFall();
    // Action 9: the landing, then idle.
    void CheckLand();
    void ActLand();
    // Action 10: crouch, rise, air, landing, then idle.
    void CheckJump();
    void ActJump();
    // Actions 11 and 12: the threat and the roar (the timed state for 600
    // frames, the head piece lit), facing the player; a near player gets
    // the choice.
    void CheckDisplay();
    void ActThreat();
    void ActRoar();
    // Turns toward the player at the rate, step time scale x maxStep.
    void TurnToPlayer(float rate, float maxStep);
    // hardSeq: difficulty 3 or 4 or the timed state on.
    void ComputeHardSeq();
    // The turn layers' weights from turnBlend.
    void ApplyTurnBlend();
    // The weapon's motion code, and its bone first when bone >= 0.
    void WeaponCode(int code, int bone = -1);
    // The look-at of the player's bone 5.
    void LookAtPlayer();
    // ---- the attacks (em0070Attacks.cpp)
    // 13-20: the recoil (30) on a repel, the stun (37), else the cancel.
    void CheckAttack();
    // The cancel window (sequence flag A2) for em0073, the timed state or
    // difficulty 3 and 4: the choice, else idle.
    void CheckCancel();
    // 13 and 14 (em0073's strong sequences, the steered turn layers).
    void ActLunge();
    void ActSlash();
    // 17-20: the strikes of one table.
    void ActStrike();
    // 23: 16 sky strikes 15 frames apart between its rise and its end.
    void ActSkyStrikes();
    // 24: the steered sweep, a ground spark a frame in its window.
    void ActSweep();
    void ActCombo();
    void ActFollowThrough();
    void ActRecoil();
    // em0073 on difficulty 2 or more.
    bool StrongVariant() const;
    // Effect n on fxHandle, and a second time on the weapon.
    void AttackEffect(int effect, bool onWeapon);
    // The player's mark 120 frames over the head.
    void Announce();
    // actionPoint 3 units ahead.
    void PointAhead();
    // The motion's frame; at its end idle (5) and true.
    bool MotionEndedToIdle();
    // Any window volume active: no new window for 3 frames.
    void HoldWindows();
    // The turn layers' target weight: the player's heading in the frame of
    // the pending angles at the centre, k1 for the right, k2 the left.
    float SteerTarget(const D3DXVECTOR4& centre, float k1, float k2);
    // While flag A3: turnBlend 0.1 x timeScale of the way to it.
    void Steer(const D3DXVECTOR4& centre, float k1, float k2);
    // ---- stun and reactions (em0070Reactions.cpp)
    // 36: the hand-over, idle at once while the player runs no paired
    // action.
    void CheckHandOver();
    void ActHandOver();
    // 37: the stun from parameter 0-2 (the volume group), the loop at step
    // 2, the recovery at 4 (a held enemy's hit points come back), a hit
    // while stunned at 6.
    void ActStun();
    // 38: the flinch by the hit's side; a killed enemy dies after 15 frames.
    void ActFlinch();
    // The flinch motion of the hit's absolute and relative yaw.
    static int FlinchMotion(float yawAbs, float yawRel);
    // 39 and 43: the heavy hits into and during the stun.
    void ActHeavyIntoStun();
    void ActHeavyWhileStunned();
    // 40: the knock-away facing the attacker, a slam (107) on a wall behind
    // or a stop short of half its move; step 4 (from the slide) stands up
    // after 360 frames.
    void CheckKnockAway();
    void ActKnockAway();
    // 41: the slide, 10 damage a frame of it on landing.
    void CheckSlide();
    void ActSlide();
    // 42: caught, slid 1.5 in front of the player.
    void ActCaught();
    // The stun loop, or its recovery with 2 frames or less left.
    void BackToStun();
    // ---- the ends (em0070Defeat.cpp)
    // 44: a falling piece (parameter 0-7 the piece), into 49/4 (parameter
    // 0 or 2) or 49/5.
    void ActFallingPiece();
    // 45: the flying body drifting by the parameter (1 none, 2 back, 3
    // ahead, else aside), falling, into 49/0.
    void ActFlyingBody();
    // 46 and 47: the burning and the split piece, a flash at bone 0, into
    // 49/2.
    void ActBurningPiece();
    void ActSplitPiece();
    void KillPieceEffects();
    void FallPiece();
    void PieceFlash();
    // Flag 2 off, defeated, the player's time, full speed.
    void DefeatFrame();
    // 48: the scripted death, no rewards, into 49/2.
    void ActScriptedDeath();
    // 49: 0 ordinary (the death glow, 40 frames), 2 and 3 quiet (the body
    // off at once), 4 with effect 118, 5 body first; rewards once, then the
    // retire after 180 (2: 360, 3: 121) frames of the game's clock.
    void ActDeath();
    void PlayDefeatEffect();
    // 50: the silent removal, 121 frames of the game's clock.
    void ActRemoval();
    // ---- the commanded display and the fusion (em0070Fusion.cpp)
    // 31: the display; commandDone at its first motion's end, rageDone in
    // flag A6, idle once the parameter is set.
    void ActCommanded();
    // 32: the leader waits 180 frames for both partners' reports, merges
    // (the partners drain into it) and comes out grown (32e: the failure).
    void CheckFusionLeader();
    void ActFusionLeader();
    void CompleteFusion();
    void DrawInToward(const D3DXVECTOR4& point);
    // 33: a partner turns to its leader, reports ready, drains into it and
    // is removed (50); with no ready leader it aborts to idle.
    void CheckFusionPartner();
    void ActFusionPartner();
    // ---- the kneeling stance (em0070Stance.cpp)
    // The frames until attack 57 is forced, by difficulty; the stance points
    // that exhaust it (20 above difficulty 1, else 40).
    static float ForceAttackFrames(int difficulty);
    static int StanceLimit(int difficulty);
    // The pick at distance d along the facing, the player's side angle and
    // the forced-attack frames; draw gives 0-100 when one is needed.
    struct cLeapChoice {
        std::int32_t action, step;
    };
    static cLeapChoice LeapChoice(float d, float side, float forceTime, const std::function<int()>& draw);
    // The Check of 53 (and of 54-58 in their cancel window): 59 at the
    // limit, else the pick; 1 when it started one.
    int ChooseLeapAttack();
    void CheckStanceWait();
    void CheckStanceAttack();
    void StanceFrame(bool aim);
    void ActTakeStance();
    void ActStanceWait();
    void ActNearSwing();
    void ActAimedAttack();
    void ActTimedAttack();
    void ActPropThrow();
    void ActExhausted();
    // 60: down and up again, 5000 hit points back at the end of 781 when
    // it was held at 1.
    void ActBeatenDown();
    // The gm01c4 prop in the hand; its throw toward the player.
    void GrabProp();
    void ThrowHeldProp();
    // The prop held at the hand's offset; the throw's velocity from a point
    // toward a target.
    void HoldProp(cGameObj& prop);
    D3DXVECTOR4 PropThrowVelocity(const D3DXVECTOR4& from, const D3DXVECTOR4& target) const;
    // ---- retreat, guard and pose (em0070Retreat.cpp)
    struct cExitMark {
        D3DXVECTOR4 position;
        float yaw;
    };
    static const cExitMark& ExitMark(int mark);
    // Mark 1 left of x = -226, else mark 0.
    static int ExitMarkFor(float x);
    // 68: walks (turning first past 45 degrees) to its exit mark, plays the
    // exit and is removed without rewards.
    void ActRetreat();
    // 69: faces along watchedObj, strikes a coming player (the reach by the
    // serial's parity) and is removed once the player is 20 past it.
    void CheckGuard();
    void ActGuard();
    // 70: the pose, then standing.
    void ActPose();
    // ---- the device and the escort (em0070Escort.cpp)
    // The device's actions (1, 3, 4, 5) and its break step, queued for it.
    static constexpr std::int32_t kCommandDeviceAction = DeviceCommands::kAction,
                                  kCommandDeviceBreak = DeviceCommands::kBreak;
    void DeviceAction(int deviceAction);
    // 51: 700, then 701 up to five times; 500 damage over them (or 2 hit
    // points) stops it (702), else it finishes (703); the link is dropped
    // 170 or 140 frames later, and with the link gone it goes idle.
    void ActOperateDevice();
    void DeviceCountdown();
    // 61-67: stand by, walk, hold, arrive, repel, the firing pose and the
    // scripted finish.
    void EscortFrame();
    void HideWeaponThisFrame();
    void ActStandBy();
    void CheckEscortWalk();
    void ActEscortWalk();
    void CheckEscortHold();
    void ActEscortHold();
    // The escorted partner's place, angles and rotation at 63's step 4.
    cCompanionPlacement BeatenPartnerPlacement();
    void ActArrive();
    void ActRepelHit();
    void CheckFiringPose();
    void ActFiringPose();
    void ActScriptedFinish();
    // Room 0x210's calls: placed for its scene (64 with parameter 1), the
    // stand-by at its step 2.
    void PlaceForScene();
    void BeginAction61();
    // ---- the grab (em0070Grab.cpp)
    // The reach by the player's place: 0 in front, 1 behind (90 degrees
    // counts as behind), 2 and 3 the same with the player 2 or more above;
    // 2 for the alternate set with the player off the ground.
    int GrabKind();
    // 21: the reach; caught inside its window (flag A2) the lift, then the
    // hold (22); missed, idle with the weapon back in the hand.
    void ActGrab();
    // 22: the hold: placed, the player seized, the struggle on the player's
    // balance, its endings 2 (1000 to itself, never below 1 hit point) and
    // 3 into idle, or the forced end (forceAction48) that waits.
    void CheckHold();
    void ActHold();
    // The hold's place: the first free candidate of two passes (10 x 7 x 3
    // x 8, then 9 x 12 x 5 x 8) round a point 5 above; none, it stays.
    struct cHoldSpot {
        bool found = false;
        float yaw = 0.0f;
        D3DXVECTOR4 move{0.0f, 0.0f, 0.0f, 0.0f};
        int tries = 0;
    };
    using HoldSpotFree = std::function<bool(const D3DXVECTOR4& centre, const D3DXVECTOR4& far,
                                            const D3DXVECTOR4& near)>;
    static cHoldSpot SearchHoldSpot(const D3DXVECTOR4& centre, const D3DXMATRIX& rotation, float yaw,
                                    const HoldSpotFree& isFree);
    void FindHoldSpot();
    // ---- the player's paired moves (em0070Paired.cpp)
    // 34: the speed-mash throw; the burning piece (ShedPieces(2)) once the
    // player lets go or its struggle begins.
    void CheckPairedThrow();
    void ActPairedThrow();
    // 35: the prop mash; blow by blow on the parameter the player sets
    // (211/213-216 after the first parameter-4 blow, 217/218-221 before;
    // sound 57 at most once per 60 frames); the split piece at the
    // struggle's end, the quiet death (49/2) when the pairing ends. The
    // et0061 prop lasts while the player stays linked.
    void CheckPairedMash();
    void ActPropMash();
    void PairedFrame();
    cObj* MakePairedProp(std::uint32_t id);

    // ---- the catalogue class's members
    cDmgWk& bodyDmg(int n) const { return *bodyDmg_[n]; }
    cColck& sweepQuery() const { return *sweepQuery_; }
    cColck& groundQuery() const { return *groundQuery_; }
    cObjHit& bodyHits(int n) const { return *bodyHits_[n]; }
    cAddMotion& addMotion() const { return *addMotion_; }
    cAtHit& burstAttack() const { return *attacks_[0]; }
    cAtHit& seqAttack(int n) const { return *attacks_[1 + n]; }
    cMeshCtrl& pieceMeshes(int n) const { return *meshCtrls_[n]; }
    cLookAtCtrl& headLook() const { return *headLook_; }
    cMotion& layerMotion(int n) const { return *layers_[n]; }
    // The enemy's three effect handles.
    EspHandle& fxHandle() { return motionEffects.effectA; }
    EspHandle& fxHandle2() { return motionEffects.effectB; }
    EspHandle& fxHandle3() { return motionEffects.effectC; }
    cCloth& cloth(int n) const { return *cloths_[n]; }

    // ---- own words
    std::int32_t finishReady = 0;
    std::int32_t defeated = 0;
    float hitYaw = 0.0f, hitYawRel = 0.0f, hitYawAbs = 0.0f;
    std::int32_t damageSum = 0, stunCount = 0, offerPosted = 0;
    // One frame: no finisher offer this frame.
    std::int32_t noOffer = 0;
    std::int32_t closerCount = 0;
    float spacingRadiusSq = 1.44f, playerDistSq = 25.0f, playerDy = 0.0f;
    std::int32_t playerInView = 1;
    float blockedTime = 0.0f, tiltTime = 0.0f;
    D3DXVECTOR4 blockNormal{0.0f, 0.0f, 0.0f, 0.0f};
    float guardTime = 0.0f, shakeTime = 0.0f;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    // The flying body's drift (45), in its own axes.
    D3DXVECTOR4 driftVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    float gravity = 0.01f;
    std::int32_t lookAtRequest = 0;
    D3DXVECTOR4 lookAtPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float ignoreWaveTime = 0.0f;
    std::int32_t usePlayerTime = 1;
    std::int32_t powerMode = 0, kneelMode = 0, scriptMode = 0;
    std::int32_t vulnerable = 0, holdCaught = 0, stance = 0, motionSet = 0;
    std::int32_t noHitReact = 0;
    std::int32_t heavyArmour = 0, heavyDamage = 0, halfHpLock = 0, halfHpLocked = 0;
    // While thirdHpArmour and not rageDone, a hit that leaves a third of
    // the maximum or less guards 2 frames and raises thirdHpReached.
    std::int32_t thirdHpArmour = 0, rageDone = 0, thirdHpReached = 0;
    // Cleared by BeginAction31, set again by action 31; room 0x120 waits on it.
    std::int32_t commandDone = 0;
    // Cleared by BeginScriptedFinish, set by action 67; room 0x210 waits on it.
    std::int32_t finishDone = 0;
    std::int32_t deathByThrow = 0;
    // The player held by it (kept while holdCaught), and the one-frame
    // repel of the player's hit.
    std::int32_t playerCaught = 0, repelled = 0;
    std::int32_t earlyCategory = 0;
    std::int32_t offerAllowed = 1, offerAgain = 1;
    std::int32_t armourOrder = 0;
    float joinDelay = 0.0f;
    std::int32_t noCatch = 0, fadeLock = 0, noFade = 0;
    std::int32_t closeRange = 1, entering = 0, lastAttackDir = -1;
    float rangedWait = 180.0f;
    std::int32_t noGlow = 0;
    // The rage may begin this frame (set by actions); the rage is barred.
    std::int32_t moveMode = 0, noRage = 0;
    std::int32_t targetCounted = 1;
    // Going back to the home record (its rotation's up axis).
    std::int32_t returning = 0;
    std::int32_t applyVelocity = 1, fallRequest = 0, evadeLock = 0;
    std::int32_t attackActive = 0, inReaction = 0, noSeqAttack = 0, sweepAlways = 0;
    std::int32_t partnerWanted = 0, partnerReady = 0, partnerSlot = 0, keepLinked = 0, linked = 0;
    cObjRef partner[2];
    // A partner's leader; the leader kept out of grouping.
    cObjRef leader;
    std::int32_t leaderBusy = 0;
    // The escort's words with the room script: mark 1 reached, ready for
    // it, its go, the pose done, fire; the weapon hidden this frame; the
    // second lock-on bone; the device's last action.
    std::int32_t markReached = 0, scriptReady = 0, scriptGo = 0, scriptDone = 0, fireOn = 0;
    std::int32_t weaponHidden = 0, subLockOnBone = 0, lastDeviceAction = 0;
    // The paired moves: the hand weapon kept off, the mash's end, no dodge.
    std::int32_t weaponOff = 0, actionDone = 0, noDodge = 0;
    // The stance: damage leaves at least 1 hit point; its points; the
    // frames until attack 57 is forced (counted down in BeginFrame); the
    // last throw's direction.
    std::int32_t keepAlive = 0, comboCount = 0;
    float forceAttackTime = 0.0f;
    D3DXVECTOR4 throwDirection{0.0f, 0.0f, 0.0f, 0.0f};
    // The partner's approach turn is done (33).
    std::int32_t approachDone = 0;
    // The leader's view of its partners (their reports and places), and a
    // partner's of its leader (its words, the frames since, its point).
    std::uint32_t partnerReport[2] = {0, 0};
    D3DXVECTOR4 partnerPlace[2] = {{0.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    std::uint32_t leaderWords = 0;
    float leaderSilence = 0.0f;
    D3DXVECTOR4 leaderPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The leader's own position, which a partner turns toward while it waits.
    D3DXVECTOR4 leaderPlace{0.0f, 0.0f, 0.0f, 1.0f};
    float chargeWait = 0.0f, hitSparkWait = 0.0f, seqAttackWait = 0.0f, kickWait = 0.0f, actionWait = 0.0f;
    float sweepHitTime = 0.0f, sweepFreeTime = 0.0f;
    std::int32_t addMotionOn = 0;
    std::uint32_t pieceDamage = 0;
    // Break cues played (one a call at most).
    std::int32_t breakCues = 0;
    std::int32_t weaponDropRequest = 0;
    std::int32_t noWeaponSwap = 0;
    SeqWindow seqWindows[kSeqVolumes] = {};
    // Children, in the order of the release.
    cObjRef bankHolderF, bankHolderE, bankHolderD, bankHolder, heldItem, weapon, headPiece, backPiece[2], marker,
        stunFx, heldProp;
    cObjRef linkedObj, partnerActor;
    // The state the rider was handed at its release (0 before).
    std::int32_t riderState = 0;
    // The object a guard faces along (a room script sets it).
    cObjRef watchedObj;
    // The et0061 prop of action 35.
    cObjRef propMashProp;
    float glowPhase[2] = {0.0f, 0.0f};
    float pulsePhase = 0.0f, pulseWait = 0.0f;
    std::int32_t pulseState = 0;
    std::int32_t glowUp = 0, deathGlowDone = 0;
    float brightness = 1.0f, alpha = 1.0f;
    // The running action's countdowns, and the sequences' hard variant.
    float actionTimer = 0.0f, actionTimer2 = 0.0f;
    // The death's two countdowns.
    float deathDelay = 0.0f, retireTime = 0.0f;
    std::int32_t hardSeq = 0;
    // The walk's turn layers: turnBlend > 0 drives B, < 0 drives A.
    cMotion::Layer* turnLayerA = nullptr;
    cMotion::Layer* turnLayerB = nullptr;
    float turnBlend = 0.0f;
    // The running action's target point.
    D3DXVECTOR4 actionPoint{0.0f, 0.0f, 0.0f, 1.0f};
    // The yaw the jump turns back to.
    float savedYaw = 0.0f;
    std::int32_t actionWord = 0;
    // Set by the fusion (em0073's "_3" sequences).
    std::int32_t fused = 0;
    // Cleared by room scripts: it only withdraws, and the warp out ends in
    // the removal (50).
    std::int32_t engageAllowed = 1;
    // The next choice is the scripted death (48); queued by gm0162.
    std::int32_t forceAction48 = 0;
    // The actions entered ("[em0070] #N action A" once each).
    std::uint32_t enteredActions[3] = {0, 0, 0};
    // The stranded knock-away reported (once).
    std::uint32_t strandedReported[1] = {0};
    // Start mode 5 played nothing (no em007c pack from another object).
    std::int32_t startMotionMissing = 0;

private:
    cDmgWk* bodyDmg_[kDamageVolumes] = {};
    cColck* sweepQuery_ = nullptr;
    cColck* groundQuery_ = nullptr;
    cObjHit* bodyHits_[kBodyHits] = {};
    cAddMotion* addMotion_ = nullptr;
    cAtHit* attacks_[1 + kSeqVolumes + 1] = {};
    cMeshCtrl* meshCtrls_[kMeshCtrls] = {};
    cLookAtCtrl* headLook_ = nullptr;
    cMotion* layers_[kLayers] = {};
    cCloth* cloths_[kCloths] = {};

    // The carried objects, in the order the mesh calls pass them on.
    ChildFanOut<5> Carried() { return FanOut(heldItem, weapon, headPiece, backPiece[0], backPiece[1]); }
    // Every child, in the order of the release.
    ChildFanOut<12> Children()
    {
        return FanOut(bankHolderF, bankHolderE, bankHolderD, bankHolder, heldItem, weapon, headPiece, backPiece[0],
                      backPiece[1], marker, stunFx, heldProp);
    }
};

// The object as an em0070 (any of its ids), or null when it is none.
em0070* AsEm0070(cObj* object);

// The family's motion-pack holders em007c-em007f: each keeps its pack
// loaded; em007f also registers "em007f.dat\em0070.eff" as "em0070" under
// owner 0x20070 (counted: the bank stays while any em007f lives) and the
// pack's cue table.
class em007c : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;

    static constexpr std::uint32_t kFirstId = 0x2007c, kLastId = 0x2007f;
    static constexpr std::uint32_t kBankId = 0x2007f;
    static constexpr std::uint32_t kBankOwner = 0x20070;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};
