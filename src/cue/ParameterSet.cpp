/*
 * Keeps one set of parameter values together with the AISACs, modulations, categories and linked
 * sets that take part in a read. Writes funnel through Store, which marks the parameter's group in
 * the masks; reads go through Gather, which uses those masks to skip sources and combines the rest
 * in a fixed order. Tick advances the modulations and raises change bits, and ApplyRandomRanges
 * turns randomised AISACs into plain values. The arrays lie behind the object in the caller's work
 * memory, so capacities are fixed at Construct, and Destroy ends the set without freeing that
 * memory.
 */
#include "cue/ParameterSet.h"

#include "cue/AisacGraph.h"
#include "cue/CriAtomExCategory.h"
#include "cue/ModulationWorkPool.h"
#include "cue/Modulator.h"
#include "cue/Positioning3d.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <new>

namespace {

std::atomic<int> gLiveSets{0};
std::atomic<bool> gDepthReported{false};

// A fixed entry marks that it was set in its spare byte.
constexpr std::uint8_t kExplicit = 1;
// Speed of a fade with no length: done in the first step.
constexpr float kInstantSpeed = 1.0e9f;

// The exchange lets only the first caller print, even with several threads, so a cycle that is met
// on each read does not flood the log.
void ReportDepth()
{
    if (!gDepthReported.exchange(true))
        HwDebugPrint("cue: parameter links deeper than %d levels are cut (a cycle in the data?)",
                     ParameterSet::kMaxLinkDepth);
}

// Rounds the cursor up to the alignment of T and moves it past count elements: 0x1002 with
// alignment 8 gives 0x1008. Nothing is constructed or cleared, so elements must be written before
// they are read.
template <typename T>
T* Carve(std::uint8_t*& at, std::size_t count)
{
    at = reinterpret_cast<std::uint8_t*>(
        (reinterpret_cast<std::uintptr_t>(at) + alignof(T) - 1) / alignof(T) * alignof(T));
    T* out = reinterpret_cast<T*>(at);
    at += count * sizeof(T);
    return out;
}

// Negative counts become 0 here for both WorkSize and the constructor, which keeps the two in
// agreement.
std::size_t Count(int n) { return n > 0 ? static_cast<std::size_t>(n) : 0; }

} // namespace

// Folds the values of one parameter as Gather meets them. The first value is taken as it is,
// without the property's default; has tells the caller whether there was one.
struct ParameterSet::cAccumulator {
    bool has = false, locked = false;
    std::uint32_t bits = 0;

    void Add(const ParameterProperty& p, std::uint32_t v, std::uint8_t operation)
    {
        if (locked)
            return;
        // An operation of 0 means the entry has none of its own and the property decides.
        const std::uint8_t op = operation ? operation : p.operation;
        if (!has) {
            has = true;
            bits = v;
        } else {
            bits = ParamCombine(p.type, op, bits, v);
        }
        // A locking value that comes first wins over all later ones. One that comes second leaves
        // the earlier value in place and then closes the accumulator.
        if (op == kOpLock)
            locked = true;
    }
};

// The alignof terms pay for the padding lost when the object and its arrays are aligned. The
// modulation array is sized by aisacs, so that count limits both kinds. An array added to the
// constructor must be added here too.
std::size_t ParameterSet::WorkSize(int entries, int aisacs, int categories)
{
    return sizeof(ParameterSet) + alignof(ParameterSet) + Count(aisacs) * (sizeof(AisacRef) + sizeof(Modulator*)) +
           Count(entries) * sizeof(Entry) + Count(categories) * sizeof(std::uint16_t) + 3 * alignof(AisacRef);
}

ParameterSet::ParameterSet(int entries, int aisacs, int categories, std::uint8_t* tail)
    : entryCapacity_(static_cast<std::int32_t>(Count(entries))),
      aisacCapacity_(static_cast<std::int32_t>(Count(aisacs))),
      categoryCapacity_(static_cast<std::int32_t>(Count(categories)))
{
    aisacs_ = Carve<AisacRef>(tail, Count(aisacs));
    modulations_ = Carve<Modulator*>(tail, Count(aisacs));
    entries_ = Carve<Entry>(tail, Count(entries));
    categories_ = Carve<std::uint16_t>(tail, Count(categories));
    Reset();
}

// Accepts work of any alignment, so the returned set may start after work itself. The memory must
// stay valid until Destroy; null comes back when it is missing or too small.
ParameterSet* ParameterSet::Construct(int entries, int aisacs, int categories, void* work, std::size_t size)
{
    if (!work || size < WorkSize(entries, aisacs, categories))
        return nullptr;
    void* at = work;
    std::size_t space = size;
    if (!std::align(alignof(ParameterSet), sizeof(ParameterSet), at, space))
        return nullptr;
    auto* tail = static_cast<std::uint8_t*>(at) + sizeof(ParameterSet);
    gLiveSets.fetch_add(1, std::memory_order_relaxed);
    return new (at) ParameterSet(entries, aisacs, categories, tail);
}

int ParameterSet::LiveCount() { return gLiveSets.load(std::memory_order_relaxed); }

// Modulations have to go before the destructor runs, as their pool slots would otherwise stay
// taken. Leaving them to this point is reported as an error of the owner.
void ParameterSet::Destroy()
{
    if (modulationCount_ > 0) {
        Kit::Report("E2012010601:Atom parameter handle which keeps PAAM handle is removed.");
        ReleaseModulations();
    }
    gLiveSets.fetch_sub(1, std::memory_order_relaxed);
    this->~ParameterSet();
}

// Brings the set back to defaults and also drops pending change bits. Modulations are only
// forgotten here, so those from the pool must be released beforehand.
void ParameterSet::Reset()
{
    explicitMask_ = aisacMask_ = modulationMask_ = changedMask_ = 0;
    for (int i = 0; i < kFixedEntries; ++i)
        fixed_[i] = {ParameterPropertyOf(static_cast<std::uint16_t>(i)).defaultBits, static_cast<std::uint16_t>(i), 0, 0};
    entryCount_ = aisacCount_ = modulationCount_ = categoryCount_ = 0;
    outer_ = inner_ = nullptr;
    source_ = nullptr;
    listener_ = nullptr;
    randomApplied_ = false;
}

ParameterSet::Entry* ParameterSet::FindEntry(std::uint16_t id)
{
    return const_cast<Entry*>(static_cast<const ParameterSet*>(this)->FindEntry(id));
}

// A fixed id is its own index and gives an entry even when it was never set, so callers that care
// must look at the mark in spare. Other ids are searched one by one and give null when absent.
const ParameterSet::Entry* ParameterSet::FindEntry(std::uint16_t id) const
{
    if (id < kFixedEntries)
        return &fixed_[id];
    for (int i = 0; i < entryCount_; ++i)
        if (entries_[i].id == id)
            return &entries_[i];
    return nullptr;
}

// Finds the entry or appends one holding the default. It can fail only for ids outside the fixed
// range, once the list is full; the caller supplies the message to report.
ParameterSet::Entry* ParameterSet::Slot(std::uint16_t id, const char* fullMessage)
{
    if (Entry* e = FindEntry(id))
        return e;
    if (entryCount_ >= entryCapacity_) {
        Kit::Report("%s", fullMessage);
        return nullptr;
    }
    Entry* e = &entries_[entryCount_++];
    *e = {ParameterPropertyOf(id).defaultBits, id, 0, 0};
    return e;
}

// The one path by which values enter the set. With apply false the new value replaces the old;
// with apply true it is combined with it, by the entry's own operation if it has one. Volume
// applied twice with 0.5 goes from 1.0 to 0.5 to 0.25.
bool ParameterSet::Store(std::uint16_t id, std::uint32_t bits, bool apply, const char* fullMessage)
{
    const ParameterProperty p = ParameterPropertyOf(id);
    // Must be found out before Slot, which creates the missing entry and would make each id look
    // as if it existed.
    const bool existed = id < kFixedEntries ? (fixed_[id].spare & kExplicit) != 0 : FindEntry(id) != nullptr;
    Entry* e = Slot(id, fullMessage);
    if (!e)
        return false;
    std::uint32_t value = bits;
    if (apply && (existed || id < kFixedEntries)) {
        const std::uint8_t op = e->operation ? e->operation : p.operation;
        // With lock and keep the first value set stays: once id 110 holds 1, applying 0 leaves it
        // at 1.
        value = op == kOpLock || op == kOpKeep ? (existed ? e->value : bits) : ParamCombine(p.type, op, e->value, bits);
    }
    // Writing the value that is already there raises no change bit, unless it is the first time
    // the parameter is set.
    if (!existed || e->value != value)
        changedMask_ |= p.group;
    e->value = value;
    if (id < kFixedEntries)
        e->spare |= kExplicit;
    explicitMask_ |= p.group;
    return true;
}

// Replaces the value, after converting it to the parameter's type; a float given to an integer
// parameter is rounded.
bool ParameterSet::SetFloat(std::uint16_t id, float value)
{
    return Store(id, ParamFromFloat(ParameterPropertyOf(id).type, value), false, "E2010032551:Faild to add parameter.");
}

bool ParameterSet::SetUnsigned(std::uint16_t id, std::uint32_t value)
{
    return Store(id, ParamFromUnsigned(ParameterPropertyOf(id).type, value), false,
                 "E2010032552:Faild to add parameter.");
}

// Combines with the stored value instead of replacing it: pitch 100 followed by an applied 50
// gives 150.
bool ParameterSet::ApplyFloat(std::uint16_t id, float value)
{
    return Store(id, ParamFromFloat(ParameterPropertyOf(id).type, value), true, "E2010032553:Faild to add parameter.");
}

bool ParameterSet::ApplyUnsigned(std::uint16_t id, std::uint32_t value)
{
    return Store(id, ParamFromUnsigned(ParameterPropertyOf(id).type, value), true,
                 "E2010032554:Faild to add parameter.");
}

bool ParameterSet::ApplySigned(std::uint16_t id, std::int32_t value)
{
    return Store(id, ParamFromSigned(ParameterPropertyOf(id).type, value), true, "E2010062604:Faild to add parameter.");
}

// bits must already be a pattern of the parameter's type. The operation is stored afterwards and
// governs later applies and reads; 0 hands the choice back to the property. The lookup can't give
// null once Store has succeeded.
bool ParameterSet::SetWithOperation(std::uint16_t id, std::uint32_t bits, std::uint8_t operation)
{
    if (!Store(id, bits, false, "E2010032552:Faild to add parameter."))
        return false;
    FindEntry(id)->operation = operation;
    return true;
}

// The category sets are fetched anew on each call rather than cached, so changes made to them show
// up in the next read.
std::uint32_t ParameterSet::CategoryMask() const
{
    std::uint32_t mask = 0;
    for (int i = 0; i < categoryCount_; ++i)
        if (const ParameterSet* s = criAtomExCategory_GetParameterSet(categories_[i]))
            mask |= s->OwnGroupMask();
    return mask;
}

// Lets each AISAC that has a graph for this parameter add one value. The AISAC's control is itself
// gathered through the whole chain of sources, and the result is the x at which the graph is
// evaluated.
void ParameterSet::GatherAisacs(std::uint16_t id, const ParameterProperty& p, cAccumulator& acc, int depth) const
{
    for (int a = 0; a < aisacCount_ && !acc.locked; ++a) {
        const AisacRow row = ResolveAisac(aisacs_[a].index, aisacs_[a].sheet);
        if (!row.Valid())
            continue;
        const int graphs = row.GraphCount();
        if (graphs == 0)
            continue;
        int graph = -1;
        // Only the first graph that drives the id counts, even if the AISAC has several.
        for (int g = 0; g < graphs && graph < 0; ++g)
            if (GraphDrives(row.GraphType(g), id))
                graph = g;
        if (graph < 0)
            continue;
        const std::uint16_t control = row.Control(aisacs_[a].index);
        const ParameterProperty cp = ParameterPropertyOf(control);
        // The control needs an accumulator of its own, since it has another type and operation
        // than the parameter being gathered. The greater depth also bounds an AISAC that drives
        // its own control.
        cAccumulator c;
        Gather(control, cp, c, depth + 1);
        float y = 0.0f;
        // An AISAC whose control has no value from any source adds nothing.
        if (c.has && EvaluateAisacGraph(row, graph, ParamToFloat(cp.type, c.bits), &y))
            acc.Add(p, ParamFromFloat(p.type, y), 0);
    }
}

// The combination order: own value, AISACs, modulations, the inner link,
// the outer link, the categories.
void ParameterSet::Gather(std::uint16_t id, const ParameterProperty& p, cAccumulator& acc, int depth) const
{
    // Cutting here ends a cycle of links; the cut branch simply adds nothing to the result.
    if (depth > kMaxLinkDepth) {
        ReportDepth();
        return;
    }
    // The mask knows groups, not ids. Setting only id 4 opens group 0x40, so a read of id 5 then
    // finds its fixed entry and contributes the default 1.0, as if it had been set.
    if (explicitMask_ & p.group)
        if (const Entry* e = FindEntry(id))
            acc.Add(p, e->value, e->operation);
    if (aisacMask_ & p.group)
        GatherAisacs(id, p, acc, depth);
    if (modulationMask_ & p.group)
        for (int i = 0; i < modulationCount_ && !acc.locked; ++i)
            if (modulations_[i]->ControlId() == id)
                acc.Add(p, ParamFromFloat(p.type, modulations_[i]->Value()), 0);
    if (inner_ && !acc.locked)
        inner_->Gather(id, p, acc, depth + 1);
    if (outer_ && !acc.locked)
        outer_->Gather(id, p, acc, depth + 1);
    // The mask spares walking the category sets when none of them has anything in this group.
    if (categoryCount_ && !acc.locked && (CategoryMask() & p.group))
        for (int i = 0; i < categoryCount_ && !acc.locked; ++i)
            if (const ParameterSet* s = criAtomExCategory_GetParameterSet(categories_[i]))
                s->Gather(id, p, acc, depth + 1);
}

// The bits are 0 when no source had a value, so only the result tells a real 0 from nothing.
bool ParameterSet::Combined(std::uint16_t id, std::uint32_t* bits) const
{
    cAccumulator acc;
    Gather(id, ParameterPropertyOf(id), acc, 0);
    *bits = acc.bits;
    return acc.has;
}

// Leaves out untouched when no source has a value, so a caller can preload its own fallback.
bool ParameterSet::GetFloat(std::uint16_t id, float* out) const
{
    std::uint32_t bits;
    if (!Combined(id, &bits))
        return false;
    *out = ParamToFloat(ParameterPropertyOf(id).type, bits);
    return true;
}

bool ParameterSet::GetUnsigned(std::uint16_t id, std::uint32_t* out) const
{
    std::uint32_t bits;
    if (!Combined(id, &bits))
        return false;
    *out = ParamToUnsigned(ParameterPropertyOf(id).type, bits);
    return true;
}

bool ParameterSet::GetSigned(std::uint16_t id, std::int32_t* out) const
{
    std::uint32_t bits;
    if (!Combined(id, &bits))
        return false;
    *out = ParamToSigned(ParameterPropertyOf(id).type, bits);
    return true;
}

float ParameterSet::FloatOr(std::uint16_t id) const
{
    float v;
    return GetFloat(id, &v) ? v : ParamToFloat(ParameterPropertyOf(id).type, ParameterPropertyOf(id).defaultBits);
}

// Reads the value stored in this set alone, without AISACs, modulations, links or categories. It
// succeeds for a fixed id as soon as anything in the same group was set, and may then give the
// default.
bool ParameterSet::GetOwnFloat(std::uint16_t id, float* out) const
{
    const ParameterProperty p = ParameterPropertyOf(id);
    const Entry* e = (explicitMask_ & p.group) ? FindEntry(id) : nullptr;
    if (e)
        *out = ParamToFloat(p.type, e->value);
    return e != nullptr;
}

bool ParameterSet::GetOwnUnsigned(std::uint16_t id, std::uint32_t* out) const
{
    const ParameterProperty p = ParameterPropertyOf(id);
    const Entry* e = (explicitMask_ & p.group) ? FindEntry(id) : nullptr;
    if (e)
        *out = ParamToUnsigned(p.type, e->value);
    return e != nullptr;
}

// Puts the ids from first to last, both included, back to unset and tells whether any had been
// set. The remaining list entries are moved down in place and keep their order.
bool ParameterSet::ClearRange(std::uint16_t first, std::uint16_t last)
{
    bool changed = false;
    int kept = 0;
    for (int i = 0; i < entryCount_; ++i) {
        if (entries_[i].id >= first && entries_[i].id <= last) {
            changedMask_ |= ParameterPropertyOf(entries_[i].id).group;
            changed = true;
        } else {
            entries_[kept++] = entries_[i];
        }
    }
    entryCount_ = kept;
    for (int i = 0; i < kFixedEntries; ++i) {
        if (i < first || i > last || !(fixed_[i].spare & kExplicit))
            continue;
        const ParameterProperty p = ParameterPropertyOf(static_cast<std::uint16_t>(i));
        // Resetting the entry drops its own operation and its mark as well as its value.
        fixed_[i] = {p.defaultBits, static_cast<std::uint16_t>(i), 0, 0};
        changedMask_ |= p.group;
        changed = true;
    }
    if (changed) {
        // Several ids share one group bit, so it can't just be taken out: after clearing id 5 the
        // bit 0x40 must remain if id 4 is still set. The mask is rebuilt from what is left.
        explicitMask_ = 0;
        for (const Entry& e : fixed_)
            if (e.spare & kExplicit)
                explicitMask_ |= ParameterPropertyOf(e.id).group;
        for (int i = 0; i < entryCount_; ++i)
            explicitMask_ |= ParameterPropertyOf(entries_[i].id).group;
    }
    return changed;
}

// Replaces the values with those of s; list entries beyond this set's capacity are left out.
// Change bits are added to the pending ones, so earlier changes are not lost.
void ParameterSet::CopyValues(const ParameterSet& s)
{
    std::memcpy(fixed_, s.fixed_, sizeof(fixed_));
    entryCount_ = s.entryCount_ < entryCapacity_ ? s.entryCount_ : entryCapacity_;
    std::memcpy(entries_, s.entries_, Count(entryCount_) * sizeof(Entry));
    explicitMask_ = s.explicitMask_;
    changedMask_ |= s.explicitMask_;
}

// Takes over everything but the modulations. Links, source and listener are shared as pointers, so
// what they point to must outlive this set too.
void ParameterSet::CopyAll(const ParameterSet& s)
{
    CopyValues(s);
    aisacCount_ = s.aisacCount_ < aisacCapacity_ ? s.aisacCount_ : aisacCapacity_;
    std::memcpy(aisacs_, s.aisacs_, Count(aisacCount_) * sizeof(AisacRef));
    aisacMask_ = s.aisacMask_;
    categoryCount_ = s.categoryCount_ < categoryCapacity_ ? s.categoryCount_ : categoryCapacity_;
    std::memcpy(categories_, s.categories_, Count(categoryCount_) * sizeof(std::uint16_t));
    outer_ = s.outer_;
    inner_ = s.inner_;
    source_ = s.source_;
    listener_ = s.listener_;
}

void ParameterSet::CopyWithModulations(const ParameterSet& s)
{
    CopyAll(s);
    // Each modulation needs a clone in a pool slot of its own, because two sets ticking the same
    // object would advance it twice. Kinds other than AutoModulation are passed over.
    for (int i = 0; i < s.modulationCount_; ++i) {
        const auto* source = dynamic_cast<const AutoModulation*>(s.modulations_[i]);
        if (!source)
            continue;
        void* work = CueModulationPool().Allocate();
        AutoModulation* clone =
            work ? AutoModulation::Clone(*source, work, ModulationWorkPool::kSlotSize) : nullptr;
        if (!clone || !AddModulation(clone))
            CueModulationPool().Free(work);
    }
}

// Applies the values of source on top of those in target, so they combine rather than replace.
// AISACs, modulations, categories and links are not merged.
void ParameterSet::MergeInto(ParameterSet& target, const ParameterSet& source, bool clearControls)
{
    if (clearControls) {
        target.ClearRange(kParamAutoControl, 0xFFFF);
        // Removing control values can move the output of AISACs that read them, so the groups they
        // drive count as changed.
        target.changedMask_ |= target.aisacMask_;
    }
    const char* const full = "E2010032553:Faild to add parameter.";
    // Unset fixed entries are skipped; applying them would mix defaults into the target and mark
    // them as set.
    for (const Entry& e : source.fixed_)
        if (e.spare & kExplicit)
            target.Store(e.id, e.value, true, full);
    for (int i = 0; i < source.entryCount_; ++i)
        target.Store(source.entries_[i].id, source.entries_[i].value, true, full);
}

// Collects the groups an AISAC can influence through its graphs. A row that can't be resolved
// gives 0, so it never opens a group in the mask.
std::uint32_t ParameterSet::AisacGroups(const AisacRef& ref) const
{
    const AisacRow row = ResolveAisac(ref.index, ref.sheet);
    std::uint32_t mask = 0;
    const int graphs = row.Valid() ? row.GraphCount() : 0;
    for (int g = 0; g < graphs; ++g) {
        const std::uint16_t type = row.GraphType(g);
        const std::uint16_t target = GraphTypeTarget(type);
        if (target != kNoGraphTarget)
            mask |= ParameterPropertyOf(target).group;
    }
    return mask;
}

// The same index with the same sheet is accepted again without a second entry, which would count
// its curve twice. An equal index from another sheet is a separate AISAC.
bool ParameterSet::AddAisac(std::uint16_t index, const AisacSource* sheet)
{
    for (int i = 0; i < aisacCount_; ++i)
        if (aisacs_[i].index == index && aisacs_[i].sheet == sheet)
            return true;
    if (aisacCount_ >= aisacCapacity_) {
        Kit::Report("W2011092808:This sound uses AISAC more than %d.", aisacCapacity_);
        return false;
    }
    aisacs_[aisacCount_++] = {index, sheet};
    aisacMask_ |= AisacGroups(aisacs_[aisacCount_ - 1]);
    changedMask_ |= kGroupControls;
    return true;
}

// Removes by index alone, whatever the sheet. The mask is built anew because the remaining AISACs
// may drive the same groups.
void ParameterSet::RemoveAisac(std::uint16_t index)
{
    int kept = 0;
    aisacMask_ = 0;
    for (int i = 0; i < aisacCount_; ++i)
        if (aisacs_[i].index != index) {
            aisacs_[kept++] = aisacs_[i];
            aisacMask_ |= AisacGroups(aisacs_[i]);
        }
    aisacCount_ = kept;
}

// Adding the same object twice succeeds without a second entry. On false the set has not kept m,
// and the caller still has to dispose of it.
bool ParameterSet::AddModulation(Modulator* m)
{
    if (!m)
        return false;
    for (int i = 0; i < modulationCount_; ++i)
        if (modulations_[i] == m)
            return true;
    if (modulationCount_ >= aisacCapacity_)
        return false;
    modulations_[modulationCount_++] = m;
    modulationMask_ |= ParameterPropertyOf(m->ControlId()).group;
    return true;
}

// Only unlinks m; it is neither destroyed nor given back to the pool here.
void ParameterSet::RemoveModulation(Modulator* m)
{
    int kept = 0;
    modulationMask_ = 0;
    for (int i = 0; i < modulationCount_; ++i)
        if (modulations_[i] != m) {
            modulations_[kept++] = modulations_[i];
            modulationMask_ |= ParameterPropertyOf(modulations_[i]->ControlId()).group;
        }
    modulationCount_ = kept;
}

void ParameterSet::ReleaseModulations()
{
    ModulationWorkPool& pool = CueModulationPool();
    // Only objects from the pool are destroyed, and the destructor has to run before the slot is
    // freed for reuse. Others are just forgotten and remain with whoever made them.
    for (int i = 0; i < modulationCount_; ++i)
        if (pool.Owns(modulations_[i])) {
            modulations_[i]->~Modulator();
            pool.Free(modulations_[i]);
        }
    modulationCount_ = 0;
    modulationMask_ = 0;
}

// Builds a modulation that drives the AISAC's control from an authored row. Speed is in runs per
// second: a period of 500 ms gives 2.0. Trigger 0 starts it at once; trigger 1 gives it a key, and
// Tick starts it when the matching event is pending.
bool ParameterSet::CreateAutoModulation(std::uint16_t aisacIndex, const AutoModulationRow& row)
{
    if (row.type != 1 && row.type != 2)
        return false;
    void* work = CueModulationPool().Allocate();
    // A period of 0 runs the whole way in one step.
    const float speed = row.periodMs ? 1000.0f / static_cast<float>(row.periodMs) : kInstantSpeed;
    const std::int32_t key = row.trigger == 1 ? static_cast<std::int32_t>(row.key) : AutoModulation::kNoKey;
    AutoModulation* m = work ? AutoModulation::Create({static_cast<std::uint8_t>(row.type - 1), speed, 0.0f, 0.0f, 1.0f,
                                                       0.0f, 1.0f, key, AutoModulationControl(aisacIndex)},
                                                      work, ModulationWorkPool::kSlotSize)
                             : nullptr;
    if (!m) {
        Kit::Report("E2010042808:Failed to create paam.");
        return false;
    }
    if (row.trigger == 0)
        m->Start();
    // A full set refuses the modulation, so it is destroyed and its slot returned here; nobody
    // else knows of it.
    if (!AddModulation(m)) {
        m->~AutoModulation();
        CueModulationPool().Free(work);
        return false;
    }
    return true;
}

// Adds a modulation on the fade parameter and starts it. 250 ms gives speed 4.0: a fade in climbs
// from 0, a fade out begins at 1.0 with speed -4.0. The fade parameter multiplies, so two fades
// present at once scale each other.
bool ParameterSet::CreateFade(float ms, bool fadeOut)
{
    void* work = CueModulationPool().Allocate();
    const float speed = ms > 0.0f ? 1000.0f / ms : kInstantSpeed;
    AutoModulation* m = work ? AutoModulation::Create({AutoModulation::kClamp, fadeOut ? -speed : speed,
                                                       fadeOut ? 1.0f : 0.0f, 0.0f, 1.0f, 0.0f, 1.0f,
                                                       AutoModulation::kNoKey, kParamFade},
                                                      work, ModulationWorkPool::kSlotSize)
                             : nullptr;
    if (!m) {
        Kit::Report("E2013062408:Failed to create paam.");
        return false;
    }
    m->Start();
    if (!AddModulation(m)) {
        m->~AutoModulation();
        CueModulationPool().Free(work);
        return false;
    }
    return true;
}

// True also means that the category was already there; false means only that the list is full.
bool ParameterSet::AddCategory(std::uint16_t index)
{
    for (int i = 0; i < categoryCount_; ++i)
        if (categories_[i] == index)
            return true;
    if (categoryCount_ >= categoryCapacity_)
        return false;
    categories_[categoryCount_++] = index;
    return true;
}

void ParameterSet::ClearCategories() { categoryCount_ = 0; }

// Starts the modulations whose event has come, then advances each by the elapsed time and marks
// the groups of those that changed.
void ParameterSet::Tick(std::uint64_t elapsedUs)
{
    for (int i = 0; i < modulationCount_; ++i) {
        Modulator* m = modulations_[i];
        const auto* a = dynamic_cast<const AutoModulation*>(m);
        // A running modulation is not restarted by its event. Starting comes before Update, so the
        // current step already counts.
        if (a && a->Key() != AutoModulation::kNoKey && m->State() != Modulator::kRunning)
            for (int c = 0; c < categoryCount_; ++c)
                if (criAtomExCategory_HasPendingEvent(categories_[c], static_cast<std::uint32_t>(a->Key()))) {
                    m->Start();
                    break;
                }
        m->Update(elapsedUs);
        if (m->TakeChanged())
            changedMask_ |= ParameterPropertyOf(m->ControlId()).group;
    }
}

// Gathers the masks of this set and everything it draws on: pending changes when changed is true,
// groups in use otherwise. It follows the same links as Gather and needs the same depth limit.
std::uint32_t ParameterSet::Masks(bool changed, int depth) const
{
    if (depth > kMaxLinkDepth) {
        ReportDepth();
        return 0;
    }
    std::uint32_t mask = changed ? changedMask_ : OwnGroupMask();
    if (inner_)
        mask |= inner_->Masks(changed, depth + 1);
    if (outer_)
        mask |= outer_->Masks(changed, depth + 1);
    for (int i = 0; i < categoryCount_; ++i)
        if (const ParameterSet* s = criAtomExCategory_GetParameterSet(categories_[i]))
            mask |= s->Masks(changed, depth + 1);
    if (source_) {
        // A source always puts the 3D group in use, but counts as a change only when the source or
        // the listener has moved on.
        if (!changed || source_->changed || (listener_ && listener_->changed))
            mask |= kGroup3d;
        if (source_->set)
            mask |= source_->set->Masks(changed, depth + 1);
    }
    return mask;
}

std::uint32_t ParameterSet::ChangedMask() const { return Masks(true, 0); }
std::uint32_t ParameterSet::GroupMask() const { return Masks(false, 0); }

// Replaces each AISAC that has a random range by fixed values: picks one x near its control value,
// evaluates the graphs there and applies the results. It runs once until the next Reset, so the
// pick holds for the life of the playback values.
void ParameterSet::ApplyRandomRanges(Random random, void* object)
{
    if (randomApplied_)
        return;
    randomApplied_ = true;
    // Goes backwards because RemoveAisac closes the gap by moving later entries down, and those
    // have been handled by then.
    for (int a = aisacCount_ - 1; a >= 0; --a) {
        const AisacRef ref = aisacs_[a];
        const AisacRow row = ResolveAisac(ref.index, ref.sheet);
        const float range = row.Valid() ? row.RandomRange() : 0.0f;
        if (!(range != 0.0f))
            continue;
        float c = 0.0f;
        // A control without a value leaves c at 0, so the window then starts at 0.
        GetFloat(row.Control(ref.index), &c);
        // The window is cut to 0 and 1: a control of 0.9 with range 0.3 gives 0.6 to 1.0. Without
        // a random function r is 0 and x is the lower end, 0.6.
        const float lo = c - range > 0.0f ? c - range : 0.0f, hi = c + range < 1.0f ? c + range : 1.0f;
        const std::int32_t r = random ? random(object, 0, 0x7FFFFFFF) : 0;
        const float x = lo + (hi - lo) * static_cast<float>(static_cast<double>(r) / 2147483648.0);
        const int graphs = row.GraphCount();
        for (int g = 0; g < graphs; ++g) {
            const std::uint16_t target = GraphTypeTarget(row.GraphType(g));
            float y;
            if (target != kNoGraphTarget && EvaluateAisacGraph(row, g, x, &y))
                ApplyFloat(target, y);
        }
        // The results are now stored as own values. Left in place, the AISAC would add its curve a
        // second time on each read.
        RemoveAisac(ref.index);
    }
}
