#pragma once
// The walker em00a0: an armoured body that keeps to the line through its
// home point (walking forward and back, turning to its home heading) and
// fights with its head beam, a shake-off against a player on its back, a
// salvo of homing missiles (em00a2) from a hatch, a cannon (et0002 shots)
// and the shots (em00a3) of its two arms (em00a1). startMode (spawn word 2)
// 1 and 2 make it a background giant (scale 12, 15000 hp; 2 rides the
// carrier gm004f), 3 opens with the ring of twelve missiles, 4 repeats its
// reposition action. Sources in src/enemy/em00a0/.
//
// Threads: its phases run on the object workers; it writes only itself and
// its children (through their slots); the slots clear themselves when a
// child goes, so a part released after the walker never reaches back.

#include "obj/cEnemyPart.h"
#include "enemy/common/cSpawnedEnemy.h"
#include "model/cSeqPlayer.h"
#include "obj/EspHandle.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAddMotion;
class cAtHit;
class cDmgWk;
class cHitScr;
class cMeshCtrl;
class cObjHit;
struct ObjSpawnInfo;
class em00a1;
class em00a2;
class em00a3;

// The walker's twelve actions. The comment is the row's label in the
// action table's listing where it differs from the handler's name.
enum eEm00a0Action : std::int32_t {
    kEm00a0Idle,          // idle
    kEm00a0WalkForward,   // drift forward
    kEm00a0WalkBack,      // drift back
    kEm00a0Turn,          // turn
    kEm00a0Reposition,    // alternate move
    kEm00a0Beam,          // attack A
    kEm00a0ShakeOff,      // attack B
    kEm00a0Flinch,        // shake-off
    kEm00a0Death,         // defeat
    kEm00a0Leave,         // vanish
    kEm00a0GiantIdle,     // turn in place
    kEm00a0RideCarrier,   // carried
    kEm00a0ActionCount
};

class em00a0 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x200a0;
    static constexpr std::uint32_t kOwner = 0x200a0;
    static constexpr int kActionCount = kEm00a0ActionCount;
    static constexpr int kDamageVolumes = 5;
    static constexpr int kAttackVolumes = 4;
    static constexpr int kTubes = 12;
    static constexpr int kArmShots = 2;
    static constexpr int kHp = 5000, kGiantHp = 15000;
    using Handler = void (em00a0::*)();
    static constexpr ObjSeqRumble kSeqRumble[] = {{25, 0.6f}, {26, 0.2f}};

    // The motions of its own pack ("em00a0.dat\em00a0_NNN.mot").
    static const MotionNames& Motions();
    // The motion (motion number, sequence or -1) of each action's row; the
    // turn's and the flinch's first choice.
    struct cActionRow {
        int motion, sequence;
    };
    static const cActionRow kActionRows[kActionCount];
    // The opening action of a startMode and its parameter.
    static std::int32_t OpeningAction(std::int32_t startMode, std::int32_t* parameter);
    // Tube k's launch point in bone 5's frame, ring point i in the root's.
    static D3DXVECTOR4 TubePoint(int k);
    static D3DXVECTOR4 RingPoint(int i);
    // The entry of the own sound table for an attack type (-1: none; table
    // 7 for types 10 and 323).
    struct cHitSound {
        int entry;
        std::uint32_t table;
    };
    static cHitSound HitSoundOf(int type, bool slowMotion);
    // The salvo's size by difficulty and the timed state.
    static int SalvoLimit(int difficulty, bool timed);
    // The difficulty gate of the two choices.
    static bool GateOpen(int difficulty, int closer);
    // The action the dispatcher runs: 12 or more (or below 0) runs 0.
    static std::int32_t DispatchedAction(std::int32_t action)
    {
        return ObjActionTable<em00a0, kActionCount>::InRange(action) ? action : kEm00a0Idle;
    }

    em00a0(const ObjClass& cls, std::byte* storage);
    ~em00a0() override = default;

    // How the walker makes its launched parts (missiles, arm shots):
    // through the object manager unless a world installs its own.
    using PartMaker = cObj* (*)(std::uint32_t id, const ObjSpawnInfo& spawn);
    static PartMaker partMaker;
    static cObj* MakePart(std::uint32_t id, const ObjSpawnInfo& spawn);
    // The held gun wp0201 on the holder's bone 1 (scale 2, at y 2.5, turned
    // a quarter round x), and arm 0 or 1 (em00a1) on its bone 24; null when
    // not made.
    static cObj* MakeHeldGun(cGameObj& holder);
    static cObj* MakeArm(cGameObj& holder, int arm);

    // ---- the virtual table, in slot order
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    // Loads and sets it up; 0 when its model or motion layers do not load.
    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override { SetDisabled(1); }
    void Enable() override { SetDisabled(0); }
    void UpdateFade() override;
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    int IsTargetable() override { return hp > 0 ? 1 : 0; }
    int IsCaughtFromAfar() override { return hp > 0 ? 1 : 0; }
    void SetFreeze(float frames) override;
    // The bit-27 mesh switch (draw-state flag 0x8000000) on every mesh.
    void SetMeshFlag27(int on) { SetMeshFlag(0x8000000u, on); }
    void OnCommand(int command) override;
    int IsFinished() override { return hp <= 1 && mode == kModeNormal && finishReady != 0 ? 1 : 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeated; }
    void TransformPositions(const D3DXMATRIX& m) override;

    // ---- frame (em00a0Frame.cpp)
    void RetireParts();
    // Clears the slot that holds the part (a missile first, then a shot).
    void ForgetPart(const cObj* part);
    void SetDisabled(int flag);
    void UpdateDistances();
    void BeginFrame();
    void StepVelocity();
    void UpdateStun();
    void UpdateTimedState();
    void SetupMeshGroups();
    void UpdateDamageLook();
    // The home point's offset ahead of it (negative: behind).
    float HomeAhead();
    bool MayWander() const { return static_cast<std::int32_t>(spawnFlags) >= 0; }
    bool AlivePair() const;
    int HardFlag() const;
    std::int32_t StartMode() const { return static_cast<std::int32_t>(spawnWordB); }
    // A point of the root's frame in the world; a world point in the
    // placement's frame (the base rotation) and in the root's (with the
    // heading).
    D3DXVECTOR4 ToWorld(const D3DXVECTOR4& local);
    D3DXVECTOR4 ToOwnFrame(const D3DXVECTOR4& point);
    D3DXVECTOR4 ToRootFrame(const D3DXVECTOR4& point);
    bool PlayerStandsOn() const;
    // The player stands on it: its floor follow rates (0.1) and one-frame
    // camera hold queued for the player, distance 12 asked of the camera.
    void AskOfRider();

    // ---- actions (em00a0Actions.cpp)
    static const Handler ActionCheckTable[kActionCount];
    static const Handler ActionExecTable[kActionCount];
    void RunAction();
    void CheckNone() {}
    void CheckIdle();
    void CheckWalkForward();
    void CheckWalkBack();
    void CheckTurn();
    void CheckReposition();
    void ActIdle();
    void ActWalkForward() { Walk(0x001, 0.002f); }
    void ActWalkBack() { Walk(0x002, -0.002f); }
    void Walk(int motionNumber, float push);
    void ActTurn();
    void ActReposition();
    void ActBeam();
    void ActShakeOff();
    void ActFlinch();
    void EndFrameWords(bool first = true);
    void ActDeath();
    void ActLeave();
    void ActGiantIdle();
    void ActRideCarrier();
    // Plays motion NNN (sequence k, -1 none); 0 when it is missing.
    int PlayBody(int number, int k, float blend, float start = 0.0f);
    void AddAimLayers();
    void ApplyAimWeight();
    void BeamSteps();
    void ScorchSteps();
    void PullAimPitch();
    void StartHum();

    // ---- weapons and hits (em00a0Weapons.cpp)
    int ChooseAction();
    int ChooseWeapon();
    void UpdateMissiles();
    void UpdateCannon();
    void UpdateArmShots();
    void LaunchMissile(int tube);
    void FireCannon();
    void FireArmShot(int arm);
    void LaunchRing();
    void ScorchBeam();
    void StartGlow();
    int SetAttackWindows();
    int OnHit(cDmgWk& volume);
    void PlayHitSound(int type, const D3DXVECTOR4& point);
    int LiveMissiles() const;

    // ---- the catalogue class's members
    cDmgWk& bodyDmg(int i) const { return *damage_[i]; }
    cAtHit& seqAttack(int i) const { return *attacks_[i]; }
    cAddMotion& flinch() const { return *flinch_; }
    cMeshCtrl& meshCtrlA() const { return *meshCtrl_[0]; }
    cMeshCtrl& meshCtrlB() const { return *meshCtrl_[1]; }

    // ---- own words
    std::int32_t finishReady = 0;
    std::int32_t defeated = 0;
    std::int32_t closerCount = 0;
    D3DXVECTOR4 homePos{0.0f, 0.0f, 0.0f, 1.0f};
    float homeYaw = 0.0f;
    float playerDistSq = 25.0f;
    std::int32_t moving = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t applyVelocity = 1;
    std::int32_t usePlayerTime = 1;
    float beamWait = 900.0f;
    float standTime = 0.0f;
    float armShotWait = 300.0f;
    float weaponWait = 60.0f;
    std::int32_t giant = 0;
    std::int32_t rideDone = 0;
    std::int32_t salvoRequest = 0, salvoState = 0;
    float hatchOpen = 0.0f, salvoWait = 0.0f;
    std::int32_t salvoCount = 0;
    std::int32_t tubeLoaded[kTubes] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    std::int32_t salvoNext = 0;
    std::int32_t cannonRequest = 0, cannonState = 0;
    float cannonRaise = 0.0f, cannonWait = 0.0f;
    std::int32_t cannonShots = 0;
    std::int32_t armShotRequest = 0, armShotState = 0;
    float armShotTime = 0.0f;
    std::int32_t missileCount = 0;
    cObjRef missiles[kTubes];
    cObjRef armShots[kArmShots];
    // The hum (sound 26) while it runs, else 0.
    std::uint32_t humSe = 0;
    std::int32_t flinchOn = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};
    std::uint32_t damageLook = 0;
    cMotion::Layer* aimLayerLow = nullptr;
    cMotion::Layer* aimLayerHigh = nullptr;
    float aimPitch = 0.0f;
    cObjRef stunFx, fxChild, weapon, armA, armB, follower, carrier;
    // The body's collision from its pack (null without the member); off
    // once the dead body has dropped its currency.
    cHitScr* bodyHit = nullptr;
    std::int32_t glowOn = 0;
    float alpha = 1.0f, brightness = 1.0f;
    // Set each frame of the reaction actions; cleared by BeginFrame.
    std::int32_t inReaction = 0;
    std::int32_t hard = 0;
    // 1 from the start; outside code clears it and the walker leaves.
    std::int32_t engageAllowed = 1;
    float actionTimer = 0.0f;
    float actionTimer3 = 0.0f, dropLeft = 0.0f, vanishLeft = 0.0f;
    std::int32_t targetCounted = 1;
    EspHandle handles[3];
    std::uint32_t enteredActions[1] = {};
    std::uint32_t reported = 0;

private:
    cDmgWk* damage_[kDamageVolumes] = {};
    cAtHit* attacks_[kAttackVolumes] = {};
    cAddMotion* flinch_ = nullptr;
    cMeshCtrl* meshCtrl_[2] = {};
};

// An arm of the walker, carried on its bone 24: one of four arm motions on
// request, the attack windows of its swing.
class em00a1 : public cCatalogueObj<cEnemyPart> {
public:
    static constexpr std::uint32_t kId = 0x200a1;
    static constexpr int kAttackVolumes = 4;
    em00a1(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;

    // The motion number of an arm motion type (0-3) for the arm (spawn word
    // 1): 100 up for arm 1; -1 for another type.
    static int MotionOf(int type, int arm);
    // Types 0-3 start their motion; any other does nothing.
    void PlayArmMotion(int type);
    int HasHit() const;
    int Arm() const { return static_cast<std::int32_t>(spawnWordA) == 1 ? 1 : 0; }

    std::int32_t motionEnded = 0;
    std::int32_t armType = 0;
    SeqWindow seqWindows[kAttackVolumes] = {};

private:
    cAtHit* attacks_[kAttackVolumes] = {};
};

// The flight both launched parts share: the forward velocity along the
// spawn orientation, the steering toward a point near the player at
// limited pitch and yaw rates, the walls.
struct cHomingFlight {
    float life = 300.0f;
    D3DXVECTOR4 forward{0.0f, 0.0f, 0.0f, 1.0f};
    float steerDelay = 10.0f, homingTime = 600.0f;
    float turnRate = 0.2f, turnLimit = 0.10471976f;
    D3DXVECTOR4 offset{0.0f, 0.0f, 0.0f, 1.0f};
    float nearRadius = 6.0f, closeRange = 6.0f;
    D3DXVECTOR4 overridePoint{0.0f, 0.0f, 0.0f, 1.0f};
    float overrideTime = 0.0f;
    D3DXVECTOR4 olderPrevious{0.0f, 0.0f, 0.0f, 1.0f};
    bool closeCut = true;

    // One frame of steering of `self` toward the player (scale: the time
    // scale).
    void Steer(cGameObj& self, float scale);
    // Forward speed = |velocity| along the own +z.
    void Launch(cGameObj& self, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity);
    // The wall between the older previous position and now: the hit point,
    // normal and surface; 1 on a hit.
    int CheckWalls(cGameObj& self, D3DXVECTOR4* normal, std::uint32_t* surface);
    // One frame's move along the forward velocity, turned into the world.
    void Move(cGameObj& self, float scale) const;
    // While the player's camera cut-off word is set, a part behind the
    // current camera (eye to part against eye to target) keeps at most 30
    // frames of life.
    void CutBehindCamera(cGameObj& self);
    // Turns the part's heading and pitch straight at a point.
    static void FacePoint(cGameObj& self, const D3DXVECTOR4& point);
    // The core bank's wall mark (effect 121) at the part for a wall surface
    // (0x20000000); false for any other surface.
    static bool CoreWallMark(cGameObj& self, std::uint32_t surface);
    // The stored point the walls are tested from, moved with the part.
    void TransformPoints(const D3DXMATRIX& m);
    // The unit forward axis of the part's root.
    static D3DXVECTOR4 Forward(cGameObj& self);
};

// The homing missile of the walker (id em00a2) and its larger form (id
// em0401): the id picks the model, bank, sizes and constants.
class em00a2 : public cCatalogueObj<cSpawnedEnemy> {
public:
    static constexpr std::uint32_t kId = 0x200a2;
    static constexpr std::uint32_t kLargeId = 0x20401;
    // The camera distance an armed em00a2 asks for each frame.
    static constexpr float kCameraDistance = 12.0f;
    // ...its height (goal, rate, largest step) and its pitch with limit.
    static constexpr float kCameraHeight = 1.5f, kCameraHeightRate = 0.1f, kCameraHeightStep = 0.05f;
    static constexpr float kCameraPitch = 0.3490658f, kCameraPitchLimit = 30.0f;
    em00a2(const ObjClass& cls, std::byte* storage);

    // The constants of an id (null for neither).
    struct cIdRow {
        std::uint32_t id;
        const char* pack;
        const char* bankName;
        float formationScale, nearRadius, steerDelay, closeRange;
        int power;
    };
    static const cIdRow* RowOf(std::uint32_t id);
    // The formation offset of creation number n (x v, y v, 0, v).
    static D3DXVECTOR4 FormationOffset(std::uint32_t n, float v);
    // The speed rule: the new forward speed.
    static float RuledSpeed(float speed, bool playerRides, int difficulty);

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;
    // The base's, then the return point and the flight's stored point.
    void TransformPositions(const D3DXMATRIX& m) override;

    void Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity);
    // Another object's missile (gm0513's): launched, carried along by
    // `carried` a frame, homing with kOuterHoming; 0 for no em00a2.
    static constexpr float kOuterHoming[4] = {5.0f, 300.0f, 0.2f, 0.06981317f};
    static int LaunchHoming(cObj* missile, const D3DXVECTOR4& start, const D3DXVECTOR4& velocity,
                            const D3DXVECTOR4& carried);
    // The return flight (steps 2 and 3): 600 frames toward the point with
    // the contact attack on, the first 30 turning straight at it (cut short
    // by a contact hit); walls and life end it as in flight. Nothing of
    // the walker or its missiles starts it on its own.
    static constexpr float kReturnFrames = 600.0f, kReturnAimFrames = 30.0f;
    void BeginReturn(const D3DXVECTOR4& point);
    void StepReturn();
    void SetSteering(float delay, float homingTime, float turnRate, float turnLimit);
    void SetOverrideTarget(const D3DXVECTOR4& point, float time);
    int HasHitTarget() const;
    int HasHitContact() const;
    int OnHit(cDmgWk& volume);
    // The blast of its bank at its root (key 0x80000000) and its sound.
    void Explode();
    // The flight attack's hit: the blast; 1 when it struck.
    int CheckTargetHit();
    void BuildFlightAttack();
    void BuildContactAttack();
    // Cue 10 of its bank held as the loop (an earlier one stopped), cue 0.
    void StartLoopSound();
    void PlayBlastSound();

    cHomingFlight flight;
    std::uint32_t loopSe = 0;
    D3DXVECTOR4 drift{0.0f, 0.0f, 0.0f, 1.0f};
    float speedDelay = 60.0f, noPushTime = 60.0f, fastTime = 0.0f, delayWord = 0.0f, moveListTime = 120.0f;
    std::int32_t noCombo = 0, cutSceneRetire = 0, launched = 0, flightOn = 0, contactOn = 0;
    std::int32_t motionEnded = 0, restStarted = 0;
    float deathTimer = 0.0f;
    D3DXVECTOR4 returnPoint{0.0f, 0.0f, 0.0f, 1.0f};
    float returnTime = 0.0f, returnAim = 0.0f;
    const cIdRow* row = nullptr;

private:
    cObjHit* push_[10] = {};
    cAtHit* flightAttack_ = nullptr;
    cAtHit* contactAttack_ = nullptr;
    cDmgWk* damage_ = nullptr;
};

// The arm shot: a fist that flies as the missile does with its own
// constants; the player may catch it (it then hangs on the player's bone 1
// while the player's partner action lasts).
class em00a3 : public cCatalogueObj<cSpawnedEnemy> {
public:
    static constexpr std::uint32_t kId = 0x200a3;
    em00a3(const ObjClass& cls, std::byte* storage);

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    // The attacker predicate: alive and its flight attack built this frame.
    int IsAttacking() override { return hp > 0 && attacking != 0 ? 1 : 0; }
    // The base's, then the flight's stored point.
    void TransformPositions(const D3DXMATRIX& m) override;

    void Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity);
    int HasHitTarget() const;
    // The flight attack's hit (the blast of bank 0x200a3, which nothing
    // registers); 1 when it struck.
    int CheckTargetHit();
    int OnHit(cDmgWk& volume);
    // The caught motion of the arm (spawn word 1).
    static int CaughtMotion(int arm) { return arm == 1 ? 0x006 : 0x003; }
    int Arm() const { return static_cast<std::int32_t>(spawnWordA) == 1 ? 1 : 0; }

    cHomingFlight flight;
    // The flight loop (entry 36 of the walker's table) while it flies.
    std::uint32_t loopSe = 0;
    float moveListTime = 120.0f, fastTime = 0.0f, deathTimer = 0.0f;
    std::int32_t launched = 0, flightOn = 0, attacking = 0;
    // Listed for the carry until its move-list time is out (a catch ends it
    // at once).
    std::int32_t onMoveList = 0;
    // Raised by the player when it catches the shot.
    std::int32_t caught = 0;
    // The player's partner action runs (kept by the player's side).
    std::int32_t partnerActive = 0;
    std::uint32_t reported = 0;

private:
    cObjHit* push_ = nullptr;
    cAtHit* flightAttack_ = nullptr;
    cDmgWk* damage_ = nullptr;
};

// The object as one of the family's classes, or null.
em00a0* AsEm00a0(cObj* object);
em00a1* AsEm00a1(cObj* object);
em00a2* AsEm00a2(cObj* object);
em00a3* AsEm00a3(cObj* object);
