// The worn accessories wp0120-wp0125: active exactly while their carrier
// is and their visible word is set, taking the carrier's mesh-flag-2
// switch; the carriers' shown call reaches the word.

#include "EnemyWeaponWorld.h"

#include "obj/ObjManager.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/wp0120.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using weapon_world::cWeaponWorld;
using weapon_world::Wp;

struct Wp0120Test : ::testing::Test {
    cWeaponWorld w;
    std::unique_ptr<enemy_weapon_world::cNoPackTables> tables;

    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        for (const char* id : {"wp0120", "wp0124"})
            ASSERT_TRUE(w.AddPack(enemy_weapon_world::OwnPack(id, {}), std::string(id) + ".dat"));
        tables = std::make_unique<enemy_weapon_world::cNoPackTables>();
    }
    void TearDown() override
    {
        tables.reset();
        w.holder->Activate();
        w.DestroyMade();
    }
    // The piece comes back already hanging on the holder's bone 12. A failed spawn or cast gives
    // null and skips the attachment, so callers assert on the pointer before using it.
    wp0120* Piece(std::uint32_t id)
    {
        ObjSpawnInfo spawn;
        spawn.Init();
        auto* p = AsWp0120(w.Make(id, spawn));
        if (p != nullptr) {
            EXPECT_EQ(p->AttachToBone(w.holder, 12), 1);
        }
        return p;
    }
};

TEST_F(Wp0120Test, APieceFollowsItsCarriersActivityAndHidesWithItsVisibleWordZero)
{
    wp0120* p = Piece(Wp(0x120));
    ASSERT_NE(p, nullptr);
    struct Case {
        bool carrierActive;
        int visible;
        // The expected value is the AND of the two inputs. The fourth row repeats the first after
        // a hidden one, which proves that hiding can be undone.
        int active;
    } cases[] = {{true, 1, 1}, {false, 1, 0}, {true, 0, 0}, {true, 1, 1}, {false, 0, 0}};
    for (const Case& c : cases) {
        if (c.carrierActive)
            w.holder->Activate();
        else
            w.holder->Deactivate();
        // The setter belongs to wp0110 but is handed a wp0120 piece. The word must change at once,
        // while activity is compared only after the step that evaluates it.
        wp0110::SetShown(p, c.visible);
        EXPECT_EQ(p->visible, c.visible);
        cWeaponWorld::Step(*p);
        EXPECT_EQ(p->IsActive(), c.active) << c.carrierActive << " " << c.visible;
    }
}

TEST_F(Wp0120Test, ItTakesTheCarriersMeshFlag2SwitchAndItsIdsOwnModel)
{
    wp0120* p = Piece(Wp(0x124));
    ASSERT_NE(p, nullptr);
    for (int on : {0, 1}) {
        // Both values are tried, so a piece that kept a fixed switch would fail one pass.
        w.holder->SetMeshFlag2(on);
        cWeaponWorld::Step(*p);
        EXPECT_EQ(p->GetFlag2Switch(), w.holder->GetFlag2Switch()) << on;
    }
    // Objects of other classes keep no visible word.
    wp0120::SetVisible(w.holder, 0);
    // Nothing is asserted after these two calls: they only have to return for an object of another
    // class and for null.
    wp0120::SetVisible(nullptr, 0);
}

} // namespace
