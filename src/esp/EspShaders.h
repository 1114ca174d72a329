#pragma once
// The particle effect system's shaders, created by graphics start-up in two
// runs (the first 18, then the remaining 22) and released at shut-down.
// Stand-in: the effect system does not exist yet; creation answers 1.

namespace EspShaders {

constexpr int kFirstRun = 18;
constexpr int kSecondRun = 22;

int CreateFirst();
int CreateSecond();
void ReleaseAll();
// Shaders created so far (0 after ReleaseAll).
int GetCreatedCount();

} // namespace EspShaders
