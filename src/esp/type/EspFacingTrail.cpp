/*
 * Keeps the particle's recent world positions as a line, newest first, and turns that line into
 * two ribbon edges at each draw. Start takes the base trail's storage and then an array of
 * pointCount points of its own. Update advances the counter, and when the counter passes a whole
 * number the line moves back one place. The counter's fraction also slides the width along the
 * ribbon between two such moves, so StepCounter has to run before the line is touched.
 */
#include "esp/type/EspFacingTrail.h"

#include "esp/type/EspTrailRibbon.h"
#include "hw/memory/HwHeap.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <cmath>

int EspFacingTrail::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                          const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (RefusesPrimitive(e) || EspParticle::Start(e, parent, matrix, rotationIn, seed) == 0 || SetUpEdgeTrail() == 0)
        return 0;
    recordLimit = Word(3);
    centreLine = TakeRecords<D3DXVECTOR3>(pointCount);
    if (centreLine == nullptr) {
        Report("頂点バッファヒープのメモリ不足が発生しました");
        EspEdgeTrail::Release();
        return 0;
    }
    UpdateWobble();
    // All points start on one spot, so the trail has no length and no width until the particle
    // moves.
    std::fill_n(centreLine, pointCount, WorldParticlePosition());
    lastShift = -1.0f;
    steadyStep = 1;
    return 1;
}

void EspFacingTrail::StepCounter()
{
    const float t = timeScale;
    if (t != 1.0f && t > 0.01f)
        steadyStep = 0;
    // The factor 1.001 keeps rounding from leaving the sum just short of a whole number: ten steps
    // of 0.1 give 1.001.
    if (steadyStep == 1) {
        previousCounter = counter;
        counter += stepPerFrame * t * 1.001f;
        return;
    }
    // The near-stop sets the hold again each time, so the counter stands still through it and for
    // one more update.
    if (t <= 0.01f)
        holdFrames = 2;
    if (holdFrames < 1) {
        previousCounter = counter;
        counter += stepPerFrame * t;
    } else {
        --holdFrames;
    }
}

void EspFacingTrail::Update()
{
    EspParticle::Update();
    if (centreLine == nullptr || edgeHistory == nullptr)
        return;
    StepCounter();
    const bool following = (CallFlags() & EspCall::kFollowLinked) != 0;
    D3DXVECTOR3 d(0, 0, 0);
    const bool moved = following && FollowDelta(&d);
    // At the limit the counter is pinned and the line is frozen; just a followed object's movement
    // still shifts it.
    if (recordLimit != 0 && std::trunc(counter) >= static_cast<float>(recordLimit)) {
        counter = static_cast<float>(recordLimit) - (steadyStep == 1 ? 0.0f : 0.0001f);
        previousCounter = counter - 1.0f;
        if (moved)
            for (std::uint32_t i = 0; i < pointCount; ++i)
                centreLine[i] += d;
    } else {
        // A shift at 2.9 blocks the crossing at 3.1, which is not above 3.7, so two points never
        // land too close in time.
        if (std::trunc(previousCounter) != std::trunc(counter) && counter > lastShift + 0.8f) {
            lastShift = counter;
            // Runs from the tail so that each point is copied before it is overwritten.
            for (std::uint32_t i = pointCount - 1; i >= 1; --i)
                centreLine[i] = centreLine[i - 1];
        }
        if (moved)
            for (std::uint32_t i = 1; i < pointCount; ++i)
                centreLine[i] += d;
        centreLine[0] = WorldParticlePosition();
    }
    const D3DXVECTOR3& head = centreLine[0];
    const D3DXVECTOR3& tail = centreLine[pointCount - 1];
    cullPos = D3DXVECTOR4((head + tail) * 0.5f, 1.0f);
    radius = EspStrip::Length(head - tail);
}

void EspFacingTrail::WidenEdges(const D3DXVECTOR3& view)
{
    const std::uint32_t n = pointCount;
    // Needs more than two points. With 6 points a is 0.25, so at counter 7.5 point 2 sits at 0.5 +
    // 0.125 = 0.625 of the way from scaleX to scaleY.
    const float a = 1.0f / static_cast<float>(n - 2);
    const float phase = (counter - std::trunc(counter)) * a;
    const D3DXVECTOR3* c = centreLine;
    D3DXVECTOR3* A = Edge(0);
    D3DXVECTOR3* B = Edge(1);
    D3DXVECTOR3 side(0, 0, 0);
    float w = scaleX;
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        const D3DXVECTOR3 d = c[i + 1] - c[i];
        // A zero step keeps the side of the one before.
        if (d.x != 0.0f || d.y != 0.0f || d.z != 0.0f)
            side = EspStrip::Side(view, d, kShortSide);
        const float e = static_cast<float>(i) * a + (i > 0 ? phase : 0.0f);
        w = (1.0f - e) * scaleX + e * scaleY;
        A[i] = c[i] + side * w;
        B[i] = c[i] - side * w;
    }
    // The last point has no step after it and reuses the side and width before it.
    A[n - 1] = c[n - 1] + side * w;
    B[n - 1] = c[n - 1] - side * w;
}

void EspFacingTrail::Draw()
{
    if (centreLine == nullptr || edgeHistory == nullptr)
        return;
    WidenEdges(EspTrailRibbon::ViewDirection());
    EspEdgeTrail::Draw();
}

void EspFacingTrail::Release()
{
    EspEdgeTrail::Release();
    Hw::Free(centreLine);
    centreLine = nullptr;
}
