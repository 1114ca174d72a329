#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlatformLog, LinesReachTheInstalledSinkFormattedAndTheCaptureRestoresIt)
{
    std::vector<std::string> lines;
    Platform::LogSink previous = Platform::SetLogSink([&lines](const std::string& line) { lines.push_back(line); });
    {
        Platform::cLogCapture capture;
        Platform::LogPrint("[gpu] %s %u\n", "adapter", 2u);
        Platform::LogLine("no newline");
        EXPECT_EQ(capture.Text(), "[gpu] adapter 2\nno newline\n");
    }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    Platform::LogPrint(nullptr);
#pragma GCC diagnostic pop
    EXPECT_EQ(lines, std::vector<std::string>{""});
    Platform::SetLogSink(std::move(previous));
}
