/*
 * Checks the three ways a temporary data folder goes away: with its builder, at process exit when
 * the builder is never destroyed, and through a later builder when the process that made it was
 * killed. The tests steer where folders are made by pointing TMPDIR at an outer builder's folder,
 * so that what is left behind can be inspected there. The environment belongs to the whole
 * process, so the old values are put back before the outer folder is checked. The process id in a
 * folder's name ties it to its maker, and the parser of that name has a table of cases.
 */
#include "fixtures/DataDirBuilder.h"
#include "fixtures/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DataDirBuilderTest, TheFolderGoesWithTheBuilder)
{
    std::string root;
    {
        fixtures::DataDirBuilder dir;
        root = dir.Root();
        ASSERT_FALSE(root.empty());
        // Added with a backslash and looked up with a slash: both spellings must lead to the same
        // file on disk.
        ASSERT_TRUE(dir.AddFile("em\\em0000.dat", std::string(16, 'x')));
        EXPECT_TRUE(fs::exists(dir.PathOf("em/em0000.dat")));
    }
    EXPECT_FALSE(fs::exists(root));
}

// A world kept for the whole process (a fuzz target's) is never destroyed:
// its folder still goes when the process exits.
TEST(DataDirBuilderTest, ABuilderNeverDestroyedLeavesNoFolderAtExit)
{
    // The threadsafe style runs this test again from its top in a fresh process, which inherits
    // TMPDIR. The child's own `outer` therefore belongs inside the parent's, and `kept` inside the
    // child's. std::exit unwinds no stack, so neither builder in the child is destroyed and the
    // emptiness check below covers both.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fixtures::DataDirBuilder outer;
    ASSERT_FALSE(outer.Root().empty());
    const char* was = std::getenv("TMPDIR");
    // Copied before setenv, which may invalidate the text getenv pointed to. Afterwards `was`
    // serves as a null test, telling an unset variable from an empty one.
    const std::string saved = was != nullptr ? was : "";
    ASSERT_EQ(setenv("TMPDIR", outer.Root().c_str(), 1), 0);
    EXPECT_EXIT(
        {
            static fixtures::DataDirBuilder* kept = new fixtures::DataDirBuilder;
            const bool inside = kept->Root().rfind(outer.Root(), 0) == 0;
            std::exit(inside && kept->AddFile("et/et000c.dat", std::string(8, 'y')) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    if (was != nullptr)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    EXPECT_TRUE(fs::is_empty(outer.Root())) << "a folder was left in " << outer.Root();
}

// The maker's process id is read from names of the stem's shape only.
TEST(TempFolderTest, TheMakerIsReadOnlyFromANameOfTheStemsShape)
{
    struct cCase {
        const char* name;
        pid_t maker;
    };
    // 0 means no maker. Five or seven characters after the dash are refused, and so are ten
    // digits, although 1234567890 would fit a 32-bit pid_t.
    const cCase cases[] = {
        {"zv_data_123-abcdef", 123},   {"zv_data_7-A1b2C3", 7},       {"zv_data_-abcdef", 0},
        {"zv_data_12a-abcdef", 0},     {"zv_data_123-abcde", 0},      {"zv_data_123-abcdefg", 0},
        {"zv_datb_123-abcdef", 0},     {"zv_data_123_abcdef", 0},     {"zv_data_1234567890-abcdef", 0},
        {"zv_data_", 0},               {"xzv_data_123-abcdef", 0},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(fixtures::TempMakerOf(c.name, "zv_data_"), c.maker) << c.name;
}

// A process that no longer runs: one spawned and waited for.
pid_t EndedProcess()
{
    char arg0[] = "true";
    char* argv[] = {arg0, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "true", nullptr, nullptr, argv, environ) != 0)
        return 0;
    int status = 0;
    // Until it is waited for, a finished child stays a zombie and kill with signal 0 still finds
    // its id.
    waitpid(child, &status, 0);
    return child;
}

// Sets both variables for one scope. An empty optional records that a variable was unset, so the
// destructor removes it instead of leaving an empty string.
class cTempEnv {
public:
    cTempEnv(const std::string& tmp, const char* keep)
    {
        Save("TMPDIR", &tmp_);
        Save("ZV_TEMP_KEEP_ENDED", &keep_);
        setenv("TMPDIR", tmp.c_str(), 1);
        if (keep != nullptr)
            setenv("ZV_TEMP_KEEP_ENDED", keep, 1);
        else
            unsetenv("ZV_TEMP_KEEP_ENDED");
    }
    ~cTempEnv()
    {
        Restore("TMPDIR", tmp_);
        Restore("ZV_TEMP_KEEP_ENDED", keep_);
    }

private:
    static void Save(const char* name, std::optional<std::string>* to)
    {
        if (const char* was = std::getenv(name))
            *to = was;
    }
    static void Restore(const char* name, const std::optional<std::string>& was)
    {
        if (was)
            setenv(name, was->c_str(), 1);
        else
            unsetenv(name);
    }
    std::optional<std::string> tmp_, keep_;
};

// A process killed before its exit handler (a ctest timeout) leaves its
// folder; the next process's first builder removes it, and nothing else:
// not a running process's, not another stem's or shape's. Under
// ZV_TEMP_KEEP_ENDED=1 (the test command's end check) it stays.
TEST(DataDirBuilderTest, AFolderAKilledProcessLeftGoesWithTheNextProcessesFirstBuilder)
{
    const pid_t ended = EndedProcess();
    ASSERT_GT(ended, 0);
    ASSERT_NE(kill(ended, 0), 0);
    const std::string gone = "zv_data_" + std::to_string(ended) + "-abcdef";
    // In order: a running process (the parent), seven characters after the dash, another stem, and
    // no digits where the id belongs.
    const std::string kept[] = {"zv_data_" + std::to_string(getppid()) + "-abcdef",
                                "zv_data_" + std::to_string(ended) + "-abcdefg",
                                "zv_other_" + std::to_string(ended) + "-abcdef", "zv_data_x-abcdef"};
    for (const char* keep : {static_cast<const char*>(nullptr), "1"}) {
        fixtures::DataDirBuilder outer;
        ASSERT_FALSE(outer.Root().empty());
        const fs::path tmp = outer.Root();
        fs::create_directories(tmp / gone / "em");
        std::ofstream(tmp / gone / "em" / "em0000.dat") << "left";
        for (const std::string& name : kept)
            fs::create_directories(tmp / name);
        {
            // Declared before `next`, so the builder is destroyed while the environment it was
            // made in still holds.
            const cTempEnv env(tmp.string(), keep);
            fixtures::DataDirBuilder next;
            ASSERT_FALSE(next.Root().empty());
            // Root() ends in a slash, so parent_path() just drops the empty last part:
            // "/t/zv_data_7-abcdef/" gives "zv_data_7-abcdef".
            const std::string name = fs::path(next.Root()).parent_path().filename().string();
            EXPECT_EQ(fixtures::TempMakerOf(name, "zv_data_"), getpid()) << name;
        }
        EXPECT_EQ(fs::exists(tmp / gone), keep != nullptr) << (keep ? "ZV_TEMP_KEEP_ENDED=1" : "swept");
        for (const std::string& name : kept)
            EXPECT_TRUE(fs::exists(tmp / name)) << name;
    }
}

} // namespace
