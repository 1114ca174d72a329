#pragma once
// The shooting rules of the gun stances: once the aim has started (and its
// start delay ran out), a press of the shoot button or a waiting shot fires
// a burst with follow-ups 5 and 10 frames later and starts the auto-fire,
// which fires 15 frames on and then every 7 frames while the button is
// held. Each shot fires the slot now through the slot aims.

#include "player/action/MoveWords.h"

namespace move_words {

// The words and timers the rules keep in the action work.
constexpr int kAimStarted = 1, kShotPending = 4, kShotCount = 5;
constexpr int kShotDelay = kC, kShotCooldown = kD, kFollowUpA = kE, kFollowUpB = kF, kAutoFire = kG;
constexpr int kShootingButton = 2;
constexpr float kShootingLinger = 15.0f;

using cAfterShot = void (*)(pl0000& p);

inline void ShootingShot(pl0000& p, int slot, cAfterShot after)
{
    p.UpdateSlotAims(1, slot, 1.0f);
    SetWord(p, kShotCount, Word(p, kShotCount) + 1);
    SetTimer(p, kShotCooldown, 0.0f);
    p.mStanceLinger = kShootingLinger;
    if (after != nullptr)
        after(p);
}

inline void ShootingShots(pl0000& p, int slot, cAfterShot after)
{
    if (Word(p, kAimStarted) == 0)
        return;
    if (!RunOut(p, kShotDelay)) {
        CountDown(p, kShotDelay);
        return;
    }
    CountDown(p, kShotCooldown);
    if ((p.IsButtonTriggered(kShootingButton) != 0 && RunOut(p, kShotCooldown)) || Word(p, kShotPending) != 0) {
        SetWord(p, kShotPending, 0);
        ShootingShot(p, slot, after);
        SetTimer(p, kFollowUpA, 5.0f);
        SetTimer(p, kFollowUpB, 10.0f);
        SetTimer(p, kAutoFire, 15.0f);
    }
    for (int t : {kFollowUpA, kFollowUpB})
        if (!RunOut(p, t)) {
            CountDown(p, t);
            if (RunOut(p, t))
                ShootingShot(p, slot, after);
        }
    if (p.IsButtonDown(kShootingButton) == 0)
        return;
    p.mStanceLinger = kShootingLinger;
    CountDown(p, kAutoFire);
    if (RunOut(p, kAutoFire)) {
        ShootingShot(p, slot, after);
        SetTimer(p, kAutoFire, 7.0f);
    }
}

} // namespace move_words
