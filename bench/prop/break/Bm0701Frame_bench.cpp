// bm0701's frame step at rest on a floor (gravity, its four bottom corner
// probes, the contacts) beside the four sphere queries alone at the same
// corners, and the frame with the queries' answers handed back in their place.

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/input/InputPoll.h"
#include "obj/ObjManager.h"
#include "obj/catalogue/ObjContentClasses.h"
#include "prop/break/BreakThrown.h"
#include "support/BenchAtEnd.h"
#include "support/BenchFloorWorld.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

fixtures::Bytes gBodyPack;

fixtures::Bytes BodyModel()
{
    return fixtures::WriteWmb(model_test::OneBoneModel("bm0701_box")).bytes;
}

constexpr int kRecordedFrames = 64;

// Records the corners its contact pass probes while `recording`.
class cBenchBody : public bm0701 {
public:
    using bm0701::bm0701;
    int Init() override
    {
        ownPack.Set(gBodyPack.data(), static_cast<std::uint32_t>(gBodyPack.size()));
        return bm0701::Init();
    }
    bool recording = false;
    std::vector<D3DXVECTOR4> probes;
    // The answers of the recorded probes, handed back in turn while
    // `replaying` in place of the queries.
    bool replaying = false;
    std::vector<cColInfo> answers;
    std::vector<int> contacts;
    std::size_t next = 0;

protected:
    int ProbeCorner(cColInfo* info, const D3DXVECTOR4& c, float r) override
    {
        if (replaying && !answers.empty()) {
            const std::size_t k = next;
            next = (next + 1) % answers.size();
            *info = answers[k];
            return contacts[k];
        }
        const int hit = bm0701::ProbeCorner(info, c, r);
        if (recording) {
            probes.push_back(c);
            answers.push_back(*info);
            contacts.push_back(hit);
        }
        return hit;
    }
};

struct cBodyWorld {
    benchsupport::cFloorWorld world;
    cBenchBody* body = nullptr;

    cBodyWorld()
    {
        if (!world.ready)
            return;
        gBodyPack = fixtures::BuildDat({{"bm0701.wmb", "wmb", BodyModel(), false},
                                        {"bm0701.wtb", "wtb", model_test::TextureBank({0}).bytes, false}});
        gPadState[0] = Hw::cPadState{};
        body = static_cast<cBenchBody*>(ObjClassMakeAs<cBenchBody>(&ObjManager::Heap(), ObjClasses::bm0701, nullptr));
        if (body == nullptr)
            return;
        body->objId = 0xc0701;
        body->buildContext = &ObjManager::BuildContext();
        body->Position() = D3DXVECTOR4(0, 1.0f, 0, 1);
        if (body->Init() == 0) {
            body = nullptr;
            return;
        }
        // Dropped onto the floor and settled, then one recorded stretch.
        for (int i = 0; i < 200 + kRecordedFrames; ++i) {
            body->recording = i >= 200;
            body->PreUpdate();
            body->Update();
        }
        body->recording = false;
    }
    ~cBodyWorld()
    {
        if (body != nullptr) {
            body->Release();
            body->Destroy(true);
        }
    }
};

cBodyWorld& World()
{
    return benchsupport::Shared<cBodyWorld>();
}

void BM_Bm0701PreUpdate(benchmark::State& state)
{
    cBodyWorld& w = World();
    if (w.body == nullptr) {
        state.SkipWithError("no body");
        return;
    }
    for (auto _ : state) {
        w.body->PreUpdate();
        benchmark::DoNotOptimize(w.body->v);
    }
    state.counters["y"] = w.body->Position().y;
}
BENCHMARK(BM_Bm0701PreUpdate);

// PreUpdate with the recorded answers in place of its four queries: the
// frame's own work (impulses, the Euler turns, the contact steps).
void BM_Bm0701PreUpdateWithoutQueries(benchmark::State& state)
{
    cBodyWorld& w = World();
    if (w.body == nullptr || w.body->answers.size() != 4u * kRecordedFrames) {
        state.SkipWithError("no body");
        return;
    }
    w.body->replaying = true;
    for (auto _ : state) {
        w.body->PreUpdate();
        benchmark::DoNotOptimize(w.body->v);
    }
    w.body->replaying = false;
}
BENCHMARK(BM_Bm0701PreUpdateWithoutQueries);

// The queries of 64 frames of the body at rest, one frame's four a pass.
void BM_Bm0701FourSphereQueries(benchmark::State& state)
{
    cBodyWorld& w = World();
    if (w.body == nullptr || w.body->probes.size() != 4u * kRecordedFrames) {
        state.SkipWithError("no body");
        return;
    }
    int frame = 0, hits = 0;
    for (auto _ : state) {
        const D3DXVECTOR4* points = &w.body->probes[4u * static_cast<unsigned>(frame)];
        for (int i = 0; i < 4; ++i) {
            cColInfo info;
            hits += ColQueryThreadSphereInfo(&info, points[i], bm0701::kProbeRadius, 0, 0, &w.body->colOwner);
        }
        frame = (frame + 1) % kRecordedFrames;
    }
    state.counters["contacts"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Bm0701FourSphereQueries);

} // namespace
