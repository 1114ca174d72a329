// The battle's frame with 16 armed sets of 32 living members each, against
// a bare walk of the same member nodes (goal: at most 5x); the combo
// scoring's frame with a running combo, against a copy of its record
// (goal: at most 20x).

#include "scene/battle/BattleWorld.h"

#include "scene/BattleEntries.h"
#include "scene/ComboManager.h"
#include "scene/ComboRecord.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr int kSets = 16;
constexpr int kMembers = 32;
constexpr int kFillFrames = 2000;

// Sets 1-16 armed round the origin, each with one entry of 32 em060c under
// a limit of 32 and eight spawn points; filled until every member lives.
// (The members are the model-less stand-in em060c, without collision
// queries: 512 soldiers with their models do not fit the object manager's
// pools, 512 members with two queries each not the query list.)
battletest::cBattleWorld* MakeWorld()
{
    auto* w = new battletest::cBattleWorld;
    if (!w->ready)
        return w;
    std::vector<fixtures::EtbSetSpec> sets;
    for (int i = 0; i < kSets; ++i) {
        fixtures::EtbSetSpec s;
        s.number = static_cast<std::uint16_t>(i + 1);
        s.group = 1;
        s.volumeA = fixtures::TriggerSphere(D3DXVECTOR3(0, 0, 0), 4000.0f);
        s.volumeB = fixtures::TriggerSphere(D3DXVECTOR3(0, 0, 0), 2000.0f);
        s.volumeC = fixtures::TriggerSphere(D3DXVECTOR3(0, 0, 0), 3000.0f);
        for (int p = 0; p < 8; ++p)
            s.points.push_back({D3DXVECTOR3(static_cast<float>(10 * i), 0, static_cast<float>(5 * p)), 0});
        fixtures::EtbEntrySpec e;
        e.objectId = em060c::kId;
        e.count = kMembers;
        fixtures::EtbSameEntries(s, {e});
        s.limits = {kMembers, kMembers, kMembers, kMembers, kMembers};
        sets.push_back(s);
    }
    w->MovePlayer(0, 0, 0);
    if (!w->LoadRoom(fixtures::BuildEtb(sets))) {
        w->ready = false;
        return w;
    }
    const auto full = [] {
        int n = 0;
        EnemySetTable::ForEach([&](EnemySet& s) { n += s.alive; });
        return n == kSets * kMembers;
    };
    for (int f = 0; f < kFillFrames && !full(); ++f)
        w->Frame();
    w->ready = full();
    return w;
}

battletest::cBattleWorld& World()
{
    static battletest::cBattleWorld* world = MakeWorld();
    return *world;
}

void BM_BattleFrame(benchmark::State& state)
{
    if (!World().ready) {
        state.SkipWithError("the sets did not fill");
        return;
    }
    for (auto _ : state)
        BattleFrame();
}
BENCHMARK(BM_BattleFrame);

void BM_MemberNodeWalk(benchmark::State& state)
{
    if (!World().ready) {
        state.SkipWithError("the sets did not fill");
        return;
    }
    for (auto _ : state) {
        int hp = 0;
        EnemySetTable::ForEach([&](EnemySet& s) {
            for (EnemySet::cNode* n = s.end.next; n != &s.end; n = n->next)
                if (cGameObj* o = n->Object())
                    hp += o->hp;
        });
        benchmark::DoNotOptimize(hp);
    }
}
BENCHMARK(BM_MemberNodeWalk);

// A hit every 8 frames on one of the members keeps the combo running.
void BM_ComboUpdate(benchmark::State& state)
{
    if (!World().ready) {
        state.SkipWithError("the sets did not fill");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        if ((++frame & 7) == 0)
            ComboManager::AddAttackHit(0, GetSetMember(1 + (frame >> 3) % kSets, 0), 10);
        ComboManager::Update();
    }
}
BENCHMARK(BM_ComboUpdate);

void BM_ComboRecordCopy(benchmark::State& state)
{
    ComboRecord from{};
    ComboRecord to{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(from);
        std::memcpy(&to, &from, sizeof to);
        benchmark::DoNotOptimize(to);
    }
}
BENCHMARK(BM_ComboRecordCopy);

} // namespace
