/*
 * Records the particle's positions in a fixed array, oldest first, and draws them as a line strip.
 * Update runs the base step, moves the stored points by any linked motion, lets StorePoints add or
 * move the newest point, and derives the cull sphere from both ends. LimitSegments and ShadePoints
 * run only when a point is added. LineWidth runs during Draw and leaves alphaFactor for the next
 * shading, so that fade lags behind the drawing.
 */
#include "esp/type/EspPointLine.h"

#include "esp/type/EspTypeCommon.h"
#include "esp/type/EspVertexRecord.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kStartAlphaFactor = 0.1f;
constexpr float kSegmentScale = 0.1f;

D3DXVECTOR3 Xyz(const D3DXVECTOR4& v)
{
    return D3DXVECTOR3(v.x, v.y, v.z);
}

} // namespace

int EspPointLine::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                        const D3DXVECTOR4& rotation, std::uint32_t seed)
{
    if (EspParticle::Start(e, parent, matrix, rotation, seed) == 0)
        return 0;
    // Word 0 counts the points beyond the two that a line needs: 20 gives 22, the most the arrays
    // hold.
    capacity = HasWords() ? Word(0) + 2 : 2;
    widthMode = Word(1);
    const D3DXVECTOR3 v0 = Vector(0), v1 = Vector(1);
    endColour = D3DXVECTOR4(v0.x, v0.y, v0.z, v1.x);
    maxSegment = v1.y * kSegmentScale;
    // A capacity below 2 (a negative WK0) is as wrong as one above 22.
    if (capacity > kMaxPoints || capacity < 2) {
        Report("WK0: ポイントの記憶量が多すぎます。[%d]以内にしてください", kMaxPoints);
        return 0;
    }
    // The unsigned cast makes a negative mode fail this same test.
    if (static_cast<std::uint32_t>(widthMode) >= 2) {
        Report("WK1: タイプ[%d]が不正です", widthMode);
        return 0;
    }
    storedPoints = 0;
    // Forces the first StorePoints to add a point even if stepCounter has not yet passed a whole
    // number.
    firstStep = 1;
    alphaFactor = kStartAlphaFactor;
    flagsC |= kC28NoRadius;
    return 1;
}

void EspPointLine::LimitSegments()
{
    if (storedPoints < 2 || maxSegment == 0.0f)
        return;
    // Runs from the newest point back, so each point is pulled towards a neighbour that is already
    // corrected and the newest stays on the particle. With a limit of 2, points at 0, 5 and 10
    // become 6, 8 and 10.
    for (int e = storedPoints - 2; e >= 0; --e) {
        const D3DXVECTOR3 d = points[e] - points[e + 1];
        const float l = D3DXVec3Length(&d);
        if (l > maxSegment)
            points[e] = points[e + 1] + d * (maxSegment / l);
    }
}

void EspPointLine::ShadePoints()
{
    const D3DXVECTOR4 c = colour;
    const auto cap = static_cast<float>(capacity);
    // endColour.w is a fraction of the particle's alpha, not an alpha of its own.
    const D3DXVECTOR4 d((endColour.x - c.x) / cap, (endColour.y - c.y) / cap, (endColour.z - c.z) / cap,
                        (endColour.w * c.w - c.w) / cap);
    for (int n = storedPoints - 1; n >= 0; --n) {
        // In a full line of 4, the newest point has k = 1 and the oldest k = 4, which reaches the
        // end colour. The alpha starts from the reduced c.w * alphaFactor but steps as if from
        // c.w, so it can drop below zero and needs the clamp.
        const float k = cap - static_cast<float>(n);
        const D3DXVECTOR4 p(c.x + k * d.x, c.y + k * d.y, c.z + k * d.z, c.w * alphaFactor + k * d.w);
        pointColours[n] = D3DXVECTOR4(std::max(p.x, 0.0f), std::max(p.y, 0.0f), std::max(p.z, 0.0f),
                                      std::max(p.w, 0.0f));
    }
}

void EspPointLine::StorePoints()
{
    previousStepCounter = stepCounter;
    stepCounter += timeScale;
    const bool step = std::floor(stepCounter) != std::floor(previousStepCounter);
    // Between whole steps the newest point follows the particle, which keeps the line attached
    // without growing it. A timeScale of 0.5 adds a point every second update.
    if (!step && firstStep == 0) {
        if (storedPoints > 0) {
            points[storedPoints - 1] = Xyz(worldPos);
            pointColours[storedPoints - 1] = colour;
        }
        return;
    }
    firstStep = 0;
    if (storedPoints < capacity) {
        points[storedPoints] = Xyz(worldPos);
        pointColours[storedPoints] = colour;
        ++storedPoints;
    } else {
        // A full store drops its oldest point at index 0. ShadePoints replaces these plain colours
        // below.
        for (int i = 0; i + 1 < capacity; ++i) {
            points[i] = points[i + 1];
            pointColours[i] = colour;
        }
        points[capacity - 1] = Xyz(worldPos);
        pointColours[capacity - 1] = colour;
    }
    LimitSegments();
    ShadePoints();
}

void EspPointLine::Update()
{
    EspParticle::Update();
    if ((CallFlags() & EspCall::kFollowLinked) != 0) {
        D3DXVECTOR3 d;
        if (followReady == 0)
            followReady = 1;
        else if (FollowDelta(&d))
            for (D3DXVECTOR3& p : points)
                p += d;
    }
    StorePoints();
    // StorePoints has run at least once by now, so points[0] is filled. The radius is the whole
    // distance between the ends, twice what a straight line needs about its midpoint.
    const D3DXVECTOR3 oldest = points[0], now = Xyz(worldPos);
    const D3DXVECTOR3 mid = (oldest + now) * 0.5f, span = now - oldest;
    cullPos = D3DXVECTOR4(mid, 1.0f);
    radius = D3DXVec3Length(&span);
}

float EspPointLine::LineWidth()
{
    if (widthMode != 1) {
        alphaFactor = 1.0f;
        return 1.0f;
    }
    const D3DXVECTOR4& ref = (flagsC & kC26SavedPosKey) != 0 ? savedPos : worldPos;
    const D3DXVECTOR3 d = EspTypeCommon::Eye() - Xyz(ref);
    // With scaleX 1, a distance of 10 gives c = 2 and a width capped at 1.5. A distance of 40
    // gives c = 0.5: the width stays 1 and the alpha factor is 0.5, or 0.7 for a two-point line.
    const float c = 20.0f * scaleX / D3DXVec3Length(&d);
    if (c > 1.0f) {
        alphaFactor = 1.0f;
        return std::min(c, 1.5f * scaleX);
    }
    alphaFactor = std::max(capacity == 2 ? 0.7f : 0.5f, c);
    return 1.0f;
}

void EspPointLine::Draw()
{
    if (storedPoints < 2)
        return;
    EspVertexDrawRecord* r = EspVertexRecord::Take(*this);
    if (r == nullptr)
        return;
    D3DXMatrixIdentity(&r->world);
    r->layout = EspVertexDrawRecord::kPosColour;
    r->primitive = D3DPT_LINESTRIP;
    FillDrawRecord(r);
    EspVertexSet v;
    v.count = storedPoints;
    for (int i = 0; i < storedPoints; ++i) {
        v.positions[i] = points[i];
        v.colours[i] = pointColours[i];
    }
    if (EspVertexRecord::Write(*this, r, v) == 0)
        return;
    r->lineWidth = LineWidth();
    EnterDraw(r);
}
