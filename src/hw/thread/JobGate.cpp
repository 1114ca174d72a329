#include "hw/thread/JobGate.h"

void JobGate::Post(std::uint32_t v)
{
    value.store(v);
    Wake();
}

bool JobGate::Wake()
{
    // A plain look first: the usual answer (nobody sleeps) writes nothing
    // to a line every poster of a counting gate shares.
    if (!sleeping.load() || !sleeping.exchange(false))
        return false;
    WakeGroup(*word, bit);
    return true;
}

std::uint32_t JobGate::WaitEqual(std::uint32_t v, int spinMicroseconds)
{
    return WaitUntil([v](std::uint32_t x) { return x == v; }, spinMicroseconds, [] { return true; });
}

std::uint32_t JobGate::WaitChange(std::uint32_t seen, int spinMicroseconds)
{
    return WaitUntil([seen](std::uint32_t x) { return x != seen; }, spinMicroseconds, [] { return true; });
}

