#pragma once
// The reader over one cue table ("SDX", version 3.0) inside a loaded pack:
// cue numbers to 80-byte cue records, the records' names in a string pool,
// and the cue sheet pack embedded after them. It never copies the table;
// the only write is OrFlags, on a record's flag word in place.

#include <cstdint>

// Bits of a cue record's flag word.
namespace SdxFlags {
constexpr std::uint32_t kDistControl = 0x1;
constexpr std::uint32_t kMusic = 0x2;
constexpr std::uint32_t kScenePause = 0x4;
constexpr std::uint32_t kSlowOnly = 0x8;
constexpr std::uint32_t kMuffled = 0x10;
constexpr std::uint32_t kTimeControl = 0x20;
constexpr std::uint32_t kLooping = 0x40;
constexpr std::uint32_t kAnyZero = 0x80;
constexpr std::uint32_t kNoPartialDuck = 0x100;
constexpr std::uint32_t kNoGlobalPause = 0x200;
constexpr std::uint32_t kNoEcho = 0x400;
constexpr std::uint32_t kKeepAtRoomRelease = 0x800;
constexpr std::uint32_t kNoScenePause = 0x1000;
constexpr std::uint32_t kRefusedInEvents = 0x2000;
} // namespace SdxFlags

// One cue record's fields as read from the table.
struct SdxCueRecord {
    std::uint32_t flags;
    float volume;
    float volumeMode2;
    float panAngle;
    std::uint16_t nameOffset;
    std::uint16_t cueId;
    float doppler;
    float maxDistance;
    float sendA;
    std::uint16_t timeLength;
    std::uint8_t kind3d;
    std::uint8_t interval;
    float holdLevel;
    std::int32_t chainedCue;
    float battleDuck;
    float slowPitch;
    float slowDuck;
    float sendB;
    float worldSlowPitch;
    float worldSlowDuck;
    std::uint8_t category;
    std::int16_t stopGroup;
};

class SdxTable {
public:
    static constexpr float kVersion = 3.0f;
    static constexpr std::uint32_t kHeaderSize = 0x2c;
    static constexpr std::uint32_t kRecordSize = 80;
    static constexpr std::uint32_t kOwnerSize = 16;
    static constexpr std::uint16_t kNoCue = 0xFFFF;

    enum eKind : std::int32_t { kNone = -1, kCommon = 0, kRoom = 1, kObject = 2 };

    // Keeps the table when its magic, version and every offset and count of
    // its header lie inside size; otherwise (a message names the fault) the
    // reader is cleared to kind -1, owner -1 and false returned. A null
    // block clears the reader without a message.
    bool Open(void* block, std::uint32_t size, std::int32_t kind);
    void Clear();

    // False without a record (past the index, an 0xFFFF entry, or a
    // record outside the table).
    bool Record(std::uint32_t cue, SdxCueRecord* out) const;
    bool HasRecord(std::uint32_t cue) const;
    // Null without a record or when the name does not end inside the table.
    const char* Name(std::uint32_t cue) const;
    // -1 without a record.
    std::int32_t RuntimeCueId(std::uint32_t cue) const;
    // ORs bits into the record's flag word in the table; nothing without one.
    void OrFlags(std::uint32_t cue, std::uint32_t bits);

    // The embedded pack (null when the table has none) and the bytes from
    // it to the table's end.
    void* Pack() const;
    std::uint32_t PackSize() const;
    void* Block() const { return data_; }
    std::uint32_t Size() const { return size_; }
    std::uint32_t CueCount() const { return count_; }
    // The owner name, cut to 15 characters; "" when cleared.
    const char* OwnerName() const { return owner_; }
    std::int32_t Kind() const { return kind_; }
    std::int32_t OwnerId() const { return ownerId_; }

private:
    // The record's byte offset; false without one.
    bool RecordAt(std::uint32_t cue, std::uint32_t* at) const;

    std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t indexAt_ = 0;
    std::uint32_t recordsAt_ = 0;
    std::uint32_t poolAt_ = 0;
    std::uint32_t packAt_ = 0;
    std::int32_t kind_ = kNone;
    std::int32_t ownerId_ = -1;
    char owner_[kOwnerSize] = {};
};
