// The player's targets: the lock target searched in widening cones around
// the facing or the stick, kept while it is usable, and the facing toward
// an object.

#include "player/pl0000.h"

#include "hw/math/HwAngle.h"
#include "obj/ObjMath.h"
#include "obj/TargetManager.h"

#include <cmath>

namespace {

constexpr float kDeg = Hw::kPi / 180.0f;
constexpr float kAnyRange = 40.0f;
constexpr float kNarrowShare = 0.3f;
constexpr float kNarrowMax = 15.0f * kDeg;
constexpr float kKeepRange = 40.0f;
constexpr float kStickHard = 810000.0f;
constexpr float kUpdateRange = 12.0f;
constexpr float kFaceMin2 = 0.09f;

// The cones of the lock-on search around the facing: window, range, any.
struct cCone {
    float window, range;
    int any;
};
constexpr cCone kAcquireCones[] = {
    {45 * kDeg, 4, 1}, {90 * kDeg, 2, 0},  {180 * kDeg, 2, 0},  {90 * kDeg, 4, 0},  {180 * kDeg, 3, 0},
    {90 * kDeg, 8, 0}, {180 * kDeg, 6, 0}, {90 * kDeg, 12, 0}, {180 * kDeg, 10, 0},
};
constexpr cCone kAcquireFar = {180 * kDeg, 40, 0};

} // namespace

bool pl0000::IsLiveTarget(const cObj* o)
{
    constexpr std::uint32_t kLive = cObj::kFlagActive | cObj::kFlagTargetable;
    const auto* g = dynamic_cast<const cGameObj*>(o);
    return g != nullptr && !g->IsRetired() && g->hp > 0 && (g->flags.load() & kLive) == kLive;
}

void pl0000::FindAutoTarget(float yaw, float range, const cObj* exclude, float cone)
{
    const int any = TargetManager::FindNearest(this, kAnyRange, nullptr, nullptr, 0) == nullptr ? 1 : 0;
    const float narrow = std::fmin(cone * kNarrowShare, kNarrowMax);
    cGameObj* found = TargetManager::FindFromObject(this, yaw, narrow, range / 2.0f, exclude, 1, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, narrow, range, exclude, any, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, cone, 1.5f, exclude, 0, 0);
    if (found == nullptr)
        found = TargetManager::FindFromObject(this, yaw, cone, 4.5f, exclude, 0, 0);
    if (found == nullptr)
        found = TargetManager::FindInCone(this, yaw, cone, range, exclude, 0, 0, 0xffffffffu);
    lockTarget = found;
}

void pl0000::AcquireLockTarget(int onlyNear)
{
    ValidateLockTarget();
    if (lockTarget != nullptr)
        return;
    const float facing = Angles().y;
    for (const cCone& c : kAcquireCones)
        if ((lockTarget = TargetManager::FindInCone(this, facing, c.window, c.range, nullptr, c.any, 0, 0xffffffffu)))
            return;
    if (onlyNear == 0)
        lockTarget = TargetManager::FindInCone(this, facing, kAcquireFar.window, kAcquireFar.range, nullptr,
                                               kAcquireFar.any, 0, 0xffffffffu);
}

void pl0000::ClearLockTarget()
{
    lockTarget = nullptr;
    lockMarkerShown = 0;
}

void pl0000::ValidateLockTarget()
{
    if (lockTarget == nullptr)
        return;
    bool drop = !IsLiveTarget(lockTarget);
    if (!drop) {
        auto* g = static_cast<cGameObj*>(lockTarget);
        D3DXVECTOR4 aim;
        g->GetTargetPos(&aim);
        const D3DXVECTOR4& at = Position();
        const float d2 =
            ObjMath::Square(aim.x - at.x) + ObjMath::Square(aim.y - at.y) + ObjMath::Square(aim.z - at.z);
        drop = !(d2 <= ObjMath::Square(g->aimFloatA + kKeepRange));
    }
    if (!drop)
        return;
    ClearLockTarget();
    AcquireLockTarget(0);
}

void pl0000::FaceObject(cObj* object, int force)
{
    auto* g = dynamic_cast<cGameObj*>(object);
    if (g == nullptr)
        return;
    D3DXVECTOR4 aim;
    g->GetTargetPos(&aim);
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR3 d = ObjMath::Through(aim, inverse) - ObjMath::Through(Position(), inverse);
    if (force == 0 && d.x * d.x + d.z * d.z < kFaceMin2)
        return;
    targetAngle = std::atan2(d.x, d.z);
}

void pl0000::UpdateTargets()
{
    prevLockTarget = lockTarget;
    if (hideTargets == 0 && frame.actionBusy == 0 && frame.hurtFlag == 0 && hp > 0) {
        if (lockOnHeld != 0) {
            if (lockTarget == nullptr) {
                ClearLockTarget();
                if (stick.mag2 > kStickHard) {
                    FindAutoTarget(frame.lockPressed != 0 ? stick.yaw : Angles().y, kUpdateRange, nullptr, Hw::kPi);
                    if (lockTarget == nullptr)
                        AcquireLockTarget(0);
                } else {
                    AcquireLockTarget(0);
                }
            }
        } else {
            lockTarget = nullptr;
        }
    }
    ValidateLockTarget();
    if (attackTarget != nullptr && (targetsValid == 0 || !IsLiveTarget(attackTarget))) {
        attackTarget = nullptr;
        targetsValid = 0;
    }
    if (forcedPartner != nullptr && (forcedPartner->IsRetired() || forcedAction == 0))
        forcedPartner = nullptr;
}
