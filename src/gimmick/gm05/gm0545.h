#pragma once
// gm0545, room r520's set piece that plays two motions of em0102 from its
// own pack, scaled 2.5. Placement variant 0 catches the player: it snaps
// onto them, slows the world at sequence flag 6, holds them in the caught
// death at flag 2 and starts the game over at the motion's end. Variant 1
// stands on a circle of radius 54 about the origin on the player's side,
// faces them, throws a shot at each flag 6 and goes 121 frames after its
// motion ends. Nothing runs while the world is paused (GameFlags word 6
// bit 0x20000000).
//
// Threads: what it asks of the player goes through the player's queue.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0545 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    using Handler = void (gm0545::*)();
    static constexpr std::uint32_t kId = 0x50545, kObjectId = kId;
    static constexpr int kActionCount = 2;
    enum : std::int32_t { kCatch = 0, kThrow = 1 };
    static constexpr float kScale = 2.5f;
    static constexpr float kFollowFrames = 15.0f;
    static constexpr float kRadius = 54.0f, kLowest = 797.3f;
    static constexpr float kThrowStart = 247.0f;
    static constexpr int kSlowFlag = 6, kCaughtFlag = 2, kThrowFlag = 6;
    static constexpr int kCaughtValue = 8;
    static constexpr int kShotType = 16, kHandBone = 7, kTargetBone = 2;
    static constexpr int kTimeChannel = 2;
    // GameFlags: word 6's pause, word 2's catch.
    static constexpr std::uint32_t kPaused = 0x20000000u;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void CheckNone() {}
    void ExecCatch();
    void ExecThrow();
    // A shot at the player from the hand bone (nothing without the player,
    // the bone or the player's bone 2); 1 when thrown.
    int Throw();

    float Timer = 0.0f;
    float Timer3 = 0.0f;
    // The value the caught death stored, and whether it was asked.
    std::int32_t caughtValue = 0;
    std::int32_t caught = 0;
    // Shots thrown (tests).
    std::int32_t shots = 0;

private:
    int PlayNamed(const char* motion, const char* sequence, float start, std::uint32_t flags);
    void FaceAwayFromOrigin();
};
