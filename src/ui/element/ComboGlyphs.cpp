/*
 * Draws a combo code as button glyphs by splitting it into a key and an alternate flag, finding a
 * list entry for each row and writing its cells into the element's parts. FindEntry tries the
 * alternate list first and falls back to the main one. Draw shows the table's cells as they are,
 * while DrawForDevice swaps some of them for the current input device. What was last drawn is
 * remembered nowhere here; only the device is noted, on the element.
 */
#include "ui/element/ComboGlyphs.h"

#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudWork.h"

#include <numbers>

namespace ComboGlyphs {

namespace {

constexpr ComboGlyphEntry kListA[] = {
    {0, {2, 0xff}}, {4, {2, 2, 0xff}}, {8, {2, 2, 2, 0xff}}, {12, {2, 2, 2, 2, 0xff}},
    {16, {2, 2, 2, 2, 2, 0xff}}, {20, {2, 2, 2, 2, 2, 2, 0xff}}, {24, {1, 2, 0xff}}, {28, {1, 1, 2, 0xff}},
    {32, {1, 1, 1, 2, 0xff}}, {36, {2, 1, 2, 0xff}}, {40, {2, 2, 1, 2, 0xff}}, {44, {2, 2, 1, 1, 2, 0xff}},
    {48, {2, 2, 2, 1, 2, 0xff}}, {52, {2, 2, 2, 1, 1, 2, 0xff}}, {56, {2, 2, 10, 2, 2, 0xff}},
    {60, {2, 2, 10, 2, 2, 2, 0xff}}, {1, {10, 2, 0xff}}, {5, {2, 10, 2, 0xff}}, {9, {2, 2, 10, 2, 0xff}},
    {13, {2, 2, 2, 10, 2, 0xff}}, {17, {2, 2, 2, 2, 10, 2, 0xff}}, {21, {2, 2, 2, 2, 2, 10, 2, 0xff}},
    {25, {1, 10, 2, 0xff}}, {29, {1, 1, 10, 2, 0xff}}, {33, {1, 1, 1, 10, 2, 0xff}}, {37, {2, 1, 10, 2, 0xff}},
    {41, {2, 2, 1, 10, 2, 0xff}}, {45, {2, 2, 1, 1, 10, 2, 0xff}}, {49, {2, 2, 2, 1, 10, 2, 0xff}},
    {53, {2, 2, 2, 1, 1, 10, 2, 0xff}}, {57, {2, 2, 10, 2, 10, 2, 0xff}}, {61, {2, 2, 10, 2, 2, 10, 2, 0xff}},
    {2, {1, 0xff}}, {6, {2, 1, 0xff}}, {10, {2, 2, 1, 0xff}}, {14, {2, 2, 2, 1, 0xff}},
    {18, {2, 2, 2, 2, 1, 0xff}}, {22, {2, 2, 2, 2, 2, 1, 0xff}}, {26, {1, 1, 0xff}}, {30, {1, 1, 1, 0xff}},
    {34, {1, 1, 1, 1, 0xff}}, {38, {2, 1, 1, 0xff}}, {42, {2, 2, 1, 1, 0xff}}, {46, {2, 2, 1, 1, 1, 0xff}},
    {50, {2, 2, 2, 1, 1, 0xff}}, {54, {2, 2, 2, 1, 1, 1, 0xff}}, {58, {2, 2, 10, 2, 1, 0xff}},
    {62, {2, 2, 10, 2, 2, 1, 0xff}}, {3, {10, 1, 0xff}}, {7, {2, 10, 1, 0xff}}, {11, {2, 2, 10, 1, 0xff}},
    {15, {2, 2, 2, 10, 1, 0xff}}, {19, {2, 2, 2, 2, 10, 1, 0xff}}, {23, {2, 2, 2, 2, 2, 10, 1, 0xff}},
    {27, {1, 10, 1, 0xff}}, {31, {1, 1, 10, 1, 0xff}}, {35, {1, 1, 1, 10, 1, 0xff}}, {39, {2, 1, 10, 1, 0xff}},
    {43, {2, 2, 1, 10, 1, 0xff}}, {47, {2, 2, 1, 1, 10, 1, 0xff}}, {51, {2, 2, 2, 1, 10, 1, 0xff}},
    {55, {2, 2, 2, 1, 1, 10, 1, 0xff}}, {59, {2, 2, 10, 2, 10, 1, 0xff}}, {63, {2, 2, 10, 2, 2, 10, 1, 0xff}},
    {-1, {0xff}},
};
constexpr ComboGlyphEntry kListB[] = {
    {0, {0x80, 0x80, 2, 0xff}}, {1, {0x80, 0x80, 1, 0xff}}, {2, {0x81, 0x80, 2, 0xff}},
    {3, {0x81, 0x80, 1, 0xff}}, {4, {9, 2, 0xff}}, {5, {9, 1, 0xff}}, {6, {2, 2, 2, 1, 1, 2, 0xff}},
    {7, {3, 2, 0xff}}, {8, {3, 1, 0xff}}, {9, {1, 0xff}}, {10, {7, 4, 2, 0xff}}, {11, {7, 4, 1, 0xff}},
    {12, {7, 4, 0xff}}, {13, {6, 0x81, 2, 0xff}}, {14, {6, 0x81, 1, 0xff}}, {15, {2, 4, 0xff}},
    {16, {1, 4, 0xff}}, {17, {2, 4, 0x81, 0xff}}, {18, {2, 4, 0x80, 0xff}}, {25, {6, 4, 10, 10, 10, 2, 0xff}},
    {-1, {0xff}},
};
constexpr ComboGlyphEntry kListC[] = {
    {0, {6, 0x80, 2, 0xff}}, {1, {6, 0x80, 1, 0xff}}, {-1, {0xff}},
};
// Key 1 is the only special move with an alternate entry of its own; other keys fall back to the
// main list.
constexpr ComboGlyphEntry kListD[] = {
    {1, {0x80, 1, 0xff}}, {-1, {0xff}},
};

// (ordinary, special) x (alternate, main) x row.
constexpr const ComboGlyphEntry* kLists[8] = {kListA, nullptr, kListA, nullptr, kListD, nullptr, kListB, kListC};

struct cArrow {
    float y, z;
};
constexpr float kPi = std::numbers::pi_v<float>;
// Indexed by glyph minus 0x80: 0x81 is cell 5 after half a turn about y, 0x82 after a quarter turn
// about z, 0x83 after both.
constexpr cArrow kArrows[4] = {{0.0f, 0.0f}, {kPi, 0.0f}, {0.0f, kPi / 2}, {kPi, kPi / 2}};

bool IsSpecial(int code)
{
    return code >= kSpecialBase;
}

const ComboGlyphEntry* ListOf(int code, int main, int row)
{
    if (code == kNoGlyphCode || row < 0 || row >= kRows)
        return nullptr;
    return kLists[(IsSpecial(code) ? 4 : 0) + (main != 0 ? 2 : 0) + row];
}

const ComboGlyphEntry* Search(const ComboGlyphEntry* list, int key)
{
    // The end mark is tested before the key, so a search for -1 finds nothing. A null list is
    // simply empty.
    for (; list != nullptr && list->key != -1; ++list)
        if (list->key == key)
            return list;
    return nullptr;
}

void DrawRows(cHudWork* element, int code, int device)
{
    if (element == nullptr)
        return;
    const int alternate = IsAlternate(code);
    for (int row = 0; row < kRows; ++row) {
        const ComboGlyphEntry* entry = FindEntry(code, row);
        // Drawing stops here and leaves the parts of this row untouched. Ordinary codes always
        // stop at row 1, since their lists for it are null.
        if (entry == nullptr)
            return;
        bool ended = false;
        int next = 0;
        for (int i = 0; i < kPartsPerRow; ++i) {
            const int part = GlyphPart(row, i);
            // A missing part uses up no glyph, so the sequence continues in the next part that
            // exists.
            if (element->HasPart(part) == 0)
                continue;
            const std::uint8_t glyph = next < static_cast<int>(sizeof entry->glyphs) ? entry->glyphs[next] : kEnd;
            if (ended || glyph == kEnd) {
                // Once the end is reached, the remaining parts of the row are hidden, which clears
                // what a longer sequence left there.
                ended = true;
                element->SetPartVisible(part, 0, 0);
                continue;
            }
            // The first part shows cell 11 and next stays put, moving the sequence one part on.
            // Code 70 has key 6 and is alternate, so parts 11-13 show 11, 2 and 1.
            if (alternate != 0 && i == 0) {
                element->SetPartVisible(part, 1, 0);
                element->SetPartPattern(part, kPattern, kAltCell, 1, 0);
                continue;
            }
            element->ResetPartRotation(part);
            // Starting from the base rotation turns a part that showed an arrow before back to
            // upright for a plain glyph.
            D3DXVECTOR4 rotation = element->GetPartBaseRotation(part);
            int cell = glyph;
            if (glyph >= kArrowFirst && glyph <= kArrowLast) {
                rotation.y = kArrows[glyph - kArrowFirst].y;
                rotation.z = kArrows[glyph - kArrowFirst].z;
                cell = kArrowCell;
            }
            element->SetPartRotation(part, rotation);
            element->SetPartVisible(part, 1, 0);
            // Draw passes -1 as the device, which leaves the cell unmapped.
            element->SetPartPattern(part, kPattern, device >= 0 ? DeviceCell(cell, device) : cell, 1, 0);
            ++next;
        }
    }
}

template <typename Fn>
void ForEachGlyphPart(cHudWork* element, Fn fn)
{
    if (element == nullptr)
        return;
    for (int row = 0; row < kRows; ++row)
        for (int i = 0; i < kPartsPerRow; ++i)
            if (element->HasPart(GlyphPart(row, i)) != 0)
                fn(GlyphPart(row, i));
}

} // namespace

const ComboGlyphEntry* const* ComboGlyphLists()
{
    return kLists;
}

int GetEntryKey(int code)
{
    if (!IsSpecial(code))
        return code % 64;
    // Code 5275 is 27 past the base, so its key is 1.
    return (code - kSpecialBase) % kSpecialSpan;
}

int IsAlternate(int code)
{
    if (!IsSpecial(code)) {
        // Rounds down for negative codes too, where plain division would round towards zero: -1
        // gives -1, which is odd, and so counts as alternate.
        const int q = code >= 0 ? code / 64 : -((-code + 63) / 64);
        return (q & 1) != 0 ? 1 : 0;
    }
    const int r = (code - kSpecialBase) % kSpecialSpan;
    // Code 5275 gives 27 / 26 = 1, odd, so it is alternate. Code 5282 also gives 1, but its
    // remainder is 8, so it is not.
    return r != 8 && (((code - kSpecialBase) / kSpecialSpan) & 1) != 0 ? 1 : 0;
}

const ComboGlyphEntry* GetList(int code, int row)
{
    return ListOf(code, 1, row);
}

const ComboGlyphEntry* FindEntry(int code, int row)
{
    if (code == kNoGlyphCode)
        return nullptr;
    const int key = GetEntryKey(code);
    // Special code 5275 finds its alternate entry in row 0; row 1 has no alternate list, so the
    // main entry for key 1 serves there.
    if (IsAlternate(code) != 0)
        if (const ComboGlyphEntry* found = Search(ListOf(code, 0, row), key))
            return found;
    return Search(ListOf(code, 1, row), key);
}

int DeviceCell(int cell, int device)
{
    if (device == 0) {
        switch (cell) {
        case 6:
            return 18;
        case 7:
            return 17;
        case 9:
            return 19;
        default:
            return cell;
        }
    }
    // Any device other than 0 comes here. The lists hold 6, 7 and 9 rather than 17-19, so their
    // cells pass through unchanged; the mapping matters to callers that pass in a keyboard cell.
    switch (cell) {
    case 17:
        return 7;
    case 18:
        return 6;
    case 19:
        return 9;
    default:
        return cell;
    }
}

void SetColor(cHudWork* element, const D3DXVECTOR4& colour)
{
    // Reaches hidden glyph parts as well, so a part shown later already has the colour.
    ForEachGlyphPart(element, [&](int part) { element->SetPartColor(part, colour); });
}

void ResetColor(cHudWork* element)
{
    ForEachGlyphPart(element, [&](int part) { element->ResetPartColor(part); });
}

void Draw(cHudWork* element, int code)
{
    DrawRows(element, code, -1);
}

void DrawForDevice(cHudWork* element, int code, int force)
{
    if (element == nullptr)
        return;
    // Without force, an unchanged device means no redraw, so a new code on the same element needs
    // force. A forced draw does not note the device, so the next unforced call may draw once more.
    if (force == 0) {
        if (element->GetLastInputDevice() == HudInputDevice)
            return;
        element->NoteInputDevice(HudInputDevice);
    }
    DrawRows(element, code, HudInputDevice);
}

} // namespace ComboGlyphs
