#include "fixtures/DataDirBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(DataDirBuilderTest, TheFolderGoesWithTheBuilder)
{
    std::string root;
    {
        fixtures::DataDirBuilder dir;
        root = dir.Root();
        ASSERT_FALSE(root.empty());
        ASSERT_TRUE(dir.AddFile("em\\em0000.dat", std::string(16, 'x')));
        EXPECT_TRUE(fs::exists(dir.PathOf("em/em0000.dat")));
    }
    EXPECT_FALSE(fs::exists(root));
}

// A world kept for the whole process (a fuzz target's) is never destroyed:
// its folder still goes when the process exits.
TEST(DataDirBuilderTest, ABuilderNeverDestroyedLeavesNoFolderAtExit)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    fixtures::DataDirBuilder outer;
    ASSERT_FALSE(outer.Root().empty());
    const char* was = std::getenv("TMPDIR");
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

} // namespace
