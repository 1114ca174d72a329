#pragma once
// The left stick turned into a world direction relative to the camera, and
// its gestures: pushed, full, flicks, back and repeat flicks, spins. The
// player feeds it once per frame (basis first, then the axes); movement and
// attack actions read the words. Gesture timers count unscaled frames.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cPlayerStick {
public:
    static constexpr float kPushed = 90000.0f;  // 300 on the 0-1000 scale
    static constexpr float kFull = 640000.0f;   // 800
    static constexpr int kSectors = 8;
    static constexpr float kSectorFrames = 22.0f;
    static constexpr float kFlickFramesA = 5.0f;
    static constexpr float kFlickFramesB = 60.0f;
    static constexpr float kFullStartFrames = 10.0f;
    static constexpr float kBackWindowFrames = 10.0f;
    static constexpr float kRepeatWindowFrames = 14.0f;
    static constexpr float kGestureFrames = 10.0f;
    static constexpr int kSpunSectors = 5;      // more than this many live
    static constexpr float kAltScale = 100.0f;  // mouse axes to stick units

    // What the stick needs of the player each frame.
    struct cFrame {
        D3DXMATRIX inverseRotation;  // world to the player's base frame
        float yaw = 0.0f;            // the player's facing
        float timeScale = 1.0f;
    };

    // The camera frame from its eye, target and up (world), unless locked.
    // A degenerate view (eye on target, up along the view) keeps the last
    // good basis. Returns the camera yaw (target to eye, player frame).
    float UpdateBasis(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up,
                      const D3DXMATRIX& inverseRotation);
    // One frame of axes (x right, y down, 0-1000), the mouse axes when the
    // keyboard and mouse are in use. Returns the raw yaw.
    float Update(float x, float y, bool mouseMode, float mouseX, float mouseY, const cFrame& f);
    void LockStickFrame();
    void ResetStickGestures();

    bool IsPushed() const { return mStickMag2 > kPushed; }
    bool IsFullNow() const { return mStickMag2 > kFull; }

    float mStickRawYaw = 0.0f;
    float mStickYaw = 0.0f;
    float previousYaw = 0.0f;
    float mStickMag2 = 0.0f;
    // Rows in the player's base frame: the direction of stick right
    // negated, of stick up, and the camera's up; row 3 unused.
    D3DXMATRIX mStickBasis{1, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    float mCameraYaw = 0.0f;
    std::int32_t mStickFrameLocked = 0;
    float mStickLockYaw = 0.0f;
    float mStickLocal[2] = {};
    float mFullPushTime = 0.0f;
    std::int32_t mFlickEvent = 0;
    float mFlickTimerA = 0.0f;
    float mFlickTimerB = 0.0f;
    std::int32_t mFullLatch = 0;
    std::int32_t notFullLatch = 1;
    float mFullStartYaw = 0.0f;
    float mFullStartTimer = 0.0f;
    std::int32_t mBecameFull = 0;
    std::int32_t mIsFull = 0;
    float mSampleHistory[kSectors] = {};
    std::int32_t mStickSpun = 0;
    float mFlickYaw = 0.0f;
    float mBackFlickFrom = 0.0f;
    float mBackFlickWindow = 0.0f;
    float mBackFlick = 0.0f;
    float mRepeatFlickFrom = 0.0f;
    float mRepeatWindow = 0.0f;
    float mRepeatFlickYaw = 0.0f;
    float mRepeatFlick = 0.0f;
    float mAltInputMag2 = 0.0f;
    float mAltInputYaw = 0.0f;

    // The sector 0-7 of a yaw (the raw yaw plus pi); -1 when not finite.
    static int SectorOf(float rawYaw);
    // |a - b| wrapped to 0..pi.
    static float AngleBetween(float a, float b);
};
