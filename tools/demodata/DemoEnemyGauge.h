#pragma once
// The demo's enemy health gauges and combo display: small layouts of our
// own over the core layout's bank and patterns (its checker and its digit
// strip). "gauge000.idd" holds the gauge's scenes 10 (frame), 11 (name
// plate), 14 (focus highlight), 20 (shared focus frame with the nodes the
// bar shows: 900, 901, 911, 912, 950), 21 (bar) and 40 (damage pop);
// "cockpit000.idd" the combo display's 202 (entry), 203 (points panel:
// count digits on parts 101-104, multiplier digits 301 and 302), 204 (the
// entries' source nodes 900-905), 205 (tally frame) and 206 (tally burst).
// With them the two layouts the HUD waits for after a loading screen
// ("gauge100.idd", "gauge300.idd", one hidden point each).
// Each file's scenes are added to a spec, so other scenes of the same file
// (the player's gauge, the currency counter) can stand beside them.

#include "demodata/DemoRooms.h"
#include "fixtures/IddWriter.h"

#include <vector>

namespace demodata {

inline constexpr const char* kHudLoadingLayoutPaths[] = {"data/id/jp/gauge100.idd", "data/id/jp/gauge300.idd"};
// The frame's top-left corner and size on screen (y down); a stacked
// gauge stands 30 lower per stack index.
inline constexpr float kEnemyGaugeLeft = 860.0f, kEnemyGaugeTop = 40.0f;
inline constexpr float kEnemyGaugeWidth = 360.0f, kEnemyGaugeHeight = 22.0f;
// The points panel's count digits: their size on screen; the panel's part
// 1 stands where the display puts it ((416, 187) without the banner), the
// four digits to its right.
inline constexpr float kComboPanelX = 416.0f, kComboPanelY = 187.0f;
inline constexpr float kComboDigitWidth = 24.0f, kComboDigitHeight = 32.0f;
inline constexpr float kComboDigitsFromPanel = 20.0f;

void AddDemoEnemyGaugeScenes(fixtures::IddSpec& spec);
void AddDemoComboScenes(fixtures::IddSpec& spec);
// The two layout files with only these scenes.
std::vector<cGameFile> DemoEnemyGaugeFiles();

} // namespace demodata
