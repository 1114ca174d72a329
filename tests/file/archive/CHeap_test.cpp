// The work-area heap: placement, alignment, the order frees come back in,
// and the analyzer's allocation chain (work area, then the user allocator,
// then a reported failure).

#include "file/archive/CHeap.h"
#include "file/archive/CpkAnalyzer.h"

#include "fixtures/CpkWriter.h"
#include "fixtures/SampleCpk.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A refused request must leave the heap as it was: the count checked at the end takes in only a, b
// and the blocks of the loop.
TEST(CHeap, BlocksAreAlignedInOrderAndOnlyTheAreaGivenIsUsed)
{
    alignas(64) std::uint8_t area[512];
    EXPECT_EQ(CHeap::Create(nullptr, sizeof area, 0), nullptr);
    EXPECT_EQ(CHeap::Create(area, 8, 0), nullptr) << "no room for the record";
    // An odd start, one byte past a 64-byte boundary, means alignment has to be worked out from
    // the address and not from the offset in the area. The size gives up the same byte, so the end
    // stays at area + 512.
    CHeap* heap = CHeap::Create(area + 1, sizeof area - 1, CHeap::kReportSilent);
    ASSERT_NE(heap, nullptr);
    EXPECT_FALSE(heap->Contains(heap)) << "the record is not an allocation";
    std::uint8_t* a = static_cast<std::uint8_t*>(CHeapAlloc(heap, 10, 32));
    std::uint8_t* b = static_cast<std::uint8_t*>(CHeapAlloc(heap, 3, 1));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(a) % 32, 0u);
    EXPECT_GE(b, a + 10) << "after the previous block";
    EXPECT_EQ(CHeapAlloc(heap, 8, 3), nullptr) << "not a power of two";
    EXPECT_EQ(CHeapAlloc(heap, 4096, 1), nullptr) << "larger than the area";
    // Added to the heap's top, a size this near SIZE_MAX would wrap to a small number, so a check
    // that only compared the sum with the end would let it through.
    EXPECT_EQ(CHeapAlloc(heap, SIZE_MAX - 8, 1), nullptr) << "no wrap past the end";
    std::vector<std::uint8_t*> blocks;
    // Each block takes room and none is freed, so the loop ends at the first null, when no further
    // 16 bytes fit.
    while (auto* p = static_cast<std::uint8_t*>(CHeapAlloc(heap, 16, 16)))
        blocks.push_back(p);
    ASSERT_FALSE(blocks.empty());
    EXPECT_LE(blocks.back() + 16, area + sizeof area) << "inside the area";
    EXPECT_EQ(heap->Live(), static_cast<int>(blocks.size()) + 2);
}

// Blocks behave as a stack with late removal: freeing the newest lowers the top, while freeing an
// older one only marks it until everything above it is free too.
TEST(CHeap, TheTopFallsPastFreedBlocksAndDoubleFreesAreRefused)
{
    alignas(16) std::uint8_t area[1024];
    CHeap* heap = CHeap::Create(area, sizeof area, CHeap::kReportSilent);
    ASSERT_NE(heap, nullptr);
    void* a = CHeapAlloc(heap, 40, 16);
    void* b = CHeapAlloc(heap, 40, 16);
    void* c = CHeapAlloc(heap, 40, 16);
    const std::size_t afterC = heap->Used();
    EXPECT_EQ(CHeapFree(heap, b), 1) << "an older block is marked";
    EXPECT_EQ(heap->Used(), afterC) << "but stays under c";
    EXPECT_EQ(CHeapFree(heap, b), 0) << "twice";
    EXPECT_EQ(CHeapFree(heap, c), 1);
    // The size and alignment are those of b, so the address shows where the top came to rest: at c
    // if only c had been dropped, at b once the marked block went with it.
    void* again = CHeapAlloc(heap, 40, 16);
    EXPECT_EQ(again, b) << "freeing c let the top fall past b as well";
    EXPECT_EQ(CHeapFree(heap, static_cast<std::uint8_t*>(a) + 1), 0) << "not a block start";
    EXPECT_EQ(CHeapFree(heap, area + sizeof area + 16), 0) << "outside the area";
    EXPECT_EQ(CHeapFree(heap, again), 1);
    EXPECT_EQ(CHeapFree(heap, a), 1);
    EXPECT_EQ(heap->Used(), 0u);
    EXPECT_EQ(heap->Live(), 0);
}

TEST(CHeap, AFullHeapReportsOnlyWhenAsked)
{
    alignas(16) std::uint8_t area[256];
    Hw::cDebugCapture capture;
    CHeap* silent = CHeap::Create(area, sizeof area, CHeap::kReportSilent);
    EXPECT_EQ(CHeapAlloc(silent, 1024, 1), nullptr);
    EXPECT_TRUE(capture.Text().empty());
    // Made over the same bytes as silent, which must not be used past this point.
    CHeap* loud = CHeap::Create(area, sizeof area, CHeap::kReportFull);
    EXPECT_EQ(CHeapAlloc(loud, 1024, 1), nullptr);
    EXPECT_NE(capture.Text().find("E2010011911"), std::string::npos);
}

// The analyzer's tables in its work area while they fit, then from the user
// allocator; with neither the analysis fails with a report.
struct cCountingAllocator {
    int allocations = 0, frees = 0;
    // Carries the address of its own struct as the context, so a copy of the struct would still
    // count into the first one.
    UtfAllocator record{Allocate, Free, this};
    static void* Allocate(void* c, std::size_t size, const char* tag, std::size_t alignment, int kind)
    {
        // Counted before the call, so a request the default allocator turns down counts as well.
        // That allocator gets a null context because c belongs to this struct.
        ++static_cast<cCountingAllocator*>(c)->allocations;
        return UtfDefaultAllocator()->allocate(nullptr, size, tag, alignment, kind);
    }
    static void Free(void* c, void* memory)
    {
        ++static_cast<cCountingAllocator*>(c)->frees;
        UtfDefaultAllocator()->free(nullptr, memory);
    }
};

// The user allocator is set for the class, not for one analyzer. Without the reset in TearDown the
// next test would inherit null or a pointer to a counting allocator that has left the stack.
class AnalyzerAllocation : public ::testing::Test {
protected:
    void TearDown() override { CpkAnalyzer::SetUserAllocator(UtfDefaultAllocator()); }
    const fixtures::CpkImage image = fixtures::BuildCpk(fixtures::SampleCpkEntries());
};

TEST_F(AnalyzerAllocation, WorkAreaFirstThenTheUserAllocator)
{
    cCountingAllocator user;
    CpkAnalyzer::SetUserAllocator(&user.record);
    EXPECT_TRUE(CpkAnalyzer::HasUserAllocator());
    {
        // Declared before the analyzer, so the area is destroyed after it.
        std::vector<std::uint8_t> work(64 * 1024);
        CpkAnalyzer a;
        a.Construct(work.data(), work.size());
        ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
        EXPECT_EQ(user.allocations, 0) << "the work area held every table";
    }
    {
        CpkAnalyzer a;
        a.Construct(nullptr, 0);
        ASSERT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 1);
        EXPECT_GT(user.allocations, 0);
        // Stop has to come before the counts are compared, since the analyzer itself lives on to
        // the end of the block.
        a.Stop();
        EXPECT_EQ(user.frees, user.allocations) << "every table went back to its allocator";
    }
}

TEST_F(AnalyzerAllocation, WithNeitherTheAnalysisFailsWithAReport)
{
    CpkAnalyzer::SetUserAllocator(nullptr);
    EXPECT_FALSE(CpkAnalyzer::HasUserAllocator());
    // Construct is not called, so there is no work area to fall back on either.
    CpkAnalyzer a;
    Hw::cDebugCapture capture;
    EXPECT_EQ(a.AnalyzeImage(image.bytes.data(), image.bytes.size()), 0);
    EXPECT_NE(capture.Text().find("E2010011911:Cannot alloc memory."), std::string::npos) << capture.Text();
}

} // namespace
