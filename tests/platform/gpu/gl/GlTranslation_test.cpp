// Programs without a GLSL body: the byte code of assembly fixtures is
// translated and must draw what a GLSL body written for the same job draws.

#include "GlFixtures.h"

#include "platform/gpu/gl/GlShaderTranslation.h"
#include "shaderasm/ShaderAsm.h"
#include "shaderasm/ShaderAsmPrograms.h"

#include <functional>

using namespace gl_test;

namespace {

constexpr UINT kSize = 8;
constexpr D3DCOLOR kClear = 0xFF123456;

struct cVertex {
    float x, y, z, w;
    float u, v;
    D3DCOLOR colour;
    std::uint8_t bones[4];
};

// One program pair and the state it draws with.
struct cPairCase {
    const char* name;
    eAsmProgram vertex, pixel;
    std::function<void(IDirect3DDevice9Ex*)> setup;
};

std::vector<DWORD> Blob(eAsmProgram which)
{
    std::string error;
    std::vector<DWORD> blob = AsmProgramBlob(which, &error);
    EXPECT_FALSE(blob.empty()) << AsmProgram(which).name << ": " << error;
    return blob;
}

// A device of kSize x kSize with a point-sampled texture whose texels differ,
// the screen matrix in c0..c3 and depth off.
struct cRig {
    cGlDevice gl;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexBuffer9* buffer = nullptr;

    bool Open()
    {
        if (!gl.Open(kSize, kSize)) {
            return false;
        }
        IDirect3DDevice9Ex* d = gl.device;
        EXPECT_EQ(d->CreateTexture(kSize, kSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        texture->LockRect(0, &locked, nullptr, 0);
        for (UINT y = 0; y < kSize; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch);
            for (UINT x = 0; x < kSize; ++x) {
                row[x] = ((x * 32 + 16) << 24) | ((x * 32) << 16) | ((y * 32) << 8) | ((x + y) * 16);
            }
        }
        texture->UnlockRect(0);
        for (DWORD sampler : {DWORD{0}, D3DVERTEXTEXTURESAMPLER0}) {
            d->SetTexture(sampler, texture);
            d->SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_POINT);
            d->SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        }
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        const float screen[16] = {2.0f / kSize, 0, 0, -1, 0, -2.0f / kSize, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1};
        d->SetVertexShaderConstantF(0, screen, 4);
        const float white[4] = {1, 1, 1, 1};
        d->SetPixelShaderConstantF(5, white, 1);
        static const D3DVERTEXELEMENT9 kElements[] = {
            {0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
            {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
            {0, 24, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
            {0, 28, D3DDECLTYPE_UBYTE4, 0, D3DDECLUSAGE_BLENDINDICES, 0},
            D3DDECL_END,
        };
        d->CreateVertexDeclaration(kElements, &declaration);
        // The whole target: corners on pixel edges; the right column of
        // vertices takes bone 1.
        const float lo = -0.5f, hi = kSize - 0.5f;
        const cVertex quad[6] = {
            {lo, lo, 0, 1, 0, 0, 0xFFFF0000, {0}}, {hi, lo, 0, 1, 1, 0, 0xFF00FF00, {1}},
            {lo, hi, 0, 1, 0, 1, 0xFF0000FF, {0}}, {hi, lo, 0, 1, 1, 0, 0xFF00FF00, {1}},
            {hi, hi, 0, 1, 1, 1, 0x80FFFFFF, {1}}, {lo, hi, 0, 1, 0, 1, 0xFF0000FF, {0}},
        };
        d->CreateVertexBuffer(sizeof(quad), D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr);
        void* data = nullptr;
        buffer->Lock(0, sizeof(quad), &data, 0);
        std::memcpy(data, quad, sizeof(quad));
        buffer->Unlock();
        return true;
    }
    ~cRig()
    {
        if (gl.device != nullptr) {
            gl.device->SetTexture(0, nullptr);
            gl.device->SetTexture(D3DVERTEXTEXTURESAMPLER0, nullptr);
            gl.device->SetStreamSource(0, nullptr, 0, 0);
            gl.device->SetVertexDeclaration(nullptr);
            gl.device->SetVertexShader(nullptr);
            gl.device->SetPixelShader(nullptr);
        }
        for (IUnknownShaped* o : {static_cast<IUnknownShaped*>(texture), static_cast<IUnknownShaped*>(declaration),
                                  static_cast<IUnknownShaped*>(buffer)}) {
            if (o != nullptr) {
                o->Release();
            }
        }
    }

    // The picture of the quad drawn with the two blobs.
    std::vector<std::uint32_t> Draw(const std::vector<DWORD>& vertex, const std::vector<DWORD>& pixel)
    {
        IDirect3DDevice9Ex* d = gl.device;
        IDirect3DVertexShader9* vs = nullptr;
        IDirect3DPixelShader9* ps = nullptr;
        EXPECT_EQ(d->CreateVertexShader(vertex.data(), vertex.size() * 4, &vs), D3D_OK);
        EXPECT_EQ(d->CreatePixelShader(pixel.data(), pixel.size() * 4, &ps), D3D_OK);
        d->SetVertexShader(vs);
        d->SetPixelShader(ps);
        d->SetVertexDeclaration(declaration);
        d->SetStreamSource(0, buffer, 0, sizeof(cVertex));
        d->Clear(0, nullptr, D3DCLEAR_TARGET, kClear, 1.0f, 0);
        const std::uint64_t skipped = gl.backend->Stats().skippedDraws;
        d->BeginScene();
        EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
        d->EndScene();
        EXPECT_EQ(gl.backend->Stats().skippedDraws, skipped) << "the draw was skipped";
        d->SetVertexShader(nullptr);
        d->SetPixelShader(nullptr);
        if (vs != nullptr) {
            vs->Release();
        }
        if (ps != nullptr) {
            ps->Release();
        }
        return gl.Read(gl.BackBuffer());
    }
};

#define RIG_OR_SKIP(rig)                                                                                               \
    if (!(rig).Open()) {                                                                                               \
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";                                              \
    }

int Channel(std::uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// The first pixel with a channel more than `tolerance` apart; the size when none.
std::size_t FirstDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift : {0, 8, 16, 24}) {
            if (std::abs(Channel(a[i], shift) - Channel(b[i], shift)) > tolerance) {
                return i;
            }
        }
    }
    return a.size();
}

std::size_t Count(const std::vector<std::uint32_t>& pixels, std::uint32_t colour)
{
    return static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), colour));
}

void SetLoop(IDirect3DDevice9Ex* d, const float (&step)[4], BOOL clearRed)
{
    d->SetVertexShaderConstantF(4, step, 1);
    d->SetVertexShaderConstantB(0, &clearRed, 1);
}

constexpr float kStep[4] = {0.125f, 0.25f, 0.0625f, 0.25f};

// Bone 0 keeps the quad, bone 1 moves its right edge three pixels left.
void SetPalette(IDirect3DDevice9Ex* d)
{
    std::vector<float> palette;
    for (int bone = 0; bone < 8; ++bone) {
        const float shift = bone == 1 ? -3.0f : 0.0f;
        const float rows[12] = {1, 0, 0, shift, 0, 1, 0, 0, 0, 0, 1, 0};
        palette.insert(palette.end(), rows, rows + 12);
    }
    d->SetVertexShaderConstantF(10, palette.data(), 24);
}

} // namespace

// Each fixture pair draws exactly the picture of its GLSL twin, and a
// picture that shows what the pair is for.
TEST(GlTranslation, FixturePairsDrawAsTheirGlslTwins)
{
    const std::vector<cPairCase> cases = {
        {"transform and modulate", eAsmProgram::TransformVertex, eAsmProgram::ModulatePixel, [](IDirect3DDevice9Ex* d) {
             const float colour[4] = {0.5f, 1.0f, 0.75f, 1.0f};
             d->SetPixelShaderConstantF(5, colour, 1);
         }},
        {"texkill", eAsmProgram::TransformVertex, eAsmProgram::KillPixel, nullptr},
        {"alpha test", eAsmProgram::TransformVertex, eAsmProgram::ModulatePixel,
         [](IDirect3DDevice9Ex* d) {
             d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
             d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
             d->SetRenderState(D3DRS_ALPHAREF, 0x70);
         }},
        {"int loop", eAsmProgram::LoopVertex, eAsmProgram::ModulatePixel,
         [](IDirect3DDevice9Ex* d) { SetLoop(d, kStep, FALSE); }},
        {"int loop, bool branch", eAsmProgram::LoopVertex, eAsmProgram::ModulatePixel,
         [](IDirect3DDevice9Ex* d) { SetLoop(d, kStep, TRUE); }},
        {"skinned by a0", eAsmProgram::SkinVertex, eAsmProgram::ModulatePixel,
         [](IDirect3DDevice9Ex* d) { SetPalette(d); }},
        {"vertex sampler", eAsmProgram::FetchVertex, eAsmProgram::KillPixel,
         [](IDirect3DDevice9Ex* d) { d->SetTexture(0, nullptr); }}, // the texture only at the vertex sampler
        {"def'd table by a0", eAsmProgram::TableVertex, eAsmProgram::ModulatePixel,
         nullptr},
        {"pixel position and face", eAsmProgram::TransformVertex, eAsmProgram::PositionPixel, nullptr},
    };
    for (const cPairCase& c : cases) {
        SCOPED_TRACE(c.name);
        cRig rig;
        RIG_OR_SKIP(rig);
        if (c.setup) {
            c.setup(rig.gl.device);
        }
        Hw::cDebugCapture capture;
        const std::vector<std::uint32_t> translated = rig.Draw(Blob(c.vertex), Blob(c.pixel));
        const std::vector<std::uint32_t> twin =
            rig.Draw(WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, AsmProgram(c.vertex).glsl),
                     WriteShaderBlob(eGpuShaderKind::Pixel, {}, {}, AsmProgram(c.pixel).glsl));
        EXPECT_FALSE(capture.Contains("does not")) << capture.Text();
        ASSERT_EQ(translated.size(), twin.size());
        const std::size_t differs = FirstDifference(translated, twin, 0);
        EXPECT_EQ(differs, twin.size()) << "pixel " << differs % kSize << ", " << differs / kSize << ": 0x"
                                        << std::hex << translated[differs % twin.size()] << " vs 0x"
                                        << twin[differs % twin.size()];
        const std::size_t cleared = Count(translated, kClear);
        if (std::string(c.name) == "texkill" || std::string(c.name) == "vertex sampler") {
            EXPECT_EQ(cleared, kSize * kSize / 2); // the left half is killed
        } else if (std::string(c.name) == "skinned by a0") {
            EXPECT_EQ(cleared, 3 * kSize); // three columns on the right are left
        } else if (std::string(c.name) == "alpha test") {
            EXPECT_GT(cleared, 0u);
            EXPECT_LT(cleared, kSize * kSize);
        } else {
            EXPECT_EQ(cleared, 0u);
        }
    }
}

// A colour set at c5 through the device reaches the translated program, and
// so do its changes between draws, the loop's step and the bool register.
TEST(GlTranslation, DeviceConstantsReachTheTranslation)
{
    cRig rig;
    RIG_OR_SKIP(rig);
    IDirect3DDevice9Ex* d = rig.gl.device;
    IDirect3DTexture9* white = nullptr;
    ASSERT_EQ(d->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &white, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    white->LockRect(0, &locked, nullptr, 0);
    const std::uint32_t texel = 0xFFFFFFFF;
    std::memcpy(locked.pBits, &texel, 4);
    white->UnlockRect(0);
    d->SetTexture(0, white);
    const std::vector<DWORD> vs = Blob(eAsmProgram::LoopVertex), ps = Blob(eAsmProgram::ModulatePixel);
    struct cStep {
        float colour[4];
        float step[4];
        BOOL clearRed;
        std::uint32_t want;
    };
    // Colour = 8-bit (4 x step, red cleared by b0) x c5.
    for (const cStep& s : {cStep{{1, 1, 1, 1}, {0.125f, 0.25f, 0.0625f, 0.25f}, FALSE, 0xFF80FF40u},
                           cStep{{0.5f, 1, 0, 1}, {0.125f, 0.25f, 0.0625f, 0.25f}, FALSE, 0xFF40FF00u},
                           cStep{{1, 1, 1, 1}, {0.0625f, 0.125f, 0.03125f, 0.125f}, FALSE, 0x80408020u},
                           cStep{{1, 1, 1, 1}, {0.0625f, 0.125f, 0.03125f, 0.125f}, TRUE, 0x80008020u}}) {
        d->SetPixelShaderConstantF(5, s.colour, 1);
        SetLoop(d, s.step, s.clearRed);
        const std::vector<std::uint32_t> picture = rig.Draw(vs, ps);
        const std::size_t differs = FirstDifference(picture, std::vector<std::uint32_t>(picture.size(), s.want), 1);
        EXPECT_EQ(differs, picture.size()) << std::hex << picture[differs % picture.size()] << " want " << s.want;
    }
    d->SetTexture(0, rig.texture);
    white->Release();
}

// What cannot be translated is refused at creation with MojoShader's or the
// layout's message; the device goes on drawing with other programs.
TEST(GlTranslation, RefusesWhatCannotBeTranslated)
{
    cRig rig;
    RIG_OR_SKIP(rig);
    IDirect3DDevice9Ex* d = rig.gl.device;
    std::string error;
    std::vector<DWORD> outside;
    eGpuShaderKind kind;
    ASSERT_TRUE(AssembleShaderInstructions("ps_3_0\nmov oC0, c230\n", &kind, &outside, &error)) << error;
    // A program whose constant table points past its end (at its creator string).
    std::vector<DWORD> badTable = Blob(eAsmProgram::ModulatePixel);
    ASSERT_GT(badTable.size(), 4u);
    ASSERT_EQ(badTable[2], MakeFourCC('C', 'T', 'A', 'B'));
    badTable[4] = 0x7FFFFFFF;
    struct cCase {
        const char* name;
        std::vector<DWORD> blob;
        const char* message;
    };
    const std::vector<cCase> cases = {
        // MojoShader looks an opcode up before it checks it: such a program
        // never reaches it.
        {"unknown opcode", {kGpuPixelShader30, 0x00000070, kGpuShaderEndToken}, "(00000070) names no opcode"},
        {"opcode past the table", {kGpuPixelShader30, 0x0000FFFC, kGpuShaderEndToken}, "(0000fffc) names no opcode"},
        {"end opcode with other bits", {kGpuPixelShader30, 0x0100FFFF, 0, kGpuShaderEndToken}, "(0100ffff) names no opcode"},
        {"register past the pixel file", WriteShaderBlob(eGpuShaderKind::Pixel, {}, outside), "out of range"},
        {"damaged", {kGpuPixelShader30, 0x05000001, kGpuShaderEndToken}, "runs past the end"},
        {"damaged constant table", badTable, "constant table is damaged"},
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.name);
        Hw::cDebugCapture capture;
        IDirect3DPixelShader9* shader = nullptr;
        EXPECT_TRUE(FAILED(d->CreatePixelShader(c.blob.data(), c.blob.size() * 4, &shader)));
        EXPECT_EQ(shader, nullptr);
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
    }
    // The frame goes on.
    const std::vector<std::uint32_t> picture = rig.Draw(Blob(eAsmProgram::TransformVertex), Blob(eAsmProgram::KillPixel));
    EXPECT_EQ(Count(picture, kClear), kSize * kSize / 2);
    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// A blob is translated once: made again, on this device or another, and
// drawn with, it comes from the cache.
TEST(GlTranslation, TranslatesEachBlobOnce)
{
    std::vector<DWORD> vs = Blob(eAsmProgram::TransformVertex), ps = Blob(eAsmProgram::ModulatePixel);
    // Tokens of no other test and of no earlier run of this one (the cache
    // lives as long as the process, which may repeat the test): a comment
    // with the run's number makes the blobs new to the cache.
    static DWORD run = 0;
    ++run;
    for (std::vector<DWORD>* blob : {&vs, &ps}) {
        blob->insert(blob->begin() + 1, {kGpuCommentToken | (2u << 16), 0x4F4E4345, run});
    }
    const std::uint64_t before = GlTranslationsMade();
    for (int device = 0; device < 2; ++device) {
        cRig rig;
        RIG_OR_SKIP(rig);
        rig.Draw(vs, ps);
        rig.Draw(vs, ps);
    }
    EXPECT_EQ(GlTranslationsMade(), before + 2);
}
