// The hanging cloth pieces wp012a / wp012c: each takes its own id only,
// follows its carrier's activity, steps its cloth each frame, and wp012c
// keeps the cloth word its carriers set.

#include "EnemyWeaponWorld.h"

#include "fixtures/ClothWriter.h"
#include "obj/ObjManager.h"
#include "weapon/wp012a.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

// The id begins every member name, so one builder serves both weapons. The cloth member is what
// sets this pack apart from a plain model and texture.
fixtures::Bytes HangingClothPack(const std::string& id)
{
    return fixtures::BuildDat({{id + ".wmb", "wmb", demodata::WeaponPiecesModel(6, {{0}})},
                               {id + ".wtb", "wtb", demodata::TextureImage()},
                               {id + "_0_0.clp", "clp", fixtures::WriteClp(fixtures::ChainCloth(1, 3, 2))}});
}

struct Wp012aTest : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp012a", "wp012c"})
            ASSERT_TRUE(w.AddPack(HangingClothPack(id), std::string(id) + ".dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        tables.reset();
        // A test may end with the holder inactive, as the first one does, so it is made active
        // again before the made objects are destroyed.
        w.holder->Activate();
        w.DestroyMade();
    }
    // Attaching is part of making the piece, because its activity is taken from the carrier. Null
    // comes back when the spawn or the cast fails.
    wp012a* Piece(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* p = AsWp012a(w.Make(id, spawn));
        if (p != nullptr) {
            EXPECT_EQ(p->AttachToBone(w.holder, 12), 1);
        }
        return p;
    }
};

TEST_F(Wp012aTest, APieceFollowsItsCarrierAndStepsItsClothEachFrame)
{
    for (std::uint32_t id : {Wp(0x12a), Wp(0x12c)}) {
        wp012a* p = Piece(id);
        ASSERT_NE(p, nullptr) << std::hex << id;
        // The pass for the first id leaves the holder inactive, so each pass has to switch it on
        // before stepping.
        w.holder->Activate();
        for (int f = 0; f < 3; ++f)
            cWeaponWorld::Step(*p);
        EXPECT_EQ(p->IsActive(), 1);
        // Three steps give exactly three cloth updates, so a cloth stepped twice in a frame, or
        // already at the attachment, would be noticed.
        EXPECT_EQ(p->clothSteps, 3);
        w.holder->Deactivate();
        cWeaponWorld::Step(*p);
        EXPECT_EQ(p->IsActive(), 0);
    }
}

TEST_F(Wp012aTest, OnlyWp012cKeepsTheCarriersClothWord)
{
    wp012a* a = Piece(Wp(0x12a));
    wp012a* c = Piece(Wp(0x12c));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(c, nullptr);
    wp012c::SetClothWord(c, 1);
    // The same setter gets a wp012a piece and then the holder. The first must keep its word at 0,
    // and the second call just has to return.
    wp012c::SetClothWord(a, 1);
    wp012c::SetClothWord(w.holder, 1);
    EXPECT_EQ(c->clothWord, 1);
    EXPECT_EQ(a->clothWord, 0);
    // Clearing is tested as well, since the word has to follow the carrier both ways and not stay
    // set once raised.
    wp012c::SetClothWord(c, 0);
    EXPECT_EQ(c->clothWord, 0);
}

} // namespace
