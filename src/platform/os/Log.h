#pragma once
// The program's one message sink. The platform code writes to it with
// LogPrint; the Hw debug print (hw/debug/HwDebug.h) writes through it. A line
// goes to standard error when ZORVANE_LOG is on, unless a sink is installed
// (a test's capture).

#include <cstdarg>
#include <functional>
#include <string>

namespace Platform {

// A switch in the environment is on when it holds a non-empty value other
// than "0" (unset, empty and "0" are off).
bool SwitchValueOn(const char* value);
bool EnvSwitchOn(const char* name);
// Whether the default sink writes to standard error (ZORVANE_LOG), read once.
bool LogOn();

// Receives every line handed to the log.
using LogSink = std::function<void(const std::string&)>;

// Formats one line for the sink; a null format gives an empty line.
void LogPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));
void LogPrintV(const char* format, va_list args);
// Hands the line to the sink as it stands.
void LogLine(const std::string& line);

// Replaces the sink (an empty function restores the default) and returns the
// previous one.
LogSink SetLogSink(LogSink sink);

// Captures the log while it lives; for tests.
class cLogCapture {
public:
    cLogCapture();
    ~cLogCapture();
    cLogCapture(const cLogCapture&) = delete;
    cLogCapture& operator=(const cLogCapture&) = delete;

    const std::string& Text() const { return text_; }
    bool Contains(const std::string& needle) const { return text_.find(needle) != std::string::npos; }
    void Clear() { text_.clear(); }

private:
    std::string text_;
    LogSink previous_;
};

} // namespace Platform
