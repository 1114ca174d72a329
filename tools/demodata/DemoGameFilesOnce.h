#pragma once
// The demo game folder's files written once per process: a program that
// starts the game many times (the demo tests) copies them from here.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

// DemoGameFiles() as first written in this process.
const std::vector<cGameFile>& DemoGameFilesOnce();

} // namespace demodata
