#pragma once
// The bone palettes a gimmick's first meshes build while one of its events
// plays (begin, not in mode 1) and release at the event's end.

#include "event/EventSystem.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModel.h"
#include "model/cModelMesh.h"

#include <algorithm>
#include <span>

inline void BuildEventPalettes(cModel& model, int meshes, std::span<const int> events, int mode)
{
    if (mode == 1 || std::find(events.begin(), events.end(), GetCurrentEventNumber()) == events.end())
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int m = 0; m < meshes; ++m)
        if (cModelMesh* mesh = model.GetMesh(m))
            mesh->BuildPalettes(heap);
}

inline void ReleaseEventPalettes(cModel& model, int meshes)
{
    for (int m = 0; m < meshes; ++m)
        if (cModelMesh* mesh = model.GetMesh(m))
            mesh->ReleasePalettes();
}
