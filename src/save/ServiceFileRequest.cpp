/*
 * Carries out single-file reads, writes and deletes as state machines over four fixed records. A
 * start call only fills a record; the first step tries the remote storage or hands a job to the
 * save I/O thread, and Poll waits for either. Complete then delivers the data and runs the
 * caller's check, and Finish writes the result into the descriptor. Failures pass through Fail,
 * which may detour through a message dialog first. The descriptor is held by pointer throughout,
 * so it must outlive the request.
 */
#include "save/ServiceFileRequest.h"

#include "hw/memory/HwHeap.h"
#include "hw/os/MessageDialog.h"
#include "save/ServiceLayer.h"
#include "save/ServicePool.h"
#include "save/cRemoteStorage.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

constexpr int kRecords = 4;
constexpr std::size_t kReadAlignment = 32;

// The values index kHandlers, so a new state needs its entry at the same position there.
enum eState : std::uint32_t {
    kIdle = 0,
    kReadRemoteFirst = 1,
    kWriteRemoteFirst = 2,
    kPoll = 3,
    kDelete = 4,
    kReadLocal = 5,
    kWriteLocal = 6,
    kPostDialog = 7,
    kWaitDialog = 8,
    kStates,
};

// Static storage matters: the I/O thread is given a pointer to the job inside a record, so records
// must not move.
ServiceFileRequest gRequests[kRecords];

// A name that fits its field and stays inside the save folder.
const char* FileName(const ServiceFileRequest& r)
{
    const char* name = r.desc->name;
    const std::size_t length = strnlen(name, ServiceFileDesc::kNameSize);
    // A length equal to kNameSize means the field has no terminator, so it is refused before
    // strchr and strcmp could run past its end.
    if (length == 0 || length == ServiceFileDesc::kNameSize || std::strchr(name, '/') != nullptr ||
        std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
        return nullptr;
    return name;
}

// Saturates instead of wrapping: 0x100000000 becomes 0xFFFFFFFF, where a plain cast would give 0.
std::uint32_t Clamp32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// Clearing the pointer matters because Complete frees the buffer and a rejected check then reaches
// Fail, which frees again.
void FreeReadBuffer(ServiceFileRequest& r)
{
    Hw::Free(r.readBuffer);
    r.readBuffer = nullptr;
    r.readLength = 0;
}

// Null means that the failure is reported without a dialog. The result is looked at first and the
// operation only decides for the remaining ones, so a check callback answering "corrupt" after a
// write shows the corrupt message.
const ServiceMessage* MessageFor(const ServiceFileRequest& r, std::int32_t result)
{
    if (result == kServiceNotFound)
        return (r.flags & ServiceFileRequest::kQuietNotFound) ? nullptr : &StorageMessageRead;
    if (result == kServiceCorrupt || result == kServiceOtherUser)
        return (r.flags & ServiceFileRequest::kQuietCorrupt) ? nullptr : &StorageMessageCorrupt;
    switch (r.operation) {
    case ServiceFileRequest::kWrite:
        return &StorageMessageWrite;
    case ServiceFileRequest::kDelete:
        return &StorageMessageErase;
    default:
        return &StorageMessageRead;
    }
}

// The result of a save-folder job's error.
std::int32_t ResultOf(const ServiceFileRequest& r, int error)
{
    if (error == EUCLEAN || error == EBADMSG)
        return kServiceCorrupt;
    // Only a read treats a missing path as "not found"; a write that meets ENOENT is a plain
    // failure.
    if (r.operation == ServiceFileRequest::kRead && (error == ENOENT || error == ENOTDIR))
        return kServiceNotFound;
    return kServiceFailure;
}

// The descriptor's result, 0 since Start, is written only here, so a caller may watch it for the
// end of the request. A result set by Fail survives because the failed bit is checked first.
int Finish(ServiceFileRequest& r)
{
    if ((r.status & kServiceFailedBit) == 0)
        r.result = kServiceSuccess;
    r.desc->result = r.result;
    r.state = kIdle;
    return 1;
}

int Fail(ServiceFileRequest& r, std::int32_t result)
{
    r.result = result;
    r.status |= kServiceFailedBit;
    r.message = MessageFor(r, result);
    FreeReadBuffer(r);
    // With a message the request stays active, and its descriptor's result stays 0, until the
    // dialog is closed and WaitDialog calls Finish.
    if (r.message != nullptr) {
        r.state = kPostDialog;
        return 1;
    }
    return Finish(r);
}

// Saving is off without a save folder: nothing is there to read or delete,
// nothing can be written.
int StartLocal(ServiceFileRequest& r, int operation)
{
    // Poll chooses between the job and the remote storage by this field.
    r.local = 1;
    const char* name = FileName(r);
    if (name == nullptr)
        return Fail(r, kServiceFailure);
    if (!ServiceHasSavePath()) {
        if (operation == cSaveIoJob::kDelete)
            return Finish(r);
        return Fail(r, operation == cSaveIoJob::kRead ? kServiceNotFound : kServiceFailure);
    }
    cSaveIoJob& job = r.job;
    job.Clear();
    // No separator is inserted, so the save path has to end with one. snprintf returns the length
    // it needed, so a value of at least the buffer size means a cut path, which would name a
    // different file.
    const int n = std::snprintf(job.path, sizeof job.path, "%s%s", ServiceSavePath(), name);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof job.path)
        return Fail(r, kServiceFailure);
    job.operation = operation;
    job.data = r.desc->data;
    // A read without a caller buffer gets size 0 here; its data can then only arrive in a buffer
    // of the job's own.
    job.size = operation == cSaveIoJob::kWrite ? r.desc->size : (r.desc->data != nullptr ? r.capacity : 0);
    // A read goes straight into the caller's buffer (the caller leaves it
    // alone until the request reports).
    if (operation == cSaveIoJob::kRead)
        job.target = r.desc->data;
    if (!SaveIoThread::Queue(&job))
        return Fail(r, kServiceFailure);
    // Set only once the thread has accepted the job, since DropJob relies on it to tell whether
    // the job's buffer needs attention.
    r.jobQueued = true;
    r.state = kPoll;
    return 1;
}

// Falls back to the save folder only when the remote storage is unavailable, the name is unusable
// (StartLocal then fails it) or the file isn't there. Once the remote storage has the file there
// is no fallback: an empty file or a failed read reports "not found", which kQuietNotFound
// silences.
int ReadRemoteFirst(ServiceFileRequest& r)
{
    cRemoteStorage& remote = GetRemoteStorage();
    Platform::ServiceRemoteStorage* storage = remote.Interface();
    const char* name = FileName(r);
    if (storage == nullptr || name == nullptr || !storage->FileExists(name))
        return StartLocal(r, cSaveIoJob::kRead);
    r.local = 0;
    const std::int32_t size = storage->FileSize(name);
    if (size <= 0)
        return Fail(r, kServiceNotFound);
    // The whole file is read into a buffer of its own because it may be larger than the caller's;
    // Complete copies what fits.
    r.readBuffer = Hw::DefaultAlloc(static_cast<std::size_t>(size), kReadAlignment);
    if (r.readBuffer == nullptr)
        return Fail(r, kServiceFailure);
    const std::int32_t read = remote.Read(name, r.readBuffer, size);
    if (read <= 0)
        return Fail(r, kServiceNotFound);
    // Capped at the allocated size so that the later copy can't read past the buffer.
    r.readLength = static_cast<std::uint32_t>(std::min(read, size));
    r.bytes = r.readLength;
    r.state = kPoll;
    return 1;
}

int WriteRemoteFirst(ServiceFileRequest& r)
{
    cRemoteStorage& remote = GetRemoteStorage();
    const char* name = FileName(r);
    // The size test comes before the cast to a signed 32-bit length: 2147483647 bytes may go to
    // the remote storage, 2147483648 goes to the save folder. A refused remote write also ends up
    // there.
    if (remote.Interface() != nullptr && name != nullptr &&
        r.desc->size <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) &&
        remote.Write(name, r.desc->data, static_cast<std::int32_t>(r.desc->size))) {
        r.local = 0;
        r.bytes = r.desc->size;
        r.state = kPoll;
        return 1;
    }
    return StartLocal(r, cSaveIoJob::kWrite);
}

int Delete(ServiceFileRequest& r)
{
    Platform::ServiceRemoteStorage* storage = GetRemoteStorage().Interface();
    const char* name = FileName(r);
    if (storage == nullptr || name == nullptr || !storage->FilePersisted(name))
        return StartLocal(r, cSaveIoJob::kDelete);
    r.local = 0;
    // The remote delete answers at once, so this path neither polls nor runs the check callback.
    return storage->FileDelete(name) ? Finish(r) : Fail(r, kServiceFailure);
}

int ReadLocal(ServiceFileRequest& r)
{
    return StartLocal(r, cSaveIoJob::kRead);
}

int WriteLocal(ServiceFileRequest& r)
{
    return StartLocal(r, cSaveIoJob::kWrite);
}

// A completed transfer: the data into the descriptor (at most its
// capacity, the true length in its size), then the check callback.
int Complete(ServiceFileRequest& r)
{
    if (r.operation == ServiceFileRequest::kRead) {
        // With a capacity of 100 and a remote file of 250 bytes, 100 are copied and the size
        // becomes 250, which tells the caller that the data was cut. A save-folder read already in
        // place has no readBuffer and skips the copy.
        const std::uint32_t copy = std::min(r.readLength, r.capacity);
        if (copy > 0 && r.desc->data != nullptr && r.readBuffer != nullptr)
            std::memcpy(r.desc->data, r.readBuffer, copy);
        r.desc->size = r.readLength;
        FreeReadBuffer(r);
    }
    // Runs after data and size are in the descriptor, so the callback can inspect both. Any answer
    // but success becomes the request's result and can raise a dialog.
    if (r.desc->check != nullptr) {
        const std::int32_t answer = r.desc->check(r.desc);
        if (answer != kServiceSuccess)
            return Fail(r, answer);
    }
    return Finish(r);
}

int Poll(ServiceFileRequest& r)
{
    if (!r.local)
        return GetRemoteStorage().State() == cRemoteStorage::kDone ? Complete(r) : 0;
    cSaveIoJob& job = r.job;
    // The acquire load must come before any other look at the job: until done is set, its fields
    // belong to the I/O thread.
    if (job.done.load(std::memory_order_acquire) == 0)
        return 0;
    // From here the request owns the buffer, so DropJob must no longer touch it.
    r.jobQueued = false;
    r.bytes = Clamp32(job.bytes);
    // Bytes read into the descriptor's own buffer are in place already.
    r.readBuffer = job.buffer != job.target ? job.buffer : nullptr;
    r.readLength = Clamp32(job.length);
    job.buffer = nullptr;
    // Tested after the buffer was taken over, so that Fail frees it along with the rest.
    if (job.error != 0)
        return Fail(r, ResultOf(r, job.error));
    // A missing file is deleted already: no check.
    if (r.operation == ServiceFileRequest::kDelete && job.absent)
        return Finish(r);
    return Complete(r);
}

int PostDialog(ServiceFileRequest& r)
{
    // After a refused post the delay is 60: the next 59 calls count it down and return 0, the 60th
    // reaches 0 and posts again. A first post has no delay.
    if (r.postDelay > 0 && --r.postDelay > 0)
        return 0;
    r.dialog = MessageDialogPostPlain(r.user, r.message);
    if (r.dialog == 0) {
        r.postDelay = kServiceDialogRetryFrames;
        return 0;
    }
    r.state = kWaitDialog;
    return 1;
}

int WaitDialog(ServiceFileRequest& r)
{
    if (MessageDialogGetClosed(r.dialog) == 0)
        return 0;
    // The failed bit is still set, so Finish keeps the result that led to the dialog.
    MessageDialogRelease(r.dialog);
    r.dialog = 0;
    r.message = nullptr;
    return Finish(r);
}

using Handler = int (*)(ServiceFileRequest&);
constexpr Handler kHandlers[kStates] = {nullptr,    ReadRemoteFirst, WriteRemoteFirst, Poll,      Delete,
                                        ReadLocal, WriteLocal,      PostDialog,       WaitDialog};

// A read the thread finished but nobody collected gives its buffer back.
void DropJob(ServiceFileRequest& r)
{
    // A buffer equal to the target is the caller's and is never freed here. The error left behind
    // makes a later Poll fail instead of reporting a read whose data is gone.
    if (r.jobQueued && r.job.done.load(std::memory_order_acquire) != 0 && r.job.buffer != nullptr &&
        r.job.buffer != r.job.target) {
        Hw::Free(r.job.buffer);
        r.job.buffer = nullptr;
        r.job.error = ECANCELED;
    }
}

// Clears field by field, so a field added to the record must be added here too or it carries over
// into the next request. readBuffer is only forgotten, not freed; the caller must have released
// it.
void ResetRecord(ServiceFileRequest& r)
{
    r.operation = 0;
    r.handle = 0;
    r.flags = 0;
    r.state = kIdle;
    r.status = 0;
    r.result = 0;
    r.bytes = 0;
    r.user = 0;
    r.container = 0;
    r.desc = nullptr;
    r.capacity = 0;
    r.message = nullptr;
    r.dialog = 0;
    r.postDelay = 0;
    r.readBuffer = nullptr;
    r.readLength = 0;
    r.local = 0;
    r.jobQueued = false;
    r.job.Clear();
}

int Init()
{
    // The thread stops first, because the loop below clears jobs it could still be working on.
    SaveIoThread::Stop();
    for (ServiceFileRequest& r : gRequests) {
        DropJob(r);
        Hw::Free(r.readBuffer);
        ResetRecord(r);
    }
    GetRemoteStorage().Reset();
    return SaveIoThread::Start();
}

void Step()
{
    for (ServiceFileRequest& r : gRequests)
        ServiceStepRecord(r, kHandlers, kStates);
}

// Every queued job is finished before the thread ends.
void Shutdown()
{
    SaveIoThread::Stop();
    for (ServiceFileRequest& r : gRequests)
        DropJob(r);
}

int InUse()
{
    return ServiceAnyInUse(gRequests);
}

std::int32_t Status(std::uint32_t* out, ServiceHandle handle)
{
    return ServiceRecordStatus(gRequests, out, handle);
}

int Release(ServiceHandle handle)
{
    return ServiceRecordRelease(gRequests, handle);
}

constexpr cServicePool kPool{Init, Step, Shutdown, InUse, Status, Release};

// Does no file work itself. For a read the descriptor's size must hold the buffer's capacity on
// entry, as Complete replaces it with the file's length.
ServiceHandle Start(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags, std::uint32_t operation,
                    std::uint32_t state)
{
    ServiceFileRequest* r = desc != nullptr ? ServiceFindFree(gRequests) : nullptr;
    if (r == nullptr)
        return 0;
    ResetRecord(*r);
    r->handle = ServiceNextHandle(kServiceKindFile);
    r->desc = desc;
    r->container = container;
    r->flags = flags;
    r->capacity = desc->size;
    desc->result = 0;
    r->operation = operation;
    r->state = state;
    return r->handle;
}

} // namespace

const cServicePool& ServiceFilePool()
{
    return kPool;
}

ServiceHandle ServiceStartFileRead(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags)
{
    return Start(desc, container, flags, ServiceFileRequest::kRead, kReadRemoteFirst);
}

ServiceHandle ServiceStartFileWrite(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags)
{
    return Start(desc, container, flags, ServiceFileRequest::kWrite, kWriteRemoteFirst);
}

ServiceHandle ServiceStartFileDelete(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags)
{
    return Start(desc, container, flags, ServiceFileRequest::kDelete, kDelete);
}

// Starting in kReadLocal bypasses the remote storage entirely, even when it holds the file.
ServiceHandle ServiceStartLocalFileRead(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags)
{
    return Start(desc, container, flags, ServiceFileRequest::kRead, kReadLocal);
}

ServiceHandle ServiceStartLocalFileWrite(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags)
{
    return Start(desc, container, flags, ServiceFileRequest::kWrite, kWriteLocal);
}
