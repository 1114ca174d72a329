/*
 * Checks the record of weapon sets, accessory slots and ownership bits, and then the calls that
 * pass phase requests on to the game's phase flow. The record keeps an active and a requested set
 * apart: cycling or selecting changes the requested one, and ApplyRequestedSet makes it active.
 * Writes out of range are dropped, while reads must cope with stored words of any value, since a
 * record can come from save data. The phase test works on state shared by the process and resets
 * it at both ends.
 */
#include "state/WeaponSetState.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

// Reset leaves savedSet as it was, so the record is value-initialised first to give that field a
// defined value too.
WeaponSetState Fresh()
{
    WeaponSetState w{};
    w.Reset();
    return w;
}

TEST(WeaponSetState, ResetOwnsOnlyCodeZeroAndKeepsTheSavedSet)
{
    WeaponSetState w{};
    // Filling the record with a non-zero pattern makes a field that Reset forgets show up, which a
    // zeroed record would hide.
    std::memset(&w, 0x5A, sizeof(w));
    w.savedSet = 1;
    w.Reset();
    EXPECT_EQ(w.savedSet, 1);
    EXPECT_EQ(w.GetActiveSet(), 0);
    EXPECT_EQ(w.IsWeaponOwned(0), 1);
    for (int n = 1; n < 32; ++n)
        EXPECT_EQ(w.IsWeaponOwned(n), 0) << n;
    for (int n = 0; n < 32; ++n)
        EXPECT_EQ(w.IsAccessoryOwned(n), 0) << n;
    // Empty slots hold 0, so accessory 0 counts as equipped.
    EXPECT_EQ(w.IsAccessoryEquipped(0), 1);
    // All slots hold 0 here, so the search answers the first match.
    EXPECT_EQ(w.FindAccessorySlot(0), 0);
}

TEST(WeaponSetState, WeaponCodesAreStoredOnlyInRangeAndClearTheVariant)
{
    struct cCase {
        int set, slot, code;
        bool stored;
    };
    // The accepted ranges are sets 0 to 2, slots 0 to 1 and codes 0 to 18. Each refused row breaks
    // one of them, mostly by a single step past an end.
    const cCase cases[] = {
        {0, 0, 2, true}, {2, 1, 18, true}, {3, 0, 2, false}, {0, 0, 19, false},
        {-1, 0, 2, false}, {0, 2, 2, false}, {0, -1, 2, false}, {1, 0, -1, false},
    };
    for (const cCase& c : cases) {
        WeaponSetState w = Fresh();
        // Variants start at 7 so that clearing them can be seen: a stored code sets its own
        // variant to 0, and a refused one must leave the 7 in place.
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 2; ++k)
                w.SetVariant(s, k, 7);
        const WeaponSetState before = w;
        w.SetWeapon(c.set, c.slot, c.code);
        if (c.stored) {
            EXPECT_EQ(w.GetWeapon(c.set, c.slot), c.code);
            EXPECT_EQ(w.GetVariant(c.set, c.slot), 0);
        } else {
            // Comparing the whole record also catches a refused write that lands in some other set
            // or slot.
            EXPECT_EQ(std::memcmp(&w, &before, sizeof(w)), 0) << c.set << " " << c.slot << " " << c.code;
        }
    }
}

TEST(WeaponSetState, SetSwitchesCycleSelectAndLeave)
{
    WeaponSetState w = Fresh();
    w.SetWeapon(1, 0, 6);
    w.SetWeapon(2, 1, 8);
    w.CycleRequestedSet();
    EXPECT_EQ(w.GetRequestedSet(), 1);
    EXPECT_EQ(w.GetRequestedWeapon(0), 6);
    // The active set is still 0 here and reads its empty slot, although the requested set already
    // reads 6.
    EXPECT_EQ(w.GetActiveWeapon(0), 0);
    w.ApplyRequestedSet();
    EXPECT_EQ(w.GetActiveWeapon(0), 6);
    w.CycleRequestedSet();
    EXPECT_EQ(w.GetRequestedSet(), 0);
    w.SetBothSets(1);
    // Selecting set 2 twice and leaving returns to the set before the first.
    w.SelectThirdSet();
    // The second call must not save set 2 as the set to go back to, or LeaveThirdSet would stay on
    // it.
    w.SelectThirdSet();
    EXPECT_EQ(w.GetRequestedSet(), 2);
    EXPECT_EQ(w.GetRequestedWeapon(1), 8);
    w.LeaveThirdSet();
    EXPECT_EQ(w.GetRequestedSet(), 1);
    // Only sets 0 and 1 take turns.
    w.requestedSet = 2;
    w.CycleRequestedSet();
    EXPECT_EQ(w.requestedSet, 0);
    // SetBothSets(1) was the last change of the active set, so the variant lands in set 1, slot 1.
    w.SetActiveVariant(1, 3);
    EXPECT_EQ(w.GetActiveVariant(1), 3);
    EXPECT_EQ(w.GetVariant(1, 1), 3);
    // Slot 2 does not exist, and reading it gives 0 rather than memory past the set.
    EXPECT_EQ(w.GetActiveWeapon(2), 0);
}

TEST(WeaponSetState, AccessorySlotsHoldEachIdOnce)
{
    WeaponSetState w = Fresh();
    // The answer is the slot that held the accessory before, with 3 standing for none. Slot 3 and
    // accessory 13 below are out of range and get the same 3.
    EXPECT_EQ(w.EquipAccessory(0, 10), 3);
    // Equipping 10 in slot 2 while slot 0 holds it empties slot 0.
    EXPECT_EQ(w.EquipAccessory(2, 10), 0);
    EXPECT_EQ(w.GetEquippedAccessory(0), 0);
    EXPECT_EQ(w.GetEquippedAccessory(2), 10);
    EXPECT_EQ(w.FindAccessorySlot(10), 2);
    EXPECT_EQ(w.EquipAccessory(3, 5), 3);
    EXPECT_EQ(w.EquipAccessory(0, 13), 3);
    EXPECT_EQ(w.FindAccessorySlot(13), 3);
    EXPECT_EQ(w.HasAccessory11(), 0);
    w.EquipAccessory(1, 11);
    EXPECT_EQ(w.HasAccessory11(), 1);
    w.ClearAccessorySlot(1);
    // Clearing a slot that does not exist must do nothing.
    w.ClearAccessorySlot(5);
    EXPECT_EQ(w.HasAccessory11(), 0);
    EXPECT_EQ(w.GetEquippedAccessory(3), 0);
}

// A record from save data: bad set indices read as set 0, bit numbers
// outside 0-31 as not owned, and nothing stored is rewritten by a read.
TEST(WeaponSetState, SavedWordsOutOfRangeReadSafely)
{
    WeaponSetState w = Fresh();
    w.SetWeapon(0, 0, 3);
    // A code out of range is handed back as stored, so callers have to test it with IsWeaponCode
    // before they use it.
    w.sets[1].code[0] = 40;
    // With every bit set, a bit number that slips past the range check would read as owned instead
    // of passing by luck.
    w.ownedWeapons = w.ownedAccessories = 0xFFFFFFFFu;
    w.accessorySlots[1] = 99;
    // The two extremes make sure that neither indexing nor stepping to the next set does
    // arithmetic on an unchecked index. After one cycle the requested set is back in 0 to 1.
    const int badSets[] = {3, -1, INT_MAX, INT_MIN};
    for (int s : badSets) {
        w.activeSet = w.requestedSet = s;
        EXPECT_EQ(w.GetActiveSet(), 0);
        EXPECT_EQ(w.GetActiveWeapon(0), 3);
        EXPECT_EQ(w.GetRequestedWeapon(0), 3);
        w.CycleRequestedSet();
        EXPECT_GE(w.requestedSet, 0);
        EXPECT_LE(w.requestedSet, 1);
    }
    w.activeSet = 1;
    EXPECT_EQ(w.GetActiveWeapon(0), 40);
    EXPECT_FALSE(WeaponSetState::IsWeaponCode(w.GetActiveWeapon(0)));
    const int bits[] = {-1, 32, 63, INT_MAX, INT_MIN};
    for (int n : bits) {
        EXPECT_EQ(w.IsWeaponOwned(n), 0) << n;
        EXPECT_EQ(w.IsAccessoryOwned(n), 0) << n;
    }
    EXPECT_EQ(w.IsWeaponOwned(31), 1);
    // Slot 1 does hold 99, but an id out of range never counts as equipped.
    EXPECT_EQ(w.IsAccessoryEquipped(99), 0);
    EXPECT_EQ(w.accessorySlots[1], 99);
    w.SetWeaponOwned(40);
    w.ClearWeaponOwned(-3);
    EXPECT_EQ(w.ownedWeapons, 0xFFFFFFFFu);
    w.ClearAccessoryOwned(0);
    // Bits are numbered from the top: accessory 0 is 0x80000000, so clearing it leaves 0x7FFFFFFF,
    // and number 31 is the lowest bit.
    EXPECT_EQ(w.ownedAccessories, 0x7FFFFFFFu);
}

} // namespace

namespace {

// The forwarders reach the phase flow: a request stays pending until the
// pump takes it, and the wait for phase 0 returns with it taken.
TEST(WeaponSetPhase, RequestsWaitForThePumpAndTheWaitTakesPhaseZero)
{
    WeaponSetPhase::ResetCommonData();
    EXPECT_EQ(WeaponSetPhase::IsRequestIdle(), 1);
    EXPECT_EQ(WeaponSetPhase::FindCommonData(0x10000), nullptr);
    WeaponSetPhase::RequestPhase(1);
    EXPECT_EQ(WeaponSetPhase::IsRequestIdle(), 0);
    // A step is refused with 0 while the request is pending and goes through with 1 once the pump
    // has run.
    EXPECT_EQ(WeaponSetPhase::StepUnlessPending(), 0);
    EXPECT_EQ(WeaponSetPhase::IsPhaseStateOne(), 0);
    GamePhaseFlow::Pump();
    EXPECT_EQ(WeaponSetPhase::IsPhaseStateOne(), 1);
    EXPECT_EQ(WeaponSetPhase::StepUnlessPending(), 1);
    // No Pump call follows, so the wait has to run the flow itself until the phase is taken.
    WeaponSetPhase::RequestPhaseZeroAndWait();
    EXPECT_EQ(WeaponSetPhase::IsRequestIdle(), 1);
    EXPECT_EQ(GamePhaseFlow::GetPhase(), 0);
    WeaponSetPhase::ResetCommonData();
}

} // namespace
