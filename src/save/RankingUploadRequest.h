#pragma once
// The one score upload (the record of the request pool,
// ServiceRequestPool.h): find the board, upload the score with its detail
// pairs (force update), then, with more than four columns, write the rest
// as a file named after the user, share it and attach it to the entry. A
// failed score upload is retried once by itself; any later failure asks
// the user (RankingMessageSend) whether to send again.

#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceRecords.h"
#include "save/RankingRequests.h"
#include "save/StorageMessages.h"

#include <cstdint>

namespace Hw {
class cHeap;
}

extern const ServiceMessage RankingMessageSend;

class RankingUploadRequest {
public:
    RankingUploadRequest() = default;
    ~RankingUploadRequest();
    RankingUploadRequest(const RankingUploadRequest&) = delete;
    RankingUploadRequest& operator=(const RankingUploadRequest&) = delete;

    // Copies the score data (detail pairs and attachment from the heap);
    // false (nothing kept) for a board without a name, no columns or no
    // heap room.
    bool Start(int owner, const RankingScore& score, Hw::cHeap* heap, std::uint32_t handle);
    void Step();
    std::uint32_t Handle() const { return handle_; }
    bool Running() const { return state_ != 0; }
    std::int32_t Result() const { return result_; }
    // Back to idle (handle 0).
    void Free();
    // The pool's start-up: the record made free; 1.
    int Startup();
    // Frees an idle record (1); a running one is left as it is (0).
    int Release();

    // What the last start prepared (tests).
    int DetailWords() const { return detailWords_; }
    int AttachmentBytes() const { return attachmentBytes_; }
    const std::int32_t* Details() const { return details_; }

private:
    void Fail();
    void Finish();
    void FreeBuffers();
    void OnFound(Platform::ServiceLeaderboardFound* record, bool ioFailure);
    void OnUploaded(Platform::ServiceLeaderboardScoreUploaded* record, bool ioFailure);
    void OnWritten(Platform::ServiceFileWriteDone* record, bool ioFailure);
    void OnShared(Platform::ServiceFileShared* record, bool ioFailure);
    void OnAttached(Platform::ServiceLeaderboardFileAttached* record, bool ioFailure);

    Platform::ServiceCallResult<RankingUploadRequest, Platform::ServiceLeaderboardFound> found_;
    Platform::ServiceCallResult<RankingUploadRequest, Platform::ServiceLeaderboardScoreUploaded> uploaded_;
    Platform::ServiceCallResult<RankingUploadRequest, Platform::ServiceFileWriteDone> written_;
    Platform::ServiceCallResult<RankingUploadRequest, Platform::ServiceFileShared> shared_;
    Platform::ServiceCallResult<RankingUploadRequest, Platform::ServiceLeaderboardFileAttached> attached_;
    std::uint32_t handle_ = 0;
    int state_ = 0;
    bool failed_ = false;
    int owner_ = 0;
    std::int32_t result_ = 0;
    const ServiceMessage* message_ = nullptr;
    std::uint32_t dialog_ = 0;
    int board_ = 0;
    const char* boardName_ = nullptr;
    std::int64_t score_ = 0;
    std::int32_t* details_ = nullptr;
    int detailWords_ = 0;
    std::uint8_t* attachment_ = nullptr;
    int attachmentBytes_ = 0;
    int retries_ = 0;
    std::uint64_t boardHandle_ = 0;
    std::uint64_t sharedFile_ = 0;
    char fileName_[32] = {};
};
