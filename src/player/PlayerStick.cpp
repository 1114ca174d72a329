/*
 * Turns stick axes into a yaw relative to the camera and derives the gesture words from it.
 * UpdateBasis comes first in a frame and stores the camera's basis; Update then maps the axes
 * through it, so swapping the calls would steer by the previous frame's camera. Inside Update the
 * timers count down first, the push and full states follow from the new magnitude, and the gesture
 * checks read what those steps left. LockStickFrame freezes the basis until Update sees the stick
 * released or turned far enough.
 */
#include "player/PlayerStick.h"

#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"

#include <cmath>

namespace {

constexpr float kSectorAngle = Hw::kPi / 4.0f;
constexpr float kUnlockStep = Hw::kPi / 6.0f;
constexpr float kUnlockSpread = Hw::kPi / 4.0f;
constexpr float kBackFlickSpread = 3.0f * Hw::kPi / 4.0f;
constexpr float kRepeatFlickSpread = Hw::kPi / 4.0f;
constexpr float kUprightPlayer = 0.7f;
constexpr float kMinAxis = 1e-4f;

void CountDown(float& timer)
{
    if (timer > 0.0f)
        timer -= 1.0f;
}

bool Finite(const D3DXVECTOR3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// Shifts the raw yaw from -pi..pi to 0..2pi, then divides by 45 degrees. Raw yaw 0, stick up,
// gives sector 4; raw yaw pi gives 8, which the clamp brings back to 7, so a result other than -1
// can index mSampleHistory.
int cPlayerStick::SectorOf(float raw)
{
    const float a = raw + Hw::kPi;
    if (!std::isfinite(a))
        return -1;
    const int s = static_cast<int>(std::floor(a / kSectorAngle));
    return s < 0 ? 0 : s >= kSectors ? kSectors - 1 : s;
}

float cPlayerStick::AngleBetween(float a, float b) { return std::fabs(WrapAngle(a - b)); }

float cPlayerStick::UpdateBasis(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up,
                                const D3DXMATRIX& inverseRotation)
{
    using ObjMath::Turned;
    if (mStickFrameLocked != 0)
        return mCameraYaw;
    const D3DXVECTOR3 view = Turned(D3DXVECTOR3(target.x - eye.x, target.y - eye.y, target.z - eye.z), inverseRotation);
    const D3DXVECTOR3 camUp = Turned(D3DXVECTOR3(up.x, up.y, up.z), inverseRotation);
    D3DXVECTOR3 right;
    D3DXVec3Cross(&right, &view, &camUp);
    right.y = 0.0f;
    const float rightLength = D3DXVec3Length(&right);
    const float viewLength = D3DXVec3Length(&view);
    // Eye on target or up along the view: the last good basis stays.
    if (!Finite(right) || !(rightLength > kMinAxis) || !(viewLength > kMinAxis))
        return mCameraYaw;
    right = right * (1.0f / rightLength);
    // Stick up is the horizontal direction away from the screen's bottom.
    D3DXVECTOR3 forward(right.z, 0.0f, -right.x);
    D3DXVECTOR3 upRow(0.0f, 1.0f, 0.0f);
    // A camera rolled upside down mirrors the screen's sides but must not
    // swap forward and back for an upright player.
    const float playerUp = inverseRotation._22;
    if (camUp.y < 0.0f && playerUp > kUprightPlayer) {
        forward = forward * -1.0f;
        upRow.y = -1.0f;
    }
    // The first row holds right negated because Update multiplies it by -x; the second is
    // multiplied by -y, which is positive for stick up since y grows downward.
    mStickBasis = D3DXMATRIX(-right.x, 0.0f, -right.z, 0.0f, forward.x, 0.0f, forward.z, 0.0f, upRow.x, upRow.y, upRow.z,
                       0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    // Straight down or up, the yaw behind the stick's forward.
    const bool level = ObjMath::Square(view.x) + ObjMath::Square(view.z) > ObjMath::Square(kMinAxis * viewLength);
    mCameraYaw = level ? std::atan2(-view.x, -view.z) : std::atan2(-forward.x, -forward.z);
    return mCameraYaw;
}

float cPlayerStick::Update(float x, float y, bool mouseMode, float mouseX, float mouseY, const cFrame& f)
{
    // Counting down before any timer is set lets one started in this call keep its whole value
    // until the next: 5 stays above zero for five frames, this one included.
    for (float& t : mSampleHistory)
        CountDown(t);
    CountDown(mFlickTimerA);
    CountDown(mFlickTimerB);
    CountDown(mFullStartTimer);
    CountDown(mBackFlickWindow);
    CountDown(mBackFlick);
    CountDown(mRepeatWindow);
    CountDown(mRepeatFlick);

    previousYaw = mStickYaw;
    // The squared length must be stored before IsPushed and IsFullNow read it. Axes 600 and -600
    // give 720000, which is full though neither axis reaches 800.
    mStickMag2 = x * x + y * y;
    mFlickEvent = 0;
    mStickLocal[0] = mStickLocal[1] = 0.0f;
    const bool pushed = IsPushed();
    const bool full = IsFullNow();

    if (pushed) {
        mStickRawYaw = std::atan2(-x, -y);
        const float dx = -x * mStickBasis._11 - y * mStickBasis._21;
        const float dz = -x * mStickBasis._13 - y * mStickBasis._23;
        const float candidate = std::atan2(dx, dz);
        // A non-finite axis leaves the last yaw.
        if (std::isfinite(candidate))
            mStickYaw = candidate;
        const float length = std::sqrt(mStickMag2);
        const float turn = mStickYaw - f.yaw;
        mStickLocal[0] = length * std::sin(turn);
        mStickLocal[1] = -length * std::cos(turn);
    }

    if (full) {
        mFullPushTime += f.timeScale;
        if (notFullLatch != 0) {
            notFullLatch = 0;
            mFullStartYaw = mStickYaw;
            mFullStartTimer = kFullStartFrames;
        }
        if (mFullLatch == 0) {
            mFlickTimerA = kFlickFramesA;
            mFlickYaw = mStickYaw;
            mFlickEvent = 1;
            mFlickTimerB = kFlickFramesB;
            mFullLatch = 1;
        }
    } else {
        notFullLatch = 1;
        mFullLatch = 0;
        mFlickTimerB = 0.0f;
        mFullPushTime = 0.0f;
    }

    // The lock falls on release, on a turn of more than 30 degrees within one frame, or once the
    // yaw is more than 45 degrees from the locked one.
    if (!pushed || AngleBetween(mStickYaw, previousYaw) > kUnlockStep || AngleBetween(mStickYaw, mStickLockYaw) > kUnlockSpread)
        mStickFrameLocked = 0;

    if (full) {
        const int s = SectorOf(mStickRawYaw);
        if (s >= 0)
            mSampleHistory[s] = kSectorFrames;
    }

    if (mouseMode) {
        const float mx = kAltScale * mouseX, my = kAltScale * mouseY;
        mAltInputMag2 = mx * mx + my * my;
        if (mAltInputMag2 > kPushed)
            mAltInputYaw = std::atan2(-my, -mx);
        if (mAltInputMag2 > kFull) {
            const int s = SectorOf(mAltInputYaw);
            if (s >= 0)
                mSampleHistory[s] = kSectorFrames;
        }
    }

    int live = 0;
    for (float t : mSampleHistory)
        live += t > 0.0f ? 1 : 0;
    mStickSpun = live > kSpunSectors ? 1 : 0;

    // Worked out before mIsFull is overwritten, so it is 1 only on the first frame of a full push.
    mBecameFull = full && mIsFull == 0 ? 1 : 0;
    mIsFull = full ? 1 : 0;

    // The first full frame opens a window and stores its yaw. A full stick more than 135 degrees
    // away while the window runs makes the flick; no release is needed, so a quick swing round
    // counts.
    if (!(mBackFlick > 0.0f)) {
        if (!(mBackFlickWindow > 0.0f)) {
            if (mBecameFull != 0) {
                mBackFlickWindow = kBackWindowFrames;
                mBackFlickFrom = mStickYaw;
            }
        } else if (full && AngleBetween(mStickYaw, mBackFlickFrom) > kBackFlickSpread) {
            mFlickYaw = mStickYaw;
            mBackFlick = kGestureFrames;
        }
    }

    // Unlike the back flick, this needs a second mBecameFull inside the window, so the stick must
    // leave full and return within 45 degrees of the first yaw.
    if (!(mRepeatFlick > 0.0f)) {
        if (!(mRepeatWindow > 0.0f)) {
            if (mBecameFull != 0) {
                mRepeatWindow = kRepeatWindowFrames;
                mRepeatFlickFrom = mStickYaw;
            }
        } else if (mBecameFull != 0 && AngleBetween(mStickYaw, mRepeatFlickFrom) <= kRepeatFlickSpread) {
            mRepeatFlickYaw = mStickYaw;
            mRepeatFlick = kGestureFrames;
        }
    }
    return mStickRawYaw;
}

void cPlayerStick::LockStickFrame()
{
    if (!IsPushed())
        return;
    mStickLockYaw = mStickYaw;
    mStickFrameLocked = 1;
}

// The full latches are left alone, so a stick still held full does not count as a new push after
// the reset.
void cPlayerStick::ResetStickGestures()
{
    mBackFlickFrom = mBackFlickWindow = mBackFlick = 0.0f;
    mRepeatFlickFrom = mRepeatWindow = mRepeatFlickYaw = mRepeatFlick = 0.0f;
    mStickSpun = 0;
    for (int i = 0; i < 4; ++i)
        mSampleHistory[i] = 0.0f;
}
