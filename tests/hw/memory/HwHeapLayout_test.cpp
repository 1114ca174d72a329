/*
 * Builds the game's whole heap layout through InitHeaps and checks its budget, labels, nesting and
 * flags. The root heap is created first, its children are charged to it, and one heap is nested
 * inside "CORE". The scene heap is registered but stays uncreated until someone calls its Create.
 * The heaps are global state, so each test has to leave them destroyed for the next one, children
 * before the root heaps.
 */
#include "hw/memory/HwHeapLayout.h"

#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"
#include "platform/os/VirtualMemory.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr std::size_t kMiB = 1024 * 1024;

// Teardown runs even when an assertion ends the test early, so a partly built layout does not
// reach the next test.
struct LayoutFixture : ::testing::Test {
    void TearDown() override
    {
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
};

TEST_F(LayoutFixture, FullLayoutStaysSmallInMemory)
{
    const std::size_t before = Platform::GetResidentBytes();
    ASSERT_EQ(Hw::InitHeaps(), 1);
    const std::size_t after = Platform::GetResidentBytes();
    ASSERT_NE(after, 0u);
    // The root's budget of 0x5CC80000 bytes is 1484.5 MiB. Staying below 64 MiB resident shows
    // that creating the heaps does not touch the memory they are sized for.
    EXPECT_LT(after - before, 64 * kMiB) << "resident before " << before << ", after " << after;
    for (int i = Hw::kHeapRoot; i < Hw::kHeapScene; ++i) {
        EXPECT_EQ(Hw::GetGameHeap(static_cast<Hw::eGameHeap>(i))->IsCreated(), 1) << i;
    }
    EXPECT_EQ(Hw::GetGameHeap(Hw::kHeapScene)->IsCreated(), 0);

    // The budget: the variable heaps' regions and the virtual heaps' sizes.
    std::int64_t charged = 0;
    for (int i = Hw::kHeapGlobal; i < Hw::kHeapScene; ++i) {
        const Hw::GameHeapInfo& info = Hw::GetGameHeapInfo(static_cast<Hw::eGameHeap>(i));
        // Only direct children of the root count here; a nested heap takes its bytes from its own
        // parent.
        if (info.parent == Hw::kHeapRoot) {
            // A variable heap takes its region from the root as one block, so header and alignment
            // padding are charged too. A virtual heap is charged its bare size.
            charged += static_cast<std::int64_t>(info.variable ? Hw::cHeapOs::RawSize(info.size, Hw::kPageAlignment)
                                                               : info.size);
        }
    }
    EXPECT_EQ(Hw::GetRootHeap()->GetFree(), 0x5CC80000 - charged);

    // Shut-down destroys every child; the heaps can be built again afterwards.
    Hw::ShutdownHeaps();
    for (int i = Hw::kHeapGlobal; i <= Hw::kHeapScene; ++i) {
        // kHeapServices is left out, so nothing is claimed about its state between ShutdownHeaps
        // and DestroyRootHeaps.
        if (i != Hw::kHeapServices) {
            EXPECT_EQ(Hw::GetGameHeap(static_cast<Hw::eGameHeap>(i))->IsCreated(), 0) << i;
        }
    }
    Hw::DestroyRootHeaps();
    EXPECT_EQ(Hw::GetRootHeap()->IsCreated(), 0);
    // A second build succeeds only if the first left no heap created, since creating a live heap
    // is refused. Teardown removes this one.
    EXPECT_EQ(Hw::InitHeaps(), 1);
}

TEST_F(LayoutFixture, LabelsParentsAndTheDebugFallback)
{
    ASSERT_EQ(Hw::InitHeaps(), 1);
    EXPECT_EQ(Hw::FindHeap("ALL "), Hw::GetRootHeap());
    EXPECT_EQ(Hw::FindHeap("OBJ "), Hw::GetGameHeap(Hw::kHeapObject));
    // A label can be looked up before its heap is created. Labels are four characters with the
    // blank included, which is why "OBJ" without it finds nothing.
    EXPECT_EQ(Hw::FindHeap("SCN "), Hw::GetGameHeap(Hw::kHeapScene));
    EXPECT_EQ(Hw::FindHeap("OBJ"), nullptr);
    EXPECT_EQ(Hw::FindHeap(""), nullptr);
    EXPECT_EQ(Hw::GetGameHeap(Hw::kHeapObject)->GetSize(), 0xB400000u);

    // "DBG " falls back to "OBJ "; being OS-backed, its zero budget does not
    // refuse, so it serves what the OS gives it.
    Hw::cHeap* debug = Hw::FindHeap("DBG ");
    EXPECT_EQ(debug->GetNext(), Hw::FindHeap("OBJ "));
    void* p = debug->Alloc(256, 32, 0);
    // The block belongs to the debug heap itself; it was not handed on to the fallback.
    EXPECT_EQ(Hw::OwnerOf(p), debug);
    Hw::Free(p);

    // The 8 MiB heap lives inside "CORE".
    Hw::cHeap* core = Hw::FindHeap("CORE");
    auto* child = static_cast<Hw::cHeapVariable*>(Hw::GetGameHeap(Hw::kHeapCoreChild));
    EXPECT_EQ(Hw::OwnerOf(child->GetMemory()), core);
    // "CORE" is charged for the child's whole region plus its block overhead, hence more than 8
    // MiB even with the child empty.
    EXPECT_GT(core->GetUsedSize(), 8 * kMiB);

    // The scene manager creates "SCN " later; shut-down destroys it.
    auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
    ASSERT_EQ(scene->Create(Hw::GetGameHeapInfo(Hw::kHeapScene).size, Hw::GetRootHeap()), 1);
    Hw::ShutdownHeaps();
    EXPECT_EQ(scene->IsCreated(), 0);
    // Shut-down also unlinks the fallback, so the debug heap no longer points at a destroyed heap.
    EXPECT_EQ(debug->GetNext(), nullptr);
}

TEST_F(LayoutFixture, ClearGameHeapFlagsTouchesTheSceneHeapsOnly)
{
    ASSERT_EQ(Hw::InitHeaps(), 1);
    for (int i = 0; i < Hw::kGameHeapCount; ++i) {
        // Sets bits 1 and 2 on every heap, the uncreated scene heap included. Clearing bit 1
        // afterwards must leave bit 2 alone.
        Hw::GetGameHeap(static_cast<Hw::eGameHeap>(i))->SetFlags(3, 1);
    }
    Hw::ClearGameHeapFlags(1);
    for (const char* cleared : {"CORE", "PL F", "OBJ ", "SCR ", "DBG "}) {
        EXPECT_EQ(Hw::FindHeap(cleared)->TestFlags(1), 0) << cleared;
        EXPECT_EQ(Hw::FindHeap(cleared)->TestFlags(2), 1) << cleared;
    }
    EXPECT_EQ(Hw::GetGameHeap(Hw::kHeapCoreChild)->TestFlags(1), 0);
    EXPECT_EQ(Hw::FindHeap("DROP")->TestFlags(1), 1);
    EXPECT_EQ(Hw::FindHeap("GLB ")->TestFlags(1), 1);
}

TEST_F(LayoutFixture, InitStopsAtTheFirstHeapThatFails)
{
    // Creating the root by hand makes InitHeaps fail at its first step, so "GLB " must not have
    // been created.
    ASSERT_EQ(Hw::GetRootHeap()->Create(4096), 1);
    EXPECT_EQ(Hw::InitHeaps(), 0) << "the root exists already";
    EXPECT_EQ(Hw::FindHeap("GLB ")->IsCreated(), 0);
}

} // namespace
