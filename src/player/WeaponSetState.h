#pragma once
// The player's weapon sets, owned weapons and accessories, and the three
// equipped accessory slots: 80 bytes kept inside the progress record and
// saved with it. Only the slots (at +0x44) have a fixed place; the rest of
// the words are laid out by the weapon-set code. Every number is checked:
// the record comes from save data.

#include <cstddef>
#include <cstdint>

struct WeaponSetState {
    static constexpr int kSets = 2;             // A and B
    static constexpr int kSlotsPerSet = 2;      // 0 hands, 1 feet
    static constexpr int kWeaponBits = 64;
    static constexpr int kAccessories = 13;     // accessory numbers 0-12
    static constexpr int kAccessorySlots = 3;
    static constexpr std::int32_t kEmptySlot = -1;

    std::int32_t activeSet;
    std::int32_t weapons[kSets][kSlotsPerSet];
    std::int32_t variants[kSlotsPerSet];
    std::uint32_t ownedWeapons[kWeaponBits / 32];
    std::uint32_t ownedAccessories;
    std::uint32_t reserved[7];
    std::int32_t accessorySlots[kAccessorySlots];

    // Every word 0, the accessory slots empty.
    void Reset();

    // Weapon code of the active set's hands (0) or feet (1); 0 for another slot.
    int GetActiveWeapon(int slot) const;
    int GetActiveVariant(int slot) const;
    // Weapon code of set 0-1, slot 0-1 (out of range: ignored).
    void SetWeapon(int set, int slot, int code);

    int IsWeaponOwned(int n) const;
    void SetWeaponOwned(int n);
    int IsAccessoryOwned(int n) const;
    void SetAccessoryOwned(int n);

    // Empties any other slot that holds the accessory, then stores it in
    // slot 0-2; accessory numbers outside 0-12 and other slots are ignored.
    void EquipAccessory(int slot, int accessory);
    int IsAccessoryEquipped(int accessory) const;
};

static_assert(sizeof(WeaponSetState) == 80);
static_assert(offsetof(WeaponSetState, accessorySlots) == 0x44);
