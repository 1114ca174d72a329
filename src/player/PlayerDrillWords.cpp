/*
 * Hands all callers one shared record, built at the first call.
 */
#include "player/PlayerDrillWords.h"

cPlayerDrillWords& PlayerDrillWords()
{
    static cPlayerDrillWords words;
    return words;
}
