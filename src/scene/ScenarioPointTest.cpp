#include "scene/ScenarioPointTest.h"

namespace ScenarioManager {
int PointTest(const D3DXVECTOR3&, int, int)
{
    return 0;
}
} // namespace ScenarioManager

int ProgressFlagsAllow(int flagA, int)
{
    // Every flag is clear: flag B always holds, flag A only when unused.
    return flagA == -1 ? 1 : 0;
}

namespace SceneSide {

namespace {
cPlaceAreaHook gReset = nullptr;
cPlaceAreaHook gStep = nullptr;
} // namespace

void SetPlaceAreaHooks(cPlaceAreaHook reset, cPlaceAreaHook step)
{
    gReset = reset;
    gStep = step;
}

void PlaceAreaReset()
{
    if (gReset != nullptr)
        gReset();
}

void PlaceAreaStep()
{
    if (gStep != nullptr)
        gStep();
}

} // namespace SceneSide
