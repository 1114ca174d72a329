// The test main's two notes, read from this program run again as a child:
// which tests it runs for a list (ZV_TSAN_TESTS) and which tests it notes
// as starting threads or running beside one (ZV_THREAD_TESTS).

#include "TempPattern.h"
#include "platform/os/Thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define ZV_MAIN_SELF_TSAN 1
#endif
#endif

constexpr const char* kChild = "ZV_MAIN_SELF_CHILD";

std::string Contents(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TempFile(const std::string& contents)
{
    std::string pattern = TempPattern("zv-main-self-");
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return {};
    close(fd);
    std::ofstream(pattern) << contents;
    return pattern;
}

std::string Self()
{
    char exe[512] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    return n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string();
}

// Runs this program again with the environment and arguments given; its
// standard output.
std::string RunChild(const std::string& settings, const std::string& arguments)
{
    const std::string command = std::string("env -u GTEST_SHUFFLE -u GTEST_FILTER -u ZV_TSAN_TESTS -u ZV_THREAD_TESTS "
                                "-u ZV_THREAD_NOTE -u ZV_THREAD_NAMES ") +
                                kChild + "=1 " + settings + " " + Self() + " " + arguments + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

// The listing of the Listed and Unlisted suites, as "Suite.Test " words.
std::string Listing(const std::string& settings)
{
    std::istringstream lines(RunChild(settings, "--gtest_list_tests"));
    std::string line, suite, listed;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line[0] != ' ') {
            suite = line.substr(0, line.find(' '));
            continue;
        }
        const std::string name = line.substr(2, line.find(' ', 2) == std::string::npos ? std::string::npos : line.find(' ', 2) - 2);
        if (suite == "Listed." || suite == "Unlisted.")
            listed += suite + name + " ";
    }
    return listed;
}

// The stand-ins the listings read.
TEST(Listed, A) {}
TEST(Listed, B) {}
TEST(Unlisted, C) {}

TEST(TestMainList, TheRaceDetectorsListNarrowsTheFilterToTheProgramsTests)
{
    struct cCase {
        const char* list;   // ZV_TSAN_TESTS's lines, nullptr for no file
        const char* filter; // GTEST_FILTER, "" for none
        const char* runs;
    } cases[] = {
        {"test_main_self Listed.A\n", "", "Listed.A "},
        {"test_main_self Listed.*\n", "*.B:Unlisted.*", "Listed.B "},
        {"test_main_self Listed.*\n", "-Listed.A", "Listed.B "},
        {"test_main_self Listed.A\ntest_main_self Unlisted.?\n", "", "Listed.A Unlisted.C "},
        {"test_main_self Listed.A\ntest_main_self *\n", "", "Listed.A Listed.B Unlisted.C "},
        {"another_program Listed.A\ntest_main_selfish Listed.A\n", "", "Listed.A Listed.B Unlisted.C "},
        {"test_main_self Nothing.*\n", "", ""},
        {nullptr, "", "Listed.A Listed.B Unlisted.C "},
    };
    for (const cCase& c : cases) {
        const std::string list = c.list != nullptr ? TempFile(c.list) : "/nonexistent/zv-tsan-tests.txt";
        std::string settings = "ZV_TSAN_TESTS=" + list;
        if (c.filter[0] != '\0')
            settings += std::string(" GTEST_FILTER='") + c.filter + "'";
        EXPECT_EQ(Listing(settings), c.runs) << (c.list ? c.list : "(no file)") << " filter " << c.filter;
        if (c.list != nullptr)
            unlink(list.c_str());
    }
}

std::atomic<bool> gRelease{false};
Platform::ThreadHandle gLingering;

void* WaitForRelease(void*)
{
    while (!gRelease.load())
        usleep(1000);
    return nullptr;
}

// The child's tests: one starts a thread and leaves it running, the next
// runs beside it and ends it, the last runs alone.
TEST(Notes, StartsAThread)
{
    if (std::getenv(kChild) == nullptr)
        GTEST_SKIP() << "run by TestMainNotes";
    ASSERT_TRUE(Platform::StartThread(WaitForRelease, nullptr, 0, "Lingering", &gLingering));
}

TEST(Notes, RunsBesideAThread)
{
    if (std::getenv(kChild) == nullptr)
        GTEST_SKIP() << "run by TestMainNotes";
    gRelease = true;
    Platform::JoinThread(gLingering);
}

TEST(Notes, RunsAlone)
{
}

TEST(TestMainNotes, EveryTestThatStartsOrMeetsAThreadIsNotedOnce)
{
#if defined(__SANITIZE_THREAD__) || defined(ZV_MAIN_SELF_TSAN)
    GTEST_SKIP() << "the race detector's own thread runs beside every test after the first thread";
#endif
    const std::string note = TempFile("");
    RunChild("ZV_THREAD_TESTS=" + note, "--gtest_filter=Notes.*");
    EXPECT_EQ(Contents(note), "test_main_self Notes.StartsAThread\n"
                              "test_main_self Notes.RunsBesideAThread\n");
    unlink(note.c_str());
}

} // namespace
