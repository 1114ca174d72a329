// The time-based references of the cue expansion: sequences and block
// sequences become sequencer blocks with the tracks their selection
// chooses; a block sequence moves to its next block at transition points;
// action tracks and events become event blocks that act on other cues.

#include "cue/CueExpansion.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomExSoundObject.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueExpansionLevels.h"
#include "cue/CueParameterPool.h"
#include "cue/CueSelection.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/ParameterSet.h"
#include "cue/Sequencer.h"
#include "platform/kit/Kit.h"

namespace {

// Parameter ids 2000 to 2999 are indexed by control number: for control 12, NextBlock clears id
// 2000 + 12 = 2012.
constexpr std::uint16_t kTimeControlFirst = 2000, kTimeControlLast = 2999;
constexpr float kSilentVolume = 0.00001525f;
// Types of the hierarchy levels pushed for a single track and for an event block; sequences push
// their reference type instead.
constexpr int kLevelTrack = 4, kLevelEvent = 10;
// Capacity of the stack array ChooseTracks hands to SelectItems, so one selection yields at most
// 256 tracks.
constexpr std::uint32_t kMaxTracks = 256;

// Adapter for CueSelectionInput: the selection calls a plain function with an untyped object, and
// ChooseTracks passes the playback's player as that object, so the draws come from the player.
std::int32_t PlayerRandom(void* player, std::int32_t low, std::int32_t high)
{
    return ExPlayer_Random(static_cast<CriAtomExPlayerHn>(player), low, high);
}

// Muted (parameter 161) or silent (parameter 0) in the layer or the
// player's set: action tracks and events start nothing.
bool Muted(const CueExpansionContext& c)
{
    const ParameterSet* player = c.playback && c.playback->player ? c.playback->player->set : nullptr;
    // Either set alone is enough to mute. The values are reset for each set, and a parameter that
    // is not set counts as audible (mask 0, volume 1).
    for (const ParameterSet* s : {static_cast<const ParameterSet*>(c.layer), player}) {
        std::uint32_t mute = 0;
        float volume = 1.0f;
        if (!s)
            continue;
        if (s->GetUnsigned(kParamMuteMask, &mute) && mute != 0)
            return true;
        if (s->GetFloat(kParamVolume, &volume) && volume < kSilentVolume)
            return true;
    }
    return false;
}

// The sequence info the playback's blocks run in; made on first need.
SequenceInfo* InfoOf(ExPlaybackInfo* playback)
{
    if (!playback)
        return nullptr;
    if (!playback->sequence) {
        const ParameterSet* set = playback->player ? playback->player->set : nullptr;
        playback->sequence = Sequencer::AllocateInfo(playback, set);
    }
    // Activation is repeated on each call, also for an info that existed before, so a caller can
    // push blocks into the result at once. Null means no playback or no info to be had.
    if (playback->sequence)
        Sequencer::Activate(playback->sequence);
    return playback->sequence;
}

// A new top block: a child of the running block (recorded in its track's
// playlist) or a block of the playback's sequence info.
bool Attach(SequenceBlock* top, CueExpansionContext& c)
{
    // ChooseTracks sets c.block and c.track while a track's commands run, so a sequence started by
    // such a command nests under that block instead of becoming a top block of the playback.
    if (c.block && c.block->inUse) {
        top->parent = c.block;
        top->info = c.block->info;
        c.block->children.PushBack(top);
        if (c.track) {
            // Without a playlist item the block still runs as a child; it is just not recorded in
            // the track.
            if (SequencePlaylistItem* item = Sequencer::AllocateItem()) {
                item->type = top->kind == kBlockEvent ? kItemEventSequence : kItemSequence;
                item->block = top;
                item->blockId = top->id;
                c.track->playlist.PushBack(item);
            }
        }
        return true;
    }
    SequenceInfo* info = InfoOf(c.playback);
    if (!info)
        return false;
    top->info = info;
    info->blocks.PushBack(top);
    return true;
}

// The cue a row names in a loaded cue sheet: its writable tables and index,
// or none with the messages of the caller's family.
struct cTargetTexts {
    const char* notLoaded;
    const char* busyId;
    const char* busyName;
    const char* missingId;
    const char* missingName;
};
constexpr cTargetTexts kActionTexts = {
    "W2013072610:The ACB(%s) is not loaded.",
    "W2013072611:Cannot access the content of the cuesheet during data transmission by the authoring tool.",
    "W2013072613:Cannot access the content of the cuesheet during data transmission by the authoring tool.",
    "E2013072612:Not exist cue 'ID:%d'", "E2013072614:Not exist cue '%s'"};
constexpr cTargetTexts kEventTexts = {
    "W2013051710:The ACB(%s) is not loaded.",
    "W2013051711:Cannot access the content of the cuesheet during data transmission by the authoring tool.",
    "W2013051713:Cannot access the content of the cuesheet during data transmission by the authoring tool.",
    "E2013051712:Not exist cue 'ID:%d'", "E2013051714:Not exist cue '%s'"};

// Writes the outputs only on success. A cue id of 0xFFFFFFFF means the row names its cue by name.
// A sheet that is found but not loaded gives index -1, so the busy message is followed by the one
// for a missing cue.
bool ResolveTarget(const AcbEventRow& row, const cTargetTexts& texts, CriAtomTblCsb** sheet, std::int32_t* index)
{
    CriAtomTblCsb* t = criAtomExAcb_GetWritableTables(FindAcbByName(row.sheet));
    if (!t) {
        Kit::Report(texts.notLoaded, row.sheet);
        return false;
    }
    const bool byId = row.cueId != 0xFFFFFFFFu;
    if (!t->Loaded())
        Kit::Report("%s", byId ? texts.busyId : texts.busyName);
    const std::int32_t i = !t->Loaded()  ? -1
                           : byId        ? t->CueIndexById(static_cast<std::int32_t>(row.cueId))
                                         : t->CueIndexByName(row.cueName);
    if (i < 0) {
        if (byId)
            Kit::Report(texts.missingId, static_cast<std::int32_t>(row.cueId));
        else
            Kit::Report(texts.missingName, row.cueName);
        return false;
    }
    *sheet = t;
    *index = i;
    return true;
}

// The track's hierarchy: the context's with a level of the given type;
// a playing item of the kind holds a copy of it while the track lives.
void HoldTrack(CueExpansionContext& c, SequenceTrack* t, int level, std::uint16_t index, int kind, void* target)
{
    // The level is on the context only while the two copies are made, so both end with this level
    // and the caller's hierarchy is unchanged afterwards. It is popped only if the push worked;
    // otherwise the pop would take a level of the caller.
    const bool pushed = PushLevel(c, level, index);
    CueParameterPool::CopyHierarchyList(&t->hierarchy, c.hierarchy);
    if (CuePlayingItem* playing = CueParameterPool::AllocatePlayingItem()) {
        playing->type = kind;
        playing->target = target;
        playing->held = true;
        CueParameterPool::CopyHierarchyList(&playing->hierarchy, c.hierarchy);
        // The item waits in the pending list until playing items are committed, by the next sound
        // start or directly as in NextBlock.
        CueParameterPool::QueuePlayingItem(playing);
        t->playing = playing;
    }
    if (pushed)
        PopLevel(c);
}

// An event block with one track over the command row's stream; its
// playing item keeps the context's hierarchy with a level of type 10.
SequenceBlock* MakeEventBlock(CueExpansionContext& c, std::uint16_t command, ExPlaybackInfo* playback)
{
    // The caller must still set the block's info and push it into that info's blocks, or free it;
    // null means nothing was kept. The commands come from the context's sheet, even when the
    // target cue lies in another one.
    SequenceBlock* b = Sequencer::AllocateBlock(kBlockEvent);
    if (!b)
        return nullptr;
    SequenceTrack* t = Sequencer::AllocateTrack();
    if (!t) {
        Sequencer::FreeBlock(b);
        return nullptr;
    }
    b->sheet = c.sheet;
    b->playback = playback;
    b->refIndex = c.index;
    t->block = b;
    t->stream = c.sheet->CommandStream(command, &t->size);
    b->tracks.PushBack(t);
    HoldTrack(c, t, kLevelEvent, c.index, kPlayingBlock, b);
    return b;
}

// Besides the cue itself, its reference type and row are stored with the block; they keep their
// former values when the cue row can't be read.
void SetTarget(SequenceBlock* b, CriAtomTblCsb* sheet, std::int32_t index)
{
    AcbCueRow row;
    b->targetSheet = sheet;
    b->targetCue = index;
    if (sheet && sheet->CueRow(static_cast<std::uint32_t>(index), &row)) {
        b->targetType = row.refType;
        b->targetIndex = row.refIndex;
    }
}

// Targets are kept as playback ids, not pointers. Once kMaxReached ids are stored, further ones
// are dropped without a message.
void AddTarget(SequenceBlock* b, const ExPlaybackInfo* info)
{
    if (b->targetCount < SequenceBlock::kMaxReached)
        b->targets[b->targetCount++] = ExPlaybackInfos::Id(info);
}

using cSearch = CueChain<ExPlaybackInfo, &ExPlaybackInfo::searchNext>;

// Appends the player's playbacks of that cue to the list. The list runs through the playbacks' own
// searchNext, so a playback can be in just one such list at a time; a null player adds nothing.
void ListIn(CriAtomExPlayerHn player, cSearch* list, const char* sheetName, std::int32_t index)
{
    for (ExPlaybackInfo* p = player ? player->playbacks.head : nullptr; p; p = p->playerNext)
        ExPlaybackInfos::FindByCue(p, list, sheetName, index);
}

} // namespace

// A plain sequence makes one block. A block sequence makes a group with the first block as its
// child and current block; NextBlock later adds siblings there. Returns 0 when nothing could be
// made or a command cancelled, else 1, also when no track was kept.
int CueExpansion::Sequence(CueExpansionContext& c, bool blockSequence)
{
    AcbSequenceRow row;
    if (!c.playback || !(blockSequence ? c.sheet->BlockSequenceRow(c.index, &row) : c.sheet->SequenceRow(c.index, &row)))
        return 0;
    SequenceBlock* group = blockSequence ? Sequencer::AllocateBlock(kBlockGroup) : nullptr;
    if (blockSequence && !group)
        return 0;
    SequenceBlock* block = Sequencer::AllocateBlock(kBlockSequence);
    if (!block) {
        Sequencer::FreeBlock(group);
        return 0;
    }
    // Only the outermost block is attached; the inner one is reached through the group's children.
    SequenceBlock* top = group ? group : block;
    // Attach fails before it links top anywhere, so both blocks can be freed without unlinking
    // them.
    if (!Attach(top, c)) {
        Sequencer::FreeBlock(block);
        Sequencer::FreeBlock(group);
        return 0;
    }
    // The group gets the row index too, because NextBlock reads the block sequence row again
    // through it.
    for (SequenceBlock* b : {group, block}) {
        if (!b)
            continue;
        b->playback = c.playback;
        b->sheet = c.sheet;
        b->refIndex = c.index;
        b->info = top->info;
    }
    if (group) {
        group->children.PushBack(block);
        block->parent = group;
        group->current = block;
    }
    // The sequence's commands: a cancelling one ends the block.
    bool owned = false;
    // The enclosing track is hidden while the sequence's own commands run, so they don't act on
    // it, and is put back afterwards.
    SequenceTrack* savedTrack = c.track;
    c.track = nullptr;
    // The commands write into the context's layer, made here if the caller gave none. A cancelling
    // command does not stop the ones after it, unlike the track commands in ChooseTracks.
    for (std::uint16_t command : row.commands)
        if (command != 0xFFFF && EnsureLayer(c, &owned) && RunCommands(command, *c.layer, c) == 0)
            block->cancelled = true;
    c.track = savedTrack;
    AcbBlockRow first;
    bool hasBlock = !blockSequence;
    if (blockSequence) {
        // An empty block list or an unreadable first row is reported but does not end the
        // expansion: the block stays attached without tracks, and the sequence's action tracks
        // still start.
        hasBlock = row.blocks.count > 0 && c.sheet->BlockRow(row.blocks.At(0), &first);
        if (!hasBlock)
            Kit::Report("W2012021401:Can not find specified block.");
    }
    // Pushed before any track is made, so each track's copied hierarchy holds the sequence's level
    // followed by its own.
    const bool level = PushLevel(c, blockSequence ? kAcbRefBlockSequence : kAcbRefSequence);
    // Must follow the commands, whose results are in the layer. The time control values are
    // dropped so that the block does not inherit those of the layer it was started under.
    if (c.layer) {
        block->set->CopyWithModulations(*c.layer);
        block->set->ClearRange(kTimeControlFirst, kTimeControlLast);
    }
    block->startOffset = c.startOffset;
    // A pending start of the context wins, else a positive start offset is used: pending 0 with
    // offset 1500 gives 1500, while offset -20 gives 0. Above 0, ChooseTracks makes the tracks
    // catch up to it.
    block->pendingStart = c.pendingStart > 0 ? c.pendingStart : (c.startOffset > 0 ? c.startOffset : 0);
    if (blockSequence && hasBlock) {
        block->transition = first.transition;
        block->second = first.second;
        block->previous = first.previous;
        block->nextBlock = first.next;
        block->divisions = first.divisions;
        block->length = first.lengthMs;
        block->number = first.number;
        // The position counts within the sequence's block list, whereas number is the block's own
        // number, which FindBlock goes by.
        block->position = 0;
    }
    // A cancelled block gets no curves and no tracks, but the action tracks below are outside this
    // test. The first block's curves are bound before the sequence's, so they come first for the 8
    // places of the set.
    if (!block->cancelled && hasBlock) {
        if (blockSequence)
            BindAisacs(&block->timeControl, *block->set, c, first.curves, false,
                       "W2012122701:This sound uses AISAC more than %d.");
        BindAisacs(&block->timeControl, *block->set, c, row.curves, false,
                   "W2012112701:This sound uses AISAC more than %d.");
        BindGlobalRange(&block->timeControl, *block->set, c, row.globalCurves);
        // A block sequence takes the tracks from its block, but type and values for the selection
        // still come from the sequence row.
        AcbU16List tracks = blockSequence ? first.tracks : row.tracks;
        if (!blockSequence && row.type == kSelectShuffle)
            tracks = row.shuffled;
        ChooseTracks(block, c, row, tracks);
    }
    // Has to run before the owned layer is freed, since the mute test reads it, and before the
    // level is popped, since the event blocks copy the hierarchy.
    StartActionTracks(c, row.actions);
    if (blockSequence && hasBlock)
        StartActionTracks(c, first.actions);
    if (level)
        PopLevel(c);
    // Only a layer made in this call is freed; the caller's stays. The block works on its own
    // copy, and the pointer is cleared so that the context does not refer to a freed layer.
    if (owned) {
        CueParameterPool::FreeParameter(c.layer);
        c.layer = nullptr;
    }
    // A cancelled block stays attached and carries its cancelled flag; only the answer tells the
    // caller.
    return block->cancelled ? 0 : 1;
}

// Inputs: the block, the context, the row whose type, values and selection
// decide, the track list to choose from. Output: the kept tracks appended
// to the block; their count.
int CueExpansion::ChooseTracks(SequenceBlock* block, CueExpansionContext& c, const AcbSequenceRow& selection,
                               const AcbU16List& tracks)
{
    CueSelectionState state;
    CueSelectionInput in;
    in.type = selection.type;
    in.count = tracks.count;
    in.values = selection.values;
    in.synth = false;
    in.selectionValue = c.selectionValue;
    in.comboMs = c.comboMs;
    in.loopBack = c.loopBack;
    in.previousUs = c.previousUs;
    in.selector = c.commands.selectorName;
    in.sheet = c.sheet;
    in.random = PlayerRandom;
    in.randomObject = c.playback ? c.playback->player : nullptr;
    // Holds positions in the track list, not track rows: with tracks {7, 9, 12}, a chosen 2 means
    // row 12.
    std::uint32_t chosen[kMaxTracks];
    int cancel = kCancelNone;
    const std::uint32_t count = SelectItems(in, state, chosen, kMaxTracks, &cancel);
    // Nothing chosen from a filled list is logged as a cancelled playback. An empty list passes by
    // here and returns 0 without a log entry.
    if (count == 0 && tracks.count > 0) {
        MonitorLogApi(kMonitorCancel, kApiCancelPlaybackByCueTypeRandom, "%d", ExPlaybackInfos::Id(c.playback));
        return 0;
    }
    SequenceBlock* savedBlock = c.block;
    SequenceTrack* savedTrack = c.track;
    int kept = 0;
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::uint16_t index = tracks.At(chosen[n]);
        AcbTrackRow row;
        // An unreadable row costs just that track, while a failed track allocation ends the loop
        // and leaves the tracks kept so far in the block.
        if (!c.sheet->TrackRow(index, &row))
            continue;
        SequenceTrack* t = Sequencer::AllocateTrack();
        if (!t)
            break;
        t->block = block;
        t->index = index;
        t->stream = c.sheet->CommandStream(row.eventIndex, &t->size);
        // The track starts from the block's parameters, so its own commands and curves below add
        // to them without changing the block or its other tracks.
        t->set->CopyValues(*block->set);
        // With a pending start of 1500 the track is told to catch up, with 1500 as its seek start.
        if (block->pendingStart > 0) {
            t->catchUp = true;
            t->seekStart = block->pendingStart;
        }
        HoldTrack(c, t, kLevelTrack, index, kPlayingSequence, t);
        // While the commands run, the context points to this block and track, so what they start
        // attaches here. Both are restored before the keep test, on either outcome.
        c.block = block;
        c.track = t;
        bool keep = true;
        // The first cancelling command ends the track: later commands are not run and the track is
        // freed before it ever enters the block's list.
        for (std::uint16_t command : row.commands)
            if (keep && command != 0xFFFF && RunCommands(command, *t->set, c) == 0)
                keep = false;
        c.block = savedBlock;
        c.track = savedTrack;
        if (!keep) {
            Sequencer::FreeTrack(t);
            continue;
        }
        block->tracks.PushBack(t);
        // Slot 0 takes the time-linked control of the block, slot 1 the one the track's own curves
        // bring; a negative value means none.
        if (block->timeControl >= 0)
            t->timeControls[0] = block->timeControl;
        BindAisacs(&t->timeControls[1], *t->set, c, row.curves, false,
                   "W2012112701:This sound uses AISAC more than %d.");
        ++kept;
    }
    return kept;
}

// The follow-on is found by block number, not by place in the list: from number 2 it is the first
// readable row numbered 3, even at position 5. Without such a row, or without followOn, there is
// none. Either output may be null.
bool CueExpansion::FindBlock(const SequenceBlock* current, const AcbSequenceRow& row, bool followOn,
                             std::uint16_t* outRow, std::uint16_t* outPosition)
{
    if (!followOn || !current || !current->sheet)
        return false;
    for (std::uint32_t i = 0; i < row.blocks.count; ++i) {
        AcbBlockRow block;
        const std::uint16_t index = row.blocks.At(i);
        if (!current->sheet->BlockRow(index, &block) || block.number != current->number + 1)
            continue;
        if (outRow)
            *outRow = index;
        if (outPosition)
            *outPosition = static_cast<std::uint16_t>(i);
        return true;
    }
    return false;
}

// Inputs: the block sequence's group, the start value the new block keeps,
// the follow-on flag. State: the group's current block. Output: 1 when a
// new block became current (its tracks chosen), else 0.
int CueExpansion::NextBlock(SequenceBlock* group, std::int64_t startValue, bool followOn)
{
    SequenceBlock* current = group ? group->current : nullptr;
    AcbSequenceRow row;
    if (!current || !current->sheet || !current->sheet->BlockSequenceRow(group->refIndex, &row))
        return 0;
    std::uint16_t index = 0xFFFF, position = 0;
    if (!FindBlock(current, row, followOn, &index, &position)) {
        // With no block to go to, a waiting note count is dropped as well.
        if (current->pendingNotes > 0)
            current->pendingNotes = 0;
        return 0;
    }
    // Pending notes use up this transition: with 3 pending, this call sets the count to 0 and
    // stays, and a later call can move if no notes were counted meanwhile.
    if (current->pendingNotes >= 1) {
        current->pendingNotes = 0;
        return 0;
    }
    AcbBlockRow br;
    if (!current->sheet->BlockRow(index, &br))
        return 0;
    SequenceBlock* b = Sequencer::AllocateBlock(kBlockSequence);
    if (!b)
        return 0;
    // A fresh context without layer, block or track: the mute test for the action tracks then sees
    // just the player's set, and new blocks go to the playback's info.
    CueExpansionContext c;
    c.sheet = current->sheet;
    c.index = group->refIndex;
    c.playback = current->playback;
    // The hierarchy is recovered from the current block's first track. Its last level is that
    // track's own, so it is popped; HoldTrack then adds the level of each new track.
    if (SequenceTrack* t = current->tracks.head) {
        CueParameterPool::CopyHierarchyList(&c.hierarchy, t->hierarchy);
        PopLevel(c);
    }
    b->playback = current->playback;
    b->sheet = current->sheet;
    b->refIndex = group->refIndex;
    b->info = group->info;
    b->parent = group;
    b->startOffset = startValue > 0 ? startValue : 0;
    // The new block carries on with the current one's parameters, except for the value of its
    // time-linked control, which is cleared alone, not the whole range as in Sequence.
    b->set->CopyWithModulations(*current->set);
    if (current->timeControl >= 0)
        b->set->ClearRange(static_cast<std::uint16_t>(kTimeControlFirst + current->timeControl),
                           static_cast<std::uint16_t>(kTimeControlFirst + current->timeControl));
    BindAisacs(&b->timeControl, *b->set, c, br.curves, false, "W2012122701:This sound uses AISAC more than %d.");
    b->transition = br.transition;
    b->second = br.second;
    b->previous = br.previous;
    b->nextBlock = br.next;
    b->divisions = br.divisions;
    b->length = br.lengthMs;
    b->number = br.number;
    b->position = position;
    b->transitioned = true;
    group->children.PushBack(b);
    // The former block stays among the group's children; only the current pointer moves.
    group->current = b;
    ChooseTracks(b, c, row, br.tracks);
    StartActionTracks(c, br.actions);
    // No note starts here, so no commit may follow: the playing items of
    // the new tracks become active now, else they and their hierarchy
    // copies wait in the pending list for good.
    CueParameterPool::CommitPlayingItems(criAtomEx_GetTimeMicro());
    // The copied levels come from the pool and this context ends here, so they must be given back
    // by hand.
    CueParameterPool::FreeHierarchyList(&c.hierarchy);
    return 1;
}

// The action tracks of a range: each row becomes an event block of the
// current playback's sequence info with one track over its commands.
void CueExpansion::StartActionTracks(CueExpansionContext& c, const AcbRowRange& range)
{
    // A first row of 0xFFFF means the row has no action tracks. The mute test is made once for the
    // whole range.
    if (range.first == 0xFFFF || range.count == 0 || !c.playback || Muted(c))
        return;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        AcbEventRow row;
        if (!c.sheet->ActionTrackRow(static_cast<std::uint16_t>(range.first + i), &row))
            continue;
        CriAtomTblCsb* target = nullptr;
        std::int32_t cue = -1;
        // Kind 1 acts on another cue and is skipped when that cue can't be resolved; other kinds
        // get a block without a target. Resolving comes before allocation, so a skipped row leaves
        // nothing to free.
        if (row.kind == 1 && !ResolveTarget(row, kActionTexts, &target, &cue))
            continue;
        SequenceBlock* b = MakeEventBlock(c, row.command, c.playback);
        if (!b)
            continue;
        SequenceInfo* info = InfoOf(c.playback);
        if (!info) {
            Sequencer::FreeBlock(b);
            continue;
        }
        b->info = info;
        info->blocks.PushBack(b);
        if (target)
            SetTarget(b, target, cue);
    }
}

// An event: the playbacks of its target cue are listed by its kind; one
// "EVENT" playback per listed sequence playback (or one for all) runs the
// event's commands on them.
int CueExpansion::Event(CueExpansionContext& c)
{
    AcbEventRow row;
    if (!c.playback || Muted(c) || !c.sheet->EventRow(c.index, &row))
        return 0;
    if (row.kind < 1 || row.kind > 5)
        return 0;
    CriAtomTblCsb* target = nullptr;
    std::int32_t cue = -1;
    // The target must resolve for each kind, also for kind 1, which searches no playbacks by cue.
    if (!ResolveTarget(row, kEventTexts, &target, &cue))
        return 0;
    CriAtomExPlayerHn player = c.playback->player;
    cSearch list;
    const char* name = target->Name();
    // Kind 4 searches all players. Kinds 2, 3 and 5 search the players of this player's sound
    // object, or just this player when it has none. Kind 1 leaves the list empty.
    if (row.kind == 4) {
        for (CriAtomExPlayerHn p = ExPlayer_First(); p; p = p->next)
            ListIn(p, &list, name, cue);
    } else if (row.kind != 1) {
        criAtomExSoundObject* object = player ? player->soundObject : nullptr;
        if (object) {
            for (CriAtomExPlayerHn p = ExSoundObject_FirstPlayer(object); p; p = p->objectNext)
                ListIn(p, &list, name, cue);
        } else {
            ListIn(player, &list, name, cue);
        }
    }
    ExPlaybackInfo* active = nullptr;
    if (row.kind == 1)
        for (ExPlaybackInfo* p = player ? player->playbacks.head : nullptr; p && !active; p = p->playerNext)
            if (p->sequence && !p->ended)
                active = p;
    // The first listed playback decides for the whole list. With three listed and a sequence on
    // the first, three EVENT playbacks get one target each; without it, one EVENT playback gets
    // all three. An empty list still gives one, with no target ids.
    const bool each = row.kind == 1 ? active != nullptr : list.head && list.head->sequence;
    const int events = row.kind == 1 ? 1 : each ? list.count : 1;
    ExPlaybackInfo* listed = list.head;
    for (int n = 0; n < events; ++n) {
        // The event runs in a child playback with a sequence info of its own, not in the info of
        // the playback that triggered it.
        ExPlaybackInfo* info = ExPlaybackInfos::AllocateChild(c.playback, "EVENT");
        if (!info)
            break;
        SequenceBlock* b = MakeEventBlock(c, row.command, info);
        SequenceInfo* sequence = b ? InfoOf(info) : nullptr;
        // Failure ends the loop, but events made before it keep running and the answer is still 1.
        if (!sequence) {
            Sequencer::FreeBlock(b);
            break;
        }
        b->info = sequence;
        sequence->blocks.PushBack(b);
        SetTarget(b, target, cue);
        if (row.kind == 1) {
            if (active)
                AddTarget(b, active);
        } else if (each) {
            AddTarget(b, listed);
            listed = listed ? listed->searchNext : nullptr;
        } else {
            for (ExPlaybackInfo* p = list.head; p; p = p->searchNext)
                AddTarget(b, p);
        }
    }
    return 1;
}

// Does nothing unless SetTarget gave the block a sheet and a cue whose row can be read.
void CueExpansion::StartEventTarget(SequenceBlock* b)
{
    AcbCueRow row;
    if (!b || !b->playback || !b->targetSheet || b->targetCue < 0 ||
        !b->targetSheet->CueRow(static_cast<std::uint32_t>(b->targetCue), &row))
        return;
    ExPlaybackInfo* child = ExPlaybackInfos::AllocateChild(b->playback, "EVENT_START");
    if (!child)
        return;
    child->cue.kind = 3;
    child->cue.sheet = b->targetSheet;
    child->cue.value = b->targetCue;
    // The target cue is expanded in a new context, so it inherits neither layer nor hierarchy from
    // the event, and its sounds belong to the child playback.
    CueExpansionContext c;
    c.index = row.refIndex;
    c.sheet = b->targetSheet;
    c.playback = child;
    // Expanding only collects the waveforms under the child; the commit after it starts them.
    Expand(row.refType, c);
    Commit(child);
    CueParameterPool::FreeHierarchyList(&c.hierarchy);
    // The id is recorded whatever the expansion gave. Beyond kMaxReached the child still plays but
    // is not recorded.
    if (b->startedCount < SequenceBlock::kMaxReached)
        b->startedIds[b->startedCount++] = ExPlaybackInfos::Id(child);
}
