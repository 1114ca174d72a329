/*
 * Shows both weapon sets for a short while after a request, then fades the element out and closes
 * it. Requests only raise a flag; Frame creates or reuses the element, fills it, counts down and
 * starts the fade.
 */
#include "ui/hud/cHudWeaponSetDisplay.h"

#include "state/GameProgress.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/hud/HudWorkHandle.h"
#include "ui/layout/IdWorkManager.h"

namespace {
cHudWeaponSetDisplay gWeaponSetDisplay;
} // namespace

cHudWeaponSetDisplay& HudWeaponSetDisplay()
{
    return gWeaponSetDisplay;
}

void cHudWeaponSetDisplay::Start()
{
    positionSlot = kSlot;
    element = nullptr;
    showRequest = countdown = fading = 0;
}

void cHudWeaponSetDisplay::Close()
{
    HudCloseHeld(element);
    showRequest = countdown = fading = 0;
}

void cHudWeaponSetDisplay::SetLayerVisible(int on)
{
    IdWorkManager::SetLayerHidden(kLayer, on == 0 ? 1 : 0);
}

// Needs a live element; Frame checks for one before calling.
void cHudWeaponSetDisplay::ShowSets()
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int active = sets.GetActiveSet();
    for (int set = 0; set < 2; ++set) {
        for (int slot = 0; slot < 2; ++slot)
            element->SetPartCell(kSetParts[set][slot], MenuCatalogue::GetWeaponCell(sets.GetWeapon(set, slot)), 1, 0);
        element->ShowPartAsAll(kMarkParts[set], set == active ? kMarkedNode : kUnmarkedNode, cHudWork::kPlay, 1, 1);
    }
}

void cHudWeaponSetDisplay::Target(const void* object)
{
    // Ignored once the countdown has ended, so a target change cannot reverse the closing fade.
    if (element == nullptr || countdown <= 0)
        return;
    if (object != nullptr)
        element->FadeOut(kTargetFade);
    else
        element->FadeIn(kTargetFade);
}

void cHudWeaponSetDisplay::Frame()
{
    if (showRequest != 0) {
        showRequest = 0;
        if (element == nullptr) {
            // The layer mode is read only here, so a change applies to the next element created.
            element = HudCreateOnLayer(kId, positionSlot, kLayer, layerMode == 1 ? kLayerMask : kMask);
            if (element != nullptr) {
                element->PlayAll(cHudWork::kStop);
                element->PlayAll(cHudWork::kPlay);
            }
        }
        if (element != nullptr) {
            ShowSets();
            // A request during the fade-out brings the element back to full alpha and restarts the
            // count.
            element->SetAlpha(1.0f);
            countdown = kShowFrames;
            fading = 0;
        }
    }
    if (element == nullptr)
        return;
    // The count holds while the first set's mark is still playing.
    if (countdown > 0 && element->IsPartPlaying(kMarkParts[0], 0xFFFFFFFFu) == 0)
        --countdown;
    if (countdown > 0)
        return;
    // Latched so that the fade starts once, not on every frame.
    if (fading == 0) {
        fading = 1;
        element->FadeOut(kFadeOut);
    }
    if (element->GetPartFade(1) <= 0.0f)
        Close();
}
