/*
 * Keeps a fixed table of pointers to group sets held elsewhere, and maps each group number to one
 * bit in a set's eight words. Add and Remove change the table under a lock, while lookups walk it
 * without one, guided by the atomic count. Switching by object or room reaches every matching set;
 * testing by object or room asks the first match and answers 0 when there is none. Startup has to
 * run before Add, because it sets up the lock that Add takes.
 */
#include "hit/ColGroupSets.h"

#include "hit/HitScene.h"
#include "hw/thread/HwCriticalSection.h"

namespace {

constexpr std::uint32_t kAllOn = 0xFFFFFFFFu;

// Groups fill a word from the top bit down. Group 100 is in word 3 (100 >> 5) at 100 & 31 = 4,
// which gives the mask 0x08000000.
std::uint32_t Bit(int group) { return 0x80000000u >> (group & 31); }
int Word(int group) { return (group & 0xFF) >> 5; }

// The table does not own its sets, so a set must be removed before its memory goes away. Slots at
// or past count hold nothing valid.
struct cRegistry {
    HwCriticalSection lock;
    ColGroupSet* sets[ColGroupSets::kCapacity];
    std::atomic<int> count{0};
    std::atomic<const ColGroupSet*> current{nullptr};
    std::atomic<std::uint32_t> queryMask{0};
};

cRegistry& Registry()
{
    static cRegistry registry;
    return registry;
}

// Calls f(set) for every registered set that match(set) accepts.
template <typename Match, typename F>
void ForEach(Match match, F f)
{
    cRegistry& r = Registry();
    const int n = r.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (match(*r.sets[i]))
            f(*r.sets[i]);
}

template <typename Match>
ColGroupSet* First(Match match)
{
    cRegistry& r = Registry();
    const int n = r.count.load(std::memory_order_acquire);
    for (int i = 0; i < n; ++i)
        if (match(*r.sets[i]))
            return r.sets[i];
    return nullptr;
}

// A null object matches nothing; otherwise a call with a null owner would reach the room sets,
// whose key is null.
auto KeyIs(const void* object)
{
    return [object](const ColGroupSet& s) { return object != nullptr && s.key == object; };
}

// The null key is required so that an object's set is not taken for a room's, whatever its room
// field holds.
auto RoomIs(int room)
{
    return [room](const ColGroupSet& s) { return s.key == nullptr && s.room == room; };
}

int Test(const ColGroupSet* set, int group) { return set != nullptr && set->IsEnabled(group) ? 1 : 0; }

} // namespace

void ColGroupSet::Init()
{
    key = nullptr;
    room = 0;
    parent = nullptr;
    for (int i = 0; i < kWords; ++i) {
        enabled[i].store(kAllOn, std::memory_order_relaxed);
        debugSet[i] = kAllOn;
    }
    // Has to follow the fill above, which would turn these groups on again. The range covers the
    // last 28 bits of word 3 and the first 4 of word 4; debugSet keeps them all on.
    for (int g = kFirstSwitch; g < kFirstSwitch + kSwitchCount; ++g)
        Set(g, false);
}

bool ColGroupSet::OwnEnabled(int group) const
{
    return (enabled[Word(group)].load(std::memory_order_relaxed) & Bit(group)) != 0;
}

// One set with the bit is enough, so clearing a group in a part changes nothing here while a
// parent still has it on.
bool ColGroupSet::IsEnabled(int group) const
{
    // A parent chain is at most the head and its parts; the bound keeps a
    // bad link from looping.
    int depth = 0;
    for (const ColGroupSet* s = this; s != nullptr && depth < ColGroupSets::kCapacity; s = s->parent, ++depth)
        if (s->OwnEnabled(group))
            return true;
    return false;
}

// The atomic or/and changes one bit in a single step, so threads switching different groups of the
// same word do not undo each other.
void ColGroupSet::Set(int group, bool on)
{
    if (on)
        enabled[Word(group)].fetch_or(Bit(group), std::memory_order_relaxed);
    else
        enabled[Word(group)].fetch_and(~Bit(group), std::memory_order_relaxed);
}

// Covers the switch groups too, so SetAll(true) does not restore the state Init leaves.
void ColGroupSet::SetAll(bool on)
{
    for (std::atomic<std::uint32_t>& w : enabled)
        w.store(on ? kAllOn : 0u, std::memory_order_relaxed);
}

void ColGroupSets::Startup()
{
    cRegistry& r = Registry();
    r.lock.Init();
    r.count.store(0, std::memory_order_release);
    r.current.store(nullptr, std::memory_order_release);
    r.queryMask.store(0, std::memory_order_release);
}

void ColGroupSets::Shutdown()
{
    cRegistry& r = Registry();
    r.count.store(0, std::memory_order_release);
    r.current.store(nullptr, std::memory_order_release);
    r.lock.Delete();
}

void ColGroupSets::Add(ColGroupSet* set)
{
    if (set == nullptr)
        return;
    // FindByRoom goes through EffectiveRoom, so while the scene has an area room, a room set is
    // turned away if that area room already has one, even when its own room differs.
    if (set->key != nullptr ? FindByKey(set->key) != nullptr : FindByRoom(set->room) != nullptr)
        return;
    cRegistry& r = Registry();
    HwLockGuard guard(r.lock);
    const int n = r.count.load(std::memory_order_relaxed);
    if (n >= kCapacity)
        return;
    r.sets[n] = set;
    // Stored after the slot is written: the release pairs with the acquire loads in ForEach and
    // First, so a reader that sees the new count also sees the pointer.
    r.count.store(n + 1, std::memory_order_release);
}

void ColGroupSets::Remove(const ColGroupSet* set)
{
    cRegistry& r = Registry();
    if (!r.lock.IsInitialised())
        return;
    HwLockGuard guard(r.lock);
    const int n = r.count.load(std::memory_order_relaxed);
    int kept = 0;
    // Closes the gap and keeps the order, so First still prefers the earliest set added: removing
    // B from A, B, C leaves A, C.
    for (int i = 0; i < n; ++i)
        if (r.sets[i] != set)
            r.sets[kept++] = r.sets[i];
    r.count.store(kept, std::memory_order_release);
    const ColGroupSet* expected = set;
    r.current.compare_exchange_strong(expected, nullptr);
}

int ColGroupSets::GetCount() { return Registry().count.load(std::memory_order_acquire); }

// Only -1 means no area room; any other value replaces the caller's room. With area room 5, a call
// for room 12 acts on the sets of room 5.
int ColGroupSets::EffectiveRoom(int room)
{
    const int area = HitScene::AreaRoom();
    return area != -1 ? area : room;
}

// The choice is a snapshot: a later change of area room, or a set added afterwards, counts only
// after another call. With no matching set the current one becomes null and IsCurrentGroupEnabled
// answers 0.
void ColGroupSets::SelectCurrent(int room) { Registry().current.store(FindByRoom(room), std::memory_order_release); }

const ColGroupSet* ColGroupSets::GetCurrent() { return Registry().current.load(std::memory_order_acquire); }

ColGroupSet* ColGroupSets::FindByKey(const void* object) { return First(KeyIs(object)); }

ColGroupSet* ColGroupSets::FindByRoom(int room) { return First(RoomIs(EffectiveRoom(room))); }

void ColGroupSets::SetGroupBit(const void* object, int group)
{
    ForEach(KeyIs(object), [group](ColGroupSet& s) { s.Set(group, true); });
}

void ColGroupSets::ClearGroupBit(const void* object, int group)
{
    ForEach(KeyIs(object), [group](ColGroupSet& s) { s.Set(group, false); });
}

int ColGroupSets::IsGroupEnabled(const void* object, int group) { return Test(FindByKey(object), group); }

void ColGroupSets::EnableAllGroups(const void* object)
{
    ForEach(KeyIs(object), [](ColGroupSet& s) { s.SetAll(true); });
}

void ColGroupSets::DisableAllGroups(const void* object)
{
    ForEach(KeyIs(object), [](ColGroupSet& s) { s.SetAll(false); });
}

void ColGroupSets::SetRoomGroupBit(int room, int group)
{
    ForEach(RoomIs(EffectiveRoom(room)), [group](ColGroupSet& s) { s.Set(group, true); });
}

void ColGroupSets::ClearRoomGroupBit(int room, int group)
{
    ForEach(RoomIs(EffectiveRoom(room)), [group](ColGroupSet& s) { s.Set(group, false); });
}

int ColGroupSets::IsRoomGroupEnabled(int room, int group) { return Test(FindByRoom(room), group); }

// Goes by the room number alone, without EffectiveRoom or a look at the key. Sets with room 0 stay
// as they are.
void ColGroupSets::EnableAllRoomGroups()
{
    ForEach([](const ColGroupSet& s) { return s.room != 0; }, [](ColGroupSet& s) { s.SetAll(true); });
}

void ColGroupSets::DisableAllRoomGroups()
{
    ForEach([](const ColGroupSet& s) { return s.room != 0; }, [](ColGroupSet& s) { s.SetAll(false); });
}

// Here n is a switch number, not a group: n = 5 turns on group 105 in every registered set, object
// sets included.
void ColGroupSets::SetGroupBitAll(int n)
{
    ForEach([](const ColGroupSet&) { return true; }, [n](ColGroupSet& s) { s.Set(SwitchGroup(n), true); });
}

void ColGroupSets::ClearGroupBitAll(int n)
{
    ForEach([](const ColGroupSet&) { return true; }, [n](ColGroupSet& s) { s.Set(SwitchGroup(n), false); });
}

void ColGroupSets::SetRoomSwitch(int room, int n) { SetRoomGroupBit(room, SwitchGroup(n)); }

void ColGroupSets::ClearRoomSwitch(int room, int n) { ClearRoomGroupBit(room, SwitchGroup(n)); }

int ColGroupSets::IsSwitchOn(int n)
{
    // The scene's area room only; -1 (none) matches no room set.
    return Test(First(RoomIs(HitScene::AreaRoom())), SwitchGroup(n));
}

int ColGroupSets::IsRoomSwitchOn(int room, int n) { return IsRoomGroupEnabled(room, SwitchGroup(n)); }

int ColGroupSets::IsCurrentGroupEnabled(int group) { return Test(GetCurrent(), group); }

void ColGroupSets::SetQueryMask(std::uint32_t mask) { Registry().queryMask.store(mask, std::memory_order_release); }

void ColGroupSets::ClearMaskBit(int bit)
{
    // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such bits are
    // ignored.
    if (bit >= 0 && bit < 32)
        Registry().queryMask.fetch_and(~(1u << bit), std::memory_order_acq_rel);
}

std::uint32_t ColGroupSets::QueryMask() { return Registry().queryMask.load(std::memory_order_acquire); }
