#include "ScreenTest.h"

#include "ui/ObjectIdData.h"
#include "ui/element/HudFacade.h"
#include "ui/UiSystem.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/screen/UiEntryPoints.h"

#include <vector>

namespace screen_test {
namespace {

std::vector<std::uint32_t> gCreated;
// One static element serves for every id. The factory's release function is empty, so nothing
// deletes it when an element is closed.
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
        // IdApp opens the facade's mouse cursor: closed before the element
        // manager goes, so the next test's facade names no freed element.
        HudSystem::CloseAll();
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
    // Argument 1 fills the slot with element 0x52 and argument 0 with 0x51. A filled slot takes
    // nothing more, so these three calls leave one entry; only after the close does argument 0
    // create its element.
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
    // A clear removes only its own bit: 0x6 without 0x4 leaves 0x2.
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

TEST_F(UiEntryPointsTest, TheRunningChapterDisplayHoldsTheLoadingRequestBack)
{
    UiWords::SetRunning(1);
    UiShowRequest(kUiRequestSceneLoading);
    // The argument is 0 while the chapter display runs and 1 otherwise. The loading bit stays set
    // through these three updates, so the argument alone decides whether the element is there.
    UiRequestElement::Update(0);
    EXPECT_TRUE(gCreated.empty()) << "the chapter display runs";
    UiRequestElement::Update(1);
    ASSERT_NE(UiRequestElement::Get(), nullptr);
    UiRequestElement::Update(0);
    EXPECT_EQ(UiRequestElement::Get(), nullptr) << "closed when the chapter display starts";
    UiClearRequest(kUiRequestSceneLoading);
    UiRequestElement::Update(1);
    EXPECT_EQ(gCreated, std::vector<std::uint32_t>{0x51u});
}

TEST_F(UiEntryPointsTest, EnemyIdsAndMinusOneAskForNoObjectLayout)
{
    // The range 0x20000 to 0x2FFFF and the id of all ones are turned away before the data is
    // written; 0x1234 is a marker that shows it.
    for (std::uint32_t id : {0x20000u, 0x2ABCDu, 0x2FFFFu, 0xFFFFFFFFu}) {
        cObjectIdData data;
        data.objectId = 0x1234u;
        EXPECT_EQ(RequestObjectIdData(&data, id), 0) << std::hex << id;
        EXPECT_EQ(data.objectId, 0x1234u) << std::hex << id << ": left as it was";
    }
    cObjectIdData data;
    EXPECT_EQ(RequestObjectIdData(&data, 0x90123u), 0) << "no such layout file";
    EXPECT_EQ(data.objectId, 0xFFFFFFFFu);
    // Releasing after a failed request is accepted and leaves the id at 0xFFFFFFFF.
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

// A skipped IdApp steps no layout object; the one after steps them again,
// also after a frame whose scene halves stepped them.
TEST_F(UiEntryPointsTest, ASkippedIdAppStepsNoLayoutObjectAndTheNextStepsThemAgain)
{
    UiWords::SetRunning(1);
    int group = -1;
    ASSERT_EQ(Build(&group, element_test::kFile, 1), 1);
    IdWorkManager::PlayGroup(group, cIdWorkBase::kPlay);
    ASSERT_FALSE(List().empty());
    const cIdWorkBase* object = List().front();
    IdApp();
    // The clock of a playing object grows by 1 with each step, so it counts how often the object
    // was stepped.
    EXPECT_EQ(object->scrollClock, 1.0f);
    UiWords::SetIdAppSkip();
    IdApp();
    EXPECT_EQ(object->scrollClock, 1.0f) << "skipped";
    IdApp();
    EXPECT_EQ(object->scrollClock, 2.0f);

    // The halves step this frame; the skip frame after them must not leave
    // their flag standing for the frame after it.
    IdWorkManager::PreUpdate();
    IdWorkManager::UpdateHalf(0);
    IdWorkManager::UpdateHalf(1);
    IdApp();
    EXPECT_EQ(object->scrollClock, 3.0f) << "the halves stepped it, IdApp did not";
    IdWorkManager::PreUpdate();
    IdWorkManager::UpdateHalf(0);
    IdWorkManager::UpdateHalf(1);
    // The halves bring the clock from 3 to 4 and the skipped IdApp only drops their flag. The last
    // IdApp then steps to 5; with the flag still up it would take the frame as done and leave 4.
    UiWords::SetIdAppSkip();
    IdApp();
    EXPECT_EQ(IdWorkManager::GetLayoutsUpdated(), 0);
    IdApp();
    EXPECT_EQ(object->scrollClock, 5.0f);
}

} // namespace
} // namespace screen_test
