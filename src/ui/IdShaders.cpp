/*
 * Tracks only a number: kCount after CreateAll, 0 after ReleaseAll.
 */
#include "ui/IdShaders.h"

namespace IdShaders {
namespace {
int gCreated = 0;
} // namespace

int CreateAll()
{
    gCreated = kCount;
    return 1;
}

void ReleaseAll()
{
    gCreated = 0;
}

int GetCreatedCount()
{
    return gCreated;
}

} // namespace IdShaders
