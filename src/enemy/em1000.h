#pragma once
// The player's double, em1000-em1003 (kinds 0x21000-0x21003): one class,
// the differences by kind (model, guns, companion, hit points at the high
// levels). It plays the player's own motions ("pl0010_NNN" in the pack of
// its companion em100f, see PlayerMotionSet) with sequences of its own,
// fights by 67 numbered actions through ObjActionTable (two tables, see
// em1000Decide.cpp), takes one hit a frame through a chain of defences
// (counter, deflection, escape, hit; em1000Hits.cpp) and starts its level's
// first action from CreateChildren.
//
// Threads: its phases run on the object workers (category 3); it writes
// only itself and its children, reads the player through gPlayer and
// cPlayerView, reads other enemies only through TargetManager records, and
// asks the player for its recoil through ObjCommandQueue.

#include "obj/ObjActionTable.h"
#include "model/cSeqPlayer.h"
#include "obj/ChildFanOut.h"
#include "obj/ObjCameraRecord.h"
#include "obj/GunSlots.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/EspHandle.h"

#include <cstdint>
#include <span>

class cAtHit;
class cCloth;
class cColck;
class cDmgWk;
class cMeshCtrl;
class cMotion;
class cObjHit;
class cTextureBank;
struct ObjSpawnInfo;
struct HitInfo;

struct cPlayerPairedHold;

class em1000 : public cCatalogueObj<cEnemyObj> {
public:
    using Handler = void (em1000::*)();

    static constexpr std::uint32_t kFirstId = 0x21000;
    static constexpr std::uint32_t kId = 0x21000, kId1001 = 0x21001, kId1002 = 0x21002, kId1003 = 0x21003;
    // The sound and effect bank of the family.
    static constexpr std::uint32_t kOwner = 0x21000;
    static constexpr int kActionCount = 67;
    static constexpr int kHurtVolumes = 5;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kGuns = 4;
    static constexpr int kCloths = 6;
    // The mesh groups: the two hand poses, the face, the fixed meshes.
    enum eMeshGroup : int { kMeshHandA = 0, kMeshHandB = 1, kMeshFace = 2, kMeshFixed = 3 };
    // The mouth layer's states: idle, talk A (and its running state), talk
    // B (and its running state).
    enum eMouth : std::int32_t { kMouthIdle = 1, kMouthTalkA = 2, kMouthTalkB = 4 };
    static constexpr int kHeadLookAt = 4, kHeadBone = 4;
    // The summoned strikes: two groups of three, eight two-slot rings.
    static constexpr int kStrikeGroup = 3, kRings = 8;
    enum eRing : int {
        kRingEt0078 = 0, kRingEt0079, kRingEt007a, kRingEt007b, kRingEt007c, kRingEt007d, kRingEt007e, kRingEt007f
    };
    struct cStrikeRing {
        cObjRef slots[2];
        std::int32_t index = 0;
    };

    enum eAction : std::int32_t {
        kActStand = 0, kActWalk = 1, kActJump = 2, kActFall = 3, kActLand = 4, kActLeaveSteep = 5, kActDodge = 6,
        kActBackFlip = 7, kActPose = 8, kActCounter = 9, kActDeflect = 10, kActCompanionRun = 11,
        kActCompanionBack = 12, kActHandString = 13, kActKickString = 14, kActDashHand = 15, kActHeldKick = 16,
        kActRisingHand = 17, kActLauncher = 18, kActAirString = 19, kActDiveDown = 20, kActDiveSlant = 21,
        kActThreeKick = 22, kActBarrage = 23, kActBarrageAir = 24,
        kActGrab = 25, kActSword = 26, kActSword2 = 27, kActSwordFinisher = 28, kActStrike = 29, kActRoomStrike = 37, kActLowHpSpecial = 38,
        kActScriptedSpecial = 39, kActRecoil = 40, kActStunned = 41, kActFlinch = 42, kActFlinchUp = 43,
        kActTurnedHit = 44,
        kActAirFlinch = 45, kActKnockDown = 46, kActSpinHit = 47, kActSpinHitAir = 48, kActBlown = 49,
        kActCaught = 51, kActSwung = 52, kActSit = 53, kActRideTurn = 54, kActRideOn = 55, kActBrake = 56,
        kActRideJump = 57, kActRide = 58, kActSaddleStrike = 59, kActSaddleShot = 60, kActTurnStrike = 61,
        kActThrownOnBike = 62, kActLinked348 = 63, kActLinked350 = 64, kActDeath = 65,
        kActForcedDeath = 66,
    };

    em1000(const ObjClass& cls, std::byte* storage);
    ~em1000() override = default;

    // The kind's number 0-3 (em1000 .. em1003).
    int Kind() const { return static_cast<int>(objId - kFirstId) & 3; }
    // variant 0, 3, 4 or 6: the wp0132 weapon and the companion.
    static bool HasCompanionVariant(std::int32_t v) { return v == 0 || v == 3 || v == 4 || v == 6; }
    static int Difficulty();

    // ---- the virtual table
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads the kind's model; 0 when it or the motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    // Its cloth members at its time scale (not while players are frozen or
    // its cloth is off).
    void UpdateCloth() override;
    // The event step of a moving body: its fall and ground (LandingHook).
    void EventPhysicsStep() override { LandingHook(); }
    void LandingHook();
    cCloth* cloth(int i) const;
    // The camera-distance fade and tint of the body and guns (em1000Looks).
    void UpdateFade() override;
    // The event lighting of the meshes (keep 1: the palettes alone).
    void OnEventBegin(int keep) override;
    void OnEventEnd(int keep) override;
    // Bank 0x21000's voice cues drive the mouth (em1003 speaks its own).
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int IsTargetable() override { return hp > 0 && rideObj.Get() == nullptr ? 1 : 0; }
    int IsCaughtFromAfar() override { return IsTargetable(); }
    int CanBeFlung() override { return IsTargetable(); }
    int CanBeCaught() override;
    int OnCaught() override;
    int OnCaughtFromAfar() override;
    void OnCatchMissed() override;
    void OnFlung() override;
    void SetFreeze(float frames) override;
    // Room 0x120 waits on it: at most 1 hit point, the normal mode, and the
    // finish word (1 from each frame's reset, 0 while action 52 runs).
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int kind) override;
    int IsDefeated() override { return defeatedWord; }
    // The camera reads its focus frames as the fight framing's counter.
    const cObjCameraRecord* CameraRecord() const override { return &cameraRecord; }

    // ---- entry points of rooms and scripts
    // Places it on the ground below the point, idles and poses (action 8).
    void PlaceAndIdle(const D3DXVECTOR4& position, const D3DXVECTOR4& angles);
    // The ride: made into rideObj (action 58); ended (action 0); free.
    void StartRide();
    void EndRide();
    int IsRideFree() const { return rideObj.Get() == nullptr ? 1 : 0; }
    // The player's forced entries of 348-350 hand it actions 63, 25 (step 8)
    // and 64: those go through the entry points below.
    void EnterPairedAction(int action, int step) override;
    void OnPlayerEnterAction348();
    void OnPlayerEnterAction349();
    void OnPlayerEnterAction350();
    void RestartIdle();
    // Motions handed in by an event script on the mouth and the pose layer
    // (a null or missing motion does nothing; the poses are counted).
    void PlayScriptMouth(const char* path, float startFrame);
    void PlayScriptPose(const char* path, std::uint32_t playFlags, float startFrame);
    // The mark on em1000 and the children drawn with it (each PostUpdate).
    static constexpr std::uint32_t kFlagSkipDraw = 0x10000000u;
    void SetAllSkipDraw();

    // ---- looks and partial layers (em1000Layers.cpp)
    cMotion* layerMotion() const;
    cMotion* handMotion() const;
    cMotion* mouthMotion() const;
    cMotion* poseMotion() const;
    cMeshCtrl* meshCtrls(int i) const;
    cTextureBank* textureSet() const;
    void LoadLooks();
    void BindLayers();
    void BuildMeshGroups();
    void UpdateMeshGroups();
    void UpdateTextureAnim();
    std::span<const int> EventPaletteMeshes() const;
    void SetEventSkin(bool on);
    void UpdateMouth();
    void UpdateHandLayer();
    void UpdatePoseLayer();
    void UpdateIntroEffect();
    void UpdateCameraFocus();
    void UpdateHeadLookAt();

    // ---- the frame (em1000Frame.cpp)
    void BeginFrame();
    void UpdateTimeScale();
    void UpdatePlayerRelation();
    void UpdatePlayerVisibility();
    void StepVelocity();
    int SnapToGround();
    void UpdateShake();
    void UpdateTimedState();
    void SwapWithCompanion();
    // em1002's second costume on bone 0, its mesh palettes made.
    void AttachPl004e(cObj* o);
    ChildFanOut<10> Children();
    void ReleaseChildren();

    // ---- dispatch and decisions (em1000Decide.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void Dispatch();
    void SetUpByLevel();
    int Decide(int kind);
    int TrySummon();
    int TryChainSummon();
    int TryWarpBack();
    int CheckFooting();
    void EndAction();
    void Start(int n, int parameter = 0, int atStep = 0);
    void CheckNone() {}
    void CheckStand();
    void CheckWalk();
    void CheckCounter();
    void CheckDeflect();
    void CheckCompanionRun();
    bool LeftMoving();
    // ---- the exchanges linked to the player's actions 348 and 350 (em1000Linked.cpp)
    const cPlayerPairedHold* PlayerHold() const;
    bool GrabWindowsNear() const;
    void TurnInGrab();
    void CheckGrab();
    void ActGrab();
    void CheckLinked348();
    void ActLinked348();
    void CheckLinked350();
    void ActLinked350();
    void ActSwung();
    // Angle between its facing and the player, and the dot of the up axes.
    float PlayerAngle();
    float UpDot();
    // The named row of the motion set (the strong sequence on difficulty 3-4
    // or in the timed state); 0 when its motion is missing.
    int PlayMotion(const char* name, float blend = 0.0f, bool loop = false);
    int MotionEnded() const;

    // ---- the rules the action bodies share (em1000ActionRules.cpp)
    // Play m (+ its row's sequence: the "_1" one while hardVariant); a
    // missing motion plays nothing and counts as ended (Advance).
    int Play(const char* name, float blend, std::uint32_t playFlags = 0, float startFrame = 0.0f,
             const char* seqName = nullptr);
    // The motion step: 1 at the motion's end, and at once for a motion that
    // did not load.
    int Advance();
    // The motion step; at its end EndAction and 1.
    bool EndAtMotionEnd();
    // A step's opening: Play m with the blend, effect n (none below 0), the
    // turning tail's frames (kept below 0), and on to the next step.
    void OpenStep(const char* name, float blend, int effect = -1, float turn = -1.0f);
    // Effect n of the family's bank on a handle of the main motion (keep,
    // fade or kill), attached to em1000; the full call without a handle.
    void Effect(int n, EspHandle* handle = nullptr);
    void FullEffect(int n, EspHandle* handle = nullptr);
    EspHandle* keepEffects() { return &motionEffects.effectA; }
    EspHandle* killEffects() { return &motionEffects.effectB; }
    EspHandle* fadeEffects() { return &motionEffects.effectC; }
    // The attack steps: the volumes of the windows stay open; the landed
    // form also raises attackLanded on a hit.
    void AttackStep();
    void AttackLandedStep();
    // Turns toward the player's centre while actionTimer runs.
    void TurningTail(float rate = 0.2f);
    void FacePlayer(float rate);
    // The head's look-at at the player's bone 5.
    void HeadLookAt();
    void RootMotion();
    // The own-frame drift (k: its damping per frame).
    void DriftTail(float k);
    // Recoil answered by action 40; 1 when it started.
    int CheckRecoil();
    void CheckRecoilOnly() { CheckRecoil(); }
    void CheckRecoilDecide();
    int WindowA(int n) const { return motion.seq.TestFlagA(n); }
    int WindowB(int n) const { return motion.seq.TestFlagB(n); }
    // The level of the sequences and effects: difficulty 3-4 or the timed state.
    int ComputeHardVariant();
    // The player's combo scoring held for this frame (through its queue).
    void FreezePlayerCombo();

    // ---- stance and movement, 0-5 and 8 (em1000Stance.cpp)
    void ActStand();
    void ActWalk();
    void ActJump();
    void CheckJump();
    void ActFall();
    void CheckFall();
    void ActLand();
    void ActLeaveSteep();
    void ActPose();
    // The chain of the jump, the fall and the air strings by distance: 20,
    // 21 or em1003's 24; 1 when it started one.
    int ChainChoice();

    // ---- defences, 6, 7, 9, 10 (em1000Defences.cpp)
    void ActDodge();
    void ActBackFlip();
    void CheckBackFlip();
    void ActCounter();
    void ActDeflect();

    // ---- the companion form, 11 and 12 (em1000CompanionForm.cpp)
    void ActCompanionRun();
    void ActCompanionBack();
    void StepCompanion();

    // ---- ground strings, 13-17 and 22 (em1000GroundStrings.cpp)
    void ActHandString();
    void ActKickString();
    void CheckKickString();
    void ActDashHand();
    void ActHeldKick();
    void ActRisingHand();
    void ActThreeKick();

    // ---- launcher, air strings, dives, 18-21 (em1000AirStrings.cpp)
    void ActLauncher();
    void CheckLauncher();
    void ActAirString();
    void CheckAirString();
    void ActDiveDown();
    void CheckDiveDown();
    void ActDiveSlant();
    void CheckDiveSlant();
    // The dives' probe ahead under window B bit 0 (mask: collision types).
    int DiveProbe(std::uint32_t mask);

    // ---- gun barrages, 23 and 24 (em1000Barrages.cpp)
    void ActBarrage();
    void ActBarrageAir();
    void StartBarrageAim(int slot, float frames, float sweep);
    void AimBarrage(int slot);
    // The shots the slots asked for this frame (et0002 type 9), after the
    // frame while it has hit points.
    void FireRequestedShots();

    // ---- sword strings, 26-28 (em1000Sword.cpp)
    void ActSword();
    void ActSword2();
    void ActSwordFinisher();
    // The strings' per-frame look: the weapon shown, the hand guns hidden.
    void SwordFrame();
    // Effect n on em1000 and on the weapon (sub-variants 0 and 3); nothing
    // without the weapon.
    void SwordEffect(int n, EspHandle* handle = nullptr);
    void SpawnEt007c(int kind);

    // ---- summoned strikes and specials, 29-39 (em1000Strikes.cpp)
    void ActSummonAtPlayer();
    void CheckSummonAtPlayer();
    void ActSummonAtSelf();
    void ActLowHpSpecial();
    void ActScriptedSpecial();
    // The player's slow world and linked-action offer, through its queue.
    void SlowPlayerWorld(int frames);
    void OfferPromptAction348();
    void OfferPromptAction349();
    void SpawnEt007b(int kind);
    void SpawnEt0078();
    void SpawnEt0079();
    void SpawnEt007d();
    void SpawnEt007e();
    void SpawnEt007f();
    void SpawnGm0507();
    // Holds the missile (null: none) and links itself as its owner; 1 when
    // a missile was given.
    int LinkGm0507(cObj* missile);
    // (em1000Summons.cpp)
    void SpawnStrikeSet(int kind);
    void ReleaseStrikes();
    void PlaceSummon(ObjSpawnInfo& record, bool atPlayer, const D3DXVECTOR4& offset);
    cObj* SummonInRing(int ring, std::uint32_t id, bool atPlayer, const D3DXVECTOR4& offset, bool advanceAlways);
    void SpawnAtSelf(int ring, std::uint32_t id, const char* name);
    cObj* SpawnAtPlayer(int ring, std::uint32_t id, const char* name, int kind, const D3DXVECTOR4& kindOne,
                       const D3DXVECTOR4& other);

    // ---- recoil, stun and reactions, 40-48 (em1000Reactions.cpp)
    void ActRecoil();
    void ActStunned();
    void ActFlinch();
    void ActAirFlinch();
    void ActKnocked();
    void CheckKnocked();
    void ClockHandOver();
    void LateDeath();
    void Lift();
    // The flinch motion of a hit's direction relative to the facing.
    static const char* DirectionalFlinch(float relative, float relativeAbs);
    // A cue of the family's bank.
    void Cue(int n);

    // ---- knock-down, fall, caught, deaths, 49-51, 65, 66 (em1000KnockDown.cpp)
    void ActBlown();
    void CheckBlown();
    void ActFallDamage();
    void CheckFallDamage();
    void ActCaught();
    void AlignToPlayerUp();
    // Turns that keep bone 0 in place: to a rotation, the up axis onto `up`.
    void TurnAboutBone0(const D3DXMATRIX& rotation);
    void TurnUpAboutBone0(const D3DXVECTOR4& up);
    void ActDeath();
    void ActForcedDeath();
    void DeathFrame();
    void DeadFlight();
    int FlightTail();

    // ---- riding the motorcycle gm0026, 53-62 (em1000Motorcycle.cpp)
    // The ride check: a retired bike is let go; without one, action 0 (1).
    int RideCheck();
    void CheckSit();
    void ActSit();
    void CheckRideTurn();
    void ActRideTurn();
    void CheckRideOn();
    void ActRideOn();
    void CheckRideOnly() { RideCheck(); }
    void ActBrake();
    void CheckRideJump();
    void ActRideJump();
    void ActRideLand();
    void ActSaddleStrike();
    void ActSaddleShot();
    void ActTurnStrike();
    void ActThrownOnBike();
    // The bike's motion of that number (1-13), its step on em1000's time
    // scale with the lean, the move by drift through the root matrix and
    // the wheels rolled by `roll`.
    void PlayBikeMotion(int n);
    void RunBike();
    void RideMove(float roll);
    // The wrapped angle from its facing to the player's centre (0 without one).
    float SignedPlayerAngle();
    // The arena gm0410's marks, depth and turning point (35.224).
    int NearArenaMark();
    int ArenaDepthOk();
    void ArenaTurnPoint(D3DXVECTOR4& point);

    // ---- walls and obstacles (em1000Probes.cpp)
    float FindWallYaw();
    D3DXMATRIX Facing();
    int HasWallBehind();
    int TryWallLanding(int direction);
    int TryJumpOverObstacle();
    void WarpAbovePlayer();
    // The warp with its fall: (0, -0.2, 0), the 60-frame fall time.
    void WarpAndFall();
    // Room 0x510's far corner while the player is out of sight: em1000 in
    // it, the player in it.
    int InRoom510Corner();
    int PlayerInRoom510Corner();
    void StandUpright();
    // The summoned strike et007a (et0083 for em1003) at the player: logged
    // until the strike objects exist.
    void SpawnEt007a(int kind);

    // ---- hit intake (em1000Hits.cpp)
    // The guard, the counter, the deflection, the escape, then the hit.
    void RunHitChain(const HitInfo& hit);
    int TryCounter(const HitInfo& hit);
    int TryDeflect(const HitInfo& hit);
    int TryEscape(const HitInfo& hit);
    int TakeHit(const HitInfo& hit);
    void PlayHitSound(int type);
    // The cue of an attack type (slow motion turns some cues).
    static int HitSoundCue(int type, bool slowMotion);
    static bool CountsForCounter(int type);
    // How the escape is due for an attack type: 0 by damage, 1 on half, 2
    // on a quarter.
    static int EscapeKind(int type);
    float FrontDot(const HitInfo& hit);
    // The volume whose hit PreUpdate takes: the first holding one (type
    // -1: none), bursts (266, 267) skipped while ignored; -1 for none.
    static int FirstTakenVolume(std::span<const int, kHurtVolumes> types, bool ignoreBursts);

    // ---- guns and attack volumes (em1000Guns.cpp)
    void SetUpGunSlots();
    void StartSlotAim(int slot, float firstDelay, float aimY, float aimX, float limitA, float limitB);
    void SetSlotTargetPoint(int slot, const D3DXVECTOR4& point);
    void ClearSlotTargets();
    // The four slots' step; 1 when a shot was requested.
    int UpdateGunSlots(int mode, int slot, float rate);
    // The attack volumes of the sequence's windows (hit points left).
    void UpdateSeqHits();
    int SeqHitLanded() const;
    void OpenBurstHit();
    // The attack type and extra value of a sequence window kind.
    static int SeqHitType(int kind, float* extra);

    // ---- the catalogue class's members
    cDmgWk& hurtVolume(int i) const { return *hurt_[i]; }
    cColck& attackSweep() const { return *sweep_; }
    cColck& groundQuery() const { return *ground_; }
    cObjHit& bodyHit() const { return *body_; }
    cAtHit& burstHit() const { return *attacks_[0]; }
    // The body's burst hit something (its hit flag).
    int burstRecoil() const;
    cAtHit& seqHit(int i) const { return *attacks_[1 + i]; }

    // ---- children
    cObjRef em100fObj, em100eObj, wp0132Obj, companion, partnerObj, es0094Obj, et0011Obj, markerObj, rideObj,
        pl004eObj;
    cObjRef guns[kGuns];
    cObjRef strikeGroupA[kStrikeGroup], strikeGroupB[kStrikeGroup], gm0507Obj;
    cStrikeRing rings[kRings];
    cSlotAim gunSlots[kGuns];
    SeqWindow seqHitRecords[kSeqVolumes] = {};
    std::int32_t shotRequests = 0, shotsFired = 0;

    // ---- spawn words and the player relation
    std::int32_t level = 0;
    float playerDistSq = 25.0f;
    float playerDy = 0.0f, playerDyAbs = 0.0f;
    std::int32_t playerVisible = 1;
    float hiddenTime = 0.0f;

    // ---- motion and body
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    std::int32_t fullGravity = 0;
    std::int32_t lookAtOn = 0;
    D3DXVECTOR4 lookAtPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float shakeTimer = 0.0f;
    float hitAngle = 0.0f, hitRelAngle = 0.0f, hitRelAngleAbs = 0.0f;
    std::int32_t escapeDamage = 0;

    // ---- timers (frames)
    float armorTimer = 0.0f, flinchCooldown = 0.0f, ignoreBurstTimer = 0.0f, barrageWait = 60.0f,
          attackWait = 300.0f, grabWait = 600.0f, holdOffTime = 0.0f, poseWait = 0.0f, wallEscapeWait = 900.0f,
          lowHpSpecialWait = 900.0f, warpFallTime = 0.0f, warpHoldTime = 60.0f, retreatTimer = 300.0f,
          gm0507Timer = 0.0f, gm0507Cooldown = 180.0f, camFocusWait = 0.0f, camFocusFrames = 0.0f,
          timeBlend = 0.0f;

    // ---- per-frame requests (cleared by BeginFrame)
    std::int32_t attackActive = 0, noCounter = 0, reactBlock = 0, sweepMaskHold = 0, forceEscape = 0,
                 holdRequest = 0, useOwnClock = 0, leftHandPose = 0, rightHandPose = 0, swapVisible = 0,
                 defeatedWord = 0, handGunsShown = 1, wp0132Shown = 0;
    // The base words the Parts name by role (per frame).
    // Set when it is flung away from the player's hold.
    std::int32_t thrownWord = 0;
    int GetThrownWord() const { return thrownWord; }
    int GetBusyWord() const { return busyWord; }
    std::int32_t busyWord = 0, attackingWord = 0, reactingWord = 0, hurtWord = 0, reactWordC = 0,
                 physicsOn = 1, recoilRequest = 0, airStringWord = 0, pullWord = 0;

    // ---- counters and state
    std::int32_t counterHits = 0;
    float holdTime = 0.0f;
    std::int32_t gunsHidden = 0;
    float handGunsAlpha = 1.0f, wp0132Alpha = 0.0f;
    // The body's colour factor and fade.
    float brightness = 1.0f;
    float alpha = 1.0f;
    std::int32_t gaugeBars = 1;
    std::int32_t tilted = 0;
    std::int32_t lowHpDrop = 0, lowHpDropDone = 0;
    std::int32_t dodgeCount = 0, deflectCount = 0;
    std::int32_t pairedWord = 0;
    std::int32_t finishReady = 0;
    std::int32_t lastSwapVisible = 0;
    // Words room scripts set.
    std::int32_t specialArmed = 0, specialBlocked = 0, extraAttacksOff = 0, roomFixedDodge = 0;
    // The battle-start word room 0x120 sets.
    std::int32_t battleStart = 0;
    cObjCameraRecord cameraRecord;
    std::int32_t scriptPoses = 0;
    // The partial layers' states, the mouth's per-frame busy word, the
    // room intro's effect, the texture animation's shown words.
    std::int32_t handMotionState = 0, mouthState = 0, scriptMouthOn = 0, scriptMouthDone = 0, poseRestart = 0,
                 posePending = 0, mouthBusy = 0, introEffectOn = 0, textureSwitched = 0;
    bool texAnimShown[3] = {true, true, true};
    std::span<const int> eventPalettes;
    // The actions entered once each (logged at their first entry).
    std::uint32_t enteredActions[3] = {};
    // The turn timer of the stand (RestartIdle, action 9's wait).
    float actionTimer = 0.0f;
    // The action bodies' work words.
    std::int32_t attackLanded = 0, onceFlag = 0, hardVariant = 0;
    float timer2 = 0.0f, timer3 = 0.0f, timer4 = 0.0f, timer5 = 0.0f, timer6 = 0.0f;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    // The ride's lean (-1 to 1) and its two layers of the main motion (left,
    // right; null when not riding on).
    float steer = 0.0f;
    cMotion::Layer* steerLayerL = nullptr;
    cMotion::Layer* steerLayerR = nullptr;
    // The kind of the ground under it (16: collision flag 0x80000).
    std::int32_t surfaceKind = 0;
    // The last motion asked for, and whether it did not load.
    const char* lastMotion = nullptr;
    std::int32_t motionMissing = 0;
    // The last effect number started (either call).
    std::int32_t lastEffect = -1;
    std::int32_t lastCue = -1;
    // The hidden-frame cues of the companion form.
    std::int32_t hiddenCues = 0;
    // Summons asked of the strike objects (logged until they exist).
    std::int32_t summons = 0;
    // The sword effects started (pairs on em1000 and the weapon).
    std::int32_t swordEffects = 0;
    // The slow-downs and linked-action offers queued for the player.
    std::int32_t slowRequests = 0, offers = 0;
    // The dead body's glow while it flies (the fade reads it), the drops
    // made and the forced death's end.
    float deadGlow = 0.0f;
    std::int32_t drops = 0, finishedWord = 0;

private:
    cDmgWk* hurt_[kHurtVolumes] = {};
    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cObjHit* body_ = nullptr;
    cAtHit* attacks_[1 + kSeqVolumes] = {};
    cCloth* cloths_[kCloths] = {};
};

// The object as one of em1000-em1003, or null.
em1000* AsEm1000(cObj* object);
