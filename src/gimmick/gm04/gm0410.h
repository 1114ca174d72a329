#pragma once
// The great machine of room 0x400: a structure made of about thirty
// children on its bones (the controller ct0001, the wheels gm0411-gm0413,
// the cloths gm0418, the shell gm0419, the collision pieces gm0414,
// gm041a, gm041b, gm0417 and the sound source gm0621). It sways while idle
// and runs the rise, turn and settle motions, its root following their root
// tracks; the room's script drives it through the operations below.
//
// Children run after it (AttachToBone keeps the order), so its writes into
// them land before they run. A wheel reaches it only through the part
// effect hook (PlayPartEffect).
//
// Actions: 0 idle, 1 tilt, 2 rise, 3-5 nothing, 6 turn, 7 settle A,
// 8 settle B.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cCollider;
struct ObjSpawnInfo;

class gm0410 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50410;
    static constexpr std::uint32_t kIdController = 0x100001, kIdGm0411 = 0x50411, kIdGm0412 = 0x50412,
                                   kIdGm0413 = 0x50413, kIdGm0414 = 0x50414, kIdGm0417 = 0x50417,
                                   kIdGm0418 = 0x50418, kIdGm0419 = 0x50419, kIdGm041a = 0x5041a,
                                   kIdGm041b = 0x5041b, kIdGm0621 = 0x50621;
    enum eAction : std::int32_t {
        kActionIdle,
        kActionTilt,
        kActionRise,
        kActionThree,
        kActionFour,
        kActionFive,
        kActionTurn,
        kActionSettleA,
        kActionSettleB,
        kActionCount
    };
    static constexpr int kTiltBone = 17, kSpinBone = 80;
    static constexpr float kRestTilt = -0.2617994f, kTiltRate = -0.000872665f;
    static constexpr int kTiltFrames = 300, kRiseFrames = 60;
    static constexpr float kSwayStep = 0.6f, kSwayAmplitude = 0.07f, kSpinStep = 0.0017453292f;
    static constexpr float kTurnBlendStep = 0.01f, kTurnCueFrame = 50.0f, kTurnHalfFrame = 100.0f;
    // Effect keys.
    static constexpr int kKeyLoop = 0, kKeyRise = 1, kKeyTurn = 3, kKeyRiseB = 4, kKeyParts = 50;
    static constexpr float kFadeFrames = 30.0f;
    // The reach within which the wheels are flung: gm0412 always, gm0413 in
    // the rise and in the turn and settle.
    static constexpr float kReach12 = 25.0f, kReach13Rise = 15.0f, kReach13 = 10.0f;
    // gm041b's bit 51 is on while the player's centre z is at least this.
    static constexpr float kBridgeZ = -51.0f;
    static constexpr int kWheels12 = 6, kWheels13 = 4, kWheels11 = 4;
    // Init's collision parts: (part, on) in order.
    struct cPartSwitch {
        int part;
        int on;
    };
    static constexpr cPartSwitch kInitParts[] = {{78, 0}, {79, 0}, {70, 0}, {76, 0}, {74, 0}, {72, 0}, {73, 0},
                                                 {71, 0}, {77, 0}, {75, 1}, {74, 1}, {72, 1}, {79, 1}, {70, 1}};
    static constexpr int kMainParts[] = {74, 72, 79, 70};

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override {}
    void PostUpdate() override {}
    void Release() override;
    virtual void SetChildrenEnabled(int flag);
    void OnEventCommand(int n);
    // The numbered command of events and room scripts.
    void SetSwitch(int value) override { OnEventCommand(value); }

    // ---- the room script's operations
    void SetCollisionPart(int part, int on);
    void SetMainCollision(int on);
    void SetSwayPaused(int flag) { swayPaused = flag != 0 ? 1 : 0; }
    void StartRise() { StartIfNot(kActionRise); }
    void ForceRise() { SetAction(kModeNormal, kActionRise, 0, 0); }
    void StartTilt() { StartIfNot(kActionTilt); }
    void ResetTilt();
    void StartAction4() { StartIfNot(kActionFour); }
    void StartAction5() { StartIfNot(kActionFive); }
    void StartTurn();
    void StartSettleA() { StartIfNot(kActionSettleA); }
    void StartSettleB() { StartIfNot(kActionSettleB); }
    int IsSettling() const { return action == kActionSettleA ? 1 : 0; }
    int IsTurnPastHalf() const { return action == kActionSettleA || passedFrame100 != 0 ? 1 : 0; }
    void SetPushCollider(int on);
    void SetPart74Flags(int on);
    void ClearShellCollision(int flag);
    void SetShellAttr11(int on);
    // The gm0411 of set 1 numbered min(n, 3) stops; a negative n nothing.
    void StopWheel(int n);
    void SetLoopEffect(int on);
    void SetBridgeAttr(int on, int n);
    void PlayPartEffect(int n);
    void StopPartEffects();
    void StopAll();
    void ResetController();
    void StartDrift(const D3DXVECTOR4& max, const D3DXVECTOR4& min);

    // The sway step: the angle after one more frame, within [-360, 360].
    static float NextSwayAngle(float angle);
    // The wheel list of set 1 number n (null past the lists).
    cObj* Wheel11(int n) const { return n >= 0 && n < kWheels11 ? wheels11a[n].Get() : nullptr; }
    ObjSpawnInfo* Placement(int n) const;

    float swayAngle = 0.0f;
    std::int32_t swayPaused = 0;
    cCollider* pushCollider = nullptr;
    std::int32_t loopEffectOn = 0;
    cObjRef controller, part17, shell, part14, clothA, clothB, shellCollision, bridge;
    cObjRef wheels12[kWheels12], wheels13[kWheels13], wheels11a[kWheels11], wheels11b[kWheels11];
    cObjRef soundSource;
    std::int32_t restoreRotation = 0;
    D3DXVECTOR4 driftMax{}, driftMin{}, driftPoints[3] = {};
    float driftT = 0.0f;
    std::int32_t driftActive = 0;
    std::int32_t childrenCreated = 0;
    std::int32_t passedFrame100 = 0;
    // Written by the room's script: 1 holds the rotation at zero; 1 turns
    // both cloths off.
    std::int32_t level = 0;
    std::int32_t clothOff = 0;
    D3DXVECTOR4 targetRotation{}, targetPosition{}, savedRotation{}, savedPosition{}, heldRotation{};
    std::int32_t counter = 0;
    float tiltRate = 0.0f;
    float blend = 0.0f;
    D3DXVECTOR4 riseStepPosition{}, riseStepRotation{};
    // The motion frame of the last turn step (the cue at frame 50).
    float lastTurnFrame = 0.0f;
    // Children that could not be made (logged once).
    std::int32_t failedChildren = 0;

private:
    void StartIfNot(int a);
    // A child made from the record and attached to the bone (-1: none).
    cObj* MakeChild(cObjRef& slot, std::uint32_t id, const ObjSpawnInfo& spawn, int bone);
    template <typename F>
    void EachChild(F&& f);
    // One frame of the motion at the time scale, the root from its tracks.
    int FollowRoot();
    void RootTracks(D3DXVECTOR4* rotation, D3DXVECTOR4* position);
    void PlayEffect(int effect, int key);
    void FlingNearWheels(float reach13);
    void UpdateDrift();
    void UpdateSway();
    void UpdateController();
    void CueSoundSource(int cue);
    // Sway and drift held, the settle motion and its cue.
    void StartSettleMotion(int motionNumber, int cue);
    void ExecIdle();
    void ExecTilt();
    void ExecRise();
    void ExecNone() {}
    void ExecTurn();
    void ExecSettleA();
    void ExecSettleB();
};
