// The spin with a loose weapon (248): the wind-up, then the weapon leaves
// the hand, breaks and circles with the player for 180 frames while the
// stick's sector changes speed the spin up and widen its box attack, then
// the weapon is released.

#include "player/action/borrowed/Borrowed.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "player/action/code18/Code18Set.h"
#include "player/action/wset/WsetFrame.h"
#include "scene/InputMode.h"

#include <algorithm>
#include <cmath>

namespace borrowed {

namespace {

// Spins the player with the weapon circling loose, in six steps. Steps 0 and 1 wind up, step 2
// loosens the weapon and resets the spin's state, step 3 runs SpinFrame until its time is up, and
// steps 4 and 5 play the ending and release the weapon. The state lives in the action's int and
// float slots, which are separate arrays, so kStage and kBoost may both be 1. Stick sector changes
// feed the boost, and the boost raises the turn speed and the attack box.
constexpr int kSector = 0;     // actInt[0]
constexpr int kStage = 1;      // actInt[1]
constexpr int kBoost = 1;      // actFloat[1]
constexpr int kSpinLeft = 2;   // actFloat[2]
constexpr int kCueTimer = 4;   // actionWork.actFloat[4], FieldSpinSound's
constexpr int kSpin = 5;       // actFloat[5]
constexpr int kBox = 6;        // actFloat[6]
constexpr int kHitPause = 7;   // actFloat[7]
constexpr float kSpinFrames = 180.0f;
constexpr float kBoostFrames = 10.0f;
// At a time scale of 1, one sector change gives 10 boosted frames, which add 0.2 to the spin and
// 1.0 to the box. From 2.5 the box therefore needs about 75 boosted frames to reach its limit of
// 10.
constexpr float kSpinStep = 0.02f;
constexpr float kBoxStep = 0.1f;
constexpr float kBoxStart = 2.5f;
constexpr float kBoxMax = 10.0f;
constexpr float kStageOne = 6.0f, kStageTwo = 9.0f;
// Compared with squared stick magnitudes, so it stands for a push beyond 800.
constexpr float kFar = 640000.0f;
constexpr float kSpinTurn = 0.2617994f;   // 15 degrees
constexpr float kBaseTurn = 0.08726646f;  // 5 degrees
constexpr float kPauseAfterHit = 3.0f;
constexpr int kLooseEffect = 8, kStageOneEffect = 12, kStageTwoEffect = 13;
constexpr int kEffectHandle = 2;
constexpr float kEffectFade = 10.0f;
constexpr std::uint32_t kKeepEffects = 0x40;
constexpr char kPack[] = "wp012e.dat";
constexpr char kOwnPack[] = "pl0010.dat";

// Asking for the stage already set changes nothing; another stage fades out what is on the handle
// and starts its own effect there.
void StageEffect(pl0000& p, int stage, int effect)
{
    if (Int(p, kStage) == stage)
        return;
    SetInt(p, kStage, stage);
    EspHandle& h = p.espHandle[kEffectHandle];
    h.KillAll(kEffectFade);
    EspManager::CallEffectOnHandle(&h, kWp0101, effect, &p.timeScaleHandle, &p, -1, nullptr, 0);
}

// Step 3: true once the spin's frames ran out.
bool SpinFrame(pl0000& p)
{
    p.frame.moveFrameWord = 0;
    // Magnitude and angle must come from the same stick: stick when the input mode is nonzero,
    // stick2 when it is zero. The relaxed load is enough because only the value itself is used.
    const bool left = gInputModeWord.load(std::memory_order_relaxed) != 0;
    const float mag = left ? p.stick.mStickMag2 : p.stick2MagSq;
    const float angle = left ? p.stickAngle : p.stick2Angle;
    if (mag > kFar) {
        const int sector = code18::SpinSector(angle);
        // Only a change of sector refills the boost, and it refills to 10 rather than adding up. A
        // stick held in one direction gives nothing, and one at rest keeps the last sector.
        if (sector != Int(p, kSector))
            SetFloat(p, kBoost, kBoostFrames);
        SetInt(p, kSector, sector);
    }
    if (Float(p, kBoost) > 0.0f) {
        SetFloat(p, kBoost, Float(p, kBoost) - p.timeScale);
        SetFloat(p, kSpin, Float(p, kSpin) + kSpinStep);
        SetFloat(p, kBox, std::min(Float(p, kBox) + kBoxStep, kBoxMax));
        if (Float(p, kBox) > kStageOne)
            StageEffect(p, 1, kStageOneEffect);
        if (Float(p, kBox) > kStageTwo)
            StageEffect(p, 2, kStageTwoEffect);
    }
    // Stored back after the clamp so that the spin can't pile up beyond 1 and the turn below stays
    // in range.
    const float spin = std::clamp(Float(p, kSpin), 0.0f, 1.0f);
    SetFloat(p, kSpin, spin);
    // The turn runs from 5 degrees a frame at spin 0 to 20 at spin 1; at 0.5 it is 15 * 0.5 + 5 =
    // 12.5, times the time scale.
    p.Angles().y = WrapAngle(p.Angles().y - (kSpinTurn * spin + kBaseTurn) * p.timeScale);
    p.UpdateActionMotion();
    p.FieldSpinSound(spin);  // actFloat[4], cue 19 of 0x10010 with "polespin"
    SetFloat(p, kSpinLeft, Float(p, kSpinLeft) - p.timeScale);
    // Returns ahead of the hit test and the box request, so the last frame of the spin makes no
    // attack.
    if (Float(p, kSpinLeft) <= 0.0f)
        return true;
    // The flag is used up here, so each hit starts the pause once. The pause already counts down
    // in the hit's own frame: from 3 it leaves three frames without a box at a time scale of 1,
    // and the fourth asks for one again.
    if (p.attackHitFlag != 0) {
        p.attackHitFlag = 0;
        SetFloat(p, kHitPause, kPauseAfterHit);
        p.HitVibration(0);
    }
    if (Float(p, kHitPause) > 0.0f)
        SetFloat(p, kHitPause, Float(p, kHitPause) - p.timeScale);
    else
        p.RequestAttackBox(Float(p, kBox));
    return false;
}

// The weapon leaves the hand and circles with the player, broken.
void Loosen(pl0000& p)
{
    // With an empty hand nothing is loosened and the spin goes on without a weapon.
    cEnemyWeapon* w = p.HeldWeapon();
    if (w == nullptr)
        return;
    // The weapon is taken off the hand before it gets the player's position and rotation.
    w->Detach(0);
    w->Position() = p.Position();
    // Takes the player's three angles and keeps the weapon's own w.
    w->Angles() = D3DXVECTOR4(p.Angles().x, p.Angles().y, p.Angles().z, w->Angles().w);
    w->SetRotationMatrix(p.RotationMatrix());
    // Follows SetRotationMatrix because the inverse has to match the new rotation.
    w->RebuildInverseRotation();
    w->followHolder = 1;
    w->BreakNow();
}

} // namespace

void ExecSpin(pl0000& p)
{
    Prologue(p, true);
    // Cleared on every frame, so no local velocity from an earlier move is carried through the
    // spin.
    p.localVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    p.NoteAttackHit();
    // Read anew on each frame: step 4 picks its motion by where the player is then, not by where
    // the spin began.
    const bool ground = p.IsGrounded() != 0;
    const eFrame f = own_moves::RunSteps(p, [&](const own_moves::cStepGo& go) {
        switch (p.step) {
        case 0:
            wset::NoteStart(p);
            p.PlayActionMotion(kPack, ground ? 0x828 : 0x829, 0, 3.0f, 0.0f, 0);
            Command(p, 8);
            // A hit left over from an earlier move would otherwise start the hit pause on the
            // first frame of the spin.
            p.attackHitFlag = 0;
            p.ResetCombo(0);
            go(1);
            return eFrame::kOn;
        case 1:
            Command(p, 8);
            if (p.UpdateActionMotion() != 0)
                go(2);
            return eFrame::kOn;
        case 2:
            p.PlayActionMotion(kOwnPack, 0x00b, 0, 3.0f, 0.0f, kKeepEffects);
            Loosen(p);
            EspManager::CallEffectOnHandle(&p.espHandle[kEffectHandle], kWp0101, kLooseEffect, &p.timeScaleHandle, &p,
                                           -1, nullptr, 0);
            // All of this has to be set before step 3 first reads it, since the slots may still
            // hold other values.
            SetFloat(p, kSpinLeft, kSpinFrames);
            SetFloat(p, kBoost, 0.0f);
            p.actionWork.actFloat[kCueTimer] = 0.0f;  // the spin sound's timer
            SetFloat(p, kSpin, 0.0f);
            SetFloat(p, kBox, kBoxStart);
            SetFloat(p, kHitPause, 0.0f);
            SetInt(p, kStage, 0);
            Command(p, 9);
            p.ShowSpinPrompt();
            go(3);
            return eFrame::kOn;
        case 3:
            Command(p, 9);
            p.ShowSpinPrompt();
            if (SpinFrame(p))
                go(4);
            return eFrame::kOn;
        case 4:
            if (ground)
                p.PlayActionMotion(kOwnPack, 0x064, 0, 3.0f, 0.0f, 0);
            else
                p.PlayActionMotion(kPack, 0x82a, 0, 3.0f, 0.0f, 0);
            // Released only if something is still held at this point.
            if (p.HeldObject() != nullptr)
                p.ReleaseHeldObject();
            go(5);
            return eFrame::kOn;
        case 5:
            if (p.UpdateActionMotion() != 0) {
                // EndOrFall has chosen what follows, so kLeft keeps the tail from touching the
                // player after that.
                move_words::EndOrFall(p, 0, 2);
                return eFrame::kLeft;
            }
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    p.motion.ApplyRootMotion(1.0f, 1.0f);
    // Set again on each frame, so the full 2.0 still stands when the action ends.
    p.mNoAttackTimer = 2.0f;
}

} // namespace borrowed

void pl0000::ExecBorrowedSpin() { borrowed::ExecSpin(*this); }
