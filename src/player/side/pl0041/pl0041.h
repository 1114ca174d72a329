#pragma once
// pl0041: the gun-wielding companion (ids pl0041, pl0042 and pl004f). No
// pad drives it: it picks the nearest enemy, walks to it, runs melee
// strings and gun volleys, can ride an em0603 host, and dies after 121
// frames of channel 2. Room scripts place it and call Stand (ResetIdle),
// Land (StartPose3) and RideOn; they write the attack hold.
//
// pl0043 holds the family's effect bank; the motions are in its pack.
//
// Threads: it updates on an object worker. The target and the ride host
// are references that forget a retired object; targets are found on the
// target manager's snapshot.

#include "obj/ObjActionTable.h"
#include "obj/cBankHolderObj.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cLookAtCtrl;
class cMeshCtrl;
class cMotion;
class cCloth;

class pl0043 : public cCatalogueObj<cBankHolderObj> {
public:
    using cCatalogueObj<cBankHolderObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x10043;
    static constexpr std::uint32_t kBankOwner = 0x10041;

protected:
    const cBankHolderSpec& HolderSpec() const override;
};

class alignas(32) pl0041 : public cCatalogueObj<cEnemyObj> {
public:
    static constexpr std::uint32_t kId = 0x10041, kPl0042 = 0x10042, kPl004f = 0x1004f;
    static constexpr std::uint32_t kWp0030 = 0x30030, kWp0130 = 0x30130, kPl004c = 0x1004c;
    static constexpr int kActions = 27;
    static constexpr int kGuns = 4;
    static constexpr int kSeqVolumes = 4;
    static constexpr int kHurtVolumes = 5;
    static constexpr int kCloths = 6;
    static constexpr std::int32_t kStartHp = 3000;
    static constexpr float kStunThreshold = 300.0f;
    static constexpr float kGravity = 0.01f;
    static constexpr float kGunPeriod = 6.0f;
    // A wait for ground gives up after this long in the air.
    static constexpr float kAirLimit = 360.0f;
    static constexpr float kDeathFrames = 121.0f;
    static constexpr std::uint32_t kRideBankOwner = 0xF5A0;

    enum : std::int32_t {
        kIdle, kWalk, kRecoil, kFall, kLand, kAirMotion, kJump, kMotion020, kSnapTurn, kAlternate,
        kStringA, kDash, kStringB, kStringC, kLauncher, kStringD, kVolley, kFlinch, kRideIdle, kDazed,
        kLightHit, kDirectionalHit, kLaunched, kKnockedDown, kSlideFall, kCaught, kDeath,
    };

    struct cGunSlot {
        int lookBone = 0, muzzleBone = 0;
        D3DXVECTOR3 muzzleOffset{0.0f, 0.0f, 0.0f};
        D3DXVECTOR4 lookOffset{0.0f, 0.0f, 0.0f, 1.0f};
        float yawLimit = 0.0f, pitchLimit = 0.0f;
        D3DXVECTOR4 aimPoint{0.0f, 0.0f, 0.0f, 1.0f};
        cObjRef aimObject;
        std::int32_t aimValid = 0, clearAim = 0, enabled = 1, armed = 0, fired = 0;
        float countdown = 0.0f, period = kGunPeriod, decaying = 0.0f, afterFire = 0.0f;
        std::int32_t shots = 0;
    };

    pl0041(const ObjClass& cls, std::byte* storage);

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
    int CanBeCaught() override { return hp > 0 ? 1 : 0; }
    int OnCaught() override;
    int IsFinished() override { return 0; }
    void ForceDeath(int value) override;
    int IsDefeated() override { return defeated; }
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    int GetEventPart(int value) override
    {
        static_cast<void>(value);
        return 0;
    }

    // ---- the script entries
    // Stand: action 0, idle motion, target and jump velocity cleared.
    void ResetIdle();
    // Land: action 3, fall motion, target and jump velocity cleared, in the air.
    void StartPose3();
    void RideOn(cGameObj* host, float distance);
    void SetDisabled(int flag);

    // ---- the frame
    void BeginFrame();
    void Dispatch();
    void TrackTarget();
    void SelectTarget();
    void ValidateTarget();
    int DecideAttack(int mode);
    void ApplyRootMotionNearTarget(bool airborne);
    int ProbeGround();
    void ApplyVelocity();
    int RideMove();
    void TurnBackToward(const D3DXVECTOR3& to);
    D3DXVECTOR3 RootPlace();
    void KeepRootAt(const D3DXVECTOR3& before);
    void TurnUpKeepingRoot(const D3DXVECTOR3& to);
    void TakeTargetRotation();
    void UpdateStunMarker();
    void UpdateIntroEffect();
    void UpdatePartTextures();
    void SetupMeshGroups();
    void ApplyMeshGroups();
    cMotion& SecondLayer() const;
    cMotion& OverlayLayer() const;
    void UpdateAttackVolumes();
    // The attack type of a sequence window's kind (1-6; any other is 11).
    static int AttackTypeOf(int kind);
    int AnyAttackHit() const;
    void RequestBodyAttack();
    void StandUpright();
    void AlignToTargetUp();
    int ProbeWallBehind();
    void EndAction();
    // The fall factor of ApplyVelocity: 1 while rising, else 0.75-1.2 by
    // the fall's speed (no fall with no gravity).
    static float FallFactor(float velocityY, float gravity);
    // Lets the once-only line of a too long wait for ground show again (tests).
    static void ResetReports();

    // ---- guns
    void InitGunSlot(int k);
    void SetupGunSlot(int k, float countdown, float y, float x, float yawLimit, float pitchLimit);
    void SetGunTarget(int k, cGameObj* object);
    void ResetGunSlots();
    int UpdateGuns(int mode, int slot, float rate);
    void FireFromSlot(int k, const D3DXMATRIX& matrix);
    void FireShot(int k, const D3DXVECTOR4& direction);

    cGameObj* Target() const { return Ref(target); }
    cGameObj* Host() const { return Ref(rideHost); }
    cGameObj* Gun(int k) const { return k >= 0 && k < kGuns ? Ref(guns[k]) : nullptr; }
    cGameObj* Holder() const { return Ref(holder); }
    bool RidingWithHost() const { return riding != 0 && Host() != nullptr; }
    cAtHit& SeqVolume(int i) const { return *seqVolumes_[i >= 0 && i < kSeqVolumes ? i : 0]; }
    cAtHit& BodyAttack() const { return *bodyAttack_; }
    cDmgWk& Hurt(int i) const { return *hurt_[i >= 0 && i < kHurtVolumes ? i : 0]; }
    cLookAtCtrl& LookAt(int k) const { return *lookAt_[k >= 0 && k < kGuns ? k : 0]; }
    cMeshCtrl& MeshGroup(int i) const { return *meshGroups_[i >= 0 && i < 4 ? i : 0]; }

    // What it saw of its target as the frame began (the target moves on
    // another worker during the update): taken in the pre-update, and when
    // a new target is chosen.
    struct cSeen {
        const cObj* of = nullptr;
        D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f}, point{0.0f, 0.0f, 0.0f, 1.0f};
        D3DXVECTOR3 up{0.0f, 1.0f, 0.0f}, front{0.0f, 0.0f, 1.0f};
        std::int32_t hp = 0;
    };
    void SeeTarget();

    // The target and the ride (references: a retired object reads null).
    cObjRef target, rideHost;
    cSeen seen;
    std::int32_t riding = 0;
    float rideDistance = 0.0f;
    D3DXVECTOR4 rideVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t hostPart = -1;
    float partTimer = 0.0f;
    float distanceSq = 25.0f, heightDiff = 0.0f, heightAbs = 0.0f;

    // Decision timers (the room writes the attack hold).
    float attackHold = 0.0f, volleyTimer = 60.0f, rangedCooldown = 0.0f;
    float hitStop = 0.0f;

    // Movement.
    D3DXVECTOR4 jumpVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    float gravity = kGravity;
    float wallTime = 0.0f, noWallTime = 0.0f;
    float fade = 1.0f, colorScale = 1.0f;
    std::int32_t moveWord = 1;
    // Frames since the ground was last found; the last ground's flags.
    float airTime = 0.0f;
    std::uint32_t surfaceFlags = 0;

    // Flags.
    std::int32_t introRequested = 0, introShown = 0;
    std::int32_t keepGunsA = 0, keepGunsB = 0;
    std::int32_t stringCounter = 0;
    std::int32_t randomStart = 0;
    std::int32_t defeated = 0;
    std::int32_t attacking = 0, inReaction = 0, launchA = 0, launchB = 0;
    // Raised when one of its hurt volumes took a hit this frame.
    std::int32_t hitThisFrame = 0;

    // Action words.
    float timer = 0.0f;
    std::int32_t stringHit = 0;
    std::int32_t counter = 0;
    float riseSpeed = 0.0f, riseTime = 0.0f;
    D3DXVECTOR4 dash{0.0f, 0.0f, 0.0f, 1.0f};
    std::int32_t repeat = 0, jabVariant = 0;
    std::int32_t rising = 0;
    float fallTimer = 0.0f;
    float deathTimer = 0.0f;
    float reactionTimer = 0.0f;
    D3DXVECTOR4 pullOffset{0.0f, 0.0f, 0.0f, 0.0f};
    std::int32_t pulling = 0;
    // The last hit: its direction (signed angle from the facing) and yaw.
    float hitAngle = 0.0f, hitYaw = 0.0f;
    std::int32_t hitKnown = 0;
    // The motion numbers played, newest last (tests read them).
    static constexpr int kTrace = 64;
    std::int32_t trace[kTrace] = {};
    std::int32_t traceCount = 0;
    std::int32_t lastMotion = -1;

    cGunSlot gunSlots[kGuns];
    cObjRef holder, guns[kGuns], costume, effectObject, stunMarker;
    std::uint32_t firstEntries[1] = {0};

private:
    friend class ObjActionTable<pl0041, kActions>;
    using Actions = ObjActionTable<pl0041, kActions>;
    static const Actions::Handler kCheck[kActions];
    static const Actions::Handler kExec[kActions];

    cGameObj* Ref(const cObjRef& r) const;
    // The motion of the number from "pl0043.dat" (with its sequence k when
    // k is 0 or more); 1 when the motion was found.
    int Play(int number, float blend, int seq = -1, float start = 0.0f, std::uint32_t playFlags = 0);
    int Step();
    void FaceStep();
    void FaceTarget(float rate, float limit);
    void FaceHost(float rate, float limit);
    void StringFrame(bool airborne);
    void StartPart(int number, int seq, std::int32_t nextStep, bool tested = true);
    bool WaitedTooLong();
    void ReleaseChildren();
    void TakeHurtHits();
    void Sound(int entry);

    // One Check an action: a Check without a body is its own empty handler.
    void CheckIdle();
    void CheckWalk();
    void CheckRecoil() {}
    void CheckFall();
    void CheckLand() {}
    void CheckAirMotion() {}
    void CheckJump();
    void CheckMotion020() {}
    void CheckSnapTurn();
    void CheckAlternate() {}
    void CheckString();
    void CheckDash() { CheckString(); }
    void CheckStringB() { CheckString(); }
    void CheckStringC() { CheckString(); }
    void CheckLauncher();
    void CheckStringD() { CheckString(); }
    void CheckVolley() {}
    void CheckFlinch() {}
    void CheckRideIdle() {}
    void CheckDazed() {}
    void CheckLightHit() {}
    void CheckDirectionalHit() {}
    void CheckLaunched();
    void CheckKnockedDown();
    void CheckSlideFall();
    void CheckCaught() {}
    void CheckDeath() {}

    void ExecIdle();
    void ExecWalk();
    void ExecRecoil();
    void ExecFall();
    void ExecLand();
    void ExecAirMotion();
    void ExecJump();
    void ExecMotion020();
    void ExecSnapTurn();
    void ExecAlternate();
    void ExecStringA();
    void ExecDash();
    void ExecStringB();
    void ExecStringC();
    void ExecLauncher();
    void ExecStringD();
    void ExecVolley();
    void ExecFlinch();
    void ExecRideIdle();
    void ExecDazed();
    void ExecLightHit();
    void ExecDirectionalHit();
    void ExecLaunched();
    void ExecKnockedDown();
    void ExecSlideFall();
    void ExecCaught();
    void ExecDeath();

    // The class's members, found once.
    cAtHit* seqVolumes_[kSeqVolumes] = {};
    cAtHit* bodyAttack_ = nullptr;
    cDmgWk* hurt_[kHurtVolumes] = {};
    cLookAtCtrl* lookAt_[kGuns] = {};
    cMeshCtrl* meshGroups_[4] = {};
    cColck* sweep_ = nullptr;
    cColck* ground_ = nullptr;
    cColck* wall_ = nullptr;
    cMotion* secondLayer_ = nullptr;
    cMotion* overlayLayer_ = nullptr;
};

pl0041* AsPl0041(cObj* object);
