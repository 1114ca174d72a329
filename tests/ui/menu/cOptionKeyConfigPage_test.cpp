// The key configuration page over the mapper's default bindings: the key
// name table and the capture scan, the help rule, the slider's exact
// position, conflicts kept and marked, the same key again, an unbound
// button, and the reset that saves at once.

#include "MenuPageTestSupport.h"

#include "hw/input/cInputMapper.h"
#include "ui/menu/KeyNameTable.h"
#include "ui/menu/MenuSlider.h"
#include "ui/menu/cOptionKeyConfigPage.h"

#include <cstring>
#include <string>

namespace key_page_test {

using namespace menu_test;
using cPage = cOptionKeyConfigPage;

constexpr std::uint32_t kDecide = HudMenuInput::kDecide, kBack = HudMenuInput::kCancelA,
                        kRight = HudMenuInput::kRight, kDown = HudMenuInput::kDown;
// What the mapper holds in a slot without a key.
constexpr int kNone = KeyNameTable::kNoKey;

// The fake keyboard: up to two keys held at once, -1 for none. Two are needed to see which one the
// capture scan prefers.
int gPressed = -1;
int gPressed2 = -1;
// A plain function, so it can be handed both to the scan and to the page as their key test.
int PressedKey(int code) { return code == gPressed || code == gPressed2 ? 1 : 0; }

TEST(KeyNameTableTest, NamesAndTheCaptureScan)
{
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {{32, "Space"}, {10, "Enter"}, {181, "Numeric Key[Enter]"}, {192, "MOUSEWHIEEL DOWN"},
                          {205, ""},     {135, ""},     {-1, ""},                    {4096, ""}};
    // Codes without a name, negative ones and ones far too large must all give an empty string.
    // Wrapping the result in std::string compares the text; two char pointers would compare
    // addresses.
    for (const Case& c : cases)
        EXPECT_EQ(std::string(KeyNameTable::NameOf(c.code)), c.name) << c.code;
    // NameAt takes a table index where NameOf takes a key code. kEntries is one past the last
    // index and must be caught, like -1.
    EXPECT_EQ(std::string(KeyNameTable::NameAt(KeyNameTable::kEntries)), "");
    EXPECT_EQ(std::string(KeyNameTable::NameAt(-1)), "");
    EXPECT_EQ(std::string(KeyNameTable::NameAt(0)), "Space");

    // A reserved key held alone counts as no key. With 202 held as well, the scan passes over it
    // and finds 202 instead of giving up.
    gPressed = 161; // reserved
    gPressed2 = -1;
    EXPECT_EQ(KeyNameTable::FirstPressed(PressedKey), -1);
    gPressed2 = 202;
    EXPECT_EQ(KeyNameTable::FirstPressed(PressedKey), 202);
    gPressed = 90;
    gPressed2 = 32; // Space comes first in the table
    EXPECT_EQ(KeyNameTable::FirstPressed(PressedKey), 32);
    // The globals are shared with the page tests, so no key may stay held.
    gPressed = gPressed2 = -1;
}

TEST(KeyBindingRowTest, HelpMessagesFollowTheRule)
{
    // Rows 1 to 9 follow 0x50000070 + row, and rows 12 to 22 follow 0x5000007A + (row - 12), so
    // row 22 gives 0x50000084. Rows 0, 10 and 25 fall outside both runs, and row 26 gets
    // 0x7FFFFFFF.
    const std::pair<int, std::uint32_t> cases[] = {{0, 0x50000086u}, {1, 0x50000071u}, {9, 0x50000079u},
                                                   {10, 0x50000087u}, {12, 0x5000007Au}, {22, 0x50000084u},
                                                   {25, 0x50000085u}, {26, 0x7FFFFFFFu}};
    for (const auto& [row, message] : cases)
        EXPECT_EQ(cKeyBindingRow::HelpMessage(row), message) << row;
}

TEST(KeyBindingRowTest, TheSliderTakesOnlyAnExactStoredSpeed)
{
    // A stored speed counts when it equals a slider step to the last bit. Anything else, in range
    // or not, gives position 0 and isn't rounded to the nearest step.
    const std::pair<float, int> cases[] = {{MenuSlider::Value(5), 5}, {MenuSlider::Value(16), 16},
                                           {0.3f, 0}, {1.0f, 0}, {-0.5f, 0}};
    for (const auto& [speed, position] : cases)
        EXPECT_EQ(cPage::ExactPosition(speed), position) << speed;
}

class cKeyPageTest : public cPages {
protected:
    void SetUp() override
    {
        cPages::SetUp();
        // The mapper gets its defaults before the stored copy is filled, so both agree and a new
        // page starts without changes.
        gInputMapper.SetDefaults();
        cGameProgress::FillKeyBindings();
        gGameProgress.keyCameraSpeed = MenuSlider::Value(5);
        gPressed = gPressed2 = -1;
        cPage::SetKeyTest(PressedKey);
    }
    void TearDown() override
    {
        // The key test and the mapper are global, so a test's bindings would otherwise reach the
        // tests that follow.
        cPage::SetKeyTest(nullptr);
        gInputMapper.SetDefaults();
        cPages::TearDown();
    }
    // The cursor down to `row` and the key captured into column 0.
    static void Capture(cPage* page, int row, int code)
    {
        // Counts from row 0, so this works once per page unless the cursor has been brought back
        // up.
        for (int i = 0; i < row; ++i)
            StepWith(page, 0, kDown);
        StepWith(page, kDecide);
        ASSERT_EQ(page->GetState(), cPage::kCapture);
        // The key goes down after the capture state has had a step of its own, is held for one
        // step and is then released. The two steps after that take the page back to the list.
        StepWith(page);
        gPressed = code;
        StepWith(page);
        gPressed = -1;
        StepWith(page);
        StepWith(page);
        ASSERT_EQ(page->GetState(), cPage::kList);
    }
    // The second step is the one that opens a question or starts leaving, so callers can check
    // either right afterwards.
    static void Back(cPage* page)
    {
        StepWith(page, kBack);
        StepWith(page);
    }
};

TEST_F(cKeyPageTest, ADuplicateKeyKeepsBothAndMarksBothSlots)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    // Taken from the mapper and not written as a number, so the clash arises whatever the defaults
    // are. Button 0 is on row 6 and button 1 on row 7.
    const int other = gInputMapper.GetBinding(1, 0); // row 7's button
    ASSERT_NE(other, kNone);
    Capture(page, 6, other);
    // The new key is written at once and the other button isn't robbed of it. Both slots carry the
    // conflict mark, and row 6 the changed mark too.
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), other);
    EXPECT_EQ(gInputMapper.GetBinding(1, 0), other);
    EXPECT_NE(page->List().Row(6).GetStyle(0) & cKeyBindingRow::kConflict, 0u);
    EXPECT_NE(page->List().Row(7).GetStyle(0) & cKeyBindingRow::kConflict, 0u);
    EXPECT_NE(page->List().Row(6).GetStyle(0) & cKeyBindingRow::kChanged, 0u);
    Back(page);
    EXPECT_EQ(page->GetAskedMessage(), static_cast<int>(cPage::kConflictQuestion));
    // Answer no: back to the list; yes drops the changes.
    Answer(cHudMenuPage::kAnswerNo);
    StepWith(page);
    EXPECT_TRUE(page->IsState(cPage::kList, 1) != 0);
    Answer(0);
    // Asked again, and this time yes: the mapper goes back to the stored bindings and nothing is
    // saved.
    Back(page);
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    StepWith(page);
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), gGameProgress.keyBindings[0][0]);
    EXPECT_NE(gInputMapper.GetBinding(0, 0), other);
    EXPECT_EQ(gSave.requests, 0);
    page->Close();
}

TEST_F(cKeyPageTest, TheSameKeyAgainIsNoChange)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    // Captures the key the slot already has. Changes are judged by value, so no row is marked and
    // back leaves without a question.
    Capture(page, 6, gInputMapper.GetBinding(0, 0));
    EXPECT_EQ(page->List().AnyChanged(), 0);
    Back(page);
    StepWith(page);
    EXPECT_TRUE(page->IsLeaving() != 0);
    EXPECT_EQ(page->GetAskedMessage(), 0);
    page->Close();
}

TEST_F(cKeyPageTest, BothSlotsEmptyAsksUntilAKeyIsBound)
{
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 6; ++i)
        StepWith(page, 0, kDown);
    // Empties column 0 and then column 1 of row 6, since one key left in either slot would be
    // enough to avoid the question.
    for (int column = 0; column < 2; ++column) {
        if (column == 1)
            StepWith(page, 0, kRight);
        StepWith(page, cPage::kDeleteTrigger);
        StepWith(page); // the assign
        StepWith(page); // the list's first frame
    }
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), kNone);
    EXPECT_EQ(gInputMapper.GetBinding(0, 1), kNone);
    Back(page);
    EXPECT_EQ(page->GetAskedMessage(), static_cast<int>(cPage::kUnboundQuestion));
    // Cancel returns to the list with the cursor where it was, on row 6 and column 1, so the next
    // capture fills that slot.
    Answer(cHudMenuPage::kAnswerCancel);
    StepWith(page);
    Answer(0);
    // Held from before the decide until the capture has read it, then released.
    gPressed = 202;
    StepWith(page, kDecide);
    StepWith(page);
    StepWith(page);
    gPressed = -1;
    StepWith(page);
    StepWith(page);
    EXPECT_EQ(gInputMapper.GetBinding(0, 1), 202);
    // Slot 0 is still empty, but one bound slot satisfies the check, so the page now asks the
    // ordinary save question.
    Back(page);
    EXPECT_EQ(page->GetAskedMessage(), static_cast<int>(cPage::kSaveQuestion));
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    Answer(0);
    for (int i = 0; i < 80 && page->IsLeaving() == 0; ++i)
        StepWith(page);
    EXPECT_EQ(gSave.requests, 1);
    // The stored bindings receive the key through the save; the capture had changed the mapper
    // alone.
    EXPECT_EQ(gGameProgress.keyBindings[0][1], 202);
    page->Close();
}

TEST_F(cKeyPageTest, ResetSavesAtOnceWithTheSliderAtFive)
{
    // Slider and key are both moved off their defaults before the page opens, so the reset has
    // something to undo in each and 202 counts as a stored key, not as an edit.
    gGameProgress.keyCameraSpeed = MenuSlider::Value(9);
    gInputMapper.SetBinding(0, 0, 202);
    cGameProgress::FillKeyBindings();
    cPage* page = Active<cPage>(cPage::kHudId);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetSliderPosition(), 9);
    StepWith(page, cPage::kResetTrigger);
    ASSERT_EQ(page->GetState(), cPage::kReset);
    StepWith(page);
    Answer(cHudMenuPage::kAnswerYes);
    StepWith(page);
    Answer(0);
    // No further key or answer is given: after the one yes, the page saves and leaves by itself.
    for (int i = 0; i < 80 && page->IsLeaving() == 0; ++i)
        StepWith(page);
    EXPECT_TRUE(page->IsLeaving() != 0);
    EXPECT_EQ(gSave.requests, 1);
    EXPECT_EQ(page->GetSliderPosition(), 5);
    // Compared exactly on purpose, because a speed that is off by a rounding error would read back
    // as position 0.
    EXPECT_EQ(gGameProgress.keyCameraSpeed, MenuSlider::Value(5));
    EXPECT_NE(gGameProgress.keyBindings[0][0], 202);
    // Mapper and stored copy must agree again, or the next page would open with a change nobody
    // made.
    EXPECT_EQ(gGameProgress.keyBindings[0][0], gInputMapper.GetBinding(0, 0));
    page->Close();
}

} // namespace key_page_test
