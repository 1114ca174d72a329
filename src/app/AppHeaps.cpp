#include "app/AppHeaps.h"

#include "app/StartupHooks.h"

#include <cstddef>

namespace {

using StartupHooks::eHeapKind;

struct cHeapLayout {
    eAppHeap heap;
    const char* label; // null for the unlabelled heaps
    eHeapKind kind;
    std::size_t size;
    eAppHeap parent;
};

constexpr std::uint64_t kRootSize = 0x5CC80000;

// Creation order.
const cHeapLayout kHeapLayout[] = {
    {eAppHeap::Global, "GLB ", eHeapKind::Virtual, 0x3200000, eAppHeap::Root},
    {eAppHeap::PlayerWork, "PL W", eHeapKind::Virtual, 0x40000, eAppHeap::Root},
    {eAppHeap::Sound, nullptr, eHeapKind::Virtual, 0x6400000, eAppHeap::Root},
    {eAppHeap::Stage, nullptr, eHeapKind::Variable, 0x14000000, eAppHeap::Root},
    {eAppHeap::Debug, "DBG ", eHeapKind::Virtual, 0, eAppHeap::Root},
    {eAppHeap::Core, "CORE", eHeapKind::Variable, 0x6400000, eAppHeap::Root},
    {eAppHeap::PlayerFiles, "PL F", eHeapKind::Variable, 0x4000000, eAppHeap::Root},
    {eAppHeap::Drop, "DROP", eHeapKind::Variable, 0x400000, eAppHeap::Root},
    {eAppHeap::Obj, "OBJ ", eHeapKind::Variable, 0xB400000, eAppHeap::Root},
    {eAppHeap::Scroll, "SCR ", eHeapKind::Variable, 0xA000000, eAppHeap::Root},
    {eAppHeap::IdFiles, "IDFi", eHeapKind::Variable, 0x3200000, eAppHeap::Root},
    {eAppHeap::Rign, "RIGN", eHeapKind::Virtual, 0x100000, eAppHeap::Root},
    {eAppHeap::Hud, nullptr, eHeapKind::Virtual, 0x3200000, eAppHeap::Root},
    {eAppHeap::IdWork, "ID  ", eHeapKind::Virtual, 0x1E00000, eAppHeap::Root},
    {eAppHeap::CoreChild, nullptr, eHeapKind::Variable, 0x800000, eAppHeap::Core},
    {eAppHeap::Save, nullptr, eHeapKind::Virtual, 0xA00000, eAppHeap::Root},
    {eAppHeap::TargetsLarge, nullptr, eHeapKind::Virtual, 0x9600000, eAppHeap::Root},
    {eAppHeap::TargetsSmall, nullptr, eHeapKind::Virtual, 0x1500000, eAppHeap::Root},
};

// Destruction order; the root, the save heap and "PRI " are not destroyed
// here.
const eAppHeap kShutdownOrder[] = {
    eAppHeap::CoreChild, eAppHeap::Core,  eAppHeap::Drop,       eAppHeap::PlayerFiles, eAppHeap::Obj,
    eAppHeap::Scroll,    eAppHeap::IdFiles, eAppHeap::Rign,     eAppHeap::Hud,         eAppHeap::IdWork,
    eAppHeap::Debug,     eAppHeap::Scene, eAppHeap::Stage,      eAppHeap::Sound,       eAppHeap::PlayerWork,
    eAppHeap::Global,    eAppHeap::TargetsLarge, eAppHeap::TargetsSmall,
};

const eAppHeap kGameHeaps[] = {eAppHeap::CoreChild, eAppHeap::Core, eAppHeap::PlayerFiles,
                               eAppHeap::Obj,       eAppHeap::Scroll, eAppHeap::Debug};

void* gHeaps[static_cast<int>(eAppHeap::Count)];
std::uint64_t gRootSize = kRootSize;

void*& Slot(eAppHeap which)
{
    return gHeaps[static_cast<int>(which)];
}

} // namespace

void* AppHeap(eAppHeap which)
{
    return which < eAppHeap::Count ? Slot(which) : nullptr;
}

Hw::cHeap* AppThreadHeap(eAppHeap)
{
    return nullptr;
}

void SetRootHeapSize(std::uint64_t bytes)
{
    gRootSize = bytes;
}

int InitHeaps()
{
    Slot(eAppHeap::Root) = StartupHooks::CreateHeap("ALL ", eHeapKind::System, static_cast<std::size_t>(gRootSize), nullptr);
    if (!Slot(eAppHeap::Root))
        return 0;
    for (const cHeapLayout& layout : kHeapLayout) {
        Slot(layout.heap) = StartupHooks::CreateHeap(layout.label, layout.kind, layout.size, Slot(layout.parent));
        if (!Slot(layout.heap))
            return 0;
    }
    StartupHooks::SetHeapFallback(Slot(eAppHeap::Debug), Slot(eAppHeap::Obj));
    return 1;
}

int CreatePrimitiveHeap()
{
    constexpr std::size_t kPrimitiveHeapSize = 0x400000;
    Slot(eAppHeap::Primitive) =
        StartupHooks::CreateHeap("PRI ", eHeapKind::Virtual, kPrimitiveHeapSize, Slot(eAppHeap::Global));
    return Slot(eAppHeap::Primitive) != nullptr;
}

void DestroyPrimitiveHeap()
{
    StartupHooks::DestroyHeap(Slot(eAppHeap::Primitive));
    Slot(eAppHeap::Primitive) = nullptr;
}

void ShutdownHeaps()
{
    for (eAppHeap h : kShutdownOrder) {
        if (Slot(h))
            StartupHooks::DestroyHeap(Slot(h));
        Slot(h) = nullptr;
    }
}

void ClearGameHeapFlags(std::uint32_t mask)
{
    for (eAppHeap h : kGameHeaps)
        if (Slot(h))
            StartupHooks::ClearHeapFlags(Slot(h), mask);
}
