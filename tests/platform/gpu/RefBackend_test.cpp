/*
 * Runs Direct3D 9 calls against a device from cDeviceFixture and checks what they leave behind:
 * texels read through Texel32 or a locked system-memory copy, HRESULTs, and the backend's log and
 * draw records. Each test builds its own device, so no state passes from one to another, and
 * releases the surfaces it made before the fixture goes out of scope. Texel tests paint known
 * colours first, run one copy, fill or upload, then look at texels on both sides of the written
 * edge. Log tests call ClearLog after setup, so the expected lines begin with the first scripted
 * command.
 */
#include "platform/gpu/GpuFixtures.h"

#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using gpu_test::cDeviceFixture;
using gpu_test::Texel32;

namespace {

// Returns a non-lockable A8R8G8B8 target that the caller must release. The check is an EXPECT
// because gtest's ASSERT macros return without a value and so compile only in void functions. The
// debug name is what the log prints for this surface.
IDirect3DSurface9* MakeTarget(IDirect3DDevice9* device, UINT w, UINT h, const char* name)
{
    IDirect3DSurface9* s = nullptr;
    EXPECT_EQ(device->CreateRenderTarget(w, h, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &s, nullptr), D3D_OK);
    s->SetDebugName(name);
    return s;
}

} // namespace

TEST(RefBackend, ClearFillsTheViewportAndRectanglesOfEveryTarget)
{
    cDeviceFixture f;
    IDirect3DSurface9* a = MakeTarget(f.device, 8, 8, "a");
    IDirect3DSurface9* b = MakeTarget(f.device, 8, 8, "b");
    // Binding slot 0 also resets the viewport to the whole surface, as the log test below shows,
    // so the first clear reaches all 8 x 8 texels.
    ASSERT_EQ(f.device->SetRenderTarget(0, a), D3D_OK);
    ASSERT_EQ(f.device->SetRenderTarget(1, b), D3D_OK);
    ASSERT_EQ(f.device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF112233, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Texel32(a, 0, 0), 0xFF112233u);
    // The two reads use opposite corners of different targets: one clear must cover both slots and
    // their full extent.
    EXPECT_EQ(Texel32(b, 7, 7), 0xFF112233u);

    // The viewport covers columns and rows 2 to 5. The rectangle covers 0 to 2, its right and
    // bottom edges being exclusive, so they share the single texel (2,2).
    const D3DVIEWPORT9 view = {2, 2, 4, 4, 0.0f, 1.0f};
    ASSERT_EQ(f.device->SetViewport(&view), D3D_OK);
    const RECT rect = {0, 0, 3, 3}; // clipped to the viewport: (2,2)-(3,3)
    ASSERT_EQ(f.device->Clear(1, &rect, D3DCLEAR_TARGET, 0x80FF0000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(Texel32(a, 2, 2), 0x80FF0000u);
    // (1,1) lies in the rectangle but outside the viewport, and (3,3) lies in the viewport but
    // outside the rectangle. Both keep the first colour, so neither limit may be ignored.
    EXPECT_EQ(Texel32(a, 1, 1), 0xFF112233u);
    EXPECT_EQ(Texel32(a, 3, 3), 0xFF112233u);
    EXPECT_EQ(Texel32(b, 2, 2), 0x80FF0000u);
    a->Release();
    b->Release();
}

// Whole-surface clears are written out only when the storage is read; every
// way of reading or copying sees the cleared texels, and copies stay apart.
TEST(RefBackend, WholeSurfaceClearsReadTheSameThroughEveryPath)
{
    cDeviceFixture f;
    IDirect3DSurface9* a = MakeTarget(f.device, 6, 4, "a");
    IDirect3DSurface9* b = MakeTarget(f.device, 6, 4, "b");
    IDirect3DSurface9* big = MakeTarget(f.device, 12, 8, "big");
    ASSERT_EQ(f.device->ColorFill(a, nullptr, 0xFF102030), D3D_OK);
    // One size, then scaled under both filters.
    ASSERT_EQ(f.device->StretchRect(a, nullptr, b, nullptr, D3DTEXF_LINEAR), D3D_OK);
    // The source has one colour, so any filter weights give that same colour and the scaled result
    // can be compared exactly.
    ASSERT_EQ(f.device->StretchRect(a, nullptr, big, nullptr, D3DTEXF_LINEAR), D3D_OK);
    // A later write to the source leaves the copies as they were.
    const RECT corner = {0, 0, 1, 1};
    // If a copy shared storage with its source, this write would turn texel (0,0) of b or big
    // white as well.
    ASSERT_EQ(f.device->ColorFill(a, &corner, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(Texel32(a, 0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(Texel32(a, 5, 3), 0xFF102030u);
    EXPECT_EQ(Texel32(b, 0, 0), 0xFF102030u);
    EXPECT_EQ(Texel32(b, 5, 3), 0xFF102030u);
    EXPECT_EQ(Texel32(big, 0, 0), 0xFF102030u);
    EXPECT_EQ(Texel32(big, 11, 7), 0xFF102030u);
    // A part of a cleared surface copied into a part of another.
    ASSERT_EQ(f.device->ColorFill(b, nullptr, 0xFF000000), D3D_OK);
    ASSERT_EQ(f.device->ColorFill(big, nullptr, 0xFF0000FF), D3D_OK);
    // A 2 x 2 source part grows to columns and rows 4 to 7. The reads at (3,3) and (8,7) sit just
    // outside that block and must stay blue.
    const RECT from = {0, 0, 2, 2}, to = {4, 4, 8, 8};
    ASSERT_EQ(f.device->StretchRect(b, &from, big, &to, D3DTEXF_POINT), D3D_OK);
    EXPECT_EQ(Texel32(big, 3, 3), 0xFF0000FFu);
    EXPECT_EQ(Texel32(big, 4, 4), 0xFF000000u);
    EXPECT_EQ(Texel32(big, 7, 7), 0xFF000000u);
    EXPECT_EQ(Texel32(big, 8, 7), 0xFF0000FFu);
    // A read-back into system memory, then a lock of the copy.
    IDirect3DSurface9* copy = nullptr;
    ASSERT_EQ(f.device->CreateOffscreenPlainSurface(6, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    // Direct3D 9 wants the system-memory surface to match the target's size and format, hence 6 x
    // 4 A8R8G8B8 again.
    ASSERT_EQ(f.device->GetRenderTargetData(b, copy), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::uint32_t last = 0;
    // This is the last texel, row 3 and column 5 at 4 bytes each. Rows are stepped by Pitch, which
    // may exceed the 24 bytes of texels in a row, and memcpy avoids an aliased read.
    std::memcpy(&last, static_cast<const std::uint8_t*>(locked.pBits) + 3 * locked.Pitch + 5 * 4, 4);
    EXPECT_EQ(last, 0xFF000000u);
    copy->UnlockRect();
    copy->Release();
    a->Release();
    b->Release();
    big->Release();
}

// A new surface's storage is made when first read: until then it reads as
// zero through every path, whether its first use reads it, copies it, fills
// a part of it or fills it whole.
TEST(RefBackend, ANewSurfaceReadsZeroUntilWrittenHoweverItIsFirstUsed)
{
    cDeviceFixture f;
    // The first letter of what selects the branch in the loop, so a new case needs a label with
    // its own initial or it runs another case's steps; "read" matches none and leaves the surface
    // untouched. corner is the value expected at (0,0) and far the value everywhere else, and the
    // filling cases also write these colours.
    struct Case {
        const char* what;
        std::uint32_t corner, far;
    };
    const Case cases[] = {
        {"read", 0u, 0u},
        {"copied into another", 0u, 0u},
        {"a part filled", 0xFF445566u, 0u},
        {"filled whole, then a part", 0xFF445566u, 0xFF778899u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDirect3DSurface9* fresh = MakeTarget(f.device, 5, 3, "fresh");
        // The size is already 5 * 3 * 4 = 60 bytes although nothing has been written yet.
        ASSERT_EQ(fresh->Bytes(), std::size_t{5 * 3 * 4});
        IDirect3DSurface9* read = fresh;
        IDirect3DSurface9* other = nullptr;
        const RECT corner = {0, 0, 1, 1};
        if (c.what[0] == 'c') {
            other = MakeTarget(f.device, 5, 3, "other");
            // White is put in first, so zeros found afterwards must come from the copy and not
            // from the destination's own untouched state.
            ASSERT_EQ(f.device->ColorFill(other, nullptr, 0xFFFFFFFF), D3D_OK);
            ASSERT_EQ(f.device->StretchRect(fresh, nullptr, other, nullptr, D3DTEXF_POINT), D3D_OK);
            read = other;
        } else if (c.what[0] == 'a') {
            ASSERT_EQ(f.device->ColorFill(fresh, &corner, c.corner), D3D_OK);
        } else if (c.what[0] == 'f') {
            ASSERT_EQ(f.device->ColorFill(fresh, nullptr, c.far), D3D_OK);
            // The order matters: the partial fill must land on top of the pending whole fill
            // without losing it in the other 14 texels.
            ASSERT_EQ(f.device->ColorFill(fresh, &corner, c.corner), D3D_OK);
        }
        EXPECT_EQ(Texel32(read, 0, 0), c.corner);
        for (UINT y = 0; y < 3; ++y) {
            // Row 0 starts at column 1 because (0,0) was compared with corner above.
            for (UINT x = y == 0 ? 1 : 0; x < 5; ++x) {
                EXPECT_EQ(Texel32(read, x, y), c.far) << x << "," << y;
            }
        }
        fresh->Release();
        if (other != nullptr)
            other->Release();
    }
}

TEST(RefBackend, OneSizeStretchCopiesTexelsExactlyUnderEveryFilter)
{
    cDeviceFixture f;
    IDirect3DSurface9* src = MakeTarget(f.device, 3, 2, "src");
    IDirect3DSurface9* dst = MakeTarget(f.device, 4, 4, "dst");
    // The channels are uneven and some alphas are low, so rounding, swapped channels or blending
    // would change at least one value.
    const std::uint32_t texels[6] = {0x01020304, 0xFF7F8081, 0x80FFFE01, 0x00000001, 0x12345678, 0xFEDCBA98};
    for (int i = 0; i < 6; ++i) {
        // Texels are painted one at a time in row order: i = 4 gives column 1, row 1, hence the
        // rectangle {1, 1, 2, 2}.
        const RECT one = {i % 3, i / 3, i % 3 + 1, i / 3 + 1};
        ASSERT_EQ(f.device->ColorFill(src, &one, texels[i]), D3D_OK);
    }
    // Both rectangles are 2 x 2, so there is no scaling, but their offsets differ, which catches a
    // copy that mixes up source and destination origins.
    const RECT from = {1, 0, 3, 2}, to = {2, 1, 4, 3};
    for (D3DTEXTUREFILTERTYPE filter : {D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_LINEAR}) {
        // Repainting the destination for each filter keeps an earlier pass's texels from
        // satisfying this one.
        ASSERT_EQ(f.device->ColorFill(dst, nullptr, 0xAAAAAAAA), D3D_OK);
        ASSERT_EQ(f.device->StretchRect(src, &from, dst, &to, filter), D3D_OK);
        for (UINT y = 0; y < 4; ++y) {
            for (UINT x = 0; x < 4; ++x) {
                const bool inside = x >= 2 && y >= 1 && y < 3;
                // A destination texel maps back one column and one row: (3,2) comes from source
                // (2,1), index (2 - 1) * 3 + (3 - 1) = 5, which is 0xFEDCBA98. Texels outside the
                // target rectangle keep the fill.
                const std::uint32_t want = inside ? texels[(y - 1) * 3 + (x - 1)] : 0xAAAAAAAAu;
                EXPECT_EQ(Texel32(dst, x, y), want) << "filter " << filter << " at " << x << "," << y;
            }
        }
    }
    src->Release();
    dst->Release();
}

TEST(RefBackend, StretchRectScalesWithPointAndLinearFilters)
{
    cDeviceFixture f;
    IDirect3DSurface9* src = MakeTarget(f.device, 2, 2, "src");
    IDirect3DSurface9* big = MakeTarget(f.device, 4, 4, "big");
    IDirect3DSurface9* small = MakeTarget(f.device, 1, 2, "small");
    // src: left column black, right column 0xFF, top row alpha 0x00, bottom 0xFF.
    const std::uint32_t texels[4] = {0x00000000, 0x00FFFFFF, 0xFF000000, 0xFFFFFFFF};
    const RECT texel[4] = {{0, 0, 1, 1}, {1, 0, 2, 1}, {0, 1, 1, 2}, {1, 1, 2, 2}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(f.device->ColorFill(src, &texel[i], texels[i]), D3D_OK);
    }
    ASSERT_EQ(f.device->StretchRect(src, nullptr, big, nullptr, D3DTEXF_POINT), D3D_OK);
    // With a factor of two, point sampling halves each coordinate and drops the fraction: (2,1)
    // reads source (1,0), and (1,2) reads source (0,1).
    EXPECT_EQ(Texel32(big, 1, 1), 0x00000000u);
    EXPECT_EQ(Texel32(big, 2, 1), 0x00FFFFFFu);
    EXPECT_EQ(Texel32(big, 1, 2), 0xFF000000u);
    EXPECT_EQ(Texel32(big, 3, 3), 0xFFFFFFFFu);

    // Halving the width with a linear filter samples between the two columns.
    ASSERT_EQ(f.device->StretchRect(src, nullptr, small, nullptr, D3DTEXF_LINEAR), D3D_OK);
    // The one destination column is centred on the border between the source columns, so each
    // colour channel is (0 + 255) / 2 = 127.5, rounded up to 0x80. The height stays 2, so the rows
    // do not mix and keep alphas 0x00 and 0xFF.
    EXPECT_EQ(Texel32(small, 0, 0), 0x00808080u);
    EXPECT_EQ(Texel32(small, 0, 1), 0xFF808080u);

    // A sub-rectangle copy leaves the rest alone.
    ASSERT_EQ(f.device->ColorFill(big, nullptr, 0x12345678), D3D_OK);
    // One white source texel is spread over 2 x 2 texels. (2,2) is the first one diagonally past
    // that block.
    const RECT from = {1, 1, 2, 2}, to = {0, 0, 2, 2};
    ASSERT_EQ(f.device->StretchRect(src, &from, big, &to, D3DTEXF_NONE), D3D_OK);
    EXPECT_EQ(Texel32(big, 1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(Texel32(big, 2, 2), 0x12345678u);

    // The right edge 3 exceeds the source width of 2. The call fails instead of clipping the
    // rectangle.
    const RECT outside = {0, 0, 3, 1};
    EXPECT_EQ(f.device->StretchRect(src, &outside, big, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL);
    IDirect3DSurface9* plain = nullptr;
    // In Direct3D 9 an offscreen plain surface cannot receive a stretch from a render target, even
    // in the default pool with a matching format.
    ASSERT_EQ(f.device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &plain, nullptr), D3D_OK);
    EXPECT_EQ(f.device->StretchRect(src, nullptr, plain, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL);
    plain->Release();

    // A multisampled target resolves into a plain one; it is never a copy's target.
    IDirect3DSurface9* multi = nullptr;
    ASSERT_EQ(f.device->CreateRenderTarget(2, 2, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 0, FALSE, &multi, nullptr),
              D3D_OK);
    ASSERT_EQ(f.device->ColorFill(multi, nullptr, 0xFF0000FF), D3D_OK);
    // The resolve also scales from 2 x 2 to 4 x 4. The single fill colour makes the result exact
    // whatever the filter does.
    ASSERT_EQ(f.device->StretchRect(multi, nullptr, big, nullptr, D3DTEXF_LINEAR), D3D_OK);
    EXPECT_EQ(Texel32(big, 3, 0), 0xFF0000FFu);
    EXPECT_EQ(f.device->StretchRect(src, nullptr, multi, nullptr, D3DTEXF_POINT), D3DERR_INVALIDCALL);
    IDirect3DSurface9* lockableMulti = nullptr;
    // The same description was accepted above with the lockable argument FALSE, so TRUE is the
    // reason for the refusal. Nothing is created, hence no release below.
    EXPECT_EQ(f.device->CreateRenderTarget(2, 2, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 0, TRUE, &lockableMulti,
                                           nullptr),
              D3DERR_INVALIDCALL);
    multi->Release();
    src->Release();
    big->Release();
    small->Release();
}

TEST(RefBackend, ReadBackAndUploadCopyTexels)
{
    cDeviceFixture f;
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(f.device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target,
                                      nullptr),
              D3D_OK);
    IDirect3DSurface9* level = nullptr;
    // GetSurfaceLevel adds a reference, so level is released separately from the texture that owns
    // it.
    target->GetSurfaceLevel(0, &level);
    ASSERT_EQ(f.device->ColorFill(level, nullptr, 0xCAFEBABE), D3D_OK);
    IDirect3DSurface9* copy = nullptr;
    ASSERT_EQ(f.device->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    ASSERT_EQ(f.device->GetRenderTargetData(level, copy), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(copy->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    std::uint32_t v;
    // Three rows down and 12 bytes in is texel (3,3), the far corner of the 4 x 4 surface.
    std::memcpy(&v, static_cast<std::uint8_t*>(locked.pBits) + locked.Pitch * 3 + 12, 4);
    EXPECT_EQ(v, 0xCAFEBABEu);
    // A locked surface takes part in no copy.
    EXPECT_EQ(f.device->GetRenderTargetData(level, copy), D3DERR_INVALIDCALL);
    // Four bytes cover just the copy's first texel, which becomes 0x11111111 and can be told apart
    // from the colour around it after the upload.
    std::memset(locked.pBits, 0x11, 4);
    copy->UnlockRect();

    const RECT from = {0, 0, 1, 1};
    const POINT at = {2, 1};
    // The copy must be unlocked by now, since a locked surface is refused. The one texel lands at
    // (2,1), and its right neighbour shows that the source rectangle limited the upload.
    ASSERT_EQ(f.device->UpdateSurface(copy, &from, level, &at), D3D_OK);
    EXPECT_EQ(Texel32(level, 2, 1), 0x11111111u);
    EXPECT_EQ(Texel32(level, 3, 1), 0xCAFEBABEu);
    // Column 4 is the first one past a surface 4 wide, so even a 1 x 1 upload does not fit and is
    // refused.
    const POINT past = {4, 0};
    EXPECT_EQ(f.device->UpdateSurface(copy, &from, level, &past), D3DERR_INVALIDCALL);
    // Render-target textures cannot be locked.
    EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
    level->Release();
    copy->Release();
    target->Release();
}

TEST(RefBackend, LogsAScriptedFrame)
{
    // The fixture's arguments become the back buffer's size, seen as 64x32 in the expected log.
    cDeviceFixture f(64, 32);
    // The creations and names that follow add no lines, so the log starts at the "Scene" event.
    f.backend->ClearLog();
    IDirect3DDevice9* d = f.device;

    IDirect3DSurface9* scene = MakeTarget(d, 32, 16, "scene");
    IDirect3DSurface9* back = nullptr;
    d->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    IDirect3DVertexBuffer9* quad = nullptr;
    // Room for exactly 4 vertices of 16 bytes: a 12-byte position and a 4-byte colour, as the
    // declaration below lays them out. The refused draw further down depends on this count.
    ASSERT_EQ(d->CreateVertexBuffer(4 * 16, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &quad, nullptr), D3D_OK);
    quad->SetDebugName("quad");
    const D3DVERTEXELEMENT9 elements[] = {
        {0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
        {0, 12, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
        D3DDECL_END,
    };
    IDirect3DVertexDeclaration9* decl = nullptr;
    ASSERT_EQ(d->CreateVertexDeclaration(elements, &decl), D3D_OK);
    decl->SetDebugName("pos-colour");
    // Shaders with no constants are enough here, because the test checks the recorded commands and
    // not drawn texels.
    const std::vector<DWORD> vsBlob = WriteShaderBlob(eGpuShaderKind::Vertex, {});
    const std::vector<DWORD> psBlob = WriteShaderBlob(eGpuShaderKind::Pixel, {});
    IDirect3DVertexShader9* vs = nullptr;
    IDirect3DPixelShader9* ps = nullptr;
    ASSERT_EQ(d->CreateVertexShader(vsBlob.data(), vsBlob.size() * 4, &vs), D3D_OK);
    ASSERT_EQ(d->CreatePixelShader(psBlob.data(), psBlob.size() * 4, &ps), D3D_OK);
    vs->SetDebugName("quad.vs");
    ps->SetDebugName("colour.ps");

    ASSERT_EQ(D3DPERF_BeginEvent(0xFFFFFFFF, L"Scene"), 0);
    ASSERT_EQ(d->BeginScene(), D3D_OK);
    ASSERT_EQ(d->SetRenderTarget(0, scene), D3D_OK);
    ASSERT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0), D3D_OK);
    d->SetVertexDeclaration(decl);
    d->SetStreamSource(0, quad, 0, 16);
    d->SetVertexShader(vs);
    d->SetPixelShader(ps);
    // State setters write no line of their own. The values appear at the end of the draw's line,
    // by state number and not in the order set, so SRCBLEND (19) comes before ALPHABLENDENABLE
    // (27).
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    // A strip of 2 triangles reads 4 vertices, here 0 to 3. Starting at 1 would need vertex 4, so
    // the next call fails and must leave neither a log line nor a draw record.
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 1, 2), D3DERR_INVALIDCALL); // past the buffer's 4 vertices
    ASSERT_EQ(d->SetRenderTarget(0, back), D3D_OK);
    ASSERT_EQ(d->StretchRect(scene, nullptr, back, nullptr, D3DTEXF_LINEAR), D3D_OK);
    ASSERT_EQ(d->EndScene(), D3D_OK);
    ASSERT_EQ(D3DPERF_EndEvent(), 0);
    ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    // Each change of target 0 gives two lines, since the viewport follows the new surface's size.
    // In the draw's line, +0/16 is the stream's byte offset and stride. Null rectangles in the
    // stretch are logged as the full extents.
    const std::vector<std::string> expected = {
        "begin \"Scene\"",
        "scene begin",
        "target 0 \"scene\" 32x16 A8R8G8B8",
        "viewport 0 0 32 16 0 1",
        "clear target 0xFF000000 z=1 s=0 rects=0",
        "draw TRIANGLESTRIP start 0 prims 2 vs \"quad.vs\" ps \"colour.ps\" decl \"pos-colour\" target \"scene\" "
        "depth none stream0 \"quad\"+0/16 SRCBLEND=5 ALPHABLENDENABLE=1",
        "target 0 \"back buffer\" 64x32 A8R8G8B8",
        "viewport 0 0 64 32 0 1",
        "stretch \"scene\" (0 0 32 16) -> \"back buffer\" (0 0 64 32) linear",
        "scene end",
        "end",
        "present",
    };
    EXPECT_EQ(f.backend->Log(), expected);
    const std::vector<cRefDraw> draws = f.backend->Draws();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].renderStates[D3DRS_SRCBLEND], DWORD{D3DBLEND_SRCALPHA});
    // This state was never set, so the record holds the Direct3D default. The draw's line leaves
    // it out, while the record still gives it.
    EXPECT_EQ(draws[0].renderStates[D3DRS_DESTBLEND], DWORD{D3DBLEND_ZERO});
    // The record keeps the viewport as it was at the draw: 32 wide, not the 64 set afterwards by
    // binding the back buffer.
    EXPECT_EQ(draws[0].viewport.Width, 32u);

    // With draw recording off the same draw leaves no record and no line;
    // the other commands are still logged.
    f.backend->ClearLog();
    f.backend->SetDrawRecording(false);
    ASSERT_EQ(d->BeginScene(), D3D_OK);
    // The back buffer was left bound, so the scene is bound again. Shaders, declaration and stream
    // carry over from the first frame, which keeps the draw valid.
    ASSERT_EQ(d->SetRenderTarget(0, scene), D3D_OK);
    ASSERT_EQ(d->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    ASSERT_EQ(d->EndScene(), D3D_OK);
    ASSERT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_TRUE(f.backend->Draws().empty());
    EXPECT_EQ(f.backend->Log(), (std::vector<std::string>{"scene begin", "target 0 \"scene\" 32x16 A8R8G8B8",
                                                          "viewport 0 0 32 16 0 1", "scene end", "present"}));

    vs->Release();
    ps->Release();
    decl->Release();
    quad->Release();
    back->Release();
    scene->Release();
}

TEST(RefBackend, UpdateTextureCopiesTheMatchingLevels)
{
    cDeviceFixture f;
    IDirect3DTexture9* source = nullptr;
    IDirect3DTexture9* dest = nullptr;
    // Zero levels asks for the full chain: 8, 4, 2 and 1, so four levels. The destination has only
    // the sizes 4 and 2.
    ASSERT_EQ(f.device->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr), D3D_OK);
    ASSERT_EQ(f.device->CreateTexture(4, 4, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &dest, nullptr), D3D_OK);
    for (UINT level = 0; level < source->GetLevelCount(); ++level) {
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(source->LockRect(level, &locked, nullptr, 0), D3D_OK);
        // The first texel of each level is marked with its level number: level 1 holds 0x11 in all
        // four bytes, level 2 holds 0x12. The reads below can therefore tell which level was
        // copied where.
        std::memset(locked.pBits, static_cast<int>(0x10 + level), 4);
        source->UnlockRect(level);
    }
    // The 8 x 8 source level is skipped: its level 1 lands in level 0.
    ASSERT_EQ(f.device->UpdateTexture(source, dest), D3D_OK);
    EXPECT_EQ(Texel32(dest->Level(0, 0), 0, 0), 0x11111111u);
    EXPECT_EQ(Texel32(dest->Level(0, 1), 0, 0), 0x12121212u);
    // Swapping the arguments fails because UpdateTexture copies from system memory to the default
    // pool and not back.
    EXPECT_EQ(f.device->UpdateTexture(dest, source), D3DERR_INVALIDCALL);
    IDirect3DTexture9* odd = nullptr;
    // A 3 x 4 top level matches none of the source's sizes, so no starting level can be found.
    ASSERT_EQ(f.device->CreateTexture(3, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &odd, nullptr), D3D_OK);
    EXPECT_EQ(f.device->UpdateTexture(source, odd), D3DERR_INVALIDCALL);
    odd->Release();
    source->Release();
    dest->Release();
}

// Without pixel work one frame's commands give the same log; copies and
// uploads leave their destinations as they were, while clears, fills and
// read-backs (which the program reads) still write.
TEST(RefBackend, WithoutPixelWorkTheLogStaysAndOnlyCopiesAndUploadsAreSkipped)
{
    // Holds the log and one texel for each way of writing, so the two runs can be compared field
    // by field.
    struct Result {
        std::vector<std::string> log;
        std::uint32_t cleared, filled, stretched, updated, uploaded, readBack;
    };
    // Each call builds its own device, so nothing written with pixel work on can show up in the
    // run with it off. The checks are EXPECTs because the lambda returns a value.
    const auto play = [](bool pixels) {
        cDeviceFixture f;
        f.backend->SetPixelWork(pixels);
        IDirect3DDevice9* d = f.device;
        IDirect3DSurface9* scene = MakeTarget(d, 8, 4, "scene");
        IDirect3DSurface9* copy = MakeTarget(d, 4, 2, "copy");
        IDirect3DSurface9* system = nullptr;
        EXPECT_EQ(d->CreateOffscreenPlainSurface(8, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr), D3D_OK);
        IDirect3DTexture9* source = nullptr;
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(d->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr), D3D_OK);
        EXPECT_EQ(d->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(source->LockRect(0, &locked, nullptr, 0), D3D_OK);
        std::memset(locked.pBits, 0x5A, 4);
        source->UnlockRect(0);
        f.backend->ClearLog();

        EXPECT_EQ(d->SetRenderTarget(0, scene), D3D_OK);
        EXPECT_EQ(d->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF204060, 1.0f, 0), D3D_OK);
        const RECT corner = {0, 0, 1, 1};
        // The blue corner sits on top of the clear, so filled and cleared are read from different
        // texels of the same surface.
        EXPECT_EQ(d->ColorFill(scene, &corner, 0xFF0000FF), D3D_OK);
        EXPECT_EQ(d->StretchRect(scene, nullptr, copy, nullptr, D3DTEXF_LINEAR), D3D_OK);
        EXPECT_EQ(d->GetRenderTargetData(scene, system), D3D_OK);
        const POINT at = {0, 0};
        // Replaces the copy's first texel, which the linear stretch had mixed from blue and the
        // clear colour. An exact 0xFF0000FF there shows that the upload itself ran.
        EXPECT_EQ(d->UpdateSurface(system, &corner, copy, &at), D3D_OK);
        EXPECT_EQ(d->UpdateTexture(source, texture), D3D_OK);
        EXPECT_EQ(d->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

        // readBack starts at 0 and is filled in below, once the system surface is locked. The
        // copy's (3,1) lies away from both the blue corner and the upload, so it shows the stretch
        // alone.
        Result r{f.backend->Log(), Texel32(scene, 7, 3), Texel32(scene, 0, 0), Texel32(copy, 3, 1),
                 Texel32(copy, 0, 0), Texel32(texture->Level(0, 0), 0, 0), 0};
        EXPECT_EQ(system->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // Row 3, column 7 is the same texel as cleared, so the two values should agree.
        std::memcpy(&r.readBack, static_cast<const std::uint8_t*>(locked.pBits) + 3 * locked.Pitch + 7 * 4, 4);
        system->UnlockRect();
        scene->Release();
        copy->Release();
        system->Release();
        source->Release();
        texture->Release();
        return r;
    };
    const Result on = play(true);
    const Result off = play(false);
    EXPECT_EQ(off.log, on.log);
    // Target, viewport, clear, fill, stretch, read-back, surface update, texture update and
    // present make nine lines. This stops the test before index 4 could go out of range.
    ASSERT_EQ(on.log.size(), 9u);
    EXPECT_EQ(on.log[4], "stretch \"scene\" (0 0 8 4) -> \"copy\" (0 0 4 2) linear");

    EXPECT_EQ(on.cleared, 0xFF204060u);
    EXPECT_EQ(on.filled, 0xFF0000FFu);
    EXPECT_EQ(on.stretched, 0xFF204060u);
    EXPECT_EQ(on.updated, 0xFF0000FFu);
    EXPECT_EQ(on.uploaded, 0x5A5A5A5Au);
    EXPECT_EQ(on.readBack, 0xFF204060u);

    EXPECT_EQ(off.cleared, on.cleared);
    EXPECT_EQ(off.filled, on.filled);
    EXPECT_EQ(off.readBack, on.readBack);
    // Skipped destinations were never written, so they read as zero like any new surface.
    EXPECT_EQ(off.stretched, 0u);
    EXPECT_EQ(off.updated, 0u);
    EXPECT_EQ(off.uploaded, 0u);
}
