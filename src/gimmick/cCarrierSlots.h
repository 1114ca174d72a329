#pragma once
// The twelve slot words of an object that carries enemies along (the
// carrier of the em0000 carried body); a carrier class implements it.

#include <cstdint>

class cObj;

class cCarrierSlots {
public:
    static constexpr int kSlots = 12;
    std::int32_t slotWords[kSlots] = {};

protected:
    ~cCarrierSlots() = default;
};

// 1 when any of the carrier's slot words is non-zero (a rider is on it); 0
// for null or an object without slots.
int CarrierHasRiders(cObj* carrier);
// Launches up to count riders: their slots cleared, first to last; the
// number launched.
int CarrierLaunchRiders(cObj* carrier, int count);
