// The tumbling box's frame step at rest on a floor (its eight corner probes,
// four of them touching) beside the eight sphere queries alone at the same
// corners.

#include "model/ModelFixture.h"

#include "event/TumbleBoxClassMake.h"
#include "event/cTumbleBox.h"
#include "fixtures/DatWriter.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "support/BenchAtEnd.h"
#include "support/BenchFloorWorld.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Filled by cBenchBoxWorld before Init, which hands ownPack a pointer to these bytes. They must
// stay in place while the box lives.
fixtures::Bytes gBenchBoxPack;

fixtures::Bytes BenchBoxModel()
{
    return fixtures::WriteWmb(model_test::OneBoneModel("box")).bytes;
}

// Corners of a cube reaching 1 unit each way. The first four have y at -1 and are the ones that
// meet the floor. They need to match the corners the box itself probes, or the two benchmarks no
// longer compare.
constexpr float kBenchCorners[8][3] = {{1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {-1, -1, -1},
                                       {1, 1, 1},  {1, 1, -1},  {-1, 1, 1},  {-1, 1, -1}};
constexpr int kRecordedFrames = 64;

// Records the points its contact pass probes while `recording`.
class cBenchBox : public cTumbleBox {
public:
    using cTumbleBox::cTumbleBox;
    int Init() override
    {
        // The pack goes in before the base Init so that the model is there when Init looks for it.
        ownPack.Set(gBenchBoxPack.data(), static_cast<std::uint32_t>(gBenchBoxPack.size()));
        return cTumbleBox::Init();
    }
    void ResolveContacts() override
    {
        // Points are taken before the base pass runs, since resolving contacts can change the
        // motion they are predicted from.
        if (recording) {
            const D3DXMATRIX offset = PredictOffset();
            for (const auto& c : kBenchCorners)
                probes.push_back(PredictPoint(D3DXVECTOR4(c[0], c[1], c[2], 1.0f), offset));
        }
        cTumbleBox::ResolveContacts();
    }
    bool recording = false;
    std::vector<D3DXVECTOR4> probes;
};

struct cBenchBoxWorld {
    benchsupport::cFloorWorld world;
    cBenchBox* box = nullptr;

    cBenchBoxWorld()
    {
        if (!world.ready)
            return;
        gBenchBoxPack = fixtures::BuildDat({{"bm0700.wmb", "wmb", BenchBoxModel(), false},
                                            {"bm0700.wtb", "wtb", model_test::TextureBank({0}).bytes, false}});
        InstallTumbleBoxClassMake();
        box = static_cast<cBenchBox*>(ObjClassMakeAs<cBenchBox>(&ObjManager::Heap(), ObjClasses::bm0700, nullptr));
        if (box == nullptr)
            return;
        // The box is made directly and not through ObjManager::Create, so its id, build context
        // and start position are set by hand ahead of Init.
        box->objId = cTumbleBox::kId;
        box->buildContext = &ObjManager::BuildContext();
        box->Position() = D3DXVECTOR4(0, 1.6f, 0, 1);
        if (box->Init() == 0) {
            box = nullptr;
            return;
        }
        // The first 200 frames let the box drop from 1.6 and settle; the next 64 are recorded.
        // With one contact pass a frame that leaves 64 x 8 = 512 points.
        for (int i = 0; i < 200 + kRecordedFrames; ++i) {
            box->recording = i >= 200;
            box->Update();
            box->PostUpdate();
        }
        box->recording = false;
    }
    ~cBenchBoxWorld()
    {
        if (box != nullptr) {
            box->Release();
            box->Destroy(true);
        }
    }
};

// Both benchmarks share one world, built on first use. Recording is off by then, so timed updates
// do not add to the probes.
cBenchBoxWorld& World()
{
    cBenchBoxWorld& world = benchsupport::Shared<cBenchBoxWorld>();
    return world;
}

void BM_TumbleBoxUpdate(benchmark::State& state)
{
    cBenchBoxWorld& w = World();
    if (w.box == nullptr) {
        state.SkipWithError("no box");
        return;
    }
    for (auto _ : state) {
        w.box->Update();
        benchmark::DoNotOptimize(w.box->move);
    }
}
BENCHMARK(BM_TumbleBoxUpdate);

// The queries of 64 frames of the box at rest, one frame's eight a pass.
void BM_EightSphereQueries(benchmark::State& state)
{
    cBenchBoxWorld& w = World();
    // Insists on exactly 512 points, which keeps the indexing below in range: frame 63 reads 504
    // to 511, then frame wraps to 0.
    if (w.box == nullptr || w.box->probes.size() != 8u * kRecordedFrames) {
        state.SkipWithError("no box");
        return;
    }
    int frame = 0, hits = 0;
    for (auto _ : state) {
        const D3DXVECTOR4* points = &w.box->probes[8u * static_cast<unsigned>(frame)];
        for (int i = 0; i < 8; ++i) {
            cColInfo info;
            hits += ColQueryThreadSphereInfo(&info, points[i], cTumbleBox::kProbeRadius, 0, 0, &w.box->colOwner);
        }
        frame = (frame + 1) % kRecordedFrames;
    }
    // Averaged over iterations, this shows how many contacts a pass found, so a run whose queries
    // miss the floor stands out.
    state.counters["contacts"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EightSphereQueries);

} // namespace
