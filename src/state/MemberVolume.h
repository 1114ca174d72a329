#pragma once
// The trigger volume at an offset of a room pack member, checked: it must
// start inside the member and hold the bytes its kind needs. Null (the
// caller leaves the record out) otherwise. The size given back is the bytes
// from the volume to the member's end, which the volume tests take.

#include <cstddef>
#include <cstdint>

const void* MemberVolume(const void* member, std::size_t size, std::uint64_t offset, std::size_t* volumeSize);
