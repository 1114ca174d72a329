#pragma once
// The common 32-byte header of every event track record, read and written in
// place with byte-safe loads (records need not be aligned in their block),
// and a block handed out with the bytes from it to its block's end.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace EventLayout {

constexpr std::int32_t kCameraActor = 0x7f0000;
constexpr std::int32_t kPlayerActor = 0x10000;
constexpr std::size_t kRecordHeaderBytes = 32;
// Flags word bit of a record that failed its check at Start.
constexpr std::uint32_t kRecordDisabled = 0x80000000u;

// Common record header fields.
constexpr std::size_t kActorId = 0x00;
constexpr std::size_t kActorIndex = 0x04;
constexpr std::size_t kActorNumber = 0x08;
constexpr std::size_t kCut = 0x0c;
constexpr std::size_t kTake = 0x10;
constexpr std::size_t kFrame = 0x14;
constexpr std::size_t kFlags = 0x18;
constexpr std::size_t kFireMode = 0x1c;
constexpr std::size_t kRepeat = 0x1d;
constexpr std::size_t kTimeKind = 0x1e;

inline std::int32_t LoadS32(const std::uint8_t* p)
{
    std::int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline std::uint32_t LoadU32(const std::uint8_t* p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline float LoadF32(const std::uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void StoreS32(std::uint8_t* p, std::int32_t v) { std::memcpy(p, &v, 4); }
inline void StoreU32(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

} // namespace EventLayout

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "event blocks are read in place as little-endian");

// A record of a track seen as its common header; null when there is none.
class EventRecord {
public:
    EventRecord() = default;
    explicit EventRecord(std::uint8_t* data) : data_(data) {}

    explicit operator bool() const { return data_ != nullptr; }
    std::uint8_t* Data() const { return data_; }

    std::int32_t ActorId() const { return EventLayout::LoadS32(data_ + EventLayout::kActorId); }
    std::int32_t ActorIndex() const { return EventLayout::LoadS32(data_ + EventLayout::kActorIndex); }
    std::int32_t ActorNumber() const { return EventLayout::LoadS32(data_ + EventLayout::kActorNumber); }
    std::int32_t Cut() const { return EventLayout::LoadS32(data_ + EventLayout::kCut); }
    std::int32_t Take() const { return EventLayout::LoadS32(data_ + EventLayout::kTake); }
    std::int32_t Frame() const { return EventLayout::LoadS32(data_ + EventLayout::kFrame); }
    std::uint32_t Flags() const { return EventLayout::LoadU32(data_ + EventLayout::kFlags); }
    int FireMode() const { return data_[EventLayout::kFireMode]; }
    int Repeat() const { return data_[EventLayout::kRepeat]; }
    int TimeKind() const { return static_cast<std::int8_t>(data_[EventLayout::kTimeKind]); }
    bool IsDisabled() const { return (Flags() & EventLayout::kRecordDisabled) != 0; }
    bool IsCamera() const { return ActorId() == EventLayout::kCameraActor; }

    // Written only by BindTrack at Start; the same values each time.
    void SetActorNumber(std::int32_t n) const { EventLayout::StoreS32(data_ + EventLayout::kActorNumber, n); }
    void SetDisabled(bool on) const
    {
        const std::uint32_t f = Flags();
        EventLayout::StoreU32(data_ + EventLayout::kFlags,
                              on ? f | EventLayout::kRecordDisabled : f & ~EventLayout::kRecordDisabled);
    }

private:
    std::uint8_t* data_ = nullptr;
};

// A block inside an event block: its first byte and the bytes to the end of
// the event block; null and 0 when absent.
struct EventBlock {
    std::uint8_t* data = nullptr;
    std::size_t size = 0;
    explicit operator bool() const { return data != nullptr; }
};
