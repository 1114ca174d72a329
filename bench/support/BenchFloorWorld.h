#pragma once
// A collision world of one 40 x 40 floor at height 0 (threads, heaps, the
// model environment, the hit lists) for the benchmarks of bodies that rest
// on a floor. The body is made and released by its owner inside the
// world's lifetime.

#include "model/ModelFixture.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/HitVolumeLists.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"

namespace benchsupport {

struct cFloorWorld {
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    fixtures::Bytes floor;
    bool ready = false;

    cFloorWorld()
    {
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        if (!threads || !heaps || !env.ready || scene->Create(16 << 20, Hw::GetRootHeap()) != 1 ||
            ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        DmgWkList::Startup();
        AtHitList::Startup();
        fixtures::ColBlockSpec spec;
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-20, 0, -20), 40, 40);
        floor = fixtures::BuildColBlock(spec);
        ColMeshManager::Register(floor.data(), floor.size(), nullptr, 0);
        ready = true;
    }
    ~cFloorWorld()
    {
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }
    cFloorWorld(const cFloorWorld&) = delete;
    cFloorWorld& operator=(const cFloorWorld&) = delete;
};

} // namespace benchsupport
