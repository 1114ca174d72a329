#pragma once
// The request slot pool: one platform request record and its handles
// 0x4000000 to 0x4FFFFFF.

#include <cstdint>

class cPlatformRequest;

constexpr std::uint32_t kPoolHandleFirst = 0x4000000;
constexpr std::uint32_t kPoolHandleLast = 0x4FFFFFF;

int ServiceRequestPoolStartup();
void ServiceRequestPoolStep();
void ServiceRequestPoolShutdown();
cPlatformRequest* ServiceRequestPoolFind(std::uint32_t handle);
cPlatformRequest* ServiceRequestPoolFindFree();
std::uint32_t ServiceRequestPoolNextHandle();
std::uint32_t ServiceRequestPoolStart(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
// 3 when no record has the handle; else 0 while it runs, then its result.
std::int32_t ServiceRequestPoolGetResult(std::uint32_t handle);
// 3 when no record has the handle; 1 when the record was freed; 0 while the
// request still runs (the handle stays valid and can be released later).
int ServiceRequestPoolRelease(std::uint32_t handle);
