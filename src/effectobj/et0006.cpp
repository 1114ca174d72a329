/*
 * Init fetches the hit volume and wall query and leaves the orb inactive; Launch then places it
 * and stores the current player as its target. Each Update runs the handler for the current
 * action: Flight steers, tests the last move against walls, arms the hit volume and moves on,
 * until it hands over to Burst or WallImpact. Those two share EndWith and a countdown before
 * retiring, so orbTimer is homing time first and waiting time later. Flight uses attackVolume and
 * wallQuery unchecked, so it relies on Init having succeeded.
 */
#include "effectobj/et0006.h"

#include "effectobj/EffectActionRows.h"
#include "effectobj/ShotSteps.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/cBankHolderObj.h"

#include <atomic>
#include <cmath>

namespace {

constexpr int kFlightEffect = 33, kBurstEffect = 38, kWallEffect = 40;
constexpr int kOrbUnkeyed = static_cast<int>(0x80000000u);
constexpr std::uint32_t kOrbWallExclude = 0x20;
constexpr int kOrbChannel = 2;

std::atomic<bool> gOrbNoModelSaid{false};

float OrbLength(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// A zero-length vector gives zero instead of dividing by zero, so an orb that has not moved yet
// gets no push. The result has w 0 and stays a pure direction.
D3DXVECTOR4 OrbUnit(const D3DXVECTOR4& v)
{
    const float n = OrbLength(v);
    return n > 0.0f ? D3DXVECTOR4(v.x / n, v.y / n, v.z / n, 0.0f) : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

D3DXMATRIX OrbAt(const D3DXVECTOR4& p)
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    return m;
}

using OrbActions = EffectActions<et0006, et0006::kId>;

// Rows follow the numbers in eAction: Unused holds place 1 so that Burst and WallImpact sit at 2
// and 3.
constexpr OrbActions::Handler kOrbExec[OrbActions::kCount] = {
    &et0006::Flight,
    &et0006::Unused,
    &et0006::Burst,
    &et0006::WallImpact,
};

} // namespace

et0006* AsEt0006(cObj* object)
{
    return object != nullptr && object->objId == et0006::kId ? static_cast<et0006*>(object) : nullptr;
}

int et0006::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    wallQuery = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    if (attackVolume == nullptr || wallQuery == nullptr)
        return 0;
    if (PlaceholderModel(*this) == 0) {
        // exchange lets the first failing orb print and keeps later ones quiet, even when several
        // fail at once.
        if (!gOrbNoModelSaid.exchange(true))
            HwDebugPrint("[et0006] no placeholder model in core.dat: no orb\n");
        return 0;
    }
    UpdateMatrices();
    life = kLife;
    orbVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    attackVolume->hit.store(0, std::memory_order_relaxed);
    timeScale = timeScaleHandle.SetChannel(kOrbChannel);
    wallQuery->BeginOwnerQuery(nullptr, 0, 0);
    Deactivate();
    lastPos = referencePoint = Position();
    return 1;
}

// Both positions equal the start here, so the first Flight call has no segment to test for walls.
// Pitch is negated: a velocity of (0, 1, 1) gives -45 degrees in x and 0 in y, while (1, 0, 0)
// gives a yaw of 90 degrees.
void et0006::Launch(const D3DXVECTOR4& start, const D3DXVECTOR4& velocity, int value)
{
    static_cast<void>(value);
    target.Set(gPlayer);
    referencePoint = lastPos = Position() = start;
    Position().w = 1.0f;
    orbVelocity = D3DXVECTOR4(velocity.x, velocity.y, velocity.z, 1.0f);
    Angles().x = -std::atan2(velocity.y, std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z));
    Angles().y = std::atan2(velocity.x, velocity.z);
    EspManager::CallEffectOnObject(kBank, kFlightEffect, &timeScaleHandle, this, 0, this, 0);
}

void et0006::Update()
{
    OrbActions::Run(*this, kOrbExec);
}

void et0006::PostUpdate()
{
    UpdateMatrices();
}

void et0006::Flight()
{
    timeScale = timeScaleHandle.SetChannel(kOrbChannel);
    if (step == 0) {
        attackVolume->hit.store(0, std::memory_order_relaxed);
        orbTimer = kHomingFrames;
        homing = 1;
        step = 1;
    }
    if (step == 1) {
        D3DXVECTOR4 aim(0.0f, 0.0f, 0.0f, 1.0f);
        auto* goal = static_cast<cGameObj*>(target.Get());
        // With no target, aim is still the origin; clearing homing sends the code to the straight
        // branch below, which replaces that direction before it is used.
        if (goal == nullptr)
            homing = 0;
        else if (const cModelNode* bone = goal->GetBone(0))
            aim = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
        const D3DXVECTOR4 toTarget = aim - Position();
        D3DXVECTOR4 d = OrbUnit(toTarget);
        // Nothing in step 1 sets homing again, so losing the target or coming near it ends the
        // steering for good. In the frame the timer or the distance ends it, d still points at the
        // target; the push along the last move starts a frame later.
        if (homing != 0) {
            orbTimer -= timeScale;
            if (OrbLength(toTarget) < kNear || orbTimer <= 0.0f)
                homing = 0;
        } else {
            d = OrbUnit(Position() - referencePoint);
        }
        orbVelocity = orbVelocity + d * (kSteer * timeScale);
        const float speed = OrbLength(orbVelocity);
        // Only x, y and z are scaled, which keeps the heading: (0.3, 0, 0.4) has speed 0.5, so k
        // is 0.5 and the result is (0.15, 0, 0.2).
        if (speed > kMaxSpeed) {
            const float k = kMaxSpeed / speed;
            orbVelocity.x *= k;
            orbVelocity.y *= k;
            orbVelocity.z *= k;
        }
        orbVelocity.w = 1.0f;
        if (attackVolume->hit.load(std::memory_order_relaxed) != 0)
            SetAction(kModeNormal, kActBurst, 0, 0);
        const D3DXVECTOR4 moved = referencePoint - Position();
        // The segment is the previous frame's move, so a wall is noticed one call after the orb
        // crosses it. This comes after the hit test, so when both happen in one frame the wall's
        // action replaces the burst.
        if (OrbLength(moved) > 0.0f && wallQuery->TestSegment(referencePoint, Position(), kOrbWallExclude, 0) != 0) {
            cColckResult& hit = wallQuery->Result();
            const D3DXVECTOR4 at = hit.GetPos();
            Position() = wallHit = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
            wallNormal = hit.GetNormal();
            SetAction(kModeNormal, kActWall, 0, 0);
        }
        // Armed for this frame also when it bursts or meets the wall in it.
        attackVolume->SetTypePower(kAttackType, kPower, 120.0f);
        attackVolume->SetSphereDir(0, &hitOwner, Position(), kRadius, orbVelocity);
    }
    // Saved before the move, because the next call needs both ends of it for the wall test and for
    // the straight heading.
    lastPos = referencePoint = Position();
    Position() = Position() + D3DXVECTOR4(orbVelocity.x, orbVelocity.y, orbVelocity.z, 0.0f) * timeScale;
    life -= timeScale;
    // The action test keeps an expiring life from replacing a wall impact chosen earlier in the
    // same call.
    if (life <= 0.0f && action == kActFlight)
        SetAction(kModeNormal, kActBurst, 0, 0);
}

void et0006::EndWith(int effect, const D3DXMATRIX& at)
{
    orbTimer = kBurstFrames;
    EspManager::KillByKey(0, this, 0);
    EspManager::CallEffectMatrixDefault(kBank, effect, &timeScaleHandle, &at, kOrbUnkeyed, nullptr, 0);
    attackVolume->Reset();
    step = 1;
}

void et0006::Burst()
{
    if (step == 0) {
        EndWith(kBurstEffect, OrbAt(Position()));
        return;
    }
    // The test is strict, so a timer of exactly 0 waits one more call.
    if (orbTimer < 0.0f) {
        RetireAfter::Finish(*this);
        return;
    }
    orbTimer -= timeScale;
}

void et0006::WallImpact()
{
    if (step == 0) {
        EndWith(kWallEffect, ShotSteps::TurnedOnto(wallNormal, wallHit));
        return;
    }
    if (orbTimer < 0.0f) {
        RetireAfter::Finish(*this);
        return;
    }
    orbTimer -= timeScale;
}
