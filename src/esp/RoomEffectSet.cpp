/*
 * Decides each frame which room switches are on and starts or ends their effects when that
 * changes. The setters only edit masks or the mode under the manager lock; their result shows at
 * the next Evaluate, which gathers trigger hits, merges them with the masks and hands each switch
 * to SwitchOn or SwitchOff. Those two act only on a change, by comparing with the started flag.
 * Release and Reset are different: they destroy the effect handles at once. Init has to run before
 * the rest, since it makes the handles valid.
 */
#include "esp/RoomEffectSet.h"

#include "esp/Ef2Block.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "obj/EspHandle.h"
#include "esp/EspInstance.h"
#include "obj/EspLocks.h"
#include "esp/EspManager.h"
#include "esp/SsdTriggers.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "render/filter/cFilterRoomTable.h"
#include "state/TimeScale.h"

namespace {

// GameFlags word 2: while either is set, switches going off kill their
// effects instead of ending them.
constexpr int kAppWord = 2;
constexpr std::uint32_t kKillOnSwitchOff = 0x40000000u | 0x400000u;
constexpr int kRoomEffectBase = 256;
constexpr int kRoomEffectKey = static_cast<int>(0x80000000u);
constexpr std::uint32_t kRoomEffectCallFlags = EspCall::kDebugOnly;
constexpr int kRoomEffectClock = 0; // the global time-scale handle

// A 64-bit switch mask in two words.
struct cMask {
    std::uint32_t word[2];

    // Switch 33 lies in word 1 with bit 0x40000000. Nothing here checks s, so callers keep it
    // within 0-63.
    static std::uint32_t Bit(int s) { return 0x80000000u >> (s % 32); }
    bool Test(int s) const { return (word[s / 32] & Bit(s)) != 0; }
    void Set(int s, bool on)
    {
        if (on)
            word[s / 32] |= Bit(s);
        else
            word[s / 32] &= ~Bit(s);
    }
    void Clear() { word[0] = word[1] = 0; }
};

// One handle stands for all the effects its switch started, so ending the handle ends them
// together. The enabled flag is read by effect slot number, not by the switch being turned on.
struct cSwitch {
    EspHandle handle;
    std::int32_t started = 0;
    std::int32_t enabled = 1;
};

// The request and preset masks hold 1 for on, while the two block masks hold 1 for blocked, the
// reverse of the allowed argument that sets them.
struct cSlot {
    cSwitch switches[RoomEffectSet::kSwitches];
    cMask active{};
    cMask onRequests{};
    cMask blockA{};
    cMask blockB{};
    cMask presetA{};
    cMask presetB{};
    std::int32_t mode = 0;
};

// Entry i of rooms and element i of slots describe the same room and are used as a pair
// throughout. Trigger entries have no such tie to a slot.
struct cState {
    cFilterRoomTable rooms; // key: room id; bank: the EF2 block
    cFilterRoomTable triggers;
    cSlot slots[RoomEffectSet::kSlots];
};

// Built on first use, so it goes before the locks at exit.
cState& S()
{
    static cState state;
    return state;
}

bool IsSwitch(int s)
{
    return s >= 0 && s < RoomEffectSet::kSwitches;
}

bool IsRoomSlot(int i, int room)
{
    // The test against kFree keeps a room id that happens to equal the free marker from matching
    // empty slots.
    const std::uint32_t key = S().rooms.Slot(i).key;
    return key != cFilterRoomTable::kFree && key == static_cast<std::uint32_t>(room);
}

bool IsRegistered(int i)
{
    return S().rooms.Slot(i).key != cFilterRoomTable::kFree;
}

// Every slot of the room, when the switch number is one.
template <typename F>
void ForRoom(int room, int s, const char* what, F&& f)
{
    if (!IsSwitch(s)) {
        HwDebugPrint("RoomEffectSet: %s of switch %d of room %x skipped", what, s, static_cast<unsigned>(room));
        return;
    }
    EspLockGuard guard(EspLocks::Manager());
    // The loop does not stop at the first match, because a room may hold more than one slot.
    for (int i = 0; i < RoomEffectSet::kSlots; ++i)
        if (IsRoomSlot(i, room))
            f(S().slots[i]);
}

void DestroyHandles(cSlot& slot)
{
    for (cSwitch& sw : slot.switches)
        if (sw.handle.IsValid())
            sw.handle.DestroyAlways();
}

void SwitchOn(int i, int s)
{
    cSlot& slot = S().slots[i];
    cSwitch& sw = slot.switches[s];
    if (sw.started == 1)
        return;
    // Set before anything can fail, so a switch with no bank, no matching entry or no owner is not
    // tried again every frame. It gets another try after going off and on, or after Restart.
    sw.started = 1;
    const cFilterRoomTable::cSlot& room = S().rooms.Slot(i);
    if (room.bank == nullptr)
        return;
    const int roomId = static_cast<int>(room.key);
    std::uint32_t owner = 0;
    const Ef2::SwitchTable table = Ef2::Ef2Block(room.bank).Switches();
    for (std::uint32_t e = 0, n = table.Count(); e < n; ++e) {
        if (!table.HasSwitch(e, static_cast<std::uint32_t>(s)))
            continue;
        // The effect number comes from the slot the entry names, not from the entry's position:
        // entry 2 naming slot 5 calls effect 256 + 5 = 261.
        const std::uint32_t j = table.Slot(e);
        if (j >= RoomEffectSet::kSwitches) {
            HwDebugPrint("RoomEffectSet: room %x switch entry %u names effect slot %u; skipped",
                         static_cast<unsigned>(roomId), e, j);
            continue;
        }
        if (slot.switches[j].enabled == 0 || EspManager::RoomOwnerId(roomId, &owner) == 0)
            continue;
        EspManager::CallEffect(&sw.handle, owner, kRoomEffectBase + static_cast<int>(j),
                               &GlobalTimeScaleHandles[kRoomEffectClock], nullptr, nullptr, nullptr, kRoomEffectKey,
                               nullptr, kRoomEffectCallFlags);
    }
}

void SwitchOff(cSwitch& sw)
{
    // Evaluate calls this every frame for each switch that is off; without this return the handle
    // would be ended again each time.
    if (sw.started != 1)
        return;
    sw.started = 0;
    if (GameFlags::Test(kAppWord, kKillOnSwitchOff))
        sw.handle.KillAll(0);
    else
        sw.handle.EndAll(RoomEffectSet::kEndFrames, 0);
}

} // namespace

void RoomEffectSet::Init()
{
    EspLockGuard guard(EspLocks::Manager());
    S().rooms.Clear();
    S().triggers.Clear();
    for (cSlot& slot : S().slots) {
        for (cSwitch& sw : slot.switches) {
            sw.handle.Init();
            sw.started = 0;
            sw.enabled = 1;
        }
        slot.active.Clear();
        slot.onRequests.Clear();
        slot.blockA.Clear();
        slot.blockB.Clear();
        slot.presetA.Clear();
        slot.presetB.Clear();
        slot.mode = kModeTriggers;
    }
}

void RoomEffectSet::Reset()
{
    EspLockGuard guard(EspLocks::Manager());
    S().triggers.Clear();
    S().rooms.Clear();
    for (cSlot& slot : S().slots)
        DestroyHandles(slot);
}

void RoomEffectSet::Register(int room, const void* block, std::size_t size)
{
    if (!Ef2::Ef2Block::Check(block, size, true)) {
        HwDebugPrint("RoomEffectSet: the effect block of room %x is refused", static_cast<unsigned>(room));
        return;
    }
    EspLockGuard guard(EspLocks::Manager());
    int free = -1;
    for (int i = 0; i < kSlots && free < 0; ++i)
        if (!IsRegistered(i))
            free = i;
    // The slot found above decides whose handles are prepared below, so the table has to place the
    // room in its first free entry for the two to match.
    if (free < 0 || S().rooms.Register(static_cast<std::uint32_t>(room), block, static_cast<std::uint32_t>(size)) == 0)
        return;
    // Release and Reset leave handles destroyed, and they must be valid again before SwitchOn
    // passes them on. Handles that are still valid are kept as they are.
    for (cSwitch& sw : S().slots[free].switches)
        if (!sw.handle.IsValid())
            sw.handle.Init();
}

void RoomEffectSet::Release(int room)
{
    EspLockGuard guard(EspLocks::Manager());
    const int i = SlotOf(room);
    if (i < 0)
        return;
    // The slot index is looked up first and the handles go before the table entry, since SlotOf
    // can no longer find the room once it is removed.
    DestroyHandles(S().slots[i]);
    S().rooms.Remove(static_cast<std::uint32_t>(room));
}

void RoomEffectSet::RegisterTriggers(int room, const void* data, std::size_t size)
{
    if (!SsdTriggers::Check(data, size)) {
        HwDebugPrint("RoomEffectSet: the trigger data of room %x is refused", static_cast<unsigned>(room));
        return;
    }
    EspLockGuard guard(EspLocks::Manager());
    S().triggers.Register(static_cast<std::uint32_t>(room), data, static_cast<std::uint32_t>(size));
}

void RoomEffectSet::ReleaseTriggers(int room)
{
    EspLockGuard guard(EspLocks::Manager());
    S().triggers.Remove(static_cast<std::uint32_t>(room));
}

void RoomEffectSet::SetRequest(int room, int s, int on)
{
    ForRoom(room, s, "request", [s, on](cSlot& slot) { slot.onRequests.Set(s, on != 0); });
}

void RoomEffectSet::SetAllowedA(int room, int s, int allowed)
{
    ForRoom(room, s, "block A", [s, allowed](cSlot& slot) { slot.blockA.Set(s, allowed == 0); });
}

void RoomEffectSet::SetAllowedB(int room, int s, int allowed)
{
    ForRoom(room, s, "block B", [s, allowed](cSlot& slot) { slot.blockB.Set(s, allowed == 0); });
}

void RoomEffectSet::AllowAllB()
{
    EspLockGuard guard(EspLocks::Manager());
    for (cSlot& slot : S().slots)
        slot.blockB.Clear();
}

void RoomEffectSet::SetPresetA(int room, int s, int on)
{
    ForRoom(room, s, "preset A", [s, on](cSlot& slot) { slot.presetA.Set(s, on != 0); });
}

void RoomEffectSet::SetPresetB(int room, int s, int on)
{
    ForRoom(room, s, "preset B", [s, on](cSlot& slot) { slot.presetB.Set(s, on != 0); });
}

void RoomEffectSet::SetMode(int room, int mode)
{
    EspLockGuard guard(EspLocks::Manager());
    for (int i = 0; i < kSlots; ++i) {
        if (!IsRoomSlot(i, room))
            continue;
        cSlot& slot = S().slots[i];
        // This depends on the mode being left, not on the new one: presets set while in mode 0 are
        // lost, even when mode 0 is set again. Callers therefore switch to kModePresets first and
        // fill the presets afterwards.
        if (slot.mode == kModeTriggers) {
            slot.presetA.Clear();
            slot.presetB.Clear();
        }
        slot.mode = mode;
    }
}

void RoomEffectSet::Restart()
{
    EspLockGuard guard(EspLocks::Manager());
    for (int i = 0; i < kSlots; ++i)
        if (IsRegistered(i))
            for (cSwitch& sw : S().slots[i].switches)
                sw.started = 0;
}

// The switch masks of the frame.
// In: the camera's eye and the player's position, the trigger records, the
// requests, blocks, presets and modes, the effect flag set (as the last
// update left it) and the slow-motion state. State: each switch's started
// flag. Out: the effects of switches that came on started through their
// handles, those of switches that went off ended or killed.
void RoomEffectSet::Evaluate(const D3DXVECTOR3& eye, const D3DXVECTOR3& player)
{
    EspLockGuard guard(EspLocks::Manager());
    cState& st = S();
    for (int i = 0; i < kSlots; ++i)
        if (IsRegistered(i))
            st.slots[i].active.Clear();
    // Both states are read once, so all records of this evaluation are judged by the same values.
    const bool flagRaised = (EspManager::EffectFlags().load(std::memory_order_acquire) & EspManager::EffectFlag(0)) != 0;
    const bool slowMotion = EspManager::IsSlowMotion() != 0;
    for (int t = 0; t < cFilterRoomTable::kSlotCount; ++t) {
        const cFilterRoomTable::cSlot& entry = st.triggers.Slot(t);
        if (entry.key == cFilterRoomTable::kFree || entry.bank == nullptr)
            continue;
        const SsdTriggers triggers(entry.bank, entry.size);
        for (int r = 0, n = triggers.Count(); r < n; ++r) {
            const SsdTriggers::Record rec = triggers.At(r);
            if ((rec.flags & SsdTriggers::kSkipWithFlag) != 0 && flagRaised)
                continue;
            if ((rec.flags & SsdTriggers::kSkipWithoutFlag) != 0 && !flagRaised)
                continue;
            const D3DXVECTOR3& at = (rec.flags & SsdTriggers::kTestPlayer) != 0 ? player : eye;
            if (triggers.Contains(rec, at) == 0)
                continue;
            // The slow switch number is used only when the record asks for it and slow motion is
            // running; otherwise the normal number applies.
            const int s = (rec.flags & SsdTriggers::kSlowSwitch) != 0 && slowMotion ? rec.slowSwitchNo : rec.switchNo;
            if (!IsSwitch(s))
                continue;
            // The record's own room picks the slots, not the key of the trigger entry, so one
            // room's data can drive another room's switches. Records apply in order and the last
            // one containing the point wins: a clearing record after a setting one turns the
            // switch off, but before it has no effect.
            for (int i = 0; i < kSlots; ++i)
                if (IsRoomSlot(i, rec.room))
                    st.slots[i].active.Set(s, (rec.flags & SsdTriggers::kClearSwitch) == 0);
        }
    }
    for (int i = 0; i < kSlots; ++i) {
        if (!IsRegistered(i))
            continue;
        cSlot& slot = st.slots[i];
        // Blocks beat both triggers and requests. With trigger bit 0x80000000, request bit
        // 0x40000000 and block A holding 0x80000000, the word ends as 0x40000000.
        for (int w = 0; w < 2; ++w)
            slot.active.word[w] = (slot.active.word[w] | slot.onRequests.word[w]) & ~slot.blockA.word[w] & ~slot.blockB.word[w];
        // The preset replaces the whole mask, so triggers, requests and blocks have no say in this
        // mode.
        if (slot.mode == kModePresets)
            slot.active = slowMotion ? slot.presetB : slot.presetA;
    }
    // Effects are touched only once the masks are final. Acting while records are still being read
    // could start an effect that a later record clears in the same frame.
    for (int i = 0; i < kSlots; ++i) {
        if (!IsRegistered(i))
            continue;
        for (int s = 0; s < kSwitches; ++s) {
            if (st.slots[i].active.Test(s))
                SwitchOn(i, s);
            else
                SwitchOff(st.slots[i].switches[s]);
        }
    }
}

// Takes no lock itself; Release calls it while holding the manager lock. The result can be -1,
// which must not be passed to the readers below, as they index without a check.
int RoomEffectSet::SlotOf(int room)
{
    for (int i = 0; i < kSlots; ++i)
        if (IsRoomSlot(i, room))
            return i;
    return -1;
}

// Gives the mask as the last Evaluate left it, so a request or block set since then does not show
// yet.
bool RoomEffectSet::IsActive(int slot, int s)
{
    return S().slots[slot].active.Test(s);
}

bool RoomEffectSet::IsStarted(int slot, int s)
{
    return S().slots[slot].switches[s].started == 1;
}

EspHandle& RoomEffectSet::SwitchHandle(int slot, int s)
{
    return S().slots[slot].switches[s].handle;
}

int RoomEffectSet::Mode(int slot)
{
    return S().slots[slot].mode;
}

bool RoomEffectSet::IsPreset(int slot, int s, bool slowMotion)
{
    return (slowMotion ? S().slots[slot].presetB : S().slots[slot].presetA).Test(s);
}

bool RoomEffectSet::HasTriggers(int room)
{
    return S().triggers.Find(static_cast<std::uint32_t>(room)) != nullptr;
}
