#pragma once
// gm052f, the invisible surface that rises after the player through room
// r520's climb: it hurries while the player is far above and eases off
// close under them, carries an attack box, rumbles the pad the nearer it
// gets, asks the game camera for mode 43, then 44 high up, and kills a
// player who falls more than 7 below it. It stops above 1300.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

// The tuning the hazard reads every frame.
struct RisingHazardParams {
    float cameraHeight = 1190.0f;
    float startSpeed = 0.55f;
    float accel = 0.006f;
    float slowSpeed = 0.26f;
    float fastSpeed = 0.55f;
    float heightOffset = -0.5f;
};

class gm052f : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5052f;
    static constexpr float kTop = 1300.0f;
    static constexpr float kKillDepth = 7.0f;
    static constexpr float kRumbleRange = 60.0f;
    static constexpr int kAttackType = 386, kAttackPower = 100;
    static constexpr int kModeLow = 43, kModeHigh = 44;
    // GameFlags word 2: the script holds control.
    static constexpr std::uint32_t kScriptControl = 0x80000000u;
    enum : std::int32_t { kIdle = 0, kRise = 1 };

    static RisingHazardParams& Params();

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // 0 stops it, 1 starts it (again from its height at the start speed).
    void SetSwitch(int value) override;
    void OnEventCommand(int value) { SetSwitch(value); }

    void ExecRise();
    float RiseSpeed();
    cAtHit* Attack() const;

    std::int32_t cameraMode = kModeLow;
    float riseSpeed = 0.0f;
    std::uint32_t loopSound = 0;
    // The kill given and not yet ended (the player back above the line, or
    // a restart): a death counts once.
    std::int32_t killed = 0;

private:
    void Stop();
    // Its key-0 effect killed and its loop stopped.
    void EndRise();
};
