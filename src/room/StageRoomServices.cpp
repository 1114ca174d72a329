/*
 * Opens one area's passage through the room parameter calls and steers the follow camera, either
 * toward a wanted eye or back into a box. KeepCameraInsideBoxSimple passes its limits on as their
 * own replacements, KeepCameraInsideBox works out the wanted eye from them, and SteerCameraToEye
 * turns that eye into overrides on the main camera. No state is kept here between calls, and the
 * steering request lasts one frame, so a caller that wants the steering to go on has to call
 * again.
 */
#include "room/StageRoomServices.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "gimmick/gm01/gm0162.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "scene/RoomObjectParams.h"

#include <cmath>

namespace {

constexpr float kPitchLimit = 0.7853982f;
constexpr float kAimAhead = 2.0f;
constexpr float kAimBlend = 0.00017453292f;
constexpr float kDegrees = 0.017453292f;

// The point in the player's frame (relative to its position, turned back by
// its orientation); the point itself without a player.
D3DXVECTOR3 InPlayerFrame(const D3DXVECTOR4& p)
{
    D3DXVECTOR3 v(p.x, p.y, p.z);
    if (gPlayer == nullptr)
        return v;
    const D3DXVECTOR4& origin = gPlayer->Position();
    v -= D3DXVECTOR3(origin.x, origin.y, origin.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &gPlayer->InverseRotationMatrix());
    return out;
}

// One axis of the box test: the replacement the test value calls for (the
// second test wins), or the value.
float Keep(float value, float test, float min, float max, float low, float high, bool* steered)
{
    // Low and high need not equal the limits: with max 10 and high 8, a test value of 12 gives 8,
    // while 10 itself passes unchanged.
    float out = value;
    if (test < min)
        out = low, *steered = true;
    if (test > max)
        out = high, *steered = true;
    return out;
}

} // namespace

void EnableArea130Passage()
{
    r130::SetRoomParams();
    SetRoomCollisionParam(1, 5, 0x130);
}

void SteerCameraToEye(const D3DXVECTOR4& eye, std::uint32_t flags, float speed)
{
    cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4 target = camera.View().GetTarget();
    if (!(flags & kSteerKeepDistance)) {
        const D3DXVECTOR3 d(eye.x - target.x, eye.y - target.y, eye.z - target.z);
        camera.SetDistanceOverride(D3DXVec3Length(&d));
        camera.SetDistanceSpeed(speed * 2.0f);
    }
    if (!(flags & kSteerKeepPitch)) {
        // Both points lose the same origin, so just the rotation affects their difference. An eye
        // 3 above and 3 across from the target gives atan2(3, 3) = 0.785, passed on as -0.785.
        const D3DXVECTOR3 e = InPlayerFrame(eye), t = InPlayerFrame(target);
        const float across = std::sqrt((e.x - t.x) * (e.x - t.x) + (e.z - t.z) * (e.z - t.z));
        camera.SetPitch(-std::atan2(e.y - t.y, across), kPitchLimit);
    }
    if (!(flags & kSteerKeepAim)) {
        const D3DXVECTOR4 d = target - eye;
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
        // A zero length would divide by zero below, so the aim is then not set.
        if (length > 0.0f)
            camera.SetAimOverride(target + d * (kAimAhead / length), kAimBlend, speed * kDegrees);
    }
    if (!(flags & kSteerNoRequest))
        camera.steerRequest = 1;
}

int KeepCameraInsideBox(const D3DXVECTOR4& min, const D3DXVECTOR4& max, const D3DXVECTOR4& low,
                        const D3DXVECTOR4& high, float speed)
{
    const cCamera& camera = CameraManager::MainCamera();
    const D3DXVECTOR4& eye = camera.View().GetEye();
    const float targetY = camera.View().GetTarget().y;
    bool steered = false;
    // Axes within the box keep the eye's own value, so one axis outside still yields a complete
    // point.
    D3DXVECTOR4 p = eye;
    p.x = Keep(eye.x, eye.x, min.x, max.x, low.x, high.x, &steered);
    p.y = Keep(eye.y, targetY, min.y, max.y, low.y, high.y, &steered);
    p.z = Keep(eye.z, eye.z, min.z, max.z, low.z, high.z, &steered);
    if (!steered)
        return 0;
    SteerCameraToEye(p, kSteerKeepDistance, speed);
    return 1;
}

int KeepCameraInsideBoxSimple(const D3DXVECTOR4& min, const D3DXVECTOR4& max, float speed)
{
    return KeepCameraInsideBox(min, max, min, max, speed);
}
