#pragma once
// The service request layer: asynchronous requests in fixed pools, one
// pool per kind, each started by a function that answers a ServiceHandle
// (0 when it cannot start), stepped once a frame by ServiceUpdate on the
// main thread, polled by handle and released by the caller. The storage
// requests (kinds 4 and 6) are ServiceFileRequest.h and
// ServiceFileSetRequest.h; the user queries ServiceUser.h.

#include "save/ServiceTypes.h"

#include <cstddef>

// Clears the storage total and makes every pool free and idle (each
// counter at kind << 24; the save I/O thread started). 1, or 0 at the
// first pool that cannot start.
int ServiceStartup();
// Steps every running request, kinds 1 to 6 in that order.
void ServiceUpdate();
// Shut-down steps, kinds 6 to 1 (the save I/O thread finishes its jobs
// and ends).
void ServiceShutdown();

void ServiceResetStorageTotal();
// count * (bytes + (units & 0xFFFFFF) * 256), added to the total and
// returned.
std::uint32_t ServiceDeclareStorage(std::uint32_t bytes, std::uint32_t units, std::uint32_t count);
std::uint32_t ServiceComputeStorage(std::uint32_t bytes, std::uint32_t units, std::uint32_t count);
std::uint32_t ServiceStorageTotal();

// The save folder, ending in "/" (at most kServicePathSize - 1
// characters); empty: saving is off.
constexpr std::size_t kServicePathSize = 260;
void ServiceSetSavePath(const char* path);
int ServiceHasSavePath();
const char* ServiceSavePath();

// 1 while any record of kinds 4, 3, 2, 1, 6, 5 is held.
int ServiceAnyActive();
void ServiceClearContainerDesc(ServiceContainerDesc* desc);
void ServiceClearFileDesc(ServiceFileDesc* desc);

// Generic queries (the kind from the top byte; others answer 7). Cancel:
// kinds 1, 3, 4, 5 and 6 answer 1 at once with no effect; kind 2 looks the
// handle up. The ranking handles of kinds 3 and 4 are not known here.
int ServiceCancel(ServiceHandle handle);
std::int32_t ServiceGetStatus(std::uint32_t* out, ServiceHandle handle);
int ServiceRelease(ServiceHandle handle);
