// The hand strings of weapon codes 7 and 15: 165 on the ground (H, H H,
// H H H, H H pause H) and 166 in the air. A blow, a hold loop in which
// the hand slots fire, one hold follow-up at most, the recovery.

#include "player/action/gun/GunSet.h"

#include <algorithm>

namespace gun7 {

namespace {

using own_moves::A;
using own_moves::eFrame;

constexpr float kAccessoryWindow = 5.0f;
constexpr float kAirRecoveryHover = 60.0f;
// The latch holds 0 until step 3 takes the follow-up, then stays 1 through steps 6, 7 and the
// second loop, so a held button runs 1, 2, 3, 6, 7, 2, 3, 4, 5 and cannot cycle for good.
constexpr int kFollowLatch = 1;  // actInt[1]
constexpr int kRecoveryTime = 0;  // actFloat[0] (166)

// A default entry carries kNone as its slot and step 2 skips it, so a row may list one aim and
// leave the other out.
struct cLoopAim {
    std::int8_t slot = kNone;
    float delay = 0.0f;
};

// One row holds the data of a whole string: the blow (step 0), the loop (steps 2 and 3), the
// recovery (step 4) and the follow-up (step 6). The aims and the targets mask must agree: in the
// tables mask 0x1 goes with slot 0, 0x2 with slot 1 and 0x3 with both.
struct cStringRow {
    cBlow first;
    std::int16_t loop;
    std::int16_t loopTypes;
    cLoopAim aims[2];
    unsigned targets;
    std::int16_t recovery;
    cBlow follow;
    std::int8_t prop;
};

// The casts are needed because the cBlow fields are 16-bit and the arguments are ints; the fields
// not set here keep their cBlow defaults. An effect of kNone is a legal argument, as several
// follow-ups show.
constexpr cBlow Hand(int motion, int effect, int types)
{
    cBlow b;
    b.motion = static_cast<std::int16_t>(motion);
    b.effect = static_cast<std::int16_t>(effect);
    b.types = static_cast<std::int16_t>(types);
    return b;
}

// By parameter 0, 1, 2, 4 (165) and 0, 1, 2 (166).
const cStringRow k165[] = {
    {Hand(0x370, 10, 5), 0x372, 7, {{0, 4.0f}}, 0x1, 0x371, Hand(0x380, 13, 6), 49},
    {Hand(0x373, 11, 8), 0x375, 10, {{1, 4.0f}}, 0x2, 0x374, Hand(0x381, 14, 9), 50},
    {Hand(0x376, 12, 11), 0x378, 13, {{0, 1.0f}, {1, 6.0f}}, 0x3, 0x377, Hand(0x376, kNone, 12), 51},
    {Hand(0x382, 15, 14), 0x378, 13, {{0, 1.0f}, {1, 6.0f}}, 0x3, 0x377, Hand(0x376, kNone, 12), 51},
};
const cStringRow k166[] = {
    {Hand(0x390, 20, 15), 0x392, 17, {{0, 4.0f}}, 0x1, 0x391, Hand(0x393, kNone, 16), 49},
    {Hand(0x394, 21, 18), 0x396, 20, {{1, 4.0f}}, 0x2, 0x395, Hand(0x397, kNone, 19), 50},
    {Hand(0x398, 22, 21), 0x39a, 23, {{0, 1.0f}, {1, 6.0f}}, 0x3, 0x399, Hand(0x376, kNone, 22), 51},
};

// Parameter 4 has its own ground row at index 3, while other values are clamped to 0..2: on the
// ground 3 gives row 2 and -1 gives row 0. The air table has three rows, so there a 4 also ends at
// row 2 and must not reach the ground mapping.
const cStringRow& RowOf(int action, int parameter)
{
    if (action == AirGunPunchString)
        return k166[std::clamp(parameter, 0, 2)];
    return k165[parameter == 4 ? 3 : std::clamp(parameter, 0, 2)];
}

} // namespace

void ExecString(pl0000& p)
{
    Prologue(p);
    const bool air = p.action == AirGunPunchString;
    const cStringRow& row = RowOf(p.action, p.parameter);
    const int button = own_moves::kHandButton;
    // The steps are 0 and 1 for the blow, 2 and 3 for the loop, 4 and 5 for the recovery, 6 and 7
    // for the follow-up. Odd steps do the work of each frame, even steps start a motion once and
    // pass on.
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            AttackStart(p, row.first);
            if (!air && p.parameter == 0)
                p.accessoryActionWindow = kAccessoryWindow;
            SetInt(p, kFollowLatch, 0);
            go(1);
            return eFrame::kOn;
        case 1:
        case 7: {
            const bool ended = p.UpdateActionMotion() != 0;
            Damp(p, air);
            DetectHold(p, button);
            // The first blow can be left at event 4 or 6, the follow-up only at event 6. Either
            // also leaves when its motion ends.
            const bool window = p.step == 1 ? A(p, 4) || A(p, 6) : A(p, 6);
            // LoopDue picks the hold loop or the recovery. The latch is cleared only in step 1;
            // clearing it in step 7 as well would let the next loop start another follow-up.
            if (ended || window)
                go(LoopDue(p, button) ? 2 : 4);
            else if (p.step == 1)
                SetInt(p, kFollowLatch, 0);
            return eFrame::kOn;
        }
        case 2:
            NoteLoop(p);
            Play(p, kHandPack, row.loop, kLoopBlend);
            HandTypes(p, row.loopTypes);
            // Other hand codes play the same loop without slot aims. The old aims are cleared
            // first so that only the slots of this row are left aiming.
            if (IsGunCode(p.HandCode())) {
                p.ClearSlotAims();
                for (const cLoopAim& a : row.aims)
                    if (a.slot != kNone)
                        Aim(p, a.slot, a.delay);
            }
            p.attackHold = 1;
            p.FindTargetBehind();
            go(3);
            return eFrame::kOn;
        case 3: {
            if (air)
                DampHover(p);
            p.frame.recoveryFrame = 1;
            DetectLoopHold(p, button);
            const bool ended = p.UpdateActionMotion() != 0;
            if (ended || A(p, 4) || A(p, 6) || A(p, 19)) {
                // With the button held and the latch still 0, the follow-up wins over the recovery
                // even on the frame the motion ends. This frame returns before Targets and Fire,
                // so it does not shoot.
                if (p.attackHold != 0 && Int(p, kFollowLatch) == 0) {
                    SetInt(p, kFollowLatch, 1);
                    go(6);
                    return eFrame::kOn;
                }
                // An event alone does not end the loop: without a follow-up to take, it goes on
                // firing until the motion is over.
                if (ended) {
                    go(4);
                    return eFrame::kOn;
                }
            }
            Targets(p, row.targets);
            Fire(p, 0);
            if (!air)
                DampGround(p);
            return eFrame::kOn;
        }
        case 4:
            Play(p, kHandPack, row.recovery, kRecoveryBlend);
            // The timer is loaded once on entry, since step 5 counts it down each frame and hovers
            // only while CountDown returns true.
            if (air)
                SetFloat(p, kRecoveryTime, kAirRecoveryHover);
            go(5);
            return eFrame::kOn;
        case 5:
            if (air && CountDown(p, kRecoveryTime))
                DampHover(p);
            return RecoveryEnd(p);
        case 6:
            AttackStart(p, row.follow, true);
            go(7);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    // After kLeft the action has been left, so the tail and the prop windows of this string must
    // not run on the player any more.
    if (f == eFrame::kLeft)
        return;
    Tail(p, cTail{});
    if (!air && p.parameter == 4) {
        PropWindow(p, 25, row.prop, false);
        PropWindow(p, 26, row.prop, true);
    } else {
        PropWindow(p, 25, row.prop, true);
    }
}

} // namespace gun7
