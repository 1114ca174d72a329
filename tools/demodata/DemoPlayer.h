#pragma once
// The demo player's object packs, laid out as the object file manager finds
// them under data/: the costume pack of costume 0x10000 ("pl/pl0000.dat":
// the demo figure on a skeleton with every bone the player reads, its
// texture and texture swap set, an empty expression and the two effect
// banks the costume registers) and the motion pack ("pl/pl0010.dat": the
// demo sway as the idle motion, and the motions of the movement actions
// with their root travel, the flag windows their checks read and the walk's
// and run's footfall events; the rest motions of layers A, C and D).

#include "fixtures/ByteWriter.h"

#include <cstdint>

namespace demodata {

// Bone ids 0-149: the figure's three, then bones at its middle.
inline constexpr int kPlayerBones = 150;
inline constexpr char kCostumePackPath[] = "data/pl/pl0000.dat";
inline constexpr char kMotionPackPath[] = "data/pl/pl0010.dat";
// The hand and foot weapon objects of weapon code 0 (first costume group).
inline constexpr char kWeaponPackPath[] = "data/wp/wp0000.dat";

// The sound tables the motions' events name, by index of the owner sound
// table: the player's own cue list (owner 0: the footfalls) and its voice
// list (owner 0x10000).
inline constexpr int kPlayerCueTable = 3;
inline constexpr int kPlayerVoiceTable = 8;
// The walk and the run, which carry footfall events.
inline constexpr int kWalkMotion = 0x001;
inline constexpr int kRunMotion = 0x003;

fixtures::Bytes PlayerCostumePack();
// The player's effect bank "pl0000.eff" of the costume pack (the link
// line's and the coin glint's effects), and the costume pack with another.
fixtures::Bytes PlayerEffectBank();
fixtures::Bytes PlayerCostumePackWith(const fixtures::Bytes& effectBank);
fixtures::Bytes PlayerMotionPack();
// The display object of accessory 1 (it0360), shown while it is equipped:
// the player wears it on bones 10, 16, 29 and 31 (its own 1, 10, 30, 31).
// Mesh 0 "it0360_band" rings the player's middle on a hanging bone, mesh 1
// "it0360_badge" sits in front; four cloths "it0360_0_0.clp" to "_0_3.clp"
// swing the hanging bones. It hides in events ("[it0360] hidden event")
// and comes back after ("[it0360] shown after event").
inline constexpr char kAccessoryPackPath[] = "data/it/it0360.dat";
inline constexpr int kAccessoryBones[] = {1, 10, 30, 31};
inline constexpr int kAccessoryCloths = 4;
inline constexpr int kAccessoryHangingBone = 40;
inline constexpr float kAccessoryDrop = 0.3f, kAccessoryBandHalf = 0.85f;
inline constexpr std::uint32_t kAccessoryArgb = 0xFFE020D0u;
// The demo's walk and tour with accessory 1 worn ("[DEV_ACCESSORY] 1",
// scripts/run --demo accessory).
inline constexpr char kAccessorySettingsName[] = "demo-accessory-settings.txt";

// The demo figure as the weapon's model.
fixtures::Bytes PlayerWeaponPack();
// The demo figure as the accessory display's model.
fixtures::Bytes AccessoryDisplayPack();

} // namespace demodata
