/*
 * Enters the player's set-piece action, passing any nonzero flag as 1.
 */
#include "enemy/em00c0.h"

#include "obj/cPlayerView.h"

void em00c0::StartSetPiece(cPlayerView* player, int flag)
{
    if (player != nullptr)
        player->EnterEnemyAction(kPlayerSetPiece, nullptr, flag != 0 ? 1 : 0);
}
