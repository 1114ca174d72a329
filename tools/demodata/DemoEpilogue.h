#pragma once
// The demo's epilogue layouts ("[DEV_EPILOGUE] 1"): "chapter800.idd" with
// the presentation's elements, its stage scenes 21 and 24 holding
// thumbnail parts 101..125 that drift from the left edge to the right
// over 2300 frames (patterns 660..663: 22 cells of our own coloured
// panels), and the small chapter files the presentation waits for.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

inline constexpr int kEpilogueDriftFrames = 2300;

std::vector<cGameFile> DemoEpilogueFiles();

} // namespace demodata
