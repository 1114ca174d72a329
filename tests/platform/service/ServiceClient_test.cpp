#include "platform/service/ServiceClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(ServiceClient, LocaleMapsToTheClientLanguageNames)
{
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {
        {"ja_JP.UTF-8", "japanese"}, {"en_GB.UTF-8", "english"}, {"de_DE", "german"}, {"fr_CA.UTF-8", "french"},
        {"it", "italian"},           {"es_ES@euro", "spanish"},  {"C", "english"},    {"POSIX", "english"},
        {"", "english"},             {nullptr, "english"},       {"deu", "english"},  {"nl_NL.UTF-8", "english"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::LanguageFromLocale(c.locale), c.language) << (c.locale ? c.locale : "(null)");
}

TEST(ServiceClient, SettingThenEnvironmentThenLang)
{
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("ZORVANE_LANGUAGE");
    Platform::SetServiceLanguageSetting("");
    EXPECT_EQ(Platform::ServiceGameLanguage(), "french");
    setenv("ZORVANE_LANGUAGE", "German", 1);
    EXPECT_EQ(Platform::ServiceGameLanguage(), "German");
    Platform::SetServiceLanguageSetting("italian");
    EXPECT_EQ(Platform::ServiceGameLanguage(), "italian");
    Platform::SetServiceLanguageSetting("");
    unsetenv("ZORVANE_LANGUAGE");
}

TEST(ServiceClient, StartsAlwaysAndHasAPipeWhileStarted)
{
    EXPECT_FALSE(Platform::ServiceHasPipe());
    EXPECT_TRUE(Platform::ServiceStartup());
    EXPECT_TRUE(Platform::ServiceHasPipe());
    Platform::ServiceRunCallbacks();
    Platform::ServiceShutdown();
    EXPECT_FALSE(Platform::IsServiceStarted());
}
