#include "hit/ObjHitList.h"

#include "hit/cHitVolumeOwner.h"
#include "hit/cObjHit.h"
#include "hw/thread/HwCriticalSection.h"

namespace {

struct cAxisList {
    cObjHitEndpoint* entries[ObjHitList::kAxisCapacity] = {};
    int count = 0;

    void Put(int i, cObjHitEndpoint* e)
    {
        entries[i] = e;
        e->index = i;
    }

    // Before the first entry whose value is greater, else at the end; the
    // rest of the list is sorted, so an endpoint already linked only moves
    // past its neighbours.
    void Place(cObjHitEndpoint* e)
    {
        if ((e->flags & cObjHitEndpoint::kLinked) == 0) {
            if (count >= ObjHitList::kAxisCapacity)
                return;
            int i = count++;
            for (; i > 0 && entries[i - 1]->value > e->value; --i)
                Put(i, entries[i - 1]);
            Put(i, e);
            e->flags |= cObjHitEndpoint::kLinked;
            return;
        }
        int i = e->index;
        for (; i > 0 && entries[i - 1]->value > e->value; --i)
            Put(i, entries[i - 1]);
        for (; i + 1 < count && entries[i + 1]->value <= e->value; ++i)
            Put(i, entries[i + 1]);
        Put(i, e);
    }

    void Unlink(cObjHitEndpoint* e)
    {
        if ((e->flags & cObjHitEndpoint::kLinked) == 0)
            return;
        for (int i = e->index; i + 1 < count; ++i)
            Put(i, entries[i + 1]);
        entries[--count] = nullptr;
        e->flags &= ~cObjHitEndpoint::kLinked;
    }
};

struct cRegistry {
    HwCriticalSection lock;
    cObjHit* volumes[ObjHitList::kCapacity] = {};
    int count = 0;
    cAxisList axes[ObjHitList::kAxes];
};

cRegistry& R()
{
    static cRegistry registry;
    return registry;
}

bool Started() { return R().lock.IsInitialised(); }

int AxisOf(int end) { return end / 2; }

// Unlinks the volume's endpoints and forgets it; under the lock.
void Drop(cObjHit* v)
{
    for (int e = 0; e < cObjHit::kEnds; ++e)
        R().axes[AxisOf(e)].Unlink(&v->ends[e]);
    v->listed = 0;
}

template <typename Keep>
void KeepIf(Keep keep)
{
    cRegistry& r = R();
    if (!Started())
        return;
    HwLockGuard guard(r.lock);
    int kept = 0;
    for (int i = 0; i < r.count; ++i) {
        cObjHit* v = r.volumes[i];
        if (keep(*v))
            r.volumes[kept++] = v;
        else
            Drop(v);
    }
    for (int i = kept; i < r.count; ++i)
        r.volumes[i] = nullptr;
    r.count = kept;
}

bool IsDeadOwner(const cHitVolumeOwner* o)
{
    return o == nullptr || o->IsRetired() || (o->GetOwnerFlags() & cHitVolumeOwner::kFlagDead) != 0;
}

// One of b's endpoints on the axis lies in a's range of that list.
bool OverlapsInList(const cObjHit& a, const cObjHit& b, int minEnd)
{
    const int lo = a.ends[minEnd].index;
    const int hi = a.ends[minEnd + 1].index;
    for (int e = minEnd; e <= minEnd + 1; ++e) {
        const int i = b.ends[e].index;
        if (i >= lo && i < hi)
            return true;
    }
    return false;
}

bool Candidate(const cObjHit& a, const cObjHit& b)
{
    if (&b == &a || b.active == 0 || b.pushOwner == nullptr ||
        (b.pushOwner->GetOwnerFlags() & cHitVolumeOwner::kFlagPushable) == 0 || !a.CanPair(b))
        return false;
    return OverlapsInList(a, b, cObjHit::kZMin) && OverlapsInList(a, b, cObjHit::kYMin);
}

} // namespace

namespace ObjHitList {

void Startup()
{
    cRegistry& r = R();
    r.lock.Init();
    KeepIf([](const cObjHit&) { return false; });
}

void Shutdown()
{
    KeepIf([](const cObjHit&) { return false; });
    R().lock.Delete();
}

int Add(cObjHit* v)
{
    cRegistry& r = R();
    if (v == nullptr || !Started())
        return 0;
    HwLockGuard guard(r.lock);
    if (v->listed == 0) {
        if (r.count >= kCapacity)
            return 0;
        r.volumes[r.count++] = v;
        v->listed = 1;
    }
    SortEndpoints(v);
    return 1;
}

void SortEndpoints(cObjHit* v)
{
    // One at a time, so that each is placed among values that are sorted.
    for (int e = 0; e < cObjHit::kEnds; ++e) {
        v->ends[e].value = v->EndValue(e);
        R().axes[AxisOf(e)].Place(&v->ends[e]);
    }
}

void DropDead()
{
    KeepIf([](const cObjHit& v) { return !IsDeadOwner(v.pushOwner); });
}

void Remove(const cObjHit* volume)
{
    if (volume->listed == 0)
        return;
    KeepIf([volume](const cObjHit& v) { return &v != volume; });
}

void UpdateAll()
{
    cRegistry& r = R();
    for (int i = 0; i < r.count; ++i)
        r.volumes[i]->UpdateWorld();
}

void ResolvePushes()
{
    cRegistry& r = R();
    for (int i = 0; i < r.count; ++i) {
        r.volumes[i]->UpdateWorld();
        SortEndpoints(r.volumes[i]);
    }
    const cAxisList& xs = r.axes[kAxisX];
    for (int i = 0; i < r.count; ++i) {
        cObjHit& a = *r.volumes[i];
        if (!a.IsOwnerPushable())
            continue;
        const int end = a.ends[cObjHit::kXMax].index;
        for (int k = a.ends[cObjHit::kXMin].index; k < end; ++k) {
            cObjHit& b = *xs.entries[k]->volume;
            if (Candidate(a, b)) {
                a.PushApart(b);
                break;
            }
        }
    }
}

int Count() { return R().count; }
cObjHit* At(int i) { return i >= 0 && i < R().count ? R().volumes[i] : nullptr; }
int AxisCount(int axis) { return axis >= 0 && axis < kAxes ? R().axes[axis].count : 0; }

const cObjHitEndpoint* AxisAt(int axis, int i)
{
    if (axis < 0 || axis >= kAxes || i < 0 || i >= R().axes[axis].count)
        return nullptr;
    return R().axes[axis].entries[i];
}

} // namespace ObjHitList
