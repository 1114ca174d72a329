// The player's per-frame steps on its weapon objects.

#include "player/pl0000.h"

#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

namespace {

constexpr int kGestureFlags[2] = {26, 17};
constexpr int kGestureCue = 91;
constexpr int kGestureBank = 0x10010;

} // namespace

void pl0000::UpdateWeaponGestures()
{
    if (gestureTimer > 0.0f)
        return;
    const int set = gGameProgress.weaponSets.GetActiveSet();
    bool played = false;
    for (int slot = 0; slot < 2; ++slot) {
        if (motion.seq.TestFlagB(kGestureFlags[slot]) == 0)
            continue;
        // The cue sounds once even when both flags are up, while the effect is played for each
        // flagged weapon.
        if (!played)
            PlaySe(kGestureCue, kGestureBank, 1, 0);
        played = true;
        // Entries 0 and 1 are the active set's two hand objects: flag 26 goes with the first, flag
        // 17 with the second.
        if (auto* weapon = dynamic_cast<cPlayerWeapon*>(mWeaponObj[set][slot]))
            weapon->PlaySpecialEffect();
    }
}
