// One frame of room 0x107 with full pools (8 + 14 + 22 objects on the
// field, the offer's segment queries answered by a stub) against a bare
// loop of the same 44 squared distances and grid writes.

#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "room/ArenaPool.h"
#include "room/cR107.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <list>

namespace {

// Times a room update against a hand-written loop over the same field of objects. The stub player
// answers with constants in its overrides and keeps the last object offered to it, which gives the
// benchmark a result to read. cField joins the parts: it publishes the player through gPlayer,
// installs the hooks and fills the room's slots, and its destructor clears both globals again.
// Both benchmarks build their field before the timed loop, so setup is not measured.
class cBenchPlayer : public cGameObj, public cPlayerView {
public:
    void WarpToIdle(const D3DXVECTOR4&, const D3DXVECTOR4&, int, int, int, int, int) override {}
    void StopCommand(int) override {}
    using cGameObj::ApplyDamage;
    // The using line above keeps the base class overloads visible, which this override would
    // otherwise hide.
    std::int32_t ApplyDamage(std::int32_t damage, int) override { return damage; }
    void SnapshotWorld() override {}
    void ForgetObject(const cObj*) override {}
    void StartPropHold() override {}
    void OfferLiftable(cGameObj* object) override { offered = object; }
    int IsSettled() const override { return 1; }
    int IsGrounded() const override { return 1; }
    cObj* EnemyLink(int) const override { return nullptr; }
    void GetTriggerPoints(D3DXVECTOR3 out[2]) override { out[0] = out[1] = D3DXVECTOR3(0, 0, 0); }
    int CanTrigger() const override { return 1; }
    int ActiveEchoes() const override { return 0; }
    cGameObj* offered = nullptr;
};

cObj* NoCreate(std::uint32_t, const ObjSpawnInfo*) { return nullptr; }
// Returns 0 but still writes the end point, so a caller that reads out gets the full segment
// rather than an unset vector.
int NoHit(D3DXVECTOR4* out, const D3DXVECTOR4&, const D3DXVECTOR4& to, std::uint32_t)
{
    *out = to;
    return 0;
}
int Liftable(cObj*) { return 1; }
constexpr cArenaHooks kBenchHooks = {NoCreate, NoHit, Liftable};

struct cField {
    cBenchPlayer player;
    // A list never moves its elements, so the pointers handed to the slots stay good while later
    // objects are added. It is declared before the room, so the room is destroyed first, while the
    // objects its slots refer to still exist.
    std::list<cGameObj> objects;
    cR107 room{};

    cField()
    {
        SetArenaHooks(&kBenchHooks);
        gPlayer = &player;
        player.Position() = D3DXVECTOR4(0.0f, -40.0f, -70.0f, 1.0f);
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        player.SetRotationMatrix(identity);
        player.RebuildInverseRotation();
        // Counts on across the three fill calls, so no two objects share a spot: x runs from -80
        // for n = 0 to about 79.1 for n = 43, while z starts again at -60 when n reaches 40.
        int n = 0;
        auto fill = [&](cObjRef* slots, float* timers, int count) {
            for (int i = 0; i < count; ++i, ++n) {
                cGameObj& o = objects.emplace_back();
                o.Position() = D3DXVECTOR4(-80.0f + 3.7f * static_cast<float>(n), -40.0f,
                                           -60.0f + 2.9f * static_cast<float>(n % 40), 1.0f);
                o.SetRotationMatrix(identity);
                slots[i].Set(&o);
                timers[i] = 0.0f;
            }
        };
        fill(room.largeSlots, room.largeTimers, cR107::kLargeSlots);
        fill(room.mediumSlots, room.mediumTimers, cR107::kMediumSlots);
        fill(room.smallSlots, room.smallTimers, cR107::kSmallSlots);
        room.fallFrames = 0.0f;
    }
    ~cField()
    {
        gPlayer = nullptr;
        SetArenaHooks(nullptr);
    }
};

void BM_R107Update(benchmark::State& state)
{
    cField field;
    for (auto _ : state) {
        field.room.Update();
        benchmark::DoNotOptimize(field.player.offered);
    }
}
BENCHMARK(BM_R107Update);

// The same work made bare: per object its squared distance to the player
// and the grid cells of its radius written (the cell ranges by plain
// truncation, no border, no liveness, no hooks).
void BM_R107BareLoop(benchmark::State& state)
{
    cField field;
    std::int32_t grid[cR107::kCells][cR107::kCells];
    const D3DXVECTOR4 p = field.player.Position();
    float radius[44];
    // The radii follow the order in which cField fills the list: large, then medium, then small.
    // Changing the order of the fill calls would pair objects with the wrong radius.
    for (int i = 0; i < 44; ++i)
        radius[i] = i < cR107::kLargeSlots ? 28.5f : i < cR107::kLargeSlots + cR107::kMediumSlots ? 13.5f : 11.0f;
    for (auto _ : state) {
        std::memset(grid, 0, sizeof grid);
        float best = 1e9f;
        int o = 0;
        for (const cGameObj& object : field.objects) {
            const D3DXVECTOR4& q = const_cast<cGameObj&>(object).Position();
            const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
            const float d2 = dx * dx + dy * dy + dz * dz;
            best = d2 < best ? d2 : best;
            const float h = radius[o++];
            // Adding 0.999 before truncation acts as a round-up. For the first object, x = -80 and
            // h = 28.5 give -24.5 / 12 + 0.999, about -1.04, which is cut to -1 and clamped to 0;
            // the upper end is 32.5 / 12, about 2.7, cut to 2, so i covers 0 to 2.
            const int i0 = std::max(static_cast<int>((q.x - h + 84.0f) / 12.0f + 0.999f), 0);
            const int i1 = std::min(static_cast<int>((q.x + h + 84.0f) / 12.0f), cR107::kCells - 1);
            const int k0 = std::max(static_cast<int>((q.z - h + 84.0f) / 12.0f + 0.999f), 0);
            const int k1 = std::min(static_cast<int>((q.z + h + 84.0f) / 12.0f), cR107::kCells - 1);
            for (int i = i0; i <= i1; ++i)
                for (int k = k0; k <= k1; ++k)
                    grid[i][k] = 4;
        }
        benchmark::DoNotOptimize(best);
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_R107BareLoop);

} // namespace
