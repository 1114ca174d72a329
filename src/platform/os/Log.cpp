#include "platform/os/Log.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {
namespace {

std::mutex gSinkLock;
LogSink gSink;
// Whether a sink is installed: without one and with the log off a line goes
// nowhere, so it is not formatted.
std::atomic<bool> gHasSink{false};

void DefaultSink(const std::string& line)
{
    if (!LogOn())
        return;
    std::fwrite(line.data(), 1, line.size(), stderr);
    if (line.empty() || line.back() != '\n')
        std::fputc('\n', stderr);
}

std::string FormatV(const char* format, va_list args)
{
    if (!format)
        return {};
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, format, args);
    return out;
}

} // namespace

bool SwitchValueOn(const char* value)
{
    return value != nullptr && value[0] != '\0' && std::strcmp(value, "0") != 0;
}

bool EnvSwitchOn(const char* name)
{
    return name != nullptr && SwitchValueOn(std::getenv(name));
}

bool LogOn()
{
    static const bool on = EnvSwitchOn("ZORVANE_LOG");
    return on;
}

void LogLine(const std::string& line)
{
    std::lock_guard<std::mutex> guard(gSinkLock);
    if (gSink)
        gSink(line);
    else
        DefaultSink(line);
}

void LogPrintV(const char* format, va_list args)
{
    if (!gHasSink.load(std::memory_order_acquire) && !LogOn())
        return;
    LogLine(FormatV(format, args));
}

void LogPrint(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogPrintV(format, args);
    va_end(args);
}

LogSink SetLogSink(LogSink sink)
{
    std::lock_guard<std::mutex> guard(gSinkLock);
    LogSink previous = std::move(gSink);
    gSink = std::move(sink);
    gHasSink.store(static_cast<bool>(gSink), std::memory_order_release);
    return previous;
}

cLogCapture::cLogCapture()
{
    previous_ = SetLogSink([this](const std::string& line) {
        text_ += line;
        if (line.empty() || line.back() != '\n')
            text_ += '\n';
    });
}

cLogCapture::~cLogCapture()
{
    SetLogSink(std::move(previous_));
}

} // namespace Platform
