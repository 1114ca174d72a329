#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/service/LocalServiceStore.h"
#include "platform/service/TestFolder.h"

namespace {

namespace fs = std::filesystem;

class LocalServiceStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_store_");
        fs::remove_all(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    std::string File() const { return (folder / Platform::LocalServiceStore::kFileName).string(); }
    void Write(const std::string& text) const
    {
        fs::create_directories(folder);
        std::ofstream(File()) << text;
    }

    fs::path folder;
    const std::vector<std::string> names{"ACH_A", "ACH_B"};
};

TEST_F(LocalServiceStoreTest, KeepsItsUserIdAndUnlocksAcrossRuns)
{
    std::uint64_t id = 0;
    {
        Platform::LocalServiceStore store;
        ASSERT_TRUE(store.Open(folder.string()));
        store.SetAchievementNames(names);
        id = store.UserId();
        EXPECT_NE(id, 0u);
        EXPECT_FALSE(store.IsUnlocked("ACH_B"));
        EXPECT_TRUE(store.Unlock("ACH_B"));
        EXPECT_TRUE(store.Unlock("ACH_B"));
    }
    Platform::LocalServiceStore store;
    ASSERT_TRUE(store.Open(folder.string()));
    EXPECT_EQ(store.UserId(), id);
    EXPECT_TRUE(store.IsUnlocked("ACH_B"));
    EXPECT_FALSE(store.IsUnlocked("ACH_A"));
    EXPECT_FALSE(fs::exists(File() + ".tmp")) << "the temporary file is renamed over the store";
}

TEST_F(LocalServiceStoreTest, RefusesNamesTheClientDoesNotKnow)
{
    Platform::LocalServiceStore store;
    EXPECT_FALSE(store.Unlock("ACH_A")) << "closed";
    ASSERT_TRUE(store.Open(folder.string()));
    store.SetAchievementNames(names);
    EXPECT_FALSE(store.Unlock("ACH_C"));
    EXPECT_FALSE(store.Unlock(""));
    EXPECT_EQ(store.AchievementName(1), std::string("ACH_B"));
    EXPECT_EQ(store.AchievementName(2), nullptr);
    EXPECT_EQ(store.AchievementName(-1), nullptr);
    EXPECT_FALSE(Platform::LocalServiceStore::LeaderboardsAvailable());
}

TEST_F(LocalServiceStoreTest, DamagedFileGivesANewIdAndKeepsGoodLines)
{
    Write("user zz\njunk\nachievement ACH_A\nachievement\nachievement ACH_A\n");
    Platform::LocalServiceStore store;
    ASSERT_TRUE(store.Open(folder.string()));
    EXPECT_NE(store.UserId(), 0u);
    EXPECT_TRUE(store.IsUnlocked("ACH_A"));
    std::ifstream in(File());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("zz"), std::string::npos) << "rewritten with the new id";
}

TEST_F(LocalServiceStoreTest, FolderThatCannotBeMadeFails)
{
    Write("");
    Platform::LocalServiceStore store;
    EXPECT_FALSE(store.Open(File() + "/below_a_file"));
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.LastError().empty());
}

} // namespace
