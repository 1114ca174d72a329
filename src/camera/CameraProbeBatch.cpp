/*
 * Collects segment probes by index, runs the queued ones together and answers questions about the
 * results. The order is Clear, Add, Run, then Hit, Point and Normal. The worker queue and the
 * trace are shared by all batches, while probes and results belong to one batch.
 */
#include "camera/CameraProbeBatch.h"

#include "hit/ColQueryThread.h"
#include "hw/thread/JobManager.h"

namespace {
JobManager* gWorkers = nullptr;
std::vector<CameraQuery>* gTrace = nullptr;
} // namespace

void CameraProbeBatch::SetTrace(std::vector<CameraQuery>* trace) { gTrace = trace; }

void CameraProbeBatch::Trace(const D3DXVECTOR4& start, const D3DXVECTOR4& end, std::uint32_t exclude,
                             std::uint32_t type, bool callingThread)
{
    if (gTrace != nullptr)
        gTrace->push_back({start, end, exclude, type, callingThread});
}

void CameraProbeBatch::SetWorkers(JobManager* workers) { gWorkers = workers; }
JobManager* CameraProbeBatch::Workers() { return gWorkers; }

void CameraProbeBatch::Clear()
{
    // Only the marks are dropped. Run leaves them set, so a second Run without a Clear repeats the
    // same probes.
    for (bool& q : queued_)
        q = false;
}

void CameraProbeBatch::Add(int i, const D3DXVECTOR4& start, const D3DXVECTOR4& end, std::uint32_t exclude,
                           std::uint32_t type)
{
    if (i < 0 || i >= kCount)
        return;
    // The result object is reused from batch to batch, so it is initialised again for each new
    // probe.
    info_[i].Init();
    start_[i] = start;
    end_[i] = end;
    exclude_[i] = exclude;
    type_[i] = type;
    queued_[i] = true;
}

int CameraProbeBatch::Run()
{
    int n = 0;
    for (bool q : queued_)
        n += q ? 1 : 0;
    if (n == 0)
        return 0;
    for (int i = 0; i < kCount; ++i)
        if (queued_[i])
            Trace(start_[i], end_[i], exclude_[i], type_[i], true);
    if (gWorkers != nullptr) {
        ColCameraRequests::Clear();
        for (int i = 0; i < kCount; ++i)
            if (queued_[i])
                ColCameraRequests::SetInfo(i, &info_[i], start_[i], end_[i], exclude_[i], type_[i], nullptr);
        // A result of 0 falls through to the loop below, which runs the queued probes on the
        // calling thread, so the caller gets its answers either way.
        if (ColCameraRequests::Run(*gWorkers) != 0)
            return n;
    }
    for (int i = 0; i < kCount; ++i)
        if (queued_[i])
            ColQueryThreadSegment(&info_[i], start_[i], end_[i], exclude_[i], type_[i], nullptr);
    return n;
}

bool CameraProbeBatch::Hit(int i) const
{
    // Unlike Add, which ignores a bad index, the readers map it to probe 0: Hit(7) answers for
    // probe 0.
    const int k = Index(i);
    return queued_[k] && info_[k].GetHit() != 0;
}

const D3DXVECTOR4& CameraProbeBatch::Point(int i) const
{
    const int k = Index(i);
    return Hit(k) ? info_[k].GetPos() : end_[k];
}

D3DXVECTOR4 CameraProbeBatch::Normal(int i)
{
    const int k = Index(i);
    if (!Hit(k))
        return D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
    return info_[k].GetNormal();
}
