#include "scene/EndingMode.h"

int IsSpecialGameMode()
{
    return 0;
}
