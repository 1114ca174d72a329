#include "platform/service/ServiceClient.h"

#include "platform/os/Log.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/LocalLeaderboards.h"
#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceRecords.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace Platform {

namespace {

bool gStarted = false;
std::mutex gSettingLock;
std::string gLanguageSetting;
ServiceFault gFaults[static_cast<int>(eServiceCall::Count)];
ServiceRemoteStorage* gRemoteStorage = nullptr;
ServiceController* gController = nullptr;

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

// Queues the record as the answer to a new call: the call id, or 0 when the
// fault table fails the call.
template <class Record>
std::uint64_t AnswerCall(eServiceCall call, const Record& record)
{
    const ServiceFault& fault = Fault(call);
    if (fault.fail)
        return 0;
    const std::uint64_t id = ServiceNewCallId();
    ServiceQueueCallResult(Record::kId, id, &record, sizeof record, fault.ioFailure, fault.delayFrames);
    return id;
}

template <std::size_t N>
void CopyName(char (&to)[N], const char* from)
{
    std::snprintf(to, N, "%s", from != nullptr ? from : "");
}

// What a leaderboard download delivered, kept for its entry reads and the
// downloads of its attachments while it is among the last kKeptDownloads.
struct cDownloadedEntry {
    ServiceLeaderboardEntry entry;
    std::vector<std::int32_t> details;
    std::vector<std::uint8_t> attachment;
};
struct cDownload {
    std::uint64_t handle;
    std::vector<cDownloadedEntry> entries;
};
constexpr std::size_t kKeptDownloads = 16;
constexpr int kAttachmentShift = 20;
// The files written for sharing, by name, and the handles they are shared
// under (top bit set: never an attachment handle of a download).
constexpr std::uint64_t kSharedFileBit = std::uint64_t{1} << 63;
constexpr std::uint32_t kMaxSharedFile = 1 << 20;

struct cLeaderboardState {
    std::deque<cDownload> downloads;
    std::uint64_t lastDownload = 0;
    std::map<std::string, std::vector<std::uint8_t>> files;
    std::map<std::uint64_t, std::string> shared;
    std::uint64_t lastShared = 0;
};
cLeaderboardState gBoards;

LocalLeaderboards& Boards()
{
    return Store().Leaderboards();
}

const cDownload* FindDownload(std::uint64_t handle)
{
    for (const cDownload& d : gBoards.downloads)
        if (d.handle == handle)
            return &d;
    return nullptr;
}

// The bytes behind a file handle: an attachment of a kept download or a
// file this client shared; null when it knows none.
const std::vector<std::uint8_t>* SharedBytes(std::uint64_t file, std::uint64_t* owner)
{
    if (file & kSharedFileBit) {
        const auto name = gBoards.shared.find(file);
        const auto bytes = name != gBoards.shared.end() ? gBoards.files.find(name->second) : gBoards.files.end();
        *owner = Store().UserId();
        return bytes != gBoards.files.end() ? &bytes->second : nullptr;
    }
    const cDownload* d = FindDownload(file >> kAttachmentShift);
    const std::uint64_t index = (file & ((std::uint64_t{1} << kAttachmentShift) - 1)) - 1;
    if (d == nullptr || index >= d->entries.size() || d->entries[index].attachment.empty())
        return nullptr;
    *owner = d->entries[index].entry.user;
    return &d->entries[index].attachment;
}

// The entries a download request names, in rank order.
std::vector<int> RequestedRanks(int board, int request, int start, int end)
{
    const int count = static_cast<int>(Boards().Board(board).size());
    const int own = Boards().RankOf(board, Store().UserId());
    int first = 0, last = -1;
    switch (request) {
    case ServiceUserStats::kGlobal:
        first = start, last = end;
        break;
    case ServiceUserStats::kAroundUser:
        if (own != 0)
            first = own + start, last = own + end;
        break;
    case ServiceUserStats::kFriends:
        first = last = own;
        break;
    default:
        break;
    }
    std::vector<int> ranks;
    for (int r = std::max(first, 1); r <= std::min(last, count); ++r)
        ranks.push_back(r);
    return ranks;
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

    std::uint64_t FindLeaderboard(const char* name) override
    {
        if (!Store().IsOpen() || name == nullptr)
            return 0;
        const int board = LocalLeaderboards::BoardIndex(name);
        const ServiceLeaderboardFound record{static_cast<std::uint64_t>(board), board != 0 ? std::uint8_t{1} : std::uint8_t{0}};
        return AnswerCall(eServiceCall::FindLeaderboard, record);
    }
    std::uint64_t DownloadLeaderboardEntries(std::uint64_t board, int request, int start, int end) override
    {
        const int index = board <= LocalLeaderboards::kBoards ? static_cast<int>(board) : 0;
        if (!Store().IsOpen() || index == 0 || Fails(eServiceCall::DownloadEntries))
            return 0;
        cDownload d{++gBoards.lastDownload, {}};
        const std::vector<LocalLeaderboards::cEntry>& entries = Boards().Board(index);
        for (int rank : RequestedRanks(index, request, start, end)) {
            const LocalLeaderboards::cEntry& e = entries[static_cast<std::size_t>(rank - 1)];
            const std::uint64_t attachment =
                e.attachment.empty() ? kServiceNoFile : d.handle << kAttachmentShift | (d.entries.size() + 1);
            d.entries.push_back({{e.user, rank, e.score, static_cast<std::int32_t>(e.details.size()), attachment},
                                 e.details,
                                 e.attachment});
        }
        const ServiceLeaderboardEntriesDownloaded record{board, d.handle, static_cast<std::int32_t>(d.entries.size())};
        gBoards.downloads.push_back(std::move(d));
        if (gBoards.downloads.size() > kKeptDownloads)
            gBoards.downloads.pop_front();
        return AnswerCall(eServiceCall::DownloadEntries, record);
    }
    bool GetDownloadedLeaderboardEntry(std::uint64_t entries, int index, ServiceLeaderboardEntry* entry,
                                       std::int32_t* details, int capacity) override
    {
        const cDownload* d = FindDownload(entries);
        if (Fails(eServiceCall::GetDownloadedEntry) || d == nullptr || index < 0 ||
            static_cast<std::size_t>(index) >= d->entries.size() || entry == nullptr)
            return false;
        const cDownloadedEntry& e = d->entries[static_cast<std::size_t>(index)];
        *entry = e.entry;
        const std::size_t words = details != nullptr && capacity > 0 ? std::min(e.details.size(), std::size_t(capacity)) : 0;
        std::copy_n(e.details.begin(), words, details);
        return true;
    }
    std::uint64_t UploadLeaderboardScore(std::uint64_t board, int method, std::int32_t score,
                                         const std::int32_t* details, int count) override
    {
        if (!Store().IsOpen() || Fails(eServiceCall::UploadScore))
            return 0;
        const int index = board <= LocalLeaderboards::kBoards ? static_cast<int>(board) : 0;
        const LocalLeaderboards::cUpload u = Boards().Upload(index, Store().UserId(), method, score, details, count);
        if (!u.stored && !Boards().LastError().empty())
            LogPrint("[Service] leaderboard upload: %s", Boards().LastError().c_str());
        const ServiceLeaderboardScoreUploaded record{u.stored ? std::uint8_t{1} : std::uint8_t{0}, board, score,
                                                     u.changed ? std::uint8_t{1} : std::uint8_t{0}, u.rank,
                                                     u.previousRank};
        return AnswerCall(eServiceCall::UploadScore, record);
    }
    std::uint64_t AttachLeaderboardFile(std::uint64_t board, std::uint64_t file) override
    {
        if (!Store().IsOpen() || Fails(eServiceCall::AttachFile))
            return 0;
        std::uint64_t owner = 0;
        const std::vector<std::uint8_t>* bytes = (file & kSharedFileBit) ? SharedBytes(file, &owner) : nullptr;
        const int index = board <= LocalLeaderboards::kBoards ? static_cast<int>(board) : 0;
        const bool attached =
            bytes != nullptr && Boards().Attach(index, Store().UserId(), bytes->data(), bytes->size());
        const ServiceLeaderboardFileAttached record{attached ? kServiceResultOk : kServiceResultFail, board};
        return AnswerCall(eServiceCall::AttachFile, record);
    }

private:
    static std::int32_t Result(const ServiceFault& fault)
    {
        return fault.ioFailure ? kServiceResultFail : kServiceResultOk;
    }
};

// Holds no save files: every save takes the save folder. The files written
// asynchronously are kept in memory for sharing (the leaderboards'
// attachments), and are not among the files it reports.
class LocalRemoteStorage final : public ServiceRemoteStorage {
public:
    bool FileWrite(const char*, const void*, std::int32_t) override { return false; }
    std::int32_t FileRead(const char*, void*, std::int32_t) override { return 0; }
    bool FileDelete(const char*) override { return false; }
    bool FileExists(const char*) override { return false; }
    bool FilePersisted(const char*) override { return false; }
    std::int32_t FileSize(const char*) override { return 0; }

    std::uint64_t FileWriteAsync(const char* name, const void* data, std::uint32_t size) override
    {
        if (!Store().IsOpen() || name == nullptr || name[0] == '\0' || size > kMaxSharedFile ||
            (data == nullptr && size > 0) || Fails(eServiceCall::FileWriteAsync))
            return 0;
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        gBoards.files[name].assign(bytes, bytes + size);
        return AnswerCall(eServiceCall::FileWriteAsync, ServiceFileWriteDone{kServiceResultOk});
    }
    std::uint64_t FileShare(const char* name) override
    {
        if (!Store().IsOpen() || name == nullptr || Fails(eServiceCall::FileShare))
            return 0;
        ServiceFileShared record{kServiceResultFail, 0};
        if (gBoards.files.count(name) != 0) {
            const auto known = std::find_if(gBoards.shared.begin(), gBoards.shared.end(),
                                            [name](const auto& s) { return s.second == name; });
            record.file = known != gBoards.shared.end() ? known->first : kSharedFileBit | ++gBoards.lastShared;
            gBoards.shared[record.file] = name;
            record.result = kServiceResultOk;
        }
        return AnswerCall(eServiceCall::FileShare, record);
    }
    std::uint64_t SharedFileDownload(std::uint64_t file, std::uint32_t) override
    {
        if (!Store().IsOpen() || Fails(eServiceCall::SharedFileDownload))
            return 0;
        ServiceSharedFileDownloaded record{};
        record.file = file;
        record.appId = kLocalAppId;
        record.result = kServiceResultFail;
        if (const std::vector<std::uint8_t>* bytes = SharedBytes(file, &record.owner)) {
            record.result = kServiceResultOk;
            record.size = static_cast<std::int32_t>(bytes->size());
            // The name the game shares its attachments under.
            std::snprintf(record.name, sizeof record.name, "%d_%d", static_cast<std::int32_t>(record.owner),
                          static_cast<std::int32_t>(record.owner >> 32));
        }
        return AnswerCall(eServiceCall::SharedFileDownload, record);
    }
    std::int32_t SharedFileRead(std::uint64_t file, void* buffer, std::int32_t size, std::uint32_t offset,
                                int) override
    {
        std::uint64_t owner = 0;
        const std::vector<std::uint8_t>* bytes = SharedBytes(file, &owner);
        if (Fails(eServiceCall::SharedFileRead) || bytes == nullptr || buffer == nullptr || size <= 0 ||
            offset >= bytes->size())
            return 0;
        const std::size_t n = std::min(bytes->size() - offset, static_cast<std::size_t>(size));
        std::memcpy(buffer, bytes->data() + offset, n);
        return static_cast<std::int32_t>(n);
    }
};

// The local client has no controllers; its action handles are the names'
// places in a small table, so that lookups answer as the platform's do.
class LocalController final : public ServiceController {
public:
    int GetConnectedControllers(std::uint64_t*, int) override { return 0; }
    std::uint64_t GetActionSetHandle(const char* name) override { return HandleOf(name); }
    std::uint64_t GetDigitalActionHandle(const char* name) override { return HandleOf(name); }
    std::uint64_t GetAnalogActionHandle(const char* name) override { return HandleOf(name); }
    void ActivateActionSet(std::uint64_t, std::uint64_t) override {}
    ServiceDigitalAction GetDigitalActionData(std::uint64_t, std::uint64_t) override { return {}; }
    ServiceAnalogAction GetAnalogActionData(std::uint64_t, std::uint64_t) override { return {}; }
    bool ShowBindingPanel(std::uint64_t) override { return false; }

private:
    std::uint64_t HandleOf(const char* name)
    {
        if (name == nullptr || name[0] == '\0')
            return 0;
        std::lock_guard<std::mutex> hold(lock_);
        for (std::size_t i = 0; i < names_.size(); ++i)
            if (names_[i] == name)
                return i + 1;
        names_.emplace_back(name);
        return names_.size();
    }
    std::mutex lock_;
    std::vector<std::string> names_;
};

LocalUser gUser;
LocalFriends gFriends;
LocalController gLocalController;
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
    gBoards = cLeaderboardState{};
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
    return ServiceContext{&gUser,
                          &gFriends,
                          &gUtils,
                          &gUserStats,
                          gRemoteStorage != nullptr ? gRemoteStorage : &gLocalRemoteStorage,
                          gController != nullptr ? gController : &gLocalController};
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

void SetServiceController(ServiceController* controller)
{
    gController = controller;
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
