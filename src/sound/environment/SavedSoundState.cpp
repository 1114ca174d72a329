#include "sound/environment/SavedSoundState.h"

#include "file/archive/ByteLoad.h"
#include "scene/GameProgress.h"
#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundState.h"

#include <cstddef>

namespace {

// The sound log inside the checkpoint block.
constexpr std::size_t kBitsOffset = 0;
constexpr std::size_t kCountOffset = 4;
constexpr std::size_t kEntriesOffset = 8;
constexpr std::size_t kEntrySize = 12;
constexpr int kMaxEntries = 8;
constexpr std::uint32_t kEntryBattleFlag = 0x10;
constexpr float kAudibleLevel = 0.001f;
static_assert(kEntriesOffset + kEntrySize * kMaxEntries <= sizeof(cCheckpointBlock::soundState));

std::uint8_t* Log() { return gGameProgress.checkpoint.soundState; }

} // namespace

std::int32_t SavedSoundStateHasMusic(std::uint32_t savedBits)
{
    if (!(savedBits & SoundState::kBattle))
        return 0;
    const std::uint8_t* log = Log();
    // The count comes from a save file: no more than the log holds.
    const std::int32_t stored = static_cast<std::int32_t>(ByteLoad::LE32(log + kCountOffset));
    const int count = stored < 0 ? 0 : stored > kMaxEntries ? kMaxEntries : stored;
    for (int i = 0; i < count; ++i) {
        const std::uint8_t* e = log + kEntriesOffset + kEntrySize * static_cast<std::size_t>(i);
        const auto track = static_cast<std::int32_t>(ByteLoad::LE32(e));
        const std::uint32_t flags = ByteLoad::LE32(e + 4);
        const float level = ByteLoad::LEF32(e + 8);
        if (!(flags & kEntryBattleFlag) && level > kAudibleLevel && BgmManager::IsBattleTrack(0, track))
            return 1;
    }
    return 0;
}

void SavedSoundStateClearBattle()
{
    const std::uint32_t bits = SavedSoundStateBits() & ~SoundState::kBattle;
    for (int i = 0; i < 4; ++i)
        Log()[kBitsOffset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
}

std::uint32_t SavedSoundStateBits() { return ByteLoad::LE32(Log() + kBitsOffset); }
