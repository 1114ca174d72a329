// The object inspector's kind filter over its 1,024 slots beside a bare
// loop that reads the same objects' ids and tests one bit each: the filter
// may cost at most twice the loop, and at most 10 us.
#include "debug/ObjInspector.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class cBenchObj : public cGameObj {};

// 1,024 objects of the kinds 0..15 in turn.
struct cSlots {
    Hw::cHeapSystem heap;
    std::unique_ptr<ObjInspector> tool = std::make_unique<ObjInspector>();
    cSlots()
    {
        heap.Create(64u << 20);
        for (int i = 0; i < ObjInspector::kSlots; ++i) {
            cObj* o = ObjNew<cBenchObj>(&heap);
            o->objId = static_cast<std::uint32_t>(i % 16) << 16 | static_cast<std::uint32_t>(i);
            tool->slots[i] = {o, 0, 0, 0, 0, 0, -1};
        }
        tool->kindFilter = 0x2 | 0x8 | 0x80;
    }
    ~cSlots()
    {
        for (ObjInspectorSlot& s : tool->slots)
            s.object->Destroy(true);
    }
};

void BM_ApplyKindFilter(benchmark::State& state)
{
    cSlots s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.tool->ApplyKindFilter());
}
BENCHMARK(BM_ApplyKindFilter);

void BM_BareIdBitLoop(benchmark::State& state)
{
    cSlots s;
    const std::uint32_t mask = s.tool->kindFilter;
    for (auto _ : state) {
        int kept = 0;
        for (const ObjInspectorSlot& slot : s.tool->slots)
            kept += (mask >> (slot.object->objId >> 16 & 31)) & 1;
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_BareIdBitLoop);

} // namespace
