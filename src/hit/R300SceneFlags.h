#pragma once
// The scene-flags word of room 0x300's script as the collision sweeps read
// it. Stand-in until the room script exists: the script publishes its word
// while it runs and withdraws it when it ends.

#include <cstdint>

namespace R300SceneFlags {

void Publish(std::uint32_t word);
void Withdraw();
// While the script runs: bit 0x800000 set and 0x400000 clear, or bit 0x200
// set and 0x100 clear.
bool IsSpecial();

} // namespace R300SceneFlags
