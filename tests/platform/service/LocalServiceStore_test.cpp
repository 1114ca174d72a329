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
    EXPECT_TRUE(store.Leaderboards().IsOpen()) << "the leaderboards open with the store";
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

TEST_F(LocalServiceStoreTest, NameLineGivesThePersonaNameAndSurvivesARewrite)
{
    const struct {
        const char* line;
        const char* name;
    } cases[] = {
        {"name Ada Lovelace  \r", "Ada Lovelace"},
        {"  name\tZo\xc3\xab", "Zo\xc3\xab"},
        {"name", Platform::LocalServiceStore::kDefaultName},
        {"name 12345678901234567890123456789012", Platform::LocalServiceStore::kDefaultName}, // 32 bytes
        {"name a\x01b", Platform::LocalServiceStore::kDefaultName},
        {"names x", Platform::LocalServiceStore::kDefaultName},
    };
    for (const auto& c : cases) {
        Write(std::string("user 00000000000000ab\n") + c.line + "\nachievement ACH_A\n");
        Platform::LocalServiceStore store;
        ASSERT_TRUE(store.Open(folder.string()));
        store.SetAchievementNames(names);
        EXPECT_STREQ(store.PersonaName(), c.name) << c.line;
        EXPECT_EQ(store.UserId(), 0xABu);
        ASSERT_TRUE(store.Unlock("ACH_B"));
        Platform::LocalServiceStore again;
        ASSERT_TRUE(again.Open(folder.string()));
        EXPECT_STREQ(again.PersonaName(), c.name) << c.line << ": kept by the rewrite";
        EXPECT_TRUE(again.IsUnlocked("ACH_A") && again.IsUnlocked("ACH_B"));
    }
}

TEST_F(LocalServiceStoreTest, AnEarlierStoreIsCopiedOnceAndAnUnreadableOneIsNotReplaced)
{
    const fs::path legacy = folder / "legacy";
    fs::create_directories(legacy);
    std::ofstream(legacy / Platform::LocalServiceStore::kFileName) << "user 0000000000000042\nname Old\n";
    const fs::path current = folder / "current";
    {
        Platform::LocalServiceStore store;
        ASSERT_TRUE(store.Open(current.string(), legacy.string()));
        EXPECT_EQ(store.UserId(), 0x42u);
        EXPECT_STREQ(store.PersonaName(), "Old");
        EXPECT_EQ(store.CopiedFrom(), (legacy / Platform::LocalServiceStore::kFileName).string());
    }
    std::ofstream(legacy / Platform::LocalServiceStore::kFileName) << "user 0000000000000043\n";
    Platform::LocalServiceStore store;
    ASSERT_TRUE(store.Open(current.string(), legacy.string()));
    EXPECT_EQ(store.UserId(), 0x42u) << "copied only while the new folder has no store";
    EXPECT_TRUE(store.CopiedFrom().empty());

    // A folder in the file's place: a new id for this run, nothing written.
    const fs::path blocked = folder / "blocked";
    fs::create_directories(blocked / Platform::LocalServiceStore::kFileName);
    Platform::LocalServiceStore other;
    ASSERT_TRUE(other.Open(blocked.string()));
    EXPECT_NE(other.UserId(), 0u);
    EXPECT_TRUE(fs::is_directory(blocked / Platform::LocalServiceStore::kFileName));
    EXPECT_FALSE(other.LastError().empty());
}

TEST(LocalServiceStoreText, LoadsWhatItWritesAndSkipsTheRest)
{
    const std::string text = std::string("junk\nuser 0x1f\n") + '\0' + "name X\nachievement A B\nuser 0\nachievement A\n";
    Platform::LocalServiceStore store;
    store.Load(text.data(), text.size());
    EXPECT_EQ(store.UserId(), 0x1Fu);
    EXPECT_STREQ(store.PersonaName(), Platform::LocalServiceStore::kDefaultName) << "the line after a NUL is junk";
    EXPECT_TRUE(store.IsUnlocked("A"));
    EXPECT_EQ(store.UnlockedCount(), 1);
    Platform::LocalServiceStore copy;
    const std::string written = store.Text();
    copy.Load(written.data(), written.size());
    EXPECT_EQ(copy.Text(), written);
    copy.Load(nullptr, 10);
    EXPECT_EQ(copy.UserId(), 0u);
}

} // namespace
