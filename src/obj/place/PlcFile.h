#pragma once
// Room place area files ("plc"): a 16-byte header whose u16 at 8 counts the
// 96-byte records that follow; each record names a trigger volume by its
// offset from the start of the file.
//
// Read checks the file before anything uses it: at most 128 records are
// kept, every kept record lies inside the file, and every volume lies inside
// it with the bytes its kind needs (a volume runs to the end of the file). A
// refused file loads no areas; the reason goes to the debug sink.

#include <cstddef>
#include <cstdint>

namespace PlcFile {

constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kCountOffset = 8;
constexpr std::size_t kRecordSize = 96;
constexpr int kMaxRecords = 128;

struct PlcRecord {
    std::uint16_t first, number, kind, priority;
    std::uint32_t flags;
    std::uint32_t volumeOffset;
    float param1, param2;
    std::int16_t phaseAFrames, phaseBFrames, easeFrames, firstDelay;
    float levelA, levelB;
    std::int32_t effectRoom, effectNumber;
};

struct PlcView {
    const std::uint8_t* base = nullptr;
    std::size_t size = 0;
    int count = 0;

    PlcRecord Record(int i) const;
    // The record's volume and the bytes from it to the end of the file.
    const void* Volume(const PlcRecord& r, std::size_t* volumeSize) const;
};

bool Read(const void* data, std::size_t size, PlcView* out);

} // namespace PlcFile
