/*
 * Drives one highway vehicle along its route and through hits, wreck, fall or jackknife until it
 * is deactivated. A carrier object plays the road's motion: Advance steps it, SteerToRoad takes
 * position and heading from its bones, and AlignToGround fits the vehicle to the ground. PreUpdate
 * turns a recorded hit or a crash probe into a new action, Update runs the handler of the current
 * action, and PostUpdate turns the attack flags left by that handler into attack volumes.
 * CreateChildren has to run before SetRoute, which needs the carrier and looks at whether there is
 * a trailer.
 */
#include "gimmick/traffic/cTrafficVehicle.h"

#include "effectobj/et00a0.h"
#include "hit/ColQueryThread.h"
#include "gimmick/gm05/EnemyShapedFrame.h"
#include "gimmick/gm05/gm0551.h"
#include "gimmick/thrown/ThrownGimmicks.h"
#include "hw/math/cRandom.h"
#include "obj/EnemyPartnerCalls.h"
#include "obj/HitEffects.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/ObjSpawnInfo.h"
#include "scene/ComboManager.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "hit/cAtHit.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/GroundHelpers.h"
#include "obj/HighwayPhases.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"
#include "state/StateFlags.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TrafficActions = ObjActionTable<cTrafficVehicle, cTrafficVehicle::kActions>;
// The action number picks the entry, so the order has to match kDrive, kFollow, kWreck, kFall and
// kJackknife.
constexpr TrafficActions::Handler kTrafficVehicleActions[cTrafficVehicle::kActions] = {
    &cTrafficVehicle::ExecDrive, &cTrafficVehicle::ExecFollow, &cTrafficVehicle::ExecWreck, &cTrafficVehicle::ExecFall,
    &cTrafficVehicle::ExecJackknife};

constexpr float kTrafficPi = std::numbers::pi_v<float>;
using ObjMath::Through;
using ObjMath::ThroughPoint;

// A row holds the id, the first and last wheel bone, the wheel's size and whether the angle is
// doubled. SpinWheelAngle multiplies the size by pi, so it works as a diameter: 1.0 at scale 2
// rolls 6.28 units a turn.
constexpr cTrafficVehicle::WheelRow kTrafficWheels[] = {
    {cTrafficVehicle::kGm0550, 3, 14, 1.0f, 0},
    {cTrafficVehicle::kGm0554, 4, 11, 1.4f, 0},
    {cTrafficVehicle::kGm0555, 2, 5, 0.8f, 1},
    {cTrafficVehicle::kGm0556, 2, 5, 0.8f, 1},
};

// Brings an angle into the range from -pi up to pi: 3.5 becomes about -2.78. A non-finite angle
// gives 0, so it can't spread into the pose.
float TrafficWrapPi(float a)
{
    if (!std::isfinite(a))
        return 0.0f;
    a = std::fmod(a + kTrafficPi, 2.0f * kTrafficPi);
    if (a < 0.0f)
        a += 2.0f * kTrafficPi;
    return a - kTrafficPi;
}

} // namespace

// Offsets across the road from the carrier's bone 2. Lane 4 is the middle, and a number without a
// case shares lane 0's 13.0.
float cTrafficVehicle::LaneOffsetX(std::int32_t lane)
{
    switch (lane) {
    case 1:
        return 4.5f;
    case 2:
        return -4.5f;
    case 3:
        return -13.0f;
    case 4:
        return 0.0f;
    default:
        return 13.0f;
    }
}

float cTrafficVehicle::FollowSpeed(float speed, float leaderSpeed, float target, float own, float n, float timeScale)
{
    // When the two frames lie on opposite sides of the road's end, the smaller one is lifted by a
    // full lap. With n 1000, target 900 and own 100, own becomes 1100 and the follower counts as
    // 200 ahead, not 800 behind.
    if (n > 0.0f) {
        if (target > 0.75f * n && own < 0.25f * n)
            own += n;
        else if (target < 0.25f * n && own > 0.75f * n)
            target += n;
    }
    // The speed closes a tenth of the gap per time unit. More than 10 frames behind it aims at 1.2
    // times the leader's speed, more than 10 ahead at half of it, and in between at the leader's
    // own. At speed 1.0 behind a leader at 1.0 with a gap of 20, the next speed is 1.02.
    const float diff = target - own;
    const float k = timeScale * 0.1f;
    const float s = leaderSpeed;
    if (diff > 0.0f)
        return (1.0f - k) * speed + k * (diff > 10.0f ? 1.2f * s : s);
    return (1.0f - k) * speed + k * (diff < -10.0f ? 0.5f * s : s);
}

const cTrafficVehicle::WheelRow* cTrafficVehicle::Wheels(std::uint32_t id)
{
    for (const WheelRow& r : kTrafficWheels)
        if (r.id == id)
            return &r;
    return nullptr;
}

// Turns distance into rotation: scale 2 and size 1 give 6.28 units per turn, so a speed of 1 adds
// one radian per time unit. A size of zero or a non-finite speed leaves the angle alone, which
// also avoids dividing by zero.
float cTrafficVehicle::SpinWheelAngle(float angle, float speed, float scaleY, float circumference, float timeScale)
{
    const float around = scaleY * circumference * kTrafficPi;
    if (!(around > 0.0f) || !std::isfinite(speed))
        return angle;
    return TrafficWrapPi(angle + speed / around * 2.0f * kTrafficPi * timeScale);
}

// A yaw change above 0.2 degrees per time unit pulls the weight 2% of the way towards 1 or -1; a
// smaller one lets it fade by 2%. From 0, a steady turn gives 0.02, then 0.0396, so the steering
// pose eases in and out.
float cTrafficVehicle::SteerWeight(float weight, float yawChange, float timeScale)
{
    const float d = TrafficWrapPi(yawChange);
    if (std::fabs(d) > timeScale * 0.0034906585f) {
        const float target = d > 0.0f ? 1.0f : -1.0f;
        return weight + timeScale * (target - weight) * 0.02f;
    }
    return weight + timeScale * weight * -0.02f;
}

float cTrafficVehicle::CrateTimerFor(int difficulty)
{
    if (difficulty == 2)
        return 60.0f;
    if (difficulty == 3 || difficulty == 4)
        return 30.0f;
    return 120.0f;
}

// Moves outwards from the road's middle on whichever side x is, with 0 going to the negative side.
// The step is per call, not per time unit: from 13.0 it takes 40 calls to reach the limit of 17.
float cTrafficVehicle::SwerveStep(float x)
{
    const float next = x > 0.0f ? x + 0.1f : x - 0.1f;
    return std::clamp(next, -17.0f, 17.0f);
}

// Gives movement per time unit: 0.5 moved at time scale 0.5 is a velocity of 1. With time stopped,
// or a result that isn't finite, the last velocity stands, so crates and falls still have one to
// start from.
D3DXVECTOR4 cTrafficVehicle::VelocityOf(const D3DXVECTOR4& move, float timeScale, const D3DXVECTOR4& last)
{
    if (!(timeScale != 0.0f) || !std::isfinite(timeScale))
        return last;
    const D3DXVECTOR4 v(move.x / timeScale, move.y / timeScale, move.z / timeScale, move.w / timeScale);
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        return last;
    return v;
}

cDmgWk* cTrafficVehicle::DamageVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int cTrafficVehicle::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    if (GetHitMesh() == nullptr)
        if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
            hit->SetAttrWordChain(8);
            SetHitMesh(hit);
        }
    // Without the layers the vehicle drives unsteered.
    motion.AllocLayers();
    laneScale = 1.0f;
    leaderOffset = 0.0f;
    // Update counts this down and sets ready on its second run.
    readyCountdown = 2;
    if (auto* layer = static_cast<cAddMotion*>(ObjClassMember(*this, ObjMem::AddMotion, 0)))
        layer->Init(this);
    bumpPlaying = 0;
    // Marks the vehicles whose hits by the player TakeHit passes on to the combo count.
    reportHits = (objId == kGm0550 && spawnWordA == 3) || (objId == kGm0555 && spawnWordA >= 1 && spawnWordA <= 4) ||
                         objId == kGm0556
                     ? 1
                     : 0;
    const float s = IsTruck() ? 2.0f : 1.5f;
    Scale() = D3DXVECTOR4(s, s, s, Scale().w);
    if (IsTruck())
        ExpandBounds(1.5f);
    // TryJackknife does nothing for other vehicles, so only a truck with placement 2 can go over
    // by the player's nearness.
    jackknifeCapable = IsTruck() && spawnWordA == 2 ? 1 : 0;
    SetHp(kMaxHp, kMaxHp);
    hitOnce = 0;
    const char* bankName = objId == kGm0550   ? "gm0550"
                           : objId == kGm0554 ? "gm0554"
                           : objId == kGm0555 ? "gm0555"
                           : objId == kGm0556 ? "gm0556"
                                              : nullptr;
    if (bankName != nullptr)
        LoadEffectBank(objId, bankName);
    if (objId == kGm0550 || objId == kGm0555) {
        // Texture word 1 keeps the model's textures, 2 takes bank 1 and 3 takes bank 2. Other
        // values spread the vehicles over banks 0 to 2 by serial number.
        const std::uint32_t t = spawnWordC;
        if (t != 1)
            UseOwnTextureBank(t == 2 ? 1 : t == 3 ? 2 : static_cast<std::int64_t>(serial % 3));
    } else if (objId == kGm0554 && spawnWordA != 2) {
        UseOwnTextureBank(1);
    }
    if (objId == kGm0555 && (HighwayPhases::Now() & HighwayPhases::kInRoom) != 0)
        HideMeshesByName("_N01_");
    // This is the one id here that the player's hits may bring down to 0, so it gets its own hit
    // points, a reward and a lock-on point.
    if (objId == kGm0556) {
        SetHp(100, 100);
        playerMayDestroy = 1;
        currencyAmount = 200;
        // fetch_or returns the flags from before, so the vehicle joins the target list only if it
        // wasn't marked targetable already.
        if ((flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable) & kFlagTargetable) == 0)
            TargetManager::Add(this);
        OnMoveObjList::Add(this, 1, 1);
        lockOnBone = 1;
        lockOnOffset = D3DXVECTOR4(0.0f, 0.2f, -3.0f, 1.0f);
    }
    SetAction(kModeNormal, kDrive, 0, 0);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (cDmgWk* v = DamageVolume()) {
        // Along the body: from z ahead to z behind on the root bone.
        const float y = IsTruck() ? 1.5f : 0.8f, z = IsTruck() ? 7.0f : 2.0f;
        v->SetCapsuleTwoBones(2, &hitOwner, 0, D3DXVECTOR4(0.0f, y, z, 1.0f), IsTruck() ? 2.3f : 1.8f, 0,
                              D3DXVECTOR4(0.0f, y, -z, 1.0f));
        v->AddRejectType(327);
        v->AddRejectType(328);
    }
    crateCount.store(0, std::memory_order_release);
    wheelAngle = airborne = 0.0f;
    battlePhase = HighwayPhaseIs(HighwayPhases::kBattle) ? 1 : 0;
    return 1;
}

void cTrafficVehicle::Release()
{
    if (engineSound != 0)
        ObjSoundStop(engineSound, 3.0f);
    engineSound = 0;
    RetireChild(carrier);
    // The trailer lets go of this vehicle before it is retired, so it isn't left pointing at a
    // carrier that is going away.
    if (auto* body = dynamic_cast<gm0551*>(trailer.Get())) {
        body->SetCarrier(nullptr);
        body->Deactivate();
    }
    RetireChild(trailer);
    RetireChild(companion);
    for (cObjRef& p : partners)
        RetireChild(p);
    for (cObjRef& c : crates)
        RetireChild(c);
    for (cObjRef& a : attachments)
        RetireChild(a);
    crateCount.store(0, std::memory_order_release);
    cCatalogueObj<cGimmickObj>::Release();
}

// ---- the route

void cTrafficVehicle::SetRoute(std::int32_t type, std::int32_t laneIn, float start, float speedIn, float scale)
{
    // Types outside 1 to 5 become route 0.
    routeType = type >= 1 && type <= 5 ? type : 0;
    lane = laneIn;
    startFrame = start;
    speed = speedIn;
    laneScale = scale;
    routeFrame = start;
    // The carrier is placed first, then moved one step, and only then is the vehicle put beside it
    // and turned at once to the road's heading. Without a carrier the route frame still changes,
    // but SteerToRoad leaves the vehicle where it is.
    PlaceCarrier(start);
    Advance();
    SteerToRoad(true);
    UpdateMatrices();
    // On route 0 a vehicle at speed 0.68 gets its partners, while one at 1.12 gets none.
    if (routeType == 0 && speed < 1.0f)
        AddPartners();
}

cObj* cTrafficVehicle::MakePartner(std::uint32_t id, std::uint32_t role, std::uint32_t placement, std::int32_t texture)
{
    ObjSpawnInfo spawn;
    spawn.spawnKey = role;
    spawn.spawnWordA = placement;
    spawn.spawnWordC = static_cast<std::uint32_t>(texture);
    spawn.position = Position();
    spawn.angles[1] = Angles().y;
    cObj* o = ObjManager::Create(id, &spawn, -1);
    if (o == nullptr) {
        // Remembers the last id that failed, so the same failure repeated every spawn prints once.
        static std::atomic<std::uint32_t> said{0};
        if (said.exchange(id) != id)
            HwDebugPrint("[%05x] partner %05x not made: skipped\n", objId, id);
    }
    return o;
}

void cTrafficVehicle::AddPartners()
{
    if (objId == kGm0555 && spawnWordA >= 2 && spawnWordA <= 4 && partners[0].Get() == nullptr) {
        // Placements 2, 3 and 4 ask for partner placements 0, 1 and 3; number 2 is skipped.
        const std::uint32_t p = spawnWordA == 2 ? 0 : spawnWordA == 3 ? 1 : 3;
        if (auto* g = dynamic_cast<cEnemyShapedFrame*>(MakePartner(0x50511, p, p, 1))) {
            g->AttachToCarrier(this);
            partners[0].Set(g);
        }
    } else if (objId == kGm0555 && spawnWordA == 1 && partners[1].Get() == nullptr) {
        if (auto* g = dynamic_cast<cEnemyShapedFrame*>(MakePartner(0x50510, 0, 0, 0))) {
            g->AttachToCarrier(this);
            partners[1].Set(g);
        }
    } else if (IsTruck() && trailer.Get() == nullptr && partners[2].Get() == nullptr) {
        // A truck without a trailer carries a rider and crates instead. CreateChildren makes no
        // trailer for placement 3, and it must have run by now or every truck would look
        // trailerless here.
        if (auto* e = dynamic_cast<cGameObj*>(MakePartner(0x20000, 12, 12, 32))) {
            EnemyPartnerCalls::SetRiderCarrier(e, this);
            partners[2].Set(e);
        }
        LoadCrates(kCrates);
    }
}

void cTrafficVehicle::CreateChildren()
{
    // Children held in a reference are made only while that reference is empty, so a second call
    // doesn't double them.
    if (carrier.Get() == nullptr) {
        cObj* c = ObjManager::Create(et00a0::kId, nullptr, -1);
        if (c == nullptr) {
            static std::atomic<bool> said{false};
            if (!said.exchange(true))
                HwDebugPrint("[%05x] no route carrier: the vehicle stays still\n", objId);
        }
        carrier.Set(c);
    }
    if (IsTruck() && spawnWordA != 3 && trailer.Get() == nullptr) {
        auto* body = dynamic_cast<gm0551*>(ObjManager::Create(spawnWordA == 1 ? 0x50558u : 0x50557u, nullptr, -1));
        if (body != nullptr) {
            body->SetCarrier(this);
            body->Scale() = D3DXVECTOR4(1.4f, 1.4f, 1.4f, body->Scale().w);
            trailer.Set(body);
        }
    }
    if (IsTruck()) {
        if (cObjHit* body = BodyCapsule()) {
            auto* owner = dynamic_cast<cGameObj*>(trailer.Get());
            const bool carried = owner != nullptr;
            // The capsule belongs to the trailer when there is one, with a longer reach, and
            // otherwise to the truck. It is left inactive; ExecDrive switches it on for the frames
            // that need it.
            body->SetCapsule(D3DXVECTOR4(0.0f, 0.4f, carried ? -12.0f : -10.0f, 1.0f), 3.2f,
                             D3DXVECTOR4(0.0f, 0.0f, carried ? 19.0f : 15.0f, 0.0f), -1,
                             carried ? &owner->hitOwner : &hitOwner, 0, 2);
            body->weight = 9999990.0f;
            body->Deactivate();
        }
    }
    if (objId == kGm0556) {
        for (int i = 0; i < 4; ++i) {
            if (attachments[i].Get() != nullptr)
                continue;
            auto* w = dynamic_cast<cGameObj*>(ObjManager::Create(0x30200, nullptr, -1));
            if (w == nullptr)
                continue;
            // Bones 2 to 5 are this id's wheel bones in kTrafficWheels. The last two parts get the
            // opposite offset and the opposite quarter turn, so both sides face outwards.
            const bool even = (i & 1) == 0, far = i > 1;
            w->AttachToBone(this, i + 2);
            w->Position() = D3DXVECTOR4((even ? 0.3f : 0.1f) * (far ? -1.0f : 1.0f), 0.0f, 0.0f, 1.0f);
            w->Angles().y = far ? -kTrafficPi / 2.0f : kTrafficPi / 2.0f;
            w->Scale().x = even ? 1.4f : 1.5f;
            attachments[i].Set(w);
        }
    }
    // The mesh chain's flags and looks by the highway's phase.
    const std::uint32_t phase = HighwayPhases::Now();
    const bool onHighway = (phase & HighwayPhases::kInRoom) != 0;
    if (cHitScr* hit = GetHitMesh())
        hit->SetFlagsChain(onHighway && (phase & HighwayPhases::kRoadFight) == 0 ? 64u : 16u);
    // Init reads the phase too; this can set the flag later but doesn't clear it.
    if (onHighway && (phase & HighwayPhases::kBattle) != 0)
        battlePhase = 1;
    auto* body = dynamic_cast<cRoomObj*>(trailer.Get());
    if (onHighway && (phase & HighwayPhases::kRide) == 0) {
        SetMeshFlag20(1);
        if (body != nullptr)
            body->SetMeshFlag20(1);
    }
    if ((phase & HighwayPhases::kNearEnd) != 0) {
        ClearCollisionAttr(0);
        if (body != nullptr)
            body->ClearCollisionAttr(0);
    }
    if (objId == kGm0554 && spawnWordA == 2 && companion.Get() == nullptr) {
        if (cObj* c = ObjManager::Create(0x60093, nullptr, -1)) {
            // Starts inactive, while Update still copies the vehicle's position and angles to it
            // each frame.
            c->Deactivate();
            companion.Set(c);
        }
    }
}

void cTrafficVehicle::FollowLeader(cTrafficVehicle* leaderIn, float offset)
{
    if (leaderIn == nullptr)
        return;
    // The offset is in road frames from the leader. The new action begins at step 0, so
    // StartDriving puts the follower back on its start frame. A null leader changes nothing.
    leader.Set(leaderIn);
    SetAction(kModeNormal, kFollow, 0, 0);
    leaderOffset = offset;
}

void cTrafficVehicle::TryJackknife()
{
    if (jackknifeCapable == 0 || gPlayer == nullptr || action == kJackknife)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXVECTOR4& q = Position();
    const float dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    // 72900 is 270 squared, which spares the square root. The new action also makes the test at
    // the top stop further triggers.
    if (dx * dx + dy * dy + dz * dz < 72900.0f) {
        // Chooses the swinging form in ExecJackknife, where the trailer stays on.
        jackknifeByProximity = 1;
        SetAction(kModeNormal, kJackknife, 0, 0);
    }
}

cObj* cTrafficVehicle::GetMainBody()
{
    cObj* t = trailer.Get();
    return t != nullptr ? t : this;
}

void cTrafficVehicle::SetRiderMode(int mode)
{
    // Mode 0 means no riders are awaited, and mode 2 means the same on difficulties 0 and 1. Other
    // modes leave the riders still to come.
    ridersDone = mode == 0 || (mode == 2 && gGameProgress.difficulty < 2) ? 1 : 0;
}

void cTrafficVehicle::PlaceCarrier(float frame)
{
    routeFrame = frame;
    // The frame and the frame count are read back from the carrier, because FollowSpeed needs the
    // route's real length to compare frames across its end.
    if (et00a0* c = AsEt00a0(carrier.Get())) {
        c->PlayMotion(routeType, frame);
        c->Step(0.0f);
        routeFrames = c->GetFrameCount();
        routeFrame = c->GetFrame();
    }
}

void cTrafficVehicle::Advance()
{
    if (et00a0* c = AsEt00a0(carrier.Get())) {
        c->Step(speed * timeScale);
        routeFrame = c->GetFrame();
        return;
    }
    // Without a carrier the frame is advanced and wrapped by hand: on a route of 1000 frames, 1002
    // becomes 2. The action handlers return early in that case, so this serves SetRoute.
    routeFrame += speed * timeScale;
    if (routeFrames > 0.0f && std::isfinite(routeFrame)) {
        routeFrame = std::fmod(routeFrame, routeFrames);
        if (routeFrame < 0.0f)
            routeFrame += routeFrames;
    }
}

void cTrafficVehicle::SteerToRoad(bool instant)
{
    auto* g = dynamic_cast<cGameObj*>(carrier.Get());
    const cModelNode* road = g != nullptr ? g->GetBone(2) : nullptr;
    if (road == nullptr)
        return;
    // The lane scale narrows or widens the offset for followers alone; a vehicle in another action
    // uses its full lane offset.
    const float x = laneOffset.x * (action == kFollow ? laneScale : 1.0f);
    D3DXVECTOR4 at = ThroughPoint(D3DXVECTOR4(x, laneOffset.y, laneOffset.z, 1.0f), road->world);
    at.w = 1.0f;
    Position() = at;
    if (const cModelNode* root = g->GetBone(0)) {
        // Bone 0's third row is its z axis. A point 100 units along it from the vehicle, not from
        // the carrier, gives a heading parallel to the road in every lane.
        const D3DXVECTOR4 ahead(at.x + 100.0f * root->world._31, at.y + 100.0f * root->world._32,
                                at.z + 100.0f * root->world._33, 1.0f);
        SetTargetAngleToPos(ahead);
        if (instant)
            TurnToTargetAngle(1.0f, kTrafficPi);
        else
            TurnToTargetAngle(0.3f, kTrafficPi / 6.0f);
    }
}

void cTrafficVehicle::AlignToGround()
{
    const D3DXVECTOR4 p = Position();
    D3DXVECTOR4 hit, normal;
    if (ColQueryThreadSegmentPosNormal(&hit, &normal, D3DXVECTOR4(p.x, p.y + 1.5f, p.z, 1.0f),
                                       D3DXVECTOR4(p.x, p.y - 1.5f, p.z, 1.0f), 0, 0, nullptr) == 0) {
        // Time without ground within 1.5 units above or below adds up here. The handlers start a
        // fall once it passes 10, so a short gap in the collision doesn't drop the vehicle.
        airborne += timeScale;
        return;
    }
    airborne = 0.0f;
    // SteerToRoad has just written the road's height, so this mixes 5% ground into it and doesn't
    // build up over frames: road 10.0 and ground 9.0 give 9.95.
    Position().y = 0.05f * hit.y + 0.95f * p.y;
    TurnUpAxisToward(*this, D3DXVECTOR3(normal.x, normal.y, normal.z), 0.1f, kTrafficPi / 180.0f);
}

// Unlike AlignToGround, this puts the vehicle fully on the ground. A miss returns 0 and leaves the
// position alone, which the falling steps read as still in the air.
int cTrafficVehicle::SnapDown()
{
    const D3DXVECTOR4 p = Position();
    D3DXVECTOR4 hit;
    if (ColQueryThreadSegmentPos(&hit, D3DXVECTOR4(p.x, p.y + 1.5f, p.z, 1.0f), D3DXVECTOR4(p.x, p.y - 1.5f, p.z, 1.0f),
                                 0, 0, nullptr) == 0)
        return 0;
    Position() = D3DXVECTOR4(hit.x, hit.y, hit.z, 1.0f);
    return 1;
}

void cTrafficVehicle::StartSteering()
{
    motion.ResetLayers();
    const char* second = IsTruck()                               ? "et00a0.dat\\gm0550_002.mot"
                         : objId == kGm0555 || objId == kGm0556 ? "et00a0.dat\\gm0555_006.mot"
                                                                : "et00a0.dat\\gm0554_004.mot";
    steerA = motion.AddLayer(MotionAtPath("et00a0.dat\\gm0550_003.mot"), 0.0f, 0);
    steerB = motion.AddLayer(MotionAtPath(second), 0.0f, 0);
    // Starting from the present yaw keeps the first Steer from seeing a false turn.
    lastYaw = Angles().y;
    steerWeight = 0.0f;
}

void cTrafficVehicle::Steer()
{
    steerWeight = std::clamp(SteerWeight(steerWeight, Angles().y - lastYaw, timeScale), -1.0f, 1.0f);
    // The signed weight is split over two layers, of which at least one is at 0: -0.4 gives steerA
    // 0.4 and steerB 0.
    const float a = steerWeight > 0.0f ? 0.0f : -steerWeight;
    const float b = steerWeight > 0.0f ? steerWeight : 0.0f;
    if (steerA != nullptr)
        steerA->weight = a;
    if (steerB != nullptr)
        steerB->weight = b;
    lastYaw = Angles().y;
}

void cTrafficVehicle::PlayVehicleMotion(const char* path)
{
    lastMotion = path;
    motion.ResetLayers();
    // The layers were just reset, so the old pointers must not be written to again. StartSteering
    // has to come after this call to get new ones.
    steerA = steerB = nullptr;
    const MotFile m = path != nullptr ? MotionAtPath(path) : MotFile();
    if (!m) {
        // A motion that can't be found counts as ended, so wreck and fall steps waiting for its
        // end move on instead of hanging.
        motionEnded = 1;
        return;
    }
    motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
    motionEnded = 0;
}

int cTrafficVehicle::StepVehicleMotion()
{
    // An ended motion still poses its last frame: the bump and the wheels
    // add to a fresh pose each frame.
    if (motion.GetMotion().IsValid()) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0 || motion.GetEnded() != 0)
            motionEnded = 1;
    } else {
        motionEnded = 1;
    }
    // The bump runs on its own layer and clears its own flag; the return value speaks of the
    // vehicle's motion alone.
    if (bumpPlaying != 0) {
        if (auto* layer = static_cast<cAddMotion*>(ObjClassMember(*this, ObjMem::AddMotion, 0))) {
            layer->SetSpeed(timeScale);
            if (layer->Update() != 0)
                bumpPlaying = 0;
        } else {
            bumpPlaying = 0;
        }
    }
    return motionEnded;
}

void cTrafficVehicle::DestroyCommon()
{
    hp = 0;
    // Crates go first, while the vehicle's velocity is still there for LaunchCrate to use.
    ThrowCrates(kCrates);
    knockedOff = 1;
    MeshOff();
    PlayVehicleMotion(DestroyedMotion());
    if (objId == kGm0556) {
        Deactivate();
        DropCurrency(currencyAmount, 0);
        DropItem(-1);
    }
    if (engineSound != 0)
        ObjSoundStop(engineSound, 10.0f);
    engineSound = 0;
    PlaySe(0, -1, 0.0f);
    // DelayedCue plays the second sound once, 30 time units from here.
    soundDelay = 30.0f;
    soundDone = 0;
}

// ---- hits

void cTrafficVehicle::Destroy()
{
    hp = 0;
    speed = 0.0f;
    // Enters the wreck at step 2, past the swerve, so the next ExecWreck breaks the vehicle up.
    // With hp at 0, PreUpdate takes no more hits.
    SetAction(kModeNormal, kWreck, 2, 0);
}

void cTrafficVehicle::TestCrash(int probeHit)
{
    if (hp <= 0 || probeHit == 0)
        return;
    Destroy();
}

const char* cTrafficVehicle::BumpMotion() const
{
    if (objId == kGm0554)
        return "et00a0.dat\\gm0554_005.mot";
    if (objId == kGm0555 || objId == kGm0556)
        return "et00a0.dat\\gm0555_007.mot";
    return nullptr;
}

void cTrafficVehicle::Bump()
{
    const char* path = BumpMotion();
    // Trucks have no bump motion and so show no bump.
    if (path == nullptr)
        return;
    lastBump = path;
    auto* layer = static_cast<cAddMotion*>(ObjClassMember(*this, ObjMem::AddMotion, 0));
    const MotFile m = MotionAtPath(path);
    if (layer != nullptr && m) {
        layer->Play(m, 0.0f, 1.0f, 0);
        bumpPlaying = 1;
    }
}

const char* cTrafficVehicle::DestroyedMotion() const
{
    const bool odd = (serial & 1u) != 0;
    if (IsTruck())
        return odd ? "et00a0.dat\\gm0550_005.mot" : "et00a0.dat\\gm0550_006.mot";
    return odd ? "et00a0.dat\\gm0555_003.mot" : "et00a0.dat\\gm0555_004.mot";
}

void cTrafficVehicle::TakeHit(cDmgWk& v)
{
    const int type = v.attackType;
    const bool byPlayer = gPlayer != nullptr && v.attacker == &gPlayer->hitOwner;
    // In the battle phase no hit may use up the last hit point; outside it this holds for the
    // player's hits, unless the vehicle is one the player may destroy.
    const int keep = battlePhase != 0 || (byPlayer && playerMayDestroy == 0) ? 1 : 0;
    SpawnPropHitEffect(*this, type, v.contact, v.hitDirection);
    ApplyDamage(v.power, keep, 0);
    // With 20 hit points, a kept hit of power 50 leaves 1, so the test for hp <= 0 below doesn't
    // destroy the vehicle.
    if (keep != 0 && hp < 1)
        hp = 1;
    Bump();
    if (reportHits != 0 && byPlayer)
        ComboManager::AddAttackHit(type, this, v.power);
    // The destroying attack type works even when the hit points are kept.
    if (type == kTypeDestroy || hp <= 0) {
        Destroy();
        return;
    }
    if (objId == kGm0556)
        PlaySe(5, -1, 0.0f);
    // The first hit survived sends the vehicle into the swerve of ExecWreck. Later hits don't
    // restart it and only probe for a crash.
    if (hitOnce == 0) {
        hitOnce = 1;
        SetAction(kModeNormal, kWreck, 0, 0);
        return;
    }
    TestCrash();
}

void cTrafficVehicle::TestCrash()
{
    if (hp <= 0 || !HighwayPhaseIs(HighwayPhases::kRide) || (StateFlagWord(0) & (0x40000000u | 0x400000u)) != 0)
        return;
    // Probes a line one unit above the root and five units along the vehicle's z axis. It runs
    // only in the ride phase and with both state flags clear.
    const D3DXVECTOR4 a = ThroughPoint(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), Root().world);
    const D3DXVECTOR4 b = ThroughPoint(D3DXVECTOR4(0.0f, 1.0f, 5.0f, 1.0f), Root().world);
    TestCrash(ColQueryThreadTestSegment(a, b, 0, 0, nullptr));
}

void cTrafficVehicle::PreUpdate()
{
    if ((StateFlagWord(0) & 0x40000000u) != 0)
        return;
    // Retired crates leave their slots.
    CountCrates();
    const std::uint32_t phase = HighwayPhases::Now();
    cDmgWk* v = DamageVolume();
    // Inside the highway room hits count only during the road fight; outside it they count in
    // general. A return here leaves v->hit set, so a contact made during hit stop is still handled
    // afterwards.
    if (v == nullptr || hp <= 0 || hitStopLength > 0.0f ||
        ((phase & HighwayPhases::kInRoom) != 0 && (phase & HighwayPhases::kRoadFight) == 0))
        return;
    if (v->hit == 0) {
        TestCrash();
        return;
    }
    // Cleared before it is handled, so one contact does its damage once.
    v->hit = 0;
    TakeHit(*v);
}

// ---- crates

void cTrafficVehicle::LoadCrates(int count)
{
    count = std::clamp(count, 0, kCrates);
    for (int i = 0; i < count; ++i) {
        if (crates[i].Get() != nullptr)
            continue;
        auto* b = dynamic_cast<bm0301*>(ObjManager::Create(0xc0301, nullptr, -1));
        if (b == nullptr)
            continue;
        // Crates stand in pairs, 0.7 to either side, in rows 1.5 apart starting at z -11. Slot 5
        // lands at x -0.7 and z -8.
        bm0301Ops::AttachToCarrier(*b, this, 2,
                                   D3DXVECTOR4((i & 1) == 0 ? 0.7f : -0.7f, 0.0f, (i / 2) * 1.5f - 11.0f, 1.0f));
        crates[i].Set(b);
    }
    CountCrates();
}

void cTrafficVehicle::CountCrates()
{
    int n = 0;
    for (cObjRef& c : crates) {
        if (const cObj* o = c.Get(); o != nullptr && o->IsRetired())
            c.Clear();
        n += c.Get() != nullptr ? 1 : 0;
    }
    // Published atomically so that LaunchCarried can read the number without touching the crate
    // slots.
    crateCount.store(n, std::memory_order_release);
}

int cTrafficVehicle::ThrowCrates(int n)
{
    int thrown = 0;
    CountCrates();
    for (int i = 0; i < kCrates && thrown < n; ++i) {
        auto* b = dynamic_cast<bm0301*>(crates[i].Get());
        if (b == nullptr)
            continue;
        LaunchCrate(*b, (i & 1) != 0);
        // An emptied slot gives the crate up: it is no longer counted, and Release won't retire it
        // while it flies.
        crates[i].Clear();
        ++thrown;
    }
    CountCrates();
    return thrown;
}

int cTrafficVehicle::LaunchCarried(int count)
{
    // Nothing is thrown here. The command waits until Update drains the queue, and the result is
    // the count promised from the crates known now, which may have become fewer by then.
    const int n = std::min(std::max(count, 0), crateCount.load(std::memory_order_acquire));
    if (n > 0)
        ObjCommandQueue::Push(this, kCmdThrowCrates, n);
    return n;
}

void cTrafficVehicle::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCmdThrowCrates)
        ThrowCrates(value);
}

// ---- the frame

void cTrafficVehicle::Update()
{
    // Queued throws run before the action handler, so they use the velocity of the previous frame.
    ObjCommandQueue::DrainInto(*this);
    lastPosition = Position();
    // Off at the start of each frame; ExecDrive turns it on again for a truck in the ride phase,
    // so leaving that action drops it without further work.
    if (cObjHit* body = BodyCapsule())
        body->Deactivate();
    if (readyCountdown > 0 && --readyCountdown == 0)
        ready = 1;
    timeScale = timeScaleHandle.GetScale();
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    // Attack flags last one frame. The handler has to raise them again each time for PostUpdate to
    // set the volumes.
    frontAttack = jackknifeAttack = 0;
    TrafficActions::RunEntry(*this, kTrafficVehicleActions);
    // The handlers return before updating the matrices when there is no carrier, so it is done
    // here instead.
    if (carrier.Get() == nullptr)
        UpdateMatrices();
    // The trailer follows after the vehicle has its final position and matrices for the frame;
    // earlier it would lag one frame behind.
    if (auto* body = dynamic_cast<gm0551*>(trailer.Get()))
        body->FollowCarrier();
    if (auto* c = dynamic_cast<cGameObj*>(companion.Get())) {
        c->Position() = Position();
        c->Angles() = Angles();
        c->UpdateMatrices();
    }
}

cObjHit* cTrafficVehicle::BodyCapsule() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

void cTrafficVehicle::OnEventBegin(int mode)
{
    static constexpr int kEvent3[] = {3}, kEvent115[] = {115}, kEvent48[] = {48};
    if (objId == kGm0554)
        BuildEventPalettes(*this, 4, kEvent3, mode);
    else if (objId == kGm0555)
        BuildEventPalettes(*this, 7, kEvent115, mode);
    else if (objId == kGm0556)
        BuildEventPalettes(*this, 3, kEvent48, mode);
}

void cTrafficVehicle::OnEventEnd(int)
{
    // These mesh counts have to match the ones OnEventBegin builds palettes for.
    const int meshes = objId == kGm0554 ? 4 : objId == kGm0555 ? 7 : objId == kGm0556 ? 3 : 0;
    ReleaseEventPalettes(*this, meshes);
}

void cTrafficVehicle::StartDriving()
{
    PlayVehicleMotion("et00a0.dat\\gm0550_001.mot");
    // Has to follow PlayVehicleMotion, which clears the layers and both steering pointers.
    StartSteering();
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, 1, &timeScaleHandle, this, 1, this, 0);
    // Goes back to the start frame, undoing the small step SetRoute took.
    PlaceCarrier(startFrame);
    laneOffset = D3DXVECTOR4(LaneOffsetX(lane), 0.0f, 0.0f, 1.0f);
    // Drive and follow both enter through here, so a running engine sound is kept and not started
    // twice.
    if (engineSound == 0)
        engineSound = static_cast<std::uint32_t>(PlaySe(1, -1, 0.0f));
    timer = 60.0f;
    crateTimer = 0.0f;
    step = 1;
}

void cTrafficVehicle::ExecDrive()
{
    if (carrier.Get() == nullptr)
        return;
    if (HighwayPhaseIs(HighwayPhases::kRide))
        if (cObjHit* body = BodyCapsule(); body != nullptr && IsTruck())
            body->Activate();
    const D3DXVECTOR4 from = Position();
    if (step == 0)
        StartDriving();
    // This order matters: the motion writes a fresh pose, the road then sets the position, and the
    // ground fit corrects that. The velocity and wheel turn below depend on the result, and
    // UpdateMatrices comes last to take in all of it.
    Steer();
    StepVehicleMotion();
    Advance();
    SteerToRoad();
    AlignToGround();
    if (objId == kGm0556 && routeType == 0 && gPlayer != nullptr) {
        D3DXMATRIX inverse;
        D3DXMatrixInverse(&inverse, nullptr, &Root().world);
        const D3DXVECTOR3 local = Through(gPlayer->centre, inverse);
        // Crates fall only while the player is between 100 units on one side of the vehicle's z
        // axis and 10 on the other. The countdown pauses outside that range and isn't reset, and
        // the first crate comes at once because StartDriving sets the timer to 0.
        if (local.z > -100.0f && local.z < 10.0f) {
            crateTimer -= timeScale;
            if (crateTimer <= 0.0f) {
                crateTimer = CrateTimerFor(gGameProgress.difficulty);
                DropCrate();
            }
        }
    }
    const D3DXVECTOR4 d = Position() - from;
    // Measured from the distance really covered, so lane shifts and ground height count too.
    // Wheels, thrown crates and a later fall all use it.
    velocity = VelocityOf(D3DXVECTOR4(d.x, d.y, d.z, 0.0f), timeScale, velocity);
    SpinWheels();
    NearPlayerEffects();
    TryJackknife();
    UpdateMatrices();
    // TryJackknife may just have changed the action, and a fall must not replace it.
    if (action == kDrive && airborne > 10.0f && HighwayPhaseIs(HighwayPhases::kRide))
        SetAction(kModeNormal, kFall, 0, 0);
}

void cTrafficVehicle::ExecFollow()
{
    if (carrier.Get() == nullptr)
        return;
    const D3DXVECTOR4 from = Position();
    if (step == 0)
        StartDriving();
    Steer();
    StepVehicleMotion();
    auto* l = dynamic_cast<cTrafficVehicle*>(leader.Get());
    // This can lie past either end of the route, for example 1010 on one of 1000 frames. If the
    // leader is gone, the vehicle keeps its last speed.
    const float target = (l != nullptr ? l->GetRouteFrame() : 0.0f) + leaderOffset;
    if (l != nullptr)
        speed = FollowSpeed(speed, l->speed, target, routeFrame, routeFrames, timeScale);
    Advance();
    SteerToRoad();
    AlignToGround();
    const D3DXVECTOR4 d = Position() - from;
    velocity = VelocityOf(D3DXVECTOR4(d.x, d.y, d.z, 0.0f), timeScale, velocity);
    SpinWheels();
    NearPlayerEffects();
    UpdateMatrices();
    if (airborne > 10.0f && OffRoadOrFight())
        SetAction(kModeNormal, kFall, 0, 0);
}

void cTrafficVehicle::ExecWreck()
{
    if (carrier.Get() == nullptr)
        return;
    switch (step) {
    case 0:
        PlayVehicleMotion(IsTruck() ? "et00a0.dat\\gm0550_004.mot" : "et00a0.dat\\gm0555_002.mot");
        if (!IsTruck() && effectBank != 0)
            ObjCallEffectOnObject(effectBank, 4, &timeScaleHandle, this, 4, this, 0);
        ThrowCrates(kCrates);
        laneOffset.x = LaneOffsetX(lane);
        timer = 120.0f;
        step = 1;
        break;
    case 1:
        frontAttack = 1;
        StepVehicleMotion();
        // Pushes the vehicle towards the road's edge; SteerToRoad below turns the offset into a
        // position.
        laneOffset.x = SwerveStep(laneOffset.x);
        // A vehicle at 0.68 comes to rest after 136 time units. In the battle phase it keeps its
        // speed.
        if (battlePhase == 0)
            speed = std::max(0.0f, speed - timeScale * 0.005f);
        Advance();
        SteerToRoad();
        AlignToGround();
        // Only a vehicle the player may destroy breaks up by itself after 120 time units. Others
        // go on swerving until a crash, a destroying hit or a fall ends it.
        if (playerMayDestroy != 0) {
            timer -= timeScale;
            if (timer <= 0.0f)
                step = 2;
        }
        break;
    case 2:
        DestroyCommon();
        if (effectBank != 0) {
            ObjCallEffectMatrix(nullptr, effectBank, 5, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                static_cast<int>(0x80000000u), nullptr, 0);
            ObjCallEffectOnObject(effectBank, 6, &timeScaleHandle, this, 6, this, 0);
        }
        fallSpeed = 0.0f;
        step = 3;
        break;
    case 3:
        DelayedCue();
        frontAttack = 1;
        if (StepVehicleMotion() != 0) {
            step = 4;
            break;
        }
        fallSpeed -= timeScale * 0.01f;
        Position().x += fallSpeed * timeScale;
        Position().y += fallSpeed * timeScale;
        Position().z += fallSpeed * timeScale;
        if (SnapDown() != 0)
            fallSpeed = 0.0f;
        break;
    // Steps 4 and 5 give the ended motion a little longer on screen: the vehicle is deactivated
    // two calls after the motion ends.
    case 4:
        step = 5;
        break;
    default:
        Deactivate();
        break;
    }
    NearPlayerEffects();
    UpdateMatrices();
    // From step 2 on the vehicle is already breaking up, and a fall would run DestroyCommon a
    // second time.
    if (step <= 1 && airborne > 10.0f && OffRoadOrFight())
        SetAction(kModeNormal, kFall, 0, 0);
}

void cTrafficVehicle::ExecFall()
{
    if (carrier.Get() == nullptr)
        return;
    if (step == 0) {
        DestroyCommon();
        step = 1;
    } else if (step == 1) {
        DelayedCue();
        frontAttack = 1;
        if (StepVehicleMotion() != 0) {
            step = 2;
        } else {
            // The fall goes on with the velocity it had while driving, and gravity adds 0.01 per
            // time unit. Something solid ahead stops the sideways movement, and ground within
            // reach stops the drop.
            velocity.y -= timeScale * 0.01f;
            Position().x += velocity.x * timeScale;
            Position().y += velocity.y * timeScale;
            Position().z += velocity.z * timeScale;
            const D3DXVECTOR4 a = ThroughPoint(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), Root().world);
            const D3DXVECTOR4 b = ThroughPoint(D3DXVECTOR4(0.0f, 1.0f, 5.0f, 1.0f), Root().world);
            if (ColQueryThreadTestSegment(a, b, 0, 0, nullptr) != 0)
                velocity.x = velocity.z = 0.0f;
            if (SnapDown() != 0)
                velocity.y = 0.0f;
        }
    } else if (step == 2) {
        step = 3;
    } else {
        Deactivate();
    }
    UpdateMatrices();
}

void cTrafficVehicle::ExecJackknife()
{
    if (carrier.Get() == nullptr)
        return;
    jackknifeAttack = 1;
    if (step == 0) {
        hp = 0;
        ThrowCrates(kCrates);
        knockedOff = 1;
        MeshOff();
        // Without nearness as the cause, the trailer is cut loose and hidden and a knock-over
        // motion plays. With it, the trailer stays on and the swing below is worked out by angle.
        if (jackknifeByProximity == 0) {
            if (auto* body = dynamic_cast<gm0551*>(trailer.Get())) {
                body->SetCarrier(nullptr);
                body->Deactivate();
                body->MeshOff();
            }
            PlayVehicleMotion(lane == 2 || lane == 3 ? "et00a0.dat\\gm0550_006.mot" : "et00a0.dat\\gm0550_005.mot");
        }
        if (effectBank != 0) {
            ObjCallEffectMatrix(nullptr, effectBank, 5, &timeScaleHandle, nullptr, &Root().world, nullptr,
                                static_cast<int>(0x80000000u), nullptr, 0);
            ObjCallEffectOnObject(effectBank, 7, &timeScaleHandle, this, 7, this, 0);
        }
        if (engineSound != 0)
            ObjSoundStop(engineSound, 10.0f);
        engineSound = 0;
        PlaySe(0, -1, 0.0f);
        jackknifeAngle = 0.0f;
        step = 1;
    } else if (step == 1) {
        if (jackknifeByProximity != 0) {
            StepVehicleMotion();
            Advance();
            SteerToRoad();
            // That is 0.75 degrees per time unit, so the quarter turn takes about 120 units. Lanes
            // 2 and 3, on the negative side of the road, swing the other way from the rest.
            const float turn = timeScale * 0.01308997f;
            jackknifeAngle += lane == 2 || lane == 3 ? -turn : turn;
            // Written after StepVehicleMotion, because the pose would otherwise overwrite the
            // angle.
            if (cModelNode* root = GetBone(0))
                root->rotation.y = TrafficWrapPi(jackknifeAngle);
            if (std::fabs(jackknifeAngle) > kTrafficPi / 2.0f)
                step = 2;
        } else if (StepVehicleMotion() != 0) {
            step = 2;
        } else {
            Advance();
            SteerToRoad();
        }
        AlignToGround();
    }
    UpdateMatrices();
}

void cTrafficVehicle::DelayedCue()
{
    if (soundDone != 0)
        return;
    soundDelay -= timeScale;
    if (soundDelay <= 0.0f) {
        soundDone = 1;
        PlaySe(2, -1, 0.0f);
    }
}

bool cTrafficVehicle::HighwayPhaseIs(std::uint32_t bit)
{
    const std::uint32_t now = HighwayPhases::Now();
    // A phase bit counts only together with the room bit, so this is false everywhere outside the
    // highway room.
    return (now & HighwayPhases::kInRoom) != 0 && (now & bit) != 0;
}

bool cTrafficVehicle::OffRoadOrFight()
{
    const std::uint32_t now = HighwayPhases::Now();
    // Outside the room this is true, so followers and wrecks can fall on any other ground; inside
    // it takes the road fight.
    return (now & HighwayPhases::kInRoom) == 0 || (now & HighwayPhases::kRoadFight) != 0;
}

// ---- attack volumes, wheels, effects

cAtHit* cTrafficVehicle::AttackVolume(int n) const
{
    return static_cast<cAtHit*>(ObjClassMember(*this, ObjMem::AtHit, n));
}

namespace {

// The bone's world matrix moved by a local offset (the vehicle's root
// without the bone).
D3DXMATRIX TrafficBoxOn(cGameObj& o, int bone, float x, float y, float z)
{
    const cModelNode* n = o.GetBone(bone);
    const D3DXMATRIX& w = n != nullptr ? n->world : o.Root().world;
    D3DXMATRIX m = w;
    // The offset goes through the bone's axes and is added to its position, while the rotation
    // stays. On an unrotated bone at x 5, an offset of 1 gives 6.
    m._41 = x * w._11 + y * w._21 + z * w._31 + w._41;
    m._42 = x * w._12 + y * w._22 + z * w._32 + w._42;
    m._43 = x * w._13 + y * w._23 + z * w._33 + w._43;
    return m;
}

D3DXVECTOR4 TrafficOnBone(cGameObj& o, int bone, float x, float y, float z)
{
    const cModelNode* n = o.GetBone(bone);
    D3DXVECTOR4 p = ThroughPoint(D3DXVECTOR4(x, y, z, 1.0f), n != nullptr ? n->world : o.Root().world);
    p.w = 1.0f;
    return p;
}

} // namespace

void cTrafficVehicle::PostUpdate()
{
    if (IsActive() == 0)
        return;
    // In the highway's battle the vehicles give way while the player rides.
    if (HighwayPhaseIs(HighwayPhases::kBattle)) {
        const cPlayerView* view = MainPlayerView();
        // Tested every frame, so the vehicles come back as soon as the player leaves the seat.
        if (view != nullptr && view->carSeat != 0) {
            MeshOff();
            DisableCollision();
        } else {
            MeshOn();
            EnableCollision();
        }
    }
    if (frontAttack != 0) {
        if (cAtHit* a = AttackVolume(0)) {
            const AttackKind k = FrontAttack(oncoming);
            a->SetTypePower(k.type, k.power, 0.0f);
            if (IsTruck())
                a->SetCapsule(0, &hitOwner, TrafficOnBone(*this, 0, 0.0f, 1.0f, -12.0f),
                              TrafficOnBone(*this, 0, 0.0f, 1.0f, 0.0f), 2.5f);
            else
                a->SetSphere(0, &hitOwner, TrafficOnBone(*this, 0, 0.0f, 0.5f, -2.5f), 2.0f);
        }
    }
    if (battlePhase != 0) {
        if (cAtHit* a = AttackVolume(1)) {
            a->SetTypePower(395, 100, 0.0f);
            D3DXMATRIX m = Root().world;
            m._42 += IsTruck() ? 1.0f : 0.8f;
            a->SetBox(0, &hitOwner, m,
                      IsTruck() ? D3DXVECTOR4(1.7f, 2.0f, 8.7f, 0.0f) : D3DXVECTOR4(1.4f, 1.0f, 3.2f, 0.0f));
        }
    }
    if (jackknifeAttack != 0) {
        // Two boxes on the first two volumes; swinging near the player a
        // third, at the trailer's end, on the third.
        cAtHit* a = AttackVolume(0);
        cAtHit* b = AttackVolume(1);
        cAtHit* c = AttackVolume(2);
        if (a != nullptr && b != nullptr && c != nullptr) {
            a->SetTypePower(413, 100, 0.0f);
            b->SetTypePower(413, 100, 0.0f);
            if (jackknifeByProximity != 0) {
                c->SetTypePower(413, 100, 0.0f);
                a->SetBox(0, &hitOwner, TrafficBoxOn(*this, 2, 0.6f, 1.0f, -3.9f), D3DXVECTOR4(0.7f, 1.5f, 8.4f, 0.0f));
                b->SetBox(0, &hitOwner, TrafficBoxOn(*this, 0, 0.6f, 0.0f, 0.0f), D3DXVECTOR4(0.7f, 0.9f, 3.1f, 0.0f));
                c->SetBox(0, &hitOwner, TrafficBoxOn(*this, 0, 0.6f, 0.0f, -11.8f),
                          D3DXVECTOR4(0.7f, 0.9f, 1.9f, 0.0f));
            } else {
                a->SetBox(0, &hitOwner, TrafficBoxOn(*this, 2, 0.0f, -0.7f, -5.6f),
                          D3DXVECTOR4(1.4f, 0.8f, 6.7f, 0.0f));
                b->SetBox(0, &hitOwner, TrafficBoxOn(*this, 0, 0.0f, 1.2f, 1.1f), D3DXVECTOR4(1.4f, 1.7f, 1.9f, 0.0f));
            }
        }
    }
}

void cTrafficVehicle::SpinWheels()
{
    const WheelRow* w = Wheels(objId);
    if (w == nullptr)
        return;
    const float v = std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z);
    wheelAngle = SpinWheelAngle(wheelAngle, v, Scale().y, w->circumference, timeScale);
    // Posed by the motion each frame, the angle adds to the pose; without
    // one it is the bone's angle.
    const bool posed = motion.GetMotion().IsValid();
    for (int b = w->firstBone; b <= w->lastBone; ++b) {
        cModelNode* n = GetBone(b);
        if (n == nullptr)
            continue;
        // Doubled wheels get an absolute angle and ignore the pose. For the others, adding the
        // angle is right only on a freshly posed bone, so StepVehicleMotion has to run earlier in
        // the frame.
        if (w->doubled != 0)
            n->rotation.x = 2.0f * wheelAngle;
        else
            n->rotation.x = posed ? n->rotation.x + wheelAngle : wheelAngle;
    }
}

void cTrafficVehicle::NearPlayerEffects()
{
    if (effectBank == 0 || gPlayer == nullptr)
        return;
    const D3DXVECTOR4& p = gPlayer->Position();
    const D3DXVECTOR4& q = Position();
    const float d2 = (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) + (p.z - q.z) * (p.z - q.z);
    if (d2 > 150.0f * 150.0f) {
        // The flag makes the effects start once on coming within 150 units and stop once on
        // leaving. All three keys are killed because battlePhase may have changed since the start,
        // and with it the choice between 10 and 11.
        if (nearEffects != 0) {
            for (int e : {0, 10, 11})
                ObjKillEffectsByKey(e, this, 0);
            nearEffects = 0;
        }
        return;
    }
    if (nearEffects != 0)
        return;
    nearEffects = 1;
    ObjCallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
    const int second = battlePhase != 0 ? 11 : 10;
    ObjCallEffectOnObject(effectBank, second, &timeScaleHandle, this, second, this, 0);
}

void cTrafficVehicle::StartEngineEffect()
{
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, 5, &timeScaleHandle, this, 5, this, 0);
}

void cTrafficVehicle::StopEngineEffect()
{
    // The key must be the 5 that StartEngineEffect passes.
    ObjKillEffectsByKey(5, this, 0);
}

// ---- children's state

void cTrafficVehicle::LaunchCrate(bm0301& crate, bool negative)
{
    float turn = random.RangeFloat(0.0f, 15.0f) * kTrafficPi / 180.0f;
    if (negative)
        turn = -turn;
    // The crate keeps 80% of the vehicle's speed and so falls back from it, turned by up to 15
    // degrees about the vertical. A velocity of 1 along z turned by 15 degrees gives about x 0.21
    // and z 0.77.
    const float vx = velocity.x * 0.8f, vz = velocity.z * 0.8f;
    const float c = std::cos(turn), sn = std::sin(turn);
    bm0301Ops::SetVelocity(crate, D3DXVECTOR4(vx * c + vz * sn, 0.0f, -vx * sn + vz * c, 1.0f));
    bm0301Ops::Launch(crate);
}

void cTrafficVehicle::DropCrate()
{
    auto* b = dynamic_cast<bm0301*>(ObjManager::Create(0xc0301, nullptr, -1));
    if (b == nullptr)
        return;
    // Attaching first gives the crate its place on the vehicle, and the launch then frees it. It
    // takes no slot in crates, so it is neither counted nor retired with the vehicle.
    bm0301Ops::AttachToCarrier(*b, this, 1, D3DXVECTOR4(0.0f, 0.0f, -3.0f, 1.0f));
    LaunchCrate(*b, random.Unit() < 0.5f);
    if (effectBank != 0)
        ObjCallEffectOnObject(effectBank, 15, &timeScaleHandle, this, 15, this, 0);
}

void cTrafficVehicle::EventUpdate()
{
    cCatalogueObj<cGimmickObj>::EventUpdate();
    // Moves the trailer as Update does, so that it stays with the vehicle during events too.
    if (auto* body = dynamic_cast<gm0551*>(trailer.Get()))
        body->FollowCarrier();
}

void cTrafficVehicle::EachChild(void (cObj::*op)())
{
    // Passes a switch on to the trailer and the attached parts. Crates, partners and the companion
    // are left out and keep their own state.
    if (cObj* t = trailer.Get())
        (t->*op)();
    for (cObjRef& a : attachments)
        if (cObj* o = a.Get())
            (o->*op)();
}

void cTrafficVehicle::Disable()
{
    cCatalogueObj<cGimmickObj>::Disable();
    EachChild(&cObj::Disable);
}

void cTrafficVehicle::Enable()
{
    cCatalogueObj<cGimmickObj>::Enable();
    EachChild(&cObj::Enable);
}

void cTrafficVehicle::Activate()
{
    cCatalogueObj<cGimmickObj>::Activate();
    EachChild(&cObj::Activate);
}

void cTrafficVehicle::Deactivate()
{
    cCatalogueObj<cGimmickObj>::Deactivate();
    EachChild(&cObj::Deactivate);
}

void cTrafficVehicle::MeshOn()
{
    cCatalogueObj<cGimmickObj>::MeshOn();
    // The mesh switch reaches the trailer but not the attachments, unlike the calls that go
    // through EachChild.
    if (auto* body = dynamic_cast<cRoomObj*>(trailer.Get()))
        body->MeshOn();
}

void cTrafficVehicle::MeshOff()
{
    cCatalogueObj<cGimmickObj>::MeshOff();
    if (auto* body = dynamic_cast<cRoomObj*>(trailer.Get()))
        body->MeshOff();
}
