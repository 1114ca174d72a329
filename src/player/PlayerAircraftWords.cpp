/*
 * Keeps one shared instance; a newer bounce request replaces the target but still adds to the
 * count.
 */
#include "player/PlayerAircraftWords.h"

cPlayerAircraftWords& PlayerAircraftWords()
{
    static cPlayerAircraftWords words;
    return words;
}

void PlayerRequestBounce(const D3DXVECTOR4& target)
{
    cPlayerAircraftWords& w = PlayerAircraftWords();
    w.bounceTarget = target;
    ++w.bounceRequests;
}

