// The demo as a game ("demo-game-settings.txt") on the GL backend: the
// title's stand-in choice of a new game, the player in area 0x100 over its
// lit floor, then, with W held through the keyboard, the walk to the
// room's exit and the player in the battle room 0x190 over its lit floor.

#include "DemoGameGl.h"
#include "app/DevPad.h"
#include "demodata/DemoBattleRoom.h"
#include "hw/os/DevSettings.h"
#include "room/cR000.h"
#include "room/cR000.h"
#include "scene/SceneManager.h"
#include "ui/menu/cHudTitleMenu.h"

#include <string>

namespace {

std::string GameSettingsText()
{
    for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
        if (f.path == demodata::kGameSettingsName)
            return std::string(f.bytes.begin(), f.bytes.end());
    return {};
}

// The settings with these lines from now on (the scripted keys count from
// their configuration).
void AddSettings(const std::string& more)
{
    const std::string text = GameSettingsText() + more;
    DevSettings::SetText(text.c_str(), text.size());
    DevSettings::Parse();
    DevPad::Configure();
}

class DemoGamePathGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoGamePathGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override
    {
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        // The title's new game, chosen by its stand-in after 60 frames.
        const std::string text = GameSettingsText() + "[DEV_TITLE_CHOICES] 0 60\n";
        files.push_back({"path-settings.txt", fixtures::Bytes(text.begin(), text.end())});
        // A later title of the run: straight to the menu.
        TitleVisited = 1;
        Start(files, "path-settings.txt");
    }
    void TearDown() override
    {
        cHudTitleMenu::ResetScript();
        DemoGameGl::TearDown();
        TitleVisited = 0;
    }
};

} // namespace

TEST_F(DemoGamePathGl, TheNewGameRoomThenItsExitToTheLitBattleRoom)
{
    if (IsSkipped())
        return;
    // Scene 1 is the title, 2 area 0x100.
    ExpectPlayerAndLitFloorAt(2);
    EXPECT_EQ(SceneManager::GetRoomId(), demodata::kDemoArea);
    // W held: the player walks ahead to the exit.
    AddSettings("[DEV_KEYS] 1 600 87\n");
    // The battle room's floor drawn and lit.
    ExpectPlayerAndLitFloorAt(3);
    EXPECT_EQ(SceneManager::GetRoomId(), demodata::kBattleRoom);
}
