// The program in-process on the demo game folder with its battle settings
// (room 0x190): once a soldier has come near, a scripted pad record plays
// the hand and kick strings at it (the player turned to it and kept
// alive), and the log shows a soldier's flinch or directional hit (57 or
// 58) with its hit points falling. The demo player's strings strike with
// the plain hand attack (type 11, reaction class 3), which never knocks a
// standing soldier down: the falls, get-ups and launches are the unit
// tests'. The whole battle, from a fixed seed on five "MoveJob" workers and
// again on one, with a launching blow between the strings: the soldiers
// (their hit points cut short) are launched, die, burn away and go, the
// third comes, the set is cleared, the battle ends, its music runs out and
// the verse the test binds to the set is graded into the record; the traces
// of what each run showed hash alike, the second run's disk taking time for
// every read (the files are read in lockstep with the frames).

#include "../hw/input/FakeInputDevice.h"
#include "EventWait.h"
#include "SlowDiskRuntime.h"

#include "app/AppMainLoop.h"
#include "app/AppStartup.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "demodata/DemoBattlePaired.h"
#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoGameFilesOnce.h"
#include "demodata/DemoRooms.h"
#include "enemy/em0000.h"
#include "file/FileManager.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreenResult300.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "platform/os/Log.h"
#include "player/pl0000.h"
#include "scene/BattleControl.h"
#include "scene/BattleResults.h"
#include "scene/CarriedVitality.h"
#include "scene/EnemySet.h"
#include "scene/EnemySetTable.h"
#include "scene/GameOver.h"
#include "state/GameProgress.h"
#include "scene/SceneManager.h"
#include "scene/VerseTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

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

// The demo game folder with the battle room's soldiers' set alone (its
// movers' set left out) and the given battle settings: the battles here
// fight the three soldiers.
bool AddSoldierBattleFiles(fixtures::DataDirBuilder& folder, const std::string& settings = demodata::BattleSettingsText(),
                           const std::vector<fixtures::EtbSetSpec>& sets = demodata::BattleSoldierSets())
{
    for (const demodata::cGameFile& f : demodata::DemoGameFilesOnce()) {
        const bool room = f.path == demodata::kBattleRoomPath;
        const bool settingsFile = f.path == demodata::kBattleSettingsName;
        if (!folder.AddFile(f.path, room           ? demodata::BattleRoomPack(sets)
                                    : settingsFile ? fixtures::Bytes(settings.begin(), settings.end())
                                                   : f.bytes))
            return false;
    }
    return true;
}

struct AppDemoBattle : ::testing::Test {
    FakeInputDevice device;
    fixtures::DataDirBuilder game;
    fixtures::DataDirBuilder again; // a second run's own folder
    cSlowDiskRuntime slowDisk;      // a second run's disk, where it wants a slow one
    char back[4096] = {};
    std::string settings = demodata::BattleSettingsText();
    std::vector<fixtures::EtbSetSpec> sets = demodata::BattleSoldierSets();

    void SetUp() override
    {
        ASSERT_TRUE(AddSoldierBattleFiles(game, settings, sets));
        ASSERT_NE(getcwd(back, sizeof back), nullptr);
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        setenv(kSettingsVariable, game.PathOf(demodata::kBattleSettingsName).c_str(), 1);
        device.padConnected[0] = true;
        Hw::SetInputDevice(&device);
        // The files are read in lockstep with the frames: a load takes the
        // same frames however long the disk takes, so two battles play alike.
        Hw::SetLockstepReads(1);
        // A new game each: the vitality the last test's player carried out
        // of its room would be this player's at its spawn.
        ResetCarriedVitality();
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    }
    void TearDown() override
    {
        AppExit();
        GameTask::SetSceneEntry(0, 0);
        SetMoveJobWorkers(0);
        SetVerseTables(nullptr);
        Hw::SetInputDevice(nullptr);
        Hw::SetLockstepReads(0);
        Hw::SetArchiveRuntime(nullptr);
        unsetenv(kSettingsVariable);
        if (back[0] != 0) {
            EXPECT_EQ(chdir(back), 0);
        }
    }
    static void Frame()
    {
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        AppPollPads();
        AppUpdateTasks();
    }
    // Frames until the scene plays with a main player: the passes it took.
    // The scene waits on the loader threads, which a loaded machine under
    // the race detector starves: the passes go on past 3000 until the
    // hang cap has passed too (3000 passes took 160 s there).
    static int FramesUntilPlay()
    {
        int passes = 0;
        const auto hung = std::chrono::steady_clock::now() + std::chrono::milliseconds(testwait::kHungAfterMs);
        for (; !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes) {
            if (passes >= 3000 && std::chrono::steady_clock::now() >= hung)
                break;
            Frame();
        }
        return passes;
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

// Whether the captured log holds a line matching the pattern (within one
// line), read a frame at a time: each look searches only the whole lines
// logged since the last, not the whole log again.
class cLogWatch {
public:
    cLogWatch(const Platform::cLogCapture& log, const char* pattern) : log_(log), pattern_(pattern) {}

    bool Seen()
    {
        const std::string& text = log_.Text();
        const std::size_t end = text.rfind('\n');
        if (seen_ || end == std::string::npos || end < from_)
            return seen_;
        seen_ = std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(from_),
                                  text.begin() + static_cast<std::ptrdiff_t>(end + 1), pattern_);
        from_ = end + 1;
        return seen_;
    }

private:
    const Platform::cLogCapture& log_;
    std::regex pattern_;
    std::size_t from_ = 0;
    bool seen_ = false;
};

TEST_F(AppDemoBattle, TheStringsMakeASoldierFlinch)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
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

// Left alone, the player (its vitality cut short) is beaten by the
// soldiers' strikes and the game-over sequence begins.
TEST_F(AppDemoBattle, LeftAloneThePlayerIsBeatenAndTheGameOverBegins)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
    ASSERT_NE(MainPlayer(), nullptr);
    EXPECT_EQ(GameOverIsIdle(), 1);
    constexpr int kFewStrikes = 300;
    MainPlayer()->hp = MainPlayer()->vitality = kFewStrikes;
    int frames = 0;
    for (; frames < 20000 && GameOverIsIdle() != 0; ++frames) {
        ++device.pads[0].packet;
        Frame();
    }
    EXPECT_EQ(GameOverIsIdle(), 0) << frames << " frames\n" << log.Text();
    EXPECT_TRUE(Logged(log.Text(), R"(struck the player: vitality)")) << "beaten by the soldiers";
    if (pl0000* p = MainPlayer()) {
        EXPECT_LE(p->hp, 0);
    }
}

// A soldier come near is caught (89), swung (90) and let go (63 or 65);
// then the nearest living one is finished by the player's disarm finisher
// (80) and dies (99), counted in the player's paired kill tally.
TEST_F(AppDemoBattle, ASoldierIsCaughtSwungAndLetGoAndAnotherFinished)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
    float distanceSq = 1e9f;
    const auto waitForOne = [&] {
        int wait = 0;
        for (; wait < 1500 && (NearestSoldier(*MainPlayer(), &distanceSq), distanceSq > 6.0f); ++wait) {
            ++device.pads[0].packet;
            Frame();
        }
        return wait < 1500 ? NearestSoldier(*MainPlayer(), &distanceSq) : nullptr;
    };
    em0000* caught = waitForOne();
    ASSERT_NE(caught, nullptr) << "no soldier came near";
    pl0000* p = MainPlayer();
    ASSERT_EQ(p->TryCatch(0, 0.0f, caught), 1);
    EXPECT_EQ(caught->action, eActGrabbed);
    EXPECT_EQ(p->pairedHold.linkedFrame, 1);
    for (int f = 0; f < 10; ++f)
        Frame();
    // Swung at the hand, then let go.
    caught->OnFlung();
    p->pairedHold.handPoint = p->Position() + D3DXVECTOR4(0.0f, 1.5f, 1.2f, 0.0f);
    for (int f = 0; f < 20; ++f)
        Frame();
    p->pairedHold.End();
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_TRUE(caught->action == eActLaunchedBack || caught->action == eActHurled || caught->hp <= 0)
        << caught->action;

    // The thrown body comes to rest; then the finisher on the nearest
    // living soldier, wherever it stands.
    for (int f = 0; f < 120; ++f)
        Frame();
    em0000* finished = nullptr;
    for (int wait = 0; wait < 600 && (finished = NearestSoldier(*MainPlayer(), &distanceSq)) == nullptr; ++wait)
        Frame();
    ASSERT_NE(finished, nullptr) << "no soldier left";
    finished->hp = 100;
    MainPlayer()->EnterAction295(finished);
    EXPECT_EQ(finished->action, eActPairedDisarm);
    int frames = 0;
    for (; frames < 600 && finished->action != eActDeath; ++frames)
        Frame();
    EXPECT_EQ(finished->action, eActDeath) << frames << " frames";
    EXPECT_EQ(finished->finisherKill, 1);
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(MainPlayer()->pairedHold.pairedKillTally, 1);
    const std::string text = log.Text();
    for (const char* step : {R"(action 89\n)", R"(action 90\n)", R"(action 6[35]\n)", R"(action 80\n)",
                             R"(action 99\n)", R"(\[Player\] action 295 p0\n)"})
        EXPECT_TRUE(Logged(text, step)) << step << "\n" << text;
}

// The gauge filled by nothing but the strings' hits on the soldiers (their
// hit points kept up, the player out of their reach): it starts five hits
// of the plain hand attack (8 each) short of 400; once it holds 400 a
// soldier offers its finishers (prompt kind 2), the hand and foot pressed
// together take one (295-298), the soldier plays its side of it (80-83)
// and the finisher spends the gauge.
TEST_F(AppDemoBattle, TheStringsHitsFillTheGaugeForASoldiersFinisher)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
    ASSERT_NE(MainPlayer(), nullptr);
    // The player may hold the gauge (the game's progress allows it; the
    // demo's does not).
    constexpr float kShort = 400.0f - 5.0f * 8.0f;
    MainPlayer()->sharedGaugeEnabled = 1;
    float distanceSq = 1e9f;
    int wait = 0;
    for (; wait < 1500 && (NearestSoldier(*MainPlayer(), &distanceSq), distanceSq > 6.0f); ++wait) {
        ++device.pads[0].packet;
        Frame();
    }
    ASSERT_LT(wait, 1500) << "no soldier came near";
    gGameProgress.gauge = kShort;
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    const std::uint32_t kick = cGameProgress::GetActionButtons(1);
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    const int hp = MainPlayer()->hp, vitality = MainPlayer()->vitality;
    const auto keep = [&] {
        pl0000* p = MainPlayer();
        if (p == nullptr)
            return static_cast<pl0000*>(nullptr);
        p->hp = hp;
        p->vitality = vitality;
        // Out of the soldiers' reach: a hit on the player costs gauge.
        p->noDamageTimer = 10.0f;
        for (int i = 0; i < TargetManager::Count(); ++i)
            if (em0000* e = AsEm0000(TargetManager::Entry(i)); e != nullptr && e->hp > 0)
                e->hp = e->maxHp - 1;
        if (em0000* e = NearestSoldier(*p, &distanceSq))
            p->Angles().y = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
        return p;
    };
    int frames = 0;
    for (; frames < 4000 && cGameProgress::IsGaugeAtLeast400() == 0; ++frames) {
        const int phase = frames % 240;
        const bool press = phase < 70 ? phase % 14 == 0 : (phase >= 110 && phase < 152 && phase % 14 == 0);
        PressOnDevice(device.pads[0], (press ? (phase < 70 ? hand : kick) : 0) | lock);
        ++device.pads[0].packet;
        ASSERT_NE(keep(), nullptr) << frames << " frames";
        Frame();
    }
    ASSERT_EQ(cGameProgress::IsGaugeAtLeast400(), 1)
        << gGameProgress.gauge << " of " << cGameProgress::GetGaugeCap() << " after " << frames << " frames";
    // The strings done, the hand and foot together now and then.
    int taken = 0;
    for (int f = 0; f < 1200 && taken == 0; ++f) {
        PressOnDevice(device.pads[0], f % 30 < 2 ? hand | kick : 0);
        ++device.pads[0].packet;
        pl0000* p = keep();
        ASSERT_NE(p, nullptr);
        Frame();
        if (p->action >= 295 && p->action <= 298)
            taken = p->action;
    }
    ASSERT_NE(taken, 0) << "no finisher taken on a full gauge\n" << log.Text();
    for (int f = 0; f < 5; ++f)
        Frame();
    EXPECT_LT(gGameProgress.gauge, 400.0f) << "the finisher spends the gauge";
    const std::string text = log.Text();
    EXPECT_TRUE(Logged(text, ("\\[Player\\] action " + std::to_string(taken) + " p0\n").c_str())) << text;
    EXPECT_TRUE(Logged(text, ("\\] #[0-9]+ action " + std::to_string(taken - 215) + "\n").c_str()))
        << "the soldier's side\n" << text;
    EXPECT_FALSE(Logged(text, "DEV_GAUGE")) << "no setting filled it";
}

// The soldiers the room's enemy sets count as defeated.
int DefeatedInSets()
{
    int defeated = 0;
    EnemySetTable::ForEach([&](EnemySet& set) { defeated += set.alive - set.notDefeated; });
    return defeated;
}

// A soldier caught, swung and let go is hauled in (282, the soldier in its
// side of it, 78); a foot press picks the first finisher, which hurls the
// soldier (65), and with its hit points cut short it dies (99), reported
// defeated once and counted by its set; the player lives on in play.
TEST_F(AppDemoBattle, AFlungSoldierIsHauledInAndTheFirstFinisherKillsIt)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
    ASSERT_NE(MainPlayer(), nullptr);
    float distanceSq = 1e9f;
    int wait = 0;
    for (; wait < 1500 && (NearestSoldier(*MainPlayer(), &distanceSq), distanceSq > 6.0f); ++wait) {
        ++device.pads[0].packet;
        Frame();
    }
    em0000* hauled = NearestSoldier(*MainPlayer(), &distanceSq);
    ASSERT_LT(wait, 1500) << "no soldier came near";
    ASSERT_NE(hauled, nullptr);
    pl0000* p = MainPlayer();
    ASSERT_EQ(p->TryCatch(0, 0.0f, hauled), 1);
    for (int f = 0; f < 10; ++f)
        Frame();
    hauled->OnFlung();
    p->pairedHold.handPoint = p->Position() + D3DXVECTOR4(0.0f, 1.5f, 1.2f, 0.0f);
    for (int f = 0; f < 20; ++f)
        Frame();
    p->pairedHold.End();
    Frame();
    ASSERT_GT(hauled->hp, 0);
    EXPECT_EQ(DefeatedInSets(), 0);
    hauled->hp = 100;
    p->EnterAction282(hauled);
    EXPECT_EQ(p->action, 282);
    const std::uint32_t foot = cGameProgress::GetActionButtons(1);
    int frames = 0;
    for (; frames < 900 && hauled->action != eActDeath; ++frames) {
        PressOnDevice(device.pads[0], frames > 4 && frames < 60 && frames % 8 == 0 ? foot : 0);
        ++device.pads[0].packet;
        if (pl0000* q = MainPlayer())
            q->hp = q->maxHp;
        Frame();
    }
    EXPECT_EQ(hauled->action, eActDeath) << frames << " frames\n" << log.Text();
    // The soldier traces its action when it next updates.
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(hauled->defeatReported, 1);
    EXPECT_EQ(hauled->ReportDefeat(1), 0) << "reported once";
    EXPECT_EQ(DefeatedInSets(), 1) << "its set counts it";
    ASSERT_NE(MainPlayer(), nullptr);
    const std::string text = log.Text();
    const std::string soldier = "\\[em0000\\] #" + std::to_string(hauled->ordinal) + " action ";
    std::size_t at = 0;
    for (const std::string& step : {std::string(R"(\[Player\] action 282 p0\n)"), soldier + "78\n",
                                    std::string(R"(\[Player\] action 282 finisher 1\n)"), soldier + "65\n",
                                    soldier + "99\n"}) {
        std::smatch m;
        const std::string rest = text.substr(at);
        ASSERT_TRUE(std::regex_search(rest, m, std::regex(step))) << step << " after " << at << "\n" << text;
        at += static_cast<std::size_t>(m.position(0) + m.length(0));
    }
}

// The demo's own battle settings: the scripted key waits for its frame of
// play, then catches, swings and lets go a soldier and finishes one, each
// step logged by the key and traced by the soldier, in that order.
struct AppDemoBattlePaired : AppDemoBattle {
    AppDemoBattlePaired() { settings += demodata::BattlePairedSettingsLine(); }
};

TEST_F(AppDemoBattlePaired, TheScriptedKeyCatchesSwingsLetsGoAndFinishesInOrder)
{
    Platform::cLogCapture log;
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes\n" << log.Text();
    int frames = 0;
    for (; frames < demodata::kBattlePairedFrame - 1; ++frames) {
        ++device.pads[0].packet;
        Frame();
    }
    EXPECT_FALSE(Logged(log.Text(), R"(\[DevPaired\])")) << "before its frame\n" << log.Text();
    cLogWatch ended(log, R"(\[DevPaired\] (#[0-9]+ finished|stopped))");
    for (; frames < 6000 && !ended.Seen(); ++frames) {
        ++device.pads[0].packet;
        // The player kept alive while it holds and finishes.
        pl0000* p = MainPlayer();
        ASSERT_NE(p, nullptr) << frames << " frames\n" << log.Text();
        p->hp = p->maxHp;
        Frame();
    }
    const std::string text = log.Text();
    std::smatch caught, finisher;
    ASSERT_TRUE(std::regex_search(text, caught, std::regex(R"(\[DevPaired\] caught #([0-9]+): action 89\n)"))) << text;
    ASSERT_TRUE(std::regex_search(text, finisher, std::regex(R"(\[DevPaired\] finisher on #([0-9]+): action 80\n)")))
        << text;
    const std::string a = caught[1], b = finisher[1];
    // The key's steps in order, and the soldiers' own traces in order (a
    // soldier traces its action when it next updates, after the key's line
    // or before it).
    const auto inOrder = [&](const std::vector<std::string>& steps) {
        std::size_t at = 0;
        for (const std::string& step : steps) {
            std::smatch m;
            const std::string rest = text.substr(at);
            ASSERT_TRUE(std::regex_search(rest, m, std::regex(step))) << step << " after " << at << "\n" << text;
            at += static_cast<std::size_t>(m.position(0) + m.length(0));
        }
    };
    inOrder({"\\[DevPaired\\] caught #" + a + ": action 89\n", "\\[DevPaired\\] swinging #" + a + ": action 90\n",
             "\\[DevPaired\\] let go #" + a + ": action 6[35]\n", "\\[DevPaired\\] finisher on #" + b + ": action 80\n",
             "\\[DevPaired\\] #" + b + " finished: action 99\n"});
    inOrder({"\\[em0000\\] #" + a + " action 89\n", "\\[em0000\\] #" + a + " action 90\n",
             "\\[em0000\\] #" + a + " action 6[35]\n", "\\[em0000\\] #" + b + " action 80\n",
             "\\[em0000\\] #" + b + " action 99\n"});
    EXPECT_FALSE(Logged(text, R"(\[DevPaired\] stopped)")) << text;
    for (int f = 0; f < 3; ++f)
        Frame();
    EXPECT_EQ(MainPlayer()->pairedHold.pairedKillTally, 1);
}

// The verse the battle test binds to room 0x190's set (its group keys the
// limits the room's "brt" holds): it starts when the set arms and is graded
// and closed once the set is cleared.
constexpr std::uint16_t kVerseSet = demodata::kBattleVerseGroup;
const VerseRow kBattleVerses[] = {
    {kVerseSet, kVerseSet, demodata::kBattleRoom, {1, 1}, 1, 5, 5, 0, 0, {}, 500},
    {0, VerseRow::kEnd, 0, {0, 0}, 0, 0, 0, 0, 0, {}, 0},
};
constexpr std::uint32_t kBattleSeed = 0x5eed;
// The launching blow: a light sphere a unit ahead of the player of an attack
// type that lifts an unarmed soldier (reaction class 16, the launch 60),
// dealt now and then to a hurt soldier within reach until one flies.
constexpr int kLaunchEvery = 8;
// The soldiers' hit points are cut to this: a few strings kill one.
constexpr int kShortLife = 240;
constexpr float kLaunchReachSq = 6.0f;
constexpr float kLaunchRadius = 2.0f;
constexpr int kLaunchType = 13;
constexpr int kLaunchPower = 10;
// The player stands this long before its first string: the soldiers come
// on and strike at it first (the strings' whole step carries the player in
// among them, and a soldier it hurts strikes no more).
constexpr int kOpeningFrames = 60;

// What a whole battle showed: its milestones, one a line, in the order they
// are checked, and the frame count.
struct cBattleTrace {
    std::string text;
    int frames = 0;
    // Every frame's soldiers (by ordinal: action, hit points, position to a
    // hundredth) folded in. The ordinals count on through the process, so a
    // soldier is folded by its ordinal less the run's first.
    std::uint64_t frameHash = 1469598103934665603u;
    std::int32_t firstOrdinal = -1;

    void Fold(std::int64_t v)
    {
        for (int i = 0; i < 8; ++i, v >>= 8)
            frameHash = (frameHash ^ static_cast<std::uint8_t>(v)) * 1099511628211u;
    }
    void FoldFrame()
    {
        std::vector<em0000*> soldiers;
        for (int i = 0; i < TargetManager::Count(); ++i)
            if (em0000* e = AsEm0000(TargetManager::Entry(i)))
                soldiers.push_back(e);
        std::sort(soldiers.begin(), soldiers.end(), [](em0000* a, em0000* b) { return a->ordinal < b->ordinal; });
        if (firstOrdinal < 0 && !soldiers.empty())
            firstOrdinal = soldiers.front()->ordinal;
        for (em0000* e : soldiers) {
            const D3DXVECTOR4& p = e->Position();
            for (std::int64_t v : {std::int64_t(e->ordinal - firstOrdinal), std::int64_t(e->action), std::int64_t(e->hp),
                                   std::int64_t(std::lround(p.x * 100.0f)), std::int64_t(std::lround(p.y * 100.0f)),
                                   std::int64_t(std::lround(p.z * 100.0f))})
                Fold(v);
        }
    }
};

// Plays the whole battle from start-up: the strings at the nearest soldier,
// the player kept alive, the soldiers' hit points cut short.
void FightWholeBattle(FakeInputDevice& device, cBattleTrace& trace)
{
    Platform::cLogCapture log;
    gRandom.SetSeed(kBattleSeed);
    // The test's verse, in whatever chapter the demo plays, before the room
    // loads its set.
    static const ChapterVerseRow chapters[] = {
        {0, kBattleVerses, 0},  {1, kBattleVerses, 0},  {2, kBattleVerses, 0},  {3, kBattleVerses, 0},
        {4, kBattleVerses, 0},  {5, kBattleVerses, 0},  {6, kBattleVerses, 0},  {7, kBattleVerses, 0},
        {8, kBattleVerses, 0},  {9, kBattleVerses, 0},  {10, kBattleVerses, 0}, {11, kBattleVerses, 0},
        {12, kBattleVerses, 0}, {13, kBattleVerses, 0}, {14, kBattleVerses, 0}, {15, kBattleVerses, 0},
        {16, kBattleVerses, 0}, {17, kBattleVerses, 0}, {18, kBattleVerses, 0}, {19, kBattleVerses, 0},
        {-1, nullptr, 0}};
    static const cVerseTables tables = {chapters, nullptr};
    SetVerseTables(&tables);
    int passes = 0;
    // The demo's rooms belong to no chapter: the battle room plays in
    // chapter 1 here, so its set finds the verse.
    for (; passes < 3000 && !(SceneManager::IsPlaying() && MainPlayer() != nullptr); ++passes) {
        gGameProgress.chapter = 1;
        AppDemoBattle::Frame();
    }
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    // Play begins with the set's soldiers' pack in, whenever the loader
    // thread finished it: the battle below starts on the same frame.
    const int soldier = static_cast<int>(em0000::kId);
    EXPECT_TRUE(ObjFileManager::IsReady(soldier, -1) && ObjFileManager::IsLoaded(soldier, -1)) << passes << " passes";
    const std::uint32_t hand = cGameProgress::GetActionButtons(0);
    const std::uint32_t kick = cGameProgress::GetActionButtons(1);
    const std::uint32_t lock = cGameProgress::GetActionButtons(pl0000::kLockButton);
    const int hp = MainPlayer()->hp, vitality = MainPlayer()->vitality;
    bool damaged = false, died = false, thirdAfterDeath = false, tallyShown = false, musicOn = false;
    // Until one soldier has been launched.
    bool launched = false;
    int blows = 0;
    std::vector<const em0000*> seen;
    float distanceSq = 1e9f;
    int frames = 0;
    // Where the log was last searched for the battle's end.
    std::size_t looked = 0;
    // The cap only ends a battle that never ends.
    for (; frames < 20000; ++frames) {
        const int phase = (frames - kOpeningFrames) % 240;
        const bool press = frames >= kOpeningFrames &&
                           (phase < 70 ? phase % 14 == 0 : (phase >= 110 && phase < 152 && phase % 14 == 0));
        PressOnDevice(device.pads[0], (press ? (phase < 70 ? hand : kick) : 0) | lock);
        ++device.pads[0].packet;
        pl0000* p = MainPlayer();
        ASSERT_NE(p, nullptr);
        damaged = damaged || p->hp < hp || p->vitality < vitality;
        p->hp = hp;
        p->vitality = vitality;
        // Short lives: a few strings kill a soldier, which flinches (57)
        // at the hits it lives through.
        for (int i = 0; i < TargetManager::Count(); ++i) {
            em0000* e = AsEm0000(TargetManager::Entry(i));
            if (e == nullptr)
                continue;
            if (std::find(seen.begin(), seen.end(), e) == seen.end()) {
                seen.push_back(e);
                thirdAfterDeath = thirdAfterDeath || (seen.size() == 3 && died);
            }
            died = died || e->hp <= 0;
            launched = launched || e->action == eActLaunched;
            if (e->hp > kShortLife)
                e->hp = kShortLife;
        }
        if (em0000* e = AppDemoBattle::NearestSoldier(*p, &distanceSq)) {
            p->Angles().y = std::atan2(e->Position().x - p->Position().x, e->Position().z - p->Position().z);
            // A launching blow at a soldier the strings have hurt, standing
            // within reach: the player's own moves all strike with the
            // plain hand attack, which never takes a body off its feet.
            if (!launched && frames % kLaunchEvery == 0 && distanceSq < kLaunchReachSq && e->hp < kShortLife &&
                e->hp > kLaunchPower && e->airborne == 0 && e->downFlag == 0) {
                p->RequestAttackSphere(D3DXVECTOR4(0.0f, 1.0f, 1.0f, 1.0f), kLaunchRadius, kLaunchType, kLaunchPower);
                ++blows;
            }
        }
        AppDemoBattle::Frame();
        trace.FoldFrame();
        musicOn = musicOn || IsBattleMusicOn() != 0;
        if (const cHudScreen* tally = HudSystem::FindScreen(cHudScreenResult300::kScreenId))
            tallyShown = tallyShown || tally->IsReady() != 0;
        // The battle needs as many frames as it takes to end.
        const std::string& logged = log.Text();
        const std::string_view end = "[Battle] battle ended";
        const bool ended = logged.find(end, looked > end.size() ? looked - end.size() : 0) != std::string::npos;
        looked = logged.size();
        if (ended)
            break;
    }
    trace.frames = frames;
    const std::string text = log.Text();
    // In order: armed, the soldiers' first actions, a death, the clear and the end.
    std::size_t at = 0;
    for (const char* step : {R"(set [0-9]+ armed)", R"(action 4\n)", R"(action 5\n)", R"(action 99\n)",
                             R"(set [0-9]+ cleared)", R"(\[Battle\] battle ended)"}) {
        std::smatch m;
        const std::string rest = text.substr(at);
        ASSERT_TRUE(std::regex_search(rest, m, std::regex(step))) << step << " after " << at << "\n" << text;
        at += static_cast<std::size_t>(m.position(0) + m.length(0));
        trace.text += step;
        trace.text += '\n';
    }
    const auto count = [&](const char* pattern) {
        const std::regex r(pattern);
        return std::distance(std::sregex_iterator(text.begin(), text.end(), r), std::sregex_iterator());
    };
    EXPECT_EQ(count(R"(\[em0000\] type)"), 3) << "three soldiers";
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_TRUE(thirdAfterDeath) << "the third comes after the first death";
    trace.text += thirdAfterDeath ? "three soldiers, the third after a death\n" : "-\n";
    for (const char* step : {R"(action 1[2-9]\n|action 2[0-4]\n)", R"(action 12\n)", R"(action 5[78]\n)",
                             R"(action 57\n)", R"(action 60\n)"}) {
        EXPECT_TRUE(Logged(text, step)) << step << " (" << blows << " launching blows)";
        trace.text += Logged(text, step) ? step : "-";
        trace.text += '\n';
    }
    EXPECT_TRUE(damaged) << "the player was hit";
    EXPECT_EQ(TargetManager::Count(), 0) << frames << " frames";
    const VerseRecord r = StoredVerseRecord(1);
    EXPECT_GE(r.rank, kRankLowest) << "graded into the record";
    EXPECT_LE(r.rank, kRankTop);
    EXPECT_GT(r.time, 0);
    // The graded verse's tally opens over the demo's screen pack.
    EXPECT_TRUE(tallyShown) << "the battle's tally";
    // With the last soldier gone the battle music runs out.
    EXPECT_TRUE(musicOn) << "the battle music came on";
    int quiet = 0;
    for (; quiet < 600 && IsBattleMusicOn() != 0; ++quiet)
        AppDemoBattle::Frame();
    EXPECT_EQ(IsBattleMusicOn(), 0) << quiet << " frames after the end";
    trace.text += musicOn && IsBattleMusicOn() == 0 ? "music on, then off\n" : "-\n";
    trace.text += damaged ? "player damaged\n" : "-\n";
    trace.text += r.rank >= kRankLowest ? "graded\n" : "-\n";
}

// The battle room with no sets: nothing in the player's way but the walls.
struct AppDemoBattleWalls : AppDemoBattle {
    AppDemoBattleWalls() { sets.clear(); }
};

// The stick held forward, then to each side and back (the camera turns
// with the player), walks it into each of the room's four walls in turn:
// it stops against each one, or slides along it, pressed on for two
// seconds, never past the wall nor below the floor.
TEST_F(AppDemoBattleWalls, ThePlayerWalkedIntoTheWallsStaysInside)
{
    const int passes = FramesUntilPlay();
    ASSERT_TRUE(SceneManager::IsPlaying()) << passes << " passes";
    ASSERT_NE(MainPlayer(), nullptr);
    constexpr float kInside = demodata::kBattleHalfSize;
    // Nearer a wall than this is touching it (the body's radius is 0.7).
    constexpr float kAtWall = kInside - 1.0f;
    constexpr int kPressOn = 120;
    constexpr std::int16_t kFull = 32767;
    struct cPush {
        const char* name;
        std::int16_t x, y;
    };
    const cPush pushes[] = {{"forward", 0, kFull}, {"right", kFull, 0}, {"back", 0, -kFull}, {"left", -kFull, 0}};
    bool touched[4] = {}; // +x, -x, +z, -z
    for (const cPush& push : pushes) {
        SCOPED_TRACE(push.name);
        // Until a wall not touched before is reached, then on against it.
        int frames = 0, after = -1;
        for (; frames < 3000 && after < kPressOn; ++frames) {
            device.pads[0].thumbLX = push.x;
            device.pads[0].thumbLY = push.y;
            ++device.pads[0].packet;
            Frame();
            pl0000* p = MainPlayer();
            ASSERT_NE(p, nullptr);
            const D3DXVECTOR4 at = p->Position();
            ASSERT_LT(std::max(std::fabs(at.x), std::fabs(at.z)), kInside)
                << "through a wall at (" << at.x << ", " << at.y << ", " << at.z << ") after " << frames << " frames";
            ASSERT_GT(at.y, -0.5f) << "below the floor at (" << at.x << ", " << at.z << ")";
            const bool now[4] = {at.x > kAtWall, at.x < -kAtWall, at.z > kAtWall, at.z < -kAtWall};
            for (int w = 0; w < 4; ++w)
                if (now[w] && !touched[w]) {
                    touched[w] = true;
                    after = 0;
                }
            if (after >= 0)
                ++after;
        }
        EXPECT_GE(after, kPressOn) << "no new wall reached in " << frames << " frames";
    }
    EXPECT_TRUE(touched[0] && touched[1] && touched[2] && touched[3]) << "each wall met";
}

TEST_F(AppDemoBattle, TheWholeBattleEndsWhenTheLastSoldierHasGoneOnFiveWorkersAndOnOne)
{
    cBattleTrace five, one;
    FightWholeBattle(device, five);
    ASSERT_FALSE(HasFatalFailure());
    RecordProperty("frames_five_workers", five.frames);
    RecordProperty("frame_hash_five_workers", std::to_string(five.frameHash));
#if defined(__SANITIZE_THREAD__)
    // The race detector sees what it needs in the five workers' battle: the
    // one-worker battle runs every object on this thread alone.
    return;
#endif
    // Again in a fresh game folder, as a new test would start.
    AppExit();
    GameTask::SetSceneEntry(0, 0);
    SetVerseTables(nullptr);
    ASSERT_TRUE(AddSoldierBattleFiles(again));
    ASSERT_EQ(chdir(again.Root().c_str()), 0);
    setenv(kSettingsVariable, again.PathOf(demodata::kBattleSettingsName).c_str(), 1);
    SetMoveJobWorkers(1);
    // On a slow disk: the reads in lockstep, a load takes the same frames
    // (with reads beside the frames this battle ended a frame sooner).
    Hw::SetArchiveRuntime(&slowDisk);
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    ASSERT_EQ(MoveJob().GetCount(), 1);
    FightWholeBattle(device, one);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(std::hash<std::string>{}(five.text), std::hash<std::string>{}(one.text)) << five.text << "\n"
                                                                                       << one.text;
    // Frame by frame the same battle: each object draws from its own stream.
    EXPECT_EQ(five.frames, one.frames);
    EXPECT_EQ(five.frameHash, one.frameHash);
    RecordProperty("frames_one_worker", one.frames);
    RecordProperty("frame_hash_one_worker", std::to_string(one.frameHash));
}

} // namespace
