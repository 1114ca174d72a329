#pragma once
// A test instance type that records the passes reaching it: the step (the
// runtime's generation value) and worker of its updates and draws, and
// optionally spawns a child or kills another instance in its first update.

#include "esp/EspCore.h"
#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "hw/memory/HwHeap.h"

#include <atomic>
#include <new>

namespace esp_test {

class cProbe : public EspInstance {
public:
    static inline std::atomic<int> releases{0};

    int updates = 0;
    int draws = 0;
    std::uint32_t lastStep = 0;
    int updateWorkerMask = 0; // bit w: updated on worker w
    int drawWorkerMask = 0;
    int spawnDepth = 0;           // > 0: the first update spawns a child of depth - 1
    cProbe* child = nullptr;
    EspInstance* victim = nullptr; // killed by the first update
    bool killChild = false;        // the first update kills the child it spawned
    cDrawItem* record = nullptr;   // entered by each draw
    int entered = -1;

    void Update() override;
    void Draw() override
    {
        ++draws;
        drawWorkerMask |= 1 << EspManager::WorkerIndex();
        if (record != nullptr)
            entered = EnterDraw(record);
    }
    void Release() override { releases.fetch_add(1); }
};

// A listed, alive probe from the effect heap (as the pool makes instances:
// under the pool lock); the reclaim destroys it like any instance.
inline cProbe* NewProbe()
{
    EspLockGuard guard(EspLocks::Pool());
    void* block = EspManager::EffectHeap()->Alloc(sizeof(cProbe), Hw::kObjectAlignment, Hw::kAllocNormal);
    if (block == nullptr)
        return nullptr;
    cProbe* p = new (block) cProbe;
    p->state.fetch_or(EspInstance::kAlive);
    if (EspManager::Instances().Insert(p) == nullptr) {
        EspInstance::Destroy(p);
        return nullptr;
    }
    return p;
}

inline void cProbe::Update()
{
    ++updates;
    lastStep = EspManager::Instances().CurrentGeneration();
    updateWorkerMask |= 1 << EspManager::WorkerIndex();
    if (updates != 1)
        return;
    if (spawnDepth > 0) {
        child = NewProbe();
        if (child != nullptr)
            child->spawnDepth = spawnDepth - 1;
    }
    if (killChild && child != nullptr)
        child->Kill();
    if (victim != nullptr)
        victim->Kill();
}

} // namespace esp_test
