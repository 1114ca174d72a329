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

// The room's later objects: a bg1001 placed with variant 1 (its "_T01_"
// and "_TFF_" meshes shown, collision group 1; its bank holds effects 0
// and 1 and it runs its variant's while shown: "[bg1001] effect 1"), four
// bg2001 copies whose looping motion starts out of step, a bm0302 within 5
// of the start that pops ("[bm0302] pop cue 645") and a bm0701 box behind
// the bm0001 ahead that drops and comes to rest ("[bm0701] at rest"), is
// kicked on by the strikes ("[bm0701] hit") and rests again. After the
// strikes the pad pulls the stick back from kBreakablesWalkFrom for
// kBreakablesWalkFrames: the player walks toward the bm0302 behind the
// start, which pops once within 5.
inline constexpr char kBg1001PackPath[] = "data/bg/bg1001.dat";
inline constexpr char kBg2001PackPath[] = "data/bg/bg2001.dat";
inline constexpr char kBm0302PackPath[] = "data/bm/bm0302.dat";
inline constexpr char kBm0701PackPath[] = "data/bm/bm0701.dat";
inline constexpr std::uint32_t kDemoBg1001 = 0x41001, kDemoBg2001 = 0x42001, kDemoBm0302 = 0xc0302,
                               kDemoBm0701 = 0xc0701;
inline constexpr std::uint32_t kBgArgb = 0xFF908070u, kBm0302Argb = 0xFFE0C020u, kBm0701Argb = 0xFFB04020u;
inline constexpr float kBg1001At[3] = {-6.0f, 0.0f, 9.0f};
inline constexpr float kBg2001At[4][3] = {{6.0f, 0.0f, 8.0f}, {6.0f, 0.0f, 10.0f}, {6.0f, 0.0f, 12.0f},
                                          {6.0f, 0.0f, 14.0f}};
inline constexpr float kBm0302At[3] = {0.0f, 0.0f, -7.5f};
inline constexpr int kBreakablesWalkFrom = 480, kBreakablesWalkFrames = 90;
inline constexpr float kBm0701At[3] = {0.0f, 1.5f, 3.0f};
inline constexpr int kBg2001Frames = 120;
// The consumable 0x90001 (DemoCoins.h) placed beside the walk's end at
// the wall: taken as the player comes near ("[item] 0x90001 collected,
// notice queued"). A light hit at kBreakablesHitFrame first leaves the
// player short of full vitality, so the consumable heals (at full vitality
// it would ask its question); its first guide notice holds the game until
// the pad's A taps at kBreakablesAnswerTaps (between the wall's strikes).
inline constexpr float kBreakablesConsumableAt[3] = {1.6f, 0.5f, -8.5f};
inline constexpr int kBreakablesHitFrame = 450, kBreakablesHitAmount = 100;
inline constexpr int kBreakablesAnswerTaps[2] = {776, 824};
inline constexpr unsigned kBreakablesAnswerBit = 0x10;

// The breakable wall gm01b4 ("data/gm/gm01b4.dat": 40 bones of bricks,
// five rows of eight, each with its intact mesh "BR01_NNN" and broken one
// "BR00_NNN", the frame "polymsh", collision 0 round the wall, the motions
// "gm01bb_000", "_100", "_101", "_200" and "_201", effects 0, 1, 2, 50 and
// 51, cues 0-10) stands behind the
// bm0302, facing the start. After the walk back the pad walks on until the
// wall stops the player and strikes it kGm01b4Taps times: its cracks glow
// as its hit points fall, it breaks into its BR00 pieces ("[gm01b4] break
// side 0"), settles ("rest") and recovers ("restored").
inline constexpr char kGm01b4PackPath[] = "data/gm/gm01b4.dat";
inline constexpr std::uint32_t kDemoGm01b4 = 0x501b4;
inline constexpr float kGm01b4At[3] = {0.0f, 0.0f, -10.0f};
// Its bricks' and pieces' purple, and where a picture test sets it in view.
inline constexpr std::uint32_t kGm01b4Argb = 0xFFA040C0u;
inline constexpr float kGm01b4ShownAt[3] = {-2.5f, 0.0f, 8.0f};
inline constexpr int kGm01b4Columns = 8, kGm01b4Rows = 5;
inline constexpr float kGm01b4Brick = 0.5f;
inline constexpr int kGm01b4WalkFrom = 600, kGm01b4WalkFrames = 120;
inline constexpr int kGm01b4FirstTap = 740, kGm01b4Taps = 40;
fixtures::Bytes Gm01b4Pack();

// A breakable's pack of the colour, named for the id text.
fixtures::Bytes BreakablePack(const char* idText, std::uint32_t argb);
fixtures::Bytes BreakablesRoomPack();
std::string BreakablesSettingsText();
std::vector<cGameFile> DemoBreakablesFiles();

} // namespace demodata
