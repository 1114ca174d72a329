#include "hit/ObjHitList.h"

#include "hit/cHitVolumeOwner.h"
#include "hit/cObjHit.h"
#include "hw/thread/HwCriticalSection.h"

#include <cmath>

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

// The list checks first: they are the cheap ones, and every rule is a plain
// test, so the order does not change the answer.
bool Candidate(const cObjHit& a, const cObjHit& b)
{
    if (&b == &a || b.active == 0 || !OverlapsInList(a, b, cObjHit::kZMin) || !OverlapsInList(a, b, cObjHit::kYMin))
        return false;
    return b.pushOwner != nullptr && (b.pushOwner->GetOwnerFlags() & cHitVolumeOwner::kFlagPushable) != 0 &&
           a.CanPair(b);
}

// Every registered volume's endpoints on one axis given new values and
// placed as SortEndpoints places them, volume after volume in list order.
// Each placing puts an endpoint after every entry of a value not above its
// own, so the list ends sorted by value with ties in placing order. When the
// list is sorted now, holds just these endpoints and no value is NaN, one
// insertion sort on (value, placing order) gets there, in little more than
// one pass while few endpoints change places; otherwise they are placed one
// by one.
void SortAxis(cRegistry& r, int axis)
{
    cAxisList& list = r.axes[axis];
    const int n = list.count;
    float value[ObjHitList::kAxisCapacity];
    int rank[ObjHitList::kAxisCapacity];
    bool quick = n == 2 * r.count;
    for (int p = 0; quick && p < n; ++p)
        quick = !std::isnan(list.entries[p]->value) && (p == 0 || list.entries[p - 1]->value <= list.entries[p]->value);
    for (int i = 0; quick && i < r.count; ++i)
        for (int end = 2 * axis; quick && end <= 2 * axis + 1; ++end) {
            const cObjHitEndpoint& e = r.volumes[i]->ends[end];
            const int p = e.index;
            quick = (e.flags & cObjHitEndpoint::kLinked) != 0 && p >= 0 && p < n && list.entries[p] == &e;
            if (quick) {
                value[p] = r.volumes[i]->EndValue(end);
                rank[p] = 2 * i + (end & 1);
                quick = !std::isnan(value[p]);
            }
        }
    if (!quick) {
        for (int i = 0; i < r.count; ++i)
            for (int end = 2 * axis; end <= 2 * axis + 1; ++end) {
                cObjHitEndpoint& e = r.volumes[i]->ends[end];
                e.value = r.volumes[i]->EndValue(end);
                list.Place(&e);
            }
        return;
    }
    const auto before = [&](float v1, int r1, float v2, int r2) { return v1 < v2 || (v1 == v2 && r1 < r2); };
    for (int p = 1; p < n; ++p) {
        cObjHitEndpoint* e = list.entries[p];
        const float v = value[p];
        const int k = rank[p];
        int q = p;
        for (; q > 0 && before(v, k, value[q - 1], rank[q - 1]); --q) {
            list.entries[q] = list.entries[q - 1];
            value[q] = value[q - 1];
            rank[q] = rank[q - 1];
        }
        list.entries[q] = e;
        value[q] = v;
        rank[q] = k;
    }
    for (int p = 0; p < n; ++p) {
        list.entries[p]->value = value[p];
        list.entries[p]->index = p;
    }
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
    // A volume's endpoints depend on its own points alone, and each axis list
    // on its own endpoints: updating every volume first and then sorting
    // axis by axis is updating and sorting volume by volume.
    for (int i = 0; i < r.count; ++i)
        r.volumes[i]->UpdateWorld();
    for (int axis = 0; axis < kAxes; ++axis)
        SortAxis(r, axis);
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
