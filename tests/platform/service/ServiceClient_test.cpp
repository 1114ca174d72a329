#include "platform/service/ServiceClient.h"

#include "platform/os/Log.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceRecords.h"
#include "platform/service/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

TEST(ServiceClient, LocaleMapsToTheClientLanguageNames)
{
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ja_JP.UTF-8", "japanese"}, {"en_GB.UTF-8", "english"}, {"de_DE", "german"}, {"fr_CA.UTF-8", "french"},
        {"it", "italian"},           {"es_ES@euro", "spanish"},  {"C", "english"},    {"POSIX", "english"},
        {"", "english"},             {nullptr, "english"},       {"deu", "english"},  {"nl_NL.UTF-8", "english"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::LanguageFromLocale(c.locale), c.language) << (c.locale ? c.locale : "(null)");
}

TEST(ServiceClient, SettingThenEnvironmentThenLang)
{
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("ZORVANE_LANGUAGE");
    Platform::SetServiceLanguageSetting("");
    EXPECT_EQ(Platform::ServiceGameLanguage(), "french");
    setenv("ZORVANE_LANGUAGE", "German", 1);
    EXPECT_EQ(Platform::ServiceGameLanguage(), "German");
    Platform::SetServiceLanguageSetting("italian");
    EXPECT_EQ(Platform::ServiceGameLanguage(), "italian");
    Platform::SetServiceLanguageSetting("");
    unsetenv("ZORVANE_LANGUAGE");
}

TEST(ServiceClient, StartsAlwaysAndHasAPipeWhileStarted)
{
    EXPECT_FALSE(Platform::ServiceHasPipe());
    EXPECT_TRUE(Platform::ServiceStartup());
    EXPECT_TRUE(Platform::ServiceHasPipe());
    Platform::ServiceRunCallbacks();
    Platform::ServiceShutdown();
    EXPECT_FALSE(Platform::IsServiceStarted());
}

namespace {

struct cStatsListener {
    std::vector<std::int32_t> received, stored;
    void OnReceived(Platform::ServiceStatsReceived* r) { received.push_back(r->result); }
    void OnStored(Platform::ServiceStatsStored* r) { stored.push_back(r->result); }
};

class LocalClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = UniqueTestFolder("zv_client_");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / Platform::LocalServiceStore::kFileName) << "user 00000000000000c7\nname Mira\n";
        ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
        Platform::GetLocalServiceStore().SetAchievementNames({"ACH_A", "ACH_B"});
        ASSERT_TRUE(Platform::ServiceStartup());
    }
    void TearDown() override
    {
        Platform::ClearServiceFaults();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

} // namespace

TEST_F(LocalClientTest, InterfacesAnswerFromTheStore)
{
    const Platform::ServiceContext c = Platform::GetServiceContext();
    ASSERT_TRUE(c.user && c.friends && c.utils && c.userStats && c.remoteStorage);
    EXPECT_TRUE(c.user->LoggedOn());
    EXPECT_EQ(c.user->UserId(), 0xC7u);
    EXPECT_STREQ(c.friends->PersonaName(0xC7), "Mira");
    EXPECT_STREQ(c.friends->PersonaName(0xC8), "");
    EXPECT_EQ(c.utils->AppId(), Platform::kLocalAppId);
    EXPECT_STREQ(c.userStats->AchievementName(1), "ACH_B");
    EXPECT_EQ(c.userStats->AchievementName(2), nullptr);
    bool achieved = true;
    EXPECT_TRUE(c.userStats->GetAchievement("ACH_A", &achieved));
    EXPECT_FALSE(achieved);
    EXPECT_FALSE(c.userStats->GetAchievement("ACH_C", &achieved));
    EXPECT_TRUE(c.userStats->SetAchievement("ACH_A"));
    EXPECT_TRUE(c.userStats->GetAchievement("ACH_A", &achieved));
    EXPECT_TRUE(achieved);
    {
        Platform::cLogCapture log;
        c.friends->OpenOverlayToUser("stats", 0xC7);
        EXPECT_TRUE(log.Contains("overlay \"stats\" for user 00000000000000c7"));
    }
    char data[4] = {};
    EXPECT_FALSE(c.remoteStorage->FileWrite("data00", data, 4)) << "the local remote storage refuses writes";
    EXPECT_FALSE(c.remoteStorage->FileExists("data00"));
    EXPECT_EQ(c.remoteStorage->FileRead("data00", data, 4), 0);

    Platform::GetLocalServiceStore().Close();
    EXPECT_FALSE(c.user->LoggedOn()) << "logged on while the store is open";
    Platform::ServiceShutdown();
    EXPECT_EQ(Platform::GetServiceContext().user, nullptr);
}

TEST_F(LocalClientTest, FaultsFailDelayOrIoFailACall)
{
    cStatsListener listener;
    Platform::ServiceNotification<cStatsListener, Platform::ServiceStatsReceived> received(
        &listener, &cStatsListener::OnReceived);
    Platform::ServiceNotification<cStatsListener, Platform::ServiceStatsStored> stored(&listener,
                                                                                       &cStatsListener::OnStored);
    Platform::ServiceUserStats* stats = Platform::GetServiceContext().userStats;
    ASSERT_TRUE(stats->RequestCurrentStats());
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(listener.received, std::vector<std::int32_t>{Platform::kServiceResultOk});

    Platform::SetServiceFault(Platform::eServiceCall::RequestStats, {true, 0, false});
    EXPECT_FALSE(stats->RequestCurrentStats());
    Platform::SetServiceFault(Platform::eServiceCall::RequestStats, {false, 2, true});
    ASSERT_TRUE(stats->RequestCurrentStats());
    Platform::ServiceRunCallbacks();
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(listener.received.size(), 1u) << "two frames late";
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(listener.received.back(), Platform::kServiceResultFail);

    Platform::SetServiceFault(Platform::eServiceCall::StoreStats, {false, 0, true});
    ASSERT_TRUE(stats->StoreStats());
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(listener.stored, std::vector<std::int32_t>{Platform::kServiceResultFail});

    const Platform::ServiceContext c = Platform::GetServiceContext();
    Platform::SetServiceFault(Platform::eServiceCall::LoggedOn, {true, 0, false});
    Platform::SetServiceFault(Platform::eServiceCall::SetAchievement, {true, 0, false});
    Platform::SetServiceFault(Platform::eServiceCall::AppId, {true, 0, false});
    EXPECT_FALSE(c.user->LoggedOn());
    EXPECT_FALSE(c.userStats->SetAchievement("ACH_B"));
    EXPECT_FALSE(Platform::GetLocalServiceStore().IsUnlocked("ACH_B"));
    EXPECT_EQ(c.utils->AppId(), 0u);
    Platform::ClearServiceFaults();
    EXPECT_TRUE(c.user->LoggedOn());
}

namespace {

// Keeps the last record of each leaderboard answer.
struct cBoardAnswers {
    Platform::ServiceLeaderboardFound found{};
    Platform::ServiceLeaderboardEntriesDownloaded downloaded{};
    Platform::ServiceLeaderboardScoreUploaded uploaded{};
    Platform::ServiceFileShared shared{};
    Platform::ServiceSharedFileDownloaded file{};
    Platform::ServiceLeaderboardFileAttached attached{};
    int answers = 0;
    template <class R>
    void Keep(R* r, R* to)
    {
        *to = *r;
        ++answers;
    }
    void OnFound(Platform::ServiceLeaderboardFound* r, bool) { Keep(r, &found); }
    void OnDownloaded(Platform::ServiceLeaderboardEntriesDownloaded* r, bool) { Keep(r, &downloaded); }
    void OnUploaded(Platform::ServiceLeaderboardScoreUploaded* r, bool) { Keep(r, &uploaded); }
    void OnShared(Platform::ServiceFileShared* r, bool) { Keep(r, &shared); }
    void OnFile(Platform::ServiceSharedFileDownloaded* r, bool) { Keep(r, &file); }
    void OnAttached(Platform::ServiceLeaderboardFileAttached* r, bool) { Keep(r, &attached); }
};

} // namespace

TEST_F(LocalClientTest, LeaderboardsUploadAttachAndDownloadTheUsersEntry)
{
    using Platform::ServiceUserStats;
    cBoardAnswers a;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceLeaderboardFound> found;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceLeaderboardEntriesDownloaded> downloaded;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceLeaderboardScoreUploaded> uploaded;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceFileShared> shared;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceSharedFileDownloaded> file;
    Platform::ServiceCallResult<cBoardAnswers, Platform::ServiceLeaderboardFileAttached> attached;
    const Platform::ServiceContext c = Platform::GetServiceContext();

    found.Bind(c.userStats->FindLeaderboard("LB_237"), &a, &cBoardAnswers::OnFound);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(a.found.found, 0);
    found.Bind(c.userStats->FindLeaderboard("LB_012"), &a, &cBoardAnswers::OnFound);
    Platform::ServiceRunCallbacks();
    ASSERT_EQ(a.found.found, 1);
    const std::uint64_t board = a.found.board;

    const std::int32_t details[] = {1, 77, 2, 3};
    uploaded.Bind(c.userStats->UploadLeaderboardScore(board, ServiceUserStats::kForceUpdate, 77, details, 4), &a,
                  &cBoardAnswers::OnUploaded);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(a.uploaded.success, 1);
    EXPECT_EQ(a.uploaded.globalRankNew, 1);
    const std::uint8_t bytes[48] = {9, 8, 7};
    ASSERT_NE(c.remoteStorage->FileWriteAsync("199_0", bytes, sizeof bytes), 0u);
    shared.Bind(c.remoteStorage->FileShare("199_0"), &a, &cBoardAnswers::OnShared);
    Platform::ServiceRunCallbacks();
    ASSERT_EQ(a.shared.result, Platform::kServiceResultOk);
    attached.Bind(c.userStats->AttachLeaderboardFile(board, a.shared.file), &a, &cBoardAnswers::OnAttached);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(a.attached.result, Platform::kServiceResultOk);

    // The store is read again from its files.
    Platform::ServiceShutdown();
    Platform::GetLocalServiceStore().Close();
    ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
    ASSERT_TRUE(Platform::ServiceStartup());
    const Platform::ServiceContext d = Platform::GetServiceContext();
    for (int request : {int(ServiceUserStats::kGlobal), int(ServiceUserStats::kAroundUser), int(ServiceUserStats::kFriends)}) {
        downloaded.Bind(d.userStats->DownloadLeaderboardEntries(board, request, request == 0 ? 1 : -2, request == 0 ? 11 : 2),
                        &a, &cBoardAnswers::OnDownloaded);
        Platform::ServiceRunCallbacks();
        ASSERT_EQ(a.downloaded.count, 1) << request;
        Platform::ServiceLeaderboardEntry entry{};
        std::int32_t words[64] = {};
        ASSERT_TRUE(d.userStats->GetDownloadedLeaderboardEntry(a.downloaded.entries, 0, &entry, words, 64));
        EXPECT_EQ(entry.user, 0xC7u);
        EXPECT_EQ(entry.score, 77);
        EXPECT_EQ(entry.globalRank, 1);
        EXPECT_EQ(entry.detailCount, 4);
        EXPECT_EQ(words[1], 77);
        EXPECT_FALSE(d.userStats->GetDownloadedLeaderboardEntry(a.downloaded.entries, 1, &entry, words, 64));
        file.Bind(d.remoteStorage->SharedFileDownload(entry.attachment, 0), &a, &cBoardAnswers::OnFile);
        Platform::ServiceRunCallbacks();
        ASSERT_EQ(a.file.result, Platform::kServiceResultOk);
        EXPECT_EQ(a.file.size, 48);
        EXPECT_STREQ(a.file.name, "199_0");
        std::uint8_t back[64] = {};
        EXPECT_EQ(d.remoteStorage->SharedFileRead(entry.attachment, back, 64, 0, 0), 48);
        EXPECT_EQ(back[2], 7);
    }
    downloaded.Bind(d.userStats->DownloadLeaderboardEntries(board + 1, ServiceUserStats::kGlobal, 1, 11), &a,
                    &cBoardAnswers::OnDownloaded);
    Platform::ServiceRunCallbacks();
    EXPECT_EQ(a.downloaded.count, 0) << "an empty board";
}
