// em0100's raised-stance moves: the rise (20), the raised idle that decides
// (21), the ground move with neck sways (22), the dive at the player's
// platform (23), the drop (24) and the landing (25).

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/place/PlaceAreaManager.h"

#include <algorithm>
#include <cmath>

namespace em0100Raised {

constexpr float kRiseStep = 0.1f;
constexpr float kRiseDoneFrames = 120.0f;
constexpr float kDriftFrames = 120.0f;
constexpr float kPushRadiusSq = 900.0f, kPushHeight = 5.0f;
constexpr float kRisePush = 0.05f, kMovePush = 0.025f;
constexpr float kTurnRate = 0.05f, kTurnStep = 0.034906585f;
constexpr float kBobStep = 0.034906585f, kBobAmplitude = 10.0f, kBobOffset = 16.5f;
constexpr float kBobGain = 0.02f, kBobMax = 0.1f;
constexpr float kDropAfter = 600.0f, kDropLowPlayer = 10.0f;
constexpr ColMask kDropMask = 0x400000;
constexpr float kHighPlayer = 23.5f;
constexpr float kAttackHeight = 5.0f;
constexpr float kDiveFrames = 300.0f, kDiveSpeed = 0.4f, kDiveGain = 0.02f;
constexpr float kDiveTurnRate = 0.1f, kDiveTurnStep = 0.17453292f;
constexpr float kPitchClamp = 1.0471976f, kPitchScale = 0.9549297f, kPitchRate = 0.1f;
constexpr float kSwayFrames = 60.0f, kSwayAmplitude = 0.5235988f;
constexpr std::uint32_t kGm0110 = 0x50110, kGm0114 = 0x50114;
// The platform strike ahead of bone 0: the point and the query's reach.
const D3DXVECTOR4 kStrikePoint(0.0f, 0.0f, 5.0f, 1.0f);
constexpr float kStrikeReach = 10.0f;
// The arena's centre, toward which a raised idle with parameter 1 drifts.
const D3DXVECTOR4 kArenaCentre(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace em0100Raised

namespace rs = em0100Raised;
namespace sh = em0100Shared;

void (*em0100::strikePlatforms)(const D3DXVECTOR4&, float, cObj*, int) = &ObjManager::NotifyNearbyGm0111;

bool em0100::BothHeadsBroken() const
{
    const em0102* a = Head(0);
    const em0102* b = Head(1);
    return a != nullptr && b != nullptr && a->broken != 0 && b->broken != 0;
}

void em0100::PushPlayerAway(float strength)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 c = gPlayer->centre;
    const D3DXVECTOR4& p = Position();
    const float dx = c.x - p.x, dz = c.z - p.z;
    if (dx * dx + dz * dz < rs::kPushRadiusSq && std::fabs(c.y - p.y) < rs::kPushHeight)
        AreaForceSetCenter(p, strength);
}

void em0100::StartNeckSways()
{
    for (cSway* s : {&swayA, &swayB}) {
        s->timer = rs::kSwayFrames;
        s->amplitude = rs::kSwayAmplitude;
    }
}

// Action 20: 020, then 21 (or 34 with the raise request); with both heads
// broken 021 and the rise away, the rise-done word 120 frames on.
void em0100::ActRise()
{
    pushEnable = 0;
    raisedStance = 1;
    const bool bothBroken = BothHeadsBroken();
    if (bothBroken)
        HoldArmour();
    switch (step) {
    case 0:
        PlayBody(0x020, 0, 20.0f);
        PartMotion(kPartEm0104, 2);
        BodyEffect(nullptr, 11, this, 255);
        workTimer[0] = 0.0f;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0) {
            if (!bothBroken) {
                StartAction(raiseRequest == 0.0f ? kActRaisedIdle : kActPerchClimb);
                return;
            }
            step = 2;
        }
        break;
    case 2:
        PlayBody(0x021, 0, 20.0f);
        PartMotion(kPartEm0104, 3);
        workTimer[0] = rs::kRiseDoneFrames;
        step = 3;
        break;
    default:
        motion.Update();
        workTimer[0] -= timeScale;
        if (workTimer[0] <= 0.0f)
            riseDone = 1;
        Position().y += rs::kRiseStep;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    PushPlayerAway(rs::kRisePush);
}

// The raised idle's choice with the raise request set; 1 when it started
// an action.
int em0100::DecideRaisedWithRequest()
{
    if (towerSide != 0 && towerSide == arenaZone) {
        if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f && ChooseRaisedAttack(1) != 0)
            return 1;
        if (IsPlayerOnSideLedge() != 0) {
            StartAction(kActLedgeAttack);
            return 1;
        }
    }
    StartAction(kActPerchClimb);
    return 1;
}

// The raised idle's choice without the raise request.
void em0100::DecideRaised()
{
    if (gPlayer == nullptr)
        return;
    const float playerY = gPlayer->Position().y;
    if (towerSide == 0) {
        if (playerY > rs::kAttackHeight || Position().y > rs::kAttackHeight ||
            (strongCooldown > 0.0f && gRandom.RangeFloat(0.0f, 1.0f) > 0.25f)) {
            StartAction(kActRaisedShots);
            return;
        }
        if (ChooseRaisedAttack(0) == 0)
            StartAction(kActRaisedShots);
        return;
    }
    if (arenaZone != towerSide) {
        StartAction(kActRaisedShots);
        return;
    }
    if (IsPlayerOnSideLedge() != 0 && strongCooldown <= 0.0f) {
        StartAction(kActLedgeAttack);
        return;
    }
    if (playerY > rs::kHighPlayer) {
        if (gRandom.RangeInt(0, 100) >= 25)
            StartAction(kActHighAttack);
        else if (gRandom.RangeInt(0, 100) >= 50)
            StartAction(kActSettle);
        else
            StartAction(kActRaisedShots);
        return;
    }
    StartAction(kActRaisedShots);
}

// The drop test of the raised idle: after 600 frames raised, with the
// ground under the body, the drop (24); 1 when it started.
int em0100::RaisedDropTest()
{
    if (raisedTime <= rs::kDropAfter)
        return 0;
    const bool lowPlayer = strongArmed == 0 && gPlayer != nullptr && MainPlayerGrounded() &&
                           gPlayer->Position().y < rs::kDropLowPlayer;
    const bool idle = gPlayer != nullptr && strongCooldown <= 0.0f && raiseRequest == 0.0f;
    if (!lowPlayer && !idle)
        return 0;
    const D3DXMATRIX root = sh::RootOf(*this);
    const D3DXVECTOR4 from = sh::PointThrough(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), root);
    const D3DXVECTOR4 to = sh::PointThrough(D3DXVECTOR4(0.0f, -10.0f, 0.0f, 1.0f), root);
    if (ColQueryThreadTestSegment(from, to, rs::kDropMask, 0, nullptr) == 0)
        return 0;
    StartAction(kActDrop);
    return 1;
}

// Action 21: the raised idle. It decides at once with the raise request,
// else when 021 ends (every frame in the hard variant); the drop test runs
// after and wins; then the drift to the centre (parameter 1) or the turn,
// the bob and the raised path.
void em0100::ActRaisedIdle()
{
    pushEnable = 0;
    raisedStance = 1;
    if (step == 0) {
        PlayBody(0x021, 0, 20.0f);
        PartMotion(kPartEm0104, 3);
        workTimer[0] = 0.0f;
        workTimer[1] = parameter == 1 ? rs::kDriftFrames : 0.0f;
        arenaZone = GetArenaZone();
        towerSide = gPlayer == nullptr ? 0 : TowerSideOf(gPlayer->Position());
        step = 1;
    }
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (raiseRequest != 0.0f) {
        DecideRaisedWithRequest();
        return;
    }
    ComputeHardVariant();
    if (gPlayer != nullptr && (ended || hardVariant != 0))
        DecideRaised();
    // The rest runs on a frame a decision started an action too.
    if (RaisedDropTest() != 0)
        return;
    if (workTimer[1] > 0.0f) {
        MoveTowardFlat(rs::kArenaCentre, 0.01f, 0.3f);
        flags.fetch_and(~0x4u);
        return;
    }
    if (gPlayer == nullptr)
        return;
    SetTargetAngleToPos(gPlayer->Position());
    TurnToTargetAngle(rs::kTurnRate, rs::kTurnStep);
    const float h =
        std::max(0.0f, std::sin(bobPhase) * rs::kBobAmplitude + (gPlayer->Position().y - rs::kBobOffset));
    bobPhase += timeScale * rs::kBobStep;
    Position().y += timeScale * std::clamp((h - Position().y) * rs::kBobGain, -rs::kBobMax, rs::kBobMax);
    FollowRaisedPath();
}

// Action 22: 022 on the ground with both neck sways; action 0 at its end.
void em0100::ActGroundMove()
{
    if (step == 0) {
        PlayBody(0x022, 0, 20.0f);
        PartMotion(kPartEm0104, 4);
        StartNeckSways();
        BodyEffect(nullptr, 12, this, 255);
        workTimer[0] = 0.0f;
        step = 1;
    } else if (motion.Update() != 0) {
        StartAction(kActGroundIdle);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    PushPlayerAway(rs::kMovePush);
}

// Action 23: 026, then 027 flown straight ahead for 300 frames toward the
// platform link, pitched by the aim layers; the drop at its end.
void em0100::ActPlatformDive()
{
    flags.fetch_and(~0x4u);
    pushEnable = 0;
    raisedStance = 1;
    cGameObj* platform = nullptr;
    if (cObj* o = platformLink.Get(); o != nullptr && !o->IsRetired() && (o->flags.load() & kFlagGameObj) != 0)
        platform = static_cast<cGameObj*>(o);
    switch (step) {
    case 0:
        PlayBody(0x026, 0, 20.0f);
        PartMotion(kPartEm0104, 5);
        HeadMotions(36, 41, false);
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x027, -1, 20.0f);
        AddAimLayers(0x02b, 0x02c);
        aimValue = 0.0f;
        PartMotion(kPartEm0104, 6);
        HeadMotions(37, 42, false);
        workTimer[0] = 0.0f;
        workTimer[1] = rs::kDiveFrames;
        step = 3;
        break;
    default:
        ApplyAimWeights();
        motion.Update();
        workTimer[1] -= timeScale;
        if (workTimer[1] <= 0.0f) {
            platformLink.Clear();
            StartAction(kActDrop);
            return;
        }
        break;
    }
    if (platform != nullptr) {
        const D3DXVECTOR4& g = platform->Position();
        const float dx = g.x - Position().x, dz = g.z - Position().z;
        if (platform->objId == rs::kGm0110 || dx * dx + dz * dz > 100.0f || step < 2) {
            SetTargetAngleToPos(g);
            TurnToTargetAngle(rs::kDiveTurnRate, rs::kDiveTurnStep);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (step >= 2) {
        if (platform != nullptr) {
            const float target = platform->Position().y + (platform->objId == rs::kGm0110 ? 6.0f : -3.0f);
            Position().y += (target - Position().y) * timeScale * rs::kDiveGain;
        }
        const D3DXVECTOR4 ahead = sh::Through(D3DXVECTOR4(0.0f, 0.0f, rs::kDiveSpeed, 0.0f), RotationMatrix());
        Position().x += ahead.x * timeScale;
        Position().y += ahead.y * timeScale;
        Position().z += ahead.z * timeScale;
    }
    // The pitch of this frame's travel weights layer L climbing, R falling.
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const D3DXVECTOR4 d = sh::Through(Position() - previousPosition, inv);
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    const float pitch = std::clamp(-std::atan2(d.y, flat), -rs::kPitchClamp, rs::kPitchClamp);
    aimValue = (1.0f - rs::kPitchRate * timeScale) * aimValue + rs::kPitchRate * timeScale * pitch * rs::kPitchScale;
    // The platforms in its way are struck (through their queues), the one
    // it flies to spared unless it is gm0114.
    if (const cModelNode* b = GetBone(0)) {
        D3DXVECTOR4 at;
        D3DXVec4Transform(&at, &rs::kStrikePoint, &b->world);
        cObj* spared = platform != nullptr && platform->objId != rs::kGm0114 ? platform : nullptr;
        strikePlatforms(D3DXVECTOR4(at.x, at.y, at.z, 1.0f), rs::kStrikeReach, spared, 0);
    }
}

// Action 24: 028, then 029 falling one unit a frame (scaled).
void em0100::ActDrop()
{
    pushEnable = 0;
    raisedStance = 1;
    switch (step) {
    case 0:
        PlayBody(0x028, 0, 20.0f);
        PartMotion(kPartEm0104, 7);
        HeadMotions(38, 43, false);
        workTimer[0] = 0.0f;
        step = 1;
        break;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayBody(0x029, -1, 20.0f);
        PartMotion(kPartEm0104, 8);
        HeadMotions(39, 44, false);
        workTimer[0] = 0.0f;
        step = 3;
        break;
    default:
        motion.Update();
        Position().y -= timeScale;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 25: 02a with both neck sways; action 0 at its end.
void em0100::ActLanding()
{
    if (step == 0) {
        PlayBody(0x02a, 0, 3.0f);
        BodyEffect(nullptr, 51, this, 255);
        PartMotion(kPartEm0104, 9);
        HeadMotions(40, 45, false);
        StartNeckSways();
        workTimer[0] = 0.0f;
        step = 1;
    } else if (motion.Update() != 0) {
        StartAction(kActGroundIdle);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
