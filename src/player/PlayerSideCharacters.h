#pragma once
// The player-side characters enemies watch: the live pl0045
// (gPartnerCharacter) and pl0046 (null while absent) and pl0045's fighting
// word.

#include "scene/SetPieceWords.h"

#include <cstdint>

class cGameObj;

extern cGameObj* gPl0046;

// 1 while pl0045 fights: alive, active and in none of its busy states.
int Pl0045IsFighting();
// Sets the word (pl0045's update).
void SetPl0045Fighting(int fighting);

// The second character pl0046 that takes control in 399 and hands it back
// in 400: least form of its release (the player makes it,
// pl0000::SpawnSwitchCharacter, and forgets it after the release).
class pl0046 {
public:
    static constexpr std::uint32_t kId = 0x10046;
    static constexpr std::int32_t kReleasedAction = 1;

    // Health 0, deactivated, its action 1.
    static void Release(cGameObj* character);
};
