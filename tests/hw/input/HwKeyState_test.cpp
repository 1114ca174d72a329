/*
 * Checks how key snapshots turn into down, pressed, released and repeat states over successive
 * frames, and how key codes turn into typed characters, display names and glyph codes. The fixture
 * tests set keys on the fake device, run a frame and query the global key state. The KeyStateBits
 * tests work on a bare state object and need no device or running input layer.
 */
#include "FakeInputDevice.h"

#include "hw/debug/HwDebug.h"

#include <set>

namespace {

using KeyStateTest = InputTest;

// A held key repeats on frame 1, then after 20 frames and every 6 after; a
// change of the held set (a second key on frame 11) restarts the count for
// every held key.
TEST_F(KeyStateTest, HeldKeysRepeatOnTheirSchedule)
{
    auto holdA = [](FakeInputDevice& d, int) { d.Key(kKeyA, true); };
    // S joining on frame 11 cancels the repeat A had due on frame 21. Both then repeat on 11 + 20
    // = 31 and on 37; the next one, 43, is past the 40 frames.
    auto holdAThenS = [](FakeInputDevice& d, int frame) {
        d.Key(kKeyA, true);
        d.Key(kKeyS, frame >= 11);
    };
    std::vector<int> everyFrame;
    for (int frame = 1; frame <= 40; ++frame)
        everyFrame.push_back(frame);
    ExpectSchedules({
        {"A repeats", holdA, [] { return gKeyState.IsRepeat(kKeyA); }, 40, {1, 21, 27, 33, 39}},
        {"A presses once", holdA, [] { return gKeyState.IsPressed(kKeyA); }, 40, {1}},
        {"A stays down", holdA, [] { return gKeyState.IsDown(kKeyA); }, 40, everyFrame},
        {"A after S joins", holdAThenS, [] { return gKeyState.IsRepeat(kKeyA); }, 40, {1, 31, 37}},
        {"S from frame 11", holdAThenS, [] { return gKeyState.IsRepeat(kKeyS); }, 40, {11, 31, 37}},
    });
}

TEST_F(KeyStateTest, InactiveWindowReleasesEveryHeldKey)
{
    device.Key(kKeyW, true);
    device.Key(kKeyLeftCtrl, true);
    Frame();
    // The fake device still reports both keys as held, so the release comes from the window alone.
    // It lasts one frame, as the last check shows.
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
        // Assigning a new value keeps the object's address, so the pointer the input layer got in
        // SetUp stays valid.
        device = FakeInputDevice{};
        device.Key(kKeyE, true);
        Frame();
        ASSERT_TRUE(gKeyState.IsDown(kKeyE));
        Hw::RecreateKeyboard(); // next read must acquire again
        device.minimised = c.minimised;
        device.acquireOk = c.acquireOk;
        device.keyboardResult = c.result;
        // The E key is still set in the device's buffer, so a read that ignored the failure would
        // show it as down.
        Frame();
        EXPECT_FALSE(gKeyState.IsDown(kKeyE));
        // One frame with a working device and no keys, so the next row does not start from this
        // row's failure.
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
    // Key k sits in word k / 32, counted from the top bit: 203 is word 6 and 203 % 32 = 11, so the
    // bit is 0x80000000 >> 11.
    EXPECT_EQ(s.down[6], 0x80000000u >> (203 % 32));
    // The last valid code is 203. 204, 205 and 223 would still land in word 6, so the final check
    // catches a write there; 224 would be the first of the next word.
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
        // The typed character is taken from the repeat bits, so a held key types again on each
        // repeat. F1 stands for no character and gives its own code; an empty state gives 0.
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
    // An unset key comes back as its own code, whereas KeyGlyphCodeOfChar answers -1 for character
    // 1.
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
    // The names are set first, so the recreated keyboard is judged by them. The bracket names then
    // come from the next scan code along: "[" from 0x1B and "]" from 0x2B.
    ASSERT_EQ(Hw::RecreateKeyboard(), 1);
    ASSERT_EQ(Hw::IsJapaneseLayout(), 1);
    char name[Hw::kKeyNameSize];
    Hw::GetKeyDisplayName(kKeyLeftBracket, name);
    EXPECT_STREQ(name, "[");
    Hw::GetKeyDisplayName(kKeyRightBracket, name);
    EXPECT_STREQ(name, "]");
    Hw::GetKeyDisplayName(kKeyOem102, name);
    // A backslash is expected although names holds none.
    EXPECT_EQ(name[0], '\\');
}

TEST_F(KeyStateTest, SecondInterfaceFailsWithAMessage)
{
    // The capture must exist before the call to catch its message. SetUp has already started the
    // input layer, so this is the second interface.
    Hw::cDebugCapture capture;
    EXPECT_EQ(Hw::CreateDirectInput(), 0);
    EXPECT_TRUE(capture.Contains("[InputDevice] インターフェースの初期化に失敗しました。"));
}

} // namespace
