#include "platform/service/ServiceCallback.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace Platform {

namespace {

struct cCallRegistration {
    ServiceListener* listener;
    std::uint64_t call;
};

struct cQueued {
    bool callResult;
    int id;
    std::uint64_t call;
    std::vector<std::uint8_t> record;
    bool ioFailure;
    int delay;
};

struct cRegistry {
    std::vector<ServiceListener*> listeners;
    std::vector<cCallRegistration> calls;
    std::deque<cQueued> queue;
    std::uint64_t lastCall = 0;
};

// Built on first use: listeners register from static constructors.
cRegistry& Registry()
{
    static cRegistry registry;
    return registry;
}

// The record as the listener reads it: never shorter than its own type.
std::vector<std::uint8_t> RecordFor(const ServiceListener* listener, const std::vector<std::uint8_t>& record)
{
    std::vector<std::uint8_t> copy(std::max(record.size(), listener->RecordSize()), 0);
    if (!record.empty())
        std::memcpy(copy.data(), record.data(), record.size());
    return copy;
}

void Deliver(cRegistry& r, const cQueued& e)
{
    if (e.callResult) {
        const auto it = std::find_if(r.calls.begin(), r.calls.end(), [&](const cCallRegistration& c) {
            return c.call == e.call && c.listener->id == e.id;
        });
        if (it == r.calls.end())
            return;
        ServiceListener* listener = it->listener;
        r.calls.erase(it);
        listener->flags &= static_cast<std::uint8_t>(~ServiceListener::kRegistered);
        std::vector<std::uint8_t> record = RecordFor(listener, e.record);
        listener->Run(record.data(), e.ioFailure, e.call);
        return;
    }
    // A handler may register or unregister listeners: walk a copy.
    const std::vector<ServiceListener*> listeners = r.listeners;
    for (ServiceListener* listener : listeners) {
        if (listener->id != e.id || std::find(r.listeners.begin(), r.listeners.end(), listener) == r.listeners.end())
            continue;
        std::vector<std::uint8_t> record = RecordFor(listener, e.record);
        listener->Run(record.data());
    }
}

void Queue(bool callResult, int id, std::uint64_t call, const void* record, std::size_t size, bool ioFailure,
           int delayFrames)
{
    cQueued e{callResult, id, call, {}, ioFailure, std::max(delayFrames, 0)};
    if (record != nullptr && size > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        e.record.assign(bytes, bytes + size);
    }
    Registry().queue.push_back(std::move(e));
}

} // namespace

void ServiceRegisterCallback(ServiceListener* listener, int id)
{
    if (listener == nullptr)
        return;
    cRegistry& r = Registry();
    listener->id = id;
    listener->flags |= ServiceListener::kRegistered;
    if (std::find(r.listeners.begin(), r.listeners.end(), listener) == r.listeners.end())
        r.listeners.push_back(listener);
}

void ServiceUnregisterCallback(ServiceListener* listener)
{
    cRegistry& r = Registry();
    r.listeners.erase(std::remove(r.listeners.begin(), r.listeners.end(), listener), r.listeners.end());
    if (listener != nullptr)
        listener->flags &= static_cast<std::uint8_t>(~ServiceListener::kRegistered);
}

void ServiceRegisterCallResult(ServiceListener* listener, std::uint64_t call)
{
    if (listener == nullptr || call == 0)
        return;
    listener->flags |= ServiceListener::kRegistered;
    Registry().calls.push_back({listener, call});
}

void ServiceUnregisterCallResult(ServiceListener* listener, std::uint64_t call)
{
    cRegistry& r = Registry();
    r.calls.erase(std::remove_if(r.calls.begin(), r.calls.end(),
                                 [&](const cCallRegistration& c) { return c.listener == listener && c.call == call; }),
                  r.calls.end());
    if (listener != nullptr)
        listener->flags &= static_cast<std::uint8_t>(~ServiceListener::kRegistered);
}

void ServiceQueueNotification(int id, const void* record, std::size_t size, int delayFrames)
{
    Queue(false, id, 0, record, size, false, delayFrames);
}

void ServiceQueueCallResult(int id, std::uint64_t call, const void* record, std::size_t size, bool ioFailure,
                            int delayFrames)
{
    Queue(true, id, call, record, size, ioFailure, delayFrames);
}

std::uint64_t ServiceNewCallId()
{
    cRegistry& r = Registry();
    if (++r.lastCall == 0)
        ++r.lastCall;
    return r.lastCall;
}

void ServiceDeliverCallbacks()
{
    cRegistry& r = Registry();
    // What handlers queue now waits for the next call.
    for (std::size_t n = r.queue.size(); n > 0; --n) {
        cQueued e = std::move(r.queue.front());
        r.queue.pop_front();
        if (e.delay > 0) {
            --e.delay;
            r.queue.push_back(std::move(e));
            continue;
        }
        Deliver(r, e);
    }
}

void ServiceDropQueuedCallbacks()
{
    Registry().queue.clear();
}

} // namespace Platform
