/*
 * Hands out one shared, writable record of player words and stores the input lock as 0 or 1.
 */
#include "player/PlayerStationWords.h"

#include "hw/debug/HwDebug.h"

cPlayerStationWords& PlayerStationWords()
{
    static cPlayerStationWords words;
    return words;
}

void SetPlayerInputLock(int lock)
{
    PlayerStationWords().inputLock = lock != 0 ? 1 : 0;
    HwDebugPrint("[pl0000] input lock %d\n", lock != 0 ? 1 : 0);
}
