#include "scene/IntRing10.h"

void IntRing10::Push(std::int32_t value)
{
    // A write index that was set from outside and left the ring starts over.
    if (next < 0 || next >= kCapacity)
        next = 0;
    values[next] = value;
    next = next + 1 < kCapacity ? next + 1 : 0;
}
