#pragma once
// The calls start-up, the frame loop and shut-down make into the platform
// layer's heaps, threads, job queues, task lists, OS start-up, window,
// display settings, splash, input, file system, archives and graphics device.
//
// STAND-IN: each body here does the least that lets the program run until
// the real subsystem exists; the integrator replaces each body with the real
// call (and deletes what is no longer needed). What each one does now is
// written next to it.

#include <cstddef>
#include <cstdint>

namespace StartupHooks {

// Developer settings store: cleared, so every lookup gives its default.
int DevSettingsClear();

// Heaps. A heap handle is opaque here.
enum class eHeapKind { System, Virtual, Variable };
void* CreateHeap(const char* label, eHeapKind kind, std::size_t size, void* parent);
void DestroyHeap(void* heap);
void SetHeapFallback(void* heap, void* fallback);
void ClearHeapFlags(void* heap, std::uint32_t mask);
void SetDefaultHeap(void* heap);

// Platform start-up (display settings, then COM, client, timers, window,
// language) and its end; the per-frame OS step (0 once the quit came).
int ApplyDisplaySettings();
void HwOsShutdown();
int HwOsUpdate();
// The game's quit request: once set it stays set until the next OS start-up.
void RequestQuit();
int IsQuitRequested();
// Exit code carried by the last quit message.
int QuitExitCode();
// Makes SIGINT and SIGTERM end the loop as the window's quit would.
void InstallQuitSignals();
bool IsWindowActive();
bool IsOverlayPauseSet();
void SetOverlayPause();
void ClearOverlayPause();
// Alt+Enter: 1 when the display should switch this pass.
int IsDisplaySwitchKey(int pressedThisFrame);
// The current display settings' display mode index (2 is windowed), and
// its change applied without defaults and without forcing.
int GetDisplayModeIndex();
void ApplyDisplayModeIndex(int index);

// Frame geometry buffer i (0 to 4), null while none exist; and the worker
// index of the calling thread among the kicked "MoveJob" workers (0 when
// none is kicked or the caller is no such worker).
void* FrameGeometryBuffer(int index);
int MoveJobKickedWorkerIndex();
// Display-mode lists of all adapters; adapter and mode counts.
void BuildDisplayModes();
int GetAdapterCount();
int GetDisplayModeCount(int adapter);
// Makes the settings current and applies them with defaults allowed.
void ApplyStoredDisplaySettings(const std::int32_t (&display)[14]);

int RandomStartup();
// Game language code from the platform (1, English, without a client) and
// the store of a new one; developer settings applied at game start.
int GetLanguage();
void SetGameLanguage(int code);
void DevSettingsApply();
// Input the menu support reads: a confirm key held, a cancel key
// triggered, the menu trigger word.
bool IsConfirmHeld();
bool IsCancelKeyTriggered();
std::uint32_t MenuTriggerWord();
int ThreadStartup(int threadCount);
void ThreadShutdown();
int FileRegistryStartup(int entryCount);
void FileRegistryShutdown();

// The four job queues; the three system jobs of a pass, waited for.
struct cJobQueueSetup {
    const char* name; // also the worker thread name prefix
    int workers;
    int cpus[5];      // recorded only
    int lowPriority;
    void* heap;
};
int JobManagerStartup(const cJobQueueSetup* queues, std::size_t count);
void JobManagerShutdown();
void RunSystemJobs(void (*update)(), void (*draw)(), void (*sound)());

// File system over the data path, archives, the per-frame pump.
int FileSystemStartup(const char* dataPath);
int MountArchive(const char* name, int binderWorkSize);
struct cArchiveMount {
    const char* name;
    int binderWorkSize; // minimum binder work size
};
// Mounts each in order; 0 at the first that fails.
int MountArchives(const cArchiveMount* archives, std::size_t count);
void FileSystemShutdown();
void PumpFileSystem();
// The loose-file service's per-frame flag reset (in the transfer step).
void LooseFileFlagReset();

// Splash window.
int StartupWindow(const char* folder, const char* pattern);
void CloseStartupWindow();

int InputStartup();
void InputEnd();
void InputUpdate();

// The five frame geometry buffers, each with its heap, vertex and index
// budgets, on a parent heap.
int FrameGeometryBuffersCreate(int count, std::size_t heapBytes, std::size_t vertexBytes, std::size_t indexCount,
                               void* parent);
void FrameGeometryBuffersDestroy();
void FrameGeometryBuffersFlip();
void FrameGeometryBuffersReset();
// Device reset of vertex declaration and streams on a substitute pass.
void ResetDeviceStreams();
void PresentFrame();

// A task list. Stand-in: a task is a function run once per pass of the list,
// on the caller's thread; "sleeping" is returning.
class cTaskList {
public:
    using Step = void (*)();
    static constexpr int kMaxTasks = 8;
    int Startup(const char* name, int taskCount, std::size_t stackSize, void* heap);
    void Shutdown();
    int CreateTask(Step step);
    void Run();
    bool IsStarted() const { return started_; }
    int TaskCount() const { return count_; }

private:
    const char* name_ = "";
    Step steps_[kMaxTasks] = {};
    int capacity_ = 0;
    int count_ = 0;
    bool started_ = false;
};

} // namespace StartupHooks
