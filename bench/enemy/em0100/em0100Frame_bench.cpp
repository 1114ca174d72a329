// em0100 and its two heads through a scripted hit burst (a weak hit every
// frame, an armour hit every fourth) with their full phases, beside the sum
// of the three models' UpdateMatrices (goal: at most 3x; also both in one
// run, side by side); and its
// ceiling-debris frame with its 13 slots live (their prune and one wave
// step that makes one debris) beside 13 bare cObjRef resolves and one
// ObjManager::Create of the same id (goal: at most 2x; the bench world has
// no debris packs, so both sides' Create is refused alike).

#include "enemy/em0100/Em0100World.h"

#include "effectobj/et0011.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em0100test::cEm0100World> world = std::make_unique<em0100test::cEm0100World>();
    em0100* boss = nullptr;

    cObj* rocks[em0100::kDebrisSlots] = {};

    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        if (boss != nullptr)
            boss->timeScale = 1.0f;
    }
    // The 13 slots filled with stand-in objects (made once); false when
    // they cannot be made.
    bool FillSlots()
    {
        for (int i = 0; i < em0100::kDebrisSlots; ++i) {
            if (rocks[i] == nullptr) {
                ObjSpawnInfo spawn;
                rocks[i] = ObjManager::Create(et0011::kId, &spawn, -1);
                if (rocks[i] == nullptr)
                    return false;
            }
            boss->debris[i].Set(rocks[i]);
        }
        return true;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

// The burst's hits of one frame: a weak hit, an armour hit every fourth.
void ScriptedHits(em0100& e, int& frame)
{
    e.hp = em0100::kStartHp;
    e.OnHit(em0100test::cEm0100World::Hit(11, 500));
    if (++frame % 4 == 0)
        e.OnArmourHit(em0100test::cEm0100World::Hit(20, 500));
    e.noDamageTimer = 0.0f;
}

// One frame of the burst (out of line: a profile counts one call a frame).
[[gnu::noinline]] void HitBurstFrame(em0100& e, int& frame)
{
    ScriptedHits(e, frame);
    for (int i = 0; i < 2; ++i)
        if (em0102* h = e.Head(i))
            em0100test::cEm0100World::Step(*h);
    em0100test::cEm0100World::Step(e);
    benchmark::DoNotOptimize(e.hp);
}

// The burst frame's required work alone: the scripted hits' intake (the
// same hits as the frame's), each head's hang on bone 1, motion step,
// matrices, mesh groups and window attacks; the body's hit queries (the
// heads' weak and armour volumes, its fourteen limb volumes), its motion
// step, push move, ground snap and matrices, the heads' bone 1 copied back
// with the skinning rebuilt, its window attacks and mesh groups. The
// commands, the dispatcher, the timers and flag words, the spacing count,
// the platform look-up, the stun marks, the sways, the gauge, the camera
// record, the fade and the centre are left out, so the row is a lower
// bound of the frame.
[[gnu::noinline]] void HitBurstFloor(em0100& e, int& frame)
{
    ScriptedHits(e, frame);
    for (int i = 0; i < 2; ++i)
        if (em0102* h = e.Head(i)) {
            if (h->link.Parent() != nullptr)
                h->link.Follow(*h);
            benchmark::DoNotOptimize(h->motion.Update());
            h->UpdateMatrices();
            h->ApplyMeshState();
            benchmark::DoNotOptimize(h->BuildSeqAttacks());
        }
    int hits = 0;
    for (int i = 0; i < 2; ++i)
        if (em0102* h = e.LiveHead(i))
            hits += h->GetWeakHit() != nullptr ? 1 : 0;
    for (int i = 1; i < em0100::kDamageVolumes; ++i)
        hits += e.damageVolume(i).IsHit();
    for (int i = 0; i < 2; ++i)
        if (em0102* h = e.LiveHead(i))
            hits += h->GetArmourHit() != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(e.motion.Update());
    e.UpdatePushMove();
    benchmark::DoNotOptimize(e.FollowGround());
    e.UpdateMatrices();
    if (e.parts.CopyBonesBack(e) > 0)
        e.UpdateBoneMatrices();
    benchmark::DoNotOptimize(e.BuildSeqAttacks());
    e.UpdateMeshState();
    benchmark::DoNotOptimize(e.hp);
}

[[gnu::noinline]] void ThreeModelsMatrices(em0100& e)
{
    e.UpdateMatrices();
    for (int i = 0; i < 2; ++i)
        if (em0102* h = e.Head(i))
            h->UpdateMatrices();
    benchmark::DoNotOptimize(e.Position());
}

void BM_BossHitBurstFrame(benchmark::State& state)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    int frame = 0;
    for (auto _ : state)
        HitBurstFrame(*e, frame);
    // The stun marks the burst made and retired go, leaving the lists room
    // for the benchmarks after it.
    ObjManager::PurgeAllLists();
}
BENCHMARK(BM_BossHitBurstFrame);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state)
        ThreeModelsMatrices(*e);
}
BENCHMARK(BM_BossModelsUpdateMatrices);

// The goal in one run, 20 of each side by side ("ratio").
void BM_BossHitBurstFrameBesideMatrices(benchmark::State& state)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    int frame = 0;
    benchsupport::SideBySide(
        state, 20, "frame_ns", [e, &frame] { HitBurstFrame(*e, frame); }, "matrices_ns",
        [e] { ThreeModelsMatrices(*e); });
    ObjManager::PurgeAllLists();
}
BENCHMARK(BM_BossHitBurstFrameBesideMatrices);

// A floor row after one frame of the burst (skipped without the boss); the
// marks and effects it made go after it.
template <class Row>
void AfterOneBurstFrame(benchmark::State& state, Row row)
{
    em0100* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    int frame = 0;
    HitBurstFrame(*e, frame);
    row(*e, frame);
    ObjManager::PurgeAllLists();
}

// The floor alone.
void BM_BossHitBurstFrame_PartFloor(benchmark::State& state)
{
    AfterOneBurstFrame(state, [&state](em0100& e, int& frame) {
        for (auto _ : state)
            HitBurstFloor(e, frame);
    });
}
BENCHMARK(BM_BossHitBurstFrame_PartFloor);

// The floor's figure beside the matrices, as the frame's.
void BM_BossHitBurstFrame_PartFloorBesideMatrices(benchmark::State& state)
{
    AfterOneBurstFrame(state, [&state](em0100& e, int& frame) {
        benchsupport::TimeBeside(
            state, 20, [&e, &frame] { HitBurstFloor(e, frame); }, [&e] { ThreeModelsMatrices(e); });
    });
}
BENCHMARK(BM_BossHitBurstFrame_PartFloorBesideMatrices);

void BM_DebrisSequenceFrame(benchmark::State& state)
{
    cBossBench& b = Bench();
    if (b.boss == nullptr || !b.FillSlots()) {
        state.SkipWithError("no boss");
        return;
    }
    cGameObj* player = gPlayer;
    gPlayer = nullptr;
    for (auto _ : state) {
        // The wave of one slot (1), its timer run out.
        b.boss->debrisState = 5;
        b.boss->debrisCounter = 3;
        b.boss->debrisTimer = 0.0f;
        b.boss->UpdateDebrisSequence();
        b.boss->debris[1].Set(b.rocks[1]);
        benchmark::DoNotOptimize(b.boss->debrisCounter);
    }
    gPlayer = player;
}
BENCHMARK(BM_DebrisSequenceFrame);

void BM_BareResolvesAndOneCreate(benchmark::State& state)
{
    cBossBench& b = Bench();
    if (b.boss == nullptr || !b.FillSlots()) {
        state.SkipWithError("no boss");
        return;
    }
    for (auto _ : state) {
        int live = 0;
        for (const cObjRef& slot : b.boss->debris)
            if (cObj* o = slot.Get(); o != nullptr && !o->IsRetired())
                ++live;
        ObjSpawnInfo spawn;
        spawn.position = D3DXVECTOR4(-26.5f, 0.0f, -15.0f, 1.0f);
        cObj* made = ObjManager::Create(em0100::DebrisKind(0.5f), &spawn, -1);
        benchmark::DoNotOptimize(made);
        benchmark::DoNotOptimize(live);
    }
}
BENCHMARK(BM_BareResolvesAndOneCreate);

} // namespace
