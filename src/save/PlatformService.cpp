#include "save/PlatformService.h"

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/HwAchievements.h"
#include "save/ServiceLayer.h"
#include "save/cPlatformStats.h"

namespace {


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
    cPlatformStats::RegisterAchievements();
    if (store.IsOpen())
        HwDebugPrint("[Service] local user %016llx \"%s\"", static_cast<unsigned long long>(store.UserId()),
                     store.PersonaName());
}

} // namespace

int PlatformServiceStartup()
{
    OpenStore();
    return CallbackHubStartup() && PlatformServicesStartup(Hw::GetDefaultHeap()) && ServiceStartup() ? 1 : 0;
}

void PlatformServiceUpdate()
{
    CallbackHubStep();
    PlatformServicesUpdate();
}

void PlatformServiceShutdown()
{
    ServiceShutdown();
    PlatformServicesShutdown();
    CallbackHubShutdown();
}


