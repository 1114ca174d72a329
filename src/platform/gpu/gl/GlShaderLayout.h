#pragma once
// What a program's GLSL body is written against. The backend puts a prelude
// before the body and a wrapper main after it:
//
// vertex bodies see   vec4 vc[256];  ivec4 vb[16] (bool register i is vb[i].x);  ivec4 vi[16];
// pixel bodies see    vec4 pc[224];  ivec4 pb[16];  ivec4 pi[16];
// outputs             gl_Position (Direct3D clip space; the wrapper adds the
//                     half-pixel offset and the user clip distances),
//                     gl_PointSize (optional), oC0..oC3 in pixel bodies.
// samplers            layout(binding = N) uniform sampler2D sN; (N = 0..15),
//                     vertex samplers at binding 17..20 (D3DVERTEXTEXTURESAMPLER0..3).
// vertex inputs       layout(location = L) with L from GlAttributeLocation:
//                     POSITION 0, BLENDWEIGHT 1, BLENDINDICES 2, NORMAL 3,
//                     COLOR0 4, COLOR1 5, TANGENT 6, BINORMAL 7, TEXCOORD0..7 8..15.
// Both stages also see the fixed block (zvHalfPixel, zvPoint, zvAlpha,
// zvClipEnable, zvClipPlane[6]) the backend fills from render states.

#include "platform/gpu/GpuShaderBlob.h"

#include <string>

// Uniform buffer binding points of the register files.
constexpr unsigned kGlVertexFloatBinding = 0;
constexpr unsigned kGlPixelFloatBinding = 1;
constexpr unsigned kGlVertexBoolBinding = 2;
constexpr unsigned kGlPixelBoolBinding = 3;
constexpr unsigned kGlVertexIntBinding = 4;
constexpr unsigned kGlPixelIntBinding = 5;
constexpr unsigned kGlFixedBinding = 6;

// The fixed block as the backend uploads it (std140).
struct cGlFixedBlock {
    float halfPixel[4];  // x, y: offset in clip units per w
    float point[4];      // size, max, min, unused
    float alpha[4];      // function, reference 0..255, enabled, unused
    std::int32_t clipEnable[4];
    float clipPlane[6][4];
};

// The attribute location of a declaration element; -1 when unused here.
int GlAttributeLocation(unsigned usage, unsigned usageIndex);

// The complete source of a stage: prelude, the body, the wrapper main.
// `fixedTests` is what the wrapper adds from render states: the user clip
// distances in a vertex stage, the alpha test in a pixel stage. A stage
// without them serves draws whose clip planes (alpha test) are all off.
std::string GlStageSource(eGpuShaderKind kind, const std::string& body, bool fixedTests);
