/*
 * Lays out a row of button pictures and labels for the current guide type and input device. The
 * tables give each type its labels and records; SlotRecord picks the picture for a slot, and
 * OnInputModeChanged places the shown slots from right to left. Update runs that layout when
 * refreshRequest is set, so a change of guideType shows only after a new request or a device
 * change.
 */
#include "ui/element/cHudButtonGuide.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudMenuInput.h"

namespace {

// Bit 30 of the bit set at word 14 stops the input-mode layouts.
constexpr int kUiOffBit = 30;

struct cGuideLabel {
    int part, pattern, cell, apply;
};
// A record: a pad picture (pattern, cell) and the keyboard's game button
// (-1: the fixed picture below).
struct cGuideRecord {
    int pattern, cell, button;
};
// labels and records say how many entries of the arrays are in use; the remaining entries are zero
// and are not read.
struct cGuideType {
    int labels;
    cGuideLabel label[3];
    int hide200, show31;
    int records;
    cGuideRecord record[4];
};

constexpr int kFixedPattern = 91, kFixedCell = 5;

constexpr cGuideType kGuideTypes[cHudButtonGuide::kTypes] = {
    {1, {{21, 18, 0, 1}}, 1, 0, 1, {{1, 3, 26}}},
    {1, {{21, 18, 1, 1}}, 1, 0, 1, {{1, 1, 27}}},
    {1, {{21, 18, 6, 1}}, 1, 0, 1, {{1, 3, 26}}},
    {1, {{21, 18, 4, 1}}, 1, 0, 1, {{1, 3, 26}}},
    {2, {{11, 18, 0, 1}, {21, 18, 1, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {2, {{11, 18, 0, 1}, {21, 18, 2, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {2, {{11, 18, 3, 1}, {21, 18, 2, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {2, {{11, 18, 5, 1}, {21, 18, 1, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {3, {{11, 18, 0, 1}, {21, 18, 1, 1}, {31, 308, 3, 1}}, 0, 0, 3, {{1, 1, 27}, {1, 3, 26}, {1, 12, -1}}},
    {3, {{11, 308, 0, 1}, {21, 18, 1, 1}, {31, 18, 5, 1}}, 0, 0, 3, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}}},
    {3, {{11, 308, 2, 1}, {21, 18, 1, 1}, {31, 18, 5, 1}}, 0, 0, 3, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}}},
    {2, {{11, 308, 9, 1}, {21, 18, 1, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {3, {{11, 308, 7, 1}, {21, 18, 1, 1}, {31, 308, 8, 1}}, 0, 0, 3, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}}},
    {2, {{11, 46, 4, 0}, {21, 46, 17, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {2, {{11, 46, 4, 0}, {21, 46, 0, 0}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {3, {{11, 18, 0, 1}, {21, 18, 1, 1}, {31, 18, 5, 1}}, 0, 0, 3, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}}},
    {3, {{11, 18, 0, 1}, {21, 18, 2, 1}, {31, 345, 22, 1}}, 0, 1, 3, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}}},
    {2, {{11, 18, 0, 1}, {21, 18, 6, 1}}, 0, 0, 2, {{1, 1, 27}, {1, 3, 26}}},
    {3, {{11, 345, 85, 1}, {21, 18, 1, 1}, {31, 345, 87, 1}}, 0, 0, 4,
     {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}, {1, 12, 58}}},
    {3, {{11, 18, 0, 1}, {21, 18, 2, 1}, {31, 18, 9, 1}}, 0, 0, 4, {{1, 1, 27}, {1, 3, 26}, {1, 2, 28}, {1, 5, 29}}},
};

// The slots in the order of the records: icon, frame and label parts.
struct cGuideSlot {
    int icon, frame, label;
};
// A type has room for four records, so the fifth slot has none and its frame is hidden at each
// layout.
constexpr cGuideSlot kGuideSlots[cHudButtonGuide::kSlots] = {
    {20, 100, 21}, {10, 101, 11}, {30, 102, 31}, {40, 103, 41}, {50, 104, 51}};

constexpr float kFrameShare = 0.9f, kIconShift = 1.666f, kIconShare = 0.6f;

} // namespace

int cHudButtonGuide::Start()
{
    cHudBasicWork::Start();
    // With -1 the layout returns early, so the type has to be set before the first Update uses up
    // the request below.
    guideType = -1;
    refreshRequest = 1;
    return 1;
}

void cHudButtonGuide::Update()
{
    cHudBasicWork::Update();
    if (refreshRequest != 0) {
        refreshRequest = 0;
        OnInputModeChanged(HudInputDevice);
    }
}

// Gives 1 only when both pattern and cell are non-zero, so a game button without a key glyph hides
// its slot. For type 8, slot 2, the pad gets (1, 12), while the keyboard gets the fixed (91, 5)
// because the button is -1.
int cHudButtonGuide::SlotRecord(int type, int slot, int pad, int* pattern, int* cell)
{
    *pattern = *cell = 0;
    if (type < 0 || type >= kTypes || slot < 0 || slot >= kGuideTypes[type].records)
        return 0;
    const cGuideRecord& r = kGuideTypes[type].record[slot];
    if (pad != 0 || r.button < 0) {
        *pattern = pad != 0 ? r.pattern : kFixedPattern;
        *cell = pad != 0 ? r.cell : kFixedCell;
    } else {
        cHudKeyGlyph glyph;
        if (FindKeyGlyph(r.button, 0, &glyph) != 0) {
            *pattern = glyph.pattern;
            *cell = glyph.cell;
        }
    }
    return *pattern != 0 && *cell != 0 ? 1 : 0;
}

// Labels and pictures of the guide type, packed from right to left.
void cHudButtonGuide::OnInputModeChanged(int device)
{
    // Noted before the early return, so the device is recorded even when no layout is made.
    NoteInputDevice(device);
    if (GameFlags::TestBitB(kUiOffBit) || guideType < 0 || guideType >= kTypes)
        return;
    const cGuideType& t = kGuideTypes[guideType];
    for (int i = 0; i < t.labels; ++i) {
        const cGuideLabel& l = t.label[i];
        SetPartPattern(l.part, l.pattern, l.cell, l.apply, 0);
    }
    if (t.hide200 != 0)
        SetPartVisible(200, 0, 1);
    if (t.show31 != 0)
        SetPartVisible(31, 1, 1);
    const int pad = device == 1 ? 1 : 0;
    float offset = 0.0f;
    for (int s = 0; s < kSlots; ++s) {
        const cGuideSlot& slot = kGuideSlots[s];
        int pattern = 0, cell = 0;
        const int shown = SlotRecord(guideType, s, pad, &pattern, &cell);
        SetPartVisible(slot.frame, shown, 1);
        // Skipped before offset changes, so a hidden slot leaves no gap in the row.
        if (shown == 0)
            continue;
        ResetPartPosition(slot.frame);
        // Starts from the base position, so a second layout does not add its shift to that of the
        // first.
        D3DXVECTOR4 frame = GetPartBasePosition(slot.frame);
        frame.x += kFrameShare * offset;
        SetPartPosition(slot.frame, frame);
        const cGuideRecord& r = t.record[s];
        if (pad == 0 && r.button >= 0) {
            cHudKeyGlyph glyph;
            if (FindKeyGlyph(r.button, 0, &glyph) != 0)
                ShowKeyGlyphScaled(slot.icon, glyph);
        } else {
            // The keyboard branch scales the icon to its glyph, so the pad picture needs the scale
            // reset after a switch of device.
            ResetPartScale(slot.icon);
            SetPartPattern(slot.icon, pattern, cell, 1, 0);
        }
        const float labelScale = GetPartNodeScale(slot.label).x;
        ResetPartPosition(slot.icon);
        D3DXVECTOR4 icon = GetPartBasePosition(slot.icon);
        icon.x -= kIconShift * labelScale;
        SetPartPosition(slot.icon, icon);
        // The icon's scale is read after its picture is set, so the step fits what is shown. With
        // a label scale of 2, an icon scale of 1 and 0.5 for part 3, offset falls by 2 + 0.6 + 0.5
        // = 3.1, and the next frame moves by 0.9 * -3.1 = -2.79.
        offset -= labelScale + kIconShare * GetPartNodeScale(slot.icon).x + GetPartNodeScale(3).x;
    }
}
