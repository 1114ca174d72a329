// Two lights for each of 1,000 models from 64 lights of a room's light
// file, by the light list's selection beside a plain loop making the same
// group and distance tests over a copy of the same lights: the selection
// should cost at most twice the loop.

#include "fixtures/LitWriter.h"
#include "model/light/LightList.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Compares two ways to pick a pair of lights for each of 1,000 model queries. cScene writes a
// light file, registers it with the static light list, then copies the occupied slots for the
// plain loop to read. SelectForModel works on the list itself, so the scene must stay alive while
// either benchmark runs.
constexpr int kModels = 1000;
constexpr int kLights = 64;

struct cScene {
    fixtures::Bytes file;
    std::vector<cLightQuery> models;
    std::vector<LightRecord> lights;
    cScene()
    {
        std::vector<fixtures::LightDefSpec> defs;
        for (int i = 0; i < kLights; ++i) {
            fixtures::LightDefSpec d;
            // The lights form an 8 x 8 grid, 10 units apart: light 19 stands at x 30, z 20 and has
            // group bit 2.
            d.position[0] = static_cast<float>(i % 8) * 10.0f;
            d.position[2] = static_cast<float>(i / 8) * 10.0f;
            d.range = 6.0f;
            d.groupBits = 1u << (i % 3);
            d.key = 0x120;
            defs.push_back(d);
        }
        file = fixtures::BuildLit(defs);
        // The room must be registered and the list updated before the slots are read below. The
        // file is a member, so its bytes last as long as the scene.
        LightList::Init();
        LightList::Clear();
        LightList::RegisterRoom(0x120, file.data(), file.size());
        LightList::Update(1);
        for (int i = 0; i < LightList::kSlots; ++i)
            if ((LightList::SlotB(i).flags & LightRecord::kInUse) != 0)
                lights.push_back(LightList::SlotB(i));
        for (int i = 0; i < kModels; ++i) {
            cLightQuery q;
            // Queries cover x 0 to 79 and z 0 to 76, around the grid. Query 100 lies at x 20, z 7
            // with radius 2 and mask 2.
            q.centre = D3DXVECTOR3(static_cast<float>(i % 80), 0.0f, static_cast<float>(i / 13));
            q.radius = 1.0f + static_cast<float>(i % 3);
            q.mask = 1u << (i % 3);
            models.push_back(q);
        }
    }
    ~cScene()
    {
        LightList::ClearForScene();
        LightList::Release();
    }
};

void BM_SelectForModel(benchmark::State& state)
{
    cScene scene;
    LightPair pair;
    for (auto _ : state)
        for (const cLightQuery& q : scene.models) {
            LightList::SelectForModel(q, &pair);
            benchmark::DoNotOptimize(pair);
        }
    state.SetItemsProcessed(state.iterations() * kModels);
    state.SetLabel(std::to_string(scene.lights.size()) + " lights");
}
BENCHMARK(BM_SelectForModel);

void BM_PlainDistanceLoop(benchmark::State& state)
{
    cScene scene;
    LightPair pair;
    const LightRecord& fallback = LightList::DefaultLight();
    for (auto _ : state)
        for (const cLightQuery& q : scene.models) {
            // Both places start as the default light, so a query with no match or just one still
            // yields a full pair.
            const LightRecord* found[2] = {&fallback, &fallback};
            int count = 0;
            for (const LightRecord& r : scene.lights) {
                if ((r.groupBits & q.mask) == 0)
                    continue;
                const float dx = q.centre.x - r.position.x;
                const float dy = q.centre.y - r.position.y;
                const float dz = q.centre.z - r.position.z;
                const float reach = r.range + q.radius;
                // Squares are compared to avoid a root. With range 6 and radius 2 the limit is 64,
                // and a light exactly 8 away is left out.
                if (dx * dx + dy * dy + dz * dz < reach * reach) {
                    found[count++] = &r;
                    // The loop keeps the first two matches in slot order, not the nearest two.
                    if (count == 2)
                        break;
                }
            }
            for (int i = 0; i < 2; ++i)
                LightList::CopyToSlot(*found[i], pair.light[i].v);
            benchmark::DoNotOptimize(pair);
        }
    state.SetItemsProcessed(state.iterations() * kModels);
}
BENCHMARK(BM_PlainDistanceLoop);

} // namespace
