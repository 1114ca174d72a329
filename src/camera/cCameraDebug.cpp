// The debug camera: the seven-line menu (fovy, aspect, distance goal,
// rotation sensitivity, speed rate) and the pad-driven view (moves along
// the yaw, turns about the eye, dolly, orbit about the target, roll, snap
// to an object). Both read the copy of the combined pad record taken at the
// start of the debug frame; their texts go to a print that shows nothing.

#include "camera/CameraFollowMath.h"
#include "camera/cCamera.h"
#include "model/cModel.h"
#include "state/GameProgress.h"

#include <cmath>

using namespace CameraVector;
using namespace CameraFollow;

namespace {

// Held (word 0) and pressed (word 1) bits.
constexpr std::uint32_t kCoarse = 0x2000, kRollHeld = 0x400, kOrbitHeld = 0x1000, kReset = 0x8000;
constexpr std::uint32_t kSnap = 0x10, kSnapEye = 0x20;
constexpr std::uint32_t kCursorUp = 8, kCursorDown = 4, kModeRight = 2, kModeLeft = 1;
// Repeat pulses (word 3).
constexpr std::uint32_t kIncrease = 2, kDecrease = 1, kRollUp = 4, kRollDown = 8;
constexpr int kMenuLines = 7;
// About 1/255, so an axis value of 255 becomes about 1.0 before the factor f.
constexpr float kAxisScale = 0.003921569f;
constexpr float kMovedFrames = 30.0f;
// In radians, about 86.5 degrees. The pitch stops short of straight up or down, where yaw would no
// longer define a direction.
constexpr float kPitchStop = 1.51f;

void DebugText(const char*, ...) {}

const char* const kModeTexts[3] = {"カメラモード　＝　デフォルト", "カメラモード　＝　ＯＢＪ",
                                   "カメラモード　＝　ＳＣＲ"};

// +1, -1 or 0 from the increase and decrease pulses.
float Pulse(std::uint32_t repeat)
{
    // Increase is tested first, so both bits together give +1.
    return (repeat & kIncrease) != 0 ? 1.0f : (repeat & kDecrease) != 0 ? -1.0f : 0.0f;
}

// The signed square of an axis scaled by f, or 0 within the threshold.
float AxisAmount(float a, float f, float threshold)
{
    // The threshold applies to the scaled value before squaring. With f 0.3 and threshold 0.5 the
    // axis must pass about 425; at 1000, r is about 1.18 and the result about 1.38. Multiplying by
    // the absolute value keeps the sign.
    const float r = a * kAxisScale * f;
    return std::fabs(r) > threshold ? r * std::fabs(r) : 0.0f;
}

} // namespace

void cCamera::DebugMenu()
{
    const Hw::cPadState& pad = debugPad;
    if ((pad.pressed & kCursorUp) != 0)
        --debugMenuCursor;
    if ((pad.pressed & kCursorDown) != 0)
        ++debugMenuCursor;
    if (debugMenuCursor < 0)
        debugMenuCursor = kMenuLines - 1;
    if (debugMenuCursor >= kMenuLines)
        debugMenuCursor = 0;
    const bool coarse = (pad.down & kCoarse) != 0;
    const float step = Pulse(pad.repeat);
    int mode = 0;
    switch (debugMenuCursor) {
    case 0:
        if ((pad.pressed & kModeRight) != 0)
            mode = 1;
        if ((pad.pressed & kModeLeft) != 0 && (pad.pressed & kModeRight) != 0)
            mode = 0;
        break;
    case 1:
        // In radians, limited to 1 to 100 degrees. The clamp also runs without a pulse, so
        // selecting this line pulls an outside value into range.
        fovy = Clamp(fovy + step * (coarse ? Degrees(10.0f) : kDegree), kDegree, 1.7453293f);
        break;
    case 2:
        if (step != 0.0f)
            SetAspect(Clamp(GetAspect() + step * (coarse ? 0.1f : 0.01f), 0.5f, 2.0f));
        break;
    case 3:
        defaultDistanceGoal += step * (coarse ? 1.0f : 0.1f);
        break;
    case 4:
        if (step != 0.0f)
            cGameProgress::SetLevelValue(Clamp(gGameProgress.padCameraSpeed + step * 0.1f, 0.0f, 1.0f));
        break;
    case 6:
        debugSpeedRate = Clamp(debugSpeedRate + step * (coarse ? 0.01f : 0.1f), 0.0f, 5.0f);
        // Tested after the step, so a held reset wins over a pulse in the same frame.
        if ((pad.down & kReset) != 0)
            debugSpeedRate = 1.0f;
        break;
    default:
        break;
    }
    // Runs whichever line is selected, so the goal and the default match the edited value and
    // easing toward TargetFovy cannot pull it back.
    TargetFovy = defaultFovy = fovy;
    DebugText("－－－デバッグ　カメラ　メニュー　－－－");
    DebugText("%s", kModeTexts[mode]);
    DebugText("視野角　＝　%.0f", fovy / kDegree);
    DebugText("アスペクト比＝　%7.3f", GetAspect());
    DebugText("ゲーム中カメラ距離＝　%7.3f", defaultDistanceGoal);
    DebugText("カメラ回転感度　＝　%1.1f　（遅い０．０ｆ－１．０ｆ速い）", gGameProgress.padCameraSpeed);
    DebugText("カメラＢＡＳＥ　ワールド");
    DebugText("カメラ速度レート＝　%1.2f　（遅い０．０ｆ）Ｒ押し込み：リセット", debugSpeedRate);
}

void cCamera::DebugPadView(int type)
{
    const Hw::cPadState& pad = debugPad;
    const std::uint32_t held = pad.down;
    const bool coarse = (held & kCoarse) != 0, roll = (held & kRollHeld) != 0;
    Hw::cCameraView& v = view_;
    float k = debugSpeedRate * debugSpeedFactor;
    const bool mainType = type == 0 || type == 2;
    // Types other than 0 and 2 get the fivefold speed and the roll only when debugRoll is 1.
    if (mainType || debugRoll == 1) {
        if (coarse)
            k *= 5.0f;
        if (roll) {
            float r = 0.0f;
            // The first matching pulse wins. The roll pair steps by 1 degree, or 10 with coarse;
            // the increase and decrease pair steps by 45 either way.
            if ((pad.repeat & kRollUp) != 0)
                r = coarse ? Degrees(10.0f) : kDegree;
            else if ((pad.repeat & kRollDown) != 0)
                r = coarse ? -Degrees(10.0f) : -kDegree;
            else if ((pad.repeat & kIncrease) != 0)
                r = Degrees(45.0f);
            else if ((pad.repeat & kDecrease) != 0)
                r = -Degrees(45.0f);
            if (r != 0.0f) {
                v.AddAngles(D3DXVECTOR4(0.0f, 0.0f, r, 0.0f));
                SetDirectViewRoll(r);
                debugMovedCountdown = kMovedFrames;
            }
        }
    }
    const float distance = v.GetDistance();
    // While orbit is held the right stick's vertical axis becomes the dolly and the left stick is
    // ignored.
    if ((held & kOrbitHeld) != 0) {
        const float a = AxisAmount(pad.rightY, 0.2f, 0.2f);
        if (a != 0.0f) {
            // Closer than one unit the speed shrinks with the distance, so the dolly slows near
            // the target; the 0.01 minimum below keeps it from stalling.
            if (distance < 1.0f)
                k *= distance;
            v.ZoomKeepTarget(a * std::max(k, 0.01f) * 4.5f, 0.1f, -1.0f);
            debugMovedCountdown = kMovedFrames;
        }
    } else {
        // At distance 30 with coarse held, k grows by 20 * 0.15 + 1 = 4, on top of the factor 5
        // above when that applied.
        if (debugDistanceScaling != 0) {
            if (distance >= 10.0f && coarse)
                k *= (distance - 10.0f) * 0.15f + 1.0f;
            if (distance < 1.0f)
                k *= distance;
            k = std::max(k, 0.01f);
        }
        const float side = AxisAmount(pad.leftX, 0.3f, 0.5f), ahead = AxisAmount(pad.leftY, 0.3f, 0.5f);
        // Roll held without coarse turns the left stick from moving the camera to turning it. With
        // both held the stick still moves.
        if (!(roll && !coarse)) {
            if (side != 0.0f)
                v.MoveAlongYaw(D3DXVECTOR4(0.5f * side * k, 0.0f, 0.0f, 0.0f));
            // Reset held sends the forward axis to the vertical instead of ahead.
            if (ahead != 0.0f)
                v.MoveAlongYaw((held & kReset) != 0 ? D3DXVECTOR4(0.0f, -0.5f * ahead * k, 0.0f, 0.0f)
                                                    : D3DXVECTOR4(0.0f, 0.0f, 0.5f * ahead * k, 0.0f));
        } else {
            if (side != 0.0f)
                v.TurnAngles(D3DXVECTOR4(0.0f, -0.2f * side * k, 0.0f, 0.0f));
            if (ahead != 0.0f) {
                if ((held & kReset) != 0)
                    v.ZoomKeepEye(0.5f * ahead * k, 0.1f, -1.0f);
                else
                    v.TurnAngles(D3DXVECTOR4(-0.2f * ahead * k, 0.0f, 0.0f, 0.0f));
            }
        }
        if (side != 0.0f || ahead != 0.0f)
            debugMovedCountdown = kMovedFrames;
    }
    // Zero while orbit is held, because the same axis already drives the dolly above.
    const float pitch = (held & kOrbitHeld) == 0 ? AxisAmount(pad.rightY, 0.1f, 0.2f) : 0.0f;
    const float yaw = AxisAmount(pad.rightX, 0.1f, 0.2f);
    if (pitch != 0.0f || yaw != 0.0f) {
        D3DXVECTOR4 angles = v.GetAngles();
        // Only the pitch is clamped; the yaw may run on, and roll stays as read. Neither uses k,
        // so the menu's speed rate does not change the orbit speed.
        angles.x = Clamp(angles.x + 0.3f * pitch, -kPitchStop, kPitchStop);
        angles.y += 0.3f * yaw * debugSpeedFactor;
        v.SetAnglesKeepTarget(angles);
        debugMovedCountdown = kMovedFrames;
    }
    v.Set(v.GetEye(), v.GetTarget(), v.GetUp());
    if (mainType && debugObjectSnap == 1) {
        if ((pad.pressed & kSnap) != 0) {
            // A fresh press clears the roll and keeps pitch and yaw, even without a snap object.
            const D3DXVECTOR4& a = v.GetAngles();
            v.SetAnglesKeepTarget(D3DXVECTOR4(a.x, a.y, 0.0f, a.w));
        }
        // Without a snap object the nearest-object search is not built yet.
        const cModelNode* bone = (held & kSnap) != 0 && debugSnapObject != nullptr ? debugSnapObject->GetBone(0) : nullptr;
        if (bone != nullptr) {
            const D3DXVECTOR4 T(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            // Must come before SetTarget, since it needs the old target to keep the eye's offset.
            // Eye (0,2,5), target (0,0,0) and bone (10,0,0) give eye (10,2,5). Without this bit
            // the eye stays and only the target jumps.
            if ((held & kSnapEye) != 0)
                v.SetEye(Point(Xyz(T) + Xyz(v.GetEye()) - Xyz(v.GetTarget())));
            v.SetTarget(T);
            v.Set(v.GetEye(), v.GetTarget(), D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
        }
    }
    // Dropped at the end of each call, so the object must be supplied again before the next one
    // for the snap to work.
    debugSnapObject = nullptr;
    DebugText("CAM_MODE:DEF");
    DebugText("Fovy=%.0f", fovy / kDegree);
    DebugText("ROT =%.0f", v.GetAngles().z / kDegree);
    // The view and the follow goal get the same upright vector, so the two do not disagree when
    // following resumes.
    v.SetUp(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f));
    NewUp = D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f);
}
