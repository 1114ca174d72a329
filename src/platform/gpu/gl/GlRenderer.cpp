/*
 * Turns a stream of Direct3D 9 style commands into OpenGL 4.5 calls. Execute folds each command
 * into state_, notes what changed in dirty flags, and hands draws, clears, copies, queries and
 * presents to their own methods; much of the state reaches GL only when a draw needs it. GL
 * objects live in records keyed by the address of the resource they stand for, are made at first
 * use, are sent again when the resource's revision moves, and are let go by CollectUnused after a
 * present. Whole clears and whole copies may be held back as notes, so code that reads or writes a
 * surface has to go through BeforeRead, BeforeWrite or the clear senders first. Init has to
 * succeed, with the context current, before commands are run.
 */
#include "platform/gpu/gl/GlRenderer.h"

#include "platform/os/Log.h"
#include "platform/gpu/GpuDevice.h"
#include "platform/gpu/GpuFormat.h"
#include "platform/gpu/GpuSurfaceCopy.h"
#include "platform/gpu/gl/GlFormat.h"
#include "platform/gpu/gl/GlShaderTranslation.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace {

// StretchRect passes this as the blit filter when it resolves a multisampled source to another
// size, which GL's plain filters do not allow.
constexpr GLenum kScaledResolveFastest = 0x90BA; // EXT_framebuffer_multisample_blit_scaled
// Deeper events are still counted in eventDepth_ but not pushed, so that each end finds its own
// begin.
constexpr int kMaxDebugGroups = 32;

// Some render and sampler states carry a float in a DWORD's bits. memcpy reinterprets them without
// breaking the aliasing rules: 0x3F800000 comes out as 1.0.
float FloatOf(DWORD bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

// Splits a packed ARGB colour into GL's r, g, b, a order, each 0 to 1. For example 0x80FF0040
// gives 1.0, 0.0, 0.251, 0.502.
void ColourOf(D3DCOLOR c, float* out)
{
    out[0] = ((c >> 16) & 0xFF) / 255.0f;
    out[1] = ((c >> 8) & 0xFF) / 255.0f;
    out[2] = (c & 0xFF) / 255.0f;
    out[3] = (c >> 24) / 255.0f;
}

// The table is indexed by the D3DCMP value, which runs from 1 to 8; 4 (less or equal) gives
// GL_LEQUAL. Zero and anything above 8 pass everything, so an unset state cannot hide geometry.
GLenum CompareOf(DWORD f)
{
    static const GLenum kFuncs[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL,
                                    GL_GEQUAL, GL_ALWAYS};
    return f <= 8 ? kFuncs[f] : GL_ALWAYS;
}

// Covers the factors that map one to one. The two both-source-alpha forms set source and
// destination together, so ApplyBlend handles them itself; here they would fall to GL_ONE.
GLenum BlendOf(DWORD b)
{
    switch (b) {
    case D3DBLEND_ZERO: return GL_ZERO;
    case D3DBLEND_ONE: return GL_ONE;
    case D3DBLEND_SRCCOLOR: return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR: return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA: return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA: return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA: return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA: return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR: return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR: return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT: return GL_SRC_ALPHA_SATURATE;
    case D3DBLEND_BLENDFACTOR: return GL_CONSTANT_COLOR;
    case D3DBLEND_INVBLENDFACTOR: return GL_ONE_MINUS_CONSTANT_COLOR;
    default: return GL_ONE;
    }
}

// An unknown or unset operation becomes plain addition, which is Direct3D's default.
GLenum BlendOpOf(DWORD op)
{
    switch (op) {
    case D3DBLENDOP_SUBTRACT: return GL_FUNC_SUBTRACT;
    case D3DBLENDOP_REVSUBTRACT: return GL_FUNC_REVERSE_SUBTRACT;
    case D3DBLENDOP_MIN: return GL_MIN;
    case D3DBLENDOP_MAX: return GL_MAX;
    default: return GL_FUNC_ADD;
    }
}

// Indexed by the D3DSTENCILOP value, 1 to 8. The first GL_KEEP covers the unused zero; values past
// the end also keep the stencil as it is.
GLenum StencilOpOf(DWORD op)
{
    static const GLenum kOps[] = {GL_KEEP, GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP,
                                  GL_DECR_WRAP};
    return op <= 8 ? kOps[op] : GL_KEEP;
}

GLint AddressOf(DWORD a)
{
    switch (a) {
    case D3DTADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP: return GL_CLAMP_TO_EDGE;
    case D3DTADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    case D3DTADDRESS_MIRRORONCE: return GL_MIRROR_CLAMP_TO_EDGE;
    default: return GL_REPEAT;
    }
}

// Converts a primitive count to the vertex (or index) count GL wants and returns the matching
// mode. Two triangles are 6 vertices as a list but 4 as a strip or a fan. A type without its own
// case is taken as a fan.
GLenum ModeOf(D3DPRIMITIVETYPE type, UINT primitives, GLsizei* count)
{
    switch (type) {
    case D3DPT_POINTLIST: *count = static_cast<GLsizei>(primitives); return GL_POINTS;
    case D3DPT_LINELIST: *count = static_cast<GLsizei>(primitives * 2); return GL_LINES;
    case D3DPT_LINESTRIP: *count = static_cast<GLsizei>(primitives + 1); return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST: *count = static_cast<GLsizei>(primitives * 3); return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP: *count = static_cast<GLsizei>(primitives + 2); return GL_TRIANGLE_STRIP;
    default: *count = static_cast<GLsizei>(primitives + 2); return GL_TRIANGLE_FAN;
    }
}

// The arguments of glVertexArrayAttribFormat for one vertex element. The size may also be GL_BGRA,
// which GL accepts in place of a component count.
struct cAttribFormat {
    GLint size;
    GLenum type;
    GLboolean normalized;
};

// Returns false for an element type with no GL counterpart here; PrepareVertices then leaves that
// attribute disabled.
bool AttribFormatOf(std::uint8_t type, cAttribFormat* out)
{
    switch (type) {
    case D3DDECLTYPE_FLOAT1: *out = {1, GL_FLOAT, GL_FALSE}; return true;
    case D3DDECLTYPE_FLOAT2: *out = {2, GL_FLOAT, GL_FALSE}; return true;
    case D3DDECLTYPE_FLOAT3: *out = {3, GL_FLOAT, GL_FALSE}; return true;
    case D3DDECLTYPE_FLOAT4: *out = {4, GL_FLOAT, GL_FALSE}; return true;
    // D3DCOLOR lies in memory as B, G, R, A. The GL_BGRA size makes GL reorder the channels on
    // fetch, and GL requires such attributes to be normalized unsigned bytes or packed values.
    case D3DDECLTYPE_D3DCOLOR: *out = {GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE}; return true;
    case D3DDECLTYPE_UBYTE4: *out = {4, GL_UNSIGNED_BYTE, GL_FALSE}; return true;
    case D3DDECLTYPE_SHORT2: *out = {2, GL_SHORT, GL_FALSE}; return true;
    case D3DDECLTYPE_SHORT4: *out = {4, GL_SHORT, GL_FALSE}; return true;
    case D3DDECLTYPE_UBYTE4N: *out = {4, GL_UNSIGNED_BYTE, GL_TRUE}; return true;
    case D3DDECLTYPE_SHORT2N: *out = {2, GL_SHORT, GL_TRUE}; return true;
    case D3DDECLTYPE_SHORT4N: *out = {4, GL_SHORT, GL_TRUE}; return true;
    case D3DDECLTYPE_USHORT2N: *out = {2, GL_UNSIGNED_SHORT, GL_TRUE}; return true;
    case D3DDECLTYPE_USHORT4N: *out = {4, GL_UNSIGNED_SHORT, GL_TRUE}; return true;
    // GL's packed 2_10_10_10 types need a size of 4 even though Direct3D defines only three
    // components.
    case D3DDECLTYPE_UDEC3: *out = {4, GL_UNSIGNED_INT_2_10_10_10_REV, GL_FALSE}; return true;
    case D3DDECLTYPE_DEC3N: *out = {4, GL_INT_2_10_10_10_REV, GL_TRUE}; return true;
    case D3DDECLTYPE_FLOAT16_2: *out = {2, GL_HALF_FLOAT, GL_FALSE}; return true;
    case D3DDECLTYPE_FLOAT16_4: *out = {4, GL_HALF_FLOAT, GL_FALSE}; return true;
    default: return false;
    }
}

// Rows of `surface` as GL reads them: texels per row for unpack/pack.
GLint RowTexels(const IDirect3DSurface9* surface)
{
    // A surface's pitch may be wider than its texels, so GL has to be told the row length: a pitch
    // of 1024 bytes at 4 bytes per texel is 256. The result 0, given for compressed and unknown
    // formats, makes GL take rows as tightly packed.
    const cGpuFormatInfo* info = GpuFindFormat(surface->Format());
    return info != nullptr && !info->compressed && info->blockBytes != 0
               ? static_cast<GLint>(surface->Pitch() / info->blockBytes)
               : 0;
}

// Fetches the info log of a shader or of a program. GL may report a length of 0, so at least one
// byte is allocated.
std::string GlLog(GLuint object, bool program)
{
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str cuts the text at its terminator, which GL counts in the length.
    return text.c_str();
}

// Draws one triangle that covers the whole target without any vertex buffer: vertex numbers 0, 1
// and 2 give (-1, -1), (3, -1) and (-1, 3), and the parts beyond 1 are clipped away.
const char* const kPresentVertex = R"(#version 450 core
void main()
{
    vec2 p = vec2(float((gl_VertexID & 1) * 4 - 1), float((gl_VertexID & 2) * 2 - 1));
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Applies the gamma ramp texel by texel; the picture keeps its row order.
const char* const kPresentPixel = R"(#version 450 core
layout(binding = 0) uniform sampler2D picture;
layout(binding = 1) uniform sampler2D ramp;
layout(location = 0) out vec4 colour;
void main()
{
    vec4 c = texelFetch(picture, ivec2(gl_FragCoord.xy), 0);
    ivec3 i = ivec3(clamp(c.rgb, 0.0, 1.0) * 255.0 + 0.5);
    colour = vec4(texelFetch(ramp, ivec2(i.r, 0), 0).r, texelFetch(ramp, ivec2(i.g, 0), 0).g,
                  texelFetch(ramp, ivec2(i.b, 0), 0).b, c.a);
}
)";

// Returns 0 after logging when the source does not compile, and frees the shader object then.
// Callers pass the 0 on: LinkProgram is not called with it, and glDeleteShader ignores it.
GLuint CompileStage(GLenum kind, const char* source, const char* what)
{
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        Platform::LogPrint("[gl] %s does not compile: %s\n", what, GlLog(shader, false).c_str());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Links two compiled stages and returns 0 after logging on failure. The stages stay the caller's,
// since Stage shares one compiled shader among several programs.
GLuint LinkProgram(GLuint vertex, GLuint pixel, const char* what)
{
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, pixel);
    glLinkProgram(program);
    // Detached at once, whether or not the link worked: a shader still attached to a program would
    // outlive its glDeleteShader until that program went too.
    glDetachShader(program, vertex);
    glDetachShader(program, pixel);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        Platform::LogPrint("[gl] %s does not link: %s\n", what, GlLog(program, true).c_str());
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// Face and level of a texture's surface.
bool FindLevel(const IDirect3DBaseTexture9* texture, const IDirect3DSurface9* surface, UINT* face, UINT* level)
{
    // A linear search by address over faces and levels. The outputs are written only on a match,
    // so callers set their own starting values.
    for (UINT f = 0; f < texture->FaceCount(); ++f) {
        for (UINT l = 0; l < texture->GetLevelCount(); ++l) {
            if (texture->Level(f, l) == surface) {
                *face = f;
                *level = l;
                return true;
            }
        }
    }
    return false;
}

// The sample counts GL offers for renderbuffers of `format`.
std::vector<GLint> SampleCounts(GLenum format)
{
    // GL is asked twice: first how many counts there are, then for the counts themselves. The
    // vector is empty when the format offers none, and the second call is skipped.
    GLint count = 0;
    glGetInternalformativ(GL_RENDERBUFFER, format, GL_NUM_SAMPLE_COUNTS, 1, &count);
    std::vector<GLint> counts(static_cast<std::size_t>(std::max(count, 0)));
    if (!counts.empty()) {
        glGetInternalformativ(GL_RENDERBUFFER, format, GL_SAMPLES, count, counts.data());
    }
    return counts;
}

bool IsDepthFormat(D3DFORMAT format)
{
    const cGlFormat* f = GlFindFormat(format);
    return f != nullptr && f->depth;
}

// A target surface of its own, or the one level of a 2D target texture.
bool WholeTarget(const IDirect3DSurface9* surface)
{
    // A texture with several levels is refused because a held copy stands for a whole GL texture,
    // and other levels would be swapped or sampled along with it. Cube textures are refused for
    // the same reason.
    const IDirect3DBaseTexture9* texture = surface->Container();
    return (surface->Usage() & D3DUSAGE_RENDERTARGET) != 0 && surface->MultiSample() == D3DMULTISAMPLE_NONE &&
           (texture == nullptr || (texture->GetType() == D3DRTYPE_TEXTURE && texture->GetLevelCount() == 1 &&
                                   (texture->Usage() & D3DUSAGE_RENDERTARGET) != 0));
}

// The references held on a surface (a texture's level shares its texture's).
ULONG HoldersOf(const IDirect3DSurface9* surface)
{
    return surface->Container() != nullptr ? surface->Container()->RefCount() : surface->RefCount();
}

} // namespace

// Matches the GL_RENDERER string against the names of CPU rasterisers. A null string, which GL
// returns on an error, counts as hardware.
bool GlIsSoftwareRenderer(const char* renderer)
{
    if (renderer == nullptr) {
        return false;
    }
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(renderer, name) != nullptr) {
            return true;
        }
    }
    return false;
}

// Prepares CPU-side state only; no GL call is made until Init. The context is kept as a bare
// pointer, so it has to outlive the renderer.
cGlRenderer::cGlRenderer(cGlContext* context, cGlBackendOptions options) : context_(context), options_(options)
{
    // The six files are, in order, vertex and pixel floats, vertex and pixel bools, vertex and
    // pixel integers. The bindings in Init, the names in ProbeCopy and the indices in Execute rely
    // on this order. Each register takes 16 bytes, also a bool, as in a std140 uniform array.
    const std::size_t sizes[6] = {cGpuDevice::kVertexConstants * 16, cGpuDevice::kPixelConstants * 16, 16 * 16,
                                  16 * 16, 16 * 16, 16 * 16};
    for (int i = 0; i < 6; ++i) {
        files_[i].bytes.assign(sizes[i], 0);
    }
    for (int i = 0; i < 256; ++i) {
        // The identity ramp: i x 257 spreads 0..255 over the full 16 bits, so 255 becomes 65535
        // and 128 becomes 0x8080, whose high byte is 128 again.
        gamma_.red[i] = gamma_.green[i] = gamma_.blue[i] = static_cast<WORD>(i * 257);
    }
}

// Makes GL calls, so the context has to be current on this thread. GL ignores the name 0, which
// lets objects that were never made go through the same calls.
cGlRenderer::~cGlRenderer()
{
    // Goes first because it ends an active query and releases the per-resource objects while the
    // renderer's own objects still exist.
    DropAll();
    for (cRegisterFile& file : files_) {
        glDeleteBuffers(1, &file.buffer);
    }
    glDeleteBuffers(1, &fixedBuffer_);
    glDeleteSamplers(static_cast<GLsizei>(kGpuSamplerSlots), samplers_);
    const GLuint fbos[] = {drawFbo_, readFbo_, copyFbo_, presentFbo_};
    glDeleteFramebuffers(4, fbos);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &presentVao_);
    glDeleteProgram(presentProgram_);
    const GLuint textures[] = {gammaTexture_, presentTexture_, presentCopy_, resolveTexture_};
    glDeleteTextures(static_cast<GLsizei>(std::size(textures)), textures);
}

// Creates the objects that live as long as the renderer and sets the GL state that stays fixed.
// Returns false when GL is older than 4.5, which the direct state access calls here need, or when
// the present program cannot be built.
bool cGlRenderer::Init()
{
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Compares the version as one number: 4.5 becomes 45 and 4.6 becomes 46.
    if (major * 10 + minor < 45) {
        Platform::LogPrint("[gl] OpenGL %d.%d is older than 4.5\n", major, minor);
        return false;
    }
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples_);
    multisampleTypes_.clear();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // On a CPU rasteriser the list of multisample types stays empty unless the option asks for
    // them, so none is offered there.
    if (options_.softwareMultisample || !GlIsSoftwareRenderer(renderer)) {
        const std::vector<GLint> colour = SampleCounts(GL_RGBA8), depth = SampleCounts(GL_DEPTH24_STENCIL8);
        for (GLint n = D3DMULTISAMPLE_2_SAMPLES; n <= static_cast<GLint>(D3DMULTISAMPLE_16_SAMPLES); ++n) {
            // A count is offered only when colour and depth both support it, since the attachments
            // of one framebuffer have to agree on their sample count.
            if (std::find(colour.begin(), colour.end(), n) != colour.end() &&
                std::find(depth.begin(), depth.end(), n) != depth.end()) {
                multisampleTypes_.push_back(static_cast<D3DMULTISAMPLE_TYPE>(n));
            }
        }
    }
    glCreateVertexArrays(1, &vao_);
    glCreateVertexArrays(1, &presentVao_);
    glCreateFramebuffers(1, &drawFbo_);
    glCreateFramebuffers(1, &readFbo_);
    glCreateFramebuffers(1, &copyFbo_);
    glCreateFramebuffers(1, &presentFbo_);
    glCreateSamplers(static_cast<GLsizei>(kGpuSamplerSlots), samplers_);
    for (cRegisterFile& file : files_) {
        glCreateBuffers(1, &file.buffer);
        // Gives each uniform buffer its full size and zeroed contents now; UploadConstants later
        // rewrites ranges inside it and never resizes it.
        glNamedBufferData(file.buffer, static_cast<GLsizeiptr>(file.bytes.size()), file.bytes.data(), GL_DYNAMIC_DRAW);
    }
    glCreateBuffers(1, &fixedBuffer_);
    glNamedBufferData(fixedBuffer_, sizeof(cGlFixedBlock), nullptr, GL_DYNAMIC_DRAW);
    // Listed in the order of files_, so that index i means the same register file in both arrays.
    // The bindings are set once and stay for the renderer's life.
    const unsigned bindings[6] = {kGlVertexFloatBinding, kGlPixelFloatBinding, kGlVertexBoolBinding,
                                  kGlPixelBoolBinding, kGlVertexIntBinding, kGlPixelIntBinding};
    for (int i = 0; i < 6; ++i) {
        glBindBufferBase(GL_UNIFORM_BUFFER, bindings[i], files_[i].buffer);
    }
    glBindBufferBase(GL_UNIFORM_BUFFER, kGlFixedBinding, fixedBuffer_);
    // Depth 0..1. Direct3D's window space has its origin at the top left:
    // the vertex wrapper turns clip space upside down, so row 0 is the top
    // with GL's lower-left origin. With the upper-left origin Mesa's
    // rasterisers leave a pixel centre on a top edge outside (and one on a
    // bottom edge inside): every full-screen quad missed its top row.
    glClipControl(GL_LOWER_LEFT, GL_ZERO_TO_ONE);
    // Makes GL take the point size from the vertex shader, which gets the Direct3D point states
    // through the fixed block.
    glEnable(GL_PROGRAM_POINT_SIZE);
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    // RowTexels gives exact row lengths. With GL's default alignment of 4, a row of 5 one-byte
    // texels would be read as 8 bytes and the picture would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // This vertex array, the draw framebuffer and the samplers below are expected to stay bound
    // between commands. Code that binds others, such as the ramp pass, puts these back.
    glBindVertexArray(vao_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    for (GLuint i = 0; i < kGpuSamplerSlots; ++i) {
        glBindSampler(i, samplers_[i]);
    }
    return BuildPresentProgram();
}

// Builds the gamma pass: its program and the 256 x 1 lookup texture that SetGammaRamp fills. The
// ramp texture is made even when the program fails, but the result then makes Init fail.
bool cGlRenderer::BuildPresentProgram()
{
    GLuint vertex = CompileStage(GL_VERTEX_SHADER, kPresentVertex, "present vertex stage");
    GLuint pixel = CompileStage(GL_FRAGMENT_SHADER, kPresentPixel, "present pixel stage");
    if (vertex != 0 && pixel != 0) {
        presentProgram_ = LinkProgram(vertex, pixel, "present program");
    }
    // The linked program keeps what it needs, so both stages can go; a stage that failed to
    // compile is 0 and is ignored.
    glDeleteShader(vertex);
    glDeleteShader(pixel);
    glCreateTextures(GL_TEXTURE_2D, 1, &gammaTexture_);
    glTextureStorage2D(gammaTexture_, 1, GL_RGBA8, 256, 1);
    return presentProgram_ != 0;
}

// Releases the GL objects made for resources, and the references that keep those resources alive,
// on shutdown or destruction. The renderer's own objects stay, so a stream could go on afterwards,
// with records made anew.
void cGlRenderer::DropAll()
{
    // Held copies are dropped without being made, since their destinations are going as well.
    heldCopies_.clear();
    for (cPendingRead& read : pendingReads_) {
        glDeleteSync(read.fence);
        glDeleteBuffers(1, &read.buffer);
    }
    pendingReads_.clear();
    for (auto& entry : queryRecords_) {
        // Has to run before the records are cleared: activeOcclusion_ points into one of them, and
        // DropQuery ends that measurement first.
        DropQuery(&entry.second);
    }
    queryRecords_.clear();
    for (auto& entry : textureRecords_) {
        glDeleteTextures(1, &entry.second.name);
    }
    for (auto& entry : surfaceRecords_) {
        glDeleteTextures(1, &entry.second.texture);
        glDeleteRenderbuffers(1, &entry.second.renderbuffer);
    }
    for (auto& entry : bufferRecords_) {
        glDeleteBuffers(1, &entry.second.name);
    }
    for (auto& entry : programs_) {
        glDeleteProgram(entry.second);
    }
    for (auto& entry : stageRecords_) {
        // A stage may have been compiled in two forms, without and with its test; a form never
        // compiled has the name 0.
        glDeleteShader(entry.second.names[0]);
        glDeleteShader(entry.second.names[1]);
    }
    textureRecords_.clear();
    surfaceRecords_.clear();
    bufferRecords_.clear();
    programs_.clear();
    stageRecords_.clear();
    // The stream state holds references of its own to the bound resources; without this they would
    // outlive the shutdown.
    state_.DropReferences();
    boundDeclaration_ = {};
    std::fill(std::begin(boundTextures_), std::end(boundTextures_), 0u);
    boundProgram_ = 0;
    // The cached bindings name deleted objects. GL may give the same numbers to new objects, so a
    // comparison by name could wrongly find nothing to do unless everything counts as dirty.
    framebufferDirty_ = statesDirty_ = verticesDirty_ = true;
    // Bit n stands for sampler slot n; this sets bits 0 to 20.
    samplersDirty_ = 0x1FFFFF;
}

// Takes over a stream in the middle from another renderer: the Direct3D state, the register
// contents and the gamma ramp. GL objects are not taken over; they are made again from the
// resources as draws use them.
void cGlRenderer::TakeStreamState(const cGlRenderer& from)
{
    state_ = from.state_;
    for (int i = 0; i < 6; ++i) {
        files_[i].bytes = from.files_[i].bytes;
        // Marks the whole file, because this renderer's uniform buffer has none of the copied
        // values yet.
        files_[i].Mark(0, files_[i].bytes.size());
    }
    gamma_ = from.gamma_;
    gammaIdentity_ = from.gammaIdentity_;
    // The ramp is replayed as a command so that the texture is filled and gammaIdentity_ is worked
    // out by the one place that does so.
    cGpuCommand ramp(eGpuCommand::SetGammaRamp);
    ramp.gamma = std::make_shared<D3DGAMMARAMP>(gamma_);
    Execute(ramp);
    framebufferDirty_ = statesDirty_ = verticesDirty_ = true;
    samplersDirty_ = 0x1FFFFF;
    // Makes the next ApplyFixedBlock upload without comparing.
    fixedValid_ = false;
    const D3DVIEWPORT9& v = state_.viewport;
    // The viewport is sent here by hand: Execute sends it only when a command changes it, and the
    // copied state may never see such a command.
    glViewport(static_cast<GLint>(v.X), static_cast<GLint>(v.Y), static_cast<GLsizei>(v.Width),
               static_cast<GLsizei>(v.Height));
    glDepthRangef(v.MinZ, v.MaxZ);
}

void cGlRenderer::CollectUnused()
{
    // A held copy nothing else can read is dropped; one whose source only
    // this renderer still holds is made before the source goes.
    for (std::size_t i = heldCopies_.size(); i-- > 0;) {
        // Two references are the renderer's own, one from the held copy and one from the texture's
        // record. No more than that means nothing in the stream or the application can sample the
        // result. The loop runs backwards so that erasing an entry leaves the lower indices valid.
        if (heldCopies_[i].dest->RefCount() <= 2) {
            heldCopies_.erase(heldCopies_.begin() + static_cast<std::ptrdiff_t>(i));
            ++stats_.copiesDropped;
        } else if (HoldersOf(heldCopies_[i].source.get()) <= 2) {
            // Runs before the record loops below, which could otherwise delete the source's GL
            // object while a copy still needs its picture.
            MakeCopy(i);
        }
    }
    for (auto it = textureRecords_.begin(); it != textureRecords_.end();) {
        // A count of 1 is the record's own reference: the application has released the texture and
        // it is bound nowhere in state_. Held copies were handled first, so the references they
        // gave up no longer count here.
        if (it->second.ref->RefCount() == 1) {
            for (GLuint& bound : boundTextures_) {
                // GL unbinds a deleted texture and may reuse its number. Forgetting the name makes
                // BindTextures bind a new texture of the same number instead of skipping it.
                bound = bound == it->second.name ? 0 : bound;
            }
            glDeleteTextures(1, &it->second.name);
            // The deleted texture may have been attached to the draw framebuffer, so the
            // attachments are set again before the next draw.
            framebufferDirty_ = true;
            it = textureRecords_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = surfaceRecords_.begin(); it != surfaceRecords_.end();) {
        if (it->second.ref->RefCount() == 1) {
            glDeleteTextures(1, &it->second.texture);
            glDeleteRenderbuffers(1, &it->second.renderbuffer);
            framebufferDirty_ = true;
            it = surfaceRecords_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = bufferRecords_.begin(); it != bufferRecords_.end();) {
        if (it->second.ref->RefCount() == 1) {
            glDeleteBuffers(1, &it->second.name);
            // Forgets the cached stream and index bindings, for a new buffer may get the deleted
            // one's number.
            verticesDirty_ = true;
            it = bufferRecords_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = queryRecords_.begin(); it != queryRecords_.end();) {
        if (it->second.ref->RefCount() == 1) {
            DropQuery(&it->second);
            it = queryRecords_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = stageRecords_.begin(); it != stageRecords_.end();) {
        if (it->second.ref->RefCount() == 1) {
            // Programs are keyed by the addresses of their two shaders, so each program built with
            // this shader goes with it; otherwise a new shader at the same address would find a
            // program of the old one.
            const cGpuShader* gone = it->first;
            for (auto p = programs_.begin(); p != programs_.end();) {
                if (std::get<0>(p->first) == gone || std::get<1>(p->first) == gone) {
                    boundProgram_ = boundProgram_ == p->second ? 0 : boundProgram_;
                    glDeleteProgram(p->second);
                    p = programs_.erase(p);
                } else {
                    ++p;
                }
            }
            glDeleteShader(it->second.names[0]);
            glDeleteShader(it->second.names[1]);
            it = stageRecords_.erase(it);
            // Probes name programs by address, which a new one may take.
            copyProbes_.clear();
        } else {
            ++it;
        }
    }
}

// ---- resources

cGlRenderer::cTextureRecord* cGlRenderer::Texture(IDirect3DBaseTexture9* texture)
{
    // Returns the GL texture for a resource, making it on first use and bringing it up to date on
    // later ones. Returns null when the format has no GL storage or the texture has no top level;
    // callers then bind or attach nothing.
    auto found = textureRecords_.find(texture);
    if (found != textureRecords_.end()) {
        UploadTexture(&found->second, false);
        return &found->second;
    }
    const cGlFormat* format = GlFindFormat(texture->Format());
    IDirect3DSurface9* top = texture->Level(0, 0);
    if (format == nullptr || top == nullptr) {
        Platform::LogPrint("[gl] texture \"%s\": format %s is not stored\n", texture->DebugName().c_str(),
                           GpuFormatName(texture->Format()));
        return nullptr;
    }
    cTextureRecord record;
    record.ref = texture;
    record.target = texture->GetType() == D3DRTYPE_CUBETEXTURE ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    // For a render target or depth texture GL's contents are the true ones, so later calls do not
    // overwrite them from CPU memory.
    record.gpuOwned = (texture->Usage() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    glCreateTextures(record.target, 1, &record.name);
    // Immutable storage for the whole mip chain at once; size, format and level count cannot
    // change afterwards, so uploads only replace texels.
    glTextureStorage2D(record.name, static_cast<GLsizei>(texture->GetLevelCount()), format->internal,
                       static_cast<GLsizei>(top->Width()), static_cast<GLsizei>(top->Height()));
    glTextureParameteriv(record.name, GL_TEXTURE_SWIZZLE_RGBA, format->swizzle);
    // One revision per face and level, faces outermost, so that a change to one level sends that
    // level alone.
    record.revisions.assign(texture->FaceCount() * texture->GetLevelCount(), 0);
    cTextureRecord* made = &textureRecords_.emplace(texture, std::move(record)).first->second;
    // The first upload is forced, as the revisions stored so far say nothing about GL; this also
    // gives targets whatever the CPU put into them.
    UploadTexture(made, true);
    return made;
}

// Sends the levels whose CPU copy changed since the last upload. Textures
// the GPU draws into keep their GL contents unless `force`.
void cGlRenderer::UploadTexture(cTextureRecord* record, bool force)
{
    IDirect3DBaseTexture9* texture = record->ref.get();
    if (record->gpuOwned && !force) {
        return;
    }
    const cGlFormat* format = GlFindFormat(texture->Format());
    // The format table gives compressed formats an upload format of 0, and GL needs other calls
    // for them.
    const bool compressed = format->upload == 0;
    bool sent = false;
    for (UINT face = 0; face < texture->FaceCount(); ++face) {
        for (UINT level = 0; level < texture->GetLevelCount(); ++level) {
            IDirect3DSurface9* s = texture->Level(face, level);
            // With 4 levels per face, face 2 at level 1 is entry 2 x 4 + 1 = 9.
            std::uint32_t& revision = record->revisions[face * texture->GetLevelCount() + level];
            if (!force && s->Revision() == revision) {
                continue;
            }
            revision = s->Revision();
            const GLsizei w = static_cast<GLsizei>(s->Width()), h = static_cast<GLsizei>(s->Height());
            // Set for each level, since each has its own pitch, and put back to 0 after the loop
            // because it is context-wide state that other uploads share.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, RowTexels(s));
            if (record->target == GL_TEXTURE_CUBE_MAP) {
                if (compressed) {
                    // With direct state access the faces of a cube map are addressed as layers of
                    // a 3D update, hence the face as z offset and a depth of 1.
                    glCompressedTextureSubImage3D(record->name, static_cast<GLint>(level), 0, 0,
                                                  static_cast<GLint>(face), w, h, 1, format->internal,
                                                  static_cast<GLsizei>(s->Bytes()), s->Bits());
                } else {
                    glTextureSubImage3D(record->name, static_cast<GLint>(level), 0, 0, static_cast<GLint>(face), w, h,
                                        1, format->upload, format->type, s->Bits());
                }
            } else if (compressed) {
                glCompressedTextureSubImage2D(record->name, static_cast<GLint>(level), 0, 0, w, h, format->internal,
                                              static_cast<GLsizei>(s->Bytes()), s->Bits());
            } else {
                glTextureSubImage2D(record->name, static_cast<GLint>(level), 0, 0, w, h, format->upload, format->type,
                                    s->Bits());
            }
            sent = true;
        }
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    if (sent) {
        ++stats_.textureUploads;
        // The lower levels are rebuilt from level 0 only after something was sent. Compressed
        // textures are left out, as GL cannot be relied on to generate mipmaps for them.
        if ((texture->Usage() & D3DUSAGE_AUTOGENMIPMAP) != 0 && texture->GetLevelCount() > 1 && !compressed) {
            glGenerateTextureMipmap(record->name);
        }
    }
}

cGlRenderer::cSurfaceRecord* cGlRenderer::Surface(IDirect3DSurface9* surface)
{
    // Gives the GL object of a surface that belongs to no texture; levels of textures go through
    // Texture instead. It sends CPU contents that GL does not have yet, so calling it can itself
    // cause an upload. Returns null when the format has no GL storage.
    auto found = surfaceRecords_.find(surface);
    cSurfaceRecord* record = found != surfaceRecords_.end() ? &found->second : nullptr;
    if (record == nullptr) {
        const cGlFormat* format = GlFindFormat(surface->Format());
        if (format == nullptr) {
            Platform::LogPrint("[gl] surface \"%s\": format %s is not stored\n", surface->DebugName().c_str(),
                               GpuFormatName(surface->Format()));
            return nullptr;
        }
        cSurfaceRecord made;
        made.ref = surface;
        made.gpuOwned = (surface->Usage() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
        // A target starts with what the CPU wrote into it, if anything.
        made.uploaded = made.gpuOwned && surface->Revision() == 0;
        // A target no CPU write has touched is marked as uploaded above, so its undefined storage
        // is left to the first clear or draw.
        const GLsizei w = static_cast<GLsizei>(surface->Width()), h = static_cast<GLsizei>(surface->Height());
        // Multisampled and depth surfaces are never sampled here, so a renderbuffer does for them.
        // The others become textures, which a draw can sample in place of a held copy and which
        // can take CPU uploads.
        if (surface->MultiSample() != D3DMULTISAMPLE_NONE || format->depth) {
            glCreateRenderbuffers(1, &made.renderbuffer);
            // A sample count of 0 makes an ordinary single-sampled renderbuffer; larger requests
            // are capped at what GL supports.
            const GLsizei samples =
                surface->MultiSample() == D3DMULTISAMPLE_NONE ? 0 : std::min<GLsizei>(surface->MultiSample(), maxSamples_);
            glNamedRenderbufferStorageMultisample(made.renderbuffer, samples, format->internal, w, h);
        } else {
            glCreateTextures(GL_TEXTURE_2D, 1, &made.texture);
            glTextureStorage2D(made.texture, 1, format->internal, w, h);
            glTextureParameteriv(made.texture, GL_TEXTURE_SWIZZLE_RGBA, format->swizzle);
        }
        record = &surfaceRecords_.emplace(surface, std::move(made)).first->second;
    }
    // Surfaces are sent again after every CPU write (for a target: an unlock
    // of a lockable one, whose lock read the GPU's picture first). Copies
    // held from the surface take the picture GL holds before that.
    const bool stale = record->texture != 0 && (!record->uploaded || record->revision != surface->Revision());
    // Only a surface GL already has a picture for can owe that picture to a held copy or have a
    // clear waiting, so the first upload skips this.
    if (stale && record->uploaded) {
        BeforeWrite(surface);
    }
    if (stale) {
        const cGlFormat* format = GlFindFormat(surface->Format());
        const GLsizei w = static_cast<GLsizei>(surface->Width()), h = static_cast<GLsizei>(surface->Height());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, RowTexels(surface));
        if (format->upload == 0) {
            glCompressedTextureSubImage2D(record->texture, 0, 0, 0, w, h, format->internal,
                                          static_cast<GLsizei>(surface->Bytes()), surface->Bits());
        } else {
            glTextureSubImage2D(record->texture, 0, 0, 0, w, h, format->upload, format->type, surface->Bits());
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        record->uploaded = true;
        // Remembering the revision just sent is what makes the next call find nothing to do until
        // another CPU write.
        record->revision = surface->Revision();
        ++stats_.textureUploads;
    }
    return record;
}

// Describes a surface as something a framebuffer can take, whether it is a texture level, a cube
// face, a plain texture or a renderbuffer. When it returns false the name is still 0, which Attach
// treats as detach, so callers may pass the result on either way.
bool cGlRenderer::Attachment(IDirect3DSurface9* surface, cAttachment* out)
{
    *out = {};
    if (surface == nullptr) {
        return false;
    }
    out->width = surface->Width();
    out->height = surface->Height();
    out->multisampled = surface->MultiSample() != D3DMULTISAMPLE_NONE;
    if (IDirect3DBaseTexture9* container = surface->Container()) {
        UINT face = 0, level = 0;
        cTextureRecord* record = Texture(container);
        if (record == nullptr || !FindLevel(container, surface, &face, &level)) {
            return false;
        }
        out->name = record->name;
        out->level = static_cast<GLint>(level);
        // -1 marks a texture attached as a whole level; 0 to 5 picks a face of a cube map.
        out->layer = record->target == GL_TEXTURE_CUBE_MAP ? static_cast<GLint>(face) : -1;
        return true;
    }
    cSurfaceRecord* record = Surface(surface);
    if (record == nullptr) {
        return false;
    }
    out->renderbuffer = record->renderbuffer != 0;
    out->name = out->renderbuffer ? record->renderbuffer : record->texture;
    return true;
}

// Chooses the GL call by the kind of attachment. A name of 0 empties the point, which copy code
// does after use so that its framebuffers do not keep referring to textures that may be deleted or
// sampled.
void cGlRenderer::Attach(GLuint fbo, GLenum point, const cAttachment& a)
{
    if (a.name == 0) {
        glNamedFramebufferTexture(fbo, point, 0, 0);
    } else if (a.renderbuffer) {
        glNamedFramebufferRenderbuffer(fbo, point, GL_RENDERBUFFER, a.name);
    } else if (a.layer >= 0) {
        glNamedFramebufferTextureLayer(fbo, point, a.name, a.level, a.layer);
    } else {
        glNamedFramebufferTexture(fbo, point, a.name, a.level);
    }
}

// Returns the GL buffer for a vertex or index buffer, sending its bytes when the CPU has written
// since the last use. The name stays the same across uploads, so existing vertex array bindings
// remain good. Null gives 0, which unbinds.
GLuint cGlRenderer::BufferName(cGpuBuffer* buffer)
{
    if (buffer == nullptr) {
        return 0;
    }
    cBufferRecord& record = bufferRecords_[buffer];
    if (record.name == 0) {
        record.ref = buffer;
        glCreateBuffers(1, &record.name);
    }
    if (!record.uploaded || record.revision != buffer->Revision()) {
        // The whole buffer is replaced. Giving glNamedBufferData new storage lets the driver keep
        // the old contents for draws still running instead of waiting for them.
        glNamedBufferData(record.name, buffer->Size(), buffer->Bytes(), GL_DYNAMIC_DRAW);
        record.uploaded = true;
        record.revision = buffer->Revision();
        ++stats_.bufferUploads;
    }
    return record.name;
}

// Compiles one shader in one of two forms: `tested` adds the clip distances to a vertex program or
// the alpha test to a pixel program. Both forms are kept beside each other, so switching the
// render state back costs nothing. Returns 0 when there is no body or it does not compile.
GLuint cGlRenderer::Stage(cGpuShader* shader, eGpuShaderKind kind, bool tested)
{
    auto found = stageRecords_.find(shader);
    if (found == stageRecords_.end()) {
        cStageRecord record;
        record.ref = shader;
        const auto& tokens = shader->Tokens();
        // A shader may carry its GLSL body directly in its tokens; otherwise it holds byte code
        // that has to be translated. The body is kept in the record because DrawAsBlit and
        // ProbeCopy also read it.
        record.haveBody = GpuReadShaderGlsl(tokens.data(), tokens.size() * sizeof(DWORD), &record.body);
        if (!record.haveBody) {
            // Byte code: translated when the program was created, found in the cache here.
            const std::shared_ptr<const cGlTranslation> translation = GlTranslateProgram(kind, tokens);
            record.haveBody = translation->ok;
            record.body = translation->body;
        }
        found = stageRecords_.emplace(shader, std::move(record)).first;
    }
    cStageRecord& record = found->second;
    if (!record.compiled[tested] && record.haveBody) {
        const std::string source = GlStageSource(kind, record.body, tested);
        const std::string what = std::string(kind == eGpuShaderKind::Vertex ? "vertex" : "pixel") + " program \"" +
                                 shader->DebugName() + "\"";
        record.names[tested] = CompileStage(kind == eGpuShaderKind::Vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER,
                                            source.c_str(), what.c_str());
    }
    // Set on failure too, so that a broken shader is logged once and not compiled again at each
    // draw.
    record.compiled[tested] = true;
    return record.names[tested];
}

// The program of the bound stages in the form the render states need: the
// clip distances only while a user clip plane is on, the alpha test only
// while it is enabled with a function that can fail.
GLuint cGlRenderer::Program()
{
    const DWORD* rs = state_.renderStates;
    // The lower six bits stand for the six user clip planes.
    const bool clip = (rs[D3DRS_CLIPPLANEENABLE] & 0x3F) != 0;
    // "Always" and unknown functions pass every pixel.
    const bool alpha = rs[D3DRS_ALPHATESTENABLE] != 0 && rs[D3DRS_ALPHAFUNC] >= D3DCMP_NEVER &&
                       rs[D3DRS_ALPHAFUNC] < D3DCMP_ALWAYS;
    // The key holds addresses, not contents; CollectUnused removes the programs of a shader before
    // its address can be used again.
    const cProgramKey key{state_.vertexShader.get(), state_.pixelShader.get(), clip, alpha};
    auto found = programs_.find(key);
    if (found != programs_.end()) {
        return found->second;
    }
    // Both stages are fetched even when the first fails, so both messages reach the log.
    const GLuint vertex = Stage(state_.vertexShader.get(), eGpuShaderKind::Vertex, clip);
    const GLuint pixel = Stage(state_.pixelShader.get(), eGpuShaderKind::Pixel, alpha);
    GLuint program = 0;
    if (vertex != 0 && pixel != 0) {
        const std::string what =
            "program \"" + state_.vertexShader->DebugName() + "\" + \"" + state_.pixelShader->DebugName() + "\"";
        program = LinkProgram(vertex, pixel, what.c_str());
        stats_.programsBuilt += program != 0 ? 1 : 0;
    }
    // A failed pair is stored as 0, so later draws with it are skipped without another link
    // attempt.
    programs_.emplace(key, program);
    return program;
}

// ---- state

// A reset: the stream state has its defaults; the register files are
// cleared and everything is sent again before the next draw.
void cGlRenderer::ResetGlState()
{
    // Clears the CPU copies and marks them whole; UploadConstants sends the zeros before the next
    // draw.
    for (cRegisterFile& file : files_) {
        std::fill(file.bytes.begin(), file.bytes.end(), 0);
        file.Mark(0, file.bytes.size());
    }
    samplersDirty_ = 0x1FFFFF;
    fixedValid_ = false;
    verticesDirty_ = true;
}

// Input: the render states; those last sent (`appliedStates_`, unless GL's
// state is unknown: `statesDirty_`). Output: the GL state they stand for,
// sent for the groups whose states changed, and the fixed block's alpha
// test, point and clip fields.
void cGlRenderer::ApplyStates()
{
    const DWORD* rs = state_.renderStates;
    // GL's state is unknown at the start and after code here has changed masks, tests or other
    // state behind the cache's back; comparing with appliedStates_ would then miss differences.
    const bool all = statesDirty_ || !appliedValid_;
    // True when some state of the group differs from what was last sent. Groups hold the states
    // that feed the same GL calls, so a change to one sends the whole group; a state missing from
    // its group would not be noticed when it changes alone.
    const auto changed = [&](std::initializer_list<D3DRENDERSTATETYPE> group) {
        if (all) {
            return true;
        }
        for (D3DRENDERSTATETYPE s : group) {
            if (rs[s] != appliedStates_[s]) {
                return true;
            }
        }
        return false;
    };
    if (changed({D3DRS_ZENABLE, D3DRS_ZWRITEENABLE, D3DRS_ZFUNC})) {
        rs[D3DRS_ZENABLE] != 0 ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST);
        glDepthMask(rs[D3DRS_ZWRITEENABLE] != 0 ? GL_TRUE : GL_FALSE);
        glDepthFunc(CompareOf(rs[D3DRS_ZFUNC]));
    }
    if (changed({D3DRS_ALPHABLENDENABLE, D3DRS_SRCBLEND, D3DRS_DESTBLEND, D3DRS_SEPARATEALPHABLENDENABLE,
                 D3DRS_SRCBLENDALPHA, D3DRS_DESTBLENDALPHA, D3DRS_BLENDOP, D3DRS_BLENDOPALPHA, D3DRS_BLENDFACTOR})) {
        ApplyBlend();
    }
    if (changed({D3DRS_CULLMODE})) {
        // Direct3D's front faces are clockwise on screen: with clip space
        // turned upside down and the lower-left origin they are
        // anticlockwise in GL's window space.
        glFrontFace(GL_CCW);
        // The cull mode names the winding to drop. GL_CCW above makes Direct3D's clockwise faces
        // GL's front, so D3DCULL_CCW drops GL_BACK and clockwise culling drops GL_FRONT.
        if (rs[D3DRS_CULLMODE] == D3DCULL_NONE) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(rs[D3DRS_CULLMODE] == D3DCULL_CCW ? GL_BACK : GL_FRONT);
        }
    }
    if (changed({D3DRS_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE1, D3DRS_COLORWRITEENABLE2,
                 D3DRS_COLORWRITEENABLE3})) {
        const DWORD writes[4] = {rs[D3DRS_COLORWRITEENABLE], rs[D3DRS_COLORWRITEENABLE1],
                                 rs[D3DRS_COLORWRITEENABLE2], rs[D3DRS_COLORWRITEENABLE3]};
        for (GLuint i = 0; i < 4; ++i) {
            // The bits are 1 for red, 2 for green, 4 for blue and 8 for alpha; a mask of 7 writes
            // colour and leaves alpha alone. Each of the four targets has its own mask.
            glColorMaski(i, (writes[i] & 1) != 0, (writes[i] & 2) != 0, (writes[i] & 4) != 0, (writes[i] & 8) != 0);
        }
    }
    if (changed({D3DRS_FILLMODE})) {
        glPolygonMode(GL_FRONT_AND_BACK, rs[D3DRS_FILLMODE] == D3DFILL_POINT       ? GL_POINT
                                         : rs[D3DRS_FILLMODE] == D3DFILL_WIREFRAME ? GL_LINE
                                                                                   : GL_FILL);
    }
    if (changed({D3DRS_DEPTHBIAS, D3DRS_SLOPESCALEDEPTHBIAS})) {
        const float bias = FloatOf(rs[D3DRS_DEPTHBIAS]), slope = FloatOf(rs[D3DRS_SLOPESCALEDEPTHBIAS]);
        if (bias != 0.0f || slope != 0.0f) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Direct3D gives the bias as a depth value, GL in steps of the depth buffer's
            // resolution. Multiplying by 2^24 - 1 turns one into the other for a 24-bit buffer: a
            // bias of 0.0001 becomes about 1678 steps.
            glPolygonOffset(slope, bias * 16777215.0f);
        } else {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
    }
    if (changed({D3DRS_STENCILENABLE, D3DRS_STENCILREF, D3DRS_STENCILMASK, D3DRS_STENCILFUNC, D3DRS_STENCILFAIL,
                 D3DRS_STENCILZFAIL, D3DRS_STENCILPASS, D3DRS_TWOSIDEDSTENCILMODE, D3DRS_CCW_STENCILFUNC,
                 D3DRS_CCW_STENCILFAIL, D3DRS_CCW_STENCILZFAIL, D3DRS_CCW_STENCILPASS, D3DRS_STENCILWRITEMASK})) {
        ApplyStencil();
    }
    if (changed({D3DRS_MULTISAMPLEANTIALIAS})) {
        rs[D3DRS_MULTISAMPLEANTIALIAS] != 0 ? glEnable(GL_MULTISAMPLE) : glDisable(GL_MULTISAMPLE);
    }
    if (all) {
        glDisable(GL_SCISSOR_TEST); // no scissor rectangle is offered: the test passes everywhere
    }
    if (changed({D3DRS_CLIPPLANEENABLE})) {
        for (GLuint i = 0; i < 6; ++i) {
            (rs[D3DRS_CLIPPLANEENABLE] & (1u << i)) != 0 ? glEnable(GL_CLIP_DISTANCE0 + i)
                                                          : glDisable(GL_CLIP_DISTANCE0 + i);
        }
    }
    // These fields are filled in on each run and do not reach GL here; ApplyFixedBlock compares
    // and sends them, so it has to be called after this method.
    fixed_.alpha[0] = static_cast<float>(rs[D3DRS_ALPHAFUNC]);
    // The reference is an 8-bit value, 0 to 255, and stays in that range here rather than being
    // scaled to 0..1.
    fixed_.alpha[1] = static_cast<float>(rs[D3DRS_ALPHAREF] & 0xFF);
    fixed_.alpha[2] = rs[D3DRS_ALPHATESTENABLE] != 0 ? 1.0f : 0.0f;
    fixed_.point[0] = FloatOf(rs[D3DRS_POINTSIZE]);
    fixed_.point[1] = FloatOf(rs[D3DRS_POINTSIZE_MAX]);
    fixed_.point[2] = FloatOf(rs[D3DRS_POINTSIZE_MIN]);
    fixed_.clipEnable[0] = static_cast<std::int32_t>(rs[D3DRS_CLIPPLANEENABLE] & 0x3F);
    // The copy is taken after the groups are sent, so the next call compares with what GL now
    // holds.
    std::memcpy(appliedStates_, rs, sizeof(appliedStates_));
    appliedValid_ = true;
    statesDirty_ = renderStatesChanged_ = false;
}

void cGlRenderer::ApplyBlend()
{
    const DWORD* rs = state_.renderStates;
    // Leaving the factors unsent is fine: turning blending on later changes this group and brings
    // the method back to send them.
    if (rs[D3DRS_ALPHABLENDENABLE] == 0) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    GLenum src = BlendOf(rs[D3DRS_SRCBLEND]), dst = BlendOf(rs[D3DRS_DESTBLEND]);
    if (rs[D3DRS_SRCBLEND] == 12 || rs[D3DRS_SRCBLEND] == 13) { // both-source-alpha forms
        // These source factors set both sides and override the destination state: 12 gives source
        // alpha with its inverse, and 13 the reverse.
        src = rs[D3DRS_SRCBLEND] == 12 ? GL_SRC_ALPHA : GL_ONE_MINUS_SRC_ALPHA;
        dst = rs[D3DRS_SRCBLEND] == 12 ? GL_ONE_MINUS_SRC_ALPHA : GL_SRC_ALPHA;
    }
    // Without separate alpha, the colour factors and operation apply to alpha as well.
    if (rs[D3DRS_SEPARATEALPHABLENDENABLE] != 0) {
        glBlendFuncSeparate(src, dst, BlendOf(rs[D3DRS_SRCBLENDALPHA]), BlendOf(rs[D3DRS_DESTBLENDALPHA]));
        glBlendEquationSeparate(BlendOpOf(rs[D3DRS_BLENDOP]), BlendOpOf(rs[D3DRS_BLENDOPALPHA]));
    } else {
        glBlendFunc(src, dst);
        glBlendEquation(BlendOpOf(rs[D3DRS_BLENDOP]));
    }
    float factor[4];
    // Sent with every blend change although only the two constant-colour factors read it.
    ColourOf(rs[D3DRS_BLENDFACTOR], factor);
    glBlendColor(factor[0], factor[1], factor[2], factor[3]);
}

// GL_FRONT is Direct3D's clockwise face, set up by the winding in ApplyStates. The CCW states
// therefore go to GL_BACK when two-sided stencil is on; otherwise both faces share the one set,
// since GL keeps them apart at all times.
void cGlRenderer::ApplyStencil()
{
    const DWORD* rs = state_.renderStates;
    if (rs[D3DRS_STENCILENABLE] == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    const GLint ref = static_cast<GLint>(rs[D3DRS_STENCILREF]);
    const GLuint mask = rs[D3DRS_STENCILMASK];
    glStencilFuncSeparate(GL_FRONT, CompareOf(rs[D3DRS_STENCILFUNC]), ref, mask);
    glStencilOpSeparate(GL_FRONT, StencilOpOf(rs[D3DRS_STENCILFAIL]), StencilOpOf(rs[D3DRS_STENCILZFAIL]),
                        StencilOpOf(rs[D3DRS_STENCILPASS]));
    const bool twoSided = rs[D3DRS_TWOSIDEDSTENCILMODE] != 0;
    glStencilFuncSeparate(GL_BACK, CompareOf(rs[twoSided ? D3DRS_CCW_STENCILFUNC : D3DRS_STENCILFUNC]), ref, mask);
    glStencilOpSeparate(GL_BACK, StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILFAIL : D3DRS_STENCILFAIL]),
                        StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILZFAIL : D3DRS_STENCILZFAIL]),
                        StencilOpOf(rs[twoSided ? D3DRS_CCW_STENCILPASS : D3DRS_STENCILPASS]));
    // Applies to both faces. Clears overwrite this mask and then set statesDirty_, which is what
    // brings the wanted value back.
    glStencilMask(rs[D3DRS_STENCILWRITEMASK]);
}

// Translates the sampler states of one slot into its GL sampler object. The object stays bound to
// the unit, so changing its parameters is enough and textures need no settings of their own.
void cGlRenderer::ApplySampler(DWORD slot)
{
    const DWORD* ss = state_.samplerStates[slot];
    const GLuint s = samplers_[slot];
    glSamplerParameteri(s, GL_TEXTURE_WRAP_S, AddressOf(ss[D3DSAMP_ADDRESSU]));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_T, AddressOf(ss[D3DSAMP_ADDRESSV]));
    glSamplerParameteri(s, GL_TEXTURE_WRAP_R, AddressOf(ss[D3DSAMP_ADDRESSW]));
    // Everything but point and none counts as linear, anisotropic included; anisotropy itself is
    // set separately below.
    const bool magPoint = ss[D3DSAMP_MAGFILTER] == D3DTEXF_POINT || ss[D3DSAMP_MAGFILTER] == D3DTEXF_NONE;
    const bool minPoint = ss[D3DSAMP_MINFILTER] == D3DTEXF_POINT || ss[D3DSAMP_MINFILTER] == D3DTEXF_NONE;
    glSamplerParameteri(s, GL_TEXTURE_MAG_FILTER, magPoint ? GL_NEAREST : GL_LINEAR);
    GLint minFilter;
    // GL folds Direct3D's separate min and mip filters into one value. Linear min with point mip
    // gives GL_LINEAR_MIPMAP_NEAREST; without a mip filter a form that reads the base level only
    // is chosen.
    switch (ss[D3DSAMP_MIPFILTER]) {
    case D3DTEXF_POINT: minFilter = minPoint ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST; break;
    case D3DTEXF_LINEAR:
    case D3DTEXF_ANISOTROPIC: minFilter = minPoint ? GL_NEAREST_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_LINEAR; break;
    default: minFilter = minPoint ? GL_NEAREST : GL_LINEAR; break;
    }
    glSamplerParameteri(s, GL_TEXTURE_MIN_FILTER, minFilter);
    // Only the min filter turns anisotropy on. The degree is held within 1 to 16, and 1 means
    // none, which also resets a slot that used it before.
    const float anisotropy = ss[D3DSAMP_MINFILTER] == D3DTEXF_ANISOTROPIC
                                 ? static_cast<float>(std::clamp<DWORD>(ss[D3DSAMP_MAXANISOTROPY], 1, 16))
                                 : 1.0f;
    glSamplerParameterf(s, GL_TEXTURE_MAX_ANISOTROPY, anisotropy);
    glSamplerParameterf(s, GL_TEXTURE_LOD_BIAS, FloatOf(ss[D3DSAMP_MIPMAPLODBIAS]));
    // Direct3D's "max mip level" is the largest level that may be used, so it becomes GL's minimum
    // level of detail: 2 keeps levels 0 and 1 from being sampled.
    glSamplerParameterf(s, GL_TEXTURE_MIN_LOD, static_cast<float>(ss[D3DSAMP_MAXMIPLEVEL]));
    float border[4];
    ColourOf(ss[D3DSAMP_BORDERCOLOR], border);
    glSamplerParameterfv(s, GL_TEXTURE_BORDER_COLOR, border);
}

void cGlRenderer::ApplyFixedBlock()
{
    // An empty viewport is taken as one pixel to avoid a division by zero.
    const float w = state_.viewport.Width != 0 ? static_cast<float>(state_.viewport.Width) : 1.0f;
    const float h = state_.viewport.Height != 0 ? static_cast<float>(state_.viewport.Height) : 1.0f;
    // Direct3D 9 puts pixel centres on whole coordinates: move everything
    // half a pixel right and down.
    fixed_.halfPixel[0] = 1.0f / w;
    // Clip space spans 2 units over the viewport, so half a pixel is 1 / size: 0.00125 at a width
    // of 800. The sign is negative because Direct3D's clip y points up and the shift goes down.
    fixed_.halfPixel[1] = -1.0f / h;
    std::memcpy(fixed_.clipPlane, state_.clipPlanes, sizeof(state_.clipPlanes));
    // A byte comparison with the last upload saves sending the block for draws that change nothing
    // in it. The viewport feeds it too, which is why this runs for each draw and not only when
    // render states change.
    if (!fixedValid_ || std::memcmp(&fixed_, &fixedUploaded_, sizeof(fixed_)) != 0) {
        glNamedBufferSubData(fixedBuffer_, 0, sizeof(fixed_), &fixed_);
        fixedUploaded_ = fixed_;
        fixedValid_ = true;
    }
}

// Writes registers into the CPU copy and records the range to send. `stride` is the distance
// between values in `data` and `width` the bytes each one has; a destination register is 16 bytes
// in any case. Floats use 16 and 16, bools use the size of a BOOL for both and fill the start of
// their register.
void cGlRenderer::SetConstants(cRegisterFile* file, DWORD first, const void* data, std::size_t registers,
                               std::size_t stride, std::size_t width)
{
    const std::size_t low = static_cast<std::size_t>(first) * 16;
    // A start past the end of the file is ignored, and a run that crosses the end is cut to the
    // registers that fit.
    if (low >= file->bytes.size()) {
        return;
    }
    const std::size_t count = std::min(registers, (file->bytes.size() - low) / 16);
    const auto* from = static_cast<const std::uint8_t*>(data);
    // Only registers that take another value are sent.
    std::size_t begin = count, end = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint8_t* to = file->bytes.data() + low + i * 16;
        if (std::memcmp(to, from + i * stride, width) != 0) {
            std::memcpy(to, from + i * stride, width);
            begin = std::min(begin, i);
            end = i + 1;
        }
    }
    // When nothing differed, begin is still `count` and end still 0, so nothing is marked. Setting
    // four registers from 10 on where only 11 and 12 differ gives begin 1 and end 3, and marks
    // bytes 176 to 208.
    if (begin < end) {
        file->Mark(low + begin * 16, low + end * 16);
    }
}

void cGlRenderer::UploadConstants()
{
    for (cRegisterFile& file : files_) {
        // Equal ends mean an empty range, that is, a file with nothing to send.
        if (file.dirtyLow == file.dirtyHigh) {
            continue;
        }
        // One range spans the lowest to the highest changed register, with any unchanged ones
        // between. Without the option the whole file goes each time something in it changed.
        const std::size_t low = options_.dirtyRanges ? file.dirtyLow : 0;
        const std::size_t high = options_.dirtyRanges ? file.dirtyHigh : file.bytes.size();
        glNamedBufferSubData(file.buffer, static_cast<GLintptr>(low), static_cast<GLsizeiptr>(high - low),
                             file.bytes.data() + low);
        stats_.constantBytes += high - low;
        file.dirtyLow = file.dirtyHigh = 0;
    }
}

// Brings the textures and samplers of all slots up to date before a draw. Slots are looked at each
// time, since Texture also sends CPU changes to a texture that stayed bound.
void cGlRenderer::BindTextures()
{
    for (DWORD slot = 0; slot < kGpuSamplerSlots; ++slot) {
        GLuint name = 0;
        if (state_.textures[slot]) {
            // Called even when a held copy's source is used instead below, because it makes the
            // texture's record if there is none.
            cTextureRecord* record = Texture(state_.textures[slot].get());
            name = record != nullptr ? record->name : 0;
            const GLuint source = heldCopies_.empty() ? 0 : HeldCopySource(state_.textures[slot].get());
            // While a copy into this texture is held, its own GL storage is out of date, so the
            // source of the copy is sampled in its place.
            name = source != 0 ? source : name;
        }
        // Compares GL names, not resources: a name can change under the same resource when
        // HandOverOnClear swaps two of them, and the texture is then bound again.
        if (name != boundTextures_[slot]) {
            glBindTextureUnit(slot, name);
            boundTextures_[slot] = name;
        }
        if ((samplersDirty_ & (1u << slot)) != 0) {
            ApplySampler(slot);
        }
    }
    samplersDirty_ = 0;
}

// Input: the bound targets; whether the work to come tests or clears depth
// or stencil. A depth-stencil surface is attached only while used (and
// always when smaller than a colour target, as the drawn area is the
// attachments' common part): a framebuffer without one lets a software
// rasteriser drop the work a later opaque pass hides.
void cGlRenderer::PrepareFramebuffer(bool depthUsed)
{
    // Bound on each call because clears, fills and probes may have left another draw framebuffer
    // behind.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    if (framebufferDirty_) {
        GLenum buffers[4];
        // Worked out only when the targets change and kept for the calls between.
        depthCovers_ = true;
        for (int i = 0; i < 4; ++i) {
            cAttachment a;
            const bool attached = Attachment(state_.targets[i].get(), &a);
            // An empty or failed target is attached as name 0, which removes what an earlier set
            // of targets left at that point.
            Attach(drawFbo_, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), a);
            buffers[i] = attached ? GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i) : GL_NONE;
            if (attached && state_.depth &&
                (state_.depth->Width() < a.width || state_.depth->Height() < a.height)) {
                depthCovers_ = false;
            }
        }
        glNamedFramebufferDrawBuffers(drawFbo_, 4, buffers);
    }
    // Depth is also kept attached when it is smaller than a target, so that switching depth off
    // does not suddenly enlarge the drawn area.
    const bool attachDepth = depthUsed || !depthCovers_;
    // Reattaching and checking cost time, so both happen only when the targets or the need for
    // depth change.
    if (framebufferDirty_ || attachDepth != depthAttached_) {
        cAttachment depth;
        const cGlFormat* depthFormat =
            attachDepth && state_.depth ? GlFindFormat(state_.depth->Format()) : nullptr;
        if (depthFormat != nullptr) {
            Attachment(state_.depth.get(), &depth);
        }
        Attach(drawFbo_, GL_DEPTH_ATTACHMENT, depthFormat != nullptr ? depth : cAttachment{});
        // Stencil is attached only for formats that have it; a depth-only image at the stencil
        // point would make the framebuffer incomplete.
        Attach(drawFbo_, GL_STENCIL_ATTACHMENT,
               depthFormat != nullptr && depthFormat->stencil ? depth : cAttachment{});
        depthAttached_ = attachDepth;
        const GLenum status = glCheckNamedFramebufferStatus(drawFbo_, GL_DRAW_FRAMEBUFFER);
        // Logged once in the renderer's life, since a bad set of targets tends to come back each
        // frame.
        if (status != GL_FRAMEBUFFER_COMPLETE && !warnedFramebuffer_) {
            Platform::LogPrint("[gl] the bound targets do not make a framebuffer (status 0x%X)\n", status);
            warnedFramebuffer_ = true;
        }
    }
    framebufferDirty_ = false;
}

// Points the vertex array at the current declaration, streams and indices. Returns false without a
// declaration, and the draw is then skipped.
bool cGlRenderer::PrepareVertices()
{
    if (!state_.declaration) {
        return false;
    }
    // Buffers were deleted or everything was dropped, so the cached bindings no longer describe
    // GL. Emptying the declaration makes the comparison below fail and sends the attributes again.
    if (verticesDirty_) {
        boundDeclaration_ = {};
        for (cStreamBinding& b : boundStreams_) {
            b = {};
            b.valid = false;
        }
        boundIndices_ = 0;
        indicesValid_ = false;
        verticesDirty_ = false;
    }
    if (boundDeclaration_.get() != state_.declaration.get()) {
        // All 16 locations are switched off first, so that elements of the previous declaration
        // cannot stay enabled and fetch from streams this one does not use.
        for (GLuint loc = 0; loc < 16; ++loc) {
            glDisableVertexArrayAttrib(vao_, loc);
        }
        for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
            // Stream 0xFF is Direct3D's end marker of a declaration; other numbers past 15 have no
            // binding point here.
            if (e.Stream == 0xFF || e.Stream >= 16) {
                continue;
            }
            const int loc = GlAttributeLocation(e.Usage, e.UsageIndex);
            cAttribFormat format;
            // An element with no shader location or no GL type is left out; a shader input fed by
            // it gets GL's constant attribute value.
            if (loc < 0 || !AttribFormatOf(e.Type, &format)) {
                continue;
            }
            const GLuint l = static_cast<GLuint>(loc);
            glEnableVertexArrayAttrib(vao_, l);
            glVertexArrayAttribFormat(vao_, l, format.size, format.type, format.normalized, e.Offset);
            // The stream number doubles as the binding point, so the loop over streams below can
            // change buffers without touching the attributes.
            glVertexArrayAttribBinding(vao_, l, e.Stream);
        }
        boundDeclaration_ = state_.declaration;
    }
    // Buffers are looked at every draw: the CPU may have rewritten them.
    // A binding is sent when it differs from the one GL holds.
    for (GLuint stream = 0; stream < 16; ++stream) {
        const cStreamBinding want{BufferName(state_.streams[stream].get()), state_.streamOffsets[stream],
                                  state_.streamStrides[stream], true};
        cStreamBinding& held = boundStreams_[stream];
        // For an empty stream only the name counts: its offset and stride have no effect on
        // anything GL fetches.
        if (!held.valid || held.name != want.name ||
            (want.name != 0 && (held.offset != want.offset || held.stride != want.stride))) {
            glVertexArrayVertexBuffer(vao_, stream, want.name, want.offset, static_cast<GLsizei>(want.stride));
            held = want;
        }
    }
    // The element buffer is part of the vertex array, so it too is sent only when its name
    // changes; a draw without indices leaves 0 here.
    const GLuint indices = BufferName(state_.indices.get());
    if (!indicesValid_ || indices != boundIndices_) {
        glVertexArrayElementBuffer(vao_, indices);
        boundIndices_ = indices;
        indicesValid_ = true;
    }
    return true;
}

// Runs a draw, or counts it as skipped when something it needs is missing. The order matters: held
// copies and waiting clears are settled first, since they use other framebuffers and upset GL's
// state, then the framebuffer and the render states are set, then the constants and textures that
// depend on them.
void cGlRenderer::Draw(const cGpuCommand& c)
{
    if (drawsOff_) {
        ++stats_.drawsOff;
        return;
    }
    if (!state_.vertexShader || !state_.pixelShader) {
        if (!warnedFixedFunction_) {
            Platform::LogPrint("[gl] draws without both programs are skipped (no fixed-function pipeline)\n");
            warnedFixedFunction_ = true;
        }
        ++stats_.skippedDraws;
        return;
    }
    // Has to come before DrawAsBlit, which looks for the stage records that this call makes.
    const GLuint program = Program();
    if (program == 0 || !PrepareVertices()) {
        ++stats_.skippedDraws;
        return;
    }
    if (options_.fuse && DrawAsBlit(c, program)) {
        ++stats_.drawsAsBlits;
        return;
    }
    const DWORD* rs = state_.renderStates;
    for (const cGpuRef<IDirect3DSurface9>& target : state_.targets) {
        // Gives held copies the picture they stand for before this draw changes it, and sends a
        // waiting colour clear that the draw lands on.
        BeforeWrite(target.get());
    }
    const bool depthUsed = rs[D3DRS_ZENABLE] != 0 || rs[D3DRS_STENCILENABLE] != 0;
    // A draw that ignores depth and stencil leaves the kept clear waiting, so another whole clear
    // can still replace it.
    if (depthUsed) {
        SendDepthClear(state_.depth.get());
    }
    PrepareFramebuffer(depthUsed);
    // Tested after the calls above, because sending a clear sets statesDirty_ and the masks it
    // changed must be put right for this draw.
    if (statesDirty_ || renderStatesChanged_) {
        ApplyStates();
    }
    ApplyFixedBlock();
    UploadConstants();
    BindTextures();
    if (program != boundProgram_) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    GLsizei count = 0;
    const GLenum mode = ModeOf(c.primitive, c.count, &count);
    if (c.type == eGpuCommand::DrawIndexed) {
        const auto* indices = static_cast<IDirect3DIndexBuffer9*>(state_.indices.get());
        // Without an index buffer 16-bit indices are assumed.
        const bool wide = indices != nullptr && indices->Format() == D3DFMT_INDEX32;
        const std::size_t size = wide ? 4 : 2;
        // GL takes the first index as a byte offset in the form of a pointer: starting at index 6
        // with 16-bit indices gives 12. The base vertex is added to each index by GL, as Direct3D
        // does.
        glDrawElementsBaseVertex(mode, count, wide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                 reinterpret_cast<const void*>(static_cast<std::uintptr_t>(c.value) * size),
                                 c.baseVertex);
    } else {
        glDrawArrays(mode, static_cast<GLint>(c.value), count);
    }
    ++stats_.draws;
}

// ---- draws that copy

namespace {

// Each kept verdict is compared byte by byte for a candidate draw, so the list is kept short.
constexpr std::size_t kCopyProbesKept = 8;
// Limits the number of probes made, as each one reads pixels back and stalls.
constexpr std::uint64_t kCopyProbesAtMost = 64;

// The one 2D sampler a program body declares (its binding), or -1.
int OnlySampler2D(const std::string& body)
{
    // Works on the text of the body. For a line such as "layout(binding = 3) uniform sampler2D
    // ..." it returns 3; a second sampler, another kind of sampler or a binding not on the same
    // line gives -1.
    int found = -1, count = 0;
    for (std::size_t at = body.find("uniform sampler"); at != std::string::npos;
         at = body.find("uniform sampler", at + 1)) {
        const std::size_t line = body.rfind('\n', at);
        const std::size_t from = line == std::string::npos ? 0 : line + 1;
        const std::size_t binding = body.find("binding = ", from);
        // 18 is the length of "uniform sampler2D " with its final space, which keeps types whose
        // names merely begin the same way from matching.
        if (++count > 1 || binding == std::string::npos || binding > at || body.compare(at, 18, "uniform sampler2D ") != 0) {
            return -1;
        }
        // Skips the 10 characters of "binding = "; atoi stops at the closing bracket.
        found = std::atoi(body.c_str() + binding + 10);
    }
    return found >= 0 && found < static_cast<int>(kGpuSamplerSlots) ? found : -1;
}

// The registers of file `name` (vc, pc ...) a program body reads, when
// each is read at a fixed index; false when some index is computed.
bool FixedRegisters(const std::string& body, const char* name, std::vector<std::size_t>* out)
{
    // For the name vc, "vc[12]" adds 12, while an index that is not a plain number ends the search
    // with false. Numbers may repeat, and those found before a false stay in the list, so the
    // caller ignores it then.
    const std::string open = std::string(name) + "[";
    for (std::size_t at = body.find(open); at != std::string::npos; at = body.find(open, at + 1)) {
        const char before = at > 0 ? body[at - 1] : ' ';
        // A letter, digit or underscore in front means that the name is only the tail of a longer
        // one.
        if (std::isalnum(static_cast<unsigned char>(before)) != 0 || before == '_') {
            continue;
        }
        std::size_t i = at + open.size(), n = 0;
        for (; i < body.size() && std::isdigit(static_cast<unsigned char>(body[i])) != 0; ++i) {
            n = n * 10 + static_cast<std::size_t>(body[i] - '0');
        }
        if (i == at + open.size() || i >= body.size() || body[i] != ']') {
            return false;
        }
        out->push_back(n);
    }
    return true;
}

// Appends raw object bytes, so it suits plain data only. The result is compared bytewise, which
// makes two equal byte strings mean equal inputs.
template <class T>
void AppendBytes(std::vector<std::uint8_t>* out, const T* data, std::size_t count)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + count * sizeof(T));
}

// Texel x, y of the probe pictures: every texel its own colour, and a
// pattern whose neighbours differ by the whole range in each direction, so
// that any mix of neighbours a filter makes shows (BGRA bytes).
void ProbeTexel(int pattern, std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint8_t* out)
{
    // p numbers the texels in row order. In pattern 0, p = 258 gives the bytes 2, 1, 146 and 75:
    // the low two bytes of p, then two mixed values. Pattern 1 holds nothing but 0x00 and 0xFF.
    const std::uint32_t p = y * width + x;
    if (pattern == 0) {
        out[0] = static_cast<std::uint8_t>(p);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>((p >> 16) + p * 73);
        out[3] = static_cast<std::uint8_t>(p * 151 + 29);
    } else {
        out[0] = (x & 1) != 0 ? 0xFF : 0x00;
        out[1] = (y & 1) != 0 ? 0xFF : 0x00;
        out[2] = ((x + y) & 1) != 0 ? 0x00 : 0xFF;
        out[3] = ((x ^ (y >> 1)) & 1) != 0 ? 0xFF : 0x00;
    }
}

} // namespace

// Input: a draw with its program, the stream state. Candidates: one colour
// target with the viewport inside it, nothing that blends, tests or counts,
// and a pixel program that samples one single-level target texture of the
// target's size and storage. Output: true when the draw was run as a blit of
// the viewport's rectangle of that texture, after a probe (or one of the
// same inputs before) showed the draw copies any picture texel for texel
// there.
bool cGlRenderer::DrawAsBlit(const cGpuCommand& c, GLuint program)
{
    const DWORD* rs = state_.renderStates;
    IDirect3DSurface9* target = state_.targets[0].get();
    // An occlusion query rules the draw out because a blit would count no samples, and a probe
    // draw would add its own to the count.
    if (c.type != eGpuCommand::Draw || target == nullptr || state_.targets[1] || state_.targets[2] ||
        state_.targets[3] || activeOcclusion_ != nullptr || target->MultiSample() != D3DMULTISAMPLE_NONE) {
        return false;
    }
    const D3DVIEWPORT9& v = state_.viewport;
    // Compares the width with what is left after X instead of adding the two, since X + Width
    // could wrap around in unsigned arithmetic and look small.
    if (v.Width == 0 || v.Height == 0 || v.X > target->Width() || v.Width > target->Width() - v.X ||
        v.Y > target->Height() || v.Height > target->Height() - v.Y || rs[D3DRS_ALPHABLENDENABLE] != 0 || rs[D3DRS_ALPHATESTENABLE] != 0 || rs[D3DRS_ZENABLE] != 0 ||
        rs[D3DRS_STENCILENABLE] != 0 || (rs[D3DRS_CLIPPLANEENABLE] & 0x3F) != 0 ||
        (rs[D3DRS_COLORWRITEENABLE] & 0x7) != 0x7) {
        return false;
    }
    const cGlFormat* targetFormat = GlFindFormat(target->Format());
    // A blit writes alpha too, also into an X8R8G8B8 target's storage (which
    // the window and the read-backs see): the draw must write it.
    if (targetFormat == nullptr || targetFormat->depth || targetFormat->upload != GL_BGRA ||
        (rs[D3DRS_COLORWRITEENABLE] & 0x8) == 0) {
        return false;
    }
    // Program has put the stage there; its body tells which slot the draw samples.
    auto stage = stageRecords_.find(state_.pixelShader.get());
    const int slot = stage != stageRecords_.end() && stage->second.haveBody ? OnlySampler2D(stage->second.body) : -1;
    IDirect3DBaseTexture9* texture = slot >= 0 ? state_.textures[slot].get() : nullptr;
    if (texture == nullptr || texture->GetType() != D3DRTYPE_TEXTURE || texture->GetLevelCount() != 1 ||
        (texture->Usage() & D3DUSAGE_RENDERTARGET) == 0) {
        return false;
    }
    IDirect3DSurface9* level = texture->Level(0, 0);
    const cGlFormat* sourceFormat = GlFindFormat(texture->Format());
    // Sampling the target itself would be a feedback loop. Size and storage have to match because
    // the blit copies texel x, y to pixel x, y without conversion.
    if (level == nullptr || level == target || level->Width() != target->Width() ||
        level->Height() != target->Height() || sourceFormat == nullptr || sourceFormat->internal != targetFormat->internal ||
        sourceFormat->upload != GL_BGRA || sourceFormat->type != targetFormat->type) {
        return false;
    }
    // Asked last, since a probe that finds no earlier verdict draws and waits for GL.
    if (!ProbeCopy(c, program, static_cast<DWORD>(slot), target)) {
        return false;
    }
    // As a draw would: copies from the target first (one held into it is
    // dropped when the blit replaces all of it), then the texture (or the
    // target a copy into it is held from) is read.
    const bool whole = v.X == 0 && v.Y == 0 && v.Width == target->Width() && v.Height == target->Height();
    BeforeWrite(target, whole);
    cAttachment from, to;
    // Looked up after BeforeWrite, which may have made, dropped or redirected held copies.
    const GLuint held = heldCopies_.empty() ? 0 : HeldCopySource(texture);
    if (!Attachment(level, &from) || !Attachment(target, &to)) {
        return false;
    }
    // Only the name is replaced: a held copy joins textures of equal size and format, so the rest
    // of the description still fits.
    from.name = held != 0 ? held : from.name;
    using cEdge = decltype(RECT::right);
    const RECT area{static_cast<cEdge>(v.X), static_cast<cEdge>(v.Y), static_cast<cEdge>(v.X + v.Width),
                    static_cast<cEdge>(v.Y + v.Height)};
    // GL applies the scissor test to blits, so it must be off for the whole area to be copied.
    glDisable(GL_SCISSOR_TEST);
    Blit(from, to, area, area, GL_NEAREST, false);
    return true;
}

// Input: the candidate draw's inputs. State: the probes kept. Output:
// whether the draw, run on two probe pictures in place of its texture into
// a scratch target, wrote every pixel as the texel under it.
bool cGlRenderer::ProbeCopy(const cGpuCommand& c, GLuint program, DWORD slot, IDirect3DSurface9* target)
{
    // The verdict is stored with all the inputs it depends on as one byte string. Anything that
    // can change the result of the draw has to be in that string, or an old verdict would be used
    // for a draw that no longer copies.
    IDirect3DBaseTexture9* texture = state_.textures[slot].get();
    std::vector<std::uint8_t> inputs;
    inputs.reserve(12 * 1024);
    // The shaders go in by address. CollectUnused empties the kept probes when it lets a shader
    // go, because a later one may have the same address.
    const void* identity[] = {state_.vertexShader.get(), state_.pixelShader.get()};
    AppendBytes(&inputs, identity, std::size(identity));
    const DWORD draw[] = {static_cast<DWORD>(c.primitive), c.value, c.count, slot, target->Width(), target->Height(),
                          static_cast<DWORD>(target->Format()), static_cast<DWORD>(texture->Format())};
    AppendBytes(&inputs, draw, std::size(draw));
    AppendBytes(&inputs, &state_.viewport, 1);
    AppendBytes(&inputs, state_.renderStates, kGpuRenderStateCount);
    AppendBytes(&inputs, state_.samplerStates[slot], kGpuSamplerStateCount);
    // The registers the two programs read (all of a file one of them
    // indexes by a computed number).
    const auto vertexStage = stageRecords_.find(state_.vertexShader.get());
    const auto pixelStage = stageRecords_.find(state_.pixelShader.get());
    if (vertexStage == stageRecords_.end() || pixelStage == stageRecords_.end()) {
        return false;
    }
    const char* const names[6] = {"vc", "pc", "vb", "pb", "vi", "pi"};
    for (int f = 0; f < 6; ++f) {
        const cRegisterFile& file = files_[f];
        std::vector<std::size_t> used;
        // Even files belong to the vertex program and odd ones to the pixel program, so each is
        // searched in the matching body.
        if (!FixedRegisters((f % 2 == 0 ? vertexStage : pixelStage)->second.body, names[f], &used)) {
            // With a computed index any register could be read, so the whole file becomes part of
            // the inputs.
            AppendBytes(&inputs, file.bytes.data(), file.bytes.size());
            continue;
        }
        for (std::size_t r : used) {
            // The number is stored even for a register outside the file, which has no value to
            // add.
            AppendBytes(&inputs, &r, 1);
            if ((r + 1) * 16 <= file.bytes.size()) {
                AppendBytes(&inputs, file.bytes.data() + r * 16, 16);
            }
        }
    }
    // The vertices the draw reads, by content: their buffers may be
    // written again each frame with the same quads.
    GLsizei vertices = 0;
    ModeOf(c.primitive, c.count, &vertices);
    for (const D3DVERTEXELEMENT9& e : state_.declaration->Elements()) {
        if (e.Stream >= 16) {
            continue;
        }
        const cGpuBuffer* buffer = state_.streams[e.Stream].get();
        const std::size_t stride = state_.streamStrides[e.Stream];
        // With a stream offset of 100, a stride of 20 and a first vertex of 4, the bytes start at
        // 100 + 80 = 180.
        const std::size_t begin = state_.streamOffsets[e.Stream] + static_cast<std::size_t>(c.value) * stride;
        const std::size_t end = begin + static_cast<std::size_t>(vertices) * stride;
        // A draw that would read past its buffer is not a candidate; the check also keeps the copy
        // below inside the CPU memory.
        if (buffer == nullptr || stride == 0 || end > buffer->Size()) {
            return false;
        }
        AppendBytes(&inputs, &e, 1);
        AppendBytes(&inputs, &stride, 1);
        // The span is added once per element, so a stream that several elements share appears
        // several times; this costs room but does not change the comparison.
        AppendBytes(&inputs, buffer->Bytes() + begin, end - begin);
    }
    // The verdict found moves to the end: the oldest one unused goes first,
    // so draws whose inputs change every frame never push out a copy that
    // comes every frame.
    for (auto probe = copyProbes_.begin(); probe != copyProbes_.end(); ++probe) {
        if (probe->inputs == inputs) {
            // rotate moves this verdict to the back and shifts the later ones forward, which keeps
            // the list in order of last use.
            std::rotate(probe, probe + 1, copyProbes_.end());
            return copyProbes_.back().copies;
        }
    }
    // A probe waits for GL: a stream whose candidates change every frame
    // stops being probed.
    if (copyProbesMade_ >= kCopyProbesAtMost) {
        return false;
    }
    ++copyProbesMade_;
    ++stats_.copyProbes;
    const GLsizei w = static_cast<GLsizei>(target->Width()), h = static_cast<GLsizei>(target->Height());
    const cGlFormat* sourceFormat = GlFindFormat(texture->Format());
    const cGlFormat* targetFormat = GlFindFormat(target->Format());
    // probe[0] takes the place of the draw's texture and probe[1] the place of its target, with
    // the same storage formats as the real ones, so the application's pictures are not touched.
    GLuint probe[2] = {}, fbo = 0;
    glCreateTextures(GL_TEXTURE_2D, 2, probe);
    glTextureStorage2D(probe[0], 1, sourceFormat->internal, w, h);
    glTextureParameteriv(probe[0], GL_TEXTURE_SWIZZLE_RGBA, sourceFormat->swizzle);
    glTextureStorage2D(probe[1], 1, targetFormat->internal, w, h);
    glCreateFramebuffers(1, &fbo);
    glNamedFramebufferTexture(fbo, GL_COLOR_ATTACHMENT0, probe[1], 0);
    glNamedFramebufferDrawBuffer(fbo, GL_COLOR_ATTACHMENT0);
    glNamedFramebufferReadBuffer(fbo, GL_COLOR_ATTACHMENT0);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    std::vector<std::uint8_t> picture(bytes), drawn(bytes);
    bool copies = true;
    // The same preparation as in Draw, so that the probe runs under the states, constants and
    // sampler the real draw would have.
    if (statesDirty_ || renderStatesChanged_) {
        ApplyStates();
    }
    ApplyFixedBlock();
    UploadConstants();
    BindTextures();
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    glUseProgram(program);
    boundProgram_ = program;
    // Goes after BindTextures, which has just bound the real texture to this slot. boundTextures_
    // keeps the real name, and the slot is put back from it after the loop.
    glBindTextureUnit(slot, probe[0]);
    GLsizei count = 0;
    const GLenum mode = ModeOf(c.primitive, c.count, &count);
    // Two patterns are needed: the first shows a shifted or mirrored picture, the second a filter
    // that mixes neighbours. A failure in the first saves the second.
    for (int pattern = 0; pattern < 2 && copies; ++pattern) {
        for (std::uint32_t y = 0; y < target->Height(); ++y) {
            for (std::uint32_t x = 0; x < target->Width(); ++x) {
                ProbeTexel(pattern, x, y, target->Width(), &picture[(static_cast<std::size_t>(y) * w + x) * 4]);
            }
        }
        glTextureSubImage2D(probe[0], 0, 0, 0, w, h, sourceFormat->upload, sourceFormat->type, picture.data());
        // A pixel the draw leaves keeps this, which no texel of the second
        // picture has.
        const float mark[4] = {0x5A / 255.0f, 0x5A / 255.0f, 0x5A / 255.0f, 0x5A / 255.0f};
        // Colour writes are all on for a candidate draw, and the clear obeys that mask, so the
        // mark reaches the four channels.
        glClearNamedFramebufferfv(fbo, GL_COLOR, 0, mark);
        glDrawArrays(mode, static_cast<GLint>(c.value), count);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
        // Waits until GL has drawn; this is the cost that the kept verdicts and the probe limit
        // hold down.
        glReadPixels(0, 0, w, h, targetFormat->upload, targetFormat->type, drawn.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // Only the viewport is drawn (GL clips the rest).
        const D3DVIEWPORT9& v = state_.viewport;
        for (std::uint32_t y = v.Y; y < v.Y + v.Height && copies; ++y) {
            const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
            // Bytes, not colours, are compared, so a difference of one step in one channel is
            // enough to refuse the blit.
            for (std::size_t i = row + std::size_t{v.X} * 4; i < row + std::size_t{v.X + v.Width} * 4 && copies; i += 4) {
                copies = std::memcmp(&drawn[i], &picture[i], 4) == 0;
            }
        }
    }
    glBindTextureUnit(slot, boundTextures_[slot]);
    // Deleting the bound probe framebuffer would otherwise leave the default one bound for what
    // comes next.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(2, probe);
    // The front entry is the one unused for longest, because verdicts that are found move to the
    // back.
    if (copyProbes_.size() == kCopyProbesKept) {
        copyProbes_.erase(copyProbes_.begin());
    }
    copyProbes_.push_back(cCopyProbe{std::move(inputs), copies});
    return copies;
}

// ---- clears and copies

// A depth-stencil surface of its own (no texture samples it) cleared whole
// is cleared only when a draw tests depth or stencil with it, or a copy
// reads it: a second whole clear before then replaces the first.
bool cGlRenderer::KeepDepthClear(const cGpuCommand& c, const std::vector<RECT>& areas)
{
    IDirect3DSurface9* depth = state_.depth.get();
    const cGlFormat* format = depth != nullptr ? GlFindFormat(depth->Format()) : nullptr;
    const DWORD asked = c.value & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL);
    // Depth textures are not held back, as a draw could sample them without passing through the
    // places that send the clear.
    if (format == nullptr || asked == 0 || depth->Container() != nullptr) {
        return false;
    }
    using cEdge = decltype(RECT::right);
    const auto w = static_cast<cEdge>(depth->Width()), h = static_cast<cEdge>(depth->Height());
    const bool whole = areas.size() == 1 && areas[0].left == 0 && areas[0].top == 0 && areas[0].right == w &&
                       areas[0].bottom == h;
    cAttachment a;
    auto found = whole && Attachment(depth, &a) ? surfaceRecords_.find(depth) : surfaceRecords_.end();
    if (found == surfaceRecords_.end() || found->second.renderbuffer == 0) {
        // This clear covers only part of the surface, or there is no renderbuffer to note it on.
        // An earlier kept clear has to reach GL first, or it would later wipe out this one.
        SendDepthClear(depth);
        return false;
    }
    cSurfaceRecord& r = found->second;
    // Depth and stencil are noted apart, so a depth clear followed by a stencil clear leaves both
    // waiting and they are sent together.
    if ((asked & D3DCLEAR_ZBUFFER) != 0) {
        r.clearDepth = true;
        r.clearZ = c.z;
    }
    if ((asked & D3DCLEAR_STENCIL) != 0 && format->stencil) {
        r.clearStencil = true;
        r.clearS = static_cast<GLint>(c.stencil & 0xFF);
    }
    stats_.depthClearsKept += r.clearDepth || r.clearStencil ? 1 : 0;
    // True tells Clear to leave depth and stencil alone this time.
    return true;
}

// Sends a kept depth or stencil clear, if there is one. It works through copyFbo_ and not the draw
// framebuffer, so the surface need not be bound; a null surface or one without a record is
// ignored.
void cGlRenderer::SendDepthClear(IDirect3DSurface9* surface)
{
    auto found = surface != nullptr ? surfaceRecords_.find(surface) : surfaceRecords_.end();
    if (found == surfaceRecords_.end() || !(found->second.clearDepth || found->second.clearStencil)) {
        return;
    }
    cSurfaceRecord& r = found->second;
    cAttachment a;
    a.name = r.renderbuffer;
    a.renderbuffer = true;
    // The attachment point matches what is to be cleared; the combined point takes both parts in
    // one call.
    const GLenum point = r.clearStencil && r.clearDepth ? GL_DEPTH_STENCIL_ATTACHMENT
                         : r.clearDepth                 ? GL_DEPTH_ATTACHMENT
                                                        : GL_STENCIL_ATTACHMENT;
    Attach(copyFbo_, point, a);
    // No colour image is attached here, and a draw buffer that names an empty point is best
    // switched off.
    glNamedFramebufferDrawBuffer(copyFbo_, GL_NONE);
    glDisable(GL_SCISSOR_TEST);
    if (r.clearDepth) {
        // GL clears obey the write masks, so a draw that left depth writes off would turn this
        // into nothing. The masks are not put back here; statesDirty_ has the next ApplyStates do
        // it.
        glDepthMask(GL_TRUE);
        glClearNamedFramebufferfv(copyFbo_, GL_DEPTH, 0, &r.clearZ);
    }
    if (r.clearStencil) {
        glStencilMask(0xFF);
        glClearNamedFramebufferiv(copyFbo_, GL_STENCIL, 0, &r.clearS);
    }
    Attach(copyFbo_, point, cAttachment{});
    r.clearDepth = r.clearStencil = false;
    statesDirty_ = true;
    ++stats_.depthClearsDone;
}

// A whole colour clear of target surfaces of their own (no texture samples
// them) is sent when one is next read or partly written; a copy, a copying
// draw or a clear that replaces one whole drops it.
bool cGlRenderer::KeepColourClear(D3DCOLOR colour)
{
    if (!options_.fuse) {
        return false;
    }
    // The targets are checked before one of them is marked, so the method keeps the clear for all
    // of them or for none, and Clear can take a false as "clear everything yourself".
    std::vector<cSurfaceRecord*> records;
    for (const cGpuRef<IDirect3DSurface9>& target : state_.targets) {
        IDirect3DSurface9* t = target.get();
        if (t == nullptr) {
            continue;
        }
        cAttachment a;
        const cGlFormat* format = GlFindFormat(t->Format());
        // Attachment makes the record if needed and sends pending CPU writes now; sent later, they
        // would count as newer than the clear.
        if (t->Container() != nullptr || format == nullptr || format->depth || !Attachment(t, &a)) {
            return false;
        }
        auto found = surfaceRecords_.find(t);
        if (found == surfaceRecords_.end()) {
            return false;
        }
        records.push_back(&found->second);
    }
    if (records.empty()) {
        return false;
    }
    for (cSurfaceRecord* r : records) {
        r->clearColour = true;
        ColourOf(colour, r->clearRgba);
        ++stats_.colourClearsKept;
    }
    return true;
}

void cGlRenderer::SendColourClear(IDirect3DSurface9* surface)
{
    // Does nothing for a null surface, one without a record or one with no clear waiting, so
    // callers need not check.
    auto found = surface != nullptr ? surfaceRecords_.find(surface) : surfaceRecords_.end();
    if (found == surfaceRecords_.end() || !found->second.clearColour) {
        return;
    }
    cSurfaceRecord& r = found->second;
    // The flag goes first, so that nothing reached from here sees the clear as still waiting.
    r.clearColour = false;
    cAttachment a;
    a.renderbuffer = r.renderbuffer != 0;
    a.name = a.renderbuffer ? r.renderbuffer : r.texture;
    Attach(copyFbo_, GL_COLOR_ATTACHMENT0, a);
    glNamedFramebufferDrawBuffer(copyFbo_, GL_COLOR_ATTACHMENT0);
    glDisable(GL_SCISSOR_TEST);
    // The clear obeys the colour mask of draw buffer 0, which an earlier draw may have narrowed.
    glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearNamedFramebufferfv(copyFbo_, GL_COLOR, 0, r.clearRgba);
    Attach(copyFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
    statesDirty_ = true;
}

// Clears every bound target, and the depth surface, inside the viewport and
// the given rectangles.
void cGlRenderer::Clear(const cGpuCommand& c)
{
    // The viewport and the command's rectangles are already combined here. Clears can be kept back
    // only when one area covers the whole surface.
    const std::vector<RECT> areas = state_.ClearAreas(c.rects);
    bool colourWhole = (c.value & D3DCLEAR_TARGET) != 0;
    if ((c.value & D3DCLEAR_TARGET) != 0) {
        for (const cGpuRef<IDirect3DSurface9>& target : state_.targets) {
            IDirect3DSurface9* t = target.get();
            if (t == nullptr) {
                continue;
            }
            using cEdge = decltype(RECT::right);
            const bool whole = areas.size() == 1 && areas[0].left == 0 && areas[0].top == 0 &&
                               areas[0].right == static_cast<cEdge>(t->Width()) &&
                               areas[0].bottom == static_cast<cEdge>(t->Height());
            if (whole) {
                // Comes before BeforeWrite, which would make the held copy with a blit; swapping
                // GL textures saves it, and the old contents the target gets are cleared anyway.
                HandOverOnClear(t);
            }
            BeforeWrite(t, whole);
            // Targets of different sizes may share one clear, so the colour can be kept only if
            // the area covers each of them exactly.
            colourWhole = colourWhole && whole;
        }
    }
    const bool colourKept = colourWhole && KeepColourClear(c.color);
    // Runs even when depth was not asked for; it returns false then, and depthAsked stays false as
    // well.
    const bool depthKept = KeepDepthClear(c, areas);
    const bool depthAsked = !depthKept && (c.value & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0;
    if (colourKept && !depthAsked) {
        return;
    }
    // Depth is attached only when this clear has to touch it now.
    PrepareFramebuffer(depthAsked);
    GLbitfield bits = 0;
    if ((c.value & D3DCLEAR_TARGET) != 0 && !colourKept) {
        float colour[4];
        ColourOf(c.color, colour);
        glClearColor(colour[0], colour[1], colour[2], colour[3]);
        // Sets the masks of all draw buffers, for glClear obeys them; the draw's own masks come
        // back through statesDirty_.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // Null when there is no depth surface or its clear was kept, which switches off both steps
    // below.
    const cGlFormat* depth = state_.depth && !depthKept ? GlFindFormat(state_.depth->Format()) : nullptr;
    if ((c.value & D3DCLEAR_ZBUFFER) != 0 && depth != nullptr) {
        glClearDepth(c.z);
        glDepthMask(GL_TRUE);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((c.value & D3DCLEAR_STENCIL) != 0 && depth != nullptr && depth->stencil) {
        glClearStencil(static_cast<GLint>(c.stencil & 0xFF));
        glStencilMask(0xFF);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    if (bits == 0) {
        return;
    }
    // GL has no clear by rectangle, so the scissor box does that work, once per area. Row 0 is the
    // top in these targets, so Direct3D's top edge serves as GL's y without a flip.
    glEnable(GL_SCISSOR_TEST);
    for (const RECT& r : areas) {
        glScissor(r.left, r.top, r.right - r.left, r.bottom - r.top);
        glClear(bits);
    }
    glDisable(GL_SCISSOR_TEST);
    statesDirty_ = true;
}

void cGlRenderer::ColorFill(const cGpuCommand& c)
{
    cAttachment a;
    if (!Attachment(c.surface.get(), &a) || IsDepthFormat(c.surface->Format())) {
        return;
    }
    // The fill may cover only part of the surface, so a waiting clear is sent and held copies are
    // made instead of being dropped.
    BeforeWrite(c.surface.get());
    // Uses copyFbo_, so the surface does not have to be a bound target and the draw framebuffer
    // keeps its attachments.
    Attach(copyFbo_, GL_COLOR_ATTACHMENT0, a);
    glNamedFramebufferDrawBuffer(copyFbo_, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copyFbo_);
    float colour[4];
    ColourOf(c.color, colour);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(c.rect.left, c.rect.top, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
    glClearBufferfv(GL_COLOR, 0, colour);
    glDisable(GL_SCISSOR_TEST);
    Attach(copyFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
    // Put back because later code expects the draw framebuffer here; statesDirty_ does the same
    // for the colour mask.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    statesDirty_ = true;
}

void cGlRenderer::StretchRect(const cGpuCommand& c)
{
    // Both sides may have a depth clear waiting: the source has to be read as cleared, and a clear
    // still kept on the destination would later erase the copy.
    SendDepthClear(c.source.get());
    SendDepthClear(c.surface.get());
    // Also completes copies held into the source, so that HoldCopy never builds on a picture that
    // GL does not have yet.
    BeforeRead(c.source.get());
    if (HoldCopy(c)) {
        return;
    }
    cAttachment from, to;
    if (!Attachment(c.source.get(), &from) || !Attachment(c.surface.get(), &to)) {
        return;
    }
    const bool depth = IsDepthFormat(c.source->Format());
    const RECT& s = c.rect;
    const RECT& d = c.rect2;
    // A copy from inside the source onto all of the destination replaces it.
    using cEdge = decltype(RECT::right);
    const bool inside = s.left >= 0 && s.top >= 0 && s.left < s.right && s.top < s.bottom &&
                        s.right <= static_cast<cEdge>(from.width) && s.bottom <= static_cast<cEdge>(from.height);
    BeforeWrite(c.surface.get(), inside && d.left == 0 && d.top == 0 && d.right == static_cast<cEdge>(to.width) &&
                                     d.bottom == static_cast<cEdge>(to.height));
    // Compares the sizes, not the positions: a moved copy of equal size is still one texel per
    // texel.
    const bool sameSize = s.right - s.left == d.right - d.left && s.bottom - s.top == d.bottom - d.top;
    // Depth can be blitted only with the nearest filter in GL.
    GLenum filter = c.value == D3DTEXF_LINEAR && !depth ? GL_LINEAR : GL_NEAREST;
    // A resolve from 1280 x 720 to 640 x 360 takes this path. GL refuses its ordinary filters when
    // a multisampled source is scaled.
    if (from.multisampled && !to.multisampled && !sameSize) {
        filter = kScaledResolveFastest;
    }
    Blit(from, to, s, d, filter, depth);
}

// The one path for copies between attachments, always from readFbo_ to copyFbo_. The scissor test
// has to be off, which the clears see to by switching it off again after use.
void cGlRenderer::Blit(const cAttachment& from, const cAttachment& to, const RECT& s, const RECT& d, GLenum filter,
                       bool depth)
{
    // A depth copy takes depth and stencil together through the combined point.
    const GLenum point = depth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0;
    Attach(readFbo_, point, from);
    Attach(copyFbo_, point, to);
    if (!depth) {
        glNamedFramebufferReadBuffer(readFbo_, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferDrawBuffer(copyFbo_, GL_COLOR_ATTACHMENT0);
    }
    glBlitNamedFramebuffer(readFbo_, copyFbo_, s.left, s.top, s.right, s.bottom, d.left, d.top, d.right, d.bottom,
                           depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : GL_COLOR_BUFFER_BIT, filter);
    // Emptying both points lets either texture be deleted or sampled later without a framebuffer
    // still naming it.
    Attach(readFbo_, point, cAttachment{});
    Attach(copyFbo_, point, cAttachment{});
}

// ---- held copies

// Held: a copy of a whole single-sampled colour target (a GL texture) into
// the one level of a 2D target texture of its size and format, so that
// either GL texture can stand for the other.
bool cGlRenderer::HoldCopy(const cGpuCommand& c)
{
    // Notes a copy instead of making it. Until either side is written, draws that sample the
    // destination use the source's GL texture, so a copy that is only sampled and then overwritten
    // never costs a blit. False means the caller has to copy now.
    IDirect3DSurface9* source = c.source.get();
    IDirect3DSurface9* dest = c.surface.get();
    if (!options_.fuse || source == nullptr || dest == nullptr || source == dest) {
        return false;
    }
    IDirect3DBaseTexture9* texture = dest->Container();
    using cEdge = decltype(RECT::right);
    const auto w = static_cast<cEdge>(source->Width()), h = static_cast<cEdge>(source->Height());
    const RECT whole{0, 0, w, h};
    const auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    // Equal size and format are also what HandOverOnClear relies on when it swaps the two GL
    // textures.
    if (texture == nullptr || !WholeTarget(source) || !WholeTarget(dest) || source->Format() != dest->Format() ||
        IsDepthFormat(source->Format()) || dest->Width() != source->Width() ||
        dest->Height() != source->Height() || !same(c.rect, whole) || !same(c.rect2, whole)) {
        return false;
    }
    cAttachment from, to;
    // A renderbuffer cannot be sampled, so it could not stand in for the destination. These calls
    // also make sure both GL objects exist and are up to date.
    if (!Attachment(source, &from) || from.renderbuffer || !Attachment(dest, &to)) {
        return false;
    }
    // The copy replaces the level whole: a copy held into it is dropped.
    BeforeWrite(dest, true);
    heldCopies_.push_back(cHeldCopy{source, texture, dest});
    ++stats_.copiesHeld;
    return true;
}

// Describes the source as GL holds it now. For a surface of its own it reads the record directly,
// because Attachment could first send newer CPU contents, and a held copy is owed the picture from
// before that write.
bool cGlRenderer::HeldSource(IDirect3DSurface9* source, cAttachment* out)
{
    if (source->Container() != nullptr) {
        return Attachment(source, out); // a target texture's level is never sent again
    }
    auto found = surfaceRecords_.find(source);
    if (found == surfaceRecords_.end() || found->second.texture == 0) {
        return false;
    }
    *out = {};
    out->name = found->second.texture;
    out->width = source->Width();
    out->height = source->Height();
    return true;
}

void cGlRenderer::MakeCopy(std::size_t index)
{
    // Taken by value and removed first: the local keeps its references to both sides while the
    // list changes, and code reached from here no longer finds the copy as held.
    const cHeldCopy held = heldCopies_[index];
    heldCopies_.erase(heldCopies_.begin() + static_cast<std::ptrdiff_t>(index));
    cAttachment from, to;
    // When either side has no GL object there is nothing to copy, and the entry simply ends here.
    if (!HeldSource(held.source.get(), &from) || !Attachment(held.destLevel, &to)) {
        return;
    }
    using cEdge = decltype(RECT::right);
    const RECT whole{0, 0, static_cast<cEdge>(from.width), static_cast<cEdge>(from.height)};
    Blit(from, to, whole, whole, GL_NEAREST, false);
    ++stats_.copiesMade;
}

// To be called before GL or the CPU changes a surface. It settles what others expect from the old
// picture; `whole` says that the whole surface is about to be replaced, so that work on the old
// contents can be dropped.
void cGlRenderer::BeforeWrite(IDirect3DSurface9* surface, bool whole)
{
    if (surface == nullptr) {
        return;
    }
    auto record = surface->Container() == nullptr ? surfaceRecords_.find(surface) : surfaceRecords_.end();
    if (record != surfaceRecords_.end() && record->second.clearColour) {
        // A clear that is fully overwritten can be forgotten; otherwise the pixels outside the
        // write need its colour.
        if (whole) {
            record->second.clearColour = false;
            ++stats_.colourClearsDropped;
        } else {
            SendColourClear(surface);
        }
    }
    // Of the copies held from the surface, the last is made; the others
    // become copies of it (the same picture).
    std::size_t made = heldCopies_.size();
    // Going backwards, the first match is the newest copy. With copies S to A and S to B held, B
    // is made and A becomes a copy of B, so one blit serves for both until B is written.
    for (std::size_t i = heldCopies_.size(); i-- > 0;) {
        if (heldCopies_[i].source.get() != surface) {
            continue;
        }
        if (made == heldCopies_.size()) {
            made = i;
        } else {
            heldCopies_[i].source = heldCopies_[made].destLevel;
        }
    }
    if (made < heldCopies_.size()) {
        // Done after the loop, since it removes an entry and would shift the indices the loop
        // uses.
        MakeCopy(made);
    }
    for (std::size_t i = heldCopies_.size(); i-- > 0;) {
        if (heldCopies_[i].destLevel == surface) {
            // A copy into a surface that will be fully replaced is never seen. If only part is
            // written, the rest must show the copied picture, so the copy is made first.
            if (whole) {
                heldCopies_.erase(heldCopies_.begin() + static_cast<std::ptrdiff_t>(i));
                ++stats_.copiesDropped;
            } else {
                MakeCopy(i);
            }
        }
    }
}

// To be called before a surface's own GL storage is read by a copy or a read-back. It sends a
// waiting clear and makes the copies held into the surface, as sampling the source instead is only
// possible for draws.
void cGlRenderer::BeforeRead(IDirect3DSurface9* surface)
{
    SendColourClear(surface);
    for (std::size_t i = heldCopies_.size(); i-- > 0;) {
        // MakeCopy shortens the list, so the index is checked again before it is used.
        if (i < heldCopies_.size() && heldCopies_[i].destLevel == surface) {
            MakeCopy(i);
        }
    }
}

bool cGlRenderer::HandOverOnClear(IDirect3DSurface9* target)
{
    // The last copy held from the target takes its picture; the others
    // become copies of that one.
    std::size_t last = heldCopies_.size();
    for (std::size_t i = 0; i < heldCopies_.size(); ++i) {
        // Keeps the highest matching index, which is the newest copy; without one it stays at the
        // size of the list.
        last = heldCopies_[i].source.get() == target ? i : last;
    }
    // The target's GL texture: its own, or its texture's.
    const auto name = [&]() -> GLuint* {
        if (IDirect3DBaseTexture9* container = target->Container()) {
            auto found = textureRecords_.find(container);
            return found != textureRecords_.end() ? &found->second.name : nullptr;
        }
        auto found = surfaceRecords_.find(target);
        return found != surfaceRecords_.end() && found->second.texture != 0 ? &found->second.texture : nullptr;
    };
    // Without a copy, or without a GL texture on either side, the caller goes on and BeforeWrite
    // makes the copy in the usual way.
    if (last == heldCopies_.size() || name() == nullptr || textureRecords_.count(heldCopies_[last].dest.get()) == 0) {
        return false;
    }
    const cHeldCopy kept = heldCopies_[last];
    heldCopies_.erase(heldCopies_.begin() + static_cast<std::ptrdiff_t>(last));
    // The target is about to lose its picture, so the remaining copies now take it from the
    // texture that receives it.
    for (cHeldCopy& held : heldCopies_) {
        if (held.source.get() == target) {
            held.source = kept.destLevel;
        }
    }
    // After the swap the destination owns the picture and the target owns the destination's old
    // storage. The two are alike in size and format, so their records need no other change.
    std::swap(textureRecords_.find(kept.dest.get())->second.name, *name());
    // The framebuffer still has the texture attached that the destination now owns; without this
    // the clear would erase the picture just handed over.
    framebufferDirty_ = true;
    ++stats_.copiesHandedOver;
    return true;
}

// Returns the GL texture to sample in place of the destination of a held copy, or 0 when the
// texture's own storage is current.
GLuint cGlRenderer::HeldCopySource(const IDirect3DBaseTexture9* texture)
{
    for (const cHeldCopy& held : heldCopies_) {
        cAttachment from;
        if (held.dest.get() == texture && HeldSource(held.source.get(), &from)) {
            ++stats_.sourcesSampled;
            return from.name;
        }
    }
    return 0;
}

// Reads a colour target's pixels into the storage of `dest` (a surface of
// its format, at least its size).
bool cGlRenderer::ReadTarget(IDirect3DSurface9* source, IDirect3DSurface9* dest, GLuint packBuffer)
{
    // With a pack buffer GL writes into it and returns at once; without one glReadPixels waits and
    // fills the CPU storage of `dest`. Returns false for compressed and depth formats and when
    // there is nothing to attach. `dest` may be the source itself.
    const cGlFormat* format = GlFindFormat(source->Format());
    cAttachment from;
    if (format == nullptr || format->upload == 0 || format->depth || !Attachment(source, &from)) {
        return false;
    }
    Attach(readFbo_, GL_COLOR_ATTACHMENT0, from);
    GLuint readFrom = readFbo_;
    if (from.multisampled) {
        // Reads of multisampled targets go through a resolve.
        if (resolveTexture_ == 0 || resolveWidth_ != source->Width() || resolveHeight_ != source->Height()) {
            glDeleteTextures(1, &resolveTexture_);
            glCreateTextures(GL_TEXTURE_2D, 1, &resolveTexture_);
            glTextureStorage2D(resolveTexture_, 1, format->internal, static_cast<GLsizei>(source->Width()),
                               static_cast<GLsizei>(source->Height()));
            resolveWidth_ = source->Width();
            resolveHeight_ = source->Height();
        }
        glNamedFramebufferTexture(copyFbo_, GL_COLOR_ATTACHMENT0, resolveTexture_, 0);
        glNamedFramebufferDrawBuffer(copyFbo_, GL_COLOR_ATTACHMENT0);
        const GLint w = static_cast<GLint>(source->Width()), h = static_cast<GLint>(source->Height());
        // glReadPixels cannot read multisampled framebuffers, so the samples are first combined at
        // the same size.
        glBlitNamedFramebuffer(readFbo_, copyFbo_, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        readFrom = copyFbo_;
    }
    glNamedFramebufferReadBuffer(readFrom, GL_COLOR_ATTACHMENT0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFrom);
    // Lays the rows out with the pitch of `dest`, so the bytes can go into its storage as they
    // are, also from a pack buffer.
    glPixelStorei(GL_PACK_ROW_LENGTH, RowTexels(dest));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, packBuffer);
    // The smaller of both sizes bounds the read. With a pack buffer bound, the null pointer means
    // offset 0 in it.
    glReadPixels(0, 0, static_cast<GLsizei>(std::min(source->Width(), dest->Width())),
                 static_cast<GLsizei>(std::min(source->Height(), dest->Height())), format->upload, format->type,
                 packBuffer != 0 ? nullptr : dest->Bits());
    // A pack buffer left bound would make later reads take their CPU pointers for offsets.
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    Attach(readFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
    Attach(copyFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
    return true;
}

// Reads a target's pixels into a system-memory surface of its size and
// format, through a pixel buffer and a fence: the surface gets them once GL
// is done (FinishReads), so the read never waits for the pipeline.
void cGlRenderer::ReadBack(const cGpuCommand& c)
{
    IDirect3DSurface9* dest = c.surface.get();
    // The read takes the surface's own storage, so held work on it has to land first.
    BeforeRead(c.source.get());
    FinishReads(dest); // an older read of the same surface lands first
    cPendingRead read;
    read.surface = dest;
    read.bytes = dest->Bytes();
    // Each read has a buffer of its own, as several may be in flight; FinishReads deletes it.
    glCreateBuffers(1, &read.buffer);
    glNamedBufferData(read.buffer, static_cast<GLsizeiptr>(read.bytes), nullptr, GL_STREAM_READ);
    if (!ReadTarget(c.source.get(), dest, read.buffer)) {
        glDeleteBuffers(1, &read.buffer);
        return;
    }
    // Placed after the read, so that its signal means the pixels are in the buffer.
    read.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    pendingReads_.push_back(std::move(read));
}

// With null it looks at all waiting reads and takes the finished ones without waiting. With a
// surface it waits until the reads into that surface are done, and leaves the others alone.
void cGlRenderer::FinishReads(const IDirect3DSurface9* only)
{
    for (auto it = pendingReads_.begin(); it != pendingReads_.end();) {
        if (only != nullptr && it->surface.get() != only) {
            ++it;
            continue;
        }
        // The flush bit belongs to the waiting form: a fence still in the unsent command queue
        // would never signal, and the wait would not end. Polling uses a timeout of 0.
        const GLenum state = glClientWaitSync(it->fence, only != nullptr ? GL_SYNC_FLUSH_COMMANDS_BIT : 0,
                                              only != nullptr ? GL_TIMEOUT_IGNORED : 0);
        // Not ready, or the wait failed: the read stays in the list for a later call.
        if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) {
            ++it;
            continue;
        }
        IDirect3DSurface9* surface = it->surface.get();
        // Copies no more than the surface can hold.
        glGetNamedBufferSubData(it->buffer, 0, static_cast<GLsizeiptr>(std::min(it->bytes, surface->Bytes())),
                                surface->Bits());
        surface->MarkWritten();
        glDeleteSync(it->fence);
        glDeleteBuffers(1, &it->buffer);
        it = pendingReads_.erase(it);
    }
}

bool cGlRenderer::ReadSurface(IDirect3DSurface9* surface)
{
    // Settles held work and earlier read-backs first, so that the newest picture is what the CPU
    // finds.
    BeforeRead(surface);
    FinishReads(surface);
    // A target GL has never seen holds what the CPU wrote: nothing to read.
    if (surface->Container() != nullptr ? textureRecords_.count(surface->Container()) == 0
                                        : surfaceRecords_.count(surface) == 0) {
        // Counts as success: the CPU storage is already the current picture.
        return true;
    }
    // (The attachment sends CPU writes GL has not had yet first.)
    const bool read = ReadTarget(surface, surface);
    stats_.surfaceReads += read ? 1 : 0;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    return read;
}

// UpdateSurface and UpdateTexture copy CPU storage (the sources live in
// system memory), then the destinations are sent again.
void cGlRenderer::CopyCpu(const cGpuCommand& c)
{
    if (c.type == eGpuCommand::UpdateSurface) {
        IDirect3DSurface9* to = c.surface.get();
        // Goes before the CPU copy and the upload that follows, while GL still has the old picture
        // for copies held from the surface.
        BeforeWrite(to);
        GpuCopySurfaceRect(c.source.get(), c.rect, to, c.point);
        to->MarkWritten();
        // The destination rectangle has the size of the source rectangle, moved to c.point.
        const RECT written = {c.point.x, c.point.y, c.point.x + (c.rect.right - c.rect.left),
                              c.point.y + (c.rect.bottom - c.rect.top)};
        UploadRect(to, written);
        return;
    }
    IDirect3DBaseTexture9* from = c.sourceTexture.get();
    IDirect3DBaseTexture9* to = c.texture.get();
    for (UINT face = 0; face < to->FaceCount(); ++face) {
        for (UINT level = 0; level < to->GetLevelCount(); ++level) {
            // c.index skips the source's top levels: with 2, level 0 of the destination comes from
            // level 2 of the source.
            const IDirect3DSurface9* s = from->Level(face, level + c.index);
            IDirect3DSurface9* d = to->Level(face, level);
            BeforeWrite(d);
            // A level missing on either side is passed over, and the others are still copied.
            if (s != nullptr && d != nullptr) {
                GpuCopySurfaceWhole(s, d);
                d->MarkWritten();
            }
        }
    }
    auto found = textureRecords_.find(to);
    if (found != textureRecords_.end()) {
        // Forced, because a texture the GPU draws into would otherwise keep its GL contents. A
        // texture without a record needs nothing here; its first use uploads it whole.
        UploadTexture(&found->second, true);
    }
}

// A target the GPU draws into keeps its picture outside the rectangle the
// CPU copied into it: only that rectangle is sent. Other surfaces are sent
// whole at their next use.
void cGlRenderer::UploadRect(IDirect3DSurface9* to, const RECT& rect)
{
    const cGlFormat* format = GlFindFormat(to->Format());
    if (format == nullptr || format->upload == 0) {
        return;
    }
    GLuint name = 0;
    GLint level = 0, layer = -1;
    if (IDirect3DBaseTexture9* container = to->Container()) {
        auto found = textureRecords_.find(container);
        UINT face = 0, index = 0;
        // Textures that are not GPU-drawn return here, and their changed revision makes
        // UploadTexture send them at the next use.
        if (found == textureRecords_.end() || !found->second.gpuOwned || !FindLevel(container, to, &face, &index)) {
            return;
        }
        name = found->second.name;
        level = static_cast<GLint>(index);
        layer = found->second.target == GL_TEXTURE_CUBE_MAP ? static_cast<GLint>(face) : -1;
        // Notes the new revision as sent, so that no later check takes the level for outdated
        // because of this write.
        found->second.revisions[face * container->GetLevelCount() + index] = to->Revision();
    } else {
        auto found = surfaceRecords_.find(to);
        // A surface GL has not had yet will be sent whole at its first use, with this rectangle in
        // it.
        if (found == surfaceRecords_.end() || found->second.texture == 0 || !found->second.uploaded) {
            return;
        }
        name = found->second.texture;
        found->second.revision = to->Revision();
    }
    const cGpuFormatInfo* info = GpuFindFormat(to->Format());
    // The first byte of the rectangle: at left 16, top 8, a pitch of 1024 and 4 bytes per texel it
    // is 8 x 1024 + 16 x 4 = 8256. The row length set below carries GL from one row to the next.
    const std::uint8_t* bits = to->Bits() + static_cast<std::size_t>(rect.top) * to->Pitch() +
                               static_cast<std::size_t>(rect.left) * info->blockBytes;
    const GLsizei w = rect.right - rect.left, h = rect.bottom - rect.top;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, RowTexels(to));
    if (layer >= 0) {
        glTextureSubImage3D(name, level, rect.left, rect.top, layer, w, h, 1, format->upload, format->type, bits);
    } else {
        glTextureSubImage2D(name, level, rect.left, rect.top, w, h, format->upload, format->type, bits);
    }
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    ++stats_.textureUploads;
}

// ---- queries

cGlRenderer::cQueryRecord& cGlRenderer::Query(IDirect3DQuery9* query)
{
    // Finds or makes the record of a query; the reference keeps the query alive until its answer
    // has been given and CollectUnused lets it go.
    cQueryRecord& record = queryRecords_[query];
    if (!record.ref) {
        record.ref = query;
    }
    return record;
}

void cGlRenderer::SetPending(cQueryRecord* record, bool pending)
{
    // Keeps pendingQueries_ equal to the number of pending records by adding the difference: false
    // to true adds 1, true to true adds 0. Setting the flag directly would break the early return
    // in PollQueries.
    pendingQueries_ += (pending ? 1 : 0) - (record->pending ? 1 : 0);
    record->pending = pending;
}

void cGlRenderer::DropQuery(cQueryRecord* record)
{
    // Ended first, since activeOcclusion_ would otherwise point at a record that is about to be
    // erased.
    if (record == activeOcclusion_) {
        StopOcclusion();
    }
    SetPending(record, false);
    glDeleteQueries(1, &record->name);
    record->name = 0;
    if (record->fence != nullptr) {
        glDeleteSync(record->fence);
        record->fence = nullptr;
    }
}

// Ends GL's measurement of the active occlusion query; its result stays in
// the GL query for the end that follows.
void cGlRenderer::StopOcclusion()
{
    // GL allows one active samples-passed query at a time, and activeOcclusion_ says which it is.
    // `measured` stays set, so the query's own end still finds a result.
    if (activeOcclusion_ != nullptr) {
        glEndQuery(GL_SAMPLES_PASSED);
        activeOcclusion_->active = false;
        activeOcclusion_ = nullptr;
    }
}

void cGlRenderer::BeginQuery(const cGpuCommand& c)
{
    cQueryRecord& record = Query(c.query.get());
    // A new begin drops an answer not yet read, and a measurement in flight.
    StopOcclusion();
    SetPending(&record, false);
    if (record.name == 0) {
        glCreateQueries(GL_SAMPLES_PASSED, 1, &record.name);
    }
    glBeginQuery(GL_SAMPLES_PASSED, record.name);
    // `active` means GL is counting now; `measured` means there is a result for the end to
    // collect. They part when another begin cuts this one short.
    record.active = record.measured = true;
    activeOcclusion_ = &record;
}

void cGlRenderer::EndQuery(const cGpuCommand& c)
{
    cQueryRecord& record = Query(c.query.get());
    // Kept with the record and handed back with the answer.
    record.issue = c.value;
    if (c.query->GetType() == D3DQUERYTYPE_EVENT) {
        // A second end before the first was answered replaces the fence, so the answer stands for
        // the latest one.
        if (record.fence != nullptr) {
            glDeleteSync(record.fence);
        }
        record.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    } else {
        if (record.active) {
            StopOcclusion();
        }
        if (!record.measured) {
            // An end without a begin has nothing to count.
            SetPending(&record, false);
            // Answered at once with 0, since GL has no result that could be waited for.
            c.query->Answer(record.issue, 0);
            ++stats_.queriesAnswered;
            return;
        }
        // Used up by this end: another end without a new begin counts as having no measurement.
        record.measured = false;
    }
    SetPending(&record, true);
}

// Gives answers to queries whose results have arrived and never waits for one. With `flush`,
// commands still queued are sent to GL first, so that a caller polling in a loop sees its fence
// signal at some point.
void cGlRenderer::PollQueries(bool flush)
{
    if (pendingQueries_ == 0) {
        return;
    }
    if (flush) {
        glFlush();
    }
    for (auto& entry : queryRecords_) {
        cQueryRecord& record = entry.second;
        if (!record.pending) {
            continue;
        }
        GLuint value = 0;
        // A fence marks an event query; without one the record has an occlusion query.
        if (record.fence != nullptr) {
            const GLenum state = glClientWaitSync(record.fence, 0, 0);
            if (state != GL_ALREADY_SIGNALED && state != GL_CONDITION_SATISFIED) {
                continue;
            }
            glDeleteSync(record.fence);
            record.fence = nullptr;
            // An event has no count; 1 stands for "reached".
            value = 1;
        } else {
            GLuint available = GL_FALSE;
            // Asked first, because reading a result that is not available would block.
            glGetQueryObjectuiv(record.name, GL_QUERY_RESULT_AVAILABLE, &available);
            if (available != GL_TRUE) {
                continue;
            }
            glGetQueryObjectuiv(record.name, GL_QUERY_RESULT, &value);
        }
        SetPending(&record, false);
        record.ref->Answer(record.issue, value);
        ++stats_.queriesAnswered;
    }
}

// Input: the back buffer. Output: the picture after the gamma ramp in the
// present texture (when a ramp is set or there is no window), then the
// window's framebuffer, flipped to GL's bottom-up rows, and a swap.
void cGlRenderer::Present()
{
    // The back buffer may have nothing but a waiting clear; it is read whole below, so the clear
    // has to be in GL.
    SendColourClear(state_.backBuffer.get());
    cAttachment back;
    if (!state_.backBuffer || !Attachment(state_.backBuffer.get(), &back)) {
        // With nothing to show, the swap still takes place.
        context_->Swap();
        return;
    }
    const UINT w = state_.backBuffer->Width(), h = state_.backBuffer->Height();
    const GLint iw = static_cast<GLint>(w), ih = static_cast<GLint>(h);
    // Nothing to apply: a single-sampled back buffer goes straight to the
    // window (a multisampled one is resolved at its own size first).
    const bool direct = context_->HasWindow() && gammaIdentity_ && !back.multisampled;
    if (direct) {
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, back);
        glNamedFramebufferReadBuffer(readFbo_, GL_COLOR_ATTACHMENT0);
        glDisable(GL_SCISSOR_TEST);
        int ww = 0, wh = 0;
        context_->WindowSize(&ww, &wh);
        // A window that reports no size, such as a minimised one, is taken to be as large as the
        // back buffer.
        ww = ww > 0 ? ww : iw;
        wh = wh > 0 ? wh : ih;
        // The destination runs from wh down to 0, which flips the picture: row 0 is the top here
        // and the bottom in the window. Equal sizes need no filtering.
        glBlitNamedFramebuffer(readFbo_, 0, 0, 0, iw, ih, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT,
                               ww == iw && wh == ih ? GL_NEAREST : GL_LINEAR);
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
        presented_ = presentedDirect_ = true;
        context_->Swap();
        // Once per frame, after the swap, finished queries and reads are collected without
        // waiting, and then objects nobody else holds are let go.
        PollQueries(false);
        FinishReads(nullptr);
        CollectUnused();
        return;
    }
    if (presentTexture_ == 0 || presentWidth_ != w || presentHeight_ != h) {
        glDeleteTextures(1, &presentTexture_);
        glDeleteTextures(1, &presentCopy_);
        // The copy has the size of the present texture, so it goes with it; the ramp pass makes it
        // again when it needs one.
        presentCopy_ = 0;
        glCreateTextures(GL_TEXTURE_2D, 1, &presentTexture_);
        glTextureStorage2D(presentTexture_, 1, GL_RGBA8, iw, ih);
        presentWidth_ = w;
        presentHeight_ = h;
        glNamedFramebufferTexture(presentFbo_, GL_COLOR_ATTACHMENT0, presentTexture_, 0);
        glNamedFramebufferDrawBuffer(presentFbo_, GL_COLOR_ATTACHMENT0);
        glNamedFramebufferReadBuffer(presentFbo_, GL_COLOR_ATTACHMENT0);
    }
    // Without a window the present texture is filled even when no ramp applies, as ReadPresented
    // reads from it.
    const bool ramp = !gammaIdentity_ && presentProgram_ != 0;
    // The ramp pass reads the back buffer itself where its texels are the
    // picture as stored (one sample, RGBA8 with the channels unswizzled);
    // otherwise a copy of the picture.
    const cGlFormat* backFormat = GlFindFormat(state_.backBuffer->Format());
    const bool readBack = ramp && !back.multisampled && !back.renderbuffer && back.level == 0 && back.layer < 0 &&
                          backFormat != nullptr && backFormat->internal == GL_RGBA8 &&
                          backFormat->swizzle[0] == GL_RED && backFormat->swizzle[1] == GL_GREEN &&
                          backFormat->swizzle[2] == GL_BLUE && backFormat->swizzle[3] == GL_ALPHA;
    glDisable(GL_SCISSOR_TEST);
    if (!readBack) {
        // The plain copy also resolves a multisampled back buffer.
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, back);
        glNamedFramebufferReadBuffer(readFbo_, GL_COLOR_ATTACHMENT0);
        glBlitNamedFramebuffer(readFbo_, presentFbo_, 0, 0, iw, ih, 0, 0, iw, ih, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
    }
    if (ramp) {
        // The ramp pass writes the present texture.
        GLuint source = back.name;
        if (!readBack) {
            // Made on first need, since many ramps can read the back buffer directly.
            if (presentCopy_ == 0) {
                glCreateTextures(GL_TEXTURE_2D, 1, &presentCopy_);
                glTextureStorage2D(presentCopy_, 1, GL_RGBA8, iw, ih);
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, presentFbo_);
            // The ramp pass writes the present texture and cannot sample it at the same time, so
            // it reads this second copy.
            glCopyTextureSubImage2D(presentCopy_, 0, 0, 0, 0, 0, iw, ih);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
            source = presentCopy_;
        }
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, presentFbo_);
        glViewport(0, 0, iw, ih);
        // The pass must write every pixel unchanged by the draw states, so the tests, blending and
        // culling of the last draw are switched off; statesDirty_ brings them back.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_CULL_FACE);
        glColorMaski(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glUseProgram(presentProgram_);
        glBindTextureUnit(0, source);
        glBindTextureUnit(1, gammaTexture_);
        // Sampler objects override a texture's own settings; the pass fetches texels directly and
        // uses none.
        glBindSampler(0, 0);
        glBindSampler(1, 0);
        // An empty vertex array: the vertex stage works from gl_VertexID, and the attributes of
        // the last draw must not be fetched.
        glBindVertexArray(presentVao_);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(vao_);
        glBindSampler(0, samplers_[0]);
        glBindSampler(1, samplers_[1]);
        boundTextures_[0] = boundTextures_[1] = 0;
        // Forgets the program, so the next draw puts its own back even if it is the one used
        // before.
        boundProgram_ = 0;
        statesDirty_ = true;
        // The viewport is not among the states ApplyStates sends, so it has to be put back here.
        glViewport(static_cast<GLint>(state_.viewport.X), static_cast<GLint>(state_.viewport.Y),
                   static_cast<GLsizei>(state_.viewport.Width), static_cast<GLsizei>(state_.viewport.Height));
    }
    if (context_->HasWindow()) {
        int ww = 0, wh = 0;
        context_->WindowSize(&ww, &wh);
        ww = ww > 0 ? ww : iw;
        wh = wh > 0 ? wh : ih;
        // The window's rows run bottom-up: flip while scaling.
        glBlitNamedFramebuffer(presentFbo_, 0, 0, 0, iw, ih, 0, wh, ww, 0, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFbo_);
    // Together the two flags tell ReadPresented whether a picture exists and where it is.
    presented_ = true;
    presentedDirect_ = false;
    context_->Swap();
    PollQueries(false);
    FinishReads(nullptr);
    CollectUnused();
}

// Returns the last presented picture, top row first, with one 32-bit ARGB word per pixel. False
// means nothing has been presented yet or the back buffer is gone.
bool cGlRenderer::ReadPresented(std::vector<std::uint32_t>* pixels, UINT* width, UINT* height)
{
    if (!presented_) {
        return false;
    }
    if (presentedDirect_) {
        // The back buffer went to the window as it is, and holds the
        // picture until the next frame draws into it.
        cAttachment back;
        if (!state_.backBuffer || !Attachment(state_.backBuffer.get(), &back)) {
            return false;
        }
        // The size comes from the back buffer itself, because presentWidth_ and presentHeight_
        // describe only the present texture, which the direct path does not use.
        pixels->assign(static_cast<std::size_t>(back.width) * back.height, 0);
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, back);
        glNamedFramebufferReadBuffer(readFbo_, GL_COLOR_ATTACHMENT0);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_);
        glReadPixels(0, 0, static_cast<GLsizei>(back.width), static_cast<GLsizei>(back.height), GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        Attach(readFbo_, GL_COLOR_ATTACHMENT0, cAttachment{});
        *width = back.width;
        *height = back.height;
        return true;
    }
    pixels->assign(static_cast<std::size_t>(presentWidth_) * presentHeight_, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, presentFbo_);
    glReadPixels(0, 0, static_cast<GLsizei>(presentWidth_), static_cast<GLsizei>(presentHeight_), GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels->data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    *width = presentWidth_;
    *height = presentHeight_;
    return true;
}

// ---- the stream

// Input: one accepted command, on the context's thread. State: the Direct3D
// state so far and the GL objects made for resources. Output: GL calls.
void cGlRenderer::Execute(const cGpuCommand& c)
{
    ++stats_.commands;
    // The state is updated before the command is run, so the methods below read the new values
    // from state_. The result says which groups changed, and the flags gather those until a draw
    // deals with them.
    const unsigned changed = state_.Apply(c);
    framebufferDirty_ = framebufferDirty_ || (changed & kGpuChangedTargets) != 0;
    renderStatesChanged_ = renderStatesChanged_ || (changed & kGpuChangedRenderState) != 0;
    if ((changed & kGpuChangedSampler) != 0) {
        // For sampler commands c.index is the slot, and one bit marks it for BindTextures.
        samplersDirty_ |= 1u << c.index;
    }
    if ((changed & kGpuChangedViewport) != 0) {
        // Sent at once, unlike other state: clears and probes use it as well as draws. No flip is
        // needed, as row 0 is the top in the targets.
        const D3DVIEWPORT9& v = state_.viewport;
        glViewport(static_cast<GLint>(v.X), static_cast<GLint>(v.Y), static_cast<GLsizei>(v.Width),
                   static_cast<GLsizei>(v.Height));
        glDepthRangef(v.MinZ, v.MaxZ);
    }
    switch (c.type) {
    case eGpuCommand::Reset:
        ResetGlState();
        break;
    case eGpuCommand::SetVertexConstantF:
        // Four floats make one register, so 12 floats starting at c.index set three registers.
        SetConstants(&files_[0], c.index, c.floats.data(), c.floats.size() / 4, 16, 16);
        break;
    case eGpuCommand::SetPixelConstantF:
        SetConstants(&files_[1], c.index, c.floats.data(), c.floats.size() / 4, 16, 16);
        break;
    case eGpuCommand::SetVertexConstantB:
        // Each BOOL goes into the first bytes of a 16-byte register of its own, and the rest of
        // the register stays zero.
        SetConstants(&files_[2], c.index, c.bools.data(), c.bools.size(), sizeof(BOOL), sizeof(BOOL));
        break;
    case eGpuCommand::SetPixelConstantB:
        SetConstants(&files_[3], c.index, c.bools.data(), c.bools.size(), sizeof(BOOL), sizeof(BOOL));
        break;
    case eGpuCommand::SetGammaRamp:
        // A command without a ramp leaves the current one in place.
        if (c.gamma) {
            gamma_ = *c.gamma;
            // An 8-bit picture takes the high byte of each 16-bit entry, so
            // both i x 256 and i x 257 leave it unchanged.
            gammaIdentity_ = true;
            std::vector<std::uint8_t> texels(256 * 4);
            for (int i = 0; i < 256; ++i) {
                const auto r = static_cast<std::uint8_t>(gamma_.red[i] >> 8);
                const auto g = static_cast<std::uint8_t>(gamma_.green[i] >> 8);
                const auto b = static_cast<std::uint8_t>(gamma_.blue[i] >> 8);
                // One entry that differs in one channel is enough to make Present take the ramp
                // pass.
                gammaIdentity_ = gammaIdentity_ && r == i && g == i && b == i;
                texels[i * 4] = r;
                texels[i * 4 + 1] = g;
                texels[i * 4 + 2] = b;
                texels[i * 4 + 3] = 0xFF;
            }
            glTextureSubImage2D(gammaTexture_, 0, 0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        break;
    case eGpuCommand::Clear:
        Clear(c);
        break;
    case eGpuCommand::ColorFill:
        ColorFill(c);
        break;
    case eGpuCommand::StretchRect:
        StretchRect(c);
        break;
    case eGpuCommand::UpdateSurface:
    case eGpuCommand::UpdateTexture:
        CopyCpu(c);
        break;
    case eGpuCommand::GetRenderTargetData:
        ReadBack(c);
        break;
    case eGpuCommand::Draw:
    case eGpuCommand::DrawIndexed:
        Draw(c);
        break;
    case eGpuCommand::Present:
        Present();
        break;
    case eGpuCommand::BeginEvent:
        // With 32 groups open, the next begin is only counted, to 33. Its end brings the count
        // back to 32 and pops nothing, and the end after that reaches 31 and pops a real group.
        if (eventDepth_ < kMaxDebugGroups) {
            glPushDebugGroup(GL_DEBUG_SOURCE_APPLICATION, 0, -1, c.name.c_str());
        }
        ++eventDepth_;
        break;
    case eGpuCommand::EndEvent:
        // An end without a begin is ignored, so the count cannot go below zero.
        if (eventDepth_ > 0 && --eventDepth_ < kMaxDebugGroups) {
            glPopDebugGroup();
        }
        break;
    case eGpuCommand::BeginQuery:
        BeginQuery(c);
        break;
    case eGpuCommand::EndQuery:
        EndQuery(c);
        break;
    case eGpuCommand::Shutdown:
        // Releases the resources on this thread, where the context is current.
        DropAll();
        break;
    default:
        break; // state commands (taken above), scene brackets
    }
}
