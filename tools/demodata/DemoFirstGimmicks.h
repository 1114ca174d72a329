#pragma once
// The first gimmick ids in the tour area (room 0x180's placements): the
// plain model gm0030 (a blue box, a default-class id), gm0009 (a yellow box
// whose motion 000 lifts it while the player is near, three 60-frame
// motions; "[gm0009] triggered", then "[gm0009] retired" once the walk is
// 30 units past), the test object gm0000 (a magenta box circling the
// origin), gm0006 (a cyan box) and the switched-off gm0001 and gm0007.
// "demo-gimmicks-settings.txt" starts in the tour area and walks the player
// past them.

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr char kFirstGimmicksSettingsName[] = "demo-gimmicks-settings.txt";
inline constexpr std::uint32_t kGm0000DemoId = 0x50000, kGm0001DemoId = 0x50001, kGm0006DemoId = 0x50006,
                               kGm0007DemoId = 0x50007, kGm0009DemoId = 0x50009, kGm0030DemoId = 0x50030;
inline constexpr std::uint32_t kGm0000Argb = 0xFFE040E0u, kGm0006Argb = 0xFF40E0E0u, kGm0009Argb = 0xFFE0E040u,
                               kGm0030Argb = 0xFF4060F0u, kGm0001Argb = 0xFF40E040u;
inline constexpr float kFirstGimmickHalf = 0.6f;
// The walk: from the start at the origin toward (30, 20), inside room
// 0x18b (x below 30, z below 20) for 70 frames: the area's placements stay
// loaded while it is there. gm0009 stands 8.9 to its left, 3 along it:
// 9.4 from the start, within 9 from frame 4, 30 past it by frame 63.
inline constexpr float kFirstGimmicksWalk[3] = {0.42f, 0.0f, 0.28f};
inline constexpr float kGm0000At[3] = {11.74f, 1.0f, -2.49f};
inline constexpr float kGm0009At[3] = {-2.44f, 0.0f, 9.07f};
inline constexpr float kGm0001At[3] = {6.0f, 0.0f, 8.0f};
inline constexpr float kGm0030At[3] = {12.0f, 0.0f, 12.0f};
inline constexpr float kGm0006At[3] = {3.0f, 0.0f, 15.0f};
inline constexpr float kGm0007At[3] = {22.0f, 0.0f, 18.0f};
inline constexpr int kGm0009DemoFrames = 60;
// Motion 000 lifts the box this far over its first frames, then holds.
inline constexpr float kGm0009Lift = 3.0f;
inline constexpr int kGm0009LiftFrames = 20;

fixtures::Bytes Gm0009Pack();
fixtures::Bytes Gm0030Pack();
// Room 0x180's placement file.
fixtures::Bytes FirstGimmicksPlacements();
std::string FirstGimmicksSettingsText();
std::vector<cGameFile> DemoFirstGimmicksFiles();

} // namespace demodata
