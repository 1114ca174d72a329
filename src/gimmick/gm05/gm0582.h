#pragma once
// The sliding double door: its two leaves (bones 1 and 2) slide apart
// along their local x while the player is within reach and back when it
// leaves, easing in and out and settling with a small bounce. Its cue 0
// plays as it opens, cue 2 as it closes. Actions 0 closed, 1 open, 2
// opening, 3 closing; other numbers run nothing.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cModelNode;

class gm0582 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50582;
    enum eAction : std::int32_t { kClosed, kOpen, kOpening, kClosing, kActionCount };
    static constexpr float kOpenX = 3.2f;
    static constexpr float kStartSpeed = 0.0025f, kIdleSpeed = 0.08f, kMinSpeed = 0.02f;
    static constexpr float kSpeedUp = 0.001f, kSlowDown = 0.003f;
    // Where the opening stops speeding up and the closing starts slowing.
    static constexpr float kOpenEaseAt = 2.24f, kCloseEaseAt = 0.96f;
    static constexpr float kSettleFrames = 40.0f, kSettleDepth = 0.08f, kSettleStepDegrees = 4.5f;
    static constexpr float kReach = 10.0f;
    // In room 0x520 the player's centre must stand between these heights.
    static constexpr int kTowerRoom = 0x520;
    static constexpr float kTowerLow = 418.0f, kTowerHigh = 432.0f;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    int IsPlayerInReach();
    // Leaf A's slide from its pose at Init (0 shut, 3.2 open); leaf B
    // mirrors it.
    float LeafAX() const { return slide; }

    void ExecClosed();
    void ExecOpen();
    void ExecOpening();
    void ExecClosing();

    cModelNode* LeafA = nullptr;
    cModelNode* LeafB = nullptr;
    float leafABase = 0.0f, leafBBase = 0.0f;
    float slide = 0.0f;
    float SlideSpeed = kIdleSpeed;
    float SettleTime = 0.0f;
    std::uint32_t DoorCue = 0;

private:
    void Enter(std::int32_t next);
    void StartCue(int cue);
    void StopCue(float frames);
    // Leaf A at slide a, leaf B at its mirror, within the slide.
    void PlaceLeaves(float a);
};
