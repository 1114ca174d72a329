/*
 * Simulates a chain of points in the ribbon's history, with one velocity for each point and the
 * head pinned to the particle. Start reads the tuning values and allocates the velocities once
 * SetUpHistory has succeeded, because their number comes from pointCount. Update applies linked
 * motion, resolves the force's space through Force, counts down the hold and then calls StepRope.
 * Release frees the velocities before the base class releases its own part.
 */
#include "esp/type/EspRopeRibbon.h"

#include "hw/memory/HwHeap.h"
#include "obj/cObj.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <cmath>

int EspRopeRibbon::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                         const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || SetUpHistory() == 0)
        return 0;
    if (HasWords()) {
        holdTimer = static_cast<float>(Word(6));
        forceSpace = static_cast<std::uint8_t>(Word(8));
        if (forceSpace > kLastForceSpace) {
            Report("WK8[%d]が不正です", static_cast<int>(forceSpace));
            return 0;
        }
    }
    if (HasVectors()) {
        const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1), v2 = Vector(2);
        stiffness = v0.x * 0.01f;
        restLength = v0.y * 0.02f + rng.Signed() * v2.y * 0.02f;
        // A v0.z of 5 gives 0.9, the share of velocity kept over one full step.
        damping = 1.0f - v0.z * 0.02f;
        force = v1 * 0.01f;
        lengthChange = v2.x * 0.002f + rng.Signed() * v2.z * 0.002f;
    }
    // With 10 points the span is 7: points 1 to 7 are simulated, while 8 and 9 copy point 7.
    span = static_cast<std::int32_t>(pointCount) - 3;
    velocities = TakeRecords<D3DXVECTOR3>(pointCount);
    if (velocities == nullptr) {
        Report("速度バッファのメモリ不足が発生しました");
        return 0;
    }
    const D3DXVECTOR3 f = Force();
    // The starting velocity grows with the index, so the free end sets off fastest. Points past
    // the span get zero, as StepRope never reads their velocity.
    for (std::uint32_t i = 0; i < pointCount; ++i)
        velocities[i] = i <= static_cast<std::uint32_t>(span) ? f * static_cast<float>(i) : D3DXVECTOR3(0, 0, 0);
    return 1;
}

D3DXVECTOR3 EspRopeRibbon::Force() const
{
    if (forceSpace == 0 || parentMatrix == nullptr)
        return force;
    D3DXVECTOR3 out;
    if (forceSpace == 1) {
        D3DXVec3TransformNormal(&out, &force, parentMatrix);
        return out;
    }
    cObj* owner = Parent();
    if (owner == nullptr) {
        Report("親ＮＵＬＬの座標系を使う設定なのに親がいません");
        return D3DXVECTOR3(0, 0, 0);
    }
    D3DXVec3TransformNormal(&out, &force, &owner->Root().world);
    return out;
}

void EspRopeRibbon::StepRope(const D3DXVECTOR3& f)
{
    const float t = timeScale;
    // The power makes damping follow elapsed time: at 0.81, two half steps keep 0.9 each, the same
    // as one full step.
    const float keep = t == 1.0f ? damping : std::pow(damping, t);
    D3DXVECTOR3* h = history;
    h[0] = D3DXVECTOR3(worldPos.x, worldPos.y, worldPos.z);
    // The order matters: each point is pulled towards and clamped against a predecessor that has
    // already moved in this step.
    for (std::int32_t j = 1; j <= span; ++j) {
        const D3DXVECTOR3 d = h[j - 1] - h[j];
        velocities[j] = (velocities[j] + (f + d * stiffness) * t) * keep;
        h[j] = h[j] + velocities[j] * t;
        const D3DXVECTOR3 back = h[j - 1] - h[j];
        // Only stretched links are corrected; closer points are left alone. The clamp moves the
        // point but not its velocity.
        if (EspStrip::Length(back) > restLength)
            h[j] = h[j - 1] - EspStrip::Unit(back) * restLength;
    }
    // The points past the rope keep to its end.
    for (std::uint32_t i = static_cast<std::uint32_t>(span) + 1; i < pointCount; ++i)
        h[i] = h[span];
    // Update lowers holdTimer before this call, so the length starts to change in the same update
    // in which the hold runs out.
    if (holdTimer <= 0.0f) {
        restLength += lengthChange;
        if (restLength < 0.0f) {
            restLength = 0.0f;
            Kill();
        }
    }
}

void EspRopeRibbon::Update()
{
    EspParticle::Update();
    if (history == nullptr || velocities == nullptr)
        return;
    if ((CallFlags() & EspCall::kFollowLinked) != 0) {
        // The delta skips point 0, which StepRope sets from worldPos anyway. The first following
        // update only sets followReady.
        D3DXVECTOR3 d;
        if (followReady == 0)
            followReady = 1;
        else if (FollowDelta(&d))
            for (std::int32_t i = 1; i <= span; ++i)
                history[i] += d;
    }
    const D3DXVECTOR3 f = Force();
    holdTimer = std::max(0.0f, holdTimer - stepPerFrame * timeScale);
    StepRope(f);
    // Index pointCount - 2 is span + 1, which StepRope has just set to the rope's end.
    SpanBounds(history[0], history[pointCount - 2]);
}

void EspRopeRibbon::Release()
{
    Hw::Free(velocities);
    velocities = nullptr;
    EspTrailRibbon::Release();
}
