// The display page over two fixture adapters (five and two modes): the
// meter's cost, the presets and the cursor around the dimmed rows, the
// adapter clamping the resolution, and the apply paths (saved at once, or
// the timed confirmation that reverts after 1,200 frames).

#include "MenuPageTestSupport.h"

#include "hw/os/DisplaySettings.h"
#include "ui/menu/cOptionDisplayPage.h"

#include <array>
#include <cstring>

namespace display_page_test {

using namespace menu_test;
using cPage = cOptionDisplayPage;
using cRow = cDisplaySettingRow;

constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kRight = HudMenuInput::kRight, kDown = HudMenuInput::kDown;

// Counts calls of the apply hook, which stands in for really changing the display mode.
int gApplies = 0;
// What the capacity probe reports; 0 plays a failed probe. The probe reads it when called, so a
// test must set it before Init or ProbeCapacity.
int gCapacity = 512;

// A copy of the settings in force now, indexed by the kDisplay constants. Tests compare it with
// keptSettings, the stored words, to tell a value that was merely tried from one that was kept.
std::array<std::int32_t, kDisplayWordCount> Live()
{
    cDisplaySettings s{};
    GetDisplaySettings(s);
    std::array<std::int32_t, kDisplayWordCount> out{};
    std::memcpy(out.data(), s.words, sizeof s.words);
    return out;
}

class cDisplayPageTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        // Adapter 0 runs from 1024x768 to 1536x1152 in steps of 128x96, adapter 1 has two modes.
        // The differing counts are what the clamping test relies on.
        AdapterModeTable adapters(2);
        for (int i = 0; i < 5; ++i)
            adapters[0].push_back({1024 + 128 * i, 768 + 96 * i, 60});
        adapters[1] = {{1024, 768, 60}, {1280, 720, 60}};
        BuildModeLists(adapters);
        // Adapter 0's last mode, preset 1 and its values, switch words 1.
        const std::int32_t words[kDisplayWordCount] = {0, 4, 0, 1, 3, 1, 1, 1, 0, 1, 1};
        // Live and kept words start out equal, so a page opened on them has no change to ask about
        // until a test makes one.
        SetDisplaySettings(words);
        for (int i = 0; i < kDisplayWordCount; ++i)
            gGameProgress.keptSettings[i] = static_cast<std::uint32_t>(words[i]);
        gApplies = 0;
        gCapacity = 512;
        cPage::SetApplyHook([] { ++gApplies; });
        cDisplaySettingList::SetCapacityProbe([](int) { return gCapacity; });
    }
    void TearDown() override
    {
        // Both hooks are static and would stay in place for tests outside this fixture.
        cPage::SetApplyHook(nullptr);
        cDisplaySettingList::SetCapacityProbe(nullptr);
        cPages::TearDown();
    }
    // The cursor to `row` from row 0, then the row's value stepped right.
    static void EditRight(cPage* page, int downs, int rights)
    {
        // Counts presses, not rows: where a preset dims rows, one press can jump several. The
        // tests go no further than row 3, where the two agree.
        for (int i = 0; i < downs; ++i)
            StepWith(page, 0, kDown);
        StepWith(page, kDecide);
        ASSERT_EQ(page->GetState(), cPage::kEdit);
        StepWith(page);
        for (int i = 0; i < rights; ++i)
            StepWith(page, 0, kRight);
        // Confirms the value and lets the page return to its list, so the next key is read by the
        // list and not by the row.
        StepWith(page, kDecide);
        StepWith(page);
        ASSERT_EQ(page->GetState(), cPage::kList);
    }
    // Back, then yes to the save question.
    static void BackAndKeep(cPage* page)
    {
        // The question is up after the back press and one more step. The answer is given for a
        // single step and cleared, so that the timed question that may follow doesn't take it as
        // its own.
        StepWith(page, kBack);
        StepWith(page);
        ASSERT_EQ(page->GetState(), cPage::kAsk);
        StepWith(page);
        Answer(cHudMenuPage::kAnswerYes);
        StepWith(page);
        Answer(0);
    }
};

TEST(cDisplaySettingListCost, TheRecordsCostAndTheMeterFill)
{
    // The list is longer than the values given, so the remaining words are zero.
    struct Case {
        std::int32_t words[14];
        int cost;
    };
    // The total starts from 324 and adds 5 per resolution index. In the third case 324 + 5 * 200
    // is already 1324, so the result stops at 1024.
    const Case cases[] = {
        // 324 + 5*4 + 100 + 110 + 30 + 40 + 40 + 0 + 50
        {{0, 4, 0, 1, 3, 1, 1, 1, 0, 1, 1}, 714},
        {{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 324 + 50 + 30 + 20 + 35 + 20 + 0 + 30},
        {{0, 200, 0, 3, 4, 2, 5, 2, 3, 1, 0}, 1024},
        // Off-table words add nothing.
        {{0, 0, 7, 0, 9, -1, 6, 3, 4, 2, 0}, 324},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cDisplaySettingList::CostOf(c.words), c.cost) << c.words[1];
}

TEST_F(cDisplayPageTest, TheMeterFillIsZeroWithAFailedProbeAndAtMostOne)
{
    cDisplaySettingList list;
    // Has to be 0 before Init, which calls the probe. The fill must then be exactly 0, not the
    // infinity or NaN that a division by the capacity would give.
    gCapacity = 0;
    list.Init();
    EXPECT_EQ(list.GetCapacity(), 0);
    EXPECT_EQ(list.Fill(list.Cost()), 0.0f);
    gCapacity = 512;
    // Probing again picks up the new capacity without another Init. 714 of 512 would be about 1.39
    // and is held at 1, while 256 of 512 gives one half.
    list.ProbeCapacity(0);
    EXPECT_EQ(list.Fill(714), 1.0f);
    EXPECT_FLOAT_EQ(list.Fill(256), 0.5f);
}

TEST_F(cDisplayPageTest, PresetsDimRowsFourToEightAndTheCursorSkipsThem)
{
    cDisplaySettingList list;
    list.Init();
    struct Case {
        int preset;
        int from, delta, to;
    };
    // With presets 1 and 2 the cursor jumps between rows 3 and 9; with preset 3 it enters rows 4
    // and 8 as usual. The last two cases show that it stops at rows 0 and 10 instead of wrapping.
    const Case cases[] = {{1, 3, 1, 9}, {1, 9, -1, 3}, {0, 2, 1, 3}, {2, 3, 1, 9}, {3, 3, 1, 4}, {3, 9, -1, 8},
                          {1, 10, 1, 10}, {1, 0, -1, 0}};
    for (const Case& c : cases) {
        list.Row(cRow::kPreset).SetValue(c.preset);
        EXPECT_EQ(list.MoveCursor(c.from, c.delta), c.to) << c.preset << " " << c.from;
    }
    list.Row(cRow::kPreset).SetValue(2);
    // Writes straight to the live settings, without a page or a save. Words 4 to 7 go from 3, 1,
    // 1, 1 to 4, 2, 5, 2, while 8 and 9 already hold the preset's values.
    list.ApplyPreset(2);
    const auto live = Live();
    EXPECT_EQ((std::vector<int>{live[4], live[5], live[6], live[7], live[8], live[9]}),
              (std::vector<int>{4, 2, 5, 2, 0, 1}));
    EXPECT_EQ(list.Row(cRow::kQualityA).IsChanged(), 1);
    EXPECT_EQ(list.Row(cRow::kQualityE).IsChanged(), 0) << "row 8 kept its 0";
}

TEST_F(cDisplayPageTest, AnAdapterWithFewerModesClampsTheResolution)
{
    cDisplaySettingList list;
    list.Init();
    EXPECT_EQ(list.Row(cRow::kResolution).GetCount(), 5);
    list.Row(cRow::kAdapter).SetValue(1);
    // SetValue alone isn't enough; writing the adapter row is what carries the change to the
    // resolution. Index 4 is beyond adapter 1's two modes, so it drops to the last one, 1, and the
    // resolution row's own count follows.
    list.Row(cRow::kAdapter).WriteValue();
    EXPECT_EQ(Live()[kDisplayAdapter], 1);
    EXPECT_EQ(Live()[kDisplayResolution], 1);
    EXPECT_EQ(list.Row(cRow::kResolution).GetCount(), 2);
}

TEST_F(cDisplayPageTest, ChangingOnlyTheQualityRowsAppliesAndSavesWithoutTheTimedQuestion)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EditRight(page, 3, 1); // preset 1 -> 2
    ASSERT_EQ(Live()[kDisplayStoredOnly], 2);
    BackAndKeep(page);
    EXPECT_EQ(page->GetState(), cPage::kApply);
    // The apply state lasts until the save is through, so the test waits for it, at most 80 steps.
    for (int i = 0; i < 80 && page->GetState() == cPage::kApply; ++i)
        StepWith(page);
    EXPECT_EQ(gSave.requests, 1);
    EXPECT_EQ(gApplies, 1);
    EXPECT_NE(page->GetState(), cPage::kTimed);
    // The preset row was the one edited, yet the word the preset wrote, antialias 3 to 4, is
    // stored along with it.
    EXPECT_EQ(static_cast<int>(gGameProgress.keptSettings[kDisplayStoredOnly]), 2);
    EXPECT_EQ(static_cast<int>(gGameProgress.keptSettings[kDisplayAntialias]), 4);
    page->Close();
}

TEST_F(cDisplayPageTest, TheCountdownRestoresAndReappliesAfter1200Frames)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EditRight(page, 2, 2); // window mode 0 -> 2
    ASSERT_EQ(Live()[kDisplayModeIndex], 2);
    BackAndKeep(page);
    // A changed window mode is applied first and asked about afterwards, so the page reaches the
    // timed state with one apply and no save.
    for (int i = 0; i < 3 && page->GetState() == cPage::kApply; ++i)
        StepWith(page);
    ASSERT_EQ(page->GetState(), cPage::kTimed);
    EXPECT_EQ(gApplies, 1);
    EXPECT_EQ(gSave.requests, 0) << "nothing is stored before it is kept";
    // Checks the limit from both sides: after 1,199 steps the question still stands, and the two
    // steps after that see the old mode back.
    for (int i = 0; i < 1199; ++i)
        StepWith(page);
    EXPECT_EQ(page->GetState(), cPage::kTimed);
    StepWith(page);
    StepWith(page);
    // One apply for the new mode and one for the restored mode. Putting the old words back without
    // the second would leave the display in the mode nobody confirmed.
    EXPECT_EQ(gApplies, 2);
    EXPECT_EQ(Live()[kDisplayModeIndex], 0);
    EXPECT_EQ(static_cast<int>(gGameProgress.keptSettings[kDisplayModeIndex]), 0);
    EXPECT_TRUE(page->IsLeaving() != 0);
    page->Close();
}

TEST_F(cDisplayPageTest, KeepingTheNewModeStoresAndSavesIt)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EditRight(page, 2, 1); // window mode 0 -> 1
    BackAndKeep(page);
    for (int i = 0; i < 4 && page->GetState() != cPage::kTimed; ++i)
        StepWith(page);
    ASSERT_EQ(page->GetState(), cPage::kTimed);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    Answer(0);
    // Answering yes leads back into the apply state, now to save, which is why the apply count
    // ends at 2 here as well.
    for (int i = 0; i < 80 && page->GetState() == cPage::kApply; ++i)
        StepWith(page);
    EXPECT_EQ(gSave.requests, 1);
    EXPECT_EQ(gApplies, 2);
    EXPECT_EQ(static_cast<int>(gGameProgress.keptSettings[kDisplayModeIndex]), 1);
    page->Close();
}

TEST_F(cDisplayPageTest, BackWithoutChangesLeavesAndNoRestoresTheLiveSettings)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    StepWith(page, kBack);
    StepWith(page);
    EXPECT_TRUE(page->IsLeaving() != 0);
    page->Close();

    page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EditRight(page, 3, 1);
    // The edit has already changed the live words, so answering no must put back both the preset,
    // 1, and the antialias word it pulled along, 3. Nothing was applied yet, so the apply count
    // stays at 0.
    StepWith(page, kBack);
    StepWith(page);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerNo);
    StepWith(page);
    StepWith(page);
    EXPECT_EQ(Live()[kDisplayStoredOnly], 1);
    EXPECT_EQ(Live()[kDisplayAntialias], 3);
    EXPECT_EQ(gApplies, 0);
    page->Close();
}

} // namespace display_page_test
