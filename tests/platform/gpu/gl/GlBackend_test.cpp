#include "GlFixtures.h"

#include "platform/gpu/ref/RefBackend.h"

#include <thread>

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
