// The boss attack object (et0003). The volume of 100 objects of mixed
// variants built through the variant's volume-table row beside the same
// calls chosen by a switch (goal: at most 1.1x), and one frame of 100
// objects of mixed variants (their action step and volume) beside 100 bare
// cAtHit::SetSphere calls (goal: at most 2x), in the same run;
// BM_HundredVolumesTableBesideSwitch times the first pair in each iteration.

#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0003.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kAttackObjects = 100;
constexpr int kAttackRoom = 0x190;
// Variants whose step runs steadily with its volume on: a wave, a pillar,
// a straight shot, the vortex (armed), a sphere blast.
constexpr int kAttackMixed[] = {4, 6, 29, 32, 8};

struct cAttackBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes core, collision = demodata::BattleFloorCollision();
    std::vector<et0003*> objects;
    std::vector<D3DXVECTOR4> at;
    bool ready = false;

    cAttackBench()
    {
        if (!env.ready || FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallEffectClassMakes();
        const fixtures::WtbWriter textures = model_test::TextureBank({0});
        const fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(2));
        core = fixtures::BuildDat(
            {{"et0000.wmb", "wmb", wmb.bytes, false}, {"et0000.wtb", "wtb", textures.bytes, false}});
        if (FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") != 1)
            return;
        if (ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kAttackRoom) == nullptr)
            return;
        for (int i = 0; i < kAttackObjects; ++i) {
            ObjSpawnInfo info;
            info.variant = kAttackMixed[i % 5];
            info.position = D3DXVECTOR4(-20.0f + 0.4f * float(i), 1.0f, -10.0f + 0.2f * float(i), 1.0f);
            auto* o = AsEt0003(ObjManager::Create(et0003::kId, &info, -1));
            if (o == nullptr)
                return;
            o->SetVector(D3DXVECTOR4(0.0f, 0.0f, 0.1f, 1.0f));
            o->Update();
            objects.push_back(o);
            at.push_back(info.position);
        }
        ready = true;
    }
    ~cAttackBench()
    {
        for (et0003* o : objects)
            o->Retire();
        AtHitList::Clear();
        ColMeshManager::RemoveRoom(kAttackRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        FileRegistry::Destroy();
    }
};

cAttackBench& AttackWorld()
{
    return benchsupport::Shared<cAttackBench>();
}

void BM_HundredVolumesByTable(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (et0003* o : w.objects)
            o->BuildAttack();
        AtHitList::Clear();
    }
}
BENCHMARK(BM_HundredVolumesByTable);

// The same volumes chosen by a switch on the variant, out of line as
// BuildAttack is (a member called from the object's PostUpdate), so the
// two differ by the table alone and not by the switch being inlined into
// the loop.
[[gnu::noinline]] void BuildBySwitch(et0003& o)
{
    auto point = [](const D3DXMATRIX& m, float y) {
        return D3DXVECTOR4(y * m._21 + m._41, y * m._22 + m._42, y * m._23 + m._43, 1.0f);
    };
    cAtHit& v = *o.AttackVolume();
    const D3DXMATRIX& m = o.Root().world;
    switch (o.variant) {
    case 4:
        v.SetTypePower(331, 300, 0.0f);
        v.SetCapsule(0, &o.hitOwner, point(m, 0.0f), point(m, 100.0f), 0.5f);
        break;
    case 6:
        v.SetTypePower(388, 100, 0.0f);
        v.SetCapsule(0, &o.hitOwner, point(m, 100.0f), point(m, -100.0f), 3.0f);
        break;
    case 29:
        v.SetTypePower(377, 400, 0.0f);
        v.SetSphere(0, &o.hitOwner, o.Position(), 1.0f);
        break;
    case 32:
        v.SetTypePower(390, 999999, 0.0f);
        v.SetSphere(0, &o.hitOwner, o.Position(), 1.5f);
        o.AttackVolume2()->SetTypePower(390, 999999, 0.0f);
        o.AttackVolume2()->SetSphere(1, &o.hitOwner, o.Position(), 5.0f);
        break;
    default:
        v.SetTypePower(357, 300, 0.0f);
        v.SetSphere(0, &o.hitOwner, o.Position(), 2.5f);
        break;
    }
}

void BM_HundredVolumesBySwitch(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (et0003* o : w.objects)
            BuildBySwitch(*o);
        AtHitList::Clear();
    }
}
BENCHMARK(BM_HundredVolumesBySwitch);

// The goal in one run: each iteration times the hundred by the table and
// by the switch one after the other, so both see the same load; "ratio"
// is the one over the other.
void BM_HundredVolumesTableBesideSwitch(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double table = 0.0, bySwitch = 0.0;
    for (auto _ : state) {
        auto at = Clock::now();
        for (et0003* o : w.objects)
            o->BuildAttack();
        table += std::chrono::duration<double, std::micro>(Clock::now() - at).count();
        AtHitList::Clear();
        at = Clock::now();
        for (et0003* o : w.objects)
            BuildBySwitch(*o);
        bySwitch += std::chrono::duration<double, std::micro>(Clock::now() - at).count();
        AtHitList::Clear();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["table_us"] = table / runs;
    state.counters["switch_us"] = bySwitch / runs;
    state.counters["ratio"] = bySwitch > 0.0 ? table / bySwitch : 0.0;
}
BENCHMARK(BM_HundredVolumesTableBesideSwitch);

void BM_HundredAttackObjectsOneFrame(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kAttackObjects; ++i) {
            et0003& o = *w.objects[static_cast<std::size_t>(i)];
            // Back where it was, mid-action, armed.
            o.Position() = w.at[static_cast<std::size_t>(i)];
            o.actionTimer = 100.0f;
            o.timer4 = 0.0f;
            o.Update();
            o.PostUpdate();
        }
        AtHitList::Clear();
    }
    if (w.objects[0]->action == et0003::kEndAction)
        state.SkipWithError("the objects ended");
}
BENCHMARK(BM_HundredAttackObjectsOneFrame);

// Only the steps an armed frame of each object must take: its time scale
// read, its model's matrices, its attack volume, and for the ground waves
// (variant 4, a fifth of them) the ground query under it that keeps it on
// the floor. The other variants' own queries and all action logic are left
// out, so this row is a floor under the frame above.
void BM_HundredAttackObjectsOneFrame_PartFloor(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    constexpr std::uint32_t kGround = 0x40002a;
    for (auto _ : state) {
        for (int i = 0; i < kAttackObjects; ++i) {
            et0003& o = *w.objects[static_cast<std::size_t>(i)];
            o.timeScale = o.timeScaleHandle.GetScale();
            if (o.action == 4) {
                D3DXVECTOR4 at;
                const D3DXVECTOR4 from = o.Position() + D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f);
                const D3DXVECTOR4 to = o.Position() + D3DXVECTOR4(0.0f, -2.0f, 0.0f, 0.0f);
                benchmark::DoNotOptimize(ColQueryThreadSegmentPos(&at, from, to, 0, kGround, nullptr));
            }
            o.UpdateMatrices();
            o.BuildAttack();
        }
        AtHitList::Clear();
    }
}
BENCHMARK(BM_HundredAttackObjectsOneFrame_PartFloor);

void BM_HundredBareSpheres(benchmark::State& state)
{
    cAttackBench& w = AttackWorld();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    std::vector<std::unique_ptr<cAtHit>> spheres;
    for (int i = 0; i < kAttackObjects; ++i)
        spheres.push_back(std::make_unique<cAtHit>());
    for (auto _ : state) {
        for (int i = 0; i < kAttackObjects; ++i)
            spheres[static_cast<std::size_t>(i)]->SetSphere(0, &w.objects[static_cast<std::size_t>(i)]->hitOwner,
                                                            w.at[static_cast<std::size_t>(i)], 2.0f);
        AtHitList::Clear();
    }
}
BENCHMARK(BM_HundredBareSpheres);

} // namespace
