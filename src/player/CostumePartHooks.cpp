#include "player/CostumePartHooks.h"

void* CompanionAttachPoint(cObj*, int)
{
    return nullptr;
}
