#pragma once
// The player object as the rest of the game sees it. Stand-in until the
// player character exists: there is no player.

class cGameObj;
class cObj;

// The player object, or null while none exists.
extern cGameObj* gPlayer;

// Clears every reference of the player that equals the object (called when
// an object is released).
void PlayerForgetObject(const cObj* object);
