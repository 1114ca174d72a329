/*
 * Flies a homing missile from launch to explosion. After Init, Launch gives it a target, a start
 * velocity and an offset, and switches the action from waiting to flight. Each Update first
 * latches a landed hit, then runs the action, which moves the missile by two parts: speed along a
 * homing heading, and the launch velocity, which is damped away. PostUpdate then lays the attack
 * sphere at the place just reached, so its hit is seen in a later Update.
 */
#include "gimmick/gm00/gm003d.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjEffectPort.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjClass.h"
#include "sound/SoundApi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using MissileActions = ObjActionTable<gm003d, gm003d::kActionCount>;

constexpr int kMissileAttackType = 323, kMissileFilter = 1;
constexpr float kMissileExtra = 120.0f, kMissileLift = 3.6f, kMissileRadius = 1.8f;
constexpr float kMinVelocity = 0.0005f;
constexpr float kMissileHalfTurn = 3.14159265f;

// D3DXVec3Length's sum, in its order, on values in registers: a vector
// built on the stack a moment before is not read back through memory.
float Length3(float x, float y, float z) { return std::sqrt(x * x + y * y + z * z); }

// v with its length cut by the amount, kept at least kMinVelocity.
D3DXVECTOR4 DampMissile(const D3DXVECTOR4& v, float amount)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction to keep and would be divided by its own length below.
    if (len <= 0.0f)
        return v;
    // A length of 2 cut by 0.95 leaves 1.05, a factor of 0.525. When the cut exceeds the length
    // the floor takes over, so the vector does not flip its direction.
    const float k = std::max(len - amount, kMinVelocity) / len;
    return D3DXVECTOR4(v.x * k, v.y * k, v.z * k, v.w);
}

// a turned toward b by at most the rate's share of the angle between them
// (at most pi); both unit.
D3DXVECTOR3 TurnMissileToward(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float rate)
{
    // A straight blend brought back to unit length: at rate 0.05 and a right angle between a and b
    // it turns by about 3 degrees. Rate 1 gives b itself.
    D3DXVECTOR3 m = a + (b - a) * rate;
    const float len = Length3(m.x, m.y, m.z);
    return len > 1e-6f ? m * (1.0f / len) : a;
}

} // namespace

float gm003d::DistanceFactor(float distance)
{
    // The clamp lets kNoTarget, from an aimless launch, come out as 1. A distance of 250 gives 150
    // / 300, or 0.5.
    const float d = std::clamp(distance, 100.0f, 400.0f);
    return std::clamp((d - 100.0f) * 0.0033333334f, 0.0f, 1.0f);
}

cAtHit* gm003d::Attack() const
{
    return attack_.Get(*this, 0);
}

cGameObj* gm003d::Target() const
{
    // The game-object flag, not a cast by type names, every homing frame.
    cObj* o = target.Get();
    // The flag test is what makes the unchecked static_cast below valid.
    if (o == nullptr || o->IsRetired() || (o->flags.load(std::memory_order_relaxed) & kFlagGameObj) == 0)
        return nullptr;
    return static_cast<cGameObj*>(o);
}

int gm003d::Init()
{
    const bool alt = objId == kAltId;
    const char* name = alt ? "gm0041" : "gm003d";
    char path[40];
    std::uint32_t wmbSize = 0, wtbSize = 0;
    std::snprintf(path, sizeof path, "%s.dat\\%s.wmb", name, name);
    const void* wmb = FindFile(path, &wmbSize);
    std::snprintf(path, sizeof path, "%s.dat\\%s.wtb", name, name);
    const void* wtb = FindFile(path, &wtbSize);
    if (wmb != nullptr && LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    // Without a model file the object falls back to cObjMot's Init; a file that is there but does
    // not load has already failed above.
    if (wmb == nullptr && cObjMot::Init() == 0)
        return 0;
    effectBank = alt ? kAltId : kId;
    std::uint32_t size = 0;
    std::snprintf(path, sizeof path, "%s.dat\\%s.eff", name, name);
    if (const void* bank = FindFile(path, &size); bank != nullptr && size != 0)
        ObjRegisterEffectBank(effectBank, name, bank, size);
    SetHp(100, 100);
    Scale() = D3DXVECTOR4(10.0f, 10.0f, 10.0f, 0.0f);
    timeScale = timeScaleHandle.SetChannel(1);
    if (PlayMotionFile("gm0042.dat\\gm003d_000.mot") != 0)
        motion.Update();
    previousPosition = Position();
    return 1;
}

void gm003d::CreateChildren()
{
    // Release retires what is made here, so the companion does not outlive the missile.
    if (cObj* c = ObjManager::Create(kCompanionId, nullptr, -1))
        companion.Set(c);
}

void gm003d::Release()
{
    if (cObj* c = companion.Get()) {
        c->Deactivate();
        c->Retire();
    }
    if (effectBank != 0)
        ObjReleaseEffectBank(effectBank, 1);
    cGameObj::Release();
}

// Position and angles must be set before this call: the distance is measured from the place before
// the offset, and the first flight axis comes from the angles.
void gm003d::Launch(cGameObj* to, const D3DXVECTOR4& v, const D3DXVECTOR4& offset)
{
    float d = kNoTarget;
    if (to != nullptr) {
        const D3DXVECTOR3 diff(to->Position().x - Position().x, to->Position().y - Position().y,
                               to->Position().z - Position().z);
        d = D3DXVec3Length(&diff);
    } else {
        aimless = 1;
    }
    distanceFactor = DistanceFactor(d);
    target.Set(to);
    velocity = v;
    // Both positions move, so the offset does not show as travel between frames.
    for (D3DXVECTOR4* p : {&Position(), &previousPosition}) {
        p->x += offset.x;
        p->y += offset.y;
        p->z += offset.z;
    }
    up = TurnByEuler(D3DXVECTOR3(0.0f, 1.0f, 0.0f), D3DXVECTOR3(Angles().x, Angles().y, Angles().z), Root().order);
    heading = up;
    SetAction(kModeNormal, kActionFlight, 0, 0);
    HwDebugPrint("[gm003d] launched %s, distance factor %.3f\n", to != nullptr ? "at a target" : "aimless",
                 static_cast<double>(distanceFactor));
}

void gm003d::Update()
{
    static constexpr MissileActions::Handler kTable[kActionCount] = {&gm003d::ActWait, &gm003d::ActFlight};
    timeScale = timeScaleHandle.SetChannel(1);
    // Read before the action runs, so the same Update can end the flight. The latch also stops
    // SetAttack from laying another sphere.
    if (cAtHit* at = Attack(); at != nullptr && at->hit != 0)
        hitLatch = 1;
    MissileActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm003d::SetAttack()
{
    cAtHit* at = Attack();
    if (at == nullptr || hitLatch != 0)
        return;
    const cPlayerView* view = MainPlayerView();
    const std::int32_t power = view != nullptr && view->StrongAttackWord() > 0 ? kStrongPower : kPower;
    // The sphere sits 3.6 ahead along the flight axis; at Init's scale of 10 its radius is 18.
    const D3DXVECTOR4 centre(Position().x + up.x * kMissileLift, Position().y + up.y * kMissileLift,
                             Position().z + up.z * kMissileLift, 1.0f);
    at->SetSphereDir(kMissileFilter, &hitOwner, centre, kMissileRadius * Scale().x,
                     D3DXVECTOR4(up.x, up.y, up.z, 0.0f));
    at->SetTypePower(kMissileAttackType, power, kMissileExtra);
}

void gm003d::PostUpdate()
{
    SetAttack();
    previousPosition = Position();
}

void gm003d::ActWait() {}

void gm003d::FlightStep()
{
    motion.Update();
    cGameObj* t = Target();
    if (t != nullptr && t->IsDefeated() != 0)
        t = nullptr;
    if (t != nullptr) {
        const D3DXVECTOR3 diff(t->Position().x - Position().x, t->Position().y - Position().y,
                               t->Position().z - Position().z);
        // Nearer than one frame's speed the target is let go, before the step can carry the
        // missile past it: at speed 12, a target 10 away is dropped.
        if (Length3(diff.x, diff.y, diff.z) < speed)
            t = nullptr;
    }
    // Dropping the reference leaves aimless as launched, so a missile that loses its target holds
    // its last heading.
    if (t == nullptr)
        target.Set(nullptr);
    // At time scale 1 the launch velocity loses 0.8 a frame after a near launch and 0.95 after a
    // far one.
    velocity = DampMissile(velocity, (distanceFactor * 0.15f + 0.8f) * timeScale);
    const float dz = t != nullptr ? std::fabs(t->Position().z - Position().z) : 0.0f;
    // Within 150 in z it loses dz / 150 more: 0.5 at a gap of 75.
    if (t != nullptr && dz < 150.0f)
        velocity = DampMissile(velocity, dz * 0.006666667f);
    if (t != nullptr) {
        D3DXVECTOR4 aim;
        t->GetTargetPos(&aim);
        D3DXVECTOR3 toward(aim.x - Position().x, aim.y - Position().y, aim.z - Position().z);
        const float len = Length3(toward.x, toward.y, toward.z);
        // At zero length the last heading stands.
        if (len > 0.0f)
            heading = toward * (1.0f / len);
    } else if (aimless != 0) {
        heading = up;
    }
    // A farther launch waits longer for this gain: until timer 15 at factor 0.5, not at all at
    // factor 0.
    if (timer >= distanceFactor * 30.0f)
        acceleration += timeScale * 0.028f;
    if (t != nullptr && dz < 200.0f) {
        // Rises from 0 at a z gap of 200 to 1 at no gap. At 100 it is 0.5, which adds 0.026 to the
        // acceleration and 0.6 to the speed each frame at time scale 1.
        const float v = 1.0f - dz * 0.005f;
        acceleration += v * 0.052f * timeScale;
        speed += v * 1.2f * timeScale;
    }
    speed += (acceleration + 0.2f) * timeScale;
    Position().x += (heading.x * speed + velocity.x) * timeScale;
    Position().y += (heading.y * speed + velocity.y) * timeScale;
    Position().z += (heading.z * speed + velocity.z) * timeScale;
    const D3DXVECTOR3 travel(heading.x * speed + velocity.x, heading.y * speed + velocity.y,
                             heading.z * speed + velocity.z);
    // The axis snaps to the travel direction, except in aimless flight, where it bends toward it
    // by a 0.05 share each Update.
    if (const float len = Length3(travel.x, travel.y, travel.z); len > 0.0f)
        up = TurnMissileToward(up, travel * (1.0f / len), aimless != 0 && t == nullptr ? 0.05f : 1.0f);
    // The tilt of the axis away from straight up, signed by z: (0, 1, 0) gives 0, (0, 0, 1) a
    // quarter turn and (0, 0, -1) a negative quarter turn.
    Angles().x = std::atan2(std::sqrt(up.x * up.x + up.z * up.z), up.y) * (up.z < 0.0f ? -1.0f : 1.0f);
    Angles().x = std::clamp(Angles().x, -kMissileHalfTurn, kMissileHalfTurn);
    timer += t == nullptr ? 2.0f * timeScale : timeScale;
    // This just ends the flying step; the explosion runs at the next Update, in ActFlight.
    if (hitLatch != 0 || timer > kLifeFrames || Position().y < 0.0f)
        step = 2;
}

void gm003d::ActFlight()
{
    switch (step) {
    case 0:
        motion.SetSpeed(timeScale);
        PlayMotionFile("gm0042.dat\\gm003d_000.mot");
        SoundPlaySeOnObject("gm003d", 0, this, -1);
        speed = timer = acceleration = 0.0f;
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        break;
    case 1: FlightStep(); break;
    case 2:
        hp = 0;
        // The timer now counts down: from 30, by 1 an Update, it falls below 0 on the 31st, and by
        // then the 30 frame fade has run.
        timer = 30.0f;
        Deactivate();
        EspManager::FadeByKey(0.0f, 30.0f, 0, this, 1);
        if (effectBank != 0) {
            // At the missile's world matrix, its scale taken out.
            D3DXMATRIX at = Root().world;
            for (int r = 0; r < 3; ++r) {
                // A row's length is the scale of that axis; a zero row is left alone, as it can't
                // be divided.
                const float len = Length3(at.m[r][0], at.m[r][1], at.m[r][2]);
                if (len > 0.0f)
                    for (int c = 0; c < 3; ++c)
                        at.m[r][c] /= len;
            }
            EspManager::CallEffectMatrixDefault(effectBank, 1, &timeScaleHandle, &at, -1, nullptr, 0);
        }
        ++explosions;
        HwDebugPrint("[gm003d] explodes at %.1f %.1f %.1f\n", static_cast<double>(Position().x),
                     static_cast<double>(Position().y), static_cast<double>(Position().z));
        step = 3;
        break;
    default:
        timer -= 1.0f;
        if (timer < 0.0f)
            Retire();
        break;
    }
}
