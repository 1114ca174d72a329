// The main of every test program. Beside GoogleTest's own start it keeps two
// notes for the test command's race detector pass:
// - with ZV_THREAD_TESTS naming a file, every test that starts a thread (or
//   names one another library started) or finds more than one thread running
//   at its start or end appends "program Suite.Test" to it ("Suite.*" for a
//   suite's own set-up, "*" outside any suite);
// - with ZV_TSAN_TESTS naming such a file (with the suites whose sources
//   start threads themselves added, scripts/tsan-tests), the program runs
//   only the tests it lists for this program. A program it lists nothing for
//   runs every test.

#include "platform/os/Thread.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string ProgramName()
{
    char exe[512] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0)
        return {};
    const char* base = std::strrchr(exe, '/');
    return base != nullptr ? base + 1 : exe;
}

// Threads of this process now (the "Threads:" line of its status).
int LiveThreads()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Threads:", 0) == 0)
            return std::atoi(line.c_str() + 8);
    return 1;
}

class cThreadScopes : public testing::EmptyTestEventListener {
    void OnTestSuiteStart(const testing::TestSuite& suite) override
    {
        suite_ = std::string(suite.name()) + ".*";
        Platform::SetThreadNoteScope(suite_.c_str());
    }
    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        Platform::SetThreadNoteScope(name.c_str());
        NoteRunning();
    }
    void OnTestEnd(const testing::TestInfo&) override
    {
        NoteRunning();
        Platform::SetThreadNoteScope(suite_.c_str());
    }
    void OnTestSuiteEnd(const testing::TestSuite&) override { Platform::SetThreadNoteScope("*"); }

    static void NoteRunning()
    {
        if (LiveThreads() > 1)
            Platform::NoteThreadScope();
    }

    std::string suite_ = "*";
};

// GoogleTest's glob: '*' any run of characters, '?' any one.
bool Glob(const char* pattern, const char* name)
{
    const char* star = nullptr;
    const char* after = nullptr;
    while (*name != '\0') {
        if (*pattern == '*') {
            star = pattern++;
            after = name;
        } else if (*pattern == '?' || *pattern == *name) {
            ++pattern;
            ++name;
        } else if (star != nullptr) {
            pattern = star + 1;
            name = ++after;
        } else {
            return false;
        }
    }
    while (*pattern == '*')
        ++pattern;
    return *pattern == '\0';
}

bool AnyGlob(const std::string& patterns, const std::string& name)
{
    std::size_t at = 0;
    while (at <= patterns.size()) {
        const std::size_t end = std::min(patterns.find(':', at), patterns.size());
        if (Glob(patterns.substr(at, end - at).c_str(), name.c_str()))
            return true;
        at = end + 1;
    }
    return false;
}

// A filter as GoogleTest reads it: "POSITIVE[-NEGATIVE]", an empty positive
// part meaning every test.
bool FilterTakes(const std::string& filter, const std::string& name)
{
    const std::size_t dash = filter.find('-');
    std::string positive = filter.substr(0, dash);
    if (positive.empty())
        positive = "*";
    if (!AnyGlob(positive, name))
        return false;
    return dash == std::string::npos || !AnyGlob(filter.substr(dash + 1), name);
}

// Narrows the filter to the tests ZV_TSAN_TESTS lists for this program.
void KeepOnlyThreadedTests()
{
    const char* file = std::getenv("ZV_TSAN_TESTS");
    if (file == nullptr || file[0] == '\0')
        return;
    std::ifstream in(file);
    if (!in)
        return;
    const std::string program = ProgramName();
    std::vector<std::string> patterns;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t space = line.find(' ');
        if (space == std::string::npos || line.compare(0, space, program) != 0 || space != program.size())
            continue;
        patterns.push_back(line.substr(space + 1));
        if (patterns.back() == "*")
            return;
    }
    if (patterns.empty())
        return;
    const std::string filter = GTEST_FLAG_GET(filter);
    std::string kept;
    int total = 0, threaded = 0;
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            const std::string name = std::string(test.test_suite_name()) + "." + test.name();
            if (!FilterTakes(filter, name))
                continue;
            ++total;
            bool starts = false;
            for (const std::string& p : patterns)
                starts = starts || Glob(p.c_str(), name.c_str());
            if (!starts)
                continue;
            ++threaded;
            kept += kept.empty() ? name : ":" + name;
        }
    }
    std::fprintf(stderr, "%s: %d of its %d tests start or meet threads (ZV_TSAN_TESTS): only they run\n",
                 program.c_str(), threaded, total);
    GTEST_FLAG_SET(filter, kept.empty() ? std::string("-*") : kept);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const char* note = std::getenv("ZV_THREAD_TESTS");
    if (note != nullptr && note[0] != '\0') {
        // A death test's child runs its one test outside the listener's
        // calls: its filter names the test.
        if (!GTEST_FLAG_GET(internal_run_death_test).empty())
            Platform::SetThreadNoteScope(GTEST_FLAG_GET(filter).c_str());
        testing::UnitTest::GetInstance()->listeners().Append(new cThreadScopes);
    }
    KeepOnlyThreadedTests();
    return RUN_ALL_TESTS();
}
