// The collapsing floor gm0142's armed frame with all 17 pieces counting
// down and the player standing off the floor (no drop, no hit), beside 17
// bare bone-to-world transforms (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/motion/GimmickPackWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm0142.h"
#include "hit/ColMeshManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "model/node/cModelNode.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

struct cFloorBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm0142* floor = nullptr;
    cGameObj* player = nullptr;
    bool colReady = false;

    cFloorBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        colReady = ColMeshManager::Startup(&env.heap) == 1;
        fixtures::cGimmickPackSpec spec("gm0142", gm0142::kPieces);
        spec.withCollision = true;
        for (int p = 0; p < gm0142::kPieces; ++p) {
            char text[8];
            std::snprintf(text, sizeof text, "N%02d", p);
            spec.meshNames.push_back(text);
        }
        pack = fixtures::GimmickPack(spec);
        floor = dynamic_cast<gm0142*>(ObjFactoryCreate(ObjManager::Heap(), gm0142::kId));
        player = dynamic_cast<cGameObj*>(ObjFactoryCreate(ObjManager::Heap(), gm0142::kId));
        if (floor == nullptr || player == nullptr)
            return;
        floor->objId = gm0142::kId;
        floor->buildContext = &ObjManager::BuildContext();
        floor->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (floor->Init() != 1) {
            floor->Destroy(true);
            floor = nullptr;
            return;
        }
        floor->armed = 1;
        for (int p = 0; p < gm0142::kPieces; ++p) {
            floor->started[p] = 1;
            floor->timer[p] = 1.0e9f;
        }
        player->Position() = D3DXVECTOR4(500.0f, 0.0f, 500.0f, 1.0f);
        gPlayer = player;
    }
    ~cFloorBench()
    {
        gPlayer = nullptr;
        if (floor != nullptr) {
            floor->Release();
            floor->Destroy(true);
        }
        if (player != nullptr)
            player->Destroy(true);
        if (colReady)
            ColMeshManager::Shutdown();
    }
};

void BM_Gm0142ArmedFrame(benchmark::State& state)
{
    cFloorBench b;
    if (b.floor == nullptr) {
        state.SkipWithError("no floor");
        return;
    }
    for (auto _ : state)
        b.floor->Update();
}
BENCHMARK(BM_Gm0142ArmedFrame);

// Only the steps an armed frame must take: the time scale read, the near
// test of pieces 1-13 against the player (each piece's world place), each
// started piece's timer and the model's matrices. The standing test, the
// drift and the effects are left out, so this row is a floor under the
// armed frame.
void BM_Gm0142ArmedFrame_PartFloor(benchmark::State& state)
{
    cFloorBench b;
    if (b.floor == nullptr) {
        state.SkipWithError("no floor");
        return;
    }
    gm0142& f = *b.floor;
    cModelNode* bones[gm0142::kPieces];
    for (int p = 0; p < gm0142::kPieces; ++p)
        bones[p] = f.GetBone(p);
    for (auto _ : state) {
        f.timeScale = f.timeScaleHandle.GetScale();
        const D3DXVECTOR4 at = gPlayer->Position();
        int near = 0;
        for (int p = 1; p <= 13; ++p) {
            const cModelNode* n = bones[p];
            const float x = n != nullptr ? n->world._41 : f.Position().x;
            const float z = n != nullptr ? n->world._43 : f.Position().z;
            const float dx = x - at.x, dz = z - at.z;
            near += dx * dx + dz * dz < 3.8f * 3.8f;
        }
        benchmark::DoNotOptimize(near);
        for (int p = 0; p < gm0142::kPieces; ++p)
            if (f.started[p] != 0 && f.timer[p] > 0.0f)
                f.timer[p] -= f.timeScale;
        f.UpdateMatrices();
    }
}
BENCHMARK(BM_Gm0142ArmedFrame_PartFloor);

void BM_SeventeenBareBoneTransforms(benchmark::State& state)
{
    D3DXMATRIX local[gm0142::kPieces], world[gm0142::kPieces], root;
    D3DXMatrixTranslation(&root, 1.0f, 2.0f, 3.0f);
    for (int p = 0; p < gm0142::kPieces; ++p)
        D3DXMatrixTranslation(&local[p], static_cast<float>(p), 0.5f, 0.0f);
    for (auto _ : state) {
        for (int p = 0; p < gm0142::kPieces; ++p)
            D3DXMatrixMultiply(&world[p], &local[p], &root);
        benchmark::DoNotOptimize(world);
    }
}
BENCHMARK(BM_SeventeenBareBoneTransforms);

} // namespace
