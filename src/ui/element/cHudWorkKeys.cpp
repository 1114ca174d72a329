// Key and button glyphs in parts: the glyph of the key bound to a game
// action (alternative 0 falling back to 1), fitted to its cell, stretched
// by its width class or sized from HudKeyGlyphSizeTable.

#include "ui/element/cHudWork.h"

#include "ui/element/HudObjectEdit.h"
#include "ui/layout/cIdWorkBase.h"

namespace {

// Null until SetHudKeyGlyphLookup installs a function. While it is null both finders return 0, and
// the methods that rely on them leave their parts as they are.
HudKeyGlyphLookup gKeyGlyphLookup = nullptr;

struct cGlyphSize {
    float width, height;
};

// Styles without sizes of their own take style 0's.
constexpr cGlyphSize kStyle0[4] = {{95, 95}, {178.8f, 95}, {262.6f, 95}, {124, 165}};
constexpr cGlyphSize kStyle1[4] = {{285, 285}, {447.9f, 285}, {610.7f, 285}, {263.1f, 377}};
constexpr cGlyphSize kStyle12[4] = {{66.1f, 66.1f}, {104.0f, 66.1f}, {141.6f, 66.1f}, {70.0f, 100.4f}};
constexpr cGlyphSize kStyle18[4] = {{265.3f, 265.3f}, {416.9f, 265.3f}, {568.5f, 265.3f}, {263.8f, 378.0f}};
constexpr cGlyphSize kStyle19[4] = {{32, 32}, {60.24f, 32}, {88.47f, 32}, {45.13f, 60}};

// Slots are numbered style * 4 + width class, and classes start at 1. The extra entry makes room
// for the last class of the last style, and entry 0 stays unused.
constexpr int kEntries = HudKeyGlyphSizeTable::kStyles * HudKeyGlyphSizeTable::kWidthClasses + 1;

struct cSizeTable {
    float entries[kEntries][2] = {};
    constexpr cSizeTable()
    {
        for (int style = 0; style < HudKeyGlyphSizeTable::kStyles; ++style) {
            const cGlyphSize* row = style == 1    ? kStyle1
                                    : style == 12 ? kStyle12
                                    : style == 18 ? kStyle18
                                    : style == 19 ? kStyle19
                                                  : kStyle0;
            for (int c = 0; c < HudKeyGlyphSizeTable::kWidthClasses; ++c) {
                // The factor 4 is the row length and must agree with kWidthClasses, here and in
                // Get. Style 1, class 3 (c = 2) lands in entry 7 and holds 610.7 by 285.
                entries[style * 4 + c + 1][0] = row[c].width;
                entries[style * 4 + c + 1][1] = row[c].height;
            }
        }
    }
};

constexpr cSizeTable kSizeTable;


} // namespace

// Returns a pointer to two floats, width then height, inside the constant table, so the caller
// never frees it. A style or class out of range gives null.
const float* HudKeyGlyphSizeTable::Get(int style, int widthClass)
{
    if (style < 0 || style >= kStyles || widthClass < 1 || widthClass > kWidthClasses)
        return nullptr;
    return kSizeTable.entries[style * 4 + widthClass];
}

void SetHudKeyGlyphLookup(HudKeyGlyphLookup lookup)
{
    gKeyGlyphLookup = lookup;
}

// Returns 1 with *out filled by the lookup, or 0 when no binding has a glyph.
int cHudWork::FindKeyGlyph(int action, int alternative, cHudKeyGlyph* out)
{
    if (gKeyGlyphLookup == nullptr || out == nullptr)
        return 0;
    if (gKeyGlyphLookup(action, alternative, out) != 0)
        return 1;
    // Only a request for alternative 0 falls back. A caller that asks for alternative 1 and finds
    // nothing gets 0, not the glyph of alternative 0.
    return alternative == 0 && gKeyGlyphLookup(action, 1, out) != 0 ? 1 : 0;
}

// Asks for exactly the given slot, without FindKeyGlyph's fallback, so the caller can tell an
// unbound slot from a bound one.
int cHudWork::FindKeyGlyphInSlot(int action, int slot, cHudKeyGlyph* out)
{
    if (gKeyGlyphLookup == nullptr || out == nullptr)
        return 0;
    return gKeyGlyphLookup(action, slot, out) != 0 ? 1 : 0;
}

int cHudWork::ShowKeyGlyphScaled(int part, const cHudKeyGlyph& glyph)
{
    cIdWorkBase* o = GetPart(part);
    // Pattern 0 together with cell 0 counts as no glyph. One of them alone being 0 is still
    // accepted.
    if (o == nullptr || (glyph.pattern == 0 && glyph.cell == 0))
        return 0;
    cHudObjectEdit edit("key glyph");
    // The stretch below multiplies the current base scale, so it must start from the file's. With
    // a file width of 40 and class 3 each call gives 120; without the reset a second call would
    // give 360.
    o->ResetScaleFromFile();
    o->SetPattern(static_cast<std::uint16_t>(glyph.pattern));
    o->SetPatternCell(static_cast<std::uint8_t>(glyph.cell));
    o->RefreshTexture();
    const D3DXVECTOR4 s = o->GetBaseScale();
    o->SetBaseScaleXY(s.x * static_cast<float>(glyph.widthClass), s.y);
    return 1;
}

// Decided by the pattern number alone; the glyph's widthClass plays no part.
int cHudWork::IsWideKeyCap(const cHudKeyGlyph& glyph)
{
    return glyph.pattern == 90 || glyph.pattern == 91 || glyph.pattern == 92 || glyph.pattern == 100 ? 1 : 0;
}

void cHudWork::GetKeyGlyphSize(D3DXVECTOR4* out, int style, int widthClass)
{
    const float* size = HudKeyGlyphSizeTable::Get(style, widthClass);
    // Without a table entry *out is left alone, so callers fill it beforehand with the size they
    // want as a fallback.
    if (out != nullptr && size != nullptr)
        *out = D3DXVECTOR4{size[0], size[1], 0.0f, 1.0f};
}

// The glyph's pattern and cell in the object, rebound and fitted to the
// cell (half its width and height).
void cHudWork::ShowKeyGlyph(cIdWorkBase* object, const cHudKeyGlyph& glyph)
{
    object->SetPattern(static_cast<std::uint16_t>(glyph.pattern));
    object->SetPatternCell(static_cast<std::uint8_t>(glyph.cell));
    object->RefreshTexture();
    object->FitScaleToCell(static_cast<std::uint8_t>(glyph.cell), 0, 0, 0.5f, 0.5f);
}

void cHudWork::SetPartKeyCap(int part, int action, int mode, int alternative)
{
    cHudKeyGlyph glyph;
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || FindKeyGlyph(action, alternative, &glyph) == 0)
        return;
    cHudObjectEdit edit("key glyph");
    ShowKeyGlyph(o, glyph);
    // Mode 1 replaces the cell fit from ShowKeyGlyph, for wide caps only, with the file's scale
    // times the width class. Otherwise the fit stands.
    if (IsWideKeyCap(glyph) != 0 && mode == 1) {
        o->ResetScaleFromFile();
        const D3DXVECTOR4 s = o->GetBaseScale();
        o->SetBaseScaleXY(s.x * static_cast<float>(glyph.widthClass), s.y);
    }
}

void cHudWork::SetPartKeyGlyph(int part, int action, int style, int alternative)
{
    cHudKeyGlyph glyph;
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || FindKeyGlyph(action, alternative, &glyph) == 0)
        return;
    cHudObjectEdit edit("key glyph");
    ShowKeyGlyph(o, glyph);
    // Drops the cell fit that ShowKeyGlyph has just made, so that the fallback size is the file's
    // scale and not the fitted one.
    o->ResetScaleFromFile();
    D3DXVECTOR4 size = o->GetBaseScale();
    GetKeyGlyphSize(&size, style, glyph.widthClass);
    o->SetBaseScale(size);
}

// Looks the glyph up first only to choose the part, then hides the other with its children.
// Without a glyph neither part changes, and the chosen part's visibility is not touched here.
void cHudWork::SetKeyCapParts(int widePart, int plainPart, int action, int alternative, int mode)
{
    cHudKeyGlyph glyph;
    if (FindKeyGlyph(action, alternative, &glyph) == 0)
        return;
    if (IsWideKeyCap(glyph) != 0) {
        SetPartVisible(plainPart, 0, 1);
        SetPartKeyCap(widePart, action, mode, alternative);
    } else {
        SetPartVisible(widePart, 0, 1);
        // Mode 0 keeps the plain part at its cell fit, whatever mode the caller gave.
        SetPartKeyCap(plainPart, action, 0, alternative);
    }
}

void cHudWork::SetKeyGlyphParts(int widePart, int plainPart, int action, int style, int alternative)
{
    cHudKeyGlyph glyph;
    if (FindKeyGlyph(action, alternative, &glyph) == 0)
        return;
    const int part = IsWideKeyCap(glyph) != 0 ? widePart : plainPart;
    SetPartVisible(part == widePart ? plainPart : widePart, 0, 1);
    SetPartKeyGlyph(part, action, style, alternative);
}

// Changes the size only; pattern and cell stay. Unlike SetPartKeyGlyph it does not go back to the
// file's scale, so without a table entry the part keeps its present size.
void cHudWork::FitPartToKeyGlyph(int part, int action, int style)
{
    cHudKeyGlyph glyph;
    cIdWorkBase* o = GetPart(part);
    if (o == nullptr || FindKeyGlyph(action, 0, &glyph) == 0)
        return;
    D3DXVECTOR4 size = o->GetBaseScale();
    GetKeyGlyphSize(&size, style, glyph.widthClass);
    cHudObjectEdit edit("key glyph");
    o->SetBaseScale(size);
}
