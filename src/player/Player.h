#pragma once
// The player object as the rest of the game sees it: the main pl0000 (set
// by its set-up and every update, cleared by its release; MainPlayer() in
// player/pl0000.h gives it as the player class).

class cGameObj;
class cObj;

// The player object, or null while none exists.
extern cGameObj* gPlayer;

// Clears every reference of the player that equals the object (called when
// an object is released).
void PlayerForgetObject(const cObj* object);
