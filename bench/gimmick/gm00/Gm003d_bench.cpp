// Sixteen homing missiles' Update against sixteen bare vector steps
// (normalise, scale, add) in one run (goal: at most 3x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm00/gm003d.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr int kMissiles = 16;

// The aims of the bare steps: far ahead, one apart.
std::array<D3DXVECTOR3, kMissiles> BareAims()
{
    std::array<D3DXVECTOR3, kMissiles> to{};
    for (int i = 0; i < kMissiles; ++i)
        to[static_cast<std::size_t>(i)] = D3DXVECTOR3(400.0f, 300.0f, -1.0e7f + static_cast<float>(i));
    return to;
}

// The bare homing step: normalise, scale, add.
void BareVectorStep(D3DXVECTOR3& at, const D3DXVECTOR3& to)
{
    D3DXVECTOR3 d = to - at;
    D3DXVec3Normalize(&d, &d);
    at += d * 2.0f;
}

struct cMissileBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}});
    std::array<gm003d*, kMissiles> missiles{};
    cGameObj* mark = nullptr;
    bool ready = env.ready;

    cMissileBench()
    {
        InstallGimmickClassMakes();
        for (gm003d*& m : missiles) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), gm003d::kId);
            if (o == nullptr)
                continue;
            o->objId = gm003d::kId;
            o->buildContext = &ObjManager::BuildContext();
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
            m = dynamic_cast<gm003d*>(o);
            if (m == nullptr || m->Init() != 1) {
                o->Destroy(true);
                m = nullptr;
            }
        }
        cObj* t = ObjFactoryCreate(ObjManager::Heap(), gm003d::kId);
        mark = dynamic_cast<cGameObj*>(t);
        for (gm003d* m : missiles)
            ready = ready && m != nullptr;
        ready = ready && mark != nullptr;
        if (!ready)
            return;
        mark->Position() = D3DXVECTOR4(400.0f, 300.0f, -1.0e7f, 1.0f);
        for (int i = 0; i < kMissiles; ++i)
            Relaunch(*missiles[static_cast<std::size_t>(i)], i);
    }
    ~cMissileBench()
    {
        for (gm003d* m : missiles)
            if (m != nullptr)
                m->Destroy(true);
        if (mark != nullptr)
            mark->Destroy(true);
    }
    void Relaunch(gm003d& m, int i)
    {
        m.Activate();
        m.SetAction(cObj::kModeNormal, gm003d::kActionWait, 0, 0);
        m.Position() = D3DXVECTOR4(static_cast<float>(i), 300.0f, 0.0f, 1.0f);
        m.hitLatch = 0;
        m.Launch(mark, D3DXVECTOR4(8.0f, 2.0f, 0.0f, 1.0f), D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f));
    }
};

void BM_SixteenMissileUpdates(benchmark::State& state)
{
    cMissileBench b;
    if (!b.ready) {
        state.SkipWithError("no missiles");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kMissiles; ++i) {
            gm003d& m = *b.missiles[static_cast<std::size_t>(i)];
            if (m.step >= 2 || m.timer > 250.0f)
                b.Relaunch(m, i);
            m.Update();
        }
        benchmark::DoNotOptimize(b.missiles[0]->Position());
    }
}
BENCHMARK(BM_SixteenMissileUpdates);

// Only the steps a homing frame of each missile must take: its time scale
// read, its motion's step, the homing's vector step (the bare row's
// normalise, scale and add) and its matrix update. The target checks, the
// damping, the speed and the turn toward the travel are left out, so this
// row is a floor under the Update above.
void BM_SixteenMissileUpdates_PartFloor(benchmark::State& state)
{
    cMissileBench b;
    if (!b.ready) {
        state.SkipWithError("no missiles");
        return;
    }
    const std::array<D3DXVECTOR3, kMissiles> to = BareAims();
    for (auto _ : state) {
        for (int i = 0; i < kMissiles; ++i) {
            const auto n = static_cast<std::size_t>(i);
            gm003d& m = *b.missiles[n];
            m.timeScale = m.timeScaleHandle.SetChannel(1);
            m.motion.Update();
            D3DXVECTOR3 at(m.Position().x, m.Position().y, m.Position().z);
            BareVectorStep(at, to[n]);
            m.Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
            m.UpdateMatrices();
        }
        benchmark::DoNotOptimize(b.missiles[0]->Position());
    }
}
BENCHMARK(BM_SixteenMissileUpdates_PartFloor);

void BM_SixteenBareVectorSteps(benchmark::State& state)
{
    std::array<D3DXVECTOR3, kMissiles> at{};
    const std::array<D3DXVECTOR3, kMissiles> to = BareAims();
    for (auto _ : state) {
        for (int i = 0; i < kMissiles; ++i) {
            const auto n = static_cast<std::size_t>(i);
            BareVectorStep(at[n], to[n]);
        }
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_SixteenBareVectorSteps);

} // namespace
