#pragma once
// A screen timeline (".htl") bound in place: the header's four tables
// (tracks, keys, events, cues) checked against the member's size, and each
// track's runs of keys and events inside the key and event tables. Fields
// are read with byte-safe loads wherever playback needs them.

#include "file/archive/ByteLoad.h"

#include <cstddef>
#include <cstdint>

namespace Htl {

constexpr std::size_t kHeaderSize = 0x30;
constexpr std::size_t kTrackSize = 64;
constexpr std::size_t kKeySize = 80;
constexpr std::size_t kEventSize = 320;
constexpr std::size_t kCueSize = 64;
constexpr std::size_t kParamsSize = 128;
// Keys a track may hold.
constexpr int kMaxTrackKeys = 32;

// Header fields.
constexpr std::size_t kEndFrame = 0x08, kTrackCount = 0x0C, kCueCount = 0x18, kTrackTable = 0x1C, kKeyTable = 0x20,
                      kEventTable = 0x24, kCueTable = 0x28, kMainLayout = 0x2C;
// Track fields.
constexpr std::size_t kTrackId = 0x00, kTrackElement = 0x04, kTrackEnabled = 0x08, kTrackControl = 0x10,
                      kTrackFirstKey = 0x14, kTrackKeyCount = 0x18, kTrackFirstEvent = 0x1C, kTrackEventCount = 0x20;
// Key fields.
constexpr std::size_t kKeyId = 0x00, kKeyEnabled = 0x04, kKeyStart = 0x0C, kKeyEnd = 0x10, kKeyEndAction = 0x14,
                      kKeyJumpKey = 0x18, kKeyJumpTrack = 0x1C, kKeyPriorityBase = 0x24, kKeyPriorityOffset = 0x28,
                      kKeyJumpOffset = 0x2C;
// Event fields.
constexpr std::size_t kEventId = 0x00, kEventEnabled = 0x04, kEventSuppressed = 0x08, kEventKeyId = 0x0C,
                      kEventFrameOffset = 0x10, kEventTarget = 0x14, kEventThen = 0x18, kEventCondition = 0x1C,
                      kEventElse = 0x20, kEventConditionParam = 0x24, kEventValueA = 0x28, kEventValueB = 0x2C,
                      kEventFlags = 0x30, kEventThenParams = 0x40, kEventElseParams = 0xC0;
// Cue fields.
constexpr std::size_t kCueEnabled = 0x04, kCueTrackId = 0x0C, kCueKeyId = 0x10, kCueFrame = 0x14, kCueBank = 0x18,
                      kCueNumber = 0x1C;
// Key end actions; event flag bit 0.
constexpr int kEndNothing = 0, kEndHold = 1, kEndJump = 2;
constexpr std::int32_t kContinuous = 0x1;

inline std::int32_t I32(const std::uint8_t* record, std::size_t field)
{
    return static_cast<std::int32_t>(ByteLoad::LE32(record + field));
}

} // namespace Htl

class cHtlFile {
public:
    // 1 when the file holds a header and its tables, and every track's key
    // and event runs lie inside them (at most kMaxTrackKeys keys); else 0,
    // nothing bound, and one line to the debug sink naming `name`.
    int Bind(const void* data, std::size_t size, const char* name = "timeline");
    void Unbind() { *this = cHtlFile{}; }
    int IsBound() const { return header_ != nullptr ? 1 : 0; }

    const std::uint8_t* Header() const { return header_; }
    const std::uint8_t* Track(int i) const { return tracks_ + static_cast<std::size_t>(i) * Htl::kTrackSize; }
    const std::uint8_t* KeyTable() const { return keys_; }
    const std::uint8_t* EventTable() const { return events_; }
    const std::uint8_t* Cue(int i) const { return cues_ + static_cast<std::size_t>(i) * Htl::kCueSize; }
    int TrackCount() const { return trackCount_; }
    int CueCount() const { return cueCount_; }
    std::int32_t EndFrame() const { return Htl::I32(header_, Htl::kEndFrame); }
    std::uint32_t MainLayout() const { return ByteLoad::LE32(header_ + Htl::kMainLayout); }

private:
    const std::uint8_t* header_ = nullptr;
    const std::uint8_t* tracks_ = nullptr;
    const std::uint8_t* keys_ = nullptr;
    const std::uint8_t* events_ = nullptr;
    const std::uint8_t* cues_ = nullptr;
    int trackCount_ = 0;
    int cueCount_ = 0;
};
