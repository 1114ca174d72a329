#pragma once
// The object ids behind the player's equipment: the costume body of a
// variant number, the weapon object of a weapon code and slot, and the
// accessory object of an accessory number. Every number comes from the
// progress record (save data): one outside its table maps to -1.

namespace EquipIds {

constexpr int kNone = -1;
// The variant number that stands for "no body".
constexpr int kNoVariant = 32;
constexpr int kVariants = 32;

// pl0000 ... pl0023 by variant 0-31; -1 for 32 and any other number.
int BodyOfVariant(int variant);
// 1 for the variants 15-30, whose weapons come from the second table.
int UsesSecondWeaponTable(int variant);
// The weapon object of a code in slot 0 (hands) or 1 (feet) from the first
// or second table; -1 for a code or slot outside them.
int WeaponOf(int code, int slot, int secondTable);
// The packs of the objects the player makes with its body: the body form,
// the flight form and the two kinds of summoned bodies (pl0001-pl0004, or
// pl0005-pl0008 for the variants of the second weapon table); all -1 for a
// variant without a body.
constexpr int kFormPacks = 4;
void FormPacksOf(int variant, int (&out)[kFormPacks]);
// it0360 ... it036b by accessory number 1-12; -1 otherwise.
int AccessoryOf(int number);

} // namespace EquipIds
