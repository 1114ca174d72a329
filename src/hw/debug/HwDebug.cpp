/*
 * Gathers the debug services: named tool switches, log output and log files, host file access, and
 * text pages that stand in for on-screen drawing. Log output is passed on to Platform, and host
 * files go through two functions set by SetHostFileService. While a cDebugPage lives, the
 * DebugPrint and DebugDraw calls of its thread add lines to it. When the outermost page ends, its
 * text is logged if it differs from what that page name last showed.
 */
#include "hw/debug/HwDebug.h"

#include "hw/memory/HwHeap.h"

#include <climits>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <mutex>
#include <algorithm>
#include <atomic>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {

constexpr std::size_t kLogFolderChars = 260;
char gLogFolder[kLogFolderChars];
constexpr std::size_t kLogLineChars = 4096;
constexpr std::size_t kToolWordsChars = 256;

// Guards the two variables below, which must change together.
std::mutex gToolsLock;
bool gToolsForced = false;
char gToolsForcedWords[kToolWordsChars];

const char* EnvToolWords()
{
    // Read once, at the first call; later changes to the environment are not seen. Null when the
    // variable is not set, which HasWord takes as an empty list.
    static const char* const words = std::getenv(kDebugToolsVariable);
    return words;
}

// Looks for a whole word in a list split by commas or spaces. In "fog, sky" the word "sky" is
// found, but "sk" is not, because the lengths must match too.
bool HasWord(const char* words, const char* word)
{
    const std::size_t n = std::strlen(word);
    for (const char* p = words; p != nullptr && *p != '\0';) {
        while (*p == ',' || *p == ' ')
            ++p;
        const char* end = p;
        while (*end != '\0' && *end != ',' && *end != ' ')
            ++end;
        if (static_cast<std::size_t>(end - p) == n && std::strncmp(p, word, n) == 0)
            return true;
        p = end;
    }
    return false;
}

} // namespace

bool HwDebugToolOn(const char* tool)
{
    if (tool == nullptr || tool[0] == '\0')
        return false;
    {
        // A forced list replaces the environment's list and is not merged with it, so a tool
        // missing from it is off. The lock ends with this block, since the environment's words
        // need none.
        std::lock_guard<std::mutex> hold(gToolsLock);
        if (gToolsForced)
            return HasWord(gToolsForcedWords, tool);
    }
    return HasWord(EnvToolWords(), tool);
}

void HwSetDebugTools(const char* words)
{
    std::lock_guard<std::mutex> hold(gToolsLock);
    // Null goes back to the environment's list, while an empty string forces every tool off. A
    // list longer than 255 characters is cut.
    gToolsForced = words != nullptr;
    std::snprintf(gToolsForcedWords, sizeof gToolsForcedWords, "%s", words != nullptr ? words : "");
}

bool HwSwitchValueOn(const char* value)
{
    return Platform::SwitchValueOn(value);
}

bool HwEnvSwitchOn(const char* name)
{
    return Platform::EnvSwitchOn(name);
}

bool HwDebugLogOn()
{
    return Platform::LogOn();
}

void HwDebugPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Platform::LogPrintV(format, args);
    va_end(args);
}

void HwDebugNotice(const char* text)
{
    Platform::LogLine(text ? std::string(text) : std::string());
}

namespace Hw {

DebugSink SetDebugSink(DebugSink sink)
{
    return Platform::SetLogSink(std::move(sink));
}

} // namespace Hw

// Sets the prefix for OpenLogFile. A path that does not start with a slash is taken from the
// folder of the executable: "logs/" for /opt/game/app becomes /opt/game/logs/. OpenLogFile adds no
// separator, so the path should end in a slash.
void SetLogFolder(const char* path)
{
    if (!path)
        return;
    std::string full;
    if (path[0] == '/') {
        full = path;
    } else {
        char exe[PATH_MAX];
        // readlink writes no terminator, so one byte is kept free for it. If the call fails, the
        // path stays relative to the working directory.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) {
            exe[n] = '\0';
            full = exe;
            const std::size_t slash = full.rfind('/');
            // Keeps the slash, so that the path can be appended directly.
            full.resize(slash == std::string::npos ? 0 : slash + 1);
        }
        full += path;
    }
    std::snprintf(gLogFolder, sizeof gLogFolder, "%s", full.c_str());
}

const char* GetLogFolder()
{
    return gLogFolder;
}

HwLogFile OpenLogFile(const char* name)
{
    if (!name)
        return nullptr;
    std::string path = std::string(gLogFolder) + name;
    // Mode "w" empties a file that already exists. The result is null when the file cannot be
    // opened; otherwise the caller ends it with CloseLogFile.
    return std::fopen(path.c_str(), "w");
}

void WriteLogLine(HwLogFile file, const char* format, ...)
{
    if (!file || !format)
        return;
    // One buffer serves all files and threads, so the lock is held until the line is written. Text
    // past 4095 characters is cut, and no newline is added.
    static std::mutex lineLock;
    static char line[kLogLineChars];
    std::lock_guard<std::mutex> guard(lineLock);
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    std::fputs(line, static_cast<FILE*>(file));
}

void CloseLogFile(HwLogFile file)
{
    if (file)
        std::fclose(static_cast<FILE*>(file));
}

namespace {
std::atomic<HostFileFind> gHostFind{nullptr};
std::atomic<HostFileStore> gHostStore{nullptr};

// Null means not found, no service set or no path. The size is zeroed first, so it is defined in
// each of these cases.
const void* FindHostFile(const char* path, std::size_t* size)
{
    *size = 0;
    const HostFileFind find = gHostFind.load(std::memory_order_acquire);
    return find != nullptr && path != nullptr ? find(path, size) : nullptr;
}
} // namespace

void SetHostFileService(HostFileFind find, HostFileStore store)
{
    gHostFind.store(find, std::memory_order_release);
    gHostStore.store(store, std::memory_order_release);
}

int HostFileExists(const char* path)
{
    std::size_t size = 0;
    return FindHostFile(path, &size) != nullptr ? 1 : 0;
}

// Copies a host file into a new block that the caller owns. The outputs are cleared first, so
// after a failure they read null and 0.
int LoadHostFile(void** outBuffer, std::size_t* outSize, const char* path, void* heap, std::size_t alignment)
{
    if (outBuffer)
        *outBuffer = nullptr;
    if (outSize)
        *outSize = 0;
    std::size_t size = 0;
    const void* bytes = FindHostFile(path, &size);
    if (bytes == nullptr || outBuffer == nullptr)
        return 0;
    // Never below the default alignment, whatever smaller value is passed.
    const std::size_t align = std::max<std::size_t>(alignment, alignof(std::max_align_t));
    // An empty file still gets a block of one byte, so it loads with a non-null buffer and size 0
    // and is not taken for a failure.
    const std::size_t bytesToAlloc = std::max<std::size_t>(size, 1);
    // The block must go back where it came from: to the given heap or, without one, to the aligned
    // operator delete. The nothrow form makes a failed allocation return 0 like the heap path.
    void* block = heap != nullptr ? static_cast<Hw::cHeap*>(heap)->Alloc(bytesToAlloc, align, Hw::kAllocNormal)
                                  : ::operator new(bytesToAlloc, std::align_val_t(align), std::nothrow);
    if (block == nullptr)
        return 0;
    std::memcpy(block, bytes, size);
    *outBuffer = block;
    if (outSize)
        *outSize = size;
    return 1;
}

int LoadHostFile(void** outBuffer, const char* path, void* heap, std::size_t alignment)
{
    return LoadHostFile(outBuffer, nullptr, path, heap, alignment);
}

int SaveHostFile(const void* buffer, std::size_t size, const char* path)
{
    const HostFileStore store = gHostStore.load(std::memory_order_acquire);
    // A null buffer is accepted only with size 0, which stores an empty file.
    if (store == nullptr || path == nullptr || (buffer == nullptr && size != 0))
        return 0;
    return store(path, buffer, size) != 0 ? 1 : 0;
}

int SaveHostFile(const void* buffer, std::size_t size, const char* path, std::uint32_t* outExtra)
{
    // Set to 0 whether or not the save succeeds.
    if (outExtra)
        *outExtra = 0;
    return SaveHostFile(buffer, size, path);
}

namespace {
std::atomic<int> gDebugMode{0};
} // namespace

// Relaxed order is enough because the mode stands alone and publishes no other data.
int DebugModeQuery() { return gDebugMode.load(std::memory_order_relaxed); }
void HwSetDebugMode(int mode) { gDebugMode.store(mode, std::memory_order_relaxed); }
int DebugSwitchQuery(int) { return 0; }
int DebugPageStartupCheck() { return 1; }

namespace {

constexpr std::size_t kPageLineChars = 1200;

struct cPageText {
    std::string name;
    std::string lines;
};

// Each thread builds its own page, so adding lines needs no lock.
thread_local cPageText* gPage = nullptr;
thread_local int gPageDepth = 0;
std::mutex gShownLock;
// The text last shown for each page name, shared by all threads under gShownLock.
std::vector<std::pair<std::string, std::string>> gShown;

// Needs an open page: gPage is used without a test, so callers check it first. The formatted text
// is cut at 1199 characters.
void PageLine(const char* kind, const char* format, va_list args)
{
    char text[kPageLineChars];
    std::vsnprintf(text, sizeof text, format != nullptr ? format : "", args);
    gPage->lines += "[" + gPage->name + "] " + kind + text + "\n";
}

void PageLinef(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PageLinef(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PageLine("", format, args);
    va_end(args);
}

// The page's text goes to the sink when it is not what the page last showed.
void ShowPage(const cPageText& page)
{
    {
        // The lock covers the comparison and the update only. The lines are logged after it is
        // released, so a sink that calls ForgetDebugPages does not block on it.
        std::lock_guard<std::mutex> hold(gShownLock);
        auto it = std::find_if(gShown.begin(), gShown.end(), [&page](const auto& e) { return e.first == page.name; });
        if (it != gShown.end() && it->second == page.lines)
            return;
        if (it == gShown.end())
            gShown.emplace_back(page.name, page.lines);
        else
            it->second = page.lines;
    }
    std::size_t from = 0;
    while (from < page.lines.size()) {
        // A newline is always found, because PageLine ends each entry with one. A message with
        // newlines inside becomes several log lines.
        const std::size_t end = page.lines.find('\n', from);
        Platform::LogLine(page.lines.substr(from, end - from));
        from = end + 1;
    }
}

} // namespace

namespace Hw {

cDebugPage::cDebugPage(const char* name)
{
    // Pages nest by depth: only the outermost creates the text, and an inner page's name is
    // dropped while its lines join the outer page.
    if (gPageDepth++ == 0)
        gPage = new cPageText{name != nullptr ? name : "Debug", {}};
}

cDebugPage::~cDebugPage()
{
    // The depth is per thread, so a page must be destroyed on the thread that made it.
    if (--gPageDepth != 0)
        return;
    ShowPage(*gPage);
    delete gPage;
    gPage = nullptr;
}

void ForgetDebugPages()
{
    std::lock_guard<std::mutex> hold(gShownLock);
    // The next page of each name is then logged even if its text has not changed.
    gShown.clear();
}

} // namespace Hw

// A macro because va_start must stand in the variadic function itself, whose last named parameter
// must be called format. It returns before va_start when no page is open.
#define ZV_PAGE_PRINT(kind)                                                                                        \
    if (gPage == nullptr)                                                                                          \
        return;                                                                                                    \
    va_list args;                                                                                                  \
    va_start(args, format);                                                                                        \
    PageLine(kind, format, args);                                                                                  \
    va_end(args)

void DebugPrint2D(float x, float y, const char* format, ...)
{
    char at[48];
    std::snprintf(at, sizeof at, "(%g, %g) ", x, y);
    ZV_PAGE_PRINT(at);
}

void DebugPrint3D(float x, float y, float z, std::uint32_t, const char* format, ...)
{
    char at[64];
    std::snprintf(at, sizeof at, "(%g, %g, %g) ", x, y, z);
    // The position is kept as text in front of the message; the unnamed argument is not recorded.
    ZV_PAGE_PRINT(at);
}

void DebugPrint3DEx(float x, float y, float, std::uint32_t, std::uint32_t, const char* format, ...)
{
    // The third coordinate is left out, so the line looks like one from DebugPrint2D.
    char at[48];
    std::snprintf(at, sizeof at, "(%g, %g) ", x, y);
    ZV_PAGE_PRINT(at);
}

void DebugPrintPanel(float x, float y, int line, const char* format, ...)
{
    char at[64];
    std::snprintf(at, sizeof at, "(%g, %g) line %d ", x, y, line);
    ZV_PAGE_PRINT(at);
}

#undef ZV_PAGE_PRINT

void DebugDrawLine(const DebugVec3& a, const DebugVec3& b, std::uint32_t colour)
{
    // Without an open page on this thread the call does nothing, as with the other shapes.
    if (gPage != nullptr)
        PageLinef("line (%g, %g, %g)-(%g, %g, %g) 0x%08x", a.x, a.y, a.z, b.x, b.y, b.z, colour);
}

void DebugDrawSegment(const DebugVec3& a, const DebugVec3& b, std::uint32_t colour, int)
{
    DebugDrawLine(a, b, colour);
}

void DebugDrawSphere(const DebugVec3& centre, float radius, std::uint32_t colour, int)
{
    if (gPage != nullptr)
        PageLinef("sphere (%g, %g, %g) %g 0x%08x", centre.x, centre.y, centre.z, radius, colour);
}

void DebugDrawRect(float x0, float y0, float x1, float y1, std::uint32_t colour)
{
    if (gPage != nullptr)
        PageLinef("rect (%g, %g)-(%g, %g) 0x%08x", x0, y0, x1, y1, colour);
}

void DebugFillRect(float x0, float y0, float x1, float y1, std::uint32_t argb)
{
    if (gPage != nullptr)
        PageLinef("fill (%g, %g)-(%g, %g) 0x%08x", x0, y0, x1, y1, argb);
}
