/*
 * Ties the bone palettes' lifetime to events: a matching begin builds them, while any event's end
 * releases them without checking which event ran.
 */
#include "gimmick/gm00/gm0023.h"

#include "event/EventSystem.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"

void gm0023::OnEventBegin(int code)
{
    if (code == 1)
        return;
    const int event = GetCurrentEventNumber();
    if (event != kEventA && event != kEventB)
        return;
    // Palettes fall back to the default heap when there is no scene heap.
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    for (int m = 0; m < kPaletteMeshes; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void gm0023::OnEventEnd(int code)
{
    static_cast<void>(code);
    for (int m = 0; m < kPaletteMeshes; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->ReleasePalettes();
}
