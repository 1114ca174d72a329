#pragma once
// What the weapons read of the player (gPlayer): the player installs the
// calls. Without a player, or before the calls are installed, the props may
// show, there is no power-up, the tint is white and the state words are 0.

#include <cstdint>

class cGameObj;
class cObj;

struct cWeaponPlayerHooks {
    // 1 when the player lets the weapons show their worn props.
    int (*canShowProps)(cGameObj* player) = nullptr;
    // 1 while the player's power-up condition holds.
    int (*poweredUp)(cGameObj* player) = nullptr;
    // The player's colour tint (three floats).
    void (*colourTint)(cGameObj* player, float rgb[3]) = nullptr;
    // 1 while either of the two state words of the wp000e mesh group is set.
    int (*altPropGroup)(cGameObj* player) = nullptr;
    // The weapon set (0-2) that holds the weapon object.
    int (*weaponSet)(cGameObj* player, const cObj* weapon) = nullptr;
    // The player's slow state of the kind starts (wp012b's landing).
    void (*startSlowState)(cGameObj* player, int kind) = nullptr;
};

void SetWeaponPlayerHooks(const cWeaponPlayerHooks& hooks);

namespace WeaponPlayer {
// The answers for gPlayer (defaults as above).
int CanShowProps();
int PoweredUp();
void ColourTint(float rgb[3]);
int AltPropGroup();
int WeaponSet(const cObj* weapon);
void StartSlowState(int kind);
} // namespace WeaponPlayer
