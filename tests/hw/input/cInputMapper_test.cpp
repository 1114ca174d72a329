/*
 * Drives the global gInputMapper with a scripted input device and checks the pad records, angles,
 * hold times and callbacks that come out. The tests set keys, mouse or pad state on the device,
 * run MapFrame one or more times, then read the mapper's fields. Mapper, hooks and device state
 * carry over from frame to frame, so a test that needs a fresh press first runs a frame with
 * everything released. The fixture rebuilds the mapper and the hooks before each test.
 */
#include "FakeInputDevice.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"

#include <cmath>

namespace {

class MapperTest : public InputTest {
protected:
    // The mapper is replaced by a fresh value before the defaults, the source pad and the masks
    // are put in, because the assignment would wipe them. Action 4 is the one action with a pad
    // button here; the others return 0, which the hold time test relies on.
    void SetUp() override
    {
        InputTest::SetUp();
        cInputGameHooks hooks{};
        hooks.playerExists = [] { return 1; };
        hooks.roomId = [] { return std::uint32_t{0x100}; }; // a gameplay room: cursor captured
        hooks.actionButtons = [](int action) { return action == 4 ? std::uint32_t{Hw::kPadX} : 0u; };
        SetInputGameHooks(hooks);
        gInputMapper = cInputMapper{};
        gInputMapper.SetDefaults();
        gInputMapper.SetSourcePad(&gPadState[0]);
        gInputMapper.BuildButtonMasks();
        // Mode 0 is keyboard and mouse, 1 is the pad; starting at 0 lets the key and mouse tests
        // run without a switch first.
        gInputMapper.padMode = 0;
        device.padConnected[0] = true;
    }
    void TearDown() override
    {
        // The global outlives the test, so bindings, the pad pointer and click areas are dropped
        // here.
        gInputMapper = cInputMapper{};
        InputTest::TearDown();
    }
    // Runs one whole frame: device state first, then Update, then Tick. The fixed step of 1/60 s
    // makes times predictable, so 30 calls add up to half a second.
    void MapFrame()
    {
        Frame();
        gInputMapper.Update();
        gInputMapper.Tick(1.0f / 60.0f);
    }
};

TEST_F(MapperTest, MovementKeysBecomeTheLeftStick)
{
    // Up is negative y. Ctrl cuts the full 1000 to 350, W wins over S and A wins over D. A
    // diagonal is not shortened: D with S gives 1000 on both axes.
    const struct {
        std::vector<int> keys;
        float leftX, leftY;
        std::uint32_t bits;
    } cases[] = {
        {{kKeyW}, 0.0f, -1000.0f, Hw::kPadLeftStickUp},
        {{kKeyW, kKeyLeftCtrl}, 0.0f, -350.0f, Hw::kPadLeftStickUp},
        {{kKeyW, kKeyS}, 0.0f, -1000.0f, Hw::kPadLeftStickUp},
        {{kKeyA, kKeyD}, -1000.0f, 0.0f, Hw::kPadLeftStickLeft},
        {{kKeyD, kKeyS}, 1000.0f, 1000.0f, Hw::kPadLeftStickRight | Hw::kPadLeftStickDown},
    };
    for (const auto& c : cases) {
        // Three rows in a row hold W. Without this frame of released keys W would still count as
        // held, and its bit would be missing from pressed.
        device.ReleaseAll();
        MapFrame();
        for (int k : c.keys)
            device.Key(k, true);
        MapFrame();
        const Hw::cPadState& a = gInputMapper.recordA;
        EXPECT_EQ(a.leftX, c.leftX) << c.keys.size();
        EXPECT_EQ(a.leftY, c.leftY) << c.keys.size();
        // The mask keeps the four left stick direction bits, so other buttons bound to the same
        // keys don't matter.
        EXPECT_EQ(a.down & 0xF0000u, c.bits);
        EXPECT_EQ(a.pressed & 0xF0000u, c.bits);
        EXPECT_EQ(gInputMapper.recordE.down, a.down);
        EXPECT_EQ(gInputMapper.recordC.leftY, c.leftY); // the alternative record moves the same
    }
}

TEST_F(MapperTest, BoundKeysSetTheirPadBits)
{
    device.Key(kKeyEscape, true); // button 19 (START) and menu button 27 (B)
    device.Key(kKeyEnter, true);  // menu button 26 (A)
    MapFrame();
    EXPECT_EQ(gInputMapper.recordA.down & Hw::kPadStart, Hw::kPadStart);
    EXPECT_EQ(gInputMapper.recordB.down, Hw::kPadA | Hw::kPadB);
    EXPECT_EQ(gInputMapper.recordB.pressed, Hw::kPadA | Hw::kPadB);
    // The keys are still down in this second frame, so pressed, which marks only the frame of the
    // change, must be empty.
    MapFrame();
    EXPECT_EQ(gInputMapper.recordB.pressed, 0u);
}

TEST_F(MapperTest, MouseMotionBecomesTheRightStick)
{
    // One mouse count is worth 24 stick units: 3 gives 72 and -50 gives -1200. The value 72 is too
    // small to set a direction bit, while 720 does. The steps build on each other: the repeated 30
    // keeps the bit in down but no longer in pressed, and the last step swaps right for up.
    const struct {
        int dx, dy;
        float rightX, rightY;
        std::uint32_t down, pressed;
    } steps[] = {
        {3, -2, 72.0f, -48.0f, 0, 0},
        {30, 0, 720.0f, 0.0f, Hw::kPadRightStickRight, Hw::kPadRightStickRight},
        {30, 0, 720.0f, 0.0f, Hw::kPadRightStickRight, 0},
        {0, -50, 0.0f, -1200.0f, Hw::kPadRightStickUp, Hw::kPadRightStickUp},
    };
    for (const auto& s : steps) {
        device.mouse.moveX = s.dx;
        device.mouse.moveY = s.dy;
        MapFrame();
        ASSERT_EQ(gInputMapper.padMode, 0u);
        EXPECT_EQ(gInputMapper.recordA.rightX, s.rightX) << s.dx << "," << s.dy;
        EXPECT_EQ(gInputMapper.recordA.rightY, s.rightY) << s.dx << "," << s.dy;
        EXPECT_EQ(gInputMapper.recordA.down & 0xF00000u, s.down) << s.dx << "," << s.dy;
        EXPECT_EQ(gInputMapper.recordA.pressed & 0xF00000u, s.pressed) << s.dx << "," << s.dy;
        // Record C stays within -1000 even in the last step, where record A reaches -1200.
        EXPECT_GE(gInputMapper.recordC.rightY, -1000.0f);
    }
}

TEST_F(MapperTest, DeviceChoiceFollowsTheLatestInput)
{
    device.pads[0].buttons = Platform::kPadA;
    MapFrame();
    EXPECT_EQ(gInputMapper.padMode, 1u);
    device.pads[0].buttons = 0;
    MapFrame();
    MapFrame();
    // A move of one count on each axis is too small to take over from the pad; two counts on x are
    // enough.
    device.mouse.moveX = 1;
    device.mouse.moveY = -1;
    MapFrame();
    EXPECT_EQ(gInputMapper.padMode, 1u);
    device.mouse.moveX = 2;
    MapFrame();
    EXPECT_EQ(gInputMapper.padMode, 0u);
    device.mouse.moveX = 0;
    device.mouse.moveY = 0;
    MapFrame();
    device.pads[0].buttons = 0;
    device.Key(kKeyZ, true);
    // The mouse has already brought the mode back to 0, so it is forced to 1 here; otherwise the
    // key press would prove nothing.
    gInputMapper.padMode = 1;
    MapFrame();
    EXPECT_EQ(gInputMapper.padMode, 0u);
}

// A rebound key gives its game button's pad bits in that button's record,
// the key it replaced none; scheme-0 masks (hand Y, jump A).
TEST_F(MapperTest, ARebindingMovesTheGameButtonToTheNewKey)
{
    // Replaces the fixture's hooks, which give a pad button to action 4 only, so that actions 0
    // and 3 have one.
    cInputGameHooks hooks{};
    hooks.playerExists = [] { return 1; };
    hooks.roomId = [] { return std::uint32_t{0x100}; };
    hooks.actionButtons = [](int action) {
        return action == 0 ? std::uint32_t{Hw::kPadY} : action == 3 ? std::uint32_t{Hw::kPadA} : 0u;
    };
    SetInputGameHooks(hooks);
    // These values index the records array in the loop below, so both must keep the same order.
    enum eRecord { kA, kB, kC };
    constexpr int kJ = 'J', kK = 'K';
    // Button, slot and code describe the binding to make; key is the key then held down, and bits
    // is what the chosen record must show for it.
    const struct {
        int button, slot, code;
        int key;
        eRecord record;
        std::uint32_t bits;
    } cases[] = {
        {3, 0, kJ, kJ, kA, Hw::kPadA},           // the jump on J
        {3, 0, kJ, kKeySpace, kA, 0},            // and no longer on Space
        {3, 4, kK, kK, kA, Hw::kPadA},           // a slot the key page leaves alone
        {3, 0, 300, kKeySpace, kA, 0},           // no key code: the slot is emptied
        {0, 1, kK, kK, kA, Hw::kPadY},           // the hand on K in place of Enter
        {0, 1, kK, kKeyEnter, kA, 0},
        {26, 0, kJ, kJ, kB, Hw::kPadA},          // the menu's decide
        {26, 0, kJ, kJ, kA, 0},                  // which the first page never sees
        {48, 0, kJ, kJ, kC, Hw::kPadA},          // the alternate page's A
        {48, 0, kJ, kKeySpace, kC, 0},
    };
    for (const auto& c : cases) {
        // Bindings would otherwise pile up from row to row, and a key bound by an earlier row
        // could set bits in a later one.
        gInputMapper.SetDefaults();
        gInputMapper.SetBinding(c.button, c.slot, c.code);
        device.ReleaseAll();
        MapFrame();
        device.Key(c.key, true);
        MapFrame();
        const Hw::cPadState* records[] = {&gInputMapper.recordA, &gInputMapper.recordB, &gInputMapper.recordC};
        const Hw::cPadState& r = *records[c.record];
        // Only the low 16 bits are compared, which leaves out the stick directions in the higher
        // bits.
        EXPECT_EQ(r.pressed & 0xFFFFu, c.bits) << c.button << " " << c.code << " key " << c.key;
        EXPECT_EQ(r.down & 0xFFFFu, c.bits) << c.button << " " << c.code << " key " << c.key;
    }
}

TEST_F(MapperTest, BindingsOutOfRangeReadAsNone)
{
    EXPECT_EQ(gInputMapper.GetBinding(63, 0), kKeyNone);
    EXPECT_EQ(gInputMapper.GetBinding(0, 5), kKeyNone);
    EXPECT_EQ(gInputMapper.GetBinding(-1, 0), kKeyNone);
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), kKeyMouse1);
    // Neither write names an existing slot, so there is nothing to read back; the calls just have
    // to return.
    gInputMapper.SetBinding(63, 0, kKeyA);
    gInputMapper.SetBinding(0, -1, kKeyA);
    // A code beyond the key range empties the slot and reports no error to the caller.
    gInputMapper.SetBinding(4, 0, 100000);
    EXPECT_EQ(gInputMapper.GetBinding(4, 0), kKeyNone);
    gInputMapper.SetBinding(4, 0, kKeyUnset);
    EXPECT_EQ(gInputMapper.GetBinding(4, 0), kKeyUnset);
}

TEST_F(MapperTest, ResetBindingsRestoresSlotsZeroAndOneOnly)
{
    gInputMapper.SetDefaults();
    const int slot0 = gInputMapper.GetBinding(0, 0);
    gInputMapper.SetBinding(0, 0, kKeyA);
    gInputMapper.SetBinding(0, 1, kKeyA);
    gInputMapper.SetBinding(0, 2, kKeyA);
    gInputMapper.ResetBindings();
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), slot0);
    // Checks only that the rebound key is gone, so the test doesn't depend on which key is the
    // default for slot 1.
    EXPECT_NE(gInputMapper.GetBinding(0, 1), kKeyA);
    EXPECT_EQ(gInputMapper.GetBinding(0, 2), kKeyA) << "slot 2 kept";
}

TEST_F(MapperTest, StoredBindingsAreKeptInRange)
{
    // A flat record with the slots of one button side by side: slot s of button b is at b *
    // kBindingSlots + s. Filling it with a valid key first makes the bad entries stand out.
    std::int32_t stored[kGameButtonCount * kBindingSlots];
    for (std::int32_t& v : stored)
        v = kKeyZ;
    // The values sit around the upper limit and at both ends of the integer range: 203 is the last
    // code kept, 204 already becomes kKeyNone.
    const std::int32_t values[] = {-1, 204, 205, 224, 0x7FFFFFFF, static_cast<std::int32_t>(0x80000000), 10, 203};
    const int expected[] = {kKeyNone, kKeyNone, kKeyNone, kKeyNone, kKeyNone, kKeyNone, 10, 203};
    // Alternates between slots 0 and 1, the two that are read from the record. Entry 3, for
    // example, puts 224 into slot 1 of button 3, which the message checked below names.
    for (int i = 0; i < 8; ++i)
        stored[i * kBindingSlots + (i % 2)] = values[i];
    // Must exist before the copy, since the message is written during that call.
    Hw::cDebugCapture capture;
    gInputMapper.CopyBindings(stored, std::size(stored));
    EXPECT_TRUE(capture.Contains("stored key 224 of button 3"));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(gInputMapper.GetBinding(i, i % 2), expected[i]) << i;
    EXPECT_EQ(gInputMapper.GetBinding(20, 2), kKeyNone); // slots 2..4 are not taken
    EXPECT_EQ(gInputMapper.GetBinding(20, 1), kKeyZ);
    // A short record is refused.
    gInputMapper.SetDefaults();
    // Had the ten entries been read, the -1 at the front would have emptied button 0, slot 0; its
    // default shows that nothing was taken.
    gInputMapper.CopyBindings(stored, 10);
    EXPECT_EQ(gInputMapper.GetBinding(0, 0), kKeyMouse1);
    // Mapping with the stored codes never reads outside the key state.
    device.Key(kKeyZ, true);
    MapFrame();
}

TEST_F(MapperTest, HoldTimeGrowsOnlyForMaskedButtons)
{
    gInputMapper.SetHoldFreeze(0);
    device.pads[0].buttons = Platform::kPadX | Platform::kPadStart;
    for (int i = 0; i < 30; ++i)
        MapFrame();
    EXPECT_NEAR(gInputMapper.holdTime[4], 0.5f, 1e-4f);  // action 4 is X here
    EXPECT_NEAR(gInputMapper.holdTime[19], 0.5f, 1e-4f); // START
    EXPECT_EQ(gInputMapper.holdTime[10], 0.0f);          // no mask
    device.pads[0].buttons = 0;
    // A single frame without the button sets the time back to 0; it doesn't run down gradually.
    MapFrame();
    EXPECT_EQ(gInputMapper.holdTime[4], 0.0f);
}

TEST_F(MapperTest, StickAnglesAndMagnitudes)
{
    // Angles start at 0 for up and grow clockwise through right and down. Left is 3 pi / 2 and not
    // -pi / 2, so the result doesn't go negative there.
    const struct {
        float x, y, angle;
    } cases[] = {{0, -1, 0.0f}, {1, 0, 1.5707964f}, {0, 1, 3.1415927f}, {-1, 0, 4.712389f}};
    for (const auto& c : cases)
        EXPECT_NEAR(StickAngleOf(c.x, c.y), c.angle, 1e-5f) << c.x << "," << c.y;
    device.Key(kKeyD, true);
    MapFrame();
    EXPECT_EQ(gInputMapper.leftMagnitude, 1000.0f);
    EXPECT_NEAR(gInputMapper.leftAngle, 1.5707964f, 1e-5f);
    EXPECT_EQ(gInputMapper.inputThisFrame, 1u);
}

TEST_F(MapperTest, InactiveWindowClearsTheRecordsAndStopsGestures)
{
    device.Key(kKeyW, true);
    MapFrame();
    MapFrame(); // the push gesture sees last frame's magnitude
    EXPECT_EQ(gInputMapper.gestures.pushHeld, 1u);
    EXPECT_GT(gInputMapper.gestures.sector8[3], 0.0f); // angle 0 stamps sector 3
    gInputMapper.cursorFreeCountdown = 2;
    device.active = false;
    // The steps of MapFrame are written out because Tick's return value is checked too.
    Frame();
    gInputMapper.Update();
    EXPECT_EQ(gInputMapper.Tick(1.0f / 60.0f), 0);
    EXPECT_EQ(gInputMapper.recordA.down, 0u);
    EXPECT_EQ(gInputMapper.leftMagnitude, 0.0f);
    EXPECT_EQ(gInputMapper.gestures.sector8[3], 0.0f);
    EXPECT_EQ(gInputMapper.cursorFreeCountdown, 1u); // countdowns still run
}

TEST_F(MapperTest, WheelSetsTheSpinFlag)
{
    // The flag lasts only as long as the wheel moves: the next frame without motion clears it.
    device.mouse.wheel = 120;
    MapFrame();
    EXPECT_EQ(gInputMapper.gestures.spinFlag, 1);
    device.mouse.wheel = 0;
    MapFrame();
    EXPECT_EQ(gInputMapper.gestures.spinFlag, 0);
}

// The handler below captures nothing, so it records its calls through static members. They survive
// the test, which is why calls is cleared before use.
struct ClickLog {
    static inline std::vector<int> calls;
    static inline int accept = 1;
};

TEST_F(MapperTest, ClickAreasCallTheirHandler)
{
    // The first area has kind 2 and needs a mouse press; the second has kind 1 and fires when the
    // cursor merely rests on it.
    static const cClickArea areas[] = {{2, 100, 100, 200, 200}, {1, 300, 300, 400, 400}};
    static const cClickAreaSet set = {[](std::uint32_t user, int area) {
                                          // Packs both arguments into one number: user 7 with area
                                          // 0 logs 70, with area 1 it logs 71.
                                          ClickLog::calls.push_back(static_cast<int>(user) * 10 + area);
                                          return ClickLog::accept;
                                      },
                                      2, areas};
    // Menus free the cursor.
    cInputGameHooks hooks{};
    SetInputGameHooks(hooks);
    ClickLog::calls.clear();
    gInputMapper.SetClickAreas(&set, 100, 7);
    device.cursorX = 150;
    device.cursorY = 150;
    MapFrame(); // not pressed: nothing
    EXPECT_TRUE(ClickLog::calls.empty());
    device.mouse.buttons[0] = 0x80;
    MapFrame();
    EXPECT_EQ(ClickLog::calls, (std::vector<int>{70}));
    // Stored as the area index plus one, so area 0 reads as 1.
    EXPECT_EQ(gInputMapper.lastClickedArea, 1u);
    device.mouse.buttons[0] = 0;
    device.cursorX = 350;
    device.cursorY = 350;
    MapFrame(); // hover
    MapFrame(); // still hovering the accepted area: no second call
    EXPECT_EQ(ClickLog::calls, (std::vector<int>{70, 71}));
    EXPECT_EQ(gInputMapper.lastClickedArea, 2u);
    // The timeout runs out in the next frame, and the mapper then lets go of the area set.
    gInputMapper.clickTimeout = 1;
    MapFrame();
    EXPECT_EQ(gInputMapper.clickAreas, nullptr);
}

} // namespace
