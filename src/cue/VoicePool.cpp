/*
 * Builds voice pools in work memory, keeps them in one sorted global list and picks a player slot
 * for each voice request. Create makes a pool with its players but does not list it; Link must
 * follow before Acquire can see it, and Unlink must come before its destruction. Acquire takes a
 * free slot or a victim, Release tells the former owner through its callback, and HandOver writes
 * the new owner in. Each pool's used_ count and each slot's owner must change together, as the
 * search for free slots relies on both.
 */
#include "cue/VoicePool.h"

#include "cue/CriAtom.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueWork.h"

#include "platform/kit/Kit.h"

#include <algorithm>
#include <new>

namespace {

struct cPoolList {
    VoicePool* first = nullptr;
    int count = 0;
};
cPoolList gPools;

std::unique_ptr<Platform::cAudioDecoder> DecoderFor(std::uint32_t mask)
{
    // Compares the whole mask and does not test single bits, so any other value gives null.
    switch (mask) {
    case Platform::kMaskAdx:
        return Platform::CreateAdxDecoder();
    case Platform::kMaskHca:
        return Platform::CreateHcaDecoder();
    case Platform::kMaskPcm:
        return Platform::CreatePcmTestDecoder();
    default:
        return nullptr;
    }
}

// Size of one player, rounded so that the next one starts aligned. CalcWorkSize and Create both
// use it, which keeps the reserved and the consumed memory equal. A negative size becomes -1.
std::int64_t PlayerBytes(const VoicePoolConfig& c)
{
    const std::int64_t player = AtomPlayer::CalcWorkSize(c.spec, AtomPlayer::kStandardDecodeCount);
    return player < 0 ? -1 : static_cast<std::int64_t>(CueWorkRound(static_cast<std::size_t>(player)));
}

// The capacity is kept in 16 signed bits, so 40000 voices become 32767.
int Count(const VoicePoolConfig& c) { return std::min<std::int32_t>(c.numVoices, 32767); }

// Ascending (streaming, channels, rate).
bool Smaller(std::uint32_t a, std::uint32_t b)
{
    // Link sorts by this, so Acquire meets the smaller pools first: a mono sound takes a mono
    // pool's slot before a stereo one's, even if the mono pool has the higher rate.
    if (SpecStreaming(a) != SpecStreaming(b))
        return !SpecStreaming(a);
    if (SpecChannels(a) != SpecChannels(b))
        return SpecChannels(a) < SpecChannels(b);
    return SpecRate(a) < SpecRate(b);
}

// The later in the victim order: lower priority first, then larger elapsed.
bool Before(const VoiceSlot& a, const VoiceSlot& b, std::uint32_t now)
{
    if (a.priority != b.priority)
        return a.priority < b.priority;
    // Unsigned subtraction gives the right age across a wrap of the counter: at now = 5, stamp
    // 0xFFFFFFFE is 7 old and stamp 3 is 2 old, so the first goes before the second.
    return std::uint32_t(now - a.timeStamp) > std::uint32_t(now - b.timeStamp);
}

bool Accepts(const VoiceSlot& victim, const VoiceRequest& r)
{
    // With method 1 the victim must be strictly lower, otherwise equal is enough: a request of
    // priority 5 against a victim of 5 fails with method 1 and succeeds with the others.
    return r.controlMethod == 1 ? victim.priority < r.priority : victim.priority <= r.priority;
}

// Expects a slot without an owner. An owned one must go through Release first, or used_ would
// count it twice and the old owner would never be told. The new serial makes older handles of the
// slot differ.
void HandOver(VoiceSlot* s, const VoiceRequest& r, std::int16_t* used)
{
    s->groupKey = r.groupKey;
    s->groupTable = r.groupTable;
    s->priority = r.priority;
    s->timeStamp = r.timeStamp;
    s->release = r.release;
    s->owner = r.owner;
    ++*used;
    ++s->serial;
}

} // namespace

std::int64_t VoicePool::CalcWorkSize(const VoicePoolConfig* config)
{
    if (!config) {
        Kit::ReportReason("E2011020201", -2);
        return -1;
    }
    if (config->numVoices <= 0) {
        Kit::ReportReason("E2010072201", -2);
        return -1;
    }
    const std::int64_t player = PlayerBytes(*config);
    if (player < 0)
        return -1;
    const std::int64_t n = Count(*config);
    // Pool, slots and players in the order Create lays them out, plus one alignment unit for
    // moving an unaligned start forward.
    return static_cast<std::int64_t>(CueWorkRound(sizeof(VoicePool)) + CueWorkRound(sizeof(VoiceSlot)) * n) +
           n * player + std::int64_t(kCueWorkAlignment);
}

// Returns a pool that is not in the list yet. On failure the work memory still belongs to the
// caller and holds no live player.
VoicePool* VoicePool::Create(const VoicePoolConfig* config, void* work, std::size_t size)
{
    if (!criAtom_IsInitialized()) {
        Kit::ReportReason("E2012020811", -6);
        return nullptr;
    }
    if (!config || config->numVoices <= 0) {
        Kit::ReportReason("E2012111401", -2);
        return nullptr;
    }
    const std::int64_t need = CalcWorkSize(config);
    if (need < 0 || !work || size < std::size_t(need)) {
        Kit::ReportReason("E2011020202", -3);
        return nullptr;
    }
    // Rounds the start up to the alignment: with an alignment of 32, address 100 would become 128.
    auto* base = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(work) + kCueWorkAlignment - 1) / kCueWorkAlignment * kCueWorkAlignment);
    auto* pool = new (base) VoicePool;
    const int n = Count(*config);
    pool->capacity_ = static_cast<std::int16_t>(n);
    pool->identifier_ = config->identifier;
    pool->mask_ = config->formatMask;
    pool->spec_ = config->spec;
    std::uint8_t* at = base + CueWorkRound(sizeof(VoicePool));
    pool->slots_ = reinterpret_cast<VoiceSlot*>(at);
    at += CueWorkRound(sizeof(VoiceSlot)) * std::size_t(n);
    const std::size_t playerBytes = static_cast<std::size_t>(PlayerBytes(*config));
    for (int i = 0; i < n; ++i) {
        VoiceSlot* s = new (&pool->slots_[i]) VoiceSlot;
        s->pool = pool;
        AtomPlayer* p = AtomPlayer::Create(config->spec, AtomPlayer::kStandardDecodeCount, at, playerBytes);
        if (!p || !p->AttachDecoder(DecoderFor(config->formatMask))) {
            Kit::ReportReason(config->formatMask == Platform::kMaskHca ? "E2010031229" : "E2010031221", -3);
            // The player that failed is not yet in its slot, so it is destroyed here and the loop
            // below covers just the earlier ones.
            if (p)
                AtomPlayer::Destroy(p);
            for (int k = 0; k < i; ++k)
                AtomPlayer::Destroy(pool->slots_[k].player);
            return nullptr;
        }
        p->SetDecodeLatency(config->decodeLatency);
        s->player = p;
        at += playerBytes;
        // Counts finished slots; the loops over a pool run to this number and not to the capacity.
        ++pool->filled_;
    }
    return pool;
}

// Ends the pool's players but neither unlinks the pool nor frees its memory.
void VoicePool::Destroy(VoicePool* pool)
{
    if (!pool)
        return;
    if (!criAtom_IsInitialized()) {
        Kit::ReportReason("E2012020812", -6);
        return;
    }
    for (int i = 0; i < pool->filled_; ++i) {
        VoiceSlot& s = pool->slots_[i];
        // The owner has to drop its slot pointer through the callback before the player goes away.
        if (s.owner)
            Release(&s);
        AtomPlayer::Destroy(s.player);
        s.player = nullptr;
    }
    // With no slots left, a second call on the same pool finds nothing to destroy.
    pool->filled_ = 0;
}

VoicePool* VoicePool::First() { return gPools.first; }

void VoicePool::Link(VoicePool* pool)
{
    if (!pool || pool->linked_)
        return;
    VoicePool** at = &gPools.first;
    int seen = 0;
    // Stops at the first pool that is not smaller, so among equal specs the pool linked last comes
    // first and is tried first.
    while (*at && Smaller((*at)->spec_, pool->spec_)) {
        at = &(*at)->next_;
        ++seen;
    }
    // More nodes walked than were counted means the list is damaged, so nothing is inserted.
    if (seen > gPools.count) {
        Kit::Report("E2011011403:Some nodes are not available. Pool list might be broken.");
        return;
    }
    pool->next_ = *at;
    *at = pool;
    pool->linked_ = true;
    ++gPools.count;
}

void VoicePool::Unlink(VoicePool* pool)
{
    if (!pool || !pool->linked_)
        return;
    // Walks the links and not the pools, so removing the first pool needs no special case.
    for (VoicePool** at = &gPools.first; *at; at = &(*at)->next_)
        if (*at == pool) {
            *at = pool->next_;
            break;
        }
    pool->next_ = nullptr;
    pool->linked_ = false;
    --gPools.count;
}

void VoicePool::DestroyAndFree(VoicePool* pool)
{
    if (!pool)
        return;
    // The pool object lies inside its work memory, so the pointer is read out before anything is
    // torn down. Null leaves the memory with the caller.
    void* owned = pool->ownedWork;
    Destroy(pool);
    if (owned)
        criAtom_Free(owned);
}

void VoicePool::FinalizeAll()
{
    while (VoicePool* p = gPools.first) {
        // Unlinking first moves the list head on; afterwards next_ would be read from freed
        // memory.
        Unlink(p);
        DestroyAndFree(p);
    }
}

// Gives -1 for a match, else the number of the first test that failed. A larger pool serves a
// smaller request: stereo at 48000 accepts mono at 24000, a streaming pool accepts a sound in
// memory, and a request with renderer 0 fits any renderer.
int VoicePool::Mismatch(const VoiceRequest& r) const
{
    if (identifier_ != r.identifier)
        return 0;
    if (!(mask_ & r.format))
        return 1;
    if (SpecChannels(spec_) < SpecChannels(r.spec))
        return 2;
    if (SpecRate(spec_) < SpecRate(r.spec))
        return 3;
    if (SpecStreaming(r.spec) && !SpecStreaming(spec_))
        return 4;
    if (SpecRenderer(r.spec) != 0 && SpecRenderer(r.spec) != SpecRenderer(spec_))
        return 5;
    return -1;
}

std::int32_t VoicePool::Handle(const VoiceSlot* slot) const
{
    if (!slot || slot < slots_ || slot >= slots_ + filled_)
        return -1;
    // Slot index above, serial below, so the value changes with each release and hand-over.
    return static_cast<std::int32_t>(((slot - slots_) << 16) | slot->serial);
}

void VoicePool::Release(VoiceSlot* s)
{
    if (!s || !s->pool)
        return;
    if (s->player)
        s->player->Stop();
    // Called while the slot still names its owner and before its fields are cleared.
    if (s->release)
        s->release(s->owner, s);
    // Noted before the owner is cleared, so that releasing a slot nobody holds does not lower
    // used_.
    const bool held = s->owner != nullptr;
    s->owner = nullptr;
    s->release = nullptr;
    s->groupKey = -1;
    s->groupTable = 0;
    s->priority = 0;
    s->timeStamp = 0;
    if (held && s->pool->used_ > 0)
        --s->pool->used_;
    ++s->serial;
}

void VoicePool::ReleaseAndLog(VoiceSlot* s)
{
    if (!s || !s->pool)
        return;
    // Logged first, because Release changes the serial and with it the handle.
    MonitorLogApi(kMonitorHandle, kApiPlayerPoolReleasePlayer, "%d", s->pool->Handle(s));
    Release(s);
}

// Returns a slot already handed to the requester, or null. Stealing runs the victim's release
// callback inside this call, so the former owner's state and group count have changed by the time
// it returns.
VoiceSlot* VoicePool::Acquire(const VoiceRequest& r)
{
    const std::uint32_t now = r.timeStamp;
    // Step 3: the group's own victim when the group is full.
    VoiceSlot* group = nullptr;
    if (r.groupFull) {
        for (VoicePool* p = gPools.first; p; p = p->next_)
            for (int i = 0; i < p->filled_; ++i) {
                // Keeps the lowest priority and, among equals, the oldest.
                VoiceSlot& s = p->slots_[i];
                if (s.owner && s.groupKey == r.groupKey && s.groupTable == r.groupTable &&
                    (!group || !Before(*group, s, now)))
                    group = &s;
            }
        // A full group with no slot to give up, or none that may be taken, refuses without a
        // report.
        if (!group || !Accepts(*group, r))
            return nullptr;
        // The group's victim can serve the request itself. If its pool does not fit, it is kept in
        // mind and released only once another slot is certain, so a failed request costs the group
        // nothing.
        if (group->pool->Mismatch(r) < 0) {
            VoicePool* pool = group->pool;
            Release(group);
            HandOver(group, r, &pool->used_);
            return group;
        }
    }
    // Step 4: a free slot of the first matching pool.
    int reason = -1;
    bool anyMatch = false;
    for (VoicePool* p = gPools.first; p; p = p->next_) {
        const int why = p->Mismatch(r);
        if (why >= 0) {
            // Keeps the furthest test reached by any pool: if one fails on channels (2) and
            // another on rate (3), the rate is reported.
            reason = std::max(reason, why);
            continue;
        }
        anyMatch = true;
        if (p->used_ >= p->filled_)
            continue;
        for (int i = 0; i < p->filled_; ++i)
            if (!p->slots_[i].owner) {
                // The new voice sits in another pool, so the group's victim must still go to keep
                // the group within its limit.
                if (group)
                    Release(group);
                HandOver(&p->slots_[i], r, &p->used_);
                return &p->slots_[i];
            }
    }
    if (anyMatch) {
        // Step 5: steal over all matching pools.
        VoiceSlot* victim = nullptr;
        for (VoicePool* p = gPools.first; p; p = p->next_) {
            if (p->Mismatch(r) >= 0)
                continue;
            VoiceSlot* best = nullptr;
            for (int i = 0; i < p->filled_; ++i) {
                VoiceSlot& s = p->slots_[i];
                if (s.owner && (!best || !Before(*best, s, now)))
                    best = &s;
            }
            // Compares the best candidates of the pools; on a full tie the earlier pool's stays.
            if (best && (!victim || Before(*best, *victim, now)))
                victim = best;
        }
        // Refused without a warning: the reports below are for requests that no pool could serve
        // at all.
        if (!victim || !Accepts(*victim, r))
            return nullptr;
        // This cannot be the same slot as victim, since the group's slot lies in a pool that does
        // not match and victim in one that does.
        if (group)
            Release(group);
        VoicePool* pool = victim->pool;
        Release(victim);
        HandOver(victim, r, &pool->used_);
        return victim;
    }
    // With an empty list no pool set a reason, so -2 selects a message of its own.
    switch (gPools.first ? reason : -2) {
    case 0:
        Kit::Report("W2010072211:No voice pool matches the specified identifier.");
        break;
    case 1:
        Kit::Report("W2010072212:No voice pool can play specified format. (Specified format is '%s'.)",
                    GetFormatName(r.format));
        break;
    case 2:
        Kit::Report("W2010072213:No voice pool can play specified channels. (Increase max_channels of the player "
                    "pool config.)");
        break;
    case 3:
        Kit::Report("W2010072214:No voice pool can play specified sampling rate. (Increase max_sampling_rate of the "
                    "player pool config.)");
        break;
    case 4:
        Kit::Report("W2010072215:No voice pool has streamer. (Enable streaming_flag of the player pool config.)");
        break;
    case 5:
        Kit::Report("W2012120601:No voice pool uses specified sound renderer.");
        break;
    case -2:
        Kit::Report("W2010072217:No voice pool was found.");
        break;
    default:
        Kit::Report("W2010072216:No voice pool was found.");
        break;
    }
    return nullptr;
}

const char* VoicePool::GetFormatName(std::uint32_t mask)
{
    // Names single formats only; a combined mask such as 0x5 gives Unknown.
    switch (mask) {
    case 0x1: return "ADX";
    case 0x2: return "AHX";
    case 0x4: return "HCA";
    case 0x8: return "HCA-MX";
    case 0x10: return "PCM";
    case 0x20: return "Wave";
    case 0x40: return "Raw PCM";
    case 0x10000: return "H/W Codec1";
    case 0x20000: return "H/W Codec2";
    default: return "Unknown";
    }
}
