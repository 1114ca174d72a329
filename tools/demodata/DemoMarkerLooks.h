#pragma once
// The marker-looks folder (demodata --marker-looks <folder>, written over
// a demo folder; scripts/run --demo marker-looks): "core.dat" with the
// ground ring's and the offer markers' looks (kCoreMarkerLooks), and a
// settings file that starts the battle room as --demo battle does. The
// soldiers stand on violet rings, an offer marker is pink. Only this
// folder draws them: in every other the core bank's markers have no look.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr char kMarkerLooksSettingsName[] = "demo-marker-looks-settings.txt";

// "core.dat" with the markers' looks (its path as the demo folder's).
std::vector<cGameFile> MarkerLooksCoreFiles();
std::vector<cGameFile> DemoMarkerLooksFiles();
// The files with their "core.dat" replaced by MarkerLooksCoreFiles'.
void WithMarkerLooks(std::vector<cGameFile>& files);

} // namespace demodata
