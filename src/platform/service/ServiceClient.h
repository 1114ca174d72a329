#pragma once
// The local platform client: it always starts, answers its interfaces
// (ServiceInterfaces.h) from the local store and its leaderboards (the
// user's own entries; the local user has no friends), keeps the files it
// shares for them in memory, delivers its notifications
// and call results in ServiceRunCallbacks, and reports the game language
// from a local setting. A fault table lets tests fail, delay or I/O-fail
// any of its calls.

#include "platform/service/ServiceInterfaces.h"

#include <string>

namespace Platform {

bool ServiceStartup();
// Drops what is still queued for delivery.
void ServiceShutdown();
bool IsServiceStarted();
// True while started (the local client always has a pipe to itself).
bool ServiceHasPipe();
// Once a frame on the main thread: delivers the notifications and call
// results that are due.
void ServiceRunCallbacks();
// The running client's interfaces; all null when it does not run.
ServiceContext GetServiceContext();

// The local client's answers.
constexpr std::uint32_t kLocalAppId = 1;

// The calls the fault table knows.
enum class eServiceCall : int {
    LoggedOn,
    UserId,
    PersonaName,
    OpenOverlay,
    AppId,
    RequestStats,
    GetAchievement,
    SetAchievement,
    StoreStats,
    AchievementName,
    FileWrite,
    FileRead,
    FileDelete,
    FileExists,
    FilePersisted,
    FileSize,
    FindLeaderboard,
    DownloadEntries,
    GetDownloadedEntry,
    UploadScore,
    AttachFile,
    FileWriteAsync,
    FileShare,
    SharedFileDownload,
    SharedFileRead,
    Count,
};
// fail: the call answers its failure value (false, 0, null, ""; no answer
// is queued). delayFrames: its notification or call result comes that many
// RunCallbacks later. ioFailure: its answer reports a failure (a call
// result's I/O flag, a notification's result word).
struct ServiceFault {
    bool fail = false;
    int delayFrames = 0;
    bool ioFailure = false;
};
void SetServiceFault(eServiceCall call, const ServiceFault& fault);
void ClearServiceFaults();
// Tests: a remote storage in place of the local one (null restores it).
void SetServiceRemoteStorage(ServiceRemoteStorage* storage);
// Tests: a controller interface in place of the local one (null restores
// it).
void SetServiceController(ServiceController* controller);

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
