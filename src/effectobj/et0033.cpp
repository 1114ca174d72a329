#include "effectobj/et0033.h"

#include "event/EventSystem.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"

namespace {

// The pool the palettes come from: the scene heap, else the default heap.
Hw::cHeap* PaletteHeap()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    return heap != nullptr ? heap : Hw::GetDefaultHeap();
}

} // namespace

void et0033::OnEventBegin(int argument)
{
    BeginForEvent(argument, GetCurrentEventNumber());
}

int et0033::BeginForEvent(int argument, int event)
{
    if (argument == 1 || event != kEvent)
        return 0;
    cModelMesh* mesh = GetMesh(kMesh);
    return mesh != nullptr && mesh->BuildPalettes(PaletteHeap()) != 0 ? 1 : 0;
}

void et0033::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    if (cModelMesh* mesh = GetMesh(kMesh))
        mesh->ReleasePalettes();
}

et0033* AsEt0033(cObj* object)
{
    return object != nullptr && object->objId == et0033::kId ? static_cast<et0033*>(object) : nullptr;
}
