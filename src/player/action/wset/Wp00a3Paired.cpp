// The set of hand code 9: the paired finisher with a partner enemy (214).
// The player blends to a point in front of the partner; mashing hand, foot
// or button 4 raises the speed until the partner is down to 1 hit point or
// the loop's limit passed. A partner that no longer takes part is dropped.

#include "player/action/wset/Wp00a3Set.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

using own_moves::A;
using own_moves::eFrame;

namespace wset::wp3 {

namespace {

// Moves the player to a fixed distance in front of the partner, loops a motion that mashing speeds
// up, then plays the finish. The mash rate lives in a work word, and MashSpeed copies it each
// frame to the player's motion and to the words shared with the partner. A missing partner counts
// as a weak one, so losing it leads to the finish instead of an endless loop. Movement comes from
// root motion, with the velocity movement switched off.
constexpr int kApproach = 0x4a6;
constexpr int kLoop = 0x4a7;
constexpr int kFinish = 0x4a9;
constexpr int kMoveIndex = 5566;
constexpr float kDistance = 2.37f;
constexpr float kBlendWeight = 0.1f;
constexpr float kBlendStep = 0.025f;
constexpr float kDelay = 10.0f;
constexpr float kMashFrames = 180.0f;
// One press makes up for 20 frames of decay, so slower pressing than that lets the rate sink.
constexpr float kPress = 0.2f;
constexpr float kDecay = 0.01f;
constexpr float kRateMin = 1.0f;
constexpr float kRateMax = 4.0f;
constexpr int kCameraMode = 26;
constexpr int kMashButtons[] = {0, 1, 4};

// Null when there is no partner or when it is not a cGameObj. Ask again each time, since the
// action can clear partnerObject during a frame.
cGameObj* Partner(pl0000& p) { return dynamic_cast<cGameObj*>(p.partnerObject); }

// True from 2 hit points up; 1 hit point or no partner gives false, and both lead to the finish.
bool PartnerStrong(pl0000& p)
{
    const cGameObj* g = Partner(p);
    return g != nullptr && g->hp >= 2;
}

// A new press of 0, 1 or 4 adds 0.2 (prompt 69, else 65); then -0.01,
// within 1-4.
void Mash(pl0000& p)
{
    // The three buttons fold into one flag, so pressing several in the same frame still adds 0.2
    // once.
    bool pressed = false;
    for (int b : kMashButtons)
        pressed = (p.mPadInput.pressed & cGameProgress::GetActionButtons(b)) != 0 || pressed;
    float rate = p.actionWork.Float(kMashRate);
    if (pressed) {
        rate += kPress;
        ShowActionPrompt69();
    } else {
        ShowActionPrompt65();
    }
    // The decay also applies in a frame with a press: 1.0 becomes 1.19. Without one, 0.99 is
    // lifted back to 1.0, and 4.19 is cut to 4.0. The step is per call and does not follow the
    // time scale.
    rate = std::clamp(rate - kDecay, kRateMin, kRateMax);
    p.actionWork.SetFloat(kMashRate, rate);
}

// The mash rate drives the motion and, through the paired words, the
// partner's motion.
void MashSpeed(pl0000& p)
{
    const float rate = p.actionWork.Float(kMashRate);
    p.mashSpeed = rate;
    // The partner gets the bare rate, while the player's own motion below also takes the player's
    // time scale.
    p.pairedHold.motionSpeedFactor = rate;
    p.motion.SetSpeed(rate * p.timeScale);
}

} // namespace

} // namespace wset::wp3

using namespace wset;
using namespace wset::wp3;

// Steps 0-1 are the approach, 2-3 the mash loop, 4-5 the finish.
void pl0000::ExecWp00a3Paired()
{
    flags.fetch_and(~kFlagBodyPush);
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking);
    frame.velocityMotionOn = 0;
    // A retired partner is gone before anything asks it.
    if (partnerObject != nullptr && partnerObject->IsRetired())
        partnerObject = nullptr;
    auto& w = actionWork;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            mPauseWindowAlt = 1;
            CountChallengeA();
            StartMotion(*this, kPack, kApproach, 0, 0.0f);
            WeaponMotion(*this, 36);
            ResetCombo(0);
            mLastMoveIndex = kMoveIndex;
            cGameProgress::CountMoveUse(kMoveIndex);
            if (cGameObj* partner = Partner(*this)) {
                const float g = GetAngleToPos(partner->Position());
                const D3DXVECTOR4& at = partner->Position();
                // Steps back from the partner along the line to it, at the partner's height. With
                // g = 0 and the partner at x 10, z 5, the point is x 10, z 2.63, and yaw 0 then
                // faces the partner.
                const D3DXVECTOR4 point(at.x - std::sin(g) * kDistance, at.y, at.z - std::cos(g) * kDistance, 1.0f);
                BeginTransformBlend(Root().world, point, D3DXVECTOR4(0.0f, g, 0.0f, 0.0f), kBlendWeight, kBlendStep);
            }
            w.SetFloat(kMashRate, kRateMin);
            w.SetFloat(kChargeTime, kDelay);
            go(1);
            return eFrame::kOn;
        case 1:
            ShowActionPrompt79();
            CameraManager::MainCamera().RequestMode(kCameraMode);
            interactionActive = 1;
            // For the first 10 frames presses do not count and the rate stays at 1.
            if (w.Float(kChargeTime) > 0.0f)
                own_moves::CountDown(*this, kChargeTime);
            else
                Mash(*this);
            MashSpeed(*this);
            // The blend, not the motion, ends the approach. A partner already down to 1 hit point
            // skips the loop.
            if (UpdateTransformBlend() != 0)
                step = PartnerStrong(*this) ? 2 : 4;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, kLoop, 0, 0.0f);
            WeaponMotion(*this, 37);
            w.SetFloat(kReleaseTimer, kMashFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            ShowActionPrompt79();
            HoldWeaponMotion(*this);
            CameraManager::MainCamera().RequestMode(kCameraMode);
            if (w.Float(kReleaseTimer) > 0.0f)
                own_moves::CountDown(*this, kReleaseTimer);
            Mash(*this);
            interactionActive = 1;
            MashSpeed(*this);
            // UpdateActionMotion must stay first in the test, since it advances the motion each
            // frame. The loop is left at the end of a pass only, even if the time ran out or the
            // partner weakened in the middle of it.
            if (UpdateActionMotion() != 0 && (!PartnerStrong(*this) || w.Float(kReleaseTimer) <= 0.0f))
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kFinish, 0, 0.0f);
            WeaponMotion(*this, 38);
            OwnEffect(*this, 160);
            interactionPhase = 1;
            if (mCompanionPart != nullptr)
                SetFollowOffset(mCompanionPart, kCompanionFollowTime, 2);
            OwnEffect(*this, 183);
            NoteNearTarget();
            go(5);
            return eFrame::kOn;
        case 5:
            frame.companionPinned = 1;
            return PairedFinishStep(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // Checked after the steps, so a partner dropped here is first missed by them in the next
    // frame.
    if (cGameObj* partner = Partner(*this); partner != nullptr && partner->IsPartnerActive() == 0)
        partnerObject = nullptr;
    frame.freezeComboScore = 1;
    // Used in place of the shared HitFeedback, which would also set mNoAttackTimer to 3 after each
    // hit.
    if (AnyAttackHit() != 0) {
        EspManager::CallEffectOnObject(kOwnBank, 29, &timeScaleHandle, this, -1, nullptr, 0);
        Vibrate(0.0f, 0.5f, 2);
        frame.frameHandAttackHit = 1;
    }
    // The action's own source of movement: velocityMotionOn is cleared at the top of each frame.
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(10);
}
