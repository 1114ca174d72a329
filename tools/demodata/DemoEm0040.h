#pragma once
// The armoured em0040's packs: "em0040.dat" (a figure of kEm0040Bones
// bones and kEm0040Meshes meshes, boxes on its bones, with a texture and
// an empty ".exp"; the pair carrier of room 0x191 is one too) and its
// members of the family pack "em004f.dat" (the bank "em0040.eff" and
// the start motions 000, 040, 302 and 30a).
//
// In room 0x191 (DemoWeaponFamilies.h) set kEm0040Set holds one em0040 of
// start type 6 (it fights where it stands) behind the player's start,
// facing it, armed by a volume round it that the room's other demos never
// reach. Its settings file ("demo-em0040-settings.txt") starts there with
// only that set armed, walks the player back into the volume
// (kEm0040Walk a frame) and gives a scripted pad of strikes, one tap every
// kEm0040TapStride frames.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EtbWriter.h"

#include <string>
#include <vector>

namespace demodata {

inline constexpr char kEm0040SettingsName[] = "demo-em0040-settings.txt";
inline constexpr int kEm0040Set = 7;
inline constexpr float kEm0040At[3] = {0.0f, 0.0f, -22.0f};
inline constexpr float kEm0040ArmRadius = 10.0f;
inline constexpr float kEm0040Walk = -0.12f;
// Facing the player's start (in steps of 2 degrees).
inline constexpr std::int8_t kEm0040Yaw = -90;
inline constexpr int kEm0040FirstTap = 120, kEm0040TapFrames = 4, kEm0040TapStride = 16, kEm0040Taps = 64;
inline constexpr unsigned kEm0040HandBit = 0x80;

inline constexpr int kEm0040Bones = 37;
inline constexpr int kEm0040Meshes = 21;

// The variant's pack ("em0040" to "em0043") with a model of so many bones.
fixtures::Bytes Em0040Pack(const char* name = "em0040", int bones = kEm0040Bones, int meshes = kEm0040Meshes);
fixtures::Bytes Em004fPack(bool motions = true);
// Its members of the family pack (the bank and, with motions, the start
// motions).
std::vector<fixtures::DatMember> Em004fMembers(bool motions = true);
fixtures::EtbSetSpec Em0040Set();
std::string Em0040SettingsText();
// The settings file (the packs are the weapon families' files).
std::vector<cGameFile> DemoEm0040Files();

} // namespace demodata
