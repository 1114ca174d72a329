// The riding shot's life: started with a record, one accelerating, homing
// step a frame, a capsule along the path flown, the splash at height 0,
// then the 120-frame linger.

#include "effectobj/et0500.h"
#include "effectobj/ShotCompanion.h"
#include "effectobj/ShotSteps.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cBankHolderObj.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <atomic>
#include <cmath>

namespace {

constexpr float kSearchBack = 100.0f, kSearchCone = 0.17453292f, kSearchRange = 500.0f, kSearchRangeEm00c0 = 800.0f;

float Len3(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}
// Scales x, y and z only; w passes through, so callers set it themselves where they need a point.
D3DXVECTOR4 Times(const D3DXVECTOR4& v, float k)
{
    return D3DXVECTOR4(v.x * k, v.y * k, v.z * k, v.w);
}

// Shared by all shots, so the missing model is reported once and not for each shot.
std::atomic<bool> gRideNoModelReported{false};

} // namespace

// The id is compared before the cast, so an object of another class gives null.
et0500* AsEt0500(cObj* object)
{
    return object != nullptr && object->objId == et0500::kId ? static_cast<et0500*>(object) : nullptr;
}

// Multiplies a row vector by the matrix's 3x3 part, leaving out the translation; w comes out 0, as
// for a direction.
D3DXVECTOR4 et0500::Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v) const
{
    return D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                       v.x * m._13 + v.y * m._23 + v.z * m._33, 0.0f);
}

int et0500::Init()
{
    // May be null; Update and PostUpdate test it before use.
    attackVolume = static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
    // As the straight shot: the placeholder is never drawn.
    if (PlaceholderModel(*this) == 0 && !gRideNoModelReported.exchange(true))
        HwDebugPrint("[et0500] no placeholder model: shots fly without one\n");
    UpdateMatrices();
    life = 0.0f;
    if (auto* probe = static_cast<cColck*>(Member(ObjMem::Colck, 0)))
        probe->BeginOwnerQuery(nullptr, 0, 0);
    timeScale = timeScaleHandle.SetChannel(1);
    Deactivate();
    effectsOn = 1;
    hitDelay = 0.0f;
    effectBank = kNoBank;
    accelerationOn = 0;
    accelerationFactor = 1.1f;
    speedLimit = 100.0f;
    OnMoveObjList::Add(this, 1, 1);
    return 1;
}

void et0500::SetAcceleration(float factor, float limit)
{
    accelerationOn = 1;
    accelerationFactor = factor;
    speedLimit = limit;
}

// Puts a waiting shot into flight by setting step to 1. The record needs a live owner, since
// Update finishes a shot without one.
void et0500::Start(const ShotRecord& record, int frames, const D3DXVECTOR4& start)
{
    shot = record;
    life = static_cast<float>(frames);
    step = 1;
    lastPos = launchPoint = frameStartPos = start;
    // Stands a tenth of a step behind the start, which the short first step in Update makes up.
    // With velocity z 30 it begins 3 behind, and without homing or acceleration that step lands it
    // on the start.
    Position() = start - Times(shot.velocity, 0.1f);
    Position().w = 1.0f;
    centre = Position();
    firstFrame = 1;
    D3DXVECTOR4 d = shot.velocity;
    // A record without speed is only turned to the player's forward axis; its velocity stays zero
    // and it finds no target.
    if (Len3(d) == 0.0f && gPlayer != nullptr) {
        const D3DXMATRIX& w = gPlayer->Root().world;
        d = D3DXVECTOR4(w._31, w._32, w._33, 0.0f);
    }
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Pitch is negated, so a climbing shot gets a negative x angle: a direction of (0, 1, 1) gives
    // -45 degrees and no yaw.
    Angles().x = -std::atan2(d.y, flat);
    Angles().y = std::atan2(d.x, d.z);
    Angles().z = 0.0f;
    UpdateMatrices();
    if (shot.attackType == kRoomKind) {
        effectBank = kRoomBank;
        EspManager::CallEffectOnObject(kRoomBank, 3, &timeScaleHandle, this, 0, this, 0);
        companion.Set(CreateShotCompanion(*this));
    }
    // Needs the angles set above: Update turns this velocity back with the same rotation and so
    // recovers the launch heading.
    velocity = Turned(InverseRotationMatrix(), shot.velocity);
    worldVelocity = shot.velocity;
    // Comes last because FindTarget reads the position, rotation and local velocity set above.
    target.Set(FindTarget());
}

cGameObj* et0500::FindTarget()
{
    const float l = Len3(velocity);
    if (l == 0.0f)
        return nullptr;
    const D3DXVECTOR4 d = Times(Turned(RotationMatrix(), velocity), 1.0f / l);
    // Starting 100 units behind the shot gives the search cone some width already where the shot
    // stands.
    D3DXVECTOR4 from = Position() - Times(d, kSearchBack);
    from.w = 1.0f;
    const float range = ObjManager::CountById(kEm00c0, 0) > 0 ? kSearchRangeEm00c0 : kSearchRange;
    D3DXVECTOR4 aim;
    return TargetManager::FindInDirectionSeen(from, d, kSearchCone, range, nullptr, 1, &aim);
}

void et0500::Accelerate()
{
    if (accelerationOn == 0)
        return;
    // Growth is linear in the time scale: a factor of 1.1 multiplies by 1.1 at scale 1, by 1.05 at
    // 0.5 and changes nothing at 0.
    velocity = Times(velocity, (accelerationFactor - 1.0f) * timeScale + 1.0f);
    const float l = Len3(velocity);
    // Shortens the vector to the limit and keeps its direction.
    if (l > speedLimit)
        velocity = Times(velocity, speedLimit / l);
}

int et0500::CheckSplash()
{
    const D3DXVECTOR4& p = Position();
    // Only a shot that has moved, started above height 0 and is now at or below it counts as
    // splashing.
    if ((p.x == launchPoint.x && p.y == launchPoint.y && p.z == launchPoint.z) || p.y > 0.0f ||
        launchPoint.y <= 0.0f)
        return 0;
    // The crossing is taken on the straight line from the launch point. From height 10 to -5, t is
    // 10/15, two thirds of the way. The launch height is above 0 and the present one is not, so
    // the divisor is never 0.
    const float t = -launchPoint.y / (p.y - launchPoint.y);
    Position() = launchPoint + Times(p - launchPoint, t);
    Position().w = launchPoint.w + (p.w - launchPoint.w) * t;
    centre = Position();
    SpawnSplash();
    return 1;
}

void et0500::SpawnSplash()
{
    ObjSpawnInfo info;
    info.position = Position();
    info.variant = 2;
    ObjManager::Create(kSplashId, &info, -1);
    HwDebugPrint("[et0500] splash at %.2f %.2f %.2f\n", static_cast<double>(Position().x),
                 static_cast<double>(Position().y), static_cast<double>(Position().z));
}

void et0500::Update()
{
    // Cleared before any return, so PostUpdate places no capsule on a frame without a step.
    movedThisFrame = 0;
    if (ShotSteps::Paused() || !ShotSteps::BeginFrame(*this, effectBank, frameStartPos, lingerTimer))
        return;
    const float dt = timeScale;
    // Until Start is called the launch point follows the object, and a hit flag left on the volume
    // is wiped so it cannot end the coming flight.
    if (step == 0) {
        launchPoint = Position();
        travelled = 0.0f;
        if (attackVolume != nullptr)
            attackVolume->hit.store(0, std::memory_order_relaxed);
        UpdateMatrices();
        return;
    }
    if (step != 1)
        return;
    if (cObj* owner = shot.owner.Get(); owner != nullptr && owner->IsRetired())
        shot.owner.Clear();
    // Reading and clearing in one exchange counts a hit once, even if it is set from another
    // thread. Zero life then finishes the shot in this same Update.
    if (attackVolume != nullptr && attackVolume->hit.exchange(0, std::memory_order_relaxed) != 0) {
        life = 0.0f;
        hitDelay = 2.0f;
    }
    // The splash test runs last, so a shot that hit, expired or lost its owner makes no splash. It
    // looks at the position reached by the previous step.
    if (shot.owner.Get() == nullptr || life <= 0.0f || CheckSplash() == 1) {
        Finish();
        return;
    }
    Accelerate();
    worldVelocity = Turned(RotationMatrix(), velocity);
    lastPos = Position();
    // A retired or defeated target is dropped for good; no new one is searched for in flight.
    if (cGameObj* t = Target(); t != nullptr && (t->IsRetired() || t->IsDefeated() != 0))
        target.Clear();
    if (cGameObj* t = Target()) {
        D3DXVECTOR4 aim;
        t->GetTargetPos(&aim);
        const D3DXVECTOR4 to = aim - Position();
        const float l = Len3(to);
        // Homing turns the whole speed toward the aim point at once, but only in worldVelocity.
        // The local velocity keeps the launch heading, which the shot takes up again if its target
        // is lost. At zero distance the direction stays as it was.
        if (l > 0.0f)
            worldVelocity = Times(to, Len3(worldVelocity) / l);
        worldVelocity.w = 0.0f;
    }
    D3DXVECTOR4& p = Position();
    // The short first step costs no life and adds nothing to travelled.
    if (firstFrame != 0) {
        p = p + Times(worldVelocity, 0.1f);
        firstFrame = 0;
    } else {
        const bool slow = SlowMotionManager::primaryRunning.load(std::memory_order_relaxed) != 0 ||
                          SlowMotionManager::secondaryRunning.load(std::memory_order_relaxed) != 0;
        // Slow motion halves the step and the life spent alike, so the shot's reach stays the
        // same; at a time scale of 1 both use 0.5. Accelerate still works with the full time
        // scale.
        const float s = slow ? 0.5f * dt : dt;
        p = p + Times(worldVelocity, s);
        life -= s;
        travelled += s;
    }
    p.w = 1.0f;
    centre = p;
    movedThisFrame = 1;
    UpdateMatrices();
}

void et0500::PostUpdate()
{
    if (ShotSteps::Paused() || step == 0 || movedThisFrame == 0)
        return;
    if (hitDelay > 0.0f) {
        hitDelay -= timeScale;
        return;
    }
    cAtHit* a = attackVolume;
    if (a == nullptr)
        return;
    const D3DXVECTOR4& p = Position();
    // Mirrors the present position about the last one, so the capsule spans this step and an equal
    // length before it. From z 10 to z 13 it runs from 7 to 13, overlapping the previous capsule
    // so that no gap opens between frames.
    const D3DXVECTOR4 back(2.0f * lastPos.x - p.x, 2.0f * lastPos.y - p.y, 2.0f * lastPos.z - p.z, 1.0f);
    a->SetTypePower(kRoomKind, static_cast<int>(shot.power), 0.0f);
    a->SetCapsuleDir(shot.targetFilter, &hitOwner, back, p, shot.radius, worldVelocity);
    // The owner is held as a plain object; one that is null or not a cGameObj gives no second
    // owner.
    const auto* owner = dynamic_cast<const cGameObj*>(shot.owner.Get());
    a->SetSecondOwner(owner != nullptr ? const_cast<cGameObjHitOwner*>(&owner->hitOwner) : nullptr);
}

void et0500::Finish()
{
    if (shot.attackType == kRoomKind)
        ExpireShot(*this, companion.Get());
    effectsOn = 0;
    EspManager::KillByKey(0, this, 0);
    lingerTimer = kLingerFrames;
}

void et0500::Release()
{
    // Repeated here because a shot can be released without Finish, and its effects were started
    // with this object and its time scale handle.
    EspManager::KillByKey(0, this, 0);
    cGameObj::Release();
}
