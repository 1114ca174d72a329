// Room 0x500's lock-on table: one frame of LockOnTable::Update with all 32
// entries live and the enemy queue full, against a bare loop over the same
// entries testing existence and z. The queue holds at most 32 enemies (the
// registered enemy list's 32 nodes), so the boss rule's look at the first
// 64 covers all of it; a queue of 64 cannot be built.

#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "obj/cGameObj.h"
#include "room/LockOnTable.h"
#include "room/OpeningRooms.h"
#include "room/cR500.h"
#include "scene/BattleControl.h"
#include "scene/RegisteredEnemyList.h"

#include <benchmark/benchmark.h>

#include <list>

namespace {

// A living player: the lock-on looks only while it has vitality.
class cBenchRider : public cGameObj, public cPlayerView {
public:
    cBenchRider() { vitality = 1000; }
    void WarpToIdle(const D3DXVECTOR4&, const D3DXVECTOR4&, int, int, int, int, int) override {}
    void StopCommand(int) override {}
    using cGameObj::ApplyDamage;
    std::int32_t ApplyDamage(std::int32_t damage, int) override { return damage; }
    void SnapshotWorld() override {}
    void ForgetObject(const cObj*) override {}
    void StartPropHold() override {}
    void OfferLiftable(cGameObj*) override {}
    int IsSettled() const override { return 1; }
    int IsGrounded() const override { return 1; }
    cObj* EnemyLink(int) const override { return nullptr; }
    void GetTriggerPoints(D3DXVECTOR3 out[2]) override { out[0] = out[1] = D3DXVECTOR3(0, 0, 0); }
    int CanTrigger() const override { return 1; }
    int ActiveEchoes() const override { return 0; }
};

struct cLockOnField {
    std::list<cGameObj> objects;
    cBenchRider player;
    cGameObj* candidate = nullptr;
    LockOnTable table;
    static inline cLockOnField* current = nullptr;

    static cObj* Create(std::uint32_t id, const ObjSpawnInfo*)
    {
        cGameObj& o = current->objects.emplace_back();
        o.objId = id;
        return &o;
    }
    static cGameObj* Target(const D3DXVECTOR4&, const D3DXVECTOR4&, float, float) { return current->candidate; }
    static constexpr OpeningRooms::cHooks kHooks = {nullptr, Create, nullptr, nullptr, nullptr};
    static constexpr cR500::cCourseHooks kCourse = {nullptr, Target, nullptr};

    cLockOnField()
    {
        current = this;
        ThreadStartup(kHwThreadCount);
        Hw::InitHeaps();
        Hw::SetDefaultHeap(Hw::GetGameHeap(Hw::kHeapGlobal));
        BattleSceneInit();
        OpeningRooms::SetHooks(&kHooks);
        cR500::SetCourseHooks(&kCourse);
        gPlayer = &player;
        table.Clear();
        for (int i = 0; i < RegisteredEnemyList::kCapacity; ++i) {
            cGameObj& e = objects.emplace_back();
            e.objId = 0x20010;
            e.serial = static_cast<std::uint32_t>(i + 1);
            e.Position() = D3DXVECTOR4(static_cast<float>(i), 0.0f, -100.0f - i, 1.0f);
            RegisteredEnemyList::Register(&e, nullptr);
            candidate = &e;
            table.Update(View());
        }
    }
    ~cLockOnField()
    {
        table.Clear();
        RegisteredEnemyList::UnregisterAll();
        gPlayer = nullptr;
        cR500::SetCourseHooks(nullptr);
        OpeningRooms::SetHooks(nullptr);
        BattleSceneEnd();
        Hw::SetDefaultHeap(nullptr);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
        current = nullptr;
    }
    LockOnTable::cView View() { return {&player, 1, D3DXVECTOR4(0.0f, 10.0f, 20.0f, 1.0f)}; }
};

void BM_LockOnUpdate(benchmark::State& state)
{
    cLockOnField field;
    const LockOnTable::cView view = field.View();
    for (auto _ : state) {
        field.table.Update(view);
        benchmark::DoNotOptimize(field.table.keyCounter);
    }
    state.counters["held"] = field.table.HeldCount();
}
BENCHMARK(BM_LockOnUpdate);

void BM_LockOnBareLoop(benchmark::State& state)
{
    cLockOnField field;
    const float z = field.player.Position().z;
    for (auto _ : state) {
        int ahead = 0;
        for (const LockOnEntry& e : field.table.entries) {
            cObj* t = e.target.Get();
            ahead += t != nullptr && t->Position().z <= z ? 1 : 0;
        }
        benchmark::DoNotOptimize(ahead);
    }
}
BENCHMARK(BM_LockOnBareLoop);

// The reference row: the floor's loop with what the table must test of
// every held target besides existence and z (not retired, active, the
// class's own defeat answer) and the aim point it must read for the marker.
// The difference to the floor is work the table cannot leave out.
void BM_LockOnRequiredReads(benchmark::State& state)
{
    cLockOnField field;
    const float z = field.player.Position().z;
    for (auto _ : state) {
        int ahead = 0;
        D3DXVECTOR4 aim(0.0f, 0.0f, 0.0f, 1.0f);
        for (const LockOnEntry& e : field.table.entries) {
            auto* t = static_cast<cGameObj*>(e.target.Get());
            if (t == nullptr || t->IsRetired() || t->cObj::IsActive() == 0 || t->IsDefeated() != 0 ||
                t->Position().z > z)
                continue;
            t->GetTargetPos(&aim);
            ahead += aim.x == e.shown.x ? 1 : 0;
        }
        benchmark::DoNotOptimize(ahead);
    }
}
BENCHMARK(BM_LockOnRequiredReads);

} // namespace
