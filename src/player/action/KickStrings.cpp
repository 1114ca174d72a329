// The hold-to-fire kicks of the strings (77-81, 89, 90, 92, 93) and the
// rapid-fire kick (75): one row
// per kick over one step machine: the start, the kick with its hold
// counting, the hold extension while the foot button stays down (the
// guns firing at the target), the recovery and the end.

#include "player/action/KickStep.h"
#include "player/action/StepRunner.h"

#include "esp/EspCallEffect.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

#include <algorithm>

namespace kick_step {

namespace {

using own_moves::A;
using own_moves::B;

// Slot aim offsets are in degrees.
constexpr float kHalfTurn = 180.0f;
constexpr float kDampFloor = -0.1f;
constexpr float kLungeDecay = 0.3f;
constexpr float kLocalDecay = 0.95f;
constexpr float kHitPause = 3.0f;
constexpr int kNoOpMode = 6;
constexpr int kAltHandCode = 9;
constexpr std::uint32_t kAltBank = 0x30003;

// The order carries meaning: Run tests p.step >= kHoldStart to cover the hold and the recovery
// together, so a step that belongs to the kick itself has to stay before kHoldStart. kHoldStart
// and kRecoveryStart set things up and hand on to the step that repeats.
enum eStep { kStart, kKick, kHoldStart, kHold, kRecoveryStart, kRecovery };

// Slots 2 and 3 are the feet and the lower slots the hands, so the weapon test follows the slot.
// With S(2, 40, 30) a foot gun waits 40 and a foot weapon that is no gun waits 30.
int DelayOf(const pl0000& p, const cAim& a)
{
    const bool gun = a.slot >= 2 ? FootIsGun(p) : HandIsGun(p);
    return gun ? a.gun : a.other;
}

// Tests the entry's weapon condition alone; entries with no slot are turned away by Arm before
// this is called. A condition outside the listed ones counts as met.
bool Applies(const pl0000& p, const cAim& a)
{
    switch (a.when) {
    case eWhen::kAlways: return true;
    case eWhen::kFootGun: return FootIsGun(p);
    case eWhen::kHandGun: return HandIsGun(p);
    case eWhen::kFootNotGun: return !FootIsGun(p);
    }
    return true;
}

// 79 with hand code 9 uses the second foot gun for every foot aim.
int SlotOf(const pl0000& p, const cKickRow& row, const cAim& a)
{
    // Arm and AimTargets both resolve their slot here, so an aim and its target end up on the same
    // gun. Slot 2 is the one redirected; hand slots and slot 3 pass through unchanged.
    if (row.action == 79 && a.slot == 2 && p.HandCode() == kAltHandCode)
        return 3;
    return a.slot;
}

// Turns the entries of one aim list into running slot aims. It adds to the aims already there and
// clears nothing, so the caller decides beforehand whether older aims survive.
void Arm(pl0000& p, const cKickRow& row, const cAim (&aims)[4])
{
    for (const cAim& a : aims) {
        if (a.slot == kNone || !Applies(p, a))
            continue;
        const int slot = SlotOf(p, row, a);
        const int delay = DelayOf(p, a);
        // 999 and more never fire before the hold restarts them.
        own_moves::StartSlotAimDegrees(p, slot, static_cast<float>(delay), a.yaw, a.pitch, kAimLimitA, kAimLimitB);
        // The mark goes to the redirected slot, the same one that was just started. UnlessGun(S(0,
        // 49, 8)) shows the second half: with a hand gun slot 0 waits 49 and stays unmarked, with
        // another hand weapon it waits 8 and is marked.
        if (a.marked || (a.markUnlessGun && !(slot >= 2 ? FootIsGun(p) : HandIsGun(p))))
            p.MarkSlotAimUsed(slot);
    }
}

// Codes go to the weapon in slot 0 alone. A row without a code, or a player without a weapon in
// that slot, sends nothing.
void Signal(pl0000& p, int code)
{
    if (code == kNone)
        return;
    if (auto* w = p.SlotWeapon(0))
        w->SignalCode(code);
}

// Serves the start and hold motions. The recovery has its own recoveryPack field with the same
// fallback, so a row that moves to another pack has to set both.
const char* PackOf(const cKickRow& row) { return row.pack != nullptr ? row.pack : "pl0010.dat"; }

// Resets what the previous kick may have left in the hold flag, the hold count, the lunge and the
// slot aims, then puts the row's own values in. The kicks of a string share these player fields,
// so a reset left out here would carry over into the next kick.
void Start(pl0000& p, const cKickRow& row)
{
    BeginKick(p, 0);
    Play(p, PackOf(row), row.start, 0, row.startBlend);
    const int foot = p.FootCode();
    // The branches exclude each other. The gun blade case replaces the row's own start effect,
    // startOnKill sends that effect to the effectA handle, and otherwise it goes to effectB.
    if (row.action == 79 && row.parameter == 0 && (foot == 7 || foot == 15)) {
        // PK with the gun blades: their own effect on the player and both
        // foot weapons.
        constexpr std::uint32_t kGunBladeBank = 0x30045;
        constexpr int kGunBladeEffect = 47;
        EspHandle* h = &p.motionEffects.effectB;
        EspManager::CallEffectOnHandleSub(h, kGunBladeBank, kGunBladeEffect, 0, &p.timeScaleHandle, &p, -1, nullptr, 0);
        // Slot 2 passes 3 and slot 3 passes 4. A foot slot without an object is skipped, and the
        // other foot still gets its effect.
        for (int slot = 2; slot < 4; ++slot)
            if (cObj* w = SlotObject(p, slot))
                EspManager::CallEffectOnHandleSub(h, kGunBladeBank, kGunBladeEffect, slot == 2 ? 3 : 4, &p.timeScaleHandle,
                                                  w, -1, nullptr, 0);
    } else if (row.startEffect != kNone && row.startOnKill) {
        Effect(p, &p.motionEffects.effectA, row.startOwner, row.startEffect);
    } else if (row.startEffect != kNone) {
        Effect(p, &p.motionEffects.effectB, row.startOwner, row.startEffect);
        EspManager::CallEffectNoOp(row.startOwner, row.startEffect, &p.timeScaleHandle, &p, kNoOpMode);
    }
    // This stands outside the branches above, so the alternate-hand kick plays effect 42 on the
    // player and then again on the object in slot 0.
    if (row.startOwner == kAltBank)
        if (cObj* w = SlotObject(p, 0))
            EspManager::CallEffectOnHandleSub(&p.motionEffects.effectB, kAltBank, row.startEffect, 3, &p.timeScaleHandle, w,
                                              -1, nullptr, 0);
    Signal(p, row.signalStart);
    ResetLunge(p);
    p.attackHold = 0;
    p.attackFaceTimer = row.faceTimer;
    Discharge(p);
    p.actionWork.SetFloat(kHoldCount, 0.0f);
    // Has to come before Arm, since clearing afterwards would wipe the aims the row has just
    // started.
    p.ClearSlotAims();
    Arm(p, row, row.startAims);
    const bool hand216 = p.HandCode() == 2 || p.HandCode() == 16;
    // Zero switches the companion off for this kick, because kKick requires a timer above zero
    // before it counts down. The first row of 89 is the one that asks for this with hand codes 2
    // and 16.
    p.actionWork.SetFloat(kCompanionTimer, row.noCompanionTimerHand216 && hand216 ? 0.0f : row.companionTimer);
    if (row.saveTarget) {
        p.shotTargetASaved = p.mAttackTarget;
        p.stringStartTimer = 5.0f;
    }
    if (row.startLift != 0.0f)
        p.mVelocity.y = row.startLift;
    if (row.companionMode != kNone)
        CompanionJoinStart(p, row.companionMode, row.companionEffect);
    if (row.startProp != 0)
        p.TrySpecialPropAttack(row.startProp);
}

constexpr int kPropWindow = 25;

// The foot codes whose kicks skip the hold (holdNeedsCode).
bool HoldCode(const pl0000& p)
{
    const int foot = p.FootCode();
    return foot != 2 && foot != 3 && foot != 16;
}

// The foot codes whose shots keep the hold alive (shotKeepsHold).
constexpr float kShotHoldFrames = 5.0f;
bool ShotHoldCode(const pl0000& p)
{
    const int foot = p.FootCode();
    return foot == 1 || foot == 13 || foot == 7;
}

// Runs in each frame of kHold that does not leave the step, so the slots follow a change of
// target. Entries flagged behind take mBehindTarget, which rows with holdBehind look up in
// kHoldStart. The temporary cAim exists just to hand the slot number to SlotOf.
void AimTargets(pl0000& p, const cKickRow& row)
{
    for (const cTarget& t : row.targets)
        if (t.slot != kNone)
            p.SetSlotTargetChecked(SlotOf(p, row, cAim{t.slot}), t.behind ? p.mBehindTarget : p.mAttackTarget);
}

} // namespace

// The row is only read. Progress lives in p.step, p.actionWork and the player's own fields, which
// is why one constant table can serve each kick. The step machine runs first and the tail then
// works on the step it ended in.
void Run(pl0000& p, const cKickRow& row)
{
    RaiseKickWords(p, true, row.buffer);
    own_moves::KeepComboBuffer(p);
    if (row.footShotPlain)
        p.frame.frameFootShotPlain = 1;
    // Done before the steps run, so a frame without the foot button already counts as released
    // when kKick decides whether to advance the slot aims.
    if (p.IsButtonDown(own_moves::kFootButton) == 0)
        p.attackHold = 0;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case kStart:
            Start(p, row);
            go(kKick);
            break;
        case kKick: {
            const bool ended = p.UpdateActionMotion() != 0;
            if (row.hangInKick)
                p.mVelocity.y = 0.0f;
            // A row with kickDampGravity replaces the fixed -0.1 by a multiple of gravity. Row 93
            // uses -5, so it passes mGravity * -5, with the opposite sign to gravity.
            p.AirDampVelocity(p.mAttackTarget, row.kickDampGravity != 0.0f ? p.mGravity * row.kickDampGravity : kDampFloor, 0);
            CountHold(p);
            if (row.action == 80)
                own_moves::ScoreOpenWindows(p, kScoreWindowKind);
            if (row.companionJoin && JoinAllowed(p))
                p.frame.companionJoin = 1;
            // Both tests are needed: the first skips rows without a companion timer, the second
            // skips a timer that Start set to zero or that has already run out. Without the
            // second, a spent timer would be counted again.
            if (row.companionTimer > 0.0f && p.actionWork.Float(kCompanionTimer) > 0.0f &&
                own_moves::CountDown(p, kCompanionTimer))
                p.companionWeaponSlot = row.action == 79 || row.action == 80 ? 0 : 1;
            // The hold may begin before the motion ends, as soon as window 4 or 6 is open. It is
            // tested ahead of the plain end, so a button still held on the last frame leads to the
            // hold and not to the recovery. Row 75 with foot code 2, 3 or 16 fails HoldCode and
            // can leave only through the recovery.
            if ((ended || A(p, 4) || A(p, 6)) && HoldOrAuto(p) && (!row.holdNeedsCode || HoldCode(p))) {
                go(kHoldStart);
            } else if (ended) {
                go(kRecoveryStart);
            } else if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            break;
        }
        case kHoldStart:
            Play(p, PackOf(row), row.hold, row.holdSeq ? 0 : kNone, row.holdBlend);
            Effect(p, &p.motionEffects.effectC, kOwnBank, row.holdEffect);
            Signal(p, row.signalHold);
            p.actionWork.SetFloat(kHoldTimerWord, kHoldTimer);
            // Two clocks start from the same value. kHoldTimerWord decides when the hold may end,
            // while kShotTimer decides how long kHold updates the aims with mode 0 before it
            // changes to mode 2.
            p.actionWork.SetFloat(kShotTimer, kHoldTimer);
            // Removes start aims that are still waiting, such as the 999 delay of a foot gun in
            // 89, before the hold's own aims are armed. Rows without either flag keep their start
            // aims and add to them.
            if (row.holdClear || (row.holdClearGun && FootIsGun(p)))
                p.ClearSlotAims();
            Arm(p, row, row.holdAims);
            if (row.holdBehind)
                p.FindTargetBehind();
            ResetLunge(p);
            p.attackHold = 1;
            if (!row.keepDelaySelect)
                p.mPauseWindowAlt = 0;
            go(kHold);
            break;
        case kHold: {
            const bool ended = p.UpdateActionMotion() != 0;
            // The order of the next three steps decides the result. Release sets the timer to 0, a
            // remaining extension lifts it back to at least 1, and only then is it tested.
            // Released with an extension of 3 left, the timer goes 0, then 1, and the hold goes
            // on; with no extension it ends in this frame.
            if (p.IsButtonDownUnlessPressed(own_moves::kFootButton, own_moves::kHandButton) == 0) {
                p.attackHold = 0;
                p.actionWork.SetFloat(kHoldTimerWord, 0.0f);
            }
            if (p.attackHoldExtend > 0.0f)
                p.actionWork.SetFloat(kHoldTimerWord, std::max(p.actionWork.Float(kHoldTimerWord), 1.0f));
            const bool timerOut = p.actionWork.Float(kHoldTimerWord) <= 0.0f;
            // With holdToEnd the timer alone is not enough: the motion must also have ended, so
            // the third kick of 78 plays its whole hold motion even if the button is let go early.
            if (row.holdToEnd) {
                if (ended && timerOut) {
                    go(kRecoveryStart);
                    break;
                }
            } else if (timerOut) {
                go(kRecoveryStart);
                break;
            }
            // Counted after the test above, so a timer that reaches zero here ends the hold in the
            // next frame at the earliest.
            own_moves::CountDown(p, kHoldTimerWord);
            // The shot's extension runs out here (nothing else lowers it).
            if (row.shotKeepsHold)
                p.attackHoldExtend = std::max(p.attackHoldExtend - p.timeScale, 0.0f);
            AimTargets(p, row);
            if (p.actionWork.Float(kShotTimer) > 0.0f) {
                own_moves::CountDown(p, kShotTimer);
                if (p.UpdateSlotAims(0, 0, 1.0f) != 0) {
                    p.HoldGunTimer();
                    // Each shot restarts both values at 5. At a time scale of 1 the extension then
                    // reads 4, 3, 2, 1, 0 over the following frames, and while it is above zero
                    // the timer cannot run out. Steady fire therefore keeps the hold going after
                    // the button is released.
                    if (row.shotKeepsHold && ShotHoldCode(p)) {
                        p.actionWork.SetFloat(kHoldTimerWord, kShotHoldFrames);
                        p.attackHoldExtend = kShotHoldFrames;
                    }
                    if (row.recoil != kNone)
                        p.AirShotHover(row.recoil);
                }
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            if (p.IsSlotAimPending() != 0)
                p.frame.frameAimPending = 1;
            p.AirDampVelocity(p.mAttackTarget, kDampFloor, 0);
            break;
        }
        case kRecoveryStart:
            Play(p, row.recoveryPack != nullptr ? row.recoveryPack : "pl0010.dat", row.recovery, 0, row.recoveryBlend);
            Signal(p, row.signalRecovery);
            ResetLunge(p);
            go(kRecovery);
            break;
        case kRecovery:
            if (p.UpdateActionMotion() != 0) {
                if (row.alwaysFall)
                    p.SetPlayerAction(pl0000::kModeNormal, pl0000::kActionFall, 0, 2);
                else
                    EndOrFall(p);
                // Another action has been set by now, so Run returns before the tail; going on
                // would apply this kick's lunge, facing and hit handling to the new action.
                return own_moves::eFrame::kLeft;
            }
            break;
        // A step value outside the enum starts the kick from the beginning.
        default:
            go(kStart);
            break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;

    // The tail.
    const bool inHold = p.step == kHoldStart || p.step == kHold;
    if (p.attackFaceTimer > 0.0f || (row.faceFromHold && p.step >= kHoldStart) || (row.faceHoldOnly && inHold))
        Face(p, true);
    // While window 0 is open the speed is set afresh to the row's lunge, and after that it shrinks
    // by 30% a frame at a time scale of 1: 0.5, 0.35, 0.245. Rows without a lunge pass 0 to
    // AttackLunge whatever the stored value is.
    float forward = p.actionWork.Float(kLungeZ);
    if (row.lunge > 0.0f && B(p, 0))
        forward = row.lunge;
    p.AttackLunge(p.mAttackTarget, row.lunge > 0.0f ? forward : 0.0f, 0, 0);
    p.actionWork.SetFloat(kLungeZ, forward * (1.0f - kLungeDecay * p.timeScale));
    p.ApplyLocalVelocity(kLocalDecay);
    // OnHit stands on the left of the test so that it runs for rows without a hitLift too. With
    // the order turned round, those rows would lose their hit pause and hit effect.
    if (OnHit(p, row.noHitPause ? 0.0f : kHitPause, row.hitEffect) && row.hitLift != 0.0f)
        p.mVelocity.y = row.hitLift;
    if (p.step == kKick)
        SetPoseBlend(p, row.poseSlot, row.poseBlend);
    KickProps(p, row);
}

// Works only while window 25 is open and for rows with a propKind, 0 meaning none. A spawning row
// needs PropConditionMet; an attacking row needs it only when propGated is set, so 79 is gated
// while 80 tries its attack in each open frame.
void KickProps(pl0000& p, const cKickRow& row)
{
    if (row.propKind == 0 || !A(p, kPropWindow))
        return;
    if (row.spawnProp) {
        if (p.PropConditionMet())
            p.SpawnSpecialProp(row.propKind);
    } else if (!row.propGated || p.PropConditionMet()) {
        p.TrySpecialPropAttack(row.propKind);
    }
}

namespace {

// A negative other means the same delay for both weapon types: S(1, 12, -1, true) waits 12 with or
// without a gun, while S(1, 30, 34) waits 30 with a gun and 34 without. The casts narrow the slot
// to 8 bits and the delays to 16, so a delay must stay within 32767.
constexpr cAim S(int slot, int gun, int other = -1, bool marked = false, float yaw = 0.0f, float pitch = 0.0f)
{
    cAim a;
    a.slot = static_cast<std::int8_t>(slot);
    a.gun = static_cast<std::int16_t>(gun);
    a.other = static_cast<std::int16_t>(other < 0 ? gun : other);
    a.yaw = yaw;
    a.pitch = pitch;
    a.marked = marked;
    return a;
}
constexpr cAim When(cAim a, eWhen when)
{
    a.when = when;
    return a;
}
constexpr cAim UnlessGun(cAim a)
{
    a.markUnlessGun = true;
    return a;
}
// FG and HG entries are dropped by Arm when the foot or hand weapon is no gun, so a hold built
// from them alone arms nothing for other weapons. FGM also marks the slot as used.
constexpr cAim FG(int slot, int delay) { return When(S(slot, delay), eWhen::kFootGun); }
constexpr cAim HG(int slot, int delay, float yaw = 0.0f) { return When(S(slot, delay, -1, false, yaw), eWhen::kHandGun); }
constexpr cAim FGM(int slot, int delay) { return When(S(slot, delay, -1, true), eWhen::kFootGun); }

constexpr cTarget T(int slot, bool behind = false) { return {static_cast<std::int8_t>(slot), behind}; }

// The fields every row shares, then the row's own.
constexpr cKickRow Base(int action, int parameter, int start, float blend, int effect, float face)
{
    // Value initialisation gives each flag, lift and prop field its neutral value. The fields
    // where 0 is a real choice, such as recoil, companionMode and the aim slots, have to be set to
    // kNone by hand below.
    cKickRow r{};
    r.action = action;
    r.parameter = parameter;
    r.start = static_cast<std::int16_t>(start);
    r.startBlend = blend;
    r.startOwner = kOwnBank;
    r.startEffect = static_cast<std::int16_t>(effect);
    r.faceTimer = face;
    r.hold = kNone;
    r.holdBlend = 5.0f;
    r.recovery = kNone;
    r.recoveryBlend = 5.0f;
    r.poseSlot = 2;
    r.poseBlend = 6.0f;
    r.buffer = 20;
    r.recoil = kNone;
    r.companionMode = kNone;
    r.companionEffect = 184;
    r.signalStart = r.signalHold = r.signalRecovery = kNone;
    r.holdEffect = kNone;
    for (cAim& a : r.startAims)
        a.slot = kNone;
    for (cAim& a : r.holdAims)
        a.slot = kNone;
    return r;
}

// The table is built during constant evaluation, so writing more than kCount rows stops the build.
// Too large a count would compile and leave zeroed rows at the end; the blocks below fill 17.
struct cRows {
    static constexpr int kCount = 17;
    cKickRow rows[kCount];
    constexpr cRows() : rows{}
    {
        int n = 0;
        // 78: K, KK, KKK.
        for (int k = 0; k < 3; ++k) {
            // Start and recovery motions alternate, which is why both step by 2: starts 0x1e6,
            // 0x1e8, 0x1ea and recoveries 0x1e7, 0x1e9, 0x1eb. The hold motions are consecutive,
            // 0x24d to 0x24f.
            cKickRow r = Base(78, k, 0x1e6 + 2 * k, 6.0f, k == 0 ? 166 : k == 1 ? 169 : 171, 10.0f);
            r.buffer = 10;
            r.lunge = 0.5f;
            r.faceFromHold = true;
            r.keepDelaySelect = true;
            r.hold = static_cast<std::int16_t>(0x24d + k);
            r.holdBlend = 0.0f;
            r.recovery = static_cast<std::int16_t>(0x1e7 + 2 * k);
            r.propKind = static_cast<std::int8_t>(k == 2 ? 34 : 33);
            r.spawnProp = true;
            if (k == 0) {
                r.startAims[0] = S(2, 40, 30);
                r.holdAims[0] = FG(2, 15);
                r.targets[0] = T(2);
                r.saveTarget = true;
            } else if (k == 1) {
                r.startAims[0] = S(3, 40, 30);
                r.holdAims[0] = FG(3, 15);
                r.targets[0] = T(3);
            } else {
                // The third kick arms all four slots, staggered at 4, 12, 20 and 24, with the same
                // delays for guns and other weapons.
                r.startAims[0] = S(0, 4, -1, true);
                r.startAims[1] = S(1, 12, -1, true);
                r.startAims[2] = S(2, 20, -1, true);
                r.startAims[3] = S(3, 24, -1, true);
                r.holdSeq = true;
                r.holdEffect = 170;
                r.holdAims[0] = FGM(3, 15);
                r.holdAims[1] = FGM(2, 30);
                r.holdToEnd = true;
            }
            rows[n++] = r;
        }
        // 79: PK (parameter 1: the alternate hand weapon's kick).
        for (int k = 0; k < 2; ++k) {
            cKickRow r = Base(79, k, k == 0 ? 0x1c0 : 0x49c, 6.0f, k == 0 ? 61 : 42, 10.0f);
            r.lunge = 0.5f;
            r.faceFromHold = true;
            r.startAims[0] = S(k == 0 ? 2 : 3, 40, 30);
            r.startAims[1] = S(0, 38);
            r.startAims[2] = S(1, 30, 34);
            r.hold = k == 0 ? 0x218 : 0x49e;
            r.holdAims[0] = FG(k == 0 ? 2 : 3, 15);
            r.holdAims[1] = HG(0, 23);
            r.holdAims[2] = HG(1, 19);
            r.targets[0] = T(k == 0 ? 2 : 3);
            r.targets[1] = T(1);
            r.targets[2] = T(0);
            r.recovery = k == 0 ? 0x1c1 : 0x49d;
            r.companionTimer = 30.0f;
            r.propKind = 6;
            r.propGated = true;
            if (k == 1) {
                r.pack = "wp00a3.dat";
                r.recoveryPack = "wp00a3.dat";
                r.startOwner = kAltBank;
                r.signalStart = 25;
                r.signalHold = 27;
                r.signalRecovery = 26;
            }
            rows[n++] = r;
        }
        {  // 80: PP, delayed K.
            // Copies 79 with parameter 0, which sits at index 3 because 78 has filled 0 to 2; a
            // row inserted earlier would change what is copied. The copy keeps the aims, motions
            // and companion timer. SlotOf tests for action 79, so its slot redirect does not apply
            // here.
            cKickRow r = rows[3];
            r.action = 80;
            r.parameter = 0;
            r.propKind = 7;
            r.propGated = false;
            r.companionJoin = true;
            r.companionMode = 0;
            rows[n++] = r;
        }
        {  // 90: PPK.
            cKickRow r = Base(90, 0, 0x11e, 3.0f, 53, 30.0f);
            r.startAims[0] = S(3, 45, 4, true);
            r.startAims[1] = UnlessGun(S(0, 49, 8));
            r.startAims[2] = S(1, 53, 12, true);
            r.hold = 0x219;
            r.holdClear = true;
            // The kick arms foot slot 3 but the hold arms slot 2, and the target entry names slot
            // 2 because targets are assigned in kHold only.
            r.holdAims[0] = S(2, 4, -1, true);
            r.holdAims[1] = UnlessGun(S(0, 49, 8));
            r.holdAims[2] = S(1, 53, 12, true);
            r.targets[0] = T(2);
            r.recovery = 0x21a;
            r.hitEffect = true;
            r.poseSlot = 3;
            r.footShotPlain = true;
            r.companionTimer = 40.0f;
            r.propKind = 17;
            r.spawnProp = true;
            rows[n++] = r;
        }
        {  // 77: PPKK.
            cKickRow r = Base(77, 0, 0x1c8, 3.0f, 67, 30.0f);
            r.startAims[0] = S(3, 35, 4, true);
            r.startAims[1] = S(0, 38, 8, true);
            r.startAims[2] = S(1, 41, 12, true);
            r.hold = 0x21f;
            r.holdClear = true;
            r.holdAims[0] = S(3, 4, -1, true);
            r.holdAims[1] = S(0, 8, -1, true);
            r.holdAims[2] = S(1, 12, -1, true);
            r.targets[0] = T(0);
            r.recovery = 0x1c9;
            r.hitEffect = true;
            r.poseSlot = 3;
            r.footShotPlain = true;
            r.companionJoin = true;
            r.companionMode = 2;
            r.companionEffect = 183;
            r.propKind = 11;
            rows[n++] = r;
        }
        {  // 81: PPKKK.
            cKickRow r = Base(81, 0, 0x11b, 6.0f, 66, 10.0f);
            r.lunge = 0.5f;
            r.faceFromHold = true;
            r.startAims[0] = S(3, 75, 65);
            // Slot 0 shoots half a turn away from slot 1. The hold repeats the angle and pairs it
            // with holdBehind and a target entry flagged behind, so angle and target agree;
            // changing one of the three means changing the others.
            r.startAims[1] = S(0, 38, 16, false, kHalfTurn);
            r.startAims[2] = S(1, 30, 12);
            r.hold = 0x217;
            r.holdBehind = true;
            r.holdAims[0] = S(3, 15, 4);
            r.holdAims[1] = HG(0, 23, kHalfTurn);
            r.holdAims[2] = HG(1, 19);
            r.targets[0] = T(3);
            r.targets[1] = T(1);
            r.targets[2] = T(0, true);
            r.recovery = 0x11c;
            r.poseSlot = 3;
            r.poseBlend = 0.0f;
            r.companionJoin = true;
            r.companionMode = 0;
            r.propKind = 6;
            rows[n++] = r;
        }
        // 89: PPPK, PPPKK, PPPKKK.
        constexpr int k89Start[3] = {0x1c4, 0x1c5, 0x1f0};
        constexpr int k89Effect[3] = {55, 58, 172};
        constexpr int k89Hold[3] = {0x21b, 0x21d, 0x250};
        constexpr int k89Recovery[3] = {0x21c, 0x21e, 0x1f1};
        for (int k = 0; k < 3; ++k) {
            cKickRow r = Base(89, k, k89Start[k], 3.0f, k89Effect[k], 30.0f);
            const int foot = k == 1 ? 2 : 3;
            // With a foot gun this aim is held back and the shot comes from the hold, 10 after it
            // starts. Another foot weapon goes after 1.
            r.startAims[0] = S(foot, 999, 1, true);
            r.hold = static_cast<std::int16_t>(k89Hold[k]);
            r.holdClear = true;
            r.holdBehind = true;
            r.holdAims[0] = S(foot, 10, 4);
            // The second kick turns slot 0 by -158 degrees and tilts it by -12, and its target
            // entry is flagged behind to match. The other two aim straight ahead at the attack
            // target.
            r.holdAims[1] = S(0, 15, 4, false, k == 1 ? -158.0f : 0.0f, k == 1 ? -12.0f : 0.0f);
            r.holdAims[2] = S(1, 19, 8);
            r.targets[0] = T(foot);
            r.targets[1] = T(0, k == 1);
            r.targets[2] = T(1);
            r.recovery = static_cast<std::int16_t>(k89Recovery[k]);
            r.hitEffect = true;
            r.poseSlot = k == 1 ? 2 : 3;
            r.propKind = static_cast<std::int8_t>(k == 2 ? 8 : 33);
            r.spawnProp = k != 2;
            if (k == 2) {
                r.companionJoin = true;
                r.companionMode = 0;
            } else {
                r.companionTimer = 40.0f;
                r.noCompanionTimerHand216 = k == 0;
            }
            rows[n++] = r;
        }
        {  // 93: air PPK.
            cKickRow r = Base(93, 0, 0x13c, 3.0f, 54, 30.0f);
            r.startAims[0] = S(3, 45, 4, true);
            r.startLift = 0.06f;
            // Row 93 starts with a small lift of 0.06, and a hit sets the vertical speed to 0.12,
            // which keeps the player up after a landed kick.
            r.kickDampGravity = -5.0f;
            r.hold = 0x249;
            r.holdClear = true;
            r.holdAims[0] = S(3, 4, -1, true);
            r.recovery = 0x13d;
            r.hitEffect = true;
            r.hitLift = 0.12f;
            r.poseSlot = 3;
            r.poseBlend = 0.0f;
            r.recoil = 2;
            r.alwaysFall = true;
            r.footShotPlain = true;
            r.propKind = 17;
            r.spawnProp = true;
            rows[n++] = r;
        }
        // 92: air PPPK, PPPKK, PPPKKK.
        for (int k = 0; k < 3; ++k) {
            cKickRow r = Base(92, k, 0x1d5 + 2 * k, 3.0f, 50 + k, 30.0f);
            r.buffer = 10;
            r.startOwner = kStringBank;
            const int foot = k == 0 ? 2 : 3;
            // The first kick's foot aim waits 9995 frames as written.
            r.startAims[0] = S(foot, k == 0 ? 9995 : 999, 1, true);
            // Vertical speed is zeroed in each frame of kKick before the damping, so the player
            // hangs in the air during the kick itself; the hold does not do this.
            r.hangInKick = true;
            r.hold = static_cast<std::int16_t>(0x24a + k);
            r.holdBlend = 0.0f;
            r.holdClear = true;
            r.holdAims[0] = S(foot, 10, 4);
            r.holdAims[1] = S(0, 15, 4, k == 1);
            r.holdAims[2] = S(1, 19, 8);
            r.targets[0] = T(foot);
            if (k == 1) {
                r.targets[1] = T(0);
                r.targets[2] = T(1);
            }
            r.recovery = static_cast<std::int16_t>(0x1d6 + 2 * k);
            r.recoveryBlend = 0.0f;
            r.hitEffect = true;
            r.poseSlot = k == 0 ? 2 : 3;
            r.poseBlend = 0.0f;
            // 0 is a real hover value passed to AirShotHover, not a way to turn it off; kNone does
            // that.
            r.recoil = 0;
            r.alwaysFall = true;
            r.propKind = static_cast<std::int8_t>(k == 2 ? 8 : 33);
            r.spawnProp = k != 2;
            if (k == 2) {
                r.companionJoin = true;
                r.companionMode = 0;
            } else {
                r.companionTimer = 40.0f;
            }
            rows[n++] = r;
        }
        {  // 75: the rapid-fire kick.
            cKickRow r = Base(75, 0, 0x15d, 3.0f, 78, 30.0f);
            r.buffer = 0;
            r.startOnKill = true;
            // These entries serve foot weapons that are no guns. A foot gun arms nothing here and
            // fires from the hold's FG entries with the same delays, 6 and 2.
            r.startAims[0] = When(S(3, 6), eWhen::kFootNotGun);
            r.startAims[1] = When(S(2, 2), eWhen::kFootNotGun);
            // Tried once in Start. propKind stays 0 in this row, so KickProps does nothing for it.
            r.startProp = 6;
            r.companionJoin = true;
            r.holdNeedsCode = true;
            r.hold = 0x247;
            r.holdClearGun = true;
            r.holdAims[0] = FG(3, 6);
            r.holdAims[1] = FG(2, 2);
            r.targets[0] = T(3);
            r.targets[1] = T(2);
            r.shotKeepsHold = true;
            r.recoil = 1;
            r.recovery = 0x15e;
            r.recoveryBlend = 3.0f;
            r.faceHoldOnly = true;
            r.lunge = 0.5f;
            r.hitEffect = true;
            r.noHitPause = true;
            rows[n++] = r;
        }
    }
};

constexpr cRows kRows;

} // namespace

// Only 78, 79, 89 and 92 tell their rows apart by parameter; the rest match on the action alone.
// RowOf(90, 5) finds the row of 90, RowOf(79, 7) is folded to parameter 0, and RowOf(78, 3) gives
// nullptr, which the caller must check before Run. The result points into the constant table and
// stays valid.
const cKickRow* RowOf(int action, int parameter)
{
    if (action == 79)
        parameter = parameter == 1 ? 1 : 0;
    for (const cKickRow& r : kRows.rows)
        if (r.action == action && (r.parameter == parameter || (action != 78 && action != 89 && action != 92 &&
                                                                 action != 79)))
            return &r;
    return nullptr;
}

} // namespace kick_step
