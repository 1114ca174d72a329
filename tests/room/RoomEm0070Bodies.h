#pragma once
// Real em0070 bodies for the room tests' placements: made by the class's
// maker on an object heap of their own (not set up: no Init), placed under
// the id and entry the room looks up, destroyed with the holder.

#include "enemy/EnemyClassMakes.h"
#include "enemy/em0070.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace roomtest {

struct cEm0070Bodies {
    cEm0070Bodies() = default;
    cEm0070Bodies(const cEm0070Bodies&) = delete;
    cEm0070Bodies& operator=(const cEm0070Bodies&) = delete;
    ~cEm0070Bodies() { Drop(); }

    // A body under `id`, placed at {id, entry} of `placed`; null when the
    // heap or the maker fails.
    template <class Placed>
    em0070* Place(Placed& placed, std::uint32_t id, int entry = 0)
    {
        if (heap == nullptr) {
            InstallEnemyClassMakes();
            heap = std::make_unique<cObjHeap>();
            if (heap->Create(std::size_t{8} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)) != 1)
                return nullptr;
        }
        cObj* o = ObjFactoryCreate(*heap, em0070::kFirstId);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        em0070* body = AsEm0070(o);
        bodies.push_back(body);
        placed[{id, entry}] = body;
        return body;
    }
    void Drop()
    {
        for (em0070* b : bodies)
            if (b != nullptr)
                b->Destroy(true);
        bodies.clear();
        heap.reset();
    }

    std::unique_ptr<cObjHeap> heap;
    std::vector<em0070*> bodies;
};

} // namespace roomtest
