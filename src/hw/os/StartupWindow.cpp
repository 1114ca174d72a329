/*
 * Chooses a JPEG by system up-time on a worker thread and shows it from the main thread in a
 * borderless window centred on the first display. Start fills the shared state before the worker
 * exists; the worker then owns the picture until it raises gPictureReady, and from there Update
 * may read it. Close joins the worker before it resets that state, after which Start can run
 * again.
 */
#include "hw/os/StartupWindow.h"

#include "hw/debug/HwDebug.h"
#include "hw/os/OsWindow.h"
#include "platform/os/Clock.h"
#include "platform/os/Thread.h"
#include "platform/window/FolderList.h"
#include "platform/window/JpegPicture.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/Video.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <vector>

namespace Hw {
namespace StartupWindow {

namespace {

constexpr const char* kWindowTitle = "HW_STARTUP_WINDOW";
constexpr long kMaxPictureFileSize = 64L * 1024 * 1024;

struct cSplashState {
    char folder[kFolderSize] = {};
    char fallback[kFolderSize] = {};
    char pattern[kPatternSize] = {};
    bool started = false;
    pthread_t thread{};
    Platform::RgbPicture picture;
    bool videoStarted = false;
};

cSplashState gState;
std::atomic<bool> gRunning{false};
// Tested once, between reading the file and decoding it, so a decode already under way runs to its
// end and Close waits for it.
std::atomic<bool> gQuit{false};
// Raised after a successful decode, so the main thread sees a complete picture. ShowWindow lowers
// it on failure, which keeps later Update calls from trying again.
std::atomic<bool> gPictureReady{false};
Platform::cNativeWindow gWindow;

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& out)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return false;
    bool ok = std::fseek(f, 0, SEEK_END) == 0;
    const long size = ok ? std::ftell(f) : -1;
    // The lower bound turns away empty files and a failed ftell (-1); the upper one limits the
    // buffer that a single file can claim.
    ok = ok && size > 0 && size <= kMaxPictureFileSize && std::fseek(f, 0, SEEK_SET) == 0;
    if (ok) {
        out.resize(static_cast<std::size_t>(size));
        ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    }
    std::fclose(f);
    return ok;
}

// Picks and decodes the picture; the main thread shows it.
void* ThreadBody(void*)
{
    const std::uint32_t upTime = Platform::GetMilliseconds();
    std::string path = ChoosePicture(HostPath(gState.folder), gState.pattern, upTime);
    if (path.empty() && gState.fallback[0] != '\0')
        path = ChoosePicture(HostPath(gState.fallback), gState.pattern, upTime);
    std::vector<std::uint8_t> bytes;
    if (!path.empty() && ReadFile(path, bytes) && !gQuit.load()) {
        if (Platform::DecodeJpeg(bytes.data(), bytes.size(), gState.picture))
            gPictureReady = true;
    }
    gRunning = false;
    return nullptr;
}

void ShowWindow()
{
    if (!gState.videoStarted) {
        if (!Platform::VideoStartup()) {
            HwDebugPrint("[HW::StartupWindow] ウィンドウクラスの登録に失敗しました。");
            gPictureReady = false;
            return;
        }
        // Pairs one VideoStartup with one VideoShutdown. It stays set when the window cannot be
        // made, so Close still shuts video down.
        gState.videoStarted = true;
    }
    const Platform::RgbPicture& p = gState.picture;
    const Platform::ScreenRect desk = Platform::GetDisplayBounds(0);
    const int x = desk.x + (desk.width - p.width) / 2;
    const int y = desk.y + (desk.height - p.height) / 2;
    // A picture larger than the display gives a negative offset: 2000 wide on a 1920 desktop at 0
    // gives -40, which is raised to 0 so that the left edge stays visible.
    if (!gWindow.Create(kWindowTitle, x < 0 ? 0 : x, y < 0 ? 0 : y, p.width, p.height, Platform::eWindowStyle::Borderless, false)) {
        HwDebugPrint("[HW::StartupWindow] ウィンドウの作成に失敗しました。");
        gPictureReady = false;
        return;
    }
    gWindow.Show();
}

} // namespace

std::string HostPath(const char* path)
{
    std::string out;
    if (path == nullptr)
        return out;
    for (const char* p = path; *p != '\0'; ++p) {
        const char c = *p == '\\' ? '/' : *p;
        // The test comes after the conversion, so mixed pairs of slash and backslash collapse too,
        // as does a doubled separator at the start of the path.
        if (c == '/' && !out.empty() && out.back() == '/')
            continue;
        out.push_back(c);
    }
    return out;
}

std::string ChoosePicture(const std::string& folder, const std::string& pattern, std::uint32_t upTimeMs)
{
    const std::vector<std::string> names = Platform::ListFolder(folder, pattern);
    if (names.empty())
        return std::string();
    // With 3 files, 40000 ms gives 2 and 45000 ms gives 3 mod 3 = 0. The empty test above also
    // prevents a division by zero here.
    const std::size_t index = (upTimeMs / kPictureIntervalMs) % names.size();
    return folder + "/" + names[index];
}

int Start(const char* folder, const char* pattern, const char* fallback)
{
    if (gState.started || folder == nullptr || pattern == nullptr)
        return 1;
    std::snprintf(gState.folder, sizeof gState.folder, "%s", folder);
    std::snprintf(gState.fallback, sizeof gState.fallback, "%s", fallback != nullptr ? fallback : "");
    std::snprintf(gState.pattern, sizeof gState.pattern, "%s", pattern);
    // The picture and the flags are reset before the thread is made; done later, this could wipe
    // out what the worker has already delivered.
    gState.picture = Platform::RgbPicture{};
    gPictureReady = false;
    gQuit = false;
    gRunning = true;
    if (pthread_create(&gState.thread, nullptr, ThreadBody, nullptr) != 0) {
        gRunning = false;
        HwDebugPrint("[HW::StartupWindow] 更新スレッドの作成に失敗しました。");
        return 0;
    }
    Platform::NoteThreadStarted("StartupWindow");
    // Set only once the thread exists, so a failed Start can be repeated and Close never joins a
    // thread that was not made.
    gState.started = true;
    return 1;
}

void Update()
{
    if (!gState.started || !gPictureReady.load())
        return;
    if (!gWindow.IsOpen())
        ShowWindow();
    if (gWindow.IsOpen())
        gWindow.ShowPixels(gState.picture.pixels.data(), gState.picture.width, gState.picture.height);
}

void Close()
{
    if (!gState.started)
        return;
    gQuit = true;
    // The worker may still be writing the picture, so nothing it uses is reset before this join.
    pthread_join(gState.thread, nullptr);
    gWindow.Destroy();
    HW::OsWindow::BringToFront();
    if (gState.videoStarted) {
        Platform::VideoShutdown();
        gState.videoStarted = false;
    }
    gState.picture = Platform::RgbPicture{};
    gPictureReady = false;
    gState.started = false;
}

int IsStarted()
{
    return gState.started ? 1 : 0;
}

int IsWindowShown()
{
    return gWindow.IsOpen() ? 1 : 0;
}

} // namespace StartupWindow
} // namespace Hw
