// The rising columns' PostUpdate with all 42 columns tracked (the player
// within 50, its motion playing) against 42 bare bone-to-world transforms
// of the same bones (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm02/gm0212.h"
#include "model/MotQuery.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct cColumnsBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack;
    gm0212* columns = nullptr;
    cGameObj stand;
    cGameObj* player = &stand;

    cColumnsBench()
    {
        InstallGimmickClassMakes();
        if (!env.ready)
            return;
        fixtures::MotSpec mot;
        mot.frameCount = 60;
        for (int b = 0; b < gm0212::kColumns; ++b) {
            std::vector<float> y;
            for (int f = 0; f < 60; ++f)
                y.push_back(static_cast<float>((f + b) % 20) * 0.3f);
            mot.curves.push_back(fixtures::MotFloatCurve(b, 1, y));
        }
        const fixtures::WmbModel m = fixtures::MotionTestModel(gm0212::kColumns);
        pack = fixtures::BuildDat({{"m", "wmb", fixtures::WriteWmb(m).bytes, false},
                                   {"m", "wtb", model_test::TextureBank({0}).bytes, false},
                                   {"gm0212_000", "mot", fixtures::WriteMot(mot), false}});
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm0212::kId);
        columns = dynamic_cast<gm0212*>(o);
        if (columns == nullptr)
            return;
        columns->objId = gm0212::kId;
        columns->buildContext = &ObjManager::BuildContext();
        columns->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        if (columns->Init() != 1) {
            columns->Destroy(true);
            columns = nullptr;
            return;
        }
        columns->startDelay = 0.0f;
        columns->Activate();
        for (int f = 0; f < 3; ++f)
            columns->Update();
    }
    ~cColumnsBench()
    {
        gPlayer = nullptr;
        if (columns != nullptr)
            columns->Destroy(true);
    }
};

void BM_ColumnsPostUpdate(benchmark::State& state)
{
    cColumnsBench b;
    if (b.columns == nullptr) {
        state.SkipWithError("no columns");
        return;
    }
    b.player->centre = D3DXVECTOR4(30.0f, 0.0f, 0.0f, 1.0f);
    gPlayer = b.player;
    for (auto _ : state) {
        b.columns->PostUpdate();
        benchmark::DoNotOptimize(b.columns->columns[41].splash);
    }
}
BENCHMARK(BM_ColumnsPostUpdate);

// Only the steps a tracked PostUpdate must take: the model's matrices, the
// look-ahead (10 frames on, the loop's), then for each of the 42 columns its
// bone's place in the motion at that frame carried to the world. The
// sequence volume, the fade, the warnings, the splash, the meshes and the
// volumes are left out, so this row is a floor under PostUpdate.
void BM_ColumnsPostUpdate_PartFloor(benchmark::State& state)
{
    cColumnsBench b;
    if (b.columns == nullptr) {
        state.SkipWithError("no columns");
        return;
    }
    gm0212& g = *b.columns;
    D3DXVECTOR3 out[gm0212::kColumns];
    for (auto _ : state) {
        g.UpdateMatrices();
        const gm0212::cLook look = g.LookAheadLoop(10.0f);
        const D3DXMATRIX& w = g.Root().world;
        for (int i = 0; i < gm0212::kColumns; ++i) {
            D3DXVECTOR3 p(0.0f, 0.0f, 0.0f);
            if (look.motion && g.columns[i].bone >= 0)
                MotFindBonePosition(&p, look.motion, look.frame, g.columns[i].bone);
            D3DXVec3TransformCoord(&out[i], &p, &w);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ColumnsPostUpdate_PartFloor);

void BM_FortyTwoBoneTransforms(benchmark::State& state)
{
    cColumnsBench b;
    if (b.columns == nullptr) {
        state.SkipWithError("no columns");
        return;
    }
    const D3DXMATRIX& w = b.columns->Root().world;
    D3DXVECTOR3 out[gm0212::kColumns];
    for (auto _ : state) {
        for (int i = 0; i < gm0212::kColumns; ++i) {
            const D3DXVECTOR4& t = b.columns->GetBone(i)->translation;
            const D3DXVECTOR3 p(t.x, t.y, t.z);
            D3DXVec3TransformCoord(&out[i], &p, &w);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_FortyTwoBoneTransforms);

} // namespace
