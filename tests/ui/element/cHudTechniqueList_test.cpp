// The move list of owned techniques: right and left flip the selected
// technique's enabled bit, 16 and 17 together; technique 24 shows neither
// look.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "state/ProgressBits.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/cHudTechniqueList.h"

#include <gtest/gtest.h>

namespace {

using namespace list_test;

// Presses directions on the move list and checks that the enabled bits of techniques flip and that
// the rows follow. SetUp clears the global progress and installs a test function that reports
// technique 16 as the only unseen one. The test marks techniques as owned, builds the list and
// then goes through Toggle for each press. TearDown removes the function again, because it is
// static and would stay installed for later tests.
class cTechniqueListTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        const auto slots = {1, 30, 100, 101, 102, 103, 104, 105, 106, 200, 201, 300, 301};
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kHudId, {Numbered(1, slots), Numbered(2, {1, 2, 10, 100, 200, 201})}),
                  1);
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kEntryId, {Numbered(999, {1})}), 1);
        ASSERT_EQ(RegisterFor(cHudTechniqueList::kSourceId, {Numbered(500, {1, 2})}), 1);
        cHudTechniqueList::SetSeenTest([](int technique) { return technique == 16 ? 0 : 1; });
    }
    void TearDown() override
    {
        cHudTechniqueList::SetSeenTest(nullptr);
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    // The direction word is global, so it goes back to 0 after the call and cannot act on a later
    // one.
    static void Toggle(cHudTechniqueList* list, std::uint32_t direction)
    {
        HudMenuDirection = direction;
        list->ToggleSelected();
        HudMenuDirection = 0;
    }
};

TEST_F(cTechniqueListTest, ToggleFlipsTheSelectedTechniqueAndItsPair)
{
    // Ownership has to be set before BuildTechniques, which picks the rows from it.
    for (int t : {8, 16, 17})
        ProgressBits::Set(gGameProgress.techniquesOwned, t);
    auto* list = dynamic_cast<cHudTechniqueList*>(HudWorkManager::Create(cHudTechniqueList::kHudId, 30, -1));
    ASSERT_NE(list, nullptr);
    list->BuildTechniques();
    ASSERT_EQ(list->GetEntryCount(), 3) << "24 (always listed), 8 and 16; 17 has no row of its own";
    EXPECT_EQ(list->GetSelectedTechnique(), 24);
    Toggle(list, HudMenuInput::kRight);
    EXPECT_EQ(cGameProgress::TestFlagSet3(24), 1);
    cHudListItem* row24 = list->GetEntry(0)->GetVisual();
    EXPECT_EQ(row24->IsPartVisible(200), 0) << "24 shows neither look";
    EXPECT_EQ(row24->IsPartVisible(201), 0);

    // Rows stand in the order 24, 8, 16, so index 2 is technique 16.
    list->SetCursor(2, 1);
    ASSERT_EQ(list->GetSelectedTechnique(), 16);
    EXPECT_EQ(list->GetEntry(2)->GetVisual()->IsPartVisible(100), 1) << "16 is not seen yet";
    EXPECT_EQ(list->GetEntry(1)->GetVisual()->IsPartVisible(100), 0);
    // Left switches the bit on here and right switches it off below, while right switched 24 on
    // above: both directions flip, and neither has a fixed meaning.
    Toggle(list, HudMenuInput::kLeft);
    EXPECT_EQ(cGameProgress::TestFlagSet3(16), 1);
    EXPECT_EQ(cGameProgress::TestFlagSet3(17), 1) << "switched together";
    // Part 200 is the look for a set bit and part 201 the look for a clear one.
    EXPECT_EQ(list->GetEntry(2)->GetVisual()->IsPartVisible(200), 1);
    Toggle(list, HudMenuInput::kRight);
    EXPECT_EQ(cGameProgress::TestFlagSet3(16), 0);
    EXPECT_EQ(cGameProgress::TestFlagSet3(17), 0);
    EXPECT_EQ(list->GetEntry(2)->GetVisual()->IsPartVisible(201), 1);
    Toggle(list, 0);
    EXPECT_EQ(cGameProgress::TestFlagSet3(16), 0) << "no direction, no flip";
    EXPECT_EQ(cGameProgress::TestFlagSet3(8), 0);
}

} // namespace
