// A gm0210 frame at idle (its hit test, dispatch with the door offer, side
// rule, step cues and matrices) against the offer's three tests alone (the
// height, the reach and the facing angle to the door): goal at most 2x and
// under 1 us.

#include "model/ModelFixture.h"

#include "GimmickTestPlayer.h"
#include "demodata/DemoGm012f.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm02/gm0210.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The offer's three tests: the player within the height and the reach of
// the door, facing it within the angle.
int OfferTests(cGameObj& player, cGameObj& door, float height, float reach, float angle)
{
    const D3DXVECTOR4& p = player.Position();
    const D3DXVECTOR4& d = door.Position();
    if (std::fabs(p.y - d.y) > height)
        return 0;
    const float dx = d.x - p.x, dz = d.z - p.z;
    if (dx * dx + dz * dz > reach * reach)
        return 0;
    return std::fabs(WrapAngle(std::atan2(dx, dz) - player.Angles().y)) <= angle ? 1 : 0;
}

class cBenchPlayer : public cGimmickTestPlayer {
public:
    int OfferDoorAction(cGameObj* door, float height, float reach, float angle) override
    {
        return OfferTests(*this, *door, height, reach, angle);
    }
};

struct cDoorBench {
    model_test::cModelEnvironment env;
    fixtures::Bytes pack = demodata::Gm012fPack();
    cBenchPlayer player;
    gm0210* door = nullptr;
    bool ready = env.ready;

    cDoorBench()
    {
        InstallGimmickClassMakes();
        cObj* o = ready ? ObjFactoryCreate(ObjManager::Heap(), 0x50210) : nullptr;
        if (o != nullptr) {
            o->objId = 0x50210;
            o->buildContext = &ObjManager::BuildContext();
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        }
        door = dynamic_cast<gm0210*>(o);
        ready = door != nullptr && door->Init() == 1;
        // In front of the door, facing it, within its reach.
        player.Position() = D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f);
        player.Angles().y = 3.1415927f;
        gPlayer = &player;
    }
    ~cDoorBench()
    {
        gPlayer = nullptr;
        if (door != nullptr)
            door->Destroy(true);
    }
};

void BM_Gm0210IdleFrameWithTheOffer(benchmark::State& state)
{
    cDoorBench b;
    if (!b.ready) {
        state.SkipWithError("no door");
        return;
    }
    for (auto _ : state) {
        b.door->PreUpdate();
        b.door->Update();
        b.door->PostUpdate();
    }
    if (b.door->offered == 0 || b.door->action != cSwingDoorObj::kActionIdle)
        state.SkipWithError("the door was not offered at idle");
}
BENCHMARK(BM_Gm0210IdleFrameWithTheOffer);

// The door's own rules without the matrix update.
void BM_Gm0210IdleRulesWithTheOffer(benchmark::State& state)
{
    cDoorBench b;
    if (!b.ready) {
        state.SkipWithError("no door");
        return;
    }
    for (auto _ : state) {
        b.door->PreUpdate();
        b.door->Update();
    }
    if (b.door->offered == 0)
        state.SkipWithError("the door was not offered at idle");
}
BENCHMARK(BM_Gm0210IdleRulesWithTheOffer);

void BM_TheOffersThreeTestsAlone(benchmark::State& state)
{
    cDoorBench b;
    if (!b.ready) {
        state.SkipWithError("no door");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(OfferTests(b.player, *b.door, b.door->swingScale, b.door->swingReach,
                                            b.door->swingLimit));
}
BENCHMARK(BM_TheOffersThreeTestsAlone);

} // namespace
