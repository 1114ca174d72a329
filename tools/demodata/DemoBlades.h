#pragma once
// The summoned blade's members of the player's motion pack: "et0040.wmb"
// (one thin box on bone 0, a steel blue no other demo model shows; the
// blade doubles it to the size of its attack box) and "et0040.wtb".
// "demo-blades-settings.txt": the battle room with the flight form's
// technique, the gauge kept up and a scripted pad: a jump, two evade
// presses at its height (the flight form) and a hand press (the volley:
// its blades gather above the player and fly at the soldiers).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr std::uint32_t kBladeArgb = 0xff6090d0u;

inline constexpr char kBladesSettingsName[] = "demo-blades-settings.txt";

std::vector<fixtures::DatMember> BladeModelMembers();
std::vector<cGameFile> DemoBladesFiles();

} // namespace demodata
