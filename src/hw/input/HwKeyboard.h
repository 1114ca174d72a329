#pragma once
// Keyboard and mouse devices: one read each per frame, turned into the key
// state and mouse records, plus the display names and glyph codes of keys.

#include "hw/input/HwKeyState.h"

#include <cstddef>

namespace Platform {
class cInputDevice;
}

namespace Hw {

// Devices the input layer reads (the SDL ones unless a test sets others);
// set before InputStartup. Null restores the SDL devices.
void SetInputDevice(Platform::cInputDevice* device);
Platform::cInputDevice& GetInputDevice();

int CreateDirectInput();
void ReleaseDirectInput();
int CreateKeyboard();
int RecreateKeyboard();
void ReleaseKeyboard();
int CreateMouse();
void ReleaseMouse();

void KeyboardRead();
void MouseRead();

// Fills a key state from the last keyboard read; returns whether it was valid.
int KeyboardToKeyState(cKeyState& keyState);
int MouseToState(cMouseState& mouseState);
int IsMouseValid();
// Window activity as the input devices last saw it.
int IsInputWindowActive();

void SetKeyRepeat(int delay, int interval);

constexpr std::size_t kKeyNameSize = 128;
// Writes the layout's name of a key into a 128-byte buffer; writes nothing
// for a key without a name.
void GetKeyDisplayName(int code, char* out);
int IsJapaneseLayout();
int KeyGlyphCode(int code);
int KeyGlyphCodeOfChar(int ch);

} // namespace Hw
