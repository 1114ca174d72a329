#include "save/PlatformService.h"

#include "hw/debug/HwDebug.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/ServiceLayer.h"
#include "save/ServiceRequest.h"
#include "save/ServiceRequestPool.h"
#include "save/StatsObject.h"

namespace {

constexpr std::uint32_t kAsyncListTag = 0x03;
constexpr std::uint32_t kPoolTag = 0x04;
constexpr const char* kStatsDialog = "stats";

bool gOverlayReady = false;
std::uint32_t gMovieFrontWord = 0;

std::uint32_t HandleTag(std::uint32_t handle) { return handle >> 24; }

// Hands the handle to the list that issued it; 3 for any other handle.
template <typename AsyncFn, typename PoolFn>
std::int32_t RouteByTag(std::uint32_t handle, AsyncFn async, PoolFn pool)
{
    switch (HandleTag(handle)) {
    case kAsyncListTag:
        return async(handle);
    case kPoolTag:
        return pool(handle);
    default:
        return 3;
    }
}

// The callback hub: the local client has no callbacks to route.
int CallbackHubStartup() { return 1; }
void CallbackHubStep() {}
void CallbackHubShutdown() {}

// The store of "<data home>/Zorvanela/" (an earlier "<data home>/zorvane/"
// store copied in once), and the local user it names.
void OpenStore()
{
    Platform::LocalServiceStore& store = Platform::GetLocalServiceStore();
    if (!store.IsOpen()) {
        if (!store.Open(Platform::DefaultServiceFolder(), Platform::LegacyServiceFolder()))
            HwDebugPrint("[Service] %s", store.LastError().c_str());
        else if (!store.CopiedFrom().empty())
            HwDebugPrint("[Service] copied the store of %s", store.CopiedFrom().c_str());
    }
    StatsObject::RegisterAchievements();
    if (store.IsOpen())
        HwDebugPrint("[Service] local user %016llx \"%s\"", static_cast<unsigned long long>(store.UserId()),
                     store.PersonaName());
}

} // namespace

int PlatformServiceStartup()
{
    OpenStore();
    return CallbackHubStartup() && AsyncRequestList::Startup() && ServiceRequestPoolStartup() && ServiceStartup() ? 1
                                                                                                                : 0;
}

void PlatformServiceUpdate()
{
    CallbackHubStep();
    AsyncRequestList::Step();
    ServiceRequestPoolStep();
}

void PlatformServiceShutdown()
{
    ServiceShutdown();
    CallbackHubShutdown();
    AsyncRequestList::Shutdown();
    ServiceRequestPoolShutdown();
}

std::uint32_t ServiceRequestStart(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    return ServiceRequestPoolStart(a, b, c, d);
}

std::int32_t ServiceRequestGetResult(std::uint32_t handle)
{
    return RouteByTag(handle, AsyncRequestList::GetResult, ServiceRequestPoolGetResult);
}

int ServiceRequestRelease(std::uint32_t handle)
{
    return RouteByTag(handle, AsyncRequestList::Release, ServiceRequestPoolRelease);
}

int ServiceRequestQuery(std::uint32_t value, std::uint32_t handle, std::uint32_t value2)
{
    return HandleTag(handle) == kAsyncListTag ? AsyncRequestList::Query(value, handle, value2) : 3;
}

std::uint32_t ServiceAsyncStart0(std::uint32_t a, std::uint32_t b) { return AsyncRequestList::Start(0, a, b); }
std::uint32_t ServiceAsyncStart1(std::uint32_t a, std::uint32_t b) { return AsyncRequestList::Start(1, a, b); }
std::uint32_t ServiceAsyncStart2(std::uint32_t a, std::uint32_t b) { return AsyncRequestList::Start(2, a, b); }
std::uint32_t ServiceAsyncStart3(std::uint32_t a, std::uint32_t b) { return AsyncRequestList::Start(3, a, b); }

int OverlayInterfaceStartup()
{
    gOverlayReady = Platform::GetServiceContext().friends != nullptr;
    return 1;
}

void OverlayInterfaceShutdown() { gOverlayReady = false; }

void OverlayShowUserStats(std::uint32_t userIdLow, std::uint32_t userIdHigh)
{
    Platform::ServiceFriends* friends = Platform::GetServiceContext().friends;
    if (!gOverlayReady || friends == nullptr)
        return;
    friends->OpenOverlayToUser(kStatsDialog, (static_cast<std::uint64_t>(userIdHigh) << 32) | userIdLow);
}

int MovieFrontStartupStep()
{
    gMovieFrontWord = 0;
    return 1;
}

void MovieFrontShutdownStep() {}

std::uint32_t GetMovieFrontWord() { return gMovieFrontWord; }

void SetMovieFrontWord(std::uint32_t value) { gMovieFrontWord = value; }
