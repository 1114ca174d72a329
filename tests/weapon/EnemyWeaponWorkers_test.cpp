// Eight wp0101 weapons made by the object manager, four lying and four held
// by two holders, run through its frames on five "MoveJob" workers (the
// TSan pass runs this program): the lying weapons' clean-up search reads
// the others' published action words while their updates write them.

#include "EnemyWeaponWorld.h"

#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/cTakeableWeapon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using weapon_world::Wp;

constexpr int kEnemyWeapons = 8;
constexpr int kEnemyWeaponFrames = 30;

struct cEnemyWeaponWorkers {
    JobManager move;
    JobManager lower;
    cEnemyWeaponWorkers()
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
        EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
        ObjManager::SetStartupServices(&move, &lower, nullptr);
    }
    ~cEnemyWeaponWorkers()
    {
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

TEST(EnemyWeaponWorkers, LyingAndHeldWeaponsAndTheirSearchesRunOnTheWorkers)
{
    cEnemyWeaponWorkers workers;
    auto world = std::make_unique<weapon_world::cWeaponWorld>();
    ASSERT_TRUE(world->ready);
    ASSERT_TRUE(enemy_weapon_world::AddPacks(*world));
    enemy_weapon_world::cNoPackTables tables;
    gPlayer = nullptr;

    std::vector<cObj*> holders;
    for (int h = 0; h < 2; ++h) {
        ObjSpawnInfo spawn;
        spawn.Init();
        holders.push_back(ObjManager::Create(Wp(0x100), &spawn, -1));
        ASSERT_NE(holders.back(), nullptr);
    }
    std::vector<wp0101*> weapons;
    for (int i = 0; i < kEnemyWeapons; ++i) {
        ObjSpawnInfo spawn;
        spawn.Init();
        const bool lying = i % 2 == 0;
        spawn.variant = lying ? -1 : 0x40000000;
        auto* w = AsWp0101(ObjManager::Create(Wp(0x101), &spawn, -1));
        ASSERT_NE(w, nullptr);
        if (lying)
            w->SetAction(0, cEnemyWeapon::kDropped, 3, 0);
        else
            w->AttachToBone(static_cast<cGameObj*>(holders[static_cast<std::size_t>(i / 2 % 2)]), 1);
        w->timer = cEnemyWeapon::kLyingFrames;
        weapons.push_back(w);
    }
    for (int f = 0; f < kEnemyWeaponFrames; ++f) {
        ObjManager::UpdateFrame();
        EXPECT_GE(ObjManager::CountReadyById(Wp(0x101)), 1);
    }
    // The two oldest lying weapons each had two newer lying ones: they
    // faded; the two newest still lie.
    int fading = 0;
    for (int i = 0; i < kEnemyWeapons; i += 2)
        if (weapons[static_cast<std::size_t>(i)]->timer <= 0.0f)
            ++fading;
    EXPECT_EQ(fading, 2);
    for (int i = 1; i < kEnemyWeapons; i += 2)
        EXPECT_EQ(weapons[static_cast<std::size_t>(i)]->action, cEnemyWeapon::kHeldByEnemy);
    for (wp0101* w : weapons)
        if (!w->IsRetired())
            w->Retire();
    for (cObj* h : holders)
        h->Retire();
    ObjManager::PurgeAllLists();
}

} // namespace
