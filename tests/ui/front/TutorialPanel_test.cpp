// The tutorial window's frame step: page 2 starts its 90-frame panel timer,
// which the step counts down to 0 and no further; other pages leave it.

#include "ui/TutorialPanel.h"

#include <gtest/gtest.h>

namespace {

TEST(TutorialPanel, TheFrameStepCountsThePage2TimerDownToZero)
{
    TutorialPanel::Reset();
    TutorialPanel::Update();
    EXPECT_EQ(TutorialPanel::State().timer, 0);
    TutorialPanel::ShowPage(2);
    EXPECT_EQ(TutorialPanel::State().timer, 90);
    for (int f = 0; f < 89; ++f)
        TutorialPanel::Update();
    EXPECT_EQ(TutorialPanel::State().timer, 1);
    TutorialPanel::ShowPage(3);
    EXPECT_EQ(TutorialPanel::State().timer, 1) << "another page leaves it";
    TutorialPanel::Update();
    TutorialPanel::Update();
    EXPECT_EQ(TutorialPanel::State().timer, 0);
    TutorialPanel::Reset();
}

} // namespace
