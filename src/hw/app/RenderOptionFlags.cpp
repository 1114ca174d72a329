/*
 * Holds one render option word for all callers, zero until an option is set.
 */
#include "hw/app/RenderOptionFlags.h"

std::atomic<std::uint32_t>& RenderOptionFlags()
{
    static std::atomic<std::uint32_t> word{0};
    return word;
}
