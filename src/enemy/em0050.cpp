/*
 * Keeps the two gun rides in step with the player's paired hold, read after the base update: the
 * check either moves the step on or ends the ride.
 */
#include "enemy/em0050.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

void em0050::Update()
{
    cStandInEnemy::Update();
    if (action != kGunRideAction && action != kShortGunRideAction)
        return;
    cPlayerView* player = MainPlayerView();
    const cPlayerPairedHold* hold = player != nullptr ? player->PairedHold() : nullptr;
    // With no player or no hold, action and step are left as they are.
    if (hold != nullptr)
        CheckPlayerHold(hold->linkState, HeldInPlayerLink(*this));
}

void em0050::CheckPlayerHold(int linkState, bool held)
{
    const bool longRide = action == kGunRideAction;
    if (!held) {
        const int lastBlow = longRide ? 6 : 4;
        // Steps 6 and 7 of the long ride, 4 and 5 of the short.
        if (step == lastBlow || step == lastBlow + 1) {
            TakeLinkPressBlow(*this, linkPresses, kTauntAction, kDeathAction);
            return;
        }
        SetAction(kModeNormal, kLetGoAction, 0, 0);
        HwDebugPrint("[em0050] let go from the gun ride\n");
        return;
    }
    const int next = LinkPhaseStep(step, linkState, longRide ? 4 : 3);
    // Returning on an unchanged step keeps the presses counted so far; otherwise step 6 would
    // clear them every frame.
    if (next == step)
        return;
    step = next;
    // The long ride's finishing phase counts its presses from 0.
    if (longRide && step == 6)
        ClearLinkPresses();
    HwDebugPrint("[em0050] action %d step %d\n", action, step);
}
