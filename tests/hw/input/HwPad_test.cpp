/*
 * Puts raw pad states into a fake device, steps the input code with Frame(), and compares the
 * results with tables of expected values. Buttons, sticks and triggers come back through
 * gPadState, one record per pad, and gPadCombined, which merges pads 0 and 1. Vibration runs the
 * other way: SetPadVibration stores a request, and a later Frame() turns it into a motor call that
 * the fake device logs. Raw state must therefore be set before Frame(), and results read after it.
 * Pad records and vibration requests are global, so many loops clear the pad or stop its vibration
 * before each case.
 */
#include "FakeInputDevice.h"

#include <set>
#include <thread>
#include <vector>

namespace {

using PadTest = InputTest;

// The two axes scale differently at full deflection because Y is inverted. X divides positive
// values by 32767 and negative ones by 32768, so both ends give exactly 1000. Y keeps the same
// divisors but flips the sign afterwards: raw 32767 becomes -999.9695 and raw -32768 becomes
// 1000.0305. Up is therefore negative in the record.
TEST_F(PadTest, StickConversionDeadZoneAndDirectionBits)
{
    // The dead zone rows sit close to the limit: 13106 scales to about 399.98, and 9260 on both
    // axes to about 282.6 each, a vector about 399.7 long. 16384 scales to 500.0153, which leaves
    // the dead zone yet sets no direction bit.
    const struct {
        std::int16_t x, y;
        float leftX, leftY;
        std::uint32_t bits;
    } cases[] = {
        {0, 32767, 0.0f, -999.9695f, Hw::kPadLeftStickUp},
        {0, -32768, 0.0f, 1000.0305f, Hw::kPadLeftStickDown},
        {-32768, 0, -1000.0f, 0.0f, Hw::kPadLeftStickLeft},
        {32767, 0, 1000.0f, 0.0f, Hw::kPadLeftStickRight},
        // Just inside the dead zone of 400/1000 of full scale: both axes 0.
        {9260, 9260, 0.0f, 0.0f, 0},
        {13106, 0, 0.0f, 0.0f, 0},
        // Out of the dead zone but under the threshold: values, no bits.
        {16384, 0, 500.0153f, 0.0f, 0},
    };
    device.padConnected[0] = true;
    for (const auto& c : cases) {
        device.pads[0] = {};
        device.pads[0].thumbLX = c.x;
        device.pads[0].thumbLY = c.y;
        Frame();
        EXPECT_NEAR(gPadState[0].leftX, c.leftX, 0.001f) << c.x << "," << c.y;
        EXPECT_NEAR(gPadState[0].leftY, c.leftY, 0.001f) << c.x << "," << c.y;
        // The mask keeps the left stick's four direction bits, so other bits in the word cannot
        // affect the comparison.
        EXPECT_EQ(gPadState[0].down & 0xF0000u, c.bits) << c.x << "," << c.y;
    }
    // The exact single-precision results of the two full-scale cases.
    device.pads[0] = {};
    device.pads[0].thumbLY = -32768;
    Frame();
    // The expected value is built in float with the reciprocal of 32767, so it carries the same
    // kind of rounding as a single-precision conversion. The result is slightly above 1000, so
    // code that uses leftY must not assume a limit of exactly 1000.
    EXPECT_FLOAT_EQ(gPadState[0].leftY, 32768.0f * 1000.0f * (1.0f / 32767.0f));
}

// When several d-pad directions are held, one plain direction bit is set, in the order up, down,
// left, right, while each held direction sets its any-direction bit. Up with down gives kPadUp
// plus both any-bits; down with left gives kPadDown plus kPadDpadAnyDown and kPadDpadAnyLeft.
TEST_F(PadTest, ButtonsMapToTheRecordBits)
{
    using namespace Platform;
    const struct {
        std::uint16_t buttons;
        std::uint32_t down;
    } cases[] = {
        {kPadA | kPadB | kPadX | kPadY, Hw::kPadA | Hw::kPadB | Hw::kPadX | Hw::kPadY},
        {kPadStart | kPadBack, Hw::kPadStart | Hw::kPadBack},
        {kPadLeftShoulder | kPadRightShoulder | kPadLeftThumb | kPadRightThumb,
         Hw::kPadL1 | Hw::kPadR1 | Hw::kPadL3 | Hw::kPadR3},
        {kPadDpadUp | kPadDpadDown, Hw::kPadUp | Hw::kPadDpadAnyUp | Hw::kPadDpadAnyDown},
        {kPadDpadDown | kPadDpadLeft, Hw::kPadDown | Hw::kPadDpadAnyDown | Hw::kPadDpadAnyLeft},
        {kPadDpadLeft | kPadDpadRight, Hw::kPadLeft | Hw::kPadDpadAnyLeft | Hw::kPadDpadAnyRight},
        {kPadDpadRight, Hw::kPadRight | Hw::kPadDpadAnyRight},
    };
    // Pad 1 is used here, which also checks that a device slot lands in the record with the same
    // index.
    device.padConnected[1] = true;
    for (const auto& c : cases) {
        device.pads[1] = {};
        device.pads[1].buttons = c.buttons;
        Frame();
        EXPECT_EQ(gPadState[1].down, c.down) << std::hex << c.buttons;
    }
}

// A device read built from record bits reads back as those bits (the
// d-pad adds its any-direction bit, the triggers their L2 and R2).
TEST_F(PadTest, RecordBitsAddedToAReadReadBackAsThoseBits)
{
    // These bits survive the round trip unchanged. The d-pad is left out of this list because a
    // direction comes back with an extra bit, and is covered by the table further down.
    const std::uint32_t single[] = {Hw::kPadA, Hw::kPadB, Hw::kPadX, Hw::kPadY, Hw::kPadStart, Hw::kPadBack,
                                    Hw::kPadL1, Hw::kPadR1, Hw::kPadL3, Hw::kPadR3, Hw::kPadL2, Hw::kPadR2};
    device.padConnected[0] = true;
    for (std::uint32_t bit : single) {
        device.pads[0] = {};
        Hw::AddRecordBitsToRead(device.pads[0], bit);
        Frame();
        EXPECT_EQ(gPadState[0].down, bit) << std::hex << bit;
    }
    // An any-direction bit on its own is enough to press the real direction: kPadDpadAnyLeft comes
    // back as kPadLeft together with kPadDpadAnyLeft.
    const struct {
        std::uint32_t bits, down;
    } cases[] = {
        {Hw::kPadUp, Hw::kPadUp | Hw::kPadDpadAnyUp},
        {Hw::kPadDpadAnyLeft, Hw::kPadLeft | Hw::kPadDpadAnyLeft},
        {Hw::kPadL3 | Hw::kPadL1 | Hw::kPadR1, Hw::kPadL3 | Hw::kPadL1 | Hw::kPadR1},
        // Stick bits come from the thumbs: none from the bits.
        {Hw::kPadLeftStickUp | Hw::kPadA, Hw::kPadA},
    };
    for (const auto& c : cases) {
        device.pads[0] = {};
        Hw::AddRecordBitsToRead(device.pads[0], c.bits);
        Frame();
        EXPECT_EQ(gPadState[0].down, c.down) << std::hex << c.bits;
    }
    // Added to what the read holds already.
    device.pads[0] = {};
    // The read already holds A when B is added, so the call has to merge into the button word and
    // not overwrite it.
    device.pads[0].buttons = Platform::kPadA;
    Hw::AddRecordBitsToRead(device.pads[0], Hw::kPadB);
    Frame();
    EXPECT_EQ(gPadState[0].down, Hw::kPadA | Hw::kPadB);
}

// Pad buttons repeat on the keys' schedule, each pad on its own; a second
// button held from frame 11 restarts the count for the pad.
TEST_F(PadTest, HeldButtonRepeatsOnFrames1And21And27)
{
    // These setups describe the device for a given frame number. Only holdAThenB uses the number,
    // to bring in B from frame 11 on.
    auto holdA = [](FakeInputDevice& d, int) {
        d.padConnected[0] = true;
        d.pads[0].buttons = Platform::kPadA;
    };
    auto holdAOnSecondPad = [](FakeInputDevice& d, int) {
        d.padConnected[1] = true;
        d.pads[1].buttons = Platform::kPadA;
    };
    auto holdAThenB = [](FakeInputDevice& d, int frame) {
        d.padConnected[0] = true;
        d.pads[0].buttons = Platform::kPadA | (frame >= 11 ? Platform::kPadB : 0);
    };
    // A held button repeats on its first frame, again 20 frames later, then 6 frames after that:
    // 1, 21, 27. B joining on frame 11 restarts the pad's single count, so A loses its repeats on
    // 21 and 27 and both buttons repeat on 31 and 37. An empty list means the condition must not
    // hold on any frame of the run.
    ExpectSchedules({
        {"A repeats", holdA, [] { return (gPadState[0].repeat & Hw::kPadA) != 0; }, 30, {1, 21, 27}},
        {"A presses once", holdA, [] { return (gPadState[0].pressed & Hw::kPadA) != 0; }, 30, {1}},
        {"A on the second pad", holdAOnSecondPad, [] { return (gPadState[1].repeat & Hw::kPadA) != 0; }, 30,
         {1, 21, 27}},
        {"the first pad idle meanwhile", holdAOnSecondPad, [] { return gPadState[0].repeat != 0; }, 30, {}},
        {"A after B joins", holdAThenB, [] { return (gPadState[0].repeat & Hw::kPadA) != 0; }, 40, {1, 31, 37}},
        {"B from frame 11", holdAThenB, [] { return (gPadState[0].repeat & Hw::kPadB) != 0; }, 40, {11, 31, 37}},
    });
    // Pulling the pad lets go of what it held.
    holdA(device, 0);
    for (int frame = 1; frame <= 3; ++frame)
        Frame();
    // Only the connected flag changes; the fake pad's button word still says A. The record must go
    // to zero because the pad is gone, and the release must come from comparing with the frame
    // before.
    device.padConnected[0] = false;
    Frame();
    EXPECT_EQ(gPadState[0].down, 0u);
    EXPECT_EQ(gPadState[0].released, Hw::kPadA);
}

// Trigger byte for a value of the 0..1000 range.
std::uint8_t TriggerAt(int value) { return static_cast<std::uint8_t>(value * 255 / 1000); }

TEST_F(PadTest, TriggerFlickGivesOneExtraPressAfterEasingBack)
{
    device.padConnected[0] = true;
    // One value per frame: rest on frame 1, half pull on 2 to 5, eased back on 6 to 9, full pull
    // from 10. At 150 the trigger still counts as down, so the full pull makes no ordinary press
    // edge, and the second press can come only from flick detection.
    const int sequence[] = {0, 500, 500, 500, 500, 150, 150, 150, 150, 1000, 1000, 1000, 1000};
    std::vector<int> pressFrames;
    int frame = 0;
    for (int v : sequence) {
        ++frame;
        // The conversion to a byte truncates: 500 becomes 127 and 150 becomes 38, which are about
        // 498 and 149 when scaled back. Sequence values should therefore stay clear of exact
        // thresholds.
        device.pads[0].leftTrigger = TriggerAt(v);
        Frame();
        if (gPadState[0].pressed & Hw::kPadL2)
            pressFrames.push_back(frame);
        EXPECT_EQ((gPadState[0].down & Hw::kPadL2) != 0, v >= 100) << frame;
    }
    // The normal press on frame 2, the flick one frame after reaching 1000.
    EXPECT_EQ(pressFrames, (std::vector<int>{2, 11}));
}

// Going straight from rest to full has no partial pull and easing back before it, so the flick's
// extra press must not appear. Staying at full for three more frames adds none either.
TEST_F(PadTest, QuickSqueezeGivesOnlyTheNormalPress)
{
    device.padConnected[0] = true;
    const int sequence[] = {0, 1000, 1000, 1000, 1000};
    int presses = 0;
    for (int v : sequence) {
        device.pads[0].rightTrigger = TriggerAt(v);
        Frame();
        presses += (gPadState[0].pressed & Hw::kPadR2) != 0;
    }
    EXPECT_EQ(presses, 1);
}

TEST_F(PadTest, VibrationModesDecideWhetherARequestWrites)
{
    const struct {
        int mode;
        float left, right;
        bool writes;
    } cases[] = {
        {1, 0.3f, 0.3f, false}, {2, 0.3f, 0.3f, true}, {3, 0.3f, 0.3f, false}, {3, 0.4f, 0.4f, true},
        {0, 0.1f, 0.0f, true},  {1, 0.6f, 0.2f, true}, {2, 0.1f, 0.1f, false}, {7, 0.0f, 0.0f, true},
    };
    for (const auto& c : cases) {
        Hw::StopPadVibration(0);
        SetPadVibration(0, 0.5f, 0.2f, -1, 0);
        SetPadVibration(0, c.left, c.right, -1, c.mode);
        // Both strengths have to match. No case repeats the starting pair, so a refused request
        // cannot look like a written one, even where the right value is the same 0.2.
        const bool wrote = Hw::GetPadVibrationLeft(0) == c.left && Hw::GetPadVibrationRight(0) == c.right;
        EXPECT_EQ(wrote, c.writes) << "mode " << c.mode << " " << c.left << "," << c.right;
    }
    // Strengths are clamped to 0..1 when stored: 2.0 becomes 1 and -1.0 becomes 0.
    SetPadVibration(0, 2.0f, -1.0f, -1, 0);
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 1.0f);
    EXPECT_EQ(Hw::GetPadVibrationRight(0), 0.0f);
}

// Objects ask for vibration from their phases on five workers at once: of
// requests that write only when stronger, the strongest stands.
TEST_F(PadTest, TheStrongestOfFiveWorkersRequestsStands)
{
    constexpr int kWorkers = 5;
    constexpr int kRequests = 2000;
    for (int round = 0; round < 4; ++round) {
        Hw::StopPadVibration(0);
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([w] {
                for (int i = 0; i < kRequests; ++i) {
                    // Together the workers cover 0 to 9999, so every remainder of 997 occurs and
                    // the peak is 996 / 1000 = 0.996. The last request of each worker has a
                    // remainder of only 25 to 29, so if the last writer won, the result would be
                    // about 0.03. Comparing and storing must be one step, or a weaker request
                    // could overwrite the peak.
                    const float v = float((i * kWorkers + w) % 997) / 1000.0f;
                    SetPadVibration(0, v, v, 30, 3);
                }
            });
        // All workers must have finished before the strengths are read. No Frame() runs in
        // between, so the 30-frame count cannot expire first.
        for (std::thread& t : workers)
            t.join();
        EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.996f) << round;
        EXPECT_EQ(Hw::GetPadVibrationRight(0), 0.996f) << round;
    }
}

// A request for n frames runs the motors on n + 1 updates, so even a count of 0 gives one update.
// A count of -1 does not run out, and stays on for all 50 updates watched here.
TEST_F(PadTest, VibrationLastsItsFrameCount)
{
    device.padConnected[2] = true;
    const struct {
        int frames;
        int updatesOn; // updates on which the motors run
    } cases[] = {{0, 1}, {1, 2}, {5, 6}, {-1, 50}};
    for (const auto& c : cases) {
        Hw::StopPadVibration(2);
        // This update lets the motors take the stop before the new request is made, so each case
        // starts with them at rest.
        Frame();
        SetPadVibration(2, 0.5f, 1.0f, c.frames, 0);
        int on = 0;
        bool running = false;
        for (int i = 0; i < 50; ++i) {
            device.motorCalls.clear();
            Frame();
            // Motor calls are made only when the strengths change, so a frame without a call means
            // the motors keep their last state. The flag carries that state over, and the sum
            // counts running updates instead of calls.
            if (!device.motorCalls.empty())
                running = device.motorCalls.back().low != 0;
            on += running;
        }
        EXPECT_EQ(on, c.updatesOn) << c.frames;
    }
}

TEST_F(PadTest, MotorsFollowRequestsAndRetryAfterFailure)
{
    device.padConnected[0] = true;
    SetPadVibration(0, 0.5f, 1.0f, 2, 0);
    Frame();
    ASSERT_EQ(device.motorCalls.size(), 1u);
    // Left drives the low motor and right the high one, scaled by 65535 and truncated: 0.5 gives
    // 32767.5, which is sent as 32767.
    EXPECT_EQ(device.motorCalls[0].low, 32767);
    EXPECT_EQ(device.motorCalls[0].high, 65535);
    Frame();
    Frame();
    EXPECT_EQ(device.motorCalls.size(), 1u); // unchanged strengths are not sent again
    // The count of 2 covered three updates, so the fourth one sends the stop.
    Frame();
    ASSERT_EQ(device.motorCalls.size(), 2u);
    EXPECT_EQ(device.motorCalls[1].low, 0);

    device.motorCalls.clear();
    // A failed call must not be remembered as sent. Both frames with failing motors try again,
    // giving two calls; the first working frame makes the third, and the frame after it has
    // nothing left to send.
    device.motorsOk = false;
    SetPadVibration(0, 0.25f, 0.0f, -1, 0);
    Frame();
    Frame();
    EXPECT_EQ(device.motorCalls.size(), 2u);
    device.motorsOk = true;
    Frame();
    Frame();
    EXPECT_EQ(device.motorCalls.size(), 3u);
}

// The count keeps running while the overlay holds the motors still. A count of 3 gives four
// updates: two pass unheard under the overlay, the third starts the motors, the fourth is the
// last, and the fifth sends the stop.
TEST_F(PadTest, OverlayStopsMotorsWhileRequestsCountDown)
{
    int paused = 1;
    // The hook is a lambda without captures, so it reaches the local variable through a static
    // pointer.
    static int* pausedFlag;
    pausedFlag = &paused;
    cInputGameHooks hooks{};
    hooks.isOverlayPaused = [] { return *pausedFlag; };
    SetInputGameHooks(hooks);
    SetPadVibration(0, 1.0f, 1.0f, 3, 0);
    Frame();
    EXPECT_TRUE(device.motorCalls.empty());
    Frame();
    paused = 0;
    Frame();
    ASSERT_EQ(device.motorCalls.size(), 1u);
    EXPECT_EQ(device.motorCalls[0].low, 65535);
    Frame(); // the request's last update
    EXPECT_EQ(device.motorCalls.size(), 1u);
    Frame();
    ASSERT_EQ(device.motorCalls.size(), 2u);
    EXPECT_EQ(device.motorCalls[1].low, 0);
}

TEST_F(PadTest, DisallowedPadsAndSlotsAndSwap)
{
    // A request for a disallowed pad is dropped, not stored for later: its strength reads 0 and no
    // motor call follows.
    Hw::SetPadVibrationAllowed(1, 0);
    SetPadVibration(1, 1.0f, 1.0f, -1, 0);
    Frame();
    EXPECT_TRUE(device.motorCalls.empty());
    EXPECT_EQ(Hw::GetPadVibrationLeft(1), 0.0f);

    // Each slot keeps its own strengths, and the getter reads the selected one. Selecting slot 2
    // leaves slot 1 current, so 0.5 is still seen; going back to slot 0 shows that it never
    // received the request.
    Hw::SelectVibrationSlot(0, 1);
    SetPadVibration(0, 0.5f, 0.5f, -1, 0);
    Hw::SelectVibrationSlot(0, 2); // ignored
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.5f);
    Hw::SelectVibrationSlot(0, 0);
    EXPECT_EQ(Hw::GetPadVibrationLeft(0), 0.0f);

    // The swap function turns a record's index into a device index. Record 0 now reads device pad
    // 3 and reports B, while record 3 reads pad 0, which is not connected.
    Hw::SetPadSwap([](int pad) { return pad == 0 ? 3 : pad == 3 ? 0 : pad; });
    device.padConnected[3] = true;
    device.pads[3].buttons = Platform::kPadB;
    Frame();
    EXPECT_EQ(gPadState[0].down, Hw::kPadB);
    EXPECT_EQ(Hw::IsPadConnected(0), 1);
    EXPECT_EQ(Hw::IsPadConnected(3), 0);
    // Out-of-range pads are refused.
    SetPadVibration(4, 1.0f, 1.0f, -1, 0);
    SetPadVibration(-1, 1.0f, 1.0f, -1, 0);
    EXPECT_EQ(Hw::IsPadConnected(9), 0);
    EXPECT_EQ(Hw::GetPadVibrationLeft(7), 0.0f);
}

TEST_F(PadTest, CombinedRecordMergesTheFirstTwoPads)
{
    device.padConnected[0] = device.padConnected[1] = true;
    // The axis value with the larger magnitude wins and keeps its sign. The comparison follows the
    // scaling: 16384 becomes 500.015 and -16383 about -499.97, so pad 0 wins narrowly in the third
    // row.
    const struct {
        std::int16_t x0, x1;
        float combined;
    } cases[] = {
        {-16384, 22938, 700.0f}, // pad 1 larger
        {-16384, -16384, -500.0f}, // tie keeps pad 0
        {16384, -16383, 500.0153f},
        {0, -32768, -1000.0f},
    };
    for (const auto& c : cases) {
        device.pads[0] = {};
        device.pads[1] = {};
        device.pads[0].thumbLX = c.x0;
        device.pads[1].thumbLX = c.x1;
        Frame();
        EXPECT_NEAR(gPadCombined.leftX, c.combined, 0.1f) << c.x0 << "," << c.x1;
    }
    // Both sticks are cleared first, because the last case left pad 1 at full left, which would
    // add a direction bit to the exact comparison of the down word.
    device.pads[0] = {};
    device.pads[1] = {};
    device.pads[0].buttons = Platform::kPadA;
    Frame();
    device.pads[1].buttons = Platform::kPadB;
    Frame();
    EXPECT_EQ(gPadCombined.down, Hw::kPadA | Hw::kPadB);
    // A was already down on the frame before, so only B is a new press in the merged record. In
    // the same way, letting go of A below reports only A as released while B stays held on the
    // other pad.
    EXPECT_EQ(gPadCombined.pressed, Hw::kPadB);
    device.pads[0].buttons = 0;
    Frame();
    EXPECT_EQ(gPadCombined.released, Hw::kPadA);
}

} // namespace
