/*
 * Keeps a history of one edge of the object and draws it as a ribbon. BindNode allocates one block
 * for all the vertex arrays, Update takes a Sample at each interval and refreshes coordinates and
 * colours with it, and Draw submits the result. Pair 0 is the newest place, and lengths holds the
 * running distance from it, which spreads the texture over the ribbon. A null positions pointer
 * means there is no ribbon, and Update and Draw check for it.
 */
#include "ui/layout/cIdWorkTrail.h"

#include "hw/memory/HwHeap.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdTypeParam.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr std::size_t kTrailSegmentsAt = 84, kTrailIntervalAt = 86, kTrailVerticalAt = 88;
// Floats a vertex takes over the five arrays (the length is a pair's).
constexpr std::size_t kTrailFloatsPerVertex = 3 + 2 + 2 + 4 + 1;

} // namespace

void cIdWorkTrail::FreeArrays()
{
    // The other arrays point into the same block, so only positions may be freed.
    if (positions != nullptr)
        Hw::Free(positions);
    positions = uvA = uvB = colours = lengths = nullptr;
    segments = vertexCount = 0;
}

void cIdWorkTrail::Release()
{
    cIdWorkBase::Release();
    FreeArrays();
}

int cIdWorkTrail::BindNode(IdNodeRecord* record)
{
    if (cIdWorkBase::BindNode(record) == 0)
        return 0;
    // Binding again must give back the earlier block before the pointers are replaced.
    FreeArrays();
    const std::int32_t s = std::max<std::int32_t>(1, IdTypeShort(record, kTrailSegmentsAt));
    interval = std::max<std::int32_t>(0, IdTypeShort(record, kTrailIntervalAt));
    orientation = IdTypeShort(record, kTrailVerticalAt) != 0 ? 1 : 0;
    frameCounter = samples = 0;
    Hw::cHeap* heap = IdWorkManager::GetUiHeap();
    // Segments need one more pair than their number: 4 segments make 5 pairs, or 10 vertices.
    const std::size_t n = 2 * static_cast<std::size_t>(s) + 2;
    const std::size_t bytes = n * kTrailFloatsPerVertex * sizeof(float);
    void* block = s <= kMostSegments && heap != nullptr ? heap->Alloc(bytes, Hw::kObjectAlignment, Hw::kAllocNormal)
                                                        : nullptr;
    if (block == nullptr) {
        // Too many segments, no heap or a failed allocation retires the object, yet the bind
        // itself still reports success.
        Retire();
        return 1;
    }
    std::memset(block, 0, bytes);
    segments = s;
    vertexCount = static_cast<std::int32_t>(n);
    positions = static_cast<float*>(block);
    uvA = positions + 3 * n;
    uvB = uvA + 2 * n;
    colours = uvB + 2 * n;
    lengths = colours + 4 * n;
    return 1;
}

void cIdWorkTrail::Sample()
{
    const std::size_t pairs = static_cast<std::size_t>(vertexCount) / 2;
    const float edge[2][2] = {{-0.5f, 0.0f}, {0.5f, 0.0f}};
    float now[6];
    for (int k = 0; k < 2; ++k) {
        // The sampled edge is one unit long before the matrix: along x for orientation 0, along y
        // otherwise.
        const float x = orientation == 0 ? edge[k][0] : edge[k][1];
        const float y = orientation == 0 ? edge[k][1] : edge[k][0];
        const D3DXMATRIX& m = localMatrix;
        now[3 * k] = x * m._11 + y * m._21 + m._41;
        now[3 * k + 1] = x * m._12 + y * m._22 + m._42;
        now[3 * k + 2] = x * m._13 + y * m._23 + m._43;
    }
    if (samples == 0) {
        // The first sample stands for the whole ribbon.
        for (std::size_t p = 0; p < pairs; ++p)
            std::copy(now, now + 6, positions + 6 * p);
    } else {
        // Makes room at the front and drops the oldest pair. The ranges overlap, so this has to be
        // memmove.
        std::memmove(positions + 6, positions, 6 * (pairs - 1) * sizeof(float));
        std::copy(now, now + 6, positions);
    }
    ++samples;
    lengths[0] = 0.0f;
    for (std::size_t p = 1; p < pairs; ++p) {
        const float* a = positions + 6 * (p - 1);
        const float* b = positions + 6 * p;
        float d2 = 0.0f;
        for (int k = 0; k < 3; ++k) {
            // Distance is measured between the middles of neighbouring pairs: a move of (3, 4, 0)
            // adds 5.
            const float d = (b[k] + b[3 + k] - a[k] - a[3 + k]) * 0.5f;
            d2 += d * d;
        }
        lengths[p] = lengths[p - 1] + std::sqrt(d2);
    }
}

void cIdWorkTrail::Update()
{
    cIdWorkBase::Update();
    if (positions == nullptr || (lifeFlags & kRetired) != 0)
        return;
    // The first sample is taken at once. After that an interval of 3 samples on every third
    // update, and 0 or 1 on each.
    if (samples != 0 && ++frameCounter < interval)
        return;
    frameCounter = 0;
    Sample();
    const std::size_t pairs = static_cast<std::size_t>(vertexCount) / 2;
    const float total = lengths[pairs - 1];
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    for (std::size_t p = 0; p < pairs; ++p) {
        // An object that has not moved has a total of 0, and t stays 0 instead of dividing by it.
        const float t = total > 0.0f ? lengths[p] / total : 0.0f;
        for (int set = 0; set < 2; ++set) {
            const float* c = set == 0 ? uv : mask;
            float* out = (set == 0 ? uvA : uvB) + 4 * p;
            for (int k = 0; k < 2; ++k) {
                // The newest pair takes corners 0 and 1, the oldest corners 2 and 3, spaced by
                // distance and not by sample number.
                out[k] = c[k] + (c[4 + k] - c[k]) * t;
                out[2 + k] = c[2 + k] + (c[6 + k] - c[2 + k]) * t;
            }
        }
    }
    for (std::int32_t v = 0; v < vertexCount; ++v) {
        float* c = colours + 4 * v;
        c[0] = colour.x;
        c[1] = colour.y;
        c[2] = colour.z;
        c[3] = colour.w;
    }
}

int cIdWorkTrail::Draw()
{
    playState.Raise(IdPlayState::kDrawn);
    // A ribbon without length has no area to show, so nothing is submitted until the object has
    // moved.
    if (positions == nullptr || samples == 0 || !(lengths[vertexCount / 2 - 1] > 0.0f))
        return 0;
    return SubmitDraw(positions, uvA, uvB, colours, static_cast<std::uint32_t>(vertexCount), IdDrawRecord::kModeQuads);
}
