#pragma once
// What the movement actions say they are doing this frame: raised by the
// exec handlers at their start, read by the update, the post-update, the
// camera, room scripts and other actions, cleared with the frame words.

#include <cstdint>

struct cPlayerMoveFlags {
    // The neutral markers of the idle action (and of the stances that stand
    // in for it).
    void RaiseIdle() { idle = mFlagPlainIdle = mNeutralMove = mFlagFreeMove = mFlagMarkB = mFlagIdleExtra = cameraFree = 1; }
    std::int32_t mNeutralMove = 0;
    std::int32_t idle = 0;
    std::int32_t mFlagPlainIdle = 0;
    std::int32_t mFlagStanceIdle = 0;
    std::int32_t mFlagFreeMove = 0;
    std::int32_t mFlagMarkB = 0;
    std::int32_t mFlagAimPose = 0;
    std::int32_t mSlotAimSet = 0;
    std::int32_t mFlagSlotAimPost = 0;
    std::int32_t mFlagMoving = 0;
    std::int32_t walk = 0;
    std::int32_t mFlagRun = 0;
    std::int32_t mFlagStrafe = 0;
    std::int32_t mFlagAirborne = 0;
    std::int32_t mFlagAirJump = 0;
    std::int32_t mFlagAirShoot = 0;
    std::int32_t mFlagSurface = 0;
    std::int32_t mGait = 0;
    std::int32_t mArmAimA = 0;
    std::int32_t mArmAimB = 0;
    std::int32_t mFlagIdleLoop = 0;
    std::int32_t mFlagIdleExtra = 0;
    std::int32_t cameraFree = 0;
    std::int32_t mFootAimActive = 0;
    std::int32_t mFlagAttackMove = 0;
    std::int32_t mFlagLeapB = 0;
    std::int32_t mFlagDiveActive = 0;
    std::int32_t mFlagSkateGlide = 0;
    std::int32_t mFlagSkateStep = 0;
    std::int32_t mFlagAltPose = 0;
    std::int32_t mFlagWeaponShow = 0;
    std::int32_t mRunStalled = 0;
    std::int32_t mRideEm0603Flag = 0;
    // The leap holds the collision response for the frame.
    std::int32_t mGroundSkip = 0;
};
