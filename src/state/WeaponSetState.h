#pragma once
// The player's equipment, 20 words kept inside the progress record and
// saved with it: three weapon sets of a hand and a foot weapon code with a
// variant word each, the active, requested and saved set, the owned weapon
// and accessory bitsets and the three equipped accessories. The record
// comes from save data: a set index outside 0-2 reads as set 0, a bit
// number outside 0-31 reads as not owned, and the stored words stay as they
// are. Codes are returned as stored; code tables use IsWeaponCode first.

#include "state/GamePhaseFlow.h"

#include <cstddef>
#include <cstdint>

// A weapon's code, 0-18 (the hand and foot weapons and their forms).
using eWeaponCode = int;

struct WeaponSetState {
    static constexpr int kSets = 3;
    static constexpr int kSlotsPerSet = 2;          // 0 hand, 1 foot
    static constexpr int kWeaponCodes = 19;   // eWeaponCode 0-18
    static constexpr int kAccessoryIds = 13;  // 1-12, 0 empty
    static constexpr int kAccessorySlots = 3;
    static constexpr int kThirdSet = 2;

    struct cSet {
        std::int32_t code[kSlotsPerSet];
        std::int32_t variant[kSlotsPerSet];
    };

    cSet sets[kSets];
    std::int32_t activeSet;
    std::int32_t requestedSet;
    std::int32_t savedSet;
    std::uint32_t ownedWeapons;      // code n: 0x80000000 >> n
    std::uint32_t ownedAccessories;  // accessory n: 0x80000000 >> n
    std::int32_t accessorySlots[kAccessorySlots];

    static bool IsWeaponCode(int code) { return code >= 0 && code < kWeaponCodes; }

    // Every word but savedSet 0, then code 0 owned.
    void Reset();

    // Only for set 0-2, slot 0-1 and code 0-18: stores it, clears the variant.
    void SetWeapon(int set, int slot, int code);
    // 0 outside set 0-2, slot 0-1.
    int GetWeapon(int set, int slot) const;
    int GetActiveWeapon(int slot) const;
    int GetRequestedWeapon(int slot) const;
    void ApplyRequestedSet() { activeSet = requestedSet; }
    // Sets 0 and 1 take turns.
    void CycleRequestedSet();
    void SetBothSets(int n) { requestedSet = activeSet = n; }
    int GetActiveSet() const;
    int GetRequestedSet() const;
    // Set 2 remembers the set requested before it; leaving returns there.
    void SelectThirdSet();
    void LeaveThirdSet();
    void SetVariant(int set, int slot, int value);
    void SetActiveVariant(int slot, int value);
    int GetVariant(int set, int slot) const;
    int GetActiveVariant(int slot) const;

    // Accessory in slot 0-2, else 0.
    int GetEquippedAccessory(int slot) const;
    // Slot 0-2 holding the id; 3 when absent or the id is not 0-12.
    int FindAccessorySlot(int id) const;
    int IsAccessoryEquipped(int id) const { return FindAccessorySlot(id) < kAccessorySlots ? 1 : 0; }
    void ClearAccessorySlot(int slot);
    int HasAccessory11() const { return IsAccessoryEquipped(11); }
    // Slot 0-2, id 0-12: empties a slot already holding the id, then stores
    // it; returns the emptied slot (3 for none or a refused call).
    int EquipAccessory(int slot, int id);

    int IsWeaponOwned(int n) const;
    void SetWeaponOwned(int n);
    void ClearWeaponOwned(int n);
    int IsAccessoryOwned(int n) const;
    void SetAccessoryOwned(int n);
    void ClearAccessoryOwned(int n);
};

static_assert(sizeof(WeaponSetState) == 80);
static_assert(offsetof(WeaponSetState, accessorySlots) == 0x44);

// The game phase flow's operations as the file, object and scene code reach
// them beside the equipment record.
namespace WeaponSetPhase {
inline void ResetCommonData() { GamePhaseFlow::ResetCommonData(); }
inline int IsPhaseStateOne() { return GamePhaseFlow::IsPhaseStateOne(); }
inline const void* FindCommonData(std::uint32_t id) { return GamePhaseFlow::FindCommonData(id); }
inline void RequestPhase(int phase) { GamePhaseFlow::RequestPhase(phase); }
inline int IsRequestIdle() { return GamePhaseFlow::IsRequestIdle(); }
inline int StepUnlessPending() { return GamePhaseFlow::StepUnlessPending(); }
inline void RequestPhaseZeroAndWait() { GamePhaseFlow::RequestPhaseZeroAndWait(); }
} // namespace WeaponSetPhase

// The character kind beside the weapon sets: 0, 1 or 2.
extern std::int32_t PlayerCharacterKind;
