// The forms demo in-process: its scripted pad's double evade on the run
// turns the player into the body form. The creature stands at the player's
// place through the run, and a soldier set on the run's line ahead loses
// hit points, blow by blow, to the creature's run window (dealt for the
// player, the volumes' second owner).

#include "../hw/input/FakeInputDevice.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoSummonedBodies.h"
#include "enemy/em0000.h"
#include "file/FileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "obj/TargetManager.h"
#include "platform/os/Log.h"
#include "player/PlayerForms.h"
#include "player/pl0000.h"
#include "player/side/pl0001/pl0001.h"
#include "scene/CarriedVitality.h"
#include "scene/SceneManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <regex>
#include <string>
#include <unistd.h>

namespace {

constexpr int kBodyRun = 27, kBodyRunStep = 3;
// The soldier is set this far ahead of the player on the run's line.
constexpr float kAhead = 2.5f;
constexpr int kRunFrames = 20;

struct AppDemoForms : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    char back[4096] = {};

    void SetUp() override
    {
        for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce())
            ASSERT_TRUE(game.AddFile(f.path, f.bytes));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kFormsSettingsName).c_str(), 1);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
        ResetCarriedVitality();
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
        ++device.pads[0].packet;
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
    static bool Running(const pl0000* p) { return p != nullptr && p->action == kBodyRun && p->step >= kBodyRunStep; }
    // The living soldier nearest the player (null without one).
    static em0000* NearestSoldier(pl0000& p)
    {
        em0000* nearest = nullptr;
        float best = 1e9f;
        for (int i = 0; i < TargetManager::Count(); ++i) {
            em0000* e = AsEm0000(TargetManager::Entry(i));
            if (e == nullptr || e->hp <= 0)
                continue;
            const D3DXVECTOR4 d = e->Position() - p.Position();
            if (d.x * d.x + d.z * d.z < best) {
                best = d.x * d.x + d.z * d.z;
                nearest = e;
            }
        }
        return nearest;
    }
};

TEST_F(AppDemoForms, TheBodyFormsCreatureRunsAtThePlayersPlaceAndStrikesASoldierInItsWay)
{
    Platform::cLogCapture log;
    int passes = 0;
    for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes)
        Frame();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    int frames = 0;
    for (; frames < 200 && !Running(MainPlayer()); ++frames)
        Frame();
    pl0000* p = MainPlayer();
    ASSERT_TRUE(Running(p)) << frames << " frames\n" << log.Text();
    EXPECT_TRUE(std::regex_search(log.Text(), std::regex(R"(\[pl0001\] SetCarryTurn\n(.*\n)*\[pl0001\] SetCarryTurnLoop\n)")))
        << log.Text();
    pl0001* body = player_form::Body(p->mFormObj[0]);
    ASSERT_NE(body, nullptr) << "the creature is made with the player";
    em0000* soldier = NearestSoldier(*p);
    ASSERT_NE(soldier, nullptr);
    const float yaw = p->Angles().y;
    soldier->Position() = p->Position() + D3DXVECTOR4(kAhead * std::sin(yaw), 0.0f, kAhead * std::cos(yaw), 0.0f);
    int hp = soldier->hp, run = 0, struck = 0;
    for (; run < kRunFrames && Running(p); ++run) {
        p->hp = p->maxHp;
        Frame();
        ASSERT_EQ(p, MainPlayer());
        EXPECT_FLOAT_EQ(body->Position().x, p->Position().x) << run;
        EXPECT_FLOAT_EQ(body->Position().z, p->Position().z) << run;
        EXPECT_FLOAT_EQ(body->Angles().y, p->Angles().y) << run;
        // Each blow is the creature's window, dealt for its summoner.
        if (soldier->hp < hp) {
            EXPECT_EQ(hp - soldier->hp, demodata::kBodyRunDamage) << run;
            EXPECT_EQ(static_cast<std::uint32_t>(soldier->lastAttackerId), p->objId) << run;
            ++struck;
        }
        hp = soldier->hp;
    }
    EXPECT_GT(run, 5) << "the run went on";
    EXPECT_GT(struck, 1) << "the creature's volumes struck the soldier\n" << log.Text();
}

} // namespace
