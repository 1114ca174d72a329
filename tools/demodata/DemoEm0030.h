#pragma once
// The crawler's packs, laid out as the object file manager finds them
// under data/: "em/em0030.dat" (a low body of boxes on bones 0, 1, 6, 10
// and 11, meshes 0-6 (0 the body, 1 its intact shell, 2 the damaged shell,
// 3-6 the half pieces), a texture, "em0030.eff", the cue table "em0030",
// the motions its actions play with their sequences, the swings' windows
// of kind 1 on bone 1) and "wp/wp0200.dat" (a blade of two boxes). Its
// texture is a solid violet (kEm0030Argb), to be told from the room.
//
// In room 0x191 (DemoWeaponFamilies.h) they stand ahead of the player's
// start: a wall face across the view at z = kEm0030WallZ (facing the
// player) under a ceiling strip at y = kEm0030CeilingY out to the player's
// side of it, and set kEm0030Set of three em0030, armed round the start:
// type 1 (the appearing one) on the floor, type 5 at the wall's foot and
// type 0 hidden to the right. The wall's foot one faces the wall just out
// of the camera's view cone (at the picture's right edge): there a crawler
// on the floor climbs what it finds ahead rather than attack, so it grips
// the wall and, the ceiling a unit above its grip, the ceiling. The settings file
// ("demo-em0030-settings.txt") starts there with only that set armed and a
// scripted pad of strikes, one tap every kEm0030TapStride frames.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0030PackPath[] = "data/em/em0030.dat";
inline constexpr char kWp0200PackPath[] = "data/wp/wp0200.dat";
inline constexpr int kEm0030Meshes = 7;
inline constexpr std::uint32_t kEm0030Argb = 0xFFA030E0u;
inline constexpr char kEm0030SettingsName[] = "demo-em0030-settings.txt";
inline constexpr int kEm0030Set = 3;
// The wall and the ceiling strip run from x = kEm0030WallLeftX to
// kEm0030WallRightX (clear of the pair carrier of the room's other sets).
inline constexpr float kEm0030WallZ = 12.0f, kEm0030WallLeftX = -6.0f, kEm0030WallRightX = 17.0f;
inline constexpr float kEm0030CeilingY = 1.8f, kEm0030CeilingNearZ = 7.0f;
// The three crawlers' start types and where they stand (yaw in steps of 2
// degrees: 90 faces the player, 0 the wall).
struct cEm0030Placement {
    int type;
    float at[3];
    std::int8_t yaw;
};
inline constexpr cEm0030Placement kEm0030Placements[3] = {
    {1, {-2.0f, 0.0f, 5.0f}, 90}, {5, {14.0f, 0.0f, 11.5f}, 0}, {0, {6.0f, 0.0f, 8.0f}, 90}};
// The taps: as many as a scripted pad takes (64 steps).
inline constexpr int kEm0030FirstTap = 60, kEm0030TapFrames = 4, kEm0030TapStride = 20, kEm0030Taps = 64;
inline constexpr unsigned kEm0030HandBit = 0x80;

// The model alone, with the bones of these ids (fewer for tests).
fixtures::Bytes Em0030Model(const std::vector<int>& boneIds = {0, 1, 6, 10, 11}, int meshes = kEm0030Meshes);
fixtures::Bytes Em0030Pack();
// The pack with its model replaced (a model without some bones or meshes).
fixtures::Bytes Em0030PackWith(fixtures::Bytes model, bool motions = true);
fixtures::Bytes Wp0200Pack();
// The wall face and the ceiling strip as collision triangles.
std::vector<std::array<D3DXVECTOR3, 3>> Em0030RoomFaces();
fixtures::EtbSetSpec Em0030Set();
std::string Em0030SettingsText();
std::vector<cGameFile> DemoEm0030Files();

} // namespace demodata
