/*
 * Binds the client's statistics, requests them and passes unlocks on, all through one shared
 * state. After start-up the per-frame update repeats the request until it is accepted, and only
 * from the next frame on does it send a store. An unlock checks the name with the client, marks
 * the achievement in the table and raises the pending flag, so several unlocks between two updates
 * share one store. Start-up must come first, since it binds the statistics object that the unlocks
 * and queries test.
 */
#include "save/HwAchievements.h"

#include <cstring>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapVariable.h"
#include "platform/service/ServiceClient.h"
#include "save/AchievementNames.h"
#include "save/cPlatformStats.h"

namespace {

constexpr const char* kStatsDialog = "stats";

struct cFriendsOverlay {
    Platform::ServiceFriends* friends = nullptr;
};

struct cServiceState {
    // Indexed by the 1-based achievement number, hence the extra entry; entry 0 stays unused.
    std::int32_t unlocked[kAchievementCount + 1] = {};
    std::uint64_t unlockedBits = 0; // bit n - 1 beside unlocked[n]
    bool storePending = false;
    bool requested = false;
};

cServiceState gServices;
cFriendsOverlay gOverlay;
Hw::cHeapVariable gServiceHeap;

bool ClientRunning()
{
    return Platform::ServiceHasPipe();
}

// The step's gate: the client, its application id, a valid user and the
// statistics interface.
bool UserReady()
{
    const Platform::ServiceContext c = Platform::GetServiceContext();
    // The tests run left to right, so each pointer is checked before it is used.
    return ClientRunning() && c.utils != nullptr && c.utils->AppId() != 0 && c.user != nullptr &&
           c.user->UserId() != 0 && PlatformStats().IsBound();
}

} // namespace

int PlatformServicesStartup(Hw::cHeap* parent)
{
    gServiceHeap.Destroy();
    // A heap that cannot be made ends start-up before the bind and the table reset.
    if (parent != nullptr && !gServiceHeap.Create(kServiceHeapSize, parent))
        return 0;
    PlatformStats().Bind();
    AchievementTableReset();
    return OverlayInterfaceStartup();
}

int AchievementTableReset()
{
    gServices = cServiceState{};
    return 1;
}

int OverlayInterfaceStartup()
{
    gOverlay.friends = ClientRunning() ? Platform::GetServiceContext().friends : nullptr;
    return 1;
}

void OverlayInterfaceShutdown()
{
    gOverlay.friends = nullptr;
}

void PlatformServicesUpdate()
{
    if (!UserReady())
        return;
    if (!gServices.requested) {
        // A refused request is asked again next frame.
        gServices.requested = PlatformStats().RequestCurrentStats();
        return;
    }
    if (gServices.storePending) {
        PlatformStats().StoreStats();
        gServices.storePending = false;
    }
}

void PlatformServicesShutdown()
{
    OverlayInterfaceShutdown();
    // Cleared so that the next start-up requests the statistics again.
    gServices.requested = false;
    AchievementPendingClear();
    PlatformStats().Unbind();
    gServiceHeap.Destroy();
}

const char* AchievementName(int n)
{
    const char* name = AchievementTableName(n);
    if (!name)
        return nullptr;
    // The table counts from 1 and the client from 0, so achievement 50 is looked up at 49.
    const char* client = PlatformStats().AchievementName(n - 1);
    if (!client || std::strcmp(name, client) != 0) {
        HwDebugPrint("[Service] achievement %d is not known to the client", n);
        return nullptr;
    }
    return name;
}

void AchievementUnlock(int, int n)
{
    if (!ClientRunning() || !PlatformStats().IsBound() || AchievementIsMarked(n))
        return;
    const char* name = AchievementName(n);
    if (!name)
        return;
    const bool set = PlatformStats().IsValid() ? PlatformStats().SetAchievement(name) : true;
    gServices.storePending = set;
    // A refused set leaves no mark, so a later call may try it again.
    if (set) {
        gServices.unlocked[n] = 1;
        // Number 1 takes bit 0 and number 50 takes bit 49.
        gServices.unlockedBits |= std::uint64_t{1} << (n - 1);
    }
}

int AchievementIsUnlocked(int, int n)
{
    if (!ClientRunning() || !PlatformStats().IsBound() || !PlatformStats().IsValid())
        return 0;
    const char* name = AchievementName(n);
    return name && PlatformStats().IsAchieved(name) ? 1 : 0;
}

int AchievementIsMarked(int n)
{
    return n >= 1 && n <= kAchievementCount ? gServices.unlocked[n] : 0;
}

std::uint64_t AchievementMarkedEntries()
{
    // A number above 64 would shift past the 64-bit mask.
    static_assert(kAchievementCount <= 64);
    return gServices.unlockedBits;
}

int AchievementPendingSet()
{
    gServices.storePending = true;
    return 1;
}

void AchievementPendingClear()
{
    gServices.storePending = false;
}

int AchievementStorePending()
{
    return gServices.storePending ? 1 : 0;
}

int IsUserOnline(int)
{
    const Platform::ServiceContext c = Platform::GetServiceContext();
    return ClientRunning() && c.user != nullptr && c.user->LoggedOn() ? 1 : 0;
}

int IsUserLoggedOn(int user, int)
{
    return IsUserOnline(user);
}

void ShowUserStatsOverlay(std::uint32_t userIdLow, std::uint32_t userIdHigh)
{
    if (gOverlay.friends == nullptr)
        return;
    // Widened before the shift, as shifting a 32-bit value by 32 is undefined: high 1 and low 2
    // give 0x100000002.
    gOverlay.friends->OpenOverlayToUser(kStatsDialog, (static_cast<std::uint64_t>(userIdHigh) << 32) | userIdLow);
}
