// A holder's linked throwing pair on the demo's packs: made on bone 12 with
// its second piece, thrown along the holder's facing after the wait, kept
// flying by the holder and back on the bone; released with the holder.

#include "demodata/DemoWeaponFamilies.h"
#include "enemy/cLinkedPairHolder.h"
#include "obj/catalogue/cEnemyWeapon.h"
#include "weapon/EnemyWeaponWorld.h"
#include "weapon/wp0126.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Members are destroyed in reverse order, so `w`, declared first, outlives the pair and the
// tables.
struct LinkedPairHolderTest : ::testing::Test {
    weapon_world::cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;
    cLinkedPairHolder pair;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(demodata::PairPiecePack(false), "wp0126.dat"));
        ASSERT_TRUE(w.AddPack(demodata::PairPiecePack(true), "wp0127.dat"));
        ASSERT_TRUE(w.AddPack(demodata::PairHolderPack(), "wp0162.dat"));
        ASSERT_TRUE(w.AddPack(demodata::PairFamilyPack(), "em004f.dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
        // The player is a global that an earlier test may have left set.
        gPlayer = nullptr;
    }
    void TearDown() override
    {
        // The pair is released while its holder and the pack tables still exist.
        pair.Release();
        tables.reset();
    }
    // One frame: the holder first, then its pieces.
    void Frame()
    {
        // The holder's step can make the piece, so Piece is asked for only afterwards; a pair made
        // this frame is stepped in the same frame. The second piece follows the first, which it is
        // attached to.
        pair.Step(*w.holder);
        if (wp0126* p = pair.Piece()) {
            weapon_world::cWeaponWorld::Step(*p);
            if (cGameObj* second = p->Partner())
                weapon_world::cWeaponWorld::Step(*second);
        }
    }
};

TEST_F(LinkedPairHolderTest, ThePairIsMadeHeldOnBone12WithItsSecondPiece)
{
    Frame();
    EXPECT_EQ(pair.Piece(), nullptr) << "nothing before the packs are asked for";
    pair.Request();
    Frame();
    wp0126* p = pair.Piece();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetAttachParent(), w.holder);
    EXPECT_EQ(p->attachBone, cLinkedPairHolder::kBone);
    EXPECT_EQ(p->action, cEnemyWeapon::kHeldByEnemy);
    cGameObj* second = p->Partner();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->objId, cLinkedPairHolder::kSecondPiece);
    EXPECT_EQ(second->GetAttachParent(), p);
    EXPECT_EQ(second->action, cEnemyWeapon::kHeldByEnemy);
}

TEST_F(LinkedPairHolderTest, ThePairFliesAlongTheFacingAfterTheWaitAndComesBackToTheBone)
{
    pair.Request();
    Frame();
    wp0126* p = pair.Piece();
    ASSERT_NE(p, nullptr);
    // The frame that made the pair is not counted here, and the tolerance of one frame below
    // allows for where the count starts. The cap of 200 ends the loop if no throw comes, and the
    // assertion after it then fails.
    int frames = 0;
    while (pair.inFlight == 0 && frames < 200) {
        Frame();
        ++frames;
    }
    ASSERT_EQ(pair.inFlight, 1);
    EXPECT_NEAR(static_cast<float>(frames), cLinkedPairHolder::kWaitFrames, 1.0f);
    EXPECT_EQ(p->throwA, 1);
    // A copy, not a reference, since the position changes as the piece flies.
    const D3DXVECTOR4 from = p->Position();
    // Kept alive by the holder: the whole flight, not one frame.
    for (int f = 0; f < 30; ++f)
        Frame();
    EXPECT_EQ(p->returning, 0);
    const D3DXMATRIX& r = w.holder->RotationMatrix();
    // The third row of the rotation matrix is the holder's forward axis, so this is the distance
    // flown along its facing, with height left out. For an unturned holder the row is (0, 0, 1),
    // and a move of 6 in z gives 6.
    const float along = (p->Position().x - from.x) * r._31 + (p->Position().z - from.z) * r._33;
    EXPECT_GT(along, 5.0f) << "out along the holder's facing";
    // The cap only keeps a pair that never returns from hanging the test; the inFlight check below
    // reports that case.
    for (int f = 0; f < 300 && pair.inFlight != 0; ++f)
        Frame();
    EXPECT_EQ(pair.inFlight, 0);
    EXPECT_EQ(pair.throws, 1);
    EXPECT_EQ(p->GetAttachParent(), w.holder);
    EXPECT_EQ(p->attachBone, cLinkedPairHolder::kBone);
    ASSERT_NE(p->Partner(), nullptr);
    EXPECT_EQ(p->Partner()->GetAttachParent(), p) << "the second piece flew with it";
}

TEST_F(LinkedPairHolderTest, ReleaseRetiresThePair)
{
    pair.Request();
    Frame();
    wp0126* p = pair.Piece();
    ASSERT_NE(p, nullptr);
    // Both pointers are needed after Release, when Piece gives null and the partner can no longer
    // be reached through it.
    cGameObj* second = p->Partner();
    ASSERT_NE(second, nullptr);
    pair.Release();
    EXPECT_TRUE(p->IsRetired());
    EXPECT_TRUE(second->IsRetired()) << "its release takes the second piece";
    EXPECT_EQ(pair.Piece(), nullptr);
    Frame();
    EXPECT_EQ(pair.Piece(), nullptr) << "not made again once released";
}

} // namespace
