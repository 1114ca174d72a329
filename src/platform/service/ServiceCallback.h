#pragma once
// Listeners for what the platform client reports: standing notifications,
// which every listener registered for the id receives, and call results,
// which answer one asynchronous call by its 64-bit call id. Both arrive on
// the main thread inside ServiceRunCallbacks (ServiceClient.h); everything
// here is main-thread only.

#include <cstddef>
#include <cstdint>

namespace Platform {

class ServiceListener {
public:
    static constexpr std::uint8_t kRegistered = 0x1;

    // A call result: reaches the handler only for the pending call id.
    virtual void Run(void* record, bool ioFailure, std::uint64_t call) = 0;
    // A notification.
    virtual void Run(void* record) = 0;
    virtual std::size_t RecordSize() const = 0;

    std::uint8_t flags = 0; // written by the client
    int id = 0;

protected:
    ~ServiceListener() = default;
};

// Registration by the client: flags bit 0 and the id are set on register
// and cleared on unregister. A call result is delivered once and then
// unregistered by the client.
void ServiceRegisterCallback(ServiceListener* listener, int id);
void ServiceUnregisterCallback(ServiceListener* listener);
void ServiceRegisterCallResult(ServiceListener* listener, std::uint64_t call);
void ServiceUnregisterCallResult(ServiceListener* listener, std::uint64_t call);

// Queues a notification for every listener of the id, or the answer to a
// call, for the RunCallbacks delayFrames calls from now (0: the next one).
void ServiceQueueNotification(int id, const void* record, std::size_t size, int delayFrames);
void ServiceQueueCallResult(int id, std::uint64_t call, const void* record, std::size_t size, bool ioFailure,
                            int delayFrames);
// A fresh call id, never 0.
std::uint64_t ServiceNewCallId();
// Delivers what is due; the client's per-frame step.
void ServiceDeliverCallbacks();
// Drops everything queued (registrations stay).
void ServiceDropQueuedCallbacks();

// Listens to notification Record::kId for the owner's whole life.
template <class Owner, class Record>
class ServiceNotification final : public ServiceListener {
public:
    using Handler = void (Owner::*)(Record* record);

    ServiceNotification(Owner* owner, Handler handler) : owner_(owner), handler_(handler)
    {
        ServiceRegisterCallback(this, Record::kId);
    }
    ~ServiceNotification()
    {
        if (flags & kRegistered)
            ServiceUnregisterCallback(this);
    }
    ServiceNotification(const ServiceNotification&) = delete;
    ServiceNotification& operator=(const ServiceNotification&) = delete;

    void Run(void* record, bool, std::uint64_t) override { Run(record); }
    void Run(void* record) override { (owner_->*handler_)(static_cast<Record*>(record)); }
    std::size_t RecordSize() const override { return sizeof(Record); }

private:
    Owner* owner_;
    Handler handler_;
};

// The answer to one call at a time: binding a new call forgets the old one.
template <class Owner, class Record>
class ServiceCallResult final : public ServiceListener {
public:
    using Handler = void (Owner::*)(Record* record, bool ioFailure);

    ServiceCallResult() { id = Record::kId; }
    ~ServiceCallResult() { Cancel(); }
    ServiceCallResult(const ServiceCallResult&) = delete;
    ServiceCallResult& operator=(const ServiceCallResult&) = delete;

    // Call id 0 (a call the client refused) leaves the listener unbound.
    void Bind(std::uint64_t call, Owner* owner, Handler handler)
    {
        Cancel();
        pending_ = call;
        owner_ = owner;
        handler_ = handler;
        if (call != 0)
            ServiceRegisterCallResult(this, call);
    }
    void Cancel()
    {
        if (pending_ != 0)
            ServiceUnregisterCallResult(this, pending_);
        pending_ = 0;
    }
    bool IsPending() const { return pending_ != 0; }
    std::uint64_t PendingCall() const { return pending_; }

    void Run(void* record, bool ioFailure, std::uint64_t call) override
    {
        if (call != pending_)
            return;
        pending_ = 0;
        (owner_->*handler_)(static_cast<Record*>(record), ioFailure);
    }
    void Run(void* record) override
    {
        pending_ = 0;
        (owner_->*handler_)(static_cast<Record*>(record), false);
    }
    std::size_t RecordSize() const override { return sizeof(Record); }

private:
    std::uint64_t pending_ = 0;
    Owner* owner_ = nullptr;
    Handler handler_ = nullptr;
};

} // namespace Platform
