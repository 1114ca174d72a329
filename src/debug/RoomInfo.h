#pragma once
// The room information file ("RoomInfo.rnm"): records of two keys and two
// texts, read whole once by the game task after the core pack. The file is
// outside input: it is refused unless its header and every record it counts
// lie inside it, and the texts are handed out as copies cut to their field
// at the first zero byte, never as pointers into the buffer.

#include <cstddef>
#include <cstdint>

constexpr const char* kRoomInfoFileName = "RoomInfo.rnm";
constexpr std::size_t kRoomInfoHeaderSize = 12;
constexpr std::size_t kRoomInfoRecordSize = 108;
constexpr std::size_t kRoomInfoTextASize = 64;
constexpr std::size_t kRoomInfoTextBSize = 32;

// A text of a record, terminated; `found` is false when no record has the
// keys (the Part's null).
struct cRoomInfoText {
    bool found = false;
    char text[kRoomInfoTextASize + 1] = {};
    explicit operator bool() const { return found; }
};

// Reads the file into the general heap: 1 when it was read and holds its
// records; 0 when it is missing or refused (nothing kept, and a refused file
// says so on the debug sink). The game goes on either way.
int RoomInfoLoad();
// Takes an image of `size` bytes (not copied: it must outlive its use) as
// the loaded file: the record count, or -1 when refused.
int RoomInfoUse(const void* data, std::size_t size);
// Frees what RoomInfoLoad read and forgets the records.
void RoomInfoRelease();
int RoomInfoRecordCount();

// Field A (at most 64 bytes) or B (32) of the first record with both keys.
cRoomInfoText RoomInfoFindTextA(std::uint32_t key1, std::uint32_t key2);
cRoomInfoText RoomInfoFindTextB(std::uint32_t key1, std::uint32_t key2);
