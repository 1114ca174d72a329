/*
 * Loads the item's own model and stops with 0 if that fails, before any mesh is touched.
 */
#include "prop/item/it0128.h"

#include "model/cModelMesh.h"

int it0128::Init()
{
    if (LoadOwnModel() == 0)
        return 0;
    for (int i = 0; i < GetMeshCount(); ++i)
        GetMesh(i)->SetUvScroll(0.0f, 0.0f);
    SetMeshFlag8(0);
    return 1;
}
