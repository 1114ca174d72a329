#pragma once
// The demo game folder's second cut-scene, numbered event 2
// ("data/event/ev02.dat"): two cuts of fixed points of 30 frames each, and
// a function record of type 12 at the last frame of cut 0 that holds the
// event until a decide or back press before its last cut.

#include "demodata/DemoRooms.h"
#include "fixtures/EventWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kDemoSecondEventPath[] = "data/event/ev02.dat";
inline constexpr int kDemoSecondEvent = 2;
inline constexpr int kDemoSecondEventCuts[2] = {30, 30};
inline constexpr int kDemoWaitFrame = 29;

fixtures::EventSpec DemoSecondEventSpec();
std::vector<cGameFile> DemoSecondEventFiles();

} // namespace demodata
