// What the enemies ask of the player: the target their throws aim at and
// the weapon-drop word.

#include "player/pl0000.h"

#include "hw/math/cRandom.h"

namespace {

constexpr int kDropValueLow = 5, kDropValueHigh = 10;

} // namespace

cObj* pl0000::RedirectTarget(cObj* object) const
{
    return ridingEnemy != 0 && mRideEm0603Obj != nullptr ? mRideEm0603Obj : object;
}

void pl0000::RollWeaponDropValue()
{
    weaponDropWord = gRandom.RangeInt(kDropValueLow, kDropValueHigh);
}
