#pragma once
// What the movement actions say they are doing this frame: raised by the
// exec handlers at their start, read by the update, the post-update, the
// camera, room scripts and other actions, cleared with the frame words.

#include <cstdint>

struct cPlayerMoveFlags {
    std::int32_t mNeutralMove = 0;
    std::int32_t idle = 0;
    std::int32_t plainIdle = 0;
    std::int32_t stanceIdle = 0;
    std::int32_t freeMove = 0;
    std::int32_t markB = 0;
    std::int32_t aimPose = 0;
    std::int32_t mSlotAimSet = 0;
    std::int32_t slotAimPost = 0;
    std::int32_t moving = 0;
    std::int32_t walk = 0;
    std::int32_t run = 0;
    std::int32_t strafe = 0;
    std::int32_t airborne = 0;
    std::int32_t airJump = 0;
    std::int32_t airShoot = 0;
    std::int32_t surface = 0;
    std::int32_t mGait = 0;
    std::int32_t mArmAimA = 0;
    std::int32_t mArmAimB = 0;
    std::int32_t idleLoop = 0;
    std::int32_t idleExtra = 0;
    std::int32_t cameraFree = 0;
    std::int32_t mFootAimActive = 0;
    std::int32_t attackMove = 0;
    std::int32_t leapB = 0;
    std::int32_t diveActive = 0;
    std::int32_t skateGlide = 0;
    std::int32_t skateStep = 0;
    std::int32_t altPose = 0;
    std::int32_t weaponShow = 0;
    std::int32_t mRunStalled = 0;
    std::int32_t rideEm0603 = 0;
    // The leap holds the collision response for the frame.
    std::int32_t mGroundSkip = 0;
};
