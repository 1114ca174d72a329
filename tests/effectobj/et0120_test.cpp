// The perching bird (et0120): an action of 5 or more runs as 0; a key-3
// marker 5 units off across does not startle it, one nearer does; placed
// as a diver it hangs still until the player is within 10, then dives for
// 60 frames with its attack sphere and flies on.

#include "CameraView.h"
#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0120.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"

#include <gtest/gtest.h>

namespace et0120_test {

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

struct Et0120Test : effectobj_test::cCoreFixture {
    effectobj_test::cCameraFixture camera;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        RegisterPack("et0120");
        AtHitList::Startup();
        cMarkerTable::Clear();
        gPlayer = nullptr;
        effectobj_test::cCameraFixture::Look(At(0, 2, -20), At(0, 2, 0));
    }
    void TearDown() override
    {
        gPlayer = nullptr;
        cMarkerTable::Clear();
        AtHitList::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    et0120* Bird(std::uint32_t secondVariant = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), et0120::kId);
        auto* b = dynamic_cast<et0120*>(o);
        if (b == nullptr)
            return nullptr;
        b->objId = et0120::kId;
        b->spawnWordA = secondVariant;
        b->buildContext = &ObjManager::BuildContext();
        if (b->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        own.push_back(o);
        b->centre = b->Position();
        return b;
    }
};

TEST_F(Et0120Test, AnActionOutsideRunsAsPerchAndOnlyANearKeyThreeMarkerStartles)
{
    et0120* b = Bird();
    ASSERT_NE(b, nullptr);
    b->SetAction(cObj::kModeNormal, 5, 0, 0);
    b->Update();
    EXPECT_EQ(b->action, 0);
    cMarkerTable::Add(et0120::kScareKey, At(5.0f, 3.0f, 0.0f), 1.0f, 5.0f);
    b->Update();
    EXPECT_EQ(b->action, 0) << "5 units across";
    cMarkerTable::Clear();
    cMarkerTable::Add(et0120::kScareKey, At(4.9f, 3.0f, 0.0f), 1.0f, 5.0f);
    b->Update();
    // Taken off (without its motions in the pack it flies at once).
    EXPECT_GE(b->action, 1);
    EXPECT_LE(b->action, 2);
}

TEST_F(Et0120Test, TheDiverWaitsForThePlayerThenDivesSixtyFrames)
{
    et0120* b = Bird(1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->action, 3);
    et0000* player = Make<et0000>(et0000::kId);
    ASSERT_NE(player, nullptr);
    player->Position() = At(0, 0, -10.5f);
    gPlayer = player;
    for (int f = 0; f < 5; ++f)
        b->Update();
    EXPECT_EQ(b->waiting, 1);
    EXPECT_FLOAT_EQ(b->Position().z, 0.0f) << "still while the player is away";
    player->Position() = At(0, 0, -9.0f);
    b->Update();
    EXPECT_EQ(b->waiting, 0);
    EXPECT_GT(b->Attack()->active, 0) << "its sphere";
    EXPECT_EQ(b->Attack()->attackType, et0120::kDiveAttack);
    int f = 1;
    for (; f < 100 && b->action == 3; ++f)
        b->Update();
    const float ts = b->timeScale;
    ASSERT_GT(ts, 0.0f);
    EXPECT_NEAR(static_cast<float>(f) * ts, 60.0f, ts + 1e-3f);
    EXPECT_EQ(b->action, 2);
    EXPECT_EQ(b->parameter, 1) << "a fresh target";
}

} // namespace et0120_test
