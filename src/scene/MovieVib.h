#pragma once
// The movie vibration table "MovieVib.mvd": pad vibration tracks keyed by
// a movie entry's vibration key. Little-endian: a 16-byte header {8 bytes
// not read, u32 track count, u32 offset of the track table}, 12-byte
// tracks {u32 key, u32 event count, u32 offset of the first event}, 6-byte
// events {s16 start frame, s16 length, u8 low and u8 high motor strength in
// hundredths} in ascending start order. The file is copied at load and its
// tracks checked; a table with a track or event array outside the file is
// refused (empty, with a message). Events are read from the copy.

#include <cstdint>

struct cMovieVibEvent {
    std::int16_t start;
    std::int16_t length;
    std::uint8_t low;
    std::uint8_t high;
};

struct cMovieVibTrack {
    std::uint32_t key;
    std::uint32_t count;
    std::uint32_t offset; // of its first event in the file
};

namespace MovieVib {

constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kTrackSize = 12;
constexpr std::uint32_t kEventSize = 6;

int Load(const void* data, std::uint32_t size);
void Clear();
int TrackCount();
// The first track of the key, or null.
const cMovieVibTrack* FindTrack(std::uint32_t key);
// Event i of the track; false past its end.
bool GetEvent(const cMovieVibTrack& track, std::uint32_t i, cMovieVibEvent* out);

} // namespace MovieVib
