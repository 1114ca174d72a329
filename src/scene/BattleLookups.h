#pragma once
// Small lookups beside the battle code: the attack table's tag test, the
// item mixing recipes of the item menu, the move lists the move-list screen
// shows for the equipped weapons, and the item screen of the continue flow
// when a revival item is held.

#include <cstddef>
#include <cstdint>

struct cMoveEntry {
    std::int32_t code;
    std::int32_t technique; // -1: always shown
};

struct cItemMix {
    std::int32_t result;
    std::int32_t counts[3]; // of items 0, 1 and 2
};

namespace MoveList {

constexpr std::int32_t kEndCode = 5716;
constexpr int kListCount = 36;
// The list of hand weapon 18.
constexpr int kHand18List = 35;

// List 0-35 (ended by kEndCode), or null.
const cMoveEntry* Get(int list);
// The list of the (hand group, foot group) pair, or hand code 18's.
int IndexForWeapons(int hand, int handVariant, int foot, int footVariant);
// What the move-list screen copies: the entries always shown or whose
// technique is usable, in order, up to `capacity`; their count.
std::size_t CopyShown(const cMoveEntry* list, cMoveEntry* out, std::size_t capacity);

} // namespace MoveList

// 0 when bytes 4-6 of the block are "atb", else the sign of the first
// difference; a block shorter than 7 bytes differs (-1).
int CompareAttackTableTag(const void* block, std::size_t size);

constexpr int kItemMixRows = 9;
const cItemMix* ItemMixTable();
// 1 when the held items 0, 1 and 2 reach some recipe.
int ItemMixAvailable();
// The result item of the recipe with exactly these counts, or -1.
int ItemMixResult(int count0, int count1, int count2);

// The list of the equipped weapon set.
const cMoveEntry* GetMoveListForWeapons();
// Opens the continue flow's item screen (argument 1) when item 13 is held.
void OpenItemScreenIfItem13Held();
