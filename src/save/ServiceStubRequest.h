#pragma once
// Requests this system has no use for (kinds 1, 2 and 3): pools of empty
// records whose start always fails, so no handle of these kinds is ever
// held. Each start still takes a free record and a handle.

#include "save/ServiceTypes.h"

class ServiceStubRequest {
public:
    int Init() { return 1; }
    int Start() { return 0; }
    ServiceHandle Handle() const { return 0; }
    std::int32_t Status() const { return kServiceFailure; }
    int Cancel() { return 0; }
    int Release() { return 0; }
    void Step() {}
    void Shutdown() {}
};

using ServiceContainerCallback = std::int32_t (*)(void* argument);

// The container enumeration: the found containers would go to found.
ServiceHandle ServiceStartKind1(std::uint32_t a, std::uint32_t b, ServiceContainerDesc* found, std::uint32_t count,
                                std::uint32_t flags);
ServiceHandle ServiceContainerForRead(int user, const ServiceContainerDesc* desc, std::uint32_t flags);
ServiceHandle ServiceContainerForWrite(int user, const ServiceContainerDesc* desc, std::uint32_t flags);
ServiceHandle ServiceContainerOther(int user, const ServiceContainerDesc* desc, std::uint32_t flags);
ServiceHandle ServiceStartContainerCallback(ServiceContainerCallback callback, void* argument,
                                            ServiceHandle container, std::uint32_t flags);
