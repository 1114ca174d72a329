// The program in-process on the demo game folder with its battle settings
// (room 0x190): once a soldier has come near, a scripted pad record plays
// the hand and kick strings at it (the player turned to it and kept
// alive), and the log shows a soldier's flinch or directional hit (57 or
// 58) with its hit points falling. The demo player's strings strike with
// the plain hand attack (type 11, reaction class 3), which never knocks a
// standing soldier down: the falls, get-ups and launches are the unit
// tests'. The whole battle: the soldiers (their hit points cut short) die,
// burn away and go, the third comes, the set is cleared and the battle
// ends.

#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoRooms.h"
#include "enemy/em0000.h"
#include "file/FileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "hw/input/HwPad.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "platform/os/Log.h"
#include "player/pl0000.h"
#include "scene/GameProgress.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

void PressOnDevice(Platform::PadRawState& raw, std::uint32_t mask)
{
    raw.buttons = 0;
    if (mask & Hw::kPadA)
        raw.buttons |= Platform::kPadA;
    if (mask & Hw::kPadB)
        raw.buttons |= Platform::kPadB;
    if (mask & Hw::kPadX)
        raw.buttons |= Platform::kPadX;
    if (mask & Hw::kPadY)
        raw.buttons |= Platform::kPadY;
}

struct AppDemoBattle : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    char back[4096] = {};

    void SetUp() override
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFiles())
            ASSERT_TRUE(game.AddFile(f.path, f.bytes));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kBattleSettingsName).c_str(), 1);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        GameTask::SetSceneEntry(0, 0);
        Hw::SetInputDevice(nullptr);
        unsetenv(kSettingsVariable);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    void Frame()
    {
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
    // The nearest living soldier and its squared distance from the player
    // (null and 1e9 without one).
    static em0000* NearestSoldier(cGameObj& player, float* distanceSq)
    {
        em0000* nearest = nullptr;
        *distanceSq = 1e9f;
        for (int i = 0; i < TargetManager::Count(); ++i) {
            em0000* e = AsEm0000(TargetManager::Entry(i));
            if (e == nullptr || e->hp <= 0)
                continue;
            const D3DXVECTOR4 d = e->Position() - player.Position();
            if (d.x * d.x + d.z * d.z < *distanceSq) {
                *distanceSq = d.x * d.x + d.z * d.z;
                nearest = e;
            }
        }
        return nearest;
    }
};

bool Logged(const std::string& text, const char* pattern)
{
    return std::regex_search(text, std::regex(pattern));
}

TEST_F(AppDemoBattle, TheStringsMakeASoldierFlinch)
{
    Platform::cLogCapture log;
    int passes = 0;
    for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        Frame();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    // The soldiers walk in; the player waits for one within reach.
    int wait = 0;
    float distanceSq = 1e9f;
    for (; wait < 1500 && (NearestSoldier(*MainPlayer(), &distanceSq), distanceSq > 6.0f); ++wait) {
        ++device.pads[0].packet;
        Frame();
    }
    ASSERT_LT(wait, 1500) << "no soldier came near";
    // The hand string, then the kick string, over and over, the player
    // turned to the nearest soldier and kept alive.
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    const std::uint32_t kick = cGameProgress::GetActionButtons(1);
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    constexpr const char* kFlinch = R"(\[em0000\] #[0-9]+ action 5[78]\n)";
    const int hp = MainPlayer()->hp, vitality = MainPlayer()->vitality;
    int frames = 0;
    for (; frames < 3600; ++frames) {
        const int phase = frames % 240;
        const bool press = phase < 70 ? phase % 14 == 0 : (phase >= 110 && phase < 152 && phase % 14 == 0);
        PressOnDevice(device.pads[0], (press ? (phase < 70 ? hand : kick) : 0) | lock);
        ++device.pads[0].packet;
        pl0000* p = MainPlayer();
        ASSERT_NE(p, nullptr);
        p->hp = hp;
        p->vitality = vitality;
        if (em0000* e = NearestSoldier(*p, &distanceSq))
            p->Angles().y = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
        Frame();
        if (frames % 30 == 0 && Logged(log.Text(), kFlinch))
            break;
    }
    EXPECT_TRUE(Logged(log.Text(), kFlinch)) << log.Text();
    bool hurt = false;
    for (int i = 0; i < TargetManager::Count(); ++i)
        if (em0000* e = AsEm0000(TargetManager::Entry(i)))
            hurt = hurt || e->hp < e->maxHp;
    EXPECT_TRUE(hurt) << "a soldier lost hit points";
}

TEST_F(AppDemoBattle, TheWholeBattleEndsWhenTheLastSoldierHasGone)
{
    Platform::cLogCapture log;
    int passes = 0;
    for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        Frame();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    const std::uint32_t kick = cGameProgress::GetActionButtons(1);
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    const int hp = MainPlayer()->hp, vitality = MainPlayer()->vitality;
    bool damaged = false;
    float distanceSq = 1e9f;
    int frames = 0;
    for (; frames < 20000; ++frames) {
        const int phase = frames % 240;
        const bool press = phase < 70 ? phase % 14 == 0 : (phase >= 110 && phase < 152 && phase % 14 == 0);
        PressOnDevice(device.pads[0], (press ? (phase < 70 ? hand : kick) : 0) | lock);
        ++device.pads[0].packet;
        pl0000* p = MainPlayer();
        ASSERT_NE(p, nullptr);
        damaged = damaged || p->hp < hp || p->vitality < vitality;
        p->hp = hp;
        p->vitality = vitality;
        // Short lives: a few strings kill a soldier.
        for (int i = 0; i < TargetManager::Count(); ++i)
            if (em0000* e = AsEm0000(TargetManager::Entry(i)); e != nullptr && e->hp > 60)
                e->hp = 60;
        if (em0000* e = NearestSoldier(*p, &distanceSq))
            p->Angles().y = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
        Frame();
        if (frames % 60 == 0 && Logged(log.Text(), R"(\[Battle\] battle ended)"))
            break;
    }
    const std::string text = log.Text();
    // In order: armed, the soldiers' first actions, a death, the clear and the end.
    std::size_t at = 0;
    for (const char* step : {R"(set [0-9]+ armed)", R"(action 4\n)", R"(action 5\n)", R"(action 99\n)",
                             R"(set [0-9]+ cleared)", R"(\[Battle\] battle ended)"}) {
        std::smatch m;
        const std::string rest = text.substr(at);
        ASSERT_TRUE(std::regex_search(rest, m, std::regex(step))) << step << " after " << at << "\n" << text;
        at += static_cast<std::size_t>(m.position(0) + m.length(0));
    }
    EXPECT_TRUE(Logged(text, R"(action 1[2-9]\n|action 2[0-4]\n)")) << "a soldier attacked";
    EXPECT_TRUE(Logged(text, R"(action 5[78]\n)")) << "a soldier was hit";
    EXPECT_TRUE(damaged) << "the player was hit";
    EXPECT_EQ(TargetManager::Count(), 0) << frames << " frames";
}

} // namespace
