// The epilogue's frame step: ChapterInfoDisplay::Update on stage 0 with its
// 22 thumbnails (edge fades, picture slots, the elements advanced along the
// time), beside 22 bare alpha writes of the same thumbnail parts. The goal:
// the frame at most 3 times the bare writes.

#include "hw/graphic/HwGraphicDevice.h"

#include "ui/element/ElementBenchFrame.h"

#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/layout/IdDataManager.h"
#include "ui/mess/ChapterInfoDisplay.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace fixtures;
namespace CID = ChapterInfoDisplay;

IddSpec ChapterLayout()
{
    std::vector<int> parts = {1, 10, 11, 100, 101, 102, 200};
    for (int p = 103; p <= 125; ++p)
        parts.push_back(p);
    IddSpec spec;
    for (int s : {0, 6, 10, 11, 12, 16, 17, 21, 23, 24, 30})
        spec.scenes.push_back(NumberedScene(static_cast<std::uint32_t>(s), parts, 1));
    return spec;
}

struct cEpilogueFrame {
    cElementBenchFrame world{HudId::GetDataKind(0x70800000u), HudId::GetFileNumber(0x70800000u), ChapterLayout()};
    std::vector<std::unique_ptr<Bytes>> files;
    cHudWork* stage = nullptr;

    cEpilogueFrame()
    {
        if (!world.ready)
            return;
        for (std::uint32_t id : {0x70804000u, 0x70805000u, 0x70803000u, 0x70802000u, 0x70812000u, 0x70813000u,
                                 0x70822000u, 0x70823000u, 0x70832000u, 0x70833000u, 0x70842000u}) {
            IddSpec one;
            one.scenes = {NumberedScene(0, {1}, 1)};
            files.push_back(std::make_unique<Bytes>(WriteIdd(one).bytes));
            if (IdDataManager::RegisterData(HudId::GetDataKind(id), HudId::GetFileNumber(id), files.back()->data(),
                                            files.back()->size()) != 1)
                return;
        }
        CID::Init();
        CID::RequestData();
        CID::Start();
        for (int i = 0; i < 4; ++i) {
            CID::SetTime(100.0f);
            CID::Update();
            HudWorkManager::Update();
        }
        stage = CID::GetStageElement();
    }
    ~cEpilogueFrame() { CID::ReleaseData(); }
};

void BM_EpilogueFrame(benchmark::State& state)
{
    cEpilogueFrame frame;
    if (frame.stage == nullptr) {
        state.SkipWithError("no epilogue");
        return;
    }
    for (auto _ : state) {
        CID::SetTime(100.0f);
        CID::Update();
        benchmark::ClobberMemory();
    }
    state.counters["thumbnails"] = CID::ThumbnailCount(CID::GetStage());
}
BENCHMARK(BM_EpilogueFrame);

void BM_EpilogueBarePartWrites(benchmark::State& state)
{
    cEpilogueFrame frame;
    if (frame.stage == nullptr) {
        state.SkipWithError("no epilogue");
        return;
    }
    float alpha = 0.5f;
    for (auto _ : state) {
        for (int i = 0; i < 22; ++i)
            frame.stage->SetPartAlpha(CID::kFirstThumbnailPart + i, alpha);
        alpha = 1.5f - alpha;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EpilogueBarePartWrites);

} // namespace
