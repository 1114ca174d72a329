// The demo's full-body packs: every family and the holder of code 18 made
// from them on the world's holder, following its hand and foot bones, with
// their pieces' meshes shown and their effects started.

#include "WeaponWorld.h"

#include "demodata/DemoFullBodyWeapons.h"
#include "demodata/DemoKick8Motions.h"
#include "demodata/DemoSounds.h"
#include "esp/EspBankTable.h"
#include "file/cDatPack.h"
#include "model/cModelMesh.h"
#include "sound/SdxTable.h"
#include "weapon/WeaponBank.h"
#include "weapon/wp0002.h"
#include "weapon/wp0004.h"
#include "weapon/wp0034.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::CountLive;
using weapon_world::Wp;

int ShownMeshes(cPlayerWeapon& w)
{
    int n = 0;
    for (int m = 0; m < w.GetMeshCount(); ++m)
        n += (w.GetMesh(m)->GetFlags() & cModelMesh::kShown) != 0 ? 1 : 0;
    return n;
}

// The code-8 foot weapon's pack carries its own cue table with the
// flurries' opening cue; the spins' turn cue 0xc1 is in the player's.
TEST(DemoFullBody, TheCode8FootWeaponsCuesAreInTheirTables)
{
    int found = 0;
    for (demodata::cFullBodyPack& p : demodata::FullBodyWeaponPacks()) {
        if (p.name != std::string("wp0005.dat"))
            continue;
        ++found;
        const cDatPack pack(p.bytes.data(), static_cast<std::uint32_t>(p.bytes.size()));
        void* block = pack.FindByExt("sdx", 0);
        ASSERT_NE(block, nullptr);
        SdxTable table;
        ASSERT_TRUE(table.Open(block, pack.SizeByExt("sdx", 0), SdxTable::kObject));
        EXPECT_STREQ(table.OwnerName(), "wp0005");
        EXPECT_TRUE(table.HasRecord(demodata::kKick8FootCue));
    }
    EXPECT_EQ(found, 1);
    fixtures::Bytes own = demodata::DemoPlayerEffectBank();
    SdxTable table;
    ASSERT_TRUE(table.Open(own.data(), static_cast<std::uint32_t>(own.size()), SdxTable::kObject));
    EXPECT_TRUE(table.HasRecord(0xc1));
}

TEST(DemoFullBody, TheDemoPacksMakeEveryFullBodyWeapon)
{
    cWeaponWorld w;
    ASSERT_TRUE(w.ready);
    for (demodata::cFullBodyPack& p : demodata::FullBodyWeaponPacks())
        ASSERT_TRUE(w.AddPack(std::move(p.bytes), p.name)) << p.name;
    ASSERT_EQ(RegisterFileBank(wp0002::kHandOwner, "wp0002", "wp00ac.dat\\wp0002.eff"), 1);
    ASSERT_EQ(RegisterFileBank(wp0002::kFootOwner, "wp0041", "wp00ad.dat\\wp0041.eff"), 1);
    struct Case {
        std::uint32_t id;
        int piece, bone, shown;
        int linked, from;
    };
    const Case cases[] = {
        {Wp(0x02), 0, 0, 4, 2, 12}, {Wp(0x02), 1, 0, 4, 18, 18}, {Wp(0x41), 2, 0, 4, 33, 21},
        {Wp(0x41), 3, 0, 4, 48, 25}, {Wp(0x04), 0, 0, 1, 1, 12},  {Wp(0x45), 3, 0, 1, 19, 25},
        {Wp(0x05), 0, 0, 6, 9, 26},  {Wp(0x34), 0, 3, 4, 4, 26},
        // Codes 14 and 15.
        {Wp(0x36), 1, 0, 4, 18, 18}, {Wp(0x42), 2, 0, 4, 33, 21}, {Wp(0x37), 1, 0, 1, 7, 18},
        {Wp(0x46), 2, 0, 1, 13, 21},
    };
    for (const Case& c : cases) {
        cPlayerWeapon* weapon = w.Piece(c.id, c.piece, c.bone);
        ASSERT_NE(weapon, nullptr) << std::hex << c.id;
        for (int f = 0; f < 3; ++f)
            enemytest::cSoldierMaker::Step(*weapon);
        EXPECT_EQ(ShownMeshes(*weapon), c.shown) << std::hex << c.id;
        const D3DXMATRIX& own = weapon->GetBone(c.linked)->world;
        const D3DXMATRIX& holder = w.holder->GetBone(c.from)->world;
        EXPECT_FLOAT_EQ(own._41, holder._41) << std::hex << c.id;
        EXPECT_FLOAT_EQ(own._42, holder._42) << std::hex << c.id;
    }
    // Piece 1 of wp0002 and of wp0036; piece 3 of wp0041; piece 2 of
    // wp0041 and of wp0042.
    EXPECT_EQ(CountLive(wp0002::kHandOwner, 1), 2);
    EXPECT_EQ(CountLive(wp0002::kFootOwner, 3), 1);
    EXPECT_EQ(CountLive(wp0002::kFootOwner, 2), 2);
    EXPECT_EQ(CountLive(wp0034::kOwner, 0), 1);
    w.DestroyMade();
    EspManager::ReleaseBank(wp0002::kHandOwner, 0);
    EspManager::ReleaseBank(wp0002::kFootOwner, 0);
}

} // namespace
