#pragma once
// Process start-up and shut-down: the start-up steps run in order and stop
// at the first failure; the shut-down steps all run, whether or not their
// start-up step did.

#include "hw/thread/JobManager.h"
#include "hw/thread/TaskManager.h"

#include <cstddef>

namespace Hw {
class WorkerFrameContext;
}
#include <cstdint>

struct cAppStep {
    const char* name;
    int (*run)();
};

struct cAppShutdownStep {
    const char* name;
    void (*run)();
};

// Runs steps in order, with between (when set) before every step after the
// first; 1 when all succeed, else 0 with *failedStep naming the first one
// that failed.
int RunAppSteps(const cAppStep* steps, std::size_t count, const char** failedStep, void (*between)() = nullptr);
void RunShutdownSteps(const cAppShutdownStep* steps, std::size_t count);

// The program's own tables.
const cAppStep* AppStartupSteps(std::size_t* count);
const cAppShutdownStep* AppShutdownSteps(std::size_t* count);

// The folder the program works in, relative to the one it started in:
// "win32"; under a debugger the "win32" beside the "project/zorvane" part of
// the start folder, or the fixed development folder when the start folder
// has none (a start folder of null counts as none). Cut to size.
constexpr std::size_t kStartFolderSize = 260;
void ChooseWorkingFolder(bool debugger, const char* startFolder, char* out, std::size_t size);

int AppInit();
// The step AppInit stopped at, or null.
const char* AppFailedStep();
// What that step could not do (the archive MountArchive could not mount),
// or null.
const char* AppFailedDetail();
int AppPrepareFirstFrame();
// Steps the save layer until its sequencer is idle, with the client's
// callbacks and the dialogs it shows (start-up only, before the frames).
void AppWaitForSave();
// Stored display settings that name an adapter that no longer exists fall
// back to adapter 0 with its last (largest) mode. Word 0 is the adapter,
// word 1 the mode.
void FixStoredDisplayAdapter(std::int32_t (&display)[14], int adapterCount, int adapter0ModeCount);
int AppExit();

// One frame geometry buffer per "MoveJob" worker; an index out of range
// gives buffer 0.
constexpr int kFrameGeometryBufferCount = 5;
Hw::WorkerFrameContext* FrameGeometryBuffer(int index);
// Every buffer flipped (before a drawn frame), or its side in use emptied
// (a skipped draw).
void WorkerFrameFlipAll();
void WorkerFrameResetAll();

// Drops the reference backend's record of past frames every so many
// presents, so a long run does not grow it without end.
void TrimDeviceLog();

// "<working directory>/data/".
const char* GetDataPath();
TaskManager& MainTask();
// The "MoveJob", "LowerJob", "SceneLowerJob" and "SystemJob" queues.
JobManager& MoveJob();
// How many "MoveJob" workers the next AppInit starts (1 to 5; anything else
// gives the usual 5): a run on fewer workers for the tests.
void SetMoveJobWorkers(int workers);
JobManager& LowerJob();
JobManager& SceneLowerJob();
JobManager& SystemJob();

// Environment variable naming a start-up step to fail, to exercise the
// failure path.
constexpr const char* kFailStepVariable = "ZORVANE_FAIL_STEP";
// The developer settings file read at the settings step (a path).
constexpr const char* kSettingsVariable = "ZORVANE_SETTINGS";
// A back buffer size ("640x360") in place of WINDOW_SIZE's and the display
// mode's, read at the window set-up: a smaller frame for a developer or a
// test.
constexpr const char* kBackBufferVariable = "ZORVANE_BACK_BUFFER";
// On: the frames run back to back, not held to 60 a second (the game's time
// per frame the same): the tests' runs take the time their frames cost.
constexpr const char* kFreeFramesVariable = "ZORVANE_FREE_FRAMES";
