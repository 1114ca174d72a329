// Eight action-prompt elements updated and placed each frame beside eight
// bare part-position writes of the same parts.

#include "HudBenchFrame.h"

#include "ui/hud/cHudActionPrompt.h"

#include <benchmark/benchmark.h>

namespace {

using hud_bench::cHudBenchFrame;
using hud_bench::HudScene;

constexpr int kPrompts = 8;

// A failed step in the constructor returns early and leaves ok false, so a benchmark must test ok
// before it touches prompts. The prompts are plain pointers that nothing here deletes; frame's
// destructor shuts down the manager that made them.
struct cPromptBench {
    cHudBenchFrame frame;
    cHudActionPrompt* prompts[kPrompts] = {};
    bool ok = false;

    cPromptBench()
    {
        // The || skips the registration when the frame itself did not start.
        if (!frame.ok ||
            !frame.Register(cHudActionPrompt::kId,
                            {HudScene(104, {1, 10, 11, 12, 14, 24, 25, 26, 27, 100, 110, 111, 112}),
                             HudScene(108, {1, 14, 24, 26, 100, 101, 102, 200}),
                             HudScene(115, {1, 2, 24, 25, 26, 104, 105, 600}),
                             HudScene(120, {1, 14, 24, 25, 26, 100, 110, 120, 130, 140, 150, 160, 170, 400})}))
            return;
        for (int i = 0; i < kPrompts; ++i) {
            // A failed Create and an element of another type both give null here, so the one test
            // below covers both.
            prompts[i] = dynamic_cast<cHudActionPrompt*>(HudWorkManager::Create(cHudActionPrompt::kId, 64, 0));
            if (prompts[i] == nullptr)
                return;
            // Even indexes get kind 2 and odd ones kind 0, four prompts of each.
            prompts[i]->SetKind(i % 2 == 0 ? 2 : 0);
            prompts[i]->ShowArrow();
        }
        ok = true;
    }
};

void BM_ActionPromptsUpdated(benchmark::State& state)
{
    cPromptBench bench;
    if (!bench.ok) {
        state.SkipWithError("no prompts");
        return;
    }
    float x = 0.0f;
    for (auto _ : state) {
        // x steps through 1, 2, ... 101 and then 0, so every pass places the prompts somewhere
        // other than the pass before.
        x = x > 100.0f ? 0.0f : x + 1.0f;
        for (cHudActionPrompt* p : bench.prompts) {
            p->Update();
            p->SetPosition(D3DXVECTOR4(x, -156.0f, 0.0f, 1.0f));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ActionPromptsUpdated);

// The floor: part 1 of each prompt and of its arrow child written.
void BM_BarePartWrites(benchmark::State& state)
{
    cPromptBench bench;
    if (!bench.ok) {
        state.SkipWithError("no prompts");
        return;
    }
    float x = 0.0f;
    for (auto _ : state) {
        x = x > 100.0f ? 0.0f : x + 1.0f;
        const D3DXVECTOR4 at(x, -156.0f, 0.0f, 1.0f);
        for (cHudActionPrompt* p : bench.prompts) {
            p->SetPartPosition(1, at);
            // The arrow is a separate element with its own part 1, so a prompt that has one costs
            // two writes.
            if (p->GetArrow() != nullptr)
                p->GetArrow()->SetPartPosition(1, at);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BarePartWrites);

} // namespace
