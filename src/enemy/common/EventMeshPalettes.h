#pragma once
// The bone palettes of the listed meshes that some cut-scene events need:
// built as such an event begins (never for argument 1), given back as any
// event ends.

#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModel.h"
#include "model/cModelMesh.h"

#include <algorithm>
#include <span>

// The number of listed meshes the model has (each asked to build) when the
// event is one of `events` and the argument is not 1; else 0.
inline int BuildListedEventPalettes(cModel& model, int argument, int event, std::span<const int> events,
                                    std::span<const int> meshes)
{
    if (argument == 1 || std::find(events.begin(), events.end(), event) == events.end())
        return 0;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    int asked = 0;
    for (int m : meshes)
        if (cModelMesh* mesh = model.GetMesh(m)) {
            mesh->BuildPalettes(heap);
            ++asked;
        }
    return asked;
}

inline void ReleaseListedEventPalettes(cModel& model, std::span<const int> meshes)
{
    for (int m : meshes)
        if (cModelMesh* mesh = model.GetMesh(m))
            mesh->ReleasePalettes();
}
