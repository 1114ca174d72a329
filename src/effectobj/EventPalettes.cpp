/*
 * Builds and frees bone palettes for a range or a list of an object's meshes. An index without a
 * mesh is skipped in both directions, so building and releasing can use the same range or list.
 */
#include "effectobj/EventPalettes.h"

#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "obj/cGameObj.h"

namespace {

// The pool the palettes come from: the scene heap, else the default heap.
Hw::cHeap* PaletteHeap()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    return heap != nullptr ? heap : Hw::GetDefaultHeap();
}

} // namespace

namespace EventPalettes {

int Build(cGameObj& object, int argument, int event, int wanted, int first, int count)
{
    // Argument 1 wins over a matching event: argument 1 with event 5 and wanted 5 still builds
    // nothing.
    if (argument == 1 || event != wanted)
        return 0;
    int built = 0;
    // First 2 and count 3 try meshes 2, 3 and 4; a mesh whose build answers 0 is left out of the
    // result.
    for (int m = first; m < first + count; ++m)
        if (cModelMesh* mesh = object.GetMesh(m); mesh != nullptr && mesh->BuildPalettes(PaletteHeap()) != 0)
            ++built;
    return built;
}

void Release(cGameObj& object, int first, int count)
{
    for (int m = first; m < first + count; ++m)
        if (cModelMesh* mesh = object.GetMesh(m))
            mesh->ReleasePalettes();
}

int BuildMeshes(cGameObj& object, const int* meshes, int count)
{
    int built = 0;
    for (int i = 0; i < count; ++i)
        if (cModelMesh* mesh = object.GetMesh(meshes[i]); mesh != nullptr && mesh->BuildPalettes(PaletteHeap()) != 0)
            ++built;
    return built;
}

void ReleaseMeshes(cGameObj& object, const int* meshes, int count)
{
    for (int i = 0; i < count; ++i)
        if (cModelMesh* mesh = object.GetMesh(meshes[i]))
            mesh->ReleasePalettes();
}

} // namespace EventPalettes
