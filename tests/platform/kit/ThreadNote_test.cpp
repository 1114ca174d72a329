// The thread notes the test command reads: every started thread's name goes
// to ZV_THREAD_NAMES as "program name", the program's name once to
// ZV_THREAD_NOTE.

#include "TempPattern.h"
#include "platform/os/Thread.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

void* Nothing(void*)
{
    return nullptr;
}

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ThreadNote, EveryStartedThreadsNameIsNotedWithTheProgramsName)
{
    std::string pattern = TempPattern("zv-thread-names-");
    const int fd = mkstemp(pattern.data());
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("ZV_THREAD_NAMES", pattern.c_str(), 1);
    // Longer than the kernel keeps: the note has the whole name.
    for (const char* name : {"Test_Job0", "A thread name past fifteen"}) {
        Platform::ThreadHandle handle;
        ASSERT_TRUE(Platform::StartThread(Nothing, nullptr, 0, name, &handle));
        Platform::JoinThread(handle);
    }
    Platform::NoteThreadName("Library");
    Platform::NoteThreadName(nullptr);
    unsetenv("ZV_THREAD_NAMES");
    Platform::NoteThreadName("not noted");
    EXPECT_EQ(Contents(pattern), "test_platform_kit Test_Job0\n"
                                 "test_platform_kit A thread name past fifteen\n"
                                 "test_platform_kit Library\n"
                                 "test_platform_kit -\n");
    unlink(pattern.c_str());
}

} // namespace
