// em1000 on the motorcycle gm0026 (rideObj), actions 53-62: sitting,
// turning, riding on with its lean, braking, jumping, landing, the
// saddle's strikes and shots, the turn and strike, and being thrown about.
// Each rider motion starts its bike motion; every frame the bike steps on
// em1000's time scale with the rider's lean, and em1000 moves itself by
// drift (its z the forward speed) and rolls the wheels. Without a bike
// (none made, or retired between frames) the ride check stands it.
//
// The bike runs in a later category (9) than em1000 (3): the writes to
// its motion and wheels here are done before its own phase reads them.

#include "enemy/em1000.h"
#include "enemy/em1000/Em1000Names.h"
#include "enemy/em1000/em1000Shared.h"

#include "hit/ColQueryThread.h"
#include "gimmick/gm00/gm0026.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <cmath>

namespace em1000Ride {

// Speeds and their changes, in 1/216 unit per frame.
constexpr float kCrawl = 1.0f / 216.0f, kFull = 100.0f / 216.0f, kJumpKeep = 60.0f / 216.0f,
                kLandKeep = 30.0f / 216.0f, kJumpRoll = 10.0f / 216.0f;
// At time scale 1, gaining speed from the crawl (1/216) to full (100/216) takes 50 frames. The
// soft brake needs 100 frames from full speed to a stop, the hard one 8 frames to fall from full
// to kJumpKeep.
constexpr float kAccel = 2.0f / 216.0f, kHardBrake = 5.0f / 216.0f, kSoftBrake = 1.0f / 216.0f;
constexpr float kDeg5 = 0.08726646f, kDeg15 = 0.2617994f, kDeg135 = 2.3561945f;
// The lean runs from -1 to 1 and needs 20 frames from upright to full at time scale 1. A full lean
// turns the heading by 0.75 degrees per frame; leans up to the dead zone turn nothing.
constexpr float kLeanRate = 0.05f, kLeanTurn = 0.013089969f, kLeanDead = 0.1f;
constexpr float kTurnRate = 0.1f, kTurnStep = 0.17453292f;
constexpr float kChaseNearSq = 100.0f;
constexpr float kProbeHeight = 2.0f, kProbeAhead = 8.0f;
constexpr float kJumpPush = 0.3f;
constexpr float kShotFrames = 60.0f;
constexpr float kAimLimitA = 1.2217305f, kAimLimitB = 1.0471976f;
constexpr int kTurnBit = 3, kFireBit = 6;
constexpr int kStrikeCue = 147, kPlayerSounds = 0x10010;
constexpr std::uint32_t kBrakeFlags = 0x20;
constexpr std::uint32_t kGm0410 = 0x50410;
// The reach is squared (8 units). The two depths are z values in gm0410's own frame, as are the
// marks below.
constexpr float kMarkReachSq = 64.0f, kDeepLimit = 30.0f, kTurnDepth = 20.0f;
constexpr float kMarks[3][3] = {{31.0f, 6.0f, 54.0f}, {60.0f, 6.0f, 49.0f}, {89.0f, 6.0f, 45.0f}};

constexpr char kSit[] = "pl0010_0b0.mot", kBrake[] = "pl0010_0b1.mot", kTurnA[] = "pl0010_0b3.mot",
               kTurnB[] = "pl0010_0b4.mot", kTurnC[] = "pl0010_0b5.mot", kShoot[] = "pl0010_0b6.mot",
               kRideOn[] = "pl0010_0a3.mot", kJump[] = "pl0010_0a4.mot", kLand[] = "pl0010_0a5.mot",
               kSlash[] = "pl0010_0a6.mot", kSwingA[] = "pl0010_0a9.mot", kSwingB[] = "pl0010_0a8.mot",
               kLeanLeft[] = "pl0010_0ab.mot", kLeanRight[] = "pl0010_0aa.mot", kThrown[] = "pl0010_0ac.mot";
// The saddle string's own sequences.
constexpr char kTurnASeq[] = "em1000_0b3_1.seq", kTurnBSeq[] = "em1000_0b4_1.seq",
               kTurnCSeq[] = "em1000_0b5_1.seq";

float Roll()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

// Stops exactly at the target instead of swinging past it: 0.03 toward 0 by 0.05 gives 0, not
// -0.02.
float Toward(float value, float target, float amount)
{
    if (value < target)
        return std::fmin(value + amount, target);
    return std::fmax(value - amount, target);
}

// gm0410's frame (its root's world) and its inverse; false without it.
bool ArenaFrame(D3DXMATRIX& world, D3DXMATRIX& inverse)
{
    // The cast also yields null when the object found is not a cGameObj, so both cases end in
    // false.
    auto* arena = dynamic_cast<cGameObj*>(ObjManager::FindByIdIndex(kGm0410, 0));
    if (arena == nullptr)
        return false;
    world = arena->Root().world;
    // D3DXMatrixInverse returns null for a matrix that has no inverse; the caller then treats the
    // arena as absent.
    return D3DXMatrixInverse(&inverse, nullptr, &world) != nullptr;
}

// The point's w is ignored: D3DXVec3TransformCoord takes it as 1, so the matrix's translation
// applies.
D3DXVECTOR4 Transformed(const D3DXVECTOR4& p, const D3DXMATRIX& m)
{
    const D3DXVECTOR3 in(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &in, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

} // namespace em1000Ride

namespace rd = em1000Ride;
namespace sh = em1000Shared;

// ---- the bike, the move and the arena

int em1000::RideCheck()
{
    // A retired bike is dropped first, so the test below sees it as gone. A result of 1 means that
    // the stand action has already been started, and the caller must return without choosing
    // another.
    if (cObj* bike = rideObj.Get(); bike != nullptr && bike->IsRetired())
        rideObj.Clear();
    if (rideObj.Get() != nullptr)
        return 0;
    Start(kActStand);
    return 1;
}

void em1000::PlayBikeMotion(int n)
{
    if (gm0026* bike = gm0026::Of(rideObj.Get()))
        bike->PlayMotion(static_cast<std::uint32_t>(n));
}

// The speed and lean are set before the update so that they count in the same frame. motionDone
// receives the update's result, or 0 while the bike has no valid motion.
void em1000::RunBike()
{
    gm0026* bike = gm0026::Of(rideObj.Get());
    if (bike == nullptr)
        return;
    bike->timeScale = timeScale;
    bike->motion.SetSpeed(timeScale);
    bike->SetLean(steer);
    bike->motionDone = bike->motion.GetMotion().IsValid() ? bike->motion.Update() : 0;
}

// The drift is in em1000's own frame and is turned into world space by the root matrix without its
// scale, so that a scaled model does not ride faster. The wheels' roll is a separate argument
// because the jump rolls them slower than it travels.
void em1000::RideMove(float roll)
{
    Position() = Position() + sh::Through(drift, sh::Unscaled(Root().world)) * timeScale;
    // The vector sum also adds into w, which has to be 1 for a position.
    Position().w = 1.0f;
    Em1000Names::RollWheels(rideObj.Get(), roll);
}

// Measured from +z toward +x and wrapped: at heading 0 a player straight along +x gives +90
// degrees. Positive angles call for positive steer. Without a player the result is 0, the same as
// straight ahead, so callers that act on a small angle test gPlayer themselves.
float em1000::SignedPlayerAngle()
{
    if (gPlayer == nullptr)
        return 0.0f;
    const float to = std::atan2(gPlayer->centre.x - Position().x, gPlayer->centre.z - Position().z);
    return WrapAngle(to - Angles().y);
}

// Tests the player's position, not em1000's, in the arena's frame. Only x and z count, so height
// makes no difference.
int em1000::NearArenaMark()
{
    D3DXMATRIX world, inverse;
    if (gPlayer == nullptr || !rd::ArenaFrame(world, inverse))
        return 0;
    const D3DXVECTOR4 p = rd::Transformed(gPlayer->Position(), inverse);
    for (const auto& m : rd::kMarks) {
        const float dx = p.x - m[0], dz = p.z - m[2];
        if (dx * dx + dz * dz <= rd::kMarkReachSq)
            return 1;
    }
    return 0;
}

// Tests em1000's own position, unlike the mark check. Without the arena there is no limit and the
// answer is 1.
int em1000::ArenaDepthOk()
{
    D3DXMATRIX world, inverse;
    if (!rd::ArenaFrame(world, inverse))
        return 1;
    return rd::Transformed(Position(), inverse).z < rd::kDeepLimit ? 1 : 0;
}

// Keeps em1000's local x and y and replaces only the local z by 20, so the point lies straight
// across the arena's depth from where it is. Without the arena the point is its own position.
void em1000::ArenaTurnPoint(D3DXVECTOR4& point)
{
    point = Position();
    D3DXMATRIX world, inverse;
    if (!rd::ArenaFrame(world, inverse))
        return;
    D3DXVECTOR4 local = rd::Transformed(Position(), inverse);
    local.z = rd::kTurnDepth;
    point = rd::Transformed(local, world);
}

// ---- 53: sitting

void em1000::CheckSit()
{
    if (RideCheck() != 0)
        return;
    // The player being more than 15 degrees off the heading cuts the sitting short; otherwise the
    // end of the motion leads to the same turn.
    if (gPlayer != nullptr && std::fabs(SignedPlayerAngle()) > rd::kDeg15)
        Start(kActRideTurn);
    TryWarpBack();
}

void em1000::ActSit()
{
    if (step == 0) {
        Play(rd::kSit, 6.0f);
        PlayBikeMotion(8);
        step = 1;
    }
    RunBike();
    if (Advance() != 0)
        Start(kActRideTurn);
}

// ---- 54: turning toward the player (0) or the arena's turning point (1)

void em1000::CheckRideTurn()
{
    if (RideCheck() == 0)
        TryWarpBack();
}

void em1000::ActRideTurn()
{
    if (step == 0) {
        Play(rd::kTurnA, 6.0f);
        PlayBikeMotion(10);
        step = 1;
    }
    RunBike();
    // Separate ifs instead of a switch let one call pass from the end of the first motion to the
    // start of the second, without a frame in between.
    if (step == 1 && Advance() != 0)
        step = 4;
    if (step == 4) {
        Play(rd::kTurnC, 6.0f);
        PlayBikeMotion(12);
        step = 5;
    }
    if (step == 5 && Advance() != 0) {
        // The parameter is handed on: a turn toward the player becomes a chase, a turn toward the
        // arena's point becomes the straight ride.
        Start(kActRideOn, parameter);
        return;
    }
    // The heading changes only inside the motion's turn window; outside it the target is not even
    // refreshed.
    if (WindowA(rd::kTurnBit) == 0)
        return;
    if (parameter == 1) {
        D3DXVECTOR4 point;
        ArenaTurnPoint(point);
        SetTargetAngleToPos(point);
    } else if (gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
    } else {
        return;
    }
    TurnToTargetAngle(rd::kTurnRate, rd::kTurnStep);
}

// ---- 55: riding on, chasing the player (0) or straight for 45 frames (1)

void em1000::CheckRideOn()
{
    if (RideCheck() != 0)
        return;
    // Only the chase looks for walls and the player. The straight ride ends by its own timer in
    // ActRideOn.
    if (parameter == 0) {
        // Ahead along its facing, the way it rides.
        const D3DXMATRIX frame = sh::Unscaled(Root().world);
        // The probe is a segment 2 units up, reaching 8 units ahead; a hit on it brakes before the
        // player is considered.
        const D3DXVECTOR4 from = Position() + sh::Through(D3DXVECTOR4(0.0f, rd::kProbeHeight, 0.0f, 0.0f), frame);
        const D3DXVECTOR4 to =
            Position() + sh::Through(D3DXVECTOR4(0.0f, rd::kProbeHeight, rd::kProbeAhead, 0.0f), frame);
        cColInfo info;
        if (ColQueryThreadSegment(&info, from, to, 0, 0, nullptr) != 0) {
            Start(kActBrake);
            return;
        }
        if (gPlayer != nullptr) {
            const float a = std::fabs(SignedPlayerAngle());
            // With the player within 5 degrees and 10 units, an airborne one is answered by a
            // jump, a grounded one by one of four saddle strikes at equal odds. Start's arguments
            // after the action are the parameter and the entry step.
            if (a < rd::kDeg5 && playerDistSq < rd::kChaseNearSq) {
                const cPlayerView* view = MainPlayerView();
                if (view != nullptr && view->IsGrounded() == 0) {
                    Start(kActRideJump);
                } else {
                    const float r = rd::Roll();
                    if (r < 0.25f)
                        Start(kActSaddleStrike, 0, 0);
                    else if (r < 0.5f)
                        Start(kActSaddleStrike, 0, 2);
                    else if (r < 0.75f)
                        Start(kActSaddleStrike, 1, 2);
                    else
                        Start(kActSaddleStrike, 0, 4);
                }
                return;
            }
            // The player is almost behind, so it brakes instead of steering round in a wide arc.
            if (a > rd::kDeg135) {
                Start(kActBrake);
                return;
            }
        }
    }
    TryWarpBack();
}

void em1000::ActRideOn()
{
    // Steers toward the player by a fixed amount per frame and straightens up once within 5
    // degrees. This runs before the setup below, which puts steer back to 0, so steering takes
    // effect from the second frame.
    if (parameter == 0) {
        const float a = gPlayer != nullptr ? SignedPlayerAngle() : 0.0f;
        const float amount = timeScale * rd::kLeanRate;
        if (gPlayer != nullptr && std::fabs(a) > rd::kDeg5)
            steer = std::fmin(std::fmax(steer + (a > 0.0f ? amount : -amount), -1.0f), 1.0f);
        else
            steer = rd::Toward(steer, 0.0f, amount);
    }
    if (step == 0) {
        Play(rd::kRideOn, 6.0f);
        // Both lean layers are added at weight 0 over the riding motion; a missing row or motion
        // leaves that side without a new layer.
        const cPlayerMotionRow* left = sh::kRideMotionSet.Find(rd::kLeanLeft);
        const cPlayerMotionRow* right = sh::kRideMotionSet.Find(rd::kLeanRight);
        if (left != nullptr)
            if (const MotFile m = sh::kRideMotionSet.Motion(*left); m.IsValid())
                steerLayerL = motion.AddLayer(m, 0.0f, 0);
        if (right != nullptr)
            if (const MotFile m = sh::kRideMotionSet.Motion(*right); m.IsValid())
                steerLayerR = motion.AddLayer(m, 0.0f, 0);
        PlayBikeMotion(1);
        steer = 0.0f;
        timer2 = timer3 = 1.0f;
        timer4 = timer5 = timer6 = 0.0f;
        // Every ride starts again from the crawl, whatever speed the action before it left in the
        // drift.
        drift = D3DXVECTOR4(0.0f, 0.0f, rd::kCrawl, 1.0f);
        step = 1;
    }
    // At most one side has weight: a steer of -0.4 gives the left layer 0.4 and the right one 0.
    if (steerLayerL != nullptr)
        steerLayerL->weight = steer <= 0.0f ? -steer : 0.0f;
    if (steerLayerR != nullptr)
        steerLayerR->weight = steer <= 0.0f ? 0.0f : steer;
    Advance();
    RunBike();
    // Accumulates scaled time off the ground and returns to 0 on contact.
    timer4 = groundFlag != 0 ? 0.0f : timer4 + timeScale;
    drift.z = std::fmin(drift.z + timeScale * rd::kAccel, rd::kFull);
    RideMove(drift.z);
    if (std::fabs(steer) > rd::kLeanDead)
        Angles().y = WrapAngle(Angles().y + steer * rd::kLeanTurn * timeScale);
    // timer6 grows by the time scale, so at half speed the 45 frames last 90.
    if (parameter == 1) {
        timer6 += timeScale;
        if (timer6 >= 45.0f)
            Start(kActBrake);
    }
}

// ---- 56: braking on the kept heading

void em1000::ActBrake()
{
    if (step == 0) {
        Play(rd::kBrake, 3.0f, rd::kBrakeFlags);
        PlayBikeMotion(9);
        // actionTimer holds an angle here, not a time: the heading at the start of the brake, used
        // for the slide below.
        actionTimer = Angles().y;
        step = 1;
    }
    RunBike();
    // The slide's direction is rebuilt each frame from the saved heading, so the drift does not go
    // through the root matrix as in RideMove.
    D3DXMATRIX heading, m;
    D3DXMatrixRotationY(&heading, actionTimer);
    D3DXMatrixMultiply(&m, &heading, &RotationMatrix());
    Position() = Position() + sh::Through(drift, m) * timeScale;
    Position().w = 1.0f;
    drift.z = std::fmax(drift.z - timeScale * rd::kSoftBrake, 0.0f);
    Em1000Names::RollWheels(rideObj.Get(), drift.z);
    RootMotion();
    if (Advance() == 0)
        return;
    // Chosen when the motion ends. With the player near a mark, em1000 strikes if its own depth
    // allows and otherwise turns back to the arena's point. Away from the marks, a player within
    // 15 degrees gets a shot or a new chase at even odds, and otherwise it sits.
    if (NearArenaMark() == 0) {
        if (gPlayer != nullptr && std::fabs(SignedPlayerAngle()) <= rd::kDeg15)
            Start(rd::Roll() <= 0.5f ? kActSaddleShot : kActRideOn, 0);
        else
            Start(kActSit);
    } else {
        if (ArenaDepthOk() != 0)
            Start(kActTurnStrike);
        else
            Start(kActRideTurn, 1);
    }
}

// ---- 57: the jump; 58: the landing (the ride's first action)

void em1000::CheckRideJump()
{
    if (RideCheck() != 0)
        return;
    // Ground contact alone is not enough, since the bike still touches the ground at take-off.
    // Step 1 shows that the push was given, and a velocity of 0 or less that the rise is over.
    if (step >= 1 && velocity.y <= 0.0f && groundFlag != 0) {
        Start(kActRide);
        return;
    }
    TryWarpBack();
}

void em1000::ActRideJump()
{
    if (step == 0) {
        Play(rd::kJump, 3.0f);
        PlayBikeMotion(2);
        velocity.y = rd::kJumpPush;
        steer = 0.0f;
        step = 1;
    }
    Advance();
    RunBike();
    // The lower bound also lifts a slow ride: a drift of 20/216 becomes 60/216 at once, so a jump
    // always carries forward.
    drift.z = std::fmax(drift.z - timeScale * rd::kHardBrake, rd::kJumpKeep);
    RideMove(rd::kJumpRoll);
}

void em1000::ActRideLand()
{
    if (step == 0) {
        Play(rd::kLand, 3.0f);
        PlayBikeMotion(3);
        step = 1;
    }
    RunBike();
    // Same rule as in the jump with a bound of 30/216, so the bike still rolls when the landing
    // passes into the brake.
    drift.z = std::fmax(drift.z - timeScale * rd::kHardBrake, rd::kLandKeep);
    RideMove(drift.z);
    if (Advance() != 0)
        Start(kActBrake);
}

// ---- 59: the saddle's strikes (entered at step 0, 2 or 4)

void em1000::ActSaddleStrike()
{
    drift.z = std::fmax(drift.z - timeScale * rd::kHardBrake, rd::kJumpKeep);
    RideMove(drift.z);
    bool ended = false;
    // Three separate strikes share this switch: 0-1 is a single slash, 2-3 a timed swing, and 4,
    // 5, 7 and 9 a string of three motions. Step 9 is handled by the default.
    switch (step) {
    case 0:
        Play(rd::kSlash, 3.0f);
        PlayBikeMotion(4);
        step = 1;
        [[fallthrough]];
    case 1:
        ended = Advance() != 0;
        break;
    case 2:
        Play(parameter == 1 ? rd::kSwingB : rd::kSwingA, 3.0f);
        PlayBikeMotion(parameter == 1 ? 6 : 5);
        // The swing ends by this timer of 60 scaled frames, not by its motion, whose end is
        // ignored below.
        actionTimer = rd::kShotFrames;
        step = 3;
        [[fallthrough]];
    case 3:
        Advance();
        actionTimer -= timeScale;
        ended = actionTimer <= 0.0f;
        break;
    case 4:
        // The sequence is passed by name because the motion's row in the ride table names the "_0"
        // one.
        Play(rd::kTurnA, 6.0f, 0, 0.0f, rd::kTurnASeq);
        PlayBikeMotion(10);
        step = 5;
        [[fallthrough]];
    case 5:
        if (Advance() != 0) {
            Play(rd::kTurnB, 6.0f, 0, 0.0f, rd::kTurnBSeq);
            PlayBikeMotion(11);
            step = 7;
        }
        break;
    case 7:
        if (Advance() != 0) {
            Play(rd::kTurnC, 6.0f, 0, 0.0f, rd::kTurnCSeq);
            PlayBikeMotion(12);
            step = 9;
        }
        break;
    default:
        ended = Advance() != 0;
        break;
    }
    // Returns before RunBike, so the bike is not stepped again in the frame that starts the brake.
    if (ended) {
        Start(kActBrake);
        return;
    }
    RunBike();
}

// ---- 60: shooting from the saddle with the right hand's gun

void em1000::ActSaddleShot()
{
    if (step == 0) {
        Play(rd::kShoot, 6.0f);
        PlayBikeMotion(13);
        // Old targets are cleared before slot 0 gets its new aim, which is limited to 70 and 60
        // degrees.
        ClearSlotTargets();
        StartSlotAim(0, 0.0f, 0.0f, 0.0f, rd::kAimLimitA, rd::kAimLimitB);
        step = 1;
    }
    RunBike();
    if (Advance() != 0) {
        if (NearArenaMark() != 0 && ArenaDepthOk() != 0)
            Start(kActTurnStrike);
        else
            Start(kActRideTurn, 0);
        return;
    }
    // The gun's timer runs only inside the fire window; in the rest of the motion the slots are
    // held.
    UpdateGunSlots(WindowA(rd::kFireBit) != 0 ? GunSlots::kTimerNoTurn : GunSlots::kHold, -1, 1.0f);
}

// ---- 61: the turn and the summoned strike

void em1000::ActTurnStrike()
{
    switch (step) {
    case 0:
        Play(rd::kTurnA, 6.0f);
        PlayBikeMotion(10);
        step = 1;
        [[fallthrough]];
    case 1:
        if (Advance() != 0)
            step = 2;
        break;
    case 2:
        Play(rd::kTurnC, 6.0f);
        PlayBikeMotion(12);
        PlaySe(rd::kStrikeCue, rd::kPlayerSounds, 1, 0);
        step = 3;
        [[fallthrough]];
    case 3:
        if (Advance() != 0) {
            const float r = rd::Roll();
            // Four strikes at equal odds. Moving to step 4 right after makes sure that only one is
            // spawned per action.
            if (r <= 0.25f)
                SpawnEt007a(0);
            else if (r <= 0.5f)
                SpawnEt007a(1);
            else if (r <= 0.75f)
                SpawnEt007b(0);
            else
                SpawnEt007b(1);
            step = 4;
        }
        break;
    case 4:
        Play(rd::kSit, 6.0f);
        PlayBikeMotion(8);
        step = 5;
        [[fallthrough]];
    default:
        if (Advance() != 0) {
            // The same two tests that led here from the brake are made again, since both the
            // player and em1000 may have moved.
            Start(NearArenaMark() != 0 && ArenaDepthOk() != 0 ? kActSaddleShot : kActSit);
            return;
        }
        break;
    }
    RunBike();
    // Applies in whichever step has the window open, and always aims at the player, never at the
    // arena's point.
    if (WindowA(rd::kTurnBit) != 0 && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(rd::kTurnRate, rd::kTurnStep);
    }
}

// ---- 62: thrown about on the bike (no decision starts it)

void em1000::ActThrownOnBike()
{
    reactingWord = 1;
    // The end of the motion only resets the step, so the next frame plays it again on both rider
    // and bike. The loop has no exit of its own, and the drift keeps the speed it came in with.
    if (step == 0) {
        Play(rd::kThrown, 3.0f, rd::kBrakeFlags);
        PlayBikeMotion(7);
        step = 1;
    } else if (Advance() != 0) {
        step = 0;
    }
    RunBike();
    timer4 = groundFlag != 0 ? 0.0f : timer4 + timeScale;
    RideMove(drift.z);
}
