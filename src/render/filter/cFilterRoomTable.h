#pragma once
// Seven-slot table of room banks with three room groups of 128 enable bits.
// The screen filter manager keeps three: filter banks, filter regions and
// areas. Slots point into loaded packs (or into converted legacy banks) and
// keep each bank's size, so every read stays inside its bank.

#include <cstdint>

class cFilterRoomTable {
public:
    static constexpr int kSlotCount = 7;
    static constexpr int kGroupCount = 3;
    static constexpr int kGroupBits = 128;
    static constexpr std::uint32_t kFree = 0xFFFFFFFF;
    static constexpr std::uint32_t kGroupMask = ~0xFu;
    static constexpr std::uint32_t kStateLoaded = 1;
    static constexpr std::uint32_t kStateRemoved = 0;

    struct cSlot {
        std::uint32_t key;
        std::uint32_t state;
        const void* bank;
        std::uint32_t size;
    };

    void Clear();
    // Group index of key & ~0xF (its use count raised), or -1 when three
    // other groups hold the records.
    int AddGroup(std::uint32_t key);
    // 1 when the bank was stored; 0 when no group or no slot was free, with
    // the table left as it was.
    int Register(std::uint32_t key, const void* bank, std::uint32_t size);
    void Remove(std::uint32_t key);
    // Bank of the slot with the key, or null.
    const void* Find(std::uint32_t key, std::uint32_t* outSize = nullptr) const;
    bool IsEnabled(std::uint32_t key, std::uint32_t bit) const;
    void SetEnabled(std::uint32_t groupKey, std::uint32_t bit, bool on);
    // The slot of the key on (loaded) or off; nothing without one.
    void SetSlotEnabled(std::uint32_t key, bool on);

    const cSlot& Slot(int i) const { return slots_[i]; }
    std::uint32_t GroupKey(int i) const { return groupKeys_[i]; }
    int GroupUse(int i) const { return groupUse_[i]; }

private:
    int GroupOf(std::uint32_t key) const;

    cSlot slots_[kSlotCount];
    std::uint32_t groupKeys_[kGroupCount];
    int groupUse_[kGroupCount];
    std::uint32_t groupFlags_[kGroupCount][kGroupBits / 32];
};

// The room scripts' name for the area table of the switch parameters.
using AreaSwitchSet = cFilterRoomTable;
