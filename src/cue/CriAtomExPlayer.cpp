/*
 * Plays cues through player handles: a player is bound to one cue, and a successful start expands
 * that cue into a tree of playbacks whose root joins the player's list. During expansion the cue
 * code calls back into WaveCallback, first to collect waveform slots on the player's sound player,
 * then to start them as one sound. ExPlayer_UpdateAll later walks the players, frees the trees
 * that have run out and moves the status on. ExPlayer_Initialize has to come before any player is
 * created, because it opens the registry and installs the wave and category callbacks. Shared
 * state is guarded by criAtomEx_Lock, which must be re-entrant: Start runs under it and may call
 * ExPlayer_UpdateAll, which takes it again.
 */
#include "cue/CriAtomExPlayer.h"

#include "cue/AtomPlayer.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomExCategory.h"
#include "cue/CriAtomExSoundObject.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueParameterPool.h"
#include "cue/CueWork.h"
#include "cue/ParameterSet.h"
#include "cue/Sequencer.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"
#include "platform/media/AudioDecoder.h"
#include "platform/os/Thread.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// Layout sizes the parameter set with these two and criAtomExPlayer_Create constructs it with
// them. Both places must use the same numbers, or the set would not match the region reserved for
// it.
constexpr int kSetEntries = 55, kSetAisacs = 8;
constexpr std::uint16_t kParamSyncVoice = 112, kParamSyncOffset = 113;
// Rounds of the destroy's wait for the stop (each runs two passes).
constexpr int kDestroyRounds = 500;

// Registry of the live players. Create and Destroy refuse to work while ready is false; Create
// links a player in and DestroyNow takes it out.
struct cPlayers {
    bool ready = false;
    CueChain<CriAtomExPlayerObj, &CriAtomExPlayerObj::next> list;
};
cPlayers gPlayers;

// Byte sizes of the regions in a player's work block. The record lies at offset 0, the set follows
// at record, and generator i sits at record + set + i * rng.
struct cLayout {
    std::size_t record, set, rng, paths, total;
};

// Sizes depend on the global config and the generator interface as well as on the player config,
// so neither may change between asking for the size and creating the player. The total carries one
// extra alignment unit, which lets Create move a misaligned start forward and still fit.
cLayout Layout(const CriAtomExPlayerConfig& c)
{
    cLayout l{};
    l.record = CueWorkRound(sizeof(CriAtomExPlayerObj));
    l.set = CueWorkRound(ParameterSet::WorkSize(kSetEntries, kSetAisacs, criAtomEx_GetConfig().categories_per_playback));
    const CriAtomExRngInterface* rng = criAtomEx_GetRngInterface();
    const std::int32_t rngSize = rng && rng->calculateWorkSize ? rng->calculateWorkSize() : 0;
    l.rng = CueWorkRound(rngSize > 0 ? static_cast<std::size_t>(rngSize) : 0);
    if (c.max_path >= 1 && c.max_path_strings > 0) {
        // The string count is capped before the multiplication. With max_path 63 and 2 strings the
        // area is two blocks of 64 bytes, each rounded up on its own.
        const std::int32_t strings = c.max_path_strings > 32767 ? 32767 : c.max_path_strings;
        l.paths = CueWorkRound(static_cast<std::size_t>(c.max_path) + 1) * static_cast<std::size_t>(strings);
    }
    l.total = l.record + l.set + 2 * l.rng + l.paths + kCueWorkAlignment;
    return l;
}

// Turns a waveform record's format code into the decoder mask of a slot. Codes without a case,
// such as 3 or 5, give an empty mask.
std::uint32_t FormatMask(std::uint8_t format)
{
    switch (format) {
    case 0: return Platform::kMaskAdx;
    case 1: return Platform::kMaskAhx;
    case 2: return Platform::kMaskHca;
    case 4: return Platform::kMaskPcm;
    case 6: return Platform::kMaskHcaMx;
    default: return 0;
    }
}

// The cue-level player's waveform callback. Mode 0: a slot of the
// player's sound player for the waveform (its answer); mode 1: the slots
// collected start as one sound of the playback (its id).
std::int32_t WaveCallback(int mode, CriAtomAwbHn bank, const CueWaveRecord* r, ExPlaybackInfo* info)
{
    CriAtomExPlayerHn player = info ? info->player : nullptr;
    if (!player)
        return -1;
    SoundPlayer& sp = player->soundPlayer;
    // Slots pile up on the sound player over several add calls and are consumed by one later start
    // call. Each slot gets its settings here, because the start call receives no waveform record
    // to read them from.
    if (mode == kWaveAdd) {
        if (!bank || !r)
            return -1;
        const std::int32_t slot = sp.AddWave(bank, r->wave.waveId);
        if (slot < 0)
            return -1;
        // The player's override wins when it is not -1; otherwise the record's group counts. A
        // negative group or 0xFFFF in the record means none, so with no override a record holding
        // 0xFFFF ends up as -1 and one holding 3 as 3.
        const std::int32_t group = player->groupOverride != -1 ? player->groupOverride
                                   : r->group >= 0 && r->group != 0xFFFF ? r->group
                                                                         : -1;
        sp.SetSlotGroup(slot, group);
        sp.SetSlotFormat(slot, FormatMask(r->wave.format));
        sp.SetSlotChannels(slot, r->wave.channels);
        sp.SetSlotSamplingRate(slot, r->wave.rate);
        sp.SetSlotVoiceControlMethod(slot, r->controlMethod);
        sp.SetSlotTag(slot, r->tag);
        // The layer is copied into a pooled parameter object, so the slot does not point at the
        // caller's record. When the pool has none left, the slot is still used, just without the
        // layer.
        if (r->layer) {
            if (ParameterSet* note = CueParameterPool::AllocateParameter()) {
                note->CopyWithModulations(*r->layer);
                sp.SetSlotParameters(slot, note);
            }
        }
        MonitorLogApi(kMonitorPlayer, kApiSoundPlayerSetWaveId, "%p, %p, %d", static_cast<void*>(&sp),
                      static_cast<void*>(bank), static_cast<int>(r->wave.waveId));
        return slot;
    }
    if (sp.SlotCount() == 0)
        return -1;
    const std::int32_t id = SoundPlayer_Start(sp, info->pauseBits != 0);
    // Cleared whether or not the start worked; leftover slots would otherwise be mixed into the
    // next sound collected on this player.
    sp.ClearSlots();
    // A sound that cannot be linked to its playback is freed at once. ReleaseTree and StatusOf
    // find sounds through that link, so nothing here could stop it later.
    if (id >= 0 && !ExPlaybackInfos::AddSound(info, id))
        sp.FreePlayback(id);
    return id;
}

// The status of a playback by the rules of the playback query.
int StatusOf(const ExPlaybackInfo* p)
{
    // Only the first sound of the playback is asked; a playback without sounds counts as stopped
    // at this point.
    const ExPlaybackSound* first = p->sounds.head;
    const int sound = first && p->soundPlayer ? p->soundPlayer->GetPlaybackStatus(first->soundId) : kSoundStop;
    // A running sequence keeps the playback alive between its sounds: with no sound at all the
    // answer is still playing, and only a preparing sound turns it into prep.
    if (p->sequence && Sequencer::Running(p->sequence))
        return sound == kSoundPreparing ? CRIATOMEXPLAYBACK_STATUS_PREP : CRIATOMEXPLAYBACK_STATUS_PLAYING;
    if (sound == kSoundPreparing)
        return CRIATOMEXPLAYBACK_STATUS_PREP;
    if (sound == kSoundPlaying)
        return CRIATOMEXPLAYBACK_STATUS_PLAYING;
    // With no sound or sequence of its own, a playback takes the state of its first child that is
    // not removed, searched depth first. Children reading removed, prep, playing therefore give
    // prep.
    for (const ExPlaybackInfo* c = p->children.head; c; c = c->sibling) {
        const int s = StatusOf(c);
        if (s != CRIATOMEXPLAYBACK_STATUS_REMOVED)
            return s;
    }
    return CRIATOMEXPLAYBACK_STATUS_REMOVED;
}

// The bits are independent reasons to be paused, and sounds and sequence are told only when the
// word changes between zero and non-zero. Clearing kPausePrepared while kPausePaused is still set
// thus resumes nothing. Each child makes the same decision from its own bits.
void SetPauseBits(ExPlaybackInfo* p, std::uint32_t bits, bool on)
{
    const bool was = p->pauseBits != 0;
    p->pauseBits = on ? p->pauseBits | bits : p->pauseBits & ~bits;
    const bool is = p->pauseBits != 0;
    if (was != is) {
        ExPlaybackInfos::Pause(p, is);
        Sequencer::Pause(p->sequence, is);
    }
    for (ExPlaybackInfo* c = p->children.head; c; c = c->sibling)
        SetPauseBits(c, bits, on);
}

// Frees the sounds of the tree at once, then the tree.
void ReleaseTree(ExPlaybackInfo* p)
{
    // Only the sounds are freed here. The playback records stay linked, which the recursion needs,
    // and the callers pass the top record to ExPlaybackInfos::Free afterwards.
    for (ExPlaybackSound* s = p->sounds.head; s && p->soundPlayer; s = s->next)
        p->soundPlayer->FreePlayback(s->soundId);
    for (ExPlaybackInfo* c = p->children.head; c; c = c->sibling)
        ReleaseTree(c);
}

// For top-level playbacks only. Unlinking comes first so that the player's list never holds a
// freed record.
void FreeRoot(CriAtomExPlayerHn player, ExPlaybackInfo* p)
{
    player->playbacks.Remove(p);
    ExPlaybackInfos::Free(p);
}

// Unbinds the cue without touching playbacks already going. A later Start then reports missing
// data until a cue is set again.
void ClearData(CriAtomExPlayerHn player)
{
    player->dataKind = kPlayerNoData;
    player->soundPlayer.ClearSlots();
    CueExpansion::ReleaseCue(&player->cue);
    player->acb = nullptr;
    player->cueId = -1;
}

// Immediate stop: every root playback is popped, its sounds freed and its record released, and the
// status goes straight to stop without waiting for an UpdatePlayer pass. The caller holds the
// lock.
void StopNow(CriAtomExPlayerHn player)
{
    SoundPlayer_StopWithoutRelease(player->soundPlayer);
    while (ExPlaybackInfo* p = player->playbacks.PopFront()) {
        ReleaseTree(p);
        ExPlaybackInfos::Free(p);
    }
    player->lastTime = 0;
    player->started = false;
    if (player->stopHook) {
        player->stopHook(player, player->stopUser);
        player->stopHook(player, player->stopUser);
    }
    player->status = CRIATOMEXPLAYER_STATUS_STOP;
}

// Inputs: the player. State: its playbacks and sound player. Output: the
// playbacks with nothing left are freed and the status follows the rules
// of the per-pass update.
void UpdatePlayer(CriAtomExPlayerHn player)
{
    if (player->status == CRIATOMEXPLAYER_STATUS_STOP)
        return;
    // An ended playback reports a negative time, which is ignored, so lastTime keeps the last
    // valid position.
    if (player->updatesTime && player->lastPlaybackId >= 0) {
        const std::int64_t t = criAtomExPlayback_GetTime(static_cast<CriAtomExPlaybackId>(player->lastPlaybackId));
        if (t >= 0)
            player->lastTime = t;
    }
    bool playing = false;
    // The count is taken before the loop because survivors go back to the end of the same list.
    // Each playback is thus seen once and the order holds: A, B, C with B finished becomes A, C.
    const std::int32_t count = player->playbacks.count;
    for (std::int32_t i = 0; i < count; ++i) {
        ExPlaybackInfo* p = player->playbacks.PopFront();
        if (!p) {
            Kit::Report("E2011011402:Some nodes are not available. Playback list might be broken.");
            player->playbacks.Clear();
            break;
        }
        // Update runs before the status is read, so the decision below rests on this pass's state.
        // A playback stays while either it reports something live or its tree has a status other
        // than removed.
        const int live = ExPlaybackInfos::Update(p);
        const int status = StatusOf(p);
        if (live > 0 || (status != 0 && status != CRIATOMEXPLAYBACK_STATUS_REMOVED)) {
            playing |= status == CRIATOMEXPLAYBACK_STATUS_PLAYING;
            player->playbacks.PushBack(p);
        } else {
            ExPlaybackInfos::Free(p);
        }
    }
    if (player->playbacks.Empty()) {
        // started tells a stop by request from a natural end. After a stop the empty list is
        // tolerated while grace lasts: Start sets it to 2, so two passes count it down to 1 and 0
        // and the third sets the stop status.
        if (!player->started) {
            if (player->grace > 0) {
                --player->grace;
            } else {
                player->status = CRIATOMEXPLAYER_STATUS_STOP;
                player->lastTime = 0;
            }
        } else {
            // The cue ran out by itself. This status holds until the player is stopped or started
            // again.
            player->status = CRIATOMEXPLAYER_STATUS_PLAYEND;
        }
        return;
    }
    // An error after a stop request is treated as the end of the stop; only a player still meant
    // to play shows the error status.
    if (player->soundPlayer.GetStatus() == kSoundError) {
        if (!player->started) {
            player->status = CRIATOMEXPLAYER_STATUS_STOP;
            SoundPlayer_Stop(player->soundPlayer);
        } else {
            player->status = CRIATOMEXPLAYER_STATUS_ERROR;
        }
        return;
    }
    // Prep turns into playing once any root playback plays, or the sound player as a whole does.
    // Other states are left alone.
    if (player->status == CRIATOMEXPLAYER_STATUS_PREP &&
        (playing || player->soundPlayer.GetStatus() == kSoundPlaying))
        player->status = CRIATOMEXPLAYER_STATUS_PLAYING;
}

// ---- category hooks: priority of a playing cue, stop of the one pushed out
std::int32_t CategoryPriority(void*, std::uint32_t id)
{
    // The category knows a cue by its playback id alone. An id that no longer resolves gets
    // priority 0.
    const ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    return p ? p->priority : 0;
}

// The category takes the playback's node back itself.
void CategoryStop(void*, std::uint32_t id)
{
    ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    ExPlaybackInfos::Stop(p, false);
    ExPlaybackInfos::MarkEnded(p);
}

// A sheet can be in use in three ways: as the source of the cue, as the holder of its cue limit,
// or through the sequence being read. One hit anywhere in the tree is enough, since
// ExPlayer_ReleaseCueSheet releases whole trees.
bool TreeUsesSheet(const ExPlaybackInfo* p, const CriAtomTblCsb* sheet)
{
    if (p->cue.sheet == sheet || p->limitSheet == sheet || Sequencer::UsesSheet(p->sequence, sheet))
        return true;
    for (const ExPlaybackInfo* c = p->children.head; c; c = c->sibling)
        if (TreeUsesSheet(c, sheet))
            return true;
    return false;
}

// Shared body of start and prepare; the caller must hold the lock. A prepared playback goes the
// same way but carries kPausePrepared, so its sounds start paused and its category counting is put
// off.
CriAtomExPlaybackId Start(CriAtomExPlayerHn player, bool prepare)
{
    MonitorLogApi(kMonitorPlayer, prepare ? kApiExPlayerPrepare : kApiExPlayerStart, "%p",
                  static_cast<void*>(player));
    if (!player) {
        Kit::ReportReason("E2010021536", -2);
        return kCriAtomExInvalidPlaybackId;
    }
    // Reset before the checks below, so after a failed start criAtomExPlayer_GetLastPlaybackId
    // gives the invalid id rather than that of an earlier playback.
    player->lastPlaybackId = -1;
    player->lastTime = -1;
    player->started = true;
    player->grace = 2;
    if (player->dataKind == kPlayerNoData) {
        Kit::Report("W2010021604:Need to set data before starting playback.");
        return kCriAtomExInvalidPlaybackId;
    }
    // Two reasons are kept apart: preparing on a paused player sets both bits, and
    // ExPlayback_Resume then clears only one of them.
    const std::uint32_t bits = (player->paused ? kPausePaused : 0u) | (prepare ? kPausePrepared : 0u);
    // Synchronising needs a sound to follow. When the chosen playback is gone or has none, the
    // sync parameters are cleared, because a value left from an earlier start would name a stale
    // sound.
    ExPlaybackInfo* sync = ExPlaybackInfos::Find(player->syncPlaybackId);
    if (!sync || sync->sounds.Empty())
        player->set->ClearRange(kParamSyncVoice, kParamSyncOffset);
    else
        player->set->SetUnsigned(kParamSyncVoice, static_cast<std::uint32_t>(sync->sounds.head->soundId));
    // An update pass may give back records and voices of playbacks that have ended. The start goes
    // on whatever the pass achieves; the allocation below decides whether it fails.
    if (!ExPlayer_HasFreeVoice()) {
        ExPlayer_UpdateAll();
        Kit::Report("W2013051610:Virtual voice is lacking. Server function has been executed on the main thread. "
                    "(To avoid this warning, increase max_virtual_voices of CriAtomExConfig.)");
    }
    ExPlaybackInfo* info = ExPlaybackInfos::Allocate();
    if (!info)
        return kCriAtomExInvalidPlaybackId;
    MonitorLog(kMonitorPlayback, "START, %d", ExPlaybackInfos::Id(info));
    // Filled in before StartCue because WaveCallback reads them from the record: without a player
    // it refuses the waveform, and the pause bits decide whether the sound starts paused.
    info->player = player;
    info->soundPlayer = &player->soundPlayer;
    info->pauseBits = bits;
    info->cue.kind = 1;
    info->cue.sheet = player->cue.sheet;
    info->cue.value = player->cueId;
    info->priority += player->priorityOffset;
    // Zero means nothing was started. The record is not on the player's list yet, so freeing it is
    // all the undoing needed.
    if (CueExpansion::StartCue(&player->cue, info, nullptr, player->startTimeMs) == 0) {
        ExPlaybackInfos::Free(info);
        return kCriAtomExInvalidPlaybackId;
    }
    player->playbacks.PushBack(info);
    player->status = CRIATOMEXPLAYER_STATUS_PREP;
    const std::int32_t id = ExPlaybackInfos::Id(info);
    player->lastPlaybackId = id;
    player->lastTime = 0;
    if (player->startHook)
        player->startHook(player, player->startUser, id);
    bool refused = false;
    for (int i = 0; i < player->set->CategoryCount(); ++i) {
        // The record notes each category of the set, but the category's own cue count and cue
        // limit are touched only by a real start. A prepared playback is counted on resume
        // instead.
        const std::uint16_t category = player->set->Category(i);
        if (!prepare)
            criAtomExCategory_IncrementPlaybackCues(category, bits == 0, true, static_cast<std::uint32_t>(id));
        ExPlaybackInfos::AddCategory(info, category);
        info->categoryState = kCategoryCounted;
        info->countedUnpaused = bits == 0;
        // The compound assignment does not short-circuit, so every category is asked even after
        // one has refused.
        if (!prepare)
            refused |= !criAtomExCategory_AcquireCueLimit(
                category, {static_cast<std::uint32_t>(id), info->priority, info->keepOlder});
    }
    // Stopped only after the loop, once the category bookkeeping is complete. The playback is
    // already on the list and its id is still returned, so a refused cue looks to the caller like
    // one that ended early.
    if (refused)
        ExPlaybackInfos::Stop(info, false);
    return static_cast<CriAtomExPlaybackId>(id);
}

// Takes a player apart under the caller's lock. Playbacks go before the sound player they point
// to, and the sound player goes before the parameter set it was given.
void DestroyNow(CriAtomExPlayerHn player)
{
    ExSoundObject_RemovePlayer(player);
    StopNow(player);
    ClearData(player);
    gPlayers.list.Remove(player);
    player->soundPlayer.Destroy();
    const CriAtomExRngInterface* rng = player->rngIf;
    for (void*& r : player->rng) {
        if (r && rng && rng->destroy)
            rng->destroy(r);
        r = nullptr;
    }
    if (player->set)
        player->set->Destroy();
    // Read before the destructor ends the object that holds it. It is null when the caller
    // supplied the work, and that memory is then left to the caller.
    void* owned = player->ownedWork;
    player->~CriAtomExPlayerObj();
    if (owned)
        criAtom_Free(owned);
}

// The setters' common frame: the player, the failure code, the write.
template <typename Write>
void Setter(CriAtomExPlayerHn player, const char* code, Write write)
{
    // The write runs under the lock and changes only the player's own set.
    // criAtomExPlayer_UpdateAll is the call that goes through the playbacks already started.
    if (!player) {
        Kit::ReportReason(code, -2);
        return;
    }
    criAtomEx_Lock();
    write(*player->set);
    criAtomEx_Unlock();
}

// Limits to 0..1: -0.2 gives 0 and 1.7 gives 1. A NaN fails both comparisons and comes back
// unchanged.
float Clamp01(float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; }

} // namespace

// One of the two path fields is 0, so by default Layout reserves no path area.
CriAtomExPlayerConfig criAtomExPlayer_DefaultConfig() { return {CRIATOMEXPLAYER_ALLOCATE_VOICE_ONCE, 1, 0, true}; }

// A null config means the default one. The -1 for a bad config also serves Create, which validates
// its config by calling this.
std::int32_t criAtomExPlayer_CalculateWorkSize(const CriAtomExPlayerConfig* config)
{
    const CriAtomExPlayerConfig c = config ? *config : criAtomExPlayer_DefaultConfig();
    if (c.allocation_method < CRIATOMEXPLAYER_ALLOCATE_VOICE_ONCE ||
        c.allocation_method > CRIATOMEXPLAYER_RETRY_VOICE_ALLOCATION || c.max_path_strings < 0) {
        Kit::ReportReason("E2010021520", -2);
        return -1;
    }
    return static_cast<std::int32_t>(Layout(c).total);
}

CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void* work, std::int32_t workSize)
{
    MonitorLogApi(kMonitorHandle, kApiExPlayerCreate, "%p, %d", work, workSize);
    if (!gPlayers.ready) {
        Kit::ReportReason("E2012020821", -6);
        return nullptr;
    }
    const CriAtomExPlayerConfig c = config ? *config : criAtomExPlayer_DefaultConfig();
    const std::int32_t need = criAtomExPlayer_CalculateWorkSize(&c);
    if (need < 0)
        return nullptr;
    const cLayout l = Layout(c);
    void* owned = nullptr;
    if (!work) {
        owned = work = criAtom_Allocate(static_cast<std::uint32_t>(l.total));
        workSize = static_cast<std::int32_t>(l.total);
    }
    void* at = work;
    // A negative size counts as zero space and fails the check below instead of turning into a
    // huge unsigned number.
    std::size_t space = workSize > 0 ? static_cast<std::size_t>(workSize) : 0;
    // The size test comes before std::align, which may then consume the spare unit. Work that
    // begins 3 bytes past a boundary moves on by the alignment less 3, and the remaining bytes
    // still hold every region.
    if (!work || space < l.total || !std::align(kCueWorkAlignment, l.total - kCueWorkAlignment, at, space)) {
        Kit::ReportReason("E2010021522", -3);
        if (owned)
            criAtom_Free(owned);
        return nullptr;
    }
    // Clears the regions after the record too, not just the object constructed next. The length
    // leaves out the spare unit, so it stays inside the block wherever the aligned start fell.
    std::memset(at, 0, l.total - kCueWorkAlignment);
    auto* base = static_cast<std::uint8_t*>(at);
    auto* player = new (base) CriAtomExPlayerObj();
    player->ownedWork = owned;
    player->config = c;
    player->rngIf = criAtomEx_GetRngInterface();
    const char* const kRngFailures[2] = {"E2011020411:Failed to create CriAtomExRngHn",
                                         "E2011020417:Failed to create CriAtomExRngHn"};
    for (int i = 0; i < 2; ++i) {
        // With a record of 1024 bytes, a set of 512 and generators of 64, the two generators lie
        // at 1536 and 1600.
        void* rngWork = base + l.record + l.set + std::size_t(i) * l.rng;
        player->rng[i] = player->rngIf && player->rngIf->create
                             ? player->rngIf->create(rngWork, static_cast<std::int32_t>(l.rng))
                             : nullptr;
        // Failure undoes what exists so far. Only the second round has an earlier generator to
        // destroy, and getting there proves that rngIf is not null. The parameter set is not built
        // yet, so it needs no undoing.
        if (!player->rng[i]) {
            Kit::Report("%s", kRngFailures[i]);
            if (i == 1 && player->rngIf->destroy)
                player->rngIf->destroy(player->rng[0]);
            player->~CriAtomExPlayerObj();
            if (owned)
                criAtom_Free(owned);
            return nullptr;
        }
        // Each generator draws its own seed, so the two streams are independent.
        if (player->rngIf->setSeed)
            player->rngIf->setSeed(player->rng[i], static_cast<std::uint32_t>(criAtomEx_Random(0, 0x7FFFFFFF)));
    }
    player->set = ParameterSet::Construct(kSetEntries, kSetAisacs, criAtomEx_GetConfig().categories_per_playback,
                                          base + l.record, l.set);
    criAtomEx_Lock();
    SoundPlayer::Create(static_cast<std::uint32_t>(c.allocation_method), &player->soundPlayer);
    // The sound player is handed the same set that the setters write to.
    player->soundPlayer.SetParameters(player->set);
    player->soundPlayer.Context().owner = player;
    player->groupOverride = -1;
    player->syncPlaybackId = -1;
    player->lastPlaybackId = -1;
    player->lastTime = -1;
    player->updatesTime = c.updates_time;
    // criAtomExPlayer_Destroy stops and waits only for a player with this flag.
    player->setUp = true;
    player->created = Kit::ReadMicroCounter();
    player->thread = Platform::GetCurrentOsThreadId();
    // Linked last and under the lock, so an update pass never meets a half-built player.
    gPlayers.list.PushBack(player);
    criAtomEx_Unlock();
    MonitorLogApi(kMonitorHandle, kApiExPlayerConfig, "%d, %d, %d, %d", c.allocation_method, c.max_path_strings,
                  c.max_path, c.updates_time ? 1 : 0);
    MonitorLogApi(kMonitorHandle, kApiExPlayerHn, "%p, %p", work, static_cast<void*>(player));
    return player;
}

void criAtomExPlayer_Destroy(CriAtomExPlayerHn player)
{
    MonitorLogApi(kMonitorHandle, kApiExPlayerDestroy, "%p", static_cast<void*>(player));
    if (!gPlayers.ready) {
        Kit::ReportReason("E2012020822", -6);
        return;
    }
    if (!player) {
        Kit::ReportReason("E2010021530", -2);
        return;
    }
    if (player->setUp) {
        criAtomEx_Lock();
        ExSoundObject_RemovePlayer(player);
        criAtomEx_Unlock();
        // StopNow already leaves the status at stop, so the loop after it runs only if the status
        // has moved off again. The lock is not held there, which lets other threads finish; at 500
        // rounds the sleeps alone come to about 5 seconds.
        criAtomExPlayer_StopWithoutReleaseTime(player);
        // Passes only from outside a pass: inside one they would never end.
        for (int round = 0; round < kDestroyRounds && !Kit::InManagerPass() &&
                            criAtomExPlayer_GetStatus(player) != CRIATOMEXPLAYER_STATUS_STOP;
             ++round) {
            Kit::ExecuteServer();
            AtomExServerTick();
            Kit::Sleep10ms();
        }
    }
    criAtomEx_Lock();
    DestroyNow(player);
    criAtomEx_Unlock();
}

int criAtomExPlayer_GetStatus(CriAtomExPlayerHn player)
{
    // Returns the status stored by the last call or update pass; nothing is worked out here. A
    // null player reads as an error.
    if (!player) {
        Kit::ReportReason("E2010021545", -2);
        return CRIATOMEXPLAYER_STATUS_ERROR;
    }
    return player->status;
}

void criAtomExPlayer_SetCueId(CriAtomExPlayerHn player, CriAtomExAcbHn acb, std::int32_t id)
{
    MonitorLogApi(kMonitorPlayer, kApiExPlayerSetCueId, "%p, %p, %d", static_cast<void*>(player),
                  static_cast<void*>(acb), id);
    // A negative id on a valid player also drops the cue set before, so a later start cannot play
    // the old one by mistake.
    if (!player || id < 0) {
        Kit::ReportReason("E2010021531", -2);
        if (player) {
            criAtomEx_Lock();
            ClearData(player);
            criAtomEx_Unlock();
        }
        return;
    }
    criAtomEx_Lock();
    // A null handle means a search through the loaded cue sheets for one that has this id.
    if (!acb)
        acb = FindAcbByCueId(id);
    // The old cue goes before the lookup. If the lookup fails, the player is left without data and
    // the next start reports it.
    ClearData(player);
    CriAtomTblCsb* sheet = criAtomExAcb_GetWritableTables(acb);
    if (!sheet || sheet->CueIndexById(id) < 0) {
        Kit::Report("E2010040101:Can not find specified cue ID. (Specified ID is '%d'.)", id);
    } else if (!CueExpansion::FindCue(kFindById, sheet, id, nullptr, &player->cue)) {
        Kit::Report("E2010030120:Failed to create cue.");
    } else {
        // Set only once the cue was found, because Start takes dataKind as proof that the cue is
        // usable.
        player->dataKind = kPlayerCueId;
        player->acb = acb;
        player->cueId = id;
    }
    criAtomEx_Unlock();
}

CriAtomExPlaybackId criAtomExPlayer_Start(CriAtomExPlayerHn player)
{
    criAtomEx_Lock();
    const CriAtomExPlaybackId id = Start(player, false);
    criAtomEx_Unlock();
    return id;
}

// The playback waits in its paused state until ExPlayback_Resume or a player-wide resume clears
// the prepared bit.
CriAtomExPlaybackId criAtomExPlayer_Prepare(CriAtomExPlayerHn player)
{
    criAtomEx_Lock();
    const CriAtomExPlaybackId id = Start(player, true);
    criAtomEx_Unlock();
    return id;
}

void criAtomExPlayer_Stop(CriAtomExPlayerHn player)
{
    MonitorLogApi(kMonitorPlayer, kApiExPlayerStop, "%p", static_cast<void*>(player));
    if (!player) {
        Kit::ReportReason("E2010021537", -2);
        return;
    }
    criAtomEx_Lock();
    // Marked before any stop is issued, and on both paths below.
    for (ExPlaybackInfo* p = player->playbacks.head; p; p = p->playerNext)
        p->ended = true;
    // An installed stop hook takes over the stop: the sounds are left running and only pending
    // slots are dropped. Without a hook, the sound player and then each root playback are stopped.
    if (player->stopHook) {
        player->stopHook(player, player->stopUser);
        player->soundPlayer.ClearSlots();
    } else {
        SoundPlayer_Stop(player->soundPlayer);
        for (ExPlaybackInfo* p = player->playbacks.head; p; p = p->playerNext)
            ExPlaybackInfos::Stop(p, false);
    }
    // With started cleared, UpdatePlayer ends in stop rather than playback end once the list is
    // empty.
    player->started = false;
    // Nothing is left to fade out after a natural end, so the status changes at once. From prep or
    // playing it changes in a later update pass.
    if (player->status == CRIATOMEXPLAYER_STATUS_PLAYEND) {
        player->status = CRIATOMEXPLAYER_STATUS_STOP;
        player->lastTime = 0;
    }
    criAtomEx_Unlock();
}

void criAtomExPlayer_StopWithoutReleaseTime(CriAtomExPlayerHn player)
{
    MonitorLogApi(kMonitorPlayer, kApiExPlayerStopWithoutReleaseTime, "%p", static_cast<void*>(player));
    if (!player) {
        Kit::ReportReason("E2010021538", -2);
        return;
    }
    criAtomEx_Lock();
    StopNow(player);
    criAtomEx_Unlock();
}

void criAtomExPlayer_Pause(CriAtomExPlayerHn player, bool on)
{
    MonitorLogApi(kMonitorPlayer, on ? kApiExPlayerPause : kApiExPlayerResume, "%p", static_cast<void*>(player));
    if (!player) {
        Kit::ReportReason("E2010042120", -2);
        return;
    }
    criAtomEx_Lock();
    // Remembered on the player as well, because Start gives new playbacks the paused bit from it.
    player->paused = on;
    for (ExPlaybackInfo* p = player->playbacks.head; p; p = p->playerNext) {
        if (on) {
            SetPauseBits(p, kPausePaused, true);
            continue;
        }
        // Resuming a prepared playback counts it in its categories.
        if (p->pauseBits & kPausePrepared)
            ExPlaybackInfos::CategoryChange(p, p->flags | kPlaybackPreview, p->flags & ~kPlaybackPreview);
        // Clears every reason at once, the prepared one included, so resuming the player also sets
        // prepared playbacks going. It must follow the category change, whose test reads the
        // prepared bit.
        SetPauseBits(p, 0xFFFFFFFFu, false);
    }
    criAtomEx_Unlock();
}

bool criAtomExPlayer_IsPaused(CriAtomExPlayerHn player) { return player && player->paused; }

void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn player)
{
    if (!player) {
        Kit::ReportReason("E2010022750", -2);
        return;
    }
    criAtomEx_Lock();
    for (ExPlaybackInfo* p = player->playbacks.head; p; p = p->playerNext)
        ExPlaybackInfos::UpdateParameters(p);
    criAtomEx_Unlock();
}

CriAtomExPlaybackId criAtomExPlayer_GetLastPlaybackId(CriAtomExPlayerHn player)
{
    return player && player->lastPlaybackId >= 0 ? static_cast<CriAtomExPlaybackId>(player->lastPlaybackId)
                                                 : kCriAtomExInvalidPlaybackId;
}

// The cached position: -1 after a start that failed, 0 right after one that worked, then refreshed
// by update passes if the config asked for that.
std::int64_t criAtomExPlayer_GetTime(CriAtomExPlayerHn player) { return player ? player->lastTime : -1; }

void criAtomExPlayer_SetStartTime(CriAtomExPlayerHn player, std::int64_t ms)
{
    if (!player) {
        Kit::ReportReason("E2010021550", -2);
        return;
    }
    criAtomEx_Lock();
    // A negative time becomes 0 for the cue's own start position, while the sound player receives
    // the value as given.
    player->startTimeMs = ms > 0 ? ms : 0;
    player->soundPlayer.SetStartTime(ms);
    criAtomEx_Unlock();
}

// Stored as given; the 0..1 limit applies only in the setters that call Clamp01.
void criAtomExPlayer_SetVolume(CriAtomExPlayerHn player, float volume)
{
    Setter(player, "E2010022322", [&](ParameterSet& s) { s.SetFloat(kParamVolume, volume); });
}
void criAtomExPlayer_SetParameter3(CriAtomExPlayerHn player, float cents)
{
    Setter(player, "E2010022305", [&](ParameterSet& s) { s.SetFloat(3, cents); });
}
void criAtomExPlayer_SetParameter4(CriAtomExPlayerHn player, float degrees)
{
    Setter(player, "E2010031210", [&](ParameterSet& s) { s.SetFloat(4, degrees); });
}
void criAtomExPlayer_SetParameter5(CriAtomExPlayerHn player, float distance)
{
    Setter(player, "E2010031211", [&](ParameterSet& s) { s.SetFloat(5, distance); });
}
void criAtomExPlayer_SetParameter6(CriAtomExPlayerHn player, float volume)
{
    Setter(player, "E2010031212", [&](ParameterSet& s) { s.SetFloat(6, volume); });
}

void criAtomExPlayer_SetParameter12(CriAtomExPlayerHn player, std::int32_t channel, std::int32_t speaker, float value)
{
    if (!player) {
        Kit::ReportReason("E2010030900", -2);
        return;
    }
    // An 8-column table starting at id 12: channel 1, speaker 3 gives 23, and channel 7, speaker 7
    // gives 75, the last one allowed. Channel 8 would reach 76, which belongs to the pair setter
    // below.
    const std::int32_t id = 12 + channel * 8 + speaker;
    if (channel < 0 || speaker < 0 || speaker > 7 || id > 75) {
        Kit::ReportReason("E2010030900", -2);
        return;
    }
    Setter(player, "E2010030900", [&](ParameterSet& s) { s.SetFloat(static_cast<std::uint16_t>(id), value); });
}

void criAtomExPlayer_SetParameterPair76(CriAtomExPlayerHn player, float low, float high)
{
    // Both bounds are written under one lock, so a reader holding the lock never sees a new low
    // with an old high.
    Setter(player, "E2010031101", [&](ParameterSet& s) {
        s.SetFloat(76, Clamp01(low));
        s.SetFloat(77, Clamp01(high));
    });
}

void criAtomExPlayer_SetParameter94(CriAtomExPlayerHn player, std::int32_t n, float value)
{
    if (!player) {
        Kit::ReportReason("E2010031811", -2);
        return;
    }
    if (n < 0) {
        Kit::ReportReason("E2010031812", -2);
        return;
    }
    // Added in 64 bits so that a huge n cannot wrap round and pass. Valid n is 0 to 7; 8 would
    // give 102, the first id of the next setter.
    if (94 + std::int64_t(n) > 101) {
        Kit::ReportReason("E2010031813", -2);
        return;
    }
    Setter(player, "E2010031811", [&](ParameterSet& s) { s.SetFloat(static_cast<std::uint16_t>(94 + n), value); });
}

void criAtomExPlayer_SetParameter102(CriAtomExPlayerHn player, std::int32_t n, float value)
{
    if (!player) {
        Kit::ReportReason("E2011071500", -2);
        return;
    }
    if (n < 0) {
        Kit::ReportReason("E2011071501", -2);
        return;
    }
    // Same scheme, 8 slots from 102: n = 7 gives 109 and n = 8 is refused.
    if (102 + std::int64_t(n) > 109) {
        Kit::ReportReason("E2011071502", -2);
        return;
    }
    Setter(player, "E2011071500", [&](ParameterSet& s) { s.SetFloat(static_cast<std::uint16_t>(102 + n), value); });
}

void criAtomExPlayer_SetAisacControlByName(CriAtomExPlayerHn player, const char* name, float value)
{
    if (!player) {
        Kit::ReportReason("E2010032555", -2);
        return;
    }
    if (!name) {
        Kit::ReportReason("E2010032511", -2);
        return;
    }
    criAtomEx_Lock();
    // The name resolves to an index that is added to kParamFirstControl, so index 5 lands five ids
    // above it. 0xFFFF means no such control, and the set is then left unchanged.
    const std::uint16_t control = AcfGetAisacControlId(name);
    if (control == 0xFFFF)
        Kit::Report("E2010032512:Specified AISAC control name '%s' is not found.", name);
    else
        player->set->SetFloat(static_cast<std::uint16_t>(kParamFirstControl + control), Clamp01(value));
    criAtomEx_Unlock();
}

void criAtomExPlayer_SetSelectorLabel(CriAtomExPlayerHn player, const char* selector, const char* label)
{
    if (!player || !selector || !label) {
        Kit::ReportReason("E2013080940", -2);
        return;
    }
    criAtomEx_Lock();
    std::uint16_t s = 0xFFFF, l = 0xFFFF;
    AcfGetSelectorLabelIndexes(selector, label, &s, &l);
    // An unknown selector is ignored without a report. Selector index 2 uses parameter 4002, and
    // the label's index is stored there as a float.
    if (s != 0xFFFF)
        player->set->SetFloat(static_cast<std::uint16_t>(4000 + s), static_cast<float>(l));
    criAtomEx_Unlock();
}

void criAtomExPlayback_Stop(CriAtomExPlaybackId id)
{
    MonitorLogApi(kMonitorPlayer, kApiExPlaybackStop, "%u", id);
    criAtomEx_Lock();
    if (ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id)))
        ExPlaybackInfos::Stop(p, false);
    criAtomEx_Unlock();
}

void criAtomExPlayback_StopWithoutReleaseTime(CriAtomExPlaybackId id)
{
    MonitorLogApi(kMonitorPlayer, kApiExPlaybackStopWithoutReleaseTime, "%u", id);
    criAtomEx_Lock();
    ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    if (p) {
        // Sounds are freed while the tree can still be walked; its records go afterwards.
        ReleaseTree(p);
        ExPlaybackInfo* root = p;
        // Only roots are on a player's list. A root has to be unlinked through FreeRoot, while a
        // child is freed directly.
        while (root->parent)
            root = root->parent;
        if (root == p && p->player)
            FreeRoot(p->player, p);
        else
            ExPlaybackInfos::Free(p);
    }
    criAtomEx_Unlock();
}

int criAtomExPlayback_GetStatus(CriAtomExPlaybackId id)
{
    criAtomEx_Lock();
    // An id that no longer resolves counts as removed, so callers may keep polling after the
    // playback is gone.
    const ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    const int status = p ? StatusOf(p) : CRIATOMEXPLAYBACK_STATUS_REMOVED;
    criAtomEx_Unlock();
    return status;
}

std::int64_t criAtomExPlayback_GetTime(CriAtomExPlaybackId id)
{
    criAtomEx_Lock();
    const ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    std::int64_t t = -1;
    // The first sound's position is preferred. A sequence that runs with no timed sound falls back
    // to its own clock, and -1 is left when neither has a time.
    if (p && p->sounds.head && p->soundPlayer)
        t = p->soundPlayer->GetPlaybackTime(p->sounds.head->soundId);
    if (p && t < 0 && p->sequence && Sequencer::Running(p->sequence))
        t = p->timeMs;
    criAtomEx_Unlock();
    return t;
}

bool criAtomExPlayback_GetNumPlayedSamples(CriAtomExPlaybackId id, std::int64_t* samples, std::int32_t* rate)
{
    std::int64_t s = -1;
    int r = -1;
    criAtomEx_Lock();
    const ExPlaybackInfo* p = ExPlaybackInfos::Find(static_cast<std::int32_t>(id));
    // Follows playback, first sound, first element and voice down to the decoder; any missing link
    // gives a null result. The cast needs the list node to lie at the start of SoundElement.
    const ComplexInfo* c = p && p->sounds.head && p->soundPlayer ? p->soundPlayer->Playback(p->sounds.head->soundId)
                                                                 : nullptr;
    const auto* e = c && c->elements.head ? reinterpret_cast<const SoundElement*>(c->elements.head) : nullptr;
    const AtomPlayer* atom = e && e->voice ? e->voice->Player() : nullptr;
    if (atom)
        atom->GetNumPlayedSamples(&s, &r);
    criAtomEx_Unlock();
    if (samples)
        *samples = atom ? s : -1;
    if (rate)
        *rate = atom ? r : -1;
    // True means a decoder was found. Otherwise both outputs, where given, have been set to -1.
    return atom != nullptr;
}

bool ExPlayer_Initialize()
{
    // A second call changes nothing and returns false, so players already registered are not lost.
    if (gPlayers.ready)
        return false;
    gPlayers = cPlayers{};
    gPlayers.ready = true;
    CueExpansion::SetWaveCallback(WaveCallback);
    CategoryPlaybackHooks hooks;
    hooks.priority = CategoryPriority;
    hooks.stopForLimit = CategoryStop;
    criAtomExCategory_SetPlaybackHooks(hooks);
    return true;
}

void ExPlayer_Finalize()
{
    if (!gPlayers.ready)
        return;
    criAtomEx_Lock();
    // DestroyNow unlinks the player it is given, which is what ends this loop. The callbacks are
    // removed only after the last player is gone.
    while (CriAtomExPlayerObj* p = gPlayers.list.head)
        DestroyNow(p);
    criAtomExCategory_SetPlaybackHooks(CategoryPlaybackHooks{});
    CueExpansion::SetWaveCallback(nullptr);
    gPlayers.ready = false;
    criAtomEx_Unlock();
}

std::int32_t ExPlayer_Count() { return gPlayers.list.count; }
CriAtomExPlayerHn ExPlayer_First() { return gPlayers.list.head; }

void ExPlayer_UpdateAll()
{
    criAtomEx_Lock();
    // UpdatePlayer never unlinks a player, so following next after the call is valid.
    for (CriAtomExPlayerObj* p = gPlayers.list.head; p; p = p->next)
        UpdatePlayer(p);
    criAtomEx_Unlock();
}

// Inputs: the cue sheet going. State: every player. Output: root playbacks
// whose tree reads the sheet are released, playbacks of other trees lose
// its cue-limit node, players bound to it lose their data.
void ExPlayer_ReleaseCueSheet(CriAtomExAcbHn acb)
{
    CriAtomTblCsb* sheet = criAtomExAcb_GetWritableTables(acb);
    if (!sheet)
        return;
    criAtomEx_Lock();
    for (CriAtomExPlayerObj* player = gPlayers.list.head; player; player = player->next) {
        // Bounded by the starting count, because playbacks that stay are pushed back onto the list
        // being drained.
        for (std::int32_t n = player->playbacks.count; n > 0; --n) {
            ExPlaybackInfo* p = player->playbacks.PopFront();
            if (!p)
                break;
            if (TreeUsesSheet(p, sheet)) {
                ReleaseTree(p);
                ExPlaybackInfos::Free(p);
            } else {
                player->playbacks.PushBack(p);
            }
        }
        // Checked after the playbacks, for players bound to the sheet that may have nothing
        // playing.
        if (player->acb == acb || player->cue.sheet == sheet)
            ClearData(player);
    }
    // Ends only because releasing a slot detaches it from the sheet. What remains here are limit
    // nodes of playbacks whose trees were not released above.
    while (CriListNode* n = sheet->Attached(0).head)
        CueExpansion::ReleaseCueSlot(reinterpret_cast<ExPlaybackInfo*>(n));
    criAtomEx_Unlock();
}

bool ExPlayer_HasFreeVoice()
{
    // A start needs both a free playback record and a voice below the configured maximum.
    return ExPlaybackInfos::FreeInfos() > 0 && SoundVoice::InUseCount() < criAtomEx_GetConfig().max_virtual_voices;
}

std::int32_t ExPlayer_Random(CriAtomExPlayerHn player, std::int32_t min, std::int32_t max)
{
    if (max < min)
        return min;
    if (!player || !player->rngIf || !player->rngIf->generate)
        return criAtomEx_Random(min, max);
    // The second generator serves the manager pass and the first serves calls from outside, so
    // neither disturbs the other's sequence.
    void* rng = player->rng[Kit::InManagerPass() ? 1 : 0];
    return rng ? player->rngIf->generate(rng, min, max) : min;
}

void ExPlayback_Resume(std::int32_t id)
{
    // Clears the prepared reason only; a playback that is also paused stays silent until the pause
    // is lifted. No lock is taken here.
    if (ExPlaybackInfo* p = ExPlaybackInfos::Find(id))
        SetPauseBits(p, kPausePrepared, false);
}

void ExPlayback_StopForLimit(ExPlaybackInfo* info)
{
    if (!info)
        return;
    // Same steps as CategoryStop, but the category nodes are given back here too, since no
    // category is taking this one back itself.
    ExPlaybackInfos::Stop(info, false);
    ExPlaybackInfos::MarkEnded(info);
    ExPlaybackInfos::ReleaseCategories(info);
}
