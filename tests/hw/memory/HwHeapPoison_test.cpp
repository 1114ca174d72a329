// With ZV_HEAP_DEBUG under AddressSanitizer, a write past the end of a block
// is reported for every heap kind, though the heaps carve one region.
#include "hw/memory/HwHeapPoison.h"

#include "hw/memory/HwHeapFixed.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>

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

} // namespace
#endif
