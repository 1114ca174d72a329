#pragma once
// The escort companion's pack "pl0045.dat" for the demo and the tests: a
// 20-bone body with a box on every fourth bone and every motion her actions
// play, each kEscortMotionFrames long (the idle and the loops loop; the
// walk and run move her forward), the walk, run, stumble and flight with
// their "_0.seq".

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kEscortBones = 20;
inline constexpr int kEscortMotionFrames = 20;
// Her walk and run carry her this far a frame.
inline constexpr float kEscortWalkStep = 0.05f, kEscortRunStep = 0.12f;

// Her texture in the demo: a solid orange nothing else of the demo shows.
fixtures::Bytes EscortPack(std::uint32_t argb = 0);
inline constexpr std::uint32_t kEscortArgb = 0xFFF08010u;

// The escort demo: room 0x1f0 ("data/st1/r1f0.dat"), the battle room's
// floor with the companion placed kEscortAhead units ahead of the player's
// start, her pack at "data/pl/pl0045.dat" in orange, and
// "demo-escort-settings.txt": the stick pushed back from kEscortWalkFrom
// for kEscortWalkFrames frames (the player walks away; she walks, then
// runs after it), then let go (she slows and stops by it).
inline constexpr int kEscortRoom = 0x1f0;
inline constexpr char kEscortRoomPath[] = "data/st1/r1f0.dat";
inline constexpr char kEscortPackPath[] = "data/pl/pl0045.dat";
inline constexpr char kEscortSettingsName[] = "demo-escort-settings.txt";
inline constexpr float kEscortAhead = 4.0f;
inline constexpr int kEscortWalkFrom = 30, kEscortWalkFrames = 90;

std::vector<cGameFile> DemoEscortFiles();

} // namespace demodata
