#include "ScreenTest.h"

#include "ui/ObjectIdData.h"
#include "ui/UiSystem.h"
#include "ui/screen/UiEntryPoints.h"

#include <vector>

namespace screen_test {
namespace {

std::vector<std::uint32_t> gCreated;
cHudWork gFakeWork;

class UiEntryPointsTest : public cScreenTest {
protected:
    void SetUp() override
    {
        cScreenTest::SetUp();
        gCreated.clear();
        HudSystem::SetWorkFactory({[](unsigned id, int) -> cHudWork* {
                                       gCreated.push_back(id);
                                       return &gFakeWork;
                                   },
                                   [](cHudWork*) {}});
    }
    void TearDown() override
    {
        UiWords::SetRunning(0);
        HudSystem::SetWorkFactory({});
        cScreenTest::TearDown();
    }
};

TEST_F(UiEntryPointsTest, TheGlobalSlotTakesElement52OnceAndNothingElse)
{
    HudOpenGlobalWork(1);
    UiShowRequest(0x4);
    UiSetFullScreenMenu();
    EXPECT_TRUE(gCreated.empty()) << "the UI is not running";
    EXPECT_EQ(UiGetRequestBits(), 0u);
    EXPECT_EQ(UiIsFullScreenMenu(), 0);
    UiWords::SetRunning(1);
    HudOpenGlobalWork(5);
    EXPECT_TRUE(gCreated.empty());
    HudOpenGlobalWork(1);
    HudOpenGlobalWork(1);
    HudOpenGlobalWork(0);
    EXPECT_EQ(gCreated, std::vector<std::uint32_t>{0x52u});
    EXPECT_EQ(HudIsGlobalWorkOpen(), 1);
    HudCloseGlobalWork();
    EXPECT_EQ(HudIsGlobalWorkOpen(), 0);
    HudOpenGlobalWork(0);
    EXPECT_EQ(gCreated.back(), 0x51u);
    UiShowRequest(0x4);
    UiShowRequestBit1();
    EXPECT_EQ(UiGetRequestBits(), 0x6u);
    UiClearRequest(0x4);
    EXPECT_EQ(UiGetRequestBits(), 0x2u);
    UiClearRequestBit1();
    UiSetFullScreenMenu();
    EXPECT_EQ(UiIsFullScreenMenu(), 1);
    UiClearFullScreenMenu();
    EXPECT_EQ(UiIsFullScreenMenu(), 0);
}

TEST_F(UiEntryPointsTest, TheRequestElementLivesWhileAnyRequestBitIsSet)
{
    UiWords::SetRunning(1);
    UiRequestElement::Update();
    EXPECT_TRUE(gCreated.empty());
    UiShowRequest(0x4);
    UiShowRequestBit1();
    UiRequestElement::Update();
    UiRequestElement::Update();
    EXPECT_EQ(gCreated, std::vector<std::uint32_t>{0x51u}) << "made once";
    UiClearRequest(0x4);
    UiRequestElement::Update();
    EXPECT_NE(UiRequestElement::Get(), nullptr) << "bit 1 still set";
    UiClearRequestBit1();
    UiRequestElement::Update();
    EXPECT_EQ(UiRequestElement::Get(), nullptr);
}

TEST_F(UiEntryPointsTest, EnemyIdsAndMinusOneAskForNoObjectLayout)
{
    for (std::uint32_t id : {0x20000u, 0x2ABCDu, 0x2FFFFu, 0xFFFFFFFFu}) {
        cObjectIdData data;
        data.objectId = 0x1234u;
        EXPECT_EQ(RequestObjectIdData(&data, id), 0) << std::hex << id;
        EXPECT_EQ(data.objectId, 0x1234u) << std::hex << id << ": left as it was";
    }
    cObjectIdData data;
    EXPECT_EQ(RequestObjectIdData(&data, 0x90123u), 0) << "no such layout file";
    EXPECT_EQ(data.objectId, 0xFFFFFFFFu);
    ReleaseObjectIdData(&data);
    EXPECT_EQ(data.objectId, 0xFFFFFFFFu);
}

TEST_F(UiEntryPointsTest, TheSkipWordHoldsForOneIdApp)
{
    UiWords::SetRunning(1);
    UiWords::SetIdAppSkip();
    IdApp();
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 0) << "taken by that IdApp";
    UiWords::SetRunning(0);
    UiWords::SetIdAppSkip();
    IdApp();
    EXPECT_EQ(UiWords::TakeIdAppSkip(), 1) << "IdApp does nothing while the UI is not running";
}

} // namespace
} // namespace screen_test
