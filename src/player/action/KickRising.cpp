// The rising kick out of a jump (72): the kick, its hold with the foot gun
// firing, the recovery, and the charge of the 6/14 foot weapon.

#include "player/action/KickStep.h"
#include "player/action/StepRunner.h"

#include "esp/EspCallEffect.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

#include <cmath>

namespace kick_step {

namespace {

using own_moves::A;
using own_moves::B;

constexpr cFootFx kRisingFx{106, 150, 70, 57, 77};
constexpr cFootFx kCancelFx{107, 151, 71, 58, 153};
enum eWord { kChargeTimer = 8, kLockTimer = 13 };

bool Blade6(const pl0000& p)
{
    return FootGroup(p) == eFoot::kBlade6 || FootGroup(p) == eFoot::kBlade6Alt;
}

// Step 1 calls this on both of its ways out, into the hold and into the recovery, so
// partnerFinisherStarted is set before either begins. Step 0 clears it again for the next kick.
void Cancel(pl0000& p)
{
    p.partnerFinisherStarted = 1;
    FootEffect(p, nullptr, kCancelFx);
}

void Recovery(pl0000& p, int step)
{
    // Callers pass the step that waits for this motion's end, 5 or 9. The step is written here
    // directly, so the motion and its waiting step cannot get out of line.
    Play(p, 0x15c, 0, 5.0f);
    p.step = step;
}

} // namespace

// Steps 0 and 1 are the kick. A held button leads to 2 and 3, the firing hold, or with the kBlade6
// and kBlade6Alt feet to 6 and 7, the charge. Without a hold, and after either of these, a
// recovery follows in 4 and 5 or in 8 and 9.
void RisingKick(pl0000& p)
{
    RaiseKickWords(p, true, 15);
    // Where the kick carries its enemies: bone 22 (the player without it).
    constexpr int kKickBone = 22;
    if (const cModelNode* bone = p.GetBone(kKickBone))
        p.kickPoint = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    else
        p.kickPoint = p.Position();
    own_moves::KeepComboBuffer(p);
    auto& w = p.actionWork;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0: {
            BeginKick(p, 0);
            p.partnerFinisherStarted = 0;
            Play(p, 0x15b, 0, 3.0f);
            FootEffect(p, &p.motionEffects.effectA, kRisingFx);
            ResetLunge(p);
            p.ResetCombo(0);
            static constexpr int kMove[] = {5490, 5438, 5542, 5646, 5698, 5282};
            const eFoot g = FootGroup(p);
            p.mLastMoveIndex = g == eFoot::kBlade6      ? kMove[0]
                              : g == eFoot::kBlade6Alt ? kMove[1]
                              : g == eFoot::kGunBlade  ? kMove[2]
                              : g == eFoot::kSkate     ? kMove[3]
                              : g == eFoot::kCode18    ? kMove[4]
                                                       : kMove[5];
            cGameProgress::CountMoveUse(p.mLastMoveIndex);
            p.attackHold = 0;
            p.attackFaceTimer = 10.0f;
            Discharge(p);
            w.SetFloat(kHoldCount, 0.0f);
            w.SetFloat(kLockTimer, 15.0f);
            p.ClearSlotAims();
            own_moves::StartSlotAimDegrees(p, 2, FootIsGun(p) ? 20.0f : 3.0f, 0.0f, -20.0f, kAimLimitA, kAimLimitB);  // degrees
            go(1);
            break;
        }
        case 1: {
            p.frame.partnerActionActive = 1;
            const bool ended = p.UpdateActionMotion() != 0;
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            CountHold(p);
            // The hold is tested before the plain end, so a button still held in the last frame
            // enters the hold and not the recovery.
            if ((ended || A(p, 4) || A(p, 6)) && HoldOrAuto(p)) {
                Cancel(p);
                go(Blade6(p) ? 6 : 2);
            } else if (ended) {
                Cancel(p);
                go(4);
            } else if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0) {
                p.UpdateSlotAims(4, 0, 1.0f);
                p.HoldGunTimer();
            }
            break;
        }
        case 2:
        case 6:
            Play(p, 0x246, kNone, 5.0f);
            w.SetFloat(kHoldTimerWord, kHoldTimer);
            w.SetFloat(kShotTimer, kHoldTimer);
            p.mPauseWindowAlt = 0;
            // Steps 2 and 6 share the setup, and this branch adds what the charge needs. The move
            // to p.step + 1 below then gives 3 or 7, so those pairs must stay adjacent.
            if (p.step == 6) {
                const bool v1 = FootGroup(p) == eFoot::kBlade6;
                for (int slot = 2; slot < 4; ++slot)
                    if (auto* wp = p.SlotWeapon(slot))
                        wp->SignalCode(v1 ? 53 : 59);
                Effect(p, &p.motionEffects.effectB, kBlade6Bank, v1 ? 56 : 52);
                w.SetFloat(kChargeTimer, 30.0f);
            }
            go(p.step + 1);
            break;
        case 3:
            p.UpdateActionMotion();
            // Release sets the timer to zero, and the extension may then raise it back to 1, so a
            // release takes effect only when attackHoldExtend has run out. Swapping the two tests
            // would let a release end an extended hold.
            if (p.IsButtonDownUnlessPressed(own_moves::kFootButton, own_moves::kHandButton) == 0)
                w.SetFloat(kHoldTimerWord, 0.0f);
            if (p.attackHoldExtend > 0.0f && w.Float(kHoldTimerWord) < 1.0f)
                w.SetFloat(kHoldTimerWord, 1.0f);
            if (w.Float(kHoldTimerWord) <= 0.0f) {
                Recovery(p, 5);
                break;
            }
            own_moves::CountDown(p, kHoldTimerWord);
            p.SetSlotTargetChecked(2, p.mAttackTarget);
            // Both timers start at kHoldTimer. While this one lasts the shots fire and can keep
            // the player hovering; afterwards the aims are updated in another mode without the
            // hover.
            if (w.Float(kShotTimer) > 0.0f) {
                own_moves::CountDown(p, kShotTimer);
                if (p.UpdateSlotAims(0, 0, 1.0f) != 0) {
                    p.HoldGunTimer();
                    p.AirShotHover(0);
                }
            } else {
                p.UpdateSlotAims(2, 0, 1.0f);
            }
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            break;
        case 4:
        case 8:
            Recovery(p, p.step + 1);
            break;
        case 5:
        case 9:
            if (own_moves::EndAtMotionEnd(p) == own_moves::eFrame::kLeft)
                return own_moves::eFrame::kLeft;
            if (!A(p, 4))
                p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            break;
        case 7:
            for (int slot = 2; slot < 4; ++slot)
                if (auto* wp = p.SlotWeapon(slot))
                    wp->state = 0;
            p.Vibrate(0.2f, 0.2f, 2);
            p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
            p.UpdateActionMotion();
            // The charge ends on release or when its 30 run out, whichever is first. On release
            // the countdown is not evaluated, which does no harm because the step is left anyway.
            if (p.IsButtonDown(own_moves::kFootButton) == 0 || own_moves::CountDown(p, kChargeTimer))
                go(8);
            break;
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    LockOrDropTarget(p);
    if (p.attackFaceTimer > 0.0f || p.step >= 2)
        Face(p, true);
    p.AttackLunge(p.mAttackTarget, 0.0f, 0, 0);
    p.ApplyLocalVelocity(0.95f);
    if (B(p, 0)) {
        w.SetFloat(17, 0.3f);
        w.SetFloat(18, 0.5f);
    }
    if (B(p, 19))
        p.mNoAttackTimer = 2.0f;
    // The lunge (up and forward) turned by the facing, then its decay.
    const float yaw = p.Angles().y;
    // Turns the local lunge by the facing and moves the position directly. At a yaw of 0 the
    // forward part goes along z; at a quarter turn it goes along x. The height is not affected by
    // the turn.
    const float x = w.Float(16), y = w.Float(17), z = w.Float(18);
    D3DXVECTOR4& at = p.Position();
    at.x += (x * std::cos(yaw) + z * std::sin(yaw)) * p.timeScale;
    at.y += y * p.timeScale;
    at.z += (z * std::cos(yaw) - x * std::sin(yaw)) * p.timeScale;
    // All four lunge words shrink together, by a tenth per unit of time: a forward 0.5 becomes
    // 0.45, then 0.405. While B(p, 0) is true the up and forward words are loaded afresh before
    // the move.
    const float decay = 1.0f - 0.1f * p.timeScale;
    for (int i = 16; i < 20; ++i)
        w.SetFloat(i, w.Float(i) * decay);
    OnHit(p, 3.0f, false);
    if (p.step == 1) {
        SetPoseBlend(p, 2, 0.0f);
        SetPoseBlend(p, 3, 0.0f);
    }
}

} // namespace kick_step
