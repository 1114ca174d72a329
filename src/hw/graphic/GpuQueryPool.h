#pragma once
// A fixed pool of occlusion queries lent out by index with a lifetime in
// frames; their pixel counts are collected once per frame so that callers
// read a plain number without waiting for the device.

#include "platform/gpu/GpuDevice.h"

#include <cstdint>

class GpuQueryPool {
public:
    static constexpr int kQueries = 1024;
    static constexpr std::int32_t kPermanent = -1;

    // Creates every query; false at the first failure.
    static bool DeviceReset();
    static void DeviceLost();
    // The first free entry with `life` frames (-1 = until given a finite
    // life); -1 when all are in use.
    static int Allocate(std::int32_t life);
    static bool SetLife(int index, std::int32_t life);
    static bool Begin(int index);
    static bool End(int index);
    // The last pixel count; 0 while none is known.
    static std::int32_t GetResult(int index);
    // Once per frame: ages the entries and reads the finished queries.
    static void Collect();
    static int CountUsed();
};
