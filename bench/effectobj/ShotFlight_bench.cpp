// The shots in flight, in the battle room's collision. The enemies' shot:
// one frame of 100 et0002 (the bank check, the background segment from the
// last frame's point, the move and the attack sphere) beside 100 bare
// segment queries and 100 cAtHit::SetSphere calls (goal: at most 1.5x, and
// under 0.3 ms on one worker), in the same run. The player's shot: one
// frame of 40 et0004 (the owner and hit checks, the segment from the
// path's start, the move and the attack capsule) beside 40 bare segments
// and spheres (goal: at most 1.5x).

#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoWeapons.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0000.h"
#include "effectobj/et0002.h"
#include "effectobj/et0004.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "obj/ObjManager.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Holds two pairs of programs over one shared world: 100 et0002 shots and 40 et0004 shots, each
// beside bare queries and spheres for the same paths. The constructor brings up files, effects and
// collision first, then starts the shots and records where each began. Every timed frame rewinds a
// shot to that point, restores its life, and runs Update before PostUpdate. A setup failure in
// either kind of shot leaves ready false and stops all four programs.
constexpr int kShots = 100;
constexpr int kRoom = 0x190;
constexpr std::uint32_t kBank = 0x20000;
// Type 1: a flight effect, no trail, no body.
constexpr int kType = 1;
// The player's: type 1 (no bank to depend on, no trail, a capsule).
constexpr int kPlayerShots = 40;

struct cShotBench {
    model_test::cModelEnvironment env;
    // The file registry, the collision manager and the effect manager are given pointers into
    // these buffers, so they are members and last until the destructor has shut those managers
    // down.
    fixtures::Bytes core, collision = demodata::BattleFloorCollision(), bank = demodata::WeaponBank({75});
    std::vector<et0002*> shots;
    std::vector<D3DXVECTOR4> from;
    et0000* owner = nullptr;
    std::vector<et0004*> playerShots;
    std::vector<D3DXVECTOR4> playerFrom;
    bool ready = false;

    // Each failed step returns at once and leaves ready false. The object still counts as
    // constructed, so the destructor runs and must cope with empty lists and a null owner.
    cShotBench()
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
        EspManager::Init(&env.heap);
        // Registered before any shot is started, because type 1 carries a flight effect and a
        // shot's frame includes a check of its bank.
        EspManager::RegisterBank(kBank, "shot", bank.data(), bank.size());
        if (ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom) == nullptr)
            return;
        for (int i = 0; i < kShots; ++i) {
            // The cast gives null both when nothing was created and when the object is of another
            // class, so one test covers the two.
            auto* s = dynamic_cast<et0002*>(ObjManager::Create(et0002::kId, nullptr, -1));
            if (s == nullptr)
                return;
            // Spreads the shots over the room on a slanted line, from x -20, z -10 for the first
            // to x 19.6, z 9.8 for the last.
            const D3DXVECTOR4 at(-20.0f + 0.4f * float(i), 1.0f, -10.0f + 0.2f * float(i), 1.0f);
            s->Start(at, D3DXVECTOR4(0.0f, 0.0f, 0.1f, 0.0f), kType);
            // One update outside the timed loops, so a shot's first update after its start is not
            // measured.
            s->Update();
            shots.push_back(s);
            from.push_back(at);
        }
        // Must exist before the player's shots are fired, since each ShotRecord names it and the
        // shot checks its owner in flight.
        owner = dynamic_cast<et0000*>(ObjManager::Create(et0000::kId, nullptr, -1));
        if (owner == nullptr)
            return;
        for (int i = 0; i < kPlayerShots; ++i) {
            auto* s = dynamic_cast<et0004*>(ObjManager::Create(et0004::kId, nullptr, -1));
            if (s == nullptr)
                return;
            const D3DXVECTOR4 at(-20.0f + float(i), 1.0f, -10.0f + 0.5f * float(i), 1.0f);
            ShotRecord r;
            r.owner.Set(owner);
            r.attackType = kType;
            r.radius = 0.2f;
            r.power = 20.0f;
            r.velocity = D3DXVECTOR4(0.0f, 0.0f, 0.3f, 0.0f);
            s->Fire(r, 90, at);
            s->groundFollowTimer = 0.0f;
            s->Update();
            playerShots.push_back(s);
            playerFrom.push_back(at);
        }
        ready = true;
    }
    // Takes things down in the reverse of the setup: shots before their owner, then the hit list,
    // the room, the collision managers, the effects and last the file registry.
    ~cShotBench()
    {
        for (et0002* s : shots)
            s->Retire();
        for (et0004* s : playerShots)
            s->Retire();
        if (owner != nullptr)
            owner->Retire();
        AtHitList::Clear();
        ColMeshManager::RemoveRoom(kRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        EspManager::Shutdown();
        FileRegistry::Destroy();
    }
};

cShotBench& World()
{
    return benchsupport::Shared<cShotBench>();
}

void BM_HundredShotsInFlight(benchmark::State& state)
{
    cShotBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            et0002& s = *w.shots[static_cast<std::size_t>(i)];
            // Back where it was, one frame's flight behind it, life left.
            s.Position() = w.from[static_cast<std::size_t>(i)];
            // Gives the background segment exactly one step of length. With a velocity of 0.1
            // along z, a shot at z -10 has its last point at -10.1, the same segment the bare
            // program queries.
            s.savedPosition = s.Position() - s.velocity;
            // Restored each iteration, since the benchmark library chooses how many iterations to
            // run and the shots would otherwise run out of life.
            s.life = 600.0f;
            s.Update();
            s.PostUpdate();
        }
        // Keeps the volumes of one frame out of the next. It is timed here and in the bare loop
        // alike, so it weighs on both sides.
        AtHitList::Clear();
    }
    // Guards against timing shots that have left flight or carry no live attack, which would make
    // the frame look cheaper than it is. The first shot stands for the rest.
    if (w.shots[0]->step != et0002::kStepFlight || w.shots[0]->Attack().active == 0)
        state.SkipWithError("the shots do not fly");
}
BENCHMARK(BM_HundredShotsInFlight);

void BM_HundredBareSegmentsAndSpheres(benchmark::State& state)
{
    cShotBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    // Allocated outside the loop so that only the calls are timed. The loop ends each pass by
    // clearing the hit list, so that is done before the spheres are freed.
    std::vector<std::unique_ptr<cAtHit>> spheres;
    for (int i = 0; i < kShots; ++i)
        spheres.push_back(std::make_unique<cAtHit>());
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            et0002& s = *w.shots[static_cast<std::size_t>(i)];
            const D3DXVECTOR4& p = w.from[static_cast<std::size_t>(i)];
            cColInfo info;
            // The result is handed to DoNotOptimize because nothing else reads it, and the
            // compiler must not drop the work.
            benchmark::DoNotOptimize(ColQueryThreadSegment(&info, p - s.velocity, p, 0x400028u, 0, nullptr));
            spheres[static_cast<std::size_t>(i)]->SetSphere(0, &s.hitOwner, p, 0.3f);
        }
        AtHitList::Clear();
    }
}
BENCHMARK(BM_HundredBareSegmentsAndSpheres);

void BM_FortyPlayerShotsInFlight(benchmark::State& state)
{
    cShotBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kPlayerShots; ++i) {
            et0004& s = *w.playerShots[static_cast<std::size_t>(i)];
            // Back where it was, its path one frame long, life left.
            s.Position() = w.playerFrom[static_cast<std::size_t>(i)];
            // Here the path start is reset instead of a last position: at a velocity of 0.3 along
            // z, a shot at z -10 gets a path from -10.3.
            s.referencePoint = s.Position() - s.shot.velocity;
            s.life = 90.0f;
            s.Update();
            s.PostUpdate();
        }
        AtHitList::Clear();
    }
    if (w.playerShots[0]->lingerTimer > 0.0f || w.playerShots[0]->AttackVolume()->active == 0)
        state.SkipWithError("the shots do not fly");
}
BENCHMARK(BM_FortyPlayerShotsInFlight);

void BM_FortyBareSegmentsAndSpheres(benchmark::State& state)
{
    cShotBench& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    std::vector<std::unique_ptr<cAtHit>> spheres;
    for (int i = 0; i < kPlayerShots; ++i)
        spheres.push_back(std::make_unique<cAtHit>());
    for (auto _ : state) {
        for (int i = 0; i < kPlayerShots; ++i) {
            et0004& s = *w.playerShots[static_cast<std::size_t>(i)];
            const D3DXVECTOR4& p = w.playerFrom[static_cast<std::size_t>(i)];
            cColInfo info;
            benchmark::DoNotOptimize(
                ColQueryThreadSegment(&info, p - s.shot.velocity, p, et0004::kWallMask, 0, nullptr));
            // The radius equals the 0.2 put in each ShotRecord, so the bare sphere is as wide as
            // the shot was fired.
            spheres[static_cast<std::size_t>(i)]->SetSphere(0, &s.hitOwner, p, 0.2f);
        }
        AtHitList::Clear();
    }
}
BENCHMARK(BM_FortyBareSegmentsAndSpheres);

} // namespace
