// The special prop attacks: a kind becomes props of the player's pools,
// placed by the attack target or beside the player, or new props.

#include "player/pl0000.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "player/PropAttackTables.h"
#include "prop/paired/et0062.h"
#include "prop/paired/et0063.h"
#include "prop/paired/et0064.h"
#include "state/GameProgress.h"
#include "state/WeaponSetState.h"

#include <cmath>

std::int32_t PropBonusCounter = 0;

namespace {

using namespace prop_attack;

constexpr float kNoAttackFrames = 30.0f;
constexpr float kLimitedRange = 10.0f;
constexpr int kPropProgressBit = 5;
constexpr std::uint32_t kPoolIds[3] = {et0062::kId, et0063::kId, et0064::kId};
// The spawn variants of the temporary props.
constexpr std::int32_t kTempEt0062 = 1;
constexpr std::int32_t kTempEt0063 = 2;
constexpr float kProbeDownLength = 2.0f;
constexpr float kThroughAbove = 1.5f;
constexpr float kThroughBelow = 3.0f;

// 0-2 for a hand code, 0-3 for a foot code (8 is class 3).
int PropClass(int code, int variant, bool foot)
{
    if (code == 6 || code == 14)
        return variant == 1 ? 2 : 1;
    return foot && code == 8 ? 3 : 0;
}

} // namespace

int pl0000::HandPropClass() const
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    return PropClass(sets.GetActiveWeapon(0), sets.GetActiveVariant(0), false);
}

int pl0000::FootPropClass() const
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    return PropClass(sets.GetActiveWeapon(1), sets.GetActiveVariant(1), true);
}

void pl0000::CreatePropPools()
{
    for (int column = 0; column < kPropPoolSize; ++column)
        for (int pool = 0; pool < kPropPools; ++pool)
            PropPool(pool)[column] = CreateChild(MapPropObjectId(kPoolIds[pool]), nullptr);
    // The link props run in their own category, before the others.
    for (cObj*& o : mPairedProp)
        o = ObjManager::Create(MapPropObjectId(et0062::kId), nullptr, PairedProp::kLinkCategory);
}

bool pl0000::PracticeWeaponRefuses(int side) const
{
    if (side == 0)
        return false;
    return IsPracticeWeapon(mWeaponObj[gGameProgress.weaponSets.GetActiveSet()][side == 1 ? 0 : 2]);
}

int pl0000::StartPooledProp(int pool, int action, const D3DXVECTOR4& point, float yaw)
{
    if (pool < 0 || pool >= kPropPools)
        return 0;
    for (cObj* o : PropPool(pool)) {
        if (et0062* a = AsEt0062(o); a != nullptr && a->IsIdle() != 0) {
            a->StartSpecial(this, action, point, yaw);
            return 1;
        }
        if (et0063* b = AsEt0063(o); b != nullptr && b->IsIdle() != 0) {
            b->StartSpecial(this, action, point, yaw);
            return 1;
        }
        if (et0064* c = AsEt0064(o); c != nullptr && c->IsIdle() != 0) {
            c->Start(this, action, point, yaw);
            return 1;
        }
    }
    return 0;
}

// The base point and heading of a prop attack: the target's lock-on point
// and the heading to it, or the player's own position and yaw. frameYaw
// turns the offsets (the target heading, or the player's target yaw).
void pl0000::PropFrame(bool atTarget, D3DXVECTOR4* base, float* heading, float* frameYaw, float* radius)
{
    auto* target = dynamic_cast<cGameObj*>(mAttackTarget);
    if (target != nullptr) {
        D3DXVECTOR4 aim;
        target->GetTargetPos(&aim);
        *heading = *frameYaw = GetAngleToPos(aim);
        *base = atTarget ? aim : Position();
        *radius = target->aimFloatA;
        return;
    }
    *base = Position();
    *heading = Angles().y;
    *frameYaw = targetAngle;
    *radius = 0.0f;
}

D3DXVECTOR4 pl0000::PropPoint(const D3DXVECTOR4& base, const float offset[3], float frameYaw) const
{
    const D3DXVECTOR4 turned = LocalToWorld(D3DXVECTOR4(offset[0], offset[1], offset[2], 1.0f), frameYaw);
    auto& self = const_cast<pl0000&>(*this);
    const D3DXVECTOR4& p = self.Position();
    return D3DXVECTOR4(base.x + turned.x - p.x, base.y + turned.y - p.y, base.z + turned.z - p.z, 1.0f);
}

// pl0000::TrySpecialPropAttack. In: the kind, the attack target, the
// weapons of the active set, the range rule's words. Out: one pooled prop
// started (1), the kind remembered for the accessory layer, the bonus count.
int pl0000::TrySpecialPropAttack(int kind)
{
    if (cGameProgress::TestFlagSet3(kPropProgressBit) == 0)
        return 0;
    if (AnyPairedPropBusy() != 0)
        return 0;
    if (PracticeWeaponRefuses(TryPracticeSide(kind)))
        return 0;
    mNoAttackTimer = kNoAttackFrames;

    D3DXVECTOR4 base;
    float heading = 0.0f, frameYaw = 0.0f, radius = 0.0f;
    PropFrame(true, &base, &heading, &frameYaw, &radius);
    const bool withTarget = dynamic_cast<cGameObj*>(mAttackTarget) != nullptr;

    const int resolved = TranslateKind(kind, HandPropClass(), FootPropClass());
    mLastPropKind = resolved;

    const cPlacement& place = PlacementOf(resolved);
    float offset[3];
    for (int i = 0; i < 3; ++i)
        offset[i] = withTarget ? place.withTarget[i] : place.alone[i];
    if (withTarget)
        offset[2] -= place.rScale * radius;
    D3DXVECTOR4 point = PropPoint(base, offset, frameYaw);

    bool ground = false;
    if (place.probe != kProbeNone) {
        const D3DXMATRIX& m = RotationMatrix();
        const D3DXVECTOR3 up(m._21, m._22, m._23);
        const float above = place.probe == kProbeThrough ? kThroughAbove : 0.0f;
        const float below = place.probe == kProbeThrough ? kThroughBelow : kProbeDownLength;
        const D3DXVECTOR4 from(point.x + up.x * above, point.y + up.y * above, point.z + up.z * above, 1.0f);
        const D3DXVECTOR4 to(point.x - up.x * below, point.y - up.y * below, point.z - up.z * below, 1.0f);
        cColInfo hit;
        if (ColQueryThreadSegment(&hit, from, to, 0, 0, nullptr) != 0) {
            point = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
            ground = true;
        }
    }

    const bool unlimited = IsUnlimitedRange(resolved) || HasPowerUp() != 0;
    if (!unlimited) {
        const D3DXVECTOR4& p = Position();
        const float dx = point.x - p.x, dy = point.y - p.y, dz = point.z - p.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d > kLimitedRange) {
            const float k = kLimitedRange / d;
            point = D3DXVECTOR4(p.x + dx * k, p.y + dy * k, p.z + dz * k, 1.0f);
        }
    }

    const cPoolAction use = PoolActionOf(resolved);
    const int started = StartPooledProp(use.pool, ground ? use.actionOnGround : use.action, point, WrapAngle(heading));
    if (!IsUncounted(resolved) && mDodgeStarted != 0)
        ++PropBonusCounter;
    return started;
}

bool pl0000::PropConditionMet() const
{
    constexpr int kPropAccessory = 11;
    return mCompanionMode == 1 ||
           (gGameProgress.weaponSets.IsAccessoryEquipped(kPropAccessory) != 0 && kick8.specialPropBlocked == 0);
}

// pl0000::SpawnSpecialProp. In: the kind, the weapon classes, the attack
// target. Out: a pooled prop started, a new prop created and started, or a
// placed prop created and returned (kinds 49-54).
cObj* pl0000::SpawnSpecialProp(int kind)
{
    if (PracticeWeaponRefuses(SpawnPracticeSide(kind)))
        return nullptr;
    mNoAttackTimer = kNoAttackFrames;
    const cSpawnRow row = SpawnRowOf(kind, HandPropClass(), FootPropClass());
    if (row.what == kSpawnNone)
        return nullptr;
    D3DXVECTOR4 base;
    float heading = 0.0f, frameYaw = 0.0f, radius = 0.0f;
    PropFrame(false, &base, &heading, &frameYaw, &radius);
    const D3DXVECTOR4 point = PropPoint(base, row.offset, frameYaw);
    const float yaw = WrapAngle(heading + row.yawOffset);

    switch (row.what) {
    case kSpawnPool:
        StartPooledProp(row.pool, row.n, point, yaw);
        return nullptr;
    case kSpawnNew62:
    case kSpawnNew63: {
        const bool first = row.what == kSpawnNew62;
        ObjSpawnInfo spawn;
        spawn.variant = first ? kTempEt0062 : kTempEt0063;
        cObj* o = CreateChild(MapPropObjectId(first ? et0062::kId : et0063::kId), &spawn);
        if (et0062* a = AsEt0062(o))
            a->StartSpecialTemp(this, row.n, point, yaw);
        else if (et0063* b = AsEt0063(o))
            b->StartSpecialTemp(this, row.n, point, yaw);
        return o;
    }
    case kSpawnPlaced62:
    case kSpawnPlaced63: {
        // A thrown prop: its type is its spawn variant.
        ObjSpawnInfo spawn;
        spawn.variant = row.n;
        spawn.position = point;
        spawn.angles[1] = Angles().y;
        spawn.rotation = RotationMatrix();
        return CreateChild(MapPropObjectId(row.what == kSpawnPlaced62 ? et0062::kId : et0063::kId), &spawn);
    }
    default:
        return nullptr;
    }
}
