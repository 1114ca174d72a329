#pragma once
// Debug output sinks, debug queries, debug drawing and development-host file
// access. Drawing and host files do nothing in this build; the failure sink
// writes through the platform log (platform/os/Log.h), to standard error
// when ZORVANE_LOG is on, and a test can capture it.

#include "platform/os/Log.h"

#include <cstddef>
#include <cstdint>

// A switch in the environment is on when it holds a non-empty value other
// than "0" (unset, empty and "0" are off).
constexpr const char* kDebugLogVariable = "ZORVANE_LOG";
bool HwSwitchValueOn(const char* value);
bool HwEnvSwitchOn(const char* name);
// Whether the default sink writes to standard error (ZORVANE_LOG), read once.
bool HwDebugLogOn();

// The debug tools a developer turns on (this project's own setting): the
// words of ZORVANE_DEBUG, separated by commas or spaces.
//   profile    the frame profiler's marks record, and once a second the log
//              shows each mark's last and mean duration, each lane's total
//              and the frame span ("[Prof] ...");
//   layers     the room layer table's inputs go to the debug sink each frame
//              ("ON", "OFF", "AttachOn" ... and "room:%03x layer:%d");
//   inspector  the object inspector runs (key W, pad BACK) and its pages go
//              to the debug sink.
// Without the variable none of them is on, and the game logs nothing new.
constexpr const char* kDebugToolsVariable = "ZORVANE_DEBUG";
constexpr const char* kDebugToolProfile = "profile";
constexpr const char* kDebugToolLayers = "layers";
constexpr const char* kDebugToolInspector = "inspector";
// Whether the word is in ZORVANE_DEBUG (read once) or in the forced value.
bool HwDebugToolOn(const char* tool);
// Replaces the variable's words for tests (null: the variable again).
void HwSetDebugTools(const char* words);

// Failure and assertion sink.
void HwDebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Notice sink for events worth a line in a log.
void HwDebugNotice(const char* text);

namespace Hw {

// Receives every formatted line handed to HwDebugPrint and HwDebugNotice,
// and every line of the platform log.
using DebugSink = Platform::LogSink;

// Replaces the sink (an empty function restores the default) and returns the
// previous one.
DebugSink SetDebugSink(DebugSink sink);

// Captures the debug output while it lives; for tests.
using cDebugCapture = Platform::cLogCapture;

} // namespace Hw

// Log folder and log file (the game does not call them).
void SetLogFolder(const char* path);
const char* GetLogFolder();
using HwLogFile = void*;
HwLogFile OpenLogFile(const char* name);
void WriteLogLine(HwLogFile file, const char* format, ...) __attribute__((format(printf, 2, 3)));
void CloseLogFile(HwLogFile file);

// Development host files. Without a service attached no file exists and
// every load fails; a service answers a file's bytes (and size) or null.
// A load copies them into a block from heap (an Hw::cHeap*, freed with
// Hw::Free) or, for a null heap, from aligned operator new.
// A save hands the bytes to the service's store (1 when stored); without
// one every save fails.
using HostFileFind = const void* (*)(const char* path, std::size_t* size);
using HostFileStore = int (*)(const char* path, const void* data, std::size_t size);
void SetHostFileService(HostFileFind find, HostFileStore store = nullptr);
int HostFileExists(const char* path);
int LoadHostFile(void** outBuffer, std::size_t* outSize, const char* path, void* heap, std::size_t alignment);
int LoadHostFile(void** outBuffer, const char* path, void* heap, std::size_t alignment);
int SaveHostFile(const void* buffer, std::size_t size, const char* path);
int SaveHostFile(const void* buffer, std::size_t size, const char* path, std::uint32_t* outExtra);

// Debug queries: the development state is 0 (a test may set another) and
// every debug switch is off.
int DebugModeQuery();
void HwSetDebugMode(int mode);
int DebugSwitchQuery(int number);
int DebugPageStartupCheck();

namespace Hw {

// A debug page: while one is open on a thread, that thread's debug prints
// and drawing below go to it as lines ("[Name] (x, y) text"); closing it
// hands its lines to the debug sink when they differ from what a page of
// that name showed last (a screen redrawn every frame logs only changes). A
// page opened inside another adds to the outer one. Without a page they do
// nothing, as in the shipped game.
class cDebugPage {
public:
    explicit cDebugPage(const char* name);
    ~cDebugPage();
    cDebugPage(const cDebugPage&) = delete;
    cDebugPage& operator=(const cDebugPage&) = delete;
};

// Forgets what every page showed last (tests).
void ForgetDebugPages();

} // namespace Hw

// Debug drawing: lines of the open debug page, else nothing.
struct DebugVec3 {
    float x, y, z;
};
void DebugPrint2D(float x, float y, const char* format, ...);
void DebugPrint3D(float x, float y, float z, std::uint32_t colour, const char* format, ...);
void DebugPrint3DEx(float a, float b, float c, std::uint32_t colour, std::uint32_t extra, const char* format, ...);
void DebugPrintPanel(float x, float y, int line, const char* format, ...);
void DebugDrawLine(const DebugVec3& a, const DebugVec3& b, std::uint32_t colour);
void DebugDrawSegment(const DebugVec3& a, const DebugVec3& b, std::uint32_t colour, int flag);
void DebugDrawSphere(const DebugVec3& centre, float radius, std::uint32_t colour, int flag);
void DebugDrawRect(float x0, float y0, float x1, float y1, std::uint32_t colour);
void DebugFillRect(float x0, float y0, float x1, float y1, std::uint32_t argb);
