// The weapon of code 9: its motion table, the four meshes its motions'
// bones fade, the shots by the shown mesh, and the thrown copy.

#include "WeaponWorld.h"

#include "effectobj/et0041.h"
#include "esp/EspBankTable.h"
#include "fixtures/motion/MotWriter.h"
#include "model/cModelMesh.h"
#include "weapon/WeaponBank.h"
#include "weapon/wp0003.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

// A motion holding bone 1's x at `mark` and the local z of the mesh bones
// 28, 30, 29 and 31 (meshes 0-3) at the given values.
fixtures::Bytes Motion(int frames, bool loop, float mark, std::array<float, 4> forms = {})
{
    // The constant mark on bone 1 lets a test tell from one translation which motion is playing.
    // Without forms, all four mesh bones stay at zero.
    fixtures::MotSpec spec;
    spec.flags = loop ? 1 : 0;
    spec.frameCount = static_cast<std::uint16_t>(frames);
    for (int channel = 0; channel < 3; ++channel)
        spec.curves.push_back(fixtures::MotConstCurve(1, channel, channel == 0 ? mark : 0.0f));
    // The curves in bone order: bones 28, 29, 30 and 31 drive meshes 0, 2,
    // 1 and 3.
    const std::pair<int, int> boneMesh[4] = {{28, 0}, {29, 2}, {30, 1}, {31, 3}};
    // The values in forms are indexed by mesh, not by bone, and only the z channel carries them.
    // {0, 1, 0, 0} therefore puts its 1 on bone 30, which drives mesh 1.
    for (auto [bone, mesh] : boneMesh)
        for (int channel = 0; channel < 3; ++channel)
            spec.curves.push_back(fixtures::MotConstCurve(bone, channel, channel == 2 ? forms[mesh] : 0.0f));
    return fixtures::WriteMot(spec);
}

// Gives each test a world with the weapon's model pack and a set pack of four short motions. The
// flight time of the thrown copy is a static setting, shortened here and put back in TearDown so
// that it does not reach other tests.
struct Wp0003Test : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp0003.wmb", "wmb",
                                                   demodata::WeaponPiecesModel(33, {{1}, {2}, {3}, {4}})},
                                                  {"wp0003.wtb", "wtb", demodata::TextureImage()}}),
                              "wp0003.dat"));
        // The marks 0, 0.1, 0.7 and 0.2 all differ. Only the neutral motion loops, and 108 is the
        // one that shows two meshes, 0 in full and 2 by half.
        ASSERT_TRUE(w.AddPack(fixtures::BuildDat({{"wp0003_000.mot", "mot", Motion(30, true, 0.0f, {1, 0, 0, 0})},
                                                  {"wp0003_001.mot", "mot", Motion(20, false, 0.1f)},
                                                  {"wp0003_105.mot", "mot", Motion(20, false, 0.7f, {0, 1, 0, 0})},
                                                  {"wp0003_108.mot", "mot", Motion(20, false, 0.2f, {1, 0, 0.5f, 0})},
                                                  {"wp0003.eff", "eff", weapon_world::TestBank()}}),
                              "wp00a3.dat"));
        et0041::SetFlightFrames(3);
    }
    void TearDown() override { et0041::SetFlightFrames(et0041::kDefaultFlightFrames); }
    // Reports a wrong type but still returns null, so each test asserts on the result before using
    // it.
    wp0003* Weapon()
    {
        auto* weapon = dynamic_cast<wp0003*>(w.Piece(Wp(0x03), 0, 12));
        EXPECT_NE(weapon, nullptr);
        return weapon;
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
    static bool Shown(wp0003& weapon, int mesh)
    {
        return (weapon.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(Wp0003Test, Code37PlaysCode13sMotionAndCodesPastTheTableNone)
{
    wp0003* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->gunKind, 8);
    for (int code : {13, 37}) {
        // Going through code 0 for a frame takes bone 1 back to x = 0. The 0.7 seen for code 37
        // can then not be a remainder of code 13.
        weapon->SetMotion(0);
        Frame(*weapon);
        weapon->SetMotion(code);
        weapon->autoReturn = 0;
        Frame(*weapon);
        EXPECT_FLOAT_EQ(weapon->GetBone(1)->translation.x, 0.7f) << code;
        EXPECT_EQ(weapon->motionCode, code);
    }
    // Code 41 brings no motion of its own, so the one from code 37 keeps the bone at 0.7.
    weapon->SetMotion(41);
    weapon->autoReturn = 0;
    Frame(*weapon);
    EXPECT_FLOAT_EQ(weapon->GetBone(1)->translation.x, 0.7f);
}

TEST_F(Wp0003Test, Code1GoesBackToNeutralWithoutWaitingForItsEnd)
{
    wp0003* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    Frame(*weapon);
    // Motion 001 lasts 20 frames, yet a single frame with autoReturn on is enough to return to 0.
    weapon->SetMotion(1);
    Frame(*weapon);
    EXPECT_EQ(weapon->motionCode, 0);
    weapon->SetMotion(1);
    // Clearing autoReturn before the frame is what holds code 1.
    weapon->autoReturn = 0;
    Frame(*weapon);
    EXPECT_EQ(weapon->motionCode, 1);
}

TEST_F(Wp0003Test, TheLaterOfTwoShownMeshesIsTheOneTheShotsUse)
{
    wp0003* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // The set pack's object registers the shots' bank in the game.
    ASSERT_EQ(RegisterFileBank(wp0003::kShotOwner, "wp0003", "wp00a3.dat\\wp0003.eff"), 1);
    weapon->SetMotion(16); // meshes 0 and 2
    weapon->autoReturn = 0;
    Frame(*weapon);
    EXPECT_TRUE(Shown(*weapon, 0));
    EXPECT_FALSE(Shown(*weapon, 1));
    EXPECT_TRUE(Shown(*weapon, 2));
    // Meshes 0 and 2 are both visible, but shownMesh holds one number and the later mesh wins.
    EXPECT_EQ(weapon->shownMesh, 2u);
    // The tolerance is one step of an 8-bit alpha, as 0.5 * 255 = 127.5 has no exact byte.
    EXPECT_NEAR(weapon->GetMesh(2)->GetAlpha(), 0.5f, 1.0f / 255.0f);
    // With mesh 2 as the shown one, a shot starts none of the effects 0 to 3, even though mesh 0
    // is visible too.
    weapon->Fire(0);
    for (int e : {0, 1, 2, 3})
        EXPECT_EQ(CountLive(wp0003::kShotOwner, e), 0) << e;
    // Mesh 1 alone is shown now, and the same Fire(0) starts effects 2 and 3.
    weapon->SetMotion(13); // mesh 1
    weapon->autoReturn = 0;
    Frame(*weapon);
    EXPECT_EQ(weapon->shownMesh, 1u);
    weapon->Fire(0);
    EXPECT_EQ(CountLive(wp0003::kShotOwner, 2), 1);
    EXPECT_EQ(CountLive(wp0003::kShotOwner, 3), 1);
    EXPECT_EQ(CountLive(wp0003::kShotOwner, 0), 0);
    // The weapon is destroyed before its shots' bank is released, and the release keeps the
    // registration from outliving the test.
    w.DestroyMade();
    EspManager::ReleaseBank(wp0003::kShotOwner, 0);
}

TEST_F(Wp0003Test, AThrowInFlightDoesNothingAndTheReturnShowsForOneFrame)
{
    wp0003* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    // Created is a running count, so only the difference from this value says how many copies the
    // two throws made.
    const int before = et0041::Created();
    weapon->Throw();
    cObj* copy = weapon->thrown.Get();
    ASSERT_NE(AsEt0041(copy), nullptr);
    EXPECT_EQ(weapon->workG, 1u);
    // With a copy in flight the handle must keep the same object and the count must rise by one
    // only.
    weapon->Throw();
    EXPECT_EQ(weapon->thrown.Get(), copy);
    EXPECT_EQ(et0041::Created(), before + 1);
    std::vector<std::uint32_t> returned;
    // The weapon steps first and the copy after it, by hand, since Frame steps one object. The
    // copy flies out in passes 0 to 2 and is back in pass 3, after the weapon's step; so the
    // weapon raises returned in pass 4 and drops it in pass 5.
    for (int f = 0; f < 6; ++f) {
        Frame(*weapon);
        if (weapon->thrown.Get() != nullptr) {
            // The weapon itself is inactive as long as its copy is out.
            EXPECT_EQ(weapon->IsActive(), 0);
            Frame(*weapon->thrown.Get());
        }
        returned.push_back(weapon->returned);
    }
    // Three frames out, the turn for home, and (no player) back at once:
    // the weapon sees it in the frame after.
    EXPECT_EQ(returned, (std::vector<std::uint32_t>{0, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(copy->IsRetired());
    EXPECT_EQ(weapon->workG, 0u);
}

TEST_F(Wp0003Test, CancelThrowDropsTheCopy)
{
    wp0003* weapon = Weapon();
    ASSERT_NE(weapon, nullptr);
    weapon->Throw();
    cObj* copy = weapon->thrown.Get();
    ASSERT_NE(copy, nullptr);
    // Set by hand so that CancelThrow has both words to clear: workG from the throw and returned
    // from here.
    weapon->returned = 1;
    weapon->CancelThrow();
    EXPECT_EQ(weapon->thrown.Get(), nullptr);
    EXPECT_TRUE(copy->IsRetired());
    // Both words are unsigned flags, so one sum of zero checks the two together.
    EXPECT_EQ(weapon->workG + weapon->returned, 0u);
}

} // namespace
