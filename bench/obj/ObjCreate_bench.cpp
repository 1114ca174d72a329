// Creating and destroying a game object with a motion player, three effect
// handles and four look-at controllers, padded to whole 4 KiB, beside
// clearing and freeing a block of the same size from the same heap: the
// chain's constructors and destructors should cost at most a few times the
// clear.

#include "obj/EspHandle.h"
#include "hw/memory/HwHeapOs.h"
#include "model/cMotion.h"
#include "obj/cGameObj.h"
#include "obj/cLookAtCtrl.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

class cMembersObj : public cGameObj {
public:
    cMotion secondMotion;
    EspHandle handles[3];
    cLookAtCtrl looks[4];
};
constexpr std::size_t kObjectSize = (sizeof(cMembersObj) / 4096 + 1) * 4096;

class cBenchObj : public cMembersObj {
public:
    unsigned char pad[kObjectSize - sizeof(cMembersObj)];
};

struct cBenchHeap {
    Hw::cHeapSystem root;
    Hw::cHeapVirtual heap;
    cBenchHeap()
    {
        root.Create(4 << 20);
        heap.Create(1 << 20, &root);
    }
    ~cBenchHeap()
    {
        heap.Destroy();
        root.Destroy();
    }
};

void BM_CreateDestroy(benchmark::State& state)
{
    cBenchHeap h;
    for (auto _ : state) {
        cBenchObj* o = ObjNew<cBenchObj>(&h.heap);
        benchmark::DoNotOptimize(o);
        o->Destroy(true);
    }
    state.SetLabel(std::to_string(sizeof(cBenchObj)) + " bytes");
}
BENCHMARK(BM_CreateDestroy);

void BM_MemsetFree(benchmark::State& state)
{
    cBenchHeap h;
    for (auto _ : state) {
        void* p = h.heap.Alloc(sizeof(cBenchObj), Hw::kObjectAlignment, Hw::kAllocNormal);
        std::memset(p, 0, sizeof(cBenchObj));
        benchmark::DoNotOptimize(p);
        benchmark::ClobberMemory();
        Hw::Free(p);
    }
}
BENCHMARK(BM_MemsetFree);

} // namespace
