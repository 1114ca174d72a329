#pragma once
// Key numbering shared by the key state, the key bindings and the key names,
// and the table that ties each key to its scan code and virtual-key code.

#include <cstdint>

// Codes 0..203 are bits of the key state; printable keys use their ASCII value.
enum KeyCode : std::int32_t {
    kKeyBackspace = 8,
    kKeyTab = 9,
    kKeyEnter = 10,
    kKeySpace = 32,
    kKeyApostrophe = 39,
    kKeyComma = 44,
    kKeyMinus = 45,
    kKeyPeriod = 46,
    kKeySlash = 47,
    kKey0 = 48,
    kKey1 = 49,
    kKey2 = 50,
    kKey3 = 51,
    kKey9 = 57,
    kKeyColon = 58,
    kKeySemicolon = 59,
    kKeyEquals = 61,
    kKeyAt = 64,
    kKeyA = 65,
    kKeyD = 68,
    kKeyE = 69,
    kKeyF = 70,
    kKeyN = 78,
    kKeyQ = 81,
    kKeyR = 82,
    kKeyS = 83,
    kKeyW = 87,
    kKeyZ = 90,
    kKeyLeftBracket = 91,
    kKeyBackslash = 92,
    kKeyRightBracket = 93,
    kKeyCircumflex = 94,
    kKeyGrave = 96,
    kKeyF1 = 128,
    kKeyF8 = 135,
    kKeyF12 = 139,
    kKeyDown = 140,
    kKeyLeft = 141,
    kKeyRight = 142,
    kKeyUp = 143,
    kKeyCapsLock = 144,
    kKeyEscape = 145,
    kKeyInsert = 146,
    kKeyDelete = 147,
    kKeyHome = 148,
    kKeyEnd = 149,
    kKeyPageUp = 150,
    kKeyPageDown = 151,
    kKeyPrintScreen = 152,
    kKeyScrollLock = 153,
    kKeyPause = 154,
    kKeyLeftCtrl = 155,
    kKeyRightCtrl = 156,
    kKeyLeftAlt = 157,
    kKeyRightAlt = 158,
    kKeyLeftShift = 159,
    kKeyRightShift = 160,
    kKeyLeftWindows = 161,
    kKeyRightWindows = 162,
    kKeyApplications = 163,
    kKeyOem102 = 164,
    kKeyNumLock = 165,
    kKeyPad0 = 166,
    kKeyPad2 = 168,
    kKeyPad4 = 170,
    kKeyPad6 = 172,
    kKeyPad8 = 174,
    kKeyPad9 = 175,
    kKeyPadPlus = 176,
    kKeyPadMinus = 177,
    kKeyPadPeriod = 178,
    kKeyPadSlash = 179,
    kKeyPadStar = 180,
    kKeyPadEnter = 181,
    kKeyPadEquals = 182,
    kKeyMouse1 = 183,
    kKeyMouse2 = 184,
    kKeyMouse3 = 185,
    kKeyMouse4 = 186,
    kKeyMouse5 = 187,
    kKeyMouse8 = 190,
    kKeyWheelUp = 191,
    kKeyWheelDown = 192,
    kKeyExtraLeftOfZ = 202,
    // A binding value that no device sets.
    kKeyUnset = 203,
    kKeyNone = 205,
};

namespace Hw {

// Number of key codes that are key-state bits.
constexpr int kKeyCodeCount = 204;

struct cKeyTableRow {
    std::uint32_t code;
    std::uint32_t scan;
    std::uint32_t virtualKey;
};

// 204 rows; the used rows come first, the rest are zero.
extern const cKeyTableRow KeyTable[kKeyCodeCount];

constexpr int kKeyGlyphCount = 128;
// Index below kKeyGlyphSpecialCount: glyph code kKeyGlyphBase + index.
constexpr int kKeyGlyphSpecialCount = 78;
constexpr int kKeyGlyphBase = 206;
extern const std::int32_t KeyGlyphTable[kKeyGlyphCount];

// The row of a key code, or null.
const cKeyTableRow* FindKeyRow(int code);

} // namespace Hw
