// The placed collision pieces in a closed box of +-5: their pack's
// collision is off in every frame but a placing one, a request reaches the
// first et0022 only through its queue, a pack without collision still
// moves the piece, and et0023 is placed only where the stage below is
// clear.

#include "EffectFixture.h"
#include "ShotRoom.h"
#include "../enemy/PlainObjects.h"

#include "demodata/DemoWeapons.h"
#include "effectobj/et0000.h"
#include "effectobj/et0022.h"
#include "hit/cHitScr.h"
#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

namespace et0022_test {

// Steps collision pieces by hand inside a closed room and watches whether their mesh is switched
// on. The fixture registers two packs that differ in the collision file: et0022 has one and et0023
// has none. A frame begins with PreUpdate, which switches the mesh off, and a placement later in
// that frame switches it on until the next PreUpdate. Placement is reached directly through Place,
// through the request queue for et0022, or through PlaceUnder for et0023, which first looks at the
// stage below.
constexpr int kRoom = 0x191;

// Builds a collision container holding one cube of half size h whose faces point inwards. It
// serves for the room at 5, which puts the floor at y -5, and for the piece's own collision at
// 0.5.
fixtures::Bytes Box(float h)
{
    fixtures::ColBlockSpec spec;
    effectobj_test::AddInwardBox(spec, h);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

struct PlacedPieceTest : effectobj_test::cCoreFixture {
    // The packs are registered by name, not loaded through the pack tables.
    enemytest::cPlainObjects packless{std::initializer_list<std::uint32_t>{}, {et0022::kId, et0023::kId}};
    fixtures::Bytes room = Box(5.0f);
    fixtures::Bytes pieceCol = Box(0.5f);
    fixtures::Bytes espBank = demodata::WeaponBank({1});
    // The registered packs' bytes, held here so that they last as long as the test.
    fixtures::Bytes withCol, withoutCol;
    effectobj_test::cShotWorld world;

    void SetUp() override
    {
        effectobj_test::cCoreFixture::SetUp();
        // et0000 is the plain object the tests use as an owner and as a target that must be
        // refused.
        RegisterCore({"et0000"});
        ASSERT_TRUE(world.Start(&env.heap, espBank, {}, room, kRoom));
        withCol = fixtures::BuildDat({{"et0022.wmb", "wmb", wmb.bytes, false},
                                      {"et0022.wtb", "wtb", bank.bytes, false},
                                      {"et0022.col", "col", pieceCol, false}});
        withoutCol = fixtures::BuildDat(
            {{"et0023.wmb", "wmb", wmb.bytes, false}, {"et0023.wtb", "wtb", bank.bytes, false}});
        ASSERT_EQ(FileRegistry::Add(withCol.data(), static_cast<std::uint32_t>(withCol.size()), "et0022.dat"), 1);
        ASSERT_EQ(FileRegistry::Add(withoutCol.data(), static_cast<std::uint32_t>(withoutCol.size()), "et0023.dat"),
                  1);
    }
    void TearDown() override
    {
        // The queue is shared by the tests, so it is emptied before the pieces its requests name
        // are destroyed.
        ObjCommandQueue::Clear();
        world.Stop();
        // The objects go before the heaps their models were bound on.
        ObjManager::Shutdown();
        effectobj_test::cCoreFixture::TearDown();
    }
    // False also for a piece with no mesh, so a false result means switched on only where the mesh
    // is known to exist. The first test asserts the mesh for that reason.
    static bool Off(const cPlacedPiece& p)
    {
        return p.PieceMesh() != nullptr && (p.PieceMesh()->GetFlags() & cPlacedPiece::kOffFlag) != 0;
    }
    static void Frame(cPlacedPiece& p)
    {
        p.PreUpdate();
        p.Update();
        p.PostUpdate();
    }
};

TEST_F(PlacedPieceTest, WithoutARequestBothPiecesStayOffAndAPlacementSwitchesOneOnForItsFrame)
{
    auto* a = Make<et0022>(et0022::kId);
    auto* b = Make<et0022>(et0022::kId);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_NE(a->PieceMesh(), nullptr);
    EXPECT_EQ(a->IsActive(), 0);
    for (int f = 0; f < 3; ++f) {
        Frame(*a);
        Frame(*b);
        EXPECT_TRUE(Off(*a) && Off(*b));
    }
    // Only the first third of a frame is run, because PreUpdate switches the mesh off and a
    // placement made before it would be undone at once.
    a->PreUpdate();
    a->Place(D3DXVECTOR4(1.0f, -4.0f, 2.0f, 1.0f), D3DXVECTOR3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Off(*a)) << "on in the placing frame";
    EXPECT_FLOAT_EQ(a->Position().x, 1.0f);
    EXPECT_FLOAT_EQ(a->Position().z, 2.0f);
    // The third row of the matrix is the forward axis. Facing (1, 0, 0) must therefore give _31 =
    // 1 and _33 = 0.
    EXPECT_NEAR(a->RotationMatrix()._31, 1.0f, 1e-4f) << "its forward axis along the facing";
    EXPECT_NEAR(a->RotationMatrix()._33, 0.0f, 1e-4f);
    a->PreUpdate();
    EXPECT_TRUE(Off(*a)) << "off again the next frame";
}

TEST_F(PlacedPieceTest, ARequestReachesThePieceThroughItsQueueAndIsUsedOnce)
{
    auto* a = Make<et0022>(et0022::kId);
    auto* other = Make<et0000>(et0000::kId);
    ASSERT_TRUE(a != nullptr && other != nullptr);
    // Neither an object of another type nor null may leave anything in the queue.
    et0022::RequestPlace(other, 1.0f);
    et0022::RequestPlace(nullptr, 1.0f);
    EXPECT_EQ(ObjCommandQueue::Pending(), 0) << "only a piece takes the request";
    et0022::RequestPlace(a, 0.75f);
    EXPECT_EQ(a->placeRequest, 0) << "nothing written into the piece from outside";
    Frame(*a);
    // The yaw stays after the request is used up, which proves that the request arrived even
    // though placeRequest reads 0 both before and after the frame.
    EXPECT_FLOAT_EQ(a->requestYaw, 0.75f);
    EXPECT_EQ(a->placeRequest, 0) << "cleared by the Update that used it";
    EXPECT_TRUE(Off(*a)) << "no player: nothing placed";
}

TEST_F(PlacedPieceTest, APackWithoutCollisionStillMovesThePiece)
{
    auto* p = Make<et0023>(et0023::kId);
    auto* owner = Make<et0000>(et0000::kId);
    ASSERT_TRUE(p != nullptr && owner != nullptr);
    EXPECT_EQ(p->PieceMesh(), nullptr);
    // The owner stands 5 above the floor, beyond the 1.5 that PlaceUnder wants clear. Its matrices
    // are refreshed after the move because the expected position is read from the bone's world
    // matrix.
    owner->Position() = D3DXVECTOR4(2.0f, 0.0f, 0.0f, 1.0f);
    owner->UpdateMatrices();
    Frame(*p);
    EXPECT_EQ(p->PlaceUnder(owner, owner), 1);
    const cModelNode* bone = owner->GetBone(0);
    ASSERT_NE(bone, nullptr);
    EXPECT_NEAR(p->Position().x, bone->world._41, 1e-4f);
    // The piece goes 0.8 above bone 0, at the bone's own x.
    EXPECT_NEAR(p->Position().y, bone->world._42 + 0.8f, 1e-4f);
}

TEST_F(PlacedPieceTest, TheUnderPieceIsPlacedOnlyOverClearStageAndWithBothObjects)
{
    auto* p = Make<et0023>(et0023::kId);
    auto* owner = Make<et0000>(et0000::kId);
    ASSERT_TRUE(p != nullptr && owner != nullptr);
    EXPECT_EQ(p->PlaceUnder(nullptr, owner), 0);
    EXPECT_EQ(p->PlaceUnder(owner, nullptr), 0);
    // With the floor at -5, the owner's origin is just 0.4 above it, so the stage is not clear.
    owner->Position() = D3DXVECTOR4(0.0f, -4.6f, 0.0f, 1.0f);
    owner->UpdateMatrices();
    // A copy and not a reference, so the comparison below can notice a move.
    const D3DXVECTOR4 before = p->Position();
    EXPECT_EQ(p->PlaceUnder(owner, owner), 0) << "the floor is within 1.5 below";
    EXPECT_FLOAT_EQ(p->Position().y, before.y) << "left where it was";
}

} // namespace et0022_test
