#pragma once
// What the demo event changes of its scene: a looks track that scrolls the
// display prop's texture (mesh 0's first UV pair) through cut 1, one
// record every 10 frames, and a screen-hide track that hides the pillars
// (piece 1 of the room piece mask) of the rooms the event plays in from the
// start of cut 2: the tour room whose triggers start it and room 0x102,
// where its marks stand when "[DEV_EVENT]" plays it from the first stage's
// start. The mask is emptied when the event ends and the pillars come back
// with the follow camera.

#include "fixtures/EventWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kDemoScrollRecords = 12;
inline constexpr int kDemoScrollFrames = 10;
inline constexpr float kDemoScrollStep = 1.0f / 12.0f;
inline constexpr int kDemoMarksRoom = 0x102;

// The looks and screen-hide tracks.
std::vector<fixtures::EventTrackSpec> DemoEventLooksTracks();

} // namespace demodata
