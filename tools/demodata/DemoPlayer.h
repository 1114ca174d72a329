#pragma once
// The demo player's object packs, laid out as the object file manager finds
// them under data/: the costume pack of costume 0x10000 ("pl/pl0000.dat":
// the demo figure on a skeleton with every bone the player reads, its
// texture and texture swap set, an empty expression and the two effect
// banks the costume registers) and the motion pack ("pl/pl0010.dat": the
// demo sway as the idle motion, and the motions of the movement actions
// with their root travel and the flag windows their checks read).

#include "fixtures/ByteWriter.h"

namespace demodata {

// Bone ids 0-149: the figure's three, then bones at its middle.
inline constexpr int kPlayerBones = 150;
inline constexpr char kCostumePackPath[] = "data/pl/pl0000.dat";
inline constexpr char kMotionPackPath[] = "data/pl/pl0010.dat";
// The hand and foot weapon objects of weapon code 0 (first costume group).
inline constexpr char kWeaponPackPath[] = "data/wp/wp0000.dat";

fixtures::Bytes PlayerCostumePack();
fixtures::Bytes PlayerMotionPack();
// The demo figure as the weapon's model.
fixtures::Bytes PlayerWeaponPack();

} // namespace demodata
