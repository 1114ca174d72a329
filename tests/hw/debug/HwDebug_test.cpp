/*
 * Exercises the debug print sink, the environment switches, the host file calls, the log file, the
 * debug tool setting and the debug pages. Print checks hold a Hw::cDebugCapture for the length of
 * a scope and compare its text, so the order of printing inside that scope is part of what is
 * tested. The host file service, the log folder and the tool setting outlive a single call. The
 * tests that attach a service or set tools therefore put null back at their end, and the file
 * tests work on temporary paths that they remove themselves.
 */
#include "TempPattern.h"
#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <unistd.h>

TEST(HwDebug, PrintReachesTheCapturedSinkFormatted)
{
    Hw::cDebugCapture capture;
    HwDebugPrint("[%s] value %d", "Hw::cTest", 42);
    HwDebugNotice("OsNotify construct");
    // Neither text passes a newline; the sink ends each print with one, so callers must not add
    // their own.
    EXPECT_EQ(capture.Text(), "[Hw::cTest] value 42\nOsNotify construct\n");
}

TEST(HwDebug, ThePlatformLogAndTheDebugPrintShareOneSink)
{
    Hw::cDebugCapture capture;
    Platform::LogPrint("[gpu] %d", 1);
    HwDebugPrint("[Hw] %d", 2);
    EXPECT_EQ(capture.Text(), "[gpu] 1\n[Hw] 2\n");
}

TEST(HwDebug, NullFormatsAndTextsAreHarmless)
{
    Hw::cDebugCapture capture;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat"
    // A null format breaks printf's contract and draws a compiler warning, which is silenced for
    // this one call.
    HwDebugPrint(nullptr);
#pragma GCC diagnostic pop
    HwDebugNotice(nullptr);
    EXPECT_EQ(capture.Text(), "\n\n") << "each still reaches the sink, as an empty line";
    DebugPrint2D(0, 0, nullptr);
    DebugFillRect(0, 0, 1, 1, 0xFFFFFFFF);
    EXPECT_EQ(capture.Text(), "\n\n") << "debug drawing writes nothing to the sink";
}

TEST(HwDebug, SwitchesAreOnOnlyForANonEmptyValueOtherThanZero)
{
    const struct {
        // The test is on the text and not on a number: just "0" and the empty string count as off,
        // so "00" and a single blank are on. Null stands for a variable that is not set.
        const char* value;
        bool on;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}, {"00", true}, {" ", true}};
    for (const auto& c : cases)
        EXPECT_EQ(HwSwitchValueOn(c.value), c.on) << (c.value ? c.value : "(unset)");
    const char* name = "ZV_TEST_SWITCH";
    // Cleared first, so that a value inherited from the shell cannot decide the first check.
    unsetenv(name);
    EXPECT_FALSE(HwEnvSwitchOn(name));
    setenv(name, "0", 1);
    EXPECT_FALSE(HwEnvSwitchOn(name));
    setenv(name, "2", 1);
    EXPECT_TRUE(HwEnvSwitchOn(name));
    unsetenv(name);
    EXPECT_FALSE(HwEnvSwitchOn(nullptr));
}

TEST(HwDebug, CaptureRestoresThePreviousSink)
{
    Hw::cDebugCapture outer;
    {
        Hw::cDebugCapture inner;
        HwDebugPrint("inner");
        EXPECT_TRUE(inner.Contains("inner"));
    }
    HwDebugPrint("outer");
    // The inner capture's destructor put the outer sink back. The text "inner" is absent here, so
    // a nested capture takes prints over and does not pass them on.
    EXPECT_EQ(outer.Text(), "outer\n");
}

// With no service attached the calls must fail even for a file that really exists on disk, which
// is why the test creates one with three bytes in it.
TEST(HwDebug, HostFilesAlwaysFailAndClearOutputs)
{
    std::string name = TempPattern("zv_hostfile");
    // mkstemp writes the final name over the pattern in place, so it needs the string's own
    // writable storage; path and name then show the same text.
    char* path = name.data();
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "abc", 3), 3);
    close(fd);

    EXPECT_EQ(HostFileExists(path), 0);
    // A non-null marker that is never dereferenced. Starting from null would hide a load that
    // fails without clearing the output.
    void* buffer = reinterpret_cast<void*>(0x1234);
    std::size_t size = 99;
    EXPECT_EQ(LoadHostFile(&buffer, &size, path, nullptr, 32), 0);
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 0u);
    buffer = reinterpret_cast<void*>(0x1234);
    // This overload takes no size pointer and has to clear the buffer in the same way.
    EXPECT_EQ(LoadHostFile(&buffer, path, nullptr, 32), 0);
    EXPECT_EQ(buffer, nullptr);
    std::uint32_t extra = 7;
    EXPECT_EQ(SaveHostFile("x", 1, path, &extra), 0);
    EXPECT_EQ(extra, 0u);
    unlink(path);
}

TEST(HwDebug, AnAttachedHostServiceAnswersCopiesOfItsFiles)
{
    // Five bytes with the terminator, while the reader below reports 4. The load must go by the
    // reported size.
    static const char kBytes[] = "host";
    // Static storage lets both lambdas use these objects without capturing anything.
    static std::string stored;
    SetHostFileService(
        [](const char* path, std::size_t* size) -> const void* {
            if (std::string(path) != "dev/a.txt")
                return nullptr;
            *size = 4;
            return kBytes;
        },
        [](const char* path, const void* data, std::size_t size) {
            stored = std::string(path) + "=" + std::string(static_cast<const char*>(data), size);
            return 1;
        });
    std::uint32_t extra = 9;
    EXPECT_EQ(SaveHostFile("xy", 2, "dev/c.txt", &extra), 1);
    // The extra output is set to 0 on success too, not just on failure as in the test before.
    EXPECT_EQ(extra, 0u);
    EXPECT_EQ(stored, "dev/c.txt=xy");
    // The service consists of a read and a write function, so whether a file exists shows in the
    // reader's answer: bytes for a.txt, null for b.txt.
    EXPECT_EQ(HostFileExists("dev/a.txt"), 1);
    EXPECT_EQ(HostFileExists("dev/b.txt"), 0);
    void* buffer = nullptr;
    std::size_t size = 0;
    ASSERT_EQ(LoadHostFile(&buffer, &size, "dev/a.txt", nullptr, 64), 1);
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer, static_cast<const void*>(kBytes));
    // The last argument of the load is the alignment. The result is a copy owned by the caller,
    // who frees it with the aligned delete and the same 64.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer) % 64, 0u);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(static_cast<const char*>(buffer), size), "host");
    ::operator delete(buffer, std::align_val_t(64));
    // The buffer still holds the address just freed, so the failed load has to overwrite it with
    // null or the caller would keep a dangling pointer.
    EXPECT_EQ(LoadHostFile(&buffer, &size, "dev/b.txt", nullptr, 64), 0);
    EXPECT_EQ(buffer, nullptr);
    // Detaching brings back the failing answers, which the test without a service relies on if it
    // runs later in the same process.
    SetHostFileService(nullptr);
    EXPECT_EQ(HostFileExists("dev/a.txt"), 0);
    EXPECT_EQ(SaveHostFile("xy", 2, "dev/c.txt"), 0);
}

TEST(HwDebug, QueriesAnswerConstants)
{
    EXPECT_EQ(DebugModeQuery(), 0);
    EXPECT_EQ(DebugSwitchQuery(5), 0);
    EXPECT_EQ(DebugPageStartupCheck(), 1);
}

TEST(HwDebug, LogFileWritesUnderTheLogFolder)
{
    // mkdtemp fills in the pattern in place, so this string must stay writable until the folder
    // exists.
    std::string made = TempPattern("zv_logs_");
    ASSERT_NE(mkdtemp(made.data()), nullptr);
    // The folder is given with its trailing slash, because the expected path further down is plain
    // folder + name.
    const std::string folder = made + "/";
    SetLogFolder(folder.c_str());
    EXPECT_STREQ(GetLogFolder(), folder.c_str());
    const std::string name = "zv_log_" + std::to_string(getpid()) + ".txt";
    HwLogFile f = OpenLogFile(name.c_str());
    EXPECT_NE(f, nullptr);
    WriteLogLine(f, "line %d\n", 1);
    // A null handle is accepted by both the write and the close, so a caller whose open failed
    // needs no check of its own.
    WriteLogLine(nullptr, "ignored");
    CloseLogFile(f);
    CloseLogFile(nullptr);
    // Read after the close, since text still buffered in the handle might not have reached the
    // file before it.
    std::ifstream in(folder + name);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "line 1\n");
    // The file has to go first: rmdir removes empty folders and fails on others.
    std::remove((folder + name).c_str());
    rmdir(made.c_str());
}

TEST(HwDebug, DebugToolsAreWholeWordsOfTheSetting)
{
    struct cCase {
        const char* words;
        const char* tool;
        bool on;
    };
    // Commas and blanks both separate words, and repeated or outer blanks do no harm. A word must
    // match in full, so "profiles" does not turn on "profile" and neither does "prof". An empty
    // tool name matches nothing.
    const cCase cases[] = {
        {"profile", kDebugToolProfile, true},         {"layers,profile", kDebugToolProfile, true},
        {" inspector  layers ", kDebugToolLayers, true}, {"profiles", kDebugToolProfile, false},
        {"prof", kDebugToolProfile, false},           {"", kDebugToolInspector, false},
        {"layers", "", false},
    };
    for (const cCase& c : cases) {
        HwSetDebugTools(c.words);
        EXPECT_EQ(HwDebugToolOn(c.tool), c.on) << "\"" << c.words << "\" " << c.tool;
    }
    HwSetDebugTools(nullptr);
}

TEST(HwDebug, APageLogsItsLinesOnlyWhenTheyChange)
{
    // Drops the lines remembered for pages. If "Test" had been logged before with the same
    // content, the first frame below would count as unchanged and print nothing.
    Hw::ForgetDebugPages();
    Hw::cDebugCapture capture;
    // Drawing outside a page has no lines to compare with and leaves the sink alone.
    DebugPrint2D(1, 2, "no page: %d", 1);
    DebugDrawRect(0, 0, 1, 1, 0xFFFFFFFFu);
    EXPECT_EQ(capture.Text(), "");
    // One frame's drawing. The page objects work by scope, so the inner page ends before the fill
    // and the outer one ends with the lambda.
    const auto frame = [](int value) {
        Hw::cDebugPage page("Test");
        DebugPrint2D(100, 128, "ON");
        {
            // The line drawn inside this page is expected under [Test], not [Other]: a nested page
            // joins the one already open.
            Hw::cDebugPage inner("Other");
            DebugPrint3DEx(10, 20, 14, 0xFFFFFF00u, 1, "value %d", value);
        }
        DebugFillRect(600, 100, 700, 200, 0xB0000000u);
    };
    frame(1);
    frame(1);
    // Two equal frames give one set of lines, in the order they were drawn.
    EXPECT_EQ(capture.Text(), "[Test] (100, 128) ON\n[Test] (10, 20) value 1\n"
                              "[Test] fill (600, 100)-(700, 200) 0xb0000000\n");
    // Just the value differs from the last frame, and that is enough for the page to log again.
    frame(2);
    EXPECT_TRUE(capture.Contains("[Test] (10, 20) value 2\n"));
    Hw::ForgetDebugPages();
}
