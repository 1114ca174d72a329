// The bone-link copy of a full-body wp0002 piece (its two links from the
// holder's hand bones, on the 63-bone layout) beside bare copies of the same
// two bone matrices (goal: at most 2x), and beside the copies with the
// stored vectors and flags a link also carries; and a held prop's
// post-update beside one 4x4 matrix product (goal: at most 3x), with the
// holder's bone still and moving, and beside the four products a moving
// prop needs.

#include "weapon/FullBodyWorld.h"

#include "weapon/cHeldWeapon.h"
#include "weapon/wp0002.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cFullBodyBench {
    std::unique_ptr<weapon_world::cWeaponWorld> world = std::make_unique<weapon_world::cWeaponWorld>();
    cPlayerWeapon* piece = nullptr;
    cHeldWeapon* prop = nullptr;

    cFullBodyBench()
    {
        if (!world->ready || !world->AddPack(fullbody_world::IdPack("wp0002", 63, 12), "wp0002.dat") ||
            !world->AddPack(fullbody_world::IdPack("wp0200", 3, 1), "wp0200.dat"))
            return;
        piece = world->Piece(0x30002, 0, 0);
        ObjSpawnInfo spawn;
        spawn.Init();
        prop = AsHeldWeapon(world->Make(0x30200, spawn));
        if (prop != nullptr) {
            prop->Activate();
            prop->effectsOff = 1;
            if (prop->AttachTo(world->holder, 12) == nullptr)
                prop = nullptr;
        }
    }
};

cFullBodyBench& FullBench()
{
    cFullBodyBench& b = benchsupport::OneAtATime<cFullBodyBench>();
    return b;
}

void BM_FullBodyBoneLinks(benchmark::State& state)
{
    cFullBodyBench& b = FullBench();
    if (b.piece == nullptr) {
        state.SkipWithError("no piece");
        return;
    }
    // The node is found once, as the bare copies find theirs.
    const cModelNode* linked = b.piece->GetBone(2);
    for (auto _ : state) {
        b.piece->ApplyBoneLinks(0);
        benchmark::DoNotOptimize(linked->world);
    }
}
BENCHMARK(BM_FullBodyBoneLinks);

// The links' bare matrix copies (the goal's floor), or the same with what
// a link also carries: the three stored vectors and the linked-bone flags
// (not the floor: how far the link is from its own copies).
template <bool kWithVectors>
void BareLinkCopies(benchmark::State& state)
{
    cFullBodyBench& b = FullBench();
    if (b.piece == nullptr) {
        state.SkipWithError("no piece");
        return;
    }
    cModelNode* to[2] = {b.piece->GetBone(1), b.piece->GetBone(2)};
    const cModelNode* from[2] = {b.world->holder->GetBone(10), b.world->holder->GetBone(12)};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            to[i]->world = from[i]->world;
            if constexpr (kWithVectors) {
                to[i]->translation = from[i]->translation;
                to[i]->rotation = from[i]->rotation;
                to[i]->scale = from[i]->scale;
                to[i]->flags |= 0x1006u;
            }
        }
        benchmark::DoNotOptimize(to[1]->world);
        benchmark::ClobberMemory();
    }
}

void BM_FullBodyBareLinkCopies(benchmark::State& state) { BareLinkCopies<false>(state); }
BENCHMARK(BM_FullBodyBareLinkCopies);

void BM_FullBodyBareLinkCopiesWithVectors(benchmark::State& state) { BareLinkCopies<true>(state); }
BENCHMARK(BM_FullBodyBareLinkCopiesWithVectors);

void BM_HeldWeaponPostUpdate(benchmark::State& state)
{
    cFullBodyBench& b = FullBench();
    if (b.prop == nullptr) {
        state.SkipWithError("no prop");
        return;
    }
    for (auto _ : state) {
        b.prop->PostUpdate();
        benchmark::DoNotOptimize(b.prop->Root().world);
    }
}
BENCHMARK(BM_HeldWeaponPostUpdate);

// The same with the holder's bone moving every frame: the prop's matrices
// are built again each time.
void BM_HeldWeaponPostUpdateMovingBone(benchmark::State& state)
{
    cFullBodyBench& b = FullBench();
    cModelNode* held = b.prop != nullptr ? b.world->holder->GetBone(12) : nullptr;
    if (held == nullptr) {
        state.SkipWithError("no prop");
        return;
    }
    const float x = held->world._41;
    float step = 0.0f;
    for (auto _ : state) {
        step = step == 0.0f ? 0.5f : 0.0f;
        held->world._41 = x + step;
        b.prop->PostUpdate();
        benchmark::DoNotOptimize(b.prop->Root().world);
    }
    held->world._41 = x;
}
BENCHMARK(BM_HeldWeaponPostUpdateMovingBone);

void BM_OneMatrixProduct(benchmark::State& state)
{
    D3DXMATRIX a, c, out;
    D3DXMatrixRotationY(&a, 0.3f);
    D3DXMatrixTranslation(&c, 1.0f, 2.0f, 3.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        D3DXMatrixMultiply(&out, &a, &c);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OneMatrixProduct);

// The products a moving prop's frame needs: its root on the bone and one
// per bone of its 3-bone model (not the goal's floor).
void BM_FourMatrixProducts(benchmark::State& state)
{
    D3DXMATRIX a, c, out[4];
    D3DXMatrixRotationY(&a, 0.3f);
    D3DXMatrixTranslation(&c, 1.0f, 2.0f, 3.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        D3DXMatrixMultiply(&out[0], &a, &c);
        for (int i = 1; i < 4; ++i)
            D3DXMatrixMultiply(&out[i], &a, &out[i - 1]);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FourMatrixProducts);

} // namespace
