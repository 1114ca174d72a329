/*
 * Places the object afresh each frame from an orbit angle instead of adding to its position, so
 * rounding errors do not build up in its place. Start hands over to Orbit, whose first pass (step
 * 0) takes the radius and angle from where the object stands. Update runs the key toggle, then the
 * action, then the matrices, which come last so that they hold the new place.
 */
#include "gimmick/gm00/gm0000.h"

#include "hw/input/InputPoll.h"
#include "hw/math/cRandom.h"
#include "hw/os/DevStartOptions.h"
#include "obj/ObjActionTable.h"

#include <cmath>

namespace {

using Gm0000Actions = ObjActionTable<gm0000, 2, eActionGuard::kNoGuard>;
constexpr Gm0000Actions::Handler kGm0000Actions[] = {&gm0000::Start, &gm0000::Orbit};

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180.0f;
constexpr float kRock = 0.3f;
constexpr float kTurnRate = 0.5f;
constexpr float kTurnStep = 0.523599f;

} // namespace

int gm0000::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    CreateCollisionFromPack(0, -1, 1);
    orbitCentre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    timeScale = timeScaleHandle.SetChannel(3);
    toggleKey = DevSettings::ReadStartOptions().testObjectKeys;
    UpdateMatrices();
    return 1;
}

void gm0000::Update()
{
    SavePrevPosition();
    previousAngles = Angles();
    timeScale = timeScaleHandle.GetScale();
    if (toggleKey && gKeyState.IsPressed(kToggleKey) != 0) {
        if ((flags.load() & kFlagActive) != 0)
            Deactivate();
        else
            Activate();
    }
    Gm0000Actions::RunEntry(*this, kGm0000Actions);
    UpdateMatrices();
}

void gm0000::Start()
{
    SetAction(kModeNormal, kActionOrbit, 0, 0);
}

void gm0000::Orbit()
{
    if (step == 0) {
        // The radius is the full distance, height included: a start at (3, 4, 0) gives radius 5
        // and angle atan2(3, 0), a quarter turn.
        const D3DXVECTOR4 d = Position() - orbitCentre;
        orbitRadius = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        orbitRotation.y = std::atan2(d.x, d.z);
        turnTimer = gRandom.RangeFloat(60.0f, 300.0f);
        angularSpeed = 6.0f;
        bobSpeed = 4.0f;
        bobTimer = gRandom.RangeFloat(60.0f, 300.0f);
        step = 1;
    }
    // At time scale 1, 6 degrees a frame make one lap in 60 frames.
    orbitRotation.y -= timeScale * angularSpeed * kDegrees;
    turnTimer -= timeScale;
    if (turnTimer <= 0.0f) {
        turnTimer = gRandom.RangeFloat(60.0f, 180.0f);
        angularSpeed = gRandom.RangeFloat(6.0f, 6.0f);
    }
    // (0, 0, radius) turned about y by the orbit angle.
    D3DXVECTOR4& p = Position();
    p.x = orbitCentre.x + orbitRadius * std::sin(orbitRotation.y);
    p.y = orbitCentre.y;
    p.z = orbitCentre.z + orbitRadius * std::cos(orbitRotation.y);
    bobPhase += timeScale * bobSpeed;
    bobTimer -= timeScale;
    if (bobTimer <= 0.0f) {
        bobTimer = gRandom.RangeFloat(60.0f, 180.0f);
        bobSpeed = gRandom.RangeFloat(2.0f, 5.0f);
    }
    const float bob = bobPhase * kDegrees;
    // Cosine and sine keep the two tilts a quarter cycle apart. At phase 0 the x tilt is 0.3
    // radians, the z tilt 0 and the lift 1 unit.
    Angles().x = std::cos(bob) * kRock;
    Angles().z = std::sin(bob) * kRock;
    p.y += std::cos(bob);
    // The outward direction plus a quarter turn is the tangent of the circle.
    targetAngle = std::atan2(p.x - orbitCentre.x, p.z - orbitCentre.z) + kPi * 0.5f;
    TurnToTargetAngle(timeScale * kTurnRate, kTurnStep);
}
