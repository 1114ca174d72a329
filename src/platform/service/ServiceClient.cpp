#include "platform/service/ServiceClient.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Platform {

namespace {

bool gStarted = false;
std::mutex gSettingLock;
std::string gLanguageSetting;

struct LocaleName {
    const char* prefix;
    const char* language;
};
constexpr LocaleName kLocaleNames[] = {
    {"ja", "japanese"}, {"en", "english"}, {"de", "german"},
    {"fr", "french"},   {"it", "italian"}, {"es", "spanish"},
};

} // namespace

bool ServiceStartup()
{
    gStarted = true;
    return true;
}

void ServiceShutdown()
{
    gStarted = false;
}

bool IsServiceStarted()
{
    return gStarted;
}

bool ServiceHasPipe()
{
    return gStarted;
}

void ServiceRunCallbacks() {}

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
