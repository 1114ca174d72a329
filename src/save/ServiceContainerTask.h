#pragma once
// A container request followed by a callback request (kind 5). The
// container start of this system always fails, so a task finishes in its
// first step with result 2.

#include "save/ServiceStubRequest.h"
#include "save/ServiceTypes.h"

struct ServiceContainerTask {
    ServiceHandle handle = 0;
    std::uint32_t status = 0;
    std::uint32_t state = 0;
    int user = 0;
    std::int32_t result = 0;
    ServiceHandle container = 0;
    ServiceHandle callbackRequest = 0;
    ServiceContainerCallback callback = nullptr;
    void* argument = nullptr;
    std::uint32_t value = 0;
    std::uint32_t flags = 0;
    ServiceContainerDesc desc = {};

    std::uint32_t Value() const { return value; }
    void Free() { handle = 0; }
};

ServiceHandle ServiceStartContainerTask(int user, ServiceContainerCallback callback, void* argument,
                                        const ServiceContainerDesc* desc, std::uint32_t flags);
