/*
 * Feeds the input layer key bytes, mouse data and pad states from plain fields, so input can be
 * played frame by frame without hardware. A test changes the fields, calls Frame to run one
 * update, then reads the layer's global state. The fixture owns the device and lends the layer a
 * pointer, so it shuts the layer down and takes the pointer back before the device is destroyed.
 */
#pragma once
// A device snapshot the tests set by hand, and a fixture that starts the
// input layer on it.

#include "hw/input/HwKeyboard.h"
#include "hw/input/InputGameHooks.h"
#include "hw/input/InputPoll.h"
#include "hw/input/KeyCode.h"
#include "platform/input/InputDevice.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

class FakeInputDevice : public Platform::cInputDevice {
public:
    bool startupOk = true;
    bool active = true;
    bool minimised = false;
    bool acquireOk = true;
    Platform::eDeviceResult keyboardResult = Platform::kDeviceOk;
    Platform::eDeviceResult mouseResult = Platform::kDeviceOk;
    std::uint8_t keys[Platform::kKeyBufferSize] = {};
    Platform::MouseData mouse = {};
    int cursorX = 0, cursorY = 0;
    Platform::PadRawState pads[Platform::kPadSlotCount] = {};
    bool padConnected[Platform::kPadSlotCount] = {};
    bool motorsOk = true;
    struct MotorCall {
        int slot;
        std::uint16_t low, high;
    };
    std::vector<MotorCall> motorCalls;
    std::map<int, std::string> names;

    bool Startup() override { return startupOk; }
    void Shutdown() override {}
    bool OpenKeyboard() override { return true; }
    bool OpenMouse() override { return true; }
    bool IsWindowActive() override { return active; }
    bool IsWindowMinimised() override { return minimised; }
    bool AcquireKeyboard() override { return acquireOk; }
    void UnacquireKeyboard() override {}
    Platform::eDeviceResult ReadKeyboard(std::uint8_t (&out)[Platform::kKeyBufferSize]) override
    {
        // The keys are copied even when keyboardResult is a failure, so a test can tell whether
        // the caller went by the result or by the buffer.
        std::memcpy(out, keys, sizeof(keys));
        return keyboardResult;
    }
    bool AcquireMouse() override { return acquireOk; }
    Platform::eDeviceResult ReadMouse(Platform::MouseData& data) override
    {
        data = mouse;
        return mouseResult;
    }
    void GetCursorPosition(int& x, int& y) override
    {
        x = cursorX;
        y = cursorY;
    }
    bool ReadPad(int slot, Platform::PadRawState& state) override
    {
        // The state is filled in for an unconnected pad too; the return value alone says whether
        // it counts. slot must be below kPadSlotCount.
        state = pads[slot];
        return padConnected[slot];
    }
    bool SetPadMotors(int slot, std::uint16_t low, std::uint16_t high) override
    {
        // Logged even when motorsOk makes the call fail.
        motorCalls.push_back({slot, low, high});
        return motorsOk;
    }
    std::size_t KeyName(int scanCode, char* out, std::size_t size) override
    {
        // A scan code without an entry returns 0 and leaves out untouched.
        auto it = names.find(scanCode);
        if (it == names.end())
            return 0;
        // A long name is cut to fit, so the length is taken from out and not from the stored
        // string. size must be at least 1.
        std::snprintf(out, size, "%s", it->second.c_str());
        return std::strlen(out);
    }

    // Holds or lets go of a key by its key code.
    void Key(int code, bool down)
    {
        const Hw::cKeyTableRow* row = Hw::FindKeyRow(code);
        ASSERT_NE(row, nullptr) << code;
        // The high bit marks a held key, as in a DirectInput key buffer. The array is indexed by
        // scan code, hence the table lookup; a code without a row fails the test and changes
        // nothing.
        keys[row->scan] = down ? 0x80 : 0;
    }
    void ReleaseAll() { std::memset(keys, 0, sizeof(keys)); }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops a layer left running before its device is changed; the new device must be set
        // before InputStartup.
        InputShutdown();
        Hw::SetInputDevice(&device);
        SetInputGameHooks(cInputGameHooks{});
        Hw::SetPadSwap(nullptr);
        Hw::SetKeyRepeat(20, 6);
        ASSERT_EQ(InputStartup(), 1);
    }
    void TearDown() override
    {
        InputShutdown();
        Hw::SetInputDevice(nullptr);
        SetInputGameHooks(cInputGameHooks{});
    }
    void Frame() { InputUpdate(); }

    // One row of a repeat schedule: what is held (before frame 1, or from a
    // later frame), what is read each frame, and the frames it holds on.
    struct cHeldCase {
        const char* what;
        std::function<void(FakeInputDevice& device, int frame)> hold;
        std::function<bool()> read;
        int frames;
        std::vector<int> expected;
    };
    // Runs each row from a fresh input state.
    void ExpectSchedules(const std::vector<cHeldCase>& rows)
    {
        for (const cHeldCase& row : rows) {
            // Called by hand, so a derived fixture's overrides run as well. The layer goes down
            // before the device is reset, and the last SetUp is matched by the framework's own
            // TearDown.
            TearDown();
            device.ReleaseAll();
            device.mouse = {};
            for (int slot = 0; slot < Platform::kPadSlotCount; ++slot) {
                device.pads[slot] = {};
                device.padConnected[slot] = false;
            }
            SetUp();
            std::vector<int> seen;
            for (int frame = 1; frame <= row.frames; ++frame) {
                // Runs before the update, so input set for frame 1 is already seen in frame 1.
                row.hold(device, frame);
                Frame();
                if (row.read())
                    seen.push_back(frame);
            }
            EXPECT_EQ(seen, row.expected) << row.what;
        }
    }

    FakeInputDevice device;
};
