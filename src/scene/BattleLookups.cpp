/*
 * Answers small questions from fixed tables and the player's current state. For the move list, the
 * weapon codes and variants of the active set are reduced to groups, the groups to a list index,
 * and CopyShown then filters the chosen list. The item mixing functions share one recipe table.
 */
#include "scene/BattleLookups.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/GameOver.h"

#include <cstring>

namespace {

// Keep the row count equal to kItemMixRows: a missing row would be filled with zeros, and
// ItemMixAvailable would then return 1 for an empty inventory.
constexpr cItemMix kItemMixes[kItemMixRows] = {
    {7, {10, 0, 0}}, {8, {15, 0, 0}}, {9, {0, 10, 0}}, {10, {0, 15, 0}},   {3, {0, 0, 10}},
    {4, {0, 0, 15}}, {5, {5, 0, 5}},  {6, {5, 0, 10}}, {11, {10, 10, 10}},
};

constexpr int kRevivalItem = 13;

// Hand groups 0-5 and 6 for any other code; foot groups 0-3 and 4.
int HandGroup(int code, int variant)
{
    switch (code) {
    case 2:
    case 16: return 0;
    case 3: return 1;
    case 6:
    case 14: return variant == 1 ? 2 : 3;
    case 7:
    case 15: return 4;
    case 9: return 5;
    default: return 6;
    }
}

int FootGroup(int code, int variant)
{
    switch (code) {
    case 6:
    case 14: return variant == 1 ? 0 : 1;
    case 7:
    case 15: return 2;
    case 8: return 3;
    default: return 4;
    }
}

} // namespace

namespace MoveList {

// Adding one and wrapping moves the "other" group to 0. Hand 9 gives h = 6 and foot 8 gives f = 4,
// so 6 * 5 + 4 = 34, the last paired list; 35 is left for hand 18.
int IndexForWeapons(int hand, int handVariant, int foot, int footVariant)
{
    if (hand == 18)
        return kHand18List;
    // The plain pair (other, other) is list 0.
    const int h = (HandGroup(hand, handVariant) + 1) % 7;
    const int f = (FootGroup(foot, footVariant) + 1) % 5;
    return h * 5 + f;
}

// The end entry is not copied, so the caller must rely on the count. A null list gives 0.
std::size_t CopyShown(const cMoveEntry* list, cMoveEntry* out, std::size_t capacity)
{
    std::size_t n = 0;
    for (; list != nullptr && list->code != kEndCode && n < capacity; ++list)
        if (list->technique == -1 || cGameProgress::TestFlagSet3(list->technique))
            out[n++] = *list;
    return n;
}

} // namespace MoveList

int CompareAttackTableTag(const void* block, std::size_t size)
{
    if (block == nullptr || size < 7)
        return -1;
    const int c = std::memcmp(static_cast<const std::uint8_t*>(block) + 4, "atb", 3);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

const cItemMix* ItemMixTable()
{
    return kItemMixes;
}

// A surplus is fine here but not in ItemMixResult: 12 of item 0 satisfy {10, 0, 0}, yet
// ItemMixResult(12, 0, 0) gives -1.
int ItemMixAvailable()
{
    const int held[3] = {ItemGetCount(0), ItemGetCount(1), ItemGetCount(2)};
    for (const cItemMix& m : kItemMixes)
        if (held[0] >= m.counts[0] && held[1] >= m.counts[1] && held[2] >= m.counts[2])
            return 1;
    return 0;
}

int ItemMixResult(int count0, int count1, int count2)
{
    for (const cItemMix& m : kItemMixes)
        if (m.counts[0] == count0 && m.counts[1] == count1 && m.counts[2] == count2)
            return m.result;
    return -1;
}

const cMoveEntry* GetMoveListForWeapons()
{
    const WeaponSetState& w = gGameProgress.weaponSets;
    return MoveList::Get(
        MoveList::IndexForWeapons(w.GetActiveWeapon(0), w.GetActiveVariant(0), w.GetActiveWeapon(1), w.GetActiveVariant(1)));
}

void OpenItemScreenIfItem13Held()
{
    if (ItemGetCount(kRevivalItem) > 0)
        OpenContinueItemScreen(1);
}
