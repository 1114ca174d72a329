#pragma once
// Room placement files ("obi"): a 32-byte header with the record count and
// the file-room table's offset and row count, then 128-byte records, one
// per placed object, and the file-room table of 8-byte rows {object id,
// room id} naming the room whose pack carries a background or breakable
// object's files.
//
// Open checks the whole file before anything uses it: a negative count,
// records that run past the end, or a file-room table outside the file
// refuse it (the reason goes to the debug sink), and a refused file places
// nothing. Fields are read with byte-safe loads.

#include <cstddef>
#include <cstdint>

namespace ObiFile {

constexpr std::size_t kHeaderSize = 0x20;
constexpr std::size_t kRecordSize = 128;
constexpr std::size_t kFileRoomRowSize = 8;
constexpr std::size_t kCountOffset = 0x04;
constexpr std::size_t kVersionOffset = 0x08;
constexpr std::size_t kFileRoomOffsetField = 0x10;
constexpr std::size_t kFileRoomCountField = 0x14;

// Record flags.
constexpr std::uint32_t kRecordHeld = 0x8;
constexpr std::uint32_t kRecordEnableCollision = 0x10;
constexpr std::uint32_t kRecordDisableCollision = 0x20;
constexpr std::uint32_t kRecordHasDrop = 0x200;
constexpr std::uint32_t kRecordDifficultyRule = 0x400;
constexpr std::uint32_t kRecordStageSwitch10 = 0x10000;
constexpr std::uint32_t kRecordStageSwitch20 = 0x20000;

// The fields of a record that the game reads.
struct ObiRecord {
    std::uint32_t id;
    std::int32_t number;       // -1 none
    std::uint32_t flags;
    std::int32_t label;
    float position[3];
    float rotation[3];         // radians, applied Z, Y, X
    float scale[3];
    std::uint32_t range;       // 0: the default
    std::uint8_t sortMode;
    std::uint8_t brightness;   // percent
    std::uint8_t meshSwitches;
    std::int8_t linkKey;
    std::uint32_t parameter;
    std::uint8_t drawLayer;
    std::uint8_t fadeAlphaCode;
    std::uint16_t visibilityBit; // 0xFFFF reads as 0
    std::uint32_t variant;
    std::uint32_t spawnWord;
    std::uint32_t visibilityKey;
    std::uint16_t partWord;
    std::uint8_t linkId;
    std::uint8_t parentLinkId;   // 0 none
    std::int16_t attachBone;     // -1 the root
    std::int16_t dropNumber;     // -1 none
    std::int8_t difficultyRule;
    std::int16_t collectible;
};

class cObiFile {
public:
    // False (nothing usable) for a file that fails the checks above.
    bool Open(const void* data, std::size_t size);
    bool IsOpen() const { return base_ != nullptr; }
    int RecordCount() const { return count_; }
    float Version() const { return version_; }
    // The record's bytes in the file (i must be below RecordCount).
    const std::uint8_t* RecordData(int i) const { return base_ + kHeaderSize + kRecordSize * std::size_t(i); }
    static ObiRecord Decode(const std::uint8_t* record);
    int FileRoomCount() const { return fileRoomCount_; }
    // Row i of the file-room table (i below FileRoomCount).
    void FileRoom(int i, std::uint32_t* id, std::int32_t* room) const;
    const std::uint8_t* FileRoomTable() const { return fileRooms_; }

private:
    const std::uint8_t* base_ = nullptr;
    const std::uint8_t* fileRooms_ = nullptr;
    int count_ = 0;
    int fileRoomCount_ = 0;
    float version_ = 0.0f;
};

} // namespace ObiFile
