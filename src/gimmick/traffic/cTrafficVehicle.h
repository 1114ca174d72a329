#pragma once
// The highway's road vehicle (gm0550 truck, gm0554-gm0556; gm0307 and gm030d
// get the plain set-up). It drives its own route carrier along the road,
// follows a leader, wrecks, falls and jackknifes (five actions). A truck
// carries up to twelve crates: a rider's launch from another worker queues
// ThrowCrates for the vehicle's next Update and is answered from the crate
// count. Riders standing on it read it as their carrier.

#include "gimmick/base/cGimmickObj.h"
#include "gimmick/cCarrierSlots.h"
#include "gimmick/gm05/cRiderCarrier.h"
#include "model/cMotion.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAddMotion;
class cAtHit;
class bm0301;
class cObjHit;
class cDmgWk;

class cTrafficVehicle : public cCatalogueObj<cGimmickObj>, public cCarrierSlots, public cRiderCarrier {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kGm0550 = 0x50550, kGm0554 = 0x50554, kGm0555 = 0x50555, kGm0556 = 0x50556;
    enum eAction : std::int32_t { kDrive, kFollow, kWreck, kFall, kJackknife, kActions };
    static constexpr int kCrates = 12;
    static constexpr int kMaxHp = 200;
    static constexpr int kTypeDestroy = 410;
    static constexpr std::int32_t kCmdThrowCrates = 0x7f30;

    int Init() override;
    // The route carrier (et00a0) every vehicle drives on.
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override;
    // In the highway's battle the collision off while the player rides (on
    // otherwise); the attack volumes of the frame (front, side, jackknife).
    void PostUpdate() override;
    void Release() override;
    void EventUpdate() override;
    // The skinning palettes of the id's event (3, 115, 48) while it plays.
    void OnEventBegin(int mode) override;
    void OnEventEnd(int mode) override;
    // Flag 0x80 and flag 1, on the vehicle, its trailer and attachments.
    void Disable() override;
    void Enable() override;
    void Activate() override;
    void Deactivate() override;
    // The collision flag (on: the mesh off), on the trailer too.
    void MeshOn() override;
    void MeshOff() override;
    // gm0556: a bm0301 dropped from bone 1, 3 behind, with effect 15.
    void DropCrate();

    // ---- effects and sounds
    // Effect 5 of the bank on the vehicle (the room's engine run).
    void StartEngineEffect();
    void StopEngineEffect();
    // Within 150 of the player effects 0 and 10 (11 in the battle phase)
    // start once; beyond they end.
    void NearPlayerEffects();
    // The wheel angle from the speed, then the wheel bones of the id.
    void SpinWheels();
    // The attack volumes by index (0 front, 1 side, 2 jackknife).
    cAtHit* AttackVolume(int n) const;
    // The truck's body capsule (active in the highway's ride).
    cObjHit* BodyCapsule() const;

    // ---- the route
    void SetRoute(std::int32_t type, std::int32_t lane, float startFrame, float speed, float laneScale);
    void FollowLeader(cTrafficVehicle* leader, float offset);
    // The partners of a same-direction vehicle slower than 1: gm0511 or
    // gm0510 on a gm0555 of roles 2-4 or 1, an em0000 rider and the crates
    // on a gm0550 without trailer.
    void AddPartners();
    cObj* MakePartner(std::uint32_t id, std::uint32_t role, std::uint32_t placement, std::int32_t texture);
    // A jackknife-capable truck within 270 of the player jackknifes.
    void TryJackknife();
    // The trailer body if any, else the vehicle.
    cObj* GetMainBody();
    // 0: riders done; 1: wanted; 2: wanted at difficulty 2 or more.
    void SetRiderMode(int mode);
    // The carrier's road frame (in the same-direction road's frames).
    float GetRouteFrame() const { return routeFrame; }
    void SetRouteFrame(float frame) { routeFrame = frame; }
    // Frames of the road loop (0: no road).
    float routeFrames = 0.0f;

    // ---- hits
    // The volume's hit of this frame into hit points and the action.
    void TakeHit(cDmgWk& volume);
    // The probe ahead met geometry (the room's ride phase): destroyed.
    void TestCrash(int probeHit);
    // The probe 0-5 ahead at height 1 (the room's ride phase, no event).
    void TestCrash();
    // The additive jolt of a survivable hit (none for gm0550).
    void Bump();
    const char* BumpMotion() const;
    const char* DestroyedMotion() const;
    // Destroyed outright: the wreck from its step 2.
    void Destroy();

    // ---- crates
    // Loads count slots (a bm0301 on bone 2 in each, skipped when it is not
    // made); throws up to n of the crates (the count thrown), each with 0.8
    // of the vehicle's level velocity turned by up to 15 degrees. The count
    // others read is the crates in their slots (retired ones leave them).
    void LoadCrates(int count);
    int ThrowCrates(int n);
    void CountCrates();
    int HasCrates() const { return crateCount.load(std::memory_order_acquire) > 0 ? 1 : 0; }
    int CarriedCount() const override { return crateCount.load(std::memory_order_acquire); }
    int LaunchCarried(int count) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // ---- riders
    int KnockOffWord() const override { return knockedOff; }
    D3DXVECTOR4 MoveVector() const override { return velocity; }
    float TrackPosition() const override { return routeFrame; }
    std::int32_t TrackWord() const override { return routeType; }
    std::int32_t ControllerWord() const override { return 0; }
    std::int32_t EnemyRecordWord() const override { return 0; }

    // ---- the actions
    void ExecDrive();
    void ExecFollow();
    void ExecWreck();
    void ExecFall();
    void ExecJackknife();

    // ---- the tables (pure)
    // The lane's sideways offset.
    static float LaneOffsetX(std::int32_t lane);
    // The follower's next speed toward target (leader frame + offset) on a
    // loop of n frames.
    static float FollowSpeed(float speed, float leaderSpeed, float target, float own, float n, float timeScale);
    struct WheelRow {
        std::uint32_t id;
        int firstBone, lastBone;
        float circumference; // per unit of scale, in pi
        int doubled;         // bone angle = 2 x wheel angle
    };
    static const WheelRow* Wheels(std::uint32_t id);
    // The wheel angle after a frame at speed (wrapped to [-pi, pi]).
    static float SpinWheelAngle(float angle, float speed, float scaleY, float circumference, float timeScale);
    // The steering weight after a frame whose yaw changed by yawChange:
    // toward +1 or -1 beyond 0.2 degrees a frame, else back toward 0.
    static float SteerWeight(float weight, float yawChange, float timeScale);
    // The crate drop's restart by difficulty.
    static float CrateTimerFor(int difficulty);
    // The wreck's swerve of the lane offset (outward 0.1, clamped to 17).
    static float SwerveStep(float x);
    // The front attack's type and power: the oncoming stream's rams kill.
    struct AttackKind {
        int type, power;
    };
    static AttackKind FrontAttack(int oncoming) { return oncoming != 0 ? AttackKind{394, 99999} : AttackKind{393, 0}; }
    // Velocity of a move over the time scale; the last at a scale of 0 or
    // not finite.
    static D3DXVECTOR4 VelocityOf(const D3DXVECTOR4& move, float timeScale, const D3DXVECTOR4& last);

    bool IsTruck() const { return objId == kGm0550; }
    cDmgWk* DamageVolume() const;

    D3DXVECTOR4 laneOffset{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 lastPosition{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef carrier, trailer, companion;
    cObjRef partners[3];
    cObjRef leader;
    float leaderOffset = 0.0f;
    float laneScale = 1.0f;
    cObjRef crates[kCrates];
    cObjRef attachments[4];
    std::atomic<int> crateCount{0};
    std::int32_t routeType = 0, lane = 0;
    float startFrame = 0.0f, speed = 0.0f, routeFrame = 0.0f;
    std::int32_t hitOnce = 0, readyCountdown = 0, ready = 0, ridersDone = 0;
    std::int32_t frontAttack = 0, playerMayDestroy = 0, battlePhase = 0, jackknifeAttack = 0;
    std::int32_t jackknifeCapable = 0, jackknifeByProximity = 0;
    float jackknifeAngle = 0.0f, wheelAngle = 0.0f, fallSpeed = 0.0f, timer = 0.0f, crateTimer = 0.0f;
    float soundDelay = 0.0f;
    std::int32_t soundDone = 1;
    std::int32_t oncoming = 0, reportHits = 0, knockedOff = 0;
    float airborne = 0.0f;
    std::int32_t nearEffects = 0;
    std::int32_t bumpPlaying = 0;
    cMotion::Layer* steerA = nullptr;
    cMotion::Layer* steerB = nullptr;
    float steerWeight = 0.0f, lastYaw = 0.0f;
    std::uint32_t engineSound = 0;
    // The last additive motion started (tests).
    const char* lastBump = nullptr;
    const char* lastMotion = nullptr;

    // The lane offset through the carrier's bone 2, turned toward the point
    // 100 ahead along its bone 0 (at once, or at 0.3 by up to pi/6).
    void SteerToRoad(bool instant = false);
    // Vertical probe 1.5 up and down: y eased to the ground, up axis toward
    // its normal; the frames without ground counted.
    void AlignToGround();
    // The same probe; on a hit the position is the ground point (1).
    int SnapDown();
    // The destroyed motion and the common part of a destruction.
    void DestroyCommon();
    // Plays a motion of the carrier's pack on the vehicle (null or absent:
    // none, and the motion counts as ended).
    void PlayVehicleMotion(const char* path);
    // One frame of the vehicle's motion (an ended one holds its last pose)
    // and of the bump on it at the time scale; 1 once the motion ended (or
    // with none).
    int StepVehicleMotion();

    // Step 0 of driving and following: the drive motion and the steering,
    // effect 1, the carrier at the start frame, the lane, the engine cue.
    void StartDriving();
    // The two steering layers at weight 0, and their weights from the turn.
    void StartSteering();
    void Steer();
    // The cue 30 frames after the destruction (once).
    void DelayedCue();
    // In room 0x300 in the phase (HighwayPhases bit).
    static bool HighwayPhaseIs(std::uint32_t bit);
    // Outside room 0x300, or in its road fight.
    static bool OffRoadOrFight();

private:
    // The operation on the trailer and the attachments.
    void EachChild(void (cObj::*op)());
    // The crate let go with 0.8 of the level velocity, turned by 0-15
    // degrees (negative: the other way).
    void LaunchCrate(bm0301& crate, bool negative);
    // The carrier put on the route type at the frame.
    void PlaceCarrier(float frame);
    void Advance();
    int motionEnded = 1;
};
