#pragma once
// The operated gimmick's demo: room 0x270 of stage 2 ("data/st2/r270.dat",
// the tumbling box's flat floor with walls round it) with a gm00a0 just
// ahead of the player's start, facing it, and its pack ("data/gm/gm00a0.dat":
// a post "gm00a0_post" and a lever "gm00a0_lever" on bone 1, a solid
// texture, collision file 0 a box round the post, the effect bank
// "gm00a0.eff" with effects 0 and 1, the idle, grab, loop and release
// motions "gm00a0_000/060/061/062.mot", the lever turning on the loop).
// Its settings file ("demo-gm00a0-settings.txt") starts there with a
// scripted pad that presses the prompt's button: the player takes the
// operate prompt, grabs the lever ("[gm00a0] grab"), works its loop
// ("[gm00a0] operate") and lets go ("[gm00a0] release", "[gm00a0]
// released").

#include "demodata/DemoRooms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kGm00a0Room = 0x270;
inline constexpr char kGm00a0RoomPath[] = "data/st2/r270.dat";
inline constexpr char kGm00a0PackPath[] = "data/gm/gm00a0.dat";
inline constexpr char kGm00a0SettingsName[] = "demo-gm00a0-settings.txt";
inline constexpr std::uint32_t kGm00a0Id = 0x500a0;
inline constexpr std::uint32_t kGm00a0Argb = 0xFF50C070u;
inline constexpr float kGm00a0Ahead[3] = {0.0f, 0.0f, 1.2f};
inline constexpr float kGm00a0Yaw = 3.14159265f;
inline constexpr float kGm00a0Half = 0.2f, kGm00a0Height = 1.1f;
inline constexpr int kGm00a0MotionFrames = 40;
// The pad: the prompt's button (action 4) pressed from kGm00a0FirstPress
// every kGm00a0PressStride frames.
inline constexpr int kGm00a0FirstPress = 40, kGm00a0PressFrames = 3, kGm00a0PressStride = 30, kGm00a0Presses = 6;
inline constexpr unsigned kGm00a0PromptBit = 0x40;

fixtures::Bytes Gm00a0Pack();
fixtures::Bytes Gm00a0RoomPack();
std::string Gm00a0SettingsText();
std::vector<cGameFile> DemoGm00a0Files();

} // namespace demodata
