#include "QuadRequests.h"

#include "render/ScreenQuad.h"
#include "render/filter/cFilterManager.h"

namespace quad_test {
namespace {
cFilterRequests gRequests = {};
cFilterDof gDof = {};
} // namespace

void InstallRequests(int sourceKind, float dofFar)
{
    gRequests = {};
    gRequests.sourceKind = sourceKind;
    gDof = {};
    gDof.far = dofFar;
    SetScreenQuadInputs(&gRequests, &gDof);
}

void RemoveRequests()
{
    SetScreenQuadInputs(nullptr, nullptr);
}

} // namespace quad_test
