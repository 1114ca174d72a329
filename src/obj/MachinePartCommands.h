#pragma once
// The commands a machine queues for the breakable part it hangs on its
// bone (ObjCommandQueue, command kMachinePart): the value is the step. The
// part takes them as its Update starts.

#include <cstdint>

constexpr std::int32_t kMachinePart = 0x7eb9;

namespace MachinePartCommands {
// Collision levels 0-3, then the other steps.
enum : std::int32_t {
    kLevel0 = 0,
    kLevel3 = 3,
    kHideCover = 4,
    // Every part of it put straight to its last stage (cBreakObj::
    // SetBreakStage(-1, -1)): broken at once, without the break's effects,
    // sounds or drops.
    kLastStageAll = 5,
    kDeactivate = 6,
};
} // namespace MachinePartCommands
