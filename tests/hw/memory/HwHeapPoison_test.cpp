// With ZV_HEAP_DEBUG under AddressSanitizer, a write past the end of a block
// is reported for every heap kind, though the heaps carve one region.
#include "hw/memory/HwHeapPoison.h"

#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>
#include <sanitizer/asan_interface.h>

#include <functional>

#if defined(ZV_HEAP_POISON)
namespace {

struct Kind {
    const char* name;
    std::function<void*(Hw::cHeapSystem&)> makeBlockOf24;
};

TEST(HwHeapPoisonDeathTest, WritePastTheEndOfABlockIsReported)
{
    static Hw::cHeapVariable variable;
    static Hw::cHeapOneTime oneTime;
    static Hw::cHeapFixed fixed;
    const Kind kinds[] = {
        {"os", [](Hw::cHeapSystem& root) { return root.Allocate(24, 8, 0); }},
        {"variable",
         [](Hw::cHeapSystem& root) {
             variable.Create(4096, &root);
             void* p = variable.Allocate(24, 8, 0);
             variable.Allocate(24, 8, 0);
             return p;
         }},
        {"one-time",
         [](Hw::cHeapSystem& root) {
             oneTime.Create(4096, &root);
             return oneTime.Allocate(24, 8, 0);
         }},
        {"fixed",
         [](Hw::cHeapSystem& root) {
             fixed.Create(24, 4, 8, &root);
             fixed.Allocate(24, 8, 0);
             return fixed.Allocate(24, 8, 0);
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        EXPECT_DEATH(
            {
                Hw::cHeapSystem root;
                root.Create(1 << 20);
                auto* p = static_cast<volatile unsigned char*>(kind.makeBlockOf24(root));
                p[23] = 1;
                p[24] = 1;
            },
            "use-after-poison");
    }
}

// Blocks carved where earlier blocks, their headers and freed spans were
// poisoned are addressable whole, and so is a large block of ground never
// used (which the heap does not unpoison byte by byte).
TEST(HwHeapPoison, NewBlocksAreAddressableWhole)
{
    Hw::cHeapSystem root;
    root.Create(64 << 20);
    Hw::cHeapVariable heap;
    ASSERT_EQ(heap.Create(48 << 20, &root), 1);
    void* small[64];
    for (void*& p : small)
        p = heap.Allocate(3000, 16, 0);
    for (int i = 0; i < 64; i += 2)
        heap.Deallocate(small[i]);
    void* reuse = heap.Allocate(9000, 16, 0);
    ASSERT_NE(reuse, nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(reuse, 9000), nullptr);
    for (int i = 1; i < 64; i += 2)
        heap.Deallocate(small[i]);
    heap.Deallocate(reuse);
    void* big = heap.Allocate(40 << 20, 4096, 0);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(big, 40 << 20), nullptr);
    void* high = heap.Allocate(1 << 20, 16, 2);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(__asan_region_is_poisoned(high, 1 << 20), nullptr);
    heap.Deallocate(big);
    heap.Deallocate(high);
    heap.Destroy();
}

} // namespace
#endif
