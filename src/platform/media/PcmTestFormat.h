#pragma once
// The PCM test format (little-endian): a 40-byte header, then interleaved
// 16-bit frames.
//   0  "PCMT"          4  u16 header size (>= 40)   6  u8 channels (1-8)
//   7  u8 flags (bit 0: loops)                       8  u32 sampling rate
//   12 u32 total samples   16 u32 loop start sample  20 u32 loop end sample
//   24 u32 samples per block   28 u32 seek granularity   32 u32 volume (float)
//   36 u32 reserved

#include <cstdint>

namespace Platform {

constexpr std::uint32_t kPcmTestHeaderSize = 40;
constexpr char kPcmTestMagic[4] = {'P', 'C', 'M', 'T'};

} // namespace Platform
