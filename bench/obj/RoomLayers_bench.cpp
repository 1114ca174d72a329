// The per-frame composition of the room layer table with 256 camera
// triggers in use over 16 rooms and full attach and event tables, beside a
// bare pass of the same work: the 256 volume tests and the 4 x 16 rooms of
// 32-word ORs and AND-NOTs. The table may cost at most 1.5 times the bare
// pass, and at most 30 us.

#include "fixtures/DatWriter.h"
#include "fixtures/IscWriter.h"
#include "hit/TriggerVolume.h"
#include "obj/RoomLayerTable.h"
#include "platform/math/D3DXMath.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr int kTriggers = 256;
constexpr int kRooms = 16;

D3DXVECTOR3 gBenchEye(0, 0, 0);
bool BenchEye(D3DXVECTOR3* eye)
{
    *eye = gBenchEye;
    return true;
}

std::uint32_t Room(int i) { return 0x301u + static_cast<std::uint32_t>(i % kRooms); }

// Every 16th trigger's square holds the eye; each has an on- and an off-list.
struct cLayers {
    fixtures::Bytes pack;
    std::vector<const std::uint8_t*> volumes;
    std::vector<std::size_t> sizes;
    std::uint32_t bare[4][kRooms][RoomLayerTable::kSetWords] = {};
    std::uint32_t current[kRooms][RoomLayerTable::kSetWords] = {};

    cLayers()
    {
        std::vector<fixtures::IscTriggerSpec> triggers;
        for (int i = 0; i < kTriggers; ++i) {
            const float x = (i % 16 == 0) ? -5.0f : 10.0f + static_cast<float>(i);
            const D3DXVECTOR2 c[4] = {{x, -5}, {x + 10, -5}, {x + 10, 5}, {x, 5}};
            fixtures::IscTriggerSpec t;
            t.volumes = {fixtures::TriggerPrism(c, -5, 5)};
            t.roomIds = {Room(i)};
            t.onList = {{Room(i), static_cast<std::uint16_t>(i % 1000)}};
            t.offList = {{Room(i + 1), static_cast<std::uint16_t>(i % 500)}};
            triggers.push_back(t);
        }
        pack = fixtures::BuildDat({{"cam", "isc", fixtures::BuildIsc(triggers)}});
        RoomLayerTable::Reset();
        RoomLayerTable::SetEyeSource(BenchEye);
        RoomLayerTable::Load({0x300, pack.data(), static_cast<std::uint32_t>(pack.size())});
        for (int t = RoomLayerTable::kAttachOnTable; t <= RoomLayerTable::kEventOffTable; ++t)
            for (int r = 0; r < kRooms; ++r) {
                RoomLayerTable::Register(t, Room(r));
                std::memset(RoomLayerTable::FindSet(t, Room(r)), 0x5A + t, sizeof(RoomLayerTable::LayerSet));
                std::memset(bare[t - 1][r], 0x5A + t, sizeof bare[t - 1][r]);
            }
        // The bare pass tests the same volumes.
        for (int i = 0; i < kTriggers; ++i) {
            const LayerTrigger& e = RoomLayerTable::GetEntry(i);
            const std::uint32_t offset = static_cast<std::uint32_t>(e.volumes[16]) | e.volumes[17] << 8 |
                                         e.volumes[18] << 16 | static_cast<std::uint32_t>(e.volumes[19]) << 24;
            volumes.push_back(e.volumes + offset);
            sizes.push_back(e.volumesSize - offset);
        }
    }
    ~cLayers()
    {
        RoomLayerTable::SetEyeSource(nullptr);
        RoomLayerTable::Reset();
    }
};

void BM_RoomLayerUpdate(benchmark::State& state)
{
    cLayers layers;
    for (auto _ : state) {
        RoomLayerTable::Update();
        benchmark::DoNotOptimize(RoomLayerTable::GetTable(RoomLayerTable::kCurrentTable).sets[3][5]);
    }
}
BENCHMARK(BM_RoomLayerUpdate);

void BM_BareLayerPass(benchmark::State& state)
{
    cLayers layers;
    for (auto _ : state) {
        int inside = 0;
        for (int i = 0; i < kTriggers; ++i)
            inside += TriggerVolume::ContainsPoint(layers.volumes[i], layers.sizes[i], gBenchEye);
        benchmark::DoNotOptimize(inside);
        std::memset(layers.current, 0, sizeof layers.current);
        for (int t = 0; t < 4; ++t)
            for (int r = 0; r < kRooms; ++r)
                for (int w = 0; w < RoomLayerTable::kSetWords; ++w)
                    layers.current[r][w] = (t % 2 == 0) ? layers.current[r][w] | layers.bare[t][r][w]
                                                        : layers.current[r][w] & ~layers.bare[t][r][w];
        benchmark::DoNotOptimize(layers.current[3][5]);
    }
}
BENCHMARK(BM_BareLayerPass);

} // namespace
