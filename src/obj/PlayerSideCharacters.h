#pragma once
// The player-side characters enemies watch: pl0046 (null while absent) and
// pl0045's fighting word (pl0045 itself is gPartnerCharacter).

class cGameObj;

extern cGameObj* gPl0046;

// 1 while pl0045 fights: alive, active and in none of its busy states.
int Pl0045IsFighting();
// Sets the word (pl0045's update).
void SetPl0045Fighting(int fighting);
