#pragma once
// The demo game folder's cut-scene: numbered event 1 ("data/event/ev01.dat"),
// a 60-frames-a-second event with the end element, three cuts on the game
// camera's lane (fixed points for 60 frames, a camera motion of 120 keys
// blended in over 30 frames with ease 3 at 10, the default game camera for
// 60), and two actors, the player (0x10000, 0) and the accessory display
// it0360, each with a motion of its cut's length in every cut. Room 0x12c
// plays it: its pack's event triggers ("eva") start event 1 as the walk
// crosses x 60-62 and soft event 0 of its "sev" (one 60-frame cut of fixed
// points) at x 70-72.

#include "fixtures/ByteWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EventWriter.h"

#include <vector>

namespace demodata {

inline constexpr char kDemoEventPath[] = "data/event/ev01.dat";
inline constexpr int kDemoEvent = 1;
inline constexpr std::int32_t kDemoPropId = 0x90360;
// The cuts' lengths in frames.
inline constexpr int kDemoEventCuts[3] = {60, 120, 60};

inline constexpr int kDemoEventRoom = 0x12c;
inline constexpr float kDemoEventFrom = 60.0f, kDemoEventTo = 62.0f;
inline constexpr float kDemoSoftEventFrom = 70.0f, kDemoSoftEventTo = 72.0f;
inline constexpr int kDemoSoftEvent = 0;
inline constexpr int kDemoSoftEventFrames = 60;
// Cut 0's fixed points: the eye and the target.
inline constexpr float kDemoEventEye[3] = {0.0f, 3.0f, -8.0f};
inline constexpr float kDemoEventTarget[3] = {0.0f, 1.0f, 0.0f};

fixtures::EventSpec DemoEventSpec();
fixtures::Bytes DemoEvent();
// The eye of cut 1's camera motion at a frame.
fixtures::EventCameraKey DemoEventKey(int frame);
fixtures::Bytes DemoSoftEvent();
fixtures::Bytes DemoSoftEvents();
fixtures::Bytes DemoEventTriggers();
// The members room 0x12c's pack gains ("eva", "sev"); none for other rooms.
std::vector<fixtures::DatMember> DemoEventRoomMembers(int room);

} // namespace demodata
