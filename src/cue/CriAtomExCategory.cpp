/*
 * Keeps the current set of sound categories, either a built-in pair or one built from the
 * registered settings, inside a work block the caller supplies. Starting and ending playbacks
 * change a category's counts, which set off its reacts; a react fades a parameter on a target
 * category or posts a short-lived event there. The update pass moves pause switches, react states,
 * parameter sets and events forward in time. A separate pair of acquire and release calls enforces
 * cue limits with nodes in the settings' area. Everything shares gCat, so initialization comes
 * first, and a set is torn down before another takes its storage.
 */
#include "cue/CriAtomExCategory.h"

#include "cue/AcfTables.h"
#include "cue/AisacGraph.h"
#include "cue/CriAtomExAcf.h"
#include "cue/CriAtomMonitor.h"
#include "cue/CueLimitArea.h"
#include "cue/Modulator.h"
#include "cue/ParameterCommands.h"
#include "cue/ParameterSet.h"
#include "file/archive/ByteLoad.h"
#include "file/archive/UtfView.h"
#include "hw/debug/HwDebug.h"
#include "platform/kit/Kit.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kSetEntries = 55, kSetAisacs = 8;
constexpr std::size_t kModWork = 64;
// Stands in for a fade time of 0, which would otherwise divide by zero. Even a 1 ms pass covers
// the whole 0 to 1 range at this speed.
constexpr float kInstantSpeed = 1.0e9f;
// An event posted between updates is counted down to 1 by the next update and removed by the one
// after, so it can be seen for one full pass.
constexpr std::int32_t kEventPasses = 2;
constexpr std::uint16_t kNoEvent = 0xFFFF;
// Category columns.
constexpr int kColGroup = 1, kColBlock = 2, kColAisacs = 5, kColSecondBlock = 6;
// AISAC columns of the default control value.
constexpr int kColDefaultFlag = 6, kColDefaultValue = 7;

// Type 0 reacts enter kHolding when the watched count falls to 0, type 1 reacts when their fade-in
// reaches the target level. kFadingOut normally lasts only within one StepReacts call: the react
// goes idle while its modulation is still rising.
enum eReactState : std::uint8_t { kIdle = 0, kFadingIn = 1, kHolding = 2, kFadingOut = 3 };

// Hangs on the list of the category that triggers it, while target is the index of the category it
// acts on. With parameter at 0 or above, fadeIn and fadeOut are milliseconds; with -1 they are
// event values to post, and kNoEvent posts nothing. The modulation is created in work, so a react
// must not be moved or copied while one is active.
struct cReact {
    float targetLevel = 1.0f;
    AutoModulation* modulation = nullptr;
    alignas(16) std::uint8_t work[kModWork];
    std::uint16_t target = 0, fadeIn = 0, fadeOut = 0;
    std::uint8_t type = 0, countKind = 0;
    std::int32_t parameter = -1;
    std::uint16_t hold = 0;
    std::int64_t timer = -1;
    std::uint8_t state = kIdle;
    cReact* next = nullptr;
};

// Belongs to one list at a time, either the free list or one category's events, because both link
// through next.
struct cEvent {
    std::uint32_t value = 0;
    std::int32_t passes = 0;
    cEvent* next = nullptr;
};

struct cCategory;
struct cGroup {
    cCategory* head = nullptr;
    cCategory* tail = nullptr;
    std::uint16_t count = 0;
    std::uint32_t value = 0;
    float scale = 1.525e-05f;
};

// Members of a group are chained through nextInGroup. playing stays null for a category without a
// cue limit, and that is the test the acquire and release calls use. Otherwise playing and
// freeList point into the settings' own memory, which has to outlive this set.
struct cCategory {
    std::uint16_t group = 0;
    ParameterSet* set = nullptr;
    std::uint16_t numAll = 0, num = 0;
    cReact* reacts = nullptr;
    // Cue-limit list headers in the settings' cue-limit area.
    std::uint8_t* playing = nullptr;
    std::uint8_t* freeList = nullptr;
    int cueLimit = -1;
    FadeEnvelope* envelope = nullptr;
    alignas(16) std::uint8_t envelopeWork[kModWork];
    cEvent* events = nullptr;
    cCategory* nextInGroup = nullptr;
};

// up means the work block is in use, current that a complete set can be looked up, fromAcf that
// the set came from the settings. The arrays lie in the caller's block, so nothing here frees
// them.
struct cHolder {
    bool up = false;
    bool current = false;
    bool fromAcf = false;
    std::int32_t capacity = 0, perPlayback = 0;
    cGroup* groups = nullptr;
    cCategory* categories = nullptr;
    std::uint8_t* setWork = nullptr;
    std::size_t setStride = 0;
    cReact* reacts = nullptr;
    cEvent* events = nullptr;
    cEvent* freeEvents = nullptr;
    int count = 0, groupCount = 0, reactCount = 0;
    // The cue-limit area's nodes.
    // The cue-limit nodes of the settings' area.
    CueLimitLists lists;
    // Survives a rebuild of the categories but is cleared by both initialization and finalization,
    // so hooks are to be set after initializing.
    CategoryPlaybackHooks hooks;
};
cHolder gCat;

// The built-in set needs categories 0 and 1, so a request for 0 or 1 still gives 2.
std::int32_t Capacity(std::int32_t maxCategories) { return maxCategories > 2 ? maxCategories : 2; }

// Rounds the cursor up to 16 bytes, then moves it past the array. It neither checks the remaining
// space nor constructs objects: Initialize checks the total beforehand, and the elements are
// constructed or assigned later.
template <typename T>
T* Carve(std::uint8_t*& at, std::size_t count)
{
    at = reinterpret_cast<std::uint8_t*>((reinterpret_cast<std::uintptr_t>(at) + 15) / 16 * 16);
    T* out = reinterpret_cast<T*>(at);
    at += count * sizeof(T);
    return out;
}

std::size_t SetStride(std::int32_t perPlayback)
{
    // A multiple of 16 keeps each set in the row aligned when the first one is; a size of 100
    // gives a stride of 112.
    return (ParameterSet::WorkSize(kSetEntries, kSetAisacs, perPlayback) + 15) / 16 * 16;
}

cCategory* At(std::uint16_t index)
{
    // Gives null for an index past the set and also while a set is being built or after it is torn
    // down, so callers treat both as nothing to do.
    return gCat.current && index < gCat.count ? &gCat.categories[index] : nullptr;
}

// ---- reacts
void Post(std::uint16_t target, std::uint32_t value)
{
    cCategory* c = At(target);
    if (!c)
        return;
    // The pool holds two events per category of capacity, shared by all categories. When it is
    // empty the new event is dropped and the pending ones stay.
    cEvent* e = gCat.freeEvents;
    if (!e) {
        HwDebugPrint("cue: category event pool empty, event %u dropped", value);
        return;
    }
    gCat.freeEvents = e->next;
    e->value = value;
    e->passes = kEventPasses;
    e->next = c->events;
    c->events = e;
    // The event is not a value of the set, so the change has to be flagged by hand.
    c->set->MarkChanged(kGroupControls);
}

// The small tolerance lets a fade count as finished when float steps end just short of 1.0.
bool AtFull(const Modulator* m) { return m->Value() >= 1.0f - 1e-6f; }

// Starts (or restarts in place) the react's modulation on the target's set.
void RunReact(cReact& r, float speed, float start, float outputFrom, float outputTo)
{
    cCategory* target = At(r.target);
    if (!target)
        return;
    // The modulation moves a position between 0 and 1, clamped there, and maps it to outputFrom at
    // 0 and outputTo at 1. The cast of the parameter relies on the callers, which start fades only
    // when it is not negative.
    const AutoModulation::Settings s{AutoModulation::kClamp, speed, start, 0.0f, 1.0f, outputFrom, outputTo,
                                     AutoModulation::kNoKey, static_cast<std::uint16_t>(r.parameter)};
    if (!r.modulation) {
        r.modulation = AutoModulation::Create(s, r.work, sizeof(r.work));
        // If the set refuses the modulation it is destroyed at once and the pointer cleared, so
        // the next trigger tries again from the start.
        if (r.modulation && !target->set->AddModulation(r.modulation)) {
            r.modulation->~AutoModulation();
            r.modulation = nullptr;
        }
    } else {
        // The modulation is already registered with the target's set, so it is given new settings
        // in place instead of being added a second time.
        AutoModulation::Init(*r.modulation, s);
    }
    if (r.modulation)
        r.modulation->Start();
}

// Has to run while the set is still current, because At finds the target only then. The object was
// created in the react's own buffer, so its destructor is called directly and no memory is
// released.
void DropReactModulation(cReact& r)
{
    if (!r.modulation)
        return;
    if (cCategory* target = At(r.target))
        target->set->RemoveModulation(r.modulation);
    r.modulation->~AutoModulation();
    r.modulation = nullptr;
}

// Fading in from the present level (or from 1.0) down to the target.
void FadeIn(cReact& r)
{
    r.state = kFadingIn;
    // The position runs from 1 to 0, so the speed is negative and counted per second: a fadeIn of
    // 500 gives -2.0. An interrupted fade restarts from its present level but takes the full time
    // again, so going from 0.6 to 0.25 also lasts 500 ms.
    const float speed = r.fadeIn ? -1000.0f / r.fadeIn : -kInstantSpeed;
    const float from = r.modulation && !AtFull(r.modulation) ? r.modulation->Value() : 1.0f;
    RunReact(r, speed, 1.0f, r.targetLevel, from);
}

// Fading out from the present level back up to 1.0.
void FadeOut(cReact& r)
{
    r.state = kFadingOut;
    // Here the position rises from 0 to 1: a fadeOut of 1000 gives 1.0 per second. Without a
    // modulation, or with one already at 1.0, the fade begins at the target level.
    const float speed = r.fadeOut ? 1000.0f / r.fadeOut : kInstantSpeed;
    const float from = r.modulation && !AtFull(r.modulation) ? r.modulation->Value() : r.targetLevel;
    RunReact(r, speed, 0.0f, from, 1.0f);
}

// The order of the checks lets one call carry a react through several states: a type 1 react that
// reaches its level with no hold time starts its fade-out in the same pass.
void StepReacts(cCategory& c, std::int64_t e)
{
    for (cReact* r = c.reacts; r; r = r->next) {
        if (r->type == 1 && r->state == kFadingIn && r->modulation && r->modulation->Value() <= r->targetLevel) {
            r->timer = r->hold;
            r->state = kHolding;
        }
        if (r->state == kHolding && r->timer >= 0) {
            // Stops at 0 instead of going negative: with passes of 16 ms, a hold of 20 goes to 4
            // and then to 0. A hold that starts at 0 ends at the next step.
            r->timer = r->timer > e ? r->timer - e : 0;
            if (r->timer == 0) {
                if (r->parameter < 0) {
                    if (r->fadeOut != kNoEvent)
                        Post(r->target, r->fadeOut);
                    r->state = kIdle;
                } else {
                    FadeOut(*r);
                }
                r->timer = -1;
            }
        }
        // Once the rising fade is under way the react counts as idle, and the set's own tick
        // carries the fade on. A later pass finds the idle react's modulation at 1.0 and removes
        // it from the target's set.
        if (r->state == kFadingOut && r->modulation && !AtFull(r->modulation))
            r->state = kIdle;
        else if (r->state == kIdle && r->modulation && AtFull(r->modulation))
            DropReactModulation(*r);
    }
}

// ---- building and tearing down
ParameterSet* NewSet(int index)
{
    // Set number index has a fixed place in the work block, so a rebuild reuses that memory and
    // the earlier set must have been destroyed.
    return ParameterSet::Construct(kSetEntries, kSetAisacs, gCat.perPlayback, gCat.setWork + index * gCat.setStride,
                                   gCat.setStride);
}

// Appends at the tail, so a group keeps its categories in index order. c.group must already be
// below the holder's group count.
void AddToGroup(cCategory& c)
{
    cGroup& g = gCat.groups[c.group];
    if (g.tail)
        g.tail->nextInGroup = &c;
    else
        g.head = &c;
    g.tail = &c;
    ++g.count;
}

// On failure the category works on without an envelope; the update and the teardown both test for
// null.
void SetUpEnvelope(cCategory& c)
{
    c.envelope = FadeEnvelope::Create(1.0f, kParamVolume, c.envelopeWork, sizeof(c.envelopeWork));
    if (!c.envelope || !c.set->AddModulation(c.envelope)) {
        Kit::Report("E2011101900:CriAtomExCategory:Faild to setup fader.");
        c.envelope = nullptr;
        return;
    }
    c.envelope->SetFadeInTime(0);
    c.envelope->SetFadeOutTime(0);
}

// Fills in only what the set lacks, so it runs after the parameter blocks, whose volume and pause
// values must win.
void Defaults(cCategory& c)
{
    float volume;
    std::uint32_t pause;
    if (!c.set->GetOwnFloat(kParamVolume, &volume))
        c.set->SetFloat(kParamVolume, 1.0f);
    if (!c.set->GetOwnUnsigned(kParamPause, &pause))
        c.set->SetUnsigned(kParamPause, 0);
}

// Does not destroy parameter sets or react modulations, so TearDown goes first when a set exists.
// React slots are left alone because NewReact constructs each one when it is taken.
void ResetHolder(int groups)
{
    gCat.count = gCat.reactCount = 0;
    gCat.groupCount = groups;
    for (int i = 0; i < gCat.capacity; ++i) {
        gCat.groups[i] = cGroup{};
        gCat.categories[i].~cCategory();
        new (&gCat.categories[i]) cCategory();
    }
    gCat.freeEvents = nullptr;
    // Counting down leaves event 0 at the front of the free list.
    for (int i = 2 * gCat.capacity - 1; i >= 0; --i) {
        gCat.events[i] = cEvent{};
        gCat.events[i].next = gCat.freeEvents;
        gCat.freeEvents = &gCat.events[i];
    }
    gCat.lists = CueLimitLists{};
}

cReact* NewReact(std::uint16_t trigger)
{
    // Both limits are checked before a slot is taken, so a bad trigger uses none up. Appending at
    // the end keeps a category's reacts in table order.
    if (gCat.reactCount >= gCat.capacity || trigger >= gCat.count)
        return nullptr;
    cReact* r = new (&gCat.reacts[gCat.reactCount++]) cReact();
    cReact** at = &gCat.categories[trigger].reacts;
    while (*at)
        at = &(*at)->next;
    *at = r;
    return r;
}

void BuildBuiltIn()
{
    ResetHolder(1);
    for (int i = 0; i < 2; ++i) {
        cCategory& c = gCat.categories[i];
        c.set = NewSet(i);
        ++gCat.count;
        AddToGroup(c);
        Defaults(c);
        SetUpEnvelope(c);
    }
    // While category 1 has unpaused playbacks, category 0's volume goes down to 0.25 over 500 ms,
    // then back to 1.0 over 1000 ms when the last one ends. The result needs no null test: no
    // react slot is taken yet, and trigger 1 is below the count of 2.
    cReact* r = NewReact(1);
    r->target = 0;
    r->fadeIn = 500;
    r->fadeOut = 1000;
    r->targetLevel = 0.25f;
    r->parameter = kParamVolume;
    gCat.fromAcf = false;
    gCat.current = true;
}

// React modulations go first, since removing them needs their target sets alive and the set still
// current. For the same reason current is cleared last.
void TearDown()
{
    for (int i = 0; i < gCat.reactCount; ++i)
        DropReactModulation(gCat.reacts[i]);
    for (int i = 0; i < gCat.count; ++i) {
        cCategory& c = gCat.categories[i];
        if (!c.set)
            continue;
        if (c.envelope)
            c.set->RemoveModulation(c.envelope);
        c.set->ReleaseModulations();
        c.set->Destroy();
        c.set = nullptr;
    }
    gCat.current = false;
}

// A block index at or past the table's row count gives no stream and changes nothing, so a row can
// go without a block. A cue limit found in the stream comes back through limit, not through the
// set.
void ApplyBlock(const AcfTables& t, ParameterSet& set, std::uint16_t block, CueLimitRecord* limit)
{
    const UtfView& blocks = t.Table(kAcfCategoryParameters);
    std::uint32_t size = 0;
    const std::uint8_t* stream = block < blocks.Rows() ? blocks.ReadData(block, 0, &size) : nullptr;
    // The stream lies in the writable settings image.
    if (stream)
        InterpretParameterCommands(set, const_cast<std::uint8_t*>(stream), size, nullptr, limit, 0);
}

// The row's parameter block, then its second one.
void ApplyBlocks(const AcfTables& t, std::uint16_t row, ParameterSet& set, CueLimitRecord* limit)
{
    const UtfView& rows = t.Table(kAcfCategories);
    if (rows.Columns() > kColBlock)
        ApplyBlock(t, set, rows.ReadU16(row, kColBlock), limit);
    if (rows.Columns() > kColSecondBlock)
        ApplyBlock(t, set, rows.ReadU16(row, kColSecondBlock), limit);
}

void SetUpCueLimit(const AcfTables& t, cCategory& c, const CueLimitRecord& limit)
{
    std::uint8_t* area = t.CueLimitArea();
    if (!limit.set || limit.a == 0 || !area || limit.b >= t.CueLimitSlots())
        return;
    // The area begins with two list headers per slot, playing then free, followed by one header
    // for the shared pool and then the nodes. With 4 slots, slot 1 uses headers 2 and 3, the pool
    // is header 8, and the nodes start after header 8.
    c.playing = area + 2ull * limit.b * AcfTables::kListHeaderSize;
    c.freeList = c.playing + AcfTables::kListHeaderSize;
    c.cueLimit = limit.a;
    std::uint8_t* pool = area + 2ull * t.CueLimitSlots() * AcfTables::kListHeaderSize;
    // Moving limit.a nodes to the category's own free list is what sets the limit: each playback
    // holds one node, and an empty free list means the limit is reached.
    for (int i = 0; i < limit.a; ++i) {
        const std::uint32_t node = gCat.lists.PopFront(pool);
        if (!node) {
            HwDebugPrint("cue: cue-limit nodes run out for a limit of %d", limit.a);
            break;
        }
        gCat.lists.SetValue(node, 0);
        gCat.lists.PushBack(c.freeList, node);
    }
}

void AttachAisacs(const AcfTables& t, cCategory& c, std::uint16_t row)
{
    std::uint32_t size = 0;
    const std::uint8_t* list = t.Table(kAcfCategories).ReadData(row, kColAisacs, &size);
    // The list is a run of big-endian 16-bit references; an odd last byte is ignored. A reference
    // without the global bit keeps its low 14 bits and is marked as belonging to the settings.
    for (std::uint32_t i = 0; list && i + 2 <= size; i += 2) {
        const std::uint16_t stored = ByteLoad::BE16(list + i);
        const std::uint16_t ref =
            (stored & kAisacGlobalBit) ? stored : static_cast<std::uint16_t>((stored & 0x3FFF) | kAisacSettingsBit);
        if (!c.set->AddAisac(ref, nullptr))
            continue;
        const AisacRow aisac = ResolveAisac(ref, nullptr);
        if (!aisac.Valid())
            continue;
        AutoModulationRow modulation;
        if (aisac.ReadAutoModulation(&modulation)) {
            c.set->CreateAutoModulation(ref, modulation);
        } else if (aisac.aisacs->Columns() > kColDefaultValue && aisac.aisacs->ReadU8(aisac.row, kColDefaultFlag)) {
            // The default is written only when the control has no value yet, so one from the
            // parameter blocks, or from an earlier AISAC sharing the control, is kept.
            const std::uint16_t control = aisac.Control(ref);
            float present;
            if (!c.set->GetOwnFloat(control, &present))
                c.set->SetFloat(control, aisac.ReadFloat(kColDefaultValue));
        }
    }
}

void BuildReacts(const AcfTables& t)
{
    const UtfView& reacts = t.Table(kAcfCategoryReacts);
    // Too many rows means no react is built at all, rather than only the first ones.
    if (reacts.Rows() > static_cast<std::uint32_t>(gCat.capacity)) {
        Kit::Report("E2010110100:AtomExCategory's initialize parameter 'max_categories' is not enough.");
        return;
    }
    const int columns = reacts.Columns();
    for (std::uint32_t i = 0; i < reacts.Rows(); ++i) {
        const std::uint16_t trigger = reacts.ReadU16(i, 0), target = reacts.ReadU16(i, 1);
        // Tested before NewReact so that a skipped row does not use up a slot.
        if (target >= gCat.count) {
            HwDebugPrint("cue: category react %u names category %u of %d", i, target, gCat.count);
            continue;
        }
        cReact* r = NewReact(trigger);
        if (!r) {
            HwDebugPrint("cue: category react %u names trigger %u of %d", i, trigger, gCat.count);
            continue;
        }
        r->target = target;
        r->fadeIn = reacts.ReadU16(i, 2);
        r->fadeOut = reacts.ReadU16(i, 3);
        r->targetLevel = reacts.ReadF32(i, 4);
        // Columns from 5 on may be absent, and a missing one reads as 0. A react without them is
        // of type 0, has no hold and watches the unpaused count.
        r->type = columns > 5 ? reacts.ReadU8(i, 5) : 0;
        r->hold = columns > 6 ? reacts.ReadU16(i, 6) : 0;
        r->countKind = columns > 7 ? reacts.ReadU8(i, 7) : 0;
        const std::uint16_t parameter = columns > 8 ? reacts.ReadU16(i, 8) : 0;
        r->parameter = parameter == 0xFFFF ? -1 : parameter;
    }
}

} // namespace

std::size_t criAtomExCategory_CalculateWorkSize(std::int32_t maxCategories, std::int32_t perPlayback)
{
    // The extra 96 bytes cover alignment: Initialize carves five arrays, and each may skip up to
    // 15 bytes.
    const std::size_t n = static_cast<std::size_t>(Capacity(maxCategories));
    return n * (sizeof(cGroup) + sizeof(cCategory) + SetStride(perPlayback) + sizeof(cReact) + 2 * sizeof(cEvent)) +
           6 * 16;
}

bool criAtomExCategory_Initialize(std::int32_t maxCategories, std::int32_t perPlayback, void* work, std::size_t size)
{
    if (gCat.up || !work || size < criAtomExCategory_CalculateWorkSize(maxCategories, perPlayback))
        return false;
    gCat = cHolder{};
    gCat.capacity = Capacity(maxCategories);
    gCat.perPlayback = perPlayback > 0 ? perPlayback : 0;
    const std::size_t n = static_cast<std::size_t>(gCat.capacity);
    auto* at = static_cast<std::uint8_t*>(work);
    gCat.groups = Carve<cGroup>(at, n);
    gCat.categories = Carve<cCategory>(at, n);
    gCat.reacts = Carve<cReact>(at, n);
    gCat.events = Carve<cEvent>(at, 2 * n);
    gCat.setStride = SetStride(gCat.perPlayback);
    gCat.setWork = Carve<std::uint8_t>(at, n * gCat.setStride);
    for (std::size_t i = 0; i < n; ++i) {
        new (&gCat.groups[i]) cGroup();
        new (&gCat.categories[i]) cCategory();
    }
    gCat.up = true;
    BuildBuiltIn();
    return true;
}

void criAtomExCategory_Finalize()
{
    if (!gCat.up)
        return;
    TearDown();
    gCat = cHolder{};
}

bool criAtomExCategory_IsInitialized() { return gCat.up; }
bool criAtomExCategory_IsFromAcf() { return gCat.fromAcf; }
int criAtomExCategory_GetCount() { return gCat.current ? gCat.count : 0; }

// Inputs: the registered settings' category, react, AISAC and cue-limit
// tables (sizes checked at registration). Output: the built set replaces
// the current one; false when there is nothing to build from.
bool criAtomExCategory_BuildFromAcf()
{
    if (!gCat.up) {
        Kit::Report("E2011112851:Initialize the library before executing this function.");
        return false;
    }
    const AcfTables* t = AcfGetTables();
    if (!t)
        return false;
    const UtfView& rows = t->Table(kAcfCategories);
    int groups = 0;
    // Group indexes are turned into a count, the highest plus one: categories in groups 0 and 3
    // need 4 groups.
    for (std::uint32_t r = 0; r < rows.DistinctRows(); ++r)
        groups = rows.ReadU16(r, kColGroup) + 1 > groups ? rows.ReadU16(r, kColGroup) + 1 : groups;
    // Comes before TearDown, so settings that do not fit leave the current set running.
    if (rows.Rows() > static_cast<std::uint32_t>(gCat.capacity) || groups > gCat.capacity)
        return false;
    TearDown();
    ResetHolder(groups);
    // Follows ResetHolder, which empties lists, and precedes the category loop, where
    // SetUpCueLimit takes nodes through it.
    if (t->CueLimitArea()) {
        gCat.lists = {t->CueLimitArea() + (2ull * t->CueLimitSlots() + 1) * AcfTables::kListHeaderSize,
                      t->CueLimitNodes()};
    }
    const int columns = rows.Columns();
    for (std::uint32_t r = 0; r < rows.Rows(); ++r) {
        cCategory& c = gCat.categories[r];
        c.group = rows.ReadU16(r, kColGroup);
        c.set = NewSet(static_cast<int>(r));
        ++gCat.count;
        AddToGroup(c);
        CueLimitRecord limit;
        // The blocks come first because the steps after them depend on the result: Defaults fills
        // the gaps, SetUpCueLimit uses the limit, and AttachAisacs looks for control values
        // already present.
        ApplyBlocks(*t, static_cast<std::uint16_t>(r), *c.set, &limit);
        Defaults(c);
        SetUpCueLimit(*t, c, limit);
        SetUpEnvelope(c);
        if (columns > kColAisacs)
            AttachAisacs(*t, c, static_cast<std::uint16_t>(r));
    }
    // Needs the final count, since a react may name any category of the set as trigger or target.
    BuildReacts(*t);
    gCat.fromAcf = true;
    gCat.current = true;
    return true;
}

CategoryBlockValues criAtomExCategory_EvaluateAcfBlocks(const AcfTables& t, std::uint16_t row)
{
    CategoryBlockValues out;
    if (row >= t.Table(kAcfCategories).Rows())
        return out;
    // A temporary set on the heap takes the values, so neither gCat nor the playing categories are
    // touched. It is destroyed before the vector frees its memory.
    std::vector<std::uint8_t> work(ParameterSet::WorkSize(kSetEntries, kSetAisacs, 0));
    ParameterSet* set = ParameterSet::Construct(kSetEntries, kSetAisacs, 0, work.data(), work.size());
    if (!set)
        return out;
    CueLimitRecord limit;
    ApplyBlocks(t, row, *set, &limit);
    set->GetOwnFloat(kParamVolume, &out.volume);
    if (limit.set && limit.a != 0)
        out.cueLimit = limit.a;
    set->Destroy();
    return out;
}

void criAtomExCategory_RemoveAll(bool onlyIfFromAcf)
{
    if (!gCat.up || !gCat.current) {
        Kit::Report("W2012010602:criAtomExCategroy is already removed or finalized.");
        return;
    }
    if (onlyIfFromAcf && !gCat.fromAcf)
        return;
    // Removal means going back to the built-in pair, so lookups keep working. It also lets go of
    // the pointers into the settings' cue-limit area.
    TearDown();
    BuildBuiltIn();
}

void criAtomExCategory_IncrementPlaybackCues(std::uint16_t index, bool countUnpaused, bool countAll,
                                             std::uint32_t playbackId)
{
    cCategory* c = At(index);
    if (!c)
        return;
    if (countAll)
        ++c->numAll;
    if (countUnpaused)
        ++c->num;
    MonitorLogApi(kMonitorPlayback, kApiExCategoryIncrementNumPlaybackCues,
                  "Index:%u, NumAllPlaybacks:%u, NumPlaybacks:%u, %u", index, c->numAll, c->num, playbackId);
    for (cReact* r = c->reacts; r; r = r->next) {
        if (r->type == 0) {
            // A type 0 react fires only when this call brings its watched count to 1. With one
            // playback running, a second makes the count 2 and changes nothing; a call that does
            // not touch the watched count is skipped even if it stands at 1.
            const bool counted = r->countKind == 0 ? countUnpaused : countAll;
            if (!counted || (r->countKind == 0 ? c->num : c->numAll) != 1)
                continue;
        } else if (r->state == kHolding) {
            // Other types react to each start. One that is already holding is not faded again,
            // only prolonged: a fadeIn of 500 and a hold of 200 give 700 ms from now.
            r->timer = std::int64_t(r->fadeIn) + r->hold;
            continue;
        }
        if (r->parameter < 0) {
            if (r->fadeIn != kNoEvent)
                Post(r->target, r->fadeIn);
            continue;
        }
        FadeIn(*r);
    }
}

void criAtomExCategory_DecrementPlaybackCues(std::uint16_t index, bool countUnpaused, bool countAll,
                                             std::uint32_t playbackId)
{
    cCategory* c = At(index);
    if (!c)
        return;
    // A count never goes below 0.
    if (countAll) {
        if (c->numAll == 0)
            Kit::Report("E2012092800:The playing count of Category became the negative value. 'Category index:%d'",
                        index);
        else
            --c->numAll;
    }
    if (countUnpaused && c->num > 0)
        --c->num;
    MonitorLog(kMonitorPlayback, "ExCategory_DecrementNumPlaybackCues, Index:%u, NumAllPlaybacks:%u, NumPlaybacks:%u, %u",
               index, c->numAll, c->num, playbackId);
    for (cReact* r = c->reacts; r; r = r->next) {
        // Type 0 reacts begin their hold only when this call concerns the watched count and leaves
        // it at 0. The fade-out or closing event follows from StepReacts once the hold has run
        // out.
        const bool counted = r->countKind == 0 ? countUnpaused : countAll;
        if (r->type == 0 && counted && (r->countKind == 0 ? c->num : c->numAll) == 0) {
            r->timer = r->hold;
            r->state = kHolding;
        }
    }
}

CategoryCounts criAtomExCategory_GetCounts(std::uint16_t index)
{
    const cCategory* c = At(index);
    return c ? CategoryCounts{c->numAll, c->num} : CategoryCounts{};
}

void criAtomExCategory_SetPlaybackHooks(const CategoryPlaybackHooks& hooks) { gCat.hooks = hooks; }

bool criAtomExCategory_AcquireCueLimit(std::uint16_t index, const CategoryPlayback& playback)
{
    cCategory* c = At(index);
    // An unknown category or one without a limit admits the playback and takes no node.
    if (!c || !c->playing)
        return true;
    const CueLimitLists& l = gCat.lists;
    std::uint32_t node = l.PopFront(c->freeList);
    if (!node) {
        std::uint32_t lowest = 0;
        std::int32_t lowestPriority = 0;
        // New nodes are added at the back and only a strictly lower priority replaces the
        // candidate, so among equals the oldest playback is chosen. The step count ends the walk
        // even if the links form a loop. Id 0 means no candidate, so playback ids must not be 0.
        for (std::uint32_t at = l.Head(c->playing), steps = 0; l.Node(at) && steps <= l.count; ++steps) {
            const std::uint32_t id = l.Value(at);
            const std::int32_t p = gCat.hooks.priority ? gCat.hooks.priority(gCat.hooks.object, id) : 0;
            if (!lowest || p < lowestPriority) {
                lowest = id;
                lowestPriority = p;
            }
            at = l.Next(at);
        }
        // With priorities 10, 5 and 5 playing, a new playback of 5 replaces the older 5, unless
        // keepOlder is set, in which case it is refused. A new one of 4 is refused either way.
        if (!lowest || lowestPriority > playback.priority || (lowestPriority == playback.priority && playback.keepOlder)) {
            MonitorLogApi(kMonitorCancel, kApiExCategoryCancelCuePlayback, "%u", playback.id);
            return false;
        }
        if (gCat.hooks.stopForLimit)
            gCat.hooks.stopForLimit(gCat.hooks.object, lowest);
        // The stopped playback's node passes straight to the new one. It must still be on the
        // playing list after the hook returns; otherwise the request is refused.
        node = l.Unlink(c->playing, lowest);
        if (!node)
            return false;
    }
    l.SetValue(node, playback.id);
    l.PushBack(c->playing, node);
    return true;
}

void criAtomExCategory_ReleaseCueLimit(std::uint16_t index, std::uint32_t playbackId)
{
    cCategory* c = At(index);
    if (!c || !c->playing)
        return;
    // An id that holds no node is ignored. A found node loses its id and returns to this
    // category's free list, not to the shared pool, so the limit stays the same.
    const std::uint32_t node = gCat.lists.Unlink(c->playing, playbackId);
    if (node) {
        gCat.lists.SetValue(node, 0);
        gCat.lists.PushBack(c->freeList, node);
    }
}

int criAtomExCategory_GetCueLimit(std::uint16_t index)
{
    const cCategory* c = At(index);
    return c ? c->cueLimit : -1;
}

// Inputs: the pass's elapsed microseconds. State: every category's
// envelope, reacts, set and pending events. Output: pause switches, react
// fades and events advanced; nothing when under a millisecond passed.
void criAtomExCategory_Update(std::uint64_t elapsedUs)
{
    // Reacts count whole milliseconds while the sets receive the full time: for 16667 µs, holds
    // drop by 16 and Tick gets 16667.
    const std::int64_t e = static_cast<std::int64_t>(elapsedUs / 1000);
    if (e == 0 || !gCat.current)
        return;
    for (int i = 0; i < gCat.count; ++i) {
        cCategory& c = gCat.categories[i];
        if (c.envelope) {
            const FadeEnvelope::ePhase phase = c.envelope->GetPhase();
            // Pause is lifted as soon as a fade-in begins but set only when a fade-out has ended,
            // so the category is not paused in the middle of either fade.
            if (phase == FadeEnvelope::kFadingIn || phase == FadeEnvelope::kIn)
                c.set->SetUnsigned(kParamPause, 0);
            else if (phase == FadeEnvelope::kOut)
                c.set->SetUnsigned(kParamPause, 1);
            if (phase == FadeEnvelope::kIn || phase == FadeEnvelope::kOut)
                c.envelope->Stop();
        }
        StepReacts(c, e);
    }
    // Sets advance after every react has stepped, so a fade started by one
    // category's react runs in this pass whatever the category order.
    for (int i = 0; i < gCat.count; ++i) {
        cCategory& c = gCat.categories[i];
        c.set->Tick(elapsedUs);
        // Walks by the address of the link, so an expired event can be unhooked, even at the head,
        // without tracking the one before it.
        for (cEvent** at = &c.events; *at;) {
            cEvent* ev = *at;
            if (--ev->passes <= 0) {
                *at = ev->next;
                ev->next = gCat.freeEvents;
                gCat.freeEvents = ev;
            } else {
                at = &ev->next;
            }
        }
    }
}

void criAtomExCategory_ClearChanges()
{
    for (int i = 0; gCat.current && i < gCat.count; ++i)
        gCat.categories[i].set->ClearChanged();
}

ParameterSet* criAtomExCategory_GetParameterSet(std::uint16_t index)
{
    cCategory* c = At(index);
    return c ? c->set : nullptr;
}

std::uint16_t criAtomExCategory_GetGroup(std::uint16_t index)
{
    const cCategory* c = At(index);
    return c ? c->group : 0xFFFF;
}

std::uint32_t criAtomExCategory_GetPauseSwitch(std::uint16_t index)
{
    // An index with the top bit set, or an unknown one, reads as not paused.
    const cCategory* c = (index & 0x8000) ? nullptr : At(index);
    std::uint32_t v = 0;
    if (c)
        c->set->GetOwnUnsigned(kParamPause, &v);
    return v;
}

bool criAtomExCategory_HasPendingEvent(std::uint16_t index, std::uint32_t value)
{
    if (index & 0x8000) {
        Kit::Report("E2012051005:Specified category is not found");
        return false;
    }
    const cCategory* c = At(index);
    for (const cEvent* e = c ? c->events : nullptr; e; e = e->next)
        if (e->value == value)
            return true;
    return false;
}
