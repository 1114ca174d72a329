#pragma once
// The fixtures of the player benchmarks, one at a time: the object manager,
// the file registry and the collision meshes belong to the process, so each
// file's fixture is torn down before another file's is made, and the last
// one before the program ends (BenchMain.cpp).

#include "fixtures/ByteWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"

#include <memory>
#include <vector>

namespace bench_fixture {

struct cHeld {
    virtual ~cHeld() = default;
};

template <typename T>
struct cHeldAs final : cHeld {
    T value;
};

inline std::unique_ptr<cHeld>& HeldSlot()
{
    static std::unique_ptr<cHeld> held;
    return held;
}

// The fixture of type T, made on first use once the one held (of another
// type) is torn down.
template <typename T>
T& Use()
{
    std::unique_ptr<cHeld>& held = HeldSlot();
    if (auto* same = dynamic_cast<cHeldAs<T>*>(held.get()))
        return same->value;
    held.reset();
    auto made = std::make_unique<cHeldAs<T>>();
    T& value = made->value;
    held = std::move(made);
    return value;
}

// Tears down the fixture held, if any.
inline void Release() { HeldSlot().reset(); }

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
