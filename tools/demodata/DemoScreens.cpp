#include "demodata/DemoScreens.h"

#include "fixtures/DatWriter.h"

// The chapter menu and the chapter's result.
#include "demodata/DemoChapterScreens.h"
// The pause menu's timelines.
#include "demodata/DemoPauseScreens.h"
// The shop's screens and the tally.
#include "demodata/DemoSaveScreens.h"
#include "demodata/DemoShopScreens.h"
// The ranking browser's layouts.
#include "demodata/DemoRankingScreens.h"
#include "demodata/DemoGameOverScreens.h"
#include "demodata/DemoAchievementScreens.h"
// The difficulty screen's timeline.
#include "demodata/DemoDifficultyScreen.h"
// The jukebox demo's timeline.
#include "demodata/DemoJukebox.h"
// The start-up logo's timeline.
#include "demodata/DemoTitleScreens.h"

namespace demodata {

fixtures::HtlSpec DemoCore000Timeline()
{
    fixtures::HtlSpec s;
    s.endFrame = kDemoScreenFrames;
    s.mainLayout = kDemoScreenElement;
    fixtures::HtlTrackSpec banner;
    banner.id = 1;
    banner.elementId = kDemoScreenElement;
    banner.keys = {{1, 1, 0, kDemoScreenFrames}};
    s.tracks = {banner};
    return s;
}

std::vector<cGameFile> DemoScreenFiles()
{
    std::vector<fixtures::DatMember> members = {{"core000.htl", "htl", fixtures::BuildHtl(DemoCore000Timeline())}};
    // The pause menu's timelines.
    for (fixtures::DatMember& m : DemoPauseTimelines())
        members.push_back(std::move(m));
    // The shop's screens and the tally.
    for (fixtures::DatMember& m : DemoShopTimelines())
        members.push_back(std::move(m));
    // The chapter menu's and the results' screens.
    for (fixtures::DatMember& m : DemoChapterTimelines())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : DemoChapterScreenTimelines())
        members.push_back(std::move(m));
    members.push_back(DemoDifficultyTimeline());
    for (fixtures::DatMember& m : DemoAchievementTimelines())
        members.push_back(std::move(m));
    // The jukebox demo's timeline.
    for (fixtures::DatMember& m : DemoJukeboxTimelines())
        members.push_back(std::move(m));
    // The start-up logo's timeline.
    for (fixtures::DatMember& m : DemoTitleTimelines())
        members.push_back(std::move(m));
    std::vector<cGameFile> files = {{kScreenPackPath, fixtures::BuildDat(members)}};
    for (cGameFile& f : DemoShopLayouts())
        files.push_back(std::move(f));
    for (cGameFile& f : DemoChapterScreenLayouts())
        files.push_back(std::move(f));
    // The pause menu's tab bar.
    for (cGameFile& f : DemoPauseLayouts())
        files.push_back(std::move(f));
    for (cGameFile& f : DemoSaveLayouts())
        files.push_back(std::move(f));
    // The ranking browser's layouts.
    for (cGameFile& f : DemoRankingLayouts())
        files.push_back(std::move(f));
    // The title's achievement list and detail.
    for (cGameFile& f : DemoAchievementLayouts())
        files.push_back(std::move(f));
    // The game over's continue screen.
    for (cGameFile& f : DemoGameOverLayouts())
        files.push_back(std::move(f));
    return files;
}

} // namespace demodata
