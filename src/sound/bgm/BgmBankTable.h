#pragma once
// The reader over one loaded music track table ("BDX", version 3): track
// numbers to 52-byte track records, the records' names in a string pool,
// and the cue sheet pack embedded in the same table. It owns nothing and
// never copies; the table must stay loaded while the reader is attached.

#include <cstdint>

// One track record's fields as read from the table.
struct BgmTrackRecord {
    static constexpr std::uint32_t kEffectGroup = 0x2;
    static constexpr std::uint32_t kField = 0x4000;
    static constexpr std::uint32_t kBattle = 0x8000;
    static constexpr std::uint32_t kNoSlow = 0x10000;
    static constexpr std::uint32_t kAlways = 0x20000;
    static constexpr std::uint32_t kKeepBattle = 0x40000;

    float level;
    float levelSurround;
    std::uint16_t nameOffset;
    std::uint32_t flags;
    std::int16_t silentHold;
    std::uint16_t cueId;
    float balance;
    std::int32_t envIndex;
    std::int32_t envIndexClass4;
    std::uint32_t loopStart;
    std::uint32_t loopEnd;
    float levelAlt;
    float levelAltSurround;
};

class BgmBankTable {
public:
    static constexpr std::uint32_t kVersion = 3;
    static constexpr std::uint32_t kHeaderSize = 48;
    static constexpr std::uint32_t kRecordSize = 52;
    static constexpr std::uint16_t kNoTrack = 0xFFFF;

    // Keeps the table when its magic, version and every offset and count
    // of its header lie inside size; otherwise keeps what it had (a message
    // names the fault) and returns false.
    bool Attach(const void* table, std::uint32_t size);
    bool IsAttached() const { return data_ != nullptr; }
    const void* Data() const { return data_; }

    // False when there is no record for the track (past the index, an
    // 0xFFFF entry, or a record outside the table).
    bool Record(std::uint32_t track, BgmTrackRecord* out) const;
    // -1 without a record.
    std::int32_t CueId(std::uint32_t track) const;
    // Null without a record or when the name does not end inside the table.
    const char* Name(std::uint32_t track) const;
    bool HasIndex(std::uint32_t track) const { return data_ != nullptr && track < count_; }
    // The embedded pack and the bytes from it to the table's end.
    const void* CueSheetImage() const;
    std::uint32_t CueSheetImageSize() const;

private:
    // The record's byte offset; false without one.
    bool RecordAt(std::uint32_t track, std::uint32_t* at) const;

    const std::uint8_t* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t indexAt_ = 0;
    std::uint32_t recordsAt_ = 0;
    std::uint32_t poolAt_ = 0;
    std::uint32_t packAt_ = 0;
};
