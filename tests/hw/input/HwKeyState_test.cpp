#include "FakeInputDevice.h"

#include "hw/debug/HwDebug.h"

#include <set>

namespace {

using KeyStateTest = InputTest;

TEST_F(KeyStateTest, HeldKeyRepeatsOnFrames21And27AndEverySixAfter)
{
    std::set<int> repeatFrames, pressedFrames;
    device.Key(kKeyA, true);
    for (int frame = 1; frame <= 40; ++frame) {
        Frame();
        EXPECT_TRUE(gKeyState.IsDown(kKeyA));
        if (gKeyState.IsRepeat(kKeyA))
            repeatFrames.insert(frame);
        if (gKeyState.IsPressed(kKeyA))
            pressedFrames.insert(frame);
    }
    EXPECT_EQ(repeatFrames, (std::set<int>{1, 21, 27, 33, 39}));
    EXPECT_EQ(pressedFrames, (std::set<int>{1}));
}

TEST_F(KeyStateTest, SecondKeyRestartsTheCountAndRepeatsEveryHeldKey)
{
    device.Key(kKeyA, true);
    for (int frame = 1; frame <= 10; ++frame)
        Frame();
    device.Key(kKeyS, true); // frame 11 changes the down set
    std::set<int> repeatA, repeatS;
    for (int frame = 11; frame <= 40; ++frame) {
        Frame();
        if (gKeyState.IsRepeat(kKeyA))
            repeatA.insert(frame);
        if (gKeyState.IsRepeat(kKeyS))
            repeatS.insert(frame);
    }
    EXPECT_EQ(repeatA, (std::set<int>{31, 37}));
    EXPECT_EQ(repeatS, (std::set<int>{11, 31, 37}));
}

TEST_F(KeyStateTest, InactiveWindowReleasesEveryHeldKey)
{
    device.Key(kKeyW, true);
    device.Key(kKeyLeftCtrl, true);
    Frame();
    device.active = false;
    Frame();
    EXPECT_FALSE(gKeyState.IsDown(kKeyW));
    EXPECT_TRUE(gKeyState.IsReleased(kKeyW));
    EXPECT_TRUE(gKeyState.IsReleased(kKeyLeftCtrl));
    Frame();
    EXPECT_FALSE(gKeyState.IsReleased(kKeyW));
}

TEST_F(KeyStateTest, FailedOrMinimisedReadsShowNothingHeld)
{
    struct Case {
        const char* name;
        bool minimised;
        bool acquireOk;
        Platform::eDeviceResult result;
    };
    const Case cases[] = {
        {"minimised", true, true, Platform::kDeviceOk},
        {"acquire fails", false, false, Platform::kDeviceOk},
        {"read fails", false, true, Platform::kDeviceFailed},
        {"device lost", false, true, Platform::kDeviceLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device = FakeInputDevice{};
        device.Key(kKeyE, true);
        Frame();
        ASSERT_TRUE(gKeyState.IsDown(kKeyE));
        Hw::RecreateKeyboard(); // next read must acquire again
        device.minimised = c.minimised;
        device.acquireOk = c.acquireOk;
        device.keyboardResult = c.result;
        Frame();
        EXPECT_FALSE(gKeyState.IsDown(kKeyE));
        device = FakeInputDevice{};
        Frame();
    }
}

TEST(KeyStateBits, KeyZeroIsTheTopBitAndOutOfRangeCodesAreIgnored)
{
    Hw::cKeyState s;
    s.Clear();
    s.SetDown(0, true);
    EXPECT_EQ(s.down[0], 0x80000000u);
    s.SetDown(203, true);
    EXPECT_EQ(s.down[6], 0x80000000u >> (203 % 32));
    for (int k : {-1, 204, 205, 223, 224, 100000, -100000}) {
        s.SetDown(k, true);
        s.SetPressed(k);
        EXPECT_EQ(s.IsDown(k), 0) << k;
        EXPECT_EQ(s.IsPressed(k), 0) << k;
    }
    EXPECT_EQ(s.down[6], 0x80000000u >> (203 % 32));
}

TEST(KeyStateBits, FirstTypedCharMapsPadKeys)
{
    const struct {
        int code;
        int ch;
    } cases[] = {{kKeyA, 'A'}, {kKeyPad0 + 7, '7'}, {kKeyPadPlus, '+'}, {kKeyPadMinus, '-'},
                 {kKeyPadPeriod, '.'}, {kKeyPadSlash, '/'}, {kKeyPadStar, '*'}, {kKeyPadEnter, '\n'},
                 {kKeyF1, kKeyF1}};
    for (const auto& c : cases) {
        Hw::cKeyState s;
        s.Clear();
        s.SetRepeat(c.code, true);
        EXPECT_EQ(s.FirstTypedChar(), c.ch) << c.code;
    }
    Hw::cKeyState empty;
    empty.Clear();
    EXPECT_EQ(empty.FirstTypedChar(), 0);
}

TEST_F(KeyStateTest, KeyNamesFollowTheLayout)
{
    device.names = {{0x1E, "A"}, {0x1A, "["}, {0x1B, "]"}, {0x2B, "\\"}, {0x29, "`"}, {0x0D, "="}};
    char name[Hw::kKeyNameSize];
    Hw::GetKeyDisplayName(kKeyA, name);
    EXPECT_STREQ(name, "A");
    Hw::GetKeyDisplayName(kKeyLeftBracket, name);
    EXPECT_STREQ(name, "[");
    // Codes without a row or outside the named groups write nothing.
    std::strcpy(name, "keep");
    Hw::GetKeyDisplayName(kKeyUnset, name);
    EXPECT_STREQ(name, "keep");
    Hw::GetKeyDisplayName(kKeyF1, name);
    EXPECT_STREQ(name, "keep");
    EXPECT_EQ(Hw::KeyGlyphCode(kKeyUnset), kKeyUnset);
    EXPECT_EQ(Hw::KeyGlyphCode(kKeyA), 'A');
    EXPECT_EQ(Hw::KeyGlyphCodeOfChar(39), 206);
    EXPECT_EQ(Hw::KeyGlyphCodeOfChar(42), 206 + 77);
    EXPECT_EQ(Hw::KeyGlyphCodeOfChar(161), 161);
    EXPECT_EQ(Hw::KeyGlyphCodeOfChar(1), -1);
    EXPECT_EQ(Hw::IsJapaneseLayout(), 0);
}

TEST_F(KeyStateTest, JapaneseLayoutShiftsBracketNames)
{
    // Code 64's key (named through scan 0x1A) reads "@" on this layout.
    device.names = {{0x1A, "@"}, {0x1B, "["}, {0x2B, "]"}, {0x7D, "\xC2\xA5"}};
    ASSERT_EQ(Hw::RecreateKeyboard(), 1);
    ASSERT_EQ(Hw::IsJapaneseLayout(), 1);
    char name[Hw::kKeyNameSize];
    Hw::GetKeyDisplayName(kKeyLeftBracket, name);
    EXPECT_STREQ(name, "[");
    Hw::GetKeyDisplayName(kKeyRightBracket, name);
    EXPECT_STREQ(name, "]");
    Hw::GetKeyDisplayName(kKeyOem102, name);
    EXPECT_EQ(name[0], '\\');
}

TEST_F(KeyStateTest, SecondInterfaceFailsWithAMessage)
{
    Hw::cDebugCapture capture;
    EXPECT_EQ(Hw::CreateDirectInput(), 0);
    EXPECT_TRUE(capture.Contains("[InputDevice] インターフェースの初期化に失敗しました。"));
}

} // namespace
