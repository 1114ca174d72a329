// The command kick of technique 7 (76) and the spinning gun kick with its
// own attack spheres (86).

#include "player/action/KickStep.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "player/action/MoveWords.h"
#include "player/action/StepRunner.h"
#include "state/GameProgress.h"

namespace kick_step {

namespace {

// Word indices into actionWork, which overlap the shared eWord set: 1 is also kPresses, 8
// kHoldTimerWord, 9 kFallTime and 10 kShotTimer. Within one action a word can serve only one of
// the two meanings, and it must be read with the same accessor, Int or Float, that wrote it.
enum eWord76 { kPowered = 1, kShotWindow = 10 };
enum eWord86 { kSpheres = 0, kSpinTime = 8, kSphereTimer = 9 };
// In radians, unlike the slot aim offsets below, which are in degrees.
constexpr float kSpinTurn = 0.57595867f;  // 33 degrees a frame
constexpr float kThird = 120.0f;  // slot aim offsets are in degrees
constexpr float kSphereEvery = 4.0f;

// Move indices of 76 by the foot group, ground then air.
int CommandMoveIndex(const pl0000& p, bool air)
{
    switch (FootGroup(p)) {
    case eFoot::kBlade6: return air ? 5485 : 5459;
    case eFoot::kBlade6Alt: return air ? 5433 : 5407;
    case eFoot::kGunBlade: return air ? 5537 : 5511;
    case eFoot::kSkate: return air ? 5641 : 5615;
    case eFoot::kCode18: return air ? 5693 : 5667;
    case eFoot::kOwn: break;
    }
    return air ? 5277 : 5251;
}

// kCode18 has its own move indices but no case here, so it takes the own bank's effect 21.
void CommandEffect(pl0000& p)
{
    EspHandle* h = &p.motionEffects.effectA;
    switch (FootGroup(p)) {
    case eFoot::kBlade6: Effect(p, h, kBlade6Bank, 99); return;
    case eFoot::kBlade6Alt: Effect(p, h, kBlade6Bank, 143); return;
    case eFoot::kGunBlade: Effect(p, h, kGunBladeBank, 63); return;
    case eFoot::kSkate: Effect(p, h, kSkateBank, 53); return;
    default: Effect(p, h, kOwnBank, 21); return;
    }
}

void Aim(pl0000& p, int slot, float delay, float yaw = 0.0f)
{
    own_moves::StartSlotAimDegrees(p, slot, delay, yaw, 0.0f, kAimLimitA, kAimLimitB);
}

} // namespace

// Step 0 sets the kick up and falls through into step 1 in the same frame, so the motion is
// already updated on the first frame.
void Technique7Kick(pl0000& p)
{
    RaiseKickWords(p, false, 0);
    auto& w = p.actionWork;
    if (p.step == 0) {
        p.mPauseWindowAlt = 1;
        p.CountChallengeB();
        p.ResetCombo(0);
        const bool air = p.IsGrounded() == 0;
        p.mLastMoveIndex = CommandMoveIndex(p, air);
        cGameProgress::CountMoveUse(p.mLastMoveIndex);
        p.TurnForAttack(0);
        // Needs both the gauge and a target. The result picks sequence 0 instead of 1 and is
        // stored in kPowered for the later frames.
        const bool powered = cGameProgress::IsGaugeAtLeast150() != 0 && p.mAttackTarget != nullptr;
        Play(p, air ? 0x1ff : 0x119, powered ? 0 : 1, 3.0f);
        ResetLunge(p);
        CommandEffect(p);
        // The hold starts raised and is only ever cleared below, so letting go of the button once
        // ends it for the rest of the kick.
        p.attackHold = 1;
        p.attackFaceTimer = 30.0f;
        Discharge(p);
        w.SetFloat(kHoldCount, 0.0f);
        // Cleared first because the word may still hold another action's value.
        w.SetInt(kPowered, 0);
        if (powered) {
            CompanionJoinStart(p, 2, 183);
            w.SetInt(kPowered, 1);
        }
        p.ClearSlotAims();
        Aim(p, 2, FootIsGun(p) ? 35.0f : 12.0f);
        p.MarkSlotAimUsed(2);
        w.SetFloat(kShotWindow, 54.0f);
        p.step = 1;
    }
    if (p.step == 1) {
        if (w.Int(kPowered) != 0 && JoinAllowed(p))
            p.frame.companionJoin = 1;
        if (p.IsButtonDown(own_moves::kFootButton) == 0)
            p.attackHold = 0;
        const bool ended = p.UpdateActionMotion() != 0;
        p.AirDampVelocity(p.mAttackTarget, -0.1f, 0);
        if (ended) {
            // Leaves at once, so the facing, lunge, hit and prop work below is skipped once the
            // kick has ended.
            EndOrFall(p);
            return;
        }
        // Slot aims advance only while the window of 54 is still running, and only with the button
        // held since the start or the auto-input accessory.
        if (w.Float(kShotWindow) > 0.0f) {
            own_moves::CountDown(p, kShotWindow);
            if (p.attackHold != 0 || p.IsAutoInputAccessory() != 0)
                p.UpdateSlotAims(4, 0, 1.0f);
        }
    }
    if (p.attackFaceTimer > 0.0f)
        Face(p, true);
    p.AttackLunge(p.mAttackTarget, 0.0f, 0, 0);
    p.ApplyLocalVelocity(0.95f);
    OnHit(p, 0.0f, true);
    own_moves::VibrationPulses(p);
    CommandKickProps(p);
}

void SpinningGunKick(pl0000& p)
{
    RaiseKickWords(p, false, 0);
    p.frame.frameCameraSpin = 1;
    // Rewritten every frame, so fall speed cannot build up and the player sinks at a steady 0.02;
    // w is kept.
    p.mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, p.mVelocity.w);
    auto& w = p.actionWork;
    if (own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            p.mPauseWindowAlt = 1;
            p.CountChallengeB();
            p.ClearLockTarget();
            p.PlayActionMotion(move_words::kOwn, 0x147, 0, 3.0f, 40.0f, 0);
            w.SetFloat(kSpinTime, 10.0f);
            p.PlaySe(0, move_words::kPlayerCues, 0, 0);
            p.PlaySe(3, move_words::kSharedCues, 0, 0);
            EspManager::CallEffectOnObject(kOwnBank, 38, &p.timeScaleHandle, &p, -1, nullptr, 0);
            EspManager::CallEffectNoOp(kOwnBank, 38, &p.timeScaleHandle, &p, 6);
            w.SetInt(kPresses, 1);
            p.step = 1;
            break;
        case 1:
            if (p.UpdateActionMotion() != 0)
                go(2);
            break;
        case 2: {
            Play(p, 0x148, 0, 3.0f);
            p.ClearSlotAims();
            const int state = p.GetSlotWeaponState(2);
            // States 0 and 9 stagger the three slots at delays 4, 8 and 12, while state 1 starts
            // them together at 8. The yaws -120, 120 and 0 spread them evenly around the player.
            // In other states the aims stay cleared.
            if (state == 0 || state == 9) {
                Aim(p, 0, 4.0f, -kThird);
                Aim(p, 1, 8.0f, kThird);
                Aim(p, 2, 12.0f);
            } else if (state == 1) {
                Aim(p, 0, 8.0f, -kThird);
                Aim(p, 1, 8.0f, kThird);
                Aim(p, 2, 8.0f);
            }
            // At 33 degrees a frame, 40 frames turn the player about 1320 degrees and 20 frames
            // about 660.
            w.SetFloat(kSpinTime, p.parameter != 0 ? 20.0f : 40.0f);
            w.SetFloat(kSphereTimer, 0.0f);
            w.SetInt(kSpheres, 3);
            go(3);
            break;
        }
        case 3:
            p.Angles().y = WrapAngle(p.Angles().y + kSpinTurn);
            p.UpdateActionMotion();
            // Tested before the aims and spheres, so the frame that ends the spin does neither.
            if (own_moves::CountDown(p, kSpinTime)) {
                go(4);
                break;
            }
            p.UpdateSlotAims(0, 0, 1.0f);
            // The sphere count is tested first, so the timer stops being counted once all three
            // are spent. Each request reloads it with 4.
            if (w.Int(kSpheres) > 0 && own_moves::CountDown(p, kSphereTimer)) {
                p.RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 1.5f, 27, 80);
                w.SetInt(kSpheres, w.Int(kSpheres) - 1);
                w.SetFloat(kSphereTimer, kSphereEvery);
            }
            break;
        case 4:
            Play(p, 0x149, 0, 3.0f);
            p.step = 5;
            break;
        case 5:
            return own_moves::EndAtMotionEnd(p);
        // An unknown step restarts the kick from its setup.
        default: go(0); break;
        }
        return own_moves::eFrame::kOn;
    }) == own_moves::eFrame::kLeft)
        return;
    // Reached only while the action goes on; when the steps report kLeft, root motion is not
    // applied.
    p.motion.ApplyRootMotion(1.0f, 1.0f);
}

} // namespace kick_step
