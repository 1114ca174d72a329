#pragma once
// The ambient birds' demo: room 0x2b0 ("data/st2/r2b0.dat", the battle
// room's floor) with kBirdCount et0100 birds perched on the floor ahead of
// the player's start, on its run line, and one et0110 ground creature
// beside it, and one et0106 that comes back to its perch; the birds' pack
// "data/et/et0100.dat" (a box body, the folded wings of mesh 1, the spread
// ones of mesh 2, in yellow), their motions' pack "data/et/et0105.dat"
// (perch, perch again, take-off and flight, the last two with their
// sequences), the et0106's "data/et/et0106.dat" (the same in cyan, with its
// landing and an effect bank), the creature's "data/et/et0110.dat";
// "demo-birds-settings.txt" runs the player at the birds and back away.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <vector>

namespace demodata {

inline constexpr int kBirdRoom = 0x2b0;
inline constexpr char kBirdRoomPath[] = "data/st2/r2b0.dat";
inline constexpr char kBirdSettingsName[] = "demo-birds-settings.txt";
inline constexpr int kBirdCount = 3;
// The perches (x, z) on the floor ahead of the start, and the creature's.
inline constexpr float kBirdPerches[kBirdCount][2] = {{2.5f, 5.0f}, {3.2f, 5.8f}, {2.0f, 6.5f}};
inline constexpr float kBirdCreatureAt[2] = {-6.0f, 12.0f};
inline constexpr float kReturningBirdAt[2] = {-2.5f, 6.0f};
inline constexpr std::uint32_t kBirdArgb = 0xFFF0D020u, kReturningBirdArgb = 0xFF20D0F0u;
// The pad runs the player straight ahead from frame kBirdRunFrom (after
// the GL test's first picture) for kBirdRunFrames frames: its footsteps'
// markers startle the birds it runs up to. From kBirdBackFrom it runs back
// for kBirdBackFrames frames, far enough from the et0106's perch for it to
// come back once its time away is over.
inline constexpr int kBirdRunFrom = 120, kBirdRunFrames = 25;
inline constexpr int kBirdBackFrom = 300, kBirdBackFrames = 80;
inline constexpr int kBirdTakeOffFrames = 20, kBirdFlightFrames = 30, kBirdPerchFrames = 40;

fixtures::Bytes BirdPack(std::uint32_t argb = kBirdArgb);
fixtures::Bytes BirdMotionPack();
fixtures::Bytes BirdCreaturePack();
fixtures::Bytes ReturningBirdPack();
std::vector<cGameFile> DemoBirdFiles();

} // namespace demodata
