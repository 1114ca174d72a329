#include "player/Player.h"

cGameObj* gPlayer = nullptr;

void PlayerForgetObject(const cObj* object)
{
    static_cast<void>(object);
}
