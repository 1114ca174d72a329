// The kicks of foot weapon code 8 (183, 187-194): one row per kick over
// one step machine (start, kick with its hold, recovery); the hold
// follow-up starts the kick flurry (186), or runs the flurry or the spin
// inside the action from step 4.

#include "player/action/kick8/Kick8Set.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/action/KickStep.h"
#include "weapon/cPlayerWeapon.h"

namespace kick8 {

namespace {

using own_moves::A;
using own_moves::eFrame;

// kRecovery: the follow-up point goes straight to the recovery (190's last kick).
enum class eFollow : std::uint8_t { kNone, kKickFlurry, kFlurry, kSpin, kRecovery };
// kSetUp and kFollow2 also call NoteNearTarget; kSetUpNoNote leaves that out. Companion acts on
// the value once, in step 0, separately from the counted companion delay.
enum class eCompanion : std::uint8_t { kNone, kSetUp, kSetUpNoNote, kFollow2 };
// How the companion delay counts: in step 1, every frame, twice in step 1.
enum class eDelay : std::uint8_t { kStep1, kAlways, kTwice };
// The codes whose guns wait longer: with or without code 9.
enum class eCodes : std::uint8_t { kWith9, kWithout9 };

// StartAim passes both limits with each aim it starts, so a change here reaches all the kicks that
// aim.
constexpr float kAimYawLimit = 1.2217305f;
constexpr float kAimPitchLimit = 1.0471976f;
constexpr std::uint32_t kAltBank = 0x30003;
constexpr int kAltEffect = 0x32;
constexpr int kAltKickMotion = 25;
constexpr int kAltRecoveryMotion = 26;
constexpr int kFollow188Effect = 0xb7;

// The slot defaults to kNone because 0 is a real slot: a row left unset in cKick::aims must be
// skipped, not aimed.
struct cAimRow {
    std::int8_t slot = kNone;
    std::int16_t gun = 0;    // delay with a gun code of the slot's side
    std::int16_t other = 0;
    bool marked = false;
};

// One row of the table. RunKick copies it each frame and passes the copy to the steps, so a row
// holds settings only; running state lives in the player and its work words.
struct cKick {
    int action;
    int parameter;  // kNone: every parameter
    // RunKick replaces this clip in its copy when 189 has a parameter of 5 or more.
    cClip kick;
    float blend;
    int pair;
    int ownEffect;
    float faceTimer;
    eCodes codes;
    // Ignored when aims193 is set, since Aims then starts its own three slots and returns.
    cAimRow aims[3];
    bool clearsAims;
    bool aims193;
    // Zero means that no delay is counted, whatever the delay mode says.
    float companionDelay;
    eDelay delay;
    eCompanion companion;
    bool requestInKick;
    eFollow follow;
    int followParameter;  // kNone: the kick's own
    cClip recovery;
    float recoveryBlend;
    int a25;
    bool a25Try;
    // Read only together with a25Try, because a spawn needs the prop condition in any case.
    bool a25Condition;
    bool cancelHold;
    float damp;
    bool dampByFall;  // 191: the fall factor x -5
    bool hang;        // 192: no vertical speed in the kick
    bool alwaysFall;
    float lift;
    float hitLift;
    bool hitEffect;
    bool faceFromRecovery;
    float lungeB0;
    // Handed to Prologue, where only a value above 0 turns the press buffers on; 188 sets 0.
    int buffers;
    bool keepHandAims;
    int accessoryWindow;
    bool holdAims;
    bool faceNeedsTarget;
};


// Value-initialises the row, so a field not set here is zero, false, the first enum value or its
// default initialiser. Fields where zero would carry a meaning, such as ownEffect, a25 and
// followParameter, therefore get kNone explicitly.
constexpr cKick Base(int action, int parameter, cClip kick, float blend, int pair, cClip recovery)
{
    cKick k{};
    k.action = action;
    k.parameter = parameter;
    k.kick = kick;
    k.blend = blend;
    k.pair = pair;
    k.ownEffect = kNone;
    k.faceTimer = 10.0f;
    k.codes = eCodes::kWithout9;
    k.follow = eFollow::kNone;
    k.followParameter = kNone;
    k.recovery = recovery;
    k.recoveryBlend = 5.0f;
    k.a25 = kNone;
    k.damp = -0.1f;
    k.buffers = 20;
    return k;
}

// The string kicks: the four foot kicks, the hand kicks, the flurry kicks.
constexpr cKick String(int action, int parameter, cClip kick, float blend, int pair, cClip recovery)
{
    // Builds on Base and presets the kick flurry as follow-up; a caller that wants another one
    // must overwrite it afterwards, as 189 does with kNone.
    cKick k = Base(action, parameter, kick, blend, pair, recovery);
    k.follow = eFollow::kKickFlurry;
    k.faceFromRecovery = true;
    k.lungeB0 = 0.5f;
    return k;
}

// The kicks that lead to spins.
constexpr cKick Spinner(int action, int parameter, int motion, int pair, cAimRow aim, int recovery)
{
    // The motion comes from kOwnPack and its sequence from kPack. The track depends on the
    // parameter: 188 passes kNone and gets track 1, while 190 and 192 pass 0 to 2 and get track 2.
    cKick k = Base(action, parameter, Own(motion, kPack, parameter == kNone ? 1 : 2), 3.0f, pair, Own(recovery));
    k.faceTimer = 30.0f;
    k.aims[0] = aim;
    k.clearsAims = true;
    k.follow = eFollow::kSpin;
    k.hitEffect = true;
    k.holdAims = true;
    k.companionDelay = 40.0f;
    k.a25 = 33;
    k.a25Condition = true;
    return k;
}

// The closing kick of a triple string: the set-up companion at once
// without its note, the request in the kick, the A25 props try 8.
constexpr void TripleClosing(cKick& k)
{
    // Must run after Spinner, whose delay of 40 it replaces. With 0 the countdown is skipped and
    // the companion is handled by the set-up in step 0 alone.
    k.companionDelay = 0.0f;
    k.companion = eCompanion::kSetUpNoNote;
    k.requestInKick = true;
    k.a25 = 8;
    k.a25Try = true;
    k.a25Condition = false;
}

struct cKicks {
    // Must match the rows the constructor adds: 4 for 183, 2 for 193, 3 each for 190 and 192, and
    // 1 each for 187, 188, 189, 191 and 194, which makes 17.
    static constexpr int kCount = 17;
    cKick rows[kCount];
    constexpr cKicks() : rows{}
    {
        int n = 0;
        constexpr int kPairs[4] = {10, 11, 12, 13};
        constexpr int kProps[4] = {33, 34, 33, 34};
        // Kick and recovery motions alternate in the pack: parameter 0 uses 0x110 and 0x111,
        // parameter 3 uses 0x116 and 0x117.
        for (int p = 0; p < 4; ++p) {
            cKick k = String(FootKickString, p, Own(0x110 + 2 * p), 6.0f, kPairs[p], Own(0x111 + 2 * p));
            k.a25 = kProps[p];
            k.accessoryWindow = p == 0 ? 5 : 0;
            rows[n++] = k;
        }
        {
            cKick k = Base(DoubleHandKick, kNone, Own(0x11e, kPack, 2), 3.0f, 0x2c, Own(0x21a));
            k.faceTimer = 30.0f;
            k.companionDelay = 40.0f;
            // With kAlways the 40 goes on counting after the kick step, through the recovery or
            // the flurry, because RunKick does the counting instead of step 1.
            k.delay = eDelay::kAlways;
            k.follow = eFollow::kFlurry;
            k.a25 = 17;
            k.cancelHold = true;
            k.hitEffect = true;
            k.keepHandAims = true;
            rows[n++] = k;
        }
        {
            cKick k = String(DoubleHandTripleKick, kNone, Own(0x11b, kPack, 1), 6.0f, 0x2e, Own(0x11c));
            k.ownEffect = 0x42;
            k.companion = eCompanion::kSetUp;
            k.requestInKick = true;
            // Undoes the follow-up preset by String, so this kick goes to its recovery when the
            // motion ends, even with the button held.
            k.follow = eFollow::kNone;
            k.a25 = 6;
            k.a25Try = true;
            k.cancelHold = true;
            rows[n++] = k;
        }
        {
            cKick k = Base(AirDoubleHandKick, kNone, Own(0x13c, kPack, 2), 3.0f, 0x40, Own(0x13d));
            k.faceTimer = 30.0f;
            k.lift = 0.06f;
            k.follow = eFollow::kFlurry;
            k.a25 = 17;
            k.cancelHold = true;
            // Makes Damp take its value from gravity, so the -0.1 set by Base is not used for this
            // row.
            k.dampByFall = true;
            k.alwaysFall = true;
            k.hitEffect = true;
            k.hitLift = 0.12f;
            k.keepHandAims = true;
            rows[n++] = k;
        }
        // Parameter 1 is the variant for hand code 9 without an attached copy; RunKick picks it in
        // step 0. It takes its clips from kAltPack and starts flurry parameter 0 instead of 4.
        for (int p = 0; p < 2; ++p) {
            cKick k = String(HandKick, p, p == 0 ? Own(0x1c0, kPack, 1) : cClip{kAltPack, 0x49c, nullptr, 1}, 6.0f,
                             p == 0 ? 0x2b : kNone, p == 0 ? Own(0x1c1) : cClip{kAltPack, 0x49d, nullptr, 0});
            k.clearsAims = true;
            k.aims193 = true;
            k.companionDelay = 30.0f;
            k.followParameter = p == 0 ? 4 : 0;
            k.a25 = 6;
            k.a25Try = true;
            k.a25Condition = true;
            rows[n++] = k;
        }
        {
            cKick k = String(PauseKick, kNone, Own(0x1c0, kOwnPack, 0), 6.0f, kNone, Own(0x1c1));
            k.ownEffect = 0x3d;
            k.clearsAims = true;
            k.aims193 = true;
            k.companion = eCompanion::kSetUp;
            k.companionDelay = 30.0f;
            // Two counts a frame use up the 30 in about half the frames that a single count would
            // need.
            k.delay = eDelay::kTwice;
            k.requestInKick = true;
            k.followParameter = 4;
            k.a25 = 7;
            k.a25Try = true;
            rows[n++] = k;
        }
        {
            // The aim delays depend on the weapon code of the slot's side. Slot 3 waits 35 with
            // foot code 1, 7, 13 or 15 and 4 with another; slots 0 and 1 test the hand code in the
            // same way.
            cKick k = Spinner(DoubleHandDoubleKick, kNone, 0x1c8, 0x2d, {3, 35, 4, true}, 0x1c9);
            k.aims[1] = {0, 38, 8, true};
            k.aims[2] = {1, 41, 12, true};
            k.companionDelay = 0.0f;
            k.companion = eCompanion::kFollow2;
            k.requestInKick = true;
            k.buffers = 0;
            k.keepHandAims = true;
            k.faceNeedsTarget = true;
            k.a25 = 11;
            k.a25Try = true;
            k.a25Condition = false;
            rows[n++] = k;
        }
        constexpr int k190Motion[3] = {0x1c4, 0x1c5, 0x1f0};
        constexpr int k190Pair[3] = {0x28, 0x29, 0x2a};
        constexpr int k190Slot[3] = {3, 2, 3};
        constexpr int k190Recovery[3] = {0x21c, 0x21e, 0x1f1};
        // Parameters 0 and 1 keep the spin set by Spinner. Parameter 2 closes the string, so its
        // follow-up cuts to the recovery and no spin is entered.
        for (int p = 0; p < 3; ++p) {
            cKick k = Spinner(TripleHandKick, p, k190Motion[p], k190Pair[p],
                              {static_cast<std::int8_t>(k190Slot[p]), 999, 1, true}, k190Recovery[p]);
            if (p == 2) {
                k.follow = eFollow::kRecovery;
                TripleClosing(k);
            }
            rows[n++] = k;
        }
        constexpr int k192Pair[3] = {0x3d, 0x3e, 0x3f};
        constexpr int k192Slot[3] = {2, 3, 3};
        constexpr int k192Delay[3] = {9995, 999, 999};
        for (int p = 0; p < 3; ++p) {
            // Kick and recovery motions step by two: parameter 0 has 0x1d5 and 0x1d6, parameter 2
            // has 0x1d9 and 0x1da. Unlike in 190, the last kick keeps its spin follow-up.
            cKick k = Spinner(AirTripleHandKick, p, 0x1d5 + 2 * p, k192Pair[p],
                              {static_cast<std::int8_t>(k192Slot[p]), static_cast<std::int16_t>(k192Delay[p]), 1, true},
                              0x1d6 + 2 * p);
            k.recoveryBlend = 0.0f;
            k.buffers = 10;
            // Zero damp together with hang is also what makes step 3 go on damping during the
            // recovery.
            k.damp = 0.0f;
            k.hang = true;
            k.alwaysFall = true;
            if (p == 2)
                TripleClosing(k);
            rows[n++] = k;
        }
    }
};

constexpr cKicks kKicks;
// The table is built at compile time. If fewer rows than kCount were added, the last one would
// keep action 0 and fail here; one row too many would write past the array, which a constant
// expression rejects.
static_assert(kKicks.rows[cKicks::kCount - 1].action == AirTripleHandKick);

// Returns the first match, so a kNone row answers for any parameter: 188 with 7 finds its row. 183
// with 4 matches nothing and gives null, which the caller must handle.
const cKick* KickOf(int action, int parameter)
{
    for (const cKick& k : kKicks.rows)
        if (k.action == action && (k.parameter == kNone || k.parameter == parameter))
            return &k;
    return nullptr;
}

// The flurries inside 187 and 191, the spins of 188, 190 and 192.
constexpr cFlurry k187Flurry{6,    Wp(0x3f3), {Wp(0x3f4), Wp(0x3f5), {}, {}}, 2, 0x1b, true, Wp(0x3f6), -0.1f, 17,
                             false, true, false};
constexpr cFlurry k191Flurry{6,     Wp(0x3d7), {Wp(0x3d8), Wp(0x3d9), Wp(0x3da), Wp(0x3db)}, 4, 0x14, false,
                             Wp(0x3dc), 0.0f, 17, false, true, true};
constexpr cSpin k188Spin{Wp(0x3f7), Wp(0x3f9), 0x1c, Wp(0x3fa), -0.1f, true, false};
constexpr cSpin k190Spins[2] = {{Wp(0x3fb), Wp(0x3fc), 0x1d, Wp(0x3fd), -0.1f, false, false},
                                {Wp(0x3fe), Wp(0x3ff), 0x1e, Own(0x21e, kOwnPack, 0), -0.1f, false, false}};
constexpr cSpin k192Spins[3] = {{Wp(0x3dd), Wp(0x3de), 0x15, Own(0x1d6, kOwnPack, 0), 0.0f, false, true},
                                {Wp(0x3df), Wp(0x450), 0x15, Own(0x1d8, kOwnPack, 0), 0.0f, false, true},
                                {Wp(0x3dd), Wp(0x3de), 0x15, Own(0x1d6, kOwnPack, 0), 0.0f, false, true}};

// Chosen by action first, then parameter. An out-of-range parameter falls back to the first spin,
// which keeps the array index valid.
const cSpin& SpinOf(const pl0000& p)
{
    if (p.action == TripleHandKick)
        return k190Spins[p.parameter == 1 ? 1 : 0];
    if (p.action == AirTripleHandKick)
        return k192Spins[p.parameter >= 0 && p.parameter <= 2 ? p.parameter : 0];
    return k188Spin;
}

// kWithout9 is the short list 1, 7, 13 and 15; kWith9 leaves the decision to IsHoldFireCode.
bool InCodes(int code, eCodes codes)
{
    return codes == eCodes::kWith9 ? own_moves::IsHoldFireCode(code) : code == 1 || code == 7 || code == 13 || code == 15;
}

void StartAim(pl0000& p, int slot, int delay)
{
    p.StartSlotAim(slot, static_cast<float>(delay), 0.0f, 0.0f, kAimYawLimit, kAimPitchLimit);
}

// Clearing comes first so that it cannot remove the aims started below it.
void Aims(pl0000& p, const cKick& k)
{
    if (k.clearsAims)
        p.ClearSlotAims();
    if (k.aims193) {
        // Tests the hand code and not the parameter. With code 9 and the attached copy already
        // created the parameter is 0, yet slot 3 is still the one aimed.
        const bool alt = p.action == HandKick && p.HandCode() == kAltHandCode;
        StartAim(p, alt ? 3 : 2, InCodes(p.FootCode(), eCodes::kWith9) ? 40 : 30);
        StartAim(p, 0, 38);
        StartAim(p, 1, InCodes(p.HandCode(), eCodes::kWith9) ? 30 : 34);
        return;
    }
    for (const cAimRow& a : k.aims) {
        if (a.slot == kNone)
            continue;
        // Slots 0 and 1 belong to the hand weapon, slots 2 and up to the foot weapon.
        const int code = a.slot >= 2 ? p.FootCode() : p.HandCode();
        StartAim(p, a.slot, InCodes(code, k.codes) ? a.gun : a.other);
        if (a.marked)
            p.MarkSlotAimUsed(a.slot);
    }
}

void OwnEffect(pl0000& p, int effect)
{
    if (effect != kNone)
        EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

void Companion(pl0000& p, eCompanion c)
{
    switch (c) {
    case eCompanion::kNone: return;
    case eCompanion::kSetUp:
        CompanionSetUp(p);
        p.NoteNearTarget();
        return;
    case eCompanion::kSetUpNoNote: CompanionSetUp(p); return;
    case eCompanion::kFollow2:
        // Only the follow offset needs the companion part; the effect and the target note happen
        // without one.
        if (p.mCompanionPart != nullptr)
            SetFollowOffset(p.mCompanionPart, 60.0f, 2);
        OwnEffect(p, kFollow188Effect);
        p.NoteNearTarget();
        return;
    }
}

// Runs once, in step 0, and resets what the later steps count on: the hold, its time, the face
// timer and the companion delay. Without that, values left by the previous action would leak into
// this kick.
void StartKick(pl0000& p, const cKick& k)
{
    kick_step::BeginKick(p, 0);
    const bool alt = p.action == HandKick && p.parameter == 1;
    PlayClip(p, k.kick, k.blend);
    FootPair(p, &p.espHandle[0], k.pair);
    if (alt)
        if (cPlayerWeapon* hand = p.SlotWeapon(0)) {
            // The hand weapon plays its own motion alongside the player's, so both the motion and
            // the effects are skipped when slot 0 is empty. Step 2 moves the weapon on to its
            // recovery motion.
            hand->SetMotion(kAltKickMotion);
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], kAltBank, kAltEffect, 0, &p.timeScaleHandle, &p, -1,
                                              nullptr, 0);
            EspManager::CallEffectOnHandleSub(&p.espHandle[0], kAltBank, kAltEffect, 3, &p.timeScaleHandle, hand, -1,
                                              nullptr, 0);
        }
    OwnEffect(p, k.ownEffect);
    ResetVec(p);
    // Step 1 updates the slot aims of a holdAims row whenever this is nonzero, so a hold left over
    // would count as one made in this kick.
    p.attackHold = 0;
    p.actionWork.SetFloat(kHoldTime, 0.0f);
    p.attackFaceTimer = k.faceTimer;
    kick_step::Discharge(p);
    p.kick8.autoInputBlocked = 0;
    Aims(p, k);
    p.actionWork.SetFloat(kCompanion, k.companionDelay);
    Companion(p, k.companion);
    // Sets the upward speed rather than adding to it; a row without lift leaves the current
    // vertical speed alone.
    if (k.lift != 0.0f)
        p.mVelocity.y = k.lift;
    // A row with 0 leaves a window that is already open as it is, instead of closing it.
    if (k.accessoryWindow > 0)
        p.kick8.accessoryActionWindow = k.accessoryWindow;
    p.kick8.specialPropTimer = 10.0f;
    p.kick8.specialPropCount = 0;
}

void RunCompanionDelay(pl0000& p, const cKick& k)
{
    // Tests the row's starting value, not the running count, so rows without a delay never touch
    // the work word here.
    if (k.companionDelay <= 0.0f)
        return;
    if (k.delay == eDelay::kTwice) {
        // Counted twice a frame: the first run-out flags the weapon use, a
        // second one in a later frame latches the companion's attack.
        if (CountCompanion(p)) {
            p.FlagCompanionWeaponUse(0);
            return;
        }
    }
    if (CountCompanion(p))
        LatchCompanion(p);
}

// The flurry kick replaces the whole action, while the other follow-ups only change the step. 183
// hands its own parameter to 186, so its third kick starts flurry parameter 2; 193 and 194 name
// theirs in the row.
void Follow(pl0000& p, const cKick& k, const own_moves::cStepGo& go)
{
    switch (k.follow) {
    case eFollow::kKickFlurry:
        p.SetPlayerAction(pl0000::kModeNormal, KickFlurry, 0, k.followParameter != kNone ? k.followParameter : p.parameter);
        return;
    case eFollow::kFlurry:
    case eFollow::kSpin: go(4); return;
    case eFollow::kRecovery: go(2); return;
    case eFollow::kNone: return;
    }
}

void Damp(pl0000& p, const cKick& k)
{
    // The factor of -5 turns a downward, negative gravity into a positive value: -0.02 would give
    // 0.1.
    p.AirDampVelocity(p.mAttackTarget, k.dampByFall ? p.mGravity * -5.0f : k.damp, 0);
}

// Steps 0 to 3 are the kick itself; from step 4 on the flurry or the spin owns the numbering.
// Returns kLeft once the action has been replaced or ended, and the caller must then stop working
// on the old kick.
eFrame KickSteps(pl0000& p, const cKick& k, const own_moves::cStepGo& go)
{
    switch (p.step) {
    case 0:
        StartKick(p, k);
        go(1);
        return eFrame::kOn;
    case 1: {
        const bool ended = p.UpdateActionMotion() != 0;
        Damp(p, k);
        // Comes after the damping so that the vertical speed ends at zero whatever Damp did to it.
        if (k.hang)
            p.mVelocity.y = 0.0f;
        CountFootHold(p, k.cancelHold);
        if (k.requestInKick)
            p.frame.companionJoin = 1;
        // kAlways rows are counted by RunKick in this same frame; counting here as well would
        // halve their delay.
        if (k.delay != eDelay::kAlways)
            RunCompanionDelay(p, k);
        if (k.holdAims && p.attackHold != 0) {
            p.UpdateSlotAims(4, 0, 1.0f);
            p.HoldGunTimer();
        }
        // Tested before the plain end of the motion, so on the last frame a held button wins over
        // the recovery.
        if (k.follow != eFollow::kNone && (ended || A(p, 4) || A(p, 6)) &&
            own_moves::HoldOrAuto(p, own_moves::kFootButton)) {
            Follow(p, k, go);
            return k.follow == eFollow::kKickFlurry ? eFrame::kLeft : eFrame::kOn;
        }
        if (ended)
            go(2);
        return eFrame::kOn;
    }
    case 2:
        PlayClip(p, k.recovery, k.recoveryBlend);
        if (p.action == HandKick && p.parameter == 1)
            if (cPlayerWeapon* hand = p.SlotWeapon(0))
                hand->SetMotion(kAltRecoveryMotion);
        ResetVec(p);
        go(3);
        return eFrame::kOn;
    case 3:
        p.frame.recoveryFrame = 1;
        // Of the rows in the table only those of 192 meet both conditions.
        if (k.damp == 0.0f && k.hang)
            Damp(p, k);
        return EndAtEnd(p, k.alwaysFall);
    default:
        // Reached from step 4 on. A row with neither loop has no such steps, so it starts the kick
        // again from step 0.
        if (k.follow == eFollow::kFlurry)
            return RunFlurry(p, p.action == DoubleHandKick ? k187Flurry : k191Flurry, go);
        if (k.follow == eFollow::kSpin)
            return RunSpin(p, SpinOf(p), go);
        go(0);
        return eFrame::kOn;
    }
}

void A25(pl0000& p, const cKick& k)
{
    if (k.a25 == kNone || !A(p, 25))
        return;
    // A spawn always needs the prop condition; a try only where the row says.
    if ((k.a25Condition || !k.a25Try) && !p.PropConditionMet())
        return;
    if (k.a25Try)
        p.TrySpecialPropAttack(k.a25);
    else
        p.SpawnSpecialProp(k.a25);
}

// The flurries' and the spins' timed props and companion requests.
void LoopProps(pl0000& p, const cKick& k)
{
    // Read after the steps have run. The ranges differ because the loops are numbered differently:
    // 187 spawns in steps 5 to 7 and 191 in 7 to 9, while 188 does so in 5 to 7 and the other
    // spins in 7 only.
    const int s = p.step;
    switch (k.follow) {
    case eFollow::kFlurry: {
        const bool air = p.action == AirDoubleHandKick;
        const cFlurry& f = air ? k191Flurry : k187Flurry;
        if (air ? s >= 7 && s <= 9 : s >= 5 && s <= 7)
            TimedProps(p, f.propKind);
        if (!air && (s == 5 || s == 7 || s == 9))
            p.frame.companionJoin = 1;
        return;
    }
    case eFollow::kSpin:
        if (p.action == DoubleHandDoubleKick ? s >= 5 && s <= 7 : s == 7)
            TimedProps(p, p.action == DoubleHandDoubleKick ? 25 : 33);
        return;
    default: return;
    }
}

void RunKick(pl0000& p)
{
    // The variant is fixed in step 0 alone. Choosing it again later could swap the row, and with
    // it the clips and follow-up, in the middle of a kick.
    if (p.action == HandKick && p.step == 0)
        p.parameter = p.HandCode() == kAltHandCode && !AttachmentCreated(p) ? 1 : 0;
    const cKick* row = KickOf(p.action, p.parameter);
    if (row == nullptr) {
        // An action and parameter without a row end the action at once, before any step runs.
        p.EndAction(1);
        return;
    }
    // A copy, because the table is constant and the kick clip may be replaced below.
    cKick k = *row;
    // 189 with a parameter of 5 or more kicks with its own motion.
    if (p.action == DoubleHandTripleKick && p.parameter >= 5)
        k.kick = {kPack, 0x3f8, nullptr, 0};
    Prologue(p, k.buffers);
    if (k.keepHandAims)
        p.frame.keepHandSlotAims = 1;
    if (p.action == TripleHandKick) {
        p.frame.attackFrameAlt = 1;
        if (p.parameter == 1)
            p.frame.markedMoveFrame = 1;
    }
    // Skipped in step 0, where StartKick has yet to write the delay into its work word.
    if (k.delay == eDelay::kAlways && p.step > 0)
        RunCompanionDelay(p, k);
    // After kLeft the player may already carry another action, so the tail and the props of this
    // row must not be applied to it.
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) { return KickSteps(p, k, go); }) == eFrame::kLeft)
        return;
    cTailRule tail;
    // Uses the step as it stands after this frame's steps, so facing without the timer starts with
    // the recovery and not during the kick.
    tail.faceAlways = k.faceFromRecovery && p.step > 1;
    tail.faceNeedsTarget = k.faceNeedsTarget;
    // In step 7 the spin turns the player itself, and facing the target would work against that
    // turn.
    tail.skipFace = k.follow == eFollow::kSpin && p.step == 7;
    tail.lungeB0 = k.lungeB0;
    tail.hitEffect = k.hitEffect;
    tail.hitLift = k.hitLift;
    Tail(p, tail);
    A25(p, k);
    LoopProps(p, k);
}

} // namespace

// Both entry points share one body, since the action number alone selects the row.
void ExecKickString(pl0000& p) { RunKick(p); }
void ExecSpinKick(pl0000& p) { RunKick(p); }

} // namespace kick8
