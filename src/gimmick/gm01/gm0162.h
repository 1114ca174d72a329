#pragma once
// The crushing press gm0162 (room 0x130): its motion carries three faces on
// bone 1 through space; a player within 1.5 of a live face dies, em0070s
// there are queued their scripted death. Signals: 0 stop, 1 press, 2 and 3
// sweep, 10 a late slow press, 11 the difficulty's start speed, 20 a late
// sweep.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0162 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50162;
    enum eAction : int { kStop = 0, kPress = 1, kPressedIdle = 2, kSweep = 3, kSweptIdle = 4, kActionCount = 5 };
    enum eFace : int { kFaceA = 0, kFaceB = 1, kFaceC = 2, kFaceCount = 3 };
    static constexpr float kCrushRadius = 1.5f, kEnemyDrop = 2.0f;
    static constexpr float kPressStopFrame = 182.5f, kFaceAEndFrame = 180.0f, kRumbleFrame = 180.0f;
    static constexpr float kFastPressFrame = 55.0f, kFastSweepFrame = 66.0f, kFastSweepSpeed = 0.06f;
    static constexpr float kStartSpeedHigh = 0.13f, kStartSpeedLow = 0.026f;
    static constexpr std::uint32_t kEm0070 = 0x20070;
    static constexpr int kEnemySet = 2, kCrushedEnemies = 3;
    static constexpr int kNoTestWord = 2;
    static constexpr std::uint32_t kNoTestBit = 0x80000000u;
    static constexpr int kTimeChannel = 3, kHitPoints = 99999;

    int Init() override;
    void Release() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // The one-word command of room scripts and cut-scene events.
    void SetSwitch(int value) override { OnSignal(value); }
    void OnSignal(int value);
    // The difficulty's start speed: 0.026 at difficulty 0-1, else 0.13.
    void SetStartSpeed();
    void SetStartSpeedTo(float speed);

    // Corners in bone 1's space.
    D3DXVECTOR4 face[kFaceCount][4] = {
        {{0, 30, 6, 1}, {0, 30, -6, 1}, {0, 0, 6, 1}, {0, 0, -6, 1}},
        {{0, 20, 15, 1}, {0, 20, -15, 1}, {0, 0, 15, 1}, {0, 0, -15, 1}},
        {{0, 15, 30, 1}, {0, 15, -30, 1}, {-50, 15, 30, 1}, {-50, 15, -30, 1}}};
    std::uint32_t loopOn = 0;
    // The motion the last signal chose (null: none).
    const char* motionName = nullptr;
    std::uint32_t loopEffect = 0;
    float stopFrame = kPressStopFrame;
    std::uint32_t done = 0;
    std::uint32_t rumbleDone = 0;
    std::uint32_t fastStart = 0;
    float fastStartSpeed = kStartSpeedHigh;
    std::int32_t rumbleCounter = 0;

    // 1 when the crush test of `f` killed or marked something this frame.
    int CrushTest(int f);

private:
    void ActStop();
    void ActPress();
    void ActPressedIdle();
    void ActSweep();
    void ActSweptIdle();
    void EnterIdle();
    // Loop start, then the chosen motion from 0 at 1, or with a fast start
    // from `fastFrame` at `fastSpeed`.
    void StartMotion(float fastFrame, float fastSpeed);
    void LoopStart();
    void LoopStop();
    int PlayChosen(float start, float speed);
    D3DXVECTOR4 Bone1Position();
};

namespace r130 {

// Room 0x130's passage once the press is down: collision parameter (1, 5)
// of room 0x130 and display parameter (1, 2) of room 0x133.
void SetRoomParams();

} // namespace r130
