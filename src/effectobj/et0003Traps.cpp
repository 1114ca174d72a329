// The attack object's vortex, proximity trap, humming and released holders
// and the player's reach marks (actions 28 to 53).

#include "effectobj/et0003.h"

#include "effectobj/et0001.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/place/PlaceAreaManager.h"

#include <cmath>

namespace {

// These bits are the same pair that ActBeam writes out as 0x40000000 | 0x02000000. The word is
// also read by the rock trap, action 37.
constexpr int kTrapSceneWord = 2;
constexpr std::uint32_t kTrapEventBits = 0x42000000u;
// The two traps share this word with a bit of their own: 0x2000 for the proximity trap, 0x800 for
// the rock trap in ActFallingRock.
constexpr int kTrapWord = 18;
constexpr std::uint32_t kTrapBit = 0x2000u;

// Leaves out w and the square root, so limits must be squared too: 225 stands for 15 units and 900
// for 30.
float TrapSquared(const D3DXVECTOR4& d)
{
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

// The vortex: armed after 90 frames, it pulls the player toward a point 10
// ahead of them on their line to the object for 360 frames. The pull grows
// by 1/600 a frame (unscaled) to 0.4, and is 0.26666668 within 15 units.
void et0003::ActVortex()
{
    // Tested ahead of the steps, so the vortex stops at once from whichever step it is in, without
    // the fade.
    if (GameFlags::Test(kTrapSceneWord, kTrapEventBits)) {
        End();
        return;
    }
    // There is no return here, so the first pull is requested in the same call. timer2 holds the
    // pull strength, timer3 the gap between sounds and timer4 the arming delay.
    if (step == 0) {
        Keyed(et0003::kEm0600, 38);
        actionTimer = 360.0f;
        timer2 = 0.01f;
        timer3 = 0.0f;
        timer4 = 90.0f;
        step = 1;
    }
    if (step == 1) {
        // Arming gates the attack alone; the pull below already works during these 90 frames. The
        // 360-frame life runs alongside, which leaves about 270 frames with the attack on at
        // normal time scale.
        if (timer4 > 0.0f)
            timer4 -= timeScale;
        else
            attackOn = 1;
        if (Count(actionTimer)) {
            step = 2;
            return;
        }
        // timer3 starts at zero, so the first sound comes at once and the next ones 30 frames
        // apart.
        if (Count(timer3)) {
            timer3 = 30.0f;
            Sound(96, et0003::kEm0600);
        }
        if (gPlayer != nullptr) {
            const float a = gPlayer->GetAngleToPos(Position());
            const D3DXMATRIX& pm = gPlayer->Root().world;
            // The offset is flat and made in the player's own frame, then turned by the first and
            // third rows of their matrix. The second row is missing because the local height is
            // zero. The result is added to the player's centre, not to the matrix origin.
            const float lx = -10.0f * std::sin(a), lz = -10.0f * std::cos(a);
            const D3DXVECTOR4 centre(gPlayer->centre.x + lx * pm._11 + lz * pm._31,
                                     gPlayer->centre.y + lx * pm._12 + lz * pm._32,
                                     gPlayer->centre.z + lx * pm._13 + lz * pm._33, 1.0f);
            // The pull is handed to SerialUpdate through these three members. The strength sent is
            // the one from before this call's growth, so the first is 0.01.
            pullCentre = centre;
            pullStrength = timer2;
            pullPending = 1;
            // Growing from 0.01 to 0.4 takes 234 calls, whatever the time scale.
            timer2 += 1.0f / 600.0f;
            if (timer2 > 0.4f)
                timer2 = 0.4f;
            // This overwrites the growing value itself, so it can strengthen an early pull as well
            // as weaken a late one. Once the player gets beyond 15 units, growth resumes from here
            // and needs 80 calls to reach 0.4.
            if (TrapSquared(gPlayer->centre - Position()) < 225.0f)
                timer2 = 0.26666668f;
            // Vibration rises as arming runs down: 0.3 for the first 30 frames, 0.5 for the next
            // 30, then 0.7 for as long as the pull lasts.
            const float v = timer4 > 60.0f ? 0.3f : (timer4 > 30.0f ? 0.5f : 0.7f);
            SetPadVibration(0, v, v, 2, 0);
        }
        return;
    }
    // A separate step, so the fade starts on the call after the life runs out.
    if (step == 2) {
        FadeThenEnd(30.0f, 3);
        return;
    }
    if (Count(timer3))
        End();
}

// Clearing the flag before applying the pull makes each request count once. When ActVortex stops
// asking, the force is not set again.
void et0003::SerialUpdate()
{
    if (pullPending == 0)
        return;
    pullPending = 0;
    AreaForceSetCenter(pullCentre, pullStrength);
}

// The proximity trap: while its flag bit stays set it waits 120 frames,
// then for the player within 30 (across) and below 40 (up), bursts, holds
// its volume and re-arms.
void et0003::ActTrap()
{
    // The player test has to stand before the centre is read below. Losing the player ends the
    // trap for good instead of pausing it.
    if (!GameFlags::Test(kTrapWord, kTrapBit) || gPlayer == nullptr) {
        KillKeyed();
        End();
        return;
    }
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    // Into the frame: the transposed rotation.
    const float fx = d.x * m._11 + d.y * m._12 + d.z * m._13;
    const float fy = d.x * m._21 + d.y * m._22 + d.z * m._23;
    const float fz = d.x * m._31 + d.y * m._32 + d.z * m._33;
    // Kept squared for the test against 900. An offset of 18 and 24 gives exactly 900 and does not
    // trigger; 17 and 24 gives 865 and does.
    const float across = fx * fx + fz * fz;
    if (step == 0) {
        actionTimer = 120.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        // The player is not looked for while this runs, so someone standing on the trap sets it
        // off only after the wait.
        if (actionTimer > 0.0f) {
            Count(actionTimer);
            return;
        }
        // Height is limited from above only: a player below the trap's plane counts as long as
        // they are close enough across.
        if (across < 900.0f && fy < 40.0f)
            step = 2;
        return;
    }
    if (step == 2) {
        EspManager::CallEffectOnObjectSub(et0003::kEm0600, 54, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        Sound(97, et0003::kEm0600);
        // Uses the straight distance, height included, unlike the trigger. A player 29 across and
        // 20 up sets the trap off but gets no vibration.
        if (TrapSquared(d) < 900.0f)
            SetPadVibration(0, 0.5f, 0.5f, 15, 0);
        // Both timers start together: the volume waits 10 frames and the whole burst takes 45, so
        // it can be on for about 35. Setting attackLanded allows the attack; ClearLandedOnHit is
        // called before the flag is read.
        actionTimer = 10.0f;
        timer2 = 45.0f;
        attackLanded = 1;
        step = 3;
        return;
    }
    ClearLandedOnHit();
    if (actionTimer > 0.0f) {
        Count(actionTimer);
    } else if (attackLanded != 0) {
        attackOn = 1;
    }
    // Going back to step 0 brings the full 120-frame wait again before the trap can trigger.
    if (Count(timer2))
        step = 0;
}

// The humming holder: its effect, sound 91 every 25 frames and 92 every
// 30; it fades out when its owner sets releaseRequest.
void et0003::ActHum()
{
    if (step == 0) {
        // Parameter 1 belongs to variant 36, which differs from variant 35 in this effect alone.
        Keyed(et0003::kEm0600, parameter == 1 ? 64 : 9);
        // Zero timers make both sounds start on the first call. With gaps of 25 and 30 frames they
        // coincide again every 150.
        actionTimer = timer2 = 0.0f;
        step = 1;
    }
    if (step == 1) {
        // Checked before the sounds, so none is started once the release is asked for.
        if (releaseRequest != 0) {
            FadeThenEnd(30.0f, 2);
            return;
        }
        if (Count(actionTimer)) {
            actionTimer = 25.0f;
            Sound(91, et0003::kEm0600);
        }
        if (Count(timer2)) {
            timer2 = 30.0f;
            Sound(92, et0003::kEm0600);
        }
        return;
    }
    if (Count(timer3))
        End();
}

// The scene's holder: effect 0, 4 or 5 by its parameter until released.
void et0003::ActReleaseHolder()
{
    if (step == 0) {
        // Variants 51, 52 and 53 carry parameters 0, 1 and 2 and so get effects 0, 4 and 5.
        Keyed(et0003::kEs010c, parameter == 1 ? 4 : (parameter == 2 ? 5 : 0));
        step = 1;
    }
    if (step == 1) {
        // Step 0 runs on into this test, so a release already asked for takes effect on the first
        // call.
        if (releaseRequest != 0)
            FadeThenEnd(30.0f, 2);
        return;
    }
    if (Count(timer3))
        End();
}

// The reach marks: with a player, its own effect 8 (caught) or 46
// (repelled) on the mark; the mark follows its bone and ends after 90
// frames.
void et0003::ActMark()
{
    // Without a player the effect is skipped but the mark still lives its time. The player's
    // object id serves as the effect's owner.
    if (step == 0) {
        if (gPlayer != nullptr)
            Unkeyed(gPlayer->objId, action == 52 ? 8 : 46);
        actionTimer = kMarkLife;
        step = 1;
        return;
    }
    // Follows the bone before counting, so the mark is still in place on its last frame. The link
    // is dropped before the object ends.
    UpdateAttach();
    if (Count(actionTimer)) {
        Detach(0);
        End();
    }
}

namespace {

// The sparks of the gun burst are tested against the first mask; the rock's marker, the beam and
// the flying shots use the second.
constexpr std::uint32_t kTrapBackground = 0x400068, kTrapGround = 0x40002a;
constexpr float kBurstReach = 50.0f;
// 0.3 degrees in radians.
constexpr float kBeamTurn = 0.0052359877f;

// Carries the local point (0, 0, z) through the matrix: z along its third row, plus the
// translation.
D3DXVECTOR4 TrapAhead(const D3DXMATRIX& m, float z)
{
    return D3DXVECTOR4(z * m._31 + m._41, z * m._32 + m._42, z * m._33 + m._43, 1.0f);
}

} // namespace

// The straight shot: along drift for 90 frames, its volume every frame.
void et0003::ActStraightShot()
{
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(et0003::kEm0510, 61);
        Sound(149, et0003::kEm0510);
        const D3DXVECTOR4 v = drift;
        // Turns the object to face its drift. A climbing drift gives a negative pitch: (0, 1, 1)
        // gives -45 degrees and a yaw of 0. A zero drift gives zero for both.
        Angles().x = -std::atan2(v.y, std::sqrt(v.x * v.x + v.z * v.z));
        Angles().y = std::atan2(v.x, v.z);
        actionTimer = 90.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    Fly();
    if (Count(actionTimer))
        End();
}

// The delayed burst: one attack frame after 30, its end after 60.
void et0003::ActDelayedBurst()
{
    if (EventStop())
        return;
    if (step == 0) {
        Keyed(kEm0600, 41);
        actionTimer = 30.0f;
        timer2 = 60.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        // The first test makes the burst happen once: after the timer has run out, Count is not
        // asked again while timer2 is still running.
        if (actionTimer > 0.0f && Count(actionTimer)) {
            attackOn = 1;
            Sound(124, kEm0600);
            NearVibration(10);
        }
        // timer2 started together with actionTimer, so this comes 30 frames after the burst.
        if (Count(timer2)) {
            FadeThenEnd(15.0f, 2);
            UnkeyedAtPosition(et0003::kEm0600, 42);
            Sound(125, et0003::kEm0600);
        }
        return;
    }
    if (Count(timer3))
        End();
}

// The falling rock (36) and the rock trap over its spot (37): a warning
// marker where it will land, then the fall onto the ground.
void et0003::ActFallingRock()
{
    const bool trap = action == 37;
    // The trap also ends when its own bit is cleared or the player is gone, which guards the uses
    // of gPlayer below. The plain rock leaves its stopping to EventStop.
    if (trap && (!GameFlags::Test(kTrapWord, 0x800u) || gPlayer == nullptr ||
                 GameFlags::Test(kTrapSceneWord, kTrapEventBits))) {
        KillKeyed();
        End();
        return;
    }
    if (!trap && EventStop())
        return;
    ClearLandedOnHit();
    // The trap needs steps 0 and 1 for waiting, so its fall begins at step 2 and flies in step 3.
    // The plain rock starts at 0 and flies in 1. The code below is shared by counting from this
    // number.
    const int fall = trap ? 2 : 0;
    if (trap && step < fall) {
        if (step == 0) {
            actionTimer = 90.0f;
            step = 1;
            return;
        }
        if (actionTimer > 0.0f) {
            Count(actionTimer);
            return;
        }
        // Measured on world axes, unlike ActTrap, which turns the offset into its own frame.
        const D3DXVECTOR4 d = gPlayer->centre - Position();
        if (d.x * d.x + d.z * d.z >= 900.0f || d.y >= 40.0f)
            return;
        const float dx = gRandom.RangeFloat(-2.0f, 2.0f);
        const float dy = gRandom.RangeFloat(-2.0f, 2.0f);
        const float dz = gRandom.RangeFloat(-2.0f, 2.0f);
        // The scatter of up to 2 units on each axis is taken from home, so repeated falls do not
        // wander away.
        Position() = home + D3DXVECTOR4(dx, dy, dz, 0.0f);
        // Without this the first ground test would sweep from the last landing place to the new
        // start and could report a false hit.
        lastPos = Position();
        step = fall;
    }
    // For the trap this follows in the same call as the trigger.
    if (step == fall) {
        Keyed(kEm0600, 43);
        drift = FrameVector(0.0f, -1.0f, 0.0f);
        drift.w = 1.0f;
        actionTimer = 90.0f;
        attackLanded = 1;
        D3DXVECTOR4 at, normal(0.0f, 1.0f, 0.0f, 0.0f);
        // The search starts 40 units below the rock and ends 100 below, along the rock's own down
        // direction. Ground nearer than 40 is not looked at here.
        const bool hit = ColQueryThreadSegmentPosNormal(&at, &normal, Position() + FrameVector(0.0f, -40.0f, 0.0f),
                                                        Position() + FrameVector(0.0f, -100.0f, 0.0f), kTrapGround,
                                                        0, nullptr) != 0;
        SpawnMarker(40, at, hit ? &normal : nullptr);
        Sound(126, kEm0600);
        step = fall + 1;
        return;
    }
    Fly();
    D3DXVECTOR4 at;
    // Sweeps the segment from the last position, not just the new point, so a fast rock cannot
    // slip through thin ground between two frames.
    if (Background(lastPos, Position(), &at, nullptr)) {
        Position() = at;
        KillKeyed();
        UnkeyedAtPosition(kEm0600, 42);
        Sound(127, kEm0600);
        NearVibration(10);
        // The trap goes back to its 90-frame wait after a landing; the plain rock takes over the
        // player's ground data and ends.
        if (trap) {
            step = 0;
            return;
        }
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        End();
        return;
    }
    // No ground within 90 frames: the trap starts over and the rock ends, without landing effects.
    if (Count(actionTimer)) {
        if (trap)
            step = 0;
        else
            End();
    }
}

// The growing fire pillar: two crossed boxes growing for 600 frames.
void et0003::ActFirePillar()
{
    if (EventStop())
        return;
    if (step == 0) {
        EspManager::CallEffectOnObjectSub(kEm0600, 23, 0, &timeScaleHandle, this, static_cast<int>(0x80000000u),
                                          nullptr, 0);
        actionTimer = 600.0f;
        sizeA = sizeB = 0.0f;
        Sound(50, kEm0600);
        step = 1;
        return;
    }
    if (step == 1) {
        attackOn = 1;
        // Growth is per call and not scaled by time. After 600 calls sizeA is 60 and sizeB 20,
        // keeping a ratio of 3 to 1.
        sizeA += 0.1f;
        sizeB += 0.033333335f;
        if (Count(actionTimer)) {
            Sound(51, et0003::kEm0600);
            FadeThenEnd(30.0f, 2);
        }
        return;
    }
    if (Count(timer3))
        End();
}

// The sweeping beam: an et0001 line from the object's origin, growing 0.5 a
// frame to 50 and cut at the first background hit, turning toward the
// player about drift at 0.3 degrees a frame of time scale.
void et0003::ActBeam()
{
    // The line is an object of its own and would outlive this one, so its lifetime is cut before
    // ending.
    if (GameFlags::Test(kTrapSceneWord, 0x40000000u | 0x02000000u)) {
        if (cGameObj* b = Beam())
            et0001::SetLifetime(b, 1.0f, 0);
        End();
        return;
    }
    if (step == 0) {
        // Makes a line only if none is held. Creation can leave nothing, so later uses fetch it
        // again and test it.
        if (Beam() == nullptr) {
            beam.Set(ObjManager::Create(et0001::kId, nullptr, -1));
            if (Beam() != nullptr)
                HwDebugPrint("[et0003] variant %d: beam line made\n", variant);
        }
        if (cGameObj* b = Beam())
            et0001::StartEffect(b, kEm0600, 22);
        actionTimer = 300.0f;
        // In this action sizeA is the beam's length and drift is the axis it turns about, not a
        // motion. The X axis serves until AimBeamAxis finds a better one.
        sizeA = 0.1f;
        drift = D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    } else if (step == 1) {
        attackOn = 1;
        if (actionTimer > 0.0f) {
            SetPadVibration(0, 0.2f, 0.2f, 2, 0);
            Count(actionTimer);
        } else {
            if (cGameObj* b = Beam())
                et0001::SetLifetime(b, 1.0f, 30);
            timer2 = 30.0f;
            step = 2;
        }
    } else if (Count(timer2)) {
        End();
        return;
    }
    // Runs in each step until the end, so the line keeps following and turning while it fades.
    if (cGameObj* b = Beam()) {
        const D3DXMATRIX& m = Root().world;
        const D3DXVECTOR4 start(m._41, m._42, m._43, 1.0f);
        D3DXVECTOR4 end = TrapAhead(m, sizeA);
        // The end point above used the old length, so the first beam is 0.1 long. Full length
        // comes after 100 calls, independent of time scale.
        sizeA = sizeA + 0.5f > 50.0f ? 50.0f : sizeA + 0.5f;
        D3DXVECTOR4 cut = end;
        // The cut shortens this frame's end point, not sizeA, so the beam reaches full length
        // again as soon as the way is free.
        if (ColQueryThreadSegmentPos(&cut, start, end, kTrapGround, 0, nullptr) != 0)
            end = cut;
        beamEnd = end;
        et0001::SetStartPoint(b, start);
        et0001::SetEndPoint(b, end);
    }
    if (gPlayer != nullptr) {
        AimBeamAxis();
        D3DXMATRIX turn;
        const D3DXVECTOR3 axis(drift.x, drift.y, drift.z);
        // At normal time scale this is 0.3 degrees a frame, or 90 degrees over the 300 firing
        // frames.
        D3DXMatrixRotationAxis(&turn, &axis, timeScale * kBeamTurn);
        const D3DXMATRIX& m = Root().world;
        D3DXMATRIX rotation = m;
        // The translation is removed so that the product turns directions only and does not swing
        // the position about the world origin.
        rotation._41 = rotation._42 = rotation._43 = 0.0f;
        D3DXMATRIX turned;
        D3DXMatrixMultiply(&turned, &rotation, &turn);
        const D3DXVECTOR3 forward(turned._31, turned._32, turned._33);
        // The turned forward axis is read back as pitch and yaw, because the object is driven by
        // its angles. Roll is not touched.
        Angles().x = -SafeAsin(forward.y);
        Angles().y = std::atan2(forward.x, forward.z);
    }
}

// Finds the axis that swings the beam toward the player and stores it in drift. When no good axis
// exists, it returns or skips the store, and the old one goes on being used.
void et0003::AimBeamAxis()
{
    const D3DXMATRIX& m = Root().world;
    D3DXVECTOR3 f(m._31, m._32, m._33);
    D3DXVECTOR3 d(gPlayer->centre.x - Position().x, gPlayer->centre.y - Position().y,
                  gPlayer->centre.z - Position().z);
    // Within one unit of the player, or with no forward direction, normalising would give nothing
    // usable.
    if (D3DXVec3Dot(&d, &d) < 1.0f || D3DXVec3Dot(&f, &f) <= 0.0f)
        return;
    D3DXVec3Normalize(&f, &f);
    D3DXVec3Normalize(&d, &d);
    const float c = D3DXVec3Dot(&f, &d);
    // Rounding can push the cosine of two unit vectors just past 1, where acos gives no number;
    // hence the clamp.
    const float angle = std::acos(c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c));
    D3DXVECTOR3 axis;
    D3DXVec3Cross(&axis, &f, &d);
    // The limits are 10 and 170 degrees, where the cross product becomes short and unsteady.
    // Inside 10 degrees the beam keeps turning on its old axis, so it sweeps past the player and
    // turns back once it is 10 degrees beyond.
    if (angle > 0.17453292f && angle < 2.9670596f && D3DXVec3Dot(&axis, &axis) > 0.0f)
        drift = D3DXVECTOR4(axis.x, axis.y, axis.z, 1.0f);
}

// The player's blast: its glow for 30 frames, then one attack frame and
// the 90-frame wait.
void et0003::ActPlayerBlast()
{
    if (step == 0) {
        Keyed(kPl0000, parameter == 1 ? 223 : 225);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        actionTimer = 30.0f;
        step = 1;
        return;
    }
    if (step == 1) {
        if (Count(actionTimer))
            step = 2;
        return;
    }
    if (step == 2) {
        // The glow is ended before the blast effect starts. Parameter 1 (variant 55) chooses a
        // different pair of effects.
        EspManager::EndByKey(5.0f, 0, this, 0);
        Unkeyed(kPl0000, parameter == 1 ? 212 : 224);
        SetPadVibration(0, 0.7f, 0.7f, 10, 0);
        Sound(244, kPl0010);
        // Step 3 does not set it again, so the attack is asked for on this one call.
        attackOn = 1;
        actionTimer = 90.0f;
        step = 3;
        return;
    }
    if (Count(actionTimer))
        End();
}

// The player's gun burst: its volume through the firing window, a 3-frame
// pause after each hit, at most one spark a frame of time scale.
void et0003::ActGunBurst()
{
    const bool strong = action == 51;
    if (step == 0) {
        Unkeyed(kWp0032, strong ? 63 : 62);
        Sound(strong ? 4 : 3, kWp0032);
        // The object lives 90 frames in total, of which the first 30, or 45 for the strong burst,
        // can fire.
        actionTimer = 90.0f;
        timer2 = strong ? 45.0f : 30.0f;
        timer3 = timer4 = 0.0f;
        // Clears a hit left over from before, which would otherwise start the burst with a pause.
        attackVolume->hit.store(0, std::memory_order_relaxed);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        step = 1;
    }
    if (attackVolume->hit.load(std::memory_order_relaxed) != 0)
        timer3 = 3.0f;
    // The window keeps running during a pause, so a hit shortens the firing instead of delaying
    // it.
    if (timer2 > 0.0f)
        timer2 -= timeScale;
    if (timer3 > 0.0f) {
        timer3 -= timeScale;
    } else if (timer2 > 0.0f) {
        attackOn = 1;
        // At a time scale of 1 this gives a spark on each firing frame, at 0.5 on every second
        // one. At 2 it is still one per call, as the timer is set, not added to.
        timer4 -= timeScale;
        if (timer4 <= 0.0f) {
            timer4 = 1.0f;
            SpawnSpark();
        }
    }
    if (Count(actionTimer))
        End();
}

// Looks 50 units ahead and makes a spark only where something is hit; the counter goes up for
// those alone.
void et0003::SpawnSpark()
{
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR4 a(m._41, m._42, m._43, 1.0f);
    const D3DXVECTOR4 b = TrapAhead(m, kBurstReach);
    D3DXVECTOR4 at = b;
    if (ColQueryThreadSegmentPos(&at, a, b, kTrapBackground, 0, nullptr) == 0)
        return;
    // The segment is 50 long, so dividing by the reach gives a unit direction as long as the
    // matrix carries no scale.
    const D3DXVECTOR4 d = (b - a) * (1.0f / kBurstReach);
    SpawnHitEffect(static_cast<int>(kWp0032), 0x43, at, D3DXVECTOR4(d.x, d.y, d.z, 0.0f), 0, 0.0f);
    ++sparks;
}

// The bomb that bursts into four ground waves (et0013, by its class id) a
// quarter turn apart where it lands.
void et0003::ActBurstingBomb()
{
    if (EventStop())
        return;
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(kEm0600, 17);
        actionTimer = 90.0f;
        attackLanded = 1;
        step = 1;
        return;
    }
    Fly();
    D3DXVECTOR4 at, normal;
    if (Background(lastPos, Position(), &at, &normal)) {
        Position() = at;
        Unkeyed(kEm0600, 18);
        Sound(34, kEm0600);
        D3DXMATRIX r;
        const D3DXVECTOR3 to(normal.x, normal.y, normal.z);
        // The rotation that lays the up axis onto the ground's normal. Its second row is therefore
        // the normal, and the lift sets the waves 0.3 off the surface, also on a slope.
        MatrixTurnToward(&r, D3DXVECTOR3(0.0f, 1.0f, 0.0f), to, D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, 3.14159265f);
        const D3DXVECTOR4 lift(0.3f * r._21, 0.3f * r._22, 0.3f * r._23, 0.0f);
        float yaw = Angles().y;
        for (int i = 0; i < 4; ++i) {
            ObjSpawnInfo info;
            info.variant = 2;
            info.position = at + lift;
            info.rotation = r;
            // The first wave keeps the bomb's own heading and the others follow at 90, 180 and 270
            // degrees from it. The surface tilt is passed separately in rotation.
            info.angles[1] = yaw;
            ObjManager::Create(kWaveId, &info, -1);
            yaw = WrapAngle(yaw + 1.5707964f);
        }
        NearVibration(10);
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        End();
        return;
    }
    if (Count(actionTimer))
        End();
}

// The flying shots (42, 44): a landing marker where drift meets the
// ground, then the flight onto it.
void et0003::ActFlyingShot()
{
    const bool second = action == 44;
    if (EventStop())
        return;
    ClearLandedOnHit();
    if (step == 0) {
        Keyed(kEm0600, second ? 25 : 19);
        actionTimer = 90.0f;
        attackLanded = 1;
        D3DXVECTOR3 d(drift.x, drift.y, drift.z);
        // A shot without drift has no line to search along, so it gets no marker but still flies
        // its time.
        if (D3DXVec3Dot(&d, &d) > 0.0f) {
            D3DXVec3Normalize(&d, &d);
            D3DXVECTOR4 at, normal;
            // The marker appears only if ground lies within 100 units along the drift.
            if (ColQueryThreadSegmentPosNormal(&at, &normal, Position(),
                                               Position() + D3DXVECTOR4(d.x, d.y, d.z, 0.0f) * 100.0f, kTrapGround, 0,
                                               nullptr) != 0)
                SpawnMarker(second ? 40 : 41, at, &normal);
        }
        step = 1;
        return;
    }
    Fly();
    D3DXVECTOR4 at;
    // Action 44 tests for a landing only while there is a player; without one it flies on until
    // its 90 frames are over.
    if ((!second || gPlayer != nullptr) && Background(lastPos, Position(), &at, nullptr)) {
        Position() = at;
        if (second) {
            UnkeyedAtPosition(kEm0600, 26);
            Sound(56, kEm0600);
        } else {
            UnkeyedAtPosition(kEm0600, 20);
            Sound(41, kEm0600);
        }
        if (gPlayer != nullptr)
            CopyGround(gPlayer);
        NearVibration(5);
        End();
        return;
    }
    if (Count(actionTimer))
        End();
}
