// Hit resolution of 64 attack volumes against 512 damage volumes of mixed
// shapes, about a tenth of the damage volumes touched, beside the same pair
// tests in a plain double loop without filters; and the body pushes of 256
// spread-out capsules, beside a test of every pair of capsules.
#include "hit/HitPairTests.h"
#include "hit/HitPhases.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hit/cHitVolumeOwner.h"
#include "hit/cObjHit.h"
#include "hit/geom/GeomSegments.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

using V4 = D3DXVECTOR4;

// Builds two scenes of hit volumes, each once on first use, and times the resolving passes over
// them beside plain loops over the same volumes. A scene's constructor starts the lists, places
// owners and volumes from a fixed seed, and runs the update step, so the timed loops only resolve
// or test. Each volume gets its place through an owner that has a single root matrix. The scenes
// are shared between benchmarks and never freed.
constexpr int kAttacks = 64;
constexpr int kDamage = 512;
constexpr int kBodies = 256;

// The least an owner can be: one root matrix, identity at first, which bone id -1 names. Ids from
// 0 up have no bone and give a null matrix. A push is added to the translation row, so it stays in
// the owner for later passes.
class cBenchOwner final : public cHitVolumeOwner {
public:
    cBenchOwner() { D3DXMatrixIdentity(&root); }
    bool IsRetired() const override { return false; }
    bool HasBone(int id) const override { return id == -1; }
    const D3DXMATRIX* GetBoneMatrix(int id) const override { return id < 0 ? &root : nullptr; }
    std::uint32_t GetOwnerFlags() const override { return flags; }
    void ApplyPush(const V4& v) override { root._41 += v.x, root._42 += v.y, root._43 += v.z; }

    D3DXMATRIX root;
    std::uint32_t flags = 0;
};

// Attacks one after another along x, four units apart; every tenth damage
// volume sits on one of them, the rest well above the row.
struct HitScene {
    // The volumes are given raw pointers to these owners. Holding each owner by unique_ptr keeps
    // its address fixed while the vector grows, and declaring the vector first means the owners
    // are destroyed after the volumes.
    std::vector<std::unique_ptr<cBenchOwner>> owners;
    std::vector<std::unique_ptr<cAtHit>> attacks;
    std::vector<std::unique_ptr<cDmgWk>> damage;
    int touched = 0;

    HitScene()
    {
        // Both lists are started before the first volume is constructed.
        AtHitList::Startup();
        DmgWkList::Startup();
        std::mt19937 rng(38);
        std::uniform_real_distribution<float> jitter(-0.2f, 0.2f), far(-100.0f, 100.0f), high(10.0f, 50.0f);
        std::vector<V4> at;
        for (int k = 0; k < kAttacks; ++k) {
            owners.push_back(std::make_unique<cBenchOwner>());
            attacks.push_back(std::make_unique<cAtHit>());
            // Points carry w = 1 and the offsets below carry w = 0, so adding or subtracting an
            // offset still gives a point.
            const V4 p(4.0f * static_cast<float>(k), 0.0f, 0.0f, 1.0f);
            at.push_back(p);
            cAtHit& h = *attacks.back();
            switch (k % 4) {
            case 0:
                h.SetSphere(0, owners.back().get(), p, 0.5f);
                break;
            case 1:
                h.SetSegment(0, owners.back().get(), p - V4(0.6f, 0, 0, 0), p + V4(0.6f, 0, 0, 0));
                break;
            case 2:
                h.SetCapsule(0, owners.back().get(), p - V4(0.5f, 0, 0, 0), p + V4(0.5f, 0, 0, 0), 0.3f);
                break;
            default: {
                D3DXMATRIX m;
                D3DXMatrixRotationY(&m, 0.4f);
                // The translation goes in after the rotation call, because that call writes the
                // whole matrix and would wipe it out.
                m._41 = p.x, m._42 = p.y, m._43 = p.z;
                h.SetBox(0, owners.back().get(), m, V4(0.5f, 0.5f, 0.5f, 0.0f));
                break;
            }
            }
        }
        for (int i = 0; i < kDamage; ++i) {
            owners.push_back(std::make_unique<cBenchOwner>());
            damage.push_back(std::make_unique<cDmgWk>());
            // True for i = 0, 10, ... 510, which is 52 of the 512 volumes.
            const bool near = i % 10 == 0;
            // Near ones go to attacks whose shape the damage shape meets.
            const int kind = i % 5;
            const int target = kind == 4 ? 3 + 4 * ((i / 10) % 16) : (i / 10) % kAttacks;
            // A near volume lies at most 0.2 from its attack's centre on each axis, about 0.35 in
            // all. The others start at y = 10 or higher, while the attacks lie along y = 0.
            const V4 p = near ? at[target] + V4(jitter(rng), jitter(rng), jitter(rng), 0.0f)
                              : V4(far(rng), high(rng), far(rng), 1.0f);
            cDmgWk& d = *damage.back();
            cBenchOwner* o = owners.back().get();
            switch (kind) {
            case 0:
                d.SetSphere(0, o, -1, p, 0.4f);
                break;
            case 1:
                d.SetCapsule(0, o, -1, p - V4(0, 0.5f, 0, 0), 0.3f, 1.0f);
                break;
            case 2:
                d.SetBox(0, o, -1, p, V4(0.8f, 0.8f, 0.8f, 0.0f));
                break;
            case 3:
                d.SetBoxRotated(0, o, -1, p, V4(0.8f, 0.8f, 0.8f, 0.0f), V4(0.3f, 0.5f, 0.0f, 0.0f));
                break;
            default:
                d.SetBoxOnlySphere(0, o, -1, p, 0.4f);
                break;
            }
        }
        // The volumes are updated before they are resolved. This one resolve also fills in the hit
        // fields that touched is counted from, so the count is fixed before any timing starts.
        UpdateHitVolumes();
        ResolveHits();
        for (const auto& d : damage)
            touched += d->hit != 0 ? 1 : 0;
    }
};

// The scene is held by a pointer and not as a static object, so its volumes and owners are not
// destroyed among the other statics at exit, where the order could matter to the lists.
HitScene& Hits()
{
    static HitScene* scene = new HitScene; // lives to the end of the program
    return *scene;
}

void BM_ResolveHits(benchmark::State& state)
{
    HitScene& s = Hits();
    for (auto _ : state) {
        ResolveHits();
        benchmark::ClobberMemory();
    }
    // A share and not a count: 52 touched volumes would give 52 / 512, about 0.10.
    state.counters["touched"] = static_cast<double>(s.touched) / kDamage;
}
BENCHMARK(BM_ResolveHits)->Unit(benchmark::kMicrosecond);

void BM_PlainPairLoop(benchmark::State& state)
{
    HitScene& s = Hits();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& d : s.damage)
            for (const auto& a : s.attacks)
                if (HitPairs::Test(*a, *d) != 0) {
                    ++hits;
                    // Leaves only the attack loop, so hits counts damage volumes and not pairs. A
                    // volume that nothing touches costs all 64 tests, and the most a pass can take
                    // is 64 * 512 = 32,768.
                    break;
                }
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PlainPairLoop)->Unit(benchmark::kMicrosecond);

// Upright capsules of radius 0.5 at random over a 40 x 40 square, at least
// 1.5 apart: no two touch.
struct PushScene {
    std::vector<std::unique_ptr<cBenchOwner>> owners;
    std::vector<std::unique_ptr<cObjHit>> bodies;

    PushScene()
    {
        ObjHitList::Startup();
        std::mt19937 rng(104);
        std::uniform_real_distribution<float> place(0.0f, 40.0f);
        std::vector<D3DXVECTOR2> spots;
        // Draws spots until enough are accepted. Discs 1.5 across around 256 spots cover about 450
        // of the 1,600 square units, some 28%. Random placing jams at around 55%, so a much larger
        // kBodies or gap could keep this loop from ending.
        while (static_cast<int>(spots.size()) < kBodies) {
            const D3DXVECTOR2 p(place(rng), place(rng));
            bool clear = true;
            for (const D3DXVECTOR2& q : spots)
                clear = clear && (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) >= 1.5f * 1.5f;
            if (clear)
                spots.push_back(p);
        }
        for (const D3DXVECTOR2& p : spots) {
            owners.push_back(std::make_unique<cBenchOwner>());
            cBenchOwner& o = *owners.back();
            o.flags = cHitVolumeOwner::kFlagPushable;
            // The spot's second coordinate becomes z, as y is up. The capsule itself is set at the
            // local origin on bone -1, so only the owner's root tells the bodies apart.
            o.root._41 = p.x;
            o.root._43 = p.y;
            bodies.push_back(std::make_unique<cObjHit>());
            bodies.back()->SetUprightCapsule(V4(0, 0, 0, 1), 0.5f, 1.8f, -1, &o, 0, 0);
        }
        // Has to run here: BM_AllPairsCapsules reads the world points, and neither timed loop
        // updates them.
        ObjHitList::UpdateAll();
    }
};

PushScene& Pushes()
{
    static PushScene* scene = new PushScene; // lives to the end of the program
    return *scene;
}

// Two radii add up to 1.0 and the axes are at least 1.5 apart, so this measures the search for
// touching pairs and not the pushing.
void BM_ResolvePushes(benchmark::State& state)
{
    Pushes();
    for (auto _ : state) {
        ObjHitList::ResolvePushes();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResolvePushes)->Unit(benchmark::kMicrosecond);

void BM_AllPairsCapsules(benchmark::State& state)
{
    const PushScene& s = Pushes();
    for (auto _ : state) {
        int touching = 0;
        for (int i = 0; i < kBodies; ++i)
            for (int j = i + 1; j < kBodies; ++j) {
                const cObjHit& a = *s.bodies[i];
                const cObjHit& b = *s.bodies[j];
                touching += Geom::CapsuleCapsuleTest(a.world[0], a.world[1], a.bodyRadius, b.world[0], b.world[1],
                                                     b.bodyRadius);
            }
        benchmark::DoNotOptimize(touching);
    }
}
BENCHMARK(BM_AllPairsCapsules)->Unit(benchmark::kMicrosecond);

} // namespace
