/*
 * Keeps one shared, writable record of tutorial and intro words.
 */
#include "player/PlayerTutorialWords.h"

namespace {
cPlayerTutorialWords gTutorialWords;
}

cPlayerTutorialWords& PlayerTutorialWords()
{
    return gTutorialWords;
}
