/*
 * All callers share one instance, built on the first call.
 */
#include "player/PlayerChapterWords.h"

cPlayerChapterWords& PlayerChapterWords()
{
    static cPlayerChapterWords words;
    return words;
}
