// Allocation and free of mixed sizes on a heap that holds 10,000 blocks:
// the variable heap and the fixed heap beside glibc malloc on the same
// sequence.
#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Every benchmark goes through Run, which fills 10,000 slots and then times steps that free one
// block and allocate another in its place. The sizes and slots are drawn beforehand from a fixed
// seed, so random numbers cost nothing in the timed loop and each allocator gets the same
// sequence.
constexpr std::size_t kLiveBlocks = 10000;
// A power of two, so the remainder taken in each timed step is a cheap mask. The sequence repeats
// after 16,384 steps.
constexpr std::size_t kSteps = 1 << 14;

// Sizes from 16 B to 64 KiB, uniform in their logarithm, and the slot each
// step frees before it allocates.
struct Sequence {
    // The first kLiveBlocks sizes fill the heap and the kSteps after them serve the timed steps.
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> slots;
    Sequence(std::size_t minSize, std::size_t maxSize)
    {
        std::mt19937 rng(12345);
        // From 16 B to 64 KiB the logarithm runs from 4 to 16, so each doubling is equally likely.
        // Equal bounds give one fixed size; the cast cuts off fractions, so a size that is not a
        // power of two could come out a byte short.
        std::uniform_real_distribution<double> logSize(std::log2(double(minSize)), std::log2(double(maxSize)));
        for (std::size_t i = 0; i < kLiveBlocks + kSteps; ++i) {
            sizes.push_back(static_cast<std::size_t>(std::exp2(logSize(rng))));
            slots.push_back(rng() % kLiveBlocks);
        }
    }
};

template <typename AllocFn, typename FreeFn>
void Run(benchmark::State& state, const Sequence& seq, AllocFn alloc, FreeFn free)
{
    std::vector<void*> live(kLiveBlocks);
    for (std::size_t i = 0; i < kLiveBlocks; ++i) {
        live[i] = alloc(seq.sizes[i]);
        if (live[i] == nullptr) {
            state.SkipWithError("could not fill the heap");
            return;
        }
        // Used blocks hold data, and their pages are resident before timing.
        std::memset(live[i], 0xA5, seq.sizes[i]);
    }
    std::size_t step = 0;
    for (auto _ : state) {
        const std::size_t s = step % kSteps;
        void*& slot = live[seq.slots[s]];
        // Freeing comes first, so there are never more than kLiveBlocks blocks in use.
        // BM_FixedHeap creates its heap with just that many and would have none left for the other
        // order.
        free(slot);
        slot = alloc(seq.sizes[kLiveBlocks + s]);
        benchmark::DoNotOptimize(slot);
        ++step;
    }
    // The heaps are locals of the callers, so their blocks go back before the heaps are destroyed.
    for (void* p : live) {
        free(p);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

const Sequence& Mixed()
{
    static const Sequence seq(16, 64 * 1024);
    return seq;
}

void BM_Malloc_Mixed(benchmark::State& state)
{
    Run(state, Mixed(), [](std::size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}

// The heaps hand out zeroed blocks; calloc is glibc's nearest equal.
void BM_Calloc_Mixed(benchmark::State& state)
{
    Run(state, Mixed(), [](std::size_t n) { return std::calloc(1, n); }, [](void* p) { std::free(p); });
}

void BM_Variable_Mixed(benchmark::State& state)
{
    Hw::cHeapSystem root;
    Hw::cHeapVariable heap;
    root.Create(std::size_t{1} << 30);
    // The mixed sizes average nearly 8 KB, so 10,000 live blocks take about 79 MB of these 512
    // MiB.
    heap.Create(std::size_t{512} << 20, &root);
    Run(state, Mixed(), [&](std::size_t n) { return heap.Allocate(n, 32, 0); }, [](void* p) { Hw::Free(p); });
}

void BM_Malloc_Fixed(benchmark::State& state)
{
    const Sequence seq(std::size_t(state.range(0)), std::size_t(state.range(0)));
    Run(state, seq, [](std::size_t n) { return std::malloc(n); }, [](void* p) { std::free(p); });
}

void BM_Calloc_Fixed(benchmark::State& state)
{
    const Sequence seq(std::size_t(state.range(0)), std::size_t(state.range(0)));
    Run(state, seq, [](std::size_t n) { return std::calloc(1, n); }, [](void* p) { std::free(p); });
}

void BM_FixedHeap(benchmark::State& state)
{
    const std::size_t size = std::size_t(state.range(0));
    const Sequence seq(size, size);
    Hw::cHeapSystem root;
    Hw::cHeapFixed heap;
    root.Create(std::size_t{1} << 30);
    // At the largest size this is 10,000 * 65,536 = 655,360,000 bytes of blocks, which the 1 GiB
    // root can hold.
    heap.Create(size, kLiveBlocks, 32, &root);
    Run(state, seq, [&](std::size_t n) { return heap.Allocate(n, 32, 0); }, [](void* p) { Hw::Free(p); });
}

BENCHMARK(BM_Malloc_Mixed)->MinTime(1.0);
BENCHMARK(BM_Calloc_Mixed)->MinTime(1.0);
BENCHMARK(BM_Variable_Mixed)->MinTime(1.0);
BENCHMARK(BM_Malloc_Fixed)->RangeMultiplier(16)->Range(16, 64 * 1024);
BENCHMARK(BM_Calloc_Fixed)->RangeMultiplier(16)->Range(16, 64 * 1024);
// The same four sizes as the two runs above: 16, 256, 4,096 and 65,536 bytes.
BENCHMARK(BM_FixedHeap)->RangeMultiplier(16)->Range(16, 64 * 1024);

} // namespace
