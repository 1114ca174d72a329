#pragma once
// The enemy prompts under the names the enemies use, by the player action
// each starts: prompts 9-12 the paired finishers 295-298, kind 10 the air
// catch 282, kind 11 the downed finisher 131, the take-over prompt 388.

#include "player/PlayerOffers.h"

inline void OfferEnemyPrompt9(cGameObj* enemy) { OfferAction295(enemy); }
inline void OfferEnemyPrompt10(cGameObj* enemy) { OfferAction296(enemy); }
inline void OfferEnemyPrompt11(cGameObj* enemy) { OfferAction297(enemy); }
inline void OfferEnemyPrompt12(cGameObj* enemy) { OfferAction298(enemy); }
inline void OfferPromptKind10(cGameObj* enemy) { OfferAction282(enemy); }
inline void OfferPromptKind11(cGameObj* enemy) { OfferAction131(enemy); }
inline void OfferEnemyPrompt(cGameObj* enemy) { OfferAction388(enemy, nullptr); }
