#pragma once
// Local stand-in for the platform client: it always starts, its callbacks do
// nothing, and it reports the game language from a local setting.

#include <string>

namespace Platform {

bool ServiceStartup();
void ServiceShutdown();
bool IsServiceStarted();
// True while started (the stand-in always has a pipe to itself).
bool ServiceHasPipe();
void ServiceRunCallbacks();

// The client's current game language ("japanese", "english", "german",
// "french", "italian", "spanish", or whatever the local setting says).
// Taken from the setting below, else from ZORVANE_LANGUAGE, else from LANG.
std::string ServiceGameLanguage();
// A local setting that overrides the environment; empty clears it.
void SetServiceLanguageSetting(const std::string& language);
// LANG-style locale ("de_DE.UTF-8") -> the client's language name; "english"
// for anything unknown.
std::string LanguageFromLocale(const char* locale);

} // namespace Platform
