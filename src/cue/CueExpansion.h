#pragma once
// Cue expansion: a cue names a reference (type, row) of its cue sheet; the
// expansion turns it into what sounds: waveforms handed to the cue-level
// player, synths that select some of their items, sequences and block
// sequences that become sequencer blocks, links to cues of this or other
// loaded cue sheets (child playbacks), action tracks and events; it binds
// parameter curves and enforces the cue limits of cue sheets. Runs under
// the cue layer's lock, from a player's start or from the sequencer.

#include "cue/AcbTables.h"
#include "cue/CriList.h"
#include "cue/ParameterCommands.h"

#include <cstdint>

class ParameterSet;
struct ExPlaybackInfo;
struct SequenceBlock;
struct SequenceTrack;
struct SequencePlaylistItem;

// Reference types beyond the cue sheet's own: a block sequence through a
// linked playback, an event.
constexpr int kAcbRefBlockSequence2 = 9;
constexpr int kAcbRefEvent = 10;

// What the cue-level player gets for a waveform: mode 0 adds it to the
// sound being built (answer: its slot, or negative), mode 1 starts the
// sound of the waveforms collected for the playback (answer: its id).
enum eCueWaveMode : int { kWaveAdd = 0, kWaveStart = 1 };
struct CueWaveRecord {
    std::uint8_t controlMethod = 0;
    std::uint8_t tag = 0;
    std::int32_t group = -1;
    AcbWaveformInfo wave;
    const ParameterSet* layer = nullptr;
};
using CueWaveCallback = std::int32_t (*)(int mode, CriAtomAwbHn bank, const CueWaveRecord* record,
                                         ExPlaybackInfo* info);

// A cue a player holds: registered with its cue sheet, which cuts the link
// when it goes first.
struct CueRecord {
    CriListNode link;
    std::int32_t cueIndex = -1;
    CriAtomTblCsb* sheet = nullptr;
    int uses = 0;
};

// Find kinds of CueExpansion::FindCue.
enum eCueFindKind : int { kFindById = 0, kFindByName = 1, kFindByIndex = 2 };

constexpr std::int32_t kMaxCueLinks = 8;
constexpr int kMaxAisacsPerSound = 8;

// One expansion: the playback the sounds are created under and what the
// commands of the synth or sequence being expanded set.
struct CueExpansionContext {
    std::uint16_t index = 0;
    CriAtomTblCsb* sheet = nullptr;
    ExPlaybackInfo* playback = nullptr;
    std::int32_t group = -1;
    std::uint8_t controlMethod = 0;
    std::int32_t links = 0;
    // Nesting of references, capped against chains that link in a ring.
    int depth = 0;
    std::int64_t startOffset = 0;
    std::int64_t pendingStart = 0;
    ParameterSet* layer = nullptr;
    // The block and track whose notes or commands run.
    SequenceBlock* block = nullptr;
    SequenceTrack* track = nullptr;
    float selectionValue = 0.0f;
    std::uint32_t comboMs = 0;
    std::int16_t loopBack = -1;
    std::uint64_t previousUs = 0;
    std::uint16_t selector = 0xFFFF;
    std::int16_t tag = -1;
    CriList hierarchy;
    // The curve of kind 1 met last (a block's time-linked control).
    std::int16_t timeControl = -1;
    ParameterCommandContext commands;
};

class CueExpansion {
public:
    static void SetWaveCallback(CueWaveCallback callback);

    // Inputs: the find kind, the cue sheet, the id or index (or the name).
    // Output: the record with a reference on its sheet, or false with the
    // message.
    static bool FindCue(int kind, CriAtomTblCsb* sheet, std::int32_t value, const char* name, CueRecord* out);
    static void ReleaseCue(CueRecord* cue);
    // The cue sheet goes first: the record of that link loses its sheet
    // and the reference it held.
    static void DetachCue(CriListNode* link);

    // Inputs: the cue, the playback it starts, parameters to copy into the
    // first layer (or none), the player's start time in ms. Output: 1 when
    // the cue was expanded, 0 when it was not found or refused.
    static int StartCue(CueRecord* cue, ExPlaybackInfo* info, const ParameterSet* parameters,
                        std::int64_t startOffsetMs);
    // The dispatch by reference type; negative ends the expansion.
    static int Expand(int type, CueExpansionContext& context);
    // Reads {type, index} (big-endian) at the item, expands it (with a
    // layer of its own when push) and restores the context.
    static int PlayItem(const std::uint8_t* item, CueExpansionContext& context, bool push);
    // Starts the sound collected for the playback; its id or -1. Pending
    // playlist items and playing items take it.
    static std::int32_t Commit(ExPlaybackInfo* info);
    // A playlist item that waits for the next commit.
    static void PendItem(SequencePlaylistItem* item);
    static void DropPending(SequencePlaylistItem* item);

    // Binds the curves of a list to the set (at most 8 on the set): by
    // name the values are rows of the AISAC control name table naming
    // global AISACs. A curve of kind 1 gives its control to controlSlot.
    // Output: the number bound.
    static int BindAisacs(std::int16_t* controlSlot, ParameterSet& set, CueExpansionContext& context,
                          const AcbU16List& list, bool byName, const char* overflow);
    static int BindGlobalRange(std::int16_t* controlSlot, ParameterSet& set, CueExpansionContext& context,
                               const AcbRowRange& range);

    // Block sequences: the block after the current one (follow-on), and
    // the move to it at a transition point (1 moved, 0 stayed).
    static bool FindBlock(const SequenceBlock* current, const AcbSequenceRow& row, bool followOn,
                          std::uint16_t* outRow, std::uint16_t* outPosition);
    static int NextBlock(SequenceBlock* group, std::int64_t startValue, bool followOn);

    // Cue limits of a cue sheet (commands 73 and 79).
    static bool AcquireCueSlot(const CueLimitRecord& limit, CueExpansionContext& context);
    static void ReleaseCueSlot(ExPlaybackInfo* info);
    static void StopByCueLimit(ExPlaybackInfo* oldest, ExPlaybackInfo* newer);

    // The sequencer's note: (type, index) of the block's cue sheet started
    // offset ms late.
    static void PlayNote(SequenceBlock* block, SequenceTrack* track, std::uint16_t type, std::uint16_t index,
                         std::int64_t offsetMs);
    // An event block's target cue (action command 7000): a child playback
    // of the block's playback, recorded in the block.
    static void StartEventTarget(SequenceBlock* block);

private:
    static int Waveform(CueExpansionContext& context);
    static int Synth(CueExpansionContext& context);
    static int Link(int type, CueExpansionContext& context);
    static int OutsideLink(CueExpansionContext& context);
    static int Sequence(CueExpansionContext& context, bool blockSequence);
    static int Event(CueExpansionContext& context);
    static void StartActionTracks(CueExpansionContext& context, const AcbRowRange& range);
    static int RunCommands(std::uint16_t index, ParameterSet& set, CueExpansionContext& context);
    static int ChooseTracks(SequenceBlock* block, CueExpansionContext& context, const AcbSequenceRow& selection,
                            const AcbU16List& tracks);
};
