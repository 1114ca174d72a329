#pragma once
// The event flag word of the weapon props that keep one: bit 0 while the
// prop is in event mode.

#include <cstdint>

struct cEventFlagWord {
    std::uint32_t eventFlags = 0;

    void SetEventFlag(bool on)
    {
        if (on)
            eventFlags |= 1u;
        else
            eventFlags &= ~1u;
    }
};
