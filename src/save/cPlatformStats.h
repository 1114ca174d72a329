#pragma once
// The current user's statistics on the platform client: the user and
// user-statistics interfaces bound while the client runs, and whether the
// statistics have arrived (notification 1101; a store answered "invalid
// parameter", 1102, also lets unlocks go on).

#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceInterfaces.h"
#include "platform/service/ServiceRecords.h"

#include <optional>

class cPlatformStats {
public:
    // Binds the interfaces and the listeners when the client runs; the
    // valid flag and its two words cleared.
    void Bind();
    void Unbind();
    bool IsBound() const { return stats_ != nullptr; }
    bool IsValid() const { return valid_; }

    Platform::ServiceUser* User() const { return user_; }
    Platform::ServiceUserStats* Stats() const { return stats_; }
    bool RequestCurrentStats() const;
    bool StoreStats() const;
    bool SetAchievement(const char* name) const;
    // False when unknown or not achieved.
    bool IsAchieved(const char* name) const;
    // The name the client holds at 0-based position; null when none.
    const char* AchievementName(int position) const;

    // Tells the local client the game's achievement names in their order.
    static void RegisterAchievements();

private:
    void OnReceived(Platform::ServiceStatsReceived* record);
    void OnStored(Platform::ServiceStatsStored* record);
    void OnAchievementStored(Platform::ServiceAchievementStored*) {}

    std::optional<Platform::ServiceNotification<cPlatformStats, Platform::ServiceStatsReceived>> received_;
    std::optional<Platform::ServiceNotification<cPlatformStats, Platform::ServiceStatsStored>> stored_;
    std::optional<Platform::ServiceNotification<cPlatformStats, Platform::ServiceAchievementStored>> achievementStored_;
    bool valid_ = false;
    std::int32_t words_[2] = {};
    Platform::ServiceUser* user_ = nullptr;
    Platform::ServiceUserStats* stats_ = nullptr;
};

// The one statistics object.
cPlatformStats& PlatformStats();
