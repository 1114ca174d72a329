#pragma once
// The throwable breakable's demo: room 0x260 of stage 2 ("data/st2/r260.dat",
// the tumbling box's flat floor with walls round it) with two gm00c0, one
// just ahead of the player's start and one to the side placed with variant
// 2 (its damaged look, 1 hit point), their pack ("data/gm/gm00c0.dat": the
// meshes "gm00c0_body" intact and "gm00c0_cracked" damaged on bone 0, a
// solid texture, collision file 0 a box round it) and the companion's pack
// ("data/gm/gm7001.dat": the effect bank "gm00c0.eff" with effect 0 and the
// cue table "gm00c0"). Its settings file ("demo-gm00c0-settings.txt")
// starts there with a scripted pad that taps the hand button: the strikes
// take the one ahead to half ("[gm00c0] damaged hp N", its cracked mesh)
// and then burst it ("[gm00c0] burst action 4"), once. Beside it stands the
// pillar gm0050 ("data/gm/gm0050.dat": a tall post "gm0050_body" and its
// stump "gm0050_stump", collision file 0); the same strikes break it once
// and its upper piece gm0051 ("data/gm/gm0051.dat": the piece on bone 1,
// its effect bank "gm0051.eff" and the four fall motions) falls and lies
// ("[gm0050] broken: piece falls N", "[gm0051] falls on motion 00N").

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kGm00c0Room = 0x260;
inline constexpr char kGm00c0RoomPath[] = "data/st2/r260.dat";
inline constexpr char kGm00c0PackPath[] = "data/gm/gm00c0.dat";
inline constexpr char kGm7001PackPath[] = "data/gm/gm7001.dat";
inline constexpr char kGm00c0SettingsName[] = "demo-gm00c0-settings.txt";
inline constexpr std::uint32_t kGm00c0Id = 0x500c0;
inline constexpr std::uint32_t kGm00c0Argb = 0xFF60A0D0u;
inline constexpr float kGm00c0Ahead[3] = {0.0f, 0.0f, 1.5f};
inline constexpr float kGm00c0Side[3] = {-3.5f, 0.0f, 3.0f};
inline constexpr float kGm00c0Half = 0.45f, kGm00c0Top = 0.8f;
inline constexpr char kGm0050PackPath[] = "data/gm/gm0050.dat";
inline constexpr char kGm0051PackPath[] = "data/gm/gm0051.dat";
inline constexpr std::uint32_t kGm0050Id = 0x50050;
inline constexpr std::uint32_t kGm0050Argb = 0xFFD040C0u;
inline constexpr float kGm0050At[3] = {1.1f, 0.0f, 1.8f};
// The post's half width, its height, the stump's and the piece's pivot.
inline constexpr float kGm0050Half = 0.3f, kGm0050Height = 4.0f, kGm0050Stump = 1.0f;
inline constexpr int kGm0051FallFrames = 30;
inline constexpr std::uint32_t kGm00c0Cues[] = {0, 2, 3, 5, 56, 58};
// The pad: the hand button tapped kGm00c0Taps times from kGm00c0FirstTap
// every kGm00c0TapStride frames.
inline constexpr int kGm00c0FirstTap = 40, kGm00c0TapFrames = 4, kGm00c0TapStride = 24, kGm00c0Taps = 30;
inline constexpr unsigned kGm00c0HandBit = 0x80;

fixtures::Bytes Gm00c0Pack();
fixtures::Bytes Gm7001Pack();
fixtures::Bytes Gm0050Pack();
fixtures::Bytes Gm0051Pack();
fixtures::Bytes Gm00c0RoomPack();
std::string Gm00c0SettingsText();
std::vector<cGameFile> DemoGm00c0Files();

} // namespace demodata
