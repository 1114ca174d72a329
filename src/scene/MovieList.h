#pragma once
// The movie table "MovieList.mld": which movies exist and how each plays.
// Little-endian: a 16-byte header {8 bytes not read, u32 entry count, u32
// offset of the entry table}, then 64-byte entries. The file is decoded
// whole at load; a table whose count or offset leaves the file is refused
// (the table stays empty, with a message). Loaded at the game task's start,
// read by the movie front on the game task and the main thread while no
// load runs.

#include <cstdint>

struct cMovieEntry {
    static constexpr int kNameSize = 32;
    char name[kNameSize + 1]; // the field, always terminated here
    std::int32_t id;
    std::int32_t kind;
    std::uint8_t gameSound;      // byte 40: 1 player flag 8, 0 movie sound mode
    std::uint8_t endMode;        // byte 41: 1 auto-release, 2 player flag 1
    std::int8_t param42;
    std::uint8_t vibrationKey;   // byte 43
    std::int16_t width;          // byte 44
    std::int16_t height;         // byte 46
    std::uint32_t param48;       // passed times 1,000,000
    float volumeDb;
    std::int16_t subtitleFile;
    std::uint8_t volumeCategory; // 0 first, 1 second global volume, other unscaled
    std::uint32_t flags;         // bit 0 subtitles, bit 2 hold the reduced frame
};

namespace MovieList {

constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kEntrySize = 64;
// Kinds and flags of an entry.
constexpr int kKindNotByName = 1;
constexpr int kKindFadeIn = 5;
constexpr int kKindWholeFile = 6;
constexpr std::uint32_t kFlagSubtitles = 0x1;
constexpr std::uint32_t kFlagReducedFrame = 0x4;

// 1 when the table was sound (an empty table is sound); 0 refuses it whole.
int Load(const void* data, std::uint32_t size);
void Clear();
int Count();
// Index in range, else null.
const cMovieEntry* GetAt(int i);
const cMovieEntry* FindById(int id);
// Case-insensitive within the 32-byte field; the first match wins.
const cMovieEntry* FindByName(const char* name);

} // namespace MovieList
