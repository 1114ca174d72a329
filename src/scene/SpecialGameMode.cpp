/*
 * Answers 0 on every call, so a caller sees no special mode running.
 */
#include "scene/SpecialGameMode.h"

int IsSpecialGameMode()
{
    return 0;
}
