// The single hand hits (actions 57-63): the delayed second and fourth
// hits, the dash punch, the technique-6 move, the hit after hand and foot
// and the delayed third hit, each one row of the hand step machine.

#include "player/action/HandStep.h"

#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

namespace hand_step {

namespace {

using own_moves::kOwnBank;
// Holds the seven table rows for actions 57 to 63 and passes the row of the current action to
// hand_step::Run, which owns the steps. Run calls back into the hooks set here: the effect and
// onStart in the start step, inHit during the hit, onLeaveHit when the hit goes on, and eachFrame
// after the step code. The hooks keep no state of their own; they work on the player's actionWork,
// velocity, frame flags and effect handles. The rows are built once and are constant afterwards,
// so whatever differs from frame to frame has to be decided inside a hook.
constexpr int kNoOpMode = 6;
constexpr int kSubPlayer = 0, kSubSlot0 = 3, kSubSlot1 = 4;
constexpr float kAirRise = 0.12f;
constexpr float kHomingFrames = 15.0f;
constexpr float kHomingLimit = 0.17453292f;  // 10 degrees
constexpr float kPoseBlend = 6.0f;

// With slotB left at kNone the second shot is not armed. Only the first shot takes a pitch; the
// second one's is fixed at 0.
constexpr cShots Shots(int slotA, int delayA, float yawA = 0.0f, float pitchA = 0.0f, int slotB = kNone, int delayB = 0,
                       float yawB = 0.0f)
{
    cShots s;
    s.shot[0] = {static_cast<std::int8_t>(slotA), static_cast<std::int16_t>(delayA), yawA, pitchA};
    s.shot[1] = {static_cast<std::int8_t>(slotB), static_cast<std::int16_t>(delayB), yawB, 0.0f};
    return s;
}

cObj* HandObject(pl0000& p, int slot) { return own_moves::SlotObject(p, slot); }

bool Busy(cObj* o)
{
    // A null object, or one that is not a cPlayerWeapon, counts as not busy.
    auto* w = dynamic_cast<cPlayerWeapon*>(o);
    return w != nullptr && w->IsBusy() != 0;
}

// On the kill handle: sub 0 on the player, 3 and 4 on the hand weapon
// objects of slots 0 and 1 (each only when it exists).
void Subs(pl0000& p, std::uint32_t owner, int effect, bool slot1)
{
    EspHandle* h = &p.motionEffects.effectA;
    EspManager::CallEffectOnHandleSub(h, owner, effect, kSubPlayer, &p.timeScaleHandle, &p, -1, nullptr, 0);
    if (cObj* o = HandObject(p, 0))
        EspManager::CallEffectOnHandleSub(h, owner, effect, kSubSlot0, &p.timeScaleHandle, o, -1, nullptr, 0);
    if (slot1)
        if (cObj* o = HandObject(p, 1))
            EspManager::CallEffectOnHandleSub(h, owner, effect, kSubSlot1, &p.timeScaleHandle, o, -1, nullptr, 0);
}

void Own(pl0000& p, std::uint32_t owner, int effect)
{
    EspManager::CallEffectOnHandle(&p.motionEffects.effectA, owner, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

std::uint32_t Code3Bank(const pl0000& p) { return static_cast<std::uint32_t>(p.mHandWeaponEffectOwnerB); }

void Effect57(pl0000& p, bool grounded)
{
    // Codes 3 and 9 play nothing when slot 0 has no object, while 7 and 15 use the same number on
    // the ground and in the air and leave the object checks to Subs.
    const int code = p.HandCode();
    if (code == 3) {
        if (HandObject(p, 0) != nullptr)
            Subs(p, Code3Bank(p), grounded ? 35 : 36, false);
    } else if (code == 7 || code == 15) {
        Subs(p, 0x30004, 58, true);
    } else if (code == 9) {
        if (HandObject(p, 0) != nullptr)
            Subs(p, 0x30003, grounded ? 58 : 59, false);
    } else {
        const int effect = grounded ? 34 : 98;
        Own(p, kOwnBank, effect);
        EspManager::CallEffectNoOp(kOwnBank, effect, &p.timeScaleHandle, &p, kNoOpMode);
    }
}

void Effect58(pl0000& p, bool grounded)
{
    const int code = p.HandCode();
    // Added to the effect number, since most pairs are neighbours: code 7 plays 88 on the ground
    // and 89 in the air. The fallback pair, 220 and 222, is not, so it is spelled out.
    const int g = grounded ? 0 : 1;
    if (code == 3)
        Own(p, Code3Bank(p), 48 + g);
    else if (code == 7 || code == 15)
        Own(p, 0x30004, 88 + g);
    else if (code == 9)
        Own(p, 0x30003, 58 + g);
    else
        Own(p, kOwnBank, grounded ? 220 : 222);
    EspManager::CallEffectOnObject(kOwnBank, 181, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

void Effect59(pl0000& p, bool)
{
    // Goes on the effectC handle, the same one LeaveDash uses for the end effect, and not on
    // effectA like the other hits.
    EspManager::CallEffectOnHandle(&p.motionEffects.effectC, kOwnBank, 26, &p.timeScaleHandle, &p, -1, nullptr, 0);
    EspManager::CallEffectNoOp(kOwnBank, 26, &p.timeScaleHandle, &p, kNoOpMode);
}

void Effect60(pl0000& p, bool)
{
    const int code = p.HandCode();
    cObj* slot0 = HandObject(p, 0);
    if (code == 7 || code == 15) {
        if (slot0 != nullptr && HandObject(p, 1) != nullptr)
            Subs(p, 0x30004, 68, true);
    } else if (code == 9) {
        // Three cases for code 9: a free weapon gets the sub effects, a busy one falls back to the
        // common effect 76, and without an object nothing plays.
        if (slot0 != nullptr && !Busy(slot0))
            Subs(p, 0x30003, 60, false);
        else if (slot0 != nullptr)
            Own(p, kOwnBank, 76);
    } else if (code == 6 || code == 14) {
        Own(p, 0x30002, gGameProgress.weaponSets.GetActiveVariant(0) == 1 ? 105 : 149);
    } else {
        Own(p, kOwnBank, 76);
    }
}

void Effect61(pl0000& p, bool)
{
    if (p.HandCode() == 3) {
        if (HandObject(p, 0) != nullptr)
            Subs(p, Code3Bank(p), 34, false);
    } else {
        Own(p, 0x30080, 13);
    }
    EspManager::CallEffectOnObject(kOwnBank, 180, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

void Effect63(pl0000& p, bool)
{
    Own(p, kOwnBank, 221);
    // Rows 62 and 63 share this hook, so the part that belongs to 63 alone is chosen by the action
    // number; Start63 and JoinIn63 do the same.
    if (p.action == 63)
        EspManager::CallEffectOnObject(kOwnBank, 180, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

constexpr float kFollowTime = 60.0f;
constexpr int kPropWindow = 25;

// The companion part follows the hit (by the kind) and the near target is
// noted.
void CompanionStart(pl0000& p, int kind)
{
    if (p.companionPart != nullptr)
        SetFollowOffset(p.companionPart, kFollowTime, kind);
    // Noted even when there is no companion part to move.
    p.NoteNearTarget();
}

// The companion joins every frame of the hit.
void JoinInHit(pl0000& p)
{
    if (own_moves::CompanionJoins(p))
        p.frame.companionJoin = 1;
}


bool PropWindow(const pl0000& p) { return own_moves::A(p, kPropWindow); }

// 57 and 58: a second air move stops the fall (or the rise on the ground).
void StartDelayed(pl0000& p, const cHandHit&)
{
    // With a jump count of 0 the vertical speed is left as it is. Otherwise it is replaced, not
    // added to: 0 on the ground, 0.12 in the air.
    if (p.mJumpCount != 0)
        p.mVelocity.y = p.IsGrounded() != 0 ? 0.0f : kAirRise;
}

void Start58(pl0000& p, const cHandHit& row)
{
    // A row has one onStart pointer, so replacing the one copied from row 57 means calling its
    // work from here.
    StartDelayed(p, row);
    CompanionStart(p, 1);
}

void Start63(pl0000& p, const cHandHit&)
{
    if (p.action == 63)
        CompanionStart(p, 0);
}

// An open window of the hit's sequence puts the combo into its score mode.
void ScoreWindow(pl0000& p) { own_moves::ScoreOpenWindows(p, -1); }

void JoinIn58(pl0000& p)
{
    JoinInHit(p);
    ScoreWindow(p);
}

void JoinIn63(pl0000& p)
{
    if (p.action == 63)
        JoinInHit(p);
    ScoreWindow(p);
}

void JoinWhenPowered(pl0000& p)
{
    // Reads the choice stored at the start, so a gauge that changes during the hit does not switch
    // the companion on or off midway.
    if (p.actionWork.Int(kPowered) != 0)
        JoinInHit(p);
}

// 59 leaving its hit: the dash's end effect.
void LeaveDash(pl0000& p)
{
    EspManager::CallEffectOnHandle(&p.motionEffects.effectC, kOwnBank, 194, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

void StartDash(pl0000& p, const cHandHit&)
{
    // The lock target replaces the attack target outright, so without a lock the dash starts with
    // no target.
    p.mAttackTarget = p.mLockTarget;
    p.ResetCombo(0);
    p.mLastMoveIndex = p.IsGrounded() != 0 ? 5248 : 5274;
    cGameProgress::CountMoveUse(p.mLastMoveIndex);
    // kHoming and kPoseDelay are the same work word, 13. StartHit writes 1 there before it calls
    // onStart, so this 15 is what remains; written earlier, it would be lost.
    p.actionWork.SetFloat(kHoming, kHomingFrames);
    if (p.IsGrounded() == 0)
        p.mVelocity.y = kAirRise;
}

int MoveIndex60(const pl0000& p)
{
    const int code = p.HandCode();
    switch (code) {
    case 2:
    case 16: return 5302;
    case 3: return 5354;
    case 6:
    case 14: return gGameProgress.weaponSets.GetActiveVariant(0) == 1 ? 5458 : 5406;
    case 7:
    case 15: return 5510;
    case 9: {
        auto* w = const_cast<pl0000&>(p).mWeaponObj[gGameProgress.weaponSets.GetActiveSet()][0];
        // A busy weapon is counted under the default number, in line with Effect60, which then
        // plays the default effect.
        return Busy(w) ? 5250 : 5562;
    }
    case 18: return 5666;
    default: return 5250;
    }
}

// Needs both the gauge and a target; a full gauge with nothing to hit gives the plain version.
bool Powered(const pl0000& p) { return cGameProgress::IsGaugeAtLeast150() != 0 && p.mAttackTarget != nullptr; }

void StartTechnique6(pl0000& p, const cHandHit&)
{
    p.ResetCombo(0);
    p.mLastMoveIndex = MoveIndex60(p);
    cGameProgress::CountMoveUse(p.mLastMoveIndex);
    if (p.IsGrounded() == 0)
        p.mVelocity.y = kAirRise;
    const bool powered = Powered(p);
    // Stored for JoinWhenPowered, which runs in later frames.
    p.actionWork.SetInt(kPowered, powered ? 1 : 0);
    if (powered) {
        if (p.companionPart != nullptr)
            SetFollowOffset(p.companionPart, kFollowTime, 2);
        EspManager::CallEffectOnObject(kOwnBank, 183, &p.timeScaleHandle, &p, -1, nullptr, 0);
        p.NoteNearTarget();
    }
}

void StartAfterFoot(pl0000& p, const cHandHit&)
{
    for (int slot = 0; slot < 2; ++slot)
        if (cPlayerWeapon* w = p.SlotWeapon(slot))
            w->OnStringHit();
    CompanionStart(p, 0);
}

// 60 marks its slot-0 aim used: that shot flies straight.
void MarkStraight(pl0000& p, const cHandHit& row)
{
    StartTechnique6(p, row);
    // StartHit has already cleared and armed the aims when it calls onStart, so the mark is set on
    // the aims of this hit.
    p.MarkSlotAimUsed(0);
}

void SlotZeroPose(pl0000& p)
{
    // Step 1 is kHit in all three layouts.
    if (p.step == 1)
        own_moves::SetPoseBlend(p, 0, kPoseBlend);
}

// 57 and 58: the follow-up offer while A19 is open, the props at A25.
void EachDelayed(pl0000& p)
{
    SlotZeroPose(p);
    if (own_moves::A(p, 19))
        p.frame.promptHandFollowUp2 = 1;
    if (PropWindow(p)) {
        // 57 places its prop directly and so has to test the condition itself; 58 goes through
        // TrySpecialPropAttack.
        if (p.action == 57) {
            if (p.PropConditionMet())
                p.SpawnSpecialProp(9);
        } else {
            p.TrySpecialPropAttack(4);
        }
    }
}

void Each61(pl0000& p)
{
    if (PropWindow(p))
        p.TrySpecialPropAttack(1);
}

void Each63(pl0000& p)
{
    if (PropWindow(p))
        p.TrySpecialPropAttack(10);
}

void EachDash(pl0000& p)
{
    SlotZeroPose(p);
    if (PropWindow(p) && p.PropConditionMet())
        p.SpawnSpecialProp(21);
    if (p.step == 1)
        p.frame.frameDashStep = 1;
    // While the homing time runs the target is kept at any angle. Once it is used up, a target
    // more than 10 degrees off is dropped, and this goes on through the later steps because
    // eachFrame is not tied to the hit.
    if (p.actionWork.Float(kHoming) > 0.0f)
        own_moves::CountDown(p, kHoming);
    else
        p.DropAttackTargetOutsideAngle(kHomingLimit);
}

void EachTechnique6(pl0000& p)
{
    if (p.step == 1)
        p.frame.frameDashStep = 1;
    own_moves::VibrationPulses(p);
    if (p.AnyAttackHit() != 0)
        EspManager::CallEffectOnObject(kOwnBank, 63, &p.timeScaleHandle, &p, -1, nullptr, 0);
    // The gauge is asked again here instead of using kPowered, and no target is required, so the
    // prop can differ from the choice made at the start.
    if (PropWindow(p) && cGameProgress::IsGaugeAtLeast150() != 0)
        p.TrySpecialPropAttack(p.HandCode() == 3 ? 19 : 3);
}

// Run picks the sequence before it calls StartTechnique6, so kPowered still holds an old value at
// this point and the condition has to be evaluated directly.
int Seq60(pl0000& p) { return Powered(p) ? 0 : 1; }

cHandHit Single(cMotions hit, float hitBlend, cMotions stance, cMotions ret, float returnBlend)
{
    // The empty braces leave unset hooks null, numbers and flags 0, and shots, aims and motions at
    // their own default kNone. A row therefore only names what it uses, and Run tests each hook
    // before calling it.
    cHandHit r{};
    r.layout = eLayout::kSingle;
    r.hit = hit;
    r.hitBlend = hitBlend;
    r.stance = stance;
    r.ret = ret;
    r.returnBlend = returnBlend;
    r.hitAims = true;
    r.gunHoldAfterHitAims = true;
    return r;
}

struct cSingleRows {
    cHandHit rows[7];
    cSingleRows()
    {
        // One shot from slot 0 after 3 frames, pitched by -60 degrees.
        const cShots down = Shots(0, 3, 0.0f, -60.0f);
        cHandHit& r57 = rows[0] = Single({0x140, 0x1f6}, 6.0f, {0x23a, 0x1f7}, {0x141, 0x1f8}, 5.0f);
        r57.hitShots = r57.stanceShots = r57.chargeShots = down;
        r57.aims[0] = {0, kAtTarget};
        r57.turnAlways = true;
        r57.onStart = StartDelayed;
        r57.eachFrame = EachDelayed;
        r57.effect = Effect57;
        // A copy by value, so row 57 must be complete at this point; later changes to r57 would
        // not reach row 58.
        cHandHit& r58 = rows[1] = r57;
        r58.hit = {0x20c, 0x229};
        r58.stance = {0x20d, 0x22a};
        r58.ret = {0x20e, 0x22b};
        r58.effect = Effect58;
        r58.onStart = Start58;
        r58.inHit = JoinIn58;

        cHandHit& r59 = rows[2] = Single({0x14a, 0x1f9}, 3.0f, {0x238, 0x1fa}, {0x14b, 0x1fb}, 3.0f);
        r59.hitShots = r59.stanceShots = Shots(0, 2);
        // Run arms single hits in the charge stance with the delays of the row, so the long delay
        // that keeps the shot from going off by itself has to be written here.
        r59.chargeShots = Shots(0, 999);
        r59.aims[0] = {0, kAtTarget};
        r59.turnMode = 6;
        r59.faceTimer = 45.0f;
        r59.lunge = 0.7f;
        r59.lungeNear = true;
        r59.skipStanceCodes = true;
        r59.onStart = StartDash;
        r59.eachFrame = EachDash;
        r59.onLeaveHit = LeaveDash;
        r59.effect = Effect59;

        cHandHit& r60 = rows[3] = Single({0x14f, 0x1fc}, 3.0f, {0x245, 0x1fd}, {0x150, 0x1fe}, 3.0f);
        r60.hitShots = Shots(1, 4, 0.0f, 0.0f, 0, 12);
        // Slot 0 is the one aimed at the target behind, so its stance shot is turned by 180
        // degrees; in the hit itself it keeps yaw 0.
        r60.stanceShots = Shots(1, 2, 0.0f, 0.0f, 0, 12, 180.0f);
        r60.chargeShots = Shots(1, 999, 0.0f, 0.0f, 0, 999, 180.0f);
        r60.aims[0] = {1, kAtTarget};
        r60.aims[1] = {0, kAtBehind};
        r60.faceTimer = 10.0f;
        r60.lunge = 0.5f;
        r60.skipStanceCodes = true;
        r60.onStart = MarkStraight;
        r60.eachFrame = EachTechnique6;
        r60.inHit = JoinWhenPowered;
        r60.effect = Effect60;
        r60.hitSeq = Seq60;

        // No air motions: Pick then returns the ground number in the air as well.
        cHandHit& r61 = rows[4] = Single({0x10d, kNone}, 6.0f, {0x206, kNone}, {0x107, kNone}, 5.0f);
        r61.hitShots = r61.stanceShots = Shots(0, 4, 0.0f, 0.0f, 1, 8);
        r61.chargeShots = Shots(0, 999, 0.0f, 0.0f, 1, 999);
        r61.aims[0] = {0, kAtTarget};
        r61.aims[1] = {1, kAtTarget};
        r61.faceTimer = 10.0f;
        r61.lunge = 0.15f;
        r61.leaveAtCancel = true;
        r61.keepBuffer = true;
        // Flags 26 and 17 counted from the top bit: 0x20 and 0x4000, together 0x4020. For a single
        // hit Run sets them as the return starts.
        r61.followFlags = (0x80000000u >> 26) | (0x80000000u >> 17);
        r61.onStart = StartAfterFoot;
        r61.eachFrame = Each61;
        r61.inHit = JoinInHit;
        r61.effect = Effect61;

        cHandHit& r62 = rows[5] = Single({0x252, kNone}, 6.0f, {0x253, kNone}, {0x254, kNone}, 5.0f);
        r62.stanceShots = Shots(0, 4, 0.0f, 0.0f, 1, 8, 180.0f);
        // hitShots is left unset, so the hit arms nothing; this arms the stance shots for all hand
        // codes, not just the hold-fire ones.
        r62.stanceShotsAlways = true;
        r62.chargeShots = Shots(0, 999, 0.0f, 0.0f, 1, 999, 180.0f);
        r62.aims[0] = {0, kAtTarget};
        r62.aims[1] = {1, kAtBehind};
        r62.faceTimer = 10.0f;
        r62.lunge = 0.15f;
        r62.leaveAtCancel = true;
        r62.keepBuffer = true;
        r62.hitAims = false;
        r62.onStart = Start63;
        r62.inHit = JoinIn63;
        r62.eachFrame = Each63;
        r62.effect = Effect63;
        // Actions 62 and 63 use equal rows and differ only inside the hooks that look at p.action.
        // The copy has to come last to carry all fields.
        rows[6] = r62;
    }
};

} // namespace

const cHandHit* SingleHitOf(int action)
{
    static const cSingleRows rows;
    // The range test keeps the index within the seven rows: action 60 gives rows[3]. The pointer
    // stays valid because the table is static.
    return action >= 57 && action <= 63 ? &rows.rows[action - 57] : nullptr;
}

} // namespace hand_step

void pl0000::ExecHandSingle()
{
    // For an action outside 57 to 63 there is no row and the call does nothing.
    if (const hand_step::cHandHit* row = hand_step::SingleHitOf(action))
        hand_step::Run(*this, *row);
}
