/*
 * Loops the command icons of one combo row and pushes the message that describes it. While state
 * is 0, Step looks the row up in the combo layout; after that it counts frames down and has
 * ShowEntry put up the next icon. State 2 means another entry follows, state 1 that the loop goes
 * back to the first. The weapons and row given to Step are taken over only in state 0, so Reset
 * has to come before another combo can show.
 */
#include "ui/element/cHudComboDemo.h"

#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudMessageStack.h"

namespace {

const ComboLayout* gComboDemoLayout = nullptr;

constexpr std::uint32_t kComboNoText = 0x40100000u;
constexpr std::size_t kComboDescriptionByte = 4;

const ComboLayout& DemoLayout()
{
    return gComboDemoLayout != nullptr ? *gComboDemoLayout : HudSystem::GetComboLayout();
}

// Description bases by foot weapon 0, 6 (variant 0), 6 (variant 1), 7, 8.
struct cComboTextRow {
    int hand, handVariant;
    // A zero marks a pair without a text of its own; DescriptionBase turns it into kComboNoText.
    std::uint32_t foot[5];
};
constexpr cComboTextRow kComboTexts[] = {
    {0, 0, {0, 0x40100028u, 0x40100050u, 0x40100078u, 0x401000a1u}},
    {2, 0, {0x401000cau, 0x401000f7u, 0x40100124u, 0x40100151u, 0x4010017fu}},
    {3, 0, {0x401003bbu, 0x401003ddu, 0x401003ffu, 0x40100421u, 0x40100444u}},
    {6, 0, {0x401001adu, 0x401001cdu, 0x401001edu, 0x4010020du, 0x4010022eu}},
    {6, 1, {0x4010024fu, 0x40100277u, 0x4010029fu, 0x401002c7u, 0x401002f0u}},
    {7, 0, {0x40100319u, 0x40100339u, 0x40100359u, 0x40100379u, 0x4010039au}},
    {9, 0, {0x40100467u, 0x40100491u, 0x401004bbu, 0x401004e5u, 0x40100510u}},
};
// Chosen by HudVariant::Get; a value outside 0 to 2 falls back to the first.
constexpr std::uint32_t kComboText0And18[3] = {0x40100554u, 0x40100561u, 0x4010056eu};
constexpr std::uint32_t kComboText18And18 = 0x4010053bu;

int FootColumn(int foot, int footVariant)
{
    switch (foot) {
    case 0: return 0;
    case 6: return footVariant != 0 ? 2 : 1;
    case 7: return 3;
    case 8: return 4;
    default: return -1;
    }
}

int IsPairWithoutWeapons(int hand, int foot)
{
    return hand == 0 && foot == 18 ? 1 : 0;
}

} // namespace

void cHudComboDemo::SetLayout(const ComboLayout* layout)
{
    gComboDemoLayout = layout;
}

// The variants matter only for hand 6 and foot 6: hand 6 gives 874 or 876, foot 6 gives 875 or
// 877. Weapons without a case share 870 (hand) and 871 (foot), the same patterns the fixed sources
// use.
int cHudComboDemo::IconPattern(int source, int h, int f, int hv, int fv)
{
    if (source == 0) {
        switch (h) {
        case 2: return 872;
        case 3: return 873;
        case 6: return hv != 0 ? 876 : 874;
        case 7: return 878;
        case 9: return 880;
        case 18: return 882;
        default: return 870;
        }
    }
    if (source == 1) {
        switch (f) {
        case 6: return fv != 0 ? 877 : 875;
        case 7: return 879;
        case 8: return 881;
        default: return 871;
        }
    }
    return source == 2 ? 870 : 871;
}

std::uint32_t cHudComboDemo::DescriptionBase(int h, int f, int hv, int fv)
{
    if (IsPairWithoutWeapons(h, f) != 0) {
        const int v = HudVariant::Get();
        return kComboText0And18[v >= 0 && v < 3 ? v : 0];
    }
    if (h == 18 && f == 18)
        return kComboText18And18;
    const int column = FootColumn(f, fv);
    // Only hand 6 has a row per variant, so the variant is compared for that hand alone. Hand 6,
    // variant 1 with foot 7 takes column 3 and gives 0x401002c7; a foot without a column gives
    // kComboNoText.
    for (const cComboTextRow& r : kComboTexts)
        if (r.hand == h && (h != 6 || r.handVariant == (hv != 0 ? 1 : 0)))
            return column >= 0 && r.foot[column] != 0 ? r.foot[column] : kComboNoText;
    return kComboNoText;
}

int cHudComboDemo::Start()
{
    if (cHudMenuWork::Start() == 0)
        return 0;
    // badRowLogged is cleared here and not in Reset, so a run of bad rows is logged once per
    // start.
    state = countdown = entry = value = badRowLogged = 0;
    message = 0;
    grid = nullptr;
    player = nullptr;
    SetPartVisible(kPagePart, 0, 1);
    return 1;
}

void cHudComboDemo::OnInputModeChanged(int device)
{
    SetPartVisible(kKeyGlyphPartA, device == 0 ? 1 : 0, 1);
    SetPartVisible(kKeyGlyphPartB, device == 0 ? 1 : 0, 1);
    if (device != 0)
        return;
    // Each key glyph part is as wide as the glyph of its action's key.
    const int parts[2] = {kKeyGlyphPartA, kKeyGlyphPartB}, actions[2] = {kKeyActionA, kKeyActionB};
    for (int i = 0; i < 2; ++i) {
        ResetPartScale(parts[i]);
        const KeyGlyphEntry* glyph = HudSystem::GetKeyGlyph(actions[i], 0);
        if (glyph == nullptr)
            continue;
        // The width is worked out from the base scale each time, so repeated device changes do not
        // add up: widthClass 2 gives twice the base width.
        D3DXVECTOR4 scale = GetPartBaseScale(parts[i]);
        scale.x *= static_cast<float>(glyph->widthClass);
        SetPartScale(parts[i], scale);
    }
}

void cHudComboDemo::Reset()
{
    state = countdown = entry = 0;
    grid = nullptr;
    player = nullptr;
    SetPartPattern(kIconPart, kIdlePattern, kIdleCell, 1, 0);
}

void cHudComboDemo::ResetWithValue(int v)
{
    Reset();
    value = v;
}

// Returns 0 and leaves the shown icon, state and countdown as they are when the row has no entry
// k; Step then goes back to entry 0.
int cHudComboDemo::ShowEntry(int k)
{
    int source = 0, icon = 0;
    if (ComboLayout::Cell(grid, row, k, &source, &icon) == 0)
        return 0;
    entry = k;
    int pattern = IconPattern(source, hand, foot, handVariant, footVariant);
    if (k == 0 && IsPairWithoutWeapons(hand, foot) != 0)
        pattern = kPairFirstPattern;
    SetPartPattern(kIconPart, pattern, icon, 1, 0);
    // Looking one entry ahead tells whether this icon is the last, which stays longer and sends
    // the loop back to the start.
    if (ComboLayout::Cell(grid, row, k + 1, nullptr, nullptr) != 0) {
        countdown = kIconFrames;
        state = 2;
    } else {
        countdown = kLastIconFrames;
        state = 1;
    }
    return 1;
}

void cHudComboDemo::Step(int h, int f, int hv, int fv, int r)
{
    if (state == 0) {
        hand = h;
        foot = f;
        handVariant = hv;
        footVariant = fv;
        row = r;
        int rows = 0;
        grid = nullptr;
        // state stays 0 when the lookup fails, so the next Step call tries again with its own
        // arguments.
        if (DemoLayout().Lookup(h, f, hv, fv, &grid, &rows) == 0 || r < 0 || r >= rows) {
            grid = nullptr;
            if (badRowLogged == 0)
                HwDebugPrint("[cHudComboDemo] no combo row %d for hand %d foot %d", r, h, f);
            badRowLogged = 1;
            return;
        }
        // Description numbers in the row count from 1. For hand 2, foot 0 and number 3 the message
        // is 0x401000ca + 2 = 0x401000cc.
        const std::int32_t description = static_cast<std::int32_t>(
            ByteLoad::LE32(grid + static_cast<std::size_t>(r) * ComboLayout::kRowSize + kComboDescriptionByte));
        message = DescriptionBase(h, f, hv, fv) + static_cast<std::uint32_t>(description - 1);
        player = cHudMessageStack::Push(message, IsPairWithoutWeapons(h, f) != 0 ? kPairPlacement : kPlacement);
        OnInputModeChanged(HudInputDevice);
        // With countdown 0 and state 1, the next call drops below zero and shows entry 0 without a
        // wait.
        countdown = 0;
        state = 1;
    } else if (grid != nullptr && --countdown < 0) {
        if (state == 1)
            ShowEntry(0);
        else if (ShowEntry(entry + 1) == 0)
            ShowEntry(0);
    }
    // The text players show one page: the page indicator stays hidden.
    SetPartVisible(kPagePart, 0, 1);
}
