#pragma once
// Categories: named groups of cues that share a parameter set (volume first
// of all), count their playing cues, may limit how many play at once and
// may duck other categories while they play (reacts). The set comes from the
// registered global settings; without them two built-in categories hold,
// category 1 ducking category 0. Every operation runs under the cue layer's
// lock.

#include <cstddef>
#include <cstdint>

class AcfTables;
class ParameterSet;

// The module (started by the cue layer).
std::size_t criAtomExCategory_CalculateWorkSize(std::int32_t maxCategories, std::int32_t categoriesPerPlayback);
bool criAtomExCategory_Initialize(std::int32_t maxCategories, std::int32_t categoriesPerPlayback, void* work,
                                  std::size_t size);
void criAtomExCategory_Finalize();
bool criAtomExCategory_IsInitialized();

// Replaces the current set by the one of the registered settings.
bool criAtomExCategory_BuildFromAcf();
// What the parameter blocks of a settings category row give: its volume
// (1.0 when they set none) and its cue limit (-1 none).
struct CategoryBlockValues {
    float volume = 1.0f;
    std::int32_t cueLimit = -1;
};
CategoryBlockValues criAtomExCategory_EvaluateAcfBlocks(const AcfTables& tables, std::uint16_t row);
// Back to the built-in set (with the flag, only when the current set comes
// from the settings).
void criAtomExCategory_RemoveAll(bool onlyIfFromAcf);
bool criAtomExCategory_IsFromAcf();
int criAtomExCategory_GetCount();

void criAtomExCategory_IncrementPlaybackCues(std::uint16_t index, bool countUnpaused, bool countAll,
                                             std::uint32_t playbackId);
void criAtomExCategory_DecrementPlaybackCues(std::uint16_t index, bool countUnpaused, bool countAll,
                                             std::uint32_t playbackId);
struct CategoryCounts {
    std::uint16_t all = 0, unpaused = 0;
};
CategoryCounts criAtomExCategory_GetCounts(std::uint16_t index);

struct CategoryPlayback {
    std::uint32_t id;
    std::int32_t priority;
    // On equal priority the older cue keeps playing.
    bool keepOlder;
};
// The playback bookkeeping tells the priority of a playing cue and stops
// the one a cue limit pushes out.
struct CategoryPlaybackHooks {
    std::int32_t (*priority)(void* object, std::uint32_t playbackId) = nullptr;
    void (*stopForLimit)(void* object, std::uint32_t playbackId) = nullptr;
    void* object = nullptr;
};
void criAtomExCategory_SetPlaybackHooks(const CategoryPlaybackHooks& hooks);
// False when the limit refuses the playback.
bool criAtomExCategory_AcquireCueLimit(std::uint16_t index, const CategoryPlayback& playback);
void criAtomExCategory_ReleaseCueLimit(std::uint16_t index, std::uint32_t playbackId);
// -1 for a category without a cue limit.
int criAtomExCategory_GetCueLimit(std::uint16_t index);

// Once per full server pass, with the pass's elapsed time; and at its end.
void criAtomExCategory_Update(std::uint64_t elapsedUs);
void criAtomExCategory_ClearChanges();

// Null for an index out of range.
ParameterSet* criAtomExCategory_GetParameterSet(std::uint16_t index);
// 0xFFFF for an index out of range.
std::uint16_t criAtomExCategory_GetGroup(std::uint16_t index);
// Parameter 132 (0 for indexes with bit 15 or out of range).
std::uint32_t criAtomExCategory_GetPauseSwitch(std::uint16_t index);
bool criAtomExCategory_HasPendingEvent(std::uint16_t index, std::uint32_t value);
