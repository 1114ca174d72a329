/*
 * Holds the attack and damage volume lists, and lets parallel jobs add attacks in an order
 * independent of thread timing. Outside a stage scope an add goes straight to the shared list;
 * inside one it goes to the thread's own stage, keyed by item position and add order, until
 * MergeStaged appends the entries in key order. Staging claims the volume, so one mark covers both
 * places, and Unlink and Remove search the stages before the list. Merging sorts and empties
 * stages, so no scope may still be appending to them.
 */
#include "hit/HitVolumeLists.h"

#include "hit/HitVolumeList.h"
#include "hit/HitVolumeStages.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitVolumeOwner.h"
#include "hw/thread/HwThreadSlot.h"

#include <algorithm>
#include <atomic>

namespace {

struct cAtHitRegistry {
    cHitVolumeList<cAtHit> list;
    // The one position shared by First and Next, so only one such walk can be under way at a time.
    int cursor = 0;
};

cAtHitRegistry& Attacks()
{
    static cAtHitRegistry registry;
    return registry;
}

cHitVolumeList<cDmgWk>& Dmg()
{
    static cHitVolumeList<cDmgWk> list;
    return list;
}

// A missing owner counts as dead, so DropDead also unlinks volumes without one.
bool IsDeadOwner(const cHitVolumeOwner* o)
{
    return o == nullptr || o->IsRetired() || (o->GetOwnerFlags() & cHitVolumeOwner::kFlagDead) != 0;
}

} // namespace

// The stages and the merge buffer are sized by AtHitList's constant, so it must match the list's
// own.
static_assert(AtHitList::kCapacity == cHitVolumeList<cAtHit>::kCapacity);
static_assert(DmgWkList::kCapacity == cHitVolumeList<cDmgWk>::kCapacity);

void AtHitList::Startup()
{
    Attacks().list.Startup();
    Attacks().cursor = 0;
}
void AtHitList::Shutdown() { Attacks().list.Shutdown(); }

namespace {

std::atomic<std::uint64_t> gAttackAdds{0};

// One thread slot's staged adds. Only the scope's thread appends; entries
// below the published count stay put until the merge, so Unlink on any
// thread may null one (through an atomic_ref) while more are appended.
struct alignas(64) cAttackStage {
    struct cEntry {
        // Item position in the high 32 bits, order of the add within that item in the low 32.
        std::uint64_t key;
        cAtHit* volume;
    };
    std::atomic<int> count{0};
    // Written by the scope's thread alone.
    std::atomic<std::uint64_t> adds{0};
    std::uint64_t item = 0;
    std::uint32_t order = 0;
    bool open = false;
    cEntry entries[AtHitList::kCapacity];
};

// Thread slots from kThreadSlotOther upwards have no stage, and their adds go straight to the
// list.
constexpr int kStageCount = Hw::kThreadSlotOther;
cAttackStage gStages[kStageCount];
thread_local cAttackStage* tStage = nullptr;

void AddStaged(cAttackStage& s, cAtHit* volume)
{
    // Counted even when the add is refused below, as in the unstaged path. A separate load and
    // store suffice because no other thread writes this counter.
    s.adds.store(s.adds.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    cHitVolumeList<cAtHit>& list = Attacks().list;
    // Claim fails for a volume already listed or staged, which keeps it from being entered twice.
    if (volume == nullptr || !list.IsStarted() || !list.Claim(volume))
        return;
    const int n = s.count.load(std::memory_order_relaxed);
    if (n >= AtHitList::kCapacity) {
        // Without this the mark would stay set and every later add of the volume would be refused.
        list.Unclaim(volume);
        return;
    }
    // For item position 3, the second add gets the key 0x300000001.
    s.entries[n] = {s.item | s.order++, volume};
    // Published after the entry is written, so a thread that acquires the count sees the entry
    // complete.
    s.count.store(n + 1, std::memory_order_release);
}

// True when the volume sat in a stage (now nulled and unclaimed).
bool DropStaged(const cAtHit* volume)
{
    for (cAttackStage& s : gStages) {
        const int n = s.count.load(std::memory_order_acquire);
        for (int i = 0; i < n; ++i) {
            cAtHit* expected = const_cast<cAtHit*>(volume);
            // Nulls the entry only if it still holds this volume, so of two threads dropping it at
            // once just one succeeds. The gap stays until the merge skips it.
            if (std::atomic_ref<cAtHit*>(s.entries[i].volume)
                    .compare_exchange_strong(expected, nullptr, std::memory_order_relaxed)) {
                cHitVolumeList<cAtHit>::Unclaim(expected);
                return true;
            }
        }
    }
    return false;
}

} // namespace

void AtHitList::Add(cAtHit* volume)
{
    if (cAttackStage* s = tStage) {
        AddStaged(*s, volume);
        return;
    }
    gAttackAdds.fetch_add(1, std::memory_order_relaxed);
    Attacks().list.Add(volume);
}

std::uint64_t AtHitList::AddCount()
{
    std::uint64_t n = gAttackAdds.load(std::memory_order_relaxed);
    for (const cAttackStage& s : gStages)
        n += s.adds.load(std::memory_order_relaxed);
    return n;
}

AtHitList::cStageScope::cStageScope() : stage_(nullptr)
{
    const int slot = Hw::GetThreadSlot();
    // A scope that gets no stage stays inert. If it is nested, tStage still points at the outer
    // scope's stage and adds continue there.
    if (slot < 0 || slot >= kStageCount || gStages[slot].open || tStage != nullptr)
        return;
    cAttackStage& s = gStages[slot];
    s.open = true;
    s.item = 0;
    s.order = 0;
    tStage = &s;
    stage_ = &s;
}

AtHitList::cStageScope::~cStageScope()
{
    if (stage_ == nullptr)
        return;
    // Closing only ends the appending; the entries and their count wait for MergeStaged.
    static_cast<cAttackStage*>(stage_)->open = false;
    tStage = nullptr;
}

void AtHitList::cStageScope::Item(std::uint32_t position)
{
    if (auto* s = static_cast<cAttackStage*>(stage_)) {
        s->item = static_cast<std::uint64_t>(position) << 32;
        s->order = 0;
    }
}

std::uint32_t AtHitList::cStageScope::SlotBit() const
{
    // The offset into gStages is the slot number, so slot 2 gives 4. An inert scope gives 0, which
    // selects no stage in the merge.
    return stage_ == nullptr ? 0u : 1u << static_cast<int>(static_cast<cAttackStage*>(stage_) - gStages);
}

void AtHitList::MergeStaged(std::uint32_t slotBits)
{
    // Each stage sorted by key, then merged: the least key of the stages'
    // heads goes next (positions are one item's each, so no two keys tie).
    cAttackStage* stages[kStageCount];
    int heads[kStageCount];
    int ends[kStageCount];
    int count = 0;
    for (int slot = 0; slot < kStageCount; ++slot) {
        cAttackStage& s = gStages[slot];
        const int n = s.count.load(std::memory_order_acquire);
        if ((slotBits & (1u << slot)) == 0 || n == 0)
            continue;
        // Sorting is needed because a thread may have taken its items in any order of position.
        std::sort(s.entries, s.entries + n,
                  [](const cAttackStage::cEntry& a, const cAttackStage::cEntry& b) { return a.key < b.key; });
        stages[count] = &s;
        heads[count] = 0;
        ends[count] = n;
        ++count;
    }
    if (count == 0)
        return;
    cAtHit* merged[kCapacity];
    int m = 0;
    cHitVolumeList<cAtHit>& list = Attacks().list;
    for (;;) {
        int best = -1;
        for (int k = 0; k < count; ++k)
            if (heads[k] < ends[k] &&
                (best < 0 || stages[k]->entries[heads[k]].key < stages[best]->entries[heads[best]].key))
                best = k;
        // A full buffer is flushed and the merge goes on with the chosen entry, so stages holding
        // more than kCapacity entries together still drain. AppendClaimed unclaims what the list
        // has no room for.
        if (best < 0 || m == kCapacity) {
            list.AppendClaimed(merged, m);
            m = 0;
            if (best < 0)
                break;
        }
        if (cAtHit* v = stages[best]->entries[heads[best]++].volume)
            merged[m++] = v;
    }
    // Reset only once everything has been read; stages left out of slotBits keep their entries.
    for (int k = 0; k < count; ++k)
        stages[k]->count.store(0, std::memory_order_relaxed);
}

void AtHitList::Unlink(const cAtHit* volume)
{
    // A clear mark means neither staged nor listed, which saves walking the stages.
    if (volume == nullptr || !cHitVolumeList<cAtHit>::Listed(volume) || DropStaged(volume))
        return;
    Attacks().list.Unlink(volume);
}

void AtHitList::Remove(const cAtHit* volume)
{
    if (volume != nullptr && cHitVolumeList<cAtHit>::Listed(volume) && DropStaged(volume))
        return;
    // Unlike Unlink, this closes gaps and shifts later records, so it belongs at serial points. It
    // compacts even if the volume is not listed.
    Attacks().list.Remove(volume);
}
void AtHitList::Clear() { Attacks().list.Clear(); }
void AtHitList::Compact() { Attacks().list.Compact(); }
int AtHitList::Count() { return Attacks().list.Count(); }
cAtHit* AtHitList::At(int i) { return ::Attacks().list.At(i); }

cAtHit* AtHitList::First()
{
    // Next advances before it reads, so starting at -1 makes slot 0 the first one looked at.
    Attacks().cursor = -1;
    return Next();
}

cAtHit* AtHitList::Next()
{
    cAtHitRegistry& r = Attacks();
    const int n = r.list.Count();
    while (++r.cursor < n)
        if (cAtHit* v = r.list.At(r.cursor))
            return v;
    // Parks the cursor so that repeated calls at the end do not push it ever further.
    r.cursor = n;
    return nullptr;
}

int AtHitList::TestDmgWk(cDmgWk& volume) { return cAtHit::FirstHitByClass(volume, Attacks().list); }

void DmgWkList::Startup() { Dmg().Startup(); }
void DmgWkList::Shutdown() { Dmg().Shutdown(); }
void DmgWkList::Add(cDmgWk* volume) { Dmg().Add(volume); }
void DmgWkList::Unlink(const cDmgWk* volume) { Dmg().Unlink(volume); }
void DmgWkList::Remove(const cDmgWk* volume) { Dmg().Remove(volume); }
void DmgWkList::Clear() { Dmg().Clear(); }
void DmgWkList::Compact() { Dmg().Compact(); }
int DmgWkList::Count() { return Dmg().Count(); }
cDmgWk* DmgWkList::At(int i) { return Dmg().At(i); }

void DmgWkList::DropDead()
{
    // Leaves tombstones only, so the other records keep their indexes until the next Compact.
    Dmg().UnlinkIf([](const cDmgWk& v) { return IsDeadOwner(v.owner); });
}
