#include "platform/service/ServiceClient.h"

#include "platform/os/Log.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceRecords.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

bool gStarted = false;
std::mutex gSettingLock;
std::string gLanguageSetting;
ServiceFault gFaults[static_cast<int>(eServiceCall::Count)];
ServiceRemoteStorage* gRemoteStorage = nullptr;

struct LocaleName {
    const char* prefix;
    const char* language;
};
constexpr LocaleName kLocaleNames[] = {
    {"ja", "japanese"}, {"en", "english"}, {"de", "german"},
    {"fr", "french"},   {"it", "italian"}, {"es", "spanish"},
};

const ServiceFault& Fault(eServiceCall call)
{
    return gFaults[static_cast<int>(call)];
}

bool Fails(eServiceCall call)
{
    return Fault(call).fail;
}

LocalServiceStore& Store()
{
    return GetLocalServiceStore();
}

bool KnowsAchievement(const char* name)
{
    if (name == nullptr)
        return false;
    for (int i = 0; const char* known = Store().AchievementName(i); ++i)
        if (std::strcmp(known, name) == 0)
            return true;
    return false;
}

class LocalUser final : public ServiceUser {
public:
    bool LoggedOn() override { return !Fails(eServiceCall::LoggedOn) && Store().IsOpen(); }
    std::uint64_t UserId() override { return Fails(eServiceCall::UserId) ? 0 : Store().UserId(); }
};

class LocalFriends final : public ServiceFriends {
public:
    const char* PersonaName(std::uint64_t user) override
    {
        if (Fails(eServiceCall::PersonaName) || !Store().IsOpen() || user != Store().UserId())
            return "";
        return Store().PersonaName();
    }
    void OpenOverlayToUser(const char* dialog, std::uint64_t user) override
    {
        if (Fails(eServiceCall::OpenOverlay))
            return;
        LogPrint("[Service] overlay \"%s\" for user %016llx: the local client shows none", dialog ? dialog : "",
                 static_cast<unsigned long long>(user));
    }
};

class LocalUtils final : public ServiceUtils {
public:
    std::uint32_t AppId() override { return Fails(eServiceCall::AppId) ? 0 : kLocalAppId; }
};

class LocalUserStats final : public ServiceUserStats {
public:
    bool RequestCurrentStats() override
    {
        const ServiceFault& fault = Fault(eServiceCall::RequestStats);
        if (fault.fail || !Store().IsOpen())
            return false;
        const ServiceStatsReceived record{kLocalAppId, Result(fault), Store().UserId()};
        ServiceQueueNotification(ServiceStatsReceived::kId, &record, sizeof record, fault.delayFrames);
        return true;
    }
    bool GetAchievement(const char* name, bool* achieved) override
    {
        if (Fails(eServiceCall::GetAchievement) || !KnowsAchievement(name))
            return false;
        if (achieved != nullptr)
            *achieved = Store().IsUnlocked(name);
        return true;
    }
    bool SetAchievement(const char* name) override
    {
        return !Fails(eServiceCall::SetAchievement) && name != nullptr && Store().Unlock(name);
    }
    bool StoreStats() override
    {
        const ServiceFault& fault = Fault(eServiceCall::StoreStats);
        if (fault.fail || !Store().IsOpen())
            return false;
        const ServiceStatsStored record{kLocalAppId, Result(fault)};
        ServiceQueueNotification(ServiceStatsStored::kId, &record, sizeof record, fault.delayFrames);
        return true;
    }
    const char* AchievementName(std::uint32_t position) override
    {
        return Fails(eServiceCall::AchievementName) ? nullptr : Store().AchievementName(static_cast<int>(position));
    }

private:
    static std::int32_t Result(const ServiceFault& fault)
    {
        return fault.ioFailure ? kServiceResultFail : kServiceResultOk;
    }
};

// Holds no files: every save takes the save folder.
class LocalRemoteStorage final : public ServiceRemoteStorage {
public:
    bool FileWrite(const char*, const void*, std::int32_t) override { return false; }
    std::int32_t FileRead(const char*, void*, std::int32_t) override { return 0; }
    bool FileDelete(const char*) override { return false; }
    bool FileExists(const char*) override { return false; }
    bool FilePersisted(const char*) override { return false; }
    std::int32_t FileSize(const char*) override { return 0; }
};

LocalUser gUser;
LocalFriends gFriends;
LocalUtils gUtils;
LocalUserStats gUserStats;
LocalRemoteStorage gLocalRemoteStorage;

} // namespace

bool ServiceStartup()
{
    gStarted = true;
    return true;
}

void ServiceShutdown()
{
    gStarted = false;
    ServiceDropQueuedCallbacks();
}

bool IsServiceStarted()
{
    return gStarted;
}

bool ServiceHasPipe()
{
    return gStarted;
}

void ServiceRunCallbacks()
{
    if (gStarted)
        ServiceDeliverCallbacks();
}

ServiceContext GetServiceContext()
{
    if (!gStarted)
        return {};
    return ServiceContext{&gUser, &gFriends, &gUtils, &gUserStats,
                          gRemoteStorage != nullptr ? gRemoteStorage : &gLocalRemoteStorage};
}

void SetServiceFault(eServiceCall call, const ServiceFault& fault)
{
    const int index = static_cast<int>(call);
    if (index >= 0 && index < static_cast<int>(eServiceCall::Count))
        gFaults[index] = fault;
}

void ClearServiceFaults()
{
    for (ServiceFault& fault : gFaults)
        fault = ServiceFault{};
}

void SetServiceRemoteStorage(ServiceRemoteStorage* storage)
{
    gRemoteStorage = storage;
}

std::string LanguageFromLocale(const char* locale)
{
    if (locale != nullptr) {
        for (const LocaleName& n : kLocaleNames) {
            const std::size_t len = std::strlen(n.prefix);
            if (std::strncmp(locale, n.prefix, len) == 0 && (locale[len] == '\0' || locale[len] == '_' || locale[len] == '.' || locale[len] == '@'))
                return n.language;
        }
    }
    return "english";
}

void SetServiceLanguageSetting(const std::string& language)
{
    std::lock_guard<std::mutex> hold(gSettingLock);
    gLanguageSetting = language;
}

std::string ServiceGameLanguage()
{
    {
        std::lock_guard<std::mutex> hold(gSettingLock);
        if (!gLanguageSetting.empty())
            return gLanguageSetting;
    }
    const char* setting = std::getenv("ZORVANE_LANGUAGE");
    if (setting != nullptr && setting[0] != '\0')
        return setting;
    return LanguageFromLocale(std::getenv("LANG"));
}

} // namespace Platform
