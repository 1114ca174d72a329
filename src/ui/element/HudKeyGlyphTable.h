#pragma once
// HudKeyGlyphTable: the glyph (texture pattern, cell, width class) of each
// key code, in five tables of 203 entries in the same key order: the
// default table and one each for controller types 3, 4, 5 and 6, which
// differ only in the width class of a few key caps. Pattern 90 holds the
// keyboard key caps, 93 the mouse buttons, 100 the pad buttons, 94 eleven
// further glyphs and 91 the unset binding.

#include "ui/element/cHudWork.h"

#include <cstdint>

// The controller whose glyph widths the key caps follow (0: default).
extern std::int32_t HudControllerType;

// A row of the glyph tables.
struct KeyGlyphEntry {
    std::int32_t keyCode;
    std::uint16_t pattern;
    std::uint8_t cell;
    std::uint8_t widthClass;
};

namespace HudKeyGlyphTable {

constexpr int kEntries = 203;
constexpr int kTables = 5;

// Table 0 the default, 1..4 controller types 3..6; null outside.
const KeyGlyphEntry* Table(int index);
// The table of a controller type (3..6 their own, any other the default).
const KeyGlyphEntry* TableOf(int controllerType);

} // namespace HudKeyGlyphTable

namespace HudSystem {
// First entry of the current controller's table with the key code; null
// when none of its 203 entries matches.
const KeyGlyphEntry* FindKeyGlyph(std::int32_t keyCode);
// The glyph of the key bound to the action in the binding slot; null for
// none.
const KeyGlyphEntry* GetKeyGlyph(int action, int slot);
// The same; slot 0 bound to no key (205) is retried with slot 1.
const KeyGlyphEntry* GetKeyGlyphOrAlt(int action, int slot);
// The keyboard's lookup of the text players' key icons.
inline const KeyGlyphEntry* GetKeyboardGlyph(int action, int slot)
{
    return GetKeyGlyphOrAlt(action, slot);
}
// Hands GetKeyGlyph to the elements' glyph operations.
void InstallKeyGlyphLookup();
} // namespace HudSystem
