// The em0020's dispatcher and its decisions: the idle's strike, the fall
// family's dismissal, the high and low hovers' choices of attack, the
// surfacing point under water, the landing of a fall and the ride's mash.

#include "enemy/em0020.h"

#include "camera/CameraManager.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjActionTable.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace {

constexpr ColMask kGround = 2;
constexpr float kFiveDegrees = 0.08726646f;
constexpr float kQuarterPi = 0.7853982f;
constexpr float kSixthPi = 0.5235988f;

const cPlayerView* View()
{
    return MainPlayerView();
}

bool PlayerInSequence()
{
    const cPlayerView* v = View();
    return v != nullptr && v->InForcedAction() != 0;
}

D3DXVECTOR4 RootPoint(const D3DXMATRIX& m, float x, float y, float z)
{
    const D3DXVECTOR4 p(x, y, z, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &p, &m);
    out.w = 1.0f;
    return out;
}

} // namespace

void em0020::Dispatch()
{
    ObjActionTable<em0020, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable);
}

// Action 0: facing the player within 5 degrees at 10 to 20 units: strike.
void em0020::CheckIdle()
{
    if (gPlayer == nullptr || gPlayer->hp <= 0)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    if (std::fabs(WrapAngle(targetAngle - Angles().y)) < kFiveDegrees && playerDistSq > 100.0f &&
        playerDistSq < 400.0f)
        SetAction(kModeNormal, kActFrontStrike, 0, 0);
}

// Actions 3, 11, 12, 13, 35, 37: dismissed, it leaves quietly.
void em0020::CheckFall()
{
    if (presence == 0)
        SetAction(kModeNormal, kActVanish, 0, 0);
}

// The five probe points to the body's right, each free of collision and in
// sight of the body.
int em0020::RightSideFree()
{
    struct cProbe {
        float x, y, z, radius;
    };
    constexpr cProbe kProbes[] = {
        {0.0f, -1.0f, 10.0f, 7.0f}, {0.0f, -1.0f, 20.0f, 7.0f}, {10.0f, -1.0f, 20.0f, 7.0f},
        {10.0f, -1.0f, 10.0f, 7.0f}, {10.0f, -1.0f, 0.0f, 5.0f},
    };
    const D3DXMATRIX& root = Root().world;
    for (const cProbe& p : kProbes) {
        const D3DXVECTOR4 at = RootPoint(root, p.x, p.y, p.z);
        if (ColQueryThreadSphere(at, p.radius, 0, 0, nullptr) != 0 ||
            ColQueryThreadTestSegment(Position(), at, 0, kGround, nullptr) != 0)
            return 0;
    }
    return 1;
}

// Action 4. In: the presence word, the phase timer, the player (in the
// body's frame), the action timer. Out: the perch return, the descent to
// low hover (step 2), the shot (6) or the tail sweep (7).
void em0020::CheckHighHover()
{
    if (presence == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    if ((step == 0 || step == 1) && (phaseTimer <= 0.0f || PlayerInSequence())) {
        damageAccumulator = 0;
        SetAction(kModeNormal, kActReturnToPerch, 0, 0);
        return;
    }
    if (PlayerInSequence() || step != 1 || gPlayer == nullptr)
        return;
    const D3DXVECTOR4 d = PlayerLocal();
    const float l = d.x * d.x + d.z * d.z;
    if (MainPlayerGrounded() && l < 64.0f && d.y < 1.0f) {
        step = 2;
        return;
    }
    if (actionTimer > 0.0f || std::fabs(WrapAngle(std::atan2(d.x, d.z) - Angles().y)) >= kQuarterPi)
        return;
    if (l >= 225.0f || random.RangeFloat(0.0f, 1.0f) >= 0.75f) {
        SetAction(kModeNormal, kActHighShot, 0, 0);
        return;
    }
    SetAction(kModeNormal, RightSideFree() != 0 ? kActTailSweep : kActHighShot, 0, 0);
}

// Action 5. In: as the high hover, the player's height over the point 1.5
// below the body. Out: the perch return (12 at step 2), the rise (step 2),
// the sweep (10), the shot (8) or the strike (9).
void em0020::CheckLowHover()
{
    if (presence == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    if ((step == 0 || step == 1) && (phaseTimer <= 0.0f || PlayerInSequence())) {
        damageAccumulator = 0;
        SetAction(kModeNormal, kActReturnToPerch, 2, 1);
        return;
    }
    if (step != 1 || gPlayer == nullptr)
        return;
    const D3DXVECTOR4 d = PlayerLocal();
    const float o = d.x * d.x + d.z * d.z;
    const float h = d.y + 1.5f;
    if (o > 144.0f || (MainPlayerGrounded() && h > 1.5f)) {
        step = 2;
        return;
    }
    if (actionTimer > 0.0f)
        return;
    const float a = std::fabs(WrapAngle(std::atan2(d.x, d.z) - Angles().y));
    if (a < kQuarterPi && o < 100.0f && random.RangeFloat(0.0f, 1.0f) < 0.5f) {
        SetAction(kModeNormal, kActLowSweep, 0, 0);
        return;
    }
    if (a < kSixthPi) {
        if (o > 64.0f)
            SetAction(kModeNormal, kActLowShot, 0, 0);
        else if (o < 16.0f)
            SetAction(kModeNormal, kActLowStrike, 0, 0);
    }
}

D3DXVECTOR4 em0020::FixedSurfacingPoint(float* yaw)
{
    if (placementFlags[3] != 0) {
        *yaw = 1.5707964f;
        return D3DXVECTOR4(339.0f, -59.8f, 188.5f, 1.0f);
    }
    constexpr float kPoints[][2] = {{-17.5f, -52.0f}, {13.7f, -43.4f}, {-24.3f, -16.9f}, {-25.0f, -7.8f},
                                    {-17.0f, -1.7f},  {-3.4f, -0.9f},  {10.9f, 0.9f},    {12.4f, -12.2f}};
    const D3DXVECTOR4 c = gPlayer != nullptr ? gPlayer->centre : Position();
    int best = 0;
    float bestSq = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const float dx = kPoints[i][0] - c.x, dz = kPoints[i][1] - c.z;
        const float sq = dx * dx + dz * dz;
        if (i == 0 || sq < bestSq) {
            best = i;
            bestSq = sq;
        }
    }
    *yaw = 0.0f;
    return D3DXVECTOR4(kPoints[best][0], -2.0f, kPoints[best][1], 1.0f);
}

// Action 26. In: the surface under the player, the count of surfacings
// there (the parameter), the camera. Out: a surfacing under the player
// (27), ahead of it facing the camera (28) or at a fixed point (29).
void em0020::CheckSubmerged()
{
    if (step < 1 || gPlayer == nullptr || actionTimer > 0.0f)
        return;
    const D3DXVECTOR4 p = gPlayer->Position();
    D3DXVECTOR4 candidate;
    const int hit = ColQueryThreadSegmentPos(&candidate, p + D3DXVECTOR4(0.0f, 2.0f, 0.0f, 0.0f),
                                             p - D3DXVECTOR4(0.0f, 20.0f, 0.0f, 0.0f), 0, kGround, nullptr);
    const float limit = placementFlags[3] != 0 ? -58.0f : -1.8f;
    if (hit == 0 || candidate.y >= limit)
        parameter = 2;
    if (parameter < 2) {
        ++parameter;
        candidate.w = 1.0f;
        Position() = candidate;
        if (random.RangeInt(0, 100) < 50) {
            SetAction(kModeNormal, kActSurfaceUnder, 0, parameter);
            return;
        }
        const D3DXVECTOR4& eye = CameraManager::GetEye(0);
        const D3DXVECTOR4& target = CameraManager::GetTarget(0);
        const float yaw = std::atan2(-(target.x - eye.x), -(target.z - eye.z));
        const D3DXVECTOR4 dir(-std::sin(yaw), 0.0f, -std::cos(yaw), 0.0f);
        const D3DXVECTOR4 from = candidate + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
        if (ColQueryThreadTestSegment(from, from + dir * 9.0f, 0, kGround, nullptr) != 0) {
            SetAction(kModeNormal, kActSurfaceUnder, 0, parameter);
            return;
        }
        Position() = candidate + dir * 6.0f;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        SetRotationMatrix(identity);
        RebuildInverseRotation();
        Angles().y = yaw;
        SetAction(kModeNormal, kActSurfaceAhead, 0, parameter);
        return;
    }
    float yaw = 0.0f;
    Position() = FixedSurfacingPoint(&yaw);
    Angles().y = yaw;
    SetAction(kModeNormal, kActSurfaceAtPoint, 0, 0);
}

// Action 36: the fall lands on the ground below (placements 2, 3, 10, 11
// only at 25 or lower, 7 and 8 at -45 or lower).
void em0020::CheckFalling()
{
    if (presence == 0) {
        SetAction(kModeNormal, kActVanish, 0, 0);
        return;
    }
    if ((placementFlags[2] != 0 || placementFlags[4] != 0) && Position().y > 25.0f)
        return;
    if (placementFlags[3] != 0 && Position().y > -45.0f)
        return;
    D3DXVECTOR4 at, normal;
    const D3DXVECTOR4 p = Position();
    if (ColQueryThreadSegmentPosNormal(&at, &normal, p + D3DXVECTOR4(0.0f, 2.0f, 0.0f, 0.0f),
                                       p - D3DXVECTOR4(0.0f, 0.5f, 0.0f, 0.0f), 0, kGround, nullptr) == 0)
        return;
    at.w = 1.0f;
    Position() = at;
    if (placementFlags[1] != 0) {
        groundUp = normal;
        groundUp.w = 0.0f;
    }
    SetAction(kModeNormal, kActCrashLanding, 0, 0);
}

// Action 43: the player's sequence answered 1: the ride goes on.
void em0020::CheckRideMash()
{
    const cPlayerView* v = View();
    if (v != nullptr && (step == 0 || step == 1) && v->SequenceResult() == 1)
        step = 2;
}
