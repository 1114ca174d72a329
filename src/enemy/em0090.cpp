#include "enemy/em0090.h"

#include "obj/cGameObj.h"
#include "player/pl0000.h"

void em0090::StartSetPiece(cGameObj* enemy, pl0000* player)
{
    if (enemy != nullptr && player != nullptr)
        player->EnterAction307(enemy);
}

void em00c0::StartSetPiece(pl0000* player, int flag)
{
    if (player != nullptr)
        player->EnterAction324(flag);
}
