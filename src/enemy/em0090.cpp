/*
 * Puts the player into a set-piece action, with the enemy as partner or with none; a null player
 * is skipped.
 */
#include "enemy/em0090.h"

#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"

void em0090::StartSetPiece(cGameObj* enemy, cPlayerView* player)
{
    if (enemy != nullptr && player != nullptr)
        player->EnterEnemyAction(kPlayerSetPiece, enemy, 0);
}

void em00c0::StartSetPiece(cPlayerView* player, int flag)
{
    if (player != nullptr)
        player->EnterEnemyAction(kPlayerSetPiece, nullptr, flag != 0 ? 1 : 0);
}
