#pragma once
// gm053c, room r520's spin pole: the player grabs it and spins; the spin's
// strength (the player's bar action 376, through the field-gimmick face)
// turns three geared bones and fills a gauge bone, with the room's loop
// effect, a loop cue and the pad's rumble, and pulls the camera in. A full
// gauge is done for the room; let go, the gauge drains and the gears turn
// back. Event commands charge, launch or reset it.
//
// Threads: the player's spin strength arrives through the command queue
// and is taken as the pole's Update starts.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cFieldGimmick.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cModelNode;

class gm053c : public cCatalogueObj<cGimmickObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    using Handler = void (gm053c::*)();
    static constexpr std::uint32_t kId = 0x5053c, kObjectId = kId;
    static constexpr std::uint32_t kRoomBank = 0xF520;
    static constexpr int kLoopEffect = 36, kLoopCue = 10, kGaugeBone = 4;
    static constexpr int kPrompt = 376;
    static constexpr float kFull = 4.5f, kLaunched = 400.0f;
    static constexpr float kGripStep = 0.05f, kFill = 0.02f, kDrain = 0.01f, kBackDrive = -0.2f;
    static constexpr int kActionCount = 5;
    enum : std::int32_t { kIdle = 0, kHeld = 1, kCharged = 2, kLaunch = 3, kReset = 4 };
    // The player's spin strength (the value: the float's bits).
    static constexpr std::int32_t kCmdSpinInput = 0x7f53;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;
    // 0 shown and charged, 1 shown and launching, 2 reset, 5 hidden.
    void SetSwitch(int value) override;
    void OnEventCommand(int value) { SetSwitch(value); }
    void ExecIdle() override;

    // The field-gimmick face: the player's bar action feeds the spin.
    cFieldGimmick* FieldGimmick() override { return this; }
    void SetDriveInput(float speed) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void SetSpinInput(float value) { SpinInput = value; }
    std::uint32_t IsDone() const { return Done; }
    float Gauge();
    bool IsPlayerHolding() const;

    // The player's bar-spin prompt (85) for the pole: the view's offer of
    // its action 376, in its box and while it is free.
    static void OfferPolePrompt(gm053c* pole);
    void SetupGears();
    void TurnGears(float drive);
    void PullCamera();
    void SpinStep();
    void StopLoop(float frames);

    void ExecIdleStep() { ExecIdle(); }
    void ExecHeld();
    void ExecCharged();
    void ExecLaunch();
    void ExecReset();

    // The landed room call under its first name.
    static int IsGearReady(const cObj* gimmick);

    float SpinInput = 0.0f;
    cModelNode* Gear1 = nullptr;
    float Gear1Rate = 0.0f;
    cModelNode* Gear2 = nullptr;
    float Gear2Rate = 0.0f;
    cModelNode* Gear3 = nullptr;
    float Gear3Rate = 0.0f;
    float Grip = 0.0f;
    std::uint32_t Held = 0;
    std::uint32_t Done = 0;
    std::uint32_t MainEffectOn = 0;
    float LaunchSpeed = 0.0f;
    std::uint32_t LoopOn = 0;
    std::uint32_t LoopCue = 0;
    // The last drive the gears turned by (tests).
    float drive = 0.0f;

    // The gauge bone's local X.
    void SetGauge(float x);
};
