/*
 * Runs sequenced cues: it advances the active sequence infos, reads the command streams of their
 * tracks, and starts, repeats and stops the notes those streams ask for. Tick walks infos, blocks
 * and child blocks; a block turns library time into its own scaled time and hands it to its
 * tracks, whose cursors spend it on wait commands. The sounds and sequences a track has running
 * are items of its playlist. A block goes when its tracks and children are gone, an info when its
 * blocks are. Everything comes from fixed pools in one caller-supplied work area, so Initialize
 * comes first, and Tick reaches an info only after Activate.
 */
#include "cue/Sequencer.h"

#include "cue/BeatSync.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExConfig.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueExpansion.h"
#include "cue/CueParameterPool.h"
#include "cue/CueWork.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/ParameterSet.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <memory>
#include <new>

namespace {

// Entries and AISAC slots of the sets of blocks, infos and tracks; of the
// small sets of action items.
constexpr int kSetEntries = 55, kSetAisacs = 8;
constexpr int kActionEntries = 2, kActionAisacs = 1;
// Commands one cursor runs in one update at most: a loop without a wait
// must not hold the server pass.
constexpr int kMaxCommandsPerUpdate = 1024;
// Added to an authored control number to form the parameter a time is written to: control 3 writes
// parameter 2003.
constexpr std::uint16_t kTimeControlBase = 2000;

// The codes up to 4050 are read by RunCursor from ordinary tracks, the 7000 range by RunActions
// from event blocks. End, wait and sequence end are understood by both; a code in the wrong kind
// of stream is reported and stepped over.
enum : std::uint16_t {
    kCodeEnd = 0, kCodeBeatSync = 98, kCodeSeek = 999, kCodeLoopEnd = 1200, kCodeLoopStart = 1201,
    kCodeCallback = 1250, kCodeCallbackValue = 1251, kCodeCallbackString = 1252, kCodeCallbackBoth = 1253,
    kCodeRepeat = 1989, kCodeRepeatEndless = 1990, kCodeRandomDelay = 1991, kCodeNote = 2000, kCodeWait = 2001,
    kCodeTriggerNote = 2003, kCodeSequenceEnd = 4000, kCodeBlockEnd = 4050,
    kActionStart = 7000, kActionStop = 7001, kActionMute = 7002, kActionApply = 7100, kActionStopTarget = 7101,
    kActionMuteTarget = 7102,
};

// The whole state of the sequencer. The arrays point into the caller's work area and the free
// chains link the objects not handed out. Blocks have one pool per kind, each of max_sequences
// entries, so one kind can run dry while the others still have room.
struct cSequencer {
    bool ready = false;
    SequenceBlock* blocks[3] = {};
    SequenceInfo* infos = nullptr;
    SequenceTrack* tracks = nullptr;
    SequenceActionItem* actions = nullptr;
    SequencePlaylistItem* items = nullptr;
    std::int32_t sequences = 0, trackCount = 0, itemCount = 0;
    CueChain<SequenceBlock, &SequenceBlock::next> freeBlocks[3];
    CueChain<SequenceInfo, &SequenceInfo::poolNext> freeInfos;
    CueChain<SequenceTrack, &SequenceTrack::next> freeTracks;
    CueChain<SequenceActionItem, &SequenceActionItem::next> freeActions;
    CueChain<SequencePlaylistItem, &SequencePlaylistItem::next> freeItems;
    // An info is linked here exactly while its active flag is set; Activate, FreeInfo and Tick
    // change both together.
    CueChain<SequenceInfo, &SequenceInfo::next> active;
    std::uint16_t nextInfoId = 0;
    std::uint64_t lastTickUs = 0;
    CriAtomExSequencerEventCallback callback = nullptr;
    void* callbackUser = nullptr;
};
cSequencer gSeq;

// Byte sizes within the work area. The first two are for a single set; the others are totals per
// pool with the sets of its objects included.
struct cLayout {
    std::size_t set, actionSet;
    std::size_t blocks, infos, tracks, actions, items;
    std::size_t total;
};

// Sizes the work area for WorkSize and Initialize alike, so it must cover every piece Initialize
// carves. With max_sequences 2 there are three arrays of 2 blocks but only 2 block sets, because
// blocks of kind kBlockSequence are the only ones that own a set.
cLayout Layout(const CriAtomExConfig& c)
{
    // A negative count is taken as 0, here and again in Initialize; the two must agree or the
    // carving would run past the computed size.
    const std::size_t n = c.max_sequences > 0 ? std::size_t(c.max_sequences) : 0;
    const std::size_t t = c.max_tracks > 0 ? std::size_t(c.max_tracks) : 0;
    const std::size_t k = c.max_track_items > 0 ? std::size_t(c.max_track_items) : 0;
    const int p = c.categories_per_playback > 0 ? c.categories_per_playback : 0;
    cLayout l{};
    l.set = CueWorkRound(ParameterSet::WorkSize(kSetEntries, kSetAisacs, p));
    l.actionSet = CueWorkRound(ParameterSet::WorkSize(kActionEntries, kActionAisacs, 0));
    l.blocks = CueWorkRound(sizeof(SequenceBlock) * n) * 3 + l.set * n;
    l.infos = CueWorkRound(sizeof(SequenceInfo) * n) + l.set * n;
    l.tracks = CueWorkRound(sizeof(SequenceTrack) * t) + l.set * t;
    l.actions = CueWorkRound(sizeof(SequenceActionItem) * t) + l.actionSet * t;
    l.items = CueWorkRound(sizeof(SequencePlaylistItem) * k);
    // One extra alignment unit lets Initialize round up a work pointer that is not aligned. With
    // no sequences, tracks or items the total is 0 and no work area is needed at all.
    l.total = n + t + k == 0 ? 0 : l.blocks + l.infos + l.tracks + l.actions + l.items + kCueWorkAlignment;
    return l;
}

// Builds one set at the carving position and moves that position on by the rounded size, so the
// next set starts aligned.
ParameterSet* MakeSet(std::uint8_t*& at, std::size_t size, int entries, int aisacs, int categories)
{
    ParameterSet* s = ParameterSet::Construct(entries, aisacs, categories, at, size);
    at += size;
    return s;
}

// Empties a set in place when its owner goes back to a pool. The set's memory stays with the owner
// for the next use; Finalize is where sets are destroyed.
void ResetSet(ParameterSet* set)
{
    if (!set)
        return;
    set->ReleaseModulations();
    set->Reset();
}

std::int32_t PlaybackIdOf(const SequenceBlock* b) { return b ? ExPlaybackInfos::Id(b->playback) : -1; }

// True when at least one category of the set has its pause switch on. A null set has no categories
// and so is never paused.
bool CategoryPaused(const ParameterSet* set)
{
    for (int i = 0; set && i < set->CategoryCount(); ++i)
        if (criAtomExCategory_GetPauseSwitch(set->Category(i)) != 0)
            return true;
    return false;
}

// Loops are matched by loopId and the other types by triggerId, so a loop and a trigger may carry
// the same number without being confused. The first match in list order wins.
SequencePlaylistItem* FindItem(const CueChain<SequencePlaylistItem, &SequencePlaylistItem::next>& list, int type,
                               std::uint16_t id)
{
    for (SequencePlaylistItem* i = list.head; i; i = i->next)
        if (i->type == type && (type == kItemLoop ? i->loopId == id : i->triggerId == id))
            return i;
    return nullptr;
}

void StopBlockTree(SequenceBlock* b);

// One command of a track's stream, read in place.
struct cCommand {
    std::uint16_t code = 0;
    const std::uint8_t* p = nullptr;
    std::uint32_t size = 0, next = 0;

    // Reads past the payload give 0 instead of touching the next command, so a short payload acts
    // like one padded with zeros.
    std::uint16_t U16(std::uint32_t at) const { return at + 2 <= size ? ByteLoad::BE16(p + at) : 0; }
    std::uint32_t U32(std::uint32_t at) const { return at + 4 <= size ? ByteLoad::BE32(p + at) : 0; }
};

// False at the stream's end or a command that does not fit.
bool ReadCommand(const SequenceTrack& t, std::uint32_t at, cCommand* out)
{
    // A command is a big-endian 16-bit code, one byte of payload size, then the payload. The bytes
    // 07 D1 04 00 00 03 E8 are code 2001 with 4 bytes, a wait of 1000 ms; the next command starts
    // 7 bytes on. The sums are made in 64 bits so that a large offset cannot wrap past the check.
    if (!t.stream || std::uint64_t(at) + 3 > t.size)
        return false;
    out->code = ByteLoad::BE16(t.stream + at);
    out->size = t.stream[at + 2];
    if (std::uint64_t(at) + 3 + out->size > t.size)
        return false;
    out->p = t.stream + at + 3;
    out->next = at + 3 + out->size;
    return true;
}

// Writes the block time in ms into the track's set for each time control in use; a negative entry
// marks an unused slot.
void PublishTimeControls(SequenceTrack* t, std::int64_t blockTime)
{
    for (std::int16_t control : t->timeControls)
        if (control >= 0 && t->set)
            t->set->SetFloat(static_cast<std::uint16_t>(kTimeControlBase + control), static_cast<float>(blockTime));
}

// A note of the track now or offset ms late, unless its transition mode
// holds it back.
void StartNote(SequenceTrack* t, std::uint16_t type, std::uint16_t index, std::int64_t offsetMs)
{
    SequenceBlock* b = t->block;
    // In mode 1 a note is only counted, not played, until the block has been marked as
    // transitioned.
    if (t->transitionMode == 1 && !b->transitioned) {
        ++b->pendingNotes;
        return;
    }
    // In mode 2 a block that has ended starts no further notes.
    if (t->transitionMode == 2 && b->ended)
        return;
    if (t->mono)
        Sequencer::StopItems(t);
    // The offset tells how late the note is against its due time; a negative one is raised to 0.
    CueExpansion::PlayNote(b, t, type, index, offsetMs > 0 ? offsetMs : 0);
    // Marks that a commit is due. UpdateBlock makes one commit after all tracks have run, so notes
    // of different tracks due in the same update go out together.
    b->notesStarted = true;
}

// Reports a callback command to the user's function, which runs inside the update. The info is a
// local object, so its address must not be kept after the call returns.
void Callback(SequenceTrack* t, const cCommand& c, std::int64_t position)
{
    if (!gSeq.callback)
        return;
    CriAtomExSequenceEventInfo info;
    info.position = static_cast<std::uint64_t>(position > 0 ? position : 0);
    info.player = t->block->playback ? t->block->playback->player : nullptr;
    info.playbackId = PlaybackIdOf(t->block);
    const CriAtomTblCsb* sheet = t->block->sheet;
    // The plain callback carries neither value nor string. The value form reads 32 bits at 0, the
    // string form a string index at 0, and the combined form the value at 0 with the index at 4.
    switch (c.code) {
    case kCodeCallbackValue: info.value = c.U32(0); break;
    case kCodeCallbackString: info.string = sheet ? sheet->StringValue(c.U16(0)) : nullptr; break;
    case kCodeCallbackBoth:
        info.value = c.U32(0);
        info.string = sheet ? sheet->StringValue(c.U16(4)) : nullptr;
        break;
    default: break;
    }
    gSeq.callback(gSeq.callbackUser, &info);
}

// Gives the playback a beat record, or rewrites the one it already has, so a later command in the
// stream changes the tempo without using a second record. Without a free record the command has no
// effect.
void AttachBeatSync(SequenceTrack* t, const cCommand& c)
{
    ExPlaybackInfo* playback = t->block->playback;
    // The payload is 10 bytes: the tempo as the bits of a float at 0, two single bytes at 4 and 5,
    // and a 32-bit mask at 6.
    if (!playback || c.size < 10)
        return;
    BeatSyncRecord* r = playback->beatSync ? playback->beatSync : BeatSync::AllocateRecord();
    if (!r)
        return;
    r->tempo = BitsFloat(c.U32(0));
    r->beatsPerBar = c.p[4];
    r->second = c.p[5];
    r->mask = c.U32(6);
    // Beats are counted from the playback's time at this command, not from its start.
    r->offsetMs = static_cast<std::int32_t>(playback->timeMs);
    playback->beatSync = r;
}

// The trigger with the id becomes repeating (1989, 1990).
void Repeat(SequenceTrack* t, std::uint32_t interval, std::uint16_t id, std::int32_t count)
{
    if (SequencePlaylistItem* delayed = FindItem(t->triggers, kItemDelayed, id)) {
        delayed->type = kItemTrigger;
        delayed->dueAt = interval;
        delayed->count = count;
        return;
    }
    SequencePlaylistItem* item = Sequencer::AllocateItem();
    if (!item)
        return;
    // The new trigger waits in the triggers list and cannot fire there; BindTrigger gives it a
    // note and moves it to the playlist. A count of -1 repeats without end.
    item->type = kItemTrigger;
    item->triggerId = id;
    item->interval = interval;
    item->count = count;
    t->triggers.PushBack(item);
}

void RandomDelay(SequenceTrack* t, std::uint32_t maxDelay, std::uint16_t id)
{
    // A trigger still waiting for its note is preferred; otherwise one already running in the
    // playlist takes the range from its next firing on.
    SequencePlaylistItem* trigger = FindItem(t->triggers, kItemTrigger, id);
    if (!trigger)
        trigger = FindItem(t->playlist, kItemTrigger, id);
    if (trigger) {
        trigger->randomRange = maxDelay;
        return;
    }
    SequencePlaylistItem* item = Sequencer::AllocateItem();
    if (!item)
        return;
    item->type = kItemDelayed;
    item->triggerId = id;
    item->dueAt = maxDelay;
    t->triggers.PushBack(item);
}

// Binds a note to the pending trigger and moves it into the playlist.
void BindTrigger(SequenceTrack* t, const cCommand& c, std::int64_t budget)
{
    SequencePlaylistItem* trigger = FindItem(t->triggers, kItemTrigger, c.U16(4));
    if (!trigger)
        trigger = FindItem(t->triggers, kItemDelayed, c.U16(4));
    if (!trigger)
        return;
    t->triggers.Remove(trigger);
    trigger->hasNote = true;
    trigger->noteType = c.U16(0);
    trigger->noteIndex = c.U16(2);
    // The clock already includes this update's time and the budget is what is left of it, so the
    // difference is the moment the command was due. With clock 1016 and budget 6 the trigger
    // counts from 1010.
    const std::int64_t now = t->clock - budget;
    if (trigger->type == kItemDelayed) {
        trigger->dueAt = now + trigger->dueAt;
    } else if (t->seek && trigger->interval > 0 && budget > 0) {
        if (trigger->count > 0) {
            const std::int64_t left = (trigger->interval * trigger->count - budget) / trigger->interval;
            trigger->count = static_cast<std::int32_t>(left > 0 ? left : 0);
        }
        trigger->dueAt = now + budget + (trigger->interval - budget % trigger->interval);
    } else {
        trigger->dueAt = now;
    }
    t->playlist.PushBack(trigger);
}

// Inputs: the track, one of its cursors and its budget, the consumed time
// so far. State: the track's playlist, loops and triggers. Output: the
// consumed time as the stream's loops and seeks change it; the cursor ends
// at 0, 4000 or 4050 (the main cursor ends the track).
std::int64_t RunCursor(SequenceTrack* t, bool catchUp, std::int64_t result)
{
    // References, so that cursor and budget survive in the track when the loop stops and the next
    // update goes on from there.
    std::uint32_t& at = catchUp ? t->catchCursor : t->cursor;
    std::int64_t& budget = catchUp ? t->catchBudget : t->budget;
    SequenceBlock* b = t->block;
    // The end of the catch-up cursor does not end the track; it only hands the starting of notes
    // back to the main cursor.
    auto end = [&]() {
        if (catchUp)
            t->catchUp = false;
        else
            t->state = kTrackEnded;
    };
    // The budget is the time not yet spent. With 16 ms left, a wait of 500 makes it -484 and the
    // loop stops; the command after the wait runs once 484 ms more have been added. At exactly 0
    // the loop goes on, so a command due right now is not put off to the next update.
    for (int steps = 0; budget >= 0; ++steps) {
        // Cursor and budget are kept here, so the rest of the stream runs in the next update and
        // the track stays active.
        if (steps >= kMaxCommandsPerUpdate) {
            HwDebugPrint("cue: a track ran %d commands in one update; the rest waits", kMaxCommandsPerUpdate);
            break;
        }
        cCommand c;
        // A stream that stops without an end command, or whose last command is cut off, ends the
        // cursor like a regular end.
        if (!ReadCommand(*t, at, &c)) {
            end();
            break;
        }
        std::uint32_t next = c.next;
        const bool catchKnown = c.code == kCodeSeek || c.code == kCodeLoopEnd || c.code == kCodeLoopStart ||
                                c.code == kCodeNote || c.code == kCodeTriggerNote || c.code == kCodeWait ||
                                c.code == kCodeBlockEnd || c.code == kCodeEnd || c.code == kCodeSequenceEnd;
        // The catch-up cursor passes over callbacks, beat records and trigger setup, which would
        // otherwise take effect twice, once for each cursor.
        if (catchUp && !catchKnown) {
            at = next;
            continue;
        }
        switch (c.code) {
        case kCodeEnd:
            end();
            return result;
        case kCodeBeatSync:
            AttachBeatSync(t, c);
            break;
        case kCodeSeek:
            // Jumps forward by adding the distance from seekStart to the budget, so the following
            // waits are used up at once. With seekStart 0 and a target of 3000, 3000 ms of waits
            // pass in this update, and the consumed time grows by the same amount. A target before
            // seekStart is ignored.
            if (c.size >= 4 && t->seekStart <= std::int64_t(c.U32(0))) {
                const std::int64_t gain = std::int64_t(c.U32(0)) - t->seekStart;
                budget += gain;
                result += gain;
                t->seek = true;
            }
            break;
        case kCodeLoopEnd: {
            SequencePlaylistItem* loop = c.size >= 6 ? FindItem(t->playlist, kItemLoop, c.U16(0)) : nullptr;
            // Each jump back lowers the count, so a count of 2 plays the body three times: two
            // jumps, then the loop item is removed at the third arrival. While seeking the loop is
            // left at once.
            if (loop && loop->count != 0 && !t->seek) {
                next = loop->position;
                // The block time moves back by the loop length, but the budget does not: the time
                // spent in the loop stays spent.
                result -= c.U32(2);
                // The controls were written with the time before the jump, so they are written
                // again for notes that start at the head of the loop.
                PublishTimeControls(t, b->time + result);
                if (loop->count > 0)
                    --loop->count;
            } else if (loop) {
                t->playlist.Remove(loop);
                Sequencer::FreeItem(loop);
            }
            break;
        }
        case kCodeLoopStart:
            // One command can open several loops, each 4 bytes of id and count. A loop that is
            // already open keeps its remaining count, and a count of 0 opens nothing.
            for (std::uint32_t i = 0; i + 4 <= c.size; i += 4) {
                const std::uint16_t id = c.U16(i), count = c.U16(i + 2);
                if (count == 0 || FindItem(t->playlist, kItemLoop, id))
                    continue;
                SequencePlaylistItem* loop = Sequencer::AllocateItem();
                if (!loop)
                    break;
                loop->type = kItemLoop;
                loop->loopId = id;
                // 0xFFFF becomes -1, which the loop end takes as endless: it is not 0 and is not
                // counted down.
                loop->count = count == 0xFFFF ? -1 : count;
                // The jump goes to the command after this one, so a pass through the loop does not
                // open it again.
                loop->position = c.next;
                t->playlist.PushBack(loop);
            }
            break;
        case kCodeCallback: case kCodeCallbackValue: case kCodeCallbackString: case kCodeCallbackBoth:
            // The command's own time: the block time before the update plus the consumed time less
            // what is left over. With 1000, 16 and a budget of 5 the callback reports 1011.
            Callback(t, c, b->time + result - budget);
            break;
        case kCodeRepeat:
            if (c.size >= 8)
                Repeat(t, c.U32(0), c.U16(4), c.U16(6) == 0xFFFF ? -1 : c.U16(6));
            break;
        case kCodeRepeatEndless:
            if (c.size >= 6)
                Repeat(t, c.U32(0), c.U16(4), -1);
            break;
        case kCodeRandomDelay:
            if (c.size >= 6)
                RandomDelay(t, c.U32(0), c.U16(4));
            break;
        case kCodeNote:
            // While a catch-up cursor runs it alone starts notes; the main cursor reads past them,
            // so a note is not played by both.
            if (c.size >= 4 && (catchUp || !t->catchUp))
                StartNote(t, c.U16(0), c.U16(2), budget);
            break;
        case kCodeTriggerNote:
            if (c.size >= 6 && (catchUp || !t->catchUp))
                BindTrigger(t, c, budget);
            break;
        case kCodeWait:
            if (c.size >= 4)
                budget -= c.U32(0);
            break;
        case kCodeSequenceEnd:
            // Notes started earlier in this update are committed before the items are dropped.
            // Clearing the flag keeps UpdateBlock from committing a second time.
            if (b->notesStarted) {
                CueExpansion::Commit(b->playback);
                b->notesStarted = false;
            }
            Sequencer::StopItems(t);
            end();
            // The cursor stays on the end command; it is not read again because the track's state
            // is no longer active.
            return result;
        case kCodeBlockEnd: {
            if (catchUp) {
                if (b->previous > 1)
                    Kit::Report("W2012073100:Not support type of previous behavior when block jump(%d)", b->previous);
                end();
                return result;
            }
            SequenceBlock* group = b->parent && b->parent->kind == kBlockGroup ? b->parent : nullptr;
            // The group is asked for its next block only while this block is its current one, so a
            // track reaching its end after the group has moved on does not ask again.
            const bool moved = group && group->current == b &&
                               CueExpansion::NextBlock(group, 0, b->second != 0 || t->second != 0) == 1;
            if (moved) {
                // With 0 the sounds of the track are cut at the jump; with 1 they play on, and the
                // playlist keeps the track alive until they are over.
                if (b->previous == 0)
                    Sequencer::StopItems(t);
                else if (b->previous != 1)
                    Kit::Report("W2011092910:Not support type of previous behavior when block jump(%d)", b->previous);
                end();
                return result;
            }
            // With no move made, 0xFFFF means that nothing follows and the track ends. With
            // another value the cursor goes back to the start of the stream and the block repeats.
            if (b->nextBlock == 0xFFFF) {
                end();
                return result;
            }
            next = 0;
            break;
        }
        default:
            if (!catchUp)
                Kit::Report("W2010012501:Not support command(%d)", c.code);
            break;
        }
        at = next;
    }
    return result;
}

// The event blocks' stream: waits, the target cue and the actions.
void RunActions(SequenceTrack* t)
{
    SequenceBlock* b = t->block;
    for (int steps = 0; t->budget >= 0 && t->state == kTrackActive; ++steps) {
        cCommand c;
        if (steps >= kMaxCommandsPerUpdate || !ReadCommand(*t, t->cursor, &c)) {
            // At the command limit the track stays active and continues in the next update; only
            // an unreadable command ends it.
            if (steps < kMaxCommandsPerUpdate)
                t->state = kTrackEnded;
            return;
        }
        switch (c.code) {
        case kCodeEnd:
            t->state = kTrackEnded;
            return;
        case kCodeWait:
            if (c.size >= 4)
                t->budget -= c.U32(0);
            break;
        case kCodeSequenceEnd:
            CueExpansion::Commit(b->playback);
            Sequencer::StopItems(t);
            t->state = kTrackEnded;
            return;
        case kActionStart:
            CueExpansion::StartEventTarget(b);
            break;
        case kActionStop:
        case kActionStopTarget: {
            // The plain codes act on the playbacks this event started itself, the target codes on
            // the block's list of targets. Both hold ids rather than pointers, so each playback is
            // looked up at the moment of the action.
            const std::int32_t* ids = c.code == kActionStop ? b->startedIds : b->targets;
            const int count = c.code == kActionStop ? b->startedCount : b->targetCount;
            for (int i = 0; i < count; ++i)
                ExPlaybackInfos::Stop(ExPlaybackInfos::Find(ids[i]), true);
            break;
        }
        case kActionMute:
        case kActionMuteTarget: {
            // The payload is a 16-bit mask, a 16-bit fade time and one on/off byte, 5 bytes in
            // all. A fade time of 0 creates no fade.
            if (c.size < 5)
                break;
            const std::int32_t* ids = c.code == kActionMute ? b->startedIds : b->targets;
            const int count = c.code == kActionMute ? b->startedCount : b->targetCount;
            for (int i = 0; i < count; ++i) {
                SequenceActionItem* a = Sequencer::AllocateAction();
                // When the actions run out the remaining playbacks are left as they are.
                if (!a)
                    break;
                a->mask = c.U16(0);
                a->on = c.p[4] != 0;
                if (c.U16(2) > 0)
                    a->set->CreateFade(c.U16(2), a->on);
                ExPlaybackInfos::ApplyAction(ExPlaybackInfos::Find(ids[i]), a, true, true);
                // Drops the user counted by AllocateAction. The item returns to the pool only if
                // nobody else holds it by now.
                Sequencer::ReleaseAction(a);
            }
            break;
        }
        case kActionApply: {
            CueExpansion::Commit(b->playback);
            ExPlaybackInfo* playback = b->playback;
            if (playback && playback->player && playback->player->set && t->set) {
                ParameterSet::MergeInto(*playback->player->set, *t->set, false);
                ExPlaybackInfos::UpdateParameters(playback);
            }
            break;
        }
        default:
            Kit::Report("W2013050901:Not support command(%d)", c.code);
            break;
        }
        t->cursor = c.next;
    }
}

// The playlist after the interpreter: sounds that ended go, timers run
// down, triggers fire.
void UpdatePlaylist(SequenceTrack* t, std::int64_t elapsed)
{
    const bool idle = t->state != kTrackActive;
    SoundPlayer* sp = t->block->playback ? t->block->playback->soundPlayer : nullptr;
    for (SequencePlaylistItem* i = t->playlist.head; i;) {
        // Taken before the item can be freed, because freeing wipes its link.
        SequencePlaylistItem* next = i->next;
        bool drop = false;
        switch (i->type) {
        case kItemSound:
            // A pending sound has no element to ask about yet, so it must not be taken for one
            // that has ended.
            if (i->pending)
                break;
            if (!sp || !sp->IsElementAlive(i->soundId, i->number)) {
                drop = true;
            } else if (i->remaining >= 0) {
                // A negative remaining time means no limit. When the limit runs out the element is
                // told to stop and the value set to -1, so the stop is sent once; the item itself
                // stays until the element is no longer alive.
                i->remaining -= elapsed;
                if (i->remaining <= 0) {
                    sp->StopElement(i->soundId, i->number);
                    i->remaining = -1;
                }
            }
            break;
        case kItemSequence:
        case kItemEventSequence:
            // Blocks are reused and get a new id each time, so an id that differs means the item's
            // own sequence is gone even though the block is in use again.
            drop = !i->block || !i->block->inUse || i->block->id != i->blockId;
            break;
        case kItemTrigger:
            // One long update may hold several firings. With dueAt 200, interval 100 and clock 350
            // the trigger fires for 200 and for 300, 150 and 50 ms late, and is next due at 400.
            for (int fired = 0; !drop && i->hasNote && i->dueAt <= t->clock && fired < kMaxCommandsPerUpdate;
                 ++fired) {
                if (i->randomRange > 0) {
                    if (SequencePlaylistItem* d = Sequencer::AllocateItem()) {
                        d->type = kItemDelayed;
                        d->hasNote = true;
                        d->noteType = i->noteType;
                        d->noteIndex = i->noteIndex;
                        // The random part goes into a one-shot copy while the trigger keeps its
                        // own grid, so delays do not add up. With dueAt 500 and range 80 the copy
                        // is due from 500 up to 580. If no item is free this firing is lost.
                        d->dueAt = i->dueAt + criAtomEx_Random(0, static_cast<std::int32_t>(i->randomRange));
                        t->playlist.PushBack(d);
                    }
                } else {
                    StartNote(t, i->noteType, i->noteIndex, t->clock - i->dueAt);
                }
                if (i->count > 0)
                    --i->count;
                // An interval of 0 or less fires once. An endless trigger has count -1 and never
                // reaches 0.
                drop = i->count == 0 || i->interval <= 0;
                i->dueAt += i->interval;
            }
            break;
        case kItemDelayed:
            if (i->hasNote && i->dueAt <= t->clock) {
                StartNote(t, i->noteType, i->noteIndex, t->clock - i->dueAt);
                drop = true;
            }
            break;
        default:
            drop = idle;
            break;
        }
        // Loop items serve only the cursor, so they go as soon as the track is no longer active;
        // otherwise they would keep the playlist from becoming empty and the track from being
        // freed.
        if (i->type == kItemLoop)
            drop = idle;
        if (drop) {
            t->playlist.Remove(i);
            Sequencer::FreeItem(i);
        }
        i = next;
    }
}

// Inputs: the track, the elapsed ms. Output: the consumed time.
std::int64_t RunTrack(SequenceTrack* t, std::int64_t elapsed)
{
    // A track that is not active reports the elapsed time unchanged.
    std::int64_t result = elapsed;
    if (t->state == kTrackActive) {
        t->clock += elapsed;
        // Added to what the last update left, which is negative while a wait is running.
        t->budget += elapsed;
        PublishTimeControls(t, t->block->time);
        if (t->block->kind == kBlockEvent) {
            RunActions(t);
        } else {
            if (t->catchUp) {
                t->catchBudget += elapsed;
                // The result is dropped on purpose: only the main cursor may move the block time.
                RunCursor(t, true, elapsed);
            }
            result = RunCursor(t, false, elapsed);
        }
    }
    // Runs for ended tracks too, since their last sounds must still be watched until they are
    // over.
    UpdatePlaylist(t, elapsed);
    return result;
}

bool UpdateBlock(SequenceBlock* b, double scale, std::int64_t nowMs);

void UpdateChildren(SequenceBlock* b, double scale, std::int64_t nowMs)
{
    // The count is taken first, and each child is popped and put back at the end. So the order is
    // kept, the walk survives changes to the list, and a child appended during the pass waits for
    // the next update.
    const std::int32_t count = b->children.count;
    for (std::int32_t n = 0; n < count; ++n) {
        SequenceBlock* c = b->children.PopFront();
        if (!c)
            break;
        if (!UpdateBlock(c, scale, nowMs)) {
            b->children.PushBack(c);
            continue;
        }
        // The group must not keep a pointer to a block that returns to the pool just below.
        if (b->kind == kBlockGroup && b->current == c) {
            b->current = nullptr;
            if (b->children.count > 0)
                Kit::Report("W2012021700:Some sounds are still playing when current block was gone.");
        }
        Sequencer::FreeBlock(c);
    }
}

// Inputs: the block, the speed factor of its parent, the time in ms.
// State: its time, tracks and children. Output: true when it is done
// (neither tracks nor children left).
bool UpdateBlock(SequenceBlock* b, double scale, std::int64_t nowMs)
{
    // A group has no time or tracks of its own here; it lasts as long as its children.
    if (b->kind == kBlockGroup) {
        UpdateChildren(b, scale, nowMs);
        return b->children.Empty();
    }
    std::int64_t elapsed = 0;
    // The first update only notes the time, so elapsed is 0 and commands at the very start run
    // without delay.
    if (!b->started) {
        b->started = true;
        b->lastMs = nowMs;
    }
    // A start position is added once as if that time had passed, which lets the cursors run up to
    // it.
    if (b->pendingStart > 0) {
        elapsed = b->pendingStart;
        b->pendingStart = 0;
        b->seek = true;
    }
    double speed = 1.0;
    if (b->set)
        speed = b->set->FloatOr(kParamSpeed);
    // An ended block stands still but is still updated, so that its remaining sounds can be seen
    // to finish.
    const bool paused = (b->info && b->info->paused) || CategoryPaused(b->set) || b->ended;
    // The parent's factor and the block's own speed multiply: 20 ms at scale 0.5 and speed 2 stay
    // 20 ms.
    if (!paused && nowMs > b->lastMs)
        elapsed += static_cast<std::int64_t>(double(nowMs - b->lastMs) * scale * speed);
    // Also set while paused, so the length of a pause is not made up for afterwards.
    b->lastMs = nowMs;
    if (b->timeControl >= 0 && b->set)
        b->set->SetFloat(static_cast<std::uint16_t>(kTimeControlBase + b->timeControl), static_cast<float>(b->time));

    bool moved = false;
    SequenceBlock* group = b->parent && b->parent->kind == kBlockGroup ? b->parent : nullptr;
    if (group && group->current == b && !b->ended && b->transition == 1 && b->divisions >= 1 && b->length > 0) {
        const std::int64_t unit = b->length / b->divisions;
        // A move to the next block may happen only where the time crosses a division. With length
        // 4000 and 4 divisions the unit is 1000; at time 1900 with 200 elapsed, 2100 / 1000 is 2
        // against 1, and 100 ms are left to the boundary at 2000.
        if (unit > 0 && (b->time + elapsed) / unit > b->time / unit) {
            elapsed = (b->time / unit + 1) * unit - b->time;
            bool followOn = b->second != 0;
            for (SequenceTrack* t = b->tracks.head; t; t = t->next)
                followOn |= t->second != 0;
            if (CueExpansion::NextBlock(group, 0, followOn) == 1) {
                moved = true;
                if (b->previous == 0 || b->previous == 1) {
                    for (SequenceTrack* t = b->tracks.head; t; t = t->next) {
                        // Tracks in transition mode 1 keep their sounds even when the others are
                        // cut.
                        if (b->previous == 0 && t->transitionMode != 1)
                            Sequencer::StopItems(t);
                        t->state = kTrackEnded;
                    }
                    // Stops the block's time; it is freed in a later update, once its playlists
                    // and children are empty.
                    b->ended = true;
                } else {
                    Kit::Report("W2011100410:Not support type of previous behavior when block jump(%d)", b->previous);
                }
            }
        }
    }
    if (!moved) {
        if (b->set)
            b->set->Tick(static_cast<std::uint64_t>(elapsed > 0 ? elapsed : 0) * 1000);
        std::int64_t consumed = elapsed;
        bool first = true;
        for (SequenceTrack* t = b->tracks.head; t; t = t->next) {
            const std::int64_t r = RunTrack(t, elapsed);
            if (first)
                consumed = r;
            first = false;
        }
        b->time += consumed;
        if (b->notesStarted) {
            CueExpansion::Commit(b->playback);
            b->notesStarted = false;
        }
    }
    // Children run at the product of all speeds above them.
    UpdateChildren(b, scale * speed, nowMs);
    for (SequenceTrack* t = b->tracks.head; t;) {
        SequenceTrack* next = t->next;
        // A track whose stream has ended is kept while its playlist holds anything, so sounds can
        // ring out.
        if (t->state != kTrackActive && t->playlist.Empty()) {
            b->tracks.Remove(t);
            Sequencer::FreeTrack(t);
        }
        t = next;
    }
    return b->tracks.Empty() && b->children.Empty();
}

// Marks the block and all below it as ended and stops their items, but frees nothing; UpdateBlock
// and Tick collect the blocks afterwards. It calls StopItems, which calls back here for sequences
// started by a note.
void StopBlockTree(SequenceBlock* b)
{
    b->ended = true;
    for (SequenceTrack* t = b->tracks.head; t; t = t->next) {
        Sequencer::StopItems(t);
        t->state = kTrackStopped;
    }
    for (SequenceBlock* c = b->children.head; c; c = c->next)
        StopBlockTree(c);
}

} // namespace

// The function and its user pointer change together under the lock, so they are not seen
// mismatched by others that hold it. Null turns the events off.
void criAtomExSequencer_SetEventCallback(CriAtomExSequencerEventCallback callback, void* user)
{
    criAtomEx_Lock();
    gSeq.callback = callback;
    gSeq.callbackUser = user;
    criAtomEx_Unlock();
}

std::size_t Sequencer::WorkSize(const CriAtomExConfig& config) { return Layout(config).total; }

// Carves the pools and their sets from the caller's memory and fills the free chains. False when
// already initialised or when the work area is null or too small. The memory must stay valid until
// Finalize.
bool Sequencer::Initialize(const CriAtomExConfig& config, void* work, std::size_t size)
{
    const cLayout l = Layout(config);
    if (gSeq.ready)
        return false;
    // With nothing configured this succeeds but leaves the sequencer not ready, so IsInitialized
    // stays false and Tick returns at once.
    if (l.total == 0)
        return true;
    void* at = work;
    std::size_t space = size;
    if (!work || size < l.total || !std::align(kCueWorkAlignment, l.total - kCueWorkAlignment, at, space))
        return false;
    // The event callback outlives the state, here and in Finalize, so it may be set before
    // initialisation.
    const CriAtomExSequencerEventCallback callback = gSeq.callback;
    void* user = gSeq.callbackUser;
    gSeq = cSequencer{};
    gSeq.callback = callback;
    gSeq.callbackUser = user;
    const std::int32_t n = config.max_sequences > 0 ? config.max_sequences : 0;
    const std::int32_t t = config.max_tracks > 0 ? config.max_tracks : 0;
    const std::int32_t k = config.max_track_items > 0 ? config.max_track_items : 0;
    const int p = config.categories_per_playback > 0 ? config.categories_per_playback : 0;
    auto* base = static_cast<std::uint8_t*>(at);
    for (int kind = 0; kind < 3; ++kind) {
        gSeq.blocks[kind] = reinterpret_cast<SequenceBlock*>(base);
        base += CueWorkRound(sizeof(SequenceBlock) * std::size_t(n));
    }
    gSeq.infos = reinterpret_cast<SequenceInfo*>(base);
    base += CueWorkRound(sizeof(SequenceInfo) * std::size_t(n));
    gSeq.tracks = reinterpret_cast<SequenceTrack*>(base);
    base += CueWorkRound(sizeof(SequenceTrack) * std::size_t(t));
    gSeq.actions = reinterpret_cast<SequenceActionItem*>(base);
    base += CueWorkRound(sizeof(SequenceActionItem) * std::size_t(t));
    gSeq.items = reinterpret_cast<SequencePlaylistItem*>(base);
    base += CueWorkRound(sizeof(SequencePlaylistItem) * std::size_t(k));
    // The object arrays lie first and the sets after them; from here on base hands out the sets in
    // the order the objects are made.
    for (int kind = 0; kind < 3; ++kind)
        for (std::int32_t i = 0; i < n; ++i) {
            SequenceBlock* b = new (&gSeq.blocks[kind][i]) SequenceBlock();
            b->kind = kind;
            // The pool index is the first id; AllocateBlock counts the uses in the bits above it.
            b->id = static_cast<std::uint32_t>(i);
            if (kind == kBlockSequence)
                b->set = MakeSet(base, l.set, kSetEntries, kSetAisacs, p);
            gSeq.freeBlocks[kind].PushBack(b);
        }
    for (std::int32_t i = 0; i < n; ++i) {
        SequenceInfo* info = new (&gSeq.infos[i]) SequenceInfo();
        info->set = MakeSet(base, l.set, kSetEntries, kSetAisacs, p);
        gSeq.freeInfos.PushBack(info);
    }
    for (std::int32_t i = 0; i < t; ++i) {
        SequenceTrack* track = new (&gSeq.tracks[i]) SequenceTrack();
        track->set = MakeSet(base, l.set, kSetEntries, kSetAisacs, p);
        gSeq.freeTracks.PushBack(track);
        SequenceActionItem* a = new (&gSeq.actions[i]) SequenceActionItem();
        a->set = MakeSet(base, l.actionSet, kActionEntries, kActionAisacs, 0);
        gSeq.freeActions.PushBack(a);
    }
    for (std::int32_t i = 0; i < k; ++i)
        gSeq.freeItems.PushBack(new (&gSeq.items[i]) SequencePlaylistItem());
    gSeq.sequences = n;
    gSeq.trackCount = t;
    gSeq.itemCount = k;
    gSeq.ready = true;
    return true;
}

void Sequencer::Finalize()
{
    if (!gSeq.ready)
        return;
    // Only a warning: the finalisation goes on, and pointers to infos, blocks or tracks still held
    // elsewhere must not be used afterwards.
    if (gSeq.freeInfos.count != gSeq.sequences)
        Kit::Report("W2011121212:CRI Atom Sequencer library has been finalized before all sequences stop.");
    // Modulations are released before the set is destroyed. The memory of sets and pools belongs
    // to the caller and is not freed.
    auto destroy = [](ParameterSet* s) {
        if (s) {
            s->ReleaseModulations();
            s->Destroy();
        }
    };
    for (std::int32_t i = 0; i < gSeq.sequences; ++i) {
        destroy(gSeq.blocks[kBlockSequence][i].set);
        destroy(gSeq.infos[i].set);
    }
    for (std::int32_t i = 0; i < gSeq.trackCount; ++i) {
        destroy(gSeq.tracks[i].set);
        destroy(gSeq.actions[i].set);
    }
    const CriAtomExSequencerEventCallback callback = gSeq.callback;
    void* user = gSeq.callbackUser;
    gSeq = cSequencer{};
    gSeq.callback = callback;
    gSeq.callbackUser = user;
}

bool Sequencer::IsInitialized() { return gSeq.ready; }

// Hands out an info with the player's current values copied into its set, so later changes to the
// player's set need their own way to a running sequence. Null when the pool is empty. The info
// stands still until Activate.
SequenceInfo* Sequencer::AllocateInfo(ExPlaybackInfo* playback, const ParameterSet* playerSet)
{
    SequenceInfo* info = gSeq.freeInfos.PopFront();
    if (!info) {
        Kit::Report("W2012092603:Can not allocate work of sequence item. (Increase max_sequences of CriAtomExConfig.)");
        return nullptr;
    }
    // The set was built once in Initialize; it is carried over the wipe, as for blocks, tracks and
    // actions.
    ParameterSet* set = info->set;
    *info = SequenceInfo();
    info->set = set;
    info->inUse = true;
    // Sixteen bits, so the number wraps to 0 after 65535 and is not unique for ever.
    info->id = ++gSeq.nextInfoId;
    info->playback = playback;
    if (playerSet)
        set->CopyValues(*playerSet);
    MonitorLog(kMonitorPlayback, "ExSequence_AllocateSequenceInfo, %d, %u", ExPlaybackInfos::Id(playback), info->id);
    return info;
}

// Frees the info with all its blocks at once, without waiting for sounds to end. A null or already
// freed info is ignored, so it cannot enter the free chain twice.
void Sequencer::FreeInfo(SequenceInfo* info)
{
    if (!info || !info->inUse)
        return;
    MonitorLog(kMonitorPlayback, "ExSequence_FreeSequenceInfo, %d, %u", ExPlaybackInfos::Id(info->playback), info->id);
    // Tick has already taken the info off the list and cleared the flag when it calls here, so
    // removal is only for calls from elsewhere.
    if (info->active)
        gSeq.active.Remove(info);
    info->active = false;
    while (SequenceBlock* b = info->blocks.PopFront())
        FreeBlock(b);
    // The playback may point to another info by now; only a link to this one is cleared.
    if (info->playback && info->playback->sequence == info)
        info->playback->sequence = nullptr;
    ResetSet(info->set);
    info->inUse = false;
    info->playback = nullptr;
    gSeq.freeInfos.PushBack(info);
}

// Hands out a block of the kind, or null with a report when that kind's pool is empty or the kind
// is out of range.
SequenceBlock* Sequencer::AllocateBlock(int kind)
{
    static const char* const kExhausted[3] = {
        "W2012092602:Can not allocate work of sequence item. (Increase max_sequences of CriAtomExConfig.)",
        "W2012092601:Can not allocate work of sequence item. (Increase max_sequences of CriAtomExConfig.)",
        "W2013050801:Can not allocate work of sequence event item. (Increase max_sequences of CriAtomExConfig.)"};
    if (kind < 0 || kind > 2)
        return nullptr;
    SequenceBlock* b = gSeq.freeBlocks[kind].PopFront();
    if (!b) {
        Kit::Report("%s", kExhausted[kind]);
        return nullptr;
    }
    ParameterSet* set = b->set;
    // Adding 0x10000 keeps the pool index in the low 16 bits and changes the id with each use:
    // block 3 is 0x10003 the first time, 0x20003 the next. Playlist items compare it to notice
    // that their block was reused.
    const std::uint32_t id = b->id + 0x10000u;
    *b = SequenceBlock();
    b->kind = kind;
    b->set = set;
    b->id = id;
    b->inUse = true;
    if (kind == kBlockSequence)
        MonitorLog(kMonitorPlayback, "ExSequence_AllocateSequenceBlock, %u", id);
    return b;
}

void Sequencer::FreeBlock(SequenceBlock* b)
{
    if (!b || !b->inUse)
        return;
    if (b->kind == kBlockSequence)
        MonitorLog(kMonitorPlayback, "ExSequence_FreeSequenceBlock, %d, %u", PlaybackIdOf(b), b->id);
    // Children go before the tracks. A playlist item that refers to one of them then finds it no
    // longer in use and leaves it alone.
    while (SequenceBlock* c = b->children.PopFront())
        FreeBlock(c);
    while (SequenceTrack* t = b->tracks.PopFront()) {
        // Needs the track's block and its playback to reach the sound player, so it runs before
        // FreeTrack and before the playback is cleared.
        StopItems(t);
        FreeTrack(t);
    }
    ResetSet(b->set);
    b->inUse = false;
    b->playback = nullptr;
    b->parent = nullptr;
    b->current = nullptr;
    gSeq.freeBlocks[b->kind].PushBack(b);
}

SequenceTrack* Sequencer::AllocateTrack()
{
    SequenceTrack* t = gSeq.freeTracks.PopFront();
    if (!t) {
        Kit::Report("W2012092600:Can not allocate work of sequence track item. (Increase max_tracks of "
                    "CriAtomExConfig.)");
        return nullptr;
    }
    ParameterSet* set = t->set;
    *t = SequenceTrack();
    t->set = set;
    t->inUse = true;
    return t;
}

// Returns what the track holds: items of both lists, its hierarchy list, its hold on the playing
// item and its action. Sounds are not stopped here, so StopItems comes first; a playlist that
// still has items is reported and then emptied.
void Sequencer::FreeTrack(SequenceTrack* t)
{
    if (!t || !t->inUse)
        return;
    if (!t->playlist.Empty())
        Kit::Report("E2013061905:Free sequence track function has been called though the track is still active.");
    for (auto* list : {&t->playlist, &t->triggers})
        while (SequencePlaylistItem* i = list->PopFront())
            FreeItem(i);
    CueParameterPool::FreeHierarchyList(&t->hierarchy);
    // Ends the track's hold only; finished playing items are collected at the end of Tick.
    if (t->playing)
        t->playing->held = false;
    t->playing = nullptr;
    ReleaseAction(t->action);
    t->action = nullptr;
    ResetSet(t->set);
    t->inUse = false;
    t->block = nullptr;
    gSeq.freeTracks.PushBack(t);
}

SequenceActionItem* Sequencer::AllocateAction()
{
    SequenceActionItem* a = gSeq.freeActions.PopFront();
    if (!a) {
        Kit::Report("W2013062411:Can not allocate work of sequence action paramter item. (Increase max_tracks of "
                    "CriAtomExConfig.)");
        return nullptr;
    }
    ParameterSet* set = a->set;
    *a = SequenceActionItem();
    a->set = set;
    a->inUse = true;
    a->users = 1;
    return a;
}

// Gives up one user. With 2 users the item stays in use, with 1 it is emptied and goes back to the
// pool. Null is accepted, so FreeTrack need not check for an action.
void Sequencer::ReleaseAction(SequenceActionItem* a)
{
    if (!a || !a->inUse || --a->users > 0)
        return;
    ResetSet(a->set);
    a->inUse = false;
    gSeq.freeActions.PushBack(a);
}

SequencePlaylistItem* Sequencer::AllocateItem()
{
    SequencePlaylistItem* i = gSeq.freeItems.PopFront();
    if (!i) {
        Kit::Report("W2010031500:Can not allocate work of sequence playlist item. (Increase max_track_items of "
                    "CriAtomExConfig.)");
        return nullptr;
    }
    *i = SequencePlaylistItem();
    i->inUse = true;
    return i;
}

void Sequencer::FreeItem(SequencePlaylistItem* i)
{
    if (!i || !i->inUse)
        return;
    // A pending item is still known to CueExpansion, which must let go of it before the item is
    // wiped and reused.
    if (i->pending)
        CueExpansion::DropPending(i);
    *i = SequencePlaylistItem();
    gSeq.freeItems.PushBack(i);
}

// Puts an info on the list that Tick walks. A second call has no effect, so an info is not linked
// twice.
void Sequencer::Activate(SequenceInfo* info)
{
    if (!info || !info->inUse || info->active)
        return;
    info->active = true;
    gSeq.active.PushBack(info);
}

// Inputs: the library time. State: the active sequence infos and their
// blocks. Output: every block advanced once; infos with nothing left are
// freed; finished playing items go back to the cue parameter pool.
void Sequencer::Tick(std::uint64_t nowUs)
{
    if (!gSeq.ready)
        return;
    const std::int64_t nowMs = static_cast<std::int64_t>(nowUs / 1000);
    // Each info is popped and put back at the end, so one that gets activated during the pass
    // waits for the next tick.
    const std::int32_t count = gSeq.active.count;
    for (std::int32_t n = 0; n < count; ++n) {
        SequenceInfo* info = gSeq.active.PopFront();
        if (!info)
            break;
        info->active = false;
        const std::int32_t blocks = info->blocks.count;
        for (std::int32_t i = 0; i < blocks; ++i) {
            SequenceBlock* b = info->blocks.PopFront();
            if (!b)
                break;
            // The top blocks start with a factor of 1; a block that is done has neither tracks nor
            // children left.
            if (UpdateBlock(b, 1.0, nowMs))
                FreeBlock(b);
            else
                info->blocks.PushBack(b);
        }
        if (info->blocks.Empty()) {
            FreeInfo(info);
            continue;
        }
        info->active = true;
        gSeq.active.PushBack(info);
    }
    CueParameterPool::ReclaimPlayingItems();
    gSeq.lastTickUs = nowUs;
}

// Empties the playlist, not only the sounds: loops, triggers and delayed notes go as well, so
// nothing fires later. The waiting triggers list is left alone.
void Sequencer::StopItems(SequenceTrack* t)
{
    if (!t)
        return;
    SoundPlayer* sp = t->block && t->block->playback ? t->block->playback->soundPlayer : nullptr;
    while (SequencePlaylistItem* i = t->playlist.PopFront()) {
        // A pending sound has no element to stop; FreeItem withdraws it instead.
        if (i->type == kItemSound && sp && !i->pending)
            sp->StopElement(i->soundId, i->number);
        // The id check keeps an old item from stopping a block that now serves another sequence.
        if ((i->type == kItemSequence || i->type == kItemEventSequence) && i->block && i->block->inUse &&
            i->block->id == i->blockId)
            StopBlockTree(i->block);
        FreeItem(i);
    }
}

// Stops all blocks of the playback but keeps the info; it is freed by Tick once the blocks have
// run empty.
void Sequencer::StopPlayback(ExPlaybackInfo* playback)
{
    if (!playback || !playback->sequence)
        return;
    for (SequenceBlock* b = playback->sequence->blocks.head; b; b = b->next)
        StopBlockTree(b);
}

// Frees the sequence immediately, without leaving the clearing to Tick; FreeInfo also clears the
// playback's link to it.
void Sequencer::ReleasePlayback(ExPlaybackInfo* playback)
{
    if (playback && playback->sequence)
        FreeInfo(playback->sequence);
}

// Takes effect in the next update, where each block that points to this info stands still; already
// running sounds are not touched here.
void Sequencer::Pause(SequenceInfo* info, bool on)
{
    if (info)
        info->paused = on;
}

namespace {

// A sheet counts as used when it is the block's own or that of its event target, at any depth
// below the block.
bool BlockUsesSheet(const SequenceBlock* b, const CriAtomTblCsb* sheet)
{
    if (b->sheet == sheet || b->targetSheet == sheet)
        return true;
    for (const SequenceBlock* c = b->children.head; c; c = c->next)
        if (BlockUsesSheet(c, sheet))
            return true;
    return false;
}

} // namespace

// False for a null or freed info. Since blocks keep plain pointers to their sheet, a sheet must
// stay in memory as long as this is true.
bool Sequencer::UsesSheet(const SequenceInfo* info, const CriAtomTblCsb* sheet)
{
    for (const SequenceBlock* b = info && info->inUse ? info->blocks.head : nullptr; b; b = b->next)
        if (BlockUsesSheet(b, sheet))
            return true;
    return false;
}

bool Sequencer::Running(const SequenceInfo* info) { return info && info->inUse && !info->blocks.Empty(); }

std::int32_t Sequencer::FreeInfos() { return gSeq.freeInfos.count; }
// An unknown kind counts as having no free blocks.
std::int32_t Sequencer::FreeBlocks(int kind) { return kind >= 0 && kind < 3 ? gSeq.freeBlocks[kind].count : 0; }
std::int32_t Sequencer::FreeTracks() { return gSeq.freeTracks.count; }
std::int32_t Sequencer::FreeItems() { return gSeq.freeItems.count; }
std::int32_t Sequencer::FreeActions() { return gSeq.freeActions.count; }
