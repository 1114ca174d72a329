#include "app/DevPad.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/HwKeyboard.h"
#include "hw/input/HwPad.h"
#include "hw/input/PadScript.h"
#include "hw/os/DevSettings.h"
#include "obj/Player.h"
#include "platform/input/InputDevice.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace DevPad {
namespace {

constexpr float kThumbFull = 32767.0f;

// Pad 0 of the device below, with the script's bits and stick added, and
// its keyboard with the scripted keys held; the rest of the device as it is.
class cScriptedPad final : public Platform::cInputDevice {
public:
    Platform::cInputDevice* inner = nullptr;
    Hw::cPadScriptStep steps[kMaxSteps];
    int count = 0;
    Hw::cKeyScriptStep keySteps[kMaxSteps];
    int keyCount = 0;
    int played = 0;
    // The player's last logged action, while keys are scripted.
    int tracedAction = -1, tracedParameter = -1;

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
        Platform::eDeviceResult result = inner->ReadKeyboard(keys);
        if (keyCount == 0)
            return result;
        std::uint8_t scripted[Platform::kKeyBufferSize] = {};
        if (Hw::AddKeyScriptToRead(keySteps, keyCount, played, scripted, Platform::kKeyBufferSize) == 0)
            return result;
        // A held scripted key reads even when the real keyboard failed.
        if (result != Platform::kDeviceOk)
            std::memset(keys, 0, sizeof keys);
        for (int i = 0; i < Platform::kKeyBufferSize; ++i)
            keys[i] = static_cast<std::uint8_t>(keys[i] | scripted[i]);
        return Platform::kDeviceOk;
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

// The steps of one script key (0 without it); a malformed value is logged
// with what the key wants and ignored.
template <typename Step>
int ReadScriptKey(const char* key, int (*parse)(const char*, Step*, int), Step* steps, const char* shown,
                  const char* wants)
{
    const char* value = DevSettings::GetString(key);
    if (value == nullptr)
        return 0;
    char line[128];
    const int n = parse(value, steps, kMaxSteps);
    if (n <= 0) {
        std::snprintf(line, sizeof line, "[DevPad] %s wants groups of %s: ignored", key, wants);
        HwDebugNotice(line);
        return 0;
    }
    std::snprintf(line, sizeof line, "[DevPad] scripted %s: %d steps", shown, n);
    HwDebugNotice(line);
    return n;
}

// With keys scripted: each key as its step begins, and every change of the
// main player's action, so a run can tell which key started what.
void TraceKeysAndActions()
{
    cScriptedPad& d = gPad;
    if (d.keyCount == 0)
        return;
    char line[64];
    for (int i = 0; i < d.keyCount; ++i) {
        if (d.keySteps[i].start != d.played)
            continue;
        std::snprintf(line, sizeof line, "[DevPad] key %d down", d.keySteps[i].code);
        HwDebugNotice(line);
    }
    const pl0000* player = gPlayer != nullptr && MainPlayerView() != nullptr ? static_cast<const pl0000*>(gPlayer)
                                                                              : nullptr;
    if (player == nullptr || (player->action == d.tracedAction && player->parameter == d.tracedParameter))
        return;
    d.tracedAction = player->action;
    d.tracedParameter = player->parameter;
    std::snprintf(line, sizeof line, "[DevPad] player action %d p%d", d.tracedAction, d.tracedParameter);
    HwDebugNotice(line);
}

} // namespace

void Configure()
{
    End();
    gPad.count = ReadScriptKey("DEV_PAD", Hw::ParsePadScript, gPad.steps, "pad 0",
                               "start, frames, bits (hex), x and y");
    gPad.keyCount = ReadScriptKey("DEV_KEYS", Hw::ParseKeyScript, gPad.keySteps, "keys",
                                  "start, frames and a keyboard key code");
    if (gPad.count == 0 && gPad.keyCount == 0) {
        gPad = cScriptedPad{};
        return;
    }
    gPad.played = 0;
    gPad.inner = &Hw::GetInputDevice();
    Hw::SetInputDevice(&gPad);
    gInstalled = 1;
}

// DevPad::Step. In: the scene manager's state. State: the frames of play
// so far. Out: the frame the scripted pad reads next.
void Step()
{
    if (gInstalled == 0)
        return;
    if (SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    TraceKeysAndActions();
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
