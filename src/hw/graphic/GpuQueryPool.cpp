/*
 * Lends Direct3D 9 occlusion queries by index and turns their answers into plain counts.
 * DeviceReset creates the lock and the queries; a caller then allocates an index, wraps its draws
 * in Begin and End, and reads GetResult after a later Collect, which polls the device and ages the
 * entries. All state sits in one static pool, guarded by one lock while that lock exists.
 * DeviceLost empties the pool so that DeviceReset can fill it again.
 */
#include "hw/graphic/GpuQueryPool.h"

#include "hw/graphic/HwGraphicDevice.h"
#include "hw/thread/HwCriticalSection.h"

namespace {

struct cQuery {
    IDirect3DQuery9* query = nullptr;
    std::int32_t life = 0; // 0 free, -1 permanent, > 0 frames left
    // Stays -1 from allocation until the first End, which sets 0. Collect polls only from 0 up, so
    // a query that was never issued is not asked for data.
    std::int32_t result = -1;
};

struct cPool {
    cQuery entries[GpuQueryPool::kQueries];
    HwCriticalSection lock;
    bool lockReady = false;
};

cPool& Pool()
{
    static cPool pool;
    return pool;
}

class cPoolLock {
public:
    // Remembers whether it entered, so that the destructor leaves only a lock this object took.
    cPoolLock() : ready_(Pool().lockReady)
    {
        if (ready_) {
            Pool().lock.Enter();
        }
    }
    ~cPoolLock()
    {
        if (ready_) {
            Pool().lock.Leave();
        }
    }
    cPoolLock(const cPoolLock&) = delete;
    cPoolLock& operator=(const cPoolLock&) = delete;

private:
    bool ready_;
};

// Call with the lock held. An index out of range, a free entry and an entry without a device query
// all give null.
cQuery* InUse(int index)
{
    if (index < 0 || index >= GpuQueryPool::kQueries) {
        return nullptr;
    }
    cQuery& q = Pool().entries[index];
    return q.life != 0 && q.query != nullptr ? &q : nullptr;
}

} // namespace

bool GpuQueryPool::DeviceReset()
{
    cPool& p = Pool();
    if (!p.lockReady) {
        // Must precede the guard below, which enters only a lock already marked ready.
        p.lock.Init();
        p.lockReady = true;
    }
    IDirect3DDevice9* device = Hw::GetDevice();
    cPoolLock guard;
    for (cQuery& q : p.entries) {
        q.life = 0;
        q.result = -1;
        if (q.query == nullptr && (device == nullptr || FAILED(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &q.query)))) {
            q.query = nullptr;
            return false;
        }
    }
    return true;
}

void GpuQueryPool::DeviceLost()
{
    cPool& p = Pool();
    {
        // The inner scope makes the guard leave before the lock is deleted.
        cPoolLock guard;
        for (cQuery& q : p.entries) {
            if (q.query != nullptr) {
                q.query->Release();
            }
            q = cQuery{};
        }
    }
    if (p.lockReady) {
        p.lock.Delete();
        p.lockReady = false;
    }
}

int GpuQueryPool::Allocate(std::int32_t life)
{
    if (life == 0 || life < kPermanent) {
        return -1;
    }
    cPoolLock guard;
    for (int i = 0; i < kQueries; ++i) {
        cQuery& q = Pool().entries[i];
        if (q.life == 0 && q.query != nullptr) {
            q.life = life;
            q.result = -1;
            return i;
        }
    }
    return -1;
}

bool GpuQueryPool::SetLife(int index, std::int32_t life)
{
    cPoolLock guard;
    cQuery* q = InUse(index);
    if (q == nullptr || life < kPermanent) {
        return false;
    }
    // Unlike in Allocate, 0 is accepted and frees the entry at once; the device query stays for
    // the next borrower.
    q->life = life;
    return true;
}

bool GpuQueryPool::Begin(int index)
{
    cPoolLock guard;
    cQuery* q = InUse(index);
    return q != nullptr && SUCCEEDED(q->query->Issue(D3DISSUE_BEGIN));
}

bool GpuQueryPool::End(int index)
{
    cPoolLock guard;
    cQuery* q = InUse(index);
    if (q == nullptr || FAILED(q->query->Issue(D3DISSUE_END))) {
        return false;
    }
    if (q->result == -1) {
        q->result = 0;
    }
    return true;
}

std::int32_t GpuQueryPool::GetResult(int index)
{
    cPoolLock guard;
    const cQuery* q = InUse(index);
    return q != nullptr && q->result > 0 ? q->result : 0;
}

void GpuQueryPool::Collect()
{
    cPoolLock guard;
    for (cQuery& q : Pool().entries) {
        if (q.life == 0 || q.query == nullptr) {
            continue;
        }
        if (q.life != kPermanent) {
            // With life 2, a count can be read after the first Collect; the second brings life to
            // 0 and GetResult returns 0 from then on.
            --q.life;
        }
        if (q.result >= 0) {
            DWORD pixels = 0;
            // Flag 0 neither flushes nor waits: a query still pending stores 0 until a later
            // Collect finds it finished.
            q.result = q.query->GetData(&pixels, sizeof(pixels), 0) == S_OK ? static_cast<std::int32_t>(pixels) : 0;
        }
    }
}

int GpuQueryPool::CountUsed()
{
    cPoolLock guard;
    int used = 0;
    for (const cQuery& q : Pool().entries) {
        used += q.life != 0 ? 1 : 0;
    }
    return used;
}
