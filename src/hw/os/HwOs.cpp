#include "hw/os/HwOs.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/MessageBoxQueue.h"
#include "hw/os/SystemMessageQueue.h"
#include "hw/os/OsWindow.h"
#include "platform/os/Clock.h"
#include "platform/service/ServiceClient.h"

#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

struct cTimerBase {
    bool started = false;
    std::int64_t frequency = Platform::kTicksPerSecond;
    std::int64_t start = 0;
};
cTimerBase gTimer;

std::atomic<std::uint32_t> gNotify{0};
std::atomic<int> gQuit{0};
std::atomic<std::uint32_t> gFrameCount{0};

struct cLanguageClient {
    bool hasInterface = false;
    int index = Hw::kLanguageIndexUnknown;
    bool asked = false;
};
cLanguageClient gLanguageClient;
int gLanguageCode = 1;
int gRegionCode = 1;

struct cLanguageRow {
    const char* name;
    int language;
    int region;
};
// Index order is the client's; the codes are the game's.
constexpr cLanguageRow kLanguageTable[] = {
    {"japanese", 0, 0}, {"english", 1, 1}, {"german", 3, 3},
    {"french", 4, 3},   {"italian", 6, 3}, {"spanish", 5, 3},
};
constexpr cLanguageRow kUnknownLanguage = {nullptr, 1, 1};

} // namespace

namespace Hw {

int OsLaunch::Startup()
{
    gQuit = 0;
    if (!Platform::ServiceStartup()) {
        HwDebugPrint("[HW::OsLaunch::Startup] Steamの初期化に失敗しました。\nSteamにログインしてから起動して下さい。");
        return 0;
    }
    return 1;
}

void OsLaunch::Shutdown()
{
    Platform::ServiceShutdown();
}

int TimerStartup()
{
    if (gTimer.started)
        return 0;
    gTimer.started = true;
    gTimer.frequency = Platform::kTicksPerSecond;
    gTimer.start = Platform::GetTicks();
    return 1;
}

void TimerShutdown()
{
    gTimer.started = false;
}

std::int64_t GetTimeTicks()
{
    return Platform::GetTicks() - gTimer.start;
}

std::int64_t GetTimerFrequency()
{
    return gTimer.frequency;
}

double GetTimeMs()
{
    return static_cast<double>(GetTimeTicks()) * 1000.0 / static_cast<double>(gTimer.frequency);
}

void GetLocalTime(cLocalTime& out)
{
    const Platform::LocalTime t = Platform::GetLocalTime();
    out.year = static_cast<std::uint16_t>(t.year);
    out.month = static_cast<std::uint16_t>(t.month);
    out.dayOfWeek = static_cast<std::uint16_t>(t.weekday);
    out.day = static_cast<std::uint16_t>(t.day);
    out.hour = static_cast<std::uint16_t>(t.hour);
    out.minute = static_cast<std::uint16_t>(t.minute);
    out.second = static_cast<std::uint16_t>(t.second);
    out.milliseconds = static_cast<std::uint16_t>(t.millisecond);
}

void RequestQuit()
{
    gQuit = 1;
}

int IsQuitRequested()
{
    return gQuit.load();
}

int LanguageIndexFromName(const char* name)
{
    if (name == nullptr)
        return kLanguageIndexUnknown;
    for (int i = 0; i < kLanguageIndexUnknown; ++i)
        if (std::strcmp(name, kLanguageTable[i].name) == 0)
            return i;
    return kLanguageIndexUnknown;
}

cLanguageCodes LanguageCodesFromIndex(int index)
{
    const cLanguageRow& row = (index >= 0 && index < kLanguageIndexUnknown) ? kLanguageTable[index] : kUnknownLanguage;
    return cLanguageCodes{row.language, row.region};
}

} // namespace Hw

int GetClientLanguageIndex()
{
    if (!gLanguageClient.asked && gLanguageClient.hasInterface) {
        gLanguageClient.asked = true;
        const std::string name = Platform::ServiceGameLanguage();
        gLanguageClient.index = Hw::LanguageIndexFromName(name.c_str());
    }
    return gLanguageClient.index;
}

// Order: client and quit flag, timers, message-box queue, main window,
// language. Any failure returns 0 at once.
int HwOsStartup()
{
    if (!Hw::OsLaunch::Startup())
        return 0;
    Hw::TimerStartup();
    SystemMessageQueue::Startup();
    if (!HW::OsWindow::Startup())
        return 0;
    gLanguageClient = cLanguageClient{};
    gLanguageClient.hasInterface = Platform::ServiceHasPipe();
    gFrameCount = 0;
    const Hw::cLanguageCodes codes = Hw::LanguageCodesFromIndex(GetClientLanguageIndex());
    gLanguageCode = codes.language;
    gRegionCode = codes.region;
    return 1;
}

// Inputs: the window's events, the client's callbacks, queued message
// boxes. State: the frame counter. Output: 0 when the window pump reported
// the quit, else 1.
int HwOsUpdate()
{
    if (!HW::OsWindow::UpdateCursor())
        return 0;
    Platform::ServiceRunCallbacks();
    SystemMessageQueue::Step();
    ++gFrameCount;
    return 1;
}

void HwOsShutdown()
{
    SystemMessageQueue::Shutdown();
    HW::OsWindow::Destroy();
    Hw::TimerShutdown();
    Hw::OsLaunch::Shutdown();
    gLanguageClient = cLanguageClient{};
}

int IsOsNotifySet(int mask)
{
    return (mask == 1 && (gNotify.load() & 1u) != 0) ? 1 : 0;
}

void SetOsNotify(int)
{
    gNotify.fetch_or(1u);
}

void ClearOsNotify(int)
{
    gNotify.fetch_and(~1u);
}

float GetElapsedMs()
{
    return static_cast<float>(Hw::GetTimeMs());
}

std::int64_t GetElapsedTicks()
{
    return Hw::GetTimeTicks();
}

std::uint32_t GetTickMs()
{
    return Platform::GetMilliseconds();
}

int IsOsPaused()
{
    return IsOsNotifySet(1);
}

int GetLanguage()
{
    return gLanguageCode;
}

void SetLanguage(int code)
{
    gLanguageCode = code;
}

int GetRegion()
{
    return gRegionCode;
}

std::uint32_t GetFrameCount()
{
    return gFrameCount.load();
}

int BuildModulePath(char* destination, std::size_t size, const char* path)
{
    if (destination == nullptr || size == 0)
        return 0;
    destination[0] = '\0';
    if (path == nullptr)
        return 0;
    const bool rooted = path[0] == '/' || (std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':');
    int written;
    if (rooted) {
        written = std::snprintf(destination, size, "%s", path);
    } else {
        char exe[4096];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        std::string folder = "./";
        if (n > 0) {
            exe[n] = '\0';
            folder.assign(exe, static_cast<std::size_t>(n));
            folder.erase(folder.find_last_of('/') + 1);
        }
        written = std::snprintf(destination, size, "%s%s", folder.c_str(), path);
    }
    if (written < 0 || static_cast<std::size_t>(written) >= size) {
        destination[0] = '\0';
        return 0;
    }
    return 1;
}
