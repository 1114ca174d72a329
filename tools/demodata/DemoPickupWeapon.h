#pragma once
// The lying enemy weapon the player can take: "data/wp/wp0101.dat" (a club
// of two boxes on bones 1 and 2, which part when it breaks, and its cue
// table), "data/wp/wp012e.dat" (the group's motions: lying, idle, take and
// the grips, the enemy holders' sequences, the bank 0x30101 and the
// player's moves with it, 820-82a) and the player's pick-up and spin
// motions in "pl0010.dat" (00a, 00b, 064). Room 0x170 of stage 1
// ("data/st1/r170.dat"), a floor of its own without enemies, places one
// wp0101 lying (spawn variant negative) behind the player's start; its
// settings file ("demo-pickup-settings.txt") starts there.

#include "demodata/DemoRooms.h"
#include "fixtures/DatWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace demodata {

inline constexpr int kPickupRoom = 0x170;
inline constexpr char kPickupRoomPath[] = "data/st1/r170.dat";
inline constexpr char kPickupSettingsName[] = "demo-pickup-settings.txt";
inline constexpr char kPickupWeaponPath[] = "data/wp/wp0101.dat";
inline constexpr char kPickupHolderPath[] = "data/wp/wp012e.dat";
inline constexpr std::uint32_t kPickupWeaponId = 0x30101;
// Lying from the start: any negative variant.
inline constexpr std::uint32_t kPickupLyingVariant = 0x80000000u;
// Where it lies: behind the start (the player faces +z), off the floor's
// mound, farther than the take's reach (3) and within the offer's marker
// reach (20).
inline constexpr float kPickupWeaponAt[3] = {0.0f, 0.0f, -3.8f};
// The club's boxes: their half size and centres on bones 1 and 2.
inline constexpr float kPickupWeaponHalf = 0.15f;
inline constexpr float kPickupWeaponPieces[2][3] = {{0.0f, 0.0f, 0.2f}, {0.0f, 0.0f, 0.5f}};
// The bank's effects: the player's (1-3, 8, 12, 13) and the weapon's own
// lying, vanish and break (9-11).
inline constexpr int kPickupWeaponEffects[] = {1, 2, 3, 8, 9, 10, 11, 12, 13};

// The same floor as room 0x160 with a wp0170 lying at the same spot:
// "data/wp/wp0170.dat" (the club's boxes, its cue table and bank, its own
// motions: lying 802, the second motions 803 and 804, the take, the grips
// and the 29 variants; and the player's strings with it, 8b0-8cb) and its
// settings file ("demo-pickup170-settings.txt").
inline constexpr int kPickupWp0170Room = 0x160;
inline constexpr char kPickupWp0170RoomPath[] = "data/st1/r160.dat";
inline constexpr char kPickupWp0170SettingsName[] = "demo-pickup170-settings.txt";
inline constexpr char kPickupWp0170WeaponPath[] = "data/wp/wp0170.dat";
inline constexpr std::uint32_t kPickupWp0170WeaponId = 0x30170;

namespace pickup_demo {
// A motion of 30 frames that holds every bone at rest, looped or not.
fixtures::Bytes StillMotion(bool loop);
} // namespace pickup_demo

// The weapon's pack with the textures given (the GL tests give a colour).
fixtures::Bytes PickupWeaponPack(const fixtures::Bytes& textures);
fixtures::Bytes PickupHolderPack();
// "pl0010.dat"'s members for the pick-up (00a) and the spin (00b, 064).
std::vector<fixtures::DatMember> PickupOwnMotionMembers();
fixtures::Bytes PickupRoomPack();
std::string PickupSettingsText();
// The same room and settings for another room and lying weapon.
fixtures::Bytes PickupRoomPackOf(int room, std::uint32_t weaponId);
std::string PickupSettingsTextOf(int room);
std::vector<cGameFile> DemoPickupWeaponFiles();
fixtures::Bytes PickupWp0170Pack(const fixtures::Bytes& textures);
std::vector<cGameFile> DemoPickupWp0170Files();

} // namespace demodata
