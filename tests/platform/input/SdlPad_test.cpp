// The SDL pads on SDL's virtual game controllers: what the device reads of
// each button and axis, pads coming and going, and the motors.

#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"
#include "platform/input/InputDevice.h"
#include "platform/os/Log.h"

#include "TempPattern.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Counts the buttons from A, which is 0, to d-pad right, which is 14: 15 in all. SDL's later
// additions, such as paddles, are left out.
constexpr int kStandardButtons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;

// Declared ahead because the constructor needs its address, while its body needs the complete
// class.
int SDLCALL CountRumble(void* user, Uint16 low, Uint16 high);

// One virtual game controller: SDL's standard buttons in its own order and
// its six axes, rumble accepted or not.
class cTestPad {
public:
    // On failure the handles stay null and nothing is thrown, so a test has to check Attached()
    // before it relies on the pad.
    explicit cTestPad(bool rumble = true)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = kStandardButtons;
        desc.name = "test pad";
        desc.userdata = this;
        // Without a callback SDL reports that the pad cannot rumble, which the motor test uses for
        // its second pad.
        desc.Rumble = rumble ? CountRumble : nullptr;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0)
            return;
        // The index is a position in SDL's current list and shifts when another pad goes; the
        // instance ID stays with this pad, so Detach searches by it.
        id_ = SDL_JoystickGetDeviceInstanceID(index);
        // Two handles on one device: the joystick sets the virtual inputs, the controller reads
        // them back through SDL's mapping.
        joystick_ = SDL_JoystickOpen(index);
        controller_ = SDL_GameControllerOpen(index);
        Rest();
    }
    ~cTestPad() { Detach(); }
    // SDL holds this object's address as the rumble callback's user data, so a copy would detach
    // the same device and miss the counts.
    cTestPad(const cTestPad&) = delete;
    cTestPad& operator=(const cTestPad&) = delete;

    bool Attached() const { return controller_ != nullptr; }

    // May be called early to unplug the pad in mid-test; the null check then makes the
    // destructor's call do nothing. The handles are closed before the device is removed from SDL.
    void Detach()
    {
        if (controller_ == nullptr)
            return;
        SDL_GameControllerClose(controller_);
        SDL_JoystickClose(joystick_);
        controller_ = nullptr;
        joystick_ = nullptr;
        // Looks the index up again by instance ID. A pad attached at index 1 sits at index 0 once
        // the pad before it has gone.
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
    }

    // Sets the virtual state alone; readers see it after the next SDL_JoystickUpdate, which
    // Frame() and Axis() call.
    void Button(int button, bool down) { SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0); }

    // A value of the game controller's range (a trigger's 0..32767 is the
    // joystick's whole range); false when SDL does not read it back so.
    bool Axis(SDL_GameControllerAxis axis, int value)
    {
        const bool trigger = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        // Rounds up because SDL truncates when it scales back. 3341 gives 6683 - 32768 = -26085
        // and reads as 3341; rounding down would give 6682 and read as 3340. The ends map 0 to
        // -32768 and 32767 to 32767.
        const long raw = trigger ? (static_cast<long>(value) * 65535 + 32766) / 32767 - 32768 : value;
        SDL_JoystickSetVirtualAxis(joystick_, axis, static_cast<Sint16>(raw));
        // Without the update the read below would still return the value from before.
        SDL_JoystickUpdate();
        return SDL_GameControllerGetAxis(controller_, axis) == value;
    }

    // Goes through Axis() because a released trigger is -32768 on the joystick, not 0; a raw 0
    // would be a trigger half pressed.
    void Rest()
    {
        for (int b = 0; b < kStandardButtons; ++b)
            Button(b, false);
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
            Axis(static_cast<SDL_GameControllerAxis>(a), 0);
    }

    // Written by CountRumble: the number of calls, and the two speeds of the latest one.
    int rumbles = 0;
    Uint16 low = 0;
    Uint16 high = 0;

private:
    SDL_JoystickID id_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    SDL_GameController* controller_ = nullptr;
};

int SDLCALL CountRumble(void* user, Uint16 low, Uint16 high)
{
    auto* pad = static_cast<cTestPad*>(user);
    ++pad->rumbles;
    pad->low = low;
    pad->high = high;
    // Zero tells SDL that the rumble worked.
    return 0;
}

// The SDL device started on SDL's dummy video driver, with no pad of the
// machine's own.
class SdlPad : public ::testing::Test {
protected:
    // The hint has to come before Startup, since SDL picks its video driver when video is
    // initialised.
    void SetUp() override
    {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        ASSERT_TRUE(device.Startup()) << SDL_GetError();
        // Set before the skip below, so TearDown shuts the device down for a skipped test as well.
        started = true;
        // A real pad could take slot 0 and shift the slots the tests expect.
        if (SDL_NumJoysticks() != 0)
            GTEST_SKIP() << "a pad of the machine's own is plugged in";
    }

    // Pads local to a test body are destroyed before this runs, so they detach while SDL is still
    // up.
    void TearDown() override
    {
        if (started)
            device.Shutdown();
        // The clock outlasts the fixture, so the fake one must be taken out before the next test.
        Platform::SetSdlPadClock(nullptr);
    }

    // A frame: SDL takes the pads' states (the window's pump does it in the
    // program), then the device reads every slot, slot 0 first.
    void Frame()
    {
        // Button changes reach the device through this update, so a test sets its inputs first and
        // calls Frame() after.
        SDL_JoystickUpdate();
        for (int slot = 0; slot < Platform::kPadSlotCount; ++slot)
            connected[slot] = device.ReadPad(slot, states[slot]);
    }

    Platform::cInputDevice& device = Platform::GetSdlInputDevice();
    bool started = false;
    // ReadPad's result for each slot in the latest Frame(); look here before trusting the same
    // slot in states.
    bool connected[Platform::kPadSlotCount] = {};
    Platform::PadRawState states[Platform::kPadSlotCount] = {};
};

// The flag decides what the number means: an SDL axis moved to value, or an SDL button to hold
// down, for which value is not used.
struct cPadInput {
    bool axis;
    int which;
    int value;
};

cPadInput Press(SDL_GameControllerButton button) { return {false, button, 1}; }
cPadInput Move(SDL_GameControllerAxis axis, int value) { return {true, axis, value}; }

// One row: inputs held together during a single frame, and the whole record expected from them.
// Stick y changes sign, so -32768 becomes 32767, as 32768 does not fit 16 bits, and 32767 becomes
// -32767. The trigger bytes agree with value * 255 / 32767 cut to a whole number: 3340 gives 25
// and 3341 gives 26.
struct cPadCase {
    const char* name;
    std::vector<cPadInput> inputs;
    std::uint16_t buttons;
    std::uint8_t leftTrigger;
    std::uint8_t rightTrigger;
    std::int16_t thumbLX;
    std::int16_t thumbLY;
    std::int16_t thumbRX;
    std::int16_t thumbRY;
};

using Platform::kPadA, Platform::kPadB, Platform::kPadX, Platform::kPadY;

// Sticks: SDL's y is down, the pad record's up. Triggers: the game takes a
// trigger as pressed from 100 of its 1000, byte 26 of 255; the least
// controller value giving it is 3341.
const cPadCase kPadCases[] = {
    {"at rest", {}, 0, 0, 0, 0, 0, 0, 0},
    {"A", {Press(SDL_CONTROLLER_BUTTON_A)}, kPadA, 0, 0, 0, 0, 0, 0},
    {"B", {Press(SDL_CONTROLLER_BUTTON_B)}, kPadB, 0, 0, 0, 0, 0, 0},
    {"X", {Press(SDL_CONTROLLER_BUTTON_X)}, kPadX, 0, 0, 0, 0, 0, 0},
    {"Y", {Press(SDL_CONTROLLER_BUTTON_Y)}, kPadY, 0, 0, 0, 0, 0, 0},
    {"back", {Press(SDL_CONTROLLER_BUTTON_BACK)}, Platform::kPadBack, 0, 0, 0, 0, 0, 0},
    {"guide: no bit", {Press(SDL_CONTROLLER_BUTTON_GUIDE)}, 0, 0, 0, 0, 0, 0, 0},
    {"start", {Press(SDL_CONTROLLER_BUTTON_START)}, Platform::kPadStart, 0, 0, 0, 0, 0, 0},
    {"left stick click", {Press(SDL_CONTROLLER_BUTTON_LEFTSTICK)}, Platform::kPadLeftThumb, 0, 0, 0, 0, 0, 0},
    {"right stick click", {Press(SDL_CONTROLLER_BUTTON_RIGHTSTICK)}, Platform::kPadRightThumb, 0, 0, 0, 0, 0, 0},
    {"left shoulder", {Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER)}, Platform::kPadLeftShoulder, 0, 0, 0, 0, 0, 0},
    {"right shoulder", {Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)}, Platform::kPadRightShoulder, 0, 0, 0, 0, 0, 0},
    {"d-pad up", {Press(SDL_CONTROLLER_BUTTON_DPAD_UP)}, Platform::kPadDpadUp, 0, 0, 0, 0, 0, 0},
    {"d-pad down", {Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN)}, Platform::kPadDpadDown, 0, 0, 0, 0, 0, 0},
    {"d-pad left", {Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT)}, Platform::kPadDpadLeft, 0, 0, 0, 0, 0, 0},
    {"d-pad right", {Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)}, Platform::kPadDpadRight, 0, 0, 0, 0, 0, 0},
    {"d-pad up and left at once",
     {Press(SDL_CONTROLLER_BUTTON_DPAD_UP), Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT)},
     Platform::kPadDpadUp | Platform::kPadDpadLeft, 0, 0, 0, 0, 0, 0},
    {"A and Y with the right shoulder",
     {Press(SDL_CONTROLLER_BUTTON_A), Press(SDL_CONTROLLER_BUTTON_Y), Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
     kPadA | kPadY | Platform::kPadRightShoulder, 0, 0, 0, 0, 0, 0},
    {"left stick full left and up",
     {Move(SDL_CONTROLLER_AXIS_LEFTX, -32768), Move(SDL_CONTROLLER_AXIS_LEFTY, -32768)}, 0, 0, 0, -32768, 32767, 0,
     0},
    {"left stick full right and down",
     {Move(SDL_CONTROLLER_AXIS_LEFTX, 32767), Move(SDL_CONTROLLER_AXIS_LEFTY, 32767)}, 0, 0, 0, 32767, -32767, 0, 0},
    {"left stick held at 0", {Move(SDL_CONTROLLER_AXIS_LEFTX, 0), Move(SDL_CONTROLLER_AXIS_LEFTY, 0)}, 0, 0, 0, 0, 0,
     0, 0},
    {"left stick up a little", {Move(SDL_CONTROLLER_AXIS_LEFTY, -1000)}, 0, 0, 0, 0, 1000, 0, 0},
    {"right stick full left and up",
     {Move(SDL_CONTROLLER_AXIS_RIGHTX, -32768), Move(SDL_CONTROLLER_AXIS_RIGHTY, -32768)}, 0, 0, 0, 0, 0, -32768,
     32767},
    {"right stick full right and down",
     {Move(SDL_CONTROLLER_AXIS_RIGHTX, 32767), Move(SDL_CONTROLLER_AXIS_RIGHTY, 32767)}, 0, 0, 0, 0, 0, 32767,
     -32767},
    {"right stick held at 0", {Move(SDL_CONTROLLER_AXIS_RIGHTX, 0), Move(SDL_CONTROLLER_AXIS_RIGHTY, 0)}, 0, 0, 0, 0,
     0, 0, 0},
    {"left trigger at 0", {Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)}, 0, 0, 0, 0, 0, 0, 0},
    {"left trigger just under the threshold", {Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3340)}, 0, 25, 0, 0, 0, 0, 0},
    {"left trigger at the threshold", {Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 3341)}, 0, 26, 0, 0, 0, 0, 0},
    {"left trigger full", {Move(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)}, 0, 255, 0, 0, 0, 0, 0},
    {"right trigger at 0", {Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)}, 0, 0, 0, 0, 0, 0, 0},
    {"right trigger at the threshold", {Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 3341)}, 0, 0, 26, 0, 0, 0, 0},
    {"right trigger full", {Move(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)}, 0, 0, 255, 0, 0, 0, 0},
};

TEST_F(SdlPad, EachButtonAndAxisReadsAsThePadRecordHasIt)
{
    cTestPad pad;
    ASSERT_TRUE(pad.Attached()) << SDL_GetError();
    for (const cPadCase& c : kPadCases) {
        SCOPED_TRACE(c.name);
        // One pad serves the whole table, so the inputs of the row before must be let go first.
        pad.Rest();
        for (const cPadInput& in : c.inputs) {
            if (in.axis)
                ASSERT_TRUE(pad.Axis(static_cast<SDL_GameControllerAxis>(in.which), in.value));
            else
                pad.Button(in.which, true);
        }
        Frame();
        ASSERT_TRUE(connected[0]);
        const Platform::PadRawState& s = states[0];
        EXPECT_EQ(s.buttons, c.buttons);
        EXPECT_EQ(s.leftTrigger, c.leftTrigger);
        EXPECT_EQ(s.rightTrigger, c.rightTrigger);
        EXPECT_EQ(s.thumbLX, c.thumbLX);
        EXPECT_EQ(s.thumbLY, c.thumbLY);
        EXPECT_EQ(s.thumbRX, c.thumbRX);
        EXPECT_EQ(s.thumbRY, c.thumbRY);
        // A single pad must not show up in a second slot.
        EXPECT_FALSE(connected[1]);
    }
}

TEST_F(SdlPad, TwoPadsTakeSlotsZeroAndOneInTheOrderTheyCame)
{
    cTestPad first, second;
    ASSERT_TRUE(first.Attached() && second.Attached()) << SDL_GetError();
    // A different button on each pad shows which one landed in which slot.
    first.Button(SDL_CONTROLLER_BUTTON_B, true);
    second.Button(SDL_CONTROLLER_BUTTON_A, true);
    Frame();
    ASSERT_TRUE(connected[0] && connected[1]);
    EXPECT_EQ(states[0].buttons, kPadB);
    EXPECT_EQ(states[1].buttons, kPadA);
    EXPECT_FALSE(connected[2]);
    // A third, later, takes the next slot.
    cTestPad third;
    third.Button(SDL_CONTROLLER_BUTTON_X, true);
    // Reading all slots again also shows that the newcomer did not move the first two.
    Frame();
    ASSERT_TRUE(connected[2]);
    EXPECT_EQ(states[0].buttons, kPadB);
    EXPECT_EQ(states[1].buttons, kPadA);
    EXPECT_EQ(states[2].buttons, kPadX);
}

TEST_F(SdlPad, PadsPluggedInAndOutKeepTheirSlots)
{
    // Starts before any pad is attached, so that the log holds every arrival checked at the end.
    Platform::cLogCapture log;
    Frame();
    EXPECT_FALSE(connected[0]);
    // Plugged in after start-up: found on the next read.
    cTestPad first;
    Frame();
    EXPECT_TRUE(connected[0]);
    cTestPad second;
    second.Button(SDL_CONTROLLER_BUTTON_X, true);
    Frame();
    ASSERT_TRUE(connected[0] && connected[1]);
    // Slot 0's pad goes: it reads as absent, slot 1's stays in slot 1.
    first.Detach();
    Frame();
    EXPECT_FALSE(connected[0]);
    ASSERT_TRUE(connected[1]);
    EXPECT_EQ(states[1].buttons, kPadX);
    // The motors of an emptied slot are refused, even though slot 1 is still in use.
    EXPECT_FALSE(device.SetPadMotors(0, 100, 100));
    // The next pad takes the free slot 0.
    cTestPad third;
    third.Button(SDL_CONTROLLER_BUTTON_Y, true);
    Frame();
    ASSERT_TRUE(connected[0] && connected[1]);
    EXPECT_EQ(states[0].buttons, kPadY);
    EXPECT_EQ(states[1].buttons, kPadX);
    EXPECT_FALSE(connected[2]);
    second.Detach();
    third.Detach();
    Frame();
    EXPECT_FALSE(connected[0]);
    EXPECT_FALSE(connected[1]);
    // Each coming and going in the log, for a person to see theirs found.
    const std::string& text = log.Text();
    const std::size_t found = text.find("[SdlPad] slot 1: test pad");
    const std::size_t gone = text.find("[SdlPad] slot 0: pad gone");
    // Searches from the departure onwards, because the first pad logged the same text for slot 0
    // when it arrived.
    const std::size_t again = text.find("[SdlPad] slot 0: test pad", gone);
    EXPECT_NE(found, std::string::npos);
    // This would also hold if the departure were missing, since npos is the largest value; the
    // next check rules that out.
    EXPECT_LT(found, gone);
    EXPECT_NE(gone, std::string::npos);
    EXPECT_NE(again, std::string::npos);
    EXPECT_NE(text.find("[SdlPad] slot 1: pad gone"), std::string::npos);
}

// A joystick with no game controller mapping is not read, and the log says
// so once, with the GUID a mapping for it would start with.
TEST_F(SdlPad, AJoystickSdlHasNoMappingForIsNotReadAndNamedOnce)
{
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
    desc.naxes = 2;
    desc.nbuttons = 2;
    desc.name = "plain stick";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Makes sure of the premise: if SDL had a mapping, the rest would test nothing.
    ASSERT_FALSE(SDL_IsGameController(index));
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    // 32 hex digits and the terminator.
    char guid[33];
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(stick), guid, sizeof guid);
    Platform::cLogCapture log;
    Frame();
    // The second frame would log the line again if the device did not remember having named this
    // joystick.
    Frame();
    EXPECT_FALSE(connected[0]);
    const std::string line = std::string("[SdlPad] joystick \"plain stick\" (GUID ") + guid +
                             ") is no game controller SDL knows: not read";
    // First and last match being equal means at most one line. Both are npos when there is none,
    // so the next check is needed too.
    EXPECT_EQ(log.Text().find(line), log.Text().rfind(line));
    EXPECT_NE(log.Text().find(line), std::string::npos);
    SDL_JoystickClose(stick);
}

// The fake clock's time in milliseconds, global because FakeNow is passed as a plain function and
// can capture nothing.
std::uint32_t gNow = 0;
std::uint32_t FakeNow() { return gNow; }

int ResendLines(const Platform::cLogCapture& log)
{
    int n = 0;
    // Resumes one character after each match, so every occurrence is counted once.
    for (std::size_t at = log.Text().find("sent again"); at != std::string::npos;
         at = log.Text().find("sent again", at + 1))
        ++n;
    return n;
}

TEST_F(SdlPad, MotorsAreWhatSdlSaysAndHeldSpeedsGoAgainOncePerInterval)
{
    // Attached first, so it takes slot 0; the pad without rumble takes slot 1.
    cTestPad rumbles;
    cTestPad still(false);
    Frame();
    ASSERT_TRUE(connected[0] && connected[1]);
    EXPECT_TRUE(device.SetPadMotors(0, 1000, 2000));
    EXPECT_EQ(rumbles.rumbles, 1);
    EXPECT_EQ(rumbles.low, 1000);
    EXPECT_EQ(rumbles.high, 2000);
    EXPECT_FALSE(device.SetPadMotors(1, 1000, 2000)); // SDL: no rumble on this pad
    EXPECT_TRUE(device.SetPadMotors(0, 0, 0));
    EXPECT_EQ(rumbles.low, 0);
    EXPECT_EQ(rumbles.high, 0);

    // Swapped in before the speeds are set, so their interval starts at 5000 on the fake clock.
    Platform::SetSdlPadClock(FakeNow);
    gNow = 5000;
    ASSERT_TRUE(device.SetPadMotors(0, 500, 600));
    Platform::cLogCapture log;
    // Every read up to 30 s later sends nothing; the read at 30 s sends once.
    for (std::uint32_t t : {5000u, 5001u, 20000u, 34999u}) {
        gNow = t;
        Frame();
    }
    EXPECT_EQ(ResendLines(log), 0);
    // 35000 is exactly 30000 after the start and sends once, though it is read twice. The interval
    // then starts anew, and 64999 is 29999 later, just too early.
    for (std::uint32_t t : {35000u, 35000u, 35001u, 50000u, 64999u}) {
        gNow = t;
        Frame();
    }
    EXPECT_EQ(ResendLines(log), 1);
    EXPECT_TRUE(log.Contains("[SdlPad] slot 0: motors 500 600 sent again"));
    // 30000 after the last resend: the first frame sends, and the second, at the same time, does
    // not.
    gNow = 65000;
    Frame();
    Frame();
    EXPECT_EQ(ResendLines(log), 2);
    // Stopped motors are not sent again.
    ASSERT_TRUE(device.SetPadMotors(0, 0, 0));
    // Far more than one interval later, so speeds still being held would be sent here.
    gNow = 200000;
    Frame();
    EXPECT_EQ(ResendLines(log), 2);
    EXPECT_EQ(rumbles.low, 0);
}

// The developer's virtual pad: the lines of its file held for their frames.
TEST_F(SdlPad, TheVirtualPadHoldsEachLineForItsFrames)
{
    // SetUp has already started the device without the variable, so it is stopped here and started
    // again with it set.
    device.Shutdown();
    // Keeps TearDown from shutting down a second time if a check fails before the restart.
    started = false;
    std::string path = TempPattern("zv_pad_");
    // mkstemp writes the real name into the string in place, so path names the created file from
    // here on.
    const int fd = mkstemp(path.data());
    ASSERT_GE(fd, 0);
    setenv("ZORVANE_VIRTUAL_PAD", path.c_str(), 1);
    Platform::cLogCapture log;
    const bool up = device.Startup();
    // Cleared before the result is checked, so a failed start cannot leave the variable set for
    // later tests.
    unsetenv("ZORVANE_VIRTUAL_PAD");
    started = up;
    ASSERT_TRUE(up);
    auto write_line = [fd](const char* line) {
        const std::string text = std::string(line) + "\n";
        ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    };
    std::vector<std::uint16_t> buttons;
    std::vector<std::int16_t> upward;
    std::vector<std::uint8_t> trigger;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            // The marker makes a missing pad fail the comparison, where the buttons left in the
            // slot might pass.
            buttons.push_back(connected[0] ? states[0].buttons : 0xFFFF);
            upward.push_back(states[0].thumbLY);
            trigger.push_back(states[0].leftTrigger);
        }
    };
    write_line("2 a lefty=-32768");
    // Skipped without using up a frame, yet it counts as a line: the one after it is logged as
    // step 3.
    write_line("not a line");
    write_line("1 dpdown lefttrigger=32767");
    // Five frames cover one of delay, two for the first line, one for the third and one back at
    // rest.
    frames(5);
    // A frame late: SDL takes a state at the pump after the step set it.
    EXPECT_EQ(buttons, (std::vector<std::uint16_t>{0, kPadA, kPadA, Platform::kPadDpadDown, 0}));
    EXPECT_EQ(upward, (std::vector<std::int16_t>{0, 32767, 32767, 0, 0}));
    EXPECT_EQ(trigger, (std::vector<std::uint8_t>{0, 0, 0, 255, 0}));
    EXPECT_TRUE(log.Contains("[VirtualPad] step 1: 2 a lefty=-32768"));
    EXPECT_TRUE(log.Contains("[VirtualPad] line 2 is not FRAMES"));
    EXPECT_TRUE(log.Contains("[VirtualPad] step 3 done"));
    // FRAMES 0 holds until the next line.
    buttons.clear();
    write_line("0 start");
    frames(40);
    write_line("1 b");
    frames(3);
    // 43 frames were read, 40 and then 3. The first is the delay at 0, the next 40 hold start,
    // including one frame after the new line is written, then come one of B and one at rest.
    std::vector<std::uint16_t> held(41, Platform::kPadStart);
    held.front() = 0;
    held.insert(held.end(), {kPadB, 0});
    EXPECT_EQ(buttons, held);
    EXPECT_TRUE(log.Contains("[VirtualPad] step 4 done"));
    close(fd);
    unlink(path.c_str());
}

// Through the game's input layer: a trigger's bit from byte 26, the stick
// pushed forward as the record's up.
TEST(SdlPadInput, TheGamesTriggerBitsAndStickUpComeFromSdlsController)
{
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(InputStartup(), 1);
    if (SDL_NumJoysticks() != 0) {
        InputShutdown();
        GTEST_SKIP() << "a pad of the machine's own is plugged in";
    }
    {
        // The inner block destroys the pad before InputShutdown, while SDL is still running.
        cTestPad pad;
        ASSERT_TRUE(pad.Attached());
        // On the game's scale of 1000, byte 25 is about 98 and byte 26 about 102, so the limit of
        // 100 falls between 3340 and 3341.
        struct {
            int left, right;
            std::uint32_t bits;
        } const kTriggers[] = {
            {3340, 3340, 0}, {3341, 0, Hw::kPadL2}, {0, 3341, Hw::kPadR2}, {32767, 32767, Hw::kPadL2 | Hw::kPadR2}};
        for (const auto& t : kTriggers) {
            SCOPED_TRACE(std::to_string(t.left) + " " + std::to_string(t.right));
            ASSERT_TRUE(pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, t.left));
            ASSERT_TRUE(pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, t.right));
            InputUpdate();
            // The mask leaves the two trigger bits, so other bits in down cannot upset the
            // comparison.
            EXPECT_EQ(gPadState[0].down & (Hw::kPadL2 | Hw::kPadR2), t.bits);
        }
        // The last row left both triggers fully pressed.
        pad.Rest();
        ASSERT_TRUE(pad.Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768));
        InputUpdate();
        // Full up is 32767 in the pad record, and 32767 / 32768 * 1000 is 999.97. Up is negative
        // in this layer, the opposite of the record's sign.
        EXPECT_NEAR(gPadState[0].leftY, -999.97f, 0.01f);
        EXPECT_NE(gPadState[0].down & Hw::kPadLeftStickUp, 0u);
        EXPECT_EQ(gPadState[0].down & Hw::kPadLeftStickDown, 0u);
    }
    InputShutdown();
}

} // namespace
