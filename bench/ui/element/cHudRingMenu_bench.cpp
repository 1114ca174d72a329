// The ring menu's frame with 16 entries: cHudRingMenu::Step with down held
// (a turn every five frames, as the wheel allows) and its Update laying
// the entries out, beside a loop that computes the same 16 positions round
// a circle with sinf/cosf and sets the entries' part 1 directly.

#include "ElementBenchFrame.h"

#include "ui/element/cHudMenuBadge.h"
#include "ui/element/cHudRingMenu.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace fixtures;

constexpr int kEntries = 16;
constexpr int kRingFile = 0xb10;
// The last three hex digits spell the scene in decimal: 0x60b10015 is file 0xb10, scene 15 (not
// 21), and 0x60b10021 is scene 21. They must match the scenes in RingLayout.
constexpr std::uint32_t kBadgeId = 0x60b10005u, kSourceId = 0x60b10015u, kBaseId = 0x60b10021u;

// The nodes are numbered from 1 and get no parent or sibling links here.
IddScene RingScene(std::uint32_t id, int n)
{
    IddScene s{id, {}, {}};
    for (int i = 0; i < n; ++i) {
        IddNode node;
        node.number = static_cast<std::uint32_t>(i + 1);
        node.order = i;
        node.self = static_cast<std::int16_t>(i);
        node.blocks[Idd::kBlockA] = IddPatternBlockSpec{1}.Image();
        node.blocks[Idd::kBlockC] = IddPositionBlockSpec{}.Image();
        node.blocks[Idd::kBlockE] = IddRotationBlockSpec{}.Image();
        s.nodes.push_back(node);
    }
    return s;
}

fixtures::IddSpec RingLayout()
{
    IddSpec spec;
    // The second figure bounds the part numbers: scene 5 has nodes 1 to 5, enough for the entry
    // parts 2 to 5, and scene 15 has 1 to 6, enough for source parts 5 and 6.
    spec.scenes = {RingScene(900, 1), RingScene(5, 5), RingScene(15, 6), RingScene(21, 4)};
    return spec;
}

struct cRingFrame {
    // Built before the constructor's body runs and destroyed after it, so `ready` is already
    // settled when the body tests it.
    cElementBenchFrame world{kIdKindSubScreen, kRingFile, RingLayout()};
    cHudRingMenu* ring = nullptr;

    cRingFrame()
    {
        if (!world.ready)
            return;
        ring = dynamic_cast<cHudRingMenu*>(HudWorkManager::Create(cHudRingMenu::kHudId, 10, -1));
        if (ring == nullptr)
            return;
        ring->SetSource(kSourceId);
        ring->SetBase(kBaseId, 2);
        ring->SetEntryParts(2, 3, 4, 5);
        ring->SetLabelParts(1, 2);
        ring->SetFrontLabelParts(3, 4);
        ring->SetSourcePartA(5);
        ring->SetSourcePartB(6);
        for (int i = 0; i < kEntries; ++i)
            if (ring->AddEntry(kBadgeId, i) == nullptr) {
                // A partly filled ring counts as a failure: the benchmarks test only this pointer,
                // and fewer than 16 entries would time less work.
                ring = nullptr;
                return;
            }
        // One untimed layout, so the first measured frame is not the ring's first Update.
        ring->Update();
    }
};

void BM_RingMenuStepTurning(benchmark::State& state)
{
    cRingFrame frame;
    if (frame.ring == nullptr) {
        state.SkipWithError("no ring");
        return;
    }
    for (auto _ : state) {
        // Written again before each Step, so down counts as held in every frame.
        HudMenuDirection = HudMenuInput::kDown;
        frame.ring->Step();
        frame.ring->Update();
        benchmark::ClobberMemory();
    }
    // The word outlives this function; cleared so that down does not stay held for what runs next.
    HudMenuDirection = 0;
}
BENCHMARK(BM_RingMenuStepTurning);

void BM_RingMenuUpdateOnly(benchmark::State& state)
{
    cRingFrame frame;
    if (frame.ring == nullptr) {
        state.SkipWithError("no ring");
        return;
    }
    // No Step here, so the gap to BM_RingMenuStepTurning shows what stepping and turning add.
    for (auto _ : state) {
        frame.ring->Update();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RingMenuUpdateOnly);

// The floor: 16 points round the circle, advancing a little each frame,
// set as the entries' part 1 positions.
void BM_RingPositionsDirect(benchmark::State& state)
{
    cRingFrame frame;
    if (frame.ring == nullptr) {
        state.SkipWithError("no ring");
        return;
    }
    // Fetched before the loop to keep GetEntry out of the timing.
    cHudMenuBadge* entries[kEntries] = {};
    for (int i = 0; i < kEntries; ++i)
        entries[i] = frame.ring->GetEntry(i);
    float phase = 0.0f;
    // A full circle over 16 entries, about 0.393 radians (22.5 degrees) apart.
    constexpr float kStep = 6.28318530717958647692f / kEntries;
    for (auto _ : state) {
        phase += 0.01f;
        for (int i = 0; i < kEntries; ++i) {
            const float a = phase + kStep * static_cast<float>(i);
            // Radius 200, with angle 0 on the y axis: at phase 0 entry 0 would lie at (0, 200) and
            // entry 4, a quarter turn on, at (200, 0).
            entries[i]->SetPartPosition(1, D3DXVECTOR4(200.0f * sinf(a), 200.0f * cosf(a), 0.0f, 1.0f));
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RingPositionsDirect);

} // namespace
