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
inline constexpr char kActButtonLayoutPath[] = "data/id/jp/actbutton000.idd";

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

// The main action button ("actbutton000.idd", scene 100) at the HUD
// manager's anchor: the pad picture (part 12, cyan) and the key glyph
// (part 24, yellow letter texels of key-cap pattern 90, 104 cells).
inline constexpr float kActButtonX = 0.0f, kActButtonY = -156.0f, kActButtonSide = 40.0f;
inline constexpr std::uint16_t kActButtonKeyPattern = 90;
inline constexpr int kActButtonKeyCells = 104;
inline constexpr std::uint32_t kActButtonPadTint = 0x30E0E0u, kActButtonKeyTint = 0xF0E020u;

// The button's charge gauge (scene 19, unseen anchors) with its eight-step
// meter (scene 109: under its root, kChargeMeterRise above the anchor, the
// steps, parts 10-17, a row of green blocks from the left) and the
// meter's flash (scene 111, unseen).
inline constexpr float kChargeMeterRise = 40.0f, kChargeStepStep = 14.0f, kChargeStepWidth = 10.0f,
                       kChargeStepHeight = 8.0f;
inline constexpr std::uint32_t kChargeStepTint = 0x50F050u;

// "scripts/run --demo prompt": the player walks kPromptWalkStep along x a
// frame past the spot of [DEV_PROMPT] (prompt kind 1: button 2, no icon).
inline constexpr char kPromptSettingsName[] = "demo-prompt-settings.txt";
inline constexpr float kPromptWalkStep = 0.02f, kPromptSpotX = 1.5f;
inline constexpr int kPromptKind = 1;
// "scripts/run --demo prompt-hold": the same walk with the key bound to the
// prompt's button (E, game button 2) held from frame kPromptHoldStart of
// play for kPromptHoldFrames frames, then let go.
inline constexpr char kPromptHoldSettingsName[] = "demo-prompt-hold-settings.txt";
inline constexpr int kPromptHoldStart = 20, kPromptHoldFrames = 90, kPromptHoldKey = 69;

std::vector<cGameFile> DemoHudGaugeFiles();

} // namespace demodata
