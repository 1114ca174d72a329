// Cloth: one step of 64 points (four chains of 16 bones with side and quad
// links) against 16 spheres with 2 outer and 4 inner iterations, beside a
// loop doing the step's number of point-sphere tests (the point test and two
// triangle tests per point, sphere and outer iteration) as plain pushes.

#include "fixtures/ClothWriter.h"
#include "fixtures/motion/ClothChainModel.h"
#include "model/ModelFixture.h"
#include "model/cCloth.h"
#include "model/cModel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kChains = 4, kLinks = 16, kPoints = kChains * kLinks, kSpheres = 16;
constexpr int kOuter = 2, kInner = 4;
// Sphere tests of one step: per outer iteration, per point and sphere, the
// point test and, for the points of the first three chains, two triangles.
constexpr int kTests = kOuter * kSpheres * (kPoints + 2 * (kChains - 1) * kLinks);

std::vector<fixtures::ClhSphere> Spheres()
{
    std::vector<fixtures::ClhSphere> out;
    for (int i = 0; i < kSpheres; ++i) {
        fixtures::ClhSphere s;
        s.radius = 0.3f;
        s.offsetA[0] = 0.5f * float(i % 4) + 0.1f;
        s.offsetA[1] = -1.0f - 1.5f * float(i / 4);
        s.offsetA[2] = 0.25f;
        out.push_back(s);
    }
    return out;
}

void BM_ClothStep(benchmark::State& state)
{
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    const fixtures::WmbImage image = fixtures::WriteWmb(fixtures::ClothChainModel(kChains, kLinks));
    cModel model;
    if (!env.ready || model.Setup(image.bytes.data(), image.bytes.size(), bank.bytes.data(), bank.bytes.size(),
                                  ObjManager::BuildContext()) != 1) {
        state.SkipWithError("model set-up failed");
        return;
    }
    model.UpdateMatrices();
    fixtures::ClpSpec spec = fixtures::ChainCloth(kChains, kLinks, 1, true, true);
    spec.outerIterations = kOuter;
    spec.innerIterations = kInner;
    const fixtures::Bytes clp = fixtures::WriteClp(spec), clh = fixtures::WriteClh(Spheres());
    {
        cCloth cloth;
        if (cloth.LoadClp(clp.data(), clp.size(), &model, nullptr, 0.5f) != 1 ||
            cloth.LoadClh(clh.data(), clh.size(), &model) != 1) {
            state.SkipWithError("cloth set-up failed");
            return;
        }
        // The bones keep what the step before gave them: only the step is timed.
        for (auto _ : state) {
            cloth.Simulate(1.0f);
            benchmark::ClobberMemory();
        }
        cloth.Release();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    model.Release();
}
BENCHMARK(BM_ClothStep)->Unit(benchmark::kMicrosecond);

void BM_PointSphereLoop(benchmark::State& state)
{
    std::vector<D3DXVECTOR3> points(kPoints), centres(kSpheres);
    for (int i = 0; i < kPoints; ++i)
        points[i] = D3DXVECTOR3(0.5f * float(i / kLinks), 3.0f - 0.5f * float(i % kLinks), 0.0f);
    for (int i = 0; i < kSpheres; ++i)
        centres[i] = D3DXVECTOR3(0.5f * float(i % 4) + 0.1f, 2.0f - 1.5f * float(i / 4), 0.25f);
    const float reach = 0.35f;
    for (auto _ : state) {
        int done = 0;
        while (done < kTests) {
            for (D3DXVECTOR3& p : points)
                for (const D3DXVECTOR3& c : centres) {
                    const D3DXVECTOR3 d = p - c;
                    const float len2 = d.x * d.x + d.y * d.y + d.z * d.z;
                    if (len2 <= reach * reach && len2 > 0.0f)
                        p = c + d * (reach / std::sqrt(len2));
                }
            done += kPoints * kSpheres;
        }
        benchmark::DoNotOptimize(points.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_PointSphereLoop)->Unit(benchmark::kMicrosecond);

} // namespace
