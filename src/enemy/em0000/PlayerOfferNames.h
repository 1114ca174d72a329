#pragma once
// The player's prompts under the names the enemies use, by the player action
// each starts: prompts 9-12 the paired finishers 295-298, kind 10 the air
// catch 282, kind 11 the downed finisher 131, the take-over prompt 388, the
// interact prompt 380, the finisher 301 and the linked strike 285 on a
// piece the enemy holds out. Offered through the player view; nothing without a
// player that takes them.

#include "obj/Player.h"
#include "obj/cPlayerView.h"

inline void OfferToPlayer(int action, cGameObj* enemy)
{
    if (cPlayerView* p = MainPlayerView())
        p->OfferEnemyAction(action, enemy, nullptr);
}

inline void OfferEnemyPrompt9(cGameObj* enemy) { OfferToPlayer(295, enemy); }
inline void OfferEnemyPrompt10(cGameObj* enemy) { OfferToPlayer(296, enemy); }
inline void OfferEnemyPrompt11(cGameObj* enemy) { OfferToPlayer(297, enemy); }
inline void OfferEnemyPrompt12(cGameObj* enemy) { OfferToPlayer(298, enemy); }
inline void OfferPromptKind10(cGameObj* enemy) { OfferToPlayer(282, enemy); }
inline void OfferPromptKind11(cGameObj* enemy) { OfferToPlayer(131, enemy); }
inline void OfferEnemyPrompt(cGameObj* enemy) { OfferToPlayer(388, enemy); }
inline void OfferInteractPrompt(cGameObj* enemy) { OfferToPlayer(380, enemy); }
inline void OfferFinisherPrompt(cGameObj* enemy) { OfferToPlayer(301, enemy); }
inline void OfferLinkedStrikePrompt(cGameObj* enemy, cGameObj* piece)
{
    if (cPlayerView* p = MainPlayerView(); p != nullptr && piece != nullptr)
        p->OfferEnemyAction(285, enemy, piece);
}
