#pragma once
// The floors the enemies' selection benchmarks are measured against.

#include "platform/math/D3DXMath.h"

#include <benchmark/benchmark.h>

#include <cstddef>

namespace benchsupport {

// Each chooser's squared flat distances to the targets' points, summed: a
// selection's bare loop over every target once.
template <class Chooser, std::size_t C, std::size_t T>
void DistanceLoopPass(Chooser* const (&choosers)[C], const D3DXVECTOR4 (&points)[T])
{
    for (Chooser* e : choosers) {
        const D3DXVECTOR4 at = e->Position();
        float sum = 0.0f;
        for (const D3DXVECTOR4& p : points) {
            const float dx = p.x - at.x, dz = p.z - at.z;
            sum += dx * dx + dz * dz;
        }
        benchmark::DoNotOptimize(sum);
    }
}

template <class Chooser, std::size_t C, std::size_t T>
void DistanceLoops(benchmark::State& state, Chooser* const (&choosers)[C], const D3DXVECTOR4 (&points)[T])
{
    for (auto _ : state)
        DistanceLoopPass(choosers, points);
}

// The shortest a pass over `workers` can be, however its objects are
// shared out: the longer of its costliest object's frame and the serial
// frame's share, plus what the queue's empty pass costs.
inline double SplitFloor(double costliest, double serial, int workers, double emptyPass)
{
    return (costliest > serial / workers ? costliest : serial / workers) + emptyPass;
}

} // namespace benchsupport
