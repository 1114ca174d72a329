#include "player/Player.h"

cGameObj* gPlayer = nullptr;
cPlayerDropWords gPlayerDropWords;

void PlayerForgetObject(const cObj* object)
{
    static_cast<void>(object);
}
