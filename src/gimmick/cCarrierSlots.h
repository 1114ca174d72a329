#pragma once
// The twelve slot words of an object that carries enemies along (the
// carrier of the em0000 carried body); a carrier class implements it. A
// carrier that keeps its own count (written only on its own worker)
// answers through the two operations instead of the words.

#include <cstdint>

class cObj;

class cCarrierSlots {
public:
    static constexpr int kSlots = 12;
    std::int32_t slotWords[kSlots] = {};

    // The riders carried; by default the non-zero slot words.
    virtual int CarriedCount() const
    {
        int n = 0;
        for (std::int32_t w : slotWords)
            n += w != 0 ? 1 : 0;
        return n;
    }
    // Launches up to count riders, the number launched; by default the slot
    // words cleared, first to last.
    virtual int LaunchCarried(int count)
    {
        int launched = 0;
        for (std::int32_t& w : slotWords)
            if (w != 0 && launched < count) {
                w = 0;
                ++launched;
            }
        return launched;
    }

protected:
    ~cCarrierSlots() = default;
};

// 1 when any of the carrier's slot words is non-zero (a rider is on it); 0
// for null or an object without slots.
int CarrierHasRiders(cObj* carrier);
// Launches up to count riders: their slots cleared, first to last; the
// number launched.
int CarrierLaunchRiders(cObj* carrier, int count);
