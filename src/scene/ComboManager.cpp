/*
 * Guards the combo record and its table of target handles with one lock, and passes hits and
 * frames on to the record. Restore makes the lock and loads the record, and has to run before the
 * locked operations; Shutdown deletes the lock. Update sweeps the table, steps and shows the
 * record, then copies it into the progress record, from which Restore reads it. The score mode is
 * an atomic outside the lock.
 */
#include "scene/ComboManager.h"

#include "hw/thread/HwCriticalSection.h"
#include "obj/ObjSystemSteps.h"
#include "obj/cObj.h"
#include "scene/Currency.h"
#include "state/GameProgress.h"
#include "scene/ComboHud.h"

#include <atomic>
#include <cassert>
#include <cstring>

// The record is copied whole in both directions, so both sizes have to change together.
static_assert(sizeof(ComboRecord) == sizeof(cGameProgress::reserved10490));

namespace {

// Objects named by the slots: an entry is taken when a slot opens on an
// object and given back when no slot names it any more or its object has
// retired. A handle is (generation << 8) | (index + 1); a freed entry's
// generation moves on, so its old handles resolve to null.
class cTargetTable final : public cComboWorld {
public:
    // The six slots can name six objects at most, so a sweep of a full table frees entries. The
    // index must fit the handle's low byte.
    static constexpr int kEntries = 16;

    std::uint32_t Handle(const cObj* object) override
    {
        if (object == nullptr)
            return 0;
        // One entry per object gives repeated hits the same handle, which AddStack compares to
        // extend a slot.
        for (int i = 0; i < kEntries; ++i)
            if (entries_[i].object == object)
                return HandleOf(i);
        int free = FindFree();
        if (free < 0) {
            Sweep();
            free = FindFree();
        }
        if (free < 0)
            return 0;
        entries_[free].object = object;
        return HandleOf(free);
    }
    const cObj* Resolve(std::uint32_t handle) override
    {
        const int i = static_cast<int>(handle & 0xFF) - 1;
        // Entry 2 at generation 5 has handle 0x503; once freed it is at generation 6 and 0x503
        // gives null.
        if (i < 0 || i >= kEntries || (handle >> 8) != entries_[i].generation)
            return nullptr;
        return entries_[i].object;
    }
    // Entries whose object has retired, or that no slot of the record names.
    void Sweep()
    {
        for (int i = 0; i < kEntries; ++i) {
            Entry& e = entries_[i];
            if (e.object == nullptr)
                continue;
            if (e.object->IsRetired() || !Named(HandleOf(i)))
                Free(i);
        }
    }
    void Clear()
    {
        for (int i = 0; i < kEntries; ++i)
            if (entries_[i].object != nullptr)
                Free(i);
            else
                ++entries_[i].generation;
    }
    ComboRecord* record = nullptr;

private:
    struct Entry {
        const cObj* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::uint32_t HandleOf(int i) const { return (entries_[i].generation << 8) | static_cast<std::uint32_t>(i + 1); }
    int FindFree() const
    {
        for (int i = 0; i < kEntries; ++i)
            if (entries_[i].object == nullptr)
                return i;
        return -1;
    }
    void Free(int i)
    {
        entries_[i].object = nullptr;
        // Held to the 24 bits above the index byte. Index + 1 keeps a handle nonzero even at
        // generation 0, so 0 can mean no target.
        entries_[i].generation = (entries_[i].generation + 1) & 0xFFFFFF;
    }
    bool Named(std::uint32_t handle) const
    {
        for (const ComboSlot* group : {record->chain, record->stack})
            for (int s = 0; s < ComboRecord::kSlots; ++s)
                if (group[s].active && group[s].target == handle)
                    return true;
        return false;
    }
    Entry entries_[kEntries];
};

struct cManager {
    HwCriticalSection lock;
    ComboRecord record{};
    cTargetTable targets;
    int frameCounter = 0;
    std::atomic<int> scoreMode{0};
    cManager() { targets.record = &record; }
};

cManager& M()
{
    static cManager m;
    return m;
}

// The lock is made at scene set-up; every locked operation comes after it.
class cLocked {
public:
    cLocked() : m_(M())
    {
        assert(m_.lock.IsInitialised());
        m_.lock.Enter();
    }
    ~cLocked() { m_.lock.Leave(); }
    cLocked(const cLocked&) = delete;
    cLocked& operator=(const cLocked&) = delete;
    cManager& operator*() { return m_; }
    cManager* operator->() { return &m_; }

private:
    cManager& m_;
};

void SaveRecord(const ComboRecord& r)
{
    std::memcpy(gGameProgress.reserved10490, &r, sizeof r);
}

// The caller holds the lock. Stepping first lets the display show this frame's totals.
void StepAndShow(cManager& m)
{
    m.record.Step();
    m.record.Show(m.targets);
}

} // namespace

void ComboManager::AddHit(int category, const cObj* object)
{
    cLocked m;
    if (m->record.frozen != 0)
        return;
    if (ComboIsStackingCategory(category))
        m->record.AddStack(m->targets, category, object);
    else
        m->record.AddChain(m->targets, category, object, 0, 1.0f);
}

void ComboManager::AddAttackHit(int type, const cObj* object, int value)
{
    cLocked m;
    // AddAttackHit tests frozen in the record; AddChain and AddStack do not, so AddHit tests it.
    m->record.AddAttackHit(m->targets, type, object, value);
}

// ComboManager::Update: the combo's frame.
// In: GameFlags word 2, the HUD's pause. State: the record and the target
// table. Out: targets that retired forgotten, the slots stepped and shown,
// the record copied into the progress record, the frame counter raised.
void ComboManager::Update()
{
    // The static registration below lets the object frame call this before Restore has made the
    // lock or after Shutdown.
    if (!M().lock.IsInitialised())
        return;
    cLocked m;
    // Before Show, so that a retired target already resolves to null; it runs while frozen too.
    m->targets.Sweep();
    if (m->record.frozen == 0 && ComboHud::IsPaused() == 0)
        StepAndShow(*m);
    // Copied even when the step is skipped, so the flags and hits in the record are kept.
    SaveRecord(m->record);
    if (m->frameCounter < kFrameCounterCap)
        ++m->frameCounter;
}

int ComboManager::GetScore()
{
    cLocked m;
    return m->record.Score() + m->record.scoreTotal;
}

// Steps once more so that hits waiting for a step are counted before the commit. The reset clears
// the score total, so GetScore must be read first; the score passed in goes to the display alone.
void ComboManager::Settle(int score)
{
    cLocked m;
    if (m->record.frozen == 0 && ComboHud::IsPaused() == 0)
        StepAndShow(*m);
    ComboHud::ScoreHandOver(score);
    m->record.CommitAndReset(1);
}

void ComboManager::Restore()
{
    cManager& base = M();
    base.lock.Init();
    cLocked m;
    m->targets.Clear();
    // Closes the display rows of the old record before the copy overwrites their ids.
    m->record.Init();
    std::memcpy(&m->record, gGameProgress.reserved10490, sizeof m->record);
    // Handles of an earlier run name nothing now.
    for (ComboSlot* group : {m->record.chain, m->record.stack})
        for (int i = 0; i < ComboRecord::kSlots; ++i)
            group[i].target = 0;
    // Valid 0 means no combo was saved: the loaded bytes are discarded.
    if (m->record.valid == 0) {
        m->record.Init();
        m->record.valid = 1;
    } else {
        ComboHud::Multiplier(m->record.points, m->record.accumulated + m->record.current + 1.0f, m->record.current,
                             1.0f);
    }
    m->frameCounter = 0;
}

void ComboManager::Shutdown()
{
    cManager& m = M();
    if (!m.lock.IsInitialised())
        return;
    {
        // The inner scope releases the lock before it is deleted.
        cLocked locked;
        locked->record.Init();
        locked->targets.Clear();
        ComboHud::Close();
    }
    m.lock.Delete();
}

void ComboManager::CommitAndAward()
{
    int bonus = 0;
    {
        cLocked m;
        m->record.Commit();
        bonus = m->record.shownBonus;
    }
    // Paid from the copy once the lock is released.
    AddCurrency(bonus);
}

void ComboManager::CommitAndClearCounter()
{
    cLocked m;
    m->record.Commit();
    m->frameCounter = 0;
}

void ComboManager::CloseCombo()
{
    cLocked m;
    m->record.Commit();
}

void ComboManager::ResetFor(int mode)
{
    cLocked m;
    m->record.CommitAndReset(mode);
}

void ComboManager::SetFrozen(int flag)
{
    cLocked m;
    m->record.frozen = flag;
}

void ComboManager::Freeze()
{
    SetFrozen(1);
}

void ComboManager::BlockChain()
{
    cLocked m;
    m->record.BlockChain();
}

// Counts Update calls since the counter was last cleared, frozen ones included: 299 gives 0, 300
// gives 1.
int ComboManager::HasRunLong()
{
    return M().frameCounter >= kRunLongFrames ? 1 : 0;
}

void ComboManager::ResetWithGauge()
{
    cGameProgress::ResetGaugeState();
    CommitAndClearCounter();
}

void ComboManager::SetScoreMode()
{
    M().scoreMode.store(kScoreModeWindow, std::memory_order_relaxed);
}

int ComboManager::ScoreMode()
{
    return M().scoreMode.load(std::memory_order_relaxed);
}

void ComboManager::ClearScoreMode()
{
    M().scoreMode.store(0, std::memory_order_relaxed);
}

void ComboManager::DropCombo()
{
    cLocked m;
    m->record.Init();
    m->frameCounter = 0;
}

ComboRecord& ComboManager::Record()
{
    return M().record;
}

const cObj* ComboManager::ResolveTarget(std::uint32_t handle)
{
    return M().targets.Resolve(handle);
}

int GetComboRunningTotal()
{
    return cGameProgress::GetRunningTotal();
}

namespace {

// The object manager's frame and the enemy base's hits (obj/ObjSystemSteps.h).
[[maybe_unused]] const bool gComboSteps = [] {
    // Runs at static initialisation, so the object code reaches the combo through pointers.
    cObjSystemSteps& steps = ObjSystemSteps();
    steps.comboUpdate = ComboManager::Update;
    steps.comboAttackHit = ComboManager::AddAttackHit;
    return true;
}();

} // namespace
