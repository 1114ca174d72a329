// The em0020 under water: the dive from a perch with its splash, the
// hidden wait, the surfacing attacks under and ahead of the player, and the
// surfacing at a fixed point from which it flies back to its perch.

#include "enemy/em0020.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

namespace {

constexpr ColMask kGround = 2;
// Hidden longer than this with no surfacing taken, it surfaces where it is
// under the player.
constexpr float kLongestHidden = 360.0f;

} // namespace

// ---- 25: the dive

void em0020::ActSubmerge()
{
    // BeginFrame clears these words before the dispatcher runs, so the action has to raise them
    // again each frame. Update then steps the second motion, and PostUpdate turns bodyAttackA into
    // SetBodyAttacks(0).
    secondMotionActive = jawActive = bodyAttackA = 1;
    if (step == 0) {
        PlayBody(0x140, 0.0f, 0);
        EspManager::CallEffectOnObject(kOwner, 16, &timeScaleHandle, this, -1, nullptr, 0);
        workWord = 1;
        HwDebugPrint("[em0020] dive\n");
        step = 1;
    } else if (step == 2) {
        PlayBody(0x144, 0.0f);
        step = 3;
    }
    // workWord is armed at step 0 and dropped at the first crossing, so the two cues sound once
    // per dive however many frames cross the ground.
    if (workWord != 0 && ColQueryThreadTestSegment(previousPosition, Position(), 0, kGround, nullptr) != 0) {
        workWord = 0;
        PlaySe(42, static_cast<int>(kOwner), 1, 0);
        PlaySe(67, static_cast<int>(kOwner), 1, 0);
    }
    if (StepBody() == 0)
        return;
    // The end of 0x140 leads to step 2, where the next frame starts 0x144; the end of that one
    // leaves the action. Parameter 0 starts CheckSubmerged's count of surfacings afresh.
    if (step == 1) {
        step = 2;
    } else {
        workWord = 0;
        SetAction(kModeNormal, kActSubmerged, 0, 0);
    }
}

// ---- 26: hidden

void em0020::ActSubmerged()
{
    // BeginFrame sets the targetable flag and activates the body each frame, so the hiding has to
    // be repeated here; done at step 0 alone it would last a single frame.
    flags.fetch_and(~kFlagTargetable);
    Deactivate();
    if (step == 0) {
        PlayBody(0x145, 0.0f);
        // One timeScale comes off at once because this frame returns before the countdown.
        // CheckSubmerged holds its choice until the timer has run out.
        actionTimer = (parameter != 0 ? 120.0f : 240.0f) - timeScale;
        workTimer = 0.0f;
        step = 1;
        return;
    }
    if (actionTimer > 0.0f)
        actionTimer -= timeScale;
    workTimer += timeScale;
    if (workTimer > kLongestHidden) {
        if (gPlayer != nullptr)
            Position() = gPlayer->Position();
        HwDebugPrint("[em0020] no surfacing for %d frames: up under the player\n", static_cast<int>(kLongestHidden));
        SetAction(kModeNormal, kActSurfaceUnder, 0, parameter);
    }
}

// ---- 27, 28: the surfacing attacks

void em0020::Surface(bool ahead)
{
    // Taken away after BeginFrame has set it; the last step gives it back while slow motion runs
    // and the motion's flag 3 is up.
    flags.fetch_and(~kFlagTargetable);
    if (ahead)
        bodyAttackA = 1;
    switch (step) {
    case 0: {
        PlayBody(ahead ? 0x146 : 0x145, 0.0f);
        const D3DXVECTOR3 at(Position().x, Position().y, Position().z);
        const D3DXVECTOR3 none(0.0f, 0.0f, 0.0f);
        EspManager::CallEffect(nullptr, kOwner, 13, &timeScaleHandle, nullptr, &at, &none, -1, nullptr, 0);
        PlaySe(31, static_cast<int>(kOwner), 1, 0);
        actionTimer = 30.0f;
        step = 1;
        break;
    }
    case 1:
        Deactivate();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
        break;
    case 2:
        PlayBody(ahead ? 0x142 : 0x141, 0.0f, 0);
        EspManager::CallEffectOnObject(kOwner, ahead ? 14 : 15, &timeScaleHandle, this, -1, nullptr, 0);
        HwDebugPrint("[em0020] surfaces %s\n", ahead ? "ahead" : "under");
        step = 3;
        break;
    default:
        // The surfacing ahead attacks through its whole length, the one under the player only
        // while flag 6 is up.
        if (motion.seq.TestFlagA(6) != 0)
            bodyAttackA = 1;
        if (motion.seq.TestFlagA(5) != 0)
            bodyAttackValue = 120.0f;
        if (motion.seq.TestFlagA(3) != 0 && SlowMotionManager::IsRunning() != 0)
            flags.fetch_or(kFlagTargetable);
        break;
    }
    // StepBody also runs during the wait, so an ending counts only at step 3. The parameter goes
    // back unchanged: CheckSubmerged raises it from 0 to 1, then to 2, and after that takes the
    // fixed point.
    if (StepBody() != 0 && step == 3)
        SetAction(kModeNormal, kActSubmerged, 0, parameter);
}

void em0020::ActSurfaceUnder()
{
    Surface(false);
}

void em0020::ActSurfaceAhead()
{
    Surface(true);
}

// ---- 29: at a fixed point

void em0020::ActSurfaceAtPoint()
{
    switch (step) {
    case 0:
        PlayBody(0x147, 0.0f);
        actionTimer = 30.0f;
        step = 1;
        break;
    case 1:
        Deactivate();
        actionTimer -= timeScale;
        if (actionTimer <= 0.0f)
            step = 2;
        break;
    case 2: {
        PlayBody(0x143, 0.0f, 0);
        EspManager::CallEffectOnObject(kOwner, 17, &timeScaleHandle, this, -1, nullptr, 0);
        HwDebugPrint("[em0020] surfaces at a point\n");
        if (parameter == 1) {
            cColInfo info;
            const D3DXVECTOR4 p = Position();
            if (ColQueryThreadSegment(&info, p + D3DXVECTOR4(0.0f, 10.0f, 0.0f, 0.0f),
                                      p - D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f), 0, 0, nullptr) != 0 &&
                (info.MatchSurface(0x20000000u) != 0 || info.MatchSurface(2) != 0)) {
                const D3DXVECTOR3 at(info.GetPos().x, info.GetPos().y, info.GetPos().z);
                EspManager::CallEffectAt(kOwner, 12, &timeScaleHandle, &at, nullptr, -1, nullptr, 0);
                HwDebugPrint("[em0020] splash at the surface %.2f\n", static_cast<double>(at.y));
            }
        }
        if (placement >= 1 && placement <= 3)
            Angles().y = 0.0f;
        else if (placementFlags[3] != 0)
            Angles().y = 1.5707964f;
        step = 3;
        break;
    }
    default:
        break;
    }
    if (StepBody() != 0 && step == 3) {
        // Damage taken so far must not count toward a knock-down on the flight back.
        damageAccumulator = 0;
        SetAction(kModeNormal, kActReturnToPerch, 4, 1);
    }
}
