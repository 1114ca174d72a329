// The weapons of codes 7, 15 and 8: wp0004's motion table with its shared
// rows, the combined piece's own motion that never returns, the shots by
// piece, and wp0005 keeping its code until a motion end with autoReturn.

#include "FullBodyWorld.h"

#include "esp/EspBankTable.h"
#include "weapon/WeaponBank.h"
#include "weapon/wp0004.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using fullbody_world::Frame;
using fullbody_world::Playing;
using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// SetUp loads the weapons' own packs first and then the motion sets, so a piece made in a test
// finds its model and its motions. TearDown destroys what the test made, so no weapon lives on
// into the next test.
struct Wp0004Test : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0004", "wp0045", "wp0005"})
            ASSERT_TRUE(w.AddPack(fullbody_world::IdPack(id, 25, 6), std::string(id) + ".dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0004", {"004", "001"}, 3, {"000"}, "wp00a4"), "wp00a4.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0004", {"002", "103", "104", "105"}, 3), "wp00ae.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0004", {"12b", "137"}, 3, {}, "wp0045"), "wp00af.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0005", {"001"}, 3), "wp00a5.dat"));
    }
    void TearDown() override { w.DestroyMade(); }
    cPlayerWeapon* Piece(std::uint32_t id, int piece) { return w.Piece(id, piece, 0); }
};

// Checks the code-to-file table row by row, then a code that starts no motion of its own.
TEST_F(Wp0004Test, TheCodesPlayTheirFilesAndSharedRowsOneFile)
{
    auto* weapon = dynamic_cast<wp0004*>(Piece(Wp(0x04), 0));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gunKind, 6);
    const std::pair<int, const char*> cases[] = {
        {11, "wp00ae.dat\\wp0004_104.mot"}, {12, "wp00ae.dat\\wp0004_104.mot"}, {21, "wp00ae.dat\\wp0004_104.mot"},
        {22, "wp00ae.dat\\wp0004_104.mot"}, {10, "wp00ae.dat\\wp0004_103.mot"}, {56, "wp00ae.dat\\wp0004_103.mot"},
        {28, "wp00ae.dat\\wp0004_105.mot"}, {3, "wp00ae.dat\\wp0004_002.mot"},  {57, "wp00af.dat\\wp0004_12b.mot"},
        {69, "wp00af.dat\\wp0004_137.mot"}, {1, "wp00a4.dat\\wp0004_004.mot"},  {2, "wp00a4.dat\\wp0004_001.mot"},
    };
    for (auto [code, file] : cases) {
        // Code 0 goes between the cases because neighbouring rows share a file: 11, 12, 21 and 22
        // all expect wp0004_104, so 12 should not pass on what 11 left playing.
        weapon->SetMotion(0);
        weapon->SetMotion(code);
        EXPECT_TRUE(Playing(*weapon, file)) << code;
    }
    // Code 70 is stored but changes no motion. The expected file is the one left by the last case
    // above, code 2, so that case has to stay last.
    weapon->SetMotion(70);
    EXPECT_TRUE(Playing(*weapon, "wp00a4.dat\\wp0004_001.mot"));
    EXPECT_EQ(weapon->motionCode, 70);
}

TEST_F(Wp0004Test, TheCombinedPieceStartsItsMotionAndNeverReturns)
{
    auto* hands = dynamic_cast<wp0004*>(Piece(Wp(0x04), wp0004::kCombinedPiece));
    auto* feet = dynamic_cast<wp0004*>(Piece(Wp(0x45), wp0004::kCombinedPiece));
    ASSERT_TRUE(hands != nullptr && feet != nullptr);
    // The test has sent no code yet: creation alone puts the hands on code 1 and the feet on code
    // 2.
    EXPECT_EQ(hands->motionCode, 1);
    EXPECT_EQ(feet->motionCode, 2);
    EXPECT_EQ(hands->HasBoneLink(1), 0);
    EXPECT_EQ(hands->GetBone(5)->flags & cPlayerWeapon::kLockedBone, 0u);
    EXPECT_NE(hands->GetBone(13)->flags & cPlayerWeapon::kLockedBone, 0u);
    EXPECT_NE(feet->GetBone(12)->flags & cPlayerWeapon::kLockedBone, 0u);
    // Ten frames are more than the six after which code 10 is back at 0 further down, so a return
    // would have shown by now.
    for (int f = 0; f < 10; ++f) {
        Frame(*hands);
        Frame(*feet);
    }
    EXPECT_EQ(hands->motionCode, 1);
    EXPECT_EQ(feet->motionCode, 2);
    // A coded motion does return.
    hands->SetMotion(10);
    for (int f = 0; f < 6; ++f)
        Frame(*hands);
    EXPECT_EQ(hands->motionCode, 0);
}

// Fires one piece at a time and compares the live effects per owner before and after the shot.
TEST_F(Wp0004Test, TheShotsLeaveByPiece)
{
    ASSERT_EQ(RegisterFileBank(wp0004::kHandOwner, "wp0004", "wp00ae.dat\\wp0004.eff"), 1);
    ASSERT_EQ(RegisterFileBank(wp0004::kFootOwner, "wp0045", "wp00af.dat\\wp0045.eff"), 1);
    struct Case {
        std::uint32_t id;
        int piece;
        std::uint32_t owner;
        std::vector<int> effects;
    };
    const Case cases[] = {
        {Wp(0x04), 1, wp0004::kHandOwner, {1}},
        {Wp(0x45), 3, wp0004::kFootOwner, {3}},
        {Wp(0x04), 4, wp0004::kHandOwner, {0, 1}},
    };
    for (const Case& c : cases) {
        cPlayerWeapon* weapon = Piece(c.id, c.piece);
        ASSERT_NE(weapon, nullptr);
        // Counting the difference keeps effects that are still alive from an earlier case out of
        // the result. For piece 4, effects 0 and 1 must each grow by one while 2 and 3 stay as
        // they were.
        int before[4];
        for (int e = 0; e < 4; ++e)
            before[e] = CountLive(c.owner, e);
        weapon->Fire(0);
        for (int e = 0; e < 4; ++e) {
            const bool expected = std::find(c.effects.begin(), c.effects.end(), e) != c.effects.end();
            EXPECT_EQ(CountLive(c.owner, e) - before[e], expected ? 1 : 0) << c.piece << " " << e;
        }
        w.DestroyMade();
    }
    // TearDown destroys objects but does not touch the two banks registered at the top, so the
    // test releases them itself.
    EspManager::ReleaseBank(wp0004::kHandOwner, 0);
    EspManager::ReleaseBank(wp0004::kFootOwner, 0);
}

TEST_F(Wp0004Test, Wp0005KeepsItsCodeUntilAMotionEndWithAutoReturn)
{
    auto* weapon = dynamic_cast<wp0005*>(Piece(Wp(0x05), 0));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gunKind, 7);
    EXPECT_EQ(weapon->GetLinkedParentBone(9), 26);
    // Its motions are the player's: the foot weapon only keeps the code.
    weapon->SetMotion(5);
    // No valid motion after SetMotion means nothing can end, which is why code 5 survives the five
    // frames that follow.
    EXPECT_FALSE(weapon->motion.GetMotion().IsValid());
    for (int f = 0; f < 5; ++f)
        Frame(*weapon);
    EXPECT_EQ(weapon->motionCode, 5);
    // Since the code starts no motion, the test plays one on the weapon directly to get a motion
    // end.
    ASSERT_EQ(cPlayerWeapon::PlayPackMotionOn(*weapon, "wp00a5.dat\\wp0005_001.mot", nullptr, 0.0f, 1.0f), 1);
    for (int f = 0; f < 6; ++f) {
        // Cleared ahead of each frame, the code stays 5 past the motion's end. The second run
        // leaves the word alone and finishes at 0, so autoReturn comes back set without the test's
        // help.
        weapon->autoReturn = 0;
        Frame(*weapon);
    }
    EXPECT_EQ(weapon->motionCode, 5);
    weapon->SetMotion(5);
    ASSERT_EQ(cPlayerWeapon::PlayPackMotionOn(*weapon, "wp00a5.dat\\wp0005_001.mot", nullptr, 0.0f, 1.0f), 1);
    for (int f = 0; f < 6; ++f)
        Frame(*weapon);
    EXPECT_EQ(weapon->motionCode, 0);
    // Its meshes scroll while it is out.
    EXPECT_GT(weapon->uvOffset[1], 0.0f);
}

} // namespace
