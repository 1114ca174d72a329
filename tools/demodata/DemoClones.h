#pragma once
// The delayed clones' demo. The costume pack "pl0000.dat" holds the clone
// model "pl0014.wmb" (the player's figure) and "pl0014.wtb" (one cyan no
// other demo model shows); the motion pack holds the accessory release
// 065, whose flag A 6 window releases the accessories.
// "demo-clones-settings.txt": the battle room with the soldiers' strikes
// off, accessory 1 worn, the gauge kept at 300 and a scripted pad: hand and
// foot held together (the release: both clones start), then the stick
// pushed (the clones trail the player 15 and 30 frames behind).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kClonesSettingsName[] = "demo-clones-settings.txt";
inline constexpr std::uint32_t kCloneArgb = 0xff20d0f0u;
inline constexpr int kAccessoryMotionNumber = 0x065;
// The release held from frame kClonesReleaseFrom, the run after it.
inline constexpr int kClonesReleaseFrom = 20, kClonesReleaseFrames = 50;
inline constexpr int kClonesRunFrom = 80, kClonesRunFrames = 200;
inline constexpr std::uint32_t kClonesReleaseBits = 0xa0;

std::vector<fixtures::DatMember> CloneModelMembers();
// The settings text; without the accessory key when `worn` is false.
std::string ClonesSettingsText(bool worn);
std::vector<cGameFile> DemoClonesFiles();

} // namespace demodata
