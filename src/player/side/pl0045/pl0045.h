#pragma once
// pl0045: the companion the player escorts. She follows the player, calls
// for it when left behind, is carried and set down, cowers from and flees
// an enemy the stage script names, can be seized by an enemy or held
// captive, and takes damage (a hit grace, a drain toward the damaged value,
// regeneration after 300 quiet frames, bites, hazard contact). At 0 points
// her collapse starts the game over, once.
//
// Threads: she updates on an object worker. Enemies write her bitten word
// and captive stage and seize her through the object command queue
// (CompanionBite, CompanionSetCaptiveStage, CompanionSeizedBy); she applies
// them as her Update starts, and tells her captor through the queue too. Her
// per-frame flags are read by others one frame late.

#include "camera/PlayerPartner.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cColck;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class cObjHit;
class cCloth;

class alignas(32) pl0045 : public cCatalogueObj<cEnemyObj>, public cPlayerPartner {
public:
    static constexpr std::uint32_t kId = 0x10045;
    static constexpr int kActions = 19;
    static constexpr int kCloths = 4;
    static constexpr std::int32_t kStartHp = 1000;
    static constexpr float kGraceFrames = 60.0f, kRegenDelay = 300.0f;
    static constexpr std::int32_t kHitDamage = 100, kBiteDamage = 2, kPoisonFirstDamage = 100;
    static constexpr float kPushWeight = 100.0f, kImmovable = 9999990.0f;

    // The actions.
    enum : std::int32_t {
        kIdle, kWalk, kRun, kCall, kCollapse, kExposed, kWait, kCaptive, kStartle, kFlee,
        kCower, kFatalBite, kRunToPoint, kPose120, kHeldByEnemy, kTaken, kCarried, kSetDown, kStruggle,
    };
    // The carry steps the player's switches enter.
    static constexpr std::int32_t kSwitchBackAction = kCarried, kSwitchBackStep = 20, kSwitchOutAction = kSetDown;

    // The per-frame flags (cleared as each update starts).
    enum : std::uint32_t {
        kAlarm = 1u << 0, kWaiting = 1u << 1, kDistressed = 1u << 2, kAltLook = 1u << 3,
        kCowerEffects = 1u << 4, kExposedFlag = 1u << 5, kFootBlocker = 1u << 6, kPeriodicSound = 1u << 7,
        kNoLook = 1u << 8, kNoSlow = 1u << 9, kNotTargetable = 1u << 10, kHeld = 1u << 11, kFadeLock = 1u << 12,
    };

    // The queued writes of enemies (see obj/PlayerSideCharacters.h).
    static void ApplyCommand(cObj& target, const ObjCommandQueue::cCommand& command, void* context);

    pl0045(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateCloth() override;
    void UpdateFade() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void SetMeshFlag40000On() override;
    void SetMeshFlag40000Off() override;
    int AddHp(int n) override;
    void EventHide() override;
    void OnEventBegin(int flag) override;
    void OnEventEnd(int flag) override;

    // cPlayerPartner (the camera).
    int IsActiveState() override { return IsCameraFree(); }
    int IsSecondState() override { return HasEnemyNear(kCameraEnemyRange); }
    int IsWithinRange(float range) override { return HasEnemyNear(range); }
    cGameObj* Object() override { return this; }
    static constexpr float kCameraEnemyRange = 15.0f;

    // ---- the operations of the stage script, the player and enemies
    void CowerFrom(cGameObj* enemy);
    void StartCower() { SetAction(kModeNormal, kCower, 0, 0); }
    void StartPose750() { SetAction(kModeNormal, kExposed, 0, 0); }
    void StartWait() { SetAction(kModeNormal, kWait, 0, 0); }
    void StartCaptive();
    void TakeUp();
    void PutDown();
    void TakeUpPose752();
    void SetDown();
    void SetCarryPose(int type);
    int HasEnemyNear(float range);
    int IsTargetableByEnemies();
    int IsCameraFree();
    void StartTaken(int flag) { SetAction(kModeNormal, kTaken, 0, flag != 0 ? 1 : 0); }
    // An escorting enemy's strike, and its scripted finish's parameter.
    void OnEnemyStrike();
    void OnPartnerFinish(int parameter);
    void OnBitten();
    void RestoreHp() { drainTarget = hp = maxHp; }
    void StartWalkToPoint() { SetAction(kModeNormal, kRunToPoint, 0, 0); }
    void StartPose120();
    void StartStruggle() { SetAction(kModeNormal, kStruggle, 0, 0); }
    void SetDisabled(int flag);
    void SeizeBy(cGameObj* enemy);
    void Resume();

    // The names room 0x210 and the player's switches call (any object; only
    // a companion takes them).
    static pl0045* Of(cObj* object);
    static void RestoreHealth(cGameObj* child);
    static void ResumeIdle(cGameObj* child);
    static void StartWatching(cGameObj* child, cGameObj* target);
    static void EndWatchPose(cGameObj* child);
    static void EnterTakenPose(cGameObj* child);
    static void StartCarriedBy(cGameObj* child, cGameObj* carrier);
    static void SetDisabledWithCompanion(cGameObj* child, int on);
    static void PlayEventMotion(cGameObj* child, const char* motion, float frame);
    // Control passes to her (397): set down; back (398): taken up at step 20.
    static void OnSwitchOut(cGameObj* child);
    static void OnSwitchBack(cGameObj* child);

    // ---- health (also run by the pre-update)
    void DrainHp();
    // The partner gauge posted from the post step.
    void UpdatePartnerGauge();
    void TakeDamage(std::int32_t amount, int keepOne);
    int TakeHit();
    int TakePoisonFirstHit();
    void UpdatePoison();
    void UpdateHpEffects();

    // ---- her looks: the mesh groups, the face motions, the head look and
    // the band's loop sound
    void SetupMeshGroups();
    // A face motion (none for a null name or one not in her pack): mesh
    // group 1 while it plays, group 0 again once it ends. The once motion
    // is stepped in the update, the from-a-frame one in the post-update.
    void PlayFaceMotion(const char* motion);
    void PlayFaceMotionFrom(const char* motion, float frame);
    void StepFaceOnce();
    void StepFaceFrom();
    void UpdateLookAt();
    void UpdateLoopSound();
    cMeshCtrl& MeshGroups() const { return *meshGroups_; }
    cMotion& FaceMotion() const { return *face_; }
    cLookAtCtrl& HeadLook() const { return *look_; }

    // ---- one frame's parts
    void ResetFrameFlags();
    void Dispatch();
    void CatchUpWithPlayer();
    void SnapToGround();
    void ApplyVelocity();

    bool Flag(std::uint32_t f) const { return (frameFlags & f) != 0; }
    void SetFlag(std::uint32_t f) { frameFlags |= f; }

    cDmgWk& HurtVolume() const { return *hurt_; }
    cDmgWk& TouchVolume() const { return *touch_; }
    cCloth* Cloth(int i) const;

    // Her words (the data the stage script, the HUD and enemies read).
    std::uint32_t frameFlags = 0;
    std::int32_t drainTarget = 0;
    std::int32_t drainCounter = 0;
    float regenDelay = 0.0f;
    std::int32_t damaged = 0;
    std::int32_t bitten = 0;
    // The escort scene: an enemy may hold her (published each frame); held
    // this frame (one frame, by command); its strikes; its finish's
    // parameter (-1: none yet).
    std::int32_t holdAllowed = 1, heldByEnemy = 0, enemyStrikes = 0, partnerFinish = -1;
    float biteTick = 0.0f;
    std::int32_t poisoned = 0;
    std::int32_t poisonFirstHit = 0;
    float poisonTick = 0.0f;
    float poisonCooldown = 0.0f;
    std::int32_t hpBand = -1;
    std::int32_t bandEffectOn = 0;
    std::int32_t auraOn = 0;
    std::int32_t flag40000Word = 0;
    float fleeTimer = 0.0f;
    std::int32_t captiveStage = 0;
    std::int32_t cryCount = 0;
    float periodicSoundTimer = 0.0f;
    float cameraCooldown = 0.0f, cameraLookTime = 0.0f, cameraLookAngle = 0.0f;
    std::int32_t enemyTargetable = 1;
    std::int32_t periodicMuted = 0;
    std::int32_t callPointWord = 0;
    std::int32_t held = 0;
    std::int32_t moveSwitch = 1;
    std::int32_t openedMark = 0;
    // Each game-over call is latched: the sequence starts once.
    std::int32_t gameOverStarted = 0;
    float timerA = 0.0f, timerB = 0.0f;
    float pushWeight = kPushWeight;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = 0.01f;
    D3DXVECTOR4 bone0Position{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t motionEnded = 0;
    std::int32_t faceOncePlaying = 0, faceOnceEnded = 0, faceFromPlaying = 0, faceFromEnded = 0;
    std::uint32_t loopSound = 0;
    // One bit an action: set on its first frame (told once).
    std::uint32_t firstEntries[1] = {0};

    cObjRef frontBlocker, footBlocker, prop, playerDouble, cowerTarget, captor;

private:
    friend class ObjActionTable<pl0045, kActions>;
    using Actions = ObjActionTable<pl0045, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    cGameObj* Ref(const cObjRef& r) const;
    bool Play(const char* motion, const char* seq, float blend, float start = 0.0f);
    void RunMotion();
    void RootMotion(float scale = 1.0f);
    void TurnToPlayer();
    void SetPropState(int state);
    void StartGameOverOnce();
    void ReleaseChildren();
    void Effect(int effect, int key = static_cast<int>(0x80000000u));
    void BandEffectOff();
    void SetBlockerOn(const cObjRef& blocker, bool on);
    void CheckFollow();
    void RequestPutDownPrompt();
    void RequestPickUpPrompt();

    void CheckNone() {}
    void CheckCall();
    void CheckExposed();
    void CheckCaptive();
    void CheckFlee();
    void CheckCower();
    void CheckRunToPoint();
    void CheckHeldByEnemy();
    void CheckCarried();
    void ExecIdle();
    void ExecWalk();
    void ExecRun();
    void ExecCall();
    void ExecCollapse();
    void ExecExposed();
    void ExecWait();
    void ExecCaptive();
    void ExecStartle();
    void ExecFlee();
    void ExecCower();
    void ExecFatalBite();
    void ExecRunToPoint();
    void ExecPose120();
    void ExecHeldByEnemy();
    void ExecTaken();
    void ExecCarried();
    void ExecSetDown();
    void ExecStruggle();

    cDmgWk* hurt_ = nullptr;
    cDmgWk* touch_ = nullptr;
    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cObjHit* body_ = nullptr;
    cMeshCtrl* meshGroups_ = nullptr;
    cMotion* face_ = nullptr;
    cLookAtCtrl* look_ = nullptr;

    bool PlayFace(const char* motion, float frame, std::int32_t& playing, std::int32_t& ended);
    void StepFace(std::int32_t& playing, std::int32_t& ended);
};
