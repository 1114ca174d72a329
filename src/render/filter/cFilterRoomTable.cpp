/*
 * Keeps track of which room banks are present and which of their entries are switched on. A bank
 * takes one slot under its full key and one use of the group its key falls in; the group's enable
 * bits are shared by all banks in it and last until the final one is removed. An entry counts as
 * enabled only if both its slot and its group bit are on. Bank pointers are stored, not owned, and
 * Clear must run before first use.
 */
#include "render/filter/cFilterRoomTable.h"

#include <cstring>

void cFilterRoomTable::Clear()
{
    for (cSlot& slot : slots_) {
        // Only the key marks a slot as free; the state differs, being loaded here but removed
        // after Remove.
        slot = {kFree, kStateLoaded, nullptr, 0};
    }
    for (int g = 0; g < kGroupCount; ++g) {
        groupKeys_[g] = kFree;
        groupUse_[g] = 0;
        std::memset(groupFlags_[g], 0, sizeof groupFlags_[g]);
    }
}

int cFilterRoomTable::GroupOf(std::uint32_t key) const
{
    // Keys 0x120 to 0x12F all give group 0x120. A masked key ends in four zero bits, so it can
    // never match the kFree of an empty group.
    const std::uint32_t group = key & kGroupMask;
    for (int g = 0; g < kGroupCount; ++g) {
        if (groupKeys_[g] == group) {
            return g;
        }
    }
    return -1;
}

int cFilterRoomTable::AddGroup(std::uint32_t key)
{
    int g = GroupOf(key);
    if (g < 0) {
        for (int i = 0; i < kGroupCount && g < 0; ++i) {
            if (groupKeys_[i] == kFree) {
                g = i;
            }
        }
        if (g < 0) {
            return -1;
        }
        groupKeys_[g] = key & kGroupMask;
        // A new group starts with every bit on; joining an existing one keeps the bits set so far.
        std::memset(groupFlags_[g], 0xFF, sizeof groupFlags_[g]);
    }
    ++groupUse_[g];
    return g;
}

int cFilterRoomTable::Register(std::uint32_t key, const void* bank, std::uint32_t size)
{
    cSlot* free = nullptr;
    for (cSlot& slot : slots_) {
        if (slot.key == kFree) {
            free = &slot;
            break;
        }
    }
    if (free == nullptr) {
        return 0;
    }
    // Done after the slot search, so that a full table does not raise a use count that nothing
    // would lower.
    if (AddGroup(key) < 0) {
        return 0;
    }
    *free = {key, kStateLoaded, bank, size};
    return 1;
}

void cFilterRoomTable::Remove(std::uint32_t key)
{
    cSlot* found = nullptr;
    for (cSlot& slot : slots_) {
        if (slot.key == key) {
            found = &slot;
            break;
        }
    }
    // A key that was never stored took no group use.
    if (found == nullptr) {
        return;
    }
    *found = {kFree, kStateRemoved, nullptr, 0};
    const int g = GroupOf(key);
    // One use is given back per removed slot, and the group is freed with the last.
    if (g >= 0 && --groupUse_[g] <= 0) {
        groupUse_[g] = 0;
        groupKeys_[g] = kFree;
        std::memset(groupFlags_[g], 0xFF, sizeof groupFlags_[g]);
    }
}

const void* cFilterRoomTable::Find(std::uint32_t key, std::uint32_t* outSize) const
{
    for (const cSlot& slot : slots_) {
        if (slot.key == key) {
            if (outSize != nullptr) {
                *outSize = slot.size;
            }
            return slot.bank;
        }
    }
    if (outSize != nullptr) {
        *outSize = 0;
    }
    return nullptr;
}

bool cFilterRoomTable::IsEnabled(std::uint32_t key, std::uint32_t bit) const
{
    if (bit >= kGroupBits) {
        return false;
    }
    bool loaded = false;
    for (const cSlot& slot : slots_) {
        if (slot.key == key) {
            // Only the first slot with the key counts, as in Find and Remove.
            loaded = slot.state == kStateLoaded;
            break;
        }
    }
    const int g = loaded ? GroupOf(key) : -1;
    // Bit 0 is the top bit of word 0; bit 37 is word 1, mask 0x04000000.
    return g >= 0 && (groupFlags_[g][bit / 32] & (0x80000000u >> (bit % 32))) != 0;
}

void cFilterRoomTable::SetEnabled(std::uint32_t groupKey, std::uint32_t bit, bool on)
{
    const int g = GroupOf(groupKey);
    if (g < 0 || bit >= kGroupBits) {
        return;
    }
    const std::uint32_t mask = 0x80000000u >> (bit % 32);
    if (on) {
        groupFlags_[g][bit / 32] |= mask;
    } else {
        groupFlags_[g][bit / 32] &= ~mask;
    }
}

void cFilterRoomTable::SetSlotEnabled(std::uint32_t key, bool on)
{
    // Free slots carry this key, so without the check one of them would have its state changed.
    if (key == kFree) {
        return;
    }
    for (cSlot& slot : slots_) {
        if (slot.key == key) {
            slot.state = on ? kStateLoaded : kStateRemoved;
            return;
        }
    }
}
