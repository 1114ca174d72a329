#pragma once
// The platform client's interfaces as the game calls them, and the context
// that hands them out. The local client (ServiceClient.cpp) answers them
// from the local store: a user logged on while the store is open, a remote
// storage that holds no files.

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

protected:
    ~ServiceRemoteStorage() = default;
};

// Every pointer is null while the client does not run.
struct ServiceContext {
    ServiceUser* user = nullptr;
    ServiceFriends* friends = nullptr;
    ServiceUtils* utils = nullptr;
    ServiceUserStats* userStats = nullptr;
    ServiceRemoteStorage* remoteStorage = nullptr;
};

} // namespace Platform
