// Seeds: a reset record, one equipped as in play, one with every index and
// code out of range, and a short prefix.

#include "SeedWriter.h"

#include "state/WeaponSetState.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> Bytes(const WeaponSetState& w)
{
    // The seed is the record's raw memory image, the same form the fuzz target copies back over a
    // WeaponSetState, so a change to the struct's layout changes what these bytes mean.
    std::vector<std::uint8_t> b(sizeof(w));
    std::memcpy(b.data(), &w, sizeof(w));
    return b;
}

} // namespace

int main(int argc, char** argv)
{
    fuzzseeds::cSeedWriter seeds;
    if (!seeds.Open(argc, argv))
        return 2;
    WeaponSetState w{};
    w.Reset();
    seeds.Write("reset", Bytes(w));
    w.SetWeapon(0, 0, 2);
    w.SetWeapon(1, 1, 8);
    w.SetWeapon(2, 0, 18);
    w.SelectThirdSet();
    w.EquipAccessory(0, 11);
    w.EquipAccessory(2, 12);
    w.SetWeaponOwned(18);
    w.SetAccessoryOwned(12);
    seeds.Write("equipped", Bytes(w));
    // This record is zeroed but never Reset, so a field not assigned below stays 0.
    WeaponSetState bad{};
    for (WeaponSetState::cSet& s : bad.sets)
        s = {{INT_MIN, 19}, {-1, INT_MAX}};
    bad.activeSet = 3;
    bad.requestedSet = INT_MAX;
    bad.savedSet = -1;
    bad.ownedWeapons = bad.ownedAccessories = 0xFFFFFFFFu;
    bad.accessorySlots[0] = 13;
    bad.accessorySlots[1] = -1;
    bad.accessorySlots[2] = INT_MIN;
    seeds.Write("out-of-range", Bytes(bad));
    const std::vector<std::uint8_t> b = Bytes(w);
    // Cut from the equipped record, not the bad one: the target copies these 20 bytes over a reset
    // record, and the fields past them keep their reset values.
    seeds.Write("prefix", std::vector<std::uint8_t>(b.begin(), b.begin() + 20));
    return seeds.Result();
}
