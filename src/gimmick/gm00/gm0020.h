#pragma once
// gm0020: the rocket the player climbs onto, rides and launches. Idle, it
// offers the mount (prompt 89, action 385) to a player standing upright on
// its spot; mounted, it follows the player and drives its engine loop by
// the level the player's pushes raise; launched, it corkscrews until its
// look-ahead meets a wall, its attack touches something or 150 frames
// pass, and explodes; left by the player, it explodes 30 frames later.
// While the player's field action aims at it, it glows.
//
// Actions: 0 idle, 1 ride, 2 fly, 3 dismount explosion.

#include "obj/ObjWaitWatch.h"
#include "obj/cFieldGimmick.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cColck;

class gm0020 : public cCatalogueObj<cGameObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x50020;
    enum eAction : int { kActionIdle = 0, kActionRide = 1, kActionFly = 2, kActionDismount = 3, kActionCount = 4 };
    static constexpr int kOfferedAction = 385;
    static constexpr int kAttackType = 269, kAttackPower = 1500;
    static constexpr float kFlightRadius = 3.0f, kBlastRadius = 6.0f;
    static constexpr float kFlightFrames = 150.0f, kDismountFrames = 30.0f, kAfterBlast = 30.0f,
                           kDeactivateAt = 25.0f, kEngineStart = 55.0f;
    static constexpr float kEngineStep = 0.1f, kLookAhead = 5.0f;
    static constexpr int kCueMount = 0, kCueLaunch = 2, kCueBlast = 3, kCueEngine = 10;

    int Init() override;
    void CreateChildren() override { SetMeshFlag10(1); }
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override {}

    // The player's commands (385, 386): the stick's push this frame is the
    // engine request; its field action's aim the highlight.
    cFieldGimmick* FieldGimmick() override { return this; }
    void SetMoveRequest() override;
    void SetPoleHighlight() override;
    // Takes the queued player words (Update does it first).
    void TakeCommands();
    void ApplyCommand(std::int32_t command, std::int32_t value);

    // The player accepts the mount / launches the rocket.
    void Mount() { SetAction(kModeNormal, kActionRide, 0, 0); }
    void Launch() { SetAction(kModeNormal, kActionFly, 0, 0); }
    // The player stands on the mount spot.
    bool PlayerOnMountSpot();

    cAtHit* Attack() const;
    cColck* Query() const;

    std::uint32_t reservedWord = 0;
    float glowPhase = 0.0f;
    float countdown = 0.0f;
    float engineLevel = 0.0f;
    std::uint32_t engineSound = 0;
    // Set in each frame the player pushes (drained from the queue).
    std::int32_t engineRequest = 0;
    std::int32_t highlight = 0;
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    float brightness = 1.0f;
    // Blasts, probes made and skipped (tests and the log).
    std::int32_t blasts = 0, probes = 0, probesSkipped = 0;
    std::int32_t lastCue = -1;
    cObjWaitWatch countdownWatch;

private:
    void PlayCue(int cue);
    std::uint32_t PlayLoop(int cue);
    void StopEngine();
    D3DXVECTOR4 BonePoint(bool* found = nullptr);
    void Blast(std::uint32_t bank, int effect);
    // One frame of the time-scaled countdown, watched for time scale 0.
    void CountDownScaled();

    void ActIdle();
    void ActRide();
    void ActFly();
    void ActDismount();
};
