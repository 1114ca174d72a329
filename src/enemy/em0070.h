#pragma once
// The enemies of the em0070 family: least form of what the player's prop
// mash (305) asks of them.

class cGameObj;

class em0070 {
public:
    // The value's low byte as the enemy's own action parameter (305's
    // phases 1 to 4, which its action follows).
    static void SetActionParam(cGameObj* enemy, int value);
};
