// The player's blade summon: a group of 9 or 13 circling blades placed a
// unit above the player's root, index by index; one blade every 2 frames
// of kind 2 with a lock-on target (which it takes) else 0; no summon while
// an earlier group lives; the release words; the reset once none lives.

#include "player/PlayerBladeSummon.h"

#include "effectobj/et0040.h"
#include "file/ObjPackTables.h"
#include "obj/ObjTestSupport.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"
#include "obj/catalogue/ObjContentClasses.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The blade without its model.
struct cTestBlade : et0040 {
    using et0040::et0040;
    int Init() override { return Setup(); }
};

cObj* CreateTestBlade(cObjHeap& heap)
{
    return ObjClassMakeAs<cTestBlade>(&heap, ObjClasses::et0040, nullptr);
}

// The row carries the blade's own id, so while it is set, creating an object of that id can yield
// the double instead of the full blade. The -1 in the list below ends it.
const ObjFactoryRow kBladeRows[] = {{et0040::kId, CreateTestBlade, 9}};
const int kNoPackIds[] = {static_cast<int>(et0040::kId), -1};

struct BladeSummonTest : ::testing::Test {
    objtest::cManagerEnv env;
    // A copy, so that only its noPackIds changes. The tables are set by address, so TearDown must
    // put null back before the fixture goes.
    cObjPackTables tables = ObjPackTables::Get();
    cGameObj* player = nullptr;
    cGameObj* enemy = nullptr;
    cPlayerBladeSummon summon;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ObjFactorySetExtraRows(kBladeRows, std::size(kBladeRows));
        tables.noPackIds = kNoPackIds;
        ObjPackTables::Set(&tables);
        // The record is global: hover, launch or lock-on words left by another test would change
        // what the summon does.
        gPlayerRecord.Reset();
        player = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        player->objId = 0x10000;
        // Off the origin, so a blade at x 10 shows that the group follows the player.
        player->Position() = D3DXVECTOR4(10, 0, 0, 1);
        player->UpdateMatrices();
        enemy = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
        gPlayer = player;
    }
    // The order matters: the record drops its lock-on pointer and gPlayer is cleared before the
    // two objects they point to are destroyed.
    void TearDown() override
    {
        for (et0040* b : Blades())
            Vanish(*b);
        gPlayerRecord.Reset();
        gPlayer = nullptr;
        player->Destroy(true);
        enemy->Destroy(true);
        ObjPackTables::Set(nullptr);
    }
    // The vanish's first frame spends the blade's hit points.
    static void Vanish(et0040& b)
    {
        b.SetAction(cObj::kModeNormal, 5, 0, 0);
        b.Update();
    }
    // Walks the manager's blades by running number until it finds none, then sorts by Index(), so
    // that tests can match blades[i] with index i whatever order the manager holds them in.
    static std::vector<et0040*> Blades()
    {
        std::vector<et0040*> out;
        for (int n = 0;; ++n) {
            et0040* b = AsEt0040(ObjManager::FindByIdIndex(et0040::kId, n));
            if (b == nullptr)
                break;
            // A vanished blade may still be found by its id; its spent hit points keep it out of
            // the count.
            if (b->hp > 0)
                out.push_back(b);
        }
        std::sort(out.begin(), out.end(), [](const et0040* a, const et0040* b) { return a->Index() < b->Index(); });
        return out;
    }
};

TEST_F(BladeSummonTest, AGroupIsMadeAtOnceAboveThePlayerIndexByIndex)
{
    // Kind 0 falls back to kind 1 with its 9 blades. All cases share one summon, so each must end
    // with its group gone or the next would get 0.
    struct {
        int kind, blades, madeKind;
    } const cases[] = {{1, 9, 1}, {3, 13, 3}, {0, 9, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(summon.SummonGroup(*player, c.kind), c.blades) << "kind " << c.kind;
        const std::vector<et0040*> blades = Blades();
        ASSERT_EQ(static_cast<int>(blades.size()), c.blades);
        for (int i = 0; i < c.blades; ++i) {
            EXPECT_EQ(blades[i]->Index(), static_cast<std::uint32_t>(i));
            EXPECT_EQ(blades[i]->Kind(), c.madeKind);
            EXPECT_FLOAT_EQ(blades[i]->Position().x, 10.0f);
            EXPECT_FLOAT_EQ(blades[i]->Position().y, 1.0f);
        }
        EXPECT_EQ(gPlayerRecord.bladeHover.load(), 1u);
        EXPECT_EQ(summon.SummonGroup(*player, c.kind), 0) << "the group lives";
        // The group flies: none has hit points left, the words go back.
        summon.Release();
        EXPECT_EQ(gPlayerRecord.bladeHover.load(), 0u);
        EXPECT_EQ(gPlayerRecord.bladeLaunch.load(), 1u);
        EXPECT_EQ(summon.SummonGroup(*player, c.kind), 0) << "released, still live";
        for (et0040* b : blades) {
            Vanish(*b);
            b->Retire();
        }
        // Only this step, run with every blade retired, brings the count and the launch word back
        // to 0.
        summon.Update();
        EXPECT_EQ(ObjManager::CountById(et0040::kId, 1), 0);
        EXPECT_EQ(summon.count, 0);
        EXPECT_EQ(gPlayerRecord.bladeLaunch.load(), 0u);
    }
}

TEST_F(BladeSummonTest, TheHeldSummonMakesABladeEveryTwoFramesOfTheKindTheLockOnGives)
{
    std::vector<int> made;
    // Six steps at full time scale make blades on steps 0, 2 and 4, so the lock-on set afterwards
    // meets a step that is due: the fourth blade comes at once, with index 3.
    for (int f = 0; f < 6; ++f)
        made.push_back(summon.SummonStep(*player, 1.0f));
    EXPECT_EQ(made, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    gPlayerRecord.lockOnTargets[0].store(enemy);
    EXPECT_EQ(summon.SummonStep(*player, 1.0f), 1);
    EXPECT_EQ(summon.SummonStep(*player, 1.0f), 0);
    const std::vector<et0040*> blades = Blades();
    ASSERT_EQ(blades.size(), 4u);
    // The first three keep kind 0: a later lock-on does not change blades already made.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(blades[i]->Kind(), 0);
    EXPECT_EQ(blades[3]->Kind(), 2);
    EXPECT_EQ(blades[3]->Index(), 3u) << "the running count";
    EXPECT_EQ(blades[3]->Target(), enemy);
}

} // namespace
