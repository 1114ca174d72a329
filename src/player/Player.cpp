/*
 * Forgetting an object clears it from the global record even while no main player exists.
 */
#include "player/Player.h"

#include "player/PlayerRecord.h"
#include "player/pl0000.h"

cGameObj* gPlayer = nullptr;

void PlayerForgetObject(const cObj* object)
{
    gPlayerRecord.Forget(object);
    if (pl0000* p = MainPlayer())
        p->ForgetObject(object);
}
