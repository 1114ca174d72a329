// SoundAreaManager::Update with 64 areas in each of the four lists (every
// shape kind, the listener walking through them), against the shape
// evaluations of the same 256 areas alone. Goal: under 0.1 ms a frame.

#include "fixtures/RoomSoundWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "sound/area/AreaMusicLink.h"
#include "sound/area/SoundAreaManager.h"
#include "sound/area/SoundAreaShape.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace fixtures;

// Times the area manager's frame against bare shape evaluations over the same geometry. Each
// benchmark builds a rig that writes one room's areas into memory, starts a scene on its own heap,
// registers the room and keeps a separate copy of the shapes. Both move the listener along one
// fixed path from frame 0. The manager is reached through static calls, so one rig ends its scene
// before the next starts another.
constexpr int kAreas = SoundAreaManager::kPoolBlocks;
constexpr int kRoom = 0x120;

// Lays the areas on a grid of 16 columns, 6 units apart, and picks the kind from the index: 21
// gives x = 30, z = 6 and a strip.
SoundShapeSpec ShapeOf(int i)
{
    const float x = static_cast<float>(i % 16) * 6.0f;
    const float z = static_cast<float>(i / 16) * 6.0f;
    switch (i % 4) {
    case 0:
        return SoundPath({{x, 0, z}, {x + 4, 0, z}, {x + 4, 0, z + 4}, {x, 0, z + 4}}, 8, 1);
    case 1:
        return SoundStrip({{x, 0, z}, {x + 4, 0, z}, {x, 0, z + 4}, {x + 4, 0, z + 4}}, 8, 1);
    case 2:
        return SoundPrismPair(x, z, 2, -1, 3, 6, -5, 5);
    default:
        return SoundCylinder({x, -2, z}, 8, 2, 10, 2, 2);
    }
}

struct cRig {
    Hw::cHeapSystem heap;
    AreaMusic::cRecorder music;
    Bytes rbm, rse;
    std::vector<Bytes> shapes;

    cRig()
    {
        heap.Create(4u << 20);
        music.recording = false;
        AreaMusic::SetLink(&music);
        std::vector<MusicAreaSpec> m(kAreas);
        std::vector<AmbientAreaSpec> a(kAreas);
        std::vector<DuckAreaSpec> d(kAreas);
        std::vector<EnvAreaSpec> e(kAreas);
        for (int i = 0; i < kAreas; ++i) {
            m[i].number = i;
            m[i].priority = i % 3;
            m[i].slot = static_cast<std::int8_t>(i % 8);
            m[i].a.action = 1;
            m[i].a.track = i;
            m[i].a.blendOn = m[i].a.filterOn = 1;
            m[i].b.action = 2;
            m[i].b.refKind = 1;
            m[i].shape = ShapeOf(i);
            a[i].cue = static_cast<std::int16_t>(i);
            a[i].number = static_cast<std::int16_t>(i);
            a[i].duckGroup = static_cast<std::int16_t>(i % 4);
            a[i].repeat = static_cast<std::int16_t>(i % 2 == 0 ? 0 : 120);
            // The offsets 1, 2 and 3 shift the kind from list to list: at index 0 the four lists
            // hold a path, a strip, a prism pair and a cylinder.
            a[i].shape = ShapeOf(i + 1);
            d[i].group = static_cast<std::int16_t>(i % 4);
            d[i].pairs = 4;
            d[i].inside = 0.5f;
            d[i].shape = ShapeOf(i + 2);
            e[i].preset = i;
            e[i].shape = ShapeOf(i + 3);
            shapes.push_back(BuildSoundShape(ShapeOf(i)));
            shapes.push_back(BuildSoundShape(ShapeOf(i + 1)));
            shapes.push_back(BuildSoundShape(ShapeOf(i + 2)));
            shapes.push_back(BuildSoundShape(ShapeOf(i + 3)));
        }
        rbm = BuildRbm(m, RoomMusicEntry(1, 2, 3));
        rse = BuildRse(a, d, e);
        SoundAreaManager::StartScene(&heap);
        SoundAreaManager::AddRoomEntries(kRoom, rse.data(), rse.size(), rbm.data(), rbm.size());
    }
    // Members are destroyed after this body, so the scene ends and the link is cleared while the
    // recorder and the buffers still exist.
    ~cRig()
    {
        SoundAreaManager::EndScene();
        AreaMusic::SetLink(nullptr);
        heap.Destroy();
    }
};

// Sweeps x from 0 to 99.9 over 1000 frames and z from 0 to 24.75 over each 100, then repeats:
// frame 250 gives x = 25, z = 12.5.
D3DXVECTOR3 Walk(int frame)
{
    const int step = frame % 1000;
    return D3DXVECTOR3(static_cast<float>(step) * 0.1f, 0.5f, static_cast<float>(step % 100) * 0.25f);
}

void BM_Update(benchmark::State& state)
{
    cRig rig;
    // Missing areas would make the update look cheaper, so the run is skipped unless each list is
    // full.
    if (SoundAreaManager::MusicAreaCount() != kAreas || SoundAreaManager::AmbientAreaCount() != kAreas ||
        SoundAreaManager::DuckAreaCount() != kAreas || SoundAreaManager::EnvAreaCount() != kAreas) {
        state.SkipWithError("the rig's areas did not all load");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        SoundAreaManager::UpdateAt(Walk(frame++));
        benchmark::DoNotOptimize(SoundAreaManager::GetEnvWeight());
    }
}
BENCHMARK(BM_Update)->Unit(benchmark::kMicrosecond);

void BM_ShapesAlone(benchmark::State& state)
{
    cRig rig;
    std::vector<cSoundAreaShape> shapes(rig.shapes.size());
    // Read before timing starts; the bytes belong to the rig, which is declared first and so
    // outlives the shapes.
    for (std::size_t i = 0; i < shapes.size(); ++i)
        shapes[i].Read(rig.shapes[i].data(), rig.shapes[i].size());
    int frame = 0;
    for (auto _ : state) {
        const D3DXVECTOR3 l = Walk(frame++);
        float sum = 0.0f;
        D3DXVECTOR4 p;
        for (const cSoundAreaShape& s : shapes)
            sum += s.Evaluate(l, &p);
        // Using the sum keeps the compiler from dropping the evaluations.
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ShapesAlone)->Unit(benchmark::kMicrosecond);

} // namespace
