#pragma once
// A screen timeline (".htl") bound in place: the header's four tables
// (tracks, keys, events, cues) checked against the member's size, and each
// track's runs of keys and events inside the key and event tables. Fields
// are read with byte-safe loads wherever playback needs them.

#include "file/archive/ByteLoad.h"

#include <cstddef>
#include <cstdint>

// The file's records: their sizes and the offsets of the fields read.
namespace HtlHeader {
constexpr std::size_t kSize = 0x30;
constexpr std::size_t kEndFrame = 0x08, kTrackCount = 0x0C, kCueCount = 0x18, kTrackTable = 0x1C, kKeyTable = 0x20,
                      kEventTable = 0x24, kCueTable = 0x28, kMainLayout = 0x2C;
} // namespace HtlHeader

namespace HtlTrack {
constexpr std::size_t kSize = 64;
constexpr std::size_t kId = 0x00, kElement = 0x04, kEnabled = 0x08, kControl = 0x10, kFirstKey = 0x14, kKeyCount = 0x18,
                      kFirstEvent = 0x1C, kEventCount = 0x20;
} // namespace HtlTrack

namespace HtlKey {
constexpr std::size_t kSize = 80;
constexpr std::size_t kId = 0x00, kEnabled = 0x04, kStart = 0x0C, kEnd = 0x10, kEndAction = 0x14, kJumpKey = 0x18,
                      kJumpTrack = 0x1C, kPriorityBase = 0x24, kPriorityOffset = 0x28, kJumpOffset = 0x2C;
} // namespace HtlKey

namespace HtlEvent {
constexpr std::size_t kSize = 320;
constexpr std::size_t kId = 0x00, kEnabled = 0x04, kSuppressed = 0x08, kKeyId = 0x0C, kFrameOffset = 0x10,
                      kTarget = 0x14, kThen = 0x18, kCondition = 0x1C, kElse = 0x20, kConditionParam = 0x24,
                      kValueA = 0x28, kValueB = 0x2C, kFlags = 0x30, kThenParams = 0x40, kElseParams = 0xC0;
// Flag bit 0: the event runs every step inside its key.
constexpr std::int32_t kContinuous = 0x1;
} // namespace HtlEvent

namespace HtlCue {
constexpr std::size_t kSize = 64;
constexpr std::size_t kEnabled = 0x04, kTrackId = 0x0C, kKeyId = 0x10, kFrame = 0x14, kBank = 0x18, kNumber = 0x1C;
} // namespace HtlCue

// A part named inside a parameter block: the part number, or the value of
// its value id plus the part base.
namespace HtlPartRef {
constexpr std::size_t kSize = 16;
constexpr std::size_t kPart = 0x00, kPartBase = 0x04, kValueId = 0x0C;
} // namespace HtlPartRef

namespace Htl {

constexpr std::size_t kParamsSize = 128;
// Key end actions.
constexpr int kEndNothing = 0, kEndHold = 1, kEndJump = 2;

inline std::int32_t I32(const std::uint8_t* record, std::size_t field)
{
    return static_cast<std::int32_t>(ByteLoad::LE32(record + field));
}

} // namespace Htl

class cHtlFile {
public:
    // 1 when the file holds a header and its tables, and every track's key
    // and event runs lie inside the file (of any length); else 0, nothing
    // bound, and one line to the debug sink naming `name`.
    int Bind(const void* data, std::size_t size, const char* name = "timeline");
    void Unbind() { *this = cHtlFile{}; }
    int IsBound() const { return header_ != nullptr ? 1 : 0; }

    const std::uint8_t* Header() const { return header_; }
    const std::uint8_t* Track(int i) const { return tracks_ + static_cast<std::size_t>(i) * HtlTrack::kSize; }
    const std::uint8_t* KeyTable() const { return keys_; }
    const std::uint8_t* EventTable() const { return events_; }
    const std::uint8_t* Cue(int i) const { return cues_ + static_cast<std::size_t>(i) * HtlCue::kSize; }
    int TrackCount() const { return trackCount_; }
    int CueCount() const { return cueCount_; }
    std::int32_t EndFrame() const { return Htl::I32(header_, HtlHeader::kEndFrame); }
    std::uint32_t MainLayout() const { return ByteLoad::LE32(header_ + HtlHeader::kMainLayout); }

private:
    const std::uint8_t* header_ = nullptr;
    const std::uint8_t* tracks_ = nullptr;
    const std::uint8_t* keys_ = nullptr;
    const std::uint8_t* events_ = nullptr;
    const std::uint8_t* cues_ = nullptr;
    int trackCount_ = 0;
    int cueCount_ = 0;
};
