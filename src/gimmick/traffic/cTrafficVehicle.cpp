#include "gimmick/traffic/cTrafficVehicle.h"

#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "model/cAddMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/catalogue/ObjClass.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

using TrafficActions = ObjActionTable<cTrafficVehicle, cTrafficVehicle::kActions>;
constexpr TrafficActions::Handler kTrafficVehicleActions[cTrafficVehicle::kActions] = {
    &cTrafficVehicle::ExecDrive, &cTrafficVehicle::ExecFollow, &cTrafficVehicle::ExecWreck, &cTrafficVehicle::ExecFall,
    &cTrafficVehicle::ExecJackknife};

constexpr float kTrafficPi = std::numbers::pi_v<float>;

constexpr cTrafficVehicle::WheelRow kTrafficWheels[] = {
    {cTrafficVehicle::kGm0550, 3, 14, 1.0f, 0},
    {cTrafficVehicle::kGm0554, 4, 11, 1.4f, 0},
    {cTrafficVehicle::kGm0555, 2, 5, 0.8f, 1},
    {cTrafficVehicle::kGm0556, 2, 5, 0.8f, 1},
};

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
    if (n > 0.0f) {
        if (target > 0.75f * n && own < 0.25f * n)
            own += n;
        else if (target < 0.25f * n && own > 0.75f * n)
            target += n;
    }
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

float cTrafficVehicle::SpinWheelAngle(float angle, float speed, float scaleY, float circumference, float timeScale)
{
    const float around = scaleY * circumference * kTrafficPi;
    if (!(around > 0.0f) || !std::isfinite(speed))
        return angle;
    return TrafficWrapPi(angle + speed / around * 2.0f * kTrafficPi * timeScale);
}

float cTrafficVehicle::CrateTimerFor(int difficulty)
{
    if (difficulty == 2)
        return 60.0f;
    if (difficulty == 3 || difficulty == 4)
        return 30.0f;
    return 120.0f;
}

float cTrafficVehicle::SwerveStep(float x)
{
    const float next = x > 0.0f ? x + 0.1f : x - 0.1f;
    return std::clamp(next, -17.0f, 17.0f);
}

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
    laneScale = 1.0f;
    leaderOffset = 0.0f;
    readyCountdown = 2;
    reportHits = (objId == kGm0550 && spawnWordA == 3) || (objId == kGm0555 && spawnWordA >= 1 && spawnWordA <= 4) ||
                         objId == kGm0556
                     ? 1
                     : 0;
    const float s = IsTruck() ? 2.0f : 1.5f;
    Scale() = D3DXVECTOR4(s, s, s, Scale().w);
    jackknifeCapable = IsTruck() && spawnWordA == 2 ? 1 : 0;
    SetHp(kMaxHp, kMaxHp);
    hitOnce = 0;
    if (objId == kGm0556) {
        SetHp(100, 100);
        playerMayDestroy = 1;
        currencyAmount = 200;
    }
    SetAction(kModeNormal, kDrive, 0, 0);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if (cDmgWk* v = DamageVolume()) {
        const float y = IsTruck() ? 1.5f : 0.8f, z = IsTruck() ? 7.0f : 2.0f;
        v->SetCapsule(2, &hitOwner, 0, D3DXVECTOR4(0.0f, y, z, 1.0f), IsTruck() ? 2.3f : 1.8f, 2.0f * z);
        v->AddRejectType(327);
        v->AddRejectType(328);
    }
    crateCount.store(0, std::memory_order_release);
    wheelAngle = airborne = 0.0f;
    return 1;
}

void cTrafficVehicle::Release()
{
    RetireChild(carrier);
    if (cObj* t = trailer.Get())
        t->Deactivate();
    RetireChild(trailer);
    RetireChild(companion);
    for (cObjRef& p : partners)
        RetireChild(p);
    for (cObjRef& c : crates)
        RetireChild(c);
    crateCount.store(0, std::memory_order_release);
    cCatalogueObj<cGimmickObj>::Release();
}

// ---- the route

void cTrafficVehicle::SetRoute(std::int32_t type, std::int32_t laneIn, float start, float speedIn, float scale)
{
    routeType = type >= 1 && type <= 5 ? type : 0;
    lane = laneIn;
    startFrame = start;
    speed = speedIn;
    laneScale = scale;
    routeFrame = start;
    Advance();
}

void cTrafficVehicle::FollowLeader(cTrafficVehicle* leaderIn, float offset)
{
    if (leaderIn == nullptr)
        return;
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
    if (dx * dx + dy * dy + dz * dz < 72900.0f) {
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
    ridersDone = mode == 0 || (mode == 2 && gGameProgress.difficulty < 2) ? 1 : 0;
}

void cTrafficVehicle::Advance()
{
    routeFrame += speed * timeScale;
    if (routeFrames > 0.0f && std::isfinite(routeFrame)) {
        routeFrame = std::fmod(routeFrame, routeFrames);
        if (routeFrame < 0.0f)
            routeFrame += routeFrames;
    }
}

void cTrafficVehicle::SteerToRoad()
{
    cObj* c = carrier.Get();
    auto* g = dynamic_cast<cGameObj*>(c);
    const cModelNode* bone = g != nullptr ? g->GetBone(2) : nullptr;
    if (bone == nullptr)
        return;
    const float x = laneOffset.x * (action == kFollow ? laneScale : 1.0f);
    Position() = D3DXVECTOR4(bone->world._41 + x, bone->world._42, bone->world._43, 1.0f);
}

// ---- hits

void cTrafficVehicle::Destroy()
{
    hp = 0;
    speed = 0.0f;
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
    if (path == nullptr)
        return;
    lastBump = path;
    auto* layer = static_cast<cAddMotion*>(ObjClassMember(*this, ObjMem::AddMotion, 0));
    const MotFile m = MotionAtPath(path);
    if (layer != nullptr && m)
        layer->Play(m, 0.0f, 1.0f, 0);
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
    const int keep = battlePhase != 0 || (byPlayer && playerMayDestroy == 0) ? 1 : 0;
    ApplyDamage(v.power, keep, 0);
    if (keep != 0 && hp < 1)
        hp = 1;
    Bump();
    if (type == kTypeDestroy || hp <= 0) {
        Destroy();
        return;
    }
    if (hitOnce == 0) {
        hitOnce = 1;
        SetAction(kModeNormal, kWreck, 0, 0);
    }
}

void cTrafficVehicle::PreUpdate()
{
    cDmgWk* v = DamageVolume();
    if (v == nullptr || hp <= 0 || hitStopLength > 0.0f)
        return;
    if (v->hit == 0)
        return;
    v->hit = 0;
    TakeHit(*v);
}

// ---- crates

void cTrafficVehicle::LoadCrates(int count)
{
    crateCount.store(std::clamp(count, 0, kCrates), std::memory_order_release);
}

int cTrafficVehicle::ThrowCrates(int n)
{
    int thrown = 0;
    int left = crateCount.load(std::memory_order_acquire);
    for (int i = 0; i < kCrates && thrown < n && left > 0; ++i) {
        if (cObj* c = crates[i].Get())
            c->Deactivate();
        crates[i].Clear();
        --left;
        ++thrown;
    }
    crateCount.store(left, std::memory_order_release);
    return thrown;
}

int cTrafficVehicle::LaunchCarried(int count)
{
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
    ObjCommandQueue::DrainInto(*this);
    lastPosition = Position();
    if (readyCountdown > 0 && --readyCountdown == 0)
        ready = 1;
    timeScale = timeScaleHandle.GetScale();
    if (hitStopLength > 0.0f)
        hitStopLength -= 1.0f;
    frontAttack = jackknifeAttack = 0;
    TrafficActions::RunEntry(*this, kTrafficVehicleActions);
    UpdateMatrices();
}

void cTrafficVehicle::ExecDrive()
{
    if (carrier.Get() == nullptr)
        return;
    const D3DXVECTOR4 from = Position();
    if (step == 0) {
        laneOffset = D3DXVECTOR4(LaneOffsetX(lane), 0.0f, 0.0f, 1.0f);
        routeFrame = startFrame;
        timer = 60.0f;
        crateTimer = 0.0f;
        step = 1;
    }
    Advance();
    SteerToRoad();
    const D3DXVECTOR4 d = Position() - from;
    velocity = VelocityOf(D3DXVECTOR4(d.x, d.y, d.z, 0.0f), timeScale, velocity);
    if (const WheelRow* w = Wheels(objId))
        wheelAngle = SpinWheelAngle(
            wheelAngle, std::sqrt(velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z),
            Scale().y, w->circumference, timeScale);
    TryJackknife();
}

void cTrafficVehicle::ExecFollow()
{
    if (carrier.Get() == nullptr)
        return;
    const D3DXVECTOR4 from = Position();
    if (step == 0) {
        laneOffset = D3DXVECTOR4(LaneOffsetX(lane), 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    auto* l = dynamic_cast<cTrafficVehicle*>(leader.Get());
    if (l != nullptr)
        speed = FollowSpeed(speed, l->speed, l->GetRouteFrame() + leaderOffset, routeFrame, routeFrames, timeScale);
    Advance();
    SteerToRoad();
    const D3DXVECTOR4 d = Position() - from;
    velocity = VelocityOf(D3DXVECTOR4(d.x, d.y, d.z, 0.0f), timeScale, velocity);
}

void cTrafficVehicle::ExecWreck()
{
    if (carrier.Get() == nullptr)
        return;
    switch (step) {
    case 0:
        ThrowCrates(kCrates);
        laneOffset.x = LaneOffsetX(lane);
        timer = 120.0f;
        step = 1;
        break;
    case 1:
        frontAttack = 1;
        laneOffset.x = SwerveStep(laneOffset.x);
        if (battlePhase == 0)
            speed = std::max(0.0f, speed - timeScale * 0.005f);
        Advance();
        SteerToRoad();
        if (playerMayDestroy != 0) {
            timer -= timeScale;
            if (timer <= 0.0f)
                step = 2;
        }
        break;
    case 2:
        hp = 0;
        ThrowCrates(kCrates);
        lastMotion = DestroyedMotion();
        knockedOff = 1;
        soundDelay = 30.0f;
        soundDone = 0;
        fallSpeed = 0.0f;
        step = 3;
        break;
    case 3:
        frontAttack = 1;
        break;
    case 4:
        step = 5;
        break;
    default:
        Deactivate();
        break;
    }
}

void cTrafficVehicle::ExecFall()
{
    if (carrier.Get() == nullptr)
        return;
    if (step == 0) {
        hp = 0;
        ThrowCrates(kCrates);
        lastMotion = DestroyedMotion();
        knockedOff = 1;
        step = 1;
    } else if (step == 1) {
        frontAttack = 1;
    } else if (step == 2) {
        step = 3;
    } else {
        Deactivate();
    }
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
        lastMotion = lane == 2 || lane == 3 ? "et00a0.dat\\gm0550_006.mot" : "et00a0.dat\\gm0550_005.mot";
        jackknifeAngle = 0.0f;
        step = 1;
    } else if (step == 1 && jackknifeByProximity != 0) {
        Advance();
        SteerToRoad();
        const float turn = timeScale * 0.01308997f;
        jackknifeAngle += lane == 2 || lane == 3 ? -turn : turn;
        if (std::fabs(jackknifeAngle) > kTrafficPi / 2.0f)
            step = 2;
    }
}
