/*
 * Turns a cue into sounds by walking its references recursively with one mutable context. StartCue
 * and PlayNote fill a CueExpansionContext and call Expand, which dispatches on the reference type;
 * synths and links call back into Expand until a waveform is reached. Waveform only adds a sound
 * through the wave callback and queues an item holding its slot. Commit then starts the added
 * sounds and replaces the slots with real ids and voice handles. The queues are shared by all
 * playbacks, so Commit has to run before the context moves to another playback. Cue limits, met
 * while a command stream runs, can refuse the cue or stop an older one.
 */
#include "cue/CueExpansion.h"
#include "cue/CueExpansionLevels.h"

#include "cue/AisacGraph.h"
#include "cue/BeatSync.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExPlayer.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueLimitArea.h"
#include "cue/CueParameterPool.h"
#include "cue/CueSelection.h"
#include "cue/ExPlaybackInfo.h"
#include "cue/ParameterSet.h"
#include "cue/Sequencer.h"
#include "file/archive/ByteLoad.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

namespace {

// Null until SetWaveCallback is called. Meanwhile Waveform gets slot -1 and Commit gets id -1, so
// no sound is started.
CueWaveCallback gWave = nullptr;
// Playlist items whose sound the next commit hands out.
CueChain<SequencePlaylistItem, &SequencePlaylistItem::pendingNext> gPending;

constexpr std::uint16_t kParamOffsetMs = 110, kParamTimeLimit = 111;
constexpr int kAisacType = 1, kAisacDefaultFlag = 6, kAisacDefaultValue = 7;
constexpr std::uint16_t kTimeControlBase = 2000, kTimeControlEnd = 2999;
// Bounds the array Synth keeps on the stack, 1024 * 4 = 4096 bytes. Synths nest through PlayItem,
// so each nested synth adds another such array; weigh that against the depth limit before raising
// it.
constexpr std::uint32_t kMaxChosen = 1024;

std::int32_t PlayerRandom(void* player, std::int32_t low, std::int32_t high)
{
    return ExPlayer_Random(static_cast<CriAtomExPlayerHn>(player), low, high);
}

void LogCancel(int kind, const ExPlaybackInfo* info)
{
    if (kind == kCancelNone)
        return;
    MonitorLogApi(kMonitorCancel, kind == kCancelRandom ? kApiCancelPlaybackByCueTypeRandom
                                                        : kApiCancelPlaybackByCueTypeSwitch,
                  "%d", ExPlaybackInfos::Id(info));
}

// ---- parameter command hooks
CueExpansionContext& Of(ParameterCommandContext& context) { return *static_cast<CueExpansionContext*>(context.user); }

bool LimitHook(ParameterCommandContext& context, const CueLimitRecord& limit)
{
    return CueExpansion::AcquireCueSlot(limit, Of(context));
}

// Fills the playback's beat record, reusing the one it already has, so a second command overwrites
// the first instead of taking another from the pool. Returns false without a playback or when the
// pool gives no record.
bool BeatSyncHook(ParameterCommandContext& context, float tempo, std::uint8_t beats, std::uint8_t second,
                  std::uint32_t mask)
{
    ExPlaybackInfo* playback = Of(context).playback;
    if (!playback)
        return false;
    BeatSyncRecord* r = playback->beatSync ? playback->beatSync : BeatSync::AllocateRecord();
    if (!r)
        return false;
    r->tempo = tempo;
    r->beatsPerBar = beats;
    r->second = second;
    r->mask = mask;
    // The beat is anchored at the playback's time when the command runs, not at the cue's start.
    r->offsetMs = static_cast<std::int32_t>(playback->timeMs);
    playback->beatSync = r;
    return true;
}

// Applies only to notes played from a sequence track; for a cue started directly the context has
// no track and the command has no effect.
void TransitionHook(ParameterCommandContext& context, std::uint16_t code, std::uint8_t value)
{
    SequenceTrack* t = Of(context).track;
    if (!t)
        return;
    switch (code) {
    case 93: t->second = value; break;
    case 4051:
        if (t->block)
            t->block->pendingNotes = 0;
        t->transitionMode = 1;
        break;
    case 4052: t->transitionMode = 2; break;
    default: break;
    }
}

const char* StringHook(ParameterCommandContext& context, std::uint16_t index)
{
    const CriAtomTblCsb* sheet = Of(context).sheet;
    return sheet ? sheet->StringValue(index) : nullptr;
}

const ParameterCommandHooks kHooks = {LimitHook, BeatSyncHook, TransitionHook, StringHook};

// Gathers what SelectItems needs from the context. The caller still has to set items and shuffled,
// which Synth does straight after.
CueSelectionInput SelectionOf(const CueExpansionContext& c, int type, std::uint32_t count, const AcbU16List& values,
                              bool synth)
{
    CueSelectionInput in;
    in.type = type;
    in.count = count;
    in.values = values;
    in.synth = synth;
    in.selectionValue = c.selectionValue;
    in.comboMs = c.comboMs;
    in.loopBack = c.loopBack;
    in.previousUs = c.previousUs;
    in.nowUs = criAtomEx_GetTimeMicro();
    in.selector = c.commands.selectorName;
    in.sheet = c.sheet;
    CriAtomExPlayerHn player = c.playback ? c.playback->player : nullptr;
    in.random = PlayerRandom;
    in.randomObject = player;
    // The selector label is read from the player's own set at parameter 4000 plus the string row:
    // with row 3 it is parameter 4003, and a value of 2.0 becomes 2.5 and truncates to label 2. A
    // negative or absent value leaves currentLabel at its default.
    float label = -1.0f;
    if (player && player->set && c.commands.acfStringRow != 0xFFFF &&
        player->set->GetFloat(static_cast<std::uint16_t>(4000 + c.commands.acfStringRow), &label) && label >= 0.0f)
        in.currentLabel = static_cast<std::int32_t>(label + 0.5f);
    return in;
}

} // namespace

void CueExpansion::SetWaveCallback(CueWaveCallback callback) { gWave = callback; }

// Resets the record first, so it is empty after a failed lookup. On success the sheet keeps a
// pointer to the record through its link, so the record must stay at the same address until
// ReleaseCue or DetachCue.
bool CueExpansion::FindCue(int kind, CriAtomTblCsb* sheet, std::int32_t value, const char* name, CueRecord* out)
{
    if (!out)
        return false;
    *out = CueRecord{};
    const bool tables = sheet && sheet->Loaded();
    std::int32_t index = -1;
    switch (kind) {
    case kFindById:
        if (!tables)
            Kit::Report("W2013022700:Cannot access the content of the cuesheet during data transmission by the "
                        "authoring tool.");
        index = tables ? sheet->CueIndexById(value) : -1;
        if (index < 0)
            Kit::Report("E2009121700:Not exist cue 'ID:%d'", value);
        break;
    case kFindByName:
        if (!tables)
            Kit::Report("W2013022701:Cannot access the content of the cuesheet during data transmission by the "
                        "authoring tool.");
        index = tables ? sheet->CueIndexByName(name) : -1;
        if (index < 0)
            Kit::Report("E2009121701:Not exist cue '%s'", name ? name : "");
        break;
    case kFindByIndex:
        if (!tables)
            Kit::Report("W2013022702:Cannot access the content of the cuesheet during data transmission by the "
                        "authoring tool.");
        index = tables && sheet->IsCueIndex(value) ? value : -1;
        if (index < 0)
            Kit::Report("E2009121702:Not exist cue 'Index:%d'", value);
        break;
    default:
        Kit::Report("E2012083100:Cue Data is broken.");
        return false;
    }
    if (index < 0)
        return false;
    out->cueIndex = index;
    out->sheet = sheet;
    out->uses = 1;
    // The use count and the entry in Attached(1) are taken together, and ReleaseCue gives both
    // back. A change to one needs the same change to the other.
    sheet->AddUse();
    CriList_PushBack(&sheet->Attached(1), &out->link);
    return true;
}

void CueExpansion::ReleaseCue(CueRecord* cue)
{
    if (!cue || !cue->sheet)
        return;
    // Only a warning: the record is released even when other uses remain.
    if (cue->uses > 1)
        Kit::Report("W2009121705:This cue is still used.");
    CriList_Remove(&cue->sheet->Attached(1), &cue->link);
    cue->sheet->DropUse();
    *cue = CueRecord{};
}

// The counterpart of ReleaseCue for a caller that is emptying the sheet's list itself: it drops
// the use but does not unlink. Resetting the record also clears its link, so a walk over the list
// must read the next node before calling this.
void CueExpansion::DetachCue(CriListNode* link)
{
    // The cast requires link to be the first member of CueRecord; moving it would give a wrong
    // address here.
    auto* cue = reinterpret_cast<CueRecord*>(link);
    if (!cue || !cue->sheet)
        return;
    cue->sheet->DropUse();
    *cue = CueRecord{};
}

// Inputs: the cue, the new playback, parameters for its first layer, the
// player's start time. State: the cue sheet's rows and work columns, the
// pools. Output: the sounds, blocks and child playbacks of the cue; 0 when
// the cue is missing or a cue limit refused it.
int CueExpansion::StartCue(CueRecord* cue, ExPlaybackInfo* info, const ParameterSet* parameters,
                           std::int64_t startOffsetMs)
{
    AcbCueRow row;
    if (!cue || !cue->sheet || !info || !cue->sheet->CueRow(static_cast<std::uint32_t>(cue->cueIndex), &row)) {
        Kit::Report("W2012082701:Could not find specified cue.");
        return 0;
    }
    CueExpansionContext c;
    c.index = row.refIndex;
    c.sheet = cue->sheet;
    c.playback = info;
    c.startOffset = startOffsetMs;
    // Tells whether the layer was taken from the pool by this call. Only then is it freed at the
    // end.
    bool owned = false;
    if (parameters)
        EnsureLayer(c, &owned)->CopyValues(*parameters);
    // A volume of 1.0 changes nothing, so no layer is taken from the pool for it.
    if (c.sheet->Volume() != 1.0f && EnsureLayer(c, &owned))
        c.layer->SetFloat(kParamVolume, c.sheet->Volume());
    // Global AISACs of the player: default control values into the layer.
    const ParameterSet* playerSet = info->player ? info->player->set : nullptr;
    for (int i = 0; playerSet && i < playerSet->AisacCount(); ++i) {
        const ParameterSet::AisacRef& ref = playerSet->Aisac(i);
        if (!(ref.index & kAisacGlobalBit))
            continue;
        const AisacRow aisac = ResolveAisac(ref.index, ref.sheet);
        if (!aisac.Valid() || aisac.aisacs->ReadU8(aisac.row, kAisacDefaultFlag) == 0)
            continue;
        const std::uint16_t control = aisac.Control(ref.index);
        float held = 0.0f;
        // A value the layer already holds, such as one copied from parameters, wins over the
        // curve's default.
        if (EnsureLayer(c, &owned) && !c.layer->GetOwnFloat(control, &held))
            c.layer->SetFloat(control, aisac.ReadFloat(kAisacDefaultValue));
    }
    const int r = Expand(row.refType, c);
    Commit(info);
    if (owned)
        CueParameterPool::FreeParameter(c.layer);
    CueParameterPool::FreeHierarchyList(&c.hierarchy);
    // Only a negative result counts as failure. An expansion that returned 0, for example a synth
    // whose selection came out empty, still makes StartCue return 1.
    return r < 0 ? 0 : 1;
}

int CueExpansion::Expand(int type, CueExpansionContext& c)
{
    // Stops references that lead back to themselves. The result is 0 and not negative, so a synth
    // above goes on with its remaining items.
    if (c.depth >= kAcbMaxReferenceDepth) {
        HwDebugPrint("cue: references of \"%s\" nest deeper than %d; the rest is not played",
                     c.sheet ? c.sheet->Name() : "", kAcbMaxReferenceDepth);
        return 0;
    }
    ++c.depth;
    int r = 0;
    switch (type) {
    case kAcbRefWaveform: r = Waveform(c); break;
    case kAcbRefSynth: r = Synth(c); break;
    case kAcbRefSequence: r = Sequence(c, false); break;
    case kAcbRefOutsideLink: r = OutsideLink(c); break;
    case kAcbRefSynth2: case kAcbRefSequence2: case kAcbRefBlockSequence2: r = Link(type, c); break;
    case kAcbRefBlockSequence: r = Sequence(c, true); break;
    case kAcbRefEvent: r = Event(c); break;
    default: break;
    }
    --c.depth;
    return r;
}

// An item is four bytes, a big-endian type and then a big-endian index: 00 02 00 05 is type 2,
// index 5. Index, layer, sheet and playback are restored afterwards. Other context fields, such as
// controlMethod and selectionValue, keep what the item left in them and so reach the next item.
int CueExpansion::PlayItem(const std::uint8_t* item, CueExpansionContext& c, bool push)
{
    if (!item)
        return 0;
    const std::uint16_t type = ByteLoad::BE16(item), index = ByteLoad::BE16(item + 2);
    const std::uint16_t savedIndex = c.index;
    ParameterSet* savedLayer = c.layer;
    CriAtomTblCsb* savedSheet = c.sheet;
    ExPlaybackInfo* savedPlayback = c.playback;
    ParameterSet* pushed = nullptr;
    // With push the item works on a copy of the layer, so its volume or curves do not leak into
    // items played beside it. If the pool is exhausted it shares the caller's layer instead.
    if (push) {
        pushed = CueParameterPool::AllocateParameter();
        if (pushed && savedLayer)
            pushed->CopyValues(*savedLayer);
        if (pushed)
            c.layer = pushed;
    }
    c.index = index;
    const int r = Expand(type, c);
    CueParameterPool::FreeParameter(pushed);
    c.index = savedIndex;
    c.layer = savedLayer;
    c.sheet = savedSheet;
    c.playback = savedPlayback;
    return r;
}

// Runs one command stream into the set: player and playback state is copied into the command
// context, the stream is interpreted, and the results are copied back to the playback and c.
// Returns 1 when there is no stream; Synth takes 0 as the order to stop.
int CueExpansion::RunCommands(std::uint16_t index, ParameterSet& set, CueExpansionContext& c)
{
    std::uint32_t size = 0;
    const std::uint8_t* stream = index == 0xFFFF || !c.sheet ? nullptr : c.sheet->CommandStream(index, &size);
    if (!stream)
        return 1;
    ParameterCommandContext& k = c.commands;
    ExPlaybackInfo* p = c.playback;
    CriAtomExPlayerHn player = p ? p->player : nullptr;
    k.playbackId = static_cast<std::uint32_t>(ExPlaybackInfos::Id(p));
    k.playerSet = player ? player->set : nullptr;
    k.cueSheetVersion = c.sheet->Version();
    k.rngIf = player ? player->rngIf : nullptr;
    // The player has two generators, the second for use inside the manager pass and the first for
    // calls outside it.
    k.rng = player ? player->rng[Kit::InManagerPass() ? 1 : 0] : nullptr;
    k.preview = p && (p->flags & kPlaybackPreview);
    k.paused = p && p->pauseBits != 0;
    k.priority = p ? p->priority : 0;
    k.keepOlder = p && p->keepOlder;
    k.hooks = &kHooks;
    k.user = &c;
    k.value34 = c.controlMethod;
    k.byteValue = p ? p->byteValue : 0;
    k.accumulated = p ? p->accumulated : 0;
    // These fields are set to their "not given" values before the run, because the tests below
    // read any other value as set by this stream. Without the reset, an earlier stream's rows
    // would be applied again.
    k.acfIdRow = k.acfNameRow = 0xFFFF;
    k.value94 = 0;
    k.value94b = 0xFFFF;
    k.time94 = 0;
    k.categoryCount = 0;
    const std::uint32_t before94 = k.value94;
    CueLimitRecord limit;
    // The stream lies in the writable cue sheet image (94 stamps it).
    const int r = InterpretParameterCommands(set, const_cast<std::uint8_t*>(stream), size, &k, &limit, 0);
    c.controlMethod = k.value34;
    if (p) {
        p->byteValue = k.byteValue;
        p->accumulated = k.accumulated;
        for (int i = 0; i < k.categoryCount; ++i) {
            ExPlaybackInfos::AddCategory(p, k.categories[i]);
            p->countedUnpaused = !k.paused;
            p->categoryState = kCategoryCounted;
        }
    }
    // When a stream names a game variable both by id and by name, the name is applied last and
    // decides selectionValue.
    if (const AcfTables* t = AcfGetTables()) {
        if (k.acfIdRow != 0xFFFF)
            c.selectionValue = t->GameVariableValue(k.acfIdRow);
        if (k.acfNameRow != 0xFFFF)
            c.selectionValue = t->GameVariableValue(k.acfNameRow);
    }
    // Combo state is replaced only if this stream supplied some, so a later stream without it
    // keeps the earlier values. A value94b of 0xFFFF becomes a loopBack of -1.
    if (k.value94 != before94 || k.time94 != 0 || k.value94b != 0xFFFF) {
        c.comboMs = k.value94;
        c.loopBack = static_cast<std::int16_t>(k.value94b);
        c.previousUs = k.time94;
    }
    return r;
}

// A waveform row: into the sound being built (or the track's playlist).
int CueExpansion::Waveform(CueExpansionContext& c)
{
    AcbWaveformInfo w;
    if (!c.sheet->WaveformRow(c.index, &w))
        return 0;
    CriAtomAwbHn bank = w.streaming ? c.sheet->StreamBank() : c.sheet->MemoryBank();
    if (w.streaming && !bank) {
        Kit::Report("W2010053100:An ACB file for stream playback is not yet loaded.");
        return 0;
    }
    bool owned = false;
    // A start offset needs a layer to travel in, so one is taken from the pool if the context has
    // none.
    if (c.startOffset > 0)
        EnsureLayer(c, &owned);
    if (ParameterSet* layer = c.layer) {
        const std::uint32_t offset = static_cast<std::uint32_t>(c.startOffset > 0 ? c.startOffset : 0);
        layer->SetUnsigned(kParamOffsetMs, offset);
        // The length is cut to whole seconds and one second is added to cover the lost fraction:
        // 100000 samples at 48000 give 2 * 1000 + 1000 = 3000 ms, and an offset of 500 leaves
        // 2500. The comparison keeps the unsigned subtraction from wrapping. A rate of 0 gives
        // 1000 ms before the offset is applied.
        if (w.loop != 2) {
            const std::uint64_t seconds = w.rate ? w.samples / w.rate : 0;
            std::uint64_t limit = seconds * 1000 + 1000;
            if (offset <= limit)
                limit -= offset;
            layer->SetUnsigned(kParamTimeLimit, static_cast<std::uint32_t>(limit > 0xFFFFFFFFu ? 0xFFFFFFFFu : limit));
        }
        float ahead = 0.0f;
        if (layer->GetFloat(kParamStartOffset, &ahead) && ahead > 0.0f)
            layer->Tick(static_cast<std::uint64_t>(ahead) * 1000);
    }
    CueWaveRecord record;
    record.controlMethod = c.controlMethod;
    record.tag = static_cast<std::uint8_t>(c.tag & 0xFF);
    record.group = c.group;
    record.wave = w;
    record.layer = c.layer;
    // The tag is used up by one wave, and -1 lets Synth assign the next. A wave added while the
    // tag is -1 carries 255, the low byte.
    c.tag = -1;
    // The record is a local and an owned layer goes back to the pool right below, so the callback
    // must take what it needs during the call.
    const std::int32_t slot = gWave ? gWave(kWaveAdd, bank, &record, c.playback) : -1;
    if (owned) {
        CueParameterPool::FreeParameter(c.layer);
        c.layer = nullptr;
    }
    // The negative slot is returned as it is. It ends the item loop of each synth above and makes
    // StartCue return 0.
    if (slot < 0)
        return slot;
    // Inside a track the sound becomes a playlist item, outside one a playing item with its own
    // copy of the hierarchy. Either holds only the slot for now, and Commit fills in the rest.
    if (c.track) {
        if (SequencePlaylistItem* item = Sequencer::AllocateItem()) {
            item->type = kItemSound;
            item->number = slot;
            c.track->playlist.PushBack(item);
            PendItem(item);
        }
        return 1;
    }
    if (CuePlayingItem* playing = CueParameterPool::AllocatePlayingItem()) {
        playing->type = kPlayingVoice;
        playing->voice = slot;
        CueParameterPool::CopyHierarchyList(&playing->hierarchy, c.hierarchy);
        CueParameterPool::QueuePlayingItem(playing);
    }
    return 1;
}

// A synth: its commands, curves, then the items its type selects.
int CueExpansion::Synth(CueExpansionContext& c)
{
    AcbSynthRow row;
    const std::uint16_t synth = c.index;
    if (!c.sheet->SynthRow(synth, &row))
        return 0;
    // A synth without items still starts its action tracks, but its command streams are not run.
    if (row.itemCount == 0) {
        Kit::Report("W2012082702:The synth has no track.");
        StartActionTracks(c, row.actions);
        return 0;
    }
    bool owned = false;
    // A stream that returns 0 ends the synth before anything is selected. This comes before
    // PushLevel, so there is no level to pop, but an owned layer has to go back to the pool.
    for (std::uint16_t command : row.commands)
        if (command != 0xFFFF && EnsureLayer(c, &owned) && RunCommands(command, *c.layer, c) == 0) {
            if (owned)
                CueParameterPool::FreeParameter(c.layer);
            if (owned)
                c.layer = nullptr;
            return 0;
        }
    const bool level = PushLevel(c, kAcbRefSynth);
    if ((row.curves.count || row.globalCurves.count) && EnsureLayer(c, &owned)) {
        BindAisacs(&c.timeControl, *c.layer, c, row.curves, false,
                   "W2012112701:This sound uses AISAC more than %d.");
        BindGlobalRange(&c.timeControl, *c.layer, c, row.globalCurves);
    }
    // Work columns 0 and 1 of the sheet hold the selection's position and last pick between
    // starts, so a sequential synth continues where the previous start left off.
    CueSelectionState state{static_cast<std::int16_t>(c.sheet->SynthWork(synth, 0)),
                            static_cast<std::int16_t>(c.sheet->SynthWork(synth, 1))};
    CueSelectionInput in = SelectionOf(c, row.type, row.itemCount, row.values, true);
    in.items = row.items;
    in.shuffled = row.shuffled;
    std::uint32_t chosen[kMaxChosen];
    int cancel = kCancelNone;
    const std::uint32_t count = SelectItems(in, state, chosen, kMaxChosen, &cancel);
    int r = 1;
    if (count == 0) {
        LogCancel(cancel, c.playback);
        r = 0;
    } else {
        std::int32_t group = -1;
        if (row.groupName && row.groupName[0]) {
            const std::uint16_t g = AcfGetVoiceLimitGroupIndex(row.groupName);
            group = g == 0xFFFF ? -1 : g;
        }
        // Items that sound together each get their own copy of the layer. With a single item, or a
        // type that picks among items, no sibling needs protecting and the copy is spared.
        const bool push = row.type == kSelectAll && row.itemCount > 1;
        for (std::uint32_t n = 0; n < count && r >= 0; ++n) {
            const std::uint32_t j = chosen[n];
            // A tag that no wave has used yet is kept, so an outer synth's number wins over an
            // inner one's. Otherwise items played together are tagged by position (items 0, 1 and
            // 2 get tags 0, 1 and 2) and other types start at 0.
            if (c.tag == -1)
                c.tag = static_cast<std::int16_t>(row.type == kSelectAll ? j : 0);
            c.group = group;
            // A shuffle indexes the reordered list when there is one. Entries are four bytes, so
            // choice 3 begins at byte 12.
            const std::uint8_t* list = row.type == kSelectShuffle && row.shuffled ? row.shuffled : row.items;
            r = PlayItem(list + 4 * std::size_t(j), c, push);
            if (row.type == kSelectSelector && c.tag >= 0)
                ++c.tag;
        }
        // Only the types that depend on earlier picks write their state back. This happens even if
        // an item failed, so the next start moves on.
        if (row.type == kSelectSequential || row.type == kSelectShuffle || row.type == kSelectNoRepeat ||
            row.type == kSelectCombo) {
            c.sheet->WriteSynthWork(synth, 0, static_cast<std::uint16_t>(state.index));
            c.sheet->WriteSynthWork(synth, 1, static_cast<std::uint16_t>(state.last));
        }
        if (r >= 0)
            StartActionTracks(c, row.actions);
    }
    if (level)
        PopLevel(c);
    if (owned) {
        CueParameterPool::FreeParameter(c.layer);
        c.layer = nullptr;
    }
    return r < 0 ? r : (count ? 1 : 0);
}

namespace {

// The playback a link expands under: the current one is committed first.
int Linked(int type, std::uint16_t index, CriAtomTblCsb* sheet, const ExCueReference& cue, CueExpansionContext& c)
{
    // Sounds already added belong to the parent. Left queued, they would be given the child's
    // sound id by the Commit below.
    CueExpansion::Commit(c.playback);
    ExPlaybackInfo* child = ExPlaybackInfos::AllocateChild(c.playback, "INSIDE_LINK");
    if (!child)
        return 0;
    child->cue = cue;
    ExPlaybackInfo* savedPlayback = c.playback;
    CriAtomTblCsb* savedSheet = c.sheet;
    const std::uint16_t savedIndex = c.index;
    c.playback = child;
    c.sheet = sheet;
    c.index = index;
    const int r = CueExpansion::Expand(type, c);
    CueExpansion::Commit(child);
    c.playback = savedPlayback;
    c.sheet = savedSheet;
    c.index = savedIndex;
    return r;
}

} // namespace

int CueExpansion::Link(int type, CueExpansionContext& c)
{
    // The numbered variants name the same rows as their plain types, so the target expands as the
    // plain type within the same sheet.
    const int target = type == kAcbRefSynth2 ? kAcbRefSynth : type == kAcbRefSequence2 ? kAcbRefSequence
                                                                                       : kAcbRefBlockSequence;
    ExCueReference cue;
    cue.kind = 1;
    cue.sheet = c.sheet;
    cue.value = c.sheet->CueIdOfReference(static_cast<std::uint8_t>(target), c.index);
    return Linked(target, c.index, c.sheet, cue, c);
}

int CueExpansion::OutsideLink(CueExpansionContext& c)
{
    AcbOutsideLinkRow link;
    if (!c.sheet->OutsideLink(c.index, &link))
        return 0;
    // An id of 0xFFFFFFFF means the link names its cue by string; the reference kind below is 1
    // for an id and 2 for a name.
    const bool byId = link.id != 0xFFFFFFFFu;
    CriAtomExAcbHn acb = byId ? FindAcbByCueId(static_cast<std::int32_t>(link.id)) : FindAcbByCueName(link.name);
    CriAtomTblCsb* sheet = criAtomExAcb_GetWritableTables(acb);
    if (!sheet) {
        if (byId)
            Kit::Report("W2012082703:Could not find specified cue(ID:%d).", static_cast<std::int32_t>(link.id));
        else
            Kit::Report("W2012082704:Could not find specified cue(Name:%s).", link.name ? link.name : "");
        return 0;
    }
    // The count is not lowered on return, so it limits the links taken in the whole expansion and
    // not their nesting. A limit of N lets N - 1 links through.
    if (++c.links + 1 > kMaxCueLinks) {
        Kit::Report("W2011052403:Data hierarchy overflow.");
        return 0;
    }
    const std::int32_t cueIndex = byId ? sheet->CueIndexById(static_cast<std::int32_t>(link.id))
                                       : sheet->CueIndexByName(link.name);
    AcbCueRow row;
    // A cue that was not found has index -1, which becomes 4294967295 in the cast; the lookup
    // relies on CueRow refusing it.
    if (!sheet->CueRow(static_cast<std::uint32_t>(cueIndex), &row)) {
        Kit::Report("W2012082705:Could not find specified cue(Index:%d).", cueIndex);
        return 0;
    }
    ExCueReference cue;
    cue.kind = byId ? 1 : 2;
    cue.sheet = sheet;
    cue.value = static_cast<std::int32_t>(link.id);
    cue.name = link.name;
    return Linked(row.refType, row.refIndex, sheet, cue, c);
}

// Starts what was added for the playback and empties both queues. With no callback or no playback
// the id is -1, and the queued items still leave the queues, marked with -1.
std::int32_t CueExpansion::Commit(ExPlaybackInfo* info)
{
    const std::int32_t id = gWave && info ? gWave(kWaveStart, nullptr, nullptr, info) : -1;
    while (SequencePlaylistItem* item = gPending.PopFront()) {
        item->pending = false;
        item->soundId = id;
    }
    for (CriListNode* n = CueParameterPool::PendingPlayingItems().head; n; n = n->next) {
        auto* item = reinterpret_cast<CuePlayingItem*>(n);
        if (item->type != kPlayingVoice)
            continue;
        // Until here voice holds the slot Waveform stored; it is read as the element number and
        // then overwritten with the handle. This must come before CommitPlayingItems takes the
        // items off the pending list.
        item->voice = id >= 0 && info && info->soundPlayer ? info->soundPlayer->ElementVoiceHandle(id, item->voice)
                                                           : -1;
    }
    CueParameterPool::CommitPlayingItems(criAtomEx_GetTimeMicro());
    return id;
}

void CueExpansion::PendItem(SequencePlaylistItem* item)
{
    // The flag guards the chain: pushing a queued item again would clear its link and cut off the
    // items behind it.
    if (!item || item->pending)
        return;
    item->pending = true;
    gPending.PushBack(item);
}

// Call this before a playlist item is freed or reused; otherwise the queue keeps a pointer to it
// and the next Commit writes through that pointer.
void CueExpansion::DropPending(SequencePlaylistItem* item)
{
    if (item && item->pending)
        gPending.Remove(item);
    if (item)
        item->pending = false;
}

namespace {

// One curve into the set: its auto modulation, its default control value
// and, for kind 1, the time-linked control handed to the caller.
bool BindOne(std::int16_t* controlSlot, ParameterSet& set, std::uint16_t reference, const AisacSource* sheet,
             const char* overflow)
{
    const AisacRow aisac = ResolveAisac(reference, sheet);
    if (!aisac.Valid())
        return false;
    if (set.AisacCount() >= kMaxAisacsPerSound) {
        Kit::Report(overflow, kMaxAisacsPerSound);
        return false;
    }
    if (!set.AddAisac(reference, sheet))
        return false;
    AutoModulationRow modulation;
    if (aisac.AutoModulationIndex() != 0xFFFF && aisac.ReadAutoModulation(&modulation))
        set.CreateAutoModulation(reference, modulation);
    const std::uint16_t control = aisac.Control(reference);
    // Control numbers 2000 to 2999 are handed back relative to the base: control 2005 stores 5 in
    // the slot. If several curves qualify, the last one bound stays.
    if (aisac.aisacs->ReadU8(aisac.row, kAisacType) == 1 && controlSlot && control >= kTimeControlBase &&
        control <= kTimeControlEnd)
        *controlSlot = static_cast<std::int16_t>(control - kTimeControlBase);
    float held = 0.0f;
    // The default is written only when the set has no value of its own, so values set earlier by
    // commands or the caller survive.
    if (aisac.aisacs->ReadU8(aisac.row, kAisacDefaultFlag) != 0 && !set.GetOwnFloat(control, &held))
        set.SetFloat(control, aisac.ReadFloat(kAisacDefaultValue));
    return true;
}

} // namespace

// Returns how many curves were bound. With byName each entry leads to a control name, which is
// looked up among the global curves; an unknown name is skipped and the rest go on.
int CueExpansion::BindAisacs(std::int16_t* controlSlot, ParameterSet& set, CueExpansionContext& c,
                             const AcbU16List& list, bool byName, const char* overflow)
{
    int bound = 0;
    for (std::uint32_t i = 0; i < list.count && c.sheet; ++i) {
        std::uint16_t reference = list.At(i);
        const AisacSource* source = c.sheet->Aisacs();
        if (byName) {
            const char* name = c.sheet->AisacControlName(reference);
            const std::uint16_t row = name ? AcfGetGlobalAisacIndex(name) : 0xFFFF;
            if (row == 0xFFFF)
                continue;
            reference = static_cast<std::uint16_t>(row | kAisacGlobalBit);
            source = nullptr;
        }
        bound += BindOne(controlSlot, set, reference, source, overflow) ? 1 : 0;
    }
    return bound;
}

int CueExpansion::BindGlobalRange(std::int16_t* controlSlot, ParameterSet& set, CueExpansionContext& c,
                                  const AcbRowRange& range)
{
    if (range.first == 0xFFFF || !c.sheet)
        return 0;
    int bound = 0;
    for (std::uint32_t i = 0; i < range.count; ++i) {
        // The row is added up in 32 bits, so a range near 0xFFFF does not wrap back to row 0. A
        // first of 10 with a count of 3 reads rows 10, 11 and 12.
        const std::uint16_t reference = c.sheet->GlobalAisacReference(std::uint32_t(range.first) + i);
        const char* name = c.sheet->AisacControlName(reference);
        const std::uint16_t row = name ? AcfGetGlobalAisacIndex(name) : 0xFFFF;
        if (row != 0xFFFF)
            bound += BindOne(controlSlot, set, static_cast<std::uint16_t>(row | kAisacGlobalBit), nullptr,
                             "W2012051502:This sound uses AISAC more than %d.")
                         ? 1
                         : 0;
    }
    return bound;
}

// ---- cue limits of a cue sheet
namespace {

// The two lists of one cue limit: nodes held by playbacks and nodes ready to be taken. Both
// pointers lead into the sheet's limit area and are valid only as long as it is.
struct cLimitEntry {
    CueLimitLists lists;
    std::uint8_t* inUse = nullptr;
    std::uint8_t* free = nullptr;
};

bool EntryOf(CriAtomTblCsb* sheet, std::uint16_t entry, cLimitEntry* out)
{
    if (!sheet || !sheet->CueLimitArea() || entry >= sheet->CueLimitLists())
        return false;
    out->lists = {sheet->CueLimitNodeBase(), sheet->CueLimitNodes()};
    // The headers lie in pairs, in-use then free: entry 3 has its in-use header at position 6 and
    // its free header at 7.
    out->inUse = sheet->CueLimitArea() + 2ull * entry * kCueLimitListHeaderSize;
    out->free = out->inUse + kCueLimitListHeaderSize;
    return true;
}

// Records the hold on both sides: the node stores the playback's id, and the playback stores
// sheet, entry and node. Pushing at the back keeps the in-use list in order of age, so its head is
// the oldest holder.
void TakeNode(ExPlaybackInfo* info, CriAtomTblCsb* sheet, std::uint16_t entry, const cLimitEntry& e,
              std::uint32_t node)
{
    e.lists.SetValue(node, static_cast<std::uint32_t>(ExPlaybackInfos::Id(info)));
    e.lists.PushBack(e.inUse, node);
    info->limitSheet = sheet;
    info->limitEntry = entry;
    info->limitNode = node;
    CriList_PushBack(&sheet->Attached(0), &info->limitLink);
}

} // namespace

// Returns false only when the limit refuses the new playback. Without a limit, with a slot already
// held, or when no node can be had, the cue plays on without taking one.
bool CueExpansion::AcquireCueSlot(const CueLimitRecord& limit, CueExpansionContext& c)
{
    ExPlaybackInfo* info = c.playback;
    cLimitEntry e;
    if (limit.a == 0 || limit.b == 0xFFFF || !info || info->limitSheet || !EntryOf(c.sheet, limit.b, &e))
        return true;
    // Both lists are empty only before the entry's first use, when limit.a nodes are drawn from
    // the sheet's shared free list, or fewer if that runs out. Later calls find nodes in one of
    // the lists and do not resize it.
    if (CueLimitLists::Count(e.inUse) == 0 && CueLimitLists::Count(e.free) == 0)
        for (std::uint16_t i = 0; i < limit.a; ++i) {
            const std::uint32_t node = e.lists.PopFront(c.sheet->CueLimitFreeList());
            if (!node)
                break;
            e.lists.PushBack(e.free, node);
        }
    std::uint32_t node = e.lists.PopFront(e.free);
    if (!node) {
        // No node is free. With two nodes held by playbacks 10 and 11, a new playback 12 is either
        // refused (limit.c is 1) or has 10 stopped; the node of 10 passes through the free list to
        // 12, and the order becomes 11, 12.
        const std::uint32_t head = CueLimitLists::Head(e.inUse);
        if (!e.lists.Node(head))
            return true;
        if (limit.c == 1) {
            MonitorLogApi(kMonitorCancel, kApiExCueCancelCuePlayback, "%d", ExPlaybackInfos::Id(info));
            return false;
        }
        // A node whose playback is gone, or no longer holds a slot of this sheet, has nothing to
        // stop, so it is moved to the free list directly.
        ExPlaybackInfo* oldest = ExPlaybackInfos::Find(static_cast<std::int32_t>(e.lists.Value(head)));
        if (oldest && oldest->limitSheet == c.sheet)
            StopByCueLimit(oldest, info);
        else
            e.lists.PushBack(e.free, e.lists.Unlink(e.inUse, e.lists.Value(head)));
        node = e.lists.PopFront(e.free);
        if (!node)
            return true;
    }
    TakeNode(info, c.sheet, limit.b, e, node);
    return true;
}

void CueExpansion::ReleaseCueSlot(ExPlaybackInfo* info)
{
    cLimitEntry e;
    // A null limitSheet means no slot is held, so a repeated release does nothing.
    if (!info || !info->limitSheet)
        return;
    if (EntryOf(info->limitSheet, info->limitEntry, &e)) {
        const std::uint32_t node = e.lists.Unlink(e.inUse, static_cast<std::uint32_t>(ExPlaybackInfos::Id(info)));
        if (node) {
            e.lists.SetValue(node, 0);
            e.lists.PushBack(e.free, node);
        }
    }
    // The list is reached through limitSheet, so the link must come off before that field is
    // cleared.
    CriList_Remove(&info->limitSheet->Attached(0), &info->limitLink);
    info->limitSheet = nullptr;
    info->limitEntry = 0xFFFF;
    info->limitNode = 0;
}

void CueExpansion::StopByCueLimit(ExPlaybackInfo* oldest, ExPlaybackInfo* newer)
{
    if (!oldest)
        return;
    MonitorLogApi(kMonitorCancel, kApiExCueStopByLimit, "%d, %d", ExPlaybackInfos::Id(oldest),
                  ExPlaybackInfos::Id(newer));
    ExPlayback_StopForLimit(oldest);
    // Guarantees that the slot is free when AcquireCueSlot pops its node; if stopping has already
    // released it, this call returns at once.
    ReleaseCueSlot(oldest);
}

// Plays one note of a sequence block in a fresh context, so nothing the note changes there reaches
// the next one. Its sounds normally stay queued for a later Commit.
void CueExpansion::PlayNote(SequenceBlock* block, SequenceTrack* track, std::uint16_t type, std::uint16_t index,
                            std::int64_t offsetMs)
{
    if (!block || !block->sheet || !block->playback)
        return;
    CueExpansionContext c;
    c.index = index;
    c.sheet = block->sheet;
    c.playback = block->playback;
    c.block = block;
    c.track = track;
    c.startOffset = offsetMs;
    if (track)
        CueParameterPool::CopyHierarchyList(&c.hierarchy, track->hierarchy);
    ParameterSet* note = nullptr;
    // A track without values or curves has nothing to pass on, so the note starts without a layer.
    if (track && track->set && (track->set->EntryCount() > 0 || track->set->AisacCount() > 0))
        note = CueParameterPool::AllocateParameter();
    if (note) {
        note->CopyWithModulations(*track->set);
        if (offsetMs > 0)
            note->ApplyFloat(kParamStartOffset, static_cast<float>(offsetMs));
        c.layer = note;
    }
    Expand(type, c);
    std::uint32_t threshold = 0;
    // A threshold above 1 commits the note's sounds right away, so they are not started together
    // with those of later notes.
    if (note && note->GetUnsigned(kParamCommitThreshold, &threshold) && threshold > 1) {
        Commit(block->playback);
        block->notesStarted = false;
    }
    CueParameterPool::FreeParameter(note);
    CueParameterPool::FreeHierarchyList(&c.hierarchy);
}

