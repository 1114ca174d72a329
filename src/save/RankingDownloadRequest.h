#pragma once
// One leaderboard download: find the board, download the entries of its
// type, then (when asked) each entry's attached shared file in rank order,
// stopping at the first entry without one. Rows, details and attachments
// live in the download's heap and go with it.

#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceRecords.h"
#include "save/RankingRequests.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

struct RankingDownloadRow {
    char name[kRankingNameSize]; // no terminator when full
    std::uint64_t user;
    std::int32_t rank;
    std::int32_t score;
    std::int32_t detailCount;
    std::int32_t* details;
    std::uint64_t attachment; // Platform::kServiceNoFile: none
    std::uint8_t* attachmentData;
    std::int32_t attachmentBytes;
};

class RankingDownloadRequest {
public:
    enum eType : int { kOwn, kFriends, kTop, kAroundUser };

    RankingDownloadRequest() = default;
    ~RankingDownloadRequest();
    RankingDownloadRequest(const RankingDownloadRequest&) = delete;
    RankingDownloadRequest& operator=(const RankingDownloadRequest&) = delete;

    // False when the board has no name.
    bool Init(int owner, int type, const RankingRequest& request, int maximum, Hw::cHeap* heap,
              std::uint32_t handle);
    void Step();
    std::uint32_t Handle() const { return handle_; }
    bool Running() const { return state_ != 0; }
    std::int32_t Result() const { return result_; }
    // The result block in the heap; null when it cannot be allocated.
    RankingResultBlock* BuildResult(Hw::cHeap* heap) const;

    RankingDownloadRequest* previous = nullptr;
    RankingDownloadRequest* next = nullptr;

private:
    void Fail();
    void Finish();
    void OnFound(Platform::ServiceLeaderboardFound* record, bool ioFailure);
    void OnEntries(Platform::ServiceLeaderboardEntriesDownloaded* record, bool ioFailure);
    void OnFile(Platform::ServiceSharedFileDownloaded* record, bool ioFailure);
    int Columns() const { return capacity_ > 0 ? capacity_ : kRankingDefaultColumns; }

    std::uint32_t handle_ = 0;
    int state_ = 0;
    bool failed_ = false;
    int owner_ = 0;
    std::int32_t result_ = 0;
    int type_ = 0;
    int capacity_ = 0;
    int board_ = 0;
    const char* boardName_ = nullptr;
    int rangeStart_ = 0;
    int maximum_ = 0;
    Hw::cHeap* heap_ = nullptr;
    int count_ = 0;
    RankingDownloadRow* rows_ = nullptr;
    std::uint64_t boardHandle_ = 0;
    bool withAttachments_ = false;
    int cursor_ = 0;
    char fileName_[Platform::kServiceFileNameSize] = {};
    Platform::ServiceCallResult<RankingDownloadRequest, Platform::ServiceLeaderboardFound> found_;
    Platform::ServiceCallResult<RankingDownloadRequest, Platform::ServiceLeaderboardEntriesDownloaded> entries_;
    Platform::ServiceCallResult<RankingDownloadRequest, Platform::ServiceSharedFileDownloaded> file_;
};
