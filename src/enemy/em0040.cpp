/*
 * Loads the enemy's model, carries its linked pair through request, per-frame step and release,
 * and moves the timed-press action along with the player's link. The load result decides whether
 * the pair is requested, and Update passes the player's link words to CheckLinkedStruggle.
 */
#include "enemy/em0040.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

int em0040::Init()
{
    cStandInEnemy::Init();
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("em0040.dat\\em0040.wmb", &wmbSize);
    const void* wtb = FindFile("em0040.dat\\em0040.wtb", &wtbSize);
    modelLoaded = wmb != nullptr && cObjMot::LoadModel(wmb, wmbSize, wtb, wtbSize) != 0 ? 1 : 0;
    if (modelLoaded != 0)
        UpdateMatrices();
    // A failed load still returns 1; modelLoaded keeps the outcome for CreateChildren.
    return 1;
}

void em0040::CreateChildren()
{
    cStandInEnemy::CreateChildren();
    if (modelLoaded != 0)
        pair.Request();
}

void em0040::Release()
{
    pair.Release();
    cStandInEnemy::Release();
}

void em0040::Update()
{
    cStandInEnemy::Update();
    pair.Step(*this);
    // Read after the base update, so an action change made there counts this frame.
    if (action != kTimedPressAction)
        return;
    cPlayerView* player = MainPlayerView();
    const cPlayerPairedHold* hold = player != nullptr ? player->PairedHold() : nullptr;
    const Hw::cSharedWord<std::int32_t>* signal = player != nullptr ? player->LinkSignal() : nullptr;
    // Without a player, hold or signal the step stays put; this is not a let-go.
    if (hold != nullptr && signal != nullptr)
        CheckLinkedStruggle(hold->linkState, *signal, HeldInPlayerLink(*this));
}

void em0040::CheckLinkedStruggle(int linkState, int linkSignal, bool held)
{
    if (!held) {
        if (step == 8 || step == 9) {
            TakeLinkPressBlow(*this, linkPresses, kAfterBlowAction, kDeathAction);
            return;
        }
        SetAction(kModeNormal, kLetGoAction, 0, 0);
        HwDebugPrint("[em0040] let go from the timed presses\n");
        return;
    }
    // A failed press (the player's signal 5, 6, 7) takes the held step
    // after that press on to its failure; the failure steps then hold.
    int next = step;
    if (linkSignal >= 5 && linkSignal <= 7) {
        // Signal 6 fits only step 5 and gives 12; at any other step nothing moves, and the link
        // phase is not consulted.
        if (step == 2 * linkSignal - 7)
            next = 2 * linkSignal;
    } else {
        next = LinkPhaseStep(step, linkState, 4);
    }
    if (next == step)
        return;
    step = next;
    HwDebugPrint("[em0040] action %d step %d\n", action, step);
}

cGameObj* em0040::HeldWeapon()
{
    return LiveObject(heldWeapon);
}
