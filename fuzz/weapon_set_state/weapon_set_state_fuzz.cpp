// The equipment record from save data: any 80 bytes as the record (a short
// input over a reset one), then every read over every index a caller can
// pass, and the writes on a copy.

#include "state/WeaponSetState.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    WeaponSetState w{};
    w.Reset();
    std::memcpy(&w, data, size < sizeof(w) ? size : sizeof(w));
    // Stored words reach the sum: every term is widened first.
    std::int64_t sum = std::int64_t(w.GetActiveSet()) + w.GetRequestedSet() + w.HasAccessory11();
    for (int n = -2; n < 40; ++n) {
        sum += std::int64_t(w.GetActiveWeapon(n)) + w.GetRequestedWeapon(n);
        sum += std::int64_t(w.GetActiveVariant(n)) + w.GetEquippedAccessory(n);
        sum += w.FindAccessorySlot(n) + w.IsAccessoryEquipped(n) + w.IsWeaponOwned(n) + w.IsAccessoryOwned(n);
        for (int s = -1; s < 4; ++s)
            sum += std::int64_t(w.GetWeapon(s, n)) + w.GetVariant(s, n);
        const int code = w.GetActiveWeapon(n & 1);
        if (WeaponSetState::IsWeaponCode(code))
            sum += code;
    }
    WeaponSetState c = w;
    c.SelectThirdSet();
    c.LeaveThirdSet();
    c.CycleRequestedSet();
    c.ApplyRequestedSet();
    c.SetActiveVariant(1, 1);
    sum += c.EquipAccessory(size > 0 ? data[0] % 4 : 0, w.accessorySlots[0]);
    sum += c.GetActiveWeapon(0);
    volatile std::int64_t sink = sum;
    (void)sink;
    return 0;
}
