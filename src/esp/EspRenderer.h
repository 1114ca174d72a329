#pragma once
// The effect system's vertex memory: per-worker dynamic pools in two sets
// (the draw-list building fills one while the draw job reads the other),
// and one static pool that holds the streams every particle draw shares
// (EspPrimitiveMeshes.h), written once at the manager's start.
//
// Threads: each worker reserves from its own pool of the current set (an
// atomic add); the set switch runs at the end of the draw job and the fill
// reset in the pre-update step, when no worker builds draw lists. The
// scene start and end (Init, Release) may meet the draw job's switch: the
// three take the renderer's own lock.

#include "esp/EspPrimitiveMeshes.h"
#include "hw/graphic/HwVertexPool.h"
#include "hw/graphic/HwVertexStream.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace Hw {
class cHeap;
}

class EspRenderer {
public:
    static constexpr int kWorkers = 5;
    static constexpr int kSets = 2;
    static constexpr int kPools = kSets * kWorkers + 1;
    static constexpr int kStaticPool = kPools - 1;
    static constexpr UINT kWorkerPoolBytes = 0x40000;
    static constexpr UINT kStaticPoolBytes = 0x3F000;
    static constexpr std::size_t kCornerBlockBytes = EspMeshes::kRandomCorners * 8;
    static constexpr std::size_t kExpandedBlockBytes = EspMeshes::kExpandedVertices * EspMeshes::kRandomStride;

    EspRenderer() = default;
    ~EspRenderer();
    EspRenderer(const EspRenderer&) = delete;
    EspRenderer& operator=(const EspRenderer&) = delete;

    // The eleven pools (without a device they stay empty and every
    // reservation fails), the static streams, the turned coordinates and
    // the random quads (their two temporary blocks from `heap`). Ready,
    // set 0; answers 1.
    int Init(Hw::cHeap* heap);
    // Every stream and pool buffer given back; not ready.
    void Release();
    // The game task's load of the core pack: the pool resets do nothing
    // until the next Init (the fill counters stay).
    void SetNotReady() { ready_.store(false, std::memory_order_release); }
    bool IsReady() const { return ready_.load(std::memory_order_acquire); }

    // The current set's pool of a worker (0-4; others give worker 0's).
    Hw::cVertexPool& GetPool(int worker);
    int CurrentSet() const { return set_.load(std::memory_order_acquire); }
    // End of the draw job: the other set becomes current, its pools empty
    // and discarded.
    void SwapPools();
    // Pre-update: the current set's fill counters to 0.
    void ResetPools();

    const Hw::cVertexPool& Pool(int index) const { return pools_[index]; }
    const Hw::cVertexStream& Positions(int stream) const { return positions_[stream]; }
    const Hw::cVertexStream& Uv(int set, int stream) const { return uv_[set][stream]; }
    const Hw::cVertexStream& TurnedUv(int k) const { return turned_[k]; }

    // Bytes the static streams take in the static pool.
    static std::size_t StaticStreamBytes();

private:
    // Reserves the stream in the static pool and writes it; 0 when either
    // fails (the stream then holds nothing).
    int WriteStatic(Hw::cVertexStream& stream, const void* data, UINT stride, UINT count);
    void WriteMesh(int stream);
    void WriteUvSets(int stream, const EspMeshes::cMesh& mesh);
    void WriteRandomQuads(Hw::cHeap* heap);
    void ReleaseLocked();

    Hw::cVertexPool pools_[kPools];
    Hw::cVertexStream positions_[EspMeshes::kPositionStreams];
    Hw::cVertexStream uv_[EspMeshes::kUvSets][EspMeshes::kUvStreams];
    Hw::cVertexStream turned_[EspMeshes::kTurnedStreams];
    std::atomic<int> set_{0};
    std::atomic<bool> ready_{false};
    std::mutex lock_;
};

namespace EspManager {
// The manager's renderer buffers and the hooks the frame calls.
EspRenderer& Renderer();
// The calling worker's pool of the current set (WorkerIndex()).
Hw::cVertexPool& GetWorkerPool();
void SwapPools();
void ResetPools();
void SetNotReady();
} // namespace EspManager
