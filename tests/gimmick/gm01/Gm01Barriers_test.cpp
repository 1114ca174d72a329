// The rising barrier gm0185's start in room 0x110 and the barricade
// gm0188's fade: the room's effect stands in the room, and the barricade's
// fade moves at its own slow step.

#include "SmallGimmickWorld.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm01/gm0185.h"
#include "gimmick/gm01/gm0188.h"
#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

namespace {

constexpr int kSceneFlagsWord = 2;
constexpr std::uint32_t kSceneInRoom = 0x1000;

struct Gm01BarriersTest : SmallGimmickTest {
    void TearDown() override
    {
        GameFlags::ClearBits(kSceneFlagsWord, kSceneInRoom);
        SmallGimmickTest::TearDown();
    }
};

TEST_F(Gm01BarriersTest, TheBarriersRoomEffectInRoom0x110HasNoParent)
{
    auto* g = MakeSmall<gm0185>(gm0185::kId);
    ASSERT_NE(g, nullptr);
    const int savedRoom = gGameProgress.checkpoint.areaRoom;
    gGameProgress.checkpoint.areaRoom = gm0185::kBossRoom;
    GameFlags::SetBits(kSceneFlagsWord, kSceneInRoom);
    const int before = EspManager::EffectCallCount();
    g->OnOperateBegin();
    ASSERT_GT(EspManager::EffectCallCount(), before);
    const EspManager::cEffectCall call = EspManager::LastEffectCall();
    EXPECT_EQ(call.owner, static_cast<int>(gm0185::kRoomBank));
    EXPECT_EQ(call.effect, gm0185::kRoomEffect);
    EXPECT_EQ(call.parent, nullptr) << "not carried by the barrier";
    EXPECT_EQ(g->IsActive(), 1);
    gGameProgress.checkpoint.areaRoom = savedRoom;
}

TEST_F(Gm01BarriersTest, TheBarricadeFadesAtItsOwnStepToward0Point6)
{
    auto* g = MakeSmall<gm0188>(gm0188::kId);
    ASSERT_NE(g, nullptr);
    cObj& o = *g;
    EXPECT_FLOAT_EQ(o.GetFadeStep(), 0.005f);
    EXPECT_FLOAT_EQ(o.GetFadeAlpha(), 0.6f);
}

} // namespace
