/*
 * Turns an offset into a room pack member into a bounds-checked volume pointer.
 */
#include "state/MemberVolume.h"

#include "hit/TriggerVolume.h"

const void* MemberVolume(const void* member, std::size_t size, std::uint64_t offset, std::size_t* volumeSize)
{
    *volumeSize = 0;
    // Compared at 64 bits before the offset is narrowed, so rest below is at least 1.
    if (member == nullptr || offset >= size)
        return nullptr;
    const auto* volume = static_cast<const std::uint8_t*>(member) + offset;
    const std::size_t rest = size - static_cast<std::size_t>(offset);
    const std::size_t need = TriggerVolume::RequiredSize(volume, rest);
    if (need == 0 || need > rest)
        return nullptr;
    *volumeSize = rest;
    return volume;
}
