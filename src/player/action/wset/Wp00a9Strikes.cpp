// The short strikes of the set of hand codes 2 and 16: 106 (one strike
// with a lunge) and the hand-over strike 108 (ground) and 109 (air), which
// holds the weapon on bone 18 while it plays.

#include "player/action/wset/Wp00a9Set.h"

#include "esp/EspCallEffect.h"
#include "weapon/cPlayerWeapon.h"

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;
using namespace wset;
using namespace wset::gun;

namespace {

constexpr int kShortStrike = 0x288;
constexpr float kShortBlend = 6.0f;
constexpr float kShortLunge = 0.15f;
constexpr float kLungeDecay = 0.3f;
constexpr int kShortProp = 20;
constexpr int kHandOver = 0x272;
constexpr int kHandOverBone = 18;
constexpr int kHandOverEffect = 43;
constexpr int kHandOverMotion = 22;
constexpr int kHandOverProp = 21;
constexpr int kTopLevelCue = 28;
constexpr int kAirHandOver = 109;

} // namespace

// Action 106.
void pl0000::ExecGunShortStrike()
{
    // RunSteps runs the lambda for the current step. Step 0 sets everything up and moves to 1, and
    // later passes only damp the movement and play the motion out. A result of kLeft skips the
    // rest, because the action is already over.
    RaiseMarks(*this, kMarkAttack | kMarkShotModeA);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            StartMotion(*this, kPack, kShortStrike, SeqK(*this), kShortBlend);
            // The code after the steps feeds this word to AttackLunge, so it has to start at zero
            // and stay there until the lunge window opens.
            actionWork.SetFloat(kLunge, 0.0f);
            DischargeAndFlash(*this);
            attackFaceTimer = kTurnFrames;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            attackHold = 0;
            if (HandCode() != kCodeB)
                NoteNearTarget();
            go(1);
            return eFrame::kOn;
        }
        DampPlain(*this);
        return MotionThenEnd(*this);
    });
    if (f == eFrame::kLeft)
        return;
    FaceTargetWhileTimed(*this);
    // While the window is open the lunge is put back to 0.15 on each pass, so the decay only
    // builds up once it closes. At timeScale 1 it then goes 0.15, 0.105, 0.0735; at timeScale 0.5
    // each pass keeps 85 percent.
    if (B(*this, gun::kLungeOrDive))
        actionWork.SetFloat(kLunge, kShortLunge);
    AttackLunge(mAttackTarget, actionWork.Float(kLunge), 0, 0);
    actionWork.SetFloat(kLunge, actionWork.Float(kLunge) * (1.0f - kLungeDecay * timeScale));
    ApplyLocalVelocity(0.95f);
    CommonTail(*this, cTail{false, false, false, false, true});
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this))
        TrySpecialPropAttack(kShortProp);
}

// Actions 108 and 109.
void pl0000::ExecGunHandOver()
{
    const bool air = action == kAirHandOver;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkCameraKeep);
    // Sideways speed is dropped on each pass and a slight downward pull is left, so the travel
    // comes from the root motion applied below. The w part is kept.
    mVelocity = D3DXVECTOR4(0.0f, -0.02f, 0.0f, mVelocity.w);
    // Runs on the start pass and again on each later one, so the attachment and both return fields
    // are renewed for as long as the action plays. Without a hand weapon it does nothing.
    const auto holdOnBone = [&] {
        if (cPlayerWeapon* w = HandWeapon(*this)) {
            w->AttachToBone(this, kHandOverBone);
            w->returnRequest = 1;
            w->returnToNeutral = 0;
        }
    };
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            StartAttack(*this, 0);
            StartMotion(*this, kPack, kHandOver, SeqK(*this), kStartBlend, 0x20);
            if (cPlayerWeapon* w = HandWeapon(*this)) {
                const auto owner = static_cast<std::uint32_t>(mHandWeaponEffectOwner);
                // Both calls share espHandle[0]: sub 0 goes on the player and sub 2 on the weapon,
                // which is why the pair needs a hand weapon.
                EspManager::CallEffectOnHandleSub(&espHandle[0], owner, kHandOverEffect, 0, &timeScaleHandle, this,
                                                  static_cast<int>(kPairKey), nullptr, 0);
                EspManager::CallEffectOnHandleSub(&espHandle[0], owner, kHandOverEffect, 2, &timeScaleHandle, w,
                                                  static_cast<int>(kPairKey), nullptr, 0);
            }
            WeaponMotion(*this, kHandOverMotion);
            holdOnBone();
            if (weaponHoldLevel >= 2)
                PlaySe(kTopLevelCue, kCues, 1, 0);
            attackFaceTimer = kTurnFrames;
            go(1);
            return eFrame::kOn;
        }
        holdOnBone();
        if (air)
            DampPlain(*this);
        // The end is tested before the root motion, so the pass that finishes the motion adds no
        // movement.
        if (UpdateActionMotion() != 0) {
            EndAttack(*this);
            return eFrame::kLeft;
        }
        motion.ApplyRootMotion(1.0f, 1.0f);
        return eFrame::kOn;
    });
    if (f == eFrame::kLeft)
        return;
    if (attackFaceTimer > 0.0f && mAttackTarget != nullptr) {
        FaceObject(mAttackTarget, 0);
        TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    }
    // The marker is raised again on each pass until the end window opens.
    if (!A(*this, kEndWindow))
        RaiseWeaponMarker(*this);
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this))
        TrySpecialPropAttack(kHandOverProp);
}
