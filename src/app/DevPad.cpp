#include "app/DevPad.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwKeyboard.h"
#include "hw/input/HwPad.h"
#include "hw/input/PadScript.h"
#include "hw/os/DevSettings.h"
#include "platform/input/InputDevice.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>

namespace DevPad {
namespace {

constexpr float kThumbFull = 32767.0f;

// Pad 0 of the device below, with the script's bits and stick added; the
// rest of the device as it is.
class cScriptedPad final : public Platform::cInputDevice {
public:
    Platform::cInputDevice* inner = nullptr;
    Hw::cPadScriptStep steps[kMaxSteps];
    int count = 0;
    int played = 0;

    bool Startup() override { return inner->Startup(); }
    void Shutdown() override { inner->Shutdown(); }
    bool OpenKeyboard() override { return inner->OpenKeyboard(); }
    bool OpenMouse() override { return inner->OpenMouse(); }
    bool IsWindowActive() override { return inner->IsWindowActive(); }
    bool IsWindowMinimised() override { return inner->IsWindowMinimised(); }
    bool AcquireKeyboard() override { return inner->AcquireKeyboard(); }
    void UnacquireKeyboard() override { inner->UnacquireKeyboard(); }
    Platform::eDeviceResult ReadKeyboard(std::uint8_t (&keys)[Platform::kKeyBufferSize]) override
    {
        return inner->ReadKeyboard(keys);
    }
    bool AcquireMouse() override { return inner->AcquireMouse(); }
    Platform::eDeviceResult ReadMouse(Platform::MouseData& data) override { return inner->ReadMouse(data); }
    void GetCursorPosition(int& x, int& y) override { inner->GetCursorPosition(x, y); }
    bool SetPadMotors(int slot, std::uint16_t low, std::uint16_t high) override
    {
        return inner->SetPadMotors(slot, low, high);
    }
    std::size_t KeyName(int scanCode, char* out, std::size_t size) override
    {
        return inner->KeyName(scanCode, out, size);
    }

    // The scripted pad is always there in slot 0.
    bool ReadPad(int slot, Platform::PadRawState& state) override
    {
        const bool connected = inner->ReadPad(slot, state);
        if (slot != 0)
            return connected;
        if (!connected)
            state = Platform::PadRawState{};
        std::uint32_t bits = 0;
        float x = 0.0f, y = 0.0f;
        if (Hw::PadScriptStateAt(steps, count, played, &bits, &x, &y) != 0) {
            Hw::AddRecordBitsToRead(state, bits);
            if (x != 0.0f || y != 0.0f) {
                state.thumbLX = static_cast<std::int16_t>(std::lround(x * kThumbFull));
                state.thumbLY = static_cast<std::int16_t>(std::lround(y * kThumbFull));
            }
            ++state.packet;
        }
        return true;
    }
};

cScriptedPad gPad;
int gInstalled = 0;

} // namespace

void Configure()
{
    End();
    const char* value = DevSettings::GetString("DEV_PAD");
    if (value == nullptr)
        return;
    const int n = Hw::ParsePadScript(value, gPad.steps, kMaxSteps);
    if (n <= 0) {
        HwDebugNotice("[DevPad] DEV_PAD wants groups of start, frames, bits (hex), x and y: ignored");
        return;
    }
    gPad.count = n;
    gPad.played = 0;
    gPad.inner = &Hw::GetInputDevice();
    Hw::SetInputDevice(&gPad);
    gInstalled = 1;
    char line[64];
    std::snprintf(line, sizeof line, "[DevPad] scripted pad 0: %d steps", n);
    HwDebugNotice(line);
}

// DevPad::Step. In: the scene manager's state. State: the frames of play
// so far. Out: the frame the scripted pad reads next.
void Step()
{
    if (gInstalled == 0)
        return;
    if (SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    ++gPad.played;
}

void End()
{
    if (gInstalled == 0)
        return;
    Hw::SetInputDevice(gPad.inner);
    gPad = cScriptedPad{};
    gInstalled = 0;
}

} // namespace DevPad
