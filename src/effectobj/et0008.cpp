/*
 * Flies an object at a target's lock-on point and lets it linger after arrival. Init leaves it
 * inactive, Launch stores the target, the facing and the speed, and Update then does the flight,
 * the trail and the arrival. Losing the target or running out of life leads to End, before or
 * after arrival. While the pause flag is set, neither timers nor matrices advance.
 */
#include "effectobj/et0008.h"

#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cLinkedPartnerOps.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSeekerUnkeyed = static_cast<int>(0x80000000u);

bool SeekerPaused()
{
    return GameFlags::Test(6, 0x10000000u);
}

D3DXVECTOR3 LockOnPoint(cGameObj& target)
{
    D3DXVECTOR4 p;
    target.GetTargetPos(&p);
    return D3DXVECTOR3(p.x, p.y, p.z);
}

} // namespace

// The threshold applies to the speed, not the distance: 45 gives 3, while 30 gives 2, which is
// below 2.25 and becomes 1.5.
float et0008::SpeedFor(float distance)
{
    const float speed = distance * 0.0666667f;
    return speed < kSlowBelow ? kMinSpeed : speed;
}

int et0008::Init()
{
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    if (attackVolume == nullptr || PlaceholderModel(*this) == 0)
        return 0;
    UpdateMatrices();
    life = kLife;
    trailTimer = 0.0f;
    arrived = 0;
    timeScale = timeScaleHandle.SetChannel(1);
    Deactivate();
    seekTarget.Set(nullptr);
    touchOnArrival = 0;
    return 1;
}

cGameObj* et0008::SeekTarget() const
{
    return cLinkedPartnerOps::LiveObject(seekTarget);
}

void et0008::Face(const D3DXVECTOR3& d)
{
    Angles().x = -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z));
    Angles().y = std::atan2(d.x, d.z);
    Angles().z = 0.0f;
}

void et0008::Launch(const D3DXVECTOR4& start, cGameObj* target, int flag)
{
    if (target == nullptr)
        return;
    seekTarget.Set(target);
    Position() = D3DXVECTOR4(start.x, start.y, start.z, 1.0f);
    const D3DXVECTOR3 d = LockOnPoint(*target) - D3DXVECTOR3(start.x, start.y, start.z);
    Face(d);
    seekSpeed = SpeedFor(std::sqrt(D3DXVec3Dot(&d, &d)));
    // Keyed with the seeker itself, so that End and Release can stop it through KillByKey.
    EspManager::CallEffectOnObject(kCoreBank, kFlightEffect, &timeScaleHandle, this, 0, this, 0);
    life = kLife;
    touchOnArrival = flag;
}

void et0008::End()
{
    Retire();
    EspManager::KillByKey(0, this, 0);
}

void et0008::Update()
{
    if (SeekerPaused() || IsRetired())
        return;
    timeScale = timeScaleHandle.GetScale();
    cGameObj* target = SeekTarget();
    if (target == nullptr) {
        End();
        return;
    }
    // Life also runs after arrival, where it has been reset to 30; that is what ends the
    // lingering.
    life -= timeScale;
    if (life <= 0.0f) {
        End();
        return;
    }
    if (arrived != 0)
        return;
    // The player's own movement is added first, so the seeker keeps its place relative to a moving
    // player and the distance below includes it.
    if (gPlayer != nullptr) {
        Position().x += gPlayer->frameMoveDelta.x;
        Position().y += gPlayer->frameMoveDelta.y;
        Position().z += gPlayer->frameMoveDelta.z;
    }
    // At a time scale of 0.5 a trail effect starts on every second call; at 1, on every call.
    trailTimer -= timeScale;
    if (trailTimer <= 0.0f) {
        trailTimer = 1.0f;
        EspManager::CallEffectOnObject(kCoreBank, kTrailEffect, &timeScaleHandle, this, kSeekerUnkeyed, nullptr, 0);
    }
    const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
    D3DXVECTOR3 d = LockOnPoint(*target) - at;
    const float distance = std::sqrt(D3DXVec3Dot(&d, &d));
    if (distance < 1.0f) {
        arrived = 1;
        // The arrival effect takes the root matrix, which must first catch up with the position
        // changed above.
        UpdateMatrices();
        EspManager::CallEffectMatrixDefault(kCoreBank, kArrivalEffect, &timeScaleHandle, &Root().world,
                                            kSeekerUnkeyed, nullptr, 0);
        if (touchOnArrival != 0) {
            attackVolume->SetTypePower(kAttackType, 0, 0.0f);
            attackVolume->SetSphereDir(1, &hitOwner, Position(), 0.3f, D3DXVECTOR4(d.x, d.y, d.z, 0.0f));
            if (gPlayer != nullptr)
                attackVolume->SetSecondOwner(&gPlayer->hitOwner);
        }
        life = kArrivedLife;
        return;
    }
    Face(d);
    // Distance is at least 1 here, so the division cannot meet zero.
    d *= 1.0f / distance;
    // With speed 3 and distance 2 the step becomes 2 and lands on the point. The lower speed is
    // kept, even if the target then moves away.
    seekSpeed = std::min(seekSpeed, distance);
    // The first call only turns the seeker; its own flight starts on the second.
    if (step == 0) {
        step = 1;
        return;
    }
    Position().x += seekSpeed * d.x;
    Position().y += seekSpeed * d.y;
    Position().z += seekSpeed * d.z;
}

void et0008::PostUpdate()
{
    if (!SeekerPaused())
        UpdateMatrices();
}

void et0008::Release()
{
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
