#pragma once
// The command a crushing stage piece (the press gm0162) queues for an em0070
// caught by one of its faces: its next choice is the scripted death. The
// enemy takes it as its Update starts (ObjCommandQueue).

#include <cstdint>

namespace CrushCommands {

constexpr std::int32_t kCrushed = 0x70748;

} // namespace CrushCommands
