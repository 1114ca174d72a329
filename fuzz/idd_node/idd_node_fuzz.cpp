// Layout node object: the input's first bytes steer the play (mode changes,
// speed, a cell length), the rest is laid over a node record (header and
// blocks A to H, as the run-time setters may leave it: key and point counts
// unchecked). The object is bound and stepped for a few dozen frames
// through every evaluator; every value it produces stays finite and every
// cell, point index and scroll offset in range.

#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/cIdWorkBase.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kControl = 4;

void Finite(float v)
{
    if (!std::isfinite(v))
        std::abort();
}

void CheckValues(const cIdWorkBase& w)
{
    for (float v : {w.animatedScale.x, w.rotationOffsets[0], w.rotationOffsets[1], w.rotationOffsets[2], w.alphaByte,
                    w.colourBytes[0], w.colourBytes[1], w.colourBytes[2], w.pathValue.x, w.pathValue.y, w.pathValue.z,
                    w.pathValue.w, w.pathAngle, w.positionJitter[0], w.positionJitter[1], w.scaleJitter[0],
                    w.scaleJitter[1], w.alphaJitter, w.positionJitterFactor[0], w.scaleJitterFactor[1],
                    w.alphaJitterFactor, w.animStart, w.animEnd})
        Finite(v);
    if (w.alphaByte < 0.0f || w.alphaByte > 1023.0f)
        std::abort();
    for (std::int32_t offset : w.scrollOffset)
        if (offset < 0 || offset >= 10000)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kControl)
        return 0;
    static IdNodeRecord record;
    record.Clear();
    std::memcpy(record.node, data + kControl, std::min(size - kControl, IdNodeRecord::kNodeSize));
    const int frames = 1 + data[0] % 64;
    const std::uint8_t modes = data[1];
    const float speed = static_cast<float>(static_cast<std::int8_t>(data[2])) / 16.0f;

    cIdWorkBase w;
    w.lifeFlags |= cIdWorkBase::kAlive;
    if (w.BindNode(&record) != 1)
        std::abort();
    w.SetPlayMode(cIdWorkBase::kStop);
    w.SetPlayMode(modes & 1 ? cIdWorkBase::kPlayReverse : cIdWorkBase::kPlay);
    w.SetSpeed(speed);
    w.channelLengths[cIdWorkBase::kCellA] = data[3];
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == frames / 2)
            w.SetPlayMode((modes >> 1) % 5);
        w.UpdateVisibility();
        w.Update();
        w.EvalScaleTrack();
        for (int axis = 0; axis < 3; ++axis)
            w.EvalRotationTrack(axis);
        w.EvalAlphaTrack();
        w.EvalColorTrack();
        w.EvalPositionTrack();
        w.UpdatePositionJitter();
        for (int row = 0; row < cIdWorkBase::kJitterRows; ++row)
            w.UpdateJitter(row);
        w.UpdateScroll();
        const std::uint32_t cell = w.EvalCellTrack(cIdWorkBase::kCellA, 0);
        if (cell > data[3])
            std::abort();
        D3DXVECTOR4 velocity;
        w.GetPathVelocity(&velocity, frame % 33);
        Finite(velocity.x + velocity.y + velocity.z + velocity.w);
        w.AdvanceFrame();
        CheckValues(w);
    }
    w.Release();
    return 0;
}
