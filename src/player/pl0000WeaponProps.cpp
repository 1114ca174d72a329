// What the weapons read of the player: whether their worn props may show,
// the power-up, the colour tint and the hand-hide words, handed over as the
// weapons' player hooks.

#include "player/PlayerDamageCommon.h"
#include "player/pl0000.h"
#include "weapon/WeaponPlayerHooks.h"

namespace {

// The base character's object id.
constexpr std::uint32_t kBaseCharacterId = 0x10000;
// The accessory that powers up the companion.
constexpr int kPowerUpAccessory = 11;

int CanShowPropsHook(cGameObj* player)
{
    auto* p = dynamic_cast<pl0000*>(player);
    return p != nullptr ? p->CanShowWeaponProps() : 1;
}

int PoweredUpHook(cGameObj* player)
{
    const auto* p = dynamic_cast<const pl0000*>(player);
    return p != nullptr ? p->HasPowerUp() : 0;
}

int HandsHiddenHook(cGameObj* player)
{
    const auto* p = dynamic_cast<const pl0000*>(player);
    return p != nullptr ? p->HandsHidden() : 0;
}

void ColourTintHook(cGameObj* player, float rgb[3])
{
    if (const auto* p = dynamic_cast<const pl0000*>(player))
        for (int i = 0; i < 3; ++i)
            rgb[i] = p->mCostumeTint[i];
}

int WeaponSetHook(cGameObj* player, const cObj* weapon)
{
    auto* p = dynamic_cast<pl0000*>(player);
    return p != nullptr ? p->FindWeaponSet(weapon) : 0;
}

void StartSlowStateHook(cGameObj* player, int kind)
{
    if (auto* p = dynamic_cast<pl0000*>(player))
        p->StartSlowState(static_cast<std::uint32_t>(kind), 0.0f);
}

} // namespace

int pl0000::CanShowWeaponProps()
{
    return objId == kBaseCharacterId && IsActive() != 0 ? 1 : 0;
}

int pl0000::HasPowerUp() const
{
    return mCompanionMode == 1 || (player_damage::Accessory(kPowerUpAccessory) && challenge.mRoomBattleFlag == 0) ? 1
                                                                                                                 : 0;
}

void InstallPlayerWeaponHooks()
{
    cWeaponPlayerHooks hooks;
    hooks.canShowProps = CanShowPropsHook;
    hooks.poweredUp = PoweredUpHook;
    hooks.colourTint = ColourTintHook;
    hooks.weaponSet = WeaponSetHook;
    hooks.altPropGroup = HandsHiddenHook;
    hooks.startSlowState = StartSlowStateHook;
    SetWeaponPlayerHooks(hooks);
}
