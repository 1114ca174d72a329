// Forty fading platforms' Update (bob, dip, states and the gravity test
// with the player in their area) against forty bone-matrix updates of the
// same models (goal: at most 2x).

#include "model/ModelFixture.h"

#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/base/cFloatPlatformObj.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds a row of platforms from one shared model pack and times their update pass, with a bare
// matrix pass over the same kind of platforms as the yardstick. The fixture also supplies the
// player through the global pointer, and its ready flag tells both benchmarks whether to run or
// skip.
constexpr std::uint32_t kGm0335 = 0x50335;
constexpr int kPlatforms = 40;

struct cPlatformBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes pack;
    cGameObj player;
    std::vector<cFloatPlatformObj*> platforms;
    // Reads env, so it must be declared after it: members are initialised in declaration order.
    bool ready = env.ready;

    cPlatformBench()
    {
        InstallGimmickClassMakes();
        pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}});
        // Stops at the first platform that fails, since ready is part of the condition.
        for (int i = 0; i < kPlatforms && ready; ++i) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), kGm0335);
            auto* p = dynamic_cast<cFloatPlatformObj*>(o);
            if (p == nullptr) {
                ready = false;
                break;
            }
            o->objId = kGm0335;
            o->buildContext = &ObjManager::BuildContext();
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
            // Stored before Init, so the destructor also destroys a platform whose Init failed.
            platforms.push_back(p);
            ready = p->Init() == 1;
        }
        player.centre = D3DXVECTOR4(0.0f, 6.0f, 0.0f, 1.0f);
        gPlayer = &player;
    }
    ~cPlatformBench()
    {
        // The player is a member of this fixture, so the global pointer must not outlive it. The
        // gravity claims are dropped while the platforms still exist.
        gPlayer = nullptr;
        cFloatPlatformObj::ClearGravityClaims();
        for (cFloatPlatformObj* p : platforms)
            p->Destroy(true);
    }
};

void BM_FortyPlatformUpdates(benchmark::State& state)
{
    cPlatformBench b;
    if (!b.ready) {
        state.SkipWithError("no platforms");
        return;
    }
    for (auto _ : state) {
        for (cFloatPlatformObj* p : b.platforms)
            p->Update();
        // Runs once per pass, after all forty updates, and its cost is part of the row.
        cFloatPlatformObj::ApplyGravityClaims();
    }
}
BENCHMARK(BM_FortyPlatformUpdates);

void BM_FortyMatrixUpdates(benchmark::State& state)
{
    cPlatformBench b;
    if (!b.ready) {
        state.SkipWithError("no platforms");
        return;
    }
    for (auto _ : state)
        for (cFloatPlatformObj* p : b.platforms)
            p->UpdateMatrices();
}
BENCHMARK(BM_FortyMatrixUpdates);

} // namespace
