#pragma once
// The hovering boss em0500 of room 0x530, its 21 cloth strands em0501 (one
// class for em0501-em0507 and em0511-em0517) and the one-shot prop em0508.
// The body takes the player's frame while it moves, keeps a height above
// the player and decides by distance and heading; its 45 actions run
// through ObjActionTable (src/enemy/em0500/). A lethal hit never kills: it
// leaves 1 hit point and opens the finisher window (action 43).
//
// Room 0x530's calls (SetDisabled, SetStageObject, ResumeStage,
// StartRougeScene, Battle) are the class's own static operations under the
// names the room calls.
//
// Threads: its phases run on the object workers; the body writes only
// itself; its strands follow it through their AttachedPart link, reading
// the body's bone in their own PostUpdate.

#include "obj/cEnemyPart.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraRecord.h"
#include "obj/ObjWaitWatch.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cAtHit;
class cCloth;
class cColck;
class cLookAtCtrl;
class cDmgWk;
class MotionNames;
class cGameObj;
class cObjHit;
struct HitInfo;
struct cEm0500BattleWords;

class em0500 : public cCatalogueObj<cEnemyObj>, public cLinkedPartnerOps {
public:
    using Handler = void (em0500::*)();

    static constexpr std::uint32_t kId = 0x20500, kObjectId = kId, kOwner = 0x20500;
    static constexpr std::uint32_t kArenaGimmick = 0x50523;
    static constexpr int kActionCount = 45;
    static constexpr int kParts = 21, kFirstPartBone = 70;
    static constexpr int kBodyVolumes = 9, kAttackVolumes = 4;
    static constexpr std::int32_t kMaxHp = 8000, kFinisherHp = 3000, kCurrency = 5000;

    enum eAction : std::int32_t {
        kActIdle = 0, kActApproach = 1, kActCloseIn = 2, kActPlayerOnBody = 3, kActStrafe = 4, kActLunge = 5,
        kActSwipeA = 6, kActSwipeB = 7, kActSwipeC = 8, kActCounter = 9, kActGuard = 10, kActAttack040 = 11,
        kActAttack041 = 12, kActAttack058 = 13, kActAttack059 = 14, kActAttack042 = 15, kActAttack044 = 16,
        kActTurnAttack = 17, kActAttack043 = 18, kActCombo050 = 19, kActCombo053 = 20, kActAttack056 = 21,
        kActAttack04b = 22, kActCeilingAttack = 23, kActEventALeadIn = 24, kActEventA = 25, kActEventBLeadIn = 26,
        kActEventB = 27, kActStruggleA = 28, kActStruggleAEnd = 29, kActEventCLeadIn = 30, kActEventC = 31,
        kActStruggleB = 32,
        kActStruggleBEnd = 33, kActGrabKill = 34, kActPhaseOneShift = 35, kActPhaseTwoShift = 36,
        kActHitReactA = 37, kActHitReactB = 38, kActHitReactC = 39, kActHitReactD = 40, kActKnockUp = 41,
        kActCaught = 42, kActFinisherWindow = 43, kActDeath = 44,
    };

    em0500(const ObjClass& cls, std::byte* storage);
    ~em0500() override = default;

    // ---- the virtual table (em0500Frame.cpp)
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
    void UpdateCloth() override;
    void Disable() override { SetPartsDisabled(1); }
    void Enable() override { SetPartsDisabled(0); }
    void UpdateFade() override;
    void OnEventBegin(int kind) override;
    void OnEventEnd(int kind) override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override
    {
        static_cast<void>(table);
        return index;
    }
    int IsTargetable() override { return hp > 0 && dying == 0 ? 1 : 0; }
    int CanBeCaught() override;
    int OnCaught() override;
    void OnCatchMissed() override;
    void SetFreeze(float frames) override;
    int IsFinished() override { return 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeatedFlag; }
    void EventHide() override;
    // 1 when part index - 2 (2-22) stands and has its cloth (EventCloth).
    int GetEventPart(int index) override { return EventCloth(index) != nullptr ? 1 : 0; }
    // The cloth of part index - 2 (2-22); null for any other index or a
    // missing part.
    cCloth* EventCloth(int index);

    // The player's paired actions reach the body here: 28 the struggle A,
    // 29 its end (step 2: the late end), 32 the struggle B, 33 its end, 34
    // the grab kill, 35 and 36 the phase shifts; others as the enemy's.
    void EnterPairedAction(int action, int step) override;
    void EnterStruggleA() { StartAction(kActStruggleA); }
    void EnterStruggleAEnd() { StartAction(kActStruggleAEnd); }
    void EnterStruggleAEndLate() { SetAction(kModeNormal, kActStruggleAEnd, 2, 0); }
    void EnterStruggleB() { StartAction(kActStruggleB); }
    void EnterStruggleBEnd() { StartAction(kActStruggleBEnd); }
    // Slow motion on, time channels 7, 2 and 3 at 0.001, action 34.
    void EnterGrabKill();

    // ---- room 0x530's calls
    static cEm0500BattleWords& Battle();
    // Disable (on) or Enable on the boss.
    static void SetDisabled(cGameObj* boss, int on);
    // The arena gimmick the room placed.
    static void SetStageObject(cGameObj* boss, cObj* stage);
    // The battle restarts at the checkpoint in Battle().stage.
    static void ResumeStage(cGameObj* boss);
    // The grab scene: the player's 360 with the boss and the scene prop
    // es010c (nothing without a player).
    static void StartRougeScene(cGameObj* boss);
    void StartGrabKillScene();

    // ---- life (em0500Frame.cpp)
    // The developer boss arena's first action: with "[DEV_BOSS] id" naming
    // this object's id, "[DEV_BOSS_ACTION] n" (1 up to the count) starts at
    // its first update; 0 none.
    static constexpr char kDevBossSetting[] = "DEV_BOSS";
    static constexpr char kDevFirstActionSetting[] = "DEV_BOSS_ACTION";
    void TakeDevFirstAction(int count, const char* name);
    void StartDevFirstAction();
    std::int32_t devFirstAction = 0;
    void SetPartsDisabled(int flag);
    // The strands and the grab prop (em0510: its prop and weapon too).
    virtual void ReleaseParts();
    void ResetToStart();
    // The expression file of the pack (none is allowed).
    void BindExpression(const char* path);
    void MeasurePlayer();
    // The squared spacing for the targets closer to the player: 1.44, 64,
    // 144, 225 (3 or more).
    static float CrowdSpacing(int closer);
    void BeginFrame();
    int FollowGround();
    // The frame's steps under the names the figures' frames call them.
    void ResetFrameState() { BeginFrame(); }
    void AlignToSurface() { FollowGround(); }
    void UpdateShake();
    void UpdateAttackWindows();
    void UpdateTimedState();
    void ScrollMeshUv();
    void UpdateLoopSound();
    void StopLoopSound(float frames);
    void UpdateCameraSway();
    void UpdateGuardEffect();
    // The camera's record and the holds' link words of this frame.
    void PublishCameraWords();
    cObjCameraRecord cameraRecord;
    // bossCheckpoint 1-3: phase 1; 4-6: phase 2 with event C done.
    void ResumeFromCheckpoint(std::uint32_t checkpoint);
    void EnterPhaseOne();
    void EnterPhaseTwo();
    // Moves along its own up axis toward `height` above the player's
    // centre: (height - d) x rate clamped to maxStep, times the time scale.
    void KeepHoverHeight(float height, float rate, float maxStep);
    int AnyAttackHit() const;
    cGameObj* ArenaGimmick() const;
    // The look-at controller on bone 4 (null without the member).
    cLookAtCtrl* LookAt() const;
    cObj* Part(int i) const;

    // ---- hits (em0500Hits.cpp)
    // One volume's hit down the chain guard effect, counter, deflect,
    // flinch attack, TakeHit; 1 when a step took it.
    int HandleHit(const HitInfo& hit);
    int TryCounter(const HitInfo& hit);
    int TryDeflect(const HitInfo& hit);
    int TryFlinchAttack(const HitInfo& hit);
    int TakeHit(const HitInfo& hit);
    // The hit's record, damage, sound, hit stop and effects (the sound
    // table and effect bank of the owner given).
    void TakeHitDamage(const HitInfo& hit, std::uint32_t bank);
    void PlayHitSound(int type, std::uint32_t bank = kOwner);
    // Entry of the sound table for an attack type (-1: none).
    static int HitSoundEntry(int type, bool slowMotion);
    // The counter's chance at a difficulty for an attack type.
    static float CounterChance(int difficulty, int type);
    static bool Counterable(int type);
    static bool FlinchesFromAfar(int type);
    // The forward axis against the reversed attack direction at least the
    // threshold.
    bool FromFront(const HitInfo& hit, float threshold = 0.3f);

    // ---- decisions and actions (em0500Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunAction();
    void StartAction(int n, int parameter = 0);
    int ChooseAction(int mode);
    bool PlayerStandsOnBody();
    // Plays em0500_NNN of its motion set (with sequence k when k >= 0); 0
    // when missing.
    int PlayMotion(int number, int k, float blend, std::uint32_t playFlags);
    static const MotionNames& OwnMotions();
    // em0500's own set; em0510 reads its copies from its own pack.
    const MotionNames* motionSet = &OwnMotions();
    int StrongVariant(bool timedToo) const;
    // The frame steps of the movement actions. The body takes the player's
    // frame; with lookAt the head looks at the player's bone 5 this frame.
    void FollowPlayerFrame(bool lookAt = true);
    void RaiseRequests();
    void FacePlayer(float rate, float maxStep);
    void Drive(const D3DXVECTOR4& accel, float topSpeed);
    void Finish(float rate, float maxStep);
    static float LungeScale(float distSq);

    void CheckNone() {}
    void CheckIdle();
    void CheckApproach();
    void CheckCloseIn();
    void CheckPlayerOnBody();
    void CheckStrafe();
    void CheckAttackEnd();
    void CheckCounterEnd();
    void CheckGuard();
    void CheckPhaseTwoEnd();
    void CheckKnockUp();
    void ActIdle();
    void ActApproach();
    void ActCloseIn();
    void ActPlayerOnBody();
    void ActStrafe();
    void ActLunge();
    void ActSwipe();
    void ActCounter();
    void ActGuard();
    // ---- the long attacks (em0500Ranged.cpp)
    void ActCombo050();
    // The ground-burst combo of both bodies (em0510: 3 bursts 45 apart, no
    // sequence, no hover); its effect from the bank given.
    void BurstCombo(int bursts, float interval, int sequence, std::uint32_t bank, bool hover);
    void ActCombo053();
    // The aimed beam of both bodies; its form: the effect's bank, the slow
    // aim rate and turn limit, hover and impacts (em0500's).
    struct cBeamForm {
        std::uint32_t bank;
        float slowAim, slowTurnMax;
        bool hoverAndImpacts;
    };
    void BeamCombo(const cBeamForm& form);
    void ActAttack056();
    void ActAttack04b();
    void ActCeilingAttack();
    // The closing of the long attacks: hover, face the player, root motion.
    void LongAttackClose(float rate, float maxStep);
    // Effect n of its own bank on the handle (the motion's first or third:
    // the third ends when a motion without play flag 0x40 starts).
    void CallOwnEffect(int n, EspHandle& handle, bool onHandle);
    // The live rising shots (et000d) of this body.
    int RisingShotsAlive() const;
    // The spawners: null (0) when nothing was made; all but the beam's
    // impact need the player.
    cObj* SpawnGroundBurst(int value);
    // The ground point under the player: a segment from 1 unit above to 15
    // below along its up axis (the lower end when nothing is hit). Needs
    // the player.
    D3DXVECTOR4 GroundUnderPlayer() const;
    // et0003's variant of the ground burst (em0510: 24).
    int groundBurstVariant = 17;
    // The shots' form is et000d's second parameter (em0500: 0 and 1).
    cObj* SpawnOrbShot(int side, int index, std::uint32_t form = 0);
    cObj* SpawnRisingShot(std::uint32_t form = 1);
    // The rising shot's sound of em0500's bank (-1: none, em0510's).
    int risingShotSound = 41;
    cObj* SpawnSkyEmitter(int variant);
    int SpawnBeamImpact();
    // Actions 11-18 on one table of differences, each its row.
    void ActBodyAttack();
    void ActAttack040() { ActBodyAttack(); }
    void ActAttack041() { ActBodyAttack(); }
    void ActAttack058() { ActBodyAttack(); }
    void ActAttack059() { ActBodyAttack(); }
    void ActAttack042() { ActBodyAttack(); }
    void ActAttack044() { ActBodyAttack(); }
    void ActTurnAttack() { ActBodyAttack(); }
    void ActAttack043() { ActBodyAttack(); }
    // The strong variant of the body attacks: difficulty 2 from phase 2,
    // 3 and 4, or the timed state.
    int BodyAttackStrong() const;
    void ActHitReact();
    void ActKnockUp();
    void ActCaught();
    void ActFinisherWindow();
    void ActDeath();

    // ---- the scripted actions (em0500Scripted.cpp): arena events 24-27,
    // 30-31, the struggles 28-29, 32-33, the grab kill 34, the phase
    // shifts 35-36
    void CheckStruggleA();
    void CheckStruggleB();
    void CheckGrabKill();
    void CheckPhaseShift();
    // The lead-ins 24, 26 and 30: one procedure.
    void ActEventLeadIn();
    void ActEventALeadIn() { ActEventLeadIn(); }
    void ActEventBLeadIn() { ActEventLeadIn(); }
    void ActEventCLeadIn() { ActEventLeadIn(); }
    void ActEventA();
    void ActEventB();
    void ActEventC();
    void ActStruggleA();
    void ActStruggleAEnd();
    void ActStruggleB();
    void ActStruggleBEnd();
    void ActGrabKill();
    // The phase shifts 35 and 36: one procedure.
    void ActPhaseShift();
    void ActPhaseOneShift() { ActPhaseShift(); }
    void ActPhaseTwoShift() { ActPhaseShift(); }
    // Plays em0500_NNN on the overlay player; 0 when missing.
    int PlayOverlayMotion(int number);
    // The arena gimmick moves to oldArenaGimmick and a new gm0523 (next
    // variant 0, 1, 3, 0) takes its place; a failed create keeps the old.
    void ReplaceArenaGimmick();
    cObj* SpawnPlatform(std::uint32_t id, std::uint32_t second);
    cObj* SpawnArenaEmitter(int variant);
    // gm050b with 1 or 2, gm050e with 0; em0500 their owner.
    cObj* SpawnPlatformA() { return SpawnPlatform(0x5050b, 1); }
    cObj* SpawnPlatformB() { return SpawnPlatform(0x5050b, 2); }
    cObj* SpawnPlatformC() { return SpawnPlatform(0x5050e, 0); }
    // et0003 variants 22 and 23 at the old arena gimmick's centre.
    cObj* SpawnArenaEmitterA() { return SpawnArenaEmitter(22); }
    cObj* SpawnArenaEmitterB() { return SpawnArenaEmitter(23); }
    // The struggle's damage: 2000, never below 1 hit point.
    void StruggleDamage();
    // The player's struggle result byte (0 without a player) and whether
    // its struggle runs.
    static int StruggleResult();
    static bool PlayerStruggleActive();
    void EventFrameSetup();
    void SetIdentityFrame();
    void RumbleByFlags(bool withBit21);
    void StopSlowMotion();
    void StartSlowMotion();
    cObj* OldArenaGimmick() const;
    void RetireOldArenaGimmick();
    cMotion* OverlayMotion() const;
    // The second motion player (001 all the time).
    cMotion* subMotion() const;
    // The overlay's motion member (em0510's third).
    int overlayMember = 1;
    // The sound table of the caught action's voice.
    std::uint32_t soundOwner = kOwner;

    cDmgWk& bodyVolume(int i) const { return *bodyVolumes_[i]; }
    cAtHit& attackVolume(int i) const { return *attackVolumes_[i]; }
    cColck& attackSweep() const { return *queries_[0]; }
    cColck& groundQuery() const { return *queries_[1]; }
    cCloth* cloth(int i) const { return cloths_[i]; }

    std::int32_t defeatedFlag = 0;
    float hitFromAngle = 0.0f, hitRelAngle = 0.0f, hitRelAngleAbs = 0.0f;
    std::int32_t lastHitType = 0;
    std::int32_t flinchDamage = 0;
    std::int32_t closerTargetCount = 0;
    float crowdSpacingSq = 1.44f;
    float playerDistSq = 25.0f, playerHeight = 0.0f, playerHeightAbs = 0.0f;
    float armourTimer = 0.0f;
    D3DXVECTOR4 fallVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lookAtTarget{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t lookAtActive = 0;
    float shakeFrames = 0.0f;
    std::int32_t guardRaised = 0, guardEffectOn = 0;
    std::int32_t fastChannelNextFrame = 0;
    std::int32_t noDeflectThisFrame = 0;
    float guardHeldFrames = 0.0f;
    std::int32_t cameraView1Request = 0, cameraView2Request = 0, cameraView3Request = 0, cameraView4Request = 0;
    float ceilingAttackCooldown = 600.0f, eventTimerB = 3600.0f, attack04bCooldown = 0.0f, decisionWait = 60.0f;
    std::int32_t counterHitCount = 0;
    float hoverHeight = 0.0f;
    float attackWindowBlock = 0.0f;
    float turnAttackCooldown = 0.0f;
    std::int32_t cameraSwayOff = 0, forceOpaque = 0;
    float eventTimerA = 3600.0f;
    std::int32_t eventCDone = 0, eventBDone = 0, resumedAtCheckpoint = 0, finisherAccepted = 0;
    std::int32_t forceFlinchAttack = 0, hideHealthGauge = 0;
    std::int32_t phase = 0, noComboCredit = 0;
    // The loop sound's handle while it plays (0: none) and this frame's
    // request for it.
    std::int32_t loopSound = 0, loopSoundRequest = 0;
    SeqWindow attackWindows[kAttackVolumes] = {};
    cPartSlots<kParts> parts;
    cObjRef arenaGimmick, oldArenaGimmick, grabProp;
    std::int32_t overlayMotionActive = 0;
    std::int32_t playerRiding = 0;
    float rideGraceTimer = 120.0f;
    std::int32_t attackWindowsOff = 0;
    std::int32_t dying = 0;
    // The game object's per-action words this class reads by role: the
    // reaction word (raised every frame by the reactions), the no-reaction
    // word, the action timer, the first action work word, the move target
    // and the two per-frame enable words.
    std::int32_t reacting = 0, noReaction = 0;
    float actionTimer = 0.0f;
    std::int32_t workWord = 0;
    D3DXVECTOR4 moveTarget{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t enableWords[2] = {1, 1};
    float lungeScale = 1.0f;
    // A body attack's hit landed (its follow-up, the turn attack's one hit).
    std::int32_t hitLanded = 0;
    // The long attacks' work: the bursts or shots left, made and their
    // interval and side, the first-shot word, the beam's aim and timers.
    std::int32_t burstCount = 0, burstIndex = 0, burstSide = 0, firstShot = 0;
    float burstInterval = 45.0f;
    float blendLayerWeight = 0.0f, fastTrackTimer = 0.0f, impactTimer = 0.0f;
    static constexpr int kRisingShots = 16;
    cObjRef risingShots[kRisingShots];
    float uvScroll[2] = {0.0f, 0.0f};
    std::uint32_t enteredActions[2] = {};
    // The steps that only the player's or the room's calls end, watched.
    cObjActionWatch outsideWait;
    bool WaitsForOutsideCode() const;
    // The scripted actions' words: the second work word, event A's slow
    // count and view-4 flag, the phase-two shift's blend layer, the
    // camera's hold and reset requests of this frame.
    std::int32_t secondWork = 0, slowCount = 0, view4Flag = 0;
    // The phase-two shift's layer and the beam's two aim layers (up, down).
    cMotion::Layer* blendLayerA = nullptr;
    cMotion::Layer* blendLayerB = nullptr;
    std::int32_t cameraHold = 0, cameraResetReference = 0;

protected:
    cDmgWk* bodyVolumes_[kBodyVolumes] = {};
    cAtHit* attackVolumes_[kAttackVolumes] = {};
    cColck* queries_[2] = {};
    cObjHit* push_ = nullptr;
    cCloth* cloths_[2] = {};
};

// A cloth strand on one of its parent's bones (em0501-em0507 and
// em0511-em0517): no brain, no hits; it follows the parent's bone, active
// state and mesh flag 2, and steps its cloth at the parent's time scale.
class em0501 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20501;

    em0501(const ObjClass& cls, std::byte* storage);
    ~em0501() override = default;

    // Whether the id is one of the fourteen strand ids.
    static bool IsStrandId(std::uint32_t id);

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cEnemyObj::Release(); }
    void UpdateCloth() override;
    void EventHide() override { clothReset = 1; }
    int GetEventPart(int index) override
    {
        static_cast<void>(index);
        return pieceCloth() != nullptr ? 1 : 0;
    }
    cCloth* pieceCloth() const { return cloth_; }

    std::int32_t forceInactive = 0;
    std::int32_t clothLoaded = 0;
    std::int32_t clothReset = 0;

private:
    cCloth* cloth_ = nullptr;
};

// The one-shot prop of the phase-two shift: its motion once, then 121
// frames inactive and it retires; sequence flag 7 hides it early.
class em0508 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x20508;
    static constexpr float kRetireFrames = 121.0f;

    em0508(const ObjClass& cls, std::byte* storage);
    ~em0508() override = default;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override { cEnemyObj::Release(); }

    float countdown = 0.0f;
    std::int32_t hidden = 0;
};

// The hover body em0510 derives from: em0500's own class, whose numbers
// em0510 gives as its members.
using cEm0500Body = em0500;

em0500* AsEm0500(cObj* object);
em0501* AsEm0501(cObj* object);
em0508* AsEm0508(cObj* object);
