#pragma once
// The fading platforms' demo: room 0x2a0 of stage 2 ("data/st2/r2a0.dat"),
// a floor round the player's start with a pit ahead of it (x -16..6,
// z 4..14; its bottom 30 below the floor), in which two gm0335 bob, their
// tops below the floor's level even at the top of the bob, and beside the
// start the device gm0303, turning for ever. The packs:
// "data/gm/gm0335.dat" (a flat box whose top is at the origin, the top face
// in collision file 0, motion 000, the effect bank "gm0335.eff" with effect
// 0 the glow and 1 the burst, the cue table "gm0335" with cue 0) and
// "data/gm/gm0303.dat" (a two-bone box: a post on bone 0 and an arm on bone
// 1, its 120-frame motion 000 turning bone 1 once round, its sequence with
// a cue at frame 30, an effect bank of one effect, collision file 0 the
// post's walls, the cue table "gm0303").
// The settings file ("demo-platform-settings.txt") starts there with a
// scripted pad that walks the player off the pit's edge onto the nearer
// platform ("[gm0335] landed dip": it sinks 2 and rises), then, by
// [DEV_GIMMICK_COMMAND], sends command 2 to the room's gimmicks: both
// platforms fade out ("[gm0335] fade out", "[gm0335] hidden").

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kPlatformRoom = 0x2a0;
inline constexpr char kPlatformRoomPath[] = "data/st2/r2a0.dat";
inline constexpr char kGm0335PackPath[] = "data/gm/gm0335.dat";
inline constexpr char kGm0303PackPath[] = "data/gm/gm0303.dat";
inline constexpr char kPlatformSettingsName[] = "demo-platform-settings.txt";
inline constexpr std::uint32_t kGm0335Id = 0x50335, kGm0303Id = 0x50303;
inline constexpr std::uint32_t kGm0335Argb = 0xFF3A6ACAu, kGm0303Argb = 0xFFC08A2Au;
// The pit (x, z from and to) and its bottom.
inline constexpr float kPlatformPit[4] = {-16.0f, 4.0f, 6.0f, 14.0f};
inline constexpr float kPlatformPitBottom = -30.0f, kPlatformWallHeight = 4.0f;
// The platforms' middles (their tops at y, the bob lifts them at most 2).
inline constexpr float kGm0335Near[3] = {0.0f, -2.2f, 9.0f};
inline constexpr float kGm0335Far[3] = {-10.5f, -2.2f, 9.0f};
inline constexpr float kGm0335Half = 5.0f, kGm0335Thickness = 0.5f;
inline constexpr float kGm0303At[3] = {12.0f, 0.0f, -6.0f};
inline constexpr int kGm0303Frames = 120;
inline constexpr float kGm0303CueAt = 30.0f;
// The pad: the stick ahead from kPlatformWalkFrom for kPlatformWalkFrames;
// the command kPlatformCommand at frame kPlatformCommandAt of play.
inline constexpr int kPlatformWalkFrom = 30, kPlatformWalkFrames = 40;
inline constexpr int kPlatformCommandAt = 300, kPlatformCommand = 2;

fixtures::Bytes Gm0335Pack();
fixtures::Bytes Gm0303Pack();
fixtures::Bytes PlatformRoomPack();
std::string PlatformSettingsText();
std::vector<cGameFile> DemoPlatformFiles();

} // namespace demodata
