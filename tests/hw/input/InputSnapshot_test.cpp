/*
 * Checks how the mapper turns polled input into the records game code reads, along with the stick
 * angle functions and a few keyboard state helpers. Frame() fills the global key, mouse and pad
 * state, then gInputMapper.Update() builds the mapper's records from it, so the two must run in
 * that order. BuildAimRecord() fills recordD and ChooseOutput() fills recordE; both can also be
 * called directly to rebuild a record from unchanged input. The mapper and the hooks are global,
 * so the fixture resets them around each test.
 */
#include "FakeInputDevice.h"

#include "hw/input/KeyConditions.h"
#include "hw/input/StickAngleTable.h"
#include "hw/input/cInputMapper.h"

#include <cmath>

namespace {

// Gives each test a new mapper with default bindings, pad 0 as its source and keyboard play
// selected. Tests that need full screen or the alternate page install their own hooks.
class SnapshotTest : public InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        SetInputGameHooks({});
        // Assigning a new mapper drops bindings, records and masks from earlier tests. The
        // defaults and the source pad are set before the button masks are built, so the masks are
        // made from this state.
        gInputMapper = cInputMapper{};
        gInputMapper.SetDefaults();
        gInputMapper.SetSourcePad(&gPadState[0]);
        gInputMapper.BuildButtonMasks();
        gInputMapper.padMode = 0;
        device.padConnected[0] = true;
    }
    void TearDown() override
    {
        SetInputGameHooks({});
        // This also drops the mapper's pointer to its source pad before the base fixture is torn
        // down.
        gInputMapper = cInputMapper{};
        InputTest::TearDown();
    }
    void MapFrame()
    {
        Frame();
        gInputMapper.Update();
    }
};

TEST(StickAngleTableTest, TheEntriesAndTheHeadingBySetting)
{
    // The inputs differ in size and sign, so swapping or negating an argument gives another angle,
    // and no table entry can pass for another.
    const float a = 0.3f, b = -0.8f;
    EXPECT_FLOAT_EQ(StickAngle::StickAngleTable[0](a, b), std::atan2(a, -b));
    EXPECT_FLOAT_EQ(StickAngle::StickAngleTable[1](a, b), std::atan2(-a, b));
    EXPECT_FLOAT_EQ(StickAngle::StickAngleTable[2](a, b), std::atan2(b, a));
    EXPECT_FLOAT_EQ(StickAngle::StickAngleTable[3](a, b), std::atan2(-b, -a));
    // These settings pick entry 0, atan2(a, -b), and wrap the result without negating it. Straight
    // up is (0, -1) and gives 0; a raw -0.5 gets 2 pi added and becomes about 5.7832.
    EXPECT_EQ(StickAngle::StickAngleSetting.entry, 0);
    EXPECT_EQ(StickAngle::StickAngleSetting.wrap, 1);
    EXPECT_EQ(StickAngle::StickAngleSetting.negate, 0);
    // A raw -0.5 rad heading is wrapped, never negative.
    EXPECT_FLOAT_EQ(StickAngle::Heading(std::sin(-0.5f), -std::cos(-0.5f)), 5.7831855f);
    EXPECT_FLOAT_EQ(StickAngle::Heading(0.0f, -1.0f), 0.0f);
}

TEST_F(SnapshotTest, WithoutASourceTheSnapshotIsZerosAndReports0)
{
    // The stale values are there to be wiped: without a source the record must be cleared, and not
    // left as the last frame had it.
    gInputMapper.recordD.down = 0xFFu;
    gInputMapper.recordD.leftX = 5.0f;
    gInputMapper.SetSourcePad(nullptr);
    EXPECT_EQ(gInputMapper.BuildAimRecord(), 0);
    EXPECT_EQ(gInputMapper.recordD.down, 0u);
    EXPECT_EQ(gInputMapper.recordD.leftX, 0.0f);
    gInputMapper.SetSourcePad(&gPadState[0]);
    EXPECT_EQ(gInputMapper.BuildAimRecord(), 1);
}

TEST_F(SnapshotTest, AClickSetsOnlyThePressedWordWhileButton2sKeysSetAllThree)
{
    // A click adds its own bit to the pressed word only. The third mouse button is also bound to
    // game button 2, whose bit is 0x40, so its pressed word is 0x10 | 0x40 and its down word is
    // 0x40.
    const struct {
        int mouseButton;
        std::uint32_t pressed;
    } clicks[] = {{0, 0x40}, {1, 0x20}, {2, 0x10 | 0x40}};
    for (const auto& c : clicks) {
        device.mouse = {};
        // A frame without buttons comes first, so the click that follows is a new press and no
        // release from the case before is left in the record.
        MapFrame();
        device.mouse.buttons[c.mouseButton] = 0x80;
        MapFrame();
        EXPECT_EQ(gInputMapper.recordD.pressed, c.pressed) << "mouse button " << c.mouseButton + 1;
        const std::uint32_t held = c.mouseButton == 2 ? 0x40u : 0u; // the third button is bound to button 2
        EXPECT_EQ(gInputMapper.recordD.down, held) << "mouse button " << c.mouseButton + 1;
        EXPECT_EQ(gInputMapper.recordD.released, 0u);
    }
    // This frame uses up the release of the third button; otherwise the key press below would meet
    // a game button that is still held.
    device.mouse = {};
    MapFrame();
    device.Key(kKeyE, true); // bound to game button 2
    MapFrame();
    EXPECT_EQ(gInputMapper.recordD.down, 0x40u);
    EXPECT_EQ(gInputMapper.recordD.pressed, 0x40u);
    MapFrame();
    EXPECT_EQ(gInputMapper.recordD.pressed, 0u);
    device.Key(kKeyE, false);
    MapFrame();
    EXPECT_EQ(gInputMapper.recordD.down, 0u);
    EXPECT_EQ(gInputMapper.recordD.released, 0x40u);
}

TEST_F(SnapshotTest, MouseMotionReplacesTheFirstStickOnlyInFullScreenKeyboardPlay)
{
    // Mouse counts are scaled by 100, so 3 and -2 become 300 and -200. They reach the stick only
    // when the display is not windowed and padMode is 0; with no display hook set, the display
    // counts as windowed.
    device.mouse.moveX = 3;
    device.mouse.moveY = -2;
    MapFrame();
    EXPECT_EQ(gInputMapper.recordD.leftX, 0.0f) << "windowed: the source's stick";
    cInputGameHooks hooks{};
    hooks.isWindowedDisplay = [] { return 0; };
    SetInputGameHooks(hooks);
    MapFrame();
    EXPECT_EQ(gInputMapper.recordD.leftX, 300.0f);
    EXPECT_EQ(gInputMapper.recordD.leftY, -200.0f);
    gInputMapper.padMode = 1;
    // The record is rebuilt without a new Frame(), so the mode is the only thing that has changed
    // since the check above.
    gInputMapper.BuildAimRecord();
    EXPECT_EQ(gInputMapper.recordD.leftX, gPadState[0].leftX) << "the pad in use";
}

TEST_F(SnapshotTest, TheActivePageIsTheAlternatePageWhileTheGameAsksForIt)
{
    device.Key(kKeyW, true);
    MapFrame();
    EXPECT_EQ(gInputMapper.ChooseOutput(), 1);
    EXPECT_EQ(gInputMapper.recordE.leftY, gInputMapper.recordA.leftY);
    // The marker is written to recordC alone, so finding it in recordE proves which page was
    // copied. Without the hook, recordE follows recordA.
    gInputMapper.recordC.down = 0x1234u;
    cInputGameHooks hooks{};
    hooks.useAlternatePage = [] { return 1; };
    SetInputGameHooks(hooks);
    EXPECT_EQ(gInputMapper.ChooseOutput(), 1);
    EXPECT_EQ(gInputMapper.recordE.down, 0x1234u);
}

TEST_F(SnapshotTest, KeyboardPressesAreClearedAndConditionAIsAPlatformWord)
{
    device.Key(kKeyEnter, true);
    Frame();
    ASSERT_EQ(gKeyState.IsPressed(kKeyEnter), 1);
    // Only the press edge is removed. The key stays down, so code that asks for held keys still
    // sees it.
    ClearKeyboardPressed();
    EXPECT_EQ(gKeyState.IsPressed(kKeyEnter), 0);
    EXPECT_EQ(gKeyState.IsDown(kKeyEnter), 1);
    EXPECT_EQ(KeyConditionA(), 0);
    // The stored value 5 reads back as 1: the getter reports zero or nonzero, not the number that
    // was set. It is set back to 0 at the end because it is shared state.
    SetKeyConditionA(5);
    EXPECT_EQ(KeyConditionA(), 1);
    SetKeyConditionA(0);
}

} // namespace
