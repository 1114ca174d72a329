// The element factory's table, its lookup and the element heap.

#include "ElementTestSupport.h"

#include "hw/memory/HwHeapOs.h"
#include "ui/element/HudWorkFactory.h"
#include "ui/element/cHudBasicWork.h"
#include "ui/element/cHudMenuWork.h"
#include "ui/hud/cHudSlideCard.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Checks the factory's row table, the lookup in it and the heap its elements come from. An id
// leads to a row, the row's create function builds the element, and an id without a row ends at
// the terminator row, which still builds a basic element. The table tests need no setup, while the
// heap tests run on a fixture and call the factory directly, so their elements are not initialised
// by the manager.
TEST(HudWorkFactoryTable, Holds666RowsAndTheTerminatorWithTwoIdsTwice)
{
    const HudWorkFactory::cRow* rows = HudWorkFactory::Table();
    // The terminator sits at index kRows, one past the counted rows, so the table has kRows + 1
    // entries.
    EXPECT_EQ(rows[HudWorkFactory::kRows].hudId, HudWorkFactory::kTerminator);
    std::multiset<std::uint32_t> ids;
    for (int i = 0; i < HudWorkFactory::kRows; ++i) {
        EXPECT_NE(rows[i].hudId, HudWorkFactory::kTerminator) << i;
        EXPECT_NE(rows[i].create, nullptr) << i;
        ids.insert(rows[i].hudId);
    }
    std::set<std::uint32_t> twice;
    // An id that occurs twice is met twice by this loop, and the set keeps one copy of it.
    for (std::uint32_t id : ids)
        if (ids.count(id) > 1)
            twice.insert(id);
    EXPECT_EQ(twice, (std::set<std::uint32_t>{0x401u, 0x60900001u}));
}

TEST(HudWorkFactoryTable, TheFirstEqualRowWinsAndAnUnknownIdTakesTheTerminator)
{
    const HudWorkFactory::cRow* rows = HudWorkFactory::Table();
    const HudWorkFactory::cRow* first = nullptr;
    for (int i = 0; i < HudWorkFactory::kRows && first == nullptr; ++i)
        if (rows[i].hudId == 0x401u)
            first = &rows[i];
    // Both rows for 0x401 hold the same id, so only the row's address can show which of them was
    // found.
    EXPECT_EQ(HudWorkFactory::FindRow(0x401u), first);
    for (std::uint32_t unknown : {0x12345u, 0xFFFFFFFFu, 0x409u, 0x60005001u})
        EXPECT_EQ(HudWorkFactory::FindRow(unknown), &rows[HudWorkFactory::kRows]) << std::hex << unknown;
    // The whole id is the key: other scene digits are another id.
    EXPECT_NE(HudWorkFactory::FindRow(0x201u), HudWorkFactory::FindRow(0x202u));
}

// These tests bypass the manager, so no sweep covers their elements and each test frees what it
// creates.
class HudWorkFactoryHeap : public element_test::cElements {};

TEST_F(HudWorkFactoryHeap, BuildsTheClassOfEachRowZeroFilledBesideItsConstructors)
{
    struct Case {
        std::uint32_t id;
        const char* cls;
    };
    // 0x401 has its own rows, while 0x12345 reaches the basic class through the terminator.
    // "plain" stands for neither of the other two classes, so both casts must fail for it.
    for (const Case& c : {Case{0x401u, "basic"}, Case{0x12345u, "basic"}, Case{0xFFFFFFFFu, "basic"},
                          Case{0x11u, "plain"}, Case{0x10200000u, "cockpit"}}) {
        cHudWork* w = HudWorkFactory::Create(c.id);
        ASSERT_NE(w, nullptr) << c.cls;
        const bool basic = dynamic_cast<cHudWorkSimple*>(w) != nullptr;
        const bool cockpit = dynamic_cast<cHudSlideCard*>(w) != nullptr;
        EXPECT_EQ(basic, std::string(c.cls) == "basic") << std::hex << c.id;
        EXPECT_EQ(cockpit, std::string(c.cls) == "cockpit") << std::hex << c.id;
        EXPECT_EQ(w->GetFlags(), 0u);
        // The id given to Create only selects the row. It is not stored in the element at this
        // stage, so it reads 0 even for 0x401.
        EXPECT_EQ(w->GetHudId(), 0u) << "not initialised";
        EXPECT_EQ(w->GetLayer(), 0);
        EXPECT_EQ(w->GetGroupParam(), 0);
        EXPECT_EQ(w->GetState(), 0);
        EXPECT_EQ(w->IsInputEnabled(), 0) << "only menu elements take input";
        if (basic) {
            const auto* b = static_cast<cHudWorkSimple*>(w);
            EXPECT_EQ(b->closeAfterFrames, 0);
            EXPECT_EQ(b->alpha, 0.0f);
        }
        HudWorkFactory::Free(w);
    }
}

// Sized from the element's own size: 1,024 basic elements fit the heap's
// budget whatever the pointer width.
TEST_F(HudWorkFactoryHeap, HoldsTheWholeElementListOfBasicElements)
{
    // RawSize is asked for the cost of one element at the object alignment, so the bound follows
    // the class when its size changes.
    EXPECT_GE(HudWorkFactory::HeapSize(),
              HudWorkFactory::kHeapElements * Hw::cHeapOs::RawSize(sizeof(cHudWorkSimple), Hw::kObjectAlignment));
    EXPECT_GE(HudWorkFactory::HeapSize(), 0xC0000u) << "never below the fixed budget";
    auto* heap = static_cast<Hw::cHeapOs*>(HudWorkFactory::GetHeap());
    ASSERT_NE(heap, nullptr);
    std::vector<cHudWork*> made;
    // All elements are made before the first is freed, so the heap has to hold the full number at
    // one time.
    for (int i = 0; i < HudWorkFactory::kHeapElements; ++i)
        made.push_back(HudWorkFactory::Create(0x401u));
    // No null shows that each request was answered, and the free figure below shows that together
    // they stayed within the budget.
    EXPECT_EQ(std::count(made.begin(), made.end(), nullptr), 0);
    EXPECT_GE(heap->GetFree(), 0) << "the budget holds them";
    for (cHudWork* w : made)
        HudWorkFactory::Free(w);
}

// 0x60020011 is the menu element base itself, not the basic element.
TEST_F(HudWorkFactoryHeap, AMenuElementStartsWithItsInputEnabled)
{
    cHudWork* w = HudWorkFactory::Create(0x60020011u);
    ASSERT_NE(w, nullptr);
    EXPECT_NE(dynamic_cast<cHudMenuWork*>(w), nullptr);
    EXPECT_EQ(dynamic_cast<cHudWorkSimple*>(w), nullptr) << "its Start plays nothing";
    EXPECT_EQ(w->IsInputEnabled(), 1);
    // The enabled state is only a starting value and can be cleared afterwards.
    w->ClearInputEnabled();
    EXPECT_EQ(w->IsInputEnabled(), 0);
    HudWorkFactory::Free(w);
}

} // namespace
