/*
 * Turns a player's list of slot infos into playbacks and drives them step by step.
 * SoundPlayer_Start takes a complex info from its pool, copies the player's parameters into it and
 * allocates one element per slot; the playback then waits in playbacks_ until ExecuteAll, called
 * once per server step, runs Advance on it. Advance moves the playback through its states, keeps
 * its clock and drops finished elements, and Execute releases the playback when none are left.
 * Stops just set flags that later steps act on, apart from the calls that free at once. Slot infos
 * and complex infos come from two fixed pools shared by the players, which can be finalised when
 * every entry is back.
 */
#include "cue/SoundPlayer.h"

#include "cue/CriAtomEx.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueParameterPool.h"
#include "cue/CueWork.h"
#include "cue/ParameterSet.h"
#include "platform/kit/Kit.h"

#include <memory>
#include <new>

// An intrusive list through next_, newest player first. It holds pointers to the callers' records,
// so a record must stay at its address from Create to Destroy.
struct cPlayers {
    SoundPlayer* head = nullptr;
    std::int32_t count = 0;
};

namespace {

cPlayers gPlayers;

// The arrays lie in the callers' work memory, which must outlive the pool. An entry is either on
// its free list or held by a player, so comparing the free count with the total tells whether
// anything is still out.
struct cPools {
    bool slotsReady = false, complexesReady = false;
    SlotInfo* slots = nullptr;
    std::int32_t slotCount = 0;
    CriList freeSlots;
    ComplexInfo* complexes = nullptr;
    std::int32_t complexCount = 0;
    CriList freeComplexes;
};
cPools gPools;

constexpr std::uint32_t kAllGroups = 0xFFFFFFFFu;
constexpr std::uint32_t kGroupStart = 0x800;
constexpr std::uint16_t kParamOffsetMs = 110, kParamTimeLimit = 111;

std::size_t SetSize(std::int32_t categories)
{
    return CueWorkRound(ParameterSet::WorkSize(kPooledSetEntries, kPooledSetAisacs, categories));
}

// Fits the library's generator to the callback that Allocate expects; the object argument has no
// use here, and the start passes null for it.
std::int32_t Random(void*, std::int32_t min, std::int32_t max) { return criAtomEx_Random(min, max); }

// The request each state sends its elements.
int RequestOf(int state) { return state >= kComplexPlaying ? kVoiceUpdate : state; }

// Walks the list from its head, so the cost grows with the index. The cast needs link to be the
// first member of SlotInfo, as the other node casts here need it of their types.
SlotInfo* SlotAt(const CriList& list, std::int32_t index)
{
    if (index < 0 || index >= list.count)
        return nullptr;
    CriListNode* n = list.head;
    for (std::int32_t i = 0; i < index && n; ++i)
        n = n->next;
    return reinterpret_cast<SlotInfo*>(n);
}

SoundElement* ElementOf(CriListNode* n) { return reinterpret_cast<SoundElement*>(n); }

} // namespace

std::int64_t ComplexInfo::ElapsedMs() const
{
    // A current time at or before start counts as 0, where the unsigned subtraction would wrap to
    // a huge span. With start 1000000, current 3500999, 400 ms accumulated and an offset of 100,
    // the result is 2500 + 400 + 100 = 3000 ms.
    const std::uint64_t span = current > start ? current - start : 0;
    return static_cast<std::int64_t>(span / 1000) + accumulatedMs + startOffsetMs;
}

std::size_t SlotInfo_PoolWorkSize(std::int32_t count)
{
    return count < 0 ? 0 : CueWorkRound(sizeof(SlotInfo) * std::size_t(count)) + kCueWorkAlignment;
}

bool SlotInfo_InitializePool(std::int32_t count, void* work, std::size_t size)
{
    const std::size_t need = SlotInfo_PoolWorkSize(count);
    void* at = work;
    std::size_t space = size;
    // The count test has to come before the align call: a negative count makes need 0, and need -
    // kCueWorkAlignment would then wrap.
    if (gPools.slotsReady || count < 0 || !work || size < need ||
        !std::align(kCueWorkAlignment, need - kCueWorkAlignment, at, space))
        return false;
    gPools.slots = static_cast<SlotInfo*>(at);
    gPools.freeSlots = CriList{};
    for (std::int32_t i = 0; i < count; ++i)
        CriList_PushBack(&gPools.freeSlots, &(new (&gPools.slots[i]) SlotInfo())->link);
    gPools.slotCount = count;
    gPools.slotsReady = true;
    return true;
}

bool SlotInfo_FinalizePool()
{
    if (!gPools.slotsReady)
        return true;
    // Slots listed in a player count as out even when nothing plays, so players must clear them or
    // be destroyed first.
    if (gPools.freeSlots.count != gPools.slotCount) {
        Kit::Report("E2010031602:Remove all players before finalizing library.");
        return false;
    }
    gPools.slots = nullptr;
    gPools.slotCount = 0;
    gPools.freeSlots = CriList{};
    gPools.slotsReady = false;
    return true;
}

std::size_t ComplexInfo::PoolWorkSize(std::int32_t count, std::int32_t categories)
{
    if (count < 0 || categories < 0)
        return 0;
    // The complex infos come first, rounded up, then one set per entry, then the slack for
    // aligning the block.
    return CueWorkRound(sizeof(ComplexInfo) * std::size_t(count)) + SetSize(categories) * std::size_t(count) +
           kCueWorkAlignment;
}

bool ComplexInfo::InitializePool(std::int32_t count, std::int32_t categories, void* work, std::size_t size)
{
    const std::size_t need = PoolWorkSize(count, categories);
    void* at = work;
    std::size_t space = size;
    if (gPools.complexesReady || count < 0 || categories < 0 || !work || size < need ||
        !std::align(kCueWorkAlignment, need - kCueWorkAlignment, at, space))
        return false;
    auto* base = static_cast<std::uint8_t*>(at);
    gPools.complexes = reinterpret_cast<ComplexInfo*>(base);
    gPools.freeComplexes = CriList{};
    std::uint8_t* sets = base + CueWorkRound(sizeof(ComplexInfo) * std::size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        ComplexInfo* c = new (&gPools.complexes[i]) ComplexInfo();
        // Each set is built once here and stays with its entry; starts and releases empty and
        // refill it but never replace it.
        c->set = ParameterSet::Construct(kPooledSetEntries, kPooledSetAisacs, categories, sets + i * SetSize(categories),
                                         SetSize(categories));
        CriList_PushBack(&gPools.freeComplexes, &c->link);
    }
    gPools.complexCount = count;
    gPools.complexesReady = true;
    return true;
}

bool ComplexInfo::FinalizePool()
{
    if (!gPools.complexesReady)
        return true;
    // Checked before anything is torn down, so a refused call can be repeated after the players
    // are gone.
    if (gPools.freeComplexes.count != gPools.complexCount) {
        Kit::Report("E2010031603:Remove all players before finalizing library.");
        return false;
    }
    for (std::int32_t i = 0; i < gPools.complexCount; ++i)
        if (gPools.complexes[i].set)
            gPools.complexes[i].set->Destroy();
    gPools.complexes = nullptr;
    gPools.complexCount = 0;
    gPools.freeComplexes = CriList{};
    gPools.complexesReady = false;
    return true;
}

ComplexInfo* ComplexInfo_FromId(std::int32_t id)
{
    const std::int32_t index = id >> 16;
    // Even serials belong to free entries, so an even id is refused at once. Id 196613 splits into
    // index 3 and serial 5.
    if (id < 0 || !(id & 1) || index >= gPools.complexCount)
        return nullptr;
    ComplexInfo* c = &gPools.complexes[index];
    // An id kept after its playback ended fails here: the release moved serial 5 to 6, and the
    // next start makes it 7.
    return c->serial == static_cast<std::uint16_t>(id & 0xFFFF) ? c : nullptr;
}

std::int32_t ComplexInfo_Id(const ComplexInfo* c)
{
    // Range check only; a free entry would give an even id, which ComplexInfo_FromId turns down.
    if (!c || c < gPools.complexes || c >= gPools.complexes + gPools.complexCount)
        return -1;
    return static_cast<std::int32_t>(((c - gPools.complexes) << 16) | c->serial);
}

std::int32_t ComplexInfo_FreeCount() { return gPools.freeComplexes.count; }
std::int32_t SlotInfo_FreeCount() { return gPools.freeSlots.count; }

// The record is reset as a whole, next_ included, so it must not be in the player list already.
void SoundPlayer::Create(std::uint32_t option, SoundPlayer* record)
{
    if (!record)
        return;
    *record = SoundPlayer();
    record->option_ = option;
    record->next_ = gPlayers.head;
    gPlayers.head = record;
    record->linked_ = true;
    ++gPlayers.count;
}

void SoundPlayer::Destroy()
{
    // The flag lets a second Destroy skip the unlinking and keeps the count right.
    if (linked_) {
        for (SoundPlayer** at = &gPlayers.head; *at; at = &(*at)->next_)
            if (*at == this) {
                *at = next_;
                break;
            }
        linked_ = false;
        next_ = nullptr;
        --gPlayers.count;
    }
    // Playbacks and slots go back to their pools here. The set given through SetParameters is left
    // alone and stays with whoever supplied it.
    SoundPlayer_StopWithoutRelease(*this);
    ClearSlots();
}

void SoundPlayer::DestroyAll()
{
    // Destroy unlinks the head each time, which is what ends this loop.
    while (gPlayers.head)
        gPlayers.head->Destroy();
}

std::int32_t SoundPlayer::Count() { return gPlayers.count; }

SlotInfo* SoundPlayer::AddSlot()
{
    CriListNode* n = gPools.freeSlots.head;
    if (!n) {
        Kit::Report("W2009120702:Can not allocate slot_info. (Increase max_virtual_voices of CriAtomExConfig.)");
        return nullptr;
    }
    // Take the node off the free list before the reset below, which wipes its link too.
    CriList_Remove(&gPools.freeSlots, n);
    auto* s = reinterpret_cast<SlotInfo*>(n);
    *s = SlotInfo();
    CriList_PushBack(&slots_, &s->link);
    return s;
}

std::int32_t SoundPlayer::AddWave(CriAtomAwbHn bank, std::uint32_t waveId)
{
    SlotInfo* s = AddSlot();
    if (!s)
        return -1;
    s->source = {kSourceWave, bank, waveId};
    const bool memory = criAtomAwb_GetType(bank) == CRIATOMAWB_TYPE_ONMEMORY;
    // Bit 30 of spec is clear for a bank held in memory and set for any other type.
    s->spec = (s->spec & ~(1u << 30)) | (memory ? 0u : 1u << 30);
    // New slots go to the end, so the last index is the new slot's, and indices stay valid until
    // ClearSlots.
    return slots_.count - 1;
}

std::int32_t SoundPlayer::AddData(const void* data, std::size_t size)
{
    SlotInfo* s = AddSlot();
    if (!s)
        return -1;
    s->source = {kSourceData, data, size};
    return slots_.count - 1;
}

SlotInfo* SoundPlayer::GetSlot(std::int32_t index) const { return SlotAt(slots_, index); }

void SoundPlayer::SetSlotFormat(std::int32_t index, std::uint32_t format)
{
    if (SlotInfo* s = GetSlot(index))
        s->format = format;
}
// The packed spec holds the rate in bits 0 to 19, the renderer in bits 20 to 23, the channels in
// bits 24 to 29 and the bank flag in bit 30. Rate 48000, renderer 1 and 2 channels give
// 0x0210BB80. Each setter clears its own field first and cuts a larger value to the field's width,
// so 65 channels would be stored as 1.
void SoundPlayer::SetSlotChannels(std::int32_t index, int channels)
{
    if (SlotInfo* s = GetSlot(index))
        s->spec = (s->spec & ~(0x3Fu << 24)) | (std::uint32_t(channels) & 0x3F) << 24;
}
void SoundPlayer::SetSlotSamplingRate(std::int32_t index, int rate)
{
    if (SlotInfo* s = GetSlot(index))
        s->spec = (s->spec & ~0xFFFFFu) | (std::uint32_t(rate) & 0xFFFFF);
}
void SoundPlayer::SetSlotRenderer(std::int32_t index, int renderer)
{
    if (SlotInfo* s = GetSlot(index))
        s->spec = (s->spec & ~(0xFu << 20)) | (std::uint32_t(renderer) & 0xF) << 20;
}
void SoundPlayer::SetSlotGroup(std::int32_t index, std::int32_t group)
{
    if (SlotInfo* s = GetSlot(index))
        s->group = group;
}
void SoundPlayer::SetSlotVoiceControlMethod(std::int32_t index, int method)
{
    if (SlotInfo* s = GetSlot(index))
        s->controlMethod = static_cast<std::uint8_t>(method);
}
void SoundPlayer::SetSlotTag(std::int32_t index, std::uint8_t tag)
{
    if (SlotInfo* s = GetSlot(index))
        s->tag = tag;
}
// The set changes hands whether or not the index is good, so the caller must not free it
// afterwards.
void SoundPlayer::SetSlotParameters(std::int32_t index, ParameterSet* set)
{
    if (SlotInfo* s = GetSlot(index))
        s->parameters = set;
    else
        CueParameterPool::FreeParameter(set);
}

// A start leaves the slots listed; they return to the pool only here, together with the parameter
// sets they carry.
void SoundPlayer::ClearSlots()
{
    while (CriListNode* n = slots_.head) {
        CriList_Remove(&slots_, n);
        auto* s = reinterpret_cast<SlotInfo*>(n);
        CueParameterPool::FreeParameter(s->parameters);
        s->parameters = nullptr;
        CriList_PushBack(&gPools.freeSlots, n);
    }
}

std::int32_t SoundPlayer::Start() { return SoundPlayer_Start(*this, defaultPause_); }

// Begins paused whatever the default pause says; SoundPlayer_PausePlayback with false lets it run.
std::int32_t SoundPlayer::Prepare() { return SoundPlayer_Start(*this, true); }

std::int32_t SoundPlayer_Start(SoundPlayer& player, bool pause)
{
    // Set before any early return, so a start that yields nothing reads as kSoundPlayEnd in
    // GetStatus and not as kSoundStop.
    player.started_ = true;
    if (player.slots_.count == 0)
        return -1;
    CriListNode* n = gPools.freeComplexes.head;
    if (!n) {
        Kit::Report("W2009120701:Can not allocate complex info. (Increase max_virtual_voices of CriAtomExConfig.)");
        return -1;
    }
    CriList_Remove(&gPools.freeComplexes, n);
    auto* c = reinterpret_cast<ComplexInfo*>(n);
    // The set pointer and the serial must survive the reset of the entry. The even serial of a
    // free entry becomes odd here, for example 4 to 5.
    ParameterSet* set = c->set;
    const std::uint16_t serial = static_cast<std::uint16_t>(c->serial + 1);
    *c = ComplexInfo();
    c->set = set;
    c->serial = serial;
    c->owner = &player;
    MonitorLogApi(kMonitorHandle, kApiSoundPlayerStart, "%p, %s", static_cast<void*>(&player),
                  pause ? "TRUE" : "FALSE");
    if (player.set_) {
        // The group bit spares both lookups when the set has nothing in that group. A limit that
        // is absent leaves timeLimitMs at -1, meaning no limit; a limit found is widened from
        // unsigned, so it can't turn negative.
        if (player.set_->GroupMask() & kGroupStart) {
            std::uint32_t offset = 0, limit = 0;
            if (player.set_->GetUnsigned(kParamOffsetMs, &offset))
                c->startOffsetMs = offset;
            if (player.set_->GetUnsigned(kParamTimeLimit, &limit))
                c->timeLimitMs = limit;
        }
        player.set_->MarkChanged(kAllGroups);
        c->set->CopyAll(*player.set_);
        // From here the player's set records only what changes after this start, which is what
        // UpdatePlayback sends to this playback.
        player.set_->ClearChanged();
    }
    std::int32_t number = 0;
    for (CriListNode* at = player.slots_.head; at; at = at->next, ++number) {
        const auto& slot = *reinterpret_cast<const SlotInfo*>(at);
        // The playback's set becomes the outer link of each element's set, so it must stay in
        // place until the elements are freed.
        SoundElement* e = SoundElementPool::Allocate(player.context_, slot, c->set, Random, nullptr, player.option_);
        // The number still goes up for a slot that got no element. If the second of three slots
        // fails, the elements are numbered 0 and 2, matching the slot indices.
        if (!e)
            continue;
        e->number = number;
        e->tag = slot.tag;
        CriList_PushBack(&c->elements, &e->link);
        MonitorLogApi(kMonitorHandle, kApiSoundPlayerAllocateElement, "%p, %d, %d", static_cast<void*>(&player),
                      SoundElementPool::Id(e), e->voice ? e->voice->Handle() : -1);
    }
    // The complex info is not in playbacks_ yet, so it can be released without unlinking.
    if (c->elements.count == 0) {
        player.Release(c);
        return -1;
    }
    c->pause = pause;
    // Nothing is requested from the voices here; the next Execute begins with the waiting state.
    c->state = kComplexWaiting;
    CriList_PushBack(&player.playbacks_, &c->link);
    player.lastUpdated_ = ComplexInfo_Id(c);
    return player.lastUpdated_;
}

// The caller must have taken the playback off playbacks_, because its link is overwritten here.
// Elements are freed first, as their sets have this playback's set as outer link.
void SoundPlayer::Release(ComplexInfo* c)
{
    while (CriListNode* n = c->elements.head) {
        CriList_Remove(&c->elements, n);
        SoundElementPool::Free(ElementOf(n));
    }
    c->set->ReleaseModulations();
    c->set->Reset();
    // Back to even, which makes every id given out for this use invalid.
    ++c->serial;
    c->state = kComplexFree;
    c->owner = nullptr;
    c->link = CriListNode{};
    CriList_PushBack(&gPools.freeComplexes, &c->link);
}

ComplexInfo* SoundPlayer::Playback(std::int32_t id) const
{
    ComplexInfo* c = ComplexInfo_FromId(id);
    // The owner test keeps a player from reaching another player's playback through its id.
    return c && c->owner == this && c->state != kComplexFree ? c : nullptr;
}

void SoundPlayer_Stop(SoundPlayer& player)
{
    // Only marks the elements; their voices end over the coming steps, and the playbacks stay
    // listed until then.
    for (CriListNode* p = player.playbacks_.head; p; p = p->next)
        for (CriListNode* e = reinterpret_cast<ComplexInfo*>(p)->elements.head; e; e = e->next)
            ElementOf(e)->stopping = true;
    // Once the last playback is gone the status becomes kSoundStop, not kSoundPlayEnd.
    player.started_ = false;
    player.error_ = false;
}

void SoundPlayer_StopWithoutRelease(SoundPlayer& player)
{
    while (CriListNode* n = player.playbacks_.head) {
        // Unlinking comes before Release, which clears the link and puts the node on the free
        // list.
        CriList_Remove(&player.playbacks_, n);
        player.Release(reinterpret_cast<ComplexInfo*>(n));
    }
    player.started_ = false;
    player.error_ = false;
}

void SoundPlayer::StopPlayback(std::int32_t id)
{
    // started_ stays as it is, so after this stop the player ends in kSoundPlayEnd.
    if (ComplexInfo* c = Playback(id))
        for (CriListNode* e = c->elements.head; e; e = e->next)
            ElementOf(e)->stopping = true;
}

bool SoundPlayer::FreePlayback(std::int32_t id)
{
    ComplexInfo* c = Playback(id);
    if (!c)
        return false;
    CriList_Remove(&playbacks_, &c->link);
    Release(c);
    return true;
}

void SoundPlayer_PausePlayback(SoundPlayer& player, std::int32_t id, bool on)
{
    // Stores the wish only; the clock and the voices take it up in the next Advance.
    if (ComplexInfo* c = player.Playback(id))
        c->pause = on;
}

int SoundPlayer::GetStatus() const
{
    // An error hides every other status until a stop or ClearError resets it.
    if (error_)
        return kSoundError;
    if (playbacks_.count == 0)
        return started_ ? kSoundPlayEnd : kSoundStop;
    // One playback still in preparation is enough: a player with one sound playing and another
    // just started reports preparing.
    for (CriListNode* p = playbacks_.head; p; p = p->next)
        if (reinterpret_cast<ComplexInfo*>(p)->state < kComplexPlaying)
            return kSoundPreparing;
    return kSoundPlaying;
}

int SoundPlayer::GetPlaybackStatus(std::int32_t id) const
{
    const ComplexInfo* c = Playback(id);
    // An ended playback can't be told from an id that never existed, so the player's started_
    // decides.
    if (!c)
        return started_ ? kSoundPlayEnd : kSoundStop;
    switch (c->state) {
    case kComplexFree: return kSoundStop;
    case kComplexWaiting: case kComplexPreparing: case kComplexStarting: return kSoundPreparing;
    case kComplexPlaying: return kSoundPlaying;
    case 5: return kSoundPlayEnd;
    default: return kSoundError;
    }
}

std::int64_t SoundPlayer::GetPlaybackTime(std::int32_t id) const
{
    const ComplexInfo* c = Playback(id);
    // The time is that of the last step, not of the call. During a pause it stands still, and
    // before playing it is -1.
    return c && c->state == kComplexPlaying ? c->ElapsedMs() : -1;
}

void SoundPlayer::UpdatePlayback(std::int32_t id)
{
    ComplexInfo* c = Playback(id);
    if (!c || !set_)
        return;
    // A playback other than the last one updated gets every parameter.
    if (id != lastUpdated_)
        set_->MarkChanged(kAllGroups);
    const std::uint32_t changed = set_->ChangedMask();
    if (changed) {
        c->set->CopyValues(*set_);
        // Marks the same groups in the playback's set, so that its elements see them as changed at
        // their next update.
        c->set->MarkChanged(changed);
    }
    set_->ClearChanged();
    lastUpdated_ = id;
}

bool SoundPlayer::IsElementAlive(std::int32_t id, std::int32_t number) const
{
    if (const ComplexInfo* c = Playback(id))
        for (CriListNode* e = c->elements.head; e; e = e->next)
            if (ElementOf(e)->number == number)
                return ElementOf(e)->voice && ElementOf(e)->voice->IsAlive();
    return false;
}

void SoundPlayer::StopElement(std::int32_t id, std::int32_t number)
{
    if (ComplexInfo* c = Playback(id))
        for (CriListNode* e = c->elements.head; e; e = e->next)
            if (ElementOf(e)->number == number)
                ElementOf(e)->stopping = true;
}

void SoundPlayer::SetElementMute(std::int32_t id, std::int32_t number, std::uint32_t bits, std::uint8_t tag, bool on)
{
    ComplexInfo* c = Playback(id);
    for (CriListNode* n = c ? c->elements.head : nullptr; n; n = n->next) {
        SoundElement* e = ElementOf(n);
        // Both number and tag must match, so a call meant for one tag leaves a slot with another
        // tag alone.
        if (e->number != number || e->tag != tag)
            continue;
        std::uint32_t mask = 0;
        e->set->GetOwnUnsigned(kParamMuteMask, &mask);
        // With mask 5 and bits 3, on gives 7 and off gives 4; bits not named keep their state.
        e->set->SetUnsigned(kParamMuteMask, on ? mask | bits : mask & ~bits);
    }
}

void SoundPlayer::ForEachElement(std::int32_t id, std::uint32_t bits, bool on, const ParameterSet* action)
{
    ComplexInfo* c = Playback(id);
    for (CriListNode* n = c ? c->elements.head : nullptr; n; n = n->next) {
        SoundElement* e = ElementOf(n);
        std::uint32_t mask = 0;
        e->set->GetOwnUnsigned(kParamMuteMask, &mask);
        // With no bits the mask is not written at all, so an element that has none does not gain a
        // zero one.
        if (bits)
            e->set->SetUnsigned(kParamMuteMask, on ? mask | bits : mask & ~bits);
        if (action)
            ParameterSet::MergeInto(*e->set, *action, false);
    }
}

std::int32_t SoundPlayer::ElementVoiceHandle(std::int32_t id, std::int32_t number) const
{
    const ComplexInfo* c = Playback(id);
    for (CriListNode* n = c ? c->elements.head : nullptr; n; n = n->next)
        if (ElementOf(n)->number == number && ElementOf(n)->voice)
            return ElementOf(n)->voice->Handle();
    return -1;
}

void SoundPlayer::SetStartTime(std::int64_t ms)
{
    // 2147483648 is one more than a signed 32-bit value holds, so from there on the time is cut to
    // 2147483647. Smaller values keep their low 32 bits, and -1 stays -1.
    if (ms >= 2147483648LL) {
        Kit::Report("W2010082701:start_time_ms needs to be less than 2147483648.");
        startTime_ = 2147483647;
        return;
    }
    startTime_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

// Inputs: the playback, the library time T and the step's delta D (us).
// State: its state, pause and time fields, its elements. Output: 1 keep,
// 2 the playback ends.
int SoundPlayer::Advance(ComplexInfo& c, std::uint64_t now, std::uint64_t delta)
{
    // A step without elapsed time may only carry a playback forward to the starting state; one
    // that is starting or playing waits for a real step.
    if (delta == 0 && c.state >= kComplexStarting)
        return 1;
    const int highest = delta == 0 ? kComplexStarting : kComplexPlaying;
    if (c.state == kComplexPlaying) {
        if (c.pause) {
            // Banks the time played once, on the step where the pause begins. Start 1000000 and
            // now 3000000 add 2000 ms; later paused steps only move start along, so on resuming
            // the paused time is not counted.
            if (!c.previousPause && now > c.start)
                c.accumulatedMs += static_cast<std::int64_t>((now - c.start) / 1000);
            c.start = now;
        }
        // Follows the pause handling, so that a paused playback has start equal to current and a
        // span of 0.
        c.current = now;
        // The start offset counts towards the limit: offset 500 and limit 2000 leave 1500 ms of
        // sound. The flag is passed on to the elements, which end the sound themselves.
        if (c.timeLimitMs >= 0 && c.ElapsedMs() >= c.timeLimitMs)
            c.timeUp = true;
    }
    if (c.elements.count == 0)
        return 2;
    if (c.state >= kComplexPlaying)
        c.set->Tick(delta);
    // Each pass sends the current state's request to all elements. When all answer 0 the state
    // moves on and the next pass follows in the same step, so ready voices can go from waiting to
    // playing in one step; a single busy element holds the whole playback back, which keeps its
    // sounds together.
    for (;;) {
        const std::int64_t elapsed = c.ElapsedMs();
        const int request = RequestOf(c.state);
        int sum = 0;
        for (CriListNode* n = c.elements.head; n;) {
            // Read before the request, since freeing the element rewrites its link.
            CriListNode* next = n->next;
            bool failed = false;
            const int r = request == 0 ? 0
                                       : SoundElementPool::Operate(ElementOf(n), request, c.timeUp, c.pause, elapsed,
                                                                   &failed);
            // Stays set after the step, even if the element is kept.
            error_ |= failed;
            if (r == kVoiceFinished) {
                CriList_Remove(&c.elements, n);
                SoundElementPool::Free(ElementOf(n));
            } else {
                sum += r;
            }
            n = next;
        }
        if (c.elements.count == 0)
            return 2;
        if (sum != 0 || c.state >= highest)
            break;
        ++c.state;
        // The clock starts here for all elements together, so the first time reported is the start
        // offset. The first update request follows in the next step.
        if (c.state == kComplexPlaying)
            c.start = c.current = now;
        if (c.state >= highest)
            break;
    }
    c.previousPause = c.pause;
    // Before the starting state the changed marks are kept, so values altered during preparation
    // are still marked when the voices start.
    if (c.state >= kComplexStarting)
        c.set->ClearChanged();
    return 1;
}

void SoundPlayer::Execute(std::uint64_t now, std::uint64_t delta)
{
    for (CriListNode* n = playbacks_.head; n;) {
        // Release puts the node on the pool's free list; following its link afterwards would lead
        // the walk out of playbacks_.
        CriListNode* next = n->next;
        auto* c = reinterpret_cast<ComplexInfo*>(n);
        if (Advance(*c, now, delta) == 2) {
            CriList_Remove(&playbacks_, n);
            Release(c);
        }
        n = next;
    }
}

void SoundPlayer::ExecuteAll(std::uint64_t nowUs, std::uint64_t deltaUs)
{
    // The delta is given to the voices before any player runs and set back to 0 afterwards, so it
    // holds just for this walk.
    SoundVoice_SetStepDelta(deltaUs);
    for (SoundPlayer* p = gPlayers.head; p; p = p->next_)
        p->Execute(nowUs, deltaUs);
    SoundVoice_SetStepDelta(0);
}
