#include "scene/EndingMode.h"

int IsSpecialGameMode()
{
    return 0;
}

int SpecialGameModeState()
{
    return 0;
}
