/*
 * Looks in the sound log for an audible battle track, and reads or clears the log's state bits.
 * The search depends on the bits the caller passes in, not on those the log holds now.
 */
#include "sound/environment/SavedSoundState.h"

#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundLog.h"
#include "sound/bgm/SoundState.h"

namespace {

constexpr std::uint32_t kEntryBattleFlag = 0x10;
constexpr float kAudibleLevel = 0.001f;

} // namespace

std::int32_t SavedSoundStateHasMusic(std::uint32_t savedBits)
{
    if (!(savedBits & SoundState::kBattle))
        return 0;
    const int count = SoundLog::Count();
    for (int i = 0; i < count; ++i) {
        const SoundLogEntry e = SoundLog::Entry(i);
        // One entry must meet all three conditions; a level of exactly 0.001 does not count.
        if (!(e.flags & kEntryBattleFlag) && e.level > kAudibleLevel && BgmManager::IsBattleTrack(0, e.track))
            return 1;
    }
    return 0;
}

void SavedSoundStateClearBattle() { SoundLog::ChangeBits(SoundState::kBattle, false); }

std::uint32_t SavedSoundStateBits() { return SoundLog::Bits(); }
