#pragma once
// The player object as the rest of the game sees it. Stand-in until the
// player character exists: there is no player.

class cGameObj;
class cObj;

// The player object, or null while none exists.
extern cGameObj* gPlayer;

// The player's words that the drops read.
struct cPlayerDropWords {
    int noCurrency = 0; // no currency drops
    int dropEnable = 0; // consumable drops; currency in room 0xb00
};
extern cPlayerDropWords gPlayerDropWords;

// Clears every reference of the player that equals the object (called when
// an object is released).
void PlayerForgetObject(const cObj* object);
