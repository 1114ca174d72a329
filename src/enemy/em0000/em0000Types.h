#pragma once
// The 23 enemy types of the em0000 class as data: which ids and spawn
// variants give which type, each type's model pack, cloth, id data and
// weapon children, the numbers of each weapon class, the strong entries'
// hit points and the arm weapon rows with their attach bones and bits.

#include <cstdint>

namespace em0000Types {

constexpr int kFirstType = 1;
constexpr int kLastType = 23;
constexpr int kWeaponClasses = 6;

// The model packs ("em0000.dat" ...).
enum ePack : std::uint8_t { kPackEm0000, kPackEm0001, kPackEm0002, kPackEm0004, kPackEm0005, kPackEm0006, kPackEm0007 };

// The id data a type requests: none (the requested flag cleared), the
// flag left as it is, or an object id.
constexpr std::int32_t kIdDataNone = 0;
constexpr std::int32_t kIdDataUnchanged = -1;

// A primary weapon slot holding an effect of the family bank instead.
constexpr std::int32_t kNoEffect = -1;

struct cTypeRow {
    ePack pack;
    bool cloth;
    std::int32_t idData;
    std::int32_t weaponClass;
    std::uint32_t primary;   // 0: none
    std::int32_t primaryEffect; // kNoEffect, or the effect in its place
    std::uint32_t secondary; // 0: none
    std::uint32_t arm;       // 0: none
    std::uint32_t armour;    // 0: none
    bool shield;
};

// The row of type 1-23; other numbers give type 1's.
const cTypeRow& TypeRow(int type);
// The type of an object of this id and spawn variant (15.101's loader).
int ResolveType(std::uint32_t objId, std::int32_t variant);
// "em0000" ... of the pack.
const char* PackName(ePack pack);

struct cClassRow {
    std::int32_t hp;
    float scale;
    std::int32_t stagger;
    float statusFactor;
    std::int32_t currency;
    float stunThreshold; // below 0: left as it is
};
// Weapon class 0-5; other numbers give class 0's.
const cClassRow& ClassRow(int weaponClass);
// The currency an enemy of this type and class drops.
int CurrencyOf(int type, int weaponClass);
// Entry kinds 28 and 34-41.
bool IsStrongEntry(std::uint32_t entryKind);
// The hit points at Init: the class's, the strong entries' in their place,
// four fifths of them in the special game mode.
int HitPointsOf(int weaponClass, std::uint32_t entryKind, bool specialMode);

// How an arm weapon is carried: the enemy's bone, the second spawn flag
// word's bit it sets, whether it raises the ready-weapon word.
struct cArmRow {
    std::uint32_t id;
    std::int32_t bone;
    std::uint32_t flagBit;
    bool readyWord;
};
// The row of an arm weapon id; null for an id that is none.
const cArmRow* ArmRow(std::uint32_t id);

// The object ids of the weapon children.
constexpr std::uint32_t kWp0100 = 0x30100, kWp0101 = 0x30101, kWp0103 = 0x30103, kWp0104 = 0x30104;
constexpr std::uint32_t kWp0105 = 0x30105, kWp0106 = 0x30106, kWp0107 = 0x30107, kWp0109 = 0x30109;
constexpr std::uint32_t kWp010a = 0x3010a, kWp010d = 0x3010d, kWp010e = 0x3010e, kWp010f = 0x3010f;
constexpr std::uint32_t kWp0128 = 0x30128, kWp0129 = 0x30129, kWp0200 = 0x30200;

} // namespace em0000Types
