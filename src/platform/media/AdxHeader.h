#pragma once
// The ADX header (big-endian): 0x8000 at 0, data offset - 4 at 2 with
// "(c)CRI" just before the data, encoding at 4, block size at 5, bit depth
// at 6, channels at 7, rate at 8, total samples at 0xC, version at 0x12;
// loop flag, begin sample, begin byte, end sample and end byte as five u32
// from 0x18 (version 3) or 0x24 (version 4) when the header has room.

#include "platform/media/AudioDecoder.h"

#include <cstddef>
#include <cstdint>

namespace Platform {

// False (info untouched) for anything that is not a usable ADX header
// within size bytes.
bool ParseAdxHeader(const std::uint8_t* data, std::size_t size, AudioFormatInfo* info);

} // namespace Platform
