/*
 * Holds one vitality number in an atomic, with relaxed access because no other data is published
 * through it.
 */
#include "scene/CarriedVitality.h"

#include <atomic>
#include <climits>

namespace {
std::atomic<std::int32_t> gCarried{INT32_MAX};
}

std::int32_t GetCarriedVitality()
{
    return gCarried.load(std::memory_order_relaxed);
}

void SetCarriedVitality(std::int32_t vitality)
{
    gCarried.store(vitality, std::memory_order_relaxed);
}

void ResetCarriedVitality()
{
    gCarried.store(INT32_MAX, std::memory_order_relaxed);
}
