/*
 * Runs a bird that perches, takes off and then flies from one random target to the next, or starts
 * with a dive attack. Update refreshes presence and time scale, runs the check and body of the
 * current action and rebuilds the matrices while the bird is visible. Only perching has a check;
 * later changes of action come from the bodies themselves. Flight state lives in flightDir and
 * flightTarget, which must be filled before FlyStep first uses them, and homePos keeps the flight
 * near the starting height.
 */
#include "effectobj/et0120.h"

#include "effectobj/AmbientBird.h"
#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cBankHolderObj.h"
#include "obj/cMarkerTable.h"
#include "obj/catalogue/ObjMemberRecords.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPerchPi = 3.14159265f;
constexpr const char* kPerch = "et0120.dat\\et0120_000.mot";
constexpr const char* kPerchAlt = "et0120.dat\\et0120_001.mot";
constexpr const char* kLiftOff = "et0120.dat\\et0120_100.mot";
constexpr const char* kFlightLoop = "et0120.dat\\et0120_101.mot";

using PerchActions = EffectActions<et0120, et0120::kId>;
constexpr PerchActions::Handler kPerchCheck[PerchActions::kCount] = {
    &et0120::CheckDisturb, &et0120::CheckNone, &et0120::CheckNone, &et0120::CheckNone, &et0120::CheckNone};
constexpr PerchActions::Handler kPerchExec[PerchActions::kCount] = {
    &et0120::ExecPerch, &et0120::ExecTakeOff, &et0120::ExecFly, &et0120::ExecDive, &et0120::ExecVanish};

// Applies only the upper three rows of the matrix, so translation is left out and the result is a
// direction with w 0. Any scale in those rows stays in its length.
D3DXVECTOR4 RootTurned(const D3DXMATRIX& m, float x, float y, float z)
{
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

} // namespace

// May give null, so SetDiveAttack tests the result before using it.
cAtHit* et0120::Attack() const
{
    return static_cast<cAtHit*>(Member(ObjMem::AtHit, 0));
}

int et0120::Init()
{
    if (objId != kId)
        return 0;
    if (LoadModelFiles(*this, "et0120.dat\\et0120.wmb", "et0120.dat\\et0120.wtb") == 0)
        return 0;
    UpdateMatrices();
    SetAllBoneFlags(1);
    timeScale = timeScaleHandle.SetChannel(2);
    if (cColck* sweep = Query(0))
        sweep->BeginAttackSweep(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.4f, 0, &colOwner, 2, 2);
    if (cColck* path = Query(1))
        path->BeginOwnerQuery(&colOwner, 0, 0);
    Play(kPerch, 1.0f);
    motion.SetSpeed(1.0f);
    if (motion.GetMotion().IsValid())
        motion.Update();
    UpdateMatrices();
    // A spawn word of 1 starts in the dive; any other value starts perched.
    SetAction(kModeNormal, spawnWordA == 1 ? 3 : 0, 0, 0);
    // PickFlightTarget measures height against this point for the rest of the bird's life.
    homePos = Position();
    presence = 0.0f;
    colourAlpha = 1.0f;
    effectsOn = 0;
    Deactivate();
    return 1;
}

void et0120::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    presence = cAmbientBird::StepPresence(*this, presence, forceVisible, effectsOn);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    PerchActions::Run(*this, kPerchCheck, kPerchExec);
    if (presence > 0.0f || forceVisible != 0)
        UpdateMatrices();
}

void et0120::CheckDisturb()
{
    // While its time is stopped the bird cannot be disturbed.
    if (timeScale <= 0.0f)
        return;
    D3DXVECTOR4 marker;
    // The second test leaves height out: a marker found 3 units across and 8 up counts as 9, under
    // the limit of 25, and sends the bird off.
    if (cMarkerTable::FindNearest(kScareKey, &marker, Position(), 20.0f) &&
        Hw::DistanceSqXZ(marker, Position()) < 25.0f) {
        scarePoint = marker;
        SetAction(kModeNormal, 1, 0, 0);
        return;
    }
    D3DXVECTOR4 inside;
    // The player's limit is squared, 900 for 30 units, and here height does count.
    if ((gPlayer != nullptr && Hw::DistanceSq(gPlayer->centre, centre) < 900.0f) ||
        cMarkerTable::FindContaining(&inside, Position()) != 0)
        SetAction(kModeNormal, 1, 0, 0);
}

void et0120::ExecPerch()
{
    flags.fetch_and(~kFlagBackground);
    if (step == 0) {
        Play(kPerch, 3.0f);
        // Gives a wait of 300 to 600 frames at time scale 1 before the alternate perch motion.
        timer = 300.0f + 300.0f * gRandom.RangeFloat(0.0f, 1.0f);
        step = 1;
    } else if (step == 1) {
        timer -= timeScale;
        if (timer <= 0.0f)
            step = 2;
    } else if (step == 2) {
        Play(kPerchAlt, 3.0f);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        step = 3;
    }
    const bool ended = Step();
    // When the alternate motion ends, the cycle starts over with the plain perch and a new wait.
    if (step == 3 && ended)
        step = 0;
    if (presence > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0120::ExecTakeOff()
{
    flags.fetch_or(kFlagBackground);
    if (step == 0) {
        Play(kLiftOff, 3.0f);
        PickFlightTarget();
        flightDir = RootTurned(Root().world, 0.0f, -1.0f, 0.0f);
        // For the first 30 frames of scaled time only root motion lifts the bird; after that
        // FlyStep steers as well.
        timer = 30.0f;
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        step = 1;
    }
    motion.SetSpeed(speedFactor * timeScale);
    // A motion that is not valid counts as finished, so a missing file cannot hold the bird here.
    // The last argument 0 tells ExecFly to keep the target already chosen.
    if (Step() || !motion.GetMotion().IsValid())
        SetAction(kModeNormal, 2, 0, 0);
    if (presence > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
    if (timer > 0.0f)
        timer -= timeScale;
    else
        FlyStep();
}

void et0120::ExecFly()
{
    flags.fetch_or(kFlagBackground);
    if (step == 0) {
        Play(kFlightLoop, 3.0f);
        // Set when coming from the dive, which chooses no flight target. Without this the bird
        // would head for the default target at the world origin. After a take-off the target and
        // direction are carried over.
        if (parameter != 0) {
            PickFlightTarget();
            flightDir = RootTurned(Root().world, 0.0f, -1.0f, 0.0f);
        }
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        step = 1;
    }
    motion.SetSpeed(speedFactor * timeScale);
    Step();
    FlyStep();
}

void et0120::ExecDive()
{
    flags.fetch_and(~kFlagBackground);
    if (step == 0) {
        Play(kFlightLoop, 3.0f);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        timer = 60.0f;
        waiting = 1;
        step = 1;
    }
    // Until a player comes within 10 units neither the motion nor the timer advances. Once
    // cleared, waiting stays cleared, so a player who moves away again does not stop the dive.
    if (waiting != 0) {
        if (gPlayer == nullptr || Hw::DistanceSq(gPlayer->Position(), Position()) >= 100.0f)
            return;
        waiting = 0;
    }
    motion.SetSpeed(speedFactor * timeScale);
    Step();
    // Flies straight along the bird's own forward axis, and the player's position is not read
    // again. With an unscaled root this is 0.1 units a frame, or about 6 units over the 60 frames.
    const D3DXVECTOR4 move = RootTurned(Root().world, 0.0f, 0.0f, 0.1f * timeScale);
    Position().x += move.x;
    Position().y += move.y;
    Position().z += move.z;
    timer -= timeScale;
    // The attack is renewed in each dive frame except the last, which switches to flying with
    // parameter 1 instead.
    if (timer <= 0.0f)
        SetAction(kModeNormal, 2, 0, 1);
    else
        SetDiveAttack();
}

void et0120::ExecVanish()
{
    // The retired flag lets this run once, even if the fade keeps reporting that it is done.
    if (FadeOutSteps() && retired == 0) {
        Deactivate();
        Retire();
        retired = 1;
    }
}

void et0120::PickFlightTarget()
{
    float pitch = gRandom.RangeFloat(-1.0f, 1.0f) * kPerchPi / 3.0f;
    // Turns to face backwards, give or take 135 degrees, so a new target mostly leads away from
    // the present course.
    const float yaw = WrapAngle(Angles().y + kPerchPi + gRandom.RangeFloat(-1.0f, 1.0f) * 3.0f * kPerchPi / 4.0f);
    // More than 5 units from home height the random pitch gives way to a fixed 45 degrees back
    // towards it. With a distance of 8 the target then lies about 5.7 units lower or higher.
    if (Position().y > homePos.y + 5.0f)
        pitch = kPerchPi / 4.0f;
    else if (Position().y < homePos.y - 5.0f)
        pitch = -kPerchPi / 4.0f;
    const float distance = 5.0f + 5.0f * gRandom.RangeFloat(0.0f, 1.0f);
    const D3DXVECTOR3 d = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, distance), D3DXVECTOR3(pitch, yaw, 0.0f), EULER_ZYX);
    flightTarget = D3DXVECTOR4(Position().x + d.x, Position().y + d.y, Position().z + d.z, 1.0f);
}

// Tests only the first unit of the way to the target, not all of it, so obstacles are noticed as
// the bird gets near them.
int et0120::IsFlightBlocked()
{
    cColck* path = Query(1);
    if (path == nullptr)
        return 0;
    D3DXVECTOR4 to = flightTarget - Position();
    const D3DXVECTOR3 xyz = Hw::Xyz(to);
    const float l = D3DXVec3Length(&xyz);
    // Standing exactly on the target gives no direction, and the division below would be by zero.
    if (l <= 0.0f)
        return 0;
    to = to * (1.0f / l);
    const D3DXVECTOR4 end(Position().x + to.x, Position().y + to.y, Position().z + to.z, 1.0f);
    return path->TestSegment(Position(), end, 0, 0) != 0 ? 1 : 0;
}

void et0120::FlyStep()
{
    // A target counts as reached within 2 units. The new one is not tested until the next call; if
    // its way is blocked too, another is drawn then.
    if (Hw::DistanceSq(flightTarget, Position()) < 4.0f || IsFlightBlocked() != 0)
        PickFlightTarget();
    const D3DXVECTOR4 to = flightTarget - Position();
    D3DXMATRIX turn;
    const D3DXVECTOR3 from = Hw::Xyz(flightDir);
    // Bends the direction towards the target a bit at a time, so the bird flies curves and does
    // not snap round when the target changes.
    MatrixTurnToward(&turn, from, Hw::Xyz(to), from, 0.1f, kPerchPi);
    D3DXVECTOR4 d = RootTurned(turn, flightDir.x, flightDir.y, flightDir.z);
    const D3DXVECTOR3 xyz = Hw::Xyz(d);
    const float l = D3DXVec3Length(&xyz);
    // Restores unit length, so the speed stays 0.1 units a frame at time scale 1 and no error
    // builds up from turn to turn.
    if (l > 0.0f)
        d = d * (1.0f / l);
    flightDir = d;
    Position().x += flightDir.x * 0.1f * timeScale;
    Position().y += flightDir.y * 0.1f * timeScale;
    Position().z += flightDir.z * 0.1f * timeScale;
    // Yaw follows the flight direction with 0 along +z; climbing or sinking does not tilt the
    // bird.
    Angles().y = std::atan2(flightDir.x, flightDir.z);
}

void et0120::SetDiveAttack()
{
    cAtHit* a = Attack();
    if (a == nullptr)
        return;
    // Sphere and direction come from the matrix as last built, and Update rebuilds it only after
    // the body has run, so this frame's movement is not in it yet. The centre lies one up axis
    // above the root.
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 centreAt(m._41 + m._21, m._42 + m._22, m._43 + m._23, 1.0f);
    a->SetTypePower(kDiveAttack, kDivePower, 0.0f);
    a->SetSphereDir(3, &hitOwner, centreAt, 0.5f, D3DXVECTOR4(m._31, m._32, m._33, 0.0f));
}

void et0120::Release()
{
    cGameObj::Release();
    EspManager::KillByKey(0, this, 0);
}
