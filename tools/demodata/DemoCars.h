#pragma once
// The cars' demo: room 0x280 of stage 2 ("data/st2/r280.dat", the tumbling
// box's flat floor with walls round it) with a bm0022 just ahead of the
// player's start facing it, its pack ("data/bm/bm0022.dat": a box car on
// bone 0 with the mesh groups "_B00_" intact, "_A00_" dented and "_A01_"
// wrecked, a solid texture, collision file 0 round the body, the effect
// bank "bm0022.eff" with effects 0, 1, 20 and 21, and the cue table
// "bm0022") and its companion's ("data/gm/gm7000.dat": the effect bank
// "gm7000.eff" with effect 0 and the hit reactions "gm0022_010.mot" and
// "gm0022_011.mot", a short rock of bone 0). Its settings file
// ("demo-bm0022-settings.txt") starts there with a scripted pad that taps
// the hand button: the car rocks under the strikes, turns dented at 500
// points or fewer ("[bm0022] stage 1") and wrecked after more
// ("[bm0022] stage 2"), and stays.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kCarRoom = 0x280;
inline constexpr char kCarRoomPath[] = "data/st2/r280.dat";
inline constexpr char kBm0022PackPath[] = "data/bm/bm0022.dat";
inline constexpr char kGm7000PackPath[] = "data/gm/gm7000.dat";
inline constexpr char kCarSettingsName[] = "demo-bm0022-settings.txt";
inline constexpr std::uint32_t kBm0022Id = 0xc0022;
inline constexpr std::uint32_t kCarArgb = 0xFFC03030u;
// Ahead of the start, facing the player (its front sphere nearest).
inline constexpr float kCarAhead[3] = {0.0f, 0.0f, 2.4f};
inline constexpr float kCarYaw = 3.14159265f;
// The body's half sizes and height; the dented and wrecked ones lower.
inline constexpr float kCarHalfX = 0.9f, kCarHalfZ = 2.0f, kCarHeight = 1.4f;
inline constexpr float kCarDentedHeight = 1.1f, kCarWreckedHeight = 0.6f;
inline constexpr std::uint32_t kCarCues[] = {0, 2, 3, 5, 7, 10, 11, 20, 56, 57, 58, 59};
inline constexpr int kCarRockFrames = 12;
// The pad: the hand button tapped kCarTaps times from kCarFirstTap every
// kCarTapStride frames.
inline constexpr int kCarFirstTap = 40, kCarTapFrames = 4, kCarTapStride = 20, kCarTaps = 64;
inline constexpr unsigned kCarHandBit = 0x80;

fixtures::Bytes Bm0022Pack();
fixtures::Bytes Gm7000Pack();
fixtures::Bytes CarRoomPack();
std::string CarSettingsText();
std::vector<cGameFile> DemoCarFiles();

} // namespace demodata
