/*
 * Drives a small ground animal through idle, walk, flee and vanish. Update refreshes presence and
 * time scale, lets the check and body of the current action run, then corrects the height and
 * rebuilds the matrices. The bodies choose a heading in turnTarget, WallTurn bends it away from
 * obstacles, and root motion does the moving. Walk and flee raise kFlagBackground and idle clears
 * it, which is how FollowGround knows whether to act. Init prepares three collision queries; query
 * 1 serves the ground test and query 2 the path test.
 */
#include "effectobj/et0110.h"

#include "effectobj/AmbientBird.h"
#include "effectobj/EffectActionRows.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjFlags.h"
#include "obj/cBankHolderObj.h"
#include "obj/cMarkerTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGroundPi = 3.14159265f;
constexpr const char* kGroundIdle = "et0110.dat\\et0110_000.mot";
constexpr const char* kGroundWalk = "et0110.dat\\et0110_001.mot";
constexpr const char* kGroundFlee = "et0110.dat\\et0110_002.mot";
constexpr const char* kGroundIdleAlt = "et0110.dat\\et0110_003.mot";

using GroundActions = EffectActions<et0110, et0110::kId>;
// Indexed by action number like the table below it. Fleeing has a check of its own, so a new
// marker can redirect a run already under way.
constexpr GroundActions::Handler kGroundCheck[GroundActions::kCount] = {&et0110::CheckScare, &et0110::CheckScare,
                                                                        &et0110::CheckRescare, &et0110::CheckNone};
constexpr GroundActions::Handler kGroundExec[GroundActions::kCount] = {&et0110::ExecIdle, &et0110::ExecWalk,
                                                                       &et0110::ExecFlee, &et0110::ExecVanish};

} // namespace

int et0110::Init()
{
    if (objId != kId)
        return 0;
    if (LoadModelFiles(*this, "et0110.dat\\et0110.wmb", "et0110.dat\\et0110.wtb") == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    if (cColck* sweep = Query(0))
        sweep->BeginAttackSweep(D3DXVECTOR4(0.0f, 0.3f, 0.0f, 1.0f), 0.2f, 0, &colOwner, 2, 2);
    if (cColck* ground = Query(1))
        ground->BeginOwnerQuery(&colOwner, 0, 0);
    if (cColck* path = Query(2))
        path->BeginOwnerQuery(&colOwner, 2, 0);
    Play(kGroundIdle, 1.0f);
    motion.SetSpeed(1.0f);
    // Advances the idle motion once, so the matrices built next come from a real pose.
    if (motion.GetMotion().IsValid())
        motion.Update();
    UpdateMatrices();
    SetAction(kModeNormal, 0, 0, 0);
    Root().scale = D3DXVECTOR4(1.5f, 1.5f, 1.5f, Root().scale.w);
    presence = 0.0f;
    colourAlpha = 1.0f;
    effectsOn = 0;
    Deactivate();
    return 1;
}

void et0110::Update()
{
    if (GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy))
        return;
    presence = cAmbientBird::StepPresence(*this, presence, forceVisible, effectsOn);
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    GroundActions::Run(*this, kGroundCheck, kGroundExec);
    // Has to follow the action body, which moves the creature and sets or clears the flag tested
    // there.
    FollowGround();
    if (presence > 0.0f || forceVisible != 0)
        UpdateMatrices();
}

void et0110::CheckScare()
{
    D3DXVECTOR4 marker;
    if (cMarkerTable::FindContaining(&marker, Position()) != 0) {
        scarePoint = marker;
        SetAction(kModeNormal, 2, 0, 0);
    }
}

void et0110::CheckRescare()
{
    D3DXVECTOR4 marker;
    // The step test matters because ExecFlee loads rescareTimer at step 0; before that an old,
    // expired value would restart the run at once. A restart draws a new heading away from the new
    // marker.
    if (step != 0 && rescareTimer <= 0.0f && cMarkerTable::FindContaining(&marker, Position()) != 0) {
        scarePoint = marker;
        SetAction(kModeNormal, 2, 0, 0);
    }
}

void et0110::ExecIdle()
{
    flags.fetch_and(~kFlagBackground);
    if (step == 0) {
        Play(kGroundIdle, 3.0f);
        // Gives a wait of 300 to 600 frames at time scale 1.
        timer = 300.0f + 300.0f * gRandom.RangeFloat(0.0f, 1.0f);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.2f);
        step = 1;
    } else if (step == 1) {
        timer -= timeScale;
        if (timer <= 0.0f) {
            if (gRandom.RangeInt(0, 3) == 0)
                SetAction(kModeNormal, 1, 0, 0);
            else
                step = 2;
        }
    } else if (step == 2) {
        Play(kGroundIdleAlt, 3.0f);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        step = 3;
    }
    motion.SetSpeed(speedFactor * timeScale);
    const bool ended = Step();
    // Reached when the alternate idle has played out. Going back to step 0 replays the plain idle
    // with a fresh wait; the action test leaves a change already requested above alone.
    if (action == 0 && step == 3 && ended) {
        if (gRandom.RangeInt(0, 2) == 0)
            SetAction(kModeNormal, 1, 0, 0);
        else
            step = 0;
    }
    if (presence > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

// Tests the wanted heading, not the present one, and shifts it by 30 degrees in each frame it is
// blocked. turnSign stays fixed for the whole walk or run, so the creature does not waver between
// two sides: from 0 degrees, two blocked frames with turnSign 1 give 60.
void et0110::WallTurn()
{
    if (IsPathBlocked(turnTarget) != 0)
        turnTarget = WrapAngle(turnTarget + (turnSign != 0 ? kGroundPi / 6.0f : -kGroundPi / 6.0f));
    targetAngle = turnTarget;
    TurnToTargetAngle(0.1f, kGroundPi / 6.0f);
}

void et0110::ExecWalk()
{
    flags.fetch_or(kFlagBackground);
    if (step == 0) {
        Play(kGroundWalk, 3.0f);
        loopCount = gRandom.RangeInt(0, 10) + 3;
        // Picks a heading within 45 degrees of the present one.
        turnTarget = Angles().y + gRandom.RangeFloat(-1.0f, 1.0f) * kGroundPi / 4.0f;
        turnSign = gRandom.RangeInt(0, 1);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        step = 1;
    }
    motion.SetSpeed(speedFactor * timeScale);
    // The count drops only when a motion ends, because the right side is skipped otherwise.
    // Starting from 3, the third end brings it to 0 and returns to idle.
    if (Step() && --loopCount <= 0)
        SetAction(kModeNormal, 0, 0, 0);
    WallTurn();
    if (presence > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0110::ExecFlee()
{
    flags.fetch_or(kFlagBackground);
    if (step == 0) {
        Play(kGroundFlee, 3.0f);
        const float heading = std::atan2(scarePoint.x - Position().x, scarePoint.z - Position().z);
        // Adding pi to the heading of the marker points away from it, give or take 10 degrees. A
        // marker straight along +x has heading 90 degrees, so the run goes to 270, wrapped, which
        // is towards -x.
        turnTarget = WrapAngle(heading + kGroundPi + gRandom.RangeFloat(-1.0f, 1.0f) * 0.174533f);
        loopCount = gRandom.RangeInt(0, 10) + 10;
        turnSign = gRandom.RangeInt(0, 1);
        speedFactor = 1.0f + gRandom.RangeFloat(-0.2f, 0.5f);
        // Blocks CheckRescare for 60 frames of scaled time, so the marker that caused this run
        // does not restart it every frame.
        rescareTimer = 60.0f;
        step = 1;
    }
    motion.SetSpeed(speedFactor * timeScale);
    if (Step() && --loopCount <= 0) {
        SetAction(kModeNormal, 0, 0, 0);
        return;
    }
    if (rescareTimer > 0.0f)
        rescareTimer -= timeScale;
    WallTurn();
    if (presence > 0.0f)
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void et0110::ExecVanish()
{
    if (FadeOutSteps())
        Deactivate();
}

void et0110::FollowGround()
{
    if ((flags.load() & kFlagBackground) == 0)
        return;
    cColck* ground = Query(1);
    // Sinks a little first, then lets the ground push back up. From height 1.00 the creature drops
    // to 0.95; ground found at 0.98 lifts it to 0.98, while ground at 0.90 leaves it at 0.95 to
    // sink further next frame.
    Position().y -= 0.05f;
    if (ground == nullptr)
        return;
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4& p = Position();
    // The probe runs along the body's own up axis, from half that axis above the position to half
    // below, so it tilts with the creature.
    const D3DXVECTOR4 top(p.x + 0.5f * m._21, p.y + 0.5f * m._22, p.z + 0.5f * m._23, 1.0f);
    const D3DXVECTOR4 low(p.x - 0.5f * m._21, p.y - 0.5f * m._22, p.z - 0.5f * m._23, 1.0f);
    if (ground->TestSegment(top, low, 0, 2) != 0)
        Position().y = std::max(Position().y, ground->Result().position.y);
}

int et0110::IsPathBlocked(float yaw)
{
    cColck* path = Query(2);
    if (path == nullptr)
        return 0;
    // Looks one unit ahead at a height of 0.5, so anything wholly below that line does not count
    // as an obstacle. Without a query object the path counts as free.
    const D3DXVECTOR4 from(Position().x, Position().y + 0.5f, Position().z, 1.0f);
    const D3DXVECTOR4 to(from.x + std::sin(yaw), from.y, from.z + std::cos(yaw), 1.0f);
    return path->TestSegment(from, to, 0, 0) != 0 ? 1 : 0;
}

void et0110::Release()
{
    cGameObj::Release();
    EspManager::KillByKey(0, this, 0);
}
