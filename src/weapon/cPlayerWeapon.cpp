#include "obj/catalogue/cPlayerWeapon.h"

cPlayerWeapon::cPlayerWeapon()
{
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
}

void cPlayerWeapon::TakeDefaultWords(std::uint32_t id)
{
    switch (id) {
    case 0x30009:
    case 0x3000a:
    case 0x30022:
    case 0x30023:
    case 0x30033:
    case 0x3003c:
        kind = 2;
        break;
    case 0x3000b:
    case 0x30024:
        kind = 3;
        break;
    default:
        break;
    }
}
