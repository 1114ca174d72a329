#pragma once
// The pause screen's scenes of "subscr300.idd" (the screen elements
// 0x60300001, with the quit, and 0x60300020, without it: scenes 1 and 20,
// the same parts): under the entries a backdrop, part 999, over
// kDemoPauseBackdrop; entry n's label (its icon part 10 + 10n: "RESUME",
// "OPTIONS", "QUIT", "RESTART", white text on kDemoPauseEntryArgb) over
// DemoPauseEntryRow(n), the size of the item cursor's mark; entry n's row
// part (100 + n), a speck at the label's middle that the item cursor
// stands on. The screen greys the quit's label (part 30) while the quit is
// not allowed. The restricted screen (0x60300030, scene 30) has two
// entries on a shorter backdrop (kDemoPauseRestrictedBackdrop): each a
// group at the origin (icon parts 10 and 40) holding its label ("RESUME",
// "SKIP"; parts 11 and 41) and its row and mark parts (800 and 700, 801 and
// 701: specks at the label's middle) over rows 0 and 1, so that the screen
// that hides the second entry moves the first half a row down, to the
// backdrop's middle. The labels are a fifth texture of the file's bank
// (the core's four first, which the option pages' scenes use), pattern
// kDemoPauseLabelPattern.

#include "demodata/DemoShopScreens.h"
#include "fixtures/IddWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kDemoPauseEntries = 4;
inline constexpr std::uint32_t kDemoPauseScreenScenes[] = {1, 20};
inline constexpr std::uint16_t kDemoPauseLabelPattern = 20;
inline constexpr std::uint32_t kDemoPauseEntryArgb = 0xFF3A2A58u;
// The design's rectangles (1280 x 720, top left origin).
inline constexpr cDemoScreenRect kDemoPauseEntryRow = {512.0f, 236.0f, 768.0f, 276.0f};
inline constexpr float kDemoPauseEntryStep = 72.0f;
inline constexpr cDemoScreenRect kDemoPauseBackdrop = {472.0f, 208.0f, 808.0f, 520.0f};
inline constexpr std::uint32_t kDemoPauseRestrictedScene = 30;
inline constexpr cDemoScreenRect kDemoPauseRestrictedBackdrop = {472.0f, 208.0f, 808.0f, 376.0f};
constexpr cDemoScreenRect DemoPauseEntryRow(int n)
{
    const float dy = kDemoPauseEntryStep * static_cast<float>(n);
    return {kDemoPauseEntryRow.x0, kDemoPauseEntryRow.y0 + dy, kDemoPauseEntryRow.x1, kDemoPauseEntryRow.y1 + dy};
}

// The label texture (the fifth of the bank), its pattern, and the scenes.
fixtures::Bytes DemoPauseLabelTexture();
fixtures::IddPattern DemoPauseLabelCells(int texture);
std::vector<fixtures::IddScene> DemoPauseScreenScenes();

} // namespace demodata
