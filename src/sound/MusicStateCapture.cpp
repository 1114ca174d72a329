/*
 * Has the BGM manager log its current state on request.
 */
#include "sound/MusicStateCapture.h"

#include "sound/bgm/BgmManager.h"
#include "sound/bgm/SoundLog.h"

// Breaks the build if the log's layout and the block size drift apart.
static_assert(SoundLog::kEntriesAt + SoundLog::kEntrySize * SoundLog::kMaxEntries == kMusicStateSize);

void MusicStateCapture()
{
    BgmManager::LogSnapshot();
}
