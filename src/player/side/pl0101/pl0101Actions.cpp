// pl0101: the motion table of the four families and the 19 actions (check,
// then body).

#include "player/side/pl0101/pl0101.h"

#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "obj/cMarkerTable.h"
#include "player/side/SidePackFiles.h"
#include "state/TimeScale.h"

#include <cmath>

namespace {

// The turn limits given to TurnTo and the thresholds in TurnScale are written in degrees and
// multiplied by this, since angles here are held in radians: 45 degrees becomes about 0.785.
constexpr float kDegree = 0.017453292f;
constexpr float kPi = 3.14159265f;

// Adjacent literals join at compile time, so ZV_A("030") yields "pl0100.dat\pl0101_030.mot" with
// the sequence "pl0100.dat\pl0101_030_0.seq". Stem and number must therefore stay literals.
#define ZV_SEQ(pack, stem, n) {pack "\\" stem "_" n ".mot", pack "\\" stem "_" n "_0.seq"}
#define ZV_MOT(pack, stem, n) {pack "\\" stem "_" n ".mot", nullptr}
#define ZV_A(n) ZV_SEQ("pl0100.dat", "pl0101", n)
#define ZV_B(n) ZV_SEQ("pl0100.dat", "pl0102", n)
// Fills one row for a kind without sequences. Families C and D have no files of their own here and
// borrow those of A, so the four columns stay in family order.
#define ZV_PLAIN(n)                                                                                                  \
    {ZV_MOT("pl0100.dat", "pl0101", n), ZV_MOT("pl0100.dat", "pl0102", n), ZV_MOT("pl0100.dat", "pl0101", n),        \
     ZV_MOT("pl0100.dat", "pl0101", n)}

// By kind, then family A, B, C, D.
constinit const pl0101::cMotionEntry kMotions[pl0101::kKinds][pl0101::kFamilies] = {
    {ZV_MOT("pl0100.dat", "pl0101", "000"), ZV_MOT("pl0100.dat", "pl0102", "000"), ZV_MOT("pl0105.dat", "pl0105", "000"),
     ZV_MOT("pl0106.dat", "pl0106", "003")},
    {ZV_MOT("pl0100.dat", "pl0101", "002"), ZV_MOT("pl0100.dat", "pl0102", "002"), ZV_MOT("pl0105.dat", "pl0105", "001"),
     ZV_MOT("pl0106.dat", "pl0106", "013")},
    {ZV_A("030"), ZV_B("030"), ZV_MOT("pl0105.dat", "pl0105", "030"), ZV_MOT("pl0106.dat", "pl0106", "030")},
    {ZV_A("041"), ZV_B("041"), ZV_MOT("pl0105.dat", "pl0105", "040"), ZV_MOT("pl0100.dat", "pl0101", "041")},
    {ZV_A("040"), ZV_B("040"), ZV_A("040"), ZV_MOT("pl0100.dat", "pl0101", "040")},
    {ZV_A("050"), ZV_B("050"), ZV_A("050"), ZV_A("050")},
    {ZV_A("060"), ZV_B("060"), ZV_A("060"), ZV_A("060")},
    {ZV_A("070"), ZV_B("070"), ZV_A("070"), ZV_SEQ("pl0106.dat", "pl0106", "073")},
    {ZV_A("071"), ZV_B("071"), ZV_A("071"), ZV_A("071")},
    ZV_PLAIN("001"), ZV_PLAIN("002"), ZV_PLAIN("003"), ZV_PLAIN("004"), ZV_PLAIN("005"), ZV_PLAIN("006"),
    ZV_PLAIN("080"), ZV_PLAIN("081"), ZV_PLAIN("082"), ZV_PLAIN("007"), ZV_PLAIN("008"), ZV_PLAIN("009"),
    ZV_PLAIN("010"), ZV_PLAIN("011"), ZV_PLAIN("012"), ZV_PLAIN("013"), ZV_PLAIN("051"), ZV_PLAIN("061"),
};

#undef ZV_PLAIN
#undef ZV_B
#undef ZV_A
#undef ZV_MOT
#undef ZV_SEQ

} // namespace

// An id not listed gets kNoFamily (-1), which MotionOf rejects and SelectMotion then ignores. A
// new creature id must be added here before it can play anything.
int pl0101::FamilyOf(std::uint32_t id)
{
    switch (id) {
    case 0x10101: case 0x10103: case 0x10107: case 0x10109: case 0x1010b: case 0x1010d:
        return kFamilyA;
    case 0x10102: case 0x10104: case 0x10108: case 0x1010a: case 0x1010e:
        return kFamilyB;
    case 0x10105: case 0x10200:
        return kFamilyC;
    case 0x10106:
        return kFamilyD;
    default:
        return kNoFamily;
    }
}

pl0101::cMotionEntry pl0101::MotionOf(int family, int kind)
{
    // The negative test also catches kNoFamily, so callers may pass the result of FamilyOf
    // straight in.
    if (family < 0 || family >= kFamilies || kind < 0 || kind >= kKinds)
        return {nullptr, nullptr};
    return kMotions[kind][family];
}

// pl0101::SelectMotion: speed 1, from frame 0, blend 20 for kinds 0-2 and
// 10 for the others; nothing for an id without a family.
void pl0101::SelectMotion(int kind)
{
    const cMotionEntry e = MotionOf(FamilyOf(objId), kind);
    // With no entry the current motion is left as it is. The caller still advances its step,
    // because nothing reports that no motion was started.
    if (e.motion == nullptr)
        return;
    SidePackFiles::PlayMotion(motion, e.motion, e.seq, kind <= 2 ? 20.0f : 10.0f, 0.0f, 1.0f, 0);
}

// Both tables are indexed by the action number, so their order must match the enum. Actions 6 to
// 13 need their eight filler entries, or kPathWalk would no longer land on index 14.
const pl0101::Actions::Handler pl0101::kCheck[kActions] = {
    &pl0101::CheckMarker, &pl0101::CheckMarker,   &pl0101::CheckFlee,     &pl0101::CheckFlee,
    &pl0101::CheckMarker, &pl0101::CheckPerform,  &pl0101::CheckNone,     &pl0101::CheckNone,
    &pl0101::CheckNone,   &pl0101::CheckNone,     &pl0101::CheckNone,     &pl0101::CheckNone,
    &pl0101::CheckNone,   &pl0101::CheckNone,     &pl0101::CheckPathWalk, &pl0101::CheckPathIdle,
    &pl0101::CheckPathRun, &pl0101::CheckNone,    &pl0101::CheckNone,
};
const pl0101::Actions::Handler pl0101::kExec[kActions] = {
    &pl0101::Wander,   &pl0101::Stroll,   &pl0101::Flee,     &pl0101::Startle,
    &pl0101::GoTo,     &pl0101::Perform,  &pl0101::Loiter,   &pl0101::Loiter,
    &pl0101::Loiter,   &pl0101::Loiter,   &pl0101::Loiter,   &pl0101::Loiter,
    &pl0101::Loiter,   &pl0101::Loiter,   &pl0101::PathWalk, &pl0101::PathIdle,
    &pl0101::PathRun,  &pl0101::PathAlarm, &pl0101::FadeAway,
};

// ---- shared steps

void pl0101::Update1()
{
    // The steps test motionEnded after this call. It keeps its last value on frames where the
    // motion is not updated, so a step that waits for an end has to call Update1 first.
    motionEnded = motion.Update();
}

void pl0101::RootMotion(float scale)
{
    motion.ApplyRootMotion(scale, 1.0f);
}

void pl0101::TurnTo(const D3DXVECTOR4& point, float rate, float maxDegrees)
{
    // The heading must be set before the turn that uses it. PathRun and PathAlarm also read
    // targetAngle after this call to see how much of the turn is left.
    SetTargetAngleToPos(point);
    TurnToTargetAngle(rate, maxDegrees * kDegree);
}

bool pl0101::Within(const D3DXVECTOR4& point, float range) const
{
    const D3DXVECTOR4& p = const_cast<pl0101*>(this)->Position();
    // Compares squares to avoid a root, and counts height as well as horizontal distance. A point
    // exactly at the range is not within it.
    return Hw::DistanceSq(p, point) < range * range;
}

void pl0101::ClearFlag4()
{
    // Clears this one bit in a single read-modify-write, leaving the other flags as they are.
    flags.fetch_and(~kFlagBackground);
}

void pl0101::PlayCry(int entry, std::uint32_t table)
{
    PlaySe(entry, static_cast<int>(table), 1, 0);
}

namespace {

// The translation of a path turn: the more of the turn is left, the less
// it moves.
float TurnScale(float remaining, const float (&scales)[4])
{
    // The sign only tells the side of the turn. Callers wrap the difference first; otherwise a
    // turn of -10 degrees held as 350 would count as a large one.
    const float r = std::fabs(remaining);
    // With 40 degrees left the second scale applies, and with 10 the last. The tests are strict,
    // so exactly 45 degrees also takes the second.
    return r > 45.0f * kDegree ? scales[0] : r > 30.0f * kDegree ? scales[1] : r > 15.0f * kDegree ? scales[2] : scales[3];
}

} // namespace

// ---- 0 Wander

void pl0101::WaitVisible()
{
    // An unseen creature holds its pose, but the timer below runs on, so the wait lasts as long in
    // view or out of it.
    if (visibilityAlpha > 0.0f) {
        Update1();
        RootMotion();
    }
    timer -= timeScale;
}

void pl0101::Wander()
{
    // Even steps start a motion and the odd ones after them play it. From step 1 the creature
    // takes 2 to 7, 8 to 13 or 14 to 15, and each branch ends by returning to step 0.
    switch (step) {
    case 0:
        SelectMotion(0);
        // Gives a wait between 300 and 600, counted down by timeScale each frame; a draw of 0.5
        // gives 450.
        timer = 300.0f + 300.0f * random.RangeFloat(0.0f, 1.0f);
        step = 1;
        break;
    case 1:
        WaitVisible();
        if (timer <= 0.0f) {
            // These are the ids of families C and D. Kind 1 is in their own files, while the kinds
            // of the other two branches (9 to 14) would give them family A's motions.
            if (objId == 0x10105 || objId == 0x10106 || objId == 0x10200)
                step = 14;
            else
                step = random.RangeInt(0, 1) == 0 ? 2 : 8;
        }
        break;
    case 2: case 6: case 8: case 12: case 14:
        // Maps the starting step to its kind: 2 to 9, 6 to 11, 8 to 12, 12 to 14, and 14 to 1. The
        // following step then waits for the motion to end.
        SelectMotion(step == 2 ? 9 : step == 6 ? 11 : step == 8 ? 12 : step == 12 ? 14 : 1);
        ++step;
        break;
    case 3: case 9:
        Update1();
        if (motionEnded != 0)
            ++step;
        break;
    case 4: case 10:
        SelectMotion(step == 4 ? 10 : 13);
        timer = 300.0f + 300.0f * random.RangeFloat(0.0f, 1.0f);
        ++step;
        break;
    case 5: case 11:
        WaitVisible();
        if (timer <= 0.0f)
            ++step;
        break;
    case 7: case 13: case 15:
        Update1();
        if (motionEnded != 0)
            step = 0;
        break;
    default:
        break;
    }
    RootMotion();
}

// ---- 1 Stroll, 2 Flee, 3 Startle, 4 GoTo

void pl0101::Stroll()
{
    forceVisible = 1;
    if (step == 0) {
        SelectMotion(2);
        // A spread of pi allows a heading all the way round. The target is picked once and kept;
        // the timer of 300 ends the stroll when the target cannot be reached.
        PickRunTarget(Angles().y, kPi);
        step = 1;
        timer = 300.0f;
    }
    Update1();
    RootMotion();
    TurnTo(targetPos, 0.05f, 90.0f);
    timer -= timeScale;
    if (Within(targetPos, 1.0f) || timer <= 0.0f)
        SetAction(kModeNormal, kWander, 0, 0);
}

void pl0101::CheckFlee()
{
    // Step 0 of Flee and Startle sets timer2, so before that it may hold a value left by another
    // action. Afterwards markers are ignored until its 60 has run out, which keeps a lasting
    // marker from restarting the action every frame.
    if (step > 0 && timer2 <= 0.0f)
        ReactToMarker();
}

void pl0101::Flee()
{
    forceVisible = 1;
    if (step == 0) {
        SelectMotion(4);
        PlayCry(3, 0x10102);
        // On entry from ReactToMarker, targetPos is still the marker, so this heading points
        // straight away from it: a creature at x 3 with the marker at x 0 gets pi/2, towards +x.
        // It must be computed before PickRunTarget, which overwrites targetPos.
        const float heading = std::atan2(Position().x - targetPos.x, Position().z - targetPos.z);
        PickRunTarget(heading, 30.0f * kDegree);
        timer = 180.0f + 120.0f * random.RangeFloat(0.0f, 1.0f);
        timer2 = 60.0f;
        step = 1;
    }
    Update1();
    RootMotion();
    TurnTo(targetPos, 0.05f, 90.0f);
    timer -= timeScale;
    if (Within(targetPos, 1.0f) || timer <= 0.0f)
        SetAction(kModeNormal, kWander, 0, 0);
    else
        timer2 -= timeScale;
}

void pl0101::Startle()
{
    if (step == 0) {
        SelectMotion(5);
        timer2 = 60.0f;
        step = 1;
    } else {
        Update1();
        if (motionEnded != 0)
            SetAction(kModeNormal, kWander, 0, 0);
    }
    RootMotion();
    timer2 -= timeScale;
}

void pl0101::GoTo()
{
    forceVisible = 1;
    if (step == 0) {
        // moveKind, set by MoveTo, picks the motion: 1 plays kind 3, 2 plays kind 4, and other
        // values play kind 2.
        SelectMotion(moveKind == 1 ? 3 : moveKind == 2 ? 4 : 2);
        step = 1;
    }
    Update1();
    TurnTo(moveTarget, 0.1f, 15.0f);
    RootMotion();
    // Arrival is the only exit in this body, and it hands over to the action, step and parameter
    // stored by MoveTo. A marker reaction on the way replaces the action, and the stored exit is
    // then not taken.
    if (Within(moveTarget, 1.0f))
        SetAction(kModeNormal, exitAction, exitStep, exitParameter);
}

// ---- 5 Perform (a scripted creature)

void pl0101::CheckPerform()
{
    D3DXVECTOR4 m;
    // MoveTo comes back to Perform at step 2, so this test cannot pass again after the walk. The
    // return matters because the action has just been changed.
    if (step < 2 && cMarkerTable::FindNearest(6, &m, Position(), 1000.0f)) {
        markerPoint = m;
        MoveTo(1, D3DXVECTOR4(103.0f, 18.0f, -38.0f, 1.0f), kPerform, 2, 0);
        return;
    }
    if (step < 6 && (cMarkerTable::FindNearest(1, &m, Position(), 1000.0f) ||
                     cMarkerTable::FindNearest(8, &m, Position(), 1000.0f))) {
        markerPoint = m;
        step = 4;
    }
    // Tested even when the block above has set step 4, so key 9 wins over keys 1 and 8. The walk
    // returns at step 6.
    if (step < 6 && cMarkerTable::FindNearest(9, &m, Position(), 1000.0f)) {
        markerPoint = m;
        MoveTo(2, D3DXVECTOR4(170.0f, 18.0f, -36.0f, 1.0f), kPerform, 6, 0);
    } else if (step > 7 && cMarkerTable::FindNearest(9, &m, Position(), 1000.0f)) {
        // Steps 6 and 7 are left out, so the motions begun there play through before another key 9
        // marker can restart them.
        markerPoint = m;
        step = 6;
    }
}

void pl0101::Perform()
{
    // performFlag splits steps 3 and 7 into phases: 0 plays the first motion, 1 marks its end, and
    // 2 means the second was started a frame later. From step 6 the chain is kinds 15, 16, 17 and
    // 8, after which the default case keeps updating. The early returns for a hidden creature also
    // skip the root motion at the end.
    switch (step) {
    case 0:
        SelectMotion(10);
        step = 1;
        break;
    case 1:
        if (visibilityAlpha <= 0.0f)
            return;
        Update1();
        break;
    case 2:
        SelectMotion(9);
        step = 3;
        performFlag = 0;
        break;
    case 3:
        if (performFlag == 0)
            forceVisible = 1;
        if (performFlag == 1) {
            performFlag = 2;
            SelectMotion(10);
        }
        if (visibilityAlpha <= 0.0f)
            return;
        Update1();
        if (motionEnded != 0 && performFlag == 0)
            performFlag = 1;
        TurnTo(markerPoint, 0.1f, 15.0f);
        break;
    case 4:
        SelectMotion(6);
        step = 5;
        break;
    case 5:
        if (performFlag == 0)
            forceVisible = 1;
        if (visibilityAlpha <= 0.0f)
            return;
        Update1();
        if (motionEnded != 0)
            step = 2;
        else
            TurnTo(markerPoint, 0.1f, 15.0f);
        break;
    case 6:
        SelectMotion(15);
        step = 7;
        performFlag = 0;
        break;
    case 7:
        if (performFlag == 0)
            forceVisible = 1;
        if (performFlag == 1) {
            performFlag = 2;
            SelectMotion(16);
        }
        if (visibilityAlpha <= 0.0f)
            return;
        Update1();
        if (motionEnded != 0) {
            if (performFlag == 0)
                performFlag = 1;
            else if (performFlag == 2)
                step = 8;
        }
        break;
    case 8:
        SelectMotion(17);
        step = 9;
        performFlag = 0;
        break;
    case 9:
        Update1();
        if (motionEnded != 0)
            step = 10;
        break;
    case 10:
        SelectMotion(8);
        step = 11;
        break;
    default:
        Update1();
        break;
    }
    RootMotion();
}

void pl0101::Loiter()
{
    // Shared by actions 6 to 13. Neither this body nor their empty check leaves the action, so a
    // change has to come from elsewhere.
    if (step == 0) {
        SelectMotion(0);
        step = 1;
    }
    Update1();
    RootMotion();
}

// ---- the path actions' marker reactions

void pl0101::CheckPathWalk()
{
    D3DXVECTOR4 m;
    const std::uint32_t key = cMarkerTable::FindContaining(&m, Position());
    if (key == 0)
        return;
    // Keys 1 and 3 interrupt only the calm steps 0 and 1, and the creature then resumes walking.
    // Other keys act at any step and lead through steps 8 and 9 to the faster steps 2 and 3.
    if (key == 1 || key == 3) {
        if (step <= 1) {
            targetPos = m;
            step = 4;
        }
        return;
    }
    targetPos = m;
    ChoosePathDirection(m);
    step = 8;
}

void pl0101::CheckPathIdle()
{
    D3DXVECTOR4 m;
    const std::uint32_t key = cMarkerTable::FindContaining(&m, Position());
    if (key == 0 || key == 1 || key == 3)
        return;
    targetPos = m;
    ChoosePathDirection(m);
    // Step 10 plays kind 26 and then enters PathAlarm, which follows the direction chosen just
    // above.
    step = 10;
}

void pl0101::CheckPathRun()
{
    // timer2 blocks new reactions for up to 60. Returning to step 0 clears it, so a reaction whose
    // motion ends sooner lifts the block early.
    if (step == 0 || timer2 > 0.0f)
        return;
    D3DXVECTOR4 m;
    const std::uint32_t key = cMarkerTable::FindContaining(&m, Position());
    if (key == 0)
        return;
    targetPos = m;
    if (key == 3) {
        // This counts checks rather than separate markers: one marker holding the creature for
        // three frames in step 1 brings the count to 3, and it starts again from 0.
        if (++key3Count >= 3) {
            key3Count = 0;
            step = 2;
            HwDebugPrint("[pl0101] %u on path %u startled by footsteps\n", serial, static_cast<unsigned>(pathNumber));
        }
    } else if (key == 5) {
        // PathAlarm drops key 5 markers, so a fleeing creature startles the runners it passes.
        step = 2;
    } else if (++otherCount < 3) {
        // The first two hits only interrupt the run. The third switches to PathAlarm, and
        // otherCount is not reset here, so later hits do so at once.
        step = 4;
    } else {
        ChoosePathDirection(m);
        SetAction(kModeNormal, kPathAlarm, 2, 0);
        HwDebugPrint("[pl0101] %u on path %u flees raising the alarm\n", serial, static_cast<unsigned>(pathNumber));
    }
}

// ---- 14 PathWalk, 15 PathIdle, 16 PathRun, 17 PathAlarm

void pl0101::PathWalk()
{
    forceVisible = snapRequest = 1;
    switch (step) {
    case 0:
        SelectMotion(0);
        step = 1;
        break;
    case 1:
        ClearFlag4();
        Update1();
        break;
    case 2:
        SelectMotion(4);
        step = 3;
        break;
    case 3:
        timer = 1.0f;
        Update1();
        break;
    case 4: case 6: case 8:
        SelectMotion(step == 4 ? 5 : step == 6 ? 6 : 7);
        timer = 15.0f;
        ++step;
        break;
    case 5: case 7:
        Update1();
        if (motionEnded != 0)
            step = 0;
        break;
    case 9:
        Update1();
        if (motionEnded != 0)
            step = 2;
        break;
    default:
        break;
    }
    // The step is read after the switch: a reaction that has just ended at step 0 rejoins the path
    // in the same frame. During a reaction the creature turns to targetPos for the first 15 units
    // only.
    if (step > 3) {
        if (timer > 0.0f) {
            timer -= timeScale;
            TurnTo(targetPos, 0.3f, 30.0f);
        }
    } else {
        D3DXVECTOR4 point;
        // A nonzero result means the path is finished or there is none, so a creature whose path
        // failed to load fades away at once.
        if (NextPathPoint(&point) != 0) {
            SetAction(kModeNormal, kFadeAway, 0, 0);
        } else if (step >= 2) {
            TurnTo(point, 0.3f, 30.0f);
        } else {
            TurnTo(point, 0.05f, 10.0f);
        }
    }
    RootMotion();
}

void pl0101::PathIdle()
{
    forceVisible = snapRequest = 1;
    ClearFlag4();
    // The calm round is 0, 1, 4 to 9 and back to 0, with two holds of 600 to 1200 each. Steps 10
    // and 11 are entered by CheckPathIdle and end in PathAlarm with parameter 1, which adds the
    // cry.
    switch (step) {
    case 0: case 6:
        SelectMotion(step == 0 ? 21 : 23);
        timer = 600.0f + 600.0f * random.RangeFloat(0.0f, 1.0f);
        ++step;
        break;
    case 1: case 7:
        Update1();
        timer -= timeScale;
        if (timer <= 0.0f)
            step = step == 1 ? 4 : 8;
        break;
    case 4: case 8: case 10:
        SelectMotion(step == 4 ? 22 : step == 8 ? 24 : 26);
        ++step;
        break;
    case 5: case 9:
        Update1();
        if (motionEnded != 0)
            step = step == 5 ? 6 : 0;
        break;
    case 11:
        Update1();
        if (motionEnded != 0)
            SetAction(kModeNormal, kPathAlarm, 0, 1);
        break;
    default:
        break;
    }
    RootMotion();
}

void pl0101::PathRun()
{
    forceVisible = snapRequest = 1;
    switch (step) {
    case 0:
        SelectMotion(2);
        timer2 = 0.0f;
        step = 1;
        break;
    case 1:
        Update1();
        break;
    case 2:
    case 4:
        SelectMotion(step == 2 ? 5 : random.RangeInt(0, 100) < 50 ? 6 : 8);
        timer = 15.0f;
        timer2 = 60.0f;
        // Moves 2 to 3 or 4 to 5 before falling through, so the new motion is already updated this
        // frame and its end is awaited in the right step.
        ++step;
        [[fallthrough]];
    case 3:
    case 5:
        Update1();
        if (motionEnded != 0)
            step = 0;
        break;
    default:
        break;
    }
    if (step > 1) {
        if (timer > 0.0f) {
            timer -= timeScale;
            TurnTo(targetPos, 0.1f, 10.0f);
        }
        RootMotion(1.0f);
    } else {
        D3DXVECTOR4 point;
        if (NextPathPoint(&point) != 0) {
            SetAction(kModeNormal, kFadeAway, 0, 0);
            RootMotion();
        } else {
            TurnTo(point, 0.05f, 10.0f);
            static constexpr float kScales[4] = {0.25f, 0.5f, 0.75f, 1.0f};
            // Slows the run in tight turns so the creature does not swing wide: with 40 degrees
            // left it moves at half, and under 15 at full. TurnTo must come first, as it sets
            // targetAngle.
            RootMotion(TurnScale(WrapAngle(targetAngle - Angles().y), kScales));
        }
    }
    if (timer2 > 0.0f)
        timer2 -= timeScale;
}

void pl0101::PathAlarm()
{
    forceVisible = snapRequest = 1;
    switch (step) {
    case 0:
        SelectMotion(4);
        if (parameter == 1)
            PlayCry(3, 0x10102);
        step = 1;
        break;
    case 1:
        // Added anew each frame, so the alarm travels with the creature. Its own check is
        // CheckNone, so it does not react to the marker itself.
        cMarkerTable::Add(5, Position(), 3.0f, 2.0f);
        Update1();
        break;
    case 2:
        SelectMotion(7);
        step = 3;
        break;
    case 3:
        Update1();
        if (motionEnded != 0)
            step = 0;
        break;
    default:
        break;
    }
    bool takePoint = step <= 1;
    if (step > 1) {
        // While kind 7 plays, its sequence flags decide when to turn to targetPos (3) and when to
        // take up the path (2). Every family has a sequence for that kind in the table.
        if (motion.seq.TestFlagA(3) != 0)
            TurnTo(targetPos, 0.1f, 30.0f);
        takePoint = motion.seq.TestFlagA(2) != 0;
    }
    if (takePoint) {
        D3DXVECTOR4 point;
        if (NextPathPoint(&point) != 0) {
            SetAction(kModeNormal, kFadeAway, 0, 0);
            RootMotion(0.0f);
            return;
        }
        TurnTo(point, 0.1f, 10.0f);
    }
    static constexpr float kScales[4] = {0.0f, 0.25f, 0.5f, 1.0f};
    // Beyond 45 degrees the creature turns on the spot, and in steps 2 and 3 the motion does not
    // move it at all.
    RootMotion(step > 1 ? 0.0f : TurnScale(WrapAngle(targetAngle - Angles().y), kScales));
}

// ---- 18 FadeAway

void pl0101::FadeAway()
{
    ClearFlag4();
    // vanishing is what IsDefeated reports, so the creature counts as defeated from the first
    // frame of the fade, well before it retires.
    forceVisible = snapRequest = vanishing = 1;
    switch (step) {
    case 0:
        lifeAlpha = 1.0f;
        step = 1;
        break;
    case 1:
        Update1();
        // Taken per update without timeScale: from 1.0 the fade needs about 50 updates, whatever
        // the creature's time scale.
        lifeAlpha -= 0.02f;
        if (lifeAlpha < 0.0f) {
            lifeAlpha = 0.0f;
            step = 2;
        }
        break;
    case 2:
        timer = 121.0f;
        step = 3;
        break;
    case 3:
        // This wait follows a global time scale rather than the creature's own; at scale 1 it
        // lasts 121 updates. Step 4 then has no case, so Deactivate and Retire run once.
        timer -= GlobalTimeScaleHandles[2].GetScale();
        if (timer <= 0.0f) {
            Deactivate();
            Retire();
            step = 4;
        }
        break;
    default:
        break;
    }
    RootMotion();
}
