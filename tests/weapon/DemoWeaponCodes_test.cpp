// The demo's packs of hand codes 2, 3 and 9 give each weapon what its class
// looks up: the model, the neutral motion (which moves the weapon's bones),
// the afterimages of wp000b and the two shown meshes of wp0003.

#include "WeaponWorld.h"

#include "demodata/DemoWeaponCodes.h"
#include "model/cModelMesh.h"
#include "weapon/wp0003.h"
#include "weapon/wp000b.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// Fills a fresh weapon world with the demo's weapon packs before each test, then makes pieces on
// the holder's bones and steps them one frame at a time. One test compares a bone's rotation
// before and after the steps; the other reads the whip's afterimages and the nunchuk's mesh flags.
// A piece is made only after SetUp has added the packs, and the world destroys it when the test
// ends.
constexpr int kSteps = 15;

struct DemoWeaponCodesTest : ::testing::Test {
    cWeaponWorld w;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (demodata::cGameFile& f : demodata::DemoWeaponCodeFiles()) {
            const std::string::size_type slash = f.path.rfind('/');
            // The 8 is the length of the prefix. Files elsewhere are skipped, and the rest lose
            // their folders: data/wp/wp0009.dat would be added as wp0009.dat.
            if (f.path.compare(0, 8, "data/wp/") == 0) {
                ASSERT_TRUE(w.AddPack(std::move(f.bytes), f.path.substr(slash + 1))) << f.path;
            }
        }
    }
    static void Frame(cObj& o) { enemytest::cSoldierMaker::Step(o); }
    static bool Shown(cGameObj& o, int mesh)
    {
        // A mesh the model lacks counts as not shown, so a false result does not prove that the
        // mesh exists.
        const cModelMesh* m = o.GetMesh(mesh);
        return m != nullptr && (m->GetFlags() & cModelMesh::kShown) != 0;
    }
};

TEST_F(DemoWeaponCodesTest, EachWeaponLoadsAndSwaysInItsNeutralMotion)
{
    struct cCase {
        std::uint32_t id;
        int piece, bone;
    };
    for (const cCase& c : {cCase{Wp(0x09), 0, 12}, cCase{Wp(0x0a), 1, 19}, cCase{Wp(0x0b), 0, 12},
                           cCase{Wp(0x03), 0, 12}}) {
        // The trace prints the id in decimal: Wp(0x09) is 0x30009 and shows as 196617.
        SCOPED_TRACE(c.id);
        cPlayerWeapon* weapon = w.Piece(c.id, c.piece, c.bone);
        ASSERT_NE(weapon, nullptr);
        EXPECT_TRUE(weapon->motion.GetMotion().IsValid());
        // Read before the first step, so that the later comparison sees only what the steps
        // changed.
        const float first = weapon->GetBone(1)->rotation.z;
        for (int f = 0; f < kSteps; ++f)
            Frame(*weapon);
        EXPECT_NE(weapon->GetBone(1)->rotation.z, first);
        EXPECT_EQ(weapon->motionCode, 0);
    }
}

TEST_F(DemoWeaponCodesTest, TheWhipHasItsAfterimagesAndTheNunchukBothEnds)
{
    auto* whip = dynamic_cast<wp000b*>(w.Piece(Wp(0x0b), 0, 12));
    ASSERT_NE(whip, nullptr);
    for (const cObjRef& image : whip->afterimages) {
        auto* made = dynamic_cast<wp000c*>(image.Get());
        ASSERT_NE(made, nullptr);
        EXPECT_FALSE(made->IsRetired());
    }
    whip->SetMotion(7);
    EXPECT_TRUE(whip->motion.GetMotion().IsValid());
    EXPECT_EQ(whip->afterimageFlag, 1u);

    auto* nunchuk = dynamic_cast<wp0003*>(w.Piece(Wp(0x03), 0, 12));
    ASSERT_NE(nunchuk, nullptr);
    Frame(*nunchuk);
    EXPECT_TRUE(Shown(*nunchuk, 0));
    EXPECT_TRUE(Shown(*nunchuk, 1));
    EXPECT_FALSE(Shown(*nunchuk, 2));
    EXPECT_FALSE(Shown(*nunchuk, 3));
    EXPECT_EQ(nunchuk->shownMesh, 1u);
}

} // namespace
