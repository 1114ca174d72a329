// The training display following the player's record: the combo list of
// the weapon pair rebuilt when the pair changes, the row of the action
// performed selected, use counts capped, the hotkeys and the class table.

#include "ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudTrainingSource.h"
#include "ui/element/cHudTrainingDisplay.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace list_test;

// Feeds a made-up player record to the training display and checks the combo list, hint and help
// panel that it builds. Tests change the record returned by HudTrainingSource::Get and then call
// Frames, which updates the display first and its list second. Rows are not updated by that, so
// tests that look at a row's highlight or count update the row themselves. The record, the switch
// for showing the list and the use counts are all global, and SetUp resets them.
constexpr std::int32_t kFirstPair[] = {10, 20, 5300, 5716};
// No action is shared with the first table, so rows left over from it would be noticed. The
// closing 5716 ends the table and gets no row.
constexpr std::int32_t kSecondPair[] = {64, 65, 5716};
// Kept at namespace scope so that the use count lambda can reach it without a capture.
std::map<int, int> gUses;

class cTrainingTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        HudTrainingSource::Reset();
        cHudTrainingDisplay::SetListShown(1);
        gUses.clear();
        cHudTrainingSource& s = HudTrainingSource::Get();
        s.present = 1;
        s.actions = kFirstPair;
        // Indexing the map adds a missing action with a count of 0, so tests set only the counts
        // they need.
        s.useCount = [](int action) { return gUses[action]; };
        ASSERT_EQ(RegisterFor(cHudTrainingDisplay::kHudId, {Numbered(200, {1})}), 1);
        ASSERT_EQ(RegisterFor(cHudComboList::kHudId, {Numbered(400, {1, 10, 11, 12, 13, 14, 15, 16, 30, 31, 100, 101}),
                                                      Numbered(402, {1, 2}), Numbered(403, {1, 901}),
                                                      Numbered(440, {11, 13, 110, 120})}),
                  1);
    }
    void TearDown() override
    {
        HudTrainingSource::Reset();
        cHudTrainingDisplay::SetListShown(1);
        cListElements::TearDown();
    }
    static std::vector<int> Actions(const cHudComboList* list)
    {
        std::vector<int> out;
        for (int i = 0; i < list->GetRowCount(); ++i)
            out.push_back(dynamic_cast<const cHudComboRow*>(list->GetRow(i))->GetAction());
        return out;
    }
    // The list is missing until the display has made it, hence the null check on each pass.
    static void Frames(cHudTrainingDisplay* d, int n)
    {
        for (int i = 0; i < n; ++i) {
            d->Update();
            if (d->GetList() != nullptr)
                d->GetList()->Update(0);
        }
    }
};

TEST(ComboClassTest, ClassTable)
{
    // The ordinary cases fit one rule: the low two bits times 16, plus the next four bits, plus 64
    // if that bit is set. Action 5 is 4 * 1 + 1 and gives 16 + 1 = 17, and 65 gives 64 + 16 = 80.
    // Bit 128 is dropped, so 133 gives 17 again. From 5248 on a separate numbering applies, where
    // offset 52 has the class of offset 0. An action without a class gives -1.
    for (const auto& [action, cls] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 16}, {4, 1}, {5, 17}, {63, 63}, {64, 64}, {65, 80}, {128 + 5, 17}, {5248, 136},
             {5254, 13}, {5255, -1}, {5274, 137}, {5248 + 52, 136}, {5716, -1}}) {
        EXPECT_EQ(ComboClassOfAction(action), cls) << action;
    }
}

TEST_F(cTrainingTest, ListFollowsTheWeaponPairAndTheAction)
{
    auto* display = dynamic_cast<cHudTrainingDisplay*>(HudWorkManager::Create(cHudTrainingDisplay::kHudId, 60, -1));
    ASSERT_NE(display, nullptr);
    Frames(display, 3);
    ASSERT_NE(display->GetList(), nullptr);
    EXPECT_EQ(Actions(display->GetList()), (std::vector<int>{10, 20, 5300}));
    EXPECT_NE(display->GetHint(), nullptr);
    EXPECT_EQ(display->GetHintVariant(), 1) << "the list is shown: the hint names the hide key";

    // Action 20 is the second entry of the first table, so the cursor has to move to index 1.
    HudTrainingSource::Get().action = 20;
    Frames(display, 1);
    EXPECT_EQ(display->GetList()->GetCursorIndex(), 1);
    auto* row = dynamic_cast<cHudComboRow*>(display->GetList()->GetRow(1));
    EXPECT_EQ(row->GetComboClass(), ComboClassOfAction(20));
    EXPECT_EQ(row->IsHighlighted(), 0) << "rows update with the element pass";
    row->Update();
    EXPECT_EQ(row->IsHighlighted(), 1);

    // The count is read anew on each row update, so it can also fall from the capped 999 to 7.
    gUses[20] = 1234;
    row->Update();
    EXPECT_EQ(row->GetShownCount(), 999);
    gUses[20] = 7;
    row->Update();
    EXPECT_EQ(row->GetShownCount(), 7);

    // The action goes to 5716, which has no row in either list, while the active set and its table
    // change together.
    HudTrainingSource::Get().action = 5716;
    HudTrainingSource::Get().activeSet = 1;
    HudTrainingSource::Get().actions = kSecondPair;
    Frames(display, 3);
    EXPECT_EQ(Actions(display->GetList()), (std::vector<int>{64, 65})) << "a new pair rebuilds the list";
}

TEST_F(cTrainingTest, HotkeysToggleTheListOnlyOneWayAtATime)
{
    auto* display = dynamic_cast<cHudTrainingDisplay*>(HudWorkManager::Create(cHudTrainingDisplay::kHudId, 60, -1));
    Frames(display, 3);
    cHudTrainingSource& s = HudTrainingSource::Get();
    // Nothing in these tests clears the hotkey word between frames, so it acts as a key that is
    // held down until the test changes it.
    s.hotkeys = cHudTrainingDisplay::kShowHotkey;
    Frames(display, 1);
    EXPECT_EQ(display->GetList()->IsShown(), 1) << "show while shown does nothing";
    s.hotkeys = cHudTrainingDisplay::kHideHotkey;
    Frames(display, 1);
    EXPECT_EQ(display->GetList()->IsShown(), 0);
    EXPECT_EQ(cHudTrainingDisplay::IsListShown(), 0);
    EXPECT_EQ(display->GetHintVariant(), 0);
    // The hide key is still set in this frame. A plain toggle would bring the list back.
    Frames(display, 1);
    EXPECT_EQ(display->GetList()->IsShown(), 0) << "hide while hidden does nothing";
    s.hotkeys = cHudTrainingDisplay::kShowHotkey;
    Frames(display, 1);
    EXPECT_EQ(display->GetList()->IsShown(), 1);
    s.hotkeys = 0;
    s.helpShown = 1;
    Frames(display, 1);
    ASSERT_NE(display->GetHelpPanel(), nullptr);
    EXPECT_EQ(display->GetHelpPanel()->IsPartVisible(120), 1);
    EXPECT_EQ(display->GetHelpPanel()->IsPartVisible(110), 0);
}

// The hint shows the pad's part with the pad as device, or while word 14
// bit 1 forces the pad; else the keyboard's.
TEST_F(cTrainingTest, ToggleHintFollowsTheDeviceAndThePadForcingFlag)
{
    struct cCase {
        int device;
        int forced;
        int padShown;
    };
    for (const cCase& c : {cCase{0, 0, 0}, {1, 0, 1}, {0, 1, 1}}) {
        HudInputDevice = c.device;
        // The flag is written in both branches and before the display is created, so no case
        // inherits it from the one before.
        if (c.forced != 0) {
            GameFlags::SetBits(14, 0x2);
        } else {
            GameFlags::ClearBits(14, 0x2);
        }
        auto* display =
            dynamic_cast<cHudTrainingDisplay*>(HudWorkManager::Create(cHudTrainingDisplay::kHudId, 60, -1));
        ASSERT_NE(display, nullptr);
        display->Update();
        ASSERT_NE(display->GetHint(), nullptr);
        EXPECT_EQ(display->GetHint()->IsPartVisible(1), c.padShown) << c.device << " " << c.forced;
        // Exactly one of the two parts is visible, so the expected value is the complement of the
        // pad's.
        EXPECT_EQ(display->GetHint()->IsPartVisible(2), 1 - c.padShown) << c.device << " " << c.forced;
        display->Close();
        // Close only marks the display dead. The sweep removes it before the next case creates
        // another one with the same id.
        HudWorkManager::KillDead();
    }
    // The flag word and the device are global and are not restored by this class's TearDown.
    GameFlags::ClearBits(14, 0x2);
    HudInputDevice = 0;
}

TEST_F(cTrainingTest, NoCombosLeaveTheListEmpty)
{
    // A null table still gives a list, only one with no rows.
    HudTrainingSource::Get().actions = nullptr;
    auto* display = dynamic_cast<cHudTrainingDisplay*>(HudWorkManager::Create(cHudTrainingDisplay::kHudId, 60, -1));
    Frames(display, 3);
    EXPECT_EQ(display->GetList()->GetRowCount(), 0);
}

} // namespace
