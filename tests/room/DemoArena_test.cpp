// The demo's debug arena (room 0x003): its pack's effect bank registers as
// the room's owner 0xF003 with its one effect, and its collision holds the
// floor, the fall area past z = 4 and the walls that cut the pool's
// placement back (the pool's own segment query).

#include "demodata/DemoArenaRoom.h"
#include "esp/EspBank.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "file/cDatPack.h"
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "room/ArenaPool.h"

#include <gtest/gtest.h>

namespace {

struct DemoArena : ::testing::Test {
    void SetUp() override
    {
        ASSERT_EQ(root.Create(64 << 20), 1);
        ASSERT_EQ(ColMeshManager::Startup(&root), 1);
        ColckList::Startup();
        ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
        ASSERT_TRUE(TextureBankTable::Startup(&root));
        EspManager::Init();
    }
    void TearDown() override
    {
        EspManager::OnRoomRelease(demodata::kArenaRoom);
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        ThreadShutdown();
        ColMeshManager::RemoveRoom(demodata::kArenaRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
    Hw::cHeapSystem root;
    fixtures::Bytes bytes = demodata::DemoRoomPack(demodata::kArenaRoom);
    cDatPack pack{bytes.data(), static_cast<std::uint32_t>(bytes.size())};
};

D3DXVECTOR4 At(float x, float y, float z) { return {x, y, z, 1.0f}; }

TEST_F(DemoArena, ThePacksEffectBankIsTheRoomsWithOneEffect)
{
    EspManager::OnRoomStart(demodata::kArenaRoom, pack);
    EspBank* bank = EspManager::FindBank(demodata::kArenaEffectOwner);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->Name(), "R003");
    Ef2::EffectDef effect;
    EXPECT_NE(bank->GetEffect(0, &effect), 0);
    EXPECT_EQ(bank->GetEffect(1, &effect), 0);
}

TEST_F(DemoArena, TheFloorEndsAtTheFallAreaAndTheWallsCutThePlacementBack)
{
    std::uint32_t size = 0;
    const void* col = pack.FindByName("r003.col", &size);
    ASSERT_NE(col, nullptr);
    ASSERT_NE(ColMeshManager::LoadRoom(col, size, nullptr, 0, demodata::kArenaRoom), nullptr);
    const cArenaHooks& world = ArenaHooks();
    D3DXVECTOR4 at;
    // The floor under the start, none over the fall area down to the walls'
    // foot.
    EXPECT_EQ(world.segment(&at, At(0, 1, 0), At(0, -1, 0), 0), 1);
    EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    const float before = demodata::kArenaFloorEnd - 0.5f, past = demodata::kArenaFloorEnd + 0.5f;
    EXPECT_EQ(world.segment(&at, At(0, 1, before), At(0, -1, before), 0), 1);
    EXPECT_EQ(world.segment(&at, At(0, 1, past), At(0, -50, past), 0), 0);
    // A placement toward each wall stops at it, also down in the fall area.
    const struct {
        D3DXVECTOR4 from, to;
        float x, z;
    } walls[] = {
        {At(15, 1, 0), At(25, 1, 0), 20.0f, 0.0f},
        {At(-15, 1, 0), At(-25, 1, 0), -20.0f, 0.0f},
        {At(0, 1, -15), At(0, 1, -25), 0.0f, -20.0f},
        {At(0, -30, 15), At(0, -30, 25), 0.0f, 20.0f},
    };
    for (const auto& w : walls) {
        ASSERT_EQ(world.segment(&at, w.from, w.to, 0), 1) << w.x << " " << w.z;
        EXPECT_NEAR(at.x, w.x, 1e-3f);
        EXPECT_NEAR(at.z, w.z, 1e-3f);
    }
    // Inside the room the placement is where it was asked for.
    EXPECT_EQ(world.segment(&at, At(0, 1, 0), At(4, 1, -3), 0), 0);
    EXPECT_FLOAT_EQ(at.x, 4.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
}

} // namespace
