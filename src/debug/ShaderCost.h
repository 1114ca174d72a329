#pragma once
// The shader cost view of the debug model display: tables of the model
// shader library's variants by family, each with a colour and a cost, and
// the colour a mesh's shader gets in the view's mode. Our tables list our
// library's variants of each family (by the names "g_ShaderBgs00_XXXXX" and
// so on); the costs are the instruction counts of our own programs (vertex
// and pixel program 0), counted when the tables are built.

#include <cstddef>
#include <cstdint>

class cModelShaderVariant;

constexpr int kShaderCostStaticTables = 5;
constexpr int kShaderCostTables = 6; // the five, then the others
constexpr int kShaderCostModes = 7;  // 0..5 one table, 6 tables 1, 3, 4, 5
constexpr int kShaderCostOthers = 256;
constexpr std::uint32_t kShaderCostAuto = 0xFFFEFEFEu; // also "no colour"
constexpr std::uint32_t kShaderCostMagenta = 0xFFFF00FFu;
// Option bits: fixed-magenta shaders by cost too; black from cost 70.
constexpr std::uint32_t kShaderCostMagentaByCost = 0x10;
constexpr std::uint32_t kShaderCostBlackFrom70 = 0x20;

struct cShaderCostEntry {
    const char* name;
    const cModelShaderVariant* shader; // null ends a table
    std::uint32_t colour;              // fixed ARGB, or kShaderCostAuto
    std::uint32_t cost;
};

struct cShaderCostState {
    int sizes[kShaderCostTables];
    int othersCount;
    int cursor[kShaderCostModes];
    int hits;
    int mode;    // 0..6
    int subMode; // 0 search, 1 the cursor's entry only
    std::uint32_t options;
};

// Builds the five tables (counting their costs) and the others table (every
// shader of ids 1..255 in no table, but the placeholder that unassigned ids
// share), and clears the mode, the sub-mode and the options. 1.
int ShaderCostInit();
// The colour the view gives a mesh of that shader, or kShaderCostAuto.
std::uint32_t ShaderCostLookup(const cModelShaderVariant* shader);
std::uint32_t ShaderCostColour(const cShaderCostEntry& entry);
cShaderCostState& ShaderCostView();
// Table 0..5, ended by an entry without a shader (null for another index).
const cShaderCostEntry* ShaderCostTable(int table);
// Instructions of a program's token blob (declarations and definitions
// not counted).
int ShaderCostInstructions(const std::uint32_t* tokens, std::size_t count);
