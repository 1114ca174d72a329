#pragma once
// What the demo event brings besides its camera and actors: a fade in from
// black over cut 0's first 30 frames and out to black over cut 2's last 30,
// its own light block (one warm point light by the display prop, one set a
// cut), an EF2 bank whose effect 1 the effect unit plays as cut 1 starts,
// cue 0 of its own cue table ("ev01", a PCM test wave) at the start of cut
// 1 on both sound tracks, and a 30-frame rumble of the pad there.

#include "fixtures/EventWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kDemoFadeFrames = 30;
inline constexpr int kDemoEventCue = 0;
inline constexpr int kDemoRumbleFrames = 30;
inline constexpr float kDemoRumbleStrength = 0.6f;
// The light by the prop.
inline constexpr float kDemoEventLight[3] = {64.0f, 2.5f, 3.0f};

// The fade, sound-effect (both), and vibration tracks.
std::vector<fixtures::EventTrackSpec> DemoEventMediaTracks();
// The light block, the effect bank and both cue tables.
std::vector<fixtures::EventExtraSpec> DemoEventMediaExtras();

} // namespace demodata
