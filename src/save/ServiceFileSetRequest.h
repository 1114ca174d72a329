#pragma once
// File-set requests (kind 6): one file request after another over a table
// of descriptors. A missing, corrupt or rejected file keeps its result in
// its descriptor and the set goes on; in a write or delete set a failure
// (result 2) ends the set with 2, in a read set it too stays the file's own.

#include "save/ServiceTypes.h"

struct ServiceFileSetRequest {
    enum eOperation : std::uint32_t { kRead = 1, kWrite = 2, kDelete = 3 };

    ServiceHandle handle = 0;
    std::uint32_t status = 0;
    std::uint32_t state = 0;
    int user = 0;
    std::int32_t result = 0;
    ServiceHandle container = 0;
    ServiceHandle file = 0;
    ServiceFileDesc* table = nullptr;
    std::uint32_t count = 0;
    std::uint32_t index = 0;
    std::uint32_t flags = 0;
    ServiceContainerDesc containerDesc = {};
    std::uint32_t operation = 0;
    std::uint32_t totalBytes = 0;

    std::uint32_t Value() const { return totalBytes; }
    void Free() { handle = 0; }
};

// Each answers the set's handle, or 0 when no record is free. A set of no
// descriptors finishes with 1 in its first step.
ServiceHandle ServiceQueryFiles(int user, ServiceFileDesc* table, std::uint32_t count,
                                const ServiceContainerDesc* container, std::uint32_t flags);
ServiceHandle ServiceWriteFile(int user, ServiceFileDesc* table, std::uint32_t count,
                               const ServiceContainerDesc* container, std::uint32_t flags);
ServiceHandle ServiceDeleteFiles(int user, ServiceFileDesc* table, std::uint32_t count,
                                 const ServiceContainerDesc* container, std::uint32_t flags);
// The first descriptor from or to the save folder only, the others as above.
ServiceHandle ServiceQueryFilesLocalFirst(int user, ServiceFileDesc* table, std::uint32_t count,
                                          const ServiceContainerDesc* container, std::uint32_t flags);
ServiceHandle ServiceWriteFilesLocalFirst(int user, ServiceFileDesc* table, std::uint32_t count,
                                          const ServiceContainerDesc* container, std::uint32_t flags);
