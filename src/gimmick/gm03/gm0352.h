#pragma once
// The circling platform gm0352: it waits 600 frames, then circles (radius
// 13 reached over 120 frames, a turn in 480); the room script can pause
// it, move it away to a fixed place or park it there. Its effect ends the
// first time the player lands on it.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0352 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50352;
    static constexpr float kWaitFrames = 600.0f;
    static constexpr float kTurnFrames = 480.0f;
    static constexpr float kRampFrames = 120.0f;
    static constexpr float kRadius = 13.0f;
    static constexpr float kMoveFrames = 180.0f;
    static constexpr int kClearMesh = 10;
    enum eAction : std::int32_t { kActWait = 0, kActCircle, kActSpare, kActMoveAway, kActParked, kActionCount };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}
    void UpdateFade() override;

    // Room-script entry points.
    void StartAction2() { SetAction(kModeNormal, kActSpare, 0, 0); }
    void StartMoveAway() { SetAction(kModeNormal, kActMoveAway, 0, 0); }
    void Park() { SetAction(kModeNormal, kActParked, 0, 0); }
    void PauseCircle() { paused = 1; }
    void EndEffectOnLanding();

    D3DXVECTOR4 base{0.0f, 0.0f, 0.0f, 1.0f};
    float timer = 0.0f;
    std::int32_t paused = 0;
    float ramp = 0.0f;
    std::int32_t effectRunning = 0;

private:
    void ExecWait();
    void ExecCircle();
    void ExecSpare() {}
    void ExecMoveAway();
    void ExecParked();
};
