#pragma once
// The jukebox demo ("[DEV_SCREEN] 60900000"): the timeline "subscr900"
// (a control track and track 1 with the jukebox list 0x60900022 for
// kDemoJukeboxFrames), the layout "subscr900.idd" with the list's frame
// (scene 22: slot parts 10, 2-6 and 20 down the left half), its row (23:
// the root quad 1 and the name point 990 under it), the page arrows (21:
// page marks 10-16 along the top, arrows 100 and 101), the prompt bar (20)
// and the now-playing highlight (24); and "ra30.mes", the jukebox room's
// texts: our own names of the 127 tracks (index 1 on) and a subtitle for
// each (index 0x9e on).

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr int kDemoJukeboxFrames = 108000;
// The first visible row's root quad (centred coordinates, y up) and the
// step down to the next.
inline constexpr float kDemoJukeboxRowX = -260.0f, kDemoJukeboxFirstRowY = 150.0f, kDemoJukeboxRowStep = 76.0f;
inline constexpr float kDemoJukeboxRowWidth = 620.0f, kDemoJukeboxRowHeight = 60.0f;

// The name of running index 0..126.
std::string DemoJukeboxTrackName(int index);
std::vector<fixtures::DatMember> DemoJukeboxTimelines();
std::vector<cGameFile> DemoJukeboxFiles();

} // namespace demodata
