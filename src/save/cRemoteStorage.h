#pragma once
// The storage requests' view of the platform client's remote storage: the
// interface of the running client (null when none runs), the completion
// state its synchronous calls set, and the listeners of its asynchronous
// write and read notifications, registered for the whole run.

#include "platform/service/ServiceCallback.h"
#include "platform/service/ServiceInterfaces.h"
#include "platform/service/ServiceRecords.h"

#include <cstdint>

class cRemoteStorage {
public:
    enum eState : int { kIdle = 0, kPending = 1, kDone = 2, kFailed = -1 };

    cRemoteStorage();

    // Call id and flag cleared, state idle.
    void Reset();
    // Checked at every use: the running client's interface, or null.
    Platform::ServiceRemoteStorage* Interface() const;
    // Synchronous calls: the state is done before the client is asked.
    bool Write(const char* name, const void* data, std::int32_t size);
    std::int32_t Read(const char* name, void* buffer, std::int32_t size);

    int State() const { return state_; }
    bool ReadComplete() const { return readComplete_; }
    // The asynchronous call waited for (none is made by the file requests).
    std::uint64_t PendingCall() const { return pendingCall_; }

private:
    void OnWriteDone(Platform::ServiceFileWriteDone* record);
    void OnReadDone(Platform::ServiceFileReadDone* record);

    int state_ = kIdle;
    bool readComplete_ = false;
    std::uint64_t pendingCall_ = 0;
    Platform::ServiceNotification<cRemoteStorage, Platform::ServiceFileWriteDone> writeDone_;
    Platform::ServiceNotification<cRemoteStorage, Platform::ServiceFileReadDone> readDone_;
};

cRemoteStorage& GetRemoteStorage();
