/*
 * Works through a table of file descriptors one at a time, using a single file request for each. A
 * set cycles through start, poll, cancel and release until its index reaches the count, adding up
 * the bytes transferred on the way. Failures of the set itself leave by the same cancel and
 * release steps when a file request is open. The table is used in place, so it must stay valid
 * until the set has finished.
 */
#include "save/ServiceFileSetRequest.h"

#include "save/ServiceFileRequest.h"
#include "save/ServiceLayer.h"
#include "save/ServicePool.h"

namespace {

constexpr int kRecords = 4;

// The values index kHandlers; the numbers left out have null entries there.
enum eState : std::uint32_t {
    kIdle = 0,
    kStartFile = 3,
    kPollFile = 4,
    kCancelFile = 5,
    kReleaseFile = 6,
    kStartLocalRead = 9,
    kPollLocalFile = 10,
    kStartLocalWrite = 11,
    kStates,
};

ServiceFileSetRequest gSets[kRecords];

int Finish(ServiceFileSetRequest& s)
{
    if ((s.status & kServiceFailedBit) == 0)
        s.result = kServiceSuccess;
    s.state = kIdle;
    return 1;
}

int Fail(ServiceFileSetRequest& s, std::int32_t result)
{
    s.status |= kServiceFailedBit;
    s.result = result;
    // Without an open file request there is nothing to give back and the set ends now. Otherwise
    // it goes through CancelFile and ReleaseFile, where the failed bit makes it finish.
    if (s.file == 0)
        return Finish(s);
    s.state = kCancelFile;
    return 1;
}

// A file that failed ends a write or delete set; in a read set the file
// keeps its result and the later files are still read.
bool EndsTheSet(const ServiceFileSetRequest& s, std::int32_t fileResult)
{
    // Only kServiceFailure counts; a missing or corrupt file lets even a write or delete set
    // continue.
    return fileResult == kServiceFailure && s.operation != ServiceFileSetRequest::kRead;
}

using FileStart = ServiceHandle (*)(ServiceFileDesc*, ServiceHandle, std::uint32_t);

int StartWith(ServiceFileSetRequest& s, FileStart start)
{
    // Tested before the table, so a null table with a count of 0 succeeds while one with a count
    // of 1 fails.
    if (s.index >= s.count)
        return Finish(s);
    if (s.table == nullptr)
        return Fail(s, kServiceFailure);
    // The set's flags go to each file, so the quiet bits of file requests work here too. A start
    // that gets no record returns 0 and fails the whole set, a read set included; it isn't tried
    // again.
    s.file = start(&s.table[s.index], s.container, s.flags);
    if (s.file == 0)
        return Fail(s, kServiceFailure);
    // Local starts continue here as well, since polling doesn't depend on where the file lives.
    s.state = kPollFile;
    return 1;
}

int StartFile(ServiceFileSetRequest& s)
{
    switch (s.operation) {
    case ServiceFileSetRequest::kWrite:
        return StartWith(s, ServiceStartFileWrite);
    case ServiceFileSetRequest::kDelete:
        return StartWith(s, ServiceStartFileDelete);
    default:
        return StartWith(s, ServiceStartFileRead);
    }
}

int StartLocalRead(ServiceFileSetRequest& s)
{
    return StartWith(s, ServiceStartLocalFileRead);
}

int StartLocalWrite(ServiceFileSetRequest& s)
{
    return StartWith(s, ServiceStartLocalFileWrite);
}

int PollFile(ServiceFileSetRequest& s)
{
    // Starts at 0 so that a status call that leaves it alone adds nothing. Two files of 100 and 50
    // bytes bring the total to 150.
    std::uint32_t bytes = 0;
    const std::int32_t result = ServiceGetStatus(&bytes, s.file);
    if (result == kServiceRunning)
        return 0;
    if (EndsTheSet(s, result))
        return Fail(s, kServiceFailure);
    s.totalBytes += bytes;
    s.state = kCancelFile;
    return 1;
}

// Also the normal way on after a finished file, not just after a failure.
int CancelFile(ServiceFileSetRequest& s)
{
    ServiceCancel(s.file);
    s.state = kReleaseFile;
    return 1;
}

int ReleaseFile(ServiceFileSetRequest& s)
{
    // The result is read before the release, because the handle can't be relied on afterwards. A
    // file still running keeps the set waiting here.
    const std::int32_t result = ServiceGetStatus(nullptr, s.file);
    if (result == kServiceRunning)
        return 0;
    ServiceRelease(s.file);
    // Must be cleared before Fail below, which would otherwise see an open file and return to
    // CancelFile with a released handle.
    s.file = 0;
    if ((s.status & kServiceFailedBit) != 0)
        return Finish(s);
    if (EndsTheSet(s, result))
        return Fail(s, kServiceFailure);
    // With a count of 2, the first release moves the index to 1 and starts the next file; the
    // second moves it to 2 and finishes. Going to kStartFile is what limits a local-first set to
    // one local file.
    if (++s.index < s.count) {
        s.state = kStartFile;
        return 1;
    }
    return Finish(s);
}

using Handler = int (*)(ServiceFileSetRequest&);
// The position of each entry is its state's value: StartFile sits at 3, StartLocalRead at 9 and
// StartLocalWrite at 11.
constexpr Handler kHandlers[kStates] = {nullptr,     nullptr,        nullptr,    StartFile,
                                        PollFile,    CancelFile,     ReleaseFile, nullptr,
                                        nullptr,     StartLocalRead, PollFile,    StartLocalWrite};

int Init()
{
    for (ServiceFileSetRequest& s : gSets)
        s = ServiceFileSetRequest{};
    return 1;
}

void Step()
{
    for (ServiceFileSetRequest& s : gSets)
        ServiceStepRecord(s, kHandlers, kStates);
}

void Shutdown() {}

int InUse()
{
    return ServiceAnyInUse(gSets);
}

std::int32_t Status(std::uint32_t* out, ServiceHandle handle)
{
    return ServiceRecordStatus(gSets, out, handle);
}

int Release(ServiceHandle handle)
{
    return ServiceRecordRelease(gSets, handle);
}

constexpr cServicePool kPool{Init, Step, Shutdown, InUse, Status, Release};

// Copies the container descriptor but keeps only the pointer to the table, in which each file's
// request leaves its result and, for reads, its size.
ServiceHandle Start(int user, ServiceFileDesc* table, std::uint32_t count, const ServiceContainerDesc* container,
                    std::uint32_t flags, std::uint32_t operation, std::uint32_t state)
{
    ServiceFileSetRequest* s = ServiceFindFree(gSets);
    if (s == nullptr)
        return 0;
    *s = ServiceFileSetRequest{};
    s->handle = ServiceNextHandle(kServiceKindFileSet);
    s->user = user;
    s->table = table;
    s->count = count;
    s->flags = flags;
    if (container != nullptr)
        s->containerDesc = *container;
    s->operation = operation;
    s->state = state;
    return s->handle;
}

} // namespace

const cServicePool& ServiceFileSetPool()
{
    return kPool;
}

// Success of the set doesn't mean that each file was read; the caller has to look at the result in
// each descriptor.
ServiceHandle ServiceQueryFiles(int user, ServiceFileDesc* table, std::uint32_t count,
                                const ServiceContainerDesc* container, std::uint32_t flags)
{
    return Start(user, table, count, container, flags, ServiceFileSetRequest::kRead, kStartFile);
}

ServiceHandle ServiceWriteFile(int user, ServiceFileDesc* table, std::uint32_t count,
                               const ServiceContainerDesc* container, std::uint32_t flags)
{
    return Start(user, table, count, container, flags, ServiceFileSetRequest::kWrite, kStartFile);
}

ServiceHandle ServiceDeleteFiles(int user, ServiceFileDesc* table, std::uint32_t count,
                                 const ServiceContainerDesc* container, std::uint32_t flags)
{
    return Start(user, table, count, container, flags, ServiceFileSetRequest::kDelete, kStartFile);
}

// Differs from ServiceQueryFiles only in the starting state.
ServiceHandle ServiceQueryFilesLocalFirst(int user, ServiceFileDesc* table, std::uint32_t count,
                                          const ServiceContainerDesc* container, std::uint32_t flags)
{
    return Start(user, table, count, container, flags, ServiceFileSetRequest::kRead, kStartLocalRead);
}

ServiceHandle ServiceWriteFilesLocalFirst(int user, ServiceFileDesc* table, std::uint32_t count,
                                          const ServiceContainerDesc* container, std::uint32_t flags)
{
    return Start(user, table, count, container, flags, ServiceFileSetRequest::kWrite, kStartLocalWrite);
}
