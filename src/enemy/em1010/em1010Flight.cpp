// em1010's action 30: the scripted flight carrying a character along room
// 0x210's course (negative z), hovering 2.5 over the ground, throwing bar
// grids by the zone it is in, and ending at a fixed point. The carried
// character follows em1010 every frame: em1010's category (3) runs before
// the carried character's (pl0045: 4), so the owner's write lands before
// that phase begins. Its stage word and the player's calls go through
// their queues.

#include "enemy/em1010/em1010.h"
#include "enemy/em1010/em1010Shared.h"

#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"

#include <cmath>

namespace em1010Flight {

const D3DXVECTOR4 kDestination(-500.0f, -4.48f, -423.0f, 1.0f);
const D3DXVECTOR4 kFinalPlacement(-500.0f, -5.0f, -424.3f, 1.0f);
constexpr float kPlayerX = -500.0f;
constexpr float kHover = 2.5f;
// Squared distance: the flight counts as arrived within 6 units of kDestination.
constexpr float kArrivalSq = 36.0f;
constexpr float kFinalWait = 180.0f, kShortWait = 2.0f;
} // namespace em1010Flight

namespace fl = em1010Flight;
namespace sh = em1010Shared;

// Zones by z, the last limit that holds winning: 0 above -640, 1 above
// -610, 2 above -580, 3 above -550, none above -500 (and none below -640).
int em1010::FlightZone(float z)
{
    // The tests must stay in rising order because each one overwrites the last: -600 passes the
    // first two and gives 1, while -480 passes all five and ends at -1.
    int zone = -1;
    if (z > -640.0f)
        zone = 0;
    if (z > -610.0f)
        zone = 1;
    if (z > -580.0f)
        zone = 2;
    if (z > -550.0f)
        zone = 3;
    if (z > -500.0f)
        zone = -1;
    return zone;
}

// The motion and its stage word for the carried character.
void em1010::StartFlightMotion(const char* name, float blend, int stage)
{
    Play(name, blend);
    SetCaptiveStage(stage);
}

void em1010::ActCarry()
{
    // The carried character may go while it flies: the flight goes on to
    // its end, only its stage word and its following are skipped.
    if (heldObj.Get() == nullptr && heldLost == 0) {
        HwDebugPrint("[em1010] the carried character went: the flight goes on without it\n");
        // Latched so the message is printed once and not on each frame of the flight.
        heldLost = 1;
    }
    // FrameReset sets these two bits again every frame, so they have to be cleared here every
    // frame as well.
    flags.fetch_and(~6u);
    // Renewed each frame to outlast the reset's countdown of 1, so TakesHits keeps refusing hits
    // during the flight.
    noDamageTimer = 2.0f;
    physicsOn = 0;
    const int zone = FlightZone(Position().z);
    // Step 1 loops through the attack stages until FlightMove sets parameter to 1 on arrival.
    // Steps 2 to 5 play the closing motions and the wait, step 6 places it for the end, and step 7
    // holds.
    switch (step) {
    case 0:
        drift = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        actionTimer = 0.0f;
        timer2 = 0.02f;
        bobPhase = 0.0f;
        // Serves during this action as the stage counter of FlightStage1, so it has to start at 0.
        attackLanded = 0;
        step = 1;
        break;
    case 1:
        FlightStage1(zone);
        if (parameter == 1)
            step = 2;
        break;
    case 2:
        StartFlightMotion("pl0010_7c7.mot", 20.0f, 7);
        step = 3;
        break;
    case 3:
        if (Advance() != 0)
            step = 4;
        break;
    case 4:
        StartFlightMotion("pl0010_7c8.mot", 20.0f, 8);
        timer3 = fl::kFinalWait;
        step = 5;
        break;
    case 5: {
        Advance();
        // Difficulties 2, 3 and 4 keep the wait of 180; the others cut it to 2. Taking the minimum
        // every frame doesn't restart the countdown, as it can only lower the timer.
        const int d = Difficulty();
        if (d == 0 || d == 1 || d > 4)
            timer3 = std::min(timer3, fl::kShortWait);
        timer3 -= timeScale;
        if (timer3 <= 0.0f)
            step = 6;
        break;
    }
    case 6:
        // FlightMove stops resetting the position above the ground from step 6 on, so this
        // placement isn't lifted back to the hover height.
        Position() = fl::kFinalPlacement;
        StartFlightMotion("pl0010_7c9.mot", 0.0f, 9);
        fadeLocked = 1;
        if (gPlayer != nullptr) {
            ObjCommandQueue::Push(gPlayer, kPlayerStartAction461, 1);
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
            for (int c = 1; c <= 3; ++c)
                TimeScaleManager::SetChannelScale(c, 1.0f);
        }
        step = 7;
        break;
    default:
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
        // The handle may be empty, and the flag is tested before the downcast because
        // cHeldWeapon::SetMoving is given a cGameObj.
        if (cObj* prop = wp0202Obj.Get(); prop != nullptr && (prop->flags.load() & kFlagGameObj) != 0)
            cHeldWeapon::SetMoving(static_cast<cGameObj*>(prop), 1);
        Advance();
        break;
    }
    if (step <= 1) {
        // Backwards toward the destination, facing away from it.
        targetAngle = WrapAngle(GetAngleToPos(fl::kDestination) + sh::kPi);
        TurnToTargetAngle(1.0f, sh::kPi);
    }
    // Runs after the switch, so an arrival noticed here ends step 1 on the next frame.
    FlightMove();
}

// Even stages start a motion and move on at once; odd stages advance it and pick what follows.
// Stage 5 is the hub: it chooses an attack, each attack returns to 4, and leaving the zones goes
// through 12 and 13 back to 0.
void em1010::FlightStage1(int zone)
{
    // Read before any Advance below, so it belongs to the pose of the previous advance. If the
    // motion ends in the same frame, the end wins and no grid is thrown.
    const bool flag = motion.seq.TestFlagA(6) != 0;
    switch (attackLanded) {
    case 0:
        StartFlightMotion("pl0010_7c0.mot", 20.0f, 0);
        attackLanded = 1;
        break;
    case 1:
        Advance();
        if (zone >= 0)
            attackLanded = 2;
        break;
    case 2:
        StartFlightMotion("pl0010_7c1.mot", 20.0f, 1);
        attackLanded = 3;
        break;
    case 3:
        if (Advance() != 0)
            attackLanded = 4;
        break;
    case 4:
        StartFlightMotion("pl0010_7c6.mot", 20.0f, 2);
        attackLanded = 5;
        break;
    case 5:
        Advance();
        if (zone < 0) {
            attackLanded = 12;
        } else if (flightAttackDone == 0) {
            // The first attack of a flight is always the one at stage 6; the rolls apply from the
            // second on.
            flightAttackDone = 1;
            attackLanded = 6;
        } else {
            const float u = gRandom.RangeFloat(0.0f, 1.0f);
            attackLanded = 6;
            // From zone 2 on, half the rolls give stage 10, a quarter 8 and a quarter 6. Before
            // that it is an even split of 8 and 6, so a roll of 0.3 means 8 in zone 3 but 6 in
            // zone 0.
            if (zone >= 2) {
                if (u > 0.5f)
                    attackLanded = 10;
                else if (u > 0.25f)
                    attackLanded = 8;
            } else if (u > 0.5f) {
                attackLanded = 8;
            }
        }
        break;
    case 6:
        StartFlightMotion("pl0010_7c2.mot", 10.0f, 3);
        attackLanded = 7;
        break;
    case 7:
        if (Advance() != 0)
            attackLanded = 4;
        else if (flag)
            SpawnBarGrid(0, zone);
        break;
    case 8:
        StartFlightMotion("pl0010_7c3.mot", 10.0f, 4);
        attackLanded = 9;
        break;
    case 9:
        if (Advance() != 0) {
            attackLanded = 4;
        } else if (flag && gPlayer != nullptr) {
            const float x = gPlayer->Position().x;
            // Picks the throw by the side the player is on, with 1.5 units of tolerance around x
            // -500: -502 gives 2, -498 gives 3 and -500.5 gives 1.
            SpawnBarGrid(x < fl::kPlayerX - 1.5f ? 2 : x > fl::kPlayerX + 1.5f ? 3 : 1, zone);
        }
        break;
    case 10:
        StartFlightMotion("pl0010_7c4.mot", 10.0f, 5);
        attackLanded = 11;
        break;
    case 11:
        if (Advance() != 0) {
            attackLanded = 4;
        } else if (flag) {
            const float u = gRandom.RangeFloat(0.0f, 1.0f);
            // Five equal chances of a fifth each: a roll of 0.7 gives 3.
            SpawnBarGrid(u > 0.8f ? 4 : u > 0.6f ? 3 : u > 0.4f ? 2 : u > 0.2f ? 1 : 0, zone);
        }
        break;
    case 12:
        StartFlightMotion("pl0010_7c5.mot", 10.0f, 6);
        attackLanded = 13;
        break;
    default:
        if (Advance() != 0)
            attackLanded = 0;
        break;
    }
}

void em1010::FlightMove()
{
    if (parameter == 1) {
        // After arrival the drift fades by a tenth per frame at normal speed: 1, 0.9, 0.81.
        const float keep = 1.0f - 0.1f * timeScale;
        drift.x *= keep;
        drift.y *= keep;
        drift.z *= keep;
    } else {
        D3DXVECTOR4 v = fl::kDestination - Position();
        // Arrival is measured in all three axes, so this has to come before y is zeroed for the
        // level heading.
        if (v.x * v.x + v.y * v.y + v.z * v.z < fl::kArrivalSq)
            parameter = 1;
        v.y = 0.0f;
        const float len = std::sqrt(v.x * v.x + v.z * v.z);
        // Straight above or below the destination there is no heading, and dividing would give
        // invalid numbers.
        if (len > 1.0e-6f) {
            v.x /= len;
            v.z /= len;
        }
        // A player closer than 10 units drives it away faster: at 7 units it moves 3 per frame.
        // The speed is kept in timer2, so once the player falls back it slows by 0.01 per frame
        // from there, down to 0.1.
        if (playerDistSq < 100.0f) {
            const float s = 10.0f - std::sqrt(playerDistSq);
            drift = D3DXVECTOR4(v.x * s, 0.0f, v.z * s, 1.0f);
            timer2 = s;
        } else {
            timer2 = std::max(0.1f, timer2 - 0.01f * timeScale);
            drift = D3DXVECTOR4(v.x * timer2, 0.0f, v.z * timer2, 1.0f);
        }
    }
    Position().x += drift.x * timeScale;
    Position().y += drift.y * timeScale;
    Position().z += drift.z * timeScale;
    if (parameter == 0) {
        D3DXMATRIX yaw;
        D3DXMatrixRotationY(&yaw, Angles().y);
        const D3DXMATRIX frame = yaw * RotationMatrix();
        // A sideways velocity of at most 0.02 in the frame of its yaw and surface. The phase grows
        // one degree per frame, so a full sway takes 360 frames at normal speed.
        const D3DXVECTOR4 sway = sh::Through(D3DXVECTOR4(0.02f * std::sin(bobPhase), 0.0f, 0.0f, 0.0f), frame);
        Position().x += sway.x * timeScale;
        Position().y += sway.y * timeScale;
        Position().z += sway.z * timeScale;
        bobPhase = WrapAngle(bobPhase + 0.017453292f * timeScale);
    }
    if (step < 6) {
        const D3DXVECTOR4 up = sh::UpAxis(RotationMatrix());
        // The segment runs from one unit above it to ten below along its own up axis, and the
        // point found replaces the whole position, not just the height.
        const D3DXVECTOR4 from = Position() + up;
        D3DXVECTOR4 to = Position() - up * 10.0f;
        to.w = 1.0f;
        D3DXVECTOR4 at;
        ColQueryThreadSegmentPos(&at, from, to, 32, 2, nullptr);
        Position() = at + up * fl::kHover;
    }
    Position().w = 1.0f;
    // Copied last, once drift, sway and hover are done; earlier, the carried character would trail
    // behind by part of the move.
    if (cObj* held = heldObj.Get(); held != nullptr && (held->flags.load() & kFlagGameObj) != 0) {
        auto* g = static_cast<cGameObj*>(held);
        g->Position() = Position();
        g->Angles() = Angles();
    }
}
