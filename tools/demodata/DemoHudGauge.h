#pragma once
// The demo's resident HUD layouts, loaded at start-up: "gauge000.idd" with
// the player gauge's frame (scene 15: the panel, part 1), the orb cap
// (scene 29: the orb rows' anchors, parts 100, 200 and 300, their unit
// rows' ends 101, 201 and 301 with the spacing mark 102, and the caps of
// orbs 0 and 1, parts 10 and 11), its two bars (scene 16: under the root 1
// the track line below, part 2, the lag bar 101 and the front bar 100), the
// colour source (18), the magic orb (27) with its units (25), cap (26) and
// glows (30), the damage chunk (22), the lag overlay (23), the vitality
// extension (17: shown only with a health bonus) and the orb glow (28,
// made hidden); the orb cap's part 900 is the orb blink's unseen node;
// "cockpit000.idd" with the currency counter (scene 0:
// eight digits, parts 101-108 holding cells 201-208, and the mark 3). Every
// quad is a solid tint of the checker's light texel (the gauge gives the
// panel its own colour), so a picture tells the parts apart by colour.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr char kGaugeLayoutPath[] = "data/id/jp/gauge000.idd";
inline constexpr char kCockpitLayoutPath[] = "data/id/jp/cockpit000.idd";

// The bars (centred coordinates, y up): bar 0's centre and size; bar 1
// stands 20 above it (the gauge moves it).
inline constexpr float kGaugeBarX = -440.0f, kGaugeBarY = 300.0f;
inline constexpr float kGaugeBarWidth = 320.0f, kGaugeBarHeight = 12.0f;
// The orbs' centres: the first under the bars, the next ones to its right.
inline constexpr float kGaugeOrbX = -580.0f, kGaugeOrbY = 262.0f, kGaugeOrbStep = 40.0f, kGaugeOrbSide = 28.0f;
// An orb's eight units in a row under it, and the cap over an orb that
// overflows into the next.
inline constexpr float kGaugeUnitDrop = 22.0f, kGaugeUnitStep = 4.0f, kGaugeCapSide = 24.0f;
// The counter's units digit at the top right; the digits to its left.
inline constexpr float kCounterX = 590.0f, kCounterY = 320.0f, kCounterStep = 21.0f;

// Tints (RGB) of the parts. The GL tests look for the effects' hues (one
// channel low, the others high), the costume's orange, greens and magentas:
// the bar, the orbs and the counter are pale (every channel high), the lag
// pieces a dull red.
inline constexpr std::uint32_t kGaugeFrontTint = 0xC0D8F8u, kGaugeLagTint = 0xE04040u, kGaugeTrackTint = 0x203040u,
                               kGaugePanelTint = 0x405070u, kGaugeOrbTint = 0x9080F0u, kCounterTint = 0xF0F0F0u,
                               kGaugeCapTint = 0xF8E8C8u;

std::vector<cGameFile> DemoHudGaugeFiles();

} // namespace demodata
