/*
 * Assembles the full GLSL text of a shader stage from fixed pieces around a translated body, and
 * maps Direct3D vertex usages to attribute locations. The body's main is renamed so that a wrapper
 * main can run code before and after it. Binding numbers and block layouts are written out here as
 * text, so they have to change together with the constants and the struct in the header.
 */
#include "platform/gpu/gl/GlShaderLayout.h"

namespace {

// Must match cGlFixedBlock byte for byte: ten 16-byte rows, 160 bytes, which std140 packs without
// padding.
const char* const kFixedBlock = R"(layout(std140, binding = 6) uniform zvFixed {
    vec4 zvHalfPixel;
    vec4 zvPoint;
    vec4 zvAlpha;
    ivec4 zvClipEnable;
    vec4 zvClipPlane[6];
};
)";

const char* const kVertexPrelude = R"(#version 450 core
layout(std140, binding = 0) uniform zvVertexFloats { vec4 vc[256]; };
layout(std140, binding = 2) uniform zvVertexBools { ivec4 vb[16]; };
layout(std140, binding = 4) uniform zvVertexInts { ivec4 vi[16]; };
out gl_PerVertex { vec4 gl_Position; float gl_PointSize; float gl_ClipDistance[6]; };
)";

// The point size is set before the body runs, so a body that never writes gl_PointSize keeps the
// render state's size.
const char* const kVertexWrapperHead = R"(
#undef main
void main()
{
    gl_PointSize = zvPoint.x;
    zvProgramMain();
)";

// Sits between the body and the tail because the planes are tested against the position before its
// offset and flip. A disabled plane writes 0.0, which clips nothing; a mask of 5 enables planes 0
// and 2.
const char* const kVertexClipDistances = R"(    for (int k = 0; k < 6; ++k) {
        gl_ClipDistance[k] = (zvClipEnable.x & (1 << k)) != 0 ? dot(zvClipPlane[k], gl_Position) : 0.0;
    }
)";

// Scaling the offset by w keeps it constant on screen after the perspective divide. It is added
// before y is negated, so it is in Direct3D's y-up direction.
const char* const kVertexWrapperTail = R"(    gl_PointSize = clamp(gl_PointSize, zvPoint.z, zvPoint.y);
    gl_Position.xy += zvHalfPixel.xy * gl_Position.w;
    gl_Position.y = -gl_Position.y;
}
)";

const char* const kPixelPrelude = R"(#version 450 core
layout(std140, binding = 1) uniform zvPixelFloats { vec4 pc[224]; };
layout(std140, binding = 3) uniform zvPixelBools { ivec4 pb[16]; };
layout(std140, binding = 5) uniform zvPixelInts { ivec4 pi[16]; };
layout(location = 0) out vec4 oC0;
layout(location = 1) out vec4 oC1;
layout(location = 2) out vec4 oC2;
layout(location = 3) out vec4 oC3;
)";

// Alpha test functions use Direct3D's comparison numbers (1 never .. 8 always)
// against the 8-bit alpha.
const char* const kPixelWrapper = R"(
#undef main
bool zvAlphaPasses(float alpha)
{
    int a = int(clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    int r = int(zvAlpha.y);
    switch (int(zvAlpha.x)) {
    case 1: return false;
    case 2: return a < r;
    case 3: return a == r;
    case 4: return a <= r;
    case 5: return a > r;
    case 6: return a != r;
    case 7: return a >= r;
    default: return true;
    }
}
void main()
{
    zvProgramMain();
    if (zvAlpha.z != 0.0 && !zvAlphaPasses(oC0.a)) {
        discard;
    }
}
)";

// Without the alpha test the stage never discards, so the rasteriser may
// treat it as opaque.
const char* const kPixelWrapperUntested = R"(
#undef main
void main()
{
    zvProgramMain();
}
)";

} // namespace

// The locations fill 0 to 15 without overlap, within the 16 GL guarantees. TEXCOORD3 gives 8 + 3 =
// 11, and TEXCOORD8 gives -1.
int GlAttributeLocation(unsigned usage, unsigned usageIndex)
{
    switch (usage) {
    case D3DDECLUSAGE_POSITION:
    case D3DDECLUSAGE_POSITIONT:
        return usageIndex == 0 ? 0 : -1;
    case D3DDECLUSAGE_BLENDWEIGHT:
        return usageIndex == 0 ? 1 : -1;
    case D3DDECLUSAGE_BLENDINDICES:
        return usageIndex == 0 ? 2 : -1;
    case D3DDECLUSAGE_NORMAL:
        return usageIndex == 0 ? 3 : -1;
    case D3DDECLUSAGE_COLOR:
        return usageIndex < 2 ? 4 + static_cast<int>(usageIndex) : -1;
    case D3DDECLUSAGE_TANGENT:
        return usageIndex == 0 ? 6 : -1;
    case D3DDECLUSAGE_BINORMAL:
        return usageIndex == 0 ? 7 : -1;
    case D3DDECLUSAGE_TEXCOORD:
        return usageIndex < 8 ? 8 + static_cast<int>(usageIndex) : -1;
    default:
        return -1;
    }
}

std::string GlStageSource(eGpuShaderKind kind, const std::string& body, bool fixedTests)
{
    const bool vertex = kind == eGpuShaderKind::Vertex;
    std::string source = vertex ? kVertexPrelude : kPixelPrelude;
    source += kFixedBlock;
    // The define follows the prelude because #version has to come first. #line makes compiler
    // messages count from the body's own first line.
    source += "#define main zvProgramMain\n#line 1\n";
    source += body;
    // Each wrapper starts with a newline, so its #undef begins a line even when the body does not
    // end with one.
    if (vertex) {
        source += kVertexWrapperHead;
        source += fixedTests ? kVertexClipDistances : "";
        source += kVertexWrapperTail;
    } else {
        source += fixedTests ? kPixelWrapper : kPixelWrapperUntested;
    }
    return source;
}
