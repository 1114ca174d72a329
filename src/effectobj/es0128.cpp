/*
 * Records which mesh groups were last asked for and how many shows were played, in two values
 * shared by the whole program; the prop passed in is only checked for null.
 */
#include "effectobj/es0128.h"

#include "hw/debug/HwDebug.h"

namespace {

std::uint32_t gShownGroups = 0;
int gShows = 0;

} // namespace

std::uint32_t es0128::MeshSetGroups(int set)
{
    switch (set) {
    case 0: return 0x0f;
    case 1: return 0x73;
    case 2: return 0x181;
    default: return 0;
    }
}

void es0128::ShowMeshSet(cGameObj* prop, int set)
{
    if (prop == nullptr)
        return;
    gShownGroups = MeshSetGroups(set);
}

void es0128::PlayShow(cGameObj* prop)
{
    if (prop == nullptr)
        return;
    ++gShows;
    HwDebugPrint("[es0128] show\n");
}

std::uint32_t es0128::ShownGroups()
{
    return gShownGroups;
}

int es0128::Shows()
{
    return gShows;
}
