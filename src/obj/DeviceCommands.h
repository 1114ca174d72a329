#pragma once
// The commands an enemy that works a stage device (em0070's action 51)
// queues for the device it is linked to: the device's action (1, 3, 4 or
// 5) and its break step. The device takes them as its Update starts
// (ObjCommandQueue).

#include <cstdint>

namespace DeviceCommands {

constexpr std::int32_t kAction = 0x70760, kBreak = 0x70761;

} // namespace DeviceCommands
