// The offered hold of hand codes 6 and 14 (163): the player blends beside
// the partner that offered the hold, holds it while hand presses speed the
// loop up (1 to 4, +0.2 a press, -0.01 a frame) and finishes it. A partner
// that retires or stops taking part is dropped and the hold goes on to its
// finish without it.

#include "player/action/wset/Code6Set.h"

#include "camera/CameraManager.h"
#include "esp/EspCallEffect.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cmath>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;

namespace wset::c6 {

namespace offered {

constexpr int kApproach = 0x35a, kLoop = 0x35b, kFinish = 0x35c;
constexpr int kCode = 48;
constexpr std::uint32_t kMotionFlags = 0x10;
constexpr float kOffsetX = -0.55f, kOffsetZ = -1.64f;
constexpr float kBlendWeight = 0.1f, kBlendStep = 0.025f;
constexpr float kMashWait = 10.0f, kHoldFrames = 180.0f;
constexpr float kPress = 0.2f, kDecay = 0.01f, kRateMin = 1.0f, kRateMax = 4.0f;
constexpr int kCameraMode = 26;
constexpr int kHitEffect = 29;
constexpr float kCompanionFollowTime = 60.0f;
const D3DXVECTOR4 kShotDirection(0.0f, 0.0f, 1.0f, 1.0f);

cGameObj* Partner(pl0000& p) { return dynamic_cast<cGameObj*>(p.partnerObject); }

// The partner is asked for its hit points only while it is there.
bool PartnerHolds(pl0000& p)
{
    const cGameObj* g = Partner(p);
    return g != nullptr && !g->IsRetired() && g->hp >= 2;
}

// One frame of the mash: a new hand press adds 0.2 (prompt 69, else 65),
// then the rate loses 0.01 within 1-4 and drives the motion.
void Mash(pl0000& p)
{
    auto& w = p.actionWork;
    w.SetWordA(idleCount, w.WordA(idleCount) + 1);
    float rate = w.Float(mashRate);
    if (p.IsButtonTriggered(kHandButton) != 0) {
        rate += kPress;
        w.SetWordA(idleCount, 0);
        ShowActionPrompt69();
    } else {
        ShowActionPrompt65();
    }
    w.SetFloat(mashRate, std::clamp(rate - kDecay, kRateMin, kRateMax));
}

// The prompts, the camera and the interaction every frame of the approach
// and the loop.
void HoldFrame(pl0000& p)
{
    HoldSideMotion(p, eSide::kHand);
    ShowActionPrompt79();
    CameraManager::MainCamera().RequestMode(kCameraMode);
    p.interactionActive = 1;
}

void ApplyRate(pl0000& p)
{
    p.mashSpeed = p.actionWork.Float(mashRate);
    p.motion.SetSpeed(p.mashSpeed * p.timeScale);
}

void OwnEffect(pl0000& p, int effect)
{
    EspManager::CallEffectOnHandle(&p.espHandle[0], kOwnBank, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

void HitEffect(pl0000& p)
{
    EspManager::CallEffectOnObject(kOwnBank, kHitEffect, &p.timeScaleHandle, &p, static_cast<int>(kPairKey), nullptr,
                                   0);
}

} // namespace offered

} // namespace wset::c6


// pl0000::ExecCode6OfferedHold. In: the step, partnerObject, the hand
// presses, the motion's end and flags. State: the mash rate, the mash wait
// (then the hold timer), the idle count. Out: the blend to the partner,
// the motion speed, the prompts and camera mode 26, interactionActive and
// interactionPhase, the slot shots of B3 and B4, the end.
void pl0000::ExecCode6OfferedHold()
{
    using namespace wset;
    using namespace wset::c6;
    using namespace wset::c6::offered;
    flags.fetch_and(~kFlagBodyPush);
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkShotModeA);
    frame.velocityMotionOn = 0;
    // A retired partner is gone before anything asks it.
    if (partnerObject != nullptr && partnerObject->IsRetired())
        partnerObject = nullptr;
    auto& w = actionWork;
    const int form = FormOf(0);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0:
            NoteStart(*this);
            weaponSetAttack = 1;
            CountChallengeA();
            ResetCombo(0);
            StartMotion(*this, kHandPack, kApproach, 0, 0.0f, kMotionFlags);
            lastMoveIndex = form == 1 ? 5410 : 5358;
            cGameProgress::CountMoveUse(lastMoveIndex);
            SideMotion(*this, eSide::kHand, kCode);
            if (cGameObj* partner = Partner(*this)) {
                const D3DXVECTOR4& at = partner->Position();
                const float g = GetAngleToPos(at);
                const float c = std::cos(g), s = std::sin(g);
                const D3DXVECTOR4 point(at.x + kOffsetX * c + kOffsetZ * s, at.y, at.z - kOffsetX * s + kOffsetZ * c,
                                        1.0f);
                // The facing is the yaw: the surface frame stays the base
                // (the world matrix would carry the place and turn in).
                BeginTransformBlend(RotationMatrix(), point, D3DXVECTOR4(0.0f, g, 0.0f, 0.0f), kBlendWeight,
                                    kBlendStep);
            }
            w.SetFloat(mashRate, kRateMin);
            w.SetFloat(mashTimer, kMashWait);
            w.SetWordA(idleCount, 0);
            go(1);
            return eFrame::kOn;
        case 1:
            HoldFrame(*this);
            if (w.Float(mashTimer) > 0.0f)
                own_moves::CountDown(*this, mashTimer);
            else
                Mash(*this);
            ApplyRate(*this);
            if (UpdateTransformBlend() != 0)
                step = PartnerHolds(*this) ? 2 : 4;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kHandPack, kLoop, form, 0.0f, kMotionFlags);
            SideMotion(*this, eSide::kHand, kCode);
            w.SetFloat(mashTimer, kHoldFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            HoldFrame(*this);
            if (w.Float(mashTimer) > 0.0f)
                own_moves::CountDown(*this, mashTimer);
            Mash(*this);
            ApplyRate(*this);
            if (UpdateActionMotion() != 0 && (!PartnerHolds(*this) || w.Float(mashTimer) <= 0.0f))
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kHandPack, kFinish, form, 0.0f, kMotionFlags);
            SideMotion(*this, eSide::kHand, kCode);
            OwnEffect(*this, 160);
            interactionPhase = 1;
            if (mCompanionPart != nullptr)
                SetFollowOffset(mCompanionPart, kCompanionFollowTime, 2);
            OwnEffect(*this, 183);
            NoteNearTarget();
            w.SetFloat(mashRate, kRateMin);
            ApplyRate(*this);
            go(5);
            return eFrame::kOn;
        case 5:
            HoldSideMotion(*this, eSide::kHand);
            frame.companionPinned = 1;
            return PairedFinishStep(*this);
        default:
            return eFrame::kOn;
        }
    });
    // The tail runs also in the frame the finish ended the action.
    (void)f;
    if (cGameObj* partner = Partner(*this); partner != nullptr && partner->GetHoldPartnerState() == 0)
        partnerObject = nullptr;
    ClearSlotAims();
    frame.slotFireFast = 1;
    D3DXVECTOR4 direction = kShotDirection;
    if (B(*this, 3)) {
        FireSlotWeapon(0, &direction, 0.0f, 2);
        if (step == 5)
            HitEffect(*this);
    }
    if (B(*this, 4))
        FireSlotWeapon(1, &direction, 0.0f, 2);
    frame.freezeComboScore = 1;
    if (AnyAttackHit() != 0) {
        HitEffect(*this);
        Vibrate(0.0f, 0.5f, 2);
        attackLanded = 1;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (A(*this, kSpecialPropWindow))
        TrySpecialPropAttack(10);
}

// No recoil: from step 1 the common transitions of mode 2 at A4, the jump,
// the end at A2 while the stick is pushed.
void pl0000::CheckCode6OfferedHold()
{
    using namespace wset;
    own_moves::cCheckRule rule{{own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel, own_moves::kNoRepel},
                               2, own_moves::eInput::kNone, own_moves::eJump::kAlways, own_moves::eEnd::kStick};
    own_moves::RunCheck(*this, rule);
}
