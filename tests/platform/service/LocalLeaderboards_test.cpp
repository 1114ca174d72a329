#include "platform/service/LocalLeaderboards.h"

#include "fixtures/LeaderboardsWriter.h"
#include "platform/os/Log.h"
#include "platform/service/ServiceInterfaces.h"
#include "platform/service/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using Platform::LocalLeaderboards;
using Platform::ServiceUserStats;

namespace {

class LocalLeaderboardsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_boards_");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        path = (folder / LocalLeaderboards::kFileName).string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    std::string Read() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    std::filesystem::path folder;
    std::string path;
};

} // namespace

TEST(LocalLeaderboards, BoardNamesAreLB001ToLB236)
{
    const struct {
        const char* name;
        int index;
    } cases[] = {{"LB_001", 1}, {"LB_236", 236}, {"LB_100", 100}, {"LB_000", 0}, {"LB_237", 0}, {"LB_01", 0},
                 {"LB_0010", 0}, {"lb_001", 0},  {"LB_-01", 0},   {"LB_+01", 0}, {"", 0},      {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(LocalLeaderboards::BoardIndex(c.name), c.index) << (c.name ? c.name : "(null)");
}

TEST_F(LocalLeaderboardsTest, UploadsSortByScoreThenByFirstUploadAndSurviveAReopen)
{
    LocalLeaderboards boards;
    boards.Open(path);
    ASSERT_TRUE(boards.IsWritable()) << "no file yet";
    const std::int32_t details[] = {1, 40, 2, 7};
    EXPECT_TRUE(boards.Upload(3, 0xA, ServiceUserStats::kForceUpdate, 40, details, 4).stored);
    EXPECT_TRUE(boards.Upload(3, 0xB, ServiceUserStats::kForceUpdate, 90, nullptr, 0).stored);
    EXPECT_TRUE(boards.Upload(3, 0xC, ServiceUserStats::kForceUpdate, 40, nullptr, 0).stored);
    const LocalLeaderboards::cUpload again = boards.Upload(3, 0xA, ServiceUserStats::kForceUpdate, 10, nullptr, 0);
    EXPECT_TRUE(again.stored && again.changed);
    EXPECT_EQ(again.previousRank, 2);
    EXPECT_EQ(again.rank, 3) << "force update replaces a better score";
    const LocalLeaderboards::cUpload kept = boards.Upload(3, 0xB, ServiceUserStats::kKeepBest, 50, nullptr, 0);
    EXPECT_TRUE(kept.stored && !kept.changed);
    EXPECT_EQ(boards.Board(3)[0].score, 90) << "keep-best keeps the higher score";
    const std::uint8_t bytes[] = {0x01, 0xfe};
    EXPECT_TRUE(boards.Attach(3, 0xC, bytes, sizeof bytes));
    EXPECT_FALSE(boards.Attach(3, 0xD, bytes, sizeof bytes)) << "no entry to attach to";

    LocalLeaderboards read;
    read.Open(path);
    ASSERT_EQ(read.Board(3).size(), 3u);
    EXPECT_EQ(read.Board(3)[0].user, 0xBu);
    EXPECT_EQ(read.Board(3)[1].user, 0xCu);
    EXPECT_EQ(read.Board(3)[1].attachment, std::vector<std::uint8_t>(bytes, bytes + 2));
    EXPECT_EQ(read.Board(3)[2].user, 0xAu);
    EXPECT_TRUE(read.Board(3)[2].details.empty());
    EXPECT_EQ(read.RankOf(3, 0xC), 2);
    EXPECT_EQ(read.Text(), boards.Text());
    EXPECT_EQ(Read().rfind("zorvane-leaderboards 1\n", 0), 0u);
}

TEST_F(LocalLeaderboardsTest, RefusesBadUploads)
{
    LocalLeaderboards boards;
    boards.Open(path);
    const std::int32_t details[65] = {};
    EXPECT_FALSE(boards.Upload(0, 1, ServiceUserStats::kForceUpdate, 1, nullptr, 0).stored);
    EXPECT_FALSE(boards.Upload(237, 1, ServiceUserStats::kForceUpdate, 1, nullptr, 0).stored);
    EXPECT_FALSE(boards.Upload(1, 0, ServiceUserStats::kForceUpdate, 1, nullptr, 0).stored) << "user 0";
    EXPECT_FALSE(boards.Upload(1, 1, ServiceUserStats::kForceUpdate, 1, details, 65).stored);
    EXPECT_FALSE(boards.Upload(1, 1, ServiceUserStats::kForceUpdate, 1, nullptr, 2).stored);
    EXPECT_TRUE(boards.Upload(1, 1, ServiceUserStats::kForceUpdate, 1, details, 64).stored);
    const std::vector<std::uint8_t> big(LocalLeaderboards::kMaxAttachment + 1, 1);
    EXPECT_FALSE(boards.Attach(1, 1, big.data(), big.size()));
    EXPECT_TRUE(boards.Attach(1, 1, big.data(), big.size() - 1));
}

TEST_F(LocalLeaderboardsTest, ABoardKeepsTheBestThousand)
{
    LocalLeaderboards boards;
    boards.Open(path);
    for (int i = 0; i < 1005; ++i)
        boards.Upload(7, 100 + static_cast<std::uint64_t>(i), ServiceUserStats::kForceUpdate, i, nullptr, 0);
    ASSERT_EQ(boards.Board(7).size(), LocalLeaderboards::kMaxEntries);
    EXPECT_EQ(boards.Board(7).front().score, 1004);
    EXPECT_EQ(boards.Board(7).back().score, 5);
}

TEST_F(LocalLeaderboardsTest, MalformedLinesAreDroppedWithOneMessage)
{
    fixtures::LeaderboardsSpec spec;
    spec.newline = "\r\n";
    spec.entries = {{2, 0x11, 5, {1, 5}, {0xab}}, {2, 0x22, 9, {}, {}}};
    spec.extraLines = {"entry LB_002 11 99 0 -", // a second line of user 0x11: the first holds
                       "entry LB_000 11 1 0 -",  "entry LB_002 0 1 0 -",   "entry LB_002 11 1 2 5 -",
                       "entry LB_002 12 1 0 abc", "entry LB_002 12 1 0 a",  "entry LB_002 12 +1 0 -",
                       "entry LB_002 12 1 65 -", "entry LB_002 11111111111111111 1 0 -", "junk", "", "  "};
    Write(fixtures::BuildLeaderboards(spec));
    Platform::cLogCapture log;
    LocalLeaderboards boards;
    boards.Open(path);
    EXPECT_TRUE(boards.IsWritable());
    EXPECT_EQ(boards.DroppedLines(), 10);
    EXPECT_TRUE(log.Contains("leaderboards.txt: 10 bad lines dropped"));
    ASSERT_EQ(boards.Board(2).size(), 2u);
    EXPECT_EQ(boards.Board(2)[0].score, 9);
    EXPECT_EQ(boards.Board(2)[1].score, 5);
    EXPECT_EQ(boards.Board(2)[1].attachment, std::vector<std::uint8_t>{0xab});
}

TEST_F(LocalLeaderboardsTest, ABadFirstLineEmptiesTheBoardsAndIsNeverWrittenOver)
{
    fixtures::LeaderboardsSpec spec;
    spec.header = "zorvane-leaderboards 2";
    spec.entries = {{2, 0x11, 5, {}, {}}};
    const std::string text = fixtures::BuildLeaderboards(spec);
    Write(text);
    LocalLeaderboards boards;
    boards.Open(path);
    EXPECT_FALSE(boards.IsWritable());
    EXPECT_TRUE(boards.Board(2).empty());
    EXPECT_FALSE(boards.Upload(2, 0x11, ServiceUserStats::kForceUpdate, 1, nullptr, 0).stored);
    EXPECT_TRUE(boards.Board(2).empty()) << "a failed save keeps nothing";
    EXPECT_EQ(Read(), text);
}
