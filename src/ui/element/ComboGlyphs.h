#pragma once
// The button sequence of a combo or special move drawn into an element:
// two rows of up to nine glyph parts (11-19 and 21-29), each showing one
// cell of the button-glyph pattern 37, direction arrows made by turning
// cell 5. A combo code below 5248 is an ordinary combo (key code % 64,
// alternate bit 6); from 5248 on a special move (key (code - 5248) % 26,
// alternate bit 0 of (code - 5248) / 26, never for key 8); 5716 draws
// nothing. The functions keep no state.

#include <cstdint>

class cHudWork;
struct D3DXVECTOR4;

struct ComboGlyphEntry {
    std::int32_t key; // -1 ends a list
    std::uint8_t glyphs[12]; // cells, 0x80-0x83 arrows; 0xff ends
};

namespace ComboGlyphs {

constexpr int kPattern = 37;
constexpr int kAltCell = 11, kArrowCell = 5;
constexpr std::uint8_t kEnd = 0xff, kArrowFirst = 0x80, kArrowLast = 0x83;
constexpr int kSpecialBase = 5248, kSpecialSpan = 26, kNoGlyphCode = 5716;
constexpr int kRows = 2, kPartsPerRow = 9;

// Eight lists: (special) x 4 + (main) x 2 + row, null for none.
const ComboGlyphEntry* const* ComboGlyphLists();

int GetEntryKey(int code);
int IsAlternate(int code);
const ComboGlyphEntry* GetList(int code, int row);
const ComboGlyphEntry* FindEntry(int code, int row);
// Part i (0-8) of a row.
constexpr int GlyphPart(int row, int i) { return 11 + 10 * row + i; }
// The cell drawn for a table cell with the input device (0 keyboard, 1 pad).
int DeviceCell(int cell, int device);

void SetColor(cHudWork* element, const D3DXVECTOR4& colour);
void ResetColor(cHudWork* element);
void Draw(cHudWork* element, int code);
void DrawForDevice(cHudWork* element, int code, int force);

} // namespace ComboGlyphs
