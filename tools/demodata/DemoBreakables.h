#pragma once
// The breakables' demo: room 0x230 of stage 2 ("data/st2/r230.dat", the
// tumbling box's flat floor with walls round it) with three bm0001 and one
// bm0009 round the player's start, and their packs ("data/bm/bm0001.dat",
// "data/bm/bm0009.dat": one bone, the meshes "bmXXXX_NOTBREAK_base",
// "bmXXXX_BREAK00_body" and "bmXXXX_BREAK01_shards", a solid texture and
// collision file 0, a box round the body). Its settings file
// ("demo-breakables-settings.txt") starts there with a scripted pad that
// taps the hand button: the strikes break the bm0001 just ahead, whose
// shards replace its body and whose collision goes, and the log shows
// "[bm0001] break stage 1 effect 0 cue 0 drop".

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kBreakablesRoom = 0x230;
inline constexpr char kBreakablesRoomPath[] = "data/st2/r230.dat";
inline constexpr char kBm0001PackPath[] = "data/bm/bm0001.dat";
inline constexpr char kBm0009PackPath[] = "data/bm/bm0009.dat";
inline constexpr char kBreakablesSettingsName[] = "demo-breakables-settings.txt";
inline constexpr std::uint32_t kDemoBm0001 = 0xc0001, kDemoBm0009 = 0xc0009;
inline constexpr std::uint32_t kBm0001Argb = 0xFF2858D8u, kBm0009Argb = 0xFF38B040u;
// The bm0001 ahead of the start (the player faces +z), the other two and
// the bm0009 to the sides.
inline constexpr float kBreakableAhead[3] = {0.0f, 0.0f, 1.6f};
inline constexpr float kBreakablesOthers[3][3] = {{-4.0f, 0.0f, 3.0f}, {4.0f, 0.0f, 6.0f}, {4.0f, 0.0f, 2.0f}};
// The body: a box of this half size, its middle this high.
inline constexpr float kBreakableHalf = 0.6f, kBreakableMiddle = 0.8f;
// The pad: the hand button tapped kBreakablesTaps times from
// kBreakablesFirstTap every kBreakablesTapStride frames.
inline constexpr int kBreakablesFirstTap = 40, kBreakablesTapFrames = 4, kBreakablesTapStride = 24;
inline constexpr int kBreakablesTaps = 16;
inline constexpr unsigned kBreakablesHandBit = 0x80;

// A breakable's pack of the colour, named for the id text.
fixtures::Bytes BreakablePack(const char* idText, std::uint32_t argb);
fixtures::Bytes BreakablesRoomPack();
std::string BreakablesSettingsText();
std::vector<cGameFile> DemoBreakablesFiles();

} // namespace demodata
