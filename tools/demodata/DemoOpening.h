#pragma once
// The opening's fixture game folder, written over the demo game folder
// (demodata --opening <folder> after --game): room 0x1a0 ("data/st1/r1a0.dat")
// with the first platform gm01e0 (entry 1) on a flat floor, enemy sets 0 and 1
// of em0000 (scripted spawns only: no arming volumes) and soft events 0 to
// 6, gm01e0's pack (an orange deck, a box on bone 0 16 units square with its
// top at 0.5, its glide "gm01e0_000.mot": 120 frames of root motion, 0.1 a
// frame ahead along z; and the deck's top in collision file 0) and
// event 86 (the demo's cut-scene), whose end leads on to room 0x1b0.
// Soft event 1, which the fall task plays (the platform is placed by then),
// holds the platform
// (placed, entry 1) as its actor and starts its glide at frame 0.

#include "demodata/DemoRooms.h"
#include "fixtures/EtbWriter.h"

#include <vector>

namespace demodata {

inline constexpr int kOpeningRoom = 0x1a0;
inline constexpr char kOpeningRoomPath[] = "data/st1/r1a0.dat";
inline constexpr char kOpeningPlatformPath[] = "data/gm/gm01e0.dat";
inline constexpr char kOpeningFinalEventPath[] = "data/event/ev56.dat";
inline constexpr std::uint32_t kOpeningPlatformId = 0x501e0;
inline constexpr int kOpeningSoftEvents = 7;
inline constexpr int kOpeningSetEnemies = 4;
inline constexpr int kOpeningSetLimit = 2;
inline constexpr int kOpeningPlatformEntry = 1;
inline constexpr int kOpeningPlacedLookup = 1;
inline constexpr int kOpeningGlideEvent = 1;
inline constexpr int kOpeningGlideEventFrames = 2;
inline constexpr int kOpeningGlideFrames = 120;
inline constexpr float kOpeningGlideStep = 0.1f;
inline constexpr float kOpeningDeckHalfSize = 8.0f;
inline constexpr float kOpeningDeckTop = 0.5f;
inline constexpr float kOpeningDeckThickness = 0.5f;
inline constexpr std::uint32_t kOpeningDeckArgb = 0xffe08020;

std::vector<fixtures::EtbSetSpec> OpeningSets();
fixtures::Bytes OpeningRoomPack();
// The room's floor: flat (no mound for the platform to carry the player
// into) inside four walls.
fixtures::Bytes OpeningFloorCollision();
fixtures::Bytes OpeningDeckCollision();
fixtures::Bytes OpeningPlatformMotion();
fixtures::Bytes OpeningPlatformModel();
fixtures::Bytes OpeningGlideEvent();
// The other soft events: one 60-frame cut of fixed points and an actor
// table of no actors, so the player is left to the game (and rides the
// platform).
fixtures::Bytes OpeningSoftEvent();
std::vector<cGameFile> DemoOpeningFiles();

} // namespace demodata
