#pragma once
// Up to four segment probes of the follow camera queued and run together:
// on four "MoveJob" workers through ColCameraRequests while such a queue is
// installed and started, else one after another on the calling thread.
// Each probe keeps its whole result; without a hit its point is the end.

#include "hit/cColck.h"
#include "platform/math/D3DXMath.h"

#include <cstdint>
#include <vector>

class JobManager;

// One segment query of the camera as asked, for measuring and debugging:
// on the camera's own query object, or a calling-thread query.
struct CameraQuery {
    D3DXVECTOR4 start, end;
    std::uint32_t exclude = 0, type = 0;
    bool callingThread = false;
};

class CameraProbeBatch {
public:
    static constexpr int kCount = 4;

    static void SetWorkers(JobManager* workers);
    static JobManager* Workers();
    // While a trace is installed every camera query is appended to it.
    static void SetTrace(std::vector<CameraQuery>* trace);
    static void Trace(const D3DXVECTOR4& start, const D3DXVECTOR4& end, std::uint32_t exclude, std::uint32_t type,
                      bool callingThread);

    void Clear();
    // An index outside 0-3 is ignored.
    void Add(int i, const D3DXVECTOR4& start, const D3DXVECTOR4& end, std::uint32_t exclude, std::uint32_t type);
    // Runs the queued probes; the number run.
    int Run();
    bool Hit(int i) const;
    // The hit position, or the end of the probe.
    const D3DXVECTOR4& Point(int i) const;
    // The hit normal, (0, 1, 0) without a hit.
    D3DXVECTOR4 Normal(int i);
    const D3DXVECTOR4& Start(int i) const { return start_[Index(i)]; }

private:
    static int Index(int i) { return i >= 0 && i < kCount ? i : 0; }

    cColInfo info_[kCount];
    D3DXVECTOR4 start_[kCount];
    D3DXVECTOR4 end_[kCount];
    std::uint32_t exclude_[kCount] = {};
    std::uint32_t type_[kCount] = {};
    bool queued_[kCount] = {};
};
