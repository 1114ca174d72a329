/*
 * Both functions write to the filter manager's shared state, so installed requests stay in force
 * until RemoveRequests resets them.
 */
#include "QuadRequests.h"

#include "render/filter/cFilterManager.h"

namespace quad_test {

void InstallRequests(int sourceKind, float dofFar)
{
    FilterManager().Requests().sourceKind = sourceKind;
    FilterManager().SetDepthOfField(dofFar, dofFar / 2.0f, 2.0f, 1.0f, 1.0f);
}

void RemoveRequests()
{
    FilterManager().Requests() = {};
}

} // namespace quad_test
