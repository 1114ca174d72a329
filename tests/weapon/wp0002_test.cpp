// The full-body weapons of codes 6 and 14: the motion table with its shared
// rows, the follow-ups of ended motions, the links and locks by piece, the
// effect restarted by a changed effect state and the worn prop's look from
// the holding set's variant words.

#include "FullBodyWorld.h"

#include "esp/EspBankTable.h"
#include "hw/app/GameFlags.h"
#include "weapon/WeaponBank.h"
#include "model/cModelMesh.h"
#include "obj/Player.h"
#include "state/GameProgress.h"
#include "weapon/WeaponPlayerHooks.h"
#include "weapon/cWeaponProp.h"
#include "weapon/wp0002.h"

#include <gtest/gtest.h>

namespace {

using fullbody_world::Frame;
using fullbody_world::Playing;
using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// Lives at namespace scope so that the hook lambda in the prop test can read it without a capture.
int gHeldSet = 0;

// Builds the id packs and the three set packs the motion table draws from, and afterwards puts
// back the global state the tests touch. The packs must be in place before a piece is made or a
// motion set.
struct Wp0002Test : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0002", "wp0036", "wp0041"})
            ASSERT_TRUE(w.AddPack(fullbody_world::IdPack(id, 63, 12), std::string(id) + ".dat"));
        // Besides motions 000 and 004, this pack carries the model, textures and effects of
        // wp000f, the prop that pieces 0 and 2 wear.
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0002", {"005"}, 3, {"000", "004"}, "wp00a2",
                                                      {{"wp000f.wmb", "wmb", fullbody_world::LayoutModel(20, 4)},
                                                       {"wp000f.wtb", "wtb", demodata::TextureImage()},
                                                       {"wp000f.eff", "eff", weapon_world::TestBank()}}),
                              "wp00a2.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0002", {"100", "10b", "110", "11b", "150", "151", "152"}, 3),
                              "wp00ac.dat"));
        ASSERT_TRUE(w.AddPack(fullbody_world::SetPack("wp0002", {"160", "165"}, 3, {}, "wp0041"), "wp00ad.dat"));
    }
    // The made objects go first, while the player and the hooks they may use are still set. The
    // rest is global and would otherwise reach the next test; gPlayer in particular would point at
    // the holder of a world that is gone.
    void TearDown() override
    {
        w.DestroyMade();
        gPlayer = nullptr;
        SetWeaponPlayerHooks({});
        gGameProgress.weaponSets.Reset();
    }
    // The expectation only reports a wrong type and null is still returned, so callers assert
    // before they use the piece.
    wp0002* Piece(std::uint32_t id, int piece)
    {
        auto* weapon = dynamic_cast<wp0002*>(w.Piece(id, piece, 0));
        EXPECT_NE(weapon, nullptr);
        return weapon;
    }
};

TEST_F(Wp0002Test, TheCodesPlayTheirFilesAndTheSharedRowsOneFile)
{
    struct Case {
        int piece, code;
        const char* file;
    };
    // The piece matters as well as the code: code 0 plays 000 on piece 0 but 004 on pieces 1 and
    // 2. Codes 1 and 13 share file 100. The file numbers count in hex: code 24 is 11 past 13, so
    // 100 becomes 10b, and code 36 is 11 past 25, so 110 becomes 11b.
    const Case cases[] = {
        {0, 0, "wp00a2.dat\\wp0002_000.mot"}, {1, 0, "wp00a2.dat\\wp0002_004.mot"},
        {2, 0, "wp00a2.dat\\wp0002_004.mot"}, {0, 1, "wp00ac.dat\\wp0002_100.mot"},
        {0, 13, "wp00ac.dat\\wp0002_100.mot"}, {0, 24, "wp00ac.dat\\wp0002_10b.mot"},
        {0, 25, "wp00ac.dat\\wp0002_110.mot"}, {0, 36, "wp00ac.dat\\wp0002_11b.mot"},
        {1, 46, "wp00a2.dat\\wp0002_004.mot"}, {0, 51, "wp00ad.dat\\wp0002_160.mot"},
        {0, 59, "wp00ad.dat\\wp0002_165.mot"},
    };
    for (const Case& c : cases) {
        // A new piece for each case, so that a motion left from the case before cannot pass for
        // the expected one.
        wp0002* weapon = Piece(Wp(0x02), c.piece);
        ASSERT_NE(weapon, nullptr);
        weapon->SetMotion(c.code);
        EXPECT_TRUE(Playing(*weapon, c.file)) << c.piece << " " << c.code;
        EXPECT_EQ(weapon->motionCode, c.code);
    }
    // Codes past the table keep the motion that runs.
    wp0002* weapon = Piece(Wp(0x02), 0);
    // Code 1 gives a known running motion. Code 60 then leaves the file alone but is still stored
    // in motionCode, so motionCode alone does not tell what plays.
    weapon->SetMotion(1);
    weapon->SetMotion(60);
    EXPECT_TRUE(Playing(*weapon, "wp00ac.dat\\wp0002_100.mot"));
    EXPECT_EQ(weapon->motionCode, 60);
}

TEST_F(Wp0002Test, Motion50EndsInto47And47Into0)
{
    wp0002* weapon = Piece(Wp(0x02), 0);
    ASSERT_NE(weapon, nullptr);
    weapon->SetMotion(50);
    std::vector<int> codes;
    // A code is noted only when it changes, so twelve frames shrink to the order of the codes.
    // Code 0 has no follow-up and ends the list.
    for (int f = 0; f < 12; ++f) {
        Frame(*weapon);
        if (codes.empty() || codes.back() != weapon->motionCode)
            codes.push_back(weapon->motionCode);
    }
    EXPECT_EQ(codes, (std::vector<int>{50, 47, 0}));
    EXPECT_TRUE(Playing(*weapon, "wp00a2.dat\\wp0002_000.mot"));
    // Held by the holder (autoReturn cleared every frame), 50 stays.
    weapon->SetMotion(50);
    for (int f = 0; f < 8; ++f) {
        weapon->autoReturn = 0;
        Frame(*weapon);
    }
    EXPECT_EQ(weapon->motionCode, 50);
}

TEST_F(Wp0002Test, LinksAndLocksFollowThePiece)
{
    wp0002* hand = Piece(Wp(0x02), 1);
    ASSERT_NE(hand, nullptr);
    // The argument is the weapon's own bone and the result the holder's: bone 17 hangs from 16,
    // bone 18 from 18.
    EXPECT_EQ(hand->GetLinkedParentBone(17), 16);
    EXPECT_EQ(hand->GetLinkedParentBone(18), 18);
    // The hand piece keeps bone 20 free and locks bones at both ends of the skeleton, 1 and 62.
    EXPECT_NE(hand->GetBone(1)->flags & cPlayerWeapon::kLockedBone, 0u);
    EXPECT_NE(hand->GetBone(62)->flags & cPlayerWeapon::kLockedBone, 0u);
    EXPECT_EQ(hand->GetBone(20)->flags & cPlayerWeapon::kLockedBone, 0u);
    wp0002* foot = Piece(Wp(0x41), 2);
    ASSERT_NE(foot, nullptr);
    // Piece 2 keeps bone 40 free but locks 48, so the two foot pieces do not share one free range.
    EXPECT_EQ(foot->GetLinkedParentBone(33), 21);
    EXPECT_EQ(foot->GetBone(40)->flags & cPlayerWeapon::kLockedBone, 0u);
    EXPECT_NE(foot->GetBone(48)->flags & cPlayerWeapon::kLockedBone, 0u);
    // A hand id on a foot piece: neither links nor locks.
    wp0002* odd = Piece(Wp(0x36), 3);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->HasBoneLink(48), 0);
    for (int b = 1; b <= 62; ++b)
        EXPECT_EQ(odd->GetBone(b)->flags & cPlayerWeapon::kLockedBone, 0u) << b;
    // The follow copies the holder's hand bone onto the linked bone.
    Frame(*hand);
    // The matrices are compared exactly, since the follow is a copy and not a blend.
    EXPECT_EQ(hand->GetBone(18)->world, w.holder->GetBone(18)->world);
}

TEST_F(Wp0002Test, TheFootPiecesTakeTheHoldersFootTurnsOutsideTheNeutralCodes)
{
    // Different values on the two feet, so that a piece reading the wrong one is caught: bone 22
    // feeds piece 2 and bone 26 feeds piece 3.
    w.holder->GetBone(22)->rotation.x = 0.7f;
    w.holder->GetBone(26)->rotation.x = -0.4f;
    wp0002* first = Piece(Wp(0x41), 2);
    wp0002* second = Piece(Wp(0x41), 3);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    // The neutral codes 0 and 47 come before 1. Their expected zeros are then those of bones never
    // turned, and do not depend on a copied angle being reset.
    for (int code : {0, 47, 1}) {
        for (wp0002* p : {first, second}) {
            p->SetMotion(code);
            // Keeps the code under test in place; with autoReturn on, 47 may move on to 0.
            p->autoReturn = 0;
            Frame(*p);
        }
        const bool copied = code == 1;
        // One holder turn goes to three bones of the piece: 0.7 to 37, 41 and 45, and -0.4 to 52,
        // 56 and 60 of the other foot.
        for (int b : {37, 41, 45})
            EXPECT_EQ(first->GetBone(b)->rotation.x, copied ? 0.7f : 0.0f) << code << " " << b;
        for (int b : {52, 56, 60})
            EXPECT_EQ(second->GetBone(b)->rotation.x, copied ? -0.4f : 0.0f) << code << " " << b;
    }
}

TEST_F(Wp0002Test, AChangedEffectStateRestartsTheEffectInTheSameFrame)
{
    // The set pack's object registers the bank in the game.
    ASSERT_EQ(RegisterFileBank(wp0002::kHandOwner, "wp0002", "wp00ac.dat\\wp0002.eff"), 1);
    wp0002* weapon = Piece(Wp(0x02), 1);
    ASSERT_NE(weapon, nullptr);
    Frame(*weapon);
    // Effect state 0 runs effect 1 and shows mesh 8; state 1 runs effect 5 and shows mesh 7 in its
    // place.
    EXPECT_EQ(CountLive(wp0002::kHandOwner, 1), 1);
    const auto shown = [&](int m) { return (weapon->GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0; };
    EXPECT_TRUE(shown(8));
    EXPECT_FALSE(shown(7));
    weapon->effectState = 1;
    // PreUpdate is called alone to show that one call both ends the old effect and starts the new
    // one, with no frame in between that has neither or both.
    weapon->PreUpdate();
    EXPECT_EQ(CountLive(wp0002::kHandOwner, 1), 0);
    EXPECT_EQ(CountLive(wp0002::kHandOwner, 5), 1);
    EXPECT_TRUE(shown(7));
    EXPECT_FALSE(shown(8));
    EXPECT_TRUE(shown(6));
    // Inactive: the effect goes.
    weapon->Deactivate();
    weapon->PreUpdate();
    EXPECT_EQ(CountLive(wp0002::kHandOwner, 5), 0);
    EXPECT_EQ(weapon->effectFlag, 0u);
    // The weapon goes before the bank its effects come from. The bank is registered outside the
    // fixture's world, so the test has to release it.
    w.DestroyMade();
    EspManager::ReleaseBank(wp0002::kHandOwner, 0);
}

TEST_F(Wp0002Test, TheWornPropTakesItsLookFromTheHoldingSet)
{
    gPlayer = w.holder;
    cWeaponPlayerHooks hooks;
    // Answers with gHeldSet whatever it is asked, so the loop below can change the held set
    // without making new pieces.
    hooks.weaponSet = [](cGameObj*, const cObj*) { return gHeldSet; };
    SetWeaponPlayerHooks(hooks);
    // Only set 1 gets variants. Holding it instead of set 0 raises each look by two: the hand's
    // from 0 to 2, the foot's from 1 to 3.
    gGameProgress.weaponSets.SetVariant(1, 0, 1);
    gGameProgress.weaponSets.SetVariant(1, 1, 1);
    wp0002* hand = Piece(Wp(0x02), 0);
    wp0002* foot = Piece(Wp(0x41), 2);
    wp0002* left = Piece(Wp(0x02), 1);
    ASSERT_TRUE(hand != nullptr && foot != nullptr && left != nullptr);
    // Piece 1 of the same id has no prop, while piece 0 does.
    EXPECT_EQ(left->GetChildProp(), nullptr);
    auto* handProp = dynamic_cast<wp000f*>(hand->GetChildProp());
    auto* footProp = dynamic_cast<wp000f*>(foot->GetChildProp());
    ASSERT_TRUE(handProp != nullptr && footProp != nullptr);
    // The weapon owns the prop as its child, yet the prop is attached to the holder.
    EXPECT_EQ(handProp->GetAttachParent(), w.holder);
    // The same two props are used for both sets, so the look must be taken anew in the frame and
    // not fixed when the prop is made.
    for (int set : {0, 1}) {
        gHeldSet = set;
        Frame(*hand);
        Frame(*foot);
        EXPECT_EQ(handProp->look, set == 1 ? 2u : 0u);
        EXPECT_EQ(footProp->look, set == 1 ? 3u : 1u);
    }
    // Hidden until childVisible and the progress flag or the app bit allow.
    EXPECT_EQ(handProp->IsActive(), 0);
    hand->childVisible = 1;
    GameFlags::SetBits(cPlayerWeapon::kAppWord, cPlayerWeapon::kPropAppBit);
    Frame(*hand);
    EXPECT_EQ(handProp->IsActive(), 1);
    // childVisible is still 1 here, so the prop hides because of the bit alone: the two conditions
    // must hold together.
    GameFlags::ClearBits(cPlayerWeapon::kAppWord, cPlayerWeapon::kPropAppBit);
    Frame(*hand);
    EXPECT_EQ(handProp->IsActive(), 0);
    // The prop goes with its weapon.
    hand->Retire();
    // Checked with no frame after Retire, so the prop has to be retired within that call.
    EXPECT_TRUE(handProp->IsRetired());
}

} // namespace
