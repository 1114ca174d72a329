#pragma once
// The marker-looks folder (demodata --marker-looks <folder>, written over
// a demo folder; scripts/run --demo marker-looks): "core.dat" with the
// ground ring's and the offer markers' looks (kCoreMarkerLooks), and a
// settings file that starts the battle room as --demo battle does and
// holds a room intro from kMarkerLooksIntroFrame ("[DEV_ROOM_INTRO]"): the
// soldiers keep their ground rings only while an intro runs, and the
// battle room has none. The soldiers stand on violet rings, an offer
// marker is pink. Only this folder draws them: in every other the core
// bank's markers have no look.

#include "demodata/DemoRooms.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kMarkerLooksSettingsName[] = "demo-marker-looks-settings.txt";
inline constexpr int kMarkerLooksIntroFrame = 60;
// The lock-on settings of the same folder (scripts/run --demo lock-marker):
// the battle with the lock button held on the scripted pad from
// kLockMarkerHoldFrame on, so the player keeps a soldier locked and its
// et001f shows the blue lock-on marker at the soldier's lock point.
inline constexpr char kLockMarkerSettingsName[] = "demo-lock-marker-settings.txt";
inline constexpr int kLockMarkerHoldFrame = 60;
inline constexpr int kLockMarkerHoldFrames = 1500;

// "core.dat" with the markers' looks (its path as the demo folder's).
std::vector<cGameFile> MarkerLooksCoreFiles();
std::string MarkerLooksSettingsText();
std::string LockMarkerSettingsText();
std::vector<cGameFile> DemoMarkerLooksFiles();
// The files with their "core.dat" replaced by MarkerLooksCoreFiles'.
void WithMarkerLooks(std::vector<cGameFile>& files);

} // namespace demodata
