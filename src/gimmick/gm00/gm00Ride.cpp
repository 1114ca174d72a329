/*
 * Stateless helpers that gm00c0 calls for its pick-up offer, its glow and its flight. TumbleAhead
 * turns and moves the object, then takes the direction of its probe from AheadOf. The caller has
 * to store previousPosition before calling it, since the displacement is measured from there, and
 * has to rebuild the matrices afterwards.
 */
#include "gimmick/gm00/gm00Ride.h"

#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/cGameObj.h"

#include <cmath>

namespace gm00ride {

namespace {

constexpr float kGlowStep = 0.2617994f;

// The matrix's rotation applied to (0, 1, 0).
D3DXVECTOR3 UpOf(const D3DXMATRIX& m)
{
    return D3DXVECTOR3(m.m[1][0], m.m[1][1], m.m[1][2]);
}

} // namespace

bool StandsAt(cGameObj& player, cGameObj& object, float upDot, float level, float reachSq)
{
    const D3DXVECTOR3 a = UpOf(player.RotationMatrix());
    const D3DXVECTOR3 b = UpOf(object.RotationMatrix());
    // Both vectors are unit rows of rotation matrices, so the sum is the cosine of the tilt
    // between them: an upDot of 0.9 lets through about 25.8 degrees.
    if (a.x * b.x + a.y * b.y + a.z * b.z < upDot)
        return false;
    const D3DXVECTOR4& p = player.Position();
    const D3DXVECTOR4& o = object.Position();
    if (std::fabs(p.y - o.y) > level)
        return false;
    const float dx = p.x - o.x, dz = p.z - o.z;
    return dx * dx + dz * dz <= reachSq;
}

float PulseBrightness(float phase, bool highlighted)
{
    // The sine keeps the highlighted value between 1.5 and 4.5, so it never sinks to the plain 1.
    return highlighted ? 1.5f * (std::sin(phase) + 2.0f) : 1.0f;
}

float NextGlowPhase(float phase)
{
    return WrapAngle(phase + kGlowStep);
}

bool AheadOf(const D3DXVECTOR4& moved, float length, D3DXVECTOR4* out)
{
    const float d = std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z);
    // Written as a negation so that a NaN length is refused along with zero; *out then keeps its
    // old value.
    if (!(d > 0.0f))
        return false;
    *out = D3DXVECTOR4(moved.x / d * length, moved.y / d * length, moved.z / d * length, 0.0f);
    return true;
}

bool TumbleAhead(cGameObj& object, cColck* query, float timeScale, float turnStep, float lookAhead, bool* probed)
{
    if (cModelNode* bone = object.GetBone(0)) {
        bone->rotation.x = WrapAngle(bone->rotation.x + timeScale * turnStep);
        bone->rotation.z = WrapAngle(bone->rotation.z + timeScale * turnStep);
    }
    const D3DXMATRIX& w = object.Root().world;
    object.Position() = object.Position() + D3DXVECTOR4(w.m[2][0], w.m[2][1], w.m[2][2], 0.0f) * timeScale;
    D3DXVECTOR4 ahead;
    *probed = AheadOf(object.Position() - object.previousPosition, lookAhead, &ahead);
    if (!*probed)
        return false;
    const cModelNode* point = object.GetBoneAt(0);
    // No matrix is rebuilt after the move above, so the bone's point is still the one from before
    // this frame's step.
    const D3DXVECTOR4 from = point != nullptr ? D3DXVECTOR4(point->world._41, point->world._42, point->world._43, 1.0f)
                                              : object.previousPosition;
    return query != nullptr && query->TestSegment(from, from + D3DXVECTOR4(ahead.x, ahead.y, ahead.z, 0.0f), 0, 0) != 0;
}

} // namespace gm00ride
