// The achievement unlock pass over its 50 entries beside a loop reading the
// 50 condition words (the goal: at most twice its time and under 5 us; the
// pass is also timed far into the game, where the entries hold), and
// a 100-entry top download from the local leaderboards beside a
// std::partial_sort of the board's entries (the goal: at most three times).

#include "fixtures/LeaderboardsWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/service/LocalLeaderboards.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/AchievementNames.h"
#include "save/Achievements.h"
#include "save/HwAchievements.h"
#include "save/RankingRequests.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kBoard = 42;
constexpr int kBoardUsers = 150;
constexpr int kPage = 100;

// The local client over a store of its own, with statistics received and
// one board of 150 entries.
struct cClient {
    fs::path folder = fs::temp_directory_path() / ("zv_bench_achieve_" + std::to_string(::getpid()));
    cClient()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
        std::ofstream(folder / Platform::LocalServiceStore::kFileName) << "user 00000000000000c7\n";
        fixtures::LeaderboardsSpec spec;
        for (int i = 0; i < kBoardUsers; ++i)
            spec.entries.push_back({kBoard, 0x1000 + static_cast<std::uint64_t>(i), (i * 7919) % 5000, {1, i, 2, 3}, {}});
        std::ofstream(folder / Platform::LocalLeaderboards::kFileName) << fixtures::BuildLeaderboards(spec);
        Platform::GetLocalServiceStore().Open(folder.string());
        std::vector<std::string> names;
        for (int i = 1; i <= kAchievementCount; ++i)
            names.emplace_back(AchievementTableName(i));
        Platform::GetLocalServiceStore().SetAchievementNames(names);
        Platform::ServiceStartup();
        PlatformServicesStartup(nullptr);
        for (int i = 0; i < 3; ++i) {
            Platform::ServiceRunCallbacks();
            PlatformServicesUpdate();
        }
        RankingStartup();
    }
    ~cClient()
    {
        RankingShutdown();
        PlatformServicesShutdown();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        fs::remove_all(folder);
    }
};

void BM_AchievementCheck(benchmark::State& state)
{
    cClient client;
    cGameProgress::Clear();
    AchievementInit();
    for (auto _ : state) {
        AchievementCheck();
        benchmark::DoNotOptimize(AchievementPending());
    }
}
BENCHMARK(BM_AchievementCheck);

// Far into the game: every chapter cleared on difficulties 2 to 4, the
// statistics, techniques, items and challenges far enough for all but the
// treasure entries, each already unlocked in this run; the pending entry is
// dropped after every pass.
void SetLateGameProgress()
{
    cGameProgress::Clear();
    for (int d = 2; d <= 4; ++d)
        for (int c = 1; c <= 18; ++c)
            ChapterRecordGet(c, d)->flags |= 3;
    for (int n = 46; n <= 66; ++n) {
        const std::uint32_t v = 100;
        std::memcpy(reinterpret_cast<std::uint8_t*>(&gGameProgress) + offsetof(cGameProgress, collectibles) + 4 * n,
                    &v, sizeof v);
    }
    gGameProgress.markBits = 0xFFFFFFFFu;
    gGameProgress.techniquesOwned = 0xFFFFFFFFu;
    for (int n = 18; n <= 67; ++n)
        ItemMarkObtained(n);
    gGameProgress.challengeBits[0] = gGameProgress.challengeBits[1] = 0xFFFFFFFFu;
}

void BM_AchievementCheckLateGame(benchmark::State& state)
{
    cClient client;
    SetLateGameProgress();
    AchievementInit();
    AchievementCheck();
    for (auto _ : state) {
        AchievementInit();
        AchievementCheck();
        benchmark::DoNotOptimize(AchievementPending());
    }
    cGameProgress::Clear();
}
BENCHMARK(BM_AchievementCheckLateGame);

// The words the 50 conditions test, read once each.
void BM_AchievementConditionWords(benchmark::State& state)
{
    cGameProgress::Clear();
    for (auto _ : state) {
        for (int n = 0; n < kAchievementCount; ++n) {
            std::uint32_t word = cGameProgress::GetStatisticsWord(n);
            benchmark::DoNotOptimize(word);
        }
    }
}
BENCHMARK(BM_AchievementConditionWords);

void BM_LocalTopDownload(benchmark::State& state)
{
    cClient client;
    Hw::cHeapSystem heap;
    heap.Create(8u << 20);
    RankingRequest request{};
    request.words[0] = kBoard;
    request.words[1] = 2;
    for (auto _ : state) {
        const std::uint32_t handle = RankingDownloadTop(0, &request, 0, 0, kPage, &heap);
        while (RankingGetStatus(handle) == 0) {
            Platform::ServiceRunCallbacks();
            RankingUpdate();
        }
        RankingResultBlock* block = nullptr;
        RankingGetResult(&block, handle, &heap);
        benchmark::DoNotOptimize(block);
        Hw::Free(block);
        RankingRelease(handle);
    }
}
BENCHMARK(BM_LocalTopDownload);

void BM_PartialSortOfTheBoard(benchmark::State& state)
{
    cClient client;
    const std::vector<Platform::LocalLeaderboards::cEntry>& board =
        Platform::GetLocalServiceStore().Leaderboards().Board(kBoard);
    for (auto _ : state) {
        std::vector<Platform::LocalLeaderboards::cEntry> entries = board;
        std::partial_sort(entries.begin(), entries.begin() + kPage, entries.end(),
                          [](const auto& a, const auto& b) { return a.score > b.score; });
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_PartialSortOfTheBoard);

} // namespace
