/*
 * Binds the client's user and statistics interfaces and tracks through notifications whether the
 * statistics have arrived. Bind comes first; until it finds a running client, the forwarding calls
 * return false or null. RequestCurrentStats asks for the data, and OnReceived later sets the valid
 * flag from the answer.
 */
#include "save/cPlatformStats.h"

#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/AchievementNames.h"

#include <string>
#include <vector>

void cPlatformStats::Bind()
{
    // Rebinding starts clean: without a client the object stays unbound instead of keeping old
    // pointers.
    Unbind();
    if (!Platform::ServiceHasPipe())
        return;
    const Platform::ServiceContext c = Platform::GetServiceContext();
    user_ = c.user;
    stats_ = c.userStats;
    // The listeners hold this object's address, so it must not be copied or moved while bound.
    received_.emplace(this, &cPlatformStats::OnReceived);
    stored_.emplace(this, &cPlatformStats::OnStored);
    achievementStored_.emplace(this, &cPlatformStats::OnAchievementStored);
}

void cPlatformStats::Unbind()
{
    // The listeners go before the pointers are cleared.
    received_.reset();
    stored_.reset();
    achievementStored_.reset();
    valid_ = false;
    words_[0] = words_[1] = 0;
    user_ = nullptr;
    stats_ = nullptr;
}

void cPlatformStats::OnReceived(Platform::ServiceStatsReceived* record)
{
    // Each answer replaces the flag, so a later failure makes it false again.
    if (stats_ != nullptr)
        valid_ = record->result == Platform::kServiceResultOk;
}

void cPlatformStats::OnStored(Platform::ServiceStatsStored* record)
{
    // Other results leave the flag as it was.
    if (stats_ != nullptr && record->result == Platform::kServiceResultInvalidParam)
        valid_ = true;
}

bool cPlatformStats::RequestCurrentStats() const
{
    return stats_ != nullptr && stats_->RequestCurrentStats();
}

bool cPlatformStats::StoreStats() const
{
    return stats_ != nullptr && stats_->StoreStats();
}

bool cPlatformStats::SetAchievement(const char* name) const
{
    return stats_ != nullptr && name != nullptr && stats_->SetAchievement(name);
}

bool cPlatformStats::IsAchieved(const char* name) const
{
    bool achieved = false;
    // The flag counts only if the query itself succeeded.
    return stats_ != nullptr && name != nullptr && stats_->GetAchievement(name, &achieved) && achieved;
}

const char* cPlatformStats::AchievementName(int position) const
{
    return stats_ != nullptr && position >= 0 ? stats_->AchievementName(static_cast<std::uint32_t>(position))
                                              : nullptr;
}

void cPlatformStats::RegisterAchievements()
{
    std::vector<std::string> names;
    // Table entry 1 becomes position 0, the numbering AchievementName uses.
    for (int i = 1; i <= kAchievementCount; ++i)
        names.emplace_back(AchievementTableName(i));
    Platform::GetLocalServiceStore().SetAchievementNames(names);
}

cPlatformStats& PlatformStats()
{
    // Built on the first call and kept at one address, as the listeners need.
    static cPlatformStats stats;
    return stats;
}
