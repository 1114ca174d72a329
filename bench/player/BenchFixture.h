#pragma once
// What the player benchmarks' fixtures stand on. They are held one at a time
// (benchsupport::OneAtATime): the object manager, the file registry and the
// collision meshes belong to the process.

#include "fixtures/ByteWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "support/BenchAtEnd.h"

#include <vector>

namespace bench_fixture {

// A collision world of the given blocks over its own heap: the mesh list,
// the query lists and the calling thread's query slot started, all shut
// down again with it.
struct cCollisionWorld {
    Hw::cHeapSystem heap;
    std::vector<fixtures::Bytes> blocks;
    bool ready = false;

    explicit cCollisionWorld(std::vector<fixtures::Bytes> built, std::size_t heapBytes = 64 << 20)
        : blocks(std::move(built))
    {
        if (heap.Create(heapBytes) != 1 || ColMeshManager::Startup(&heap) != 1)
            return;
        started_ = true;
        ColckList::Startup();
        ColQueryThread::Startup();
        for (const fixtures::Bytes& b : blocks)
            if (ColMeshManager::Register(b.data(), b.size(), nullptr, 0) == nullptr)
                return;
        ready = true;
    }
    ~cCollisionWorld()
    {
        if (started_) {
            ColckList::Shutdown();
            ColMeshManager::Shutdown();
        }
        heap.Destroy();
    }
    cCollisionWorld(const cCollisionWorld&) = delete;
    cCollisionWorld& operator=(const cCollisionWorld&) = delete;

private:
    bool started_ = false;
};

} // namespace bench_fixture
