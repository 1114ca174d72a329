/*
 * The one instance is built once, even when threads race to the first call.
 */
#include "player/PlayerClashWords.h"

cPlayerClashWords& PlayerClashWords()
{
    static cPlayerClashWords words;
    return words;
}
