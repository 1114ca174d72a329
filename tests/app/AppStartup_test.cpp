#include "EventWait.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwModelHeap.h"
#include "obj/ObjManager.h"
#include "hw/memory/HwHeapOs.h"
#include "app/AppStartup.h"
#include "app/GameBoot.h"
#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "esp/shader/EspShaders.h"
#include "file/FileManager.h"
#include "file/archive/CriFs.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/JpegWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/app/GameFlags.h"
#include "hw/os/HwOs.h"
#include "hw/os/OsWindow.h"
#include "hw/os/StartupWindow.h"
#include "hw/thread/HwThread.h"
#include "cue/CriAtomEx.h"
#include "platform/audio/AudioOutput.h"
#include "platform/kit/Kit.h"
#include "platform/os/Clock.h"
#include "platform/os/Log.h"
#include "render/FadeManager.h"
#include "render/shader_pack/ShaderPackFixture.h"
#include "scene/SceneManager.h"
#include "sound/SoundManager.h"
#include "sound/SoundRuntime.h"
#include "sounddata/SoundData.h"
#include "ui/layout/IdShaders.h"
#include "ui/StartupScreen.h"
#include "ui/mess/MessPath.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> gRan;

template <int N, int Result>
int Step()
{
    gRan.push_back(std::to_string(N));
    return Result;
}

TEST(AppSteps, StopAtTheFirstFailureAndNameIt)
{
    const cAppStep steps[] = {{"s0", Step<0, 1>}, {"s1", Step<1, 1>}, {"s2", Step<2, 0>}, {"s3", Step<3, 1>}};
    gRan.clear();
    const char* failed = "unset";
    EXPECT_EQ(RunAppSteps(steps, 4, &failed), 0);
    EXPECT_STREQ(failed, "s2");
    EXPECT_EQ(gRan, (std::vector<std::string>{"0", "1", "2"}));

    gRan.clear();
    EXPECT_EQ(RunAppSteps(steps, 2, &failed), 1);
    EXPECT_EQ(failed, nullptr);
}

void NoteShutdown(const char* name)
{
    gRan.push_back(name);
}

TEST(AppSteps, ShutdownRunsEveryStep)
{
    const cAppShutdownStep steps[] = {{"a", [] { NoteShutdown("a"); }}, {"b", [] { NoteShutdown("b"); }}};
    gRan.clear();
    RunShutdownSteps(steps, 2);
    EXPECT_EQ(gRan, (std::vector<std::string>{"a", "b"}));
}

// Facts that only hold while start-up's subsystems run.
void ExpectStarted()
{
    EXPECT_TRUE(Hw::GetGameHeap(Hw::kHeapGlobal)->IsCreated());
    EXPECT_TRUE(Hw::GetGameHeap(Hw::kHeapCoreChild)->IsCreated());
    EXPECT_NE(Hw::ModelHeap(), nullptr);
    // The game scene starts the object manager, not start-up.
    EXPECT_EQ(ObjManager::IsStarted(), 0);
    EXPECT_EQ(Hw::GetDefaultHeap(), Hw::FindHeap("DBG "));
    EXPECT_EQ(MainTask().GetCount(), 4);
    EXPECT_EQ(MainTask().GetRunCount(), 1);
    // The twelve job-queue workers.
    EXPECT_EQ(GetLiveHwThreadCount(), 12);
    EXPECT_EQ(SystemJob().GetCount(), 3);
    EXPECT_EQ(HW::OsWindow::HasWindow(), 1);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 0);
    EXPECT_NE(FileManager::Request(kFileClassCore, "probe.dat", nullptr), 0);
    FileManager::ReleaseByName("probe.dat");
    // The screen is held black by the start-up fade until a later fade
    // replaces it.
    EXPECT_EQ(cFadeManager::Count(), 1);
    cFadeManager::Update();
    EXPECT_EQ(cFadeManager::Count(), 1);
    EXPECT_NE(std::string(GetDataPath()).find("/data/"), std::string::npos);
    // The device draws into the reference backend at the 16:9 frame size.
    ASSERT_NE(Hw::GetDevice(), nullptr);
    ASSERT_NE(Hw::GetDevice()->Backend(), nullptr);
    EXPECT_STREQ(Hw::GetDevice()->Backend()->Name(), "reference");
    EXPECT_EQ(Hw::GetDisplayWidth(), 1280);
    EXPECT_EQ(Hw::GetDisplayHeight(), 720);
    // Graphics start-up made the effect and layout shader families.
    EXPECT_EQ(EspShaders::GetCreatedCount(), EspShaders::kFirstRun + EspShaders::kSecondRun);
    EXPECT_EQ(IdShaders::GetCreatedCount(), IdShaders::kCount);
    // One frame geometry buffer per "MoveJob" worker, each of its own.
    for (int i = 0; i < kFrameGeometryBufferCount; ++i) {
        ASSERT_NE(FrameGeometryBuffer(i)->GetHeap(), nullptr) << i;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(FrameGeometryBuffer(i)->GetVertexPool(), FrameGeometryBuffer(j)->GetVertexPool());
    }
    EXPECT_EQ(FrameGeometryBuffer(0), &Hw::FrameGeometryBuffer::Shared());
    EXPECT_TRUE(criFs_IsInitialized());
}

void ExpectShutDown()
{
    for (int h = 0; h < Hw::kGameHeapCount; ++h)
        EXPECT_FALSE(Hw::GetGameHeap(static_cast<Hw::eGameHeap>(h))->IsCreated()) << h;
    EXPECT_EQ(Hw::ModelHeap(), nullptr);
    EXPECT_EQ(ObjManager::IsStarted(), 0);
    EXPECT_EQ(Hw::GetDefaultHeap(), nullptr);
    EXPECT_EQ(MainTask().GetCount(), 0);
    EXPECT_FALSE(SystemJob().IsStarted());
    EXPECT_FALSE(MoveJob().IsStarted());
    EXPECT_EQ(GetLiveHwThreadCount(), 0);
    EXPECT_EQ(HW::OsWindow::HasWindow(), 0);
    EXPECT_EQ(FileManager::Request(kFileClassCore, "probe.dat", nullptr), 0);
    EXPECT_EQ(Hw::GetDevice(), nullptr);
    EXPECT_EQ(EspShaders::GetCreatedCount(), 0);
    EXPECT_EQ(IdShaders::GetCreatedCount(), 0);
    for (int i = 0; i < kFrameGeometryBufferCount; ++i)
        EXPECT_EQ(FrameGeometryBuffer(i)->GetHeap(), nullptr) << i;
    EXPECT_FALSE(criFs_IsInitialized());
    EXPECT_EQ(cFadeManager::Count(), 0);
    EXPECT_EQ(cFadeManager::Set(0, 0, 0, 1, 0, 0, 0, 0), 0);
}

TEST(AppInitExit, StartsWithNoGameDataAndShutsDownCompletely)
{
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    EXPECT_EQ(AppFailedStep(), nullptr);
    ExpectStarted();
    EXPECT_EQ(AppPrepareFirstFrame(), 1);
    // No stored options: the option word counts as 0.
    EXPECT_TRUE(GameFlags::Test(14, GameFlags::kWord14StoredOption));
    EXPECT_EQ(AppExit(), 0);
    ExpectShutDown();
    // A second run starts as cleanly.
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    EXPECT_EQ(AppExit(), 0);
}

// Without data/ the sound starts without its manager's banks and says so
// once; with the sound data the manager starts on the core wave bank.
TEST(AppInitExit, SoundStartsWithoutBanksWithoutDataAndOnTheCoreBankWithIt)
{
    {
        Hw::cDebugCapture capture;
        ASSERT_EQ(AppInit(), 1) << AppFailedStep();
        EXPECT_FALSE(SoundManager::IsStarted());
        const std::string text = capture.Text();
        const std::string said = "no data folder: the sound starts without cue banks";
        const std::size_t at = text.find(said);
        EXPECT_NE(at, std::string::npos) << text;
        EXPECT_EQ(text.find(said, at + 1), std::string::npos) << "said once";
        EXPECT_EQ(AppExit(), 0);
        ExpectShutDown();
    }
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    fixtures::DataDirBuilder game;
    for (const sounddata::cSoundFile& f : sounddata::SoundGameFiles())
        ASSERT_TRUE(game.AddFile(f.path, f.bytes));
    ASSERT_EQ(chdir(game.Root().c_str()), 0);
    EXPECT_EQ(AppInit(), 1) << AppFailedStep();
    EXPECT_TRUE(SoundManager::IsStarted());
    EXPECT_EQ(AppExit(), 0);
    ExpectShutDown();
    EXPECT_FALSE(SoundManager::IsStarted());
    ASSERT_EQ(chdir(back), 0);
}

// A sound start-up that fails after the runtime opened the audio device
// takes down what it started before it returns: the device (whose thread
// would read its ring after the exit handlers freed it), the runtime's
// server thread, the players' heap. The failure line says what was missing;
// a later start-up in the process starts as cleanly.
TEST(AppInitExit, ASoundStartUpThatFailsAfterTheDeviceOpenedClosesWhatItOpened)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    const struct {
        const char* name;
        bool soundData;
        const char* detail;
    } rows[] = {
        {"no core wave bank", false, "se\\core.awb not found"},
        {"settings that do not register", true, "se\\core.acf does not register"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        fixtures::DataDirBuilder game;
        ASSERT_TRUE(game.AddFile("data/readme.txt", std::string("no sound here")));
        if (r.soundData) {
            for (const sounddata::cSoundFile& f : sounddata::SoundGameFiles())
                ASSERT_TRUE(game.AddFile(f.path, f.bytes));
            ASSERT_TRUE(game.AddFile("data/se/core.acf", std::string("not a settings file")));
        }
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        std::mutex lock;
        std::string log;
        Platform::LogSink previous = Platform::SetLogSink([&](const std::string& line) {
            std::lock_guard<std::mutex> guard(lock);
            log += line + "\n";
        });
        EXPECT_EQ(AppInit(), 0);
        Platform::SetLogSink(std::move(previous));
        EXPECT_STREQ(AppFailedStep(), "SoundStartup");
        ASSERT_NE(AppFailedDetail(), nullptr);
        EXPECT_STREQ(AppFailedDetail(), r.detail);
        {
            std::lock_guard<std::mutex> guard(lock);
            EXPECT_NE(log.find("audio: driver dummy"), std::string::npos) << "the device never opened:\n" << log;
        }
        // Before the program's shut-down: the start-up closed it all itself.
        EXPECT_FALSE(Platform::AudioOutput().DeviceOpen());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_FALSE(SoundRuntimeIsReady());
        EXPECT_FALSE(criAtomEx_IsInitialized());
        EXPECT_FALSE(Kit::ServerManagerRunning());
        EXPECT_FALSE(SoundManager::IsStarted());
        AppExit();
        ExpectShutDown();
        ASSERT_EQ(chdir(back), 0);
    }
    fixtures::DataDirBuilder game;
    for (const sounddata::cSoundFile& f : sounddata::SoundGameFiles())
        ASSERT_TRUE(game.AddFile(f.path, f.bytes));
    ASSERT_EQ(chdir(game.Root().c_str()), 0);
    EXPECT_EQ(AppInit(), 1) << AppFailedStep();
    EXPECT_TRUE(SoundManager::IsStarted());
    EXPECT_TRUE(Platform::AudioOutput().DeviceOpen());
    EXPECT_EQ(AppExit(), 0);
    ExpectShutDown();
    ASSERT_EQ(chdir(back), 0);
}

TEST(AppInitExit, EveryStepThatFailsStopsStartUpAndShutDownStillRunsFully)
{
    std::size_t count = 0;
    const cAppStep* steps = AppStartupSteps(&count);
    ASSERT_GT(count, 20u);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(steps[i].name);
        setenv(kFailStepVariable, steps[i].name, 1);
        EXPECT_EQ(AppInit(), 0);
        ASSERT_NE(AppFailedStep(), nullptr);
        EXPECT_STREQ(AppFailedStep(), steps[i].name);
        AppExit();
        ExpectShutDown();
    }
    unsetenv(kFailStepVariable);
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    AppExit();
}

TEST(AppInitExit, AHeapThatCannotBeCreatedFailsInitHeaps)
{
    // A root heap that already exists cannot be created again.
    ASSERT_EQ(Hw::GetRootHeap()->Create(1 << 20), 1);
    EXPECT_EQ(AppInit(), 0);
    EXPECT_STREQ(AppFailedStep(), "InitHeaps");
    AppExit();
    ExpectShutDown();
    EXPECT_EQ(AppInit(), 1) << AppFailedStep();
    AppExit();
}

// The splash pictures live in data/startup of the game folder, which the
// file system has entered by the time the splash starts. Start-up is made to
// stop right after the splash step, which leaves the splash up until exit.
TEST(AppInitExit, SplashShowsAPictureFromTheGameFoldersDataStartup)
{
    fixtures::DataDirBuilder game;
    ASSERT_TRUE(game.AddFile("data/startup/a.jpg", fixtures::EncodeJpeg(16, 8)));
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    ASSERT_EQ(chdir(game.Root().c_str()), 0);
    setenv(kFailStepVariable, "SoundStartup", 1);
    EXPECT_EQ(AppInit(), 0);
    EXPECT_STREQ(AppFailedStep(), "SoundStartup");
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 1);
    testwait::Until([] { return Hw::StartupWindow::IsWindowShown() != 0; },
                    [] {
                        Hw::StartupWindow::Update();
                        Platform::SleepMilliseconds(5);
                    });
    EXPECT_EQ(Hw::StartupWindow::IsWindowShown(), 1) << "no picture from " << game.Root() << "data/startup";
    AppExit();
    unsetenv(kFailStepVariable);
    EXPECT_EQ(Hw::StartupWindow::IsStarted(), 0);
    ASSERT_EQ(chdir(back), 0);
}

// The game data's shader pack comes before the program's own; one without
// a program of an effect shader run stops the graphics start-up with that
// run's message.
TEST(AppInitExit, AMissingEffectProgramStopsGraphicsStartUpWithItsRunsMessage)
{
    const struct {
        const char* dropped;
        const char* message;
        const char* other;
    } rows[] = {
        {"espshaderalmaskvc.pso", "効果シェーダー1の初期化に失敗しました", "効果シェーダー2の初期化に失敗しました"},
        {"espshadermultiparticlebillbord.vso", "効果シェーダー2の初期化に失敗しました",
         "効果シェーダー1の初期化に失敗しました"},
    };
    char back[4096];
    ASSERT_NE(getcwd(back, sizeof back), nullptr);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.dropped);
        fixtures::DataDirBuilder game;
        ASSERT_TRUE(game.AddFile("data/shader.dat", shader_pack_test::PackWith({r.dropped})));
        // A data folder needs the sound data to get past the sound start-up.
        for (const sounddata::cSoundFile& f : sounddata::SoundGameFiles())
            ASSERT_TRUE(game.AddFile(f.path, f.bytes));
        ASSERT_EQ(chdir(game.Root().c_str()), 0);
        Hw::cDebugCapture capture;
        EXPECT_EQ(AppInit(), 0);
        EXPECT_STREQ(AppFailedStep(), "Graphic::Startup");
        EXPECT_TRUE(capture.Contains(r.message)) << capture.Text();
        EXPECT_FALSE(capture.Contains(r.other));
        AppExit();
        ExpectShutDown();
        ASSERT_EQ(chdir(back), 0);
    }
}

TEST(GameTaskRecord, InitClearsWordsTwoToTwentyOne)
{
    for (int w = 0; w < GameFlags::kWordCount; ++w)
        GameFlags::Store(w, 0xFFFFFFFF);
    GameTask::Init();
    EXPECT_EQ(GameFlags::Get(0), 0xFFFFFFFFu);
    EXPECT_EQ(GameFlags::Get(1), 0xFFFFFFFFu);
    for (int w = 2; w <= 21; ++w)
        EXPECT_EQ(GameFlags::Get(w), 0u) << w;
    EXPECT_EQ(GameFlags::Get(22), 0xFFFFFFFFu);
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

// The code reaches the platform layer, so the file names follow it.
TEST(GameTaskRecord, SetLanguageReplacesThePlatformsGameLanguage)
{
    const int before = GetLanguage();
    GameTask::SetLanguage(4);
    EXPECT_EQ(GameTask::Record().language, 4);
    EXPECT_EQ(GetLanguage(), 4);
    EXPECT_EQ(MessGameLanguage(), 4);
    GameTask::SetLanguage(before);
}

TEST(GameTaskRecord, BootTaskRunsTheScreenStepsBesideTheLoadThenBeginsTheGame)
{
    ASSERT_EQ(AppInit(), 1) << AppFailedStep();
    EXPECT_EQ(GameTask::Record().started, 0);
    MainTask().Run(); // start, the start-up screen's wait, then the boot pause
    EXPECT_EQ(GameTask::Record().taskList.GetCount(), 4);
    EXPECT_EQ(StartupScreen::IsOpen(), 1);
    for (int i = 1; i < kBootPausePasses; ++i)
        MainTask().Run();
    EXPECT_EQ(StartupScreen::StepCount(), 0);
    EXPECT_EQ(GameTask::Record().started, 0);
    // The screen's steps and the load run as tasks of their own; the boot
    // task begins the game once both are done.
    int passes = 0;
    while (GameTask::Record().started == 0 && passes < 10) {
        MainTask().Run();
        ++passes;
    }
    EXPECT_EQ(GameTask::Record().started, 1);
    EXPECT_GE(passes, 2);
    ASSERT_EQ(StartupScreen::StepCount(), 3);
    EXPECT_EQ(StartupScreen::StepAt(0), 1);
    EXPECT_EQ(StartupScreen::StepAt(1), 3);
    EXPECT_EQ(StartupScreen::StepAt(2), 5);
    EXPECT_EQ(StartupScreen::IsOpen(), 0);
    EXPECT_EQ(GameTask::Record().corePack, nullptr); // no "core.dat"
    EXPECT_EQ(GameTask::Record().taskList.GetRunCount(), 1);
    // From here the boot task is the frame loop: the scene
    // manager's task enters room 0, the boot room, behind held black (it
    // shows no loading screen) and plays, once the first equipment reload
    // (with the HUD layouts' 20-frame switch) is done. The frame's file step
    // goes first, as in the program: the boot room's pack is asked for (there
    // is none); the file manager steps in the pre-application phase, where it
    // finds the body pack missing.
    for (int i = 0; i < 80 && !SceneManager::IsPlaying(); ++i) {
        StartupHooks::PumpFileSystem();
        FileManager::Update();
        MainTask().Run();
    }
    EXPECT_TRUE(SceneManager::IsPlaying());
    EXPECT_EQ(SceneManager::GetRoomId(), 0);
    EXPECT_EQ(MainTask().GetRunCount(), 1);
    EXPECT_EQ(GameTask::Record().taskList.GetRunCount(), 1);
    // Play began: the black cover ends at once.
    cFadeManager::Update();
    EXPECT_EQ(cFadeManager::Count(), 0);
    AppExit();
    EXPECT_EQ(GameTask::Record().started, 0);
    EXPECT_EQ(GameTask::Record().taskList.GetCount(), 0);
}

} // namespace

namespace {

TEST(PrepareFirstFrame, AStoredAdapterThatNoLongerExistsFallsBackToAdapter0LargestMode)
{
    struct Case {
        int adapter, mode, adapters, modes0, wantAdapter, wantMode;
    };
    const Case cases[] = {
        {1, 3, 2, 10, 1, 3},  // still there: unchanged
        {2, 3, 2, 10, 0, 9},  // gone
        {-1, 3, 1, 4, 0, 3},  // nonsense index
        {0, 5, 0, 0, 0, 0},   // no adapters at all
    };
    for (const Case& c : cases) {
        std::int32_t d[14] = {c.adapter, c.mode};
        d[2] = 2;
        FixStoredDisplayAdapter(d, c.adapters, c.modes0);
        EXPECT_EQ(d[0], c.wantAdapter) << c.adapter;
        EXPECT_EQ(d[1], c.wantMode) << c.adapter;
        EXPECT_EQ(d[2], 2);
    }
}

TEST(WorkingFolder, WinThirtyTwoOrUnderADebuggerTheProjectsOrTheDevelopmentFolder)
{
    const struct {
        bool debugger;
        const char* start;
        const char* folder;
    } cases[] = {
        {false, "/home/a/project/zorvane/build", "win32"},
        {false, nullptr, "win32"},
        {true, "/home/a/project/zorvane/build/bin", "/home/a/project/zorvane/win32"},
        {true, "/home/a/project/zorvane", "/home/a/project/zorvane/win32"},
        {true, "/home/a/Project/Zorvane/build", "D:/Project/zorvane/win32/"},
        {true, "/tmp/game", "D:/Project/zorvane/win32/"},
        {true, nullptr, "D:/Project/zorvane/win32/"},
    };
    for (const auto& c : cases) {
        char folder[kStartFolderSize + 8];
        ChooseWorkingFolder(c.debugger, c.start, folder, sizeof folder);
        EXPECT_STREQ(folder, c.folder) << c.debugger << " " << (c.start ? c.start : "(none)");
    }
}

} // namespace
