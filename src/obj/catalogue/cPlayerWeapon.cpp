/*
 * Puts the weapon on its time-scale channel and keeps the returned scale.
 */
#include "obj/catalogue/cPlayerWeapon.h"

cPlayerWeapon::cPlayerWeapon()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
}
