// The ambient birds (et0100, et0106): the presence rules with their
// hysteresis, a bird startled by a marker taking off, the caught et0106
// flying into the player and vanishing, its return only after 180 frames
// with the player away, its startle held while its child lives, its
// Disable passed on to the child, and et0100's palettes for event 19.

#include "CameraView.h"
#include "EffectFixture.h"

#include "effectobj/et0000.h"
#include "effectobj/et0100.h"
#include "effectobj/et0106.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "model/cModelMesh.h"
#include "model/cPaletteTexturePool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ambient_birds_test {

D3DXVECTOR4 At(float x, float y, float z)
{
    return D3DXVECTOR4(x, y, z, 1.0f);
}

TEST(BirdPresence, ComesInsideFortyFiveGoesBeyondFiftyAndStaysWithinTen)
{
    const D3DXVECTOR4 eye = At(0, 0, 0), ahead = At(0, 0, 1), behind = At(0, 0, -1);
    // The fade handed in says whether the bird already shows, and so picks the limit. At fade 0 it
    // must come inside 45, above 0 it is lost only at 50: 45.0 with fade 0 is unseen, while 46.0
    // with fade 0.5 stays seen. The gap keeps a bird at the edge from flickering. Within 10 the
    // view direction no longer matters.
    struct Case {
        float z;
        bool looking;
        float fade;
        bool seen;
    } cases[] = {
        {44.9f, true, 0.0f, true},  {45.0f, true, 0.0f, false}, {46.0f, true, 0.5f, true},
        {49.9f, true, 0.5f, true},  {50.0f, true, 0.5f, false}, {9.9f, false, 0.0f, true},
        {10.0f, false, 0.5f, false}, {20.0f, false, 0.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cAmbientBird::SeenFrom(eye, c.looking ? ahead : behind, At(0, 0, c.z), c.fade), c.seen)
            << c.z << " " << c.looking << " " << c.fade;
    // et0106 goes by the distance alone: in below 100, out at 105.
    EXPECT_TRUE(cAmbientBird::NearEye(eye, At(0, 0, 99.9f), 0.0f));
    // Both limits are exclusive: a distance equal to the limit is already outside.
    EXPECT_FALSE(cAmbientBird::NearEye(eye, At(0, 0, 100.0f), 0.0f));
    EXPECT_TRUE(cAmbientBird::NearEye(eye, At(0, 0, 104.9f), 0.5f));
    EXPECT_FALSE(cAmbientBird::NearEye(eye, At(0, 0, 105.0f), 0.5f));
}

struct BirdTest : effectobj_test::cCoreFixture {
    effectobj_test::cCameraFixture camera;
    et0000* player = nullptr;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        RegisterCore({"et0000"});
        RegisterPack("et0100");
        RegisterPack("et0106");
        // The marker table is static, so markers left by another test could startle a bird here.
        cMarkerTable::Clear();
        player = Make<et0000>(et0000::kId);
        ASSERT_NE(player, nullptr);
        player->Position() = player->centre = At(0, 0, -20);
        gPlayer = player;
        // The eye is at z -20 and looks towards +z, so a bird near the origin is about 20 ahead,
        // well inside the limit of 45.
        effectobj_test::cCameraFixture::Look(At(0, 2, -20), At(0, 2, 0));
    }
    void TearDown() override
    {
        // A bare global pointer to this test's player, cleared before the base teardown so that it
        // does not outlive the object.
        gPlayer = nullptr;
        cMarkerTable::Clear();
        effectobj_test::cCoreFixture::TearDown();
    }
    // A bird of its own pack, made outside the manager (MakeOwn with the
    // variant and its children).
    template <class T>
    T* Bird(std::uint32_t id, int variant = 0)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        auto* b = dynamic_cast<T*>(o);
        if (b == nullptr)
            return nullptr;
        // These fields must be written before Init, which fails for a bird whose objId is not its
        // own.
        b->objId = id;
        b->variant = variant;
        b->buildContext = &ObjManager::BuildContext();
        if (b->Init() == 0) {
            o->Destroy(true);
            return nullptr;
        }
        own.push_back(o);
        b->CreateChildren();
        // The tests place markers at the centre, so it is brought in line with the position before
        // the first step.
        b->centre = b->Position();
        b->UpdateMatrices();
        return b;
    }
    // One frame of one object, driven by hand because these birds are not in the manager's care.
    static void Step(cGameObj& o)
    {
        o.PreUpdate();
        o.Update();
        o.PostUpdate();
    }
};

TEST_F(BirdTest, APerchedBirdFadesInNearTheCameraAndAMarkerMakesItTakeOff)
{
    Hw::cDebugCapture log;
    auto* b = Bird<et0100>(et0100::kId);
    ASSERT_NE(b, nullptr);
    // Ten frames are enough for the fade to climb from 0 to 1.
    for (int f = 0; f < 10; ++f)
        Step(*b);
    EXPECT_FLOAT_EQ(b->fade, 1.0f);
    EXPECT_EQ(b->IsActive(), 1);
    EXPECT_EQ(b->action, 0);
    cMarkerTable::Add(2, b->centre, 10.0f, 2.0f);
    Step(*b);
    EXPECT_EQ(b->action, 1);
    EXPECT_EQ(b->takeOffs, 1);
    EXPECT_NE(log.Text().find("[et0100] #"), std::string::npos);
    // Taken on the take-off frame; the 20 steps that follow cover the start delay and some of the
    // climb.
    const float y = b->Position().y;
    for (int f = 0; f < 20; ++f)
        Step(*b);
    EXPECT_GT(b->Position().y, y) << "it climbs after its start delay";
    // The camera turned away: it fades out and goes inactive.
    effectobj_test::cCameraFixture::Look(At(0, 2, -20), At(0, 2, -40));
    // Back at the origin in action 0, the bird is 20 behind the turned camera: near enough to be
    // seen if it were ahead, but outside the 10 within which direction does not count.
    b->Position() = b->centre = At(0, 0, 0);
    b->SetAction(cObj::kModeNormal, 0, 0, 0);
    for (int f = 0; f < 12; ++f)
        Step(*b);
    EXPECT_FLOAT_EQ(b->fade, 0.0f);
    EXPECT_EQ(b->IsActive(), 0);
}

// The palette pool for one test, shut down whatever the test's end.
struct cPalettePool {
    bool ready = cPaletteTexturePool::Startup() == 1;
    ~cPalettePool() { cPaletteTexturePool::Shutdown(); }
};

TEST_F(BirdTest, TheBirdsMeshesHoldPalettesWhileEventNineteenPlaysAndGiveThemBackAtAnyEnd)
{
    cPalettePool pool;
    ASSERT_TRUE(pool.ready);
    auto* b = Bird<et0100>(et0100::kId);
    ASSERT_NE(b, nullptr);
    // The smaller of the two numbers, so that the loop below does not ask for a mesh the model
    // lacks.
    const int meshes = std::min(b->GetMeshCount(), et0100::kPaletteMeshes);
    ASSERT_GT(meshes, 0);
    const auto ready = [&] {
        int n = 0;
        for (int m = 0; m < meshes; ++m)
            n += b->GetMesh(m)->PalettesReady() != 0 ? 1 : 0;
        return n;
    };
    struct cCase {
        int argument, event;
        bool built;
    };
    // Event 19 builds palettes for arguments 0 and 2 but not for 1, and event 76 builds none.
    // BeginForEvent returns the number of meshes it built for.
    for (const cCase c : {cCase{0, 19, true}, cCase{2, 19, true}, cCase{1, 19, false}, cCase{0, 76, false}}) {
        SCOPED_TRACE(testing::Message() << "argument " << c.argument << " event " << c.event);
        EXPECT_EQ(b->BeginForEvent(c.argument, c.event), c.built ? meshes : 0);
        EXPECT_EQ(ready(), c.built ? meshes : 0);
        // Gives the end hook 0 in one case and 1 in the others; the two cases that built palettes
        // end with 1.
        b->OnEventEnd(c.argument == 1 ? 0 : 1);
        EXPECT_EQ(ready(), 0) << "any end gives them back";
    }
    // Outside any event the hook builds nothing.
    b->OnEventBegin(0);
    EXPECT_EQ(ready(), 0);
}

TEST_F(BirdTest, ABirdClassMadeUnderAnotherIdFailsItsInit)
{
    cObj* o = ObjFactoryCreate(ObjManager::Heap(), et0100::kId);
    auto* b = dynamic_cast<et0100*>(o);
    ASSERT_NE(b, nullptr);
    // The class is right but the id is another one, which alone must make Init return 0. The
    // object never reached the fixture's list, so the test destroys it itself.
    b->objId = 0x60101;
    b->buildContext = &ObjManager::BuildContext();
    EXPECT_EQ(b->Init(), 0);
    o->Destroy(true);
}

TEST_F(BirdTest, ACaughtBirdFliesIntoThePlayerAndVanishes)
{
    auto* b = Bird<et0106>(et0106::kId);
    ASSERT_NE(b, nullptr);
    Step(*b);
    ObjCommandQueue::Push(b, et0106::kCaughtCommand, 0);
    Step(*b);
    EXPECT_EQ(b->action, 3);
    EXPECT_EQ(b->effectSuppress, 1);
    int f = 0;
    // The bound of 100 ends the loop even if the bird never arrives; the check on action 5 then
    // reports it.
    for (; f < 100 && b->action == 3; ++f)
        Step(*b);
    EXPECT_EQ(b->action, 5) << "reached the player";
    // A squared distance, measured to a point 1 above the player's position: 0.8 allows about 0.89
    // units.
    EXPECT_LT(Hw::DistanceSq(b->Position(), At(0, 1, -20)), 0.3f + 0.5f);
    for (f = 0; f < 200 && !b->IsRetired(); ++f)
        Step(*b);
    EXPECT_TRUE(b->IsRetired());
    // At least 171 updates in all, which the loop's bound of 200 leaves room for.
    EXPECT_GE(f, 50 + 121) << "faded over 50 updates, then 121 frames";
}

TEST_F(BirdTest, AnAwayBirdReturnsAfter180FramesOnlyWithThePlayerAway)
{
    auto* b = Bird<et0106>(et0106::kId);
    ASSERT_NE(b, nullptr);
    Step(*b);
    const D3DXVECTOR4 home = b->homePoint;
    // Close to the perch, so the player alone would hold the bird off while the 179 frames pass.
    player->Position() = At(0, 0, -5);
    b->SetAction(cObj::kModeNormal, 4, 0, 0);
    // Far from the perch, so that matching x and z at the end can only come from the bird being
    // put back at homePoint.
    b->Position() = At(30, 20, 30);
    for (int f = 0; f < 179; ++f)
        Step(*b);
    player->Position() = At(0, 0, -20);
    // The 180th step, and the first with the player away: the bird must still wait.
    Step(*b);
    EXPECT_EQ(b->action, 4) << "not before 180 frames";
    player->Position() = At(0, 0, -5);
    for (int f = 0; f < 30; ++f)
        Step(*b);
    EXPECT_EQ(b->action, 4) << "not with the player within 10 of its perch";
    player->Position() = At(0, 0, -20);
    Step(*b);
    EXPECT_EQ(b->action, 2) << "it lands again";
    EXPECT_FLOAT_EQ(b->Position().x, home.x);
    EXPECT_FLOAT_EQ(b->Position().z, home.z);
}

TEST_F(BirdTest, TheStartleWaitsForTheChildAndDisableReachesIt)
{
    auto* b = Bird<et0106>(et0106::kId);
    ASSERT_NE(b, nullptr);
    et0000* held = Make<et0000>(et0000::kId);
    ASSERT_NE(held, nullptr);
    held->hp = 10;
    b->child.Set(held);
    // Written only once. The step with a living child has to leave the request standing, because
    // the next step takes off without a new one.
    b->startle = 1;
    Step(*b);
    EXPECT_EQ(b->action, 0) << "its child lives";
    held->Retire();
    Step(*b);
    EXPECT_EQ(b->action, 1) << "a retired child counts as none";

    // Disable sets its flag and disables its child; Enable clears its own
    // flag and leaves the child disabled.
    et0000* linked = Make<et0000>(et0000::kId);
    ASSERT_NE(linked, nullptr);
    b->child.Set(linked);
    linked->Enable();
    b->Disable();
    EXPECT_NE(b->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(linked->flags.load() & cObj::kFlagDisabled, 0u);
    // The child is enabled just before the bird is, so the last expectation asks that the bird's
    // own Enable disables the child again.
    linked->Enable();
    b->Enable();
    EXPECT_EQ(b->flags.load() & cObj::kFlagDisabled, 0u);
    EXPECT_NE(linked->flags.load() & cObj::kFlagDisabled, 0u);
}

} // namespace ambient_birds_test
