/*
 * Passes file reads and writes to the running client's remote storage and keeps a completion state
 * that the synchronous calls and the two notification listeners both set. The interface is looked
 * up anew at each use, so with no client a write returns false and a read returns 0.
 */
#include "save/cRemoteStorage.h"

#include "platform/service/ServiceClient.h"

namespace {

// Static: it listens from before the entry function to after it.
cRemoteStorage gRemoteStorage;

} // namespace

cRemoteStorage::cRemoteStorage()
    : writeDone_(this, &cRemoteStorage::OnWriteDone), readDone_(this, &cRemoteStorage::OnReadDone)
{
}

void cRemoteStorage::Reset()
{
    pendingCall_ = 0;
    readComplete_ = false;
    state_ = kIdle;
}

Platform::ServiceRemoteStorage* cRemoteStorage::Interface() const
{
    return Platform::ServiceHasPipe() ? Platform::GetServiceContext().remoteStorage : nullptr;
}

bool cRemoteStorage::Write(const char* name, const void* data, std::int32_t size)
{
    Platform::ServiceRemoteStorage* storage = Interface();
    // kDone says only that the call is over; the return value alone tells whether the data was
    // written.
    state_ = kDone;
    return storage != nullptr && storage->FileWrite(name, data, size);
}

std::int32_t cRemoteStorage::Read(const char* name, void* buffer, std::int32_t size)
{
    Platform::ServiceRemoteStorage* storage = Interface();
    state_ = kDone;
    readComplete_ = true;
    return storage != nullptr ? storage->FileRead(name, buffer, size) : 0;
}

void cRemoteStorage::OnWriteDone(Platform::ServiceFileWriteDone*)
{
    state_ = Interface() != nullptr ? kDone : kFailed;
}

void cRemoteStorage::OnReadDone(Platform::ServiceFileReadDone*)
{
    const bool bound = Interface() != nullptr;
    // Without a client the state turns kFailed and readComplete_ keeps its earlier value.
    state_ = bound ? kDone : kFailed;
    if (bound)
        readComplete_ = true;
}

cRemoteStorage& GetRemoteStorage()
{
    return gRemoteStorage;
}
