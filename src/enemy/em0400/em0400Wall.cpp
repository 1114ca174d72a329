// em0400's wall stage: the entry (the body onto the arena's wall, 20000
// hit points by the flag rule, the pods killed, the platform with its
// collider), the leash that keeps the player on the platform, the push off
// the wall and the circling after the player (the summons of the em0406
// ring run on the wall stage's sequence table). The player is written through its command queue; the
// area force is published from the serial phase.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hit/cColliderSet.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/place/PlaceAreaManager.h"
#include "player/pl0000.h"
#include "scene/BossCheckpoint.h"

#include <algorithm>
#include <cmath>

namespace em0400Wall {

constexpr float kHalfPi = 1.5707964f, kPi = 3.1415927f;
constexpr std::uint32_t kPlatformId = 0x50572;
constexpr float kPlatformAbove = 50.0f, kColliderRadius = 100.0f, kColliderReach = 500.0f;
// The pull-back radius is one unit inside the leash, so a player just pulled in is not at once
// over the limit again.
constexpr float kPlayerAbove = 40.0f, kLeash = 32.0f, kLeashBack = 31.0f, kCircle = 32.0f;
constexpr float kLeashFollowRate = 0.1f;
constexpr std::uint32_t kLeashOff = 0x40000000u;
constexpr int kAppWord = 2;
// Bits 23 to 30; bit 31, which HandleSeqFlagsB sets, lies outside the mask.
constexpr std::uint32_t kAllHeadBits = 0x7f800000u;
constexpr int kRoomStateWall = 4;
constexpr float kSinkFloor = -500.0f;
constexpr float kPushBelow = 100.0f;

} // namespace em0400Wall

namespace wl = em0400Wall;

// Places the body first, then sets the stage's state, and only then changes the other objects. The
// pods and the em0403 piece are told through their command queues and not written directly.
void em0400::EnterWallPhase(int flag)
{
    D3DXMATRIX r;
    D3DXMatrixRotationX(&r, -wl::kHalfPi);
    SetRotationMatrix(r);
    // The inverse must follow the new rotation, as HandleSeqFlagsB uses it to find the player's
    // side.
    RebuildInverseRotation();
    Position() = WallStartPos;
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    wallPhase = bodyExposed = partHitsUncounted = noHpFloor = bodyHitsUncounted = 1;
    // With flag 0 and hp already below maxHp, the current hp is kept.
    if (flag != 0 || hp >= maxHp)
        hp = kFinalHp;
    StartAction(kActWallEntry);
    BossCheckpoint::Word() = kFinalCheckpoint;
    partFlags |= wl::kAllHeadBits;
    if (auto* p = dynamic_cast<pl0000*>(gPlayer))
        p->EnterAction337(this);
    if (cPlayerView* v = MainPlayerView())
        v->SetRideBossLock(1);
    for (int k = 0; k < kParts; ++k)
        if (em0404* pod = Part(k))
            ObjCommandQueue::Push(pod, Em0400Commands::kKill, 0);
    if (cObj* face = em0403Child.Get(); face != nullptr && !face->IsRetired())
        ObjCommandQueue::Push(face, Em0400Commands::kSwitchOff, 1);
    FanOut(em040eChild).Release();
    SpawnPlatform();
    // Comes last so that the bones' matrices match the new position and rotation.
    UpdateMatrices();
}

// Clearing the pointer makes a second call do nothing.
void em0400::RemovePlatformCollider()
{
    if (platformCollider != nullptr)
        cColliderSet::RemoveCollider(platformCollider);
    platformCollider = nullptr;
}

void em0400::SpawnPlatform()
{
    // The collider goes before the platform because it was built on the platform's hitOwner.
    RemovePlatformCollider();
    FanOut(platform).Release();
    ObjSpawnInfo record;
    record.position = ArenaCentre;
    record.position.y += wl::kPlatformAbove;
    if (cObj* o = ObjManager::Create(wl::kPlatformId, &record, -1))
        platform.Set(o);
    BuildPlatformCollider();
}

// Gives null for an empty handle, a retired object or one without the game object flag; that flag
// is what permits the static_cast.
cGameObj* em0400::Platform() const
{
    cObj* o = platform.Get();
    return o != nullptr && !o->IsRetired() && (o->flags.load() & kFlagGameObj) != 0 ? static_cast<cGameObj*>(o)
                                                                                      : nullptr;
}

void em0400::BuildPlatformCollider()
{
    cGameObj* p = Platform();
    if (p == nullptr)
        return;
    RemovePlatformCollider();
    // A capsule on bone 0 reaching 500 to either side along y. It is left disabled until a wall
    // action calls PlatformColliderOn(true).
    platformCollider = cColliderSet::CreateBoneCapsuleOffsets(
        &p->hitOwner, 0, 0, wl::kColliderRadius, D3DXVECTOR3(0.0f, wl::kColliderReach, 0.0f),
        D3DXVECTOR3(0.0f, -wl::kColliderReach, 0.0f), 0, 0);
    if (platformCollider != nullptr)
        platformCollider->DisableChain();
}

void em0400::PlatformColliderOn(bool on)
{
    if (Platform() == nullptr || platformCollider == nullptr)
        return;
    if (on)
        platformCollider->EnableChain();
    else
        platformCollider->DisableChain();
}

// Returns whether the point changed at all; pulled reports only the horizontal pull, not the lift.
// With the centre at 0, a player at x = 40 has d = 40 and k = 9 / 40, and ends at x = 31. At
// exactly 32 nothing is pulled. pulled may be null, out may not.
bool em0400::LeashTarget(const D3DXVECTOR4& player, float enemyHeight, D3DXVECTOR4* out, bool* pulled)
{
    D3DXVECTOR4 p = player;
    bool moved = false;
    if (pulled != nullptr)
        *pulled = false;
    if (p.y < enemyHeight + wl::kPlayerAbove) {
        p.y = enemyHeight + wl::kPlayerAbove;
        moved = true;
    }
    const float dx = p.x - ArenaCentre.x, dz = p.z - ArenaCentre.z;
    const float d = std::sqrt(dx * dx + dz * dz);
    if (d > wl::kLeash) {
        const float k = (d - wl::kLeashBack) / d;
        p.x -= dx * k;
        p.z -= dz * k;
        moved = true;
        if (pulled != nullptr)
            *pulled = true;
    }
    *out = p;
    return moved;
}

// Each command carries a single value, so a place takes three. Callers check gPlayer first.
void em0400::QueuePlayerPlace(const D3DXVECTOR4& at)
{
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceX, PlayerCommandFloat(at.x));
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceY, PlayerCommandFloat(at.y));
    ObjCommandQueue::Push(gPlayer, kPlayerPlaceZ, PlayerCommandFloat(at.z));
    ++playerPlacements;
}

void em0400::KeepPlayerOnPlatform()
{
    if (GameFlags::Test(wl::kAppWord, wl::kLeashOff))
        return;
    // Nothing is corrected while the collider is off, as during the wall entry, or while the
    // player is attached to something.
    if (platformCollider == nullptr || !platformCollider->IsEnabled() || gPlayer == nullptr ||
        gPlayer->IsAttached() != 0)
        return;
    D3DXVECTOR4 p = gPlayer->Position();
    bool moved = false;
    // The lift comes first so that the segment below runs level, at the corrected height.
    if (p.y < Position().y + wl::kPlayerAbove) {
        p.y = Position().y + wl::kPlayerAbove;
        moved = true;
    }
    cColInfo info;
    const D3DXVECTOR4 from(ArenaCentre.x, p.y, ArenaCentre.z, 1.0f);
    // Runs from the arena's axis out to the player. A hit puts the player at the hit point and
    // skips the leash for this call.
    if (ColQueryThreadSegment(&info, from, p, 0, 0, nullptr) != 0) {
        const D3DXVECTOR4 hit = info.GetPos();
        QueuePlayerPlace(D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f));
        return;
    }
    D3DXVECTOR4 leashed;
    bool pulled = false;
    // LeashTarget stands on the left so that it runs whether or not the player was lifted; it sees
    // the lifted point, so the lift has to be kept by the second operand.
    moved = LeashTarget(p, Position().y, &leashed, &pulled) || moved;
    if (moved)
        QueuePlayerPlace(leashed);
    // Pulled back in, the player follows the platform at the leash's rate.
    if (pulled)
        ObjCommandQueue::Push(gPlayer, kPlayerFloorFollowRates, PlayerCommandFloat(wl::kLeashFollowRate));
}

// Only records the push and shakes the pad; SerialUpdate publishes the force. The request comes
// from the sequence rows that push during their loop.
void em0400::PushPlayerOffWall()
{
    if (wallPhase == 0 || gPlayer == nullptr || pushPlayerRequest == 0)
        return;
    pushPlayerQueued = 1;
    SetPadVibration(0, 0.3f, 0.3f, 2, 0);
}

void em0400::SerialUpdate()
{
    // The area force is read by other objects' phases: published here.
    if (pushPlayerQueued != 0 && gPlayer != nullptr) {
        D3DXVECTOR4 c = gPlayer->centre;
        c.y -= wl::kPushBelow;
        AreaForceSetCenter(c, 1.0f);
    }
    // Cleared even when the player is gone, so an old push is not published later.
    pushPlayerQueued = 0;
}

float em0400::CircleTowardPlayer(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return 0.0f;
    const D3DXMATRIX& pw = gPlayer->RotationMatrix();
    const D3DXVECTOR4& at = gPlayer->Position();
    // The body does not circle towards the player itself but towards a point 100 down the player's
    // own y axis.
    const float px = at.x - 100.0f * pw._21, pz = at.z - 100.0f * pw._23;
    const D3DXVECTOR4& c = ArenaCentre;
    D3DXVECTOR4& e = Position();
    const float a = std::atan2(e.x - c.x, e.z - c.z);
    const float b = std::atan2(px - c.x, pz - c.z);
    // Both the rate and the step limit are scaled by timeScale, so slowed time slows the circling
    // as well.
    const float w = ApproachAngle(a, b, rate * timeScale, maxStep * timeScale);
    // Position is held by reference, so this moves the body: always onto the circle of radius 32,
    // with its height unchanged.
    e.x = c.x + wl::kCircle * std::sin(w);
    e.z = c.z + wl::kCircle * std::cos(w);
    TurnUpToward(D3DXVECTOR3(c.x - e.x, 0.0f, c.z - e.z), 1.0f, wl::kPi);
    SetTargetAngleToPos(D3DXVECTOR4(e.x, e.y + 100000.0f, e.z, 1.0f));
    TurnToTargetAngle(0.1f, wl::kPi);
    return w;
}

void em0400::SinkTowardFloor(float m)
{
    float& y = Position().y;
    // Covers a tenth of the remaining way, limited to m: from y = 0 with m = 0.2 the step is -0.2,
    // from -499 it is -0.1. A body already at or below the floor stays put.
    if (y > wl::kSinkFloor)
        y += std::clamp((wl::kSinkFloor - y) * 0.1f, -m, m) * timeScale;
}

void em0400::PartMotion(int n)
{
    // With no living head piece the motion number is dropped.
    if (cObj* head = em0402Child.Get(); head != nullptr && !head->IsRetired())
        ObjCommandQueue::Push(head, Em0400Commands::kHeadMotion, n);
}

// Repeats a looped motion twice: 1 once its second end is reported.
bool em0400::LoopEnded()
{
    // This also advances the motion, so call it once a frame and without another motion.Update().
    if (motion.Update() != 0)
        --loopRepeats;
    return loopRepeats <= 0;
}

void em0400::StartLoop(int number)
{
    PlayBody(number, -1, 3.0f, 64);
    // Must be set before LoopEnded is called, which counts it down.
    loopRepeats = 2;
}
