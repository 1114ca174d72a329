/*
 * Boots the game in tasks that give way to each other through TaskSleep. GameBootTask starts the
 * game, waits on the start-up screen, then runs the screen steps and the load side by side. Only
 * when both have raised their flags does it begin the scene and turn into the endless frame loop.
 */
#include "app/GameBoot.h"

#include "app/GameTask.h"
#include "app/StartupHooks.h"
#include "file/FileManager.h"
#include "hw/thread/TaskManager.h"
#include "platform/os/Clock.h"
#include "ui/StartupScreen.h"
#include "ui/screen/cHudScreenTitle900.h"

#include <atomic>

namespace {

std::atomic<int> gScreenSequenceDone{0};
std::atomic<int> gLoadingDone{0};
int gCloseScreen = 0;

void SleepUntil(const std::atomic<int>& flag)
{
    // Each sleep gives the turn to the other tasks, among them the one that raises the flag.
    while (flag.load() == 0)
        TaskSleep(1);
}

} // namespace

void WaitStartupScreen()
{
    StartupScreen::Open();
    while (StartupScreen::MayContinue() == 0) {
        FileManager::Update();
        StartupHooks::PumpFileSystem();
        GameTask::Update();
        Platform::SleepMilliseconds(1);
    }
}

void RunScreenStep(int n)
{
    StartupScreen::Step(n);
    while (StartupScreen::IsStepDone() == 0) {
        // BootLoadTask may still be loading during these frames, so whatever Update calls has to
        // work before the core pack is in.
        GameTask::Update();
        TaskSleep(1);
    }
}

void ScreenSequenceTask(void*)
{
    TaskSleep(1);
    for (int step : {1, 3, 5})
        RunScreenStep(step);
    gScreenSequenceDone.store(1);
}

void BootLoadTask(void*)
{
    GameTask::Load();
    gLoadingDone.store(1);
}

void GameTaskLoop(void*)
{
    for (;;) {
        GameTask::Update();
        TaskSleep(1);
    }
}

void GameBootTask(void*)
{
    GameTask::Start();
    gCloseScreen = 1;
    WaitStartupScreen();
    // The pause holds the logo screen back; a developer start opens none,
    // and nothing else waits on it.
    if (cHudScreenTitle900::IsDeveloperStart() == 0)
        TaskSleep(kBootPausePasses);
    // Both flags are cleared before the tasks exist; cleared later, they could wipe out a finished
    // task's signal and the waits below would never end.
    gScreenSequenceDone.store(0);
    gLoadingDone.store(0);
    TaskManager* tasks = TaskManager::GetCurrent();
    tasks->CreateTask(ScreenSequenceTask, nullptr, 0, -1);
    tasks->CreateTask(BootLoadTask, nullptr, 0, -1);
    SleepUntil(gScreenSequenceDone);
    SleepUntil(gLoadingDone);
    if (gCloseScreen != 0)
        StartupScreen::Close();
    GameTask::Begin();
    TaskTransfer(GameTaskLoop, nullptr);
}
