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

// The numbered variants' shader ids, by class name.
enum eModelShaderId : std::int32_t {
    ModelShaderBgs00_XXXXX = 48,
    ModelShaderBgs01_XXXXX,
    ModelShaderBgs02_XXXXX,
    ModelShaderBgs04_XXXXX,
    ModelShaderBgs05_XXXXX,
    ModelShaderBgs06_XXXXX,
    ModelShaderBgs07_XXXXX,
    ModelShaderBos00_BXNXX,
    ModelShaderObs00_BXNXX,
    ModelShaderObs01_BXNXX,
    ModelShaderObs01_BUNXX,
    ModelShaderEtc00_BXXXX,
    ModelShaderEtc01_BXNXX,
    ModelShaderEfs00_BXXXX,
    ModelShaderEfs01_BXXXX,
    ModelShaderEfs02_BXXXX,
    ModelShaderObs02_BXXXX,
    ModelShaderObs03_BXXXX,
    ModelShaderObs04_BXXXX,
    ModelShaderPls00_BXNXX,
    ModelShaderPls01_BXXXX,
    ModelShaderMag00_XXXXX,
    ModelShaderMag00_BXXXX,
    ModelShaderVtx00_XXXXX,
    ModelShaderBgs01_BXXXX,
    ModelShaderBgs02_BXXXX,
    ModelShaderBgs04_BXXXX,
    ModelShaderObs00_BXNMX,
    ModelShaderObs04_BXXMX,
    ModelShaderObs05_BXXXX,
    ModelShaderObs05_BXXMX,
    ModelShaderEve00_BXXXX,
    ModelShaderTmp00_BXXXX,
    ModelShaderMag01_XXXXX,
    ModelShaderMag01_BXXXX,
    ModelShaderBgs00_BXXXX,
    ModelShaderObs01_BXXXX,
    ModelShaderObs06_BXXXX,
    ModelShaderObs06_BXXMX,
    ModelShaderGrs00_XXXXX,
    ModelShaderPls02_BXXXX,
    ModelShaderObs01_BXXMX,
    ModelShaderEfs00_XXXXX,
    ModelShaderObs01_BUXMX,
    ModelShaderObs01_BUNMX,
    ModelShaderObs03_BXXMX,
    ModelShaderVtx01_BXXMX,
    ModelShaderVtx02_BXXMX,
    ModelShaderVtx00_BXXXX,
    ModelShaderBgs05_BXXXX,
    ModelShaderGrs00_BXXXX,
    ModelShaderBil00_XXXXX,
    ModelShaderBil01_XXXXX,
    ModelShaderBil02_XXXXX,
    ModelShaderEfs03_BXNXX,
    ModelShaderBil03_XXXXX,
    ModelShaderEtc00_BXXMX,
    ModelShaderBil04_XXXXX,
    ModelShaderEfs04_BXNXX,
    ModelShaderObs07_BXNXX,
    ModelShaderEfs05_BXXXX,
    ModelShaderObs07_BXNMX,
    ModelShaderPls03_BXNXX,
    ModelShaderBgs08_XXXXX,
    ModelShaderEfs02_XXXXX,
    ModelShaderPls01_BXXMX,
    ModelShaderPls04_BXNXX,
    ModelShaderEfs06_BXNXX,
    ModelShaderBgs09_XXXXX,
    ModelShaderGls01_BXXXX,
    ModelShaderBos02_BXNXX,
    ModelShaderEfs07_BXXXX,
    ModelShaderEfs07_BXNXX,
    ModelShaderBos02_BXNMX,
    ModelShaderBgs07_BXXXX,
    ModelShaderBgs08_BXXXX,
    ModelShaderBgs09_BXXXX,
    ModelShaderEtc02_BXXMX,
    ModelShaderBil04_BXXXX,
    ModelShaderPls05_BXNXX,
    ModelShaderObs09_BXXMX,
    ModelShaderGls03_BXXXX,
    ModelShaderGls02_XXXXX,
    ModelShaderGls02_BXXXX,
    ModelShaderPls01_BXXXA,
    ModelShaderGrs00_XXXXA,
    ModelShaderGrs00_BXXXA,
    ModelShaderPls06_BXNXX,
    ModelShaderBgs03_XXXXX,
    ModelShaderBgs03_BXXXX,
    ModelShaderBil05_XXXXX,
    ModelShaderEfs08_BXXMX,
    ModelShaderEfs09_BXXXX,
    ModelShaderBgs11_XXXXX,
    ModelShaderBgs12_XXXXX,
    ModelShaderBgs11_BXXXX,
    ModelShaderBgs13_XXXXX,
    ModelShaderBgs12_BXXXX,
    ModelShaderBgs14_BXXXX,
    ModelShaderBgs14_XXXXX,
    ModelShaderPls07_BXXXA,
    ModelShaderPls08_BXXXX,
    ModelShaderEtc03_BXXXX,
    ModelShaderPls09_BXXMX,
    ModelShaderEfs10_BXXXX,
    ModelShaderEfs11_XXXXX,
    ModelShaderEfs12_BXXXX,
    ModelShaderBgs12_XXXXA,
    ModelShaderEtc04_XXXXX,
    ModelShaderEtc05_XXXXX,
    ModelShaderEtc04_BXXXX,
    ModelShaderEtc05_BXXXX,
    ModelShaderBgs00_XXXXA,
    ModelShaderEtc06_BXXXX,
    ModelShaderEfs13_BXNXX,
    ModelShaderObs10_BXNXX,
    ModelShaderEtc06_BXXMX,
    ModelShaderEfs14_BXNXX,
    ModelShaderEfs15_XXXXX,
    ModelShaderEfs16_BXXXX,
    ModelShaderMag03_BXXXX,
    ModelShaderEfs17_XXXXX,
    ModelShaderEtc07_BXXXX,
    ModelShaderBos03_BXXXX,
    ModelShaderObs07_BXNXA,
    ModelShaderEfs18_BXXXX,
    ModelShaderEtc08_BXXMX,
    ModelShaderEtc09_BXXXX,
    ModelShaderEtc10_XXXXX,
    ModelShaderEtc10_BXXXX,
    ModelShaderPls03_BXNXA,
    ModelShaderPls05_BXNXA,
    ModelShaderBil04_XXXXA,
    ModelShaderPls06_BXNXA,
    ModelShaderPls01_BXXMA,
    ModelShaderObs07_BXNMA,
    ModelShaderPls06_BXNXB,
    ModelShaderPls01_BXXMB,
    ModelShaderPls01_BXXMY,
    ModelShaderPls05_BXNXB,
    ModelShaderPls01_BXXXZ,
};

// The variants of shader ids 48..188, in id order.
constexpr int kFirstNumberedId = 48;
constexpr int kNumberedCount = 141;
static_assert(ModelShaderPls01_BXXXZ - kFirstNumberedId + 1 == kNumberedCount);
extern const cModelShaderDesc kNumberedDescs[kNumberedCount];

// The shadow caster and receiver variants, which no id reaches, in the order
// the library creates them.
constexpr int kShadowCount = 12;
extern const cModelShaderDesc kShadowDescs[kShadowCount];

// The second program of ModelShaderPls06_BXNXX (slot 1), drawn with its tables.
inline constexpr const char kPls06SecondProgram[] = "modelshaderpls06_bxnxx2";
constexpr int kPls06Id = ModelShaderPls06_BXNXX;

} // namespace ModelShaderDesc
