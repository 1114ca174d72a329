// The foot moves of weapon codes 7 and 15: the kick string (169) and the
// kick loop that the hand-then-foot kicks share (173, 175-180), each a
// row: the kick, its first slot aims, the loop and its aims, the
// recovery and what the member adds.

#include "player/action/gun/GunSet.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/action/kick8/Kick8Set.h"
#include "player/action/wset/WsetFrame.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>

namespace gun7 {

namespace {

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

// Written to the z word of actVec on frames where B(p, 0) holds, by the kick string and by the
// loop rows that lunge. Tail then moves the player with it and lets it decay, so the value is a
// starting push, not a steady speed.
constexpr float kKickLunge = 0.5f;
constexpr float kFollowOffset = 60.0f;
// Set once the held loop has led into its follow-up kick. Only step 0 clears it, so one run of the
// action gives at most one follow-up.
constexpr int kKickFollowLatch = 1;  // actInt[1]
// A flag, not a type number: 1 while the last motion started was a kick, 0 once a shot loop has
// started. Step 4 applies the row's recovery types only when it is 1.
constexpr int kKickRecoveryTypes = 2;  // actInt[2]
// The hold, fire and companion timers take actFloat words 0, 2 and 6. Word 4 must stay free of
// them, because the shared hold detection counts there.
constexpr int kKickHoldTime = 0;     // actFloat[0]
constexpr int kKickFireTime = 2;     // actFloat[2]
constexpr int kKickCompanionTime = 6;  // actFloat[6]
constexpr int kAltHandCode = 9;
constexpr char kAltPack[] = "wp00a3.dat";
constexpr std::uint32_t kAltBank = 0x30003;

// ---- 169

struct cKickStringRow {
    cBlow kick;
    const char* loopPack;
    std::int16_t loop;
    // Given to FootTypes, which does nothing for kNone, so a row can leave the foot objects'
    // motion alone.
    std::int16_t loopTypes;
    // Slots 2 and 3 are the foot pair. An entry of kNone is skipped, and aimDelays is read with
    // the same index, so the two arrays must stay in step.
    std::int8_t aimSlots[2];
    float aimDelays[2];
    std::int8_t target;  // kNone: none
    const char* recoveryPack;
    std::int16_t recovery;
    std::int16_t recoveryTypes;
    // Used only by the rows for parameters 0 and 1, since step 3 asks for n <= 1 before it goes to
    // the follow-up. The other rows hold kNoBlow here.
    cBlow follow;
    std::int8_t followSlot;
};

// Builds a foot blow from the cBlow defaults, so sequence 0, a blend of 6 frames, a face timer of
// 10 and effect handle 0 stay as they are. Pack, bank and the foot flag must change together,
// because the defaults describe a hand blow.
constexpr cBlow Foot(int motion, int effect, int types)
{
    cBlow b;
    b.pack = kFootPack;
    b.motion = static_cast<std::int16_t>(motion);
    b.bank = kFootBank;
    b.effect = static_cast<std::int16_t>(effect);
    b.types = static_cast<std::int16_t>(types);
    b.foot = true;
    return b;
}
constexpr cBlow kNoBlow{};

// By parameter 0 (F), 1 (F F), 2 (F F F), 3 (F F, pause, F).
const cKickStringRow k169[] = {
    {Foot(0x3a2, 30, 30), kFootPack, 0x3a0, 31, {2, kNone}, {5.0f, 0.0f}, 2, kFootPack, 0x3a3, 32,
     Foot(0x3a1, 33, 33), 2},
    {Foot(0x3a4, 31, 34), kFootPack, 0x3a6, 35, {3, kNone}, {5.0f, 0.0f}, 3, kFootPack, 0x3a5, 36,
     Foot(0x3a7, 34, 37), 3},
    {Foot(0x3a8, 32, 38), kOwnPack, 0x24f, kNone, {3, 2}, {15.0f, 30.0f}, kNone, kOwnPack, 0x1eb, kNone, kNoBlow,
     kNone},
    {Foot(0x3a9, 35, 39), kFootPack, 0x3a0, 31, {2, kNone}, {5.0f, 0.0f}, 2, kFootPack, 0x3aa, 40, kNoBlow, kNone},
};

constexpr int kKickStringLoopEffect = 36;

// 169 F F F's loop effect on the third handle, with both foot objects only.
void LoopEffect(pl0000& p)
{
    // Both objects are fetched before any call, so a missing foot drops the whole effect instead
    // of leaving part of it playing.
    cObj* a = own_moves::SlotObject(p, 2);
    cObj* b = own_moves::SlotObject(p, 3);
    if (a == nullptr || b == nullptr)
        return;
    // The kick's own effect triple goes to handle 0 by default, so the loop effect uses index 2
    // and doesn't share a handle with it.
    EspHandle* h = &p.espHandle[2];
    EspManager::CallEffectOnHandleSub(h, kFootBank, kKickStringLoopEffect, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
    EspManager::CallEffectOnHandleSub(h, kFootBank, kKickStringLoopEffect, 3, &p.timeScaleHandle, a, -1, nullptr, 0);
    EspManager::CallEffectOnHandleSub(h, kFootBank, kKickStringLoopEffect, 4, &p.timeScaleHandle, b, -1, nullptr, 0);
}

} // namespace

// Runs one kick string member as steps. 0 starts the kick and 1 plays it; 2 starts the shot loop
// and 3 runs it; 4 starts the recovery and 5 ends it. From a held loop, steps 6 and 7 play a
// follow-up kick that can enter the loop again. The row picked by the parameter supplies the data,
// while the steps share their state through the work words and attackHold.
void ExecKickString(pl0000& p)
{
    Prologue(p);
    // Keeps the table index in range: a parameter of 5 reads row 3 and a negative one reads row 0.
    // The parameter itself is left unchanged.
    const int n = std::clamp(p.parameter, 0, 3);
    const cKickStringRow& row = k169[n];
    const int button = own_moves::kFootButton;
    // The motion step of the kick and the follow-up.
    auto kickStep = [&](const own_moves::cStepGo& go) {
        // The motion advances first, so the window tests below see this frame's state. The result
        // is kept because the end of the motion both opens the loop test and, if that fails,
        // forces the recovery.
        const bool ended = p.UpdateActionMotion() != 0;
        DampGround(p);
        DetectHold(p, button);
        if (ended || A(p, 4) || A(p, 6)) {
            // While window 4 or 6 is open the loop test is asked again on each frame, so a hold
            // that becomes due late in the window still counts. Only the end of the motion turns a
            // refusal into the recovery.
            if (LoopDue(p, button)) {
                go(2);
                return;
            }
            if (ended) {
                go(4);
                return;
            }
        }
        // Reached only when the step has not changed. While the button counts as held, the slot
        // aims are updated with type 4 and the gun timer is kept up, so the pose is ready if the
        // loop follows.
        if (p.attackHold != 0) {
            p.UpdateSlotAims(4, 0, 1.0f);
            p.HoldGunTimer();
        }
    };
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            AttackStart(p, row.kick);
            if (n == 0)
                p.accessoryActionWindow = 5.0f;
            go(1);
            // Both words must be set here, because step 4 and step 3 read them without knowing
            // which path led there.
            SetInt(p, kKickRecoveryTypes, 1);
            SetInt(p, kKickFollowLatch, 0);
            return eFrame::kOn;
        case 1:
        case 7:
            kickStep(go);
            return eFrame::kOn;
        case 2:
            NoteLoop(p);
            // The loop starts with a blend of 0, so the pose switches at once, unlike the
            // recovery, which blends over kRecoveryBlend frames.
            Play(p, row.loopPack, row.loop, 0.0f);
            if (n == 2)
                LoopEffect(p);
            FootTypes(p, row.loopTypes);
            // A recovery that follows a loop leaves the foot types as the loop set them. Step 6
            // puts the flag back to 1 for the follow-up kick.
            SetInt(p, kKickRecoveryTypes, 0);
            SetFloat(p, kKickHoldTime, kHoldWindow);
            // Without a shooting foot code the loop motion still plays, but no slot aim is
            // started. With one, row 2 starts slot 3 after 15 frames and slot 2 after 30, then
            // marks all the slots as used, the hand slots included.
            if (FootShoots(p)) {
                for (int i = 0; i < 2; ++i)
                    if (row.aimSlots[i] != kNone)
                        Aim(p, row.aimSlots[i], row.aimDelays[i]);
                if (n == 2)
                    for (int s = 0; s < pl0000::kAimSlots; ++s)
                        p.MarkSlotAimUsed(s);
            }
            // Clears what is left of the kick's lunge, so Tail doesn't carry it on into the loop.
            SetVec(p);
            go(3);
            p.attackHold = 1;
            return eFrame::kOn;
        case 3: {
            p.frame.recoveryFrame = 1;
            // The test also protects the shift: kNone is -1, and shifting by a negative count is
            // undefined in C++.
            if (row.target != kNone)
                Targets(p, 1u << row.target);
            Fire(p, 0);
            DampGround(p);
            // Releasing the button drops the remaining hold time to 0 at once. While it counts,
            // the 60 set in step 2 runs down by the time scale, so at scale 1 a full hold lasts 60
            // frames.
            if (!DetectLoopHold(p, button))
                SetFloat(p, kKickHoldTime, 0.0f);
            CountDown(p, kKickHoldTime);
            const bool ended = p.UpdateActionMotion() != 0;
            // The windows only let the follow-up start early, while the recovery also needs the
            // motion's end and no hold time left. Released on frame 10, for example, the loop
            // still plays on until the motion next reports its end.
            if (ended || A(p, 4) || A(p, 6) || A(p, 19)) {
                // The latch is set before the step changes, so when step 7 leads back into the
                // loop this branch is closed and only the recovery remains.
                if (n <= 1 && p.attackHold != 0 && Int(p, kKickFollowLatch) == 0) {
                    SetInt(p, kKickFollowLatch, 1);
                    go(6);
                } else if (ended && Float(p, kKickHoldTime) <= 0.0f) {
                    go(4);
                }
            }
            return eFrame::kOn;
        }
        case 4:
            Play(p, row.recoveryPack, row.recovery, kRecoveryBlend);
            if (Int(p, kKickRecoveryTypes) == 1)
                FootTypes(p, row.recoveryTypes);
            SetVec(p);
            go(5);
            return eFrame::kOn;
        case 5:
            return RecoveryEnd(p);
        case 6:
            p.mPauseWindowAlt = 1;
            // AttackStart clears the slot aims, so the follow-up's own aim must come after it.
            // Passing true marks a hold follow-up, which is not counted as a new attack.
            AttackStart(p, row.follow, true);
            if (row.followSlot != kNone)
                Aim(p, row.followSlot, 40.0f);
            // Step 7 shares its code with step 1, so the follow-up has the same loop test, hold
            // handling and recovery exit as the first kick.
            go(7);
            SetInt(p, kKickRecoveryTypes, 1);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    // On kLeft the action is over for this player, so the lunge, tail and prop windows below must
    // not run on it.
    if (f == eFrame::kLeft)
        return;
    // Comes after the steps and before Tail: a SetVec in this frame's step would otherwise wipe
    // the lunge, and Tail is what uses it.
    if (B(p, 0))
        p.actionWork.SetFloat(actVec + 2, kKickLunge);
    cTail t;
    t.foot = true;
    Tail(p, t);
    // Row 3 can spawn its prop twice, in window 25 without the gate and in window 26 with it. The
    // other rows have the single gated window 25.
    if (n == 3) {
        PropWindow(p, 25, 53, false);
        PropWindow(p, 26, 53, true);
    } else {
        PropWindow(p, 25, 53, true);
    }
}

// ---- the kick loop (173, 175-180)

namespace {

enum class eKickFx : std::uint8_t { kTriple, kPlayerThenPair, kFootPairOnly, kAlt };
// Picks the offset mode of the companion part and the effect: kNear2 gives mode 2 and effect 183,
// kNear0 gives mode 0 and effect 184.
enum class eExtras : std::uint8_t { kNone, kNear2, kNear0 };
enum class eDamp : std::uint8_t { kGround, kLow, kHover };
// kSpawn asks PropConditionMet before spawning, while kTry calls TrySpecialPropAttack without that
// test here.
enum class eProp : std::uint8_t { kNone, kSpawn, kTry };

// One slot aim of a loop row. The default slot is kNone and StartAims skips it, so a row may list
// fewer than three aims and leave the rest empty. Delays are in frames, and yaw and pitch are
// offsets in radians.
struct cAim {
    std::int8_t slot = kNone;
    float delay = 0.0f;
    bool marked = false;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// All that sets one kick loop member apart, so that ExecKickLoop can hold a single step machine.
// Zero means "leave alone" for rise, shotLift, hitLift and companionDelay, and kNone does so for
// types and blendSlot. The rows are filled by position, so a new field must go into each of them
// at the same place.
struct cKickLoopRow {
    const char* pack;
    std::int16_t kick;
    std::int8_t seq;
    float blend;
    eKickFx fx;
    std::int16_t effect;
    std::int16_t kickTypes;
    float faceTimer;
    float companionDelay;
    eExtras extras;
    bool companionRequest;
    float rise;
    cAim firstAims[3];
    std::int16_t loop;
    std::int16_t loopTypes;
    cAim loopAims[3];
    // Bit n stands for slot n. These slots are pointed at the attack target and those of
    // rearTargets at the rear target, so 0xb means slots 0, 1 and 3.
    unsigned targets;
    unsigned rearTargets;
    bool loopPause;   // pauseComboWindow 0 at the loop start
    bool loopBehind;  // FindTargetBehind at the loop start
    const char* recoveryPack;
    std::int16_t recovery;
    std::int16_t recoveryTypes;
    bool recoveryHandType;  // the recovery's type goes to the first hand object
    // A value of 0 also removes the blend of the recovery in step 4, so it governs both changes of
    // motion.
    float loopBlend;
    eDamp damp;
    float shotLift;
    std::int8_t blendSlot;
    float blendFrames;
    eProp prop;
    std::int8_t propKind;
    bool hitEffect;
    // Read only inside the hitEffect branch, so a lift on a row without hitEffect would do
    // nothing.
    float hitLift;
    bool lunge;  // B0 lunges, facing from step 2
    bool alwaysFall;
};

constexpr float FootLoopDelay(bool shoots) { return shoots ? 10.0f : 4.0f; }

// Hand-code-dependent delays are filled in by LoopAimsOf.
const cKickLoopRow k173[2] = {
    {kFootPack, 0x3b0, 0, 6.0f, eKickFx::kTriple, 50, 46, 10.0f, 30.0f, eExtras::kNone, false, 0.0f, {},
     0x3b2, 48, {{2, 5.0f}}, 0x4, 0, false, false, kFootPack, 0x3b1, 47, false, kLoopBlend, eDamp::kGround, 0.0f, 2,
     6.0f, eProp::kNone, 0, false, 0.0f, true, false},
    {kAltPack, 0x49c, 0, 6.0f, eKickFx::kAlt, 49, 46, 10.0f, 30.0f, eExtras::kNone, false, 0.0f, {},
     0x4ab, 50, {{3, 5.0f}}, 0x8, 0, false, false, kAltPack, 0x49d, 26, true, kLoopBlend, eDamp::kGround, 0.0f, 2,
     6.0f, eProp::kNone, 0, false, 0.0f, true, false},
};
const cKickLoopRow k175{kOwnPack, 0x11e, 1, 3.0f, eKickFx::kPlayerThenPair, 52, 51, 30.0f, 40.0f, eExtras::kNone,
                        false, 0.0f, {}, 0x3b5, 53, {{2, 4.0f, true}}, 0, 0, false, false, kOwnPack, 0x21a, 52, false,
                        kLoopBlend, eDamp::kGround, 0.0f, 3, 6.0f, eProp::kSpawn, 17, true, 0.0f, false, false};
// The one row that uses all three vertical pushes: 0.06 at the start, 0.24 on each shot of the
// loop and 0.12 on a hit.
const cKickLoopRow k176{kOwnPack, 0x13c, 1, 3.0f, eKickFx::kFootPairOnly, 77, kNone, 30.0f, 0.0f, eExtras::kNone,
                        false, 0.06f, {{3, 45.0f, true}}, 0x39c, 29, {{3, 4.0f, true}}, 0, 0, true, false, kOwnPack,
                        0x13d, kNone, false, kLoopBlend, eDamp::kLow, 0.24f, 3, 0.0f, eProp::kSpawn, 17, true, 0.12f,
                        false, true};
// The first aims are three frames apart, at 35, 38 and 41. AimDelay replaces the two hand delays
// when the hand code doesn't shoot.
const cKickLoopRow k177{kOwnPack, 0x1c8, 0, 3.0f, eKickFx::kPlayerThenPair, 53, kNone, 30.0f, 0.0f, eExtras::kNear2,
                        true, 0.0f, {{3, 35.0f, true}, {0, 38.0f, true}, {1, 41.0f, true}}, 0x3b6, 55,
                        {{3, 4.0f, true}}, 0, 0, false, false, kOwnPack, 0x1c9, kNone, false, kLoopBlend,
                        eDamp::kGround, 0.0f, 3, 6.0f, eProp::kTry, 11, true, 0.0f, false, false};
const cKickLoopRow k178{kOwnPack, 0x11b, 0, 6.0f, eKickFx::kPlayerThenPair, 54, kNone, 10.0f, 0.0f, eExtras::kNear0,
                        true, 0.0f, {}, 0x3b7, 56, {{3, 4.0f}}, 0x8, 0, false, false, kOwnPack, 0x11c, kNone, false,
                        kLoopBlend, eDamp::kGround, 0.0f, 3, 0.0f, eProp::kTry, 6, false, 0.0f, true, false};
// The middle row splits its targets: 0x6 sends slots 1 and 2 to the attack target and 0x1 sends
// slot 0 to the rear one. Its slot 0 offsets are about -158 degrees of yaw and -12 of pitch, which
// turn that hand backwards.
const cKickLoopRow k179[3] = {
    {kOwnPack, 0x1c4, 1, 3.0f, eKickFx::kTriple, 55, 57, 30.0f, 40.0f, eExtras::kNone, false, 0.0f, {}, 0x3b8, 58,
     {{3, 10.0f}, {0, 4.0f}, {1, 8.0f}}, 0xb, 0, true, true, kOwnPack, 0x21c, kNone, false, kLoopBlend,
     eDamp::kGround, 0.0f, kNone, 0.0f, eProp::kNone, 0, true, 0.0f, false, false},
    {kOwnPack, 0x1c5, 1, 3.0f, eKickFx::kTriple, 56, 59, 30.0f, 40.0f, eExtras::kNone, false, 0.0f, {}, 0x3b9, 60,
     {{2, 10.0f}, {0, 4.0f, false, -2.7576201f, -0.20943952f}, {1, 8.0f}}, 0x6, 0x1, true, true, kOwnPack, 0x21e,
     kNone, false, kLoopBlend, eDamp::kGround, 0.0f, kNone, 0.0f, eProp::kNone, 0, true, 0.0f, false, false},
    {kOwnPack, 0x1f0, 1, 3.0f, eKickFx::kTriple, 57, kNone, 30.0f, 0.0f, eExtras::kNear0, true, 0.0f, {}, 0x3ba, 61,
     {{3, 10.0f}, {0, 4.0f}, {1, 8.0f}}, 0xb, 0, true, true, kOwnPack, 0x1f1, kNone, false, kLoopBlend,
     eDamp::kGround, 0.0f, kNone, 0.0f, eProp::kTry, 8, true, 0.0f, false, false},
};
// The loop delays of 10 written here are not used as they stand, because AimDelay answers for this
// action from the foot code alone.
const cKickLoopRow k180[3] = {
    {kOwnPack, 0x1d5, 1, 3.0f, eKickFx::kFootPairOnly, 74, 62, 30.0f, 40.0f, eExtras::kNone, false, 0.0f, {}, 0x39d,
     63, {{2, 10.0f}}, 0x4, 0, true, false, kOwnPack, 0x1d6, kNone, false, 0.0f, eDamp::kHover, 0.0f, 2, 0.0f,
     eProp::kNone, 0, true, 0.0f, false, true},
    {kOwnPack, 0x1d7, 1, 3.0f, eKickFx::kFootPairOnly, 75, 64, 30.0f, 40.0f, eExtras::kNone, false, 0.0f, {}, 0x39e,
     65, {{3, 10.0f}}, 0x8, 0, true, false, kOwnPack, 0x1d8, kNone, false, 0.0f, eDamp::kHover, 0.0f, 3, 0.0f,
     eProp::kNone, 0, true, 0.0f, false, true},
    {kOwnPack, 0x1d9, 1, 3.0f, eKickFx::kFootPairOnly, 76, 66, 30.0f, 0.0f, eExtras::kNear0, true, 0.0f, {}, 0x39f,
     67, {{3, 10.0f}}, 0x8, 0, true, false, kOwnPack, 0x1da, kNone, false, 0.0f, eDamp::kHover, 0.0f, 3, 0.0f,
     eProp::kTry, 8, true, 0.0f, false, true},
};

bool HandShoots(const pl0000& p)
{
    const int c = p.HandCode();
    return c == 1 || c == 7 || c == 13 || c == 15;
}

// Maps the running action and parameter to its row. The parameter of 173 has to be settled first,
// which ExecKickLoop does in step 0. An action not listed gets a row of 180, so a new member needs
// its own case.
const cKickLoopRow& LoopRowOf(const pl0000& p)
{
    switch (p.action) {
    case GunHandKick: return k173[p.parameter == 1 ? 1 : 0];
    case GunDoubleHandKick: return k175;
    case AirGunDoubleHandKick: return k176;
    case GunDoubleHandDoubleKick: return k177;
    case GunDoubleHandTripleKick: return k178;
    case GunTripleHandKicks: return k179[std::clamp(p.parameter, 0, 2)];
    default: return k180[std::clamp(p.parameter, 0, 2)];
    }
}

// The delays that depend on the weapon codes.
float AimDelay(const pl0000& p, const cAim& a, bool first)
{
    // Only the hand slots of 177's first aims depend on the hand code: 38 and 41 frames from the
    // row when it shoots, otherwise 8 and 12. Its foot slot keeps the row's 35.
    if (p.action == GunDoubleHandDoubleKick && first && a.slot < 2)
        return HandShoots(p) ? a.delay : (a.slot == 0 ? 8.0f : 12.0f);
    if (p.action == GunTripleHandKicks && !first) {
        if (a.slot >= 2)
            return FootLoopDelay(FootShoots(p));
        // Codes 1 and 13 start the hands later, at 15 and 19 frames. Other codes fall through to
        // the row's own delays of 4 and 8.
        const int c = p.HandCode();
        if (c == 1 || c == 13)
            return a.slot == 0 ? 15.0f : 19.0f;
    }
    if (p.action == AirGunTripleHandKicks && !first) {
        const int c = p.FootCode();
        return c == 1 || c == 13 ? 10.0f : 4.0f;
    }
    return a.delay;
}

void StartAims(pl0000& p, const cAim (&aims)[3], bool first)
{
    for (const cAim& a : aims) {
        if (a.slot == kNone)
            continue;
        // A copy, so the fallback below changes only the slot that is started. AimDelay still gets
        // the row's entry, and the delay therefore stays that of the listed slot.
        int slot = a.slot;
        // 175's loop slot falls back to the other foot without the shooting codes.
        if (p.action == GunDoubleHandKick && !first && !FootShoots(p))
            slot = 3;
        // 173's loop aims only with the shooting foot codes.
        if (p.action == GunHandKick && !first && !FootShoots(p))
            continue;
        p.StartSlotAim(slot, AimDelay(p, a, first), a.yaw, a.pitch, kYawLimit, kPitchLimit);
        if (a.marked)
            p.MarkSlotAimUsed(slot);
    }
}

void KickEffect(pl0000& p, const cKickLoopRow& r)
{
    switch (r.fx) {
    case eKickFx::kTriple: EffectTriple(p, kFootBank, r.effect); return;
    case eKickFx::kPlayerThenPair: EffectPlayerThenPair(p, kFootBank, r.effect); return;
    case eKickFx::kFootPairOnly: EffectFootPairOnly(p, r.effect); return;
    case eKickFx::kAlt:
        // The alternate effect hangs on the weapon in slot 0, so without that weapon neither its
        // motion nor either half of the effect is played.
        if (cPlayerWeapon* w = p.SlotWeapon(0)) {
            w->SetMotion(25);
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], kAltBank, r.effect, 0, &p.timeScaleHandle, &p, -1,
                                              nullptr, 0);
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], kAltBank, r.effect, 3, &p.timeScaleHandle, w, -1,
                                              nullptr, 0);
        }
        return;
    }
}

void Extras(pl0000& p, eExtras e)
{
    if (e == eExtras::kNone)
        return;
    if (p.mCompanionPart != nullptr)
        SetFollowOffset(p.mCompanionPart, kFollowOffset, e == eExtras::kNear2 ? 2 : 0);
    if (e == eExtras::kNear2) {
        // Effect 183 sits on the player alone and plays with or without a companion part. Effect
        // 184 has a second half on that part, so it needs one.
        EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, 183, &p.timeScaleHandle, &p, -1, nullptr, 0);
    } else if (p.mCompanionPart != nullptr) {
        EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, 184, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
        EspManager::CallEffectOnHandleSub(&p.espHandle[0], kOwnBank, 184, 1, &p.timeScaleHandle, p.mCompanionPart,
                                          -1, nullptr, 0);
    }
    p.NoteNearTarget();
}

void DampRow(pl0000& p, eDamp d)
{
    switch (d) {
    case eDamp::kGround: DampGround(p); return;
    case eDamp::kLow: p.AirDampVelocity(p.mAttackTarget, -5.0f * p.mGravity, 0); return;
    case eDamp::kHover: DampHover(p); return;
    }
}

} // namespace

// Runs the shared kick loop. Step 0 starts the kick from the row, 1 plays it and tests the hold, 2
// and 3 run the shot loop, and 4 and 5 the recovery. A kick whose motion ends without a loop goes
// straight from 1 to 4. Unlike the kick string, the loop ends on a timer and not with its motion.
// After the steps come facing, lunge, hit reaction, tail and props.
void ExecKickLoop(pl0000& p)
{
    // Must precede the row lookup, since LoopRowOf reads this parameter. It is decided in step 0
    // only, so the kick, loop and recovery come from the same row even if the hand state changes
    // on the way.
    if (p.action == GunHandKick && p.step == 0)
        p.parameter = p.HandCode() == kAltHandCode && !kick8::AttachmentCreated(p) ? 1 : 0;
    Prologue(p);
    const cKickLoopRow& r = LoopRowOf(p);
    const int button = own_moves::kFootButton;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            // The blow keeps effect at kNone because KickEffect, called after AttackStart, plays
            // the row's effect in one of four patterns.
            cBlow b;
            b.pack = r.pack;
            b.motion = r.kick;
            b.seq = r.seq;
            b.blend = r.blend;
            b.types = r.kickTypes;
            b.foot = true;
            b.faceTimer = r.faceTimer;
            AttackStart(p, b);
            KickEffect(p, r);
            Extras(p, r.extras);
            if (r.rise != 0.0f)
                p.mVelocity.y = r.rise;
            // Follows AttackStart, which clears the slot aims and would otherwise remove these
            // again.
            StartAims(p, r.firstAims, true);
            SetFloat(p, kKickCompanionTime, r.companionDelay);
            go(1);
            return eFrame::kOn;
        }
        case 1: {
            // CountDown changes the timer, so it stands last, behind the test for a positive
            // value. With a delay of 40 at scale 1 it answers true on the 40th frame, and from
            // then on the positive test fails, so the companion is latched once.
            if (r.companionDelay > 0.0f && Float(p, kKickCompanionTime) > 0.0f && CountDown(p, kKickCompanionTime))
                kick8::LatchCompanion(p);
            if (r.companionRequest)
                p.frame.companionJoin = 1;  // companionAttackRequest
            // 180 has its vertical speed zeroed on each frame of the kick, before the motion and
            // the hover damping act on it.
            if (p.action == AirGunTripleHandKicks)
                p.mVelocity.y = 0.0f;
            const bool ended = p.UpdateActionMotion() != 0;
            DampRow(p, r.damp);
            DetectHold(p, button);
            if (ended || A(p, 4) || A(p, 6)) {
                if (LoopDue(p, button)) {
                    go(2);
                    return eFrame::kOn;
                }
                if (ended) {
                    go(4);
                    return eFrame::kOn;
                }
            }
            if (p.attackHold != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            return eFrame::kOn;
        }
        case 2:
            NoteLoop(p);
            // The loop motion is taken from the foot pack for all rows, even the alternate one,
            // whose kick and recovery come from another pack.
            Play(p, kFootPack, r.loop, r.loopBlend, kNoSeq);
            FootTypes(p, r.loopTypes);
            // Two timers start at 60: the first decides how long the loop lasts, the second how
            // long it may fire.
            SetFloat(p, kKickHoldTime, kHoldWindow);
            SetFloat(p, kKickFireTime, kHoldWindow);
            // Drops aims left from the kick, such as those of 177, before the loop's own set is
            // started.
            p.ClearSlotAims();
            StartAims(p, r.loopAims, false);
            SetVec(p);
            p.attackHold = 1;
            if (r.loopPause)
                p.mPauseWindowAlt = 0;
            if (r.loopBehind)
                p.FindTargetBehind();
            go(3);
            return eFrame::kOn;
        case 3:
            p.frame.recoveryFrame = 1;
            p.UpdateActionMotion();
            // A release ends the loop through the timer: with 0 left, the test below goes to step
            // 4 in this same frame, unless the gun timer is still running.
            if (p.IsButtonDownUnlessPressed(button, own_moves::kHandButton) == 0) {
                p.attackHold = 0;
                SetFloat(p, kKickHoldTime, 0.0f);
            }
            // Comes after the release test so that it wins over it. It replaces whatever was left,
            // 50 or 0, with 1, so the loop lasts as long as the gun timer runs. At scale 1 the 1
            // becomes 0 in this frame, and the next frame without the timer leaves.
            if (p.mGunHoldTimer > 0.0f)
                SetFloat(p, kKickHoldTime, 1.0f);
            if (Float(p, kKickHoldTime) > 0.0f)
                SetFloat(p, kKickHoldTime, Float(p, kKickHoldTime) - p.timeScale);
            else
                p.step = 4;
            Targets(p, r.targets, r.rearTargets);
            // A shot from Fire holds the gun timer, which in turn holds the loop. Once the fire
            // time is spent Fire is no longer called, so its shots can't extend the loop further.
            if (Float(p, kKickFireTime) > 0.0f) {
                SetFloat(p, kKickFireTime, Float(p, kKickFireTime) - p.timeScale);
                if (Fire(p, 0) == 1 && r.shotLift != 0.0f)
                    p.mVelocity.y = r.shotLift;
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            if (p.IsSlotAimPending() != 0)
                p.frame.frameAimPending = 1;
            // The low damping of 176 applies to the kick only. In the loop it changes to the
            // ground form, while hover rows keep hovering.
            DampRow(p, r.damp == eDamp::kHover ? eDamp::kHover : eDamp::kGround);
            return eFrame::kOn;
        case 4:
            Play(p, r.recoveryPack, r.recovery, r.loopBlend == 0.0f ? 0.0f : kRecoveryBlend);
            // The alternate row plays its type on the weapon in slot 0, the same object that
            // KickEffect set moving at the start, and not on the feet.
            if (r.recoveryHandType) {
                if (cPlayerWeapon* w = p.SlotWeapon(0))
                    w->SetMotion(r.recoveryTypes);
            } else {
                FootTypes(p, r.recoveryTypes);
            }
            SetVec(p);
            go(5);
            return eFrame::kOn;
        case 5:
            return RecoveryEnd(p, r.alwaysFall);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Facing is done here and turned off in the tail, because the tail's own rule would face from
    // step 2 on for all rows. Rows without a lunge turn only while the face timer runs.
    if (p.attackFaceTimer > 0.0f || (r.lunge && p.step >= 2))
        own_moves::FaceAttackTarget(p);
    if (r.lunge && B(p, 0))
        p.actionWork.SetFloat(actVec + 2, kKickLunge);
    cTail t;
    t.face = false;
    t.lungeVec = r.lunge;
    t.foot = true;
    if (r.hitEffect && p.AnyAttackHit() != 0) {
        PlayerEffect(p, 63);
        if (r.hitLift != 0.0f)
            p.mVelocity.y = r.hitLift;
    }
    Tail(p, t);
    // Read after the steps, so it applies only while the kick itself is playing. A row with kNone,
    // such as those of 179, has no slot to blend.
    if (p.step == 1 && r.blendSlot != kNone)
        BlendFrames(p, r.blendSlot, r.blendFrames);
    if (A(p, 25)) {
        if (r.prop == eProp::kSpawn && p.PropConditionMet())
            p.SpawnSpecialProp(r.propKind);
        else if (r.prop == eProp::kTry)
            p.TrySpecialPropAttack(r.propKind);
    }
}

} // namespace gun7
