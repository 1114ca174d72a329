// The post-update of the twelve pieces of the player's three weapon sets
// (wp0000, four pieces each, on the holder's hand and foot bones; as in
// play the shown set's four follow: the bone, the matrices of the 23 bones
// and the link; the other eight are inactive) beside twelve bare copies of
// the same bones' matrices (goal: at most 3x); and the same with all twelve
// following.

#include "weapon/WeaponWorld.h"

#include "weapon/wp0000.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kPieces = 12;
constexpr int kHolderBones[4] = {12, 18, 21, 25};

struct cWeaponBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    std::vector<cPlayerWeapon*> pieces;
    std::vector<D3DXMATRIX> source, copies;

    cWeaponBench()
    {
        if (!world->ready || !world->AddPack(demodata::WeaponSetPack(), "wp0000.dat"))
            return;
        for (int i = 0; i < kPieces; ++i) {
            cPlayerWeapon* p = world->Piece(0x30000, i % 4, kHolderBones[i % 4]);
            if (p == nullptr)
                return;
            pieces.push_back(p);
        }
        const int bones = pieces[0]->GetBoneCount();
        source.assign(static_cast<std::size_t>(bones), D3DXMATRIX{});
        for (int b = 0; b < bones; ++b)
            source[static_cast<std::size_t>(b)] = pieces[0]->GetBoneAt(b)->world;
        copies.assign(source.size() * kPieces, D3DXMATRIX{});
    }
};

cWeaponBench& Bench()
{
    cWeaponBench& b = benchsupport::OneAtATime<cWeaponBench>();
    return b;
}

// Arg: how many pieces follow (the first sets' pieces are active).
void BM_TwelvePiecePostUpdates(benchmark::State& state)
{
    cWeaponBench& b = Bench();
    if (b.pieces.size() != kPieces) {
        state.SkipWithError("no pieces");
        return;
    }
    for (int i = 0; i < kPieces; ++i) {
        if (i < state.range(0))
            b.pieces[static_cast<std::size_t>(i)]->Activate();
        else
            b.pieces[static_cast<std::size_t>(i)]->Deactivate();
    }
    for (auto _ : state) {
        for (cPlayerWeapon* p : b.pieces)
            p->PostUpdate();
        benchmark::DoNotOptimize(b.pieces[0]->GetBoneAt(1)->world);
    }
}
BENCHMARK(BM_TwelvePiecePostUpdates)->Arg(4)->Arg(12);

void BM_TwelveBareBoneMatrixCopies(benchmark::State& state)
{
    cWeaponBench& b = Bench();
    if (b.source.empty()) {
        state.SkipWithError("no pieces");
        return;
    }
    for (auto _ : state) {
        D3DXMATRIX* out = b.copies.data();
        for (int i = 0; i < kPieces; ++i)
            for (const D3DXMATRIX& m : b.source)
                *out++ = m;
        benchmark::DoNotOptimize(b.copies.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TwelveBareBoneMatrixCopies);

} // namespace
