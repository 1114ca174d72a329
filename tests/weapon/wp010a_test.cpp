// The breakable shield wp010a: its parts at the hit-point thresholds, the
// zero-maximum ratio, its motions by type, the destroy timer, and the
// holders' calls on it.

#include "EnemyWeaponWorld.h"

#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/wp010a.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// The shield's own pack: 15 box meshes (the parts are 4, 7, 13 and 14),
// its bank and its three motions.
fixtures::Bytes ShieldPack()
{
    // Fifteen meshes make index 14, the highest part mesh, exist.
    std::vector<demodata::cWeaponMesh> meshes(15);
    for (std::size_t m = 0; m < meshes.size(); ++m)
        meshes[m].bone = static_cast<int>(m % 13);
    std::vector<fixtures::DatMember> members = {{"wp010a.wmb", "wmb", demodata::WeaponPiecesModel(13, meshes)},
                                                {"wp010a.wtb", "wtb", demodata::TextureImage()},
                                                {"wp010a.eff", "eff", weapon_world::TestBank()}};
    for (const char* n : {"000", "001", "01f"})
        members.push_back({std::string("wp010a_") + n + ".mot", "mot", fullbody_world::Motion(8, false)});
    return fixtures::BuildDat(members);
}

struct Wp010aTest : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(ShieldPack(), "wp010a.dat"));
        gPlayer = nullptr;
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        // Ends before the made objects are destroyed, the reverse of the order in which they came.
        tables.reset();
        w.DestroyMade();
    }
    // Spawns the shield in its enemy's hands, or returns null if it can't be made or is of another
    // class.
    wp010a* Shield()
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        spawn.variant = 0x40000000;
        auto* s = AsWp010a(w.Make(Wp(0x10a), spawn));
        if (s != nullptr)
            s->Activate();
        return s;
    }
    // Gives 0 for a missing mesh as well as for a hidden one. The rows that expect 1 are what
    // prove that the part meshes exist.
    static int Shown(wp010a& s, int mesh)
    {
        const cModelMesh* m = s.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0;
    }
};

// Parts go at 4000, 3000, 2000 and 1000 of 5000 hit points, and the limit itself counts as gone:
// at 4001 mesh 4 is still shown, at 4000 it is not. The last row returns to 5000 and expects all
// four back, so the parts follow the current hit points and are not lost for good.
TEST_F(Wp010aTest, PartsVanishOneByOneAsTheHitPointsFall)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->maxHp, wp010a::kHp);
    EXPECT_EQ(s->action, cEnemyWeapon::kHeldByEnemy);
    struct Case {
        int hp;
        int shown[4]; // meshes 4, 7, 13, 14
    } cases[] = {
        {5000, {1, 1, 1, 1}}, {4001, {1, 1, 1, 1}}, {4000, {0, 1, 1, 1}}, {3000, {0, 0, 1, 1}},
        {2000, {0, 0, 0, 1}}, {1001, {0, 0, 0, 1}}, {1000, {0, 0, 0, 0}}, {5000, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        s->hp = c.hp;
        // Setting `hp` changes nothing on screen by itself; the step brings the meshes in line
        // with it.
        cWeaponWorld::Step(*s);
        for (int p = 0; p < wp010a::kParts; ++p)
            EXPECT_EQ(Shown(*s, wp010a::kPartMeshes[p]), c.shown[p]) << "hp " << c.hp << " mesh "
                                                                       << wp010a::kPartMeshes[p];
        EXPECT_EQ(Shown(*s, 0), 1) << "the body stays";
    }
}

// Each part's loss is named once, in order, with the hit points that
// took it; a part shown again is named again when it goes.
TEST_F(Wp010aTest, TheLogNamesEachPartAsItGoes)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    // Capture starts after the spawn, so nothing logged while the shield was made is in the text.
    Hw::cDebugCapture log;
    // 4500 and 3900 cross no limit and log nothing. 4000 takes part 1, and the first 1000 takes
    // the other three in one step, each with its own line. The second 1000 is silent. 5000 brings
    // the parts back without a line, so 2900 names parts 1 and 2 again.
    for (int hp : {4500, 4000, 3900, 1000, 1000, 5000, 2900}) {
        s->hp = hp;
        cWeaponWorld::Step(*s);
    }
    // The destroyed line comes at once, while the two parts still shown are named only in the step
    // after it, with 0 hit points. That sets the order of the last three lines.
    s->Destroy();
    cWeaponWorld::Step(*s);
    const std::string expected = "[wp010a] part 1 (mesh 4) gone at 4000 of 5000 hit points\n"
                                 "[wp010a] part 2 (mesh 7) gone at 1000 of 5000 hit points\n"
                                 "[wp010a] part 3 (mesh 13) gone at 1000 of 5000 hit points\n"
                                 "[wp010a] part 4 (mesh 14) gone at 1000 of 5000 hit points\n"
                                 "[wp010a] part 1 (mesh 4) gone at 2900 of 5000 hit points\n"
                                 "[wp010a] part 2 (mesh 7) gone at 2900 of 5000 hit points\n"
                                 "[wp010a] destroyed\n"
                                 "[wp010a] part 3 (mesh 13) gone at 0 of 5000 hit points\n"
                                 "[wp010a] part 4 (mesh 14) gone at 0 of 5000 hit points\n";
    std::string shield;
    const std::string& text = log.Text();
    // Picks out only the shield's lines, each from its tag up to and including the newline, so
    // other output in the capture can't break the comparison.
    for (std::size_t at = text.find("[wp010a]"); at != std::string::npos; at = text.find("[wp010a]", at + 1))
        shield += text.substr(at, text.find('\n', at) + 1 - at);
    EXPECT_EQ(shield, expected);
}

// With a maximum of 0 the ratio must come out as 0 instead of dividing, even though 100 hit points
// are left.
TEST_F(Wp010aTest, AZeroMaximumCountsAsEveryPartGone)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    s->maxHp = 0;
    s->hp = 100;
    EXPECT_EQ(s->PartRatio(), 0.0f);
    cWeaponWorld::Step(*s);
    for (int mesh : wp010a::kPartMeshes)
        EXPECT_EQ(Shown(*s, mesh), 0) << mesh;
    EXPECT_EQ(wp010a::PartsShown(1.0f), 4);
    // Half lies below the limits of 0.8 and 0.6 but above 0.4 and 0.2, so two of the four parts
    // remain.
    EXPECT_EQ(wp010a::PartsShown(0.5f), 2);
    EXPECT_EQ(wp010a::PartsShown(0.0f), 0);
}

TEST_F(Wp010aTest, AfterDestroyItStaysHiddenFor120FramesThenRetires)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    // The call record is shared between tests, so it is emptied before the one call that is
    // counted.
    EnemyWeaponCalls::Reset();
    // The drop zeroes the hit points, makes the shield inactive and starts the timer, all before
    // any step runs.
    wp010a::Drop(s);
    EXPECT_EQ(EnemyWeaponCalls::Count(eEnemyWeaponOp::Drop), 1);
    EXPECT_EQ(s->hp, 0);
    EXPECT_EQ(s->IsActive(), 0);
    EXPECT_EQ(s->destroyTimer, wp010a::kDestroyFrames);
    // The first 119 steps must leave the shield inactive but not retired; the 120th, after the
    // loop, retires it.
    for (int f = 0; f < 119; ++f) {
        cWeaponWorld::Step(*s);
        ASSERT_FALSE(s->IsRetired()) << "frame " << f;
        EXPECT_EQ(s->IsActive(), 0) << "frame " << f;
    }
    cWeaponWorld::Step(*s);
    EXPECT_TRUE(s->IsRetired());
}

TEST_F(Wp010aTest, TheBurstsWaitRunsOnTheShieldsOwnClockWhileItsHolderIsSlowed)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    s->AttachToBone(w.holder, 12);
    w.holder->timeScale = 0.5f;
    wp010a::Drop(s);
    int frames = 0;
    // At half speed a wait on the holder's clock would take 240 steps. The cap of 300 lies above
    // that, so such a mistake shows as 240 and not as a cut-off loop.
    while (!s->IsRetired() && frames < 300) {
        cWeaponWorld::Step(*s);
        ++frames;
    }
    // Full speed again, so the holder is not left slowed.
    w.holder->timeScale = 1.0f;
    EXPECT_EQ(frames, 120);
}

// Type 2 plays once and falls back to type 0; type 5 serves as the one that must stay.
TEST_F(Wp010aTest, TheHolderPicksOneOfThreeMotionsAndType2ReturnsToType0)
{
    wp010a* s = Shield();
    ASSERT_NE(s, nullptr);
    wp010a::SetState(s, 2, 0.0f);
    EXPECT_EQ(s->motionType, 2);
    EXPECT_EQ(EnemyWeaponCalls::Last().op, eEnemyWeaponOp::SetState);
    // Stops on the first frame whose type is no longer 2, with 20 frames as the limit.
    for (int f = 0; f < 20 && s->motionType == 2; ++f)
        cWeaponWorld::Step(*s);
    EXPECT_EQ(s->motionType, 0) << "once motion 01f ends, motion 001 follows";
    wp010a::SetState(s, 5, 0.0f);
    EXPECT_EQ(s->motionType, 5);
    for (int f = 0; f < 20; ++f)
        cWeaponWorld::Step(*s);
    EXPECT_EQ(s->motionType, 5) << "only type 2 returns";
}

} // namespace
