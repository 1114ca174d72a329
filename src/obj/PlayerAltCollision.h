#pragma once
// The player's alternate-collision flag: while it is set, the player's
// queries pass through the faces flagged 0x800 and stop at those flagged
// 0x80000 instead. Stand-in until the player character owns it.

bool PlayerAltCollision();
void SetPlayerAltCollision(bool on);
