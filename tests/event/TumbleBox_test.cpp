// The tumbling box on a fixture world (a floor at y = 0 and a wall at
// x = 6): the fall at the gravity step, settling flat, the push of a hit,
// contacts with the wall, an inactive body, a scaled box's probe corners
// and a body at rest.

#include "model/ModelFixture.h"

#include "event/TumbleBoxClassMake.h"
#include "event/cTumbleBox.h"
#include "fixtures/ColWriter.h"
#include "fixtures/DatWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/HitPhases.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/thread/HwThread.h"
#include "model/node/cModelNode.h"
#include "obj/ObjFactoryTable.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using fixtures::Bytes;

// Boxes near the wall are placed relative to this. At scale 1 a corner is 1 from the centre and a
// probe reaches 0.5 further, so a centre less than 1.5 from the wall makes contact.
constexpr float kWallX = 6.0f;

// The class maker takes no pack or scale argument, so cTestBox::Init reads both from these
// globals. SetUp fills them before each test. A test that wants another scale must set it before
// Make, because Init has already used it when Make returns.
Bytes gBoxPack;
D3DXVECTOR4 gBoxScale(1.0f, 1.0f, 1.0f, 0.0f);

// One mesh skinned to bone 0 at the model's origin.
Bytes BoxModel()
{
    return fixtures::WriteWmb(model_test::OneBoneModel("box")).bytes;
}

// The box's own collision: its top face, which its probes must not see.
Bytes BoxCollision()
{
    // The quad lies at y = 1 and spans -1 to 1 in x and z. If the box's probes could see it, the
    // free fall and the resting height in the tests below would change.
    fixtures::ColBlockSpec spec;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-1, 1, -1), 2, 2);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

// Init with the pack and scale a real placement would have given.
class cTestBox : public cTumbleBox {
public:
    using cTumbleBox::cTumbleBox;
    int Init() override
    {
        // Both must be in place before the base Init runs: the collision mesh comes out of the
        // pack, and the hurt radius is computed from the scale (1.5 at scale 1, 3.0 when the
        // largest axis is 2).
        ownPack.Set(gBoxPack.data(), static_cast<std::uint32_t>(gBoxPack.size()));
        Scale() = gBoxScale;
        return cTumbleBox::Init();
    }
};

cObj* MakeBox(cObjHeap& heap) { return ObjClassMakeAs<cTestBox>(&heap, ObjClasses::bm0700, nullptr); }

// The w part is left out on purpose: a velocity at rest is (0, 0, 0, 1), which would otherwise
// measure 1 instead of 0.
float BoxLen(const D3DXVECTOR4& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

bool BoxFinite(const D3DXVECTOR4& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::isfinite(v.w);
}

// A fixture that starts threads, heaps, collision and hit lists for each test and takes them down
// again, so no box or mesh carries over from one test to the next.
struct TumbleBoxTest : ::testing::Test {
    // Members initialise in the order they are declared, so the threads and heaps are up before
    // env is constructed; keep that order. The results are kept as flags because a fatal assertion
    // can't be used in an initialiser; SetUp asserts them.
    bool threads = ThreadStartup(kHwThreadCount) == 1;
    bool heaps = Hw::InitHeaps() == 1;
    model_test::cModelEnvironment env;
    // Holds the bytes of the registered collision blocks for the whole test, since the blocks are
    // registered by pointer. It is released only after TearDown has shut the manager down.
    std::vector<Bytes> world;
    cTestBox* box = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(threads && heaps && env.ready);
        auto* scene = static_cast<Hw::cHeapVirtual*>(Hw::GetGameHeap(Hw::kHeapScene));
        ASSERT_EQ(scene->Create(16 << 20, Hw::GetRootHeap()), 1);
        // These four start in the reverse of the order in which TearDown shuts them down. A new
        // subsystem should be added to both sequences.
        ASSERT_EQ(ColMeshManager::Startup(&env.heap), 1);
        ColckList::Startup();
        DmgWkList::Startup();
        AtHitList::Startup();
        fixtures::ColBlockSpec floor, wall;
        // The floor covers -20 to 20 in x and z, so a box dropped outside that range would have
        // nothing to land on.
        fixtures::AddColFloorQuad(floor, D3DXVECTOR3(-20, 0, -20), 40, 40);
        // Facing -x: the box comes at it from the origin's side.
        fixtures::AddColWallQuad(wall, D3DXVECTOR3(kWallX, 0, 20), D3DXVECTOR3(0, 0, -40), 20);
        for (const fixtures::ColBlockSpec& spec : {floor, wall}) {
            world.push_back(fixtures::BuildColBlock(spec));
            ASSERT_NE(ColMeshManager::Register(world.back().data(), world.back().size(), nullptr, 0), nullptr);
        }
        gBoxPack = fixtures::BuildDat({{"bm0700.wmb", "wmb", BoxModel(), false},
                                    {"bm0700.wtb", "wtb", model_test::TextureBank({0}).bytes, false},
                                    {"bm0700.col", "col", BoxCollision(), false}});
        // Put back for each test, because the scaled-box test leaves another value in this global.
        gBoxScale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 0.0f);
        InstallTumbleBoxClassMake();
    }
    void TearDown() override
    {
        // The boxes go first, while the collision manager, hit lists and heaps they use still
        // exist. GoogleTest calls TearDown even when an assertion in SetUp fails; the list is then
        // simply empty.
        for (cTestBox* b : made) {
            b->Release();
            b->Destroy(true);
        }
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        ThreadShutdown();
    }

    // Made as the factory makes bm0700, and set up.
    cTestBox* Make(const D3DXVECTOR4& at)
    {
        // The downcast holds because MakeBox instantiates the maker with cTestBox. A box from the
        // installed factory entry is a plain cTumbleBox and must not be cast this way.
        auto* b = static_cast<cTestBox*>(MakeBox(ObjManager::Heap()));
        if (b == nullptr)
            return nullptr;
        // Recorded before Init, so that a box whose Init fails, and for which the caller gets
        // null, is still released in TearDown.
        made.push_back(b);
        b->objId = cTumbleBox::kId;
        b->buildContext = &ObjManager::BuildContext();
        b->Position() = at;
        if (b->Init() == 0)
            return nullptr;
        // Brings the root bone's world matrix in line with the new position. Tests that write the
        // position or rotation after Make have to call this again before stepping the box.
        b->UpdateMatrices();
        return b;
    }
    std::vector<cTestBox*> made;
    // The box's phases, then the serial step that places the meshes where
    // their owners moved (queries read only that placement).
    static void Frame(cTumbleBox& b)
    {
        // PreUpdate takes a hit from the hurt sphere, and the two calls after it turn that hit and
        // gravity into movement. Tests that need just one half call the phases themselves.
        b.PreUpdate();
        b.Update();
        b.PostUpdate();
        ColMeshManager::UpdateAll();
    }
    // The rotation is a set of Euler angles, not a quaternion; to get axes from it, use the bone's
    // own rotation order.
    static D3DXVECTOR4 Bone(cTumbleBox& b) { return b.GetRootBone()->rotation; }
};

TEST_F(TumbleBoxTest, TheFactoryMakesBm0700AsATumblingBox)
{
    // Compares function addresses: each instantiation of the maker template is a function of its
    // own, so equality proves which class is installed.
    EXPECT_EQ(ObjClassMakeOf(ObjClasses::bm0700), &ObjClassMakeAs<cTumbleBox>);
    cObj* made = ObjFactoryCreate(ObjManager::Heap(), cTumbleBox::kId);
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<cTumbleBox*>(made), nullptr);
    // This box did not come from Make and is not in the list that TearDown walks, so it is
    // destroyed here.
    made->Destroy(true);
}

TEST_F(TumbleBoxTest, InitTakesItsCollisionAndAHurtSphereAndStartsActive)
{
    box = Make(D3DXVECTOR4(0, 8, 0, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->active, 1);
    EXPECT_NE(box->GetHitMesh(), nullptr) << "the pack's collision mesh";
    EXPECT_FLOAT_EQ(box->hurtVolume.radius, 1.5f);
    EXPECT_EQ(box->hurtVolume.side, cTumbleBox::kHurtSide);
    EXPECT_FLOAT_EQ(box->linearFriction, 0.9f);
    EXPECT_FLOAT_EQ(box->angularFriction, 0.9f);
    EXPECT_NE(box->flags.load() & cObj::kFlagCollision, 0u);
}

TEST_F(TumbleBoxTest, FallsAtTheGravityStepAndItsOwnMeshIsNotInTheWay)
{
    box = Make(D3DXVECTOR4(0, 8, 0, 1));
    ASSERT_NE(box, nullptr);
    const float g = cTumbleBox::kGravity;
    Frame(*box);
    // The first frame moves by the full g, and the 0.99 damping is applied to the velocity kept
    // for the next frame. The second frame therefore moves 0.99g + g, which leaves y at 8 - 2.99g.
    EXPECT_FLOAT_EQ(box->Position().y, 8.0f - g);
    EXPECT_FLOAT_EQ(box->velocity.y, -g * 0.99f) << "re-aimed along the fall, damped";
    Frame(*box);
    EXPECT_FLOAT_EQ(box->Position().y, 8.0f - g - (g * 0.99f + g));
    EXPECT_EQ(box->Position().x, 0.0f);
    EXPECT_EQ(box->Position().z, 0.0f);
    const D3DXVECTOR4 r = Bone(*box);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, 0.0f);
}

TEST_F(TumbleBoxTest, ATiltedBoxDropsAndSettlesFlatWithin300Frames)
{
    const D3DXVECTOR4 tilts[] = {{0.3f, 0.2f, 0.25f, 1}, {0.6f, 0.0f, 0.0f, 1}, {0.0f, 0.9f, 0.7f, 1}, {0, 0, 0, 1}};
    // Each drops 10 units along z from the last, clear of the settled boxes'
    // meshes.
    float z = -15.0f;
    // The drops are at z = -15, -5, 5 and 15, all over the floor. Earlier boxes stay registered
    // until TearDown but are no longer stepped.
    for (const D3DXVECTOR4& tilt : tilts) {
        SCOPED_TRACE(testing::Message() << tilt.x << " " << tilt.y << " " << tilt.z);
        box = Make(D3DXVECTOR4(0, 4, z, 1));
        z += 10.0f;
        ASSERT_NE(box, nullptr);
        box->GetRootBone()->rotation = tilt;
        box->UpdateMatrices();
        for (int i = 0; i < 300; ++i)
            Frame(*box);
        const D3DXVECTOR4 settled = box->Position();
        // Another 60 frames show that the pose found after 300 really holds, rather than being
        // caught in the middle of a slow slide.
        for (int i = 0; i < 60; ++i)
            Frame(*box);
        EXPECT_NEAR(box->Position().x, settled.x, 1e-3f);
        EXPECT_NEAR(box->Position().y, settled.y, 1e-3f);
        EXPECT_NEAR(box->Position().z, settled.z, 1e-3f);
        EXPECT_LT(BoxLen(box->velocity), 1e-3f);
        // Flat: one local axis upright, the corners a probe radius off the floor.
        D3DXMATRIX m;
        const D3DXVECTOR4 a = Bone(*box);
        MatrixRotationEuler(&m, D3DXVECTOR3(a.x, a.y, a.z), box->GetRootBone()->order);
        // With row vectors the rows of the matrix are the box's axes, so these are the y parts of
        // the three axes. The largest absolute value is used because the box may come to rest on
        // any of its six faces; above 0.999 means within about 2.6 degrees of upright.
        const float up = std::max({std::fabs(m._12), std::fabs(m._22), std::fabs(m._32)});
        EXPECT_GT(up, 0.999f);
        // The resting height is the half edge of 1 plus the probe radius of 0.5.
        EXPECT_NEAR(box->Position().y, 1.5f, 0.05f);
    }
}

TEST_F(TumbleBoxTest, AHitPushesByItsPowerAtTheHitPointAndTumblesOffCentre)
{
    struct Case {
        const char* name;
        float pointY; // above the centre
        bool tumbles;
    };
    const Case cases[] = {{"through the centre", 0.0f, false}, {"high on the side", 0.9f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box = Make(D3DXVECTOR4(0, 10, 0, 1));
        ASSERT_NE(box, nullptr);
        // The hit is written by hand in place of one that PreUpdate would take, so only the last
        // two phases are run.
        box->hitPending = 1;
        box->hitPoint = D3DXVECTOR4(-1, 10 + c.pointY, 0, 1);
        box->hitDirection = D3DXVECTOR4(1, 0, 0, 0);
        box->hitPower = 500;
        box->Update();
        box->PostUpdate();
        // 500 units of power give a push of 0.05.
        const float push = 500 * cTumbleBox::kHitPushScale;
        if (!c.tumbles) {
            EXPECT_FLOAT_EQ(box->Position().x, push) << "a push of 0.0001 per unit of power";
            EXPECT_EQ(BoxLen(box->spin), 0.0f);
        } else {
            EXPECT_GT(box->Position().x, 0.0f);
            // The arm from the centre to the hit point is (-1, 0.9, 0) and the push is along +x.
            // Their cross product is (0, 0, -0.9), so the turn is about -z and x stays exactly 0.
            EXPECT_LT(Bone(*box).z, -0.01f) << "the top pushed on: turned about -z";
            EXPECT_EQ(Bone(*box).x, 0.0f);
        }
        EXPECT_FLOAT_EQ(box->linearDamping[3], 0.99f * 0.99f) << "the w factor damped by the hit too";
    }
}

TEST_F(TumbleBoxTest, PreUpdateTakesTheHitOfAnAttackOnItsHurtSphere)
{
    box = Make(D3DXVECTOR4(0, 10, 0, 1));
    ASSERT_NE(box, nullptr);
    box->PreUpdate();
    EXPECT_EQ(box->hitPending, 0) << "nothing attacks yet";
    cAtHit attack;
    // The attack's centre is sqrt(1.5² + 0.5²) = 1.58 from the box's, less than the two radii
    // together (1.5 + 0.5 = 2), so the spheres overlap.
    attack.SetSphere(0, nullptr, D3DXVECTOR4(-1.5f, 10.5f, 0, 1), 0.5f);
    attack.SetTypePower(10, 400, 0.0f);
    // The volumes are matched here, not in PreUpdate, so this has to run after the attack is set
    // and before the box looks for its hit.
    UpdateHitVolumes();
    box->PreUpdate();
    EXPECT_EQ(box->hitPending, 1);
    EXPECT_EQ(box->hitPower, 400);
    EXPECT_EQ(box->hitPoint, box->hurtVolume.contact);
    EXPECT_EQ(box->hitDirection, box->hurtVolume.hitDirection);
}

TEST_F(TumbleBoxTest, AWallContactOnlyPushes)
{
    // The +x corners reach 0.3 into the wall's probe radius; nothing below.
    box = Make(D3DXVECTOR4(kWallX - 1.0f - 0.2f, 10, 0, 1));
    ASSERT_NE(box, nullptr);
    const float x0 = box->Position().x;
    Frame(*box);
    EXPECT_LT(box->Position().x, x0) << "pushed away from the wall";
    // Exact zeros are expected: a contact with the wall adds no turn at all, and at y = 10 there
    // is no floor contact that could.
    const D3DXVECTOR4 r = Bone(*box);
    EXPECT_EQ(r.x, 0.0f);
    EXPECT_EQ(r.y, 0.0f);
    EXPECT_EQ(r.z, 0.0f);
    EXPECT_EQ(BoxLen(box->spin), 0.0f);
    EXPECT_LT(box->linearDamping[0], 0.99f) << "friction at each contact";
}

TEST_F(TumbleBoxTest, AnInactiveBodyTakesNeitherGravityNorHits)
{
    box = Make(D3DXVECTOR4(0, 10, 0, 1));
    ASSERT_NE(box, nullptr);
    box->active = 0;
    box->hitPending = 1;
    box->hitPoint = D3DXVECTOR4(-1, 10.5f, 0, 1);
    box->hitDirection = D3DXVECTOR4(1, 0, 0, 0);
    box->hitPower = 1000;
    for (int i = 0; i < 5; ++i)
        Frame(*box);
    EXPECT_EQ(box->Position(), D3DXVECTOR4(0, 10, 0, 1));
    EXPECT_EQ(box->velocity, D3DXVECTOR4(0, 0, 0, 1));
    // The flag was set by hand and is still set after five frames, so no phase consumed the hit.
    EXPECT_EQ(box->hitPending, 1) << "PreUpdate did not take the hit either";
}

TEST_F(TumbleBoxTest, AScaledBoxHasAScaledHurtSphereAndProbesItsScaledCorners)
{
    gBoxScale = D3DXVECTOR4(2.0f, 1.0f, 0.5f, 0.0f);
    box = Make(D3DXVECTOR4(0, 10, 0, 1));
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->hurtVolume.radius, 3.0f);
    // With no move and no frame rotation, PredictPoint gives the corner's present place in the
    // world. Subtracting the translation row leaves the scaled offset: (1, -1, 1) becomes (2, -1,
    // 0.5).
    box->move = D3DXVECTOR4(0, 0, 0, 1);
    box->frameRotation = D3DXQUATERNION(0, 0, 0, 1);
    const D3DXVECTOR4 p = box->PredictPoint(D3DXVECTOR4(1, -1, 1, 1));
    const D3DXVECTOR4 q = box->PredictPoint(D3DXVECTOR4(-1, 1, -1, 1));
    const D3DXMATRIX& w = box->GetRootBone()->world;
    EXPECT_FLOAT_EQ(p.x - w._41, 2.0f);
    EXPECT_FLOAT_EQ(p.y - w._42, -1.0f);
    EXPECT_FLOAT_EQ(p.z - w._43, 0.5f);
    EXPECT_FLOAT_EQ(q.x - w._41, -2.0f);
    EXPECT_FLOAT_EQ(q.z - w._43, -0.5f);

    // Probes reach the wall from the scaled corners: 1.7 from it at scale 2
    // touches, at scale 1 it would not.
    box->Position() = D3DXVECTOR4(kWallX - 2.0f - 0.3f, 10, 0, 1);
    box->UpdateMatrices();
    const float x0 = box->Position().x;
    Frame(*box);
    EXPECT_LT(box->Position().x, x0);
}

TEST_F(TumbleBoxTest, ABoxAtRestStaysAtRestWithoutNaN)
{
    box = Make(D3DXVECTOR4(0, 1.5f, 0, 1));
    ASSERT_NE(box, nullptr);
    for (int i = 0; i < 120; ++i) {
        Frame(*box);
        // Checked in every frame with a fatal assertion, so the failure names the first frame that
        // went wrong.
        ASSERT_TRUE(BoxFinite(box->Position()) && BoxFinite(box->velocity) && BoxFinite(box->spin) && BoxFinite(Bone(*box)))
            << "frame " << i;
    }
    EXPECT_NEAR(box->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(box->Position().z, 0.0f, 1e-4f);
    EXPECT_NEAR(box->Position().y, 1.5f, 0.05f);
    EXPECT_LT(BoxLen(box->spin), 1e-4f);
}

TEST_F(TumbleBoxTest, APivotRotationOfAlignedDirectionsOrAZeroPushTurnsNothing)
{
    box = Make(D3DXVECTOR4(0, 10, 0, 1));
    ASSERT_NE(box, nullptr);
    const D3DXVECTOR4 c(0, 10, 0, 1);
    struct Case {
        const char* name;
        D3DXVECTOR4 a, b;
    };
    // Each case leaves no usable rotation axis: equal points, two arms along the same line, and an
    // arm of zero length. Normalising any of these without a check would divide by zero.
    const Case cases[] = {
        {"no push", D3DXVECTOR4(1, 9, 1, 1), D3DXVECTOR4(1, 9, 1, 1)},
        {"pushed straight out", D3DXVECTOR4(1, 10, 0, 1), D3DXVECTOR4(2, 10, 0, 1)},
        {"pushed at the centre", c, D3DXVECTOR4(1, 10, 0, 1)},
    };
    for (const Case& k : cases) {
        // Reset for each case, so that a turn added by one could not show up in the next.
        box->frameRotation = D3DXQUATERNION(0, 0, 0, 1);
        const D3DXVECTOR4 out = box->RotateAboutPivot(k.a, k.b, c);
        EXPECT_EQ(out, c) << k.name;
        EXPECT_EQ(box->frameRotation, D3DXQUATERNION(0, 0, 0, 1)) << k.name;
    }
}

} // namespace
