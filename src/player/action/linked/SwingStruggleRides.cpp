// The giant swing of an em0030 (284), the struggle over an em0040's weapon
// (285), the three timed presses against an em0040 (286) and the two gun
// rides on an em0050 (287, 288).

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/MotQuery.h"
#include "obj/cLinkedPartnerOps.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/PlayerOffers.h"
#include "player/action/PairedMot.h"
#include "scene/InputMode.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr char kSwingOwnPack[] = "pl0010.dat";
constexpr char kStrugglePack[] = "em004f.dat";
constexpr char kRidePack[] = "em005f.dat";
constexpr float kSwingQuarter = 0.7853982f;
constexpr std::uint32_t kSwingFirstFlags = 0x20;

// 284: the spin's motions, rate range and steps, boost, frames, whoosh.
constexpr int kSwingGrip = 0x423, kSwingSpin = 0x424, kSwingThrow = 0x425;
constexpr float kSpinMin = 0.2617994f, kSpinMax = 0.5235988f, kSpinDegree = 0.01745329f, kSpinDecay = 0.0034906585f;
constexpr float kSpinBoost = 3.0f, kSpinFrames = 180.0f, kWhooshFrames = 15.0f;
constexpr int kWhooshSound = 254, kPlayerSounds = 0x10010;
constexpr float kSwingSphere = 3.0f;
constexpr int kSwingAttackType = 27, kSwingPower = 1000;
constexpr int kSwingThrowButtons[] = {4, 3, 1, 0};
constexpr float kSwingGuard = 2.0f;
// The work values of 284.
constexpr int kSpinRate = 0, kSpinBoostLeft = 1, kSpinLeft = 2, kWhooshLeft = 3, kQuadrant = 0;

// 285: the motions, the close range, the placement, the effects.
constexpr int kStruggleGrip = 0x530, kStruggleFar = 0x531, kStruggleClose = 0x532;
constexpr float kCloseRange2 = 36.0f;
constexpr std::uint32_t kStruggleBank = 0x20040;
constexpr int kFarEffect = 74, kCloseEffect = 75, kWeaponSub = 4;
constexpr int kSecondBone = 1025;

// 286: the motions by step, the press length.
constexpr int kPressStart = 0x533, kPressFinish = 0x537;
constexpr float kPressLength = 60.0f;
constexpr int kPressCount = 3, kPressesDone = 3;
constexpr int kOrders[7][3] = {{2, 4, 6}, {2, 6, 4}, {4, 2, 6}, {4, 6, 2}, {6, 2, 4}, {6, 4, 2}, {2, 4, 6}};

// 287 and 288: the motions, loops per round, the aim.
constexpr int kRideMount = 0x541, kRideShoot = 0x542, kRidePress = 0x543, kRideFinish = 0x544, kRideMiss = 0x545;
constexpr int kShortMount = 0x54a, kShortShoot = 0x54b;
constexpr int kRounds = 3, kShortLoops = 6;
constexpr float kRideAimTime = 4.0f, kRideAimYaw = 1.2217305f, kRideAimPitch = 1.0471976f;
// The work values of 287 and 288: shots, loops left, rounds left, the
// round's press.
constexpr int kShots = 0, kLoopsLeft = 1, kRoundsLeft = 2, kRoundPress = 3;
// The link block of 286-288.
constexpr std::uint32_t kRideWords = pl0000::kLinkGameFlag | pl0000::kLinkObjFlag | pl0000::kLinkForcedFrame |
                                     pl0000::kLinkLinkedFrame | pl0000::kLinkUpkeep | pl0000::kLinkCostume |
                                     pl0000::kLinkGuard | pl0000::kLinkAuxMove;

int LoopsOfRound(int roundsLeft)
{
    return roundsLeft >= 3 ? 6 : roundsLeft == 2 ? 3 : 5;
}

// The quadrant of a stick angle: 1 forward, 2 back, 3 and 4 the sides.
int QuadrantOf(float a)
{
    if (a >= -kSwingQuarter && a <= kSwingQuarter)
        return 1;
    if (a < -3.0f * kSwingQuarter || a > 3.0f * kSwingQuarter)
        return 2;
    return a < 0.0f ? 3 : 4;
}

cEnemyWeapon* AsEnemyWeapon(cGameObj* o)
{
    return dynamic_cast<cEnemyWeapon*>(o);
}

} // namespace

// ---- 284

void pl0000::CheckGiantSwing()
{
    LinkedPartnerCheck();
}

// The player turns by the change; the partner keeps its place in the
// player's frame and turns with it; the player's move is carried over.
void pl0000::SwingTurn(float change)
{
    const D3DXVECTOR4 moved = Position() - linkSavedPos;
    Angles().y = WrapAngle(Angles().y + change);
    CarryDragPartner(moved, change);
}

// pl0000::em0030GiantSwing. In: linkPartner, the stick (or the second
// input), the pad. State: step, actFloat (rate, boost, frames, whoosh),
// actInt[0] (the quadrant counted). Out: linkState (1 spin, 2 throw), the
// partner's transform, the spin's attack sphere.
void pl0000::em0030GiantSwing()
{
    LinkBlock(kLinkGuard | kLinkAttackFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkAuxMove, kSwingGuard);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    float change = 0.0f;
    switch (step) {
    case 0: {
        w.ClearLinked();
        ResetWeaponMotions();
        const MotFile m = PlayPackMotion(kSwingOwnPack, kSwingGrip, true, 3.0f, timeScale, kSwingFirstFlags);
        ResetCombo(0);
        PlacePartnerByPose(e, m, true);
        linkSavedPos = Position();
        step = 1;
        [[fallthrough]];
    }
    case 1:
        if (motion.Update() != 0) {
            step = 2;
            pairedHold.linkState = 1;
        }
        break;
    case 2: {
        const MotFile m = PlayPackMotion(kSwingOwnPack, kSwingSpin, false, 3.0f, timeScale, 0);
        ResetCombo(0);
        PlacePartnerByPose(e, m, false);
        w.actFloat[kSpinRate] = kSpinMin;
        w.actFloat[kSpinBoostLeft] = 0.0f;
        w.actInt[kQuadrant] = 0;
        w.actFloat[kSpinLeft] = kSpinFrames;
        w.actFloat[kWhooshLeft] = 0.0f;
        step = 3;
        [[fallthrough]];
    }
    case 3: {
        ShowActionPrompt122();
        motion.Update();
        const bool left = gInputModeWord.load(std::memory_order_relaxed) != 0;
        const float mag = left ? stick.mStickMag2 : stick.mAltInputMag2;
        const float angle = left ? stick.mStickRawYaw : stick.mAltInputYaw;
        float& rate = w.actFloat[kSpinRate];
        if (mag > cPlayerStick::kPushed) {
            const int q = QuadrantOf(angle);
            if (q != w.actInt[kQuadrant]) {
                w.actInt[kQuadrant] = q;
                rate += kSpinDegree;
                w.actFloat[kSpinBoostLeft] = kSpinBoost;
            }
        } else {
            w.actInt[kQuadrant] = 0;
        }
        w.actFloat[kSpinLeft] -= timeScale;
        if (w.actFloat[kSpinBoostLeft] > 0.0f)
            w.actFloat[kSpinBoostLeft] -= timeScale;
        else
            rate -= kSpinDecay;
        rate = std::clamp(rate, kSpinMin, kSpinMax);
        w.actFloat[kWhooshLeft] -= timeScale;
        if (w.actFloat[kWhooshLeft] <= 0.0f) {
            w.actFloat[kWhooshLeft] = kWhooshFrames;
            PlaySe(kWhooshSound, kPlayerSounds, 0, 0);
        }
        RequestAttackSphere(Position(), kSwingSphere, kSwingAttackType, kSwingPower);
        change = rate;
        bool thrown = w.actFloat[kSpinLeft] <= 0.0f;
        for (int b : kSwingThrowButtons)
            thrown = IsButtonTriggered(b) != 0 || thrown;
        if (thrown) {
            step = 4;
            pairedHold.linkState = 2;
        }
        break;
    }
    case 4: {
        PlayPackMotion(kSwingOwnPack, kSwingThrow, true, 3.0f, timeScale, 0);
        ResetCombo(0);
        // The throw goes where the stick points, or along the view.
        const float target = stick.IsPushed() ? stick.mStickYaw : stick.mCameraYaw;
        change = WrapAngle(target - Angles().y);
        step = 5;
        break;
    }
    case 5:
        if (motion.Update() != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    if (e != nullptr)
        SwingTurn(change);
    motion.ApplyRootMotion(1.0f, 1.0f);
    linkSavedPos = Position();
}

// ---- 285

void pl0000::CheckWeaponStruggle()
{
    if (LinkedPartnerCheck())
        return;
    if (step == 3 && linkSignal == 2)
        step = 4;
}

// The paired blend step, or the motion alone with its root motion; 1 at
// the motion's end.
int pl0000::StruggleMotionStep(bool paired)
{
    if (paired)
        return UpdateTransformBlendOnParent();
    const int ended = motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    return ended;
}

// pl0000::em0040WeaponStruggle. In: linkPartner and the weapon it holds,
// linkSignal (2: the partner let go). State: step, parameter (1 for the
// close throw). Out: linkState (0 start, 1 held, 3 far throw, 4 close
// throw), the weapon's link phase.
void pl0000::em0040WeaponStruggle()
{
    LinkBlock(kLinkGameFlag | kLinkObjFlag | kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkCostume |
              kLinkGuard | kLinkAuxMove | kLinkHandPose);
    cGameObj* e = LinkedPartner();
    cLinkedPartnerOps* ops = LinkedPartnerOps(e);
    cGameObj* weapon = ops != nullptr ? ops->HeldWeapon() : nullptr;
    // A second partner that has gone ends its pairing, not the action.
    if (auto* second = dynamic_cast<cGameObj*>(linkSecondPartner.Get()); second != nullptr && second->IsRetired())
        linkSecondPartner.Clear();
    switch (step) {
    case 0:
        ResetWeaponMotions();
        pauseComboWindow = 1;
        linkSecondPartner.Set(e);
        if (e != nullptr)
            Angles().y = GetAngleToPos(e->Position());
        if (weapon != nullptr) {
            PlayLinkedMotionIn(kStrugglePack, kStruggleGrip, true, 2, 1.0f, weapon);
            if (cEnemyWeapon* w = AsEnemyWeapon(weapon))
                w->SetLinkPhase(0);
        } else {
            PlayPackMotion(kStrugglePack, kStruggleGrip, true, 0.0f, timeScale, kSwingFirstFlags);
        }
        pairedHold.linkState = 0;
        step = 1;
        break;
    case 1:
        if (StruggleMotionStep(weapon != nullptr) != 0)
            step = 2;
        break;
    case 2:
        PlayDamageMotion("pl0010.dat\\pl0010_000.mot", false, 0.0f, kSwingFirstFlags);
        pairedHold.linkState = 1;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        if (e != nullptr)
            motion.seq.SetFlagA(7);
        else
            step = 4;
        break;
    case 4: {
        parameter = 0;
        if (e != nullptr) {
            Angles().y = GetAngleToPos(e->Position());
            const D3DXVECTOR4 d = e->Position() - Position();
            parameter = d.x * d.x + d.y * d.y + d.z * d.z < kCloseRange2 ? 1 : 0;
            FindClearPlacement(e, -1.0f, 3.0f, 5.0f, 1.0f, 1);
        }
        const bool close = parameter == 1;
        pairedHold.linkState = close ? 4 : 3;
        const int number = close ? kStruggleClose : kStruggleFar;
        if (weapon != nullptr) {
            PlayLinkedMotionIn(kStrugglePack, number, true, 2, 1.0f, weapon);
            if (cEnemyWeapon* w = AsEnemyWeapon(weapon))
                w->SetLinkPhase(close ? 2 : 1);
        } else {
            PlayPackMotion(kStrugglePack, number, true, 0.0f, timeScale, kSwingFirstFlags);
        }
        // The enemy itself through bone 1025.
        if (auto* second = dynamic_cast<cGameObj*>(linkSecondPartner.Get())) {
            const void* seq = nullptr;
            std::uint32_t seqSize = 0;
            const MotFile m = player_paired::FindPackMotion(kStrugglePack, number, nullptr, nullptr, &seq, &seqSize);
            PlacePartnerByPose(second, m, false, kSecondBone);
        }
        const int effect = close ? kCloseEffect : kFarEffect;
        EspManager::CallEffectOnHandleSub(&espHandle[0], kStruggleBank, effect, 0, &timeScaleHandle, this, -1,
                                          nullptr, 0);
        if (weapon != nullptr)
            EspManager::CallEffectOnHandleSub(&espHandle[0], kStruggleBank, effect, kWeaponSub, &timeScaleHandle,
                                              weapon, -1, nullptr, 0);
        step = 5;
        break;
    }
    case 5:
        if (StruggleMotionStep(e != nullptr) != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    LinkedHoldTail();
    RumbleByFlags();
}

// ---- 286

void pl0000::CheckTimedPresses()
{
    if (LinkedPartnerCheck())
        return;
    if ((step == 3 || step == 5 || step == 7) && motion.seq.TestFlagA(6) != 0 && timedPressHit == 0) {
        const int n = (step - 3) / 2;
        linkSignal = 5 + n;
        step = 10 + 2 * n;
    }
}

// pl0000::em0040TimedPresses. In: linkPartner, the timed press, the pad.
// State: step, actInt[0-2] (the press steps in drawn order), actInt[3]
// (presses done). Out: linkState (1-3 the presses, 4 the finisher), the
// partner's press counter.
void pl0000::em0040TimedPresses()
{
    LinkBlock(kRideWords);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0: {
        w.ClearLinked();
        ResetWeaponMotions();
        pauseComboWindow = 1;
        PlayLinkedMotionIn(kStrugglePack, kPressStart, false, 0, 1.0f, e);
        pairedHold.linkState = 0;
        const int r = gRandom.RangeInt(0, 6);
        for (int i = 0; i < kPressCount; ++i)
            w.actInt[i] = kOrders[r][i];
        w.actInt[3] = 0;
        step = 1;
        break;
    }
    case 1:
    case 3:
    case 5:
    case 7:
        if (step != 1)
            timedPressActive = 1;
        if (UpdateTransformBlendOnParent() == 0)
            break;
        if (w.actInt[3] < kPressesDone) {
            step = w.actInt[w.actInt[3]];
            ++w.actInt[3];
        } else {
            step = 8;
        }
        break;
    case 2:
    case 4:
    case 6: {
        PlayLinkedMotionIn(kStrugglePack, 0x534 + (step - 2) / 2, true, 2, 1.0f, e);
        ClearTimedPress();
        StartTimedPress(kPressLength);
        pairedHold.linkState = step / 2;
        timedPressActive = 1;
        ++step;
        break;
    }
    case 8:
        PlayLinkedMotionIn(kStrugglePack, kPressFinish, true, 2, 1.0f, e);
        pairedHold.linkState = 4;
        if (cLinkedPartnerOps* ops = LinkedPartnerOps(e))
            ops->ClearLinkPresses();
        w.actInt[0] = 0;
        step = 9;
        break;
    case 9:
        if (motion.seq.TestFlagB(7) != 0) {
            if (IsButtonTriggered(4) != 0)
                if (cLinkedPartnerOps* ops = LinkedPartnerOps(e))
                    ops->AddLinkPress();
            ShowActionPrompt68();
        }
        if (UpdateTransformBlendOnParent() != 0) {
            EndLinked();
            return;
        }
        break;
    case 10:
    case 12:
    case 14:
        PlayLinkedMotionIn(kStrugglePack, 0x538 + (step - 10) / 2, false, 2, 1.0f, e);
        ++step;
        break;
    case 11:
    case 13:
    case 15:
        if (UpdateTransformBlendOnParent() != 0) {
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    LinkedHoldTail();
}

// ---- 287 and 288

void pl0000::CheckWeaponSetSwitch()
{
    ApplyWeaponSetSwitch(0);
}

void pl0000::CheckWeaponSetSwitchAlt()
{
    ApplyWeaponSetSwitch(1);
}

// The mount (step 0, from the pairing's midpoint) and its blend (step 1).
void pl0000::GunRideMount(int number)
{
    if (step == 0) {
        actionWork.ClearLinked();
        ResetWeaponMotions();
        pauseComboWindow = 1;
        PlayLinkedMotionIn(kRidePack, number, false, 0, 1.0f, LinkedPartner());
        CheckWeaponSetSwitch();
        pairedHold.linkState = 0;
        step = 1;
    } else if (UpdateTransformBlendOnParent() != 0) {
        step = 2;
    }
}

// The shooting loop: each end of the motion counts a loop off (the step
// moves on at 0); otherwise each press of button 1 or 0 fires the guns in
// turn.
void pl0000::GunRideShots()
{
    auto& w = actionWork;
    if (UpdateTransformBlendOnParent() != 0) {
        if (--w.actInt[kLoopsLeft] <= 0)
            ++step;
        return;
    }
    if (IsButtonTriggered(1) != 0 || IsButtonTriggered(0) != 0) {
        UpdateSlotAims(1, (w.actInt[kShots] & 1) == 0 ? 1 : 0, 1.0f);
        ++w.actInt[kShots];
    }
}

// pl0000::em0050GunRide. In: linkPartner, the pad. State: step, actInt
// (shots, loops left, rounds left, the round's press). Out: linkState (1
// shooting, 2 press check, 3 finisher, 4 miss), the slot aims, the
// partner's press counter.
void pl0000::em0050GunRide()
{
    LinkBlock(kRideWords);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
    case 1:
        GunRideMount(kRideMount);
        w.actInt[kRoundsLeft] = kRounds;
        break;
    case 2:
        PlayLinkedMotionIn(kRidePack, kRideShoot, false, 2, 1.0f, e);
        pairedHold.linkState = 1;
        ClearSlotAims();
        StartSlotAim(1, kRideAimTime, 0.0f, 0.0f, kRideAimYaw, kRideAimPitch);
        w.actInt[kShots] = 0;
        w.actInt[kLoopsLeft] = LoopsOfRound(w.actInt[kRoundsLeft]);
        step = 3;
        break;
    case 3:
        IsButtonTriggered(1) != 0 || IsButtonTriggered(0) != 0 ? ShowActionPrompt68() : ShowActionPrompt64();
        GunRideShots();
        break;
    case 4:
        PlayLinkedMotionIn(kRidePack, kRidePress, false, 2, 1.0f, e);
        pairedHold.linkState = 2;
        w.actInt[kRoundPress] = 0;
        step = 5;
        break;
    case 5:
        if (w.actInt[kRoundPress] == 0)
            ShowActionPrompt72();
        if (IsButtonTriggered(4) != 0)
            w.actInt[kRoundPress] = 1;
        if (UpdateTransformBlendOnParent() == 0)
            break;
        if (w.actInt[kRoundPress] == 0)
            step = 8;
        else if (--w.actInt[kRoundsLeft] > 0)
            step = 2;
        else
            step = 6;
        break;
    case 6:
    case 8:
        PlayLinkedMotionIn(kRidePack, step == 6 ? kRideFinish : kRideMiss, false, 2, 1.0f, e);
        pairedHold.linkState = step == 6 ? 3 : 4;
        ++step;
        break;
    case 7:
    case 9:
        if (step == 7 && motion.seq.TestFlagB(7) != 0) {
            if (IsButtonTriggered(4) != 0)
                if (cLinkedPartnerOps* ops = LinkedPartnerOps(e))
                    ops->AddLinkPress();
            ShowActionPrompt68();
        }
        if (UpdateTransformBlendOnParent() != 0) {
            CheckWeaponSetSwitchAlt();
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    LinkedHoldTail();
}

// pl0000::em0050ShortGunRide: the mount, six loops of shooting (no
// prompts, no aim started), the dismount.
void pl0000::em0050ShortGunRide()
{
    LinkBlock(kRideWords);
    auto& w = actionWork;
    cGameObj* e = LinkedPartner();
    switch (step) {
    case 0:
    case 1: GunRideMount(kShortMount); break;
    case 2:
        PlayLinkedMotionIn(kRidePack, kShortShoot, false, 2, 1.0f, e);
        pairedHold.linkState = 1;
        w.actInt[kShots] = 0;
        w.actInt[kLoopsLeft] = kShortLoops;
        step = 3;
        break;
    case 3: GunRideShots(); break;
    case 4:
        PlayLinkedMotionIn(kRidePack, kShortMount, false, 2, 1.0f, e);
        pairedHold.linkState = 2;
        step = 5;
        break;
    case 5:
        if (UpdateTransformBlendOnParent() != 0) {
            CheckWeaponSetSwitchAlt();
            EndLinked();
            return;
        }
        break;
    default: break;
    }
    LinkedHoldTail();
}
