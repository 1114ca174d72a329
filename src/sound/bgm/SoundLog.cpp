/*
 * Keeps the sound log directly in the checkpoint's byte array, with no second copy that could fall
 * out of step. Word and StoreWord handle the byte order of the words, and the switch bytes are
 * handed out as raw pointers into the same array. Append takes its slot from Count, so a new list
 * has to begin with ClearEntries.
 */
#include "sound/bgm/SoundLog.h"

#include "file/archive/ByteLoad.h"
#include "state/GameProgress.h"

#include <cstring>

namespace SoundLog {
namespace {

// The last switch byte ends at 116 + 64 + 64 = 244, so the array needs at least 244 bytes.
static_assert(kMusicAreasAt + kAreaBytes <= sizeof(cCheckpointBlock::soundState));

std::uint8_t* Log() { return gGameProgress.checkpoint.soundState; }

std::uint32_t Word(std::size_t at) { return ByteLoad::LE32(Log() + at); }

void StoreWord(std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        Log()[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
}

} // namespace

bool IsEnabled() { return cGameProgress::IsRestart() != 1; }

std::uint32_t Bits() { return Word(kBitsAt); }
void SetBits(std::uint32_t bits) { StoreWord(kBitsAt, bits); }
void ChangeBits(std::uint32_t bits, bool on) { SetBits(on ? Bits() | bits : Bits() & ~bits); }

int Count()
{
    const auto stored = static_cast<std::int32_t>(Word(kCountAt));
    // A stored -1 gives 0 and a stored 200 gives 8, so loops up to this count stay inside the
    // table.
    return stored < 0 ? 0 : stored > kMaxEntries ? kMaxEntries : stored;
}

void ClearEntries()
{
    StoreWord(kCountAt, 0);
    std::memset(Log() + kEntriesAt, 0, kEntrySize * kMaxEntries);
}

void Append(const SoundLogEntry& entry)
{
    const int n = Count();
    if (n >= kMaxEntries)
        return;
    const std::size_t at = kEntriesAt + kEntrySize * static_cast<std::size_t>(n);
    std::uint32_t level = 0;
    std::memcpy(&level, &entry.level, 4);
    StoreWord(at, static_cast<std::uint32_t>(entry.track));
    StoreWord(at + 4, entry.flags);
    StoreWord(at + 8, level);
    // Built on the cut count, so a negative stored count becomes 1 here.
    StoreWord(kCountAt, static_cast<std::uint32_t>(n + 1));
}

void ForgetTrack(std::int32_t track)
{
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        const std::size_t at = kEntriesAt + kEntrySize * static_cast<std::size_t>(i);
        // Only the number is cleared: the slot stays counted, and a restore skips it.
        if (static_cast<std::int32_t>(Word(at)) == track)
            StoreWord(at, 0);
    }
}

SoundLogEntry Entry(int i)
{
    // The index is not checked, so i must be 0 to 7.
    const std::size_t at = kEntriesAt + kEntrySize * static_cast<std::size_t>(i);
    return {static_cast<std::int32_t>(Word(at)), Word(at + 4), ByteLoad::LEF32(Log() + at + 8)};
}

std::int32_t Day() { return static_cast<std::int32_t>(Word(kDayAt)); }
std::int32_t Night() { return static_cast<std::int32_t>(Word(kNightAt)); }
std::int32_t Battle() { return static_cast<std::int32_t>(Word(kBattleAt)); }
void SetDay(std::int32_t track) { StoreWord(kDayAt, static_cast<std::uint32_t>(track)); }
void SetNight(std::int32_t track) { StoreWord(kNightAt, static_cast<std::uint32_t>(track)); }
void SetBattle(std::int32_t track) { StoreWord(kBattleAt, static_cast<std::uint32_t>(track)); }

std::uint8_t* AmbientAreas() { return Log() + kAmbientAreasAt; }
std::uint8_t* MusicAreas() { return Log() + kMusicAreasAt; }

} // namespace SoundLog
