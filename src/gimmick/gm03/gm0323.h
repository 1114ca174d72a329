#pragma once
// gm0323, the crank the player grabs (its handle spin, 375) and turns with
// the stick. It rides what it turns: a gm0322 turntable, stepped between
// its two angles, or a gm0333 bridge, whose bone 1 it turns. Nothing works
// before its four slots are filled (their parts report through its queue,
// gimmick/gm01/gm01bc.h); each filled slot lights an effect. Its gears
// (gm0324, gm0326, gm0327) follow its motion.
//
// Steps of its operation: 0 offer the grab, 1-2 the grab motion, 3 start,
// 4 turning, 5 finish, 6 settle, 7 cool-down. What it asks of its parent
// goes through the parent's queue (taken at the parent's next Update); what
// it asks of the player through the player's view.

#include "gimmick/FieldGimmicks.h"
#include "gimmick/base/cGimmickObj.h"

#include <cstdint>

class cObjHit;

class gm0323 : public cFieldGimmickObj<cGimmickObj> {
public:
    using cFieldGimmickObj<cGimmickObj>::cFieldGimmickObj;
    static constexpr std::uint32_t kId = 0x50323, kIdTurntable = 0x50322, kIdBridge = 0x50333;
    static constexpr int kSlots = 4;
    enum eStep : std::int32_t {
        kStepOffer,
        kStepGrab,
        kStepGrabWait,
        kStepStart,
        kStepTurning,
        kStepFinish,
        kStepSettle,
        kStepCoolDown
    };
    static constexpr float kPi = 3.14159265f;
    static constexpr float kSensitivity = 1.1e-4f;
    static constexpr float kDamping = 0.97f, kTurntableDamping = 0.955f;
    static constexpr float kLowerLimit = -1.0f, kBridgeLowerLimit = -5.0f;
    static constexpr float kReturnStep = 0.003f, kReturnStepFar = 0.007f;
    static constexpr float kCoolDownFrames = 100.0f;
    static constexpr float kNearRange = 50.0f;
    static constexpr float kBodyWeight = 1000000.0f;
    static constexpr std::int32_t kCrankWord = 100;
    // The player's turn input above this: no input this frame.
    static constexpr float kNoInput = 1.0f;

    int Init() override;
    void PreUpdate() override { ClearLastHit(); }
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The slots (indexes compare unsigned: 4 and -1 do nothing).
    void SetSlotValue(int i, int v);
    void EnableSlot(int i);
    void SetSlotPoints(int i, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation);
    int AllSlotsFilled() const;
    int AllSlotsEnabled() const;

    // Room scripts.
    int IsTurning() const { return turning; }
    int IsLockedOpen() const { return openFlag != 0 && turn != 0.0f ? 1 : 0; }
    void LockOpen();
    void Unlock();
    // The gears.
    int IsSettling() const { return step == kStepSettle || step == kStepCoolDown ? 1 : 0; }
    float GetGearFrame(float length) const;
    float GetGearFrameSmooth(float length) const;

    int IsPlayerNear() const;
    void StartEffect5();
    void PlayWheelMotion(int kind, float frame);
    int IsPlayerOperating() const;
    // The attach parent when its id is `id`, else null.
    cGameObj* FindParent(std::uint32_t id) const;
    // The bridge's angle from a turn, wrapped into [-2pi, 2pi); a non-finite
    // angle keeps the last.
    void SetLinkedAngle(float angle);

    void Operate();
    // 1 once the turn is over (at once without a player).
    int TurnStep();
    void UpdateSlotEffects();
    void SyncParentAttrs();
    // The grab prompt while the player stands in the box |x| <= 1.7,
    // |y| <= 2, 0 <= z <= 3 of the crank's root-bone space.
    void PlayerGrabPrompt();

    float turn = 0.0f;
    std::int32_t frameCount = 0;
    float frameTotal = 0.0f;
    float turnTime = 0.0f;
    std::int32_t locked = 0;
    std::int32_t soundFlag = 0;
    std::int32_t turning = 0;
    float momentum = 0.0f;
    std::int32_t openFlag = 0;
    float anglePerTurn = kPi;
    float linkedBase = 0.0f;
    float linkedStart = 0.0f;
    float linkedAngle = 0.0f;
    std::int32_t startTaken = 0;
    float sensitivity = kSensitivity;
    std::int32_t rangeCheck = 0;
    float previousTurn = 0.0f;
    std::int32_t stopSound = 0;
    std::int32_t slotsReady = 1;
    std::int32_t firstLight = 1;
    std::int32_t endRequest = 0;
    float lowerLimit = kLowerLimit;
    float level = 0.0f;
    std::int32_t released = 0;
    std::int32_t finishVibration = 0;
    float coolDown = 0.0f;
    float damping = kDamping;
    std::int32_t idleEffectOn = 0;
    // Ours: the room's reports of a turn finished away from 0 (its stopped
    // and completed words), raised at the finish.
    std::int32_t stoppedWord = 0;
    std::int32_t completedWord = 0;
    std::int32_t hasPart = 0;
    std::int32_t slotValue[kSlots] = {};
    std::int32_t slotLast[kSlots] = {1, 1, 1, 1};
    std::int32_t slotEnabled[kSlots] = {};
    D3DXVECTOR4 slotPosition[kSlots] = {};
    D3DXVECTOR4 slotRotation[kSlots] = {};

private:
    cObjHit* Body() const;
    int Vibration(int bridge, int other) const;
    void TurnSounds();
};
