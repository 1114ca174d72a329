#pragma once
// The many-part breakable bm0034's demo: room 0x2e0 of stage 2
// ("data/st2/r2e0.dat", the tumbling box's flat floor with walls round it)
// with one bm0034 ahead of the player's start and its pack
// ("data/bm/bm0034.dat": seven bones, the meshes "bm0034_NOTBREAK_base",
// "bm0034_BREAK00_T0n_" (part n whole) and "bm0034_BREAK01_T0n_" (its
// shards), collision faces of groups 1-6 round parts 1-6, effects 0-7 and
// cues 0-5). Its parts take only attack type 399: the settings file
// ("demo-bm0034-settings.txt") sets up the player's type-399 attacks
// ("[DEV_ATTACK]") at the parts' volumes one after the other, and the parts
// break one by one: each one's shards replace it, its faces stop colliding
// and the log shows "[bm0034] part n stage 1".

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kBm0034Room = 0x2e0;
inline constexpr char kBm0034RoomPath[] = "data/st2/r2e0.dat";
inline constexpr char kBm0034PackPath[] = "data/bm/bm0034.dat";
inline constexpr char kBm0034SettingsName[] = "demo-bm0034-settings.txt";
inline constexpr std::uint32_t kDemoBm0034 = 0xc0034;
inline constexpr std::uint32_t kBm0034Argb = 0xFFC830D0u;
// Where it stands (the player starts at the origin facing +z): part 1
// to the side of the player in view, not behind it.
inline constexpr float kBm0034At[3] = {-3.0f, 0.0f, 10.0f};
inline constexpr int kBm0034Parts = 7;
// Bone n of the model (part n's), from the object's origin: the parts'
// volumes (boxes 8 x 8 x 2 round their centres) stand 12 apart.
inline constexpr float kBm0034Bones[kBm0034Parts][3] = {{0.0f, 0.0f, 0.0f},   {0.0f, 5.0f, 0.0f},
                                                        {-12.0f, 5.0f, 0.0f}, {12.0f, 5.0f, 0.0f},
                                                        {-24.0f, 5.0f, 0.0f}, {24.0f, 5.0f, 0.0f},
                                                        {-36.0f, 5.0f, 0.0f}};
// Part n's volume centre from its bone (the class's table).
inline constexpr float kBm0034VolumeCentres[kBm0034Parts - 1][3] = {
    {1.0f, -2.5f, -1.5f}, {-1.8f, -5.0f, -0.7f}, {-1.0f, -4.5f, 0.1f},
    {-1.0f, -5.0f, 1.5f}, {-1.0f, -5.0f, 1.8f},  {-1.0f, -4.5f, 0.1f}};
// Part n's whole slab round its bone's x and z: this high, its middle
// kBm0034SlabMiddle up.
inline constexpr float kBm0034SlabHalf[3] = {1.2f, 1.5f, 0.25f};
inline constexpr float kBm0034SlabMiddle = 1.5f;
// The attacks: part kBm0034Order[k] struck at frame kBm0034FirstAttack +
// k * kBm0034AttackStride, type 399, power 100, radius 0.5.
inline constexpr int kBm0034Order[kBm0034Parts - 1] = {1, 3, 2, 4, 5, 6};
inline constexpr int kBm0034FirstAttack = 60, kBm0034AttackStride = 30;
inline constexpr int kBm0034AttackType = 399, kBm0034AttackPower = 100;

// The world point of part n's volume centre (n 1-6).
void Bm0034VolumeCentre(int part, float out[3]);
fixtures::Bytes Bm0034Pack();
fixtures::Bytes Bm0034RoomPack();
std::string Bm0034SettingsText();
std::vector<cGameFile> DemoBm0034Files();

} // namespace demodata
