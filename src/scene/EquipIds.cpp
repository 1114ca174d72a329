/*
 * Fixed tables turn a variant, weapon code or accessory number into object ids. The functions keep
 * no state, and a number without an entry gives kNone. FormPacksOf combines BodyOfVariant and
 * UsesSecondWeaponTable to choose its run of ids.
 */
#include "scene/EquipIds.h"

namespace EquipIds {

namespace {

constexpr int kBodies[kVariants] = {
    0x10000, 0x10025, 0x10026, 0x10027, 0x1002a, 0x10030, 0x1002c, 0x1002d, 0x1002e, 0x1002f, 0x10083,
    0x10085, 0x10087, 0x10089, 0x1008a, 0x10020, 0x10060, 0x10061, 0x10062, 0x10064, 0x1004b, 0x10066,
    0x10067, 0x10068, 0x10069, 0x1006a, 0x1006e, 0x10070, 0x10072, 0x10074, 0x10075, 0x10023,
};

// Both ends belong to the range, so variant 31 has a body but uses the first table.
constexpr int kSecondTableFirst = 15;
constexpr int kSecondTableLast = 30;

struct cWeaponRow {
    int code;
    int first[2];  // hands, feet
    int second[2];
};
constexpr cWeaponRow kWeapons[] = {
    {1, {0x30001, 0x30001}, {0x30021, 0x30021}},  {2, {0x30009, 0x30009}, {0x30022, 0x30022}},
    {3, {0x3000b, 0x3000b}, {0x30024, 0x30024}},  {6, {0x30002, 0x30041}, {0x30025, 0x30043}},
    {7, {0x30004, 0x30045}, {0x30027, 0x30047}},  {8, {0x30005, 0x30005}, {0x30028, 0x30028}},
    {9, {0x30003, 0x30003}, {0x30026, 0x30026}},  {11, {0x3003b, 0x3003b}, {0x3003b, 0x3003b}},
    {13, {0x30035, 0x30035}, {0x30038, 0x30038}}, {14, {0x30036, 0x30042}, {0x30039, 0x30044}},
    {15, {0x30037, 0x30046}, {0x3003a, 0x30048}}, {16, {0x30033, 0x30033}, {0x3003c, 0x3003c}},
    {17, {0x30032, 0x30032}, {0x30032, 0x30032}}, {18, {0x30034, 0x30034}, {0x30034, 0x30034}},
};

constexpr int kAccessories[] = {0x90360, 0x90361, 0x90362, 0x90363, 0x90364, 0x90368,
                                0x90366, 0x90367, 0x9036a, 0x90365, 0x90369, 0x9036b};
constexpr int kAccessoryCount = static_cast<int>(sizeof kAccessories / sizeof kAccessories[0]);

} // namespace

int BodyOfVariant(int variant)
{
    return variant >= 0 && variant < kVariants ? kBodies[variant] : kNone;
}

void FormPacksOf(int variant, int (&out)[kFormPacks])
{
    // Variant 20 gives 0x10005 to 0x10008, variant 3 gives 0x10001 to 0x10004.
    const int first = UsesSecondWeaponTable(variant) != 0 ? 0x10005 : 0x10001;
    for (int i = 0; i < kFormPacks; ++i)
        out[i] = BodyOfVariant(variant) == kNone ? kNone : first + i;
}

int UsesSecondWeaponTable(int variant)
{
    return variant >= kSecondTableFirst && variant <= kSecondTableLast ? 1 : 0;
}

int WeaponOf(int code, int slot, int secondTable)
{
    if (slot < 0 || slot > 1)
        return kNone;
    // The codes have gaps (4, 5, 10 and 12), so rows are found by code and not by index. Code 6 in
    // slot 1 gives 0x30041 from the first table and 0x30043 from the second.
    for (const cWeaponRow& r : kWeapons)
        if (r.code == code)
            return secondTable ? r.second[slot] : r.first[slot];
    return kNone;
}

int AccessoryOf(int number)
{
    // Numbers start at 1 and the ids are not in order: number 6 gives 0x90368, 0 gives kNone.
    return number >= 1 && number <= kAccessoryCount ? kAccessories[number - 1] : kNone;
}

} // namespace EquipIds
