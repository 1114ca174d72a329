// Attack volumes built from sequence shape windows on a loaded object.

#include "model/ModelFixture.h"

#include "fixtures/AtkWriter.h"
#include "fixtures/DatWriter.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/math/HwMatrix.h"
#include "model/cSeqPlayer.h"
#include "obj/HitShapeBuild.h"
#include "obj/cGameObj.h"
#include "state/AttackPowerTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using V4 = D3DXVECTOR4;

// Fields not passed in stay zero, so a window has no offset, rotation or direction unless the test
// adds one. The bone is a signed 16-bit value, so -1 survives the cast and stands for the object's
// root. The damage of 33 is what the power checks multiply.
SeqWindow Window(int shape, int bone, float size, float size2 = 0.0f, float size3 = 0.0f)
{
    SeqWindow w{};
    w.shape = static_cast<std::uint8_t>(shape);
    w.bone = static_cast<std::int16_t>(bone);
    w.size = size;
    w.size2 = size2;
    w.size3 = size3;
    w.damage = 33;
    return w;
}

void ExpectPoint(const V4& p, const V4& want)
{
    EXPECT_NEAR(p.x, want.x, 1e-5f);
    EXPECT_NEAR(p.y, want.y, 1e-5f);
    EXPECT_NEAR(p.z, want.z, 1e-5f);
}

struct HitShapeBuildTest : ::testing::Test {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    // The chain has two bones with the ids 0 and 2. The gap at 1 lets the tests tell a bone id
    // from an index.
    fixtures::WmbImage wmb = fixtures::WriteWmb(model_test::BoneChainModel({0, 2}, 1));
    // The packs are members rather than locals of SetUp, so the bytes whose addresses are handed
    // out there last until the objects are destroyed.
    fixtures::Bytes pack;
    fixtures::Bytes atkPack = fixtures::BuildDat({{"power", "atk", fixtures::BuildAtk(fixtures::SampleAtkObjects()), false}});
    cGameObj* o = nullptr;
    cGameObj* parent = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        AtHitList::Startup();
        DmgWkList::Startup();
        pack = fixtures::BuildDat({{"em0000", "wmb", wmb.bytes, false}, {"em0000", "wtb", bank.bytes, false}});
        o = ObjNew<cGameObj>(&env.heap);
        parent = ObjNew<cGameObj>(&env.heap);
        ASSERT_NE(o, nullptr);
        ASSERT_NE(parent, nullptr);
        o->objId = 0x20000;
        // The pack and the build context have to be in place before Init, which builds the model
        // from them.
        o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        o->buildContext = &ObjManager::BuildContext();
        ASSERT_EQ(o->Init(), 1);
        // The object stands at x 10, so a point that forgot the object's position shows up at
        // once. UpdateMatrices is needed after the move, because the volumes are built from the
        // matrices and not from the position.
        o->Position() = V4(10, 0, 0, 1);
        o->UpdateMatrices();
        ASSERT_EQ(AttackPowerTable::Load(cDatPack(atkPack.data(), static_cast<std::uint32_t>(atkPack.size()))), 1);
    }
    void TearDown() override
    {
        AttackPowerTable::Clear();
        AtHitList::Shutdown();
        DmgWkList::Shutdown();
        // An ASSERT in SetUp can return before the objects are made, and TearDown still runs then,
        // so both pointers may be null.
        if (o != nullptr)
            o->Destroy(true);
        if (parent != nullptr)
            parent->Destroy(true);
    }
};

TEST_F(HitShapeBuildTest, ShapesFromTheWindow)
{
    struct Case {
        const char* name;
        SeqWindow window;
        std::function<void(cGameObj&, cGameObj&)> setup;
        int kind;
        V4 a;
        V4 b;
        float radius;
        V4 half;
    };
    const auto none = [](cGameObj&, cGameObj&) {};
    const auto scaled = [](cGameObj& obj, cGameObj&) {
        obj.Scale() = V4(2, 2, 2, 0);
        obj.UpdateMatrices();
    };
    // The root is at x 10 and the window shifts the sphere by 1 along x, which gives the expected
    // centre at 11.
    SeqWindow offset = Window(0, -1, 0.5f);
    offset.offset[0] = 1.0f;
    // A quarter turn about z takes +y to -x. Bone 2 is at (10, 2, 0) and size2 reaches 1 to either
    // side of it, so point A lies at x 9 and point B at x 11.
    SeqWindow turned = Window(1, 2, 0.25f, 1.0f);
    turned.rotation[2] = 1.5707964f;
    // Radii follow the scale: 0.5 x 2 = 1 on the object's own, and 0.5 x 3 = 1.5 on the attach
    // parent's. Box half extents stay at 1, 2, 3 even with the object scaled by 2.
    const Case cases[] = {
        {"sphere on the root", offset, none, kAtHitSphere, V4(11, 0, 0, 1), V4(0, 0, 0, 0), 0.5f, V4(0, 0, 0, 0)},
        {"capsule of size y 0: both ends on the bone", Window(1, 2, 0.25f), none, kAtHitCapsule, V4(10, 2, 0, 1),
         V4(10, 2, 0, 1), 0.25f, V4(0, 0, 0, 0)},
        {"capsule along the turned y axis", turned, none, kAtHitCapsule, V4(9, 2, 0, 1), V4(11, 2, 0, 1), 0.25f,
         V4(0, 0, 0, 0)},
        {"sphere grows with the scale", Window(3, -1, 0.5f), scaled, kAtHitSphere, V4(10, 0, 0, 1), V4(0, 0, 0, 0),
         1.0f, V4(0, 0, 0, 0)},
        {"capsule grows with the scale", Window(1, -1, 0.5f), scaled, kAtHitCapsule, V4(10, 0, 0, 1),
         V4(10, 0, 0, 1), 1.0f, V4(0, 0, 0, 0)},
        {"box keeps its size", Window(2, -1, 1.0f, 2.0f, 3.0f), scaled, kAtHitBox, V4(10, 0, 0, 1), V4(0, 0, 0, 0),
         0.0f, V4(1, 2, 3, 1)},
        {"the attach parent's scale",
         Window(0, -1, 0.5f),
         [](cGameObj& obj, cGameObj& p) {
             p.Scale() = V4(3, 3, 3, 0);
             obj.attachParent = &p;
         },
         kAtHitSphere, V4(10, 0, 0, 1), V4(0, 0, 0, 0), 1.5f, V4(0, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, so the scale and the parent that the last setup left must be
        // undone first, and the matrices rebuilt from them before the next setup runs.
        o->Scale() = V4(1, 1, 1, 0);
        o->attachParent = nullptr;
        o->UpdateMatrices();
        c.setup(*o, *parent);
        cAtHit h;
        ASSERT_TRUE(BuildHitShape(*o, &h, c.window, 4, 12, 1.0f, 0.5f, -1, 0));
        EXPECT_EQ(h.kind, c.kind);
        EXPECT_EQ(h.targetFilter, 4);
        // The volume refers to the hit owner inside the object, not to the object itself.
        EXPECT_EQ(h.owner, &o->hitOwner);
        EXPECT_EQ(h.hasDirection, 0);
        EXPECT_EQ(h.bones[0], nullptr) << "built in world space";
        ExpectPoint(h.pointA, c.a);
        if (c.kind == kAtHitCapsule)
            ExpectPoint(h.pointB, c.b);
        if (c.kind == kAtHitBox) {
            EXPECT_EQ(h.halfExtents, c.half);
            EXPECT_FLOAT_EQ(h.boxMatrix._41, 10.0f);
        } else {
            // The radius is compared for spheres and capsules; the 0 in the box row of the table
            // is just a filler.
            EXPECT_FLOAT_EQ(h.radius, c.radius);
        }
        // The list is emptied while h still exists, so no entry for it can outlast the case.
        AtHitList::Clear();
    }
}

TEST_F(HitShapeBuildTest, MissingBoneBuildsNothing)
{
    cAtHit h;
    // The model has no bone 5. The build must return false before it touches the volume or the
    // list, so h stays inactive and the count stays 0.
    EXPECT_FALSE(BuildHitShape(*o, &h, Window(0, 5, 1.0f), 0, 1, 1.0f, 0.0f, -1, 0));
    EXPECT_EQ(h.active, 0);
    EXPECT_EQ(AtHitList::Count(), 0);
}

TEST_F(HitShapeBuildTest, DirectionPowerAndLockable)
{
    // The object turned a quarter about y: +x of its frame is world -z.
    o->Angles() = V4(0, 1.5707964f, 0, 1);
    // The turn reaches the volume through the matrices, so they have to be rebuilt after the
    // angles change.
    o->UpdateMatrices();
    SeqWindow w = Window(0, -1, 0.5f);
    // Code 3 is +x in the object's frame, as the table at the end of this test shows, and the
    // quarter turn makes it world -z.
    w.direction = 3;
    cAtHit h;
    ASSERT_TRUE(BuildHitShape(*o, &h, w, 0, 7, 1.5f, 2.5f, -1, 0));
    EXPECT_EQ(h.hasDirection, 1);
    ExpectPoint(h.direction, V4(0, 0, -1, 0));
    EXPECT_EQ(h.attackType, 7);
    EXPECT_EQ(h.power, 49) << "33 x 1.5, truncated";
    EXPECT_FLOAT_EQ(h.attackValue, 2.5f);
    EXPECT_EQ(h.lockableAttacker, 0);

    // With a table id the power comes from the loaded attack table, by id and row: row 17 gives
    // 375 for 0x20000 but 150 for 0x20030. With -1 the window's own damage counts again, 33 x 1.5
    // = 49.5, cut to 49.
    const struct {
        int table;
        int row;
        int power;
    } powers[] = {{0x20000, 17, 375}, {0x20000, 5, 150}, {0x20030, 17, 150}, {-1, 17, 49}};
    // The flags are atomic, and fetch_or adds this bit without disturbing the others. The build
    // above, made without it, left lockableAttacker at 0.
    o->flags.fetch_or(cObj::kFlagAlwaysLockable);
    for (const auto& p : powers) {
        SCOPED_TRACE(p.row);
        // The same volume is built again in each round, so the build has to overwrite what the
        // previous one stored.
        ASSERT_TRUE(BuildHitShape(*o, &h, w, 0, 7, 1.5f, 0.0f, p.table, p.row));
        EXPECT_EQ(h.power, p.power);
        EXPECT_EQ(h.lockableAttacker, 1);
    }
    // Codes 7 and 8 are diagonals that are not normalised, with a length of about 1.414. Code 9
    // gives the same direction as code 1.
    const struct {
        int code;
        V4 dir;
    } codes[] = {{1, V4(0, 0, 1, 0)},  {2, V4(0, 0, -1, 0)}, {3, V4(1, 0, 0, 0)},  {4, V4(-1, 0, 0, 0)},
                 {5, V4(0, 1, 0, 0)},  {6, V4(0, -1, 0, 0)}, {7, V4(0, 1, 1, 0)},  {8, V4(0, -1, 1, 0)},
                 {9, V4(0, 0, 1, 0)}};
    for (const auto& c : codes) {
        const D3DXVECTOR3 d = HitShapeDirection(c.code);
        EXPECT_EQ(V4(d.x, d.y, d.z, 0), c.dir) << c.code;
    }
}

// What the object's volumes read of it through its hit owner: bones, scale,
// flags, the carry of its move record, its attach parent; and a push moves
// its position and world matrices.
TEST_F(HitShapeBuildTest, TheObjectAsVolumeOwner)
{
    cGameObjHitOwner& owner = o->hitOwner;
    EXPECT_EQ(owner.GetObject(), o);
    EXPECT_TRUE(owner.HasBone(2));
    EXPECT_FALSE(owner.HasBone(1));
    ASSERT_NE(owner.GetBoneMatrix(2), nullptr);
    EXPECT_FLOAT_EQ(owner.GetBoneMatrix(2)->_41, 10.0f);
    // The matrices are not rebuilt after this, so bone 2 keeps its height of 2 in the checks
    // below, while GetHitScale reads the new value straight away.
    o->Scale() = V4(1, 3, 1, 0);
    EXPECT_FLOAT_EQ(owner.GetHitScale(), 3.0f);
    EXPECT_EQ(owner.GetOwnerFlags(), o->flags.load());
    EXPECT_EQ(owner.GetAttachParent(), nullptr);
    o->attachParent = parent;
    EXPECT_EQ(owner.GetAttachParent(), &parent->hitOwner);
    o->attachParent = nullptr;

    // A damage sphere on bone 2 carried one unit along z: last frame's point
    // moves with the carry, this frame's follows the bone.
    cDmgWk d;
    d.SetSphere(0, &owner, 2, V4(0, 0, 0, 1), 0.5f);
    // This first update gives the sphere a point at (10, 2, 0) to carry. Without it the next
    // update would have no earlier position to move.
    d.UpdateWorld();
    D3DXMATRIX carry;
    D3DXMatrixTranslation(&carry, 0, 0, 1);
    // The carry takes last frame's (10, 2, 0) to (10, 2, 1). The sphere's current point stays on
    // the bone, which is why the update after ClearCarry starts from z 0 again and does not keep
    // the 1.
    o->move.SetFrames(carry, carry, carry);
    d.UpdateWorld();
    EXPECT_FLOAT_EQ(d.carriedA.x, 10.0f);
    EXPECT_FLOAT_EQ(d.carriedA.y, 2.0f);
    EXPECT_FLOAT_EQ(d.carriedA.z, 1.0f);
    o->move.ClearCarry();
    d.UpdateWorld();
    EXPECT_FLOAT_EQ(d.carriedA.z, 0.0f) << "no carry: the identity";

    // The push is added to the position, 10 + 0.5 = 10.5 and 0 - 0.25 = -0.25. The bone matrix has
    // moved as well by the time the call returns, with no UpdateMatrices from the caller.
    owner.ApplyPush(V4(0.5f, 0, -0.25f, 0));
    EXPECT_FLOAT_EQ(o->Position().x, 10.5f);
    EXPECT_FLOAT_EQ(o->Position().z, -0.25f);
    EXPECT_FLOAT_EQ(owner.GetBoneMatrix(2)->_41, 10.5f);
    EXPECT_FLOAT_EQ(owner.GetBoneMatrix(2)->_43, -0.25f);
    // The sphere is a local, so it is taken off the list before it goes out of scope.
    DmgWkList::Remove(&d);
}

} // namespace

namespace {

// The frame of a window whose angles are zeros (of either sign) against the
// general path, bit for bit, on bones holding negative zeros, tiny and huge
// entries and non-finite ones.
TEST(HitShapeFrameTest, ZeroAnglesGiveTheGeneralPathsBits)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const D3DXMATRIX bones[] = {
        D3DXMATRIX(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1),
        D3DXMATRIX(-0.0f, 0.6f, -0.8f, 0, 0.0f, -0.0f, 0.0f, -0.0f, -0.0f, -0.8f, -0.6f, 0, 3.5f, -0.0f, 2, 1),
        D3DXMATRIX(-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f,
                   -0.0f, -0.0f, -0.0f),
        D3DXMATRIX(tiny, -tiny, 3e38f, -3e38f, 1e-30f, 7, -2, 0, 0, 0, -0.0f, 1, 1e30f, -1e30f, 5, 1),
        D3DXMATRIX(inf, 0, -0.0f, 1, nan, 1, 0, 0, 0, -inf, 1, 0, 4, 5, 6, 1),
    };
    // Each of the three low bits picks the sign of one angle's zero, so 0 to 7 covers the eight
    // combinations.
    for (int signs = 0; signs < 8; ++signs) {
        SeqWindow w{};
        w.rotation[0] = (signs & 1) != 0 ? -0.0f : 0.0f;
        w.rotation[1] = (signs & 2) != 0 ? -0.0f : 0.0f;
        w.rotation[2] = (signs & 4) != 0 ? -0.0f : 0.0f;
        // Multiplying by an identity is not neutral to the bits: -0.0 x 1 + 0.0 x 0 is +0.0, and 0
        // x infinity is NaN, which spreads down a column. A plain copy of the bone would therefore
        // differ from the general path on some of these matrices.
        for (const D3DXMATRIX& bone : bones) {
            D3DXMATRIX rotation, general;
            MatrixRotationEuler(&rotation, D3DXVECTOR3(w.rotation[0], w.rotation[1], w.rotation[2]), EULER_ZYX);
            D3DXMatrixMultiply(&general, &rotation, &bone);
            const D3DXMATRIX fast = HitShapeFrame(w, bone);
            // Comparing floats would take -0.0 for +0.0 and find NaN unequal to itself, so the raw
            // bytes are compared instead.
            EXPECT_EQ(std::memcmp(&fast, &general, sizeof fast), 0) << "signs " << signs;
        }
    }
    // A turned window still takes its rotation.
    SeqWindow turned{};
    // A single nonzero angle has to leave the zero-angle path. On the identity bone the result is
    // the rotation itself, so _11 is cos 0.5, about 0.878.
    turned.rotation[2] = 0.5f;
    const D3DXMATRIX& identity = bones[0];
    const D3DXMATRIX m = HitShapeFrame(turned, identity);
    EXPECT_NEAR(m._11, std::cos(0.5f), 1e-6f);
    EXPECT_NE(m._12, 0.0f);
}

} // namespace
