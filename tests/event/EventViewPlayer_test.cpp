// The figure view player: views without a row refused, the figure stood
// and taken down, its view light file (file 0 for a number without one)
// and the GameFlags bit raised even when the figure is not made.

#include "model/ModelFixture.h"

#include "event/figure/EventViewPlayer.h"
#include "event/figure/FigureViewTable.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/EvlWriter.h"
#include "hw/app/GameFlags.h"
#include "model/light/LightList.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/cGameObj.h"

#include <gtest/gtest.h>

namespace {

using fixtures::Bytes;

// Ids of two test objects that share one class and factory; the id alone decides whether Init
// succeeds.
constexpr std::uint32_t kViewProbe = 0x80040;
constexpr std::uint32_t kFailingProbe = 0x80041;
constexpr std::int32_t kNoPack = -1;

// Init raises the targetable flag so a test can see that Start takes it away again. begun starts
// at -1 to tell a call with 0 from no call.
class cViewProbe : public cGameObj {
public:
    int Init() override
    {
        flags.fetch_or(kFlagTargetable);
        return objId == kFailingProbe ? 0 : 1;
    }
    void OnEventBegin(int value) override { begun = value; }
    int begun = -1;
};

cObj* MakeViewProbe(cObjHeap& heap) { return ObjNew<cViewProbe>(heap.GetHeap()); }
const ObjFactoryRow kViewProbeRows[] = {{kViewProbe, MakeViewProbe, 1}, {kFailingProbe, MakeViewProbe, 1}};

// 0x7f0 stands the probe lit by light 0x113 (no file); 0x7f1 lit by 0x005
// (a number with a file the pack lacks); 0x7f2 fails to create.
const FigureViewRow kTestViews[] = {
    {0x7f0, static_cast<std::int32_t>(kViewProbe), {{kNoPack, 0}, {kNoPack, 0}, {kNoPack, 0}}, 0x113, 1, "probe"},
    {0x7f1, static_cast<std::int32_t>(kViewProbe), {{kNoPack, 0}, {kNoPack, 0}, {kNoPack, 0}}, 0x005, 0, "probe"},
    {0x7f2, static_cast<std::int32_t>(kFailingProbe), {{kNoPack, 0}, {kNoPack, 0}, {kNoPack, 0}}, 0x000, 0, "fail"},
};

class ViewPlayerTest : public ::testing::Test {
protected:
    // The environment is built with the fixture, before SetUp runs, so SetUp just checks that it
    // is ready. The two buffers are members because the registry is given a pointer to the pack's
    // bytes.
    model_test::cModelEnvironment env;
    Bytes evl;
    Bytes pack;

    void SetUp() override
    {
        ASSERT_TRUE(env.ready);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        fixtures::CutLightSpec spec;
        spec.sets = {{0, 0, 0, 0, 0, 0}};
        evl = fixtures::BuildCutSceneLights(spec);
        // The pack holds the light file of number 0 and no other, so a lookup of another number
        // finds nothing here.
        pack = fixtures::BuildDat({{"view0000_00.evl", "evl", evl}});
        ASSERT_EQ(FileRegistry::Add(pack.data(), static_cast<std::uint32_t>(pack.size()), "ra80.dat"), 1);
        LightList::Init();
        // The probe's factory rows and view rows have to be in place before a test calls Start,
        // which goes from view number to object id to factory.
        ObjFactorySetExtraRows(kViewProbeRows, std::size(kViewProbeRows));
        FigureViewTable::SetExtraRows(kTestViews, std::size(kTestViews));
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        EventViewPlayer::Init();
    }
    void TearDown() override
    {
        // Stop runs first, while the figure, the light list and the registry it may use still
        // exist.
        EventViewPlayer::Stop();
        FigureViewTable::SetExtraRows(nullptr, 0);
        ObjFactorySetExtraRows(nullptr, 0);
        LightList::Release();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        FileRegistry::Destroy();
    }
};

TEST_F(ViewPlayerTest, ViewLightFilesKeepTheirSizeAndNumbersWithoutAFileGiveNone)
{
    const ViewLights zero = EventViewPlayer::GetViewLights(0);
    ASSERT_NE(zero.data, nullptr);
    EXPECT_EQ(zero.size, evl.size());
    // Two ways to get no data: 0x113 has no file at all, while 0x005 has one that this pack lacks.
    EXPECT_EQ(EventViewPlayer::GetViewLights(0x113).data, nullptr);
    EXPECT_EQ(EventViewPlayer::GetViewLights(0x005).data, nullptr);
    // This answers from the table, not from the loaded files: 0x524 gives 1 although its file is
    // not in the pack.
    EXPECT_EQ(FigureViewTable::HasLightFile(0x524), 1);
    EXPECT_EQ(FigureViewTable::HasLightFile(0x523), 0);
    EXPECT_EQ(FigureViewTable::HasLightFile(0x711), 0);
}

TEST_F(ViewPlayerTest, AStoodFigureIsLitWithFileZeroWhenItsLightHasNoFile)
{
    for (std::int32_t view : {0x7f0, 0x7f1}) {
        // The order a caller follows: choose the view, request its files, wait until they are
        // ready, then start.
        EventViewPlayer::SetView(view);
        ASSERT_EQ(EventViewPlayer::RequestFiles(), 1);
        ASSERT_EQ(EventViewPlayer::AreFilesReady(), 1);
        ASSERT_EQ(EventViewPlayer::Start(1), 1);
        auto* figure = static_cast<cViewProbe*>(EventViewPlayer::GetObject(0));
        ASSERT_NE(figure, nullptr) << view;
        EXPECT_EQ(EventViewPlayer::HasObject(), 1);
        EXPECT_EQ(EventViewPlayer::GetObject(1), nullptr);
        // Start passed 0 to OnEventBegin, and the targetable flag raised by Init is gone again.
        EXPECT_EQ(figure->begun, 0);
        EXPECT_EQ(figure->flags.load() & cObj::kFlagTargetable, 0u);
        EXPECT_NE(GameFlags::Get(2) & EventViewPlayer::kShowingFlag, 0u);
        // Mode 2 means cut-scene lights are in use. Both views reach it through file 0, since
        // neither has light data of its own.
        EXPECT_EQ(LightList::GetMode(), 2) << view;

        EventViewPlayer::Stop();
        // Stop retires the figure without destroying it at once, so the pointer can still be read
        // here. The player itself has already let go of it.
        EXPECT_TRUE(figure->IsRetired());
        EXPECT_EQ(EventViewPlayer::GetObject(0), nullptr);
        EXPECT_EQ(EventViewPlayer::HasObject(), 0);
        EXPECT_EQ(LightList::GetMode(), 1);
    }
}

TEST_F(ViewPlayerTest, StopWithNothingStandingStillDropsTheLights)
{
    // Lights are set directly, without a figure. Stop therefore must not return early when no
    // object stands, or the light mode would stay at 2.
    ASSERT_EQ(LightList::SetCutSceneData(evl.data(), evl.size()), 1);
    EXPECT_EQ(LightList::GetMode(), 2);
    EventViewPlayer::Stop();
    EXPECT_EQ(LightList::GetMode(), 1);
    EXPECT_EQ(EventViewPlayer::GetObject(0), nullptr);
}

TEST_F(ViewPlayerTest, AFailedCreateStillRaisesTheFlagAndLights)
{
    EventViewPlayer::SetView(0x7f2);
    // Start reports 1 because the view has a row, even though Init returned 0 and no figure
    // exists. Callers that need the figure have to ask HasObject or GetObject.
    ASSERT_EQ(EventViewPlayer::Start(1), 1);
    EXPECT_EQ(EventViewPlayer::GetObject(0), nullptr);
    EXPECT_EQ(EventViewPlayer::HasObject(), 0);
    EXPECT_NE(GameFlags::Get(2) & EventViewPlayer::kShowingFlag, 0u);
    EXPECT_EQ(LightList::GetMode(), 2);
}

TEST_F(ViewPlayerTest, AViewThatIsNoKeyIsRefused)
{
    // 0x7ee is in neither the test rows nor the built-in table, so each call answers 0 and the
    // flag and light mode stay untouched.
    EventViewPlayer::SetView(0x7ee);
    EXPECT_EQ(EventViewPlayer::RequestFiles(), 0);
    EXPECT_EQ(EventViewPlayer::AreFilesReady(), 0);
    EXPECT_EQ(EventViewPlayer::Start(1), 0);
    EXPECT_EQ(GameFlags::Get(2) & EventViewPlayer::kShowingFlag, 0u);
    EXPECT_EQ(LightList::GetMode(), 1);
    // View 0 is not among the test rows, so finding it shows that extra rows add to the built-in
    // table instead of replacing it.
    ASSERT_NE(FigureViewTable::Find(0), nullptr);
    EXPECT_EQ(FigureViewTable::Find(0)->objectId, 0xa1200);
}

} // namespace
