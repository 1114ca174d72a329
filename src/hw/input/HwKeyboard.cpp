/*
 * Reads the keyboard and mouse through one replaceable device and turns the results into per-frame
 * records. The interface has to be created before either device, and KeyboardRead and MouseRead
 * then refresh raw buffers in gDevices which KeyboardToKeyState and MouseToState convert. Each
 * device goes through created, acquired and valid flags, so a lost device is acquired again on a
 * later read. The rest finds a key's name in the current layout and maps its first byte to a glyph
 * code.
 */
#include "hw/input/HwKeyboard.h"

#include "hw/debug/HwDebug.h"
#include "hw/input/KeyCode.h"
#include "platform/input/InputDevice.h"

#include <cctype>
#include <cstring>

namespace Hw {
namespace {

constexpr std::uint32_t kDefaultRepeatDelay = 20;
constexpr std::uint32_t kDefaultRepeatInterval = 6;

// Created means opened, acquired means the device currently grants us input, and valid means the
// last read succeeded. The raw buffers are only refreshed by a good read, so valid has to be
// checked before key or button bits are taken from them.
struct cInputDevices {
    Platform::cInputDevice* device = nullptr;
    bool interfaceCreated = false;
    bool keyboardCreated = false;
    bool keyboardAcquired = false;
    bool keyboardValid = false;
    std::uint8_t keys[Platform::kKeyBufferSize] = {};
    bool mouseCreated = false;
    bool mouseAcquired = false;
    bool mouseValid = false;
    Platform::MouseData mouse = {};
    int cursorX = 0;
    int cursorY = 0;
    bool japaneseLayout = false;
    std::uint32_t keyDelay = kDefaultRepeatDelay;
    std::uint32_t keyInterval = kDefaultRepeatInterval;
    std::uint32_t mouseDelay = kDefaultRepeatDelay;
    std::uint32_t mouseInterval = kDefaultRepeatInterval;
};

cInputDevices gDevices;

bool IsNamedByScan(std::uint32_t scan, std::uint32_t vk)
{
    if ((scan >= 0x02 && scan <= 0x0C) || (vk >= 0x41 && vk <= 0x5A))
        return true;
    switch (scan) {
    case 0x0C: case 0x0D: case 0x1A: case 0x1B: case 0x27: case 0x28: case 0x29: case 0x2B:
    case 0x33: case 0x34: case 0x35: case 0x60: case 0x90: case 0x91: case 0x92:
        return true;
    default:
        return false;
    }
}

bool IsNamedByVirtualKey(std::uint32_t vk)
{
    switch (vk) {
    case 0xBA: case 0xBB: case 0xBD: case 0xBF: case 0xC0: case 0xDB: case 0xDC: case 0xDD:
    case 0xDE: case 0x92: case 0xE2:
        return true;
    default:
        return false;
    }
}

// Maps a table scan code to the one whose name is asked for. The first switch returns at once, so
// 0x91 gives 0x1A even on a Japanese layout, where a plain 0x1A gives 0x1B.
std::uint32_t NameScanCode(std::uint32_t scan)
{
    switch (scan) {
    case 0x90: return 0x0D;
    case 0x91: return 0x1A;
    case 0x92: return 0x28;
    default: break;
    }
    if (gDevices.japaneseLayout) {
        switch (scan) {
        case 0x1A: return 0x1B;
        case 0x1B: return 0x2B;
        case 0x2B: return 0x7D;
        default: break;
        }
    }
    return scan;
}

// The loop stops at the end of the shorter string, and the final compare is true only if both
// ended there, so a mere prefix does not match.
bool EqualsIgnoreCase(const char* a, const char* b)
{
    for (; *a && *b; ++a, ++b)
        if (std::toupper(static_cast<unsigned char>(*a)) != std::toupper(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

// Key names arrive as UTF-8; a first character of Latin-1 becomes its one
// byte, as the glyph table is looked up by the first byte.
std::size_t FoldFirstLatin1(char* out, std::size_t length)
{
    const auto lead = static_cast<unsigned char>(out[0]);
    if (length < 2 || (lead != 0xC2 && lead != 0xC3))
        return length;
    const auto trail = static_cast<unsigned char>(out[1]);
    if ((trail & 0xC0) != 0x80)
        return length;
    // The bytes C3 84 give (3 << 6) | 0x04 = 0xC4.
    out[0] = static_cast<char>(((lead & 0x03) << 6) | (trail & 0x3F));
    // Moves the length - 2 bytes that remain plus the terminator, so the shortened name stays
    // terminated.
    std::memmove(out + 1, out + 2, length - 1);
    return length - 1;
}

// Layout names that stand for one character.
void ApplyNameReplacements(char* out, std::size_t length)
{
    static constexpr struct {
        const char* name;
        char glyph;
    } kReplacements[] = {
        {"GRAVE", 96}, {"MAYUSCULAS", static_cast<char>(176)}, {"AGUDO", static_cast<char>(180)},
        {"ACCENT CIRCONFLEXE", 94}, {"AKUT", static_cast<char>(180)}, {"ZIRKUMFLEX", 94},
    };
    // Only the first byte is replaced: "GRAVE" becomes byte 96 followed by "RAVE", which is enough
    // for a lookup by first byte. Names of one byte skip the table but still pass the two checks
    // after it.
    if (length > 1) {
        for (const auto& r : kReplacements) {
            if (EqualsIgnoreCase(out, r.name)) {
                out[0] = r.glyph;
                break;
            }
        }
    }
    if (static_cast<unsigned char>(out[0]) == 0xB2)
        out[0] = '2';
    if (static_cast<unsigned char>(out[0]) == 0xA5)
        out[0] = 92;
}

} // namespace

void SetInputDevice(Platform::cInputDevice* device) { gDevices.device = device; }

Platform::cInputDevice& GetInputDevice()
{
    return gDevices.device ? *gDevices.device : Platform::GetSdlInputDevice();
}

// A second call without ReleaseDirectInput in between fails before Startup is reached.
int CreateDirectInput()
{
    if (gDevices.interfaceCreated || !GetInputDevice().Startup()) {
        HwDebugPrint("[InputDevice] インターフェースの初期化に失敗しました。");
        return 0;
    }
    gDevices.interfaceCreated = true;
    return 1;
}

void ReleaseDirectInput()
{
    if (gDevices.interfaceCreated)
        GetInputDevice().Shutdown();
    gDevices.interfaceCreated = false;
}

int CreateKeyboard()
{
    if (!gDevices.interfaceCreated || gDevices.keyboardCreated || !GetInputDevice().OpenKeyboard())
        return 0;
    gDevices.keyboardCreated = true;
    // Cleared before the probe because NameScanCode reads this flag; a value left from an earlier
    // layout could swap the scan code being asked about.
    gDevices.japaneseLayout = false;
    // Zeroed because GetKeyDisplayName may return without writing, in which case the layout counts
    // as not Japanese.
    char name[kKeyNameSize] = {};
    GetKeyDisplayName(kKeyAt, name);
    gDevices.japaneseLayout = name[0] == '@';
    return 1;
}

// Also repeats the layout probe, so a changed keyboard layout is picked up here.
int RecreateKeyboard()
{
    ReleaseKeyboard();
    return CreateKeyboard();
}

void ReleaseKeyboard()
{
    if (gDevices.keyboardAcquired)
        GetInputDevice().UnacquireKeyboard();
    gDevices.keyboardCreated = gDevices.keyboardAcquired = gDevices.keyboardValid = false;
}

int CreateMouse()
{
    if (!gDevices.interfaceCreated || gDevices.mouseCreated || !GetInputDevice().OpenMouse())
        return 0;
    gDevices.mouseCreated = true;
    return 1;
}

void ReleaseMouse() { gDevices.mouseCreated = gDevices.mouseAcquired = gDevices.mouseValid = false; }

void KeyboardRead()
{
    if (!gDevices.keyboardCreated)
        return;
    Platform::cInputDevice& device = GetInputDevice();
    // Losing the window gives the keyboard back, while a minimised but active window only marks
    // the read invalid and keeps the acquisition.
    if (!device.IsWindowActive()) {
        if (gDevices.keyboardAcquired) {
            gDevices.keyboardAcquired = false;
            device.UnacquireKeyboard();
        }
        gDevices.keyboardValid = false;
        return;
    }
    if (device.IsWindowMinimised()) {
        gDevices.keyboardValid = false;
        return;
    }
    if (!gDevices.keyboardAcquired) {
        if (!device.AcquireKeyboard()) {
            gDevices.keyboardValid = false;
            return;
        }
        gDevices.keyboardAcquired = true;
    }
    // A failed read keeps the last buffer; valid 0 makes it read as nothing held.
    std::uint8_t keys[Platform::kKeyBufferSize];
    const Platform::eDeviceResult result = device.ReadKeyboard(keys);
    // Dropping the flag makes the next call acquire the keyboard again; other failures keep it and
    // simply read again.
    if (result == Platform::kDeviceLost)
        gDevices.keyboardAcquired = false;
    gDevices.keyboardValid = result == Platform::kDeviceOk;
    if (gDevices.keyboardValid)
        std::memcpy(gDevices.keys, keys, sizeof(keys));
}

// Unlike the keyboard, the mouse stays marked as acquired while the window is inactive; only a
// lost device clears that.
void MouseRead()
{
    if (!gDevices.mouseCreated)
        return;
    Platform::cInputDevice& device = GetInputDevice();
    if (!device.IsWindowActive()) {
        gDevices.mouseValid = false;
        return;
    }
    if (!gDevices.mouseAcquired) {
        if (!device.AcquireMouse()) {
            gDevices.mouseValid = false;
            return;
        }
        gDevices.mouseAcquired = true;
    }
    Platform::MouseData data;
    const Platform::eDeviceResult result = device.ReadMouse(data);
    if (result == Platform::kDeviceLost)
        gDevices.mouseAcquired = false;
    gDevices.mouseValid = result == Platform::kDeviceOk;
    if (gDevices.mouseValid) {
        device.GetCursorPosition(gDevices.cursorX, gDevices.cursorY);
        gDevices.mouse = data;
    }
}

int KeyboardToKeyState(cKeyState& keyState)
{
    // Runs even when the last read was invalid: down is then left empty, so EndFrame reports the
    // keys held before as released instead of leaving them stuck.
    keyState.BeginFrame();
    if (gDevices.keyboardValid)
        for (const cKeyTableRow& row : KeyTable)
            if (row.code != 0)
                keyState.SetDown(static_cast<int>(row.code), (gDevices.keys[row.scan & 0xFF] & 0x80) != 0);
    keyState.EndFrame(gDevices.keyDelay, gDevices.keyInterval);
    return gDevices.keyboardValid;
}

int MouseToState(cMouseState& mouseState)
{
    mouseState.cursorX = static_cast<float>(gDevices.cursorX);
    mouseState.cursorY = static_cast<float>(gDevices.cursorY);
    mouseState.moveX = static_cast<float>(gDevices.mouse.moveX);
    mouseState.moveY = static_cast<float>(gDevices.mouse.moveY);
    mouseState.wheel = gDevices.mouse.wheel;
    std::uint32_t mask = 0;
    if (gDevices.mouseValid)
        for (int i = 0; i < kMouseButtons; ++i)
            if (gDevices.mouse.buttons[i] & 0x80)
                mask |= 1u << i;
    // The mouse record has no field for the previous buttons, so they are saved here before down
    // is overwritten. An invalid read gives mask 0, which releases held buttons.
    const std::uint32_t previous = mouseState.down;
    mouseState.down = mask;
    ApplyEdgeRule(&mouseState.down, &previous, &mouseState.pressed, &mouseState.released, &mouseState.repeat, 1,
                  mouseState.repeatCounter, gDevices.mouseDelay, gDevices.mouseInterval);
    return gDevices.mouseValid;
}

int IsMouseValid() { return gDevices.mouseValid; }

int IsInputWindowActive() { return GetInputDevice().IsWindowActive(); }

// Affects keys only; mouse buttons have their own delay and interval in gDevices.
void SetKeyRepeat(int delay, int interval)
{
    gDevices.keyDelay = static_cast<std::uint32_t>(delay);
    gDevices.keyInterval = static_cast<std::uint32_t>(interval);
}

int IsJapaneseLayout() { return gDevices.japaneseLayout; }

// Picks how the key is named, asks the device, then reduces the name so that its first byte can
// serve as a glyph. A key with no row or no naming rule returns before the buffer is cleared, so
// callers that test the result must zero it first.
void GetKeyDisplayName(int code, char* out)
{
    const cKeyTableRow* row = FindKeyRow(code);
    if (!row || !out)
        return;
    const std::uint32_t vk = row->virtualKey;
    std::uint32_t scan = row->scan;
    bool byVirtualKey = false;
    if (IsNamedByScan(scan, vk))
        scan = NameScanCode(scan);
    else if (IsNamedByVirtualKey(vk))
        byVirtualKey = true;
    else
        return;
    std::memset(out, 0, kKeyNameSize);
    // Folding has to come before the replacements, which compare single Latin-1 bytes: C2 B2
    // becomes B2, and only then '2'.
    const std::size_t length =
        FoldFirstLatin1(out, GetInputDevice().KeyName(static_cast<int>(scan), out, kKeyNameSize));
    ApplyNameReplacements(out, length);
    // An empty name, and the keys with scan 0x56 or virtual key 0xE2, get byte 92 whatever the
    // layout called them.
    if (length == 0 || (!byVirtualKey && scan == 0x56) || (byVirtualKey && vk == 0xE2))
        out[0] = 92;
}

// The first kKeyGlyphSpecialCount entries answer with their position, so index 2 gives
// kKeyGlyphBase + 2; later entries answer with the character itself. A character not in the table
// gives -1.
int KeyGlyphCodeOfChar(int ch)
{
    for (int i = 0; i < kKeyGlyphCount; ++i)
        if (KeyGlyphTable[i] == ch)
            return i < kKeyGlyphSpecialCount ? kKeyGlyphBase + i : ch;
    return -1;
}

int KeyGlyphCode(int code)
{
    char name[kKeyNameSize] = {};
    GetKeyDisplayName(code, name);
    // The cast keeps bytes above 127 positive, so 0xC4 is looked up as 196 and not as a negative
    // number.
    const int glyph = KeyGlyphCodeOfChar(static_cast<unsigned char>(name[0]));
    return glyph < 0 ? code : glyph;
}

} // namespace Hw
