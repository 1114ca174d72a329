#pragma once
// The sequencer: plays the time-based cue types. A started sequence is a
// sequence info holding blocks (kind 0 a sequence or a block of a block
// sequence, 1 a group of blocks, 2 an event block); each block owns tracks
// that walk their timed command stream and keep playlists of what they
// started (sounds, loops, sub-sequences, triggers). Fixed pools; all time
// in ms. Runs in the server pass under the cue layer's lock.

#include "cue/CriList.h"
#include "cue/CueChain.h"

#include <cstddef>
#include <cstdint>

class CriAtomTblCsb;
class ParameterSet;
struct CriAtomExConfig;
struct CriAtomExPlayerObj;
struct CuePlayingItem;
struct ExPlaybackInfo;
struct SequenceBlock;

enum eSequenceBlockKind : int { kBlockSequence = 0, kBlockGroup = 1, kBlockEvent = 2 };
enum eSequenceTrackState : int { kTrackStopped = 0, kTrackActive = 2, kTrackEnded = 3 };
enum eSequencePlaylistType : int {
    kItemSound = 0, kItemLoop = 1, kItemSequence = 2, kItemEventSequence = 3, kItemTrigger = 4, kItemDelayed = 5,
};

// A mute mask and a fade applied to the playbacks an event block reaches.
struct SequenceActionItem {
    SequenceActionItem* next = nullptr;
    bool inUse = false;
    ParameterSet* set = nullptr;
    float level = -1.0f;
    int users = 0;
    std::uint32_t mask = 0;
    bool on = false;
};

struct SequencePlaylistItem {
    SequencePlaylistItem* next = nullptr;
    // Waiting for the commit that hands out its sound.
    SequencePlaylistItem* pendingNext = nullptr;
    bool inUse = false;
    bool pending = false;
    int type = kItemSound;
    // Sound: a playback of the player's sound player and the element.
    std::int32_t soundId = -1;
    std::int32_t number = -1;
    std::int64_t remaining = -1;
    // Loop.
    std::uint16_t loopId = 0;
    std::int32_t count = 0;
    std::uint32_t position = 0;
    // Sub-sequence.
    std::uint32_t blockId = 0;
    SequenceBlock* block = nullptr;
    // Triggers: the note they start, the repeat interval and the time to
    // the next firing; a random delay range.
    std::uint16_t triggerId = 0;
    std::int64_t interval = 0;
    // Track time of the next firing.
    std::int64_t dueAt = 0;
    std::int64_t randomRange = 0;
    bool hasNote = false;
    std::uint16_t noteType = 0, noteIndex = 0;
};

struct SequenceTrack {
    SequenceTrack* next = nullptr;
    SequenceBlock* block = nullptr;
    bool inUse = false;
    const std::uint8_t* stream = nullptr;
    std::uint32_t size = 0;
    std::uint32_t cursor = 0;
    // The catch-up cursor of a block entered at a positive position.
    bool catchUp = false;
    std::uint32_t catchCursor = 0;
    std::int64_t catchBudget = 0;
    int state = kTrackActive;
    std::int64_t budget = 0;
    // The track's own clock: ms advanced since it began.
    std::int64_t clock = 0;
    std::int16_t timeControls[2] = {-1, -1};
    bool mono = false;
    std::uint8_t transitionMode = 0;
    std::uint8_t second = 0;
    bool seek = false;
    std::int64_t seekStart = 0;
    ParameterSet* set = nullptr;
    SequenceActionItem* action = nullptr;
    CueChain<SequencePlaylistItem, &SequencePlaylistItem::next> playlist;
    CueChain<SequencePlaylistItem, &SequencePlaylistItem::next> triggers;
    std::uint16_t index = 0;
    CriList hierarchy;
    // The playing item that holds the track's hierarchy.
    CuePlayingItem* playing = nullptr;
};

struct SequenceInfo;

struct SequenceBlock {
    SequenceBlock* next = nullptr;
    SequenceBlock* parent = nullptr;
    int kind = kBlockSequence;
    bool inUse = false;
    CueChain<SequenceBlock, &SequenceBlock::next> children;
    CueChain<SequenceTrack, &SequenceTrack::next> tracks;
    ParameterSet* set = nullptr;
    ExPlaybackInfo* playback = nullptr;
    SequenceInfo* info = nullptr;
    std::uint32_t id = 0;
    std::int64_t startOffset = 0;
    std::int64_t time = 0;
    std::int64_t pendingStart = 0;
    std::int64_t lastMs = 0;
    bool started = false;
    bool seek = false;
    std::uint32_t length = 0;
    std::uint16_t divisions = 0;
    std::uint8_t transition = 0, second = 0, previous = 0;
    std::uint16_t nextBlock = 0xFFFF;
    std::int16_t timeControl = -1;
    bool ended = false, cancelled = false;
    // Entered through a transition (mode-1 tracks play their notes).
    bool transitioned = false;
    std::int32_t pendingNotes = 0;
    bool notesStarted = false;
    // Where its commands and tracks come from.
    CriAtomTblCsb* sheet = nullptr;
    std::uint16_t refIndex = 0;
    std::uint16_t number = 0, position = 0;
    // A group: the block being played.
    SequenceBlock* current = nullptr;
    // An event block: the cue it starts and the playbacks it reaches.
    std::uint16_t targetType = 0, targetIndex = 0;
    CriAtomTblCsb* targetSheet = nullptr;
    std::int32_t targetCue = -1;
    static constexpr int kMaxReached = 8;
    std::int32_t startedIds[kMaxReached] = {};
    int startedCount = 0;
    std::int32_t targets[kMaxReached] = {};
    int targetCount = 0;
};

struct SequenceInfo {
    SequenceInfo* next = nullptr;
    SequenceInfo* poolNext = nullptr;
    bool inUse = false;
    bool active = false;
    ParameterSet* set = nullptr;
    CueChain<SequenceBlock, &SequenceBlock::next> blocks;
    bool paused = false;
    std::uint16_t id = 0;
    std::int64_t time = 0;
    ExPlaybackInfo* playback = nullptr;
};

// What a sequence callback receives.
struct CriAtomExSequenceEventInfo {
    std::uint64_t position = 0;
    CriAtomExPlayerObj* player = nullptr;
    std::int32_t playbackId = -1;
    const char* string = nullptr;
    std::uint32_t value = 0;
};
using CriAtomExSequencerEventCallback = void (*)(void* user, const CriAtomExSequenceEventInfo* info);
void criAtomExSequencer_SetEventCallback(CriAtomExSequencerEventCallback callback, void* user);

class Sequencer {
public:
    // 0: the sequencer is not created.
    static std::size_t WorkSize(const CriAtomExConfig& config);
    static bool Initialize(const CriAtomExConfig& config, void* work, std::size_t size);
    static void Finalize();
    static bool IsInitialized();

    // Records from the pools: none (with the warning) when empty.
    static SequenceInfo* AllocateInfo(ExPlaybackInfo* playback, const ParameterSet* playerSet);
    static void FreeInfo(SequenceInfo* info);
    static SequenceBlock* AllocateBlock(int kind);
    static void FreeBlock(SequenceBlock* block);
    static SequenceTrack* AllocateTrack();
    static void FreeTrack(SequenceTrack* track);
    static SequenceActionItem* AllocateAction();
    // One user less; back to the pool at none.
    static void ReleaseAction(SequenceActionItem* action);
    static SequencePlaylistItem* AllocateItem();
    static void FreeItem(SequencePlaylistItem* item);

    // Joins the active list (the next tick advances it).
    static void Activate(SequenceInfo* info);
    // Inputs: the library time (us). State: the active sequence infos.
    // Output: blocks and tracks advanced, finished ones freed.
    static void Tick(std::uint64_t nowUs);
    // Marks the playback's blocks ended and stops their playlists.
    static void StopPlayback(ExPlaybackInfo* playback);
    // Frees the playback's sequence info and everything below it at once.
    static void ReleasePlayback(ExPlaybackInfo* playback);
    static void Pause(SequenceInfo* info, bool on);
    // True when a block of the info reads the sheet's image.
    static bool UsesSheet(const SequenceInfo* info, const CriAtomTblCsb* sheet);
    // A block's current playlist: what a track started is still there.
    static bool Running(const SequenceInfo* info);
    // Stops what the track's playlist started and empties it.
    static void StopItems(SequenceTrack* track);

    static std::int32_t FreeInfos();
    static std::int32_t FreeBlocks(int kind);
    static std::int32_t FreeTracks();
    static std::int32_t FreeItems();
    static std::int32_t FreeActions();
};
