/*
 * Hides listed meshes by index after the model loads, so the list must match the model's
 * numbering.
 */
#include "gimmick/gm04/gm0414.h"

namespace {

constexpr int kGm0414Hidden[] = {0, 2, 3, 4, 5, 6, 8, 9, 10, 11};

} // namespace

int gm0414::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    for (int m : kGm0414Hidden)
        HideMesh(m);
    SetMeshFlag10(1);
    return 1;
}
