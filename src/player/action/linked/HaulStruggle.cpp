// The haul of an em0000 (282): the soldier places itself against the
// player, a tether pulls it in while mashing speeds the motion up, and one
// of two finishers closes it.

#include "player/pl0000.h"

#include "effectobj/et0001.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "player/CostumePartHooks.h"
#include "player/PlayerOffers.h"
#include "player/action/wset/WsetFrame.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>

namespace {

// The motions (em000e.dat\pl0010_NNN): pull-in, repeat, closing, the two
// finishers.
constexpr int kHaulStart = 0x511, kHaulRepeat = 0x512, kHaulClose = 0x513;
constexpr int kHaulFinishA = 0x514, kHaulFinishB = 0x515;
constexpr float kHaulFirstBlend = 0.005f, kHaulBlend = 1.0f;
constexpr int kHaulPlacement = 2;
// Mash: speed range, decay, gain, the window a press keeps open.
constexpr float kMashMin = 1.0f, kMashMax = 3.0f, kMashDecay = 0.01f, kMashGain = 0.2f, kMashWindow = 30.0f;
constexpr int kMashButtons[] = {4, 0};
constexpr int kDragMashButton = 4;
constexpr int kChoiceClear = 4, kChoiceFirst = 1, kChoiceSecond = 0;
constexpr std::uint32_t kFirstFinisherBlocked = 0x2;
constexpr int kRepeats = 2;
// The tether: player bone 12 to partner bone 40, its reach growth, its
// effect and parameters.
constexpr int kTetherOwnBone = 12, kTetherPartnerBone = 40;
// At timeScale 1 the end point sits at 0.25, 0.5 and 0.75 of the way on the first three calls with
// a tether; the fourth finds the reach at 1 and attaches the end to the partner.
constexpr float kTetherStart = 0.25f, kTetherGrowth = 0.25f;
constexpr std::uint32_t kHaulPlayerBank = 0x10000;
constexpr int kTetherEffect = 164, kFinishEffect = 65;
constexpr int kJoinEffect = 184;
constexpr float kJoinFollowTime = 60.0f;
constexpr float kTetherPull = 20.0f;
// The move index by hand weapon code.
constexpr int kMoveIndexDefault = 5255;
// The work values.
constexpr int kChoice = 0, kRepeatsLeft = 1, kCloseChoiceTaken = 2, kTetherPending = 3;
// These index actFloat, while the four above index actInt.
constexpr int kHaulSpeed = 1, kHaulPressWindow = 2, kHaulReach = 4;

// Codes that share a case share an index; footVariant matters only for 6 and 14, where 1 gives
// 5463 and anything else 5411. An unlisted code falls back to 5255.
int HaulMoveIndex(int hand, int footVariant)
{
    switch (hand) {
    case 2:
    case 16: return 5307;
    case 3: return 5359;
    case 6:
    case 14: return footVariant == 1 ? 5463 : 5411;
    case 7:
    case 15: return 5515;
    case 9: return 5567;
    default: return kMoveIndexDefault;
    }
}

// Takes the translation row of the bone's world matrix. A missing bone gives the object's own
// position and a null object the world origin, so the caller can blend without testing either.
D3DXVECTOR4 BonePoint(cGameObj* o, int bone)
{
    const cModelNode* n = o != nullptr ? o->AimNode(bone) : nullptr;
    if (n == nullptr)
        return o != nullptr ? o->Position() : D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return D3DXVECTOR4(n->world._41, n->world._42, n->world._43, 1.0f);
}

} // namespace

// The drag (283) mashes button 4 alone and shows its prompts only in slow
// time.
void pl0000::HaulMash(bool drag)
{
    auto& w = actionWork;
    if (!drag)
        ShowActionPrompt79();
    // Counted down before the buttons are read, so a new press leaves the full 30. The countdown
    // follows timeScale: at 0.5 the window lasts 60 calls.
    if (w.actFloat[kHaulPressWindow] > 0.0f)
        w.actFloat[kHaulPressWindow] -= timeScale;
    bool pressed = false;
    // Presses are merged into one flag, so both buttons in the same frame earn a single gain.
    for (int b : kMashButtons)
        if (!drag || b == kDragMashButton)
            pressed = pressed || IsButtonTriggered(b) != 0;
    if (pressed)
        w.actFloat[kHaulPressWindow] = kMashWindow;
    if (!drag)
        pressed ? ShowActionPrompt69() : ShowActionPrompt65();
    else if (SlowMotionManager::IsRunning() != 0)
        pressed ? ShowActionPrompt68() : ShowActionPrompt64();
    // The decay applies on every call, pressed or not, and isn't scaled by time. From 1.0 a press
    // gives 1.0 - 0.01 + 0.2 = 1.19; with no press 0.99 is clamped back to 1.0.
    float speed = w.actFloat[kHaulSpeed] - kMashDecay;
    if (pressed)
        speed += kMashGain;
    w.actFloat[kHaulSpeed] = std::clamp(speed, kMashMin, kMashMax);
    // The shared factor leaves timeScale out; only the player's own motion speed is multiplied by
    // it.
    pairedHold.motionSpeedFactor = w.actFloat[kHaulSpeed];
    motion.SetSpeed(w.actFloat[kHaulSpeed] * timeScale);
}

// Button 4 clears the choice, 1 picks the first finisher (unless blocked),
// 0 clears it again: 0 wins over 1 in the same frame.
void pl0000::HaulChoice()
{
    // The choice stays in the work values between frames, so a press made early in a motion still
    // counts when that motion ends.
    std::int32_t& choice = actionWork.actInt[kChoice];
    if (IsButtonTriggered(kChoiceClear) != 0)
        choice = 0;
    if (IsButtonTriggered(kChoiceFirst) != 0 && (inputBlockBits & kFirstFinisherBlocked) == 0)
        choice = 1;
    if (IsButtonTriggered(kChoiceSecond) != 0)
        choice = 0;
}

void pl0000::HaulTether()
{
    auto* line = dynamic_cast<cGameObj*>(tetherObject);
    cGameObj* e = LinkedPartner();
    // Leaving here keeps both the reach and the pending effect untouched, so the growth and the
    // effect wait until there is a tether object.
    if (line == nullptr)
        return;
    auto& w = actionWork;
    et0001::AttachStart(line, this, kTetherOwnBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    if (w.actFloat[kHaulReach] < 1.0f) {
        const float t = w.actFloat[kHaulReach];
        const D3DXVECTOR4 a = BonePoint(this, kTetherOwnBone), b = BonePoint(e, kTetherPartnerBone);
        // Both bones are read again on each call, so the growing end keeps to the line between
        // them while the two bodies move.
        et0001::SetEndPoint(line, a * (1.0f - t) + b * t);
        w.actFloat[kHaulReach] = std::min(1.0f, t + timeScale * kTetherGrowth);
    } else if (e != nullptr) {
        et0001::AttachEnd(line, e, kTetherPartnerBone, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    }
    // Clearing the mark first makes the effect start once per haul, not on every frame the tether
    // is updated.
    if (w.actInt[kTetherPending] != 0) {
        w.actInt[kTetherPending] = 0;
        et0001::StartEffect(line, kHaulPlayerBank, kTetherEffect);
    }
    et0001::SetParams(line, kTetherPull, 0.0f);
}

// The partner down: the player's motion runs on its own.
int pl0000::HaulMotionStep()
{
    return StruggleMotionStep(pairedHold.linkState != 5);
}

void pl0000::CheckHaulStruggle()
{
    LinkedCancelCheck();
}

// pl0000::em0000HaulStruggle. In: linkPartner, the pad, the sequence flags.
// State: step, actInt/actFloat (choice, repeats, tether). Out: linkState
// for the soldier (0 pull-in, 1 repeat, 2 closing, 3 and 4 the finishers,
// 5 down), motionSpeedFactor, the tether.
void pl0000::em0000HaulStruggle()
{
    LinkBlock(kLinkKeepTarget | kLinkCostume | kLinkHandPose | kLinkAuxMove);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    const auto alive = [&] { return e != nullptr && e->hp >= 1; };
    // The steps that only start a motion run on into the next one.
    if (step == 2) {
        // The switch chose this step in an earlier call, so linkState is already 1 when the repeat
        // motion starts. Case 3 then runs in this same call.
        PlayLinkedMotion(kHaulRepeat, true, kHaulPlacement, kHaulBlend);
        step = 3;
    } else if (step == 6) {
        HwDebugPrint("[Player] action %d finisher 1\n", action);
        PlayLinkedMotion(kHaulFinishA, true, kHaulPlacement, kHaulBlend);
        EspManager::CallEffectOnHandle(&espHandle[0], kHaulPlayerBank, kFinishEffect, &timeScaleHandle, this, -1,
                                       nullptr, 0);
        // The costume part joins the blow.
        if (mCompanionPart != nullptr)
            SetFollowOffset(mCompanionPart, kJoinFollowTime, 0);
        EspManager::CallEffectOnObjectSub(kHaulPlayerBank, kJoinEffect, 0, &timeScaleHandle, this, -1, nullptr, 0);
        if (mCompanionPart != nullptr)
            EspManager::CallEffectOnObjectSub(kHaulPlayerBank, kJoinEffect, 1, &timeScaleHandle, mCompanionPart, -1,
                                              nullptr, 0);
        NoteNearTarget();
        windows.Window(kHandWindow) = windows.Window(kFootWindow) = 0;
        step = 7;
    } else if (step == 8) {
        HwDebugPrint("[Player] action %d finisher 2\n", action);
        PlayLinkedMotion(kHaulFinishB, true, kHaulPlacement, kHaulBlend);
        windows.Window(kHandWindow) = windows.Window(kFootWindow) = 0;
        step = 9;
    }
    switch (step) {
    case 0:
        wset::NoteStart(*this);
        pauseComboWindow = 1;
        ResetWeaponMotions();
        PlayLinkedMotion(kHaulStart, true, kHaulPlacement, kHaulFirstBlend);
        ResetCombo(0);
        mLastMoveIndex = HaulMoveIndex(gGameProgress.weaponSets.GetActiveWeapon(0),
                                       gGameProgress.weaponSets.GetActiveVariant(1));
        w.ClearLinked();
        w.actFloat[kHaulReach] = kTetherStart;
        w.actFloat[kHaulSpeed] = 1.0f;
        w.actInt[kTetherPending] = 1;
        // With 2 the repeat motion plays at most twice: the first one ends with 1 left and may go
        // again, the second ends with 0 and leads to the closing.
        w.actInt[kRepeatsLeft] = kRepeats;
        mAttackTarget = linkPartner;
        pairedHold.linkState = 0;
        linkSavedPos = Position();
        step = 1;
        [[fallthrough]];
    case 1:
    case 3: {
        HaulMash();
        HaulChoice();
        if (HaulMotionStep() == 0)
            break;
        // Only a finished repeat is counted; the end of the pull-in (step 1) costs nothing.
        if (step == 3)
            --w.actInt[kRepeatsLeft];
        const int choice = w.actInt[kChoice];
        // A finisher choice is tested before the mash, so it wins over a further repeat. With the
        // partner dead or gone each test fails and the haul goes to the closing.
        if (alive() && choice == 1) {
            step = 6;
            pairedHold.linkState = 3;
        } else if (alive() && choice == 2) {
            step = 8;
            // A repeat needs a press within the last 30 time-scaled frames before the motion ends,
            // not mashing throughout it.
            pairedHold.linkState = 4;
        } else if (alive() && w.actFloat[kHaulPressWindow] > 0.0f && (step == 1 || w.actInt[kRepeatsLeft] >= 1)) {
            step = 2;
            pairedHold.linkState = 1;
        } else {
            step = 4;
            pairedHold.linkState = 2;
        }
        break;
    }
    case 4:
        PlayLinkedMotion(kHaulClose, true, kHaulPlacement, kHaulBlend);
        w.actInt[kCloseChoiceTaken] = 0;
        step = 5;
        [[fallthrough]];
    case 5:
        // The choice stays open during the closing motion and is used when flag B20 is found clear
        // below.
        HaulChoice();
        if (HaulMotionStep() != 0) {
            EndLinked();
            return;
        }
        // The trigger is the flag being clear, which can hold for many frames; the taken mark
        // keeps the decision to the first of them.
        if (motion.seq.TestFlagB(20) == 0 && w.actInt[kCloseChoiceTaken] == 0 && e != nullptr) {
            w.actInt[kCloseChoiceTaken] = 1;
            const int choice = w.actInt[kChoice];
            // A dead partner goes to 5 before the choice or the accessory is looked at. The
            // accessory picks the first finisher without a press. On 5 the step stays here, so the
            // closing motion plays out and ends the action.
            if (!alive()) {
                pairedHold.linkState = 5;
            } else if (choice == 1 || IsAutoInputAccessory() != 0) {
                step = 6;
                pairedHold.linkState = 3;
            } else if (choice != 2) {
                pairedHold.linkState = 5;
            } else {
                step = 8;
                pairedHold.linkState = 4;
            }
        }
        break;
    case 7:
    case 9:
        if (step == 7)
            frame.companionJoin = 1;  // companionAttackRequest
        if (HaulMotionStep() != 0) {
            EndLinked();
            return;
        }
        // From the next call on, HaulMotionStep sees state 5 and passes false to the struggle
        // step.
        if (motion.seq.TestFlagB(20) == 0)
            pairedHold.linkState = 5;
        break;
    default: break;
    }
    SteerLinkedBlend();
    // Saved after the steering, so it holds the position this frame ends with. The paths that call
    // EndLinked return before this tail.
    linkSavedPos = Position();
    // This flag and A6 below work inverted: the linked frame and the hit block apply unless the
    // motion sets them.
    if (motion.seq.TestFlagA(4) == 0)
        pairedHold.linkedFrame = 1;
    if (motion.seq.TestFlagA(6) == 0)
        frame.blockHitsFrame = 1;
    // Tests the step as the switch left it: a call that moves on to a repeat (2) still updates the
    // tether, one that picks a finisher or the closing doesn't.
    if (step <= 3)
        HaulTether();
    if (motion.seq.TestFlagA(25) != 0)
        TrySpecialPropAttack(6);
}
