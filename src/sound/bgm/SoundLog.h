#pragma once
// The sound log: the section of the progress record's checkpoint block that
// brings the music back after a restart from a checkpoint. Bit word (the
// mirror of the sound state's bits), entry count 0-8, eight entries
// {track number, request flags, level}, then the Day, Night and Battle
// tracks; the room areas' switch bytes follow it. Little-endian words.

#include <cstddef>
#include <cstdint>

struct SoundLogEntry {
    std::int32_t track;
    std::uint32_t flags;
    float level;
};

namespace SoundLog {

constexpr int kMaxEntries = 8;
constexpr std::size_t kBitsAt = 0;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kEntriesAt = 8;
constexpr std::size_t kEntrySize = 12;
constexpr std::size_t kDayAt = kEntriesAt + kEntrySize * kMaxEntries;
constexpr std::size_t kNightAt = kDayAt + 4;
constexpr std::size_t kBattleAt = kNightAt + 4;
constexpr std::size_t kSize = kBattleAt + 4;
// The room areas' switch bytes after the log: one per ambient area number
// 0-63, then one per music area number (0 as in the data, 1 on, 2 off).
constexpr int kAreaBytes = 64;
constexpr std::size_t kAmbientAreasAt = kSize;
constexpr std::size_t kMusicAreasAt = kAmbientAreasAt + kAreaBytes;

// Entries are written only while the progress record is not restarting.
bool IsEnabled();

std::uint32_t Bits();
void SetBits(std::uint32_t bits);
void ChangeBits(std::uint32_t bits, bool on);
// The stored count cut to 0-8 (the record comes from a save file).
int Count();
// Count 0 and every entry zero.
void ClearEntries();
// Nothing when 8 are held.
void Append(const SoundLogEntry& entry);
// Zeroes the track number of the held entries of that track.
void ForgetTrack(std::int32_t track);
SoundLogEntry Entry(int i);

std::int32_t Day();
std::int32_t Night();
std::int32_t Battle();
void SetDay(std::int32_t track);
void SetNight(std::int32_t track);
void SetBattle(std::int32_t track);

// The kAreaBytes switch bytes of the ambient and of the music areas.
std::uint8_t* AmbientAreas();
std::uint8_t* MusicAreas();

} // namespace SoundLog
