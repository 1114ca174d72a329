// Rooms 0x200 and 0x310's hooks on the jump monument gm01e8 as the class
// the factory makes: room 0x310's hook disables it unless the ship battle
// has ended; room 0x200's starts its effect and action 1 at step 1 once the
// slow clock's descent runs.

#include "gimmick/GimmickClassMakes.h"
#include "gimmick/gm01/gm01df.h"
#include "hw/memory/HwHeap.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "room/cR200.h"
#include "room/cR310.h"
#include "state/ProgressFlags.h"

#include <gtest/gtest.h>

namespace {

struct MonumentHooksTest : ::testing::Test {
    cObjHeap heap;
    void SetUp() override
    {
        InstallGimmickClassMakes();
        ASSERT_EQ(heap.Create(std::size_t{4} << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ClearProgressFlag(cR310::SCE_FLAG_SHIP_BATTLE_END);
        ClearProgressFlag(cR200::SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC);
    }
    void TearDown() override
    {
        ClearProgressFlag(cR310::SCE_FLAG_SHIP_BATTLE_END);
        ClearProgressFlag(cR200::SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC);
    }
    gm01e8* Make()
    {
        cObj* made = ObjFactoryCreate(heap, gm01e8::kId);
        if (made == nullptr)
            return nullptr;
        made->objId = gm01e8::kId;
        return dynamic_cast<gm01e8*>(made);
    }
};

TEST_F(MonumentHooksTest, Room310DisablesTheMonumentUnlessTheShipBattleHasEnded)
{
    for (bool ended : {false, true}) {
        SCOPED_TRACE(ended);
        gm01e8* m = Make();
        ASSERT_NE(m, nullptr);
        if (ended)
            SetProgressFlag(cR310::SCE_FLAG_SHIP_BATTLE_END);
        cR310::OnLongFallGear(m);
        EXPECT_EQ(m->enabled, ended ? 1 : 0);
        EXPECT_EQ(m->IsActive(), ended ? 1 : 0);
        m->Destroy(true);
    }
}

TEST_F(MonumentHooksTest, Room200StartsTheMonumentOnceTheSlowClocksDescentRuns)
{
    for (bool descent : {false, true}) {
        SCOPED_TRACE(descent);
        gm01e8* m = Make();
        ASSERT_NE(m, nullptr);
        if (descent)
            SetProgressFlag(cR200::SCE_FLAG_DESCENT_SLOW_CLOCK_EXEC);
        cR200::OnGm01e8(m);
        EXPECT_EQ(m->effectOn, descent ? 1 : 0);
        EXPECT_EQ(m->action, descent ? 1 : 0);
        EXPECT_EQ(m->step, descent ? 1 : 0);
        m->Destroy(true);
    }
}

} // namespace
