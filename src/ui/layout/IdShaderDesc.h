#pragma once
// The 22 layout programs as plain data: per program its name, the
// constants and samplers its class resolves, and the two #define words its
// bodies are generated with. The layout shaders load from these rows and
// the shader pack tool writes the programs from the same rows, so names
// and registers cannot drift apart.

#include <cstdint>

namespace IdShaderDesc {

// Registers: "g_WorldMatrix" in the vertex program, the rest in the pixel
// program, as an SM3 compiler places them in declaration order.
inline constexpr int kWorldMatrixRegister = 0; // c0-c3
inline constexpr int kRateRegister = 0;
inline constexpr int kColor2Register = 1;
inline constexpr int kOutLineColorRegister = 0;

inline constexpr const char* kWorldMatrixName = "g_WorldMatrix";
inline constexpr const char* kRateName = "g_Rate";
inline constexpr const char* kColor2Name = "g_Color2";
inline constexpr const char* kOutLineColorName = "g_OutLineColor";
inline constexpr const char* kSamplerNames[3] = {"g_Sampler[0]", "g_Sampler[1]", "g_Sampler[2]"};

// Vertex bodies (ZV_ID_VS): three streams (position, uvA, colour; the mask
// coordinates are uvA) or four (uvB as TEXCOORD1).
enum eVertexBody : std::uint8_t { kVsThree = 0, kVsFour = 1 };
// Pixel bodies (ZV_ID_PS); the Edge programs take the PS bodies with
// ZV_ID_EDGE 1.
enum ePixelBody : std::uint8_t {
    kPsBase,
    kPsMask,
    kPsMask2,
    kPsMaskReverse,
    kPsMaskReverse2,
    kPsMaskPS,
    kPsMaskAndPS,
    kPsMaskReversePS,
    kPsMaskAndReversePS,
    kPsShimmer,
    kPsShimmerReverse,
    kPsBlurP1,
    kPsBlurP2,
    kPsOverlay,
    kPsMono,
    kPsMess,
    kPixelBodies
};

// What a class resolves beyond "g_WorldMatrix" and the texture sampler.
enum eSamplers : std::uint8_t {
    kTextureOnly = 1, // s0
    kWithMask = 2,    // s0, mask s1
    kEffect = 3,      // s0, background s1, mask s2
};

struct cProgram {
    const char* name;
    eVertexBody vertexBody;
    ePixelBody pixelBody;
    std::uint8_t edge;
    eSamplers samplers;
    std::uint8_t rate;
    std::uint8_t color2;
    std::uint8_t outline;
};

inline constexpr int kPrograms = 22;

// By shader number.
inline constexpr cProgram kProgramTable[kPrograms] = {
    {"IdShaderBase", kVsThree, kPsBase, 0, kTextureOnly, 0, 0, 0},
    {"IdShaderMask", kVsFour, kPsMask, 0, kWithMask, 0, 0, 0},
    {"IdShaderMask2", kVsFour, kPsMask2, 0, kWithMask, 0, 0, 0},
    {"IdShaderMaskReverse", kVsFour, kPsMaskReverse, 0, kWithMask, 0, 0, 0},
    {"IdShaderMaskReverse2", kVsFour, kPsMaskReverse2, 0, kWithMask, 0, 0, 0},
    {"IdShaderMaskPS", kVsFour, kPsMaskPS, 0, kWithMask, 1, 0, 0},
    {"IdShaderMaskAndPS", kVsFour, kPsMaskAndPS, 0, kWithMask, 1, 0, 0},
    {"IdShaderMaskReversePS", kVsFour, kPsMaskReversePS, 0, kWithMask, 1, 0, 0},
    {"IdShaderMaskAndReversePS", kVsFour, kPsMaskAndReversePS, 0, kWithMask, 1, 0, 0},
    {"IdShaderMaskPSEdge", kVsFour, kPsMaskPS, 1, kWithMask, 1, 1, 0},
    {"IdShaderMaskAndPSEdge", kVsFour, kPsMaskAndPS, 1, kWithMask, 1, 1, 0},
    {"IdShaderMaskReversePSEdge", kVsFour, kPsMaskReversePS, 1, kWithMask, 1, 1, 0},
    {"IdShaderMaskAndReversePSEdge", kVsFour, kPsMaskAndReversePS, 1, kWithMask, 1, 1, 0},
    {"IdShaderShimmer", kVsFour, kPsShimmer, 0, kEffect, 1, 0, 0},
    {"IdShaderShimmerReverse", kVsFour, kPsShimmerReverse, 0, kEffect, 1, 0, 0},
    {"IdShaderBlur_P1", kVsThree, kPsBlurP1, 0, kEffect, 1, 0, 0},
    {"IdShaderBlur_P2", kVsThree, kPsBlurP2, 0, kEffect, 1, 0, 0},
    {"IdShaderOverlay", kVsFour, kPsOverlay, 0, kEffect, 0, 0, 0},
    {"IdShaderMono", kVsFour, kPsMono, 0, kEffect, 1, 0, 0},
    {"IdShaderPrev", kVsThree, kPsBase, 0, kTextureOnly, 0, 0, 0},
    {"IdShaderPrevId", kVsThree, kPsBase, 0, kTextureOnly, 0, 0, 0},
    {"IdShaderMess", kVsThree, kPsMess, 0, kTextureOnly, 0, 0, 1},
};

// The order graphics start-up creates them in.
inline constexpr int kCreateOrder[kPrograms] = {0, 1, 2, 3, 4, 13, 14, 15, 16, 17, 5, 6, 7, 8, 9, 10, 11, 12, 18, 19, 20, 21};

} // namespace IdShaderDesc
