#pragma once
// Room effect trigger data ("ssd", a file of the room pack, read in place):
// records that set or clear a room effect switch while the camera's eye (or
// the player) is inside their trigger volume.
//
// Layout: 0x04 f32 version (0.0: the records start at 0x0c, else at 0x10),
// 0x08 u16 record count, then the records of 0x90 bytes: 0x02 u16 room id,
// 0x04 u16 switch, 0x08 u32 flags, 0x0c u32 offset of the trigger volume
// from the start of the data, 0x10 u16 switch during slow motion.

#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

class SsdTriggers {
public:
    static constexpr std::size_t kVersionAt = 0x04;
    static constexpr std::size_t kCountAt = 0x08;
    static constexpr std::size_t kRecordsAtVersion0 = 0x0c;
    static constexpr std::size_t kRecordsAt = 0x10;
    static constexpr std::size_t kRecordSize = 0x90;
    static constexpr std::size_t kRoomAt = 0x02;
    static constexpr std::size_t kSwitchAt = 0x04;
    static constexpr std::size_t kFlagsAt = 0x08;
    static constexpr std::size_t kVolumeAt = 0x0c;
    static constexpr std::size_t kSlowSwitchAt = 0x10;
    static constexpr std::uint32_t kSwitches = 64;
    // Record flags.
    static constexpr std::uint32_t kTestPlayer = 0x80000000u;
    static constexpr std::uint32_t kClearSwitch = 0x40000000u;
    static constexpr std::uint32_t kSlowSwitch = 0x20000000u;
    static constexpr std::uint32_t kSkipWithFlag = 0x10000000u;
    static constexpr std::uint32_t kSkipWithoutFlag = 0x08000000u;

    struct Record {
        std::uint16_t room;
        std::uint16_t switchNo;
        std::uint32_t flags;
        std::uint32_t volumeAt;
        std::uint16_t slowSwitchNo;
    };

    SsdTriggers() = default;
    // A view of the data; no records when its header or records do not fit.
    SsdTriggers(const void* data, std::size_t size);

    // True when the header and the records lie inside the data; each record
    // whose volume or switch numbers are bad is reported (it is skipped when
    // evaluated). False, with a line to the debug sink, otherwise.
    static bool Check(const void* data, std::size_t size);

    int Count() const { return count_; }
    Record At(int i) const;
    // 1 when the record's volume holds the point; 0 also for a volume that
    // lies outside the data or is too short for its kind.
    int Contains(const Record& record, const D3DXVECTOR3& point) const;
    // The record's volume and the bytes it may use; null when it has none.
    const std::uint8_t* Volume(const Record& record, std::size_t* size) const;

private:
    static std::size_t RecordsStart(const std::uint8_t* data);
    // The records' start and count; false when they do not fit.
    static bool Fits(const std::uint8_t* data, std::size_t size, std::size_t* start, std::size_t* count);

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t records_ = 0;
    int count_ = 0;
};
