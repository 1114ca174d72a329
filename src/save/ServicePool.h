#pragma once
// What the service layer knows of each request pool: its life cycle, its
// step and the generic queries, and the lookups the pools share. Every
// record has a handle (0 = free), a state (0 = idle or finished) and a
// result.

#include "save/ServiceTypes.h"

#include <cstddef>

struct cServicePool {
    int (*init)();
    void (*step)();
    void (*shutdown)();
    int (*inUse)();
    // 7 for an unknown handle, 0 while running, else the result; out gets
    // the value word either way.
    std::int32_t (*status)(std::uint32_t* out, ServiceHandle handle);
    // 7 unknown, 2 while running, 1 freed.
    int (*release)(ServiceHandle handle);
};

const cServicePool& ServiceStubPool(std::uint32_t kind);
const cServicePool& ServiceFilePool();
const cServicePool& ServiceContainerTaskPool();
const cServicePool& ServiceFileSetPool();

// The next handle of the kind: its counter pre-incremented, back to kind
// << 24 after kind << 24 | 0xFFFFFF.
ServiceHandle ServiceNextHandle(std::uint32_t kind);

template <class Record, std::size_t N>
Record* ServiceFindRecord(Record (&records)[N], ServiceHandle handle)
{
    if (handle == 0)
        return nullptr;
    for (Record& r : records)
        if (r.handle == handle)
            return &r;
    return nullptr;
}

template <class Record, std::size_t N>
Record* ServiceFindFree(Record (&records)[N])
{
    for (Record& r : records)
        if (r.handle == 0)
            return &r;
    return nullptr;
}

template <class Record, std::size_t N>
int ServiceAnyInUse(Record (&records)[N])
{
    for (const Record& r : records)
        if (r.handle != 0)
            return 1;
    return 0;
}

template <class Record, std::size_t N>
std::int32_t ServiceRecordStatus(Record (&records)[N], std::uint32_t* out, ServiceHandle handle)
{
    const Record* r = ServiceFindRecord(records, handle);
    if (r == nullptr)
        return kServiceUnknownHandle;
    if (out != nullptr)
        *out = r->Value();
    return r->state != 0 ? kServiceRunning : r->result;
}

template <class Record, std::size_t N>
int ServiceRecordRelease(Record (&records)[N], ServiceHandle handle)
{
    Record* r = ServiceFindRecord(records, handle);
    if (r == nullptr)
        return kServiceUnknownHandle;
    if (r->state != 0)
        return kServiceFailure;
    r->Free();
    return kServiceSuccess;
}

// Runs the state's handler again while it reports progress.
template <class Record, class Handler>
void ServiceStepRecord(Record& r, const Handler* handlers, std::size_t count)
{
    while (r.state != 0 && r.state < count && handlers[r.state] != nullptr && handlers[r.state](r)) {
    }
}
