#pragma once
// The swinging double door gm012f of the demo game: its pack
// ("data/gm/gm012f.dat": two wing bones, 0 hinged on the door's +x edge and
// 1 on its -x edge, a wing mesh on each, a solid brown texture, its
// collision file 0, a wall across the shut doorway, and its cue table
// "gm012f": cues 0-2, the burst, shut and closing sounds) and its room 0x220 of
// stage 2 ("data/st2/r220.dat": the tumbling box's flat floor with walls
// round it), where it stands front right of the player's start, facing it.
// Beside it, front left, stands the one-way door gm0170 ("data/gm/gm0170.dat":
// the same two wings in green, the same collision file 0, its cue table
// "gm0170": cues 3 and 4, the burst and closing sounds).
// Its settings file "demo-gm0170-settings.txt" starts in the room with a
// scripted pad that walks the player up to gm0170, strikes it open, walks
// on through the doorway until it closes behind (blocked: passed through),
// then round its side back in front of it (the block lifted).
// The settings file "demo-gm012f-settings.txt" starts there with a
// scripted pad: the stick walks the player up to the door, the hand button
// strikes it open, and the stick pulled back walks the player more than 8
// units off, so that it closes. The settings file
// "demo-gm012f-behind-settings.txt" walks the player round the door's end
// to stand behind it (the door blocks attacks: "[gm012f] blocked"), strikes
// it there (nothing happens), walks back round in front ("unblocked") and
// strikes it open. (Area 0x100 has no collision floor: a
// player walking there falls.)

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kGm012fRoom = 0x220;
inline constexpr char kGm012fRoomPath[] = "data/st2/r220.dat";
inline constexpr char kGm012fPackPath[] = "data/gm/gm012f.dat";
inline constexpr char kGm012fSettingsName[] = "demo-gm012f-settings.txt";
inline constexpr char kGm012fBehindSettingsName[] = "demo-gm012f-behind-settings.txt";
inline constexpr std::uint32_t kGm012fId = 0x5012f;
inline constexpr std::uint32_t kGm012fArgb = 0xFF8A4A1Cu;
// The door's middle and yaw (radians: its local +z, its front, points at
// the start: the door opens only to a player in front of it).
inline constexpr float kGm012fAt[3] = {-3.0f, 0.0f, 3.0f};
inline constexpr float kGm012fYaw = 2.3561945f;
inline constexpr std::uint32_t kGm012fCues[] = {0, 1, 2};
// A wing: from its hinge this far across, this high and thick.
inline constexpr float kGm012fWingWidth = 2.0f, kGm012fWingHeight = 4.0f, kGm012fWingThickness = 0.2f;
// The pad: the stick towards the door from kGm012fWalkFrom for
// kGm012fWalkFrames, the hand button tapped kGm012fTaps times from
// kGm012fFirstTap every kGm012fTapStride frames, then the stick pulled back
// from kGm012fBackFrom for kGm012fBackFrames.
inline constexpr int kGm012fWalkFrom = 30, kGm012fWalkFrames = 7;
inline constexpr int kGm012fFirstTap = 70, kGm012fTapFrames = 4, kGm012fTapStride = 20, kGm012fTaps = 3;
inline constexpr int kGm012fBackFrom = 220, kGm012fBackFrames = 60;
inline constexpr unsigned kGm012fHandBit = 0x80;

inline constexpr char kGm0170PackPath[] = "data/gm/gm0170.dat";
inline constexpr std::uint32_t kGm0170Id = 0x50170;
inline constexpr std::uint32_t kGm0170Argb = 0xFF2A8A3Au;
inline constexpr float kGm0170At[3] = {4.0f, 0.0f, 4.0f};
inline constexpr float kGm0170Yaw = -2.3561945f;
inline constexpr std::uint32_t kGm0170Cues[] = {3, 4};
inline constexpr char kGm0170SettingsName[] = "demo-gm0170-settings.txt";

fixtures::Bytes Gm012fModel();
// A wall each way across the shut doorway (both doors' collision file 0).
fixtures::Bytes Gm012fDoorCollision();
fixtures::Bytes Gm0170Pack();
fixtures::Bytes Gm012fPack();
fixtures::Bytes Gm012fRoomPack();
std::string Gm012fSettingsText();
std::string Gm012fBehindSettingsText();
std::string Gm0170SettingsText();
std::vector<cGameFile> DemoGm012fFiles();

} // namespace demodata
