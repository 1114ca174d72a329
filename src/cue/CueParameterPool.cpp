#include "cue/CueParameterPool.h"

#include "cue/CriAtom.h"
#include "cue/CueWork.h"
#include "cue/ParameterSet.h"
#include "cue/SoundVoice.h"
#include "platform/kit/Kit.h"

#include <memory>
#include <new>

namespace {

struct cParameter {
    CriListNode link;
    ParameterSet* set = nullptr;
    bool inUse = false;
};

struct cPool {
    int users = 0;
    CueParameterPoolConfig config;
    void* ownedWork = nullptr;
    cParameter* parameters = nullptr;
    CueHierarchyItem* hierarchy = nullptr;
    CuePlayingItem* playing = nullptr;
    CriList freeParameters, freeHierarchy, freePlaying, pending, active;
};
cPool gPool;

struct cLayout {
    std::size_t parameters, setSize, sets, hierarchy, playing, total;
};

cLayout Layout(const CueParameterPoolConfig& c)
{
    cLayout l{};
    l.parameters = CueWorkRound(sizeof(cParameter) * std::size_t(c.num_parameters));
    l.setSize = CueWorkRound(ParameterSet::WorkSize(kPooledSetEntries, kPooledSetAisacs, c.categories));
    l.sets = l.setSize * std::size_t(c.num_parameters);
    l.hierarchy = CueWorkRound(sizeof(CueHierarchyItem) * 20 * std::size_t(c.num_items));
    l.playing = CueWorkRound(sizeof(CuePlayingItem) * 2 * std::size_t(c.num_items));
    l.total = l.parameters + l.sets + l.hierarchy + l.playing + kCueWorkAlignment;
    return l;
}

bool ValidConfig(const CueParameterPoolConfig& c)
{
    return c.num_parameters >= 0 && c.num_items >= 0 && c.categories >= 0 && c.num_parameters <= 0xFFFF &&
           c.num_items <= 0xFFFF && c.categories <= 0xFF;
}

template <typename T>
T* Pop(CriList& list)
{
    CriListNode* n = list.head;
    if (!n)
        return nullptr;
    CriList_Remove(&list, n);
    return reinterpret_cast<T*>(n);
}

} // namespace

std::size_t CueParameterPool::WorkSize(const CueParameterPoolConfig* config)
{
    const CueParameterPoolConfig c = config ? *config : CueParameterPoolConfig{};
    return ValidConfig(c) ? Layout(c).total : 0;
}

bool CueParameterPool::Initialize(const CueParameterPoolConfig* config, void* work, std::size_t size)
{
    if (gPool.users > 0) {
        ++gPool.users;
        Kit::Report("E2010022403:CRI Atom Cue Parameter Pool library has been initialized twice.");
        return true;
    }
    const CueParameterPoolConfig c = config ? *config : CueParameterPoolConfig{};
    if (!ValidConfig(c)) {
        Kit::ReportReason("E2010022400", -2);
        return false;
    }
    const cLayout l = Layout(c);
    void* owned = nullptr;
    if (!work) {
        owned = criAtom_Allocate(static_cast<std::uint32_t>(l.total));
        work = owned;
        size = owned ? l.total : 0;
    }
    void* at = work;
    std::size_t space = size;
    if (!work || size < l.total || !std::align(kCueWorkAlignment, l.total - kCueWorkAlignment, at, space)) {
        if (owned)
            criAtom_Free(owned);
        Kit::ReportReason("E2010022400", -2);
        return false;
    }
    gPool = cPool{};
    gPool.config = c;
    gPool.ownedWork = owned;
    auto* base = static_cast<std::uint8_t*>(at);
    gPool.parameters = reinterpret_cast<cParameter*>(base);
    std::uint8_t* sets = base + l.parameters;
    for (std::int32_t i = 0; i < c.num_parameters; ++i) {
        cParameter* p = new (&gPool.parameters[i]) cParameter();
        p->set = ParameterSet::Construct(kPooledSetEntries, kPooledSetAisacs, c.categories, sets + i * l.setSize,
                                         l.setSize);
        CriList_PushBack(&gPool.freeParameters, &p->link);
    }
    gPool.hierarchy = reinterpret_cast<CueHierarchyItem*>(sets + l.sets);
    for (std::int32_t i = 0; i < 20 * c.num_items; ++i)
        CriList_PushBack(&gPool.freeHierarchy, &(new (&gPool.hierarchy[i]) CueHierarchyItem())->link);
    gPool.playing = reinterpret_cast<CuePlayingItem*>(sets + l.sets + l.hierarchy);
    for (std::int32_t i = 0; i < 2 * c.num_items; ++i)
        CriList_PushBack(&gPool.freePlaying, &(new (&gPool.playing[i]) CuePlayingItem())->link);
    gPool.users = 1;
    return true;
}

void CueParameterPool::Finalize()
{
    if (gPool.users == 0) {
        Kit::Report("E2010022404:CRI Atom Cue Parameter Pool library has been finalized before initialization.");
        return;
    }
    if (--gPool.users > 0)
        return;
    if (gPool.freeParameters.count != gPool.config.num_parameters)
        Kit::Report("W2012010601:criAtomCueParameterPool is finalized though it is still used.");
    for (std::int32_t i = 0; i < gPool.config.num_parameters; ++i)
        if (ParameterSet* s = gPool.parameters[i].set)
            s->Destroy();
    void* owned = gPool.ownedWork;
    gPool = cPool{};
    if (owned)
        criAtom_Free(owned);
}

bool CueParameterPool::IsInitialized() { return gPool.users > 0; }
const CueParameterPoolConfig& CueParameterPool::Config() { return gPool.config; }

ParameterSet* CueParameterPool::AllocateParameter()
{
    auto* p = Pop<cParameter>(gPool.freeParameters);
    if (!p) {
        Kit::Report("W2010042801:CriAtomCueParameterPool's config parameter 'num_parameters' is not enough.");
        return nullptr;
    }
    p->inUse = true;
    return p->set;
}

void CueParameterPool::FreeParameter(ParameterSet* set)
{
    for (std::int32_t i = 0; set && i < gPool.config.num_parameters; ++i) {
        cParameter& p = gPool.parameters[i];
        if (p.set != set)
            continue;
        if (!p.inUse)
            return;
        set->ReleaseModulations();
        set->Reset();
        p.inUse = false;
        CriList_PushFront(&gPool.freeParameters, &p.link);
        return;
    }
}

std::int32_t CueParameterPool::FreeParameters() { return gPool.freeParameters.count; }

CueHierarchyItem* CueParameterPool::AllocateHierarchyItem()
{
    auto* item = Pop<CueHierarchyItem>(gPool.freeHierarchy);
    if (!item) {
        Kit::Report("W2012092605:Can not allocate work of hierarchy item.");
        return nullptr;
    }
    *item = CueHierarchyItem{};
    return item;
}

void CueParameterPool::FreeHierarchyItem(CueHierarchyItem* item)
{
    if (item)
        CriList_PushFront(&gPool.freeHierarchy, &item->link);
}

void CueParameterPool::CopyHierarchyList(CriList* target, const CriList& source)
{
    for (const CriListNode* n = source.head; n && target; n = n->next) {
        CueHierarchyItem* copy = AllocateHierarchyItem();
        if (!copy)
            continue;
        const auto* from = reinterpret_cast<const CueHierarchyItem*>(n);
        for (int i = 0; i < 3; ++i)
            copy->values[i] = from->values[i];
        CriList_PushBack(target, &copy->link);
    }
}

void CueParameterPool::FreeHierarchyList(CriList* list)
{
    while (list && list->head) {
        CriListNode* n = list->head;
        CriList_Remove(list, n);
        FreeHierarchyItem(reinterpret_cast<CueHierarchyItem*>(n));
    }
}

std::int32_t CueParameterPool::FreeHierarchyItems() { return gPool.freeHierarchy.count; }

CuePlayingItem* CueParameterPool::AllocatePlayingItem()
{
    auto* item = Pop<CuePlayingItem>(gPool.freePlaying);
    if (!item) {
        Kit::Report("W2012092604:Can not allocate work of playing item.");
        return nullptr;
    }
    *item = CuePlayingItem{};
    item->state = 1;
    return item;
}

void CueParameterPool::QueuePlayingItem(CuePlayingItem* item)
{
    if (item)
        CriList_PushBack(&gPool.pending, &item->link);
}

void CueParameterPool::CommitPlayingItems(std::uint64_t time)
{
    while (auto* item = Pop<CuePlayingItem>(gPool.pending)) {
        item->state = 2;
        item->time = time;
        CriList_PushBack(&gPool.active, &item->link);
    }
}

void CueParameterPool::ReclaimPlayingItems()
{
    for (CriListNode* n = gPool.active.head; n;) {
        CriListNode* next = n->next;
        auto* item = reinterpret_cast<CuePlayingItem*>(n);
        const SoundVoice* voice = item->type == kPlayingVoice ? SoundVoice::FromHandle(item->voice) : nullptr;
        const bool done = item->type == kPlayingVoice ? !voice || !voice->IsAlive()
                                                      : (item->type == kPlayingSequence || item->type == kPlayingBlock) &&
                                                            !item->held;
        if (done) {
            CriList_Remove(&gPool.active, n);
            FreeHierarchyList(&item->hierarchy);
            CriList_PushFront(&gPool.freePlaying, n);
        }
        n = next;
    }
}

std::int32_t CueParameterPool::FreePlayingItems() { return gPool.freePlaying.count; }
const CriList& CueParameterPool::ActivePlayingItems() { return gPool.active; }
const CriList& CueParameterPool::PendingPlayingItems() { return gPool.pending; }
