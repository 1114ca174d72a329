// The demo as a game ("demo-game-settings.txt") on the GL backend: the
// title's stand-in choice of a new game, the player in area 0x100 over its
// lit floor and its vitality gauge lit, then, with W held through the
// keyboard, the walk into the room's door and the player in the battle room
// 0x190 over its lit floor; a soldier's green in its box as it stands, the
// soldiers felled one by one, the battle graded as the settings' verse
// and its tally's panel drawn over the room.

#include "DemoGameGl.h"
#include "app/glsets/GaugeTintGl.h"
#include "app/DevPad.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoHudGauge.h"
#include "demodata/DemoShopScreens.h"
#include "enemy/em0000.h"
#include "hw/os/DevSettings.h"
#include "obj/TargetManager.h"
#include "room/cR000.h"
#include "scene/BattleResults.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "ui/menu/cHudTitleMenu.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreenResult300.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// Passes for the battle's soldiers to come and go and its tally to open;
// each soldier lives this many passes before it falls.
constexpr int kPassesToTally = 3000;
constexpr int kSoldierLife = 60;
// A soldier's body as its box is read (height at scale 1, half-width) and
// the least of its green texels that shows it (at 1280 x 720).
constexpr float kSoldierHeight = 3.0f, kSoldierRadius = 0.5f;
constexpr int kMinSoldierTexels = 200;
constexpr int kSoldierReadStep = 10;
// Frames after the tally is ready for its start countdown to run out.
constexpr int kTallySettle = 50;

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

TEST_F(DemoGamePathGl, TheNewGameRoomThenItsExitToTheLitBattleRoomWhoseBeatenSoldiersAreGradedOnTheTally)
{
    if (IsSkipped())
        return;
    // Scene 1 is the title, 2 area 0x100.
    ExpectPlayerAndLitFloorAt(2);
    EXPECT_EQ(SceneManager::GetRoomId(), demodata::kDemoArea);
    {
        // The vitality gauge's bar (centred design coordinates, y up) lit.
        const demo_gl::cPicture room = Presented();
        const float sx = static_cast<float>(room.width) / 1280.0f, sy = static_cast<float>(room.height) / 720.0f;
        const float x0 = 640.0f + demodata::kGaugeBarX - demodata::kGaugeBarWidth / 2;
        const float y0 = 360.0f - demodata::kGaugeBarY - demodata::kGaugeBarHeight / 2;
        const demodata::cPixelRect bar{static_cast<int>((x0 + 4) * sx), static_cast<int>((y0 + 2) * sy),
                                       static_cast<int>((x0 + demodata::kGaugeBarWidth - 4) * sx),
                                       static_cast<int>((y0 + demodata::kGaugeBarHeight - 2) * sy)};
        int front = 0;
        for (int y = std::max(bar.y0, 0); y < std::min(bar.y1, room.height); ++y)
            for (int x = std::max(bar.x0, 0); x < std::min(bar.x1, room.width); ++x)
                front += demo_gl::IsGaugeFrontTint(room.pixels[static_cast<std::size_t>(y) * room.width + x]) ? 1 : 0;
        const int area = (bar.x1 - bar.x0) * (bar.y1 - bar.y0);
        std::printf("gauge bar %d,%d - %d,%d: %d front-bar pixels of %d\n", bar.x0, bar.y0, bar.x1, bar.y1, front, area);
        EXPECT_GE(front, area / 3) << "the vitality gauge's full front bar";
    }
    // W held: the player walks ahead to the exit.
    AddSettings("[DEV_KEYS] 1 600 87\n");
    // The battle room's floor drawn and lit.
    ExpectPlayerAndLitFloorAt(3);
    ASSERT_EQ(SceneManager::GetRoomId(), demodata::kBattleRoom);
    // The new game's room stood for chapter 0's first: the game is in it.
    EXPECT_EQ(gGameProgress.chapter, 0);
    // The player has walked on past the soldiers' points: S held a while
    // turns it back to face them, and the camera swings round behind it.
    AddSettings("[DEV_KEYS] 1 40 83\n");
    const demo_gl::cPicture before = Presented();
    // Each soldier of the sets falls once it has stood a while.
    std::vector<std::pair<em0000*, int>> standing;
    int passes = 0, fallen = 0;
    // The most soldier texels in a standing soldier's box, read every few
    // passes of each one's life until one shows.
    int soldierTexels = 0;
    const cHudScreen* tally = nullptr;
    for (; passes < kPassesToTally; ++passes) {
        for (int i = 0; i < TargetManager::Count(); ++i) {
            em0000* e = AsEm0000(TargetManager::Entry(i));
            if (e == nullptr || e->hp <= 0)
                continue;
            auto it = std::find_if(standing.begin(), standing.end(), [e](const auto& s) { return s.first == e; });
            if (it == standing.end()) {
                standing.push_back({e, passes});
            } else if ((passes - it->second) % kSoldierReadStep == 0 && soldierTexels < ScaledCount(kMinSoldierTexels)) {
                const demo_gl::cPicture p = Presented();
                const demodata::cPixelRect box = BodyBox(p, *e, kSoldierHeight, kSoldierRadius);
                const int green = demo_gl::SoldierTexels(p, box);
                soldierTexels = std::max(soldierTexels, green);
            } else if (passes - it->second >= kSoldierLife) {
                e->ForceDeath(1);
                standing.erase(it);
                ++fallen;
            }
        }
        ASSERT_NE(AppMainLoopPass(), 0);
        tally = HudSystem::FindScreen(cHudScreenResult300::kScreenId);
        if (tally != nullptr && tally->IsReady() != 0)
            break;
    }
    ASSERT_TRUE(tally != nullptr && tally->IsReady() != 0) << passes << " passes, " << fallen << " soldiers fallen";
    EXPECT_GE(fallen, demodata::kBattleEnemies);
    std::printf("the most soldier texels in a standing soldier's box: %d\n", soldierTexels);
    EXPECT_GE(soldierTexels, ScaledCount(kMinSoldierTexels)) << "a soldier shows in its box";
    const VerseRecord record = StoredVerseRecord(1);
    EXPECT_GE(record.rank, kRankLowest) << "graded into the record";
    EXPECT_LE(record.rank, kRankTop);
    EXPECT_GT(record.time, 0);
    for (int i = 0; i < kTallySettle; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demo_gl::cPicture after = Presented();
    const demodata::cPixelRect r = demo_gl::ScreenRect(after, demodata::kDemoTallyPanel);
    const int area = (r.x1 - r.x0) * (r.y1 - r.y0);
    const int blueBefore = demo_gl::CheckerBlueTexels(before, r), blueAfter = demo_gl::CheckerBlueTexels(after, r);
    std::printf("tally panel %d,%d - %d,%d after %d passes, %d soldiers fallen: checker blue %d in the battle, %d "
                "over the tally (of %d); rank %d in chapter %d\n",
                r.x0, r.y0, r.x1, r.y1, passes, fallen, blueBefore, blueAfter, area, record.rank, gGameProgress.chapter);
    // Half the checker's squares are blue.
    EXPECT_GE(blueAfter, area / 4) << "the tally's panel";
    EXPECT_LE(blueBefore, area / 50) << "the battle alone";
}
