/*
 * Constant tables and lookups that turn an object id and variant into a type number, and that
 * type, with a weapon class and entry kind, into the enemy's pack, hit points, currency and arm
 * weapon data. ResolveType comes first in the chain: its result is the 1-based number TypeRow
 * takes, and CurrencyOf goes through that row to find the pack. Out-of-range types and weapon
 * classes fall back to the first row, while an unknown arm weapon id gives null. Nothing here
 * changes at run time, so the returned references and pointers stay valid throughout the program.
 */
#include "enemy/em0000/em0000Types.h"

namespace em0000Types {
namespace {

constexpr std::int32_t kEffect58 = 58;
constexpr std::int32_t kEffect69 = 69;
constexpr std::int32_t kNone = kIdDataNone;
constexpr std::int32_t kSame = kIdDataUnchanged;

// Builds an object id from a weapon number: Wp(0x110) is 0x30110.
constexpr std::uint32_t Wp(std::uint32_t number)
{
    return 0x30000u + number;
}

// Types 1-23 in order.
constexpr cTypeRow kTypes[kLastType] = {
    {kPackEm0000, false, kNone, 0, Wp(0x110), kNoEffect, Wp(0x120), kWp0101, kWp0100, false},
    {kPackEm0000, false, kNone, 0, Wp(0x110), kNoEffect, Wp(0x120), kWp0103, kWp0100, false},
    {kPackEm0002, false, 0x20002, 3, Wp(0x112), kNoEffect, Wp(0x122), kWp0107, 0, false},
    {kPackEm0000, false, 0x20000, 1, Wp(0x113), kNoEffect, Wp(0x123), kWp0101, kWp0100, false},
    {kPackEm0000, false, 0x20000, 1, Wp(0x111), kNoEffect, Wp(0x121), kWp0105, kWp0100, false},
    {kPackEm0000, false, 0x20000, 2, Wp(0x111), kNoEffect, Wp(0x121), kWp0106, kWp0100, false},
    {kPackEm0000, false, 0x20000, 1, Wp(0x113), kNoEffect, Wp(0x123), kWp0128, kWp0100, false},
    {kPackEm0000, false, 0x20000, 4, Wp(0x110), kNoEffect, Wp(0x120), kWp0129, kWp0100, false},
    {kPackEm0000, false, kNone, 0, Wp(0x110), kNoEffect, Wp(0x120), kWp010d, kWp0100, false},
    {kPackEm0000, false, kNone, 0, Wp(0x110), kNoEffect, Wp(0x120), kWp0101, kWp0100, false},
    {kPackEm0000, false, kNone, 0, Wp(0x110), kNoEffect, Wp(0x120), kWp0103, kWp0100, false},
    {kPackEm0000, false, kNone, 1, Wp(0x113), kNoEffect, Wp(0x123), 0, kWp0100, false},
    {kPackEm0004, true, 0x20004, 5, 0, kNoEffect, 0, kWp0105, 0, true},
    {kPackEm0004, true, 0x20004, 5, 0, kNoEffect, 0, kWp0109, 0, true},
    {kPackEm0004, true, 0x20004, 5, 0, kNoEffect, 0, kWp0128, 0, true},
    {kPackEm0001, true, 0x20001, 5, 0, kEffect58, 0, kWp0105, 0, true},
    {kPackEm0001, true, 0x20001, 0, 0, kEffect58, 0, kWp0101, 0, false},
    {kPackEm0001, true, 0x20001, 5, 0, kEffect58, 0, kWp0128, 0, true},
    {kPackEm0005, true, 0x20005, 5, 0, kEffect69, 0, kWp0105, 0, true},
    {kPackEm0005, true, 0x20005, 0, 0, kEffect69, 0, kWp0101, 0, false},
    {kPackEm0006, false, kSame, 0, Wp(0x114), kNoEffect, Wp(0x124), kWp010f, kWp010e, false},
    {kPackEm0006, false, kSame, 1, Wp(0x115), kNoEffect, Wp(0x125), kWp010f, kWp010e, false},
    {kPackEm0007, true, kSame, 0, 0, kEffect58, 0, kWp0104, kWp0100, false},
};

// PackName indexes this list with the ePack value itself, so the order must follow the enum.
constexpr const char* kPackNames[] = {"em0000", "em0001", "em0002", "em0004", "em0005", "em0006", "em0007"};

// The row's position is the weapon class. A new class needs a row here and a value in kStrongHp.
constexpr cClassRow kClasses[kWeaponClasses] = {
    {2000, 0.7f, 30, 1.0f, 100, -1.0f}, {4500, 1.2f, 60, 3.0f, 300, 200.0f}, {3500, 1.2f, 100, 2.0f, 300, -1.0f},
    {5000, 1.2f, 60, 1.0f, 200, -1.0f}, {500, 0.7f, 30, 1.0f, 150, -1.0f},   {10000, 1.2f, 120, 3.0f, 400, 300.0f},
};
// The strong entries' hit points by weapon class.
constexpr std::int32_t kStrongHp[kWeaponClasses] = {5000, 10000, 8000, 10000, 10000, 12000};
// Kept as two integers so that HitPointsOf can multiply before it divides; 4 / 5 on its own would
// be 0.
constexpr int kSpecialModeNumerator = 4, kSpecialModeDenominator = 5;

// The arm weapons: their bones and the second spawn flag word's bits.
constexpr cArmRow kArms[] = {
    {kWp0103, 17, 0x100000, false}, {kWp0105, 17, 0x400000, true}, {kWp0106, 24, 0x400000, true},
    {kWp0107, 3, 0x80000, false},   {kWp0128, 17, 0x40000, false}, {kWp0129, 12, 0x20000, false},
    {kWp0109, 17, 0x10000, false},  {kWp010d, 17, 0x4000, false},  {kWp010f, 17, 0, false},
    {kWp0104, 17, 0x800000, false}, {kWp0101, 17, 0x800000, false},
};

} // namespace

// Types count from 1, so type 23 reads kTypes[22]. Type 0, negatives and anything past the last
// type get type 1's row.
const cTypeRow& TypeRow(int type)
{
    return type >= kFirstType && type <= kLastType ? kTypes[type - kFirstType] : kTypes[0];
}

// Ids with a case of their own choose within their group by variant, and an unexpected variant
// gets the group's first type: 0x20001 with variant 2 is type 18, with variant 7 type 16.
int ResolveType(std::uint32_t objId, std::int32_t variant)
{
    switch (objId) {
    case 0x20001:
    case 0xa0504:
        return variant == 1 ? 17 : variant == 2 ? 18 : 16;
    case 0x20002:
    case 0xa0502:
        return 3;
    case 0x20004:
    case 0xa0507:
        return variant == 1 ? 14 : variant == 2 ? 15 : 13;
    case 0x20005:
        return variant == 1 ? 20 : 19;
    case 0x20006:
        return variant == 1 ? 22 : 21;
    case 0x20007:
    case 0xa0527:
        return 23;
    default:
        break;
    }
    // For the remaining ids the variant is itself the type, 1 to 12. As unsigned, a negative
    // variant lands in the v >= 13 test and becomes type 1, as 0 does.
    const std::uint32_t v = static_cast<std::uint32_t>(variant);
    return v == 0 || v >= 13 ? 1 : static_cast<int>(v);
}

const char* PackName(ePack pack)
{
    return kPackNames[pack];
}

const cClassRow& ClassRow(int weaponClass)
{
    return weaponClass >= 0 && weaponClass < kWeaponClasses ? kClasses[weaponClass] : kClasses[0];
}

// Two pairs of pack and class override the class table, so they are tested first: type 17 at class
// 5 gives 800, type 23 at class 0 gives 200.
int CurrencyOf(int type, int weaponClass)
{
    const ePack pack = TypeRow(type).pack;
    if (weaponClass == 5 && pack == kPackEm0001)
        return 800;
    if (weaponClass == 0 && pack == kPackEm0007)
        return 200;
    return ClassRow(weaponClass).currency;
}

bool IsStrongEntry(std::uint32_t entryKind)
{
    return entryKind == 28 || (entryKind >= 34 && entryKind <= 41);
}

// The special mode lowers strong entries only. Entry kind 34 at class 5 has 12000, or 12000 * 4 /
// 5 = 9600 in that mode; an ordinary kind keeps its class value either way.
int HitPointsOf(int weaponClass, std::uint32_t entryKind, bool specialMode)
{
    if (!IsStrongEntry(entryKind))
        return ClassRow(weaponClass).hp;
    const int hp = kStrongHp[weaponClass >= 0 && weaponClass < kWeaponClasses ? weaponClass : 0];
    return specialMode ? hp * kSpecialModeNumerator / kSpecialModeDenominator : hp;
}

// Callers must test for null, the answer for an id that has no row in kArms.
const cArmRow* ArmRow(std::uint32_t id)
{
    for (const cArmRow& r : kArms)
        if (r.id == id)
            return &r;
    return nullptr;
}

} // namespace em0000Types
