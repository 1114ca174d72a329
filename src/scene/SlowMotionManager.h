#pragma once
// Whether slow motion runs, as game objects ask it. Stand-in until the
// slow-motion control exists: two words, running while either is set,
// whatever was last stored (tests set them).

#include <cstdint>

namespace SlowMotionManager {

bool IsRunning();
void SetWords(std::uint32_t a, std::uint32_t b);

} // namespace SlowMotionManager
