// The button guide's layout: icons, and with pad glyphs forced the frames
// and labels of each guide type, packed from right to left.

#include "ui/element/HudFacade.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/cHudButtonGuide.h"

namespace {

// The three part numbers that make up one guide entry. The table order is the packing order,
// starting at the right.
struct cGuideEntry {
    int frame, icon, label;
};
constexpr cGuideEntry kGuideEntries[5] = {{100, 20, 21}, {101, 10, 11}, {102, 30, 31}, {103, 40, 41}, {104, 50, 51}};

struct cGuideSetting {
    int part, pattern, cell;
};

struct cGuideType {
    int lastFrame; // frames 100..lastFrame shown
    int settingCount;
    cGuideSetting settings[5];
};

// Indexed by guide type, 0 to 19, so the row order matters. Type 8, for example, shows frames 100
// to 102 and sets four parts; settingCount keeps the loop off the zeroed settings at the end of
// shorter rows.
constexpr cGuideType kGuideTypes[20] = {
    {100, 2, {{21, 18, 0}, {20, 1, 3}}},
    {100, 1, {{21, 18, 1}}},
    {100, 2, {{21, 18, 6}, {20, 1, 3}}},
    {100, 2, {{21, 18, 4}, {20, 1, 3}}},
    {101, 2, {{11, 18, 0}, {21, 18, 1}}},
    {101, 2, {{11, 18, 0}, {21, 18, 2}}},
    {101, 2, {{11, 18, 3}, {21, 18, 2}}},
    {101, 1, {{11, 18, 5}}},
    {102, 4, {{11, 18, 0}, {21, 18, 1}, {30, 1, 12}, {31, 308, 3}}},
    {102, 3, {{11, 308, 0}, {21, 18, 1}, {31, 18, 5}}},
    {102, 3, {{11, 308, 2}, {21, 18, 1}, {31, 18, 5}}},
    {101, 2, {{11, 308, 9}, {21, 18, 1}}},
    {102, 3, {{11, 308, 7}, {21, 18, 1}, {31, 308, 8}}},
    {101, 2, {{11, 46, 4}, {21, 46, 17}}},
    {101, 2, {{11, 46, 4}, {21, 46, 0}}},
    {102, 3, {{11, 18, 0}, {21, 18, 1}, {31, 18, 5}}},
    {102, 3, {{11, 18, 0}, {21, 18, 2}, {31, 345, 22}}},
    {101, 2, {{11, 18, 0}, {21, 18, 6}}},
    {103, 4, {{11, 345, 85}, {21, 18, 1}, {31, 345, 86}, {41, 345, 87}}},
    {104, 5, {{11, 345, 85}, {21, 18, 1}, {31, 345, 86}, {41, 345, 87}, {51, 345, 88}}},
};

// Part 11 of types 13 and 14 and part 21 of type 14 are set unapplied.
bool GuideSettingApplied(int type, int part)
{
    // An unapplied setting is still sent, but with 0 as the fourth argument of SetPartPattern.
    return !((type == 13 || type == 14) && part == 11) && !(type == 14 && part == 21);
}

void ApplyGuideType(cHudWork* guide, int type)
{
    const cGuideType& t = kGuideTypes[type];
    // Only frames 100 to 102 are ever hidden here. For a last frame of 101, 102 is hidden while
    // 103 and 104 keep whatever state they have.
    for (int frame = 100; frame <= 104; ++frame) {
        if (frame <= t.lastFrame)
            guide->SetPartVisible(frame, 1, 1);
        else if (frame <= 102)
            guide->SetPartVisible(frame, 0, 1);
    }
    if (t.lastFrame == 100)
        guide->SetPartVisible(200, 0, 1);
    for (int i = 0; i < t.settingCount; ++i) {
        const cGuideSetting& s = t.settings[i];
        guide->SetPartPattern(s.part, s.pattern, s.cell, GuideSettingApplied(type, s.part) ? 1 : 0, 0);
    }
}

// Walks all five entries, hidden ones too, with a running offset that grows more negative. Base x
// scales serve as widths: label 2, icon 1 and part 3 at 0.5 give 0 - 2 - 0.6 - 0.5 = -3.1, so the
// next frame moves by 0.9 * -3.1 = -2.79.
void PackGuideEntries(cHudWork* guide)
{
    float offset = 0.0f;
    for (const cGuideEntry& e : kGuideEntries) {
        // Positions are built from the base and not from the current place, so packing twice gives
        // the same layout.
        guide->ResetPartPosition(e.frame);
        D3DXVECTOR4 frame = guide->GetPartBasePosition(e.frame);
        frame.x += 0.9f * offset;
        guide->SetPartPosition(e.frame, frame);
        const float labelScale = guide->GetPartBaseScale(e.label).x;
        const float iconScale = guide->GetPartBaseScale(e.icon).x;
        guide->ResetPartPosition(e.icon);
        D3DXVECTOR4 icon = guide->GetPartBasePosition(e.icon);
        icon.x -= 1.666f * labelScale;
        guide->SetPartPosition(e.icon, icon);
        offset = offset - labelScale - 0.6f * iconScale - guide->GetPartBaseScale(3).x;
    }
}

} // namespace

namespace HudSystem {

void LayoutButtonGuide(cHudWork* guide, int type, int priority, float yOffset)
{
    auto* typed = dynamic_cast<cHudButtonGuide*>(guide);
    // Part 1 is moved relative to where it stands, so a repeated call would add yOffset again; a
    // guide that already has this type is left alone. An element of another class has no type to
    // compare and is laid out each time.
    if (guide == nullptr || (typed != nullptr && typed->guideType == type))
        return;
    if (const D3DXVECTOR4* at = guide->GetPartPosition(1)) {
        D3DXVECTOR4 moved = *at;
        moved.y += yOffset;
        guide->SetPartPosition(1, moved);
    }
    // The priority goes to the sub guide if there is one, otherwise to the main guide, which need
    // not be the element passed in.
    if (cHudWork* target = GetSubButtonGuide() != nullptr ? GetSubButtonGuide() : GetButtonGuide())
        target->SetPriority(priority);
    guide->SetPartPattern(10, 1, 3, 1, 0);
    guide->SetPartPattern(20, 1, 1, 1, 0);
    guide->SetPartPattern(30, 1, 2, 1, 0);
    if (!GameFlags::Test(14, HudForcePadGlyphs)) {
        // Stored before the call below, so the guide already has its new type when it is told the
        // input mode.
        if (typed != nullptr)
            typed->guideType = type;
        guide->OnInputModeChanged(HudInputDevice);
        return;
    }
    // A type out of range skips the table but is still packed.
    if (type >= 0 && type <= 19)
        ApplyGuideType(guide, type);
    PackGuideEntries(guide);
}

} // namespace HudSystem
