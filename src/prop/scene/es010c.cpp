/*
 * Flies a steered missile step by step, from launch through flight to a timed hit or failure
 * ending. Update first takes the target from the command queue, then, unless the pause flag is
 * set, runs one step of UpdateFlight; PostUpdate rebuilds the matrices. Steering changes the
 * root's angles while the visible spin sits on bone 0, so the root's frame serves both movement
 * and aiming. The aiming tests read the root's world matrix, so UpdateMatrices has to run between
 * a move and those tests. During flight UpdateHazard keeps at most one obstacle in the missile's
 * path.
 */
#include "prop/scene/es010c.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "file/FileRegistry.h"
#include "hit/geom/GeomPrimitives.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/input/cInputMapper.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjEffectPort.h"
#include "obj/cBankHolderObj.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/PropCommands.h"
#include "platform/math/D3DXMathInline.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kMissilePauseBit = 0x20000000u;
constexpr float kPi = 3.14159265f;
constexpr float kSpinFlight = 0.17453292f, kSpinFast = 0.5235988f;
constexpr float kJolt = 0.17453292f, kJoltPitchLimit = 1.3962634f;
constexpr float kHazardYawSpread = 0.17453292f;
constexpr float kHazardAhead = 4.0f, kHazardSpread = 0.05f;
// Compared with squared distances, so the reach here is 0.02; the 0.04 of the body test below is a
// reach of 0.2.
constexpr float kHitSquared = 0.0004f;
constexpr float kBodyReachSquared = 0.04f;
constexpr float kNose = 0.2f;
constexpr const char* kBank = "es010c";

using Hw::DistanceSq;
using Hw::Xyz;

// Gives a matrix row at unit length, so a scaled model does not stretch movement or measured
// distances. A zero row comes back unchanged, which avoids a division by zero.
D3DXVECTOR3 Axis(const D3DXMATRIX& m, int row)
{
    D3DXVECTOR3 a(m.m[row][0], m.m[row][1], m.m[row][2]);
    const float n = std::sqrt(D3DXVec3Dot(&a, &a));
    return n > 0.0f ? D3DXVECTOR3(a.x / n, a.y / n, a.z / n) : a;
}

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return D3DXVec3Dot(&a, &b); }

// A point of a frame in the world.
D3DXVECTOR4 Through(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(Vec3TransformCoordInline(D3DXVECTOR3(x, y, z), m), 1.0f);
}

} // namespace

const es010c::HazardShape es010c::HazardShapeTable[3] = {
    {51, {{-0.01f, 0.17f}, {-0.11f, -0.14f}, {0.12f, -0.13f}, {0.01f, 0.17f}}},
    {52, {{-0.01f, 0.17f}, {-0.13f, -0.1f}, {0.15f, -0.127f}, {0.074f, 0.12f}}},
    {53, {{-0.04f, 0.13f}, {-0.09f, -0.13f}, {0.11f, -0.01f}, {0.06f, 0.09f}}},
};

// An unknown variant gets the first shape, so the caller has a valid reference without a check.
const es010c::HazardShape& es010c::ShapeOf(std::int32_t variant)
{
    for (const HazardShape& s : HazardShapeTable)
        if (s.variant == variant)
            return s;
    return HazardShapeTable[0];
}

int es010c::Init()
{
    if (LoadMotionModelFiles(*this, "es010c.dat\\es010c.wmb", "es010c.dat\\es010c.wtb") == 0) {
        HwDebugPrint("[es010c] model es010c.dat\\es010c.wmb does not load\n");
        return 0;
    }
    std::uint32_t size = 0;
    if (const void* eff = FindFile("es010c.dat\\es010c.eff", &size)) {
        ObjRegisterEffectBank(kId, kBank, eff, size);
        bankRegistered = 1;
    }
    LoadSoundBank();
    UpdateMatrices();
    timeScaleHandle.SetChannel(5);
    SetMeshFlag(0x10, 1);
    SetDrawLayer(7);
    SetSortKey(2);
    target.Clear();
    hazard.Clear();
    hazardCooldown = kHazardCooldown;
    // The spawn roll moves to bone 0 and the root stays unrolled; a rolled root would tilt the
    // axes that Advance and ToLocal work with.
    if (cModelNode* b0 = GetBone(0))
        b0->rotation.z = Angles().z;
    Angles().z = 0.0f;
    warned = 0;
    return 1;
}

void es010c::SetOwner(cObj* prop, const cObj* owner)
{
    // Sends the serial and not the pointer, because the owner may be gone by the time the queue is
    // drained.
    ObjCommandQueue::Push(prop, kSetOwner, owner != nullptr ? static_cast<std::int32_t>(owner->serial) : 0);
}

void es010c::Update()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& self, const ObjCommandQueue::cCommand& c, void*) {
            auto& p = static_cast<es010c&>(self);
            if (c.command != kSetOwner)
                return;
            // Cleared before the lookup, so a serial that no longer resolves leaves no target
            // instead of the previous one.
            p.target.Clear();
            if (c.value != 0)
                if (cObj* o = ObjManager::FindBySerial(static_cast<std::uint32_t>(c.value)))
                    p.target.Set(o);
        },
        nullptr);
    // Tested after the drain, so a target named during a pause is still taken.
    if (GameFlags::Test(6, kMissilePauseBit))
        return;
    timeScale = timeScaleHandle.GetScale();
    UpdateFlight();
}

void es010c::PostUpdate()
{
    if (GameFlags::Test(6, kMissilePauseBit))
        return;
    // A hazard's jolt and the moves of the ending steps come after the last rebuild in Update, and
    // the next Advance reads its heading from these matrices.
    UpdateMatrices();
}

void es010c::FollowWithCamera(cCamera& camera)
{
    camera.RequestMode(kCameraMode);
    camera.viewObject = this;
}

void es010c::Release()
{
    // Only a camera still looking through this missile is cleared, so a view that has passed to
    // another object stays as it is.
    if (cCamera& camera = CameraManager::MainCamera(); camera.viewObject == this)
        camera.viewObject = nullptr;
    cGameObj::Release();
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kId, 0);
    }
}

// Null when the reference is empty, retired or not a cGameObj. Callers ask again at each use,
// since the target can go during the flight.
cGameObj* es010c::Target()
{
    cObj* o = target.Get();
    return o != nullptr && !o->IsRetired() ? dynamic_cast<cGameObj*>(o) : nullptr;
}

// Projects the offset from the root onto its unit axes, which undoes the rotation without a matrix
// inverse because the axes are at right angles. The result is in world units whatever the model's
// scale.
D3DXVECTOR3 es010c::ToLocal(const D3DXVECTOR4& world)
{
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR3 d(world.x - m._41, world.y - m._42, world.z - m._43);
    return D3DXVECTOR3(Dot(d, Axis(m, 0)), Dot(d, Axis(m, 1)), Dot(d, Axis(m, 2)));
}

D3DXVECTOR4 es010c::FromLocal(const D3DXVECTOR3& local)
{
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR3 x = Axis(m, 0), y = Axis(m, 1), z = Axis(m, 2);
    return D3DXVECTOR4(m._41 + local.x * x.x + local.y * y.x + local.z * z.x,
                       m._42 + local.x * x.y + local.y * y.y + local.z * z.y,
                       m._43 + local.x * x.z + local.y * y.z + local.z * z.z, 1.0f);
}

void es010c::Advance(float distance)
{
    // The heading is that of the last UpdateMatrices, so in flight an angle changed in this update
    // bends the path from the next one on.
    const D3DXVECTOR3 z = Axis(Root().world, 2);
    Position().x += z.x * distance;
    Position().y += z.y * distance;
    Position().z += z.z * distance;
}

void es010c::TurnBody(float angle)
{
    if (cModelNode* b0 = GetBone(0))
        b0->rotation.z = WrapAngle(b0->rotation.z + angle);
}

void es010c::SendResult(int result)
{
    if (gPlayer == nullptr)
        return;
    ObjCommandQueue::PushNextFrame(gPlayer, kPlayerPairedActionEnd, result);
    resultSent = result;
}

void es010c::ReadStick(float* x, float* y)
{
    *x = gInputMapper.recordE.leftX;
    *y = gInputMapper.recordE.leftY;
    if (*x == 0.0f && *y == 0.0f) {
        *x = gInputMapper.recordD.leftX * 100.0f;
        *y = gInputMapper.recordD.leftY * 100.0f;
    }
}

void es010c::UpdateFlight()
{
    cCamera& camera = CameraManager::MainCamera();
    switch (step) {
    case kLaunch:
        pitchRate = yawRate = 0.0f;
        ObjCallEffectOnObject(kId, 1, &timeScaleHandle, this, 0, this, 0);
        OnMoveObjList::Add(this, 1, 1);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        camera.Reset(120.0f, 1);
        // Launch runs straight into flight, so the missile already steers and moves in its first
        // update.
        step = kFlight;
        [[fallthrough]];
    case kFlight: {
        FollowWithCamera(camera);
        float x = 0.0f, y = 0.0f;
        ReadStick(&x, &y);
        // Comparing squares gives a dead zone of 300 either way; a recordD value, scaled by 100,
        // has to pass 3. A held stick adds 0.01 degrees per update and reaches the limit of 0.05
        // after about five. A released one keeps 80 percent of the rate each update, so the turn
        // fades out instead of stopping.
        if (y * y > kCentred)
            pitchRate += y > 0.0f ? kRateStep : -kRateStep;
        else
            pitchRate *= kRateDecay;
        if (x * x > kCentred)
            yawRate += x > 0.0f ? -kRateStep : kRateStep;
        else
            yawRate *= kRateDecay;
        pitchRate = std::clamp(pitchRate, -kRateMax, kRateMax);
        yawRate = std::clamp(yawRate, -kRateMax, kRateMax);
        Angles().x += pitchRate;
        Angles().y = WrapAngle(Angles().y + yawRate);
        Advance(kCruise);
        TurnBody(kSpinFlight);
        // The tests below measure from the new position and heading, so the matrices are rebuilt
        // first.
        UpdateMatrices();
        cGameObj* t = Target();
        if (t != nullptr && gPlayer != nullptr) {
            const cModelNode* weak = t->GetBone(kWeakBone);
            const D3DXVECTOR3 p =
                weak != nullptr ? ToLocal(Through(weak->world, 0.0f, 0.0f, 0.0f)) : ToLocal(t->Position());
            // A hit counts up to 4 units ahead of the weak point, and it is tested before failure.
            // A weak point at local (0.1, 0, 3.9) is a hit at once; at (0.2, 0, 3.9) the flight
            // goes on and fails when z drops below 0.3, unless steering brings it inside 0.15
            // first.
            if (std::fabs(p.x) < 0.15f && std::fabs(p.y) < 0.15f && p.z > 0.0f && p.z < 4.0f) {
                step = kHit;
                return;
            }
            if (p.z < 0.3f || std::fabs(Angles().x) > kPitchLimit || TouchesTargetBody()) {
                step = kFail;
                return;
            }
            const float d2 = p.x * p.x + p.y * p.y + p.z * p.z;
            // Within 12 units of the weak point no new hazard starts. The wait is so large that
            // subtracting 1 from it as a float changes nothing, so this holds even if the missile
            // moves away again. A hazard already flying is kept.
            if (d2 < kNoHazards)
                hazardCooldown = kNoMoreHazards;
            // 225 is 15 units squared; warned keeps the sound to a single play.
            if (d2 < kWarn && warned == 0) {
                warned = 1;
                SoundPlaySeOnObject(kBank, 10, t, -1);
            }
        }
        UpdateMatrices();
        UpdateHazard();
        break;
    }
    case kHit:
        // Timers in updates: the result, the effect on the target and the end of the step. The
        // effect comes on the 20th update, the result from the 60th and the end on the 120th.
        countdown[0] = 60.0f;
        countdown[1] = 20.0f;
        countdown[2] = 120.0f;
        if (cGameObj* t = Target()) {
            const cModelNode* weak = t->GetBone(kWeakBone);
            const D3DXVECTOR4 aim = weak != nullptr ? Through(weak->world, 0.0f, 0.07f, 0.1f) : t->Position();
            const float dx = aim.x - Position().x, dy = aim.y - Position().y, dz = aim.z - Position().z;
            // Pitch is negated because a positive x angle turns the nose down: an aim point 3
            // higher and 3 ahead gives -45 degrees.
            Angles().x = -std::atan2(dy, std::sqrt(dx * dx + dz * dz));
            Angles().y = std::atan2(dx, dz);
            Angles().z = 0.0f;
            // Advance below runs in this same update and would otherwise still follow the old
            // heading.
            UpdateMatrices();
        }
        SoundPlaySeOnObject("room", 720, this, -1);
        speed = 0.3f;
        step = kSlowDown;
        [[fallthrough]];
    case kSlowDown:
        FollowWithCamera(camera);
        // The glide shrinks by a tenth each update from 0.3, so the missile covers less than 3
        // units in all.
        Advance(speed);
        speed *= 0.9f;
        TurnBody(kSpinFast);
        countdown[0] -= 1.0f;
        if (countdown[0] < 1.0f)
            SendResult(1);
        countdown[1] -= 1.0f;
        if (countdown[1] < 1.0f) {
            // Keeps the effect from repeating: at this size a float does not change when 1 is
            // subtracted.
            countdown[1] = 999999999.0f;
            if (cGameObj* t = Target()) {
                ObjCallEffectOnObject(kId, 3, &timeScaleHandle, t, 0, this, 0);
                SoundPlaySeOnObject(kBank, 11, t, -1);
            }
        }
        countdown[2] -= 1.0f;
        if (countdown[2] < 1.0f)
            step = kDone;
        break;
    case kFail:
        step = kFailFlight;
        countdown[0] = 120.0f;
        [[fallthrough]];
    case kFailFlight:
        camera.SetLookAtObject(this, kSpinFast, 0);
        camera.SetLookAtPoint(D3DXVECTOR4(Axis(Root().world, 1), 0.0f));
        // Failure flies straight on at 1 unit per update for 120 updates, and only then reports
        // and ends.
        Advance(1.0f);
        TurnBody(kSpinFast);
        countdown[0] -= 1.0f;
        if (countdown[0] <= 0.0f) {
            SendResult(2);
            step = kDone;
        }
        break;
    default:
        // kDone arrives here one update after an ending step has finished.
        Deactivate();
        break;
    }
}

void es010c::ReleaseHazard()
{
    if (cObj* h = hazard.Get())
        ObjCommandQueue::Push(h, PropCommands::kReleaseHazard, 1);
    hazard.Clear();
}

void es010c::UpdateHazard()
{
    cObj* h = hazard.Get();
    // A hazard that retired by itself is dropped here, so the wait for the next one can begin.
    if (h != nullptr && h->IsRetired()) {
        hazard.Clear();
        h = nullptr;
    }
    if (h == nullptr) {
        // The wait runs only while no hazard is held, so it counts from the end of the last one
        // and not from its creation.
        if (hazardCooldown > 0.0f) {
            hazardCooldown -= 1.0f;
            return;
        }
        cGameObj* t = Target();
        if (t == nullptr || gPlayer == nullptr)
            return;
        const cModelNode* weak = t->GetBone(kWeakBone);
        const D3DXVECTOR3 p = weak != nullptr ? ToLocal(Through(weak->world, 0.0f, 0.0f, 0.0f)) : ToLocal(t->Position());
        // No hazard starts unless the weak point lies within 1 unit of the missile's forward line
        // on both axes.
        if (std::fabs(p.x) >= 1.0f || std::fabs(p.y) >= 1.0f)
            return;
        ObjSpawnInfo spawn;
        const float r1 = gRandom.Signed(), r2 = gRandom.Signed(), r3 = gRandom.Signed(), r4 = gRandom.Signed();
        spawn.position = FromLocal(D3DXVECTOR3(r1 * kHazardSpread, r2 * kHazardSpread, kHazardAhead));
        static constexpr std::int32_t kVariants[3] = {51, 52, 53};
        // The counter rises only after a successful creation, so the variants come in the order
        // 51, 52, 53, 51, and a failed attempt tries the same one again in the next update.
        spawn.variant = kVariants[hazardCounter % 3];
        spawn.angles[0] = r4 * kPi;
        // Half a turn from the missile's yaw makes the hazard face it, with a random deviation
        // scaled by 10 degrees.
        spawn.angles[1] = WrapAngle(Angles().y + kPi + r3 * kHazardYawSpread);
        spawn.angles[2] = 0.0f;
        cObj* made = ObjManager::Create(kHazardId, &spawn, ObjManager::kCategoryAsTable);
        if (made == nullptr)
            return;
        ++hazardCounter;
        hazard.Set(made);
        hazardCooldown = kHazardCooldown;
        return;
    }
    if (HazardHitsMissile()) {
        // The clamp at 80 degrees stays below the 85 at which flight fails, so a jolt alone cannot
        // end the flight by its pitch.
        Angles().x = std::clamp(Angles().x + gRandom.Signed() * kJolt, -kJoltPitchLimit, kJoltPitchLimit);
        Angles().y = WrapAngle(Angles().y + gRandom.Signed() * kJolt);
        ReleaseHazard();
        ObjCallEffectOnObject(kId, 2, &timeScaleHandle, this, -1, nullptr, 0);
        SoundPlaySeOnObject(kBank, 0, this, -1);
        SetPadVibration(0, 0.7f, 0.7f, 10, 0);
        return;
    }
    // The hazard has passed once it is more than 1 unit behind.
    if (ToLocal(h->Position()).z < -1.0f)
        ReleaseHazard();
}

bool es010c::HazardHitsMissile()
{
    cObj* h = hazard.Get();
    if (h == nullptr)
        return false;
    const HazardShape& shape = ShapeOf(h->variant);
    const D3DXMATRIX& m = h->Root().world;
    D3DXVECTOR3 q[4];
    for (int i = 0; i < 4; ++i)
        q[i] = Xyz(Through(m, shape.points[i][0], shape.points[i][1], 0.0f));
    // Two points stand for the missile, its origin and its nose 0.2 ahead. Each is tested against
    // both triangles of the hazard's quad.
    const D3DXVECTOR3 tests[2] = {Xyz(Position()), Xyz(FromLocal(D3DXVECTOR3(0.0f, 0.0f, kNose)))};
    for (const D3DXVECTOR3& t : tests) {
        D3DXVECTOR3 c;
        Geom::ClosestPointOnTriangle(&c, t, q[0], q[1], q[2]);
        if (DistanceSq(c, t) < kHitSquared)
            return true;
        Geom::ClosestPointOnTriangle(&c, t, q[0], q[2], q[3]);
        if (DistanceSq(c, t) < kHitSquared)
            return true;
    }
    return false;
}

bool es010c::IsNearTargetBone(cGameObj& t, int bone, float below)
{
    const cModelNode* node = t.GetBone(bone);
    if (node == nullptr)
        return false;
    // The offset runs down the bone's own y axis, so it follows the target's pose. A missing bone
    // counts as no contact.
    return DistanceSq(Xyz(Through(node->world, 0.0f, -below, 0.0f)), Xyz(Position())) < kBodyReachSquared;
}

bool es010c::TouchesTargetBody()
{
    cGameObj* t = Target();
    if (t == nullptr)
        return false;
    for (int bone : {1, 2, 3, 20, 21, 22, 24, 25, 26})
        if (IsNearTargetBone(*t, bone, 0.0f))
            return true;
    // These bones are also tested 0.2 and 0.4 further down. With a reach of 0.2 the spheres
    // overlap and cover the stretch between the points.
    for (int bone : {20, 21, 24, 25})
        for (float below : {0.2f, 0.4f})
            if (IsNearTargetBone(*t, bone, below))
                return true;
    return false;
}
