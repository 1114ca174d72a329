/*
 * Forwards the weapons' questions about the player to the installed calls, passing gPlayer along.
 * Each answer checks both the player and its own call, so a partly filled set works.
 */
#include "weapon/WeaponPlayerHooks.h"

#include "obj/Player.h"

namespace {

cWeaponPlayerHooks gHooks;

} // namespace

void SetWeaponPlayerHooks(const cWeaponPlayerHooks& hooks)
{
    // Replaces the whole set: a call left null in the new one returns to its default.
    gHooks = hooks;
}

int WeaponPlayer::CanShowProps()
{
    return gPlayer == nullptr || gHooks.canShowProps == nullptr ? 1 : gHooks.canShowProps(gPlayer);
}

int WeaponPlayer::PoweredUp()
{
    return gPlayer != nullptr && gHooks.poweredUp != nullptr ? gHooks.poweredUp(gPlayer) : 0;
}

void WeaponPlayer::ColourTint(float rgb[3])
{
    // White is written first, so rgb is filled even when no call follows.
    rgb[0] = rgb[1] = rgb[2] = 1.0f;
    if (gPlayer != nullptr && gHooks.colourTint != nullptr)
        gHooks.colourTint(gPlayer, rgb);
}

int WeaponPlayer::AltPropGroup()
{
    return gPlayer != nullptr && gHooks.altPropGroup != nullptr ? gHooks.altPropGroup(gPlayer) : 0;
}

int WeaponPlayer::WeaponSet(const cObj* weapon)
{
    return gPlayer != nullptr && gHooks.weaponSet != nullptr ? gHooks.weaponSet(gPlayer, weapon) : 0;
}

void WeaponPlayer::StartSlowState(int kind)
{
    if (gPlayer != nullptr && gHooks.startSlowState != nullptr)
        gHooks.startSlowState(gPlayer, kind);
}
