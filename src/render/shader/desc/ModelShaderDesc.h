#pragma once
// The model shader variants as plain data: per variant its Configure words,
// the tables its Create passes to the program, and what its programs read
// beyond them. The library builds its variant objects from these rows; the
// shader pack tool generates the variants' programs from the same rows, so
// registers, samplers and layouts cannot drift apart.

#include <cstdint>

namespace ModelShaderDesc {

// min filter, mag filter, mip filter, address U, address V, max anisotropy
// (Direct3D values); a row starting with -1 ends a table.
struct cSamplerRow {
    std::int32_t v[6];
};

inline constexpr cSamplerRow kA = {{3, 2, 2, 1, 1, 1}}; // anisotropic, wrap
inline constexpr cSamplerRow kW = {{3, 2, 2, 1, 3, 1}}; // anisotropic, wrap U, clamp V
inline constexpr cSamplerRow kZ = {{3, 2, 2, 3, 3, 1}}; // anisotropic, clamp
inline constexpr cSamplerRow kC = {{2, 2, 2, 1, 1, 1}}; // linear, wrap
inline constexpr cSamplerRow kD = {{2, 2, 2, 3, 3, 1}}; // linear, clamp
inline constexpr cSamplerRow kE = {{2, 2, 0, 3, 3, 1}}; // linear without mips, clamp
inline constexpr cSamplerRow kP = {{1, 1, 2, 1, 1, 1}}; // point, linear mips, wrap
inline constexpr cSamplerRow kEnd = {{-1, 0, 0, 0, 0, 0}};
inline constexpr cSamplerRow kNoRow = kEnd;

constexpr int kMaxVsRegisters = 9;  // eight and the -1
constexpr int kMaxSamplers = 6;     // five and the -1
constexpr int kBlocks = 4;          // VS block 0, PS block 1, VS block 2, PS block 3

constexpr std::uint32_t kSkinnedInputMask = 0x80000000u;

// What the generated programs do.
enum class eProgramKind : std::int8_t { kColour, kCaster, kReceiver };

// Registers the generated programs read (pack tool only; -1 = none).
struct cProgramInputs {
    eProgramKind kind;
    std::int16_t fog;           // PS fog colour; near at fog + 1 .x, far at fog + 2 .x
    std::int16_t fogVsNear;     // VS register of fog near (far at + 1) when the distances go to the VS
    std::int16_t fogVsColour;   // PS fog colour of that form
    std::int16_t light;         // first light: A + range, B (then light 1's pair)
    std::int16_t lightCount;
    std::int16_t uv;            // PS register whose xy offsets the texture coordinates
    std::int16_t secondColour;  // PS per-mesh second colour
    std::int16_t colour;        // PS per-mesh colour
};

struct cModelShaderDesc {
    const char* name; // class name and base of the program files
    std::int32_t id;  // shader id, -1 when no id reaches the variant
    std::int32_t skinned;
    // Configure words.
    std::int32_t noInstancing;
    std::uint32_t vertexInputMask;
    std::int32_t effectTextureSlot;
    std::int32_t translucent;
    std::int32_t textureSwitch;
    std::int32_t layoutKind;
    std::int32_t samplerCount;
    // Create tables.
    std::int32_t vsRegisters[kMaxVsRegisters];   // ended by -1
    std::int32_t samplerRegisters[kMaxSamplers]; // ended by -1
    cSamplerRow samplerRows[kMaxSamplers];       // ended by kEnd
    std::int32_t blockRegisters[kBlocks];
    std::int32_t blockCounts[kBlocks];
    std::int32_t boneLimit;
    std::int32_t bonePaletteRegister;
    // The program DrawBatch draws with while the override is on, loaded
    // before program 0 (base file name), or null.
    const char* overrideProgram;
    // A sampler slot that Configure sets up beyond the table: texture slot 2
    // at this register (-1 = none) with this row.
    std::int32_t configureSlot2Register;
    cSamplerRow configureSlot2Row;
    cProgramInputs program;
};

// Rigid variants, and skinned ones fed the rigid matrices, bind world x
// view-projection, world x view and world per draw.
inline bool BindsRigidMatrices(const cModelShaderDesc& d)
{
    return d.program.kind == eProgramKind::kColour && d.vertexInputMask != kSkinnedInputMask;
}

// The variants of shader ids 48..188, in id order.
constexpr int kFirstNumberedId = 48;
constexpr int kNumberedCount = 141;
extern const cModelShaderDesc kNumberedDescs[kNumberedCount];

// The shadow caster and receiver variants, which no id reaches, in the order
// the library creates them.
constexpr int kShadowCount = 12;
extern const cModelShaderDesc kShadowDescs[kShadowCount];

// The second program of ModelShaderPls06_BXNXX (slot 1), drawn with its tables.
inline constexpr const char kPls06SecondProgram[] = "modelshaderpls06_bxnxx2";
constexpr int kPls06Id = 135;

} // namespace ModelShaderDesc
