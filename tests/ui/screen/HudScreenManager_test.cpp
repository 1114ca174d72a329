/*
 * Follows screens through HudScreenManager from opening to deletion. A screen id picks a table
 * row, and the row gives the class and the name of a timeline in the registered pack, so the
 * timeline has to be registered before the screen is opened. Step then runs frames, in which the
 * update layer decides which screens play and a screen whose end was requested is deleted. A
 * screen pointer must not be used after that.
 */
#include "ScreenTest.h"

#include "ui/element/HudWorkManager.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/screen/HudScreenClasses.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/HudScreenTable.h"

#include <cstring>

namespace screen_test {
namespace {

using fixtures::HtlSpec;

class HudScreenManagerTest : public cScreenTest {};

TEST_F(HudScreenManagerTest, TheSixtyFifthScreenIsRefusedAndChangesNothing)
{
    ASSERT_EQ(pack.Register({{"save100", Plain(10)}}), 1);
    for (int i = 0; i < HudScreenManager::kMaxScreens; ++i)
        ASSERT_NE(HudScreenManager::OpenScreen(0xB0100000u), nullptr) << i;
    EXPECT_EQ(HudScreenManager::OpenScreen(0xB0100000u), nullptr);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), HudScreenManager::kMaxScreens);
    // EndAll frees the places at once: the count is 0 and a new screen opens with no Step in
    // between.
    HudScreenManager::EndAll();
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
    EXPECT_NE(HudScreenManager::OpenScreen(0xB0100000u), nullptr) << "the places are free again";
}

TEST_F(HudScreenManagerTest, RowsPickTheClassAndTheTimelineUnknownIdsFallBackToSave100)
{
    // The two timelines differ in length so that the end frame tells which one was loaded: 5 for
    // subscr501, 7 for the save100 fallback.
    HtlSpec five = Plain(5), seven = Plain(7);
    ASSERT_EQ(pack.Register({{"subscr501", five}, {"save100", seven}}), 1);
    cHudScreen* s = HudScreenManager::OpenScreen(0x60502000u);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(dynamic_cast<cHudScreenSubscr501*>(s), nullptr);
    EXPECT_EQ(s->GetScreenId(), 0x60502000u);
    EXPECT_EQ(s->GetEndFrame(), 5.0f) << "subscr501's timeline";
    cHudScreen* unknown = HudScreenManager::OpenScreen(0x12345678u);
    ASSERT_NE(unknown, nullptr);
    EXPECT_NE(dynamic_cast<cHudScreenSave100*>(unknown), nullptr);
    EXPECT_EQ(unknown->GetScreenId(), 0x12345678u) << "it carries the id asked for";
    EXPECT_EQ(unknown->GetEndFrame(), 7.0f);
    EXPECT_STREQ(HudScreenTable::FindRow(0x12345678u).name, "save100");
}

TEST_F(HudScreenManagerTest, ARowWithoutANameOrAMissingTimelineOpensNothing)
{
    ASSERT_EQ(pack.Register({{"save100", Plain(5)}}), 1);
    // This id has a row, but the row has no name. save100 is in the pack, so the null result shows
    // that the fallback is for unknown ids and does not cover a row that cannot be opened.
    EXPECT_EQ(HudScreenManager::OpenScreen(0x10000000u), nullptr);
    EXPECT_EQ(HudScreenManager::OpenScreen(0x60501000u), nullptr) << "no subscr501 in the pack";
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
}

TEST_F(HudScreenManagerTest, TheTableHas79RowsEndingWithSave100AndFivePlaySubscr501)
{
    const HudScreenTable::cRow* rows = HudScreenTable::Rows();
    EXPECT_EQ(rows[HudScreenTable::kRows - 1].id, 0xB0100000u);
    int shared = 0;
    // A row's name may be null, so it is tested before strcmp reads it. Each match adds 1 to the
    // sum.
    for (int i = 0; i < HudScreenTable::kRows; ++i)
        shared += rows[i].name != nullptr && std::strcmp(rows[i].name, "subscr501") == 0;
    EXPECT_EQ(shared, 5);
}

TEST_F(HudScreenManagerTest, AnEndRequestedInTheScreensOwnUpdateDeletesItInThatUpdate)
{
    cHudScreen* s = Open(Plain(100));
    ASSERT_NE(s, nullptr);
    // A countdown of 0 runs out in the next play step, and the same Step also deletes the screen,
    // so s is dangling afterwards.
    s->SetCloseCountdown(0);
    Step();
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0) << "the countdown ran out in the play step";
}

TEST_F(HudScreenManagerTest, TheUpdateLayerFilterSkipsOtherLayersButNotLayer72)
{
    ASSERT_EQ(pack.Register({{"save100", Plain(100)}}), 1);
    cHudScreen* plain = HudScreenManager::OpenScreen(0xB0100000u);
    cHudScreen* always = HudScreenManager::OpenScreen(0xB0100000u);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(always, nullptr);
    always->SetLayer(HudScreenManager::kAlwaysLayer);
    // No screen here is on layer 5. Over three steps the layer 0 screen stays at frame 0 while the
    // one on kAlwaysLayer reaches 3. Filtering on 0 lets the first one play again, and so does
    // clearing the filter.
    HudScreenManager::SetUpdateLayer(5);
    Step(3);
    EXPECT_EQ(plain->GetFrame(), 0.0f) << "layer 0 is filtered out";
    EXPECT_EQ(always->GetFrame(), 3.0f);
    HudScreenManager::SetUpdateLayer(0);
    Step();
    EXPECT_EQ(plain->GetFrame(), 1.0f);
    HudScreenManager::ClearUpdateLayer();
    Step();
    EXPECT_EQ(plain->GetFrame(), 2.0f);
}

TEST_F(HudScreenManagerTest, AFinishedScreenStaysOpenUntilItsEndIsRequested)
{
    cHudScreen* s = Open(Plain(10));
    ASSERT_NE(s, nullptr);
    // After 10 steps the playhead is at the end frame but not past it. Step 11 makes the state
    // kDone and step 12 makes the screen dead. Being dead does not close it: the count stays 1
    // until RequestEnd and one more step.
    Step(10);
    EXPECT_EQ(s->IsDead(), 0);
    Step();
    EXPECT_EQ(s->GetState(), cHudScreen::kDone) << "the playhead passed 10";
    EXPECT_EQ(s->IsDead(), 0);
    Step();
    EXPECT_EQ(s->IsDead(), 1);
    Step(5);
    EXPECT_EQ(s->IsDead(), 1);
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 1);
    s->RequestEnd();
    Step();
    EXPECT_EQ(HudScreenManager::GetOpenCount(), 0);
}

TEST_F(HudScreenManagerTest, TheFacadeSetsOneUpdateLayerOnScreensElementsAndLayouts)
{
    HudSystem::SetUpdateLayer(5);
    EXPECT_EQ(HudScreenManager::GetUpdateLayer(), 5);
    EXPECT_EQ(HudWorkManager::GetSoloLayer(), 5);
    EXPECT_EQ(IdWorkManager::GetLayerFilter(), 5);
    HudSystem::ClearUpdateLayer();
    // -1 means that no layer is filtered, so a valid layer such as 0 cannot stand for "off".
    EXPECT_EQ(HudScreenManager::GetUpdateLayer(), -1);
    EXPECT_EQ(HudWorkManager::GetSoloLayer(), -1);
    EXPECT_EQ(IdWorkManager::GetLayerFilter(), -1);
}

} // namespace
} // namespace screen_test
