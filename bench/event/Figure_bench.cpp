// The costume wheel's Update with eight slots shown beside the bone writes
// it makes issued directly, and the figure motion step beside the bare
// motion update of the same pose.

#include "model/ModelFixture.h"

#include "event/figure/FigureOps.h"
#include "event/figure/id8000.h"
#include "fixtures/motion/MotWriter.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// ObjManager::Create is asked for these two ids, and kBenchRows gives their makers, so a
// cBenchWorld has to exist before either object is made.
constexpr std::uint32_t kBenchWheelId = 0x80050;
constexpr std::uint32_t kBenchFigureId = 0x80051;

// Each cBenchWorld refills these before an object is created. The objects are handed pointers into
// the buffers, so the bytes must stay unchanged while one is alive.
fixtures::WmbImage gBenchWmb;
fixtures::WtbWriter gBenchWtb = model_test::TextureBank({0});
fixtures::Bytes gPose;

fixtures::WmbModel BenchModel()
{
    fixtures::WmbModel m = model_test::BoneChainModel({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 1);
    fixtures::WmbMesh mesh = m.meshes[0];
    // The mesh is copied to a local first because assign must not be given a reference into the
    // vector it is replacing.
    m.meshes.assign(10, mesh);
    for (int i = 0; i < 10; ++i)
        m.meshes[i].name = "mesh" + std::to_string(i);
    return m;
}

// Replaces T's Init with a load of the generated model from memory. T's own Init is not run, so
// setup done there does not happen in these benchmarks.
template <class T>
class cBenchLoaded : public T {
public:
    using T::T;
    int Init() override
    {
        // T is a dependent base, so its members are found only through this->. The load's result
        // becomes Init's result.
        this->buildContext = &ObjManager::BuildContext();
        return this->LoadModel(gBenchWmb.bytes.data(), gBenchWmb.bytes.size(), gBenchWtb.bytes.data(),
                               gBenchWtb.bytes.size());
    }
};

cObj* MakeBenchWheel(cObjHeap& heap) { return ObjClassMakeAs<cBenchLoaded<id8000>>(&heap, ObjClasses::id8000, nullptr); }
cObj* MakeBenchFigure(cObjHeap& heap)
{
    return ObjClassMakeAs<cBenchLoaded<cCatalogueObj<cGameObj>>>(&heap, ObjClasses::id1000, nullptr);
}
const ObjFactoryRow kBenchRows[] = {{kBenchWheelId, MakeBenchWheel, 9}, {kBenchFigureId, MakeBenchFigure, 1}};

// Each benchmark makes one as its first local. The object must be created after it and retired
// before it goes, and env, being a member, outlasts the destructor body that withdraws the extra
// rows.
struct cBenchWorld {
    model_test::cModelEnvironment env;
    cBenchWorld()
    {
        gBenchWmb = fixtures::WriteWmb(BenchModel());
        fixtures::MotSpec m;
        m.frameCount = 120;
        m.flags = 0;
        // Constant curves keep the pose the same through all 120 frames, so the point the playback
        // has reached does not change the pose being written.
        m.curves = {fixtures::MotConstCurve(-1, 0, 1.0f), fixtures::MotConstCurve(-1, 2, 2.0f),
                    fixtures::MotConstCurve(2, 3, 0.5f), fixtures::MotConstCurve(3, 4, 0.25f)};
        gPose = fixtures::WriteMot(m);
        ObjFactorySetExtraRows(kBenchRows, std::size(kBenchRows));
    }
    ~cBenchWorld() { ObjFactorySetExtraRows(nullptr, 0); }
};

// Returns null when creation fails, which callers must check. No warm-up updates follow SetAction,
// so the timed loop starts on the raise action.
id8000* MakeWheel()
{
    auto* wheel = static_cast<id8000*>(ObjManager::Create(kBenchWheelId, nullptr, -1));
    if (wheel != nullptr) {
        wheel->SetAvailableCount(8);
        wheel->SetAction(cObj::kModeNormal, id8000::kRaise, 0, 0);
    }
    return wheel;
}

void BM_WheelUpdate(benchmark::State& state)
{
    cBenchWorld world;
    id8000* wheel = MakeWheel();
    if (wheel == nullptr) {
        state.SkipWithError("no wheel");
        return;
    }
    for (auto _ : state) {
        wheel->Update();
        benchmark::ClobberMemory();
    }
    wheel->Retire();
}
BENCHMARK(BM_WheelUpdate);

// The same bone look-ups and writes, issued directly.
void BM_WheelBoneWrites(benchmark::State& state)
{
    cBenchWorld world;
    id8000* wheel = MakeWheel();
    if (wheel == nullptr) {
        state.SkipWithError("no wheel");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(wheel->GetBone(id8000::kLidBone));
        // The selected slot climbs by 0.0025 a pass up to 0.01, and the others sink to 0. From 0
        // that takes four passes: 0.0025, 0.005, 0.0075, 0.01. After that the clamped value is
        // still written each pass, so the work stays the same.
        for (int i = 0; i < id8000::kSlots; ++i)
            if (cModelNode* b = wheel->GetBone(id8000::kSlotBones[i]))
                b->translation.y = i == wheel->selected ? std::min(b->translation.y + 0.0025f, 0.01f)
                                                        : std::max(b->translation.y - 0.0025f, 0.0f);
        benchmark::ClobberMemory();
    }
    wheel->Retire();
}
BENCHMARK(BM_WheelBoneWrites);

cObjMot* MakeFigure()
{
    auto* figure = static_cast<cObjMot*>(ObjManager::Create(kBenchFigureId, nullptr, -1));
    if (figure != nullptr) {
        figure->motion.Play(MotFile::Make(gPose.data(), gPose.size()), 0.0f, 0.0f, 1.0f, 0, 0);
        // The timed loop can run for far more than 120 updates, so the motion is looped rather
        // than left to run out.
        figure->motion.SetLoop();
    }
    return figure;
}

void BM_StepFigureMotion(benchmark::State& state)
{
    cBenchWorld world;
    cObjMot* figure = MakeFigure();
    if (figure == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    for (auto _ : state) {
        StepFigureMotion(*figure);
        benchmark::ClobberMemory();
    }
    figure->Retire();
}
BENCHMARK(BM_StepFigureMotion);

// Setup matches BM_StepFigureMotion and only the timed call differs, so the gap between the two
// results is the cost the step adds.
void BM_BareMotionUpdate(benchmark::State& state)
{
    cBenchWorld world;
    cObjMot* figure = MakeFigure();
    if (figure == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(figure->motion.Update());
        benchmark::ClobberMemory();
    }
    figure->Retire();
}
BENCHMARK(BM_BareMotionUpdate);

} // namespace
