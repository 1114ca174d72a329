#pragma once
// The 2D layout runtime's shaders, created by graphics start-up and
// released at shut-down.
// Stand-in: the layout runtime does not exist yet; creation answers 1.

namespace IdShaders {

constexpr int kCount = 22;

int CreateAll();
void ReleaseAll();
int GetCreatedCount();

} // namespace IdShaders
