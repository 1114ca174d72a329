#pragma once
// The prompts the companion and the player double offer a player standing
// beside them: whether the player may take one now, and whether a point
// lies within its reach.

#include "platform/math/D3DXMath.h"

class pl0000;

namespace side_prompt {

// The player may take the prompt: the game's word 2 not negative, the
// player not in event mode, neither bound to an enemy nor standing down,
// word 6 without bit 0x4000000, and in a neutral action.
bool PlayerMayTake(const pl0000& player);
// The point 0.5 above `root` within 2 units along the player's up axis and
// 3.5 across it (in the player's upright frame).
bool WithinReach(pl0000& player, const D3DXVECTOR4& root);

} // namespace side_prompt
