#pragma once
// The game task's boot, in three cooperating tasks of "MainTask": the boot
// task waits for the start-up screen and pauses, then one task runs the
// screen's three steps while another mounts the archives and loads the
// resident pack; the boot task waits for both, starts the game and becomes
// the frame loop.

// Turns of the task list the boot task sleeps after the screen's wait
// (none in a developer start, which shows no logo screen).
constexpr int kBootPausePasses = 80;

// The first task of "MainTask".
void GameBootTask(void* data);
// The game task's name for it.
inline void GameTaskBoot(void* data)
{
    GameBootTask(data);
}
// Opens the start-up screen and runs the frame until it lets the boot go on.
void WaitStartupScreen();
// Gives the start-up screen step n and runs the frame a turn at a time
// until the step is done.
void RunScreenStep(int n);
void ScreenSequenceTask(void* data);
void BootLoadTask(void* data);
// Forever: one frame of the game task, then a turn of the task list.
void GameTaskLoop(void* data);
