#pragma once
// The chests' demo: room 0x250 of stage 2 ("data/st2/r250.dat", the
// tumbling box's flat floor with walls round it) with two chests gm0090,
// one just ahead of the player's start, placed with a drop (contents row 4)
// and one to the side, and their pack ("data/gm/gm0090.dat": bone 1 the
// body, bone 2 the lid hinged on the body's back top edge, the meshes
// "gm0090_body", "gm0090_lid" and the lock "gm0090_BREAK", a solid gold
// texture, collision file 0 a box round the body, the effect bank
// "gm0090.eff" with effects 0, 1 and 2, and the cue table "gm0090": cues
// 0-5). Its settings file ("demo-gm0090-settings.txt") starts there with a
// scripted pad that taps the hand button: the strikes shake the chest ahead
// until it breaks open, its lid swings up over 7 frames and its drop comes
// out once ("[gm0090] opened drop 0x90020"). Beside it stands the triggered
// scenery gm0340 ("data/gm/gm0340.dat": a post "gm0340_break00", its cap
// "gm0340_VOFF" shown once triggered, a base "gm0340_break01" for its
// broken set, motions 0-7), placed with variant 27: the player near it
// shows its cap and plays motion 7 ("[gm0340] trigger motion 7").

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kChestRoom = 0x250;
inline constexpr char kChestRoomPath[] = "data/st2/r250.dat";
inline constexpr char kChestPackPath[] = "data/gm/gm0090.dat";
inline constexpr char kChestSettingsName[] = "demo-gm0090-settings.txt";
inline constexpr std::uint32_t kChestId = 0x50090;
inline constexpr std::uint32_t kChestArgb = 0xFFD8A020u;
// The chest ahead of the start (the player faces +z, the chest faces it)
// and the one to the side, seen by the camera.
inline constexpr float kChestAhead[3] = {0.0f, 0.0f, 1.6f};
inline constexpr float kChestSide[3] = {-4.0f, 0.0f, 3.0f};
inline constexpr float kChestYaw = 3.14159265f;
// The drop row of the chest ahead (the placement's drop number): its
// groups name the pickups it0020 and it0006, whose packs ("data/it/...", a
// small pale box each) must load before the chest is placed.
inline constexpr int kChestDropNumber = 4;
inline constexpr std::uint32_t kChestDropId = 0x90020;
inline constexpr const char* kChestDropPackPaths[] = {"data/it/it0020.dat", "data/it/it0006.dat"};
inline constexpr std::uint32_t kChestDropArgb = 0xFFF0F0E0u;
// The body: half sizes and the top; the lid on the top, this thick.
inline constexpr float kChestHalfX = 0.6f, kChestHalfZ = 0.4f, kChestTop = 0.7f, kChestLid = 0.25f;
inline constexpr std::uint32_t kChestCues[] = {0, 1, 2, 3, 4, 5};
// The pad: the hand button tapped kChestTaps times from kChestFirstTap
// every kChestTapStride frames.
inline constexpr int kChestFirstTap = 40, kChestTapFrames = 4, kChestTapStride = 24, kChestTaps = 24;
inline constexpr unsigned kChestHandBit = 0x80;

inline constexpr char kSceneryPackPath[] = "data/gm/gm0340.dat";
inline constexpr std::uint32_t kSceneryId = 0x50340;
inline constexpr std::uint32_t kSceneryArgb = 0xFF8080A0u;
inline constexpr float kSceneryAt[3] = {4.0f, 0.0f, 6.0f};
inline constexpr std::uint32_t kSceneryVariant = 27;
inline constexpr int kSceneryMotion = 7;
// The cap's centre over the scenery's origin.
inline constexpr float kSceneryCapY = 2.3f;

fixtures::Bytes ChestModel();
fixtures::Bytes SceneryPack();
fixtures::Bytes ChestPack();
// A drop pickup's pack, named for the id text.
fixtures::Bytes ChestDropPack(const char* idText);
fixtures::Bytes ChestRoomPack();
std::string ChestSettingsText();
std::vector<cGameFile> DemoChestFiles();

} // namespace demodata
