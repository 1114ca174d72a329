// Eight parameters of a note set read through a four-level chain (note,
// track, block, player) with two AISAC graphs and one category, against
// the same eight values read from a flat array; and the level matrices of
// 64 voices. Goal: the reads plus the matrices well under 0.1 ms a pass.

#include "cue/AisacGraph.h"
#include "CueBench.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExCategory.h"
#include "cue/ParameterSet.h"
#include "cue/Positioning3d.h"
#include "file/archive/UtfView.h"
#include "fixtures/AcfWriter.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

const std::uint16_t kIds[8] = {kParamVolume, kParamPitch, kParamPanAngle, kParamPanDistance, kParamBandLow,
                               kParamBusSend, kParamFade, kParamSpeed};

struct cChain {
    fixtures::Bytes aisacImage, graphImage;
    UtfView aisacs, graphs;
    AisacSource sheet;
    std::vector<std::vector<std::uint8_t>> works;
    ParameterSet* sets[4] = {};

    cChain()
    {
        cuebench::StartCueLayer();
        aisacImage = fixtures::BuildAisacTable("Aisac", {{10000, 0xFFFF, 0.0f, {0}}, {10001, 0xFFFF, 0.0f, {1}}});
        graphImage = fixtures::BuildGraphTable({{1, {0.0f, 0.5f, 1.0f}, {0, 8000, 10000}}, {2, {0.0f, 1.0f}, {0, 1200}}});
        aisacs.Open(aisacImage.data(), aisacImage.size(), 11);
        graphs.Open(graphImage.data(), graphImage.size(), 6);
        sheet = {&aisacs, &graphs, nullptr};
        for (int i = 0; i < 4; ++i) {
            works.emplace_back(ParameterSet::WorkSize(55, 8, 4));
            sets[i] = ParameterSet::Construct(55, 8, 4, works.back().data(), works.back().size());
            if (i > 0)
                sets[i - 1]->SetOuter(sets[i]);
            sets[i]->SetFloat(kParamVolume, 0.9f);
            sets[i]->SetFloat(kParamPitch, 10.0f);
        }
        sets[0]->AddAisac(0, &sheet);
        sets[0]->AddAisac(1, &sheet);
        sets[3]->SetFloat(1000, 0.3f);
        sets[3]->SetFloat(1001, 0.6f);
        sets[0]->AddCategory(0);
    }
    ~cChain()
    {
        for (ParameterSet* s : sets)
            s->Destroy();
        criAtomEx_Finalize();
    }
};

void BM_ChainReads(benchmark::State& state)
{
    cChain chain;
    criAtomEx_Lock();
    for (auto _ : state)
        for (std::uint16_t id : kIds) {
            float v;
            benchmark::DoNotOptimize(chain.sets[0]->GetFloat(id, &v));
            benchmark::DoNotOptimize(v);
        }
    criAtomEx_Unlock();
}
BENCHMARK(BM_ChainReads);

void BM_FlatReads(benchmark::State& state)
{
    float values[200] = {};
    for (auto _ : state)
        for (std::uint16_t id : kIds) {
            benchmark::DoNotOptimize(values[id]);
            benchmark::ClobberMemory();
        }
}
BENCHMARK(BM_FlatReads);

// One server pass's worth: the eight reads and a matrix for each of 64 voices.
void BM_Pass64Voices(benchmark::State& state)
{
    cChain chain;
    criAtomEx_Lock();
    for (auto _ : state)
        for (int voice = 0; voice < 64; ++voice) {
            for (std::uint16_t id : kIds) {
                float v;
                benchmark::DoNotOptimize(chain.sets[0]->GetFloat(id, &v));
            }
            PanRecord pan;
            Ex3dOutputs out;
            ComputePan(*chain.sets[0], &pan, &out);
            LevelMatrix m;
            BuildMatrix(*chain.sets[0], &pan, kLayout51, 2, 6, m);
            benchmark::DoNotOptimize(m[0][0]);
        }
    criAtomEx_Unlock();
}
BENCHMARK(BM_Pass64Voices)->Unit(benchmark::kMicrosecond);

} // namespace
