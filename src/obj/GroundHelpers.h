#pragma once
// The ground under a moving object: the probe that lands it, the fall of
// its velocity and the turn of its up axis onto a surface.

#include "obj/cGameObj.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>

class cColck;
class cColMeshOwner;
struct cColInfo;

// The probe runs from kGroundProbeUp above the previous position to
// kGroundProbeDown below the current one, along the object's up axis.
constexpr float kGroundProbeUp = 1.0f;
constexpr float kGroundProbeDown = 10.0f;
// How far below its height an object that held the ground is kept on it.
constexpr float kGroundSnapDepth = 0.5f;

// Lands the object when the probe hits above its height (in its own frame),
// or within `depth` below it while `heldGround` (on the ground last frame and
// carried). Only the hit's height is taken: the object moves along its up
// axis to it and the frame's move across stays. `exclude` and `type` are
// the probe's exclusion and surface-type masks. 1 when landed; the hit is
// in probe.Result().
int GroundSnap(cGameObj& object, cColck& probe, const D3DXVECTOR4& previous, bool heldGround,
               float depth = kGroundSnapDepth, std::uint32_t exclude = 0, std::uint32_t type = 0);

// The velocity's fall in a frame: gravity (0.75-1.2 a frame for the
// families; 0 falls not) times the time scale, times fallFactor while it
// already falls.
inline float ApplyFallVelocity(float velocityY, float gravity, float timeScale, float fallFactor = 1.0f)
{
    float fall = gravity * timeScale;
    if (velocityY <= 0.0f)
        fall *= fallFactor;
    return velocityY - fall;
}

// On the ground and touching a surface: the up axis turned toward the
// contact's normal by the contact's rate and limit (the enemies' ground
// steps begin so). Whether it was.
bool TurnUpOntoContact(cGameObj& object);

// Turns the object's up axis toward `to` by `rate` of the angle, at most
// `limit`, and rebuilds the inverse rotation (the object's TurnUpToward).
inline void TurnUpAxisToward(cGameObj& object, const D3DXVECTOR3& to, float rate, float limit)
{
    object.TurnUpToward(to, rate, limit);
}

// The pitch that lays a body along the ground under it: in the frame of
// its yaw times its rotation matrix, at its position, two segments from 1
// above to 1 below (at 0 and `ahead` along its heading; the segment's end
// where nothing is hit) give the heights; -atan2(rise, run), within plus or
// minus 45 degrees. `types` and `ignore` are the queries' type mask and
// ignored owner. `under`, when given, takes the result of the probe at 0
// (cleared where nothing is hit).
float GroundSlopePitch(cGameObj& object, float ahead, float run, std::uint32_t types,
                       const cColMeshOwner* ignore, cColInfo* under = nullptr);
