// wp000b's pose record (the world matrices of its 70 bones into the next of
// its ten history slots) beside a memcpy of the same 70 matrices, from one
// block into the next of ten slots of the same size (goal: at most 2x).

#include "weapon/WeaponWorld.h"

#include "weapon/wp000b.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Both benchmarks work on one shared fixture, which builds a piece from in-memory packs and
// snapshots its bones' world matrices. One has the piece record its own pose, the other copies the
// snapshot into a plain buffer of the same shape. An empty snapshot is the one sign of failed
// setup, and either benchmark then skips with an error.
constexpr int kPoseBones = wp000b::kHistoryBones;

struct cPoseBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    wp000b* weapon = nullptr;
    std::vector<D3DXMATRIX> source, copy;

    cPoseBench()
    {
        if (!world->ready)
            return;
        const fixtures::Bytes model = demodata::WeaponPiecesModel(kPoseBones, {{1}});
        const fixtures::Bytes own = fixtures::BuildDat({{"wp000b.wmb", "wmb", model},
                                                        {"wp000b.wtb", "wtb", demodata::TextureImage()},
                                                        {"wp000b.eff", "eff", weapon_world::TestBank()}});
        const fixtures::Bytes set = fixtures::BuildDat({{"wp000c.wmb", "wmb", model},
                                                        {"wp000c.wtb", "wtb", demodata::TextureImage()}});
        if (!world->AddPack(own, "wp000b.dat") || !world->AddPack(set, "wp00ab.dat"))
            return;
        weapon = dynamic_cast<wp000b*>(world->Piece(weapon_world::Wp(0x0b), 0, 12));
        // The loop below reads bones 0 to kPoseBones - 1, so a shorter model stops here. The
        // weapon can then be non-null while source stays empty, which is why the benchmarks test
        // source and not the pointer.
        if (weapon == nullptr || weapon->GetBoneCount() < kPoseBones)
            return;
        weapon->UpdateMatrices();
        for (int b = 0; b < kPoseBones; ++b)
            source.push_back(weapon->GetBoneAt(b)->world);
        // One block for each history slot: 70 matrices by ten slots gives 700.
        copy.assign(source.size() * wp000b::kHistorySlots, D3DXMATRIX{});
    }
};

cPoseBench& PoseBench()
{
    cPoseBench& b = benchsupport::OneAtATime<cPoseBench>();
    return b;
}

void BM_Wp000bRecordPose(benchmark::State& state)
{
    cPoseBench& b = PoseBench();
    if (b.source.empty()) {
        state.SkipWithError("no wp000b");
        return;
    }
    for (auto _ : state) {
        b.weapon->RecordPose();
        benchmark::DoNotOptimize(b.weapon->poses[b.weapon->historyIndex]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Wp000bRecordPose);

void BM_Wp000bPoseMemcpy(benchmark::State& state)
{
    cPoseBench& b = PoseBench();
    if (b.source.empty()) {
        state.SkipWithError("no wp000b");
        return;
    }
    std::size_t slot = 0;
    for (auto _ : state) {
        // Steps before writing and wraps at the end: 1, 2, up to 9, then 0. The last block starts
        // at matrix 630 and ends exactly at 700.
        slot = slot + 1 < wp000b::kHistorySlots ? slot + 1 : 0;
        D3DXMATRIX* out = b.copy.data() + slot * b.source.size();
        std::memcpy(out, b.source.data(), sizeof(D3DXMATRIX) * b.source.size());
        benchmark::DoNotOptimize(out);
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Wp000bPoseMemcpy);

} // namespace
