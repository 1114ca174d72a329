#pragma once
// The boss attack object's demo: its settings file
// ("demo-et0003-settings.txt") starts in the battle room 0x190 and makes
// an et0003 in front of the player every 120 frames ("[DEV_ET0003]"),
// taking the variants in turn: the mortar bomb 8 (with its landing marker
// 9), the beam 49 (an et0001 line), the blast 0, the fire bomb 2 and the
// rising mine 14.
//
// The variants' creators (em0100, em0300, em0400, em0600) are not in the
// room, so the core pack carries stand-ins of their effect banks
// ("em0100.eff", "em0300.eff", "em0400.eff", "em0600.eff"), which the
// developer key registers under their ids while the room plays: every
// effect those variants start runs, and the marker, the mortar bomb and the
// beam have looks (flat billboards) a frame read back shows.

#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEt0003SettingsName[] = "demo-et0003-settings.txt";
inline constexpr int kEt0003DemoVariants[] = {8, 49, 0, 2, 14};

// The beam's look: effect 22 of em0600 on the line's two bones, a red
// billboard every 0.75 units from each end for 3 units toward the other
// (bone 0 at the start faces the far end, bone 1 at the far end faces the
// start).
inline constexpr std::uint32_t kBeamRgb = 0xf01818;
inline constexpr int kBeamEffect = 22;
inline constexpr float kBeamLookStep = 0.75f;
inline constexpr int kBeamLooksAnEnd = 5;
// The mortar bomb (effect 13 of em0300, on the bomb) white, its landing
// marker (15, on the marker) a pink billboard just over the ground.
inline constexpr std::uint32_t kMortarBombRgb = 0xffffff;
inline constexpr std::uint32_t kMortarMarkerRgb = 0xff60a0;
inline constexpr int kMortarBombEffect = 13, kMortarMarkerEffect = 15;

struct cStandInBank {
    const char* member;  // in the core pack
    std::uint32_t owner;
    std::vector<int> effects;
};
// The stand-in banks and the effects each holds: the blast 0 (em0100 21,
// 22), the fire bomb 2 (em0300 8, 9, 22), the mortar bomb 8 and its marker
// (em0300 13, 14, 15), the rising mine 14 (em0400 2, 123, 124) and the
// beam 49 (em0600 22).
std::vector<cStandInBank> Et0003StandInBanks();
// The core pack's members of those banks, with the looks (drawn when
// `shown`, else present but disabled).
std::vector<fixtures::DatMember> Et0003StandInMembers(bool shown = true);

std::string Et0003SettingsText();
std::vector<cGameFile> DemoEt0003Files();

} // namespace demodata
