// The crank gm017c's wait frame with the player standing in its box and
// facing it: the offer goes through the player's row for 369 (gates, the
// player's centre in the crank's root space, three range tests, the facing,
// the prompt request), then the wheel step. Beside it the bare local-space
// transform (the root's inverse and one point through it) with the three
// range tests (goal: at most 2x).

#include "PlayerFixture.h"

#include "gimmick/gm01/gm017c.h"
#include "hw/input/ActionPromptManager.h"
#include "hw/input/InputGameHooks.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "player/PlayerInputHooks.h"
#include "player/PlayerOffers.h"

#include <benchmark/benchmark.h>

namespace {

struct cCrankBench {
    player_test::cPlayerWorld world;
    pl0000* player = nullptr;
    gm017c* crank = nullptr;
    cInputGameHooks saved = InputHooks();

    cCrankBench()
    {
        if (!world.ready)
            return;
        player = world.MakePlayer();
        if (player == nullptr)
            return;
        cInputGameHooks hooks = saved;
        PlayerFillInputHooks(hooks);
        SetInputGameHooks(hooks);
        player->hp = player->maxHp = 1000;
        player->SetAction(cObj::kModeNormal, 0, 0, 0);
        crank = dynamic_cast<gm017c*>(ObjFactoryCreate(ObjManager::Heap(), gm017c::kId));
        if (crank == nullptr)
            return;
        crank->objId = gm017c::kId;
        crank->buildContext = &ObjManager::BuildContext();
        crank->Position() = crank->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        crank->UpdateMatrices();
        gPlayer = player;
        // Into the offering step.
        crank->Update();
        // In the box, facing the crank.
        player->Position() = player->centre = D3DXVECTOR4(0.5f, 0.2f, 1.0f, 1.0f);
        player->Angles().y = 3.14159265f;
        player->frame.mInteractWindow = player->frame.moves.mNeutralMove = 1;
    }
    ~cCrankBench()
    {
        gActionPromptManager.Clear();
        gPlayer = nullptr;
        SetInputGameHooks(saved);
        if (crank != nullptr)
            crank->Destroy(true);
    }
};

void BM_Gm017cWaitFrameOffering(benchmark::State& state)
{
    cCrankBench b;
    if (b.crank == nullptr || b.crank->step != gm017c::kWaitOffer) {
        state.SkipWithError("no crank");
        return;
    }
    b.crank->Update();
    if (gActionPromptManager.slots[0].promptKind != 116) {
        state.SkipWithError("the crank offered nothing");
        return;
    }
    for (auto _ : state) {
        b.crank->Update();
        benchmark::DoNotOptimize(gActionPromptManager.slots[0].promptKind);
        gActionPromptManager.Clear();
    }
}
BENCHMARK(BM_Gm017cWaitFrameOffering);

// Only the steps the wait frame's offer must take beside the bare row: the
// crank's time scale read, the player's centre in the crank's root space
// (the inverse and one point through it), the three range tests and the
// facing against its limit (the offers' own test), then the prompt's request (asked first
// whether the manager takes it, cleared after as the frame row does). The
// offer's other gates and the wheel are left out, so this row is a floor
// under the wait frame.
void BM_Gm017cWaitFrameOffering_PartFloor(benchmark::State& state)
{
    cCrankBench b;
    if (b.crank == nullptr) {
        state.SkipWithError("no crank");
        return;
    }
    gm017c& c = *b.crank;
    std::int64_t requests = 0;
    for (auto _ : state) {
        c.timeScale = c.timeScaleHandle.GetScale();
        benchmark::DoNotOptimize(c.Root().world);
        D3DXMATRIX inverse;
        MatrixInverse(&inverse, c.Root().world);
        const D3DXVECTOR4& centre = b.player->centre;
        const D3DXVECTOR3 v(centre.x, centre.y, centre.z);
        D3DXVECTOR3 l;
        D3DXVec3TransformCoord(&l, &v, &inverse);
        const bool in = l.x >= -2.0f && l.x <= 2.0f && l.y >= -0.5f && l.y <= 0.5f && l.z >= 0.0f && l.z <= 2.5f;
        const bool faces = OfferFaces(*b.player, c.Position(), 1.0471976f);
        ActionPromptManager& m = gActionPromptManager;
        if (in && faces && b.player->IsGrounded() != 0 && m.WouldTake(1, 1, 1u))
            m.Request(1, 116, 1, nullptr, 1u);
        requests += m.slots[0].promptKind == 116;
        m.Clear();
    }
    // 1: every frame's offer was in reach and asked for.
    state.counters["requests"] = benchmark::Counter(static_cast<double>(requests), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Gm017cWaitFrameOffering_PartFloor);

void BM_BareLocalBoxTest(benchmark::State& state)
{
    D3DXMATRIX root;
    D3DXMatrixTranslation(&root, 1.0f, 2.0f, 3.0f);
    D3DXVECTOR4 centre(1.5f, 2.2f, 4.0f, 1.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(centre);
        D3DXMATRIX inverse;
        MatrixInverse(&inverse, root);
        const D3DXVECTOR3 v(centre.x, centre.y, centre.z);
        D3DXVECTOR3 l;
        D3DXVec3TransformCoord(&l, &v, &inverse);
        const bool in = l.x >= -2.0f && l.x <= 2.0f && l.y >= -0.5f && l.y <= 0.5f && l.z >= 0.0f && l.z <= 2.5f;
        benchmark::DoNotOptimize(in);
    }
}
BENCHMARK(BM_BareLocalBoxTest);

} // namespace
