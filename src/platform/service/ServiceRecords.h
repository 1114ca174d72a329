#pragma once
// The records the platform client delivers with its notifications and call
// results, with their ids. Result words use the client's codes.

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

struct ServiceFileReadDone {
    static constexpr int kId = 1332;
    std::uint64_t call;
    std::int32_t result;
    std::uint32_t offset;
    std::uint32_t bytes;
};

} // namespace Platform
