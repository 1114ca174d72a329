// The ground helpers on a fixture object over a room of a floor, a ramp
// and a step.

#include "KitFixture.h"

#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "obj/GroundHelpers.h"

namespace {

class cGrounded : public cGameObj {
public:
    int Init() override { return 1; }
};

// A floor over x, z in [0, 4] at height 0; a ramp over x in [6, 8] rising
// from 0 at z = 0 to 1 at z = 2; a raised floor over x in [10, 12] at 0.4.
struct GroundTest : kittest::KitTest {
    fixtures::Bytes room;
    void SetUp() override
    {
        KitTest::SetUp();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        fixtures::ColBlockSpec spec = fixtures::ColFloor(4);
        const D3DXVECTOR3 a(6, 0, 0), b(8, 0, 0), c(6, 1, 2), d(8, 1, 2);
        fixtures::AddColTriangle(spec, a, b, c);
        fixtures::AddColTriangle(spec, d, c, b);
        fixtures::AddColFloorQuad(spec, D3DXVECTOR3(10, 0.4f, 0), 2, 4);
        room = fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
        ASSERT_NE(ColMeshManager::LoadRoom(room.data(), room.size(), nullptr, 0, 0x101), nullptr);
    }
    void TearDown() override
    {
        ColMeshManager::RemoveRoom(0x101);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        KitTest::TearDown();
    }
    cGrounded* At(const D3DXVECTOR4& p)
    {
        cGrounded* o = New<cGrounded>();
        o->Position() = p;
        return o;
    }
};

TEST_F(GroundTest, OnFlatGroundTheWholeMoveAcrossStaysAndOnlyTheHeightIsTaken)
{
    cGrounded* o = At({2.0f, -0.05f, 1.3f, 1.0f});
    cColck probe;
    ASSERT_EQ(GroundSnap(*o, probe, {1.5f, 0.0f, 1.3f, 1.0f}, false), 1);
    EXPECT_NEAR(probe.Result().GetPos().x, 1.545f, 1e-3f) << "the slanted probe meets the floor a tenth of the way";
    EXPECT_FLOAT_EQ(o->Position().x, 2.0f) << "the whole move stays";
    EXPECT_FLOAT_EQ(o->Position().z, 1.3f);
    EXPECT_NEAR(o->Position().y, 0.0f, 1e-5f);
}

TEST_F(GroundTest, AboveTheGroundOnlyAnObjectThatHeldItIsKeptOnItWithinHalfAUnit)
{
    const struct {
        float x, height;
        bool held;
        int lands;
        float expect;
    } cases[] = {
        {1.0f, 0.1f, false, 0, 0.1f}, // in the air
        {1.0f, 0.1f, true, 1, 0.0f},  // kept on the ground
        {1.0f, 0.5f, true, 1, 0.0f},  // a step down of half a unit
        {1.0f, 0.6f, true, 0, 0.6f},  // deeper: it falls
        {11.0f, 0.3f, false, 1, 0.4f}, // into a step up: on top of it
    };
    for (const auto& c : cases) {
        cGrounded* o = At({c.x, c.height, 1.3f, 1.0f});
        cColck probe;
        EXPECT_EQ(GroundSnap(*o, probe, o->Position(), c.held), c.lands) << c.x << " " << c.height;
        EXPECT_NEAR(o->Position().y, c.expect, 1e-5f) << c.x << " " << c.height << " " << c.held;
    }
}

TEST_F(GroundTest, UpARampTheObjectTakesTheHitsHeightAndKeepsItsPlace)
{
    cGrounded* o = At({7.0f, 0.45f, 1.2f, 1.0f});
    cColck probe;
    ASSERT_EQ(GroundSnap(*o, probe, {7.0f, 0.5f, 1.0f, 1.0f}, true), 1);
    EXPECT_FLOAT_EQ(o->Position().z, 1.2f);
    EXPECT_NEAR(o->Position().y, probe.Result().GetPos().y, 1e-5f);
    EXPECT_GT(o->Position().y, 0.5f);
    EXPECT_LT(o->Position().y, 0.6f);
}

TEST_F(GroundTest, PastALedgeTheSlantedProbeHoldsOneFrameThenTheObjectFalls)
{
    cGrounded* o = At({4.5f, -0.05f, 1.3f, 1.0f});
    cColck probe;
    EXPECT_EQ(GroundSnap(*o, probe, {3.9f, 0.0f, 1.3f, 1.0f}, true), 1) << "the probe starts over the floor";
    EXPECT_EQ(GroundSnap(*o, probe, o->Position(), true), 0) << "straight down: nothing";
}

TEST(FallVelocityTest, GravityTimesScaleAndTheFallFactorOnlyWhileFalling)
{
    EXPECT_FLOAT_EQ(ApplyFallVelocity(1.0f, 0.75f, 1.0f, 0.35f), 0.25f) << "rising: the whole gravity";
    EXPECT_FLOAT_EQ(ApplyFallVelocity(0.0f, 1.2f, 0.5f, 0.35f), -0.21f);
    EXPECT_FLOAT_EQ(ApplyFallVelocity(-2.0f, 0.0f, 1.0f), -2.0f) << "no gravity, no fall";
}

} // namespace
