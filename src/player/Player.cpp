#include "player/Player.h"

#include "player/PlayerRecord.h"

cGameObj* gPlayer = nullptr;

void PlayerForgetObject(const cObj* object)
{
    gPlayerRecord.Forget(object);
}
