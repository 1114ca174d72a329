// The player's shot in flight: one frame of 40 et0004 (the owner and hit
// checks, the background segment from the path's start, the move and the
// attack capsule) beside 40 bare segment queries and 40 cAtHit::SetSphere
// calls (goal: at most 1.5x), in the same run, in the battle room's
// collision.

#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "effectobj/EffectClassMakes.h"
#include "effectobj/et0000.h"
#include "effectobj/et0004.h"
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

namespace player_shot_bench {

// Fires 40 shots from one owner in a shared world, then times their frame against a bare wall
// query and sphere per shot. Each iteration puts the shots back at their recorded start, so the
// work does not drift as iterations add up. The bare program takes its points, velocities and hit
// owners from the same shots, which keeps the two loads alike. Neither program runs unless the
// world's constructor reached its end.
constexpr int kShots = 40;
constexpr int kRoom = 0x190;
// Type 1: no effect bank to depend on, no trail, a capsule.
constexpr int kType = 1;

struct cWorld {
    model_test::cModelEnvironment env;
    fixtures::Bytes core, collision = demodata::BattleFloorCollision();
    et0000* owner = nullptr;
    std::vector<et0004*> shots;
    // Start point of the shot at the same index in shots. Both programs read it, so they cover the
    // same paths.
    std::vector<D3DXVECTOR4> from;
    bool ready = false;

    cWorld()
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
        if (ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kRoom) == nullptr)
            return;
        owner = dynamic_cast<et0000*>(ObjManager::Create(et0000::kId, nullptr, -1));
        if (owner == nullptr)
            return;
        for (int i = 0; i < kShots; ++i) {
            auto* s = dynamic_cast<et0004*>(ObjManager::Create(et0004::kId, nullptr, -1));
            if (s == nullptr)
                return;
            // The shots stand on a slanted line, from x -20, z -10 for the first to x 19, z 9.5
            // for the last, so no two share a path.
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
            shots.push_back(s);
            from.push_back(at);
        }
        ready = true;
    }
    // Undoes the setup backwards: the shots go before the owner they were fired with, the hit list
    // is emptied, and the room is removed before the collision managers close. It also runs after
    // an early return, when owner may still be null.
    ~cWorld()
    {
        for (et0004* s : shots)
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

cWorld& World()
{
    return benchsupport::Shared<cWorld>();
}

void BM_FortyPlayerShotsInFlight(benchmark::State& state)
{
    cWorld& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            et0004& s = *w.shots[static_cast<std::size_t>(i)];
            // Back where it was, its path one frame long, life left.
            s.Position() = w.from[static_cast<std::size_t>(i)];
            // The path is one step of velocity long: with z at -10 and a velocity of 0.3 it starts
            // at -10.3. The bare query below uses the same two points.
            s.referencePoint = s.Position() - s.shot.velocity;
            s.life = 90.0f;
            s.Update();
            s.PostUpdate();
        }
        // Emptied each iteration so that one frame's volumes do not carry into the next. The bare
        // loop pays for the same call.
        AtHitList::Clear();
    }
    // A shot that had hit something or lost its volume would do different work, so the run is
    // marked as failed. Only the first shot is looked at.
    if (w.shots[0]->lingerTimer > 0.0f || w.shots[0]->AttackVolume()->active == 0)
        state.SkipWithError("the shots do not fly");
}
BENCHMARK(BM_FortyPlayerShotsInFlight);

void BM_FortyBareSegmentsAndSpheres(benchmark::State& state)
{
    cWorld& w = World();
    if (!w.ready) {
        state.SkipWithError("no world");
        return;
    }
    // Made before the loop, so their allocation is not timed.
    std::vector<std::unique_ptr<cAtHit>> spheres;
    for (int i = 0; i < kShots; ++i)
        spheres.push_back(std::make_unique<cAtHit>());
    for (auto _ : state) {
        for (int i = 0; i < kShots; ++i) {
            et0004& s = *w.shots[static_cast<std::size_t>(i)];
            const D3DXVECTOR4& p = w.from[static_cast<std::size_t>(i)];
            cColInfo info;
            benchmark::DoNotOptimize(
                ColQueryThreadSegment(&info, p - s.shot.velocity, p, et0004::kWallMask, 0, nullptr));
            spheres[static_cast<std::size_t>(i)]->SetSphere(0, &s.hitOwner, p, 0.2f);
        }
        AtHitList::Clear();
    }
}
BENCHMARK(BM_FortyBareSegmentsAndSpheres);

} // namespace player_shot_bench
