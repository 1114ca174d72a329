// The wall gm01b4's idle frame (its 15 hit volumes unstruck, 40 crack
// parts: hit intake, glow, camera, idle action, matrices and the part
// sway) against its floor: 15 bare cDmgWk::IsHit and 40 bone transforms
// (goal: at most 2x and 15 us).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "fixtures/wmb/WmbWriter.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/base/GimmickTestPlayer.h"
#include "gimmick/gm01/gm01b4.h"
#include "hit/cDmgWk.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

struct cGm01b4Bench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::Bytes pack;
    cGimmickTestPlayer player;
    gm01b4* wall = nullptr;
    bool ready = env.ready;

    cGm01b4Bench()
    {
        InstallGimmickClassMakes();
        fixtures::WmbModel m = fixtures::MotionTestModel(cBrPartsObj::kLargeParts);
        const fixtures::WmbMesh body = m.meshes[0];
        m.meshes.clear();
        char name[32];
        for (int group : {1, 0})
            for (int i = 0; i < cBrPartsObj::kLargeParts; ++i) {
                std::snprintf(name, sizeof name, "BR%02d_%03d", group, i);
                m.meshes.push_back(body);
                m.meshes.back().name = name;
            }
        fixtures::MotSpec mot;
        mot.frameCount = 60;
        mot.flags = 1;
        mot.curves.push_back(fixtures::MotFloatCurve(0, 0, std::vector<float>(60, 1.0f)));
        pack = fixtures::BuildDat({{"m.wmb", "wmb", fixtures::WriteWmb(m).bytes, false},
                                   {"m.wtb", "wtb", bank.bytes, false},
                                   {"gm01b4_000.mot", "mot", fixtures::WriteMot(mot), false}});
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), 0x501b4) : nullptr;
        if (o != nullptr) {
            o->objId = 0x501b4;
            o->buildContext = &ObjManager::BuildContext();
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        }
        wall = dynamic_cast<gm01b4*>(o);
        ready = wall != nullptr && wall->Init() == 1 && wall->hitCount == 15;
        if (ready)
            wall->timeScale = 1.0f;
        // In front, out of the camera zone and the near effect's reach.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
        player.UpdateCenter();
        gPlayer = &player;
    }
    ~cGm01b4Bench()
    {
        gPlayer = nullptr;
        if (wall != nullptr)
            wall->Destroy(true);
    }
};

void BM_Gm01b4IdleFrame(benchmark::State& state)
{
    cGm01b4Bench b;
    if (!b.ready) {
        state.SkipWithError("no wall");
        return;
    }
    for (auto _ : state) {
        b.wall->PreUpdate();
        b.wall->Update();
        b.wall->PostUpdate();
    }
}
BENCHMARK(BM_Gm01b4IdleFrame);

// Only the steps an idle frame must take: the time scale read, the 15
// volumes' hit intake, the crack parts' glow for the hit points, the idle
// motion's step, the matrices at the end of the update and again at the
// start of the post-update, then each of the 40 parts' bones put back at
// its point in world space (the sway's last step, the bare row's
// transforms). The camera zone, the near range, the proximity effect, the
// probes and the push (at rest) are left out, so this row is a floor under
// the idle frame.
void BM_Gm01b4IdleFrame_PartFloor(benchmark::State& state)
{
    cGm01b4Bench b;
    if (!b.ready) {
        state.SkipWithError("no wall");
        return;
    }
    gm01b4& w = *b.wall;
    for (auto _ : state) {
        w.timeScale = w.timeScaleHandle.GetScale();
        int hits = 0;
        for (int i = 0; i < w.hitCount; ++i)
            hits += w.hitList[i].IsHit();
        benchmark::DoNotOptimize(hits);
        w.UpdatePartGlow(w.GlowThreshold(w.hp));
        if (w.motion.GetMotion())
            w.motion.Update();
        w.UpdateMatrices();
        w.UpdateMatrices();
        for (int i = 0; i < cBrPartsObj::kLargeParts; ++i) {
            cModelNode* n = w.GetBoneAt(i);
            if (n != nullptr)
                D3DXMatrixMultiply(&n->world, &n->local, &w.Root().world);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Gm01b4IdleFrame_PartFloor);

// The floor: the 15 volumes' hit query and a transform of each of the 40
// bones by its parent.
void BM_FifteenIsHitAndFortyBoneTransforms(benchmark::State& state)
{
    cGm01b4Bench b;
    if (!b.ready) {
        state.SkipWithError("no wall");
        return;
    }
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < b.wall->hitCount; ++i)
            hits += b.wall->hitList[i].IsHit();
        benchmark::DoNotOptimize(hits);
        for (int i = 0; i < cBrPartsObj::kLargeParts; ++i) {
            cModelNode* n = b.wall->GetBoneAt(i);
            if (n != nullptr)
                D3DXMatrixMultiply(&n->world, &n->local, &b.wall->Root().world);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FifteenIsHitAndFortyBoneTransforms);

} // namespace
