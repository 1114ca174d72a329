#pragma once
// Save records: every save file is a byte image of one part of the
// progress record, a 32-byte header (signature, two format words, three
// checksums over the body) in front and the writer's platform user id at
// byte 32. The chapter record (70,992 bytes: the progress record from byte
// 1,680 on) fills the chapter slots and the continue slot; the system record
// (1,680 bytes: the progress record's first part) fills "system_data".
// Little-endian words; the storage layer hands every file it read to a
// validator here.

#include "save/ServiceTypes.h"

#include <cstddef>
#include <cstdint>

constexpr std::size_t kChapterRecordSize = 70992;
constexpr std::size_t kSystemRecordSize = 1680;
constexpr std::size_t kSaveHeaderSize = 32;
constexpr int kSaveHeaderWords = 8;

constexpr std::uint32_t kSaveRecordSignature = 0x20090217u;
constexpr std::uint32_t kChapterFormatA = 0x0001C709u;
constexpr std::uint32_t kChapterFormatB = 0x0000FAE1u;

// Both formats: the owner's low word at 32, its high word at 36.
constexpr std::size_t kRecordOwnerAt = 32;

// Chapter record fields.
constexpr std::size_t kRecordAppliedAt = 48;
constexpr std::size_t kRecordPlayTimeAt = 52;
constexpr std::size_t kRecordChapterAt = 56;
constexpr std::size_t kRecordDifficultyAt = 64;
constexpr std::size_t kRecordCheckpointAt = 65408;
constexpr std::size_t kCheckpointBlockSize = kChapterRecordSize - kRecordCheckpointAt;

// Checkpoint block fields (offsets within the block).
constexpr std::size_t kBlockPointSize = 176;
constexpr std::size_t kBlockRestartAt = 240;
constexpr std::size_t kBlockRoomAt = 244;
constexpr std::size_t kBlockClearedAt = 268;
constexpr std::size_t kBlockMusicStateAt = 5008;
constexpr std::size_t kBlockMusicStateSize = 104;
constexpr std::size_t kBlockApplyExtraAt = 5572;

constexpr std::uint32_t kPlayTimeMax = 0xFFFFFFFFu;
constexpr std::int32_t kRollOverRoom = 0xA10;

// Validator answers besides the service results 1 and 4.
constexpr std::int32_t kRecordOtherOwner = kServiceOtherUser;

// Header words 3, 4 and 5 (low-half sum, high-half sum, XOR of the body
// words, the words from byte 32 to the last whole word) stored into the
// header, which may be the record itself. A record of 35 bytes or less
// has no body: 0, 0, 0. Returns the header.
void* SaveRecordChecksum(void* header, const void* record, std::size_t bytes);
// The whole header of a 70,992-byte chapter record / 1,680-byte system
// record, in place.
void SaveRecordHeader(void* record);
void SystemRecordHeader(void* record);
// The running platform client's user id into bytes 32-39; 0 without one.
void SetSaveOwner(void* record);
// A chapter record written after the game was cleared restarts at chapter
// 1 in room 0xA10, one difficulty higher (as the progress record allows).
void RollOverClearedRecord(void* record);
// The platform user id the records carry (0 without a running client).
std::uint64_t SaveOwnerId();

// Check callbacks of the storage layer: 1 accepted, 4 a bad size or header,
// 5 (system records) another owner. They read the descriptor's data and
// size only and change nothing.
std::int32_t ValidateChapterRecord(ServiceFileDesc* desc);
std::int32_t ValidateSystemRecord(ServiceFileDesc* desc);

// Once a frame before the update: one more frame of play time while the
// game is in a room other than room 0 and the menu rooms; it stops at
// 0xFFFFFFFF.
void PlayTimeTick();

// "chapter C, play time T, position X Y Z" of a chapter record (the
// checkpoint's position) into text; the text.
const char* DescribeChapterRecord(const std::uint8_t* record, char* text, std::size_t size);
