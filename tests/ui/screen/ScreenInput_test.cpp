/*
 * Checks how a screen turns the mapper's menu words into cursor moves and button answers. Each
 * case writes the pressed, repeat and held words with MenuPress, then calls the screen's move or
 * query methods directly, with no manager step between. A move method changes the index it is
 * given and returns 1 only when the cursor really moved. The last case puts a cMenuInputScript
 * between the device and the screen, and checks that its bits come and go without disturbing the
 * device's.
 */
#include "ScreenTest.h"

#include "hw/input/cInputMapper.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cMenuInputScript.h"

namespace screen_test {
namespace {

constexpr std::uint32_t kLeft = 0x1, kRight = 0x2, kDown = 0x4, kUp = 0x8;

class ScreenInputTest : public cScreenTest {
protected:
    // The queries need an open screen but not its contents, so a ten-frame timeline is enough.
    void SetUp() override
    {
        cScreenTest::SetUp();
        screen = Open(Plain(10));
        ASSERT_NE(screen, nullptr);
    }
    cHudScreen* screen = nullptr;
};

enum eMove { kWrap, kClamp, kRowWrap };

TEST_F(ScreenInputTest, CursorMovesOverAFiveItemGridOfThreeColumns)
{
    // Five items in three columns make rows 0 1 2 and 3 4. Right from 4 wraps within the short row
    // to 3, while down from 2 would land on the missing cell 5 and so stays. An index of 9 is
    // pulled back to 4, the last item, but returns 0 because no direction was pressed.
    const struct {
        eMove move;
        std::uint32_t repeat;
        int from, to, result;
    } cases[] = {
        {kWrap, kRight, 4, 3, 1},   {kWrap, kLeft, 3, 4, 1},    {kWrap, kDown, 2, 2, 0},  {kWrap, kUp, 0, 3, 1},
        {kWrap, kUp, 2, 2, 0},      {kWrap, kRight, 2, 0, 1},   {kWrap, kDown, 1, 4, 1},  {kRowWrap, kLeft, 0, 2, 1},
        {kClamp, kRight, 4, 4, 0},  {kClamp, kDown, 2, 2, 0},   {kClamp, kDown, 1, 4, 1}, {kClamp, kLeft, 3, 3, 0},
        {kClamp, kUp, 4, 1, 1},     {kClamp, 0, 9, 4, 0},       {kWrap, 0, 9, 4, 0},
    };
    for (const auto& c : cases) {
        MenuPress(0, c.repeat);
        cues.clear();
        int index = c.from;
        const int r = c.move == kWrap    ? screen->MoveCursorWrap(&index, 5, 3, 2, 5)
                      : c.move == kClamp ? screen->MoveCursorClamp(&index, 5, 3, 2, 5)
                                         : screen->MoveCursorRowWrap(&index, 5, 3, 0, 5);
        EXPECT_EQ(index, c.to) << c.move << " " << c.repeat << " from " << c.from;
        EXPECT_EQ(r, c.result) << c.move << " " << c.repeat << " from " << c.from;
        EXPECT_EQ(cues.size(), std::size_t(c.result)) << "a cue only for a move";
    }
}

TEST_F(ScreenInputTest, MaskedMovesSkipCellsWithoutTheirBit)
{
    // Items 0, 2 and 5 of 6 (two rows of three) enabled.
    const std::uint32_t mask[1] = {0x80000000u | 0x20000000u | 0x04000000u};
    // Item n owns bit 0x80000000 >> n, so item 2 is 0x20000000. Right from 0 passes the disabled
    // item 1 and stops on 2; down from 0 finds item 3 disabled and stays.
    const struct {
        std::uint32_t repeat;
        int from, to, result;
    } cases[] = {{kRight, 0, 2, 1}, {kLeft, 2, 0, 1}, {kDown, 2, 5, 1}, {kUp, 5, 2, 1}, {kDown, 0, 0, 0}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        MenuPress(0, c.repeat);
        int index = c.from;
        EXPECT_EQ(screen->MoveCursorMasked(&index, mask, 6, 3, 2, 5), c.result) << c.repeat << " from " << c.from;
        EXPECT_EQ(index, c.to) << c.repeat << " from " << c.from;
    }
}

TEST_F(ScreenInputTest, EmptyGridsAndDisabledInputMoveNothing)
{
    // Direction bits are set on purpose, so the zeros below come from the empty grid or the input
    // gate and not from idle words.
    MenuPress(0x10 | 0x20, kLeft | kUp, kDown);
    int index = 2;
    EXPECT_EQ(screen->MoveCursorWrap(&index, 0, 3, 2, 5), 0);
    EXPECT_EQ(screen->MoveCursorWrap(&index, 5, 0, 2, 5), 0);
    EXPECT_EQ(index, 2);
    screen->DisableInput();
    index = 9;
    EXPECT_EQ(screen->MoveCursorWrap(&index, 5, 3, 2, 5), 0);
    EXPECT_EQ(screen->MoveCursorClamp(&index, 5, 3, 2, 5), 0);
    // The null mask is acceptable here because the input gate answers before the mask is needed.
    EXPECT_EQ(screen->MoveCursorMasked(&index, nullptr, 5, 3, 2, 5), 0);
    EXPECT_EQ(index, 9) << "untouched while input is disabled";
    EXPECT_EQ(screen->IsDecidePressed(), 0);
    EXPECT_EQ(screen->IsCancelPressed(1), 0);
    EXPECT_EQ(screen->IsUpRepeat(0), 0);
    EXPECT_EQ(screen->IsDownHeld(0), 1) << "held queries are not gated";
    EXPECT_EQ(screen->IsPressedMaskUngated(0x10), 1);
    EXPECT_TRUE(cues.empty());
}

TEST_F(ScreenInputTest, QueriesReadThePressedRepeatAndHeldWords)
{
    // Neither 0x2000 nor 0x400 is in the pressed word, yet both of those button queries answer 1,
    // so the numbers in their names are not menu bits. For directions, argument 1 asks for a
    // second set of bits: up is 0x8 with 0 and 0x40000 with 1.
    MenuPress(0x40 | 0x4000 | 0x800, 0x40000 | 0x1, 0x20000);
    EXPECT_EQ(screen->IsDecidePressed(), 0);
    EXPECT_EQ(screen->IsCancelPressed(0), 0);
    EXPECT_EQ(screen->IsCancelPressed(1), 1) << "the second cancel button";
    EXPECT_EQ(screen->IsButton2000Pressed(), 1);
    EXPECT_EQ(screen->IsButton400Pressed(), 1);
    EXPECT_EQ(screen->IsUpRepeat(0), 0);
    EXPECT_EQ(screen->IsUpRepeat(1), 1);
    EXPECT_EQ(screen->IsLeftRepeat(0), 1);
    EXPECT_EQ(screen->IsRightHeld(0), 0);
    EXPECT_EQ(screen->IsRightHeld(1), 1);
}

// A scripted step reaches the screens as a press of the bound keys does:
// for one frame, in the mapper's menu record as well as the UI's words;
// withdrawing it leaves the device's own bits.
TEST_F(ScreenInputTest, AScriptedPressReachesTheScreensForOneFrameAndLeavesTheDevicesBits)
{
    cMenuInputScript script;
    // Each entry is a frame, the pressed bits and the repeat bits in hex: frame 2 presses 0x10 and
    // frame 3 repeats 0x4. Each Apply counts as one frame, so the first one presses nothing.
    ASSERT_EQ(script.AddText("2 10 0, 3 0 4"), 1);
    script.Apply("Test");
    EXPECT_EQ(screen->IsDecidePressed(), 0);
    script.Apply("Test");
    EXPECT_EQ(screen->IsDecidePressed(), 1);
    EXPECT_EQ(HudMenuTrigger & HudMenuInput::kDecide, HudMenuInput::kDecide);
    EXPECT_EQ(screen->IsDownRepeat(0), 0);
    // The device holds the cancel and down bits the next frame.
    gInputMapper.recordB.pressed |= 0x20;
    // Or-ing keeps whatever the script left in the record, so the decide bit has to be taken out
    // by the next Apply. Down now comes from both the device and the script, the case in which
    // Withdraw could wrongly clear it.
    gInputMapper.recordB.repeat |= kDown;
    script.Apply("Test");
    EXPECT_EQ(screen->IsDecidePressed(), 0) << "one frame";
    EXPECT_EQ(screen->IsDownRepeat(0), 1);
    script.Withdraw();
    EXPECT_EQ(screen->IsCancelPressed(0), 1) << "the device's press stays";
    EXPECT_EQ(screen->IsDownRepeat(0), 1) << "the device's move stays";
    EXPECT_EQ(HudMenuTrigger & HudMenuInput::kDecide, 0u);
}

} // namespace
} // namespace screen_test
