#include "GlFixtures.h"

#include "platform/gpu/ref/RefBackend.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

using namespace gl_test;

namespace {

constexpr const char* kConstantPixel = R"(
in vec2 vTexcoord;
void main() { oC0 = pc[5]; }
)";

int Channel(std::uint32_t c, int shift)
{
    return static_cast<int>((c >> shift) & 0xFF);
}

// Expects each channel of `got` within `tolerance` of `want`.
void ExpectColour(std::uint32_t got, std::uint32_t want, int tolerance, const char* what)
{
    for (int shift : {0, 8, 16, 24}) {
        EXPECT_NEAR(Channel(got, shift), Channel(want, shift), tolerance)
            << what << ": got 0x" << std::hex << got << " want 0x" << want;
    }
}

struct cPrograms {
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    cPrograms(IDirect3DDevice9Ex* device, const char* pixel)
    {
        vs = VertexProgram(device, kScreenVertex);
        ps = PixelProgram(device, pixel);
        device->SetVertexShader(vs);
        device->SetPixelShader(ps);
    }
    ~cPrograms()
    {
        if (vs != nullptr) {
            vs->Release();
        }
        if (ps != nullptr) {
            ps->Release();
        }
    }
};

constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// An 8 x 8 GL device drawing quads in one colour (pixel register 5) with
// depth off, and the queries made on it (released with it).
struct cQuadRig {
    cGlDevice gl;
    std::unique_ptr<cPrograms> programs;
    std::vector<IDirect3DQuery9*> queries;

    bool Open(const float (&colour)[4] = kWhite)
    {
        if (!gl.Open(8, 8)) {
            return false;
        }
        gl.device->SetPixelShaderConstantF(5, colour, 1);
        programs = std::make_unique<cPrograms>(gl.device, kConstantPixel);
        gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
        return true;
    }
    IDirect3DQuery9* Make(D3DQUERYTYPE type)
    {
        IDirect3DQuery9* query = nullptr;
        EXPECT_EQ(gl.device->CreateQuery(type, &query), D3D_OK);
        queries.push_back(query);
        return query;
    }
    ~cQuadRig()
    {
        for (IDirect3DQuery9* query : queries) {
            if (query != nullptr) {
                query->Release();
            }
        }
        programs.reset();
    }
};

#define QUAD_RIG_OR_SKIP(rig, ...)                                                                                     \
    if (!(rig).Open(__VA_ARGS__)) {                                                                                    \
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";                                              \
    }

} // namespace

TEST(GlBackend, ClearsAndFillsGiveExactDwords)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 16, 8);
    IDirect3DSurface9* back = gl.BackBuffer();
    struct cCase {
        D3DCOLOR colour;
    };
    for (const cCase& c : {cCase{0xFF102030}, cCase{0x00000000}, cCase{0x80FF7F01}, cCase{0xFFFFFFFF}}) {
        ASSERT_EQ(gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, c.colour, 1.0f, 0), D3D_OK);
        const std::vector<std::uint32_t> pixels = gl.Read(back);
        ASSERT_EQ(pixels.size(), 16u * 8u);
        for (std::uint32_t p : pixels) {
            ASSERT_EQ(p, c.colour);
        }
    }
    // A fill of a rectangle near the top left leaves the rest: rows count from the top.
    IDirect3DSurface9* target = gl.Target(16, 8);
    ASSERT_NE(target, nullptr);
    gl.device->ColorFill(target, nullptr, 0xFF000000);
    const RECT rect = {1, 0, 4, 2};
    gl.device->ColorFill(target, &rect, 0xFFAB1234);
    const std::vector<std::uint32_t> pixels = gl.Read(target);
    for (UINT y = 0; y < 8; ++y) {
        for (UINT x = 0; x < 16; ++x) {
            const bool inside = x >= 1 && x < 4 && y < 2;
            EXPECT_EQ(pixels[y * 16 + x], inside ? 0xFFAB1234u : 0xFF000000u) << x << "," << y;
        }
    }
    target->Release();
}

TEST(GlBackend, ClearKeepsInsideViewportAndRects)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 16, 8);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const D3DVIEWPORT9 view = {2, 1, 8, 4, 0.0f, 1.0f};
    gl.device->SetViewport(&view);
    const RECT rects[] = {{0, 0, 4, 3}, {9, 4, 16, 8}};
    gl.device->Clear(2, rects, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inView = x >= 2 && x < 10 && y >= 1 && y < 5;
            const bool inRect = (x < 4 && y < 3) || (x >= 9 && y >= 4);
            EXPECT_EQ(pixels[y * 16 + x], inView && inRect ? 0xFF00FF00u : 0xFF000000u) << x << "," << y;
        }
    }
}

// Whole clears of the depth surface wait for the next draw that tests
// depth: it sees the last of them, and GL clears once. A partial clear, or a
// draw that tests depth, sends the clear the surface still holds first.
TEST(GlBackend, WholeDepthClearsWaitForTheDrawThatTestsDepth)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    struct cClear {
        float z;
        bool leftHalf;
    };
    struct cCase {
        std::vector<cClear> clears;
        bool testFirst; // a draw without depth test comes first
        int drawnFrom;  // the first column the depth-tested quad covers (8: none)
        std::uint64_t kept, done;
    };
    const cCase cases[] = {
        {{{0.25f, false}, {0.75f, false}}, false, 0, 2, 1},
        {{{0.75f, false}, {0.25f, true}}, false, 4, 1, 1},
        {{{0.25f, false}}, true, 8, 1, 1},
        {{{0.75f, false}, {0.25f, false}, {0.75f, false}}, true, 0, 3, 1},
    };
    for (const cCase& c : cases) {
        gl.backend->ResetStats();
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        for (const cClear& clear : c.clears) {
            const RECT left = {0, 0, 4, 8};
            gl.device->Clear(clear.leftHalf ? 1 : 0, clear.leftHalf ? &left : nullptr,
                             D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, clear.z, 0);
        }
        gl.device->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
        if (c.testFirst) {
            gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
            DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 7.5f, 0.5f), 8, 8); // row 0 only
            EXPECT_EQ(gl.backend->Stats().depthClearsDone, 0u);
        }
        gl.device->SetRenderState(D3DRS_ZENABLE, TRUE);
        gl.device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
        std::vector<cQuadVertex> quad = Rect(-0.5f, 0.5f, 7.5f, 7.5f); // rows 1..7 at depth 0.5
        for (cQuadVertex& v : quad)
            v.z = 0.5f;
        DrawTriangles(gl.device, quad, 8, 8);
        const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(pixels[3 * 8 + x], x >= c.drawnFrom ? 0xFFFFFFFFu : 0xFF000000u) << "column " << x;
            EXPECT_EQ(pixels[x], c.testFirst ? 0xFFFFFFFFu : 0xFF000000u) << "row 0, column " << x;
        }
        EXPECT_EQ(gl.backend->Stats().depthClearsKept, c.kept);
        EXPECT_EQ(gl.backend->Stats().depthClearsDone, c.done);
        gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    }
}

// Edges on pixel centres follow Direct3D's rule: a centre on a top or left
// edge is inside, one on a bottom or right edge outside. Two quads meeting
// on such an edge draw every pixel once (added, each shows one quad).
TEST(GlBackend, QuadEdgesOnPixelCentresCoverAsDirect3DDoes)
{
    struct cCase {
        const char* what;
        std::vector<std::vector<cQuadVertex>> quads;
        int left, top, right, bottom; // the pixels covered (right and bottom outside)
    };
    const cCase cases[] = {
        {"the whole target from 0 to 8", {Rect(0.0f, 0.0f, 8.0f, 8.0f)}, 0, 0, 8, 8},
        {"the whole target at texel centres", {Rect(-0.5f, -0.5f, 7.5f, 7.5f)}, 0, 0, 8, 8},
        {"an inner block", {Rect(2.0f, 3.0f, 5.0f, 6.0f)}, 2, 3, 5, 6},
        {"the last row", {Rect(0.0f, 7.0f, 8.0f, 9.0f)}, 0, 7, 8, 8},
        {"one column", {Rect(1.0f, 0.0f, 2.0f, 8.0f)}, 1, 0, 2, 8},
        {"two halves meeting on row 4", {Rect(0.0f, 0.0f, 8.0f, 4.0f), Rect(0.0f, 4.0f, 8.0f, 8.0f)}, 0, 0, 8, 8},
        {"two halves meeting on column 3", {Rect(0.0f, 0.0f, 3.0f, 8.0f), Rect(3.0f, 0.0f, 8.0f, 8.0f)}, 0, 0, 8, 8},
    };
    const float grey[4] = {0.25f, 0.25f, 0.25f, 0.25f};
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig, grey);
    IDirect3DDevice9Ex* d = rig.gl.device;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    for (const cCase& c : cases) {
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0x00000000, 1.0f, 0);
        for (const std::vector<cQuadVertex>& quad : c.quads) {
            DrawTriangles(d, quad, 8, 8);
        }
        const std::vector<std::uint32_t> pixels = rig.gl.Read(rig.gl.BackBuffer());
        int wrong = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool inside = x >= c.left && x < c.right && y >= c.top && y < c.bottom;
                const std::uint32_t want = inside ? 0x40404040u : 0u;
                wrong += pixels[y * 8 + x] != want ? 1 : 0;
                EXPECT_EQ(pixels[y * 8 + x], want) << c.what << ": pixel " << x << ", " << y;
            }
        }
        EXPECT_EQ(wrong, 0) << c.what;
    }
}

// A half-transparent red quad over a blue clear; the constant is written
// before the program is bound and must persist across the switch.
TEST(GlBackend, BlendedQuadWithConstantsGivesTheExpectedPixel)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    const float colour[4] = {1.0f, 0.0f, 0.0f, 0.5f};
    gl.device->SetPixelShaderConstantF(5, colour, 1);
    cPrograms programs(gl.device, kConstantPixel);
    ASSERT_NE(programs.ps, nullptr);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    gl.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    gl.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    gl.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Pixel centres sit on whole coordinates: 1.5 .. 5.5 covers pixels 2 .. 5.
    DrawTriangles(gl.device, Rect(1.5f, 0.5f, 5.5f, 3.5f), 8, 8);
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    ASSERT_EQ(gl.backend->Stats().skippedDraws, 0u);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x <= 5 && y >= 1 && y <= 3;
            ExpectColour(pixels[y * 8 + x], inside ? 0xBF80007F : 0xFF0000FF, 1, inside ? "inside" : "outside");
        }
    }
}

// With the draws off a draw leaves the target as it was while clears still
// run; back on, the same draw lands.
TEST(GlBackend, DrawsOffDropOnlyTheDrawsUntilTurnedBackOn)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    gl.device->SetPixelShaderConstantF(5, white, 1);
    cPrograms programs(gl.device, kConstantPixel);
    ASSERT_NE(programs.ps, nullptr);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    const auto drawn = [&gl] {
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
        DrawTriangles(gl.device, Rect(1.5f, 0.5f, 5.5f, 3.5f), 8, 8);
        const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
        return std::pair(pixels[2 * 8 + 3], pixels[6 * 8 + 6]);
    };
    ASSERT_TRUE(gl.backend->SetDrawsOff(true));
    EXPECT_EQ(drawn(), std::pair(0xFF0000FFu, 0xFF0000FFu));
    EXPECT_EQ(gl.backend->Stats().drawsOff, 1u);
    ASSERT_TRUE(gl.backend->SetDrawsOff(false));
    EXPECT_EQ(drawn(), std::pair(0xFFFFFFFFu, 0xFF0000FFu));
    EXPECT_EQ(gl.backend->Stats().drawsOff, 1u);
}

// Only what changed since the last draw is sent to GL, and every change
// still arrives: a register set back to an earlier value, a colour mask
// after a clear (which sets GL's mask itself), a stream moved inside one
// buffer, and buffers collected at a present whose GL names come back.
TEST(GlBackend, EveryChangeBetweenDrawsReachesGl)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    IDirect3DDevice9Ex* d = gl.device;
    const auto column = [](float x) { return Rect(x - 0.5f, -0.5f, x + 0.5f, 7.5f); };
    const float red[4] = {1.0f, 0.0f, 0.0f, 1.0f}, green[4] = {0.0f, 1.0f, 0.0f, 1.0f};

    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const float* registers[3] = {red, green, red};
    for (int i = 0; i < 3; ++i) {
        d->SetPixelShaderConstantF(5, registers[i], 1);
        DrawTriangles(d, column(static_cast<float>(i)), 8, 8);
    }
    std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    const std::uint32_t want[4] = {0xFFFF0000, 0xFF00FF00, 0xFFFF0000, 0xFF000000};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels[3 * 8 + x], want[x]) << "register column " << x;
    }

    d->SetPixelShaderConstantF(5, kWhite, 1);
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0x9); // red and alpha
    for (int pass = 0; pass < 2; ++pass) {
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        DrawTriangles(d, Rect(-0.5f, -0.5f, 7.5f, 7.5f), 8, 8);
        EXPECT_EQ(gl.Read(gl.BackBuffer())[3 * 8 + 3], 0xFFFF0000u) << "masked pass " << pass;
    }
    d->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);

    // Two columns in one buffer: the second draw changes the offset alone.
    std::vector<cQuadVertex> both = column(4.0f);
    const std::vector<cQuadVertex> second = column(6.0f);
    both.insert(both.end(), second.begin(), second.end());
    static const D3DVERTEXELEMENT9 kElements[] = {
        {0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 16, D3DDECLTYPE_FLOAT2, 0, D3DDECLUSAGE_TEXCOORD, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(d->CreateVertexDeclaration(kElements, &declaration), D3D_OK);
    IDirect3DVertexBuffer9* buffer = nullptr;
    const UINT bytes = static_cast<UINT>(both.size() * sizeof(cQuadVertex));
    ASSERT_EQ(d->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &buffer, nullptr), D3D_OK);
    void* data = nullptr;
    buffer->Lock(0, bytes, &data, 0);
    std::memcpy(data, both.data(), bytes);
    buffer->Unlock();
    d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    d->SetVertexDeclaration(declaration);
    d->BeginScene();
    for (UINT i = 0; i < 2; ++i) {
        d->SetPixelShaderConstantF(5, i == 0 ? red : green, 1);
        d->SetStreamSource(0, buffer, i * 6 * sizeof(cQuadVertex), sizeof(cQuadVertex));
        EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    }
    d->EndScene();
    d->SetStreamSource(0, nullptr, 0, 0);
    d->SetVertexDeclaration(nullptr);
    buffer->Release();
    declaration->Release();
    pixels = gl.Read(gl.BackBuffer());
    EXPECT_EQ(pixels[3 * 8 + 4], 0xFFFF0000u);
    EXPECT_EQ(pixels[3 * 8 + 5], 0xFF000000u);
    EXPECT_EQ(pixels[3 * 8 + 6], 0xFF00FF00u);

    // Each draw's buffer goes at the present after it.
    d->SetPixelShaderConstantF(5, kWhite, 1);
    for (int i = 0; i < 3; ++i) {
        d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        DrawTriangles(d, column(static_cast<float>(i)), 8, 8);
        EXPECT_EQ(gl.Read(gl.BackBuffer())[3 * 8 + i], 0xFFFFFFFFu) << "after present " << i;
        d->Present(nullptr, nullptr, nullptr, nullptr);
    }
    EXPECT_EQ(gl.backend->Stats().skippedDraws, 0u);
}

TEST(GlBackend, CullingFollowsScreenWinding)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    struct cCase {
        DWORD cull;
        bool clockwise;
        bool drawn;
    };
    const cCase cases[] = {{D3DCULL_CCW, true, true},  {D3DCULL_CCW, false, false}, {D3DCULL_CW, true, false},
                           {D3DCULL_CW, false, true},  {D3DCULL_NONE, false, true}};
    for (const cCase& c : cases) {
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        gl.device->SetRenderState(D3DRS_CULLMODE, c.cull);
        std::vector<cQuadVertex> quad = Rect(-0.5f, -0.5f, 7.5f, 7.5f);
        if (!c.clockwise) {
            std::swap(quad[1], quad[2]);
            std::swap(quad[4], quad[5]);
        }
        DrawTriangles(gl.device, quad, 8, 8);
        EXPECT_EQ(gl.Read(gl.BackBuffer())[3 * 8 + 3], c.drawn ? 0xFFFFFFFFu : 0xFF000000u)
            << "cull " << c.cull << " clockwise " << c.clockwise;
    }
}

// A 4 x 4 DXT1 block: rows 0 and 1 are its two end colours (red and blue),
// row 2 two thirds red; sampled with point filtering at texel centres.
TEST(GlBackend, SamplesDxt1Texture)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(gl.device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    const std::uint8_t block[8] = {0x00, 0xF8, 0x1F, 0x00, 0x00, 0x55, 0xAA, 0xFF};
    std::memcpy(locked.pBits, block, sizeof(block));
    texture->UnlockRect(0);
    cPrograms programs(gl.device, R"(
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord;
void main() { oC0 = texture(s0, vTexcoord); }
)");
    gl.device->SetTexture(0, texture);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 3.5f, 3.5f), 4, 4);
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(pixels[x], 0xFFFF0000u);
        EXPECT_EQ(pixels[4 + x], 0xFF0000FFu);
        ExpectColour(pixels[8 + x], 0xFFAA0055, 2, "two thirds red");
    }
    gl.device->SetTexture(0, nullptr);
    texture->Release();
}

// A triangle whose edge runs through pixel centres leaves those pixels partly
// covered: after the resolve they hold a colour between the two.
TEST(GlBackend, ResolvesMultisampledTarget)
{
    cGlDevice gl;
    gl.options.softwareMultisample = true;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    IDirect3DSurface9* msaa = gl.Target(8, 8, D3DMULTISAMPLE_4_SAMPLES);
    IDirect3DSurface9* resolved = gl.Target(8, 8);
    ASSERT_NE(msaa, nullptr);
    IDirect3DSurface9* depth = nullptr;
    gl.device->CreateDepthStencilSurface(8, 8, D3DFMT_D24S8, D3DMULTISAMPLE_4_SAMPLES, 0, TRUE, &depth, nullptr);
    gl.device->SetRenderTarget(0, msaa);
    gl.device->SetDepthStencilSurface(depth);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    const float white[4] = {1, 1, 1, 1};
    gl.device->SetPixelShaderConstantF(5, white, 1);
    cPrograms programs(gl.device, kConstantPixel);
    gl.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // Lower-left half below the diagonal through the centres (i, i).
    DrawTriangles(gl.device, {{-0.5f, -0.5f, 0, 1, 0, 0}, {8.5f, 8.5f, 0, 1, 0, 0}, {-0.5f, 8.5f, 0, 1, 0, 0}}, 8, 8);
    ASSERT_EQ(gl.device->StretchRect(msaa, nullptr, resolved, nullptr, D3DTEXF_NONE), D3D_OK);
    const std::vector<std::uint32_t> pixels = gl.Read(resolved);
    EXPECT_EQ(pixels[6 * 8 + 1], 0xFFFFFFFFu);
    EXPECT_EQ(pixels[1 * 8 + 6], 0xFF000000u);
    const int edge = Channel(pixels[4 * 8 + 4], 16);
    EXPECT_GT(edge, 0x10);
    EXPECT_LT(edge, 0xF0);
    gl.device->SetRenderTarget(0, gl.BackBuffer());
    gl.device->SetDepthStencilSurface(nullptr);
    depth->Release();
    msaa->Release();
    resolved->Release();
}

TEST(GlBackend, WritesFourTargetsAtOnce)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    IDirect3DTexture9* textures[4] = {};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(gl.device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                           &textures[i], nullptr),
                  D3D_OK);
        IDirect3DSurface9* level = nullptr;
        textures[i]->GetSurfaceLevel(0, &level);
        gl.device->SetRenderTarget(static_cast<DWORD>(i), level);
        level->Release();
    }
    const float colours[16] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 1, 0};
    gl.device->SetPixelShaderConstantF(0, colours, 4);
    cPrograms programs(gl.device, R"(
void main() { oC0 = pc[0]; oC1 = pc[1]; oC2 = pc[2]; oC3 = pc[3]; }
)");
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 3.5f, 3.5f), 4, 4);
    const std::uint32_t expected[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF};
    for (int i = 0; i < 4; ++i) {
        IDirect3DSurface9* level = nullptr;
        textures[i]->GetSurfaceLevel(0, &level);
        EXPECT_EQ(gl.Read(level)[5], expected[i]) << "target " << i;
        level->Release();
    }
    gl.device->SetRenderTarget(0, gl.BackBuffer());
    for (DWORD i = 1; i < 4; ++i) {
        gl.device->SetRenderTarget(i, nullptr);
    }
    for (IDirect3DTexture9* t : textures) {
        t->Release();
    }
}

// A fade from black at its midpoint: black at half opacity over white.
TEST(GlBackend, FadeFromBlackAtMidpoint)
{
    const float black[4] = {0, 0, 0, 0.5f};
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig, black);
    cGlDevice& gl = rig.gl;
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
    gl.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    gl.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    gl.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    gl.device->SetRenderState(D3DRS_COLORWRITEENABLE, 7);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 7.5f, 7.5f), 8, 8);
    for (std::uint32_t p : gl.Read(gl.BackBuffer())) {
        ExpectColour(p, 0xFF808080, 1, "midpoint grey");
    }
}

// The gamma ramp is applied by the present pass; the back buffer keeps its
// colours. The pass reads an A8R8G8B8 back buffer itself and a copy of an
// X8R8G8B8 one (its alpha is swizzled when sampled).
TEST(GlBackend, PresentAppliesGammaRamp)
{
    for (const D3DFORMAT format : {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8}) {
        SCOPED_TRACE(format);
        cGlDevice gl;
        gl.backFormat = format;
        GL_OPEN_OR_SKIP(gl, 4, 2);
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        gl.device->Present(nullptr, nullptr, nullptr, nullptr);
        std::vector<std::uint32_t> shown;
        UINT w = 0, h = 0;
        ASSERT_TRUE(gl.backend->ReadPresented(&shown, &w, &h));
        ASSERT_EQ(w * h, 8u);
        EXPECT_EQ(shown[0], 0xFF204060u);
        D3DGAMMARAMP ramp;
        for (int i = 0; i < 256; ++i) {
            ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>((255 - i) * 257);
        }
        gl.device->SetGammaRamp(0, 0, &ramp);
        // Two frames: the second draws into the back buffer the first's pass read.
        for (const D3DCOLOR colour : {0xFF102030u, 0xFF204060u}) {
            gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, colour, 1.0f, 0);
            gl.device->Present(nullptr, nullptr, nullptr, nullptr);
        }
        ASSERT_TRUE(gl.backend->ReadPresented(&shown, &w, &h));
        for (std::uint32_t p : shown) {
            EXPECT_EQ(p, 0xFFDFBF9Fu);
        }
        EXPECT_EQ(gl.Read(gl.BackBuffer())[0], 0xFF204060u);
        // An 8-bit picture takes each entry's high byte: the linear ramp i x 256
        // leaves white white.
        for (int i = 0; i < 256; ++i) {
            ramp.red[i] = ramp.green[i] = ramp.blue[i] = static_cast<WORD>(i * 256);
        }
        gl.device->SetGammaRamp(0, 0, &ramp);
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
        gl.device->Present(nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(gl.backend->ReadPresented(&shown, &w, &h));
        EXPECT_EQ(shown[0], 0xFFFFFFFFu);
    }
}

TEST(GlBackend, TranslatesProgramsWithoutGlslAndReportsBodiesThatDoNotCompile)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    Hw::cDebugCapture capture;
    // Byte code without a GLSL body (here no instructions at all) is translated.
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Pixel, {ShaderBlobVector("colour", 0)});
    IDirect3DPixelShader9* shader = nullptr;
    EXPECT_EQ(gl.device->CreatePixelShader(blob.data(), blob.size() * 4, &shader), D3D_OK);
    ASSERT_NE(shader, nullptr);
    shader->Release();
    EXPECT_FALSE(capture.Contains("cannot run")) << capture.Text();
    // A body that does not compile is reported and its draws are skipped.
    capture.Clear();
    cPrograms programs(gl.device, "void main() { oC0 = undefinedThing; }");
    ASSERT_NE(programs.ps, nullptr);
    DrawTriangles(gl.device, Rect(0, 0, 4, 4), 4, 4);
    EXPECT_TRUE(capture.Contains("does not compile"));
    EXPECT_EQ(gl.backend->Stats().skippedDraws, 1u);
}

// Commands from another thread wait for the owner; the owner's next call runs them first.
TEST(GlBackend, QueuesCommandsFromOtherThreads)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    std::thread worker([&] { gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF123456, 1.0f, 0); });
    worker.join();
    EXPECT_EQ(gl.Read(gl.BackBuffer())[0], 0xFF123456u);
}

// The same scripted frame of clears, fills and copies on the reference
// backend (which computes these pixels on the CPU) and on GL.
TEST(GlBackend, AgreesWithReferenceBackendOnClearsFillsAndCopies)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 16, 16);
    cGlDevice ref;
    ASSERT_TRUE(ref.Open(16, 16, std::make_shared<cRefBackend>()));
    auto script = [](cGlDevice& d) {
        IDirect3DDevice9Ex* device = d.device;
        IDirect3DSurface9* a = d.Target(16, 16);
        IDirect3DSurface9* b = d.Target(8, 8);
        device->ColorFill(a, nullptr, 0xFF203040);
        const RECT stripe = {0, 3, 16, 5};
        device->ColorFill(a, &stripe, 0x80FF0000);
        const RECT box = {10, 8, 14, 15};
        device->ColorFill(a, &box, 0xFF00FF80);
        // Half size, then twice that back into a corner of the back buffer.
        device->StretchRect(a, nullptr, b, nullptr, D3DTEXF_POINT);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000010, 1.0f, 0);
        const D3DVIEWPORT9 view = {4, 4, 8, 8, 0.0f, 1.0f};
        device->SetViewport(&view);
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF777777, 1.0f, 0);
        const RECT from = {0, 0, 4, 4}, to = {0, 8, 8, 16};
        device->StretchRect(b, &from, d.BackBuffer(), &to, D3DTEXF_POINT);
        const RECT whole = {8, 0, 16, 8};
        device->StretchRect(b, nullptr, d.BackBuffer(), &whole, D3DTEXF_NONE);
        std::vector<std::uint32_t> pixels = d.Read(d.BackBuffer());
        const std::vector<std::uint32_t> small = d.Read(b);
        pixels.insert(pixels.end(), small.begin(), small.end());
        a->Release();
        b->Release();
        return pixels;
    };
    const std::vector<std::uint32_t> fromGl = script(gl);
    const std::vector<std::uint32_t> fromRef = script(ref);
    ASSERT_EQ(fromGl.size(), 16u * 16u + 64u);
    ASSERT_EQ(fromRef.size(), fromGl.size());
    for (std::size_t i = 0; i < fromGl.size(); ++i) {
        EXPECT_EQ(fromGl[i], fromRef[i]) << "pixel " << i;
    }
}

// Each face of a 1 x 1 cube map has its own colour; the direction in pc[0]
// picks the face as Direct3D does.
TEST(GlBackend, SamplesCubeMapFaces)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 2, 2);
    IDirect3DCubeTexture9* cube = nullptr;
    ASSERT_EQ(gl.device->CreateCubeTexture(1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &cube, nullptr), D3D_OK);
    const std::uint32_t colours[6] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF};
    for (UINT face = 0; face < 6; ++face) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(cube->LockRect(static_cast<D3DCUBEMAP_FACES>(face), 0, &locked, nullptr, 0), D3D_OK);
        std::memcpy(locked.pBits, &colours[face], 4);
        cube->UnlockRect(static_cast<D3DCUBEMAP_FACES>(face), 0);
    }
    cPrograms programs(gl.device, R"(
layout(binding = 0) uniform samplerCube s0;
void main() { oC0 = texture(s0, pc[0].xyz); }
)");
    gl.device->SetTexture(0, cube);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    const float directions[6][4] = {{1, 0.1f, 0.1f, 0}, {-1, 0.1f, 0.1f, 0}, {0.1f, 1, 0.1f, 0},
                                    {0.1f, -1, 0.1f, 0}, {0.1f, 0.1f, 1, 0}, {0.1f, 0.1f, -1, 0}};
    for (int face = 0; face < 6; ++face) {
        gl.device->SetPixelShaderConstantF(0, directions[face], 1);
        DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 1.5f, 1.5f), 2, 2);
        EXPECT_EQ(gl.Read(gl.BackBuffer())[0], colours[face]) << "face " << face;
    }
    gl.device->SetTexture(0, nullptr);
    cube->Release();
}

// Clip plane 0 in clip space keeps x >= 0: only the right half is drawn.
TEST(GlBackend, UserClipPlaneCutsTheQuad)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    const float plane[4] = {1, 0, 0, 0};
    gl.device->SetClipPlane(0, plane);
    for (DWORD enabled : {0u, 1u}) {
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        gl.device->SetRenderState(D3DRS_CLIPPLANEENABLE, enabled);
        DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 7.5f, 7.5f), 8, 8);
        const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
        EXPECT_EQ(pixels[3 * 8 + 1], enabled != 0 ? 0xFF000000u : 0xFFFFFFFFu);
        EXPECT_EQ(pixels[3 * 8 + 6], 0xFFFFFFFFu);
    }
}

// The program without the alpha test or the clip distances (used while
// those are off) draws exactly what the one with them draws when they let
// every pixel through: a gradient in colour and alpha, blended.
TEST(GlBackend, ProgramsWithoutAlphaTestOrClipDrawTheSamePixels)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 16, 16);
    cPrograms programs(gl.device, R"(
in vec2 vTexcoord;
void main() { oC0 = vec4(vTexcoord.x, vTexcoord.y, 0.3 + 0.2 * vTexcoord.x, 0.2 + 0.7 * vTexcoord.y); }
)");
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    gl.device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    gl.device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    gl.device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    const float keepAll[4] = {0, 0, 0, 1}; // w >= 0: every vertex
    gl.device->SetClipPlane(0, keepAll);
    gl.device->SetClipPlane(3, keepAll);
    struct cCase {
        const char* what;
        DWORD alphaTest, alphaFunc, alphaRef, clipPlanes;
    };
    const cCase cases[] = {
        {"both off", FALSE, D3DCMP_ALWAYS, 0, 0},
        {"alpha test passing every pixel", TRUE, D3DCMP_GREATEREQUAL, 0, 0},
        {"alpha test always", TRUE, D3DCMP_ALWAYS, 0x80, 0},
        {"clip planes 0 and 3", FALSE, D3DCMP_ALWAYS, 0, 0x9},
        {"both on", TRUE, D3DCMP_GREATER, 0x10, 0x1},
    };
    std::vector<std::uint32_t> first;
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        gl.device->SetRenderState(D3DRS_ALPHATESTENABLE, c.alphaTest);
        gl.device->SetRenderState(D3DRS_ALPHAFUNC, c.alphaFunc);
        gl.device->SetRenderState(D3DRS_ALPHAREF, c.alphaRef);
        gl.device->SetRenderState(D3DRS_CLIPPLANEENABLE, c.clipPlanes);
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0);
        DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 15.5f, 15.5f), 16, 16);
        const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
        if (first.empty()) {
            first = pixels;
            EXPECT_NE(pixels[0], pixels[15 * 16 + 15]); // a gradient, not one colour
        } else {
            EXPECT_EQ(pixels, first);
        }
    }
    gl.device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    gl.device->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
}

// The alpha test turned on, off and on again between the draws of one frame
// takes effect at each draw: alpha 0.25 fails "greater than 0x80".
TEST(GlBackend, AlphaTestSwitchedBetweenDrawsTakesEffect)
{
    const float colour[4] = {1.0f, 1.0f, 1.0f, 0.25f};
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig, colour);
    cGlDevice& gl = rig.gl;
    gl.device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    gl.device->SetRenderState(D3DRS_ALPHAREF, 0x80);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    const DWORD tested[] = {TRUE, FALSE, TRUE, FALSE};
    for (int row = 0; row < 4; ++row) {
        gl.device->SetRenderState(D3DRS_ALPHATESTENABLE, tested[row]);
        DrawTriangles(gl.device, Rect(-0.5f, row - 0.5f, 7.5f, row + 0.5f), 8, 8);
    }
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(pixels[row * 8 + 3], tested[row] != 0 ? 0xFF000000u : 0x40FFFFFFu) << "row " << row;
    }
    gl.device->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
}

// Draws without depth test between depth-tested ones leave the depth buffer
// as it was: the later tested draw is still hidden where the first was near.
TEST(GlBackend, DepthSurvivesDrawsThatDoNotTestIt)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    const auto drawAt = [&](float left, float right, float z) {
        std::vector<cQuadVertex> quad = Rect(left, -0.5f, right, 7.5f);
        for (cQuadVertex& v : quad) {
            v.z = z;
        }
        DrawTriangles(gl.device, quad, 8, 8);
    };
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    gl.device->SetRenderState(D3DRS_ZENABLE, TRUE);
    gl.device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    gl.device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    drawAt(-0.5f, 3.5f, 0.25f); // columns 0..3 near
    const float red[4] = {1, 0, 0, 1};
    gl.device->SetPixelShaderConstantF(5, red, 1);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    drawAt(5.5f, 7.5f, 0.9f); // columns 6..7, untested
    const float green[4] = {0, 1, 0, 1};
    gl.device->SetPixelShaderConstantF(5, green, 1);
    gl.device->SetRenderState(D3DRS_ZENABLE, TRUE);
    drawAt(-0.5f, 5.5f, 0.5f); // columns 0..5 at 0.5: hidden at 0..3
    const std::vector<std::uint32_t> pixels = gl.Read(gl.BackBuffer());
    const std::uint32_t want[8] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                   0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(pixels[4 * 8 + x], want[x]) << "column " << x;
    }
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
}

// A texture written again after it was drawn with is sent again.
TEST(GlBackend, TextureWrittenAfterUseIsSentAgain)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 2, 2);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(gl.device->CreateTexture(1, 1, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    cPrograms programs(gl.device, R"(
layout(binding = 0) uniform sampler2D s0;
void main() { oC0 = texture(s0, vec2(0.5)); }
)");
    gl.device->SetTexture(0, texture);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    for (std::uint32_t colour : {0xFF336699u, 0x80FEDCBAu}) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_DISCARD), D3D_OK);
        std::memcpy(locked.pBits, &colour, 4);
        texture->UnlockRect(0);
        DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 1.5f, 1.5f), 2, 2);
        EXPECT_EQ(gl.Read(gl.BackBuffer())[3], colour);
    }
    gl.device->SetTexture(0, nullptr);
    texture->Release();
}

// A multisampled back buffer is resolved by the present.
TEST(GlBackend, PresentResolvesMultisampledBackBuffer)
{
    cGlDevice gl;
    gl.backSamples = D3DMULTISAMPLE_4_SAMPLES;
    gl.options.softwareMultisample = true;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF405060, 1.0f, 0);
    gl.device->Present(nullptr, nullptr, nullptr, nullptr);
    std::vector<std::uint32_t> shown;
    UINT w = 0, h = 0;
    ASSERT_TRUE(gl.backend->ReadPresented(&shown, &w, &h));
    ASSERT_EQ(shown.size(), 16u);
    for (std::uint32_t p : shown) {
        EXPECT_EQ(p, 0xFF405060u);
    }
}

// A program asks for 6-pixel points; POINTSIZE_MAX holds them to 2.
TEST(GlBackend, PointSizeIsLimited)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {}, {}, R"(
layout(location = 0) in vec4 inPosition;
void main()
{
    gl_Position = vec4(inPosition.x / vc[0].x * 2.0 - 1.0, 1.0 - inPosition.y / vc[0].y * 2.0, 0.0, 1.0);
    gl_PointSize = 6.0;
}
)");
    IDirect3DVertexShader9* vs = nullptr;
    ASSERT_EQ(gl.device->CreateVertexShader(blob.data(), blob.size() * 4, &vs), D3D_OK);
    IDirect3DPixelShader9* ps = PixelProgram(gl.device, "void main() { oC0 = vec4(1.0); }");
    gl.device->SetVertexShader(vs);
    gl.device->SetPixelShader(ps);
    gl.device->SetRenderState(D3DRS_ZENABLE, FALSE);
    struct cCase {
        float limit;
        int lit;
    };
    for (const cCase& c : {cCase{64.0f, 36}, cCase{2.0f, 4}}) {
        DWORD bits;
        std::memcpy(&bits, &c.limit, 4);
        gl.device->SetRenderState(D3DRS_POINTSIZE_MAX, bits);
        gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        // At 3.5 the centre lands on the pixel corner (4, 4) after the half-pixel shift:
        // a point of size n lights n x n pixels.
        DrawTriangles(gl.device, {{3.5f, 3.5f, 0, 1, 0, 0}}, 8, 8, D3DPT_POINTLIST);
        int lit = 0;
        for (std::uint32_t p : gl.Read(gl.BackBuffer())) {
            lit += p == 0xFFFFFFFFu ? 1 : 0;
        }
        EXPECT_EQ(lit, c.lit) << "limit " << c.limit;
    }
    vs->Release();
    ps->Release();
}

// Two GL devices on one thread: each one's commands run on its own context.
TEST(GlBackend, TwoDevicesOnOneThreadKeepTheirOwnContexts)
{
    cGlDevice first, second;
    GL_OPEN_OR_SKIP(first, 2, 2);
    GL_OPEN_OR_SKIP(second, 2, 2);
    first.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF111111, 1.0f, 0);
    second.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF222222, 1.0f, 0);
    EXPECT_EQ(first.Read(first.BackBuffer())[0], 0xFF111111u);
    EXPECT_EQ(second.Read(second.BackBuffer())[0], 0xFF222222u);
}

namespace {

// Issues `query`, polls it with flushes until it answers (at most `polls`
// times) and gives the answer, or ~0u when it never came.
// At least 10 s of polls: a loaded machine's software GL answers late, and
// only a query never answered runs them out.
DWORD Measure(IDirect3DQuery9* query, int polls = 10000)
{
    DWORD value = 0;
    for (int i = 0; i < polls; ++i) {
        const HRESULT hr = query->GetData(&value, sizeof(value), D3DGETDATA_FLUSH);
        if (hr == S_OK) {
            return value;
        }
        EXPECT_EQ(hr, S_FALSE);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ~0u;
}

} // namespace

// Occlusion queries count the samples that pass, not the draws.
TEST(GlBackend, OcclusionQueriesCountThePixelsThatPass)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    gl.device->SetRenderState(D3DRS_ZENABLE, TRUE);
    IDirect3DQuery9* query = rig.Make(D3DQUERYTYPE_OCCLUSION);
    ASSERT_NE(query, nullptr);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    struct cCase {
        const char* what;
        float left, top, right, bottom, z;
        DWORD zFunc;
        DWORD want;
    };
    // Pixel centres sit on whole coordinates: 0.5 .. 4.5 covers pixels 1 .. 4.
    const cCase cases[] = {
        {"a 4 x 3 quad", 0.5f, 0.5f, 4.5f, 3.5f, 0.5f, D3DCMP_LESSEQUAL, 12},
        {"the whole target", -1.0f, -1.0f, 9.0f, 9.0f, 0.5f, D3DCMP_LESSEQUAL, 64},
        {"behind the depth buffer", -1.0f, -1.0f, 9.0f, 9.0f, 0.5f, D3DCMP_GREATER, 0},
        {"outside the target", 20.0f, 20.0f, 30.0f, 30.0f, 0.5f, D3DCMP_ALWAYS, 0},
    };
    for (const cCase& c : cases) {
        gl.device->SetRenderState(D3DRS_ZFUNC, c.zFunc);
        ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
        std::vector<cQuadVertex> quad = Rect(c.left, c.top, c.right, c.bottom);
        for (cQuadVertex& v : quad) {
            v.z = c.z;
        }
        DrawTriangles(gl.device, quad, 8, 8);
        ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
        EXPECT_EQ(Measure(query), c.want) << c.what;
    }
    // A begun query that draws nothing, and an end without a begin, count 0.
    ASSERT_EQ(query->Issue(D3DISSUE_BEGIN), D3D_OK);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(Measure(query), 0u);
    ASSERT_EQ(query->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(Measure(query), 0u);
}

// Two queries in turn, the second begun before the first is read: each
// keeps its own count; a begin makes the old answer unreadable.
TEST(GlBackend, OcclusionQueriesKeepTheirOwnCounts)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    IDirect3DQuery9* a = rig.Make(D3DQUERYTYPE_OCCLUSION);
    IDirect3DQuery9* b = rig.Make(D3DQUERYTYPE_OCCLUSION);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    a->Issue(D3DISSUE_BEGIN);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 1.5f, 1.5f), 8, 8); // 2 x 2
    a->Issue(D3DISSUE_END);
    b->Issue(D3DISSUE_BEGIN);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 2.5f, 0.5f), 8, 8); // 3 x 1
    b->Issue(D3DISSUE_END);
    EXPECT_EQ(Measure(b), 3u);
    EXPECT_EQ(Measure(a), 4u);
    a->Issue(D3DISSUE_BEGIN);
    DWORD value = 0;
    EXPECT_EQ(a->GetData(&value, sizeof(value), D3DGETDATA_FLUSH), S_FALSE);
    a->Issue(D3DISSUE_END);
    EXPECT_EQ(Measure(a), 0u);
}

TEST(GlBackend, EventQueriesAnswerOnceTheWorkIsDone)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    IDirect3DQuery9* event = rig.Make(D3DQUERYTYPE_EVENT);
    ASSERT_NE(event, nullptr);
    BOOL done = FALSE;
    EXPECT_EQ(event->GetData(&done, sizeof(done), D3DGETDATA_FLUSH), S_FALSE) << "never issued";
    rig.gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    ASSERT_EQ(event->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(Measure(event), static_cast<DWORD>(TRUE));
    EXPECT_EQ(event->GetData(&done, sizeof(done), 0), S_OK) << "an answer stays until the next end";
    EXPECT_EQ(done, TRUE);
}

// Queries issued on another thread wait for the owner thread's replay: GL is
// never called off it.
TEST(GlBackend, QueriesFromOtherThreadsAnswerAfterTheOwnerReplays)
{
    cQuadRig rig;
    QUAD_RIG_OR_SKIP(rig);
    cGlDevice& gl = rig.gl;
    IDirect3DQuery9* occlusion = rig.Make(D3DQUERYTYPE_OCCLUSION);
    IDirect3DQuery9* event = rig.Make(D3DQUERYTYPE_EVENT);
    ASSERT_TRUE(occlusion != nullptr && event != nullptr);
    HRESULT seenOcclusion = E_FAIL, seenEvent = E_FAIL;
    std::thread worker([&] {
        occlusion->Issue(D3DISSUE_BEGIN);
        DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 4.5f, 0.5f), 8, 8); // 5 x 1
        occlusion->Issue(D3DISSUE_END);
        event->Issue(D3DISSUE_END);
        DWORD value = 0;
        seenOcclusion = occlusion->GetData(&value, sizeof(value), D3DGETDATA_FLUSH);
        seenEvent = event->GetData(&value, sizeof(value), D3DGETDATA_FLUSH);
    });
    worker.join();
    EXPECT_EQ(seenOcclusion, S_FALSE);
    EXPECT_EQ(seenEvent, S_FALSE);
    EXPECT_EQ(gl.backend->Stats().draws, 0u) << "the draw waits in the queue";
    EXPECT_EQ(Measure(occlusion), 5u);
    EXPECT_EQ(Measure(event), static_cast<DWORD>(TRUE));
    // A present on the owner thread answers them too, for readers elsewhere.
    occlusion->Issue(D3DISSUE_BEGIN);
    DrawTriangles(gl.device, Rect(-0.5f, -0.5f, 1.5f, 0.5f), 8, 8); // 2 x 1
    occlusion->Issue(D3DISSUE_END);
    gl.device->Present(nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < 10000 && gl.backend->Stats().queriesAnswered < 3; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        gl.backend->Replay();
    }
    DWORD value = 0;
    std::thread reader([&] { seenOcclusion = occlusion->GetData(&value, sizeof(value), 0); });
    reader.join();
    EXPECT_EQ(seenOcclusion, S_OK);
    EXPECT_EQ(value, 2u);
}

// A lockable render target's lock shows what the GPU drew; what is written
// through the lock reaches the GPU.
TEST(GlBackend, LockingALockableTargetReadsAndWritesThePicture)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    IDirect3DSurface9* target = nullptr;
    ASSERT_EQ(gl.device->CreateRenderTarget(8, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
              D3D_OK);
    gl.device->ColorFill(target, nullptr, 0xFF102030);
    const RECT corner = {6, 2, 8, 4};
    gl.device->ColorFill(target, &corner, 0xFFC0FFEE);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(target->LockRect(&locked, nullptr, 0), D3D_OK);
    auto pixel = [&](int x, int y) {
        std::uint32_t p = 0;
        std::memcpy(&p, static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
        return p;
    };
    EXPECT_EQ(pixel(0, 0), 0xFF102030u);
    EXPECT_EQ(pixel(7, 3), 0xFFC0FFEEu);
    EXPECT_EQ(pixel(5, 3), 0xFF102030u);
    const std::uint32_t written = 0xFF0000FF;
    std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + locked.Pitch + 4, &written, 4); // (1, 1)
    ASSERT_EQ(target->UnlockRect(), D3D_OK);
    // The GPU copies the target: the write and what was drawn both arrive.
    IDirect3DSurface9* copy = gl.Target(8, 4);
    ASSERT_EQ(gl.device->StretchRect(target, nullptr, copy, nullptr, D3DTEXF_POINT), D3D_OK);
    const std::vector<std::uint32_t> pixels = gl.Read(copy);
    EXPECT_EQ(pixels[1 * 8 + 1], written);
    EXPECT_EQ(pixels[0], 0xFF102030u);
    EXPECT_EQ(pixels[3 * 8 + 7], 0xFFC0FFEEu);
    // A discarding or read-only lock changes nothing on the GPU side.
    ASSERT_EQ(target->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(pixel(1, 1), written);
    ASSERT_EQ(target->UnlockRect(), D3D_OK);
    EXPECT_EQ(gl.backend->Stats().surfaceReads, 2u);
    copy->Release();
    target->Release();
}

TEST(GlBackend, LockOnAnotherThreadGivesTheCpuCopyWithAMessage)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    IDirect3DSurface9* target = nullptr;
    ASSERT_EQ(gl.device->CreateRenderTarget(4, 4, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &target, nullptr),
              D3D_OK);
    target->SetDebugName("lockable");
    gl.device->ColorFill(target, nullptr, 0xFF445566);
    Hw::cDebugCapture capture;
    HRESULT hr = E_FAIL;
    std::uint32_t first = 0xDEADBEEF;
    std::thread worker([&] {
        D3DLOCKED_RECT locked{};
        hr = target->LockRect(&locked, nullptr, D3DLOCK_READONLY);
        if (SUCCEEDED(hr)) {
            std::memcpy(&first, locked.pBits, 4);
            target->UnlockRect();
        }
    });
    worker.join();
    EXPECT_EQ(hr, D3D_OK);
    EXPECT_EQ(first, 0u) << "the CPU copy, never written";
    EXPECT_NE(capture.Text().find("cannot read \"lockable\""), std::string::npos) << capture.Text();
    target->Release();
}

// UpdateSurface into a target sends only its rectangle: the rest of the
// GPU's picture stays.
TEST(GlBackend, UpdateSurfaceIntoATargetKeepsTheRestOfItsPicture)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    IDirect3DSurface9* target = gl.Target(8, 8);
    IDirect3DSurface9* source = nullptr;
    ASSERT_EQ(gl.device->CreateOffscreenPlainSurface(2, 2, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const std::uint32_t p = 0xFF000000u | static_cast<std::uint32_t>(y * 2 + x + 1);
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &p, 4);
        }
    }
    source->UnlockRect();
    // Before the target was ever drawn, and after.
    const POINT at = {5, 3};
    ASSERT_EQ(gl.device->UpdateSurface(source, nullptr, target, &at), D3D_OK);
    gl.device->ColorFill(target, nullptr, 0xFF808080);
    const POINT at2 = {1, 6};
    ASSERT_EQ(gl.device->UpdateSurface(source, nullptr, target, &at2), D3D_OK);
    const std::vector<std::uint32_t> pixels = gl.Read(target);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 3 && y >= 6;
            const std::uint32_t want =
                inside ? 0xFF000000u | static_cast<std::uint32_t>((y - 6) * 2 + (x - 1) + 1) : 0xFF808080u;
            EXPECT_EQ(pixels[y * 8 + x], want) << x << "," << y;
        }
    }
    source->Release();
    target->Release();
}

// Same-size copies between targets move every byte as it is, alpha
// included, leave the rest of the destination alone, and leave the device's
// target and viewport as they were for what is drawn next.
TEST(GlBackend, SameSizeCopiesKeepEveryByteAndTheDeviceState)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 16, 16);
    IDirect3DSurface9* source = nullptr;
    ASSERT_EQ(gl.device->CreateOffscreenPlainSurface(16, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
    // Every byte value appears in each channel.
    auto texel = [](int i) {
        const auto b = [](int v) { return static_cast<std::uint32_t>(v & 0xFF); };
        return b(i * 3 + 1) << 24 | b(255 - i) << 16 | b(i * 7) << 8 | b(i);
    };
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t p = texel(y * 16 + x);
            std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + y * locked.Pitch + x * 4, &p, 4);
        }
    }
    source->UnlockRect();
    IDirect3DSurface9* a = gl.Target(16, 8);
    IDirect3DSurface9* b = gl.Target(16, 8);
    ASSERT_EQ(gl.device->UpdateSurface(source, nullptr, a, nullptr), D3D_OK);
    gl.device->ColorFill(b, nullptr, 0x40808080);
    const D3DVIEWPORT9 view = {4, 4, 8, 8, 0.0f, 1.0f};
    ASSERT_EQ(gl.device->SetViewport(&view), D3D_OK);
    const RECT from = {3, 1, 11, 6}, to = {2, 2, 10, 7};
    ASSERT_EQ(gl.device->StretchRect(a, &from, b, &to, D3DTEXF_NONE), D3D_OK);
    // Then back, whole, over a target that was just cleared.
    IDirect3DSurface9* c = gl.Target(16, 8);
    gl.device->ColorFill(c, nullptr, 0xFF000000);
    ASSERT_EQ(gl.device->StretchRect(b, nullptr, c, nullptr, D3DTEXF_POINT), D3D_OK);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    const std::vector<std::uint32_t> got = gl.Read(c);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool inside = x >= to.left && x < to.right && y >= to.top && y < to.bottom;
            const std::uint32_t want =
                inside ? texel((y - to.top + from.top) * 16 + (x - to.left + from.left)) : 0x40808080u;
            EXPECT_EQ(got[static_cast<std::size_t>(y * 16 + x)], want) << x << "," << y;
        }
    }
    const std::vector<std::uint32_t> back = gl.Read(gl.BackBuffer());
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool cleared = x >= 4 && x < 12 && y >= 4 && y < 12;
            EXPECT_EQ(back[static_cast<std::size_t>(y * 16 + x)] == 0xFF00FF00u, cleared) << x << "," << y;
        }
    }
    c->Release();
    b->Release();
    a->Release();
    source->Release();
}

TEST(GlBackend, SoftwareRasterisersAreToldByTheirRendererString)
{
    struct cCase {
        const char* renderer;
        bool software;
    };
    const cCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"", false},
        {nullptr, false},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(GlIsSoftwareRenderer(c.renderer), c.software) << (c.renderer != nullptr ? c.renderer : "null");
    }
}

// The device offers only the multisample types GL renders: none on a
// software rasteriser, whatever the adapter lists.
TEST(GlBackend, TheDeviceOffersTheMultisampleTypesGlRenders)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 4, 4);
    std::vector<D3DMULTISAMPLE_TYPE> rendered;
    ASSERT_TRUE(gl.backend->MultisampleTypes(&rendered));
    std::vector<D3DMULTISAMPLE_TYPE> offered;
    for (DWORD t = D3DMULTISAMPLE_2_SAMPLES; t <= D3DMULTISAMPLE_16_SAMPLES; ++t) {
        const auto type = static_cast<D3DMULTISAMPLE_TYPE>(t);
        if (gl.factory->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, TRUE, type, nullptr) == D3D_OK) {
            offered.push_back(type);
        }
    }
    if (GlIsSoftwareRenderer(reinterpret_cast<const char*>(glGetString(GL_RENDERER)))) {
        EXPECT_TRUE(rendered.empty());
        EXPECT_TRUE(offered.empty());
    }
    for (D3DMULTISAMPLE_TYPE type : offered) {
        EXPECT_NE(std::find(rendered.begin(), rendered.end(), type), rendered.end()) << type;
    }
}

// A read-back goes through a pixel buffer: it does not wait for GL, and its
// pixels land in the system-memory copy at the first present after GL is
// done with it (or at a lock, which waits).
TEST(GlBackend, ReadBackLandsAtThePresentAfterGlIsDone)
{
    cGlDevice gl;
    GL_OPEN_OR_SKIP(gl, 8, 8);
    IDirect3DSurface9* target = gl.Target(8, 8);
    IDirect3DSurface9* copy = nullptr;
    ASSERT_EQ(gl.device->CreateOffscreenPlainSurface(8, 8, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    gl.device->SetRenderTarget(0, target);
    gl.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF336699, 1.0f, 0);
    ASSERT_EQ(gl.device->GetRenderTargetData(target, copy), D3D_OK);
    glFinish();
    gl.device->SetRenderTarget(0, gl.BackBuffer());
    gl.device->Present(nullptr, nullptr, nullptr, nullptr);
    std::uint32_t first = 0, last = 0;
    std::memcpy(&first, copy->Bits(), 4);
    std::memcpy(&last, copy->Bits() + 7 * copy->Pitch() + 7 * 4, 4);
    EXPECT_EQ(first, 0xFF336699u);
    EXPECT_EQ(last, 0xFF336699u);
    copy->Release();
    target->Release();
}

// Whole copies of a target into textures, sampled, drawn over, copied again
// and the target cleared: the backend holding the copies back reads the
// same bytes everywhere as the one running each command as it comes, and
// makes fewer copies than it was asked for.
TEST(GlBackend, HeldCopiesReadTheSameBytesAsCopiesMadeAtOnce)
{
    struct cOutcome {
        std::vector<std::vector<std::uint32_t>> reads;
        cGlStats stats;
    };
    const auto run = [](bool fuse, cOutcome* out) {
        cGlDevice gl;
        gl.options.fuse = fuse;
        if (!gl.Open(8, 8)) {
            return false;
        }
        IDirect3DDevice9Ex* d = gl.device;
        IDirect3DTexture9* textures[3] = {};
        IDirect3DSurface9* levels[3] = {};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &textures[i],
                                       nullptr),
                      D3D_OK);
            textures[i]->GetSurfaceLevel(0, &levels[i]);
            levels[i]->Release(); // the texture keeps it
        }
        IDirect3DSurface9* scene = levels[0];
        {
            // Colour = texture x pc[5] + pc[6].
            cPrograms programs(d, R"(
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord;
void main() { oC0 = texture(s0, vTexcoord) * pc[5] + pc[6]; }
)");
            d->SetRenderState(D3DRS_ZENABLE, FALSE);
            const auto draw = [&](IDirect3DSurface9* target, IDirect3DBaseTexture9* sampled, const float* scale,
                                  const float* add, float right) {
                d->SetRenderTarget(0, target);
                d->SetTexture(0, sampled);
                d->SetPixelShaderConstantF(5, scale, 1);
                d->SetPixelShaderConstantF(6, add, 1);
                DrawTriangles(d, Rect(-0.5f, -0.5f, right, 7.5f), 8, 8);
            };
            const float none[4] = {0, 0, 0, 0}, half[4] = {0.5f, 0.5f, 0.5f, 1.0f}, whole[4] = {1, 1, 1, 1};
            const float red[4] = {0.8f, 0.1f, 0.2f, 1.0f}, blue[4] = {0.0f, 0.2f, 0.4f, 0.0f};
            for (int frame = 0; frame < 2; ++frame) {
                d->SetRenderTarget(0, scene);
                d->Clear(0, nullptr, D3DCLEAR_TARGET, frame == 0 ? 0xFF204060 : 0xFF604020, 1.0f, 0);
                draw(scene, nullptr, none, red, 3.5f);
                d->StretchRect(scene, nullptr, levels[1], nullptr, D3DTEXF_LINEAR);
                d->StretchRect(scene, nullptr, levels[2], nullptr, D3DTEXF_POINT);
                // Over the target, from its own copy (the left five columns).
                draw(scene, textures[2], half, blue, 4.5f);
                draw(gl.BackBuffer(), textures[1], whole, none, 7.5f);
                out->reads.push_back(gl.Read(gl.BackBuffer()));
            }
            // A copy taken just before the whole clear of its source.
            d->StretchRect(scene, nullptr, levels[1], nullptr, D3DTEXF_POINT);
            d->SetRenderTarget(0, scene);
            d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
            draw(gl.BackBuffer(), textures[1], whole, none, 7.5f);
            out->reads.push_back(gl.Read(gl.BackBuffer()));
            for (IDirect3DSurface9* level : levels) {
                out->reads.push_back(gl.Read(level));
            }
            d->SetTexture(0, nullptr);
            d->SetRenderTarget(0, gl.BackBuffer());
        }
        out->stats = gl.backend->Stats();
        for (IDirect3DTexture9* texture : textures) {
            texture->Release();
        }
        return true;
    };
    // The options choose here, whatever the environment says.
    const char* setting = std::getenv("ZORVANE_GL_FUSE");
    const std::string saved = setting != nullptr ? setting : "";
    unsetenv("ZORVANE_GL_FUSE");
    cOutcome held, oneByOne;
    const bool ran = run(true, &held) && run(false, &oneByOne);
    if (setting != nullptr) {
        setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
    }
    if (!ran) {
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    }
    ASSERT_EQ(held.reads.size(), oneByOne.reads.size());
    for (std::size_t i = 0; i < held.reads.size(); ++i) {
        EXPECT_EQ(held.reads[i], oneByOne.reads[i]) << "read " << i;
    }
    // The copy drawn from before the second draw shows through on the right.
    ASSERT_EQ(held.reads[0].size(), 64u);
    EXPECT_EQ(held.reads[0][7], 0xFF204060u);
    // Reads: the back buffer of each frame and after the clear, then the
    // target and its two copies.
    ASSERT_EQ(held.reads.size(), 6u);
    EXPECT_EQ(held.reads[4][7], 0xFF604020u) << "the cleared target's copy";
    EXPECT_EQ(held.reads[2], held.reads[4]) << "the copy holds the picture before the clear";
    EXPECT_EQ(held.reads[3][0], 0xFF0000FFu);
    EXPECT_EQ(oneByOne.stats.copiesHeld, 0u);
    EXPECT_EQ(held.stats.copiesHeld, 5u);
    EXPECT_EQ(held.stats.copiesHandedOver, 1u);
    EXPECT_EQ(held.stats.copiesMade, 2u);
    EXPECT_GT(held.stats.sourcesSampled, 0u);
}

// A copy held from a lockable target keeps the picture of its StretchRect
// when the CPU writes the target afterwards; the write reaches GL for what
// reads the target next. Held and made at once, the bytes are the same.
TEST(GlBackend, HeldCopyOfALockableTargetKeepsThePictureBeforeItsLock)
{
    const char* setting = std::getenv("ZORVANE_GL_FUSE");
    const std::string saved = setting != nullptr ? setting : "";
    unsetenv("ZORVANE_GL_FUSE");
    constexpr std::uint32_t kRed = 0xFFC02010, kBlue = 0xFF0000FF;
    for (const bool fuse : {true, false}) {
        cGlDevice gl;
        gl.options.fuse = fuse;
        if (!gl.Open(8, 8)) {
            if (setting != nullptr) {
                setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
            }
            GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
        }
        IDirect3DDevice9Ex* d = gl.device;
        IDirect3DSurface9* source = nullptr;
        ASSERT_EQ(d->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, TRUE, &source, nullptr), D3D_OK);
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
                  D3D_OK);
        IDirect3DSurface9* level = nullptr;
        texture->GetSurfaceLevel(0, &level);
        level->Release(); // the texture keeps it
        d->ColorFill(source, nullptr, kRed);
        ASSERT_EQ(d->StretchRect(source, nullptr, level, nullptr, D3DTEXF_POINT), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(source->LockRect(&locked, nullptr, 0), D3D_OK);
        std::memcpy(static_cast<std::uint8_t*>(locked.pBits) + 3 * locked.Pitch + 2 * 4, &kBlue, 4); // (2, 3)
        ASSERT_EQ(source->UnlockRect(), D3D_OK);
        IDirect3DSurface9* after = gl.Target(8, 8);
        ASSERT_EQ(d->StretchRect(source, nullptr, after, nullptr, D3DTEXF_POINT), D3D_OK);
        const std::vector<std::uint32_t> copy = gl.Read(level), later = gl.Read(after);
        ASSERT_EQ(copy.size(), 64u);
        ASSERT_EQ(later.size(), 64u);
        EXPECT_EQ(std::count(copy.begin(), copy.end(), kRed), 64) << (fuse ? "held" : "one by one");
        EXPECT_EQ(later[3 * 8 + 2], kBlue) << (fuse ? "held" : "one by one");
        EXPECT_EQ(std::count(later.begin(), later.end(), kRed), 63) << (fuse ? "held" : "one by one");
        EXPECT_EQ(gl.backend->Stats().copiesHeld, fuse ? 1u : 0u);
        after->Release();
        texture->Release();
        source->Release();
    }
    if (setting != nullptr) {
        setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
    }
}

// Draws of a target texture over a target of its size: one that copies it
// texel for texel (linear filtering at the texel centres, white colour) runs
// as a blit once a probe showed so, and a second draw of the same inputs
// needs no probe; a draw that blends neighbours, tints or covers a part
// draws. Every case leaves the bytes the draws leave one by one.
TEST(GlBackend, DrawsThatCopyATextureTexelForTexelRunAsBlits)
{
    struct cCase {
        const char* what;
        float left, top, right, bottom; // the quad, in pixels
        float colour;
        int draws;
        std::uint64_t blits, probes;
        // The viewport's rows, the texture rows the quad shows and a shift
        // of its texture coordinates.
        DWORD viewTop = 0, viewHeight = 8;
        float vTop = 0.0f, vBottom = 1.0f, shift = 0.0f;
    };
    const cCase cases[] = {
        {"the whole target at texel centres", -0.5f, -0.5f, 7.5f, 7.5f, 1.0f, 2, 2, 1},
        {"half a texel off", 0.0f, 0.0f, 8.0f, 8.0f, 1.0f, 1, 0, 1},
        // Edges on pixel centres: the top row is drawn too.
        {"from 0 to 8 at texel centres", 0.0f, 0.0f, 8.0f, 8.0f, 1.0f, 2, 2, 1, 0, 8, 0.0f, 1.0f, 0.5f / 8.0f},
        {"tinted", -0.5f, -0.5f, 7.5f, 7.5f, 0.5f, 1, 0, 1},
        {"the left half", -0.5f, -0.5f, 3.5f, 7.5f, 1.0f, 1, 0, 1},
        {"rows 2 to 5 in a letterbox viewport", -0.5f, -0.5f, 7.5f, 3.5f, 1.0f, 2, 2, 1, 2, 4, 0.25f, 0.75f},
        {"rows 0 to 3 shown in a letterbox viewport on rows 2 to 5", -0.5f, -0.5f, 7.5f, 3.5f, 1.0f, 1, 0, 1, 2, 4,
         0.0f, 0.5f},
    };
    const char* setting = std::getenv("ZORVANE_GL_FUSE");
    const std::string saved = setting != nullptr ? setting : "";
    unsetenv("ZORVANE_GL_FUSE");
    const auto run = [](const cCase& k, bool fuse, std::vector<std::uint32_t>* out, cGlStats* stats) {
        cGlDevice gl;
        gl.options.fuse = fuse;
        if (!gl.Open(8, 8)) {
            return false;
        }
        IDirect3DDevice9Ex* d = gl.device;
        IDirect3DSurface9* drawn = gl.Target(8, 8);
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
                  D3D_OK);
        IDirect3DSurface9* level = nullptr;
        texture->GetSurfaceLevel(0, &level);
        level->Release(); // the texture keeps it
        // A picture whose neighbours differ, copied (held) into the texture.
        for (int i = 0; i < 16; ++i) {
            const RECT r = {(i % 4) * 2, (i / 4) * 2, (i % 4) * 2 + 1 + (i & 1), (i / 4) * 2 + 2};
            d->ColorFill(drawn, &r, 0xFF000000u | (static_cast<std::uint32_t>(i) * 0x0F1D37u));
        }
        d->StretchRect(drawn, nullptr, level, nullptr, D3DTEXF_POINT);
        {
            cPrograms programs(d, R"(
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord;
void main() { oC0 = texture(s0, vTexcoord) * pc[5]; }
)");
            d->SetRenderState(D3DRS_ZENABLE, FALSE);
            d->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
            d->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            const float colour[4] = {k.colour, k.colour, k.colour, 1.0f};
            d->SetPixelShaderConstantF(5, colour, 1);
            d->SetTexture(0, texture);
            for (int i = 0; i < k.draws; ++i) {
                d->SetRenderTarget(0, gl.BackBuffer());
                d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF306090, 1.0f, 0);
                const D3DVIEWPORT9 view = {0, k.viewTop, 8, k.viewHeight, 0.0f, 1.0f};
                d->SetViewport(&view);
                std::vector<cQuadVertex> quad = Rect(k.left, k.top, k.right, k.bottom);
                for (cQuadVertex& v : quad) {
                    v.u += k.shift;
                    v.v = (v.v == 0.0f ? k.vTop : k.vBottom) + k.shift;
                }
                DrawTriangles(d, quad, 8, k.viewHeight);
                const std::vector<std::uint32_t> read = gl.Read(gl.BackBuffer());
                out->insert(out->end(), read.begin(), read.end());
            }
            d->SetTexture(0, nullptr);
        }
        *stats = gl.backend->Stats();
        texture->Release();
        drawn->Release();
        return true;
    };
    bool ran = true;
    for (const cCase& k : cases) {
        std::vector<std::uint32_t> fused, oneByOne;
        cGlStats fusedStats, oneByOneStats;
        ran = run(k, true, &fused, &fusedStats) && run(k, false, &oneByOne, &oneByOneStats);
        if (!ran) {
            break;
        }
        EXPECT_EQ(fused, oneByOne) << k.what;
        EXPECT_EQ(fusedStats.drawsAsBlits, k.blits) << k.what;
        EXPECT_EQ(fusedStats.copyProbes, k.probes) << k.what;
        EXPECT_EQ(oneByOneStats.drawsAsBlits + oneByOneStats.copyProbes, 0u) << k.what;
    }
    if (setting != nullptr) {
        setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
    }
    if (!ran) {
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    }
}

// A copy drawn every frame keeps its verdict while draws whose inputs
// change every frame (four new tints a frame) are probed and refused: it is
// probed once and runs as a blit every frame.
TEST(GlBackend, ACopyEveryFrameKeepsItsVerdictBesideDrawsThatChange)
{
    constexpr int kFrames = 4, kTints = 4;
    const char* setting = std::getenv("ZORVANE_GL_FUSE");
    const std::string saved = setting != nullptr ? setting : "";
    unsetenv("ZORVANE_GL_FUSE");
    cGlDevice gl;
    const bool opened = gl.Open(8, 8);
    if (setting != nullptr) {
        setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
    }
    if (!opened) {
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    }
    IDirect3DDevice9Ex* d = gl.device;
    IDirect3DSurface9* drawn = gl.Target(8, 8);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3D_OK);
    {
        cPrograms programs(d, R"(
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord;
void main() { oC0 = texture(s0, vTexcoord) * pc[5]; }
)");
        d->SetRenderState(D3DRS_ZENABLE, FALSE);
        d->SetTexture(0, texture);
        const std::vector<cQuadVertex> quad = Rect(-0.5f, -0.5f, 7.5f, 7.5f);
        for (int frame = 0; frame < kFrames; ++frame) {
            d->SetRenderTarget(0, gl.BackBuffer());
            d->SetPixelShaderConstantF(5, kWhite, 1);
            DrawTriangles(d, quad, 8, 8);
            d->SetRenderTarget(0, drawn);
            for (int t = 0; t < kTints; ++t) {
                const float tint = 0.5f + static_cast<float>(frame * kTints + t) / 64.0f;
                const float colour[4] = {tint, tint, tint, 1.0f};
                d->SetPixelShaderConstantF(5, colour, 1);
                DrawTriangles(d, quad, 8, 8);
            }
        }
        d->SetTexture(0, nullptr);
    }
    const cGlStats stats = gl.backend->Stats();
    EXPECT_EQ(stats.drawsAsBlits, static_cast<std::uint64_t>(kFrames));
    EXPECT_EQ(stats.copyProbes, static_cast<std::uint64_t>(1 + kFrames * kTints));
    texture->Release();
    drawn->Release();
}

// A whole colour clear of a target surface of its own waits for its use:
// a copy, a copying draw or a second clear over all of it drops it; a read,
// a draw or copy over a part, a copy from it and the present send it first.
// Every case leaves the bytes the commands leave one by one.
TEST(GlBackend, WholeColourClearsWaitForWhatUsesTheirTarget)
{
    enum eAfter { kCopyingDraw, kHalfDraw, kWholeCopyInto, kPartCopyInto, kClearAgain, kCopyFrom, kRead, kPresent };
    struct cCase {
        const char* what;
        eAfter after;
        std::uint64_t dropped;
    };
    const cCase cases[] = {
        {"a draw that copies a texture over all of it", kCopyingDraw, 1},
        {"a draw over its left half", kHalfDraw, 0},
        {"a copy into all of it", kWholeCopyInto, 1},
        {"a copy into a part", kPartCopyInto, 0},
        {"a second whole clear", kClearAgain, 1},
        {"a copy from it", kCopyFrom, 0},
        {"a read", kRead, 0},
        {"the present", kPresent, 0},
    };
    constexpr D3DCOLOR kClear = 0xFF306090, kSecond = 0xFF904010;
    constexpr D3DCOLOR kFilled = 0xFF000000u | (15u * 0x0F1D37u); // the bottom right square of the picture
    const char* setting = std::getenv("ZORVANE_GL_FUSE");
    const std::string saved = setting != nullptr ? setting : "";
    unsetenv("ZORVANE_GL_FUSE");
    const auto run = [&](const cCase& k, bool fuse, std::vector<std::uint32_t>* out, cGlStats* stats) {
        cGlDevice gl;
        gl.options.fuse = fuse;
        if (!gl.Open(8, 8)) {
            return false;
        }
        IDirect3DDevice9Ex* d = gl.device;
        IDirect3DSurface9* other = gl.Target(8, 8);
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(d->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
                  D3D_OK);
        IDirect3DSurface9* level = nullptr;
        texture->GetSurfaceLevel(0, &level);
        level->Release(); // the texture keeps it
        for (int i = 0; i < 16; ++i) {
            const RECT r = {(i % 4) * 2, (i / 4) * 2, (i % 4) * 2 + 2, (i / 4) * 2 + 2};
            d->ColorFill(other, &r, 0xFF000000u | (static_cast<std::uint32_t>(i) * 0x0F1D37u));
        }
        d->StretchRect(other, nullptr, level, nullptr, D3DTEXF_POINT);
        {
            cPrograms programs(d, R"(
layout(binding = 0) uniform sampler2D s0;
in vec2 vTexcoord;
void main() { oC0 = texture(s0, vTexcoord); }
)");
            d->SetRenderState(D3DRS_ZENABLE, FALSE);
            d->SetTexture(0, texture);
            // Two frames: the second one's draw is decided without a probe.
            for (int frame = 0; frame < 2; ++frame) {
                IDirect3DSurface9* back = gl.BackBuffer();
                d->SetRenderTarget(0, back);
                d->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClear, 1.0f, 0);
                const RECT part = {2, 2, 6, 5};
                switch (k.after) {
                case kCopyingDraw: DrawTriangles(d, Rect(-0.5f, -0.5f, 7.5f, 7.5f), 8, 8); break;
                case kHalfDraw: DrawTriangles(d, Rect(-0.5f, -0.5f, 3.5f, 7.5f), 8, 8); break;
                case kWholeCopyInto: d->StretchRect(other, nullptr, back, nullptr, D3DTEXF_POINT); break;
                case kPartCopyInto: d->StretchRect(other, &part, back, &part, D3DTEXF_POINT); break;
                case kClearAgain: d->Clear(0, nullptr, D3DCLEAR_TARGET, kSecond, 1.0f, 0); break;
                case kCopyFrom: d->StretchRect(back, nullptr, other, nullptr, D3DTEXF_POINT); break;
                case kRead: break;
                case kPresent: {
                    EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
                    std::vector<std::uint32_t> shown;
                    UINT w = 0, h = 0;
                    EXPECT_TRUE(gl.backend->ReadPresented(&shown, &w, &h));
                    out->insert(out->end(), shown.begin(), shown.end());
                    break;
                }
                }
                const std::vector<std::uint32_t> read = gl.Read(k.after == kCopyFrom ? other : back);
                out->insert(out->end(), read.begin(), read.end());
            }
            d->SetTexture(0, nullptr);
        }
        *stats = gl.backend->Stats();
        texture->Release();
        other->Release();
        return true;
    };
    bool ran = true;
    for (const cCase& k : cases) {
        std::vector<std::uint32_t> fused, oneByOne;
        cGlStats fusedStats, oneByOneStats;
        ran = run(k, true, &fused, &fusedStats) && run(k, false, &oneByOne, &oneByOneStats);
        if (!ran) {
            break;
        }
        EXPECT_EQ(fused, oneByOne) << k.what;
        ASSERT_GE(fused.size(), 64u) << k.what;
        const std::uint32_t last = fused.back();
        const bool replaced = k.after == kCopyingDraw || k.after == kWholeCopyInto;
        const std::uint32_t want = replaced ? kFilled : k.after == kClearAgain ? kSecond : kClear;
        EXPECT_EQ(last, want) << k.what << ": the bottom right pixel";
        EXPECT_EQ(fusedStats.colourClearsKept, 2u + (k.after == kClearAgain ? 2u : 0u)) << k.what;
        EXPECT_EQ(fusedStats.colourClearsDropped, 2 * k.dropped) << k.what;
        EXPECT_EQ(oneByOneStats.colourClearsKept + oneByOneStats.colourClearsDropped, 0u) << k.what;
    }
    if (setting != nullptr) {
        setenv("ZORVANE_GL_FUSE", saved.c_str(), 1);
    }
    if (!ran) {
        GTEST_SKIP() << "no headless OpenGL 4.5 context on this machine";
    }
}
