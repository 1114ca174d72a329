/*
 * Keeps only a running count: the two runs bring it to 40, ReleaseAll returns it to 0.
 */
#include "esp/EspShaders.h"

namespace EspShaders {
namespace {
int gCreated = 0;
} // namespace

int CreateFirst()
{
    gCreated += kFirstRun;
    return 1;
}

int CreateSecond()
{
    gCreated += kSecondRun;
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

} // namespace EspShaders
