#pragma once
// The demo game folder's cut-scene: numbered event 1 ("data/event/ev01.dat"),
// a 60-frames-a-second event with the end element, three cuts on the game
// camera's lane (fixed points for 60 frames, a camera motion of 120 keys
// blended in over 30 frames with ease 3 at 10, the default game camera for
// 60), and two actors, the player (0x10000, 0) and the accessory display
// it0360, each with a motion of its cut's length in every cut.

#include "fixtures/ByteWriter.h"
#include "fixtures/EventWriter.h"

namespace demodata {

inline constexpr char kDemoEventPath[] = "data/event/ev01.dat";
inline constexpr int kDemoEvent = 1;
inline constexpr std::int32_t kDemoPropId = 0x90360;
// The cuts' lengths in frames.
inline constexpr int kDemoEventCuts[3] = {60, 120, 60};

fixtures::EventSpec DemoEventSpec();
fixtures::Bytes DemoEvent();

} // namespace demodata
