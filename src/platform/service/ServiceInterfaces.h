#pragma once
// The platform client's interfaces as the game calls them, and the context
// that hands them out. The local client (ServiceClient.cpp) answers them
// from the local store: a user logged on while the store is open, its
// leaderboards, a remote storage that holds no save files (it keeps the
// files the leaderboards share), a controller interface with no
// controllers connected.

#include "platform/service/ServiceRecords.h"

#include <cstdint>

namespace Platform {

class ServiceUser {
public:
    virtual bool LoggedOn() = 0;
    virtual std::uint64_t UserId() = 0;

protected:
    ~ServiceUser() = default;
};

class ServiceFriends {
public:
    // The user's name ("" for a user the client does not know).
    virtual const char* PersonaName(std::uint64_t user) = 0;
    virtual void OpenOverlayToUser(const char* dialog, std::uint64_t user) = 0;

protected:
    ~ServiceFriends() = default;
};

class ServiceUtils {
public:
    // 0 means none.
    virtual std::uint32_t AppId() = 0;

protected:
    ~ServiceUtils() = default;
};

class ServiceUserStats {
public:
    // Answered by the statistics-received notification.
    virtual bool RequestCurrentStats() = 0;
    // False for an achievement the client does not know.
    virtual bool GetAchievement(const char* name, bool* achieved) = 0;
    virtual bool SetAchievement(const char* name) = 0;
    // Answered by the statistics-stored notification.
    virtual bool StoreStats() = 0;
    // Null past the last achievement.
    virtual const char* AchievementName(std::uint32_t position) = 0;

    // Leaderboards. Each asynchronous call answers a call id (0 when
    // refused) and later its call result (ServiceRecords.h).
    enum eEntries : int { kGlobal = 0, kAroundUser = 1, kFriends = 2 };
    enum eUploadMethod : int { kKeepBest = 1, kForceUpdate = 2 };
    // Answered by ServiceLeaderboardFound.
    virtual std::uint64_t FindLeaderboard(const char* name) = 0;
    // Global: ranks start..end (1-based); around the user: ranks from the
    // user's plus start to plus end; friends: the range is not used.
    // Answered by ServiceLeaderboardEntriesDownloaded.
    virtual std::uint64_t DownloadLeaderboardEntries(std::uint64_t board, int request, int start, int end) = 0;
    // Entry `index` of a download, and at most `capacity` of its detail
    // words; false for an unknown download or index.
    virtual bool GetDownloadedLeaderboardEntry(std::uint64_t entries, int index, ServiceLeaderboardEntry* entry,
                                               std::int32_t* details, int capacity) = 0;
    // The user's entry; answered by ServiceLeaderboardScoreUploaded.
    virtual std::uint64_t UploadLeaderboardScore(std::uint64_t board, int method, std::int32_t score,
                                                 const std::int32_t* details, int count) = 0;
    // A shared file attached to the user's entry; answered by
    // ServiceLeaderboardFileAttached.
    virtual std::uint64_t AttachLeaderboardFile(std::uint64_t board, std::uint64_t file) = 0;

protected:
    ~ServiceUserStats() = default;
};

class ServiceRemoteStorage {
public:
    virtual bool FileWrite(const char* name, const void* data, std::int32_t size) = 0;
    // Bytes read, 0 on failure.
    virtual std::int32_t FileRead(const char* name, void* buffer, std::int32_t size) = 0;
    virtual bool FileDelete(const char* name) = 0;
    virtual bool FileExists(const char* name) = 0;
    virtual bool FilePersisted(const char* name) = 0;
    virtual std::int32_t FileSize(const char* name) = 0;

    // Answered by ServiceFileWriteDone as the call result.
    virtual std::uint64_t FileWriteAsync(const char* name, const void* data, std::uint32_t size) = 0;
    // Answered by ServiceFileShared.
    virtual std::uint64_t FileShare(const char* name) = 0;
    // A shared file by its handle; answered by ServiceSharedFileDownloaded.
    virtual std::uint64_t SharedFileDownload(std::uint64_t file, std::uint32_t priority) = 0;
    // Bytes read from a downloaded shared file, 0 on failure.
    virtual std::int32_t SharedFileRead(std::uint64_t file, void* buffer, std::int32_t size, std::uint32_t offset,
                                        int action) = 0;

protected:
    ~ServiceRemoteStorage() = default;
};

// A digital action of a controller: pressed, and whether the action is
// bound in the active action set.
struct ServiceDigitalAction {
    bool state = false;
    bool active = false;
};

// An analog action: x and y about -1..1.
struct ServiceAnalogAction {
    float x = 0.0f;
    float y = 0.0f;
    bool active = false;
};

// The platform's game controllers, read through named action sets and
// actions. Handles are non-zero; 0 means none.
class ServiceController {
public:
    // The handles of the connected controllers, at most room of them; their
    // count.
    virtual int GetConnectedControllers(std::uint64_t* handles, int room) = 0;
    virtual std::uint64_t GetActionSetHandle(const char* name) = 0;
    virtual std::uint64_t GetDigitalActionHandle(const char* name) = 0;
    virtual std::uint64_t GetAnalogActionHandle(const char* name) = 0;
    virtual void ActivateActionSet(std::uint64_t controller, std::uint64_t set) = 0;
    virtual ServiceDigitalAction GetDigitalActionData(std::uint64_t controller, std::uint64_t action) = 0;
    virtual ServiceAnalogAction GetAnalogActionData(std::uint64_t controller, std::uint64_t action) = 0;
    // Opens the platform's binding panel for the controller; false when it
    // cannot.
    virtual bool ShowBindingPanel(std::uint64_t controller) = 0;

protected:
    ~ServiceController() = default;
};

// Every pointer is null while the client does not run.
struct ServiceContext {
    ServiceUser* user = nullptr;
    ServiceFriends* friends = nullptr;
    ServiceUtils* utils = nullptr;
    ServiceUserStats* userStats = nullptr;
    ServiceRemoteStorage* remoteStorage = nullptr;
    ServiceController* controller = nullptr;
};

} // namespace Platform
