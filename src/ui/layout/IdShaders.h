#pragma once
// The 22 layout shader objects by shader number (IdShaderNumber 0..21),
// created by graphics start-up in their fixed order and released at
// shut-down, and the choice of a node's shader.

#include <cstdint>

class cIdShader;
struct IdNodeRecord;

using IdShaderNumber = std::uint32_t;

namespace IdShaders {

constexpr int kCount = 22;
// The outline shader, set by the outlined draw kind only.
constexpr IdShaderNumber kMessShader = 21;

// Each Load in the creation order; 0 at the first that fails.
int CreateAll();
void ReleaseAll();
// Shaders loaded so far (0 after ReleaseAll).
int GetCreatedCount();

} // namespace IdShaders

// The shader objects by number (null outside 0..21).
cIdShader* IdShaderTable(IdShaderNumber number);

// The mask programs by (0x20000000 ? 1) + (0x40000000 ? 2) + (0x02000000 ?
// 4) + (edge width > 0 ? 8).
extern const IdShaderNumber IdMaskShaderTable[16];

// The shader number of a node shown (0..20): the previous-frame programs
// for texture list 2, the screen effects by kind, the mask programs, else
// 0. A null node gives 0.
IdShaderNumber IdShaderSelect(const IdNodeRecord* shown);
