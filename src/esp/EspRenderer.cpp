/*
 * Fills the static vertex streams from the mesh builders in Init and hands each worker a vertex
 * pool to write into. The worker pools come in two sets, and SwapPools moves to the other set and
 * empties it. Init, Release and SwapPools take the lock, while GetPool and ResetPools work from
 * the current set number without it.
 */
#include "esp/EspRenderer.h"

#include "hw/memory/HwHeap.h"

namespace {

using namespace EspMeshes;

constexpr UINT kUvStride = 2 * sizeof(float);
constexpr std::size_t kBlockAlignment = 16;

UINT PositionStride(const cMesh& mesh)
{
    return static_cast<UINT>(mesh.positionFloats * sizeof(float));
}

// A temporary block of the heap, freed at the end of its scope.
class cBlock {
public:
    // A null heap gives a null block, so users check Halves() before writing.
    cBlock(Hw::cHeap* heap, std::size_t bytes)
        : data_(heap != nullptr ? heap->Alloc(bytes, kBlockAlignment, Hw::kAllocNormal) : nullptr)
    {
    }
    ~cBlock()
    {
        if (data_ != nullptr)
            Hw::Free(data_);
    }
    // A copy would free the same memory twice.
    cBlock(const cBlock&) = delete;
    cBlock& operator=(const cBlock&) = delete;
    D3DXFLOAT16* Halves() const { return static_cast<D3DXFLOAT16*>(data_); }

private:
    void* data_;
};

} // namespace

EspRenderer::~EspRenderer()
{
    Release();
}

std::size_t EspRenderer::StaticStreamBytes()
{
    std::size_t bytes = 0;
    cMesh mesh;
    for (int s = 0; s < kPositionStreams; ++s) {
        Build(s, &mesh);
        // A vertex costs its position plus four sets of two floats: the quad's 4 vertices take 4 *
        // (12 + 32) = 176 bytes. Meshes with count 0 add nothing, which is why the random streams
        // are added on their own below.
        bytes += static_cast<std::size_t>(mesh.count) * (PositionStride(mesh) + kUvSets * kUvStride);
    }
    bytes += static_cast<std::size_t>(kTurnedStreams) * kTurnedVertices * kUvStride;
    return bytes + kRandomQuads * kRandomStride + kExpandedBlockBytes;
}

int EspRenderer::WriteStatic(Hw::cVertexStream& stream, const void* data, UINT stride, UINT count)
{
    stream.Clear();
    if (stream.Alloc(stride, count, pools_[kStaticPool]) == 1 && stream.Write(data, stride, count) == 1)
        return 1;
    // A stream that could be allocated but not written is emptied again, so a stream is either
    // complete or clear.
    stream.Clear();
    return 0;
}

void EspRenderer::WriteUvSets(int stream, const cMesh& mesh)
{
    const int uvStream = UvStreamOf(stream);
    for (int set = 0; set < kUvSets; ++set) {
        float uv[kMaxVertices * 2];
        // Copied anew for each set, since Mirror changes its input and would otherwise build on
        // the set before.
        for (int i = 0; i < 2 * mesh.count; ++i)
            uv[i] = mesh.uv[i];
        Mirror(uv, mesh.count, set);
        WriteStatic(uv_[set][uvStream], uv, kUvStride, static_cast<UINT>(mesh.count));
    }
}

void EspRenderer::WriteMesh(int stream)
{
    cMesh mesh;
    Build(stream, &mesh);
    // Also keeps stream 7 away from WriteUvSets, where its uv index of -1 would fall outside the
    // array.
    if (mesh.count == 0)
        return;
    WriteStatic(positions_[stream], mesh.positions, PositionStride(mesh), static_cast<UINT>(mesh.count));
    WriteUvSets(stream, mesh);
}

void EspRenderer::WriteRandomQuads(Hw::cHeap* heap)
{
    const cBlock corners(heap, kCornerBlockBytes);
    if (corners.Halves() == nullptr)
        return;
    BuildRandomCorners(corners.Halves());
    WriteStatic(positions_[kRandomPacked], corners.Halves(), kRandomStride, kRandomQuads);
    // Without room for this block the packed stream, already written, stays usable and only the
    // expanded one is missing.
    const cBlock expanded(heap, kExpandedBlockBytes);
    if (expanded.Halves() == nullptr)
        return;
    ExpandRandomQuads(corners.Halves(), expanded.Halves());
    WriteStatic(positions_[kRandomExpanded], expanded.Halves(), kRandomStride, kExpandedVertices);
}

int EspRenderer::Init(Hw::cHeap* heap)
{
    const std::lock_guard<std::mutex> guard(lock_);
    // The unlocked Release would take lock_ a second time, which std::mutex doesn't allow from the
    // same thread.
    ReleaseLocked();
    for (int i = 0; i < kPools; ++i)
        pools_[i].Create(i == kStaticPool ? kStaticPoolBytes : kWorkerPoolBytes);
    pools_[kStaticPool].Discard();
    // The unit primitives in their order, then the further meshes.
    cMesh mesh;
    Build(kQuad, &mesh);
    WriteStatic(positions_[kQuad], mesh.positions, PositionStride(mesh), static_cast<UINT>(mesh.count));
    cMesh stars[3];
    for (int s = 0; s < 3; ++s) {
        Build(kFirstStar + s, &stars[s]);
        WriteStatic(positions_[kFirstStar + s], stars[s].positions, PositionStride(stars[s]),
                    static_cast<UINT>(stars[s].count));
    }
    WriteUvSets(kQuad, mesh);
    // Reuses the quad's mesh, so the quad's uv sets have to be written before this. The stars keep
    // a mesh each because their uv sets are written later.
    Build(kTriangle, &mesh);
    WriteStatic(positions_[kTriangle], mesh.positions, PositionStride(mesh), static_cast<UINT>(mesh.count));
    WriteUvSets(kTriangle, mesh);
    for (int s = 0; s < 3; ++s)
        WriteUvSets(kFirstStar + s, stars[s]);
    for (int s = kFirstMesh; s <= kLastMesh; ++s)
        WriteMesh(s);
    for (int k = 0; k < kTurnedStreams; ++k)
        WriteStatic(turned_[k], TurnedQuad(k), kUvStride, kTurnedVertices);
    WriteRandomQuads(heap);
    set_.store(0, std::memory_order_release);
    // Stored last: until then SwapPools and ResetPools return without touching a pool.
    ready_.store(true, std::memory_order_release);
    return 1;
}

void EspRenderer::Release()
{
    const std::lock_guard<std::mutex> guard(lock_);
    ReleaseLocked();
}

// The caller must hold lock_. Streams are cleared before the pools they were allocated from are
// released.
void EspRenderer::ReleaseLocked()
{
    for (Hw::cVertexStream& s : positions_)
        s.Clear();
    for (auto& set : uv_)
        for (Hw::cVertexStream& s : set)
            s.Clear();
    for (Hw::cVertexStream& s : turned_)
        s.Clear();
    for (Hw::cVertexPool& p : pools_)
        p.Release();
    ready_.store(false, std::memory_order_release);
}

Hw::cVertexPool& EspRenderer::GetPool(int worker)
{
    if (worker < 0 || worker >= kWorkers)
        worker = 0;
    // The sets lie one after the other: worker 2 of set 1 uses pool kWorkers + 2. A worker number
    // out of range shares worker 0's pool.
    return pools_[CurrentSet() * kWorkers + worker];
}

void EspRenderer::SwapPools()
{
    const std::lock_guard<std::mutex> guard(lock_);
    if (!IsReady())
        return;
    // Flips between 0 and 1. Only the set being entered is emptied; the one being left keeps its
    // vertices until the next swap.
    const int next = CurrentSet() ^ 1;
    set_.store(next, std::memory_order_release);
    for (int w = 0; w < kWorkers; ++w) {
        Hw::cVertexPool& pool = pools_[next * kWorkers + w];
        pool.ResetFill();
        pool.Discard();
    }
}

// Rewinds the current set's fill without changing sets or discarding the pools.
void EspRenderer::ResetPools()
{
    if (!IsReady())
        return;
    for (int w = 0; w < kWorkers; ++w)
        pools_[CurrentSet() * kWorkers + w].ResetFill();
}
