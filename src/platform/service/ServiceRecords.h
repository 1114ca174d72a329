#pragma once
// The records the platform client delivers with its notifications and call
// results, with their ids. Result words use the client's codes.

#include <cstddef>
#include <cstdint>

namespace Platform {

constexpr std::int32_t kServiceResultOk = 1;
constexpr std::int32_t kServiceResultFail = 2;
constexpr std::int32_t kServiceResultInvalidParam = 8;

struct ServiceStatsReceived {
    static constexpr int kId = 1101;
    std::uint64_t gameId;
    std::int32_t result;
    std::uint64_t userId;
};

struct ServiceStatsStored {
    static constexpr int kId = 1102;
    std::uint64_t gameId;
    std::int32_t result;
};

struct ServiceAchievementStored {
    static constexpr int kId = 1103;
    std::uint64_t gameId;
    bool groupAchievement;
    char name[128];
    std::uint32_t progress;
    std::uint32_t maxProgress;
};

struct ServiceFileWriteDone {
    static constexpr int kId = 1331;
    std::int32_t result;
};

// Leaderboards: a board found by name (board 0 and found 0 when none).
struct ServiceLeaderboardFound {
    static constexpr int kId = 1104;
    std::uint64_t board;
    std::uint8_t found;
};

// A set of downloaded entries, read entry by entry with
// GetDownloadedLeaderboardEntry.
struct ServiceLeaderboardEntriesDownloaded {
    static constexpr int kId = 1105;
    std::uint64_t board;
    std::uint64_t entries;
    std::int32_t count;
};

struct ServiceLeaderboardScoreUploaded {
    static constexpr int kId = 1106;
    std::uint8_t success;
    std::uint64_t board;
    std::int32_t score;
    std::uint8_t changed;
    std::int32_t globalRankNew;
    std::int32_t globalRankPrevious;
};

struct ServiceLeaderboardFileAttached {
    static constexpr int kId = 1111;
    std::int32_t result;
    std::uint64_t board;
};

// One downloaded entry; attachment kServiceNoFile when it has none.
constexpr std::uint64_t kServiceNoFile = ~std::uint64_t{0};
struct ServiceLeaderboardEntry {
    std::uint64_t user;
    std::int32_t globalRank;
    std::int32_t score;
    std::int32_t detailCount;
    std::uint64_t attachment;
};

constexpr std::size_t kServiceFileNameSize = 260;

struct ServiceFileShared {
    static constexpr int kId = 1307;
    std::int32_t result;
    std::uint64_t file;
};

struct ServiceSharedFileDownloaded {
    static constexpr int kId = 1317;
    std::int32_t result;
    std::uint64_t file;
    std::uint32_t appId;
    std::int32_t size;
    char name[kServiceFileNameSize];
    std::uint64_t owner;
};

struct ServiceFileReadDone {
    static constexpr int kId = 1332;
    std::uint64_t call;
    std::int32_t result;
    std::uint32_t offset;
    std::uint32_t bytes;
};

} // namespace Platform
