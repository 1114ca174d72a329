#include "hw/debug/HwDebug.h"

#include <climits>
#include <cstdlib>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kLogFolderChars = 260;
char gLogFolder[kLogFolderChars];
constexpr std::size_t kLogLineChars = 4096;
constexpr std::size_t kToolWordsChars = 256;

std::mutex gToolsLock;
bool gToolsForced = false;
char gToolsForcedWords[kToolWordsChars];

const char* EnvToolWords()
{
    static const char* const words = std::getenv(kDebugToolsVariable);
    return words;
}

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
        std::lock_guard<std::mutex> hold(gToolsLock);
        if (gToolsForced)
            return HasWord(gToolsForcedWords, tool);
    }
    return HasWord(EnvToolWords(), tool);
}

void HwSetDebugTools(const char* words)
{
    std::lock_guard<std::mutex> hold(gToolsLock);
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

void SetLogFolder(const char* path)
{
    if (!path)
        return;
    std::string full;
    if (path[0] == '/') {
        full = path;
    } else {
        char exe[PATH_MAX];
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
        if (n > 0) {
            exe[n] = '\0';
            full = exe;
            const std::size_t slash = full.rfind('/');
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
    return std::fopen(path.c_str(), "w");
}

void WriteLogLine(HwLogFile file, const char* format, ...)
{
    if (!file || !format)
        return;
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

int HostFileExists(const char*) { return 0; }

int LoadHostFile(void** outBuffer, std::size_t* outSize, const char*, void*, std::size_t)
{
    if (outBuffer)
        *outBuffer = nullptr;
    if (outSize)
        *outSize = 0;
    return 0;
}

int LoadHostFile(void** outBuffer, const char*, void*, std::size_t)
{
    if (outBuffer)
        *outBuffer = nullptr;
    return 0;
}

int SaveHostFile(const void*, std::size_t, const char*) { return 0; }

int SaveHostFile(const void*, std::size_t, const char*, std::uint32_t* outExtra)
{
    if (outExtra)
        *outExtra = 0;
    return 0;
}

int DebugModeQuery() { return 0; }
int DebugSwitchQuery(int) { return 0; }
int DebugPageStartupCheck() { return 1; }

void DebugPrint2D(float, float, const char*, ...) {}
void DebugPrint3D(float, float, float, std::uint32_t, const char*, ...) {}
void DebugPrint3DEx(float, float, float, std::uint32_t, std::uint32_t, const char*, ...) {}
void DebugPrintPanel(float, float, int, const char*, ...) {}
void DebugDrawLine(const DebugVec3&, const DebugVec3&, std::uint32_t) {}
void DebugDrawSegment(const DebugVec3&, const DebugVec3&, std::uint32_t, int) {}
void DebugDrawSphere(const DebugVec3&, float, std::uint32_t, int) {}
void DebugDrawRect(float, float, float, float, std::uint32_t) {}
void DebugFillRect(float, float, float, float, std::uint32_t) {}
