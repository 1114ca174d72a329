// The spin of foot weapon code 8's spin kicks (188, 190, 192 from step 4):
// an opening, then a turn of 20 degrees a frame times a factor that foot
// presses raise (and that decays without them) while a 45-frame window
// runs, then on until the start yaw comes round again, then the closing.

#include "player/action/kick8/Kick8Set.h"

#include "esp/EspCallEffect.h"
#include "hw/math/HwAngle.h"
#include "player/action/KickStep.h"

#include <algorithm>

namespace kick8 {

namespace {

using own_moves::eFrame;

// RunSpin plays the opening, sets up the spin's work words, and calls SpinFrame once a frame until
// it reports the start yaw, then plays the closing. SpinFrame owns the yaw: it counts the window
// down, reads foot presses, turns the player and repeats the turning sound. The speed factor is
// kept in the kCompanion word and the sound timer in kHoldTime, so step 6 must set both before
// step 7 reads them.
constexpr float kTurnStep = 0.34906584f;  // 20 degrees
constexpr float kPressGain = 0.2f;
constexpr float kMaxFactor = 2.0f;
constexpr float kDecay = 0.01f;
constexpr float kPressCooldown = 20.0f;
constexpr int kExtensionsAtStart = 10;
constexpr float kExtension = 3.0f;
constexpr float kSoundFrames = 6.0f;

// One frame of the spin (step 7); true when it reached the start yaw.
bool SpinFrame(pl0000& p)
{
    cPlayerActionWork& w = p.actionWork;
    const float window = w.Float(kWindow) - p.timeScale;
    w.SetFloat(kWindow, window);
    float factor = w.Float(kCompanion);
    const float saved = w.Float(kSavedYaw);
    float& yaw = p.Angles().y;
    // The yaw is compared only once the window is spent, using the step this frame would turn.
    // Snapping to the saved yaw removes the overshoot, so the closing starts exactly where the
    // spin began.
    if (window <= 0.0f && SpinReachesStart(yaw, saved, factor * kTurnStep * p.timeScale)) {
        yaw = saved;
        return true;
    }
    if (p.IsButtonTriggered(own_moves::kFootButton) != 0) {
        // Five presses take the factor from 1.0 to its cap of 2.0, or 40 degrees a frame. Ten
        // presses at most lengthen the window, by 3 frames each; later ones still add speed.
        factor = std::min(factor + kPressGain, kMaxFactor);
        w.SetFloat(kCooldown, kPressCooldown);
        const int left = w.WordA(kExtensions);
        if (left > 0) {
            w.SetWordA(kExtensions, left - 1);
            w.SetFloat(kWindow, window + kExtension);
        }
    } else {
        const float cooldown = w.Float(kCooldown) - p.timeScale;
        w.SetFloat(kCooldown, cooldown);
        // Decay waits until 20 frames after the last press, then takes 0.01 a call and stops at
        // 1.0, so the spin does not drop below its base speed.
        if (cooldown <= 0.0f)
            factor = std::max(factor - kDecay, 1.0f);
    }
    w.SetFloat(kCompanion, factor);
    yaw = WrapAngle(yaw + factor * kTurnStep * p.timeScale);
    const float sound = w.Float(kHoldTime) - p.timeScale;
    w.SetFloat(kHoldTime, sound);
    if (sound <= 0.0f) {
        w.SetFloat(kHoldTime, kSoundFrames);
        p.PlaySe(kTurnCue, kPlayerCues, 1, 0);
    }
    return false;
}

} // namespace

eFrame RunSpin(pl0000& p, const cSpin& s, const own_moves::cStepGo& go)
{
    switch (p.step) {
    case 4:
        p.mPauseWindowAlt = 1;
        p.TurnForAttack(0);
        PlayClip(p, s.opening, 10.0f);
        ResetVec(p);
        EspManager::CallEffectOnObject(kBank, kOpeningEffect, &p.timeScaleHandle, &p, -1, nullptr, 0);
        p.PlaySe(kCue, kCues, 1, 0);
        // Set here but first counted down in step 7, so the opening uses none of it.
        p.actionWork.SetFloat(kWindow, kWindowFrames);
        p.attackHold = 0;
        p.actionWork.SetWordA(kPresses, 0);
        go(5);
        return eFrame::kOn;
    case 5: {
        p.attackFaceTimer = 10.0f;
        if (s.companion)
            p.frame.companionJoin = 1;
        const bool ended = p.UpdateActionMotion() != 0;
        p.AirDampVelocity(p.mAttackTarget, s.damp, 0);
        if (ended)
            go(6);
        return eFrame::kOn;
    }
    case 6: {
        PlayClip(p, s.spin, 2.0f);
        p.attackHold = 0;
        FootPair(p, &p.espHandle[2], s.effect);
        kick_step::Discharge(p);
        cPlayerActionWork& w = p.actionWork;
        // Taken after the opening has ended, so the turn toward the target is part of the yaw to
        // come back to.
        w.SetFloat(kSavedYaw, p.Angles().y);
        w.SetFloat(kCompanion, 1.0f);
        w.SetFloat(kCooldown, 0.0f);
        w.SetWordA(kExtensions, kExtensionsAtStart);
        w.SetFloat(kHoldTime, 0.0f);
        go(7);
        return eFrame::kOn;
    }
    case 7:
        if (s.companion)
            p.frame.companionJoin = 1;
        p.AirDampVelocity(p.mAttackTarget, s.damp, 0);
        // The clip's end is ignored here; SpinFrame alone decides when the spin is over.
        p.UpdateActionMotion();
        if (SpinFrame(p))
            go(8);
        return eFrame::kOn;
    case 8:
        PlayClip(p, s.closing, 3.0f);
        p.attackHold = 1;
        go(9);
        return eFrame::kOn;
    case 9: return EndAtEnd(p, s.alwaysFall);
    default:
        go(0);
        return eFrame::kOn;
    }
}

} // namespace kick8
