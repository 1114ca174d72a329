// The em0000 target tracking, run every frame before the dispatcher: which
// object it fights, how many others are closer, how far it keeps, where
// the target is and whether it can see the player; and the services the
// rally and the aura of other enemies call.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"
#include "enemy/em0000/em0000Types.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/PlayerSideCharacters.h"
#include "obj/TargetManager.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kSwitchMargin = 2.0f;
constexpr float kAuraFrames = 1200.0f;

// The distance kept (squared) by the number of others closer to the
// target: the largest row of at most that many.
constexpr int kKeepRows = 7;
constexpr float kKeepMiddle[kKeepRows] = {6.25f, 9.0f, 36.0f, 42.25f, 49.0f, 56.25f, 64.0f};
constexpr float kKeepHard[kKeepRows] = {6.25f, 9.0f, 12.25f, 16.0f, 25.0f, 36.0f, 49.0f};
constexpr float kKeepOther[kKeepRows] = {6.25f, 36.0f, 42.25f, 49.0f, 56.25f, 64.0f, 72.25f};
constexpr float kKeepAlone = 6.25f;
constexpr float kKeepClose = 9.0f;
constexpr float kKeepCrowdedLeader = 36.0f, kKeepRally = 64.0f, kKeepThrower = 36.0f;
constexpr float kLeaderCrowdRange = 10.0f;
constexpr int kLeaderCrowd = 2;
constexpr float kUnmeasured = 16.0f;
constexpr float kSightRaise = 1.0f;

float KeepDistance(int difficulty, int closer)
{
    const float* rows = difficulty == 2 ? kKeepMiddle : difficulty == 3 || difficulty == 4 ? kKeepHard : kKeepOther;
    return rows[std::clamp(closer, 0, kKeepRows - 1)];
}

D3DXVECTOR4 Raised(cGameObj& o, float by)
{
    const D3DXMATRIX& r = o.RotationMatrix();
    const D3DXVECTOR4& p = o.Position();
    return D3DXVECTOR4(p.x + r._21 * by, p.y + r._22 * by, p.z + r._23 * by, 1.0f);
}

} // namespace

void em0000::ChooseTarget()
{
    cGameObj* player = gPlayer;
    cGameObj* chosen = player;
    int partnerChosen = 0;
    cGameObj* const carried = dynamic_cast<cGameObj*>(gCompanion.Get());
    cGameObj* partner = carried != nullptr ? carried : dynamic_cast<cGameObj*>(gPlayerDouble.Get());
    if (player != nullptr && partner != nullptr && IsPoweredUp() == 0 &&
        (partner != carried || Pl0045IsFighting() != 0)) {
        if (preferPartner != 0) {
            partnerChosen = 1;
        } else {
            const float toPlayer = Hw::Distance(Position(), player->Position());
            const float toPartner = Hw::Distance(Position(), partner->Position());
            partnerChosen = partnerIsTarget != 0 ? (toPlayer < toPartner - kSwitchMargin ? 0 : 1)
                                                 : (toPartner < toPlayer - kSwitchMargin ? 1 : 0);
        }
        if (partnerChosen != 0)
            chosen = partner;
    }
    partnerIsTarget = partnerChosen;
    // A reference is a node on the object's list: it changes only when the
    // target does.
    if (target.Get() != chosen)
        target.Set(chosen);
}

// em0000::MeasureTarget. In: the target, the snapshot of the targets, the
// difficulty, the crowd and rally timers, the power-up. Out: closerCount,
// keepDistSq, the distances (squared) and heights in this enemy's frame,
// the line of sight.
int em0000::MeasureTarget()
{
    MeasureDistances();
    return UpdateLineOfSight();
}

void em0000::MeasureDistances()
{
    keepDistSq = kKeepAlone;
    targetDistSq = targetDistSqXZ = kUnmeasured;
    closerCount = 0;
    targetHeight = targetHeightAbs = 0.0f;
    if (cGameObj* t = Target()) {
        closerCount = ObjManager::CountCloserTargets(this, t);
        keepDistSq = KeepDistance(gGameProgress.difficulty, closerCount);
        if (weaponClass == 1 && TargetManager::CountEm0000NearPlayer(kLeaderCrowdRange) > kLeaderCrowd)
            keepDistSq = std::max(keepDistSq, kKeepCrowdedLeader);
        if (closeInTime > 0.0f) {
            keepDistSq = kKeepClose;
            closerCount = 0;
        }
        if (rallyCooldown > 0.0f)
            keepDistSq = std::max(keepDistSq, kKeepRally);
        if (IsPoweredUp() != 0 || forceChannel1 != 0) {
            keepDistSq = kKeepClose;
            closerCount = 0;
        }
        if (childWp0103.Get() != nullptr || childWp0107.Get() != nullptr)
            keepDistSq = std::max(keepDistSq, kKeepThrower);
        const D3DXVECTOR4 d = t->Position() - Position();
        D3DXVECTOR3 local;
        const D3DXVECTOR3 v(d.x, d.y, d.z);
        D3DXVec3TransformNormal(&local, &v, &InverseRotationMatrix());
        targetHeight = local.y;
        targetHeightAbs = std::fabs(local.y);
        targetDistSqXZ = local.x * local.x + local.z * local.z;
        targetDistSq = targetDistSqXZ + local.y * local.y;
    }
}

int em0000::UpdateLineOfSight()
{
    lineOfSight = 0;
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return 0;
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, Raised(*player, kSightRaise), Raised(*this, kSightRaise), 0, 0,
                                       nullptr) != 0) {
        lineBlockedTime += timeScale;
        lineBlockPos = hit;
        return 0;
    }
    lineOfSight = 1;
    lineBlockedTime = 0.0f;
    return 1;
}

int em0000::HasAura() const
{
    const em0000Types::ePack pack = em0000Types::TypeRow(type).pack;
    return pack == em0000Types::kPackEm0001 || pack == em0000Types::kPackEm0007 ? 1 : 0;
}

void em0000::StartAuraTimer()
{
    if (HasAura() != 0 && hp > 0)
        auraTime = kAuraFrames;
}

void em0000::SetCloseInTime(float t)
{
    if (CanJoinRally() != 0)
        closeInTime = t;
}

int em0000::CanJoinRally()
{
    return hp > 0 && childWp0103.Get() == nullptr && childWp0107.Get() == nullptr && weaponClass != 1 ? 1 : 0;
}
