#pragma once
// Playback infos: the record behind every playback id a cue start hands
// out. An info owns the sounds started for it (sound player playbacks),
// the child infos of nested cues, its category slots, its cue-limit node
// and its beat-sync record. Fixed pools of infos and sound nodes; id =
// (pool index << 16) | serial, the serial odd while the info lives. Used
// inside the server pass or under the cue layer's lock.

#include "cue/CriList.h"
#include "cue/CueChain.h"

#include <cstddef>
#include <cstdint>

class CriAtomTblCsb;
class SoundPlayer;
struct CriAtomExPlayerObj;
struct SequenceInfo;
struct SequenceActionItem;
struct BeatSyncRecord;

// Info flags from the player: bit 1 a preview start (not counted).
constexpr std::uint32_t kPlaybackPreview = 0x2;
// Pause bits: paused, prepared, held by the player's fader.
constexpr std::uint32_t kPausePaused = 0x1, kPausePrepared = 0x2, kPauseFader = 0x10000;
// Category states: none, counted, counted without a limit.
enum eCategoryState : std::uint8_t { kCategoryNone = 0, kCategoryCounted = 1, kCategoryUnlimited = 2 };

struct ExPlaybackSound {
    ExPlaybackSound* next = nullptr;
    // A playback of the player's sound player.
    std::int32_t soundId = -1;
    // Out of the pool: a second free is refused.
    bool inUse = false;
};

// How a playback names its cue: kind 1 by id, 2 by name, 3 by index.
struct ExCueReference {
    int kind = 0;
    const CriAtomTblCsb* sheet = nullptr;
    std::int32_t value = -1;
    const char* name = nullptr;
};

struct ExPlaybackInfo {
    // First: the info is found from its node in a cue sheet's list of
    // limited playbacks.
    CriListNode limitLink;
    ExPlaybackInfo* poolNext = nullptr;
    ExPlaybackInfo* sibling = nullptr;
    ExPlaybackInfo* playerNext = nullptr;
    ExPlaybackInfo* searchNext = nullptr;
    ExPlaybackInfo* parent = nullptr;
    bool inUse = false;
    bool ended = false;
    std::uint8_t categoryState = kCategoryNone;
    // The categories counted the playback as started unpaused.
    bool countedUnpaused = false;
    std::uint8_t byteValue = 0;
    std::uint32_t accumulated = 0;
    // The cue-sheet cue limit whose node the playback holds.
    CriAtomTblCsb* limitSheet = nullptr;
    std::uint16_t limitEntry = 0xFFFF;
    std::uint32_t limitNode = 0;
    std::uint16_t* categories = nullptr;
    std::int32_t categorySlots = 0;
    std::uint16_t serial = 0;
    CueChain<ExPlaybackSound, &ExPlaybackSound::next> sounds;
    CueChain<ExPlaybackInfo, &ExPlaybackInfo::sibling> children;
    CriAtomExPlayerObj* player = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    SequenceInfo* sequence = nullptr;
    std::uint32_t flags = 0;
    ExCueReference cue;
    BeatSyncRecord* beatSync = nullptr;
    int depth = 0;
    char tag[16] = {};
    int previewCountdown = 0;
    std::uint32_t pauseBits = 0;
    std::int32_t priority = 0;
    bool keepOlder = false;
    // Library time of the start and the playback's time in ms.
    std::uint64_t startUs = 0;
    std::int64_t timeMs = 0;
};

class ExPlaybackInfos {
public:
    static std::size_t WorkSize(std::int32_t count, std::int32_t categories);
    static bool Initialize(std::int32_t count, std::int32_t categories, void* work, std::size_t size);
    // Reports infos and sounds still out, then clears the pools.
    static void Finalize();
    static bool IsInitialized();

    // None (with the warning) when the pool is empty.
    static ExPlaybackInfo* Allocate();
    static ExPlaybackInfo* AllocateChild(ExPlaybackInfo* parent, const char* name);
    // Frees the subtree, the sound nodes, category counts, the cue-limit
    // node and the beat-sync record.
    static void Free(ExPlaybackInfo* info);
    static ExPlaybackSound* AllocateSound();
    static void FreeSound(ExPlaybackSound* sound);
    // Appends a node for a started sound; false when none is left.
    static bool AddSound(ExPlaybackInfo* info, std::int32_t soundId);

    static std::int32_t Id(const ExPlaybackInfo* info);
    static ExPlaybackInfo* Find(std::int32_t id);
    static std::int32_t FreeInfos();
    static std::int32_t FreeSounds();

    // Tree walks: stop (queued on a beat-sync record when quantised), pause
    // the sounds, push the player's parameters, mark ended.
    static void Stop(ExPlaybackInfo* info, bool quantised);
    static void ApplyAction(ExPlaybackInfo* info, SequenceActionItem* action, bool quantised, bool eventBlock);
    static void Pause(ExPlaybackInfo* info, bool on);
    static void UpdateParameters(ExPlaybackInfo* info);
    static void MarkEnded(ExPlaybackInfo* info);
    // One server pass: beat sync, sound states, children (freed when done).
    // Live sounds plus live children, each child one more than its answer.
    static int Update(ExPlaybackInfo* info);
    // Moves the infos of the tree whose cue is (sheet name, cue index) to
    // the list through their search links.
    static void FindByCue(ExPlaybackInfo* info, CueChain<ExPlaybackInfo, &ExPlaybackInfo::searchNext>* list,
                          const char* sheetName, std::int32_t index);
    // Moves a playback between counted and preview states.
    static void CategoryChange(ExPlaybackInfo* info, std::uint32_t oldFlags, std::uint32_t newFlags);
    // Records a category in the first empty slot; false when full.
    static bool AddCategory(ExPlaybackInfo* info, std::uint16_t index);
    // Lowers the counts of the info's categories and releases their limits.
    static void ReleaseCategories(ExPlaybackInfo* info);
};
