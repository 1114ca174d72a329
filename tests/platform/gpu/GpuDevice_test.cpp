/*
 * Exercises a Direct3D 9 style factory and device through their calls and checks results,
 * defaults, and what reaches the backend. Tests that can use the reference backend build a
 * cDeviceFixture, which gives a 64 x 32 windowed device without a depth surface and releases it at
 * scope end. Tests that need another adapter or backend build the factory by hand, and must
 * install the query or backend maker before the step that consumes it. Objects a test creates are
 * released by that test, before the device goes away. Many expectations depend on the calls before
 * them, so the order inside a test matters.
 */
#include "platform/gpu/GpuFixtures.h"

#include "hw/debug/HwDebug.h"

#include <gtest/gtest.h>

#include <bit>

using gpu_test::cDeviceFixture;

namespace {

// Reads one render state. The marker value matches no entry in kDefaults, so a read that fails
// without writing shows up in the caller's comparison as well as in the check here.
DWORD State(IDirect3DDevice9* device, D3DRENDERSTATETYPE state)
{
    DWORD value = 0xDEADBEEF;
    EXPECT_EQ(device->GetRenderState(state, &value), D3D_OK);
    return value;
}

struct cDefault {
    D3DRENDERSTATETYPE state;
    DWORD value;
};

// Values expected on a device without automatic depth, which is why D3DRS_ZENABLE is 0 here;
// AutomaticDepthTurnsZEnableOn covers the other case. Float states travel as their bit pattern in
// a DWORD, so 64.0f is stored as 0x42800000 and not as the integer 64.
const cDefault kDefaults[] = {
    {D3DRS_BLENDFACTOR, 0xFFFFFFFF},
    {D3DRS_COLORWRITEENABLE, 0xF},
    {D3DRS_SRCBLEND, D3DBLEND_ONE},
    {D3DRS_DESTBLEND, D3DBLEND_ZERO},
    {D3DRS_CULLMODE, D3DCULL_CCW},
    {D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {D3DRS_ZENABLE, 0},
    {D3DRS_ZWRITEENABLE, 1},
    {D3DRS_ALPHABLENDENABLE, 0},
    {D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {D3DRS_POINTSIZE_MAX, std::bit_cast<DWORD>(64.0f)},
    {D3DRS_STENCILMASK, 0xFFFFFFFF},
    {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
};

} // namespace

// Checks the defaults twice, on a new device and after Reset, and moves every checked state away
// from its default in between, so that the second pass cannot succeed on values that were never
// touched.
TEST(GpuDevice, StatesStartAtDefaultsAndAResetRestoresThem)
{
    cDeviceFixture f;
    ASSERT_NE(f.device, nullptr);
    for (const cDefault& d : kDefaults) {
        EXPECT_EQ(State(f.device, d.state), d.value) << d.state;
    }
    for (const cDefault& d : kDefaults) {
        // Flipping the low two bits changes any value: 0xF becomes 0xC, 0 becomes 3, and
        // D3DCULL_CCW (3) becomes 0. Some results are no member of the state's enum, so this line
        // also relies on SetRenderState accepting values it does not know.
        ASSERT_EQ(f.device->SetRenderState(d.state, d.value ^ 0x3), D3D_OK);
    }
    ASSERT_EQ(f.device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR), D3D_OK);
    IDirect3DSurface9* target = nullptr;
    // The 16 x 16 size differs from the 64 x 32 back buffer, so the target and viewport checks
    // after Reset can tell the two apart.
    ASSERT_EQ(f.device->CreateRenderTarget(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_NONE, 0, FALSE, &target, nullptr),
              D3D_OK);
    ASSERT_EQ(f.device->SetRenderTarget(0, target), D3D_OK);

    // The test still holds its reference to the 16 x 16 target here, and Reset is expected to
    // succeed all the same.
    ASSERT_EQ(f.device->Reset(&f.params), D3D_OK);
    for (const cDefault& d : kDefaults) {
        EXPECT_EQ(State(f.device, d.state), d.value) << d.state;
    }
    DWORD filter = 0;
    f.device->GetSamplerState(0, D3DSAMP_MINFILTER, &filter);
    EXPECT_EQ(filter, DWORD{D3DTEXF_POINT});
    IDirect3DSurface9* bound = nullptr;
    IDirect3DSurface9* back = nullptr;
    f.device->GetRenderTarget(0, &bound);
    f.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    // Compares pointers: after Reset, slot 0 must hold the back buffer itself, not merely a
    // surface of the same size.
    EXPECT_EQ(bound, back);
    D3DVIEWPORT9 viewport{};
    f.device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 64u);
    EXPECT_EQ(viewport.Height, 32u);
    // Both getters added a reference, so the one surface behind bound and back needs two releases.
    bound->Release();
    back->Release();
    target->Release();
}

TEST(GpuDevice, AutomaticDepthTurnsZEnableOn)
{
    cDeviceFixture f;
    // The fixture already filled in AutoDepthStencilFormat, so this flag is all that Reset needs
    // to create a depth surface.
    f.params.EnableAutoDepthStencil = TRUE;
    ASSERT_EQ(f.device->Reset(&f.params), D3D_OK);
    EXPECT_EQ(State(f.device, D3DRS_ZENABLE), 1u);
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(f.device->GetDepthStencilSurface(&depth), D3D_OK);
    depth->Release();
}

// Makes a series of invalid calls, then shows that each returned D3DERR_INVALIDCALL and that the
// viewport, target slot 1 and the backend's log are as they were.
TEST(GpuDevice, BadCallsAreRejectedWithoutChangingState)
{
    cDeviceFixture f;
    Hw::cDebugCapture capture;
    IDirect3DSurface9* depth = nullptr;
    // Created but never bound: it serves as a surface of the wrong kind for SetRenderTarget, while
    // the device itself stays without depth for the D3DCLEAR_ZBUFFER case.
    ASSERT_EQ(f.device->CreateDepthStencilSurface(64, 32, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &depth, nullptr),
              D3D_OK);
    // One column too many: 0 + 65 exceeds the 64 pixel width of the back buffer.
    const D3DVIEWPORT9 tooWide = {0, 0, 65, 32, 0.0f, 1.0f};
    const D3DVIEWPORT9 badDepth = {0, 0, 8, 8, 0.5f, 0.25f};
    const float plane[4] = {1, 2, 3, 4};
    const float constants[8] = {};
    D3DVIEWPORT9 before{};
    f.device->GetViewport(&before);

    struct cCase {
        const char* what;
        HRESULT hr;
    };
    // The calls run while this array is initialised, from top to bottom, and the loop below only
    // compares stored results. The viewport must therefore be saved above this point. Range cases
    // start at the last valid register and ask for two: 255 + 2 = 257 passes 256, and 223 + 2 =
    // 225 passes 224. The draw and EndScene cases need a device on which BeginScene has not been
    // called.
    const cCase cases[] = {
        {"unknown render state", f.device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(3), 1)},
        {"render state past the table", f.device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(500), 1)},
        {"sampler 16", f.device->SetSamplerState(16, D3DSAMP_MINFILTER, 2)},
        {"sampler state 0", f.device->SetSamplerState(0, static_cast<D3DSAMPLERSTATETYPE>(0), 2)},
        {"texture on sampler 300", f.device->SetTexture(300, nullptr)},
        {"null target 0", f.device->SetRenderTarget(0, nullptr)},
        {"target slot 4", f.device->SetRenderTarget(4, nullptr)},
        {"depth surface as a target", f.device->SetRenderTarget(1, depth)},
        {"viewport wider than the target", f.device->SetViewport(&tooWide)},
        {"viewport with MinZ > MaxZ", f.device->SetViewport(&badDepth)},
        {"clip plane 6", f.device->SetClipPlane(6, plane)},
        {"vertex constants past 256", f.device->SetVertexShaderConstantF(255, constants, 2)},
        {"pixel constants past 224", f.device->SetPixelShaderConstantF(223, constants, 2)},
        {"draw outside a scene", f.device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1)},
        {"end without a scene", f.device->EndScene()},
        {"clear with no flags", f.device->Clear(0, nullptr, 0, 0, 1.0f, 0)},
        {"clear depth without depth surface", f.device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0)},
        {"clear with rectangles missing", f.device->Clear(2, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0)},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(c.hr, D3DERR_INVALIDCALL) << c.what;
    }
    EXPECT_TRUE(capture.Contains("[gpu]"));

    D3DVIEWPORT9 after{};
    f.device->GetViewport(&after);
    // A byte comparison works because D3DVIEWPORT9 is six 4-byte fields with no padding between
    // them.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof(before)), 0);
    IDirect3DSurface9* target1 = reinterpret_cast<IDirect3DSurface9*>(1);
    // An empty slot answers D3DERR_NOTFOUND, which shows that the rejected depth surface was not
    // bound to slot 1.
    EXPECT_EQ(f.device->GetRenderTarget(1, &target1), D3DERR_NOTFOUND);
    float got[4] = {9, 9, 9, 9};
    f.device->GetVertexShaderConstantF(255, got, 1);
    EXPECT_EQ(got[0], 0.0f);
    // Nothing rejected reached the backend beyond the creation reset.
    EXPECT_EQ(f.backend->Log().size(), 1u);
    depth->Release();
}

// Each call breaks one creation rule. The output pointers start null so that the checks further
// down can show that a rejected creation hands out no object.
TEST(GpuDevice, BadCreationsAreRejected)
{
    cDeviceFixture f;
    Hw::cDebugCapture capture;
    IDirect3DTexture9* texture = nullptr;
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    IDirect3DSurface9* surface = nullptr;
    EXPECT_EQ(f.device->CreateTexture(0, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(f.device->CreateTexture(4, 4, 4, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture, nullptr),
              D3DERR_INVALIDCALL); // a 4 x 4 chain has 3 levels
    // DXT1 is block compressed and cannot be rendered to.
    EXPECT_EQ(f.device->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_DXT1, D3DPOOL_DEFAULT, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(f.device->CreateTexture(4, 4, 1, 0, static_cast<D3DFORMAT>(999), D3DPOOL_DEFAULT, &texture, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(f.device->CreateVertexBuffer(0, 0, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3DERR_INVALIDCALL);
    // D3DFMT_A8 is a valid format but not an index format; those are D3DFMT_INDEX16 and
    // D3DFMT_INDEX32.
    EXPECT_EQ(f.device->CreateIndexBuffer(16, 0, D3DFMT_A8, D3DPOOL_DEFAULT, &ib, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(f.device->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, static_cast<D3DMULTISAMPLE_TYPE>(3), 0, FALSE,
                                           &surface, nullptr),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(vb, nullptr);

    // A 3.0 vertex shader version token followed by a comment token that claims 8 more DWORDs,
    // while only one is left in the array. The parser has to check the claimed length against the
    // size it was given.
    const DWORD truncated[] = {0xFFFE0300, 0xFFFE | (8u << 16), 0};
    IDirect3DVertexShader9* vs = nullptr;
    EXPECT_EQ(f.device->CreateVertexShader(truncated, sizeof(truncated), &vs), D3DERR_INVALIDCALL);
    // Complete in itself, a version token and an end token, but the version is that of a pixel
    // shader, so CreateVertexShader must refuse it by type.
    const DWORD pixel[] = {0xFFFF0300, 0x0000FFFF};
    EXPECT_EQ(f.device->CreateVertexShader(pixel, sizeof(pixel), &vs), D3DERR_INVALIDCALL);
    EXPECT_EQ(vs, nullptr);

    // Every slot holds a real element at offsets 0, 4, 8 and so on, so there is no D3DDECL_END.
    // The search for the end has to stop at MAXD3DDECLLENGTH and not run past the array.
    D3DVERTEXELEMENT9 noEnd[MAXD3DDECLLENGTH];
    for (UINT i = 0; i < MAXD3DDECLLENGTH; ++i) {
        noEnd[i] = {0, static_cast<WORD>(i * 4), D3DDECLTYPE_FLOAT1, 0, D3DDECLUSAGE_TEXCOORD,
                    static_cast<std::uint8_t>(i)};
    }
    IDirect3DVertexDeclaration9* decl = nullptr;
    EXPECT_EQ(f.device->CreateVertexDeclaration(noEnd, &decl), D3DERR_INVALIDCALL);
}

// Uses two 64-byte buffers, one dynamic and one not, because D3DLOCK_DISCARD is accepted only on
// the dynamic one.
TEST(GpuDevice, BufferLocksCheckRangeAndFlags)
{
    cDeviceFixture f;
    IDirect3DVertexBuffer9* dynamic = nullptr;
    IDirect3DVertexBuffer9* fixed = nullptr;
    ASSERT_EQ(f.device->CreateVertexBuffer(64, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &dynamic,
                                           nullptr),
              D3D_OK);
    ASSERT_EQ(f.device->CreateVertexBuffer(64, D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &fixed, nullptr), D3D_OK);
    void* p = nullptr;
    // Offset 0 with size 0 locks the whole buffer.
    EXPECT_EQ(dynamic->Lock(0, 0, &p, D3DLOCK_DISCARD), D3D_OK);
    EXPECT_EQ(dynamic->Unlock(), D3D_OK);
    EXPECT_EQ(dynamic->Lock(32, 16, &p, D3DLOCK_NOOVERWRITE), D3D_OK);
    // The returned pointer must already include the lock's offset; Bytes() gives the start of the
    // storage.
    EXPECT_EQ(static_cast<std::uint8_t*>(p) - dynamic->Bytes(), 32);
    EXPECT_EQ(dynamic->Unlock(), D3D_OK);
    // The lock was ended by the line above, so a second Unlock has nothing to end.
    EXPECT_EQ(dynamic->Unlock(), D3DERR_INVALIDCALL);
    // 60 + 8 = 68 runs past the 64 bytes. A failed Lock also clears p, which still held the
    // address from the previous lock.
    EXPECT_EQ(dynamic->Lock(60, 8, &p, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(p, nullptr);
    // Size 0 does not excuse an offset beyond the end of the buffer.
    EXPECT_EQ(dynamic->Lock(65, 0, &p, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(dynamic->Lock(0, 0, &p, D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE), D3DERR_INVALIDCALL);
    EXPECT_EQ(fixed->Lock(0, 0, &p, D3DLOCK_DISCARD), D3DERR_INVALIDCALL);
    // Revision tells whether contents may have changed: a read-only lock and unlock leaves it
    // alone, and a writable pair raises it by exactly one, even though nothing is written here.
    const std::uint32_t revision = fixed->Revision();
    EXPECT_EQ(fixed->Lock(0, 0, &p, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(fixed->Unlock(), D3D_OK);
    EXPECT_EQ(fixed->Revision(), revision);
    EXPECT_EQ(fixed->Lock(0, 0, &p, 0), D3D_OK);
    EXPECT_EQ(fixed->Unlock(), D3D_OK);
    EXPECT_EQ(fixed->Revision(), revision + 1);
    dynamic->Release();
    fixed->Release();
}

// Walks the device through its states: working, lost, ready for reset, working again. Each
// injection moves it one step, and only a successful Reset completes the round.
TEST(GpuDevice, LossInjectionDrivesPresentAndReset)
{
    cDeviceFixture f;
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    f.device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    f.device->InjectDeviceLost();
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // While the device is still lost, Reset fails too; it can succeed only after
    // InjectReadyForReset.
    EXPECT_EQ(f.device->Reset(&f.params), D3DERR_DEVICELOST);
    f.device->InjectReadyForReset();
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    // Present keeps reporting D3DERR_DEVICELOST in this state; only TestCooperativeLevel tells the
    // caller that a Reset is now possible.
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(f.device->Reset(&f.params), D3D_OK);
    EXPECT_EQ(f.device->TestCooperativeLevel(), D3D_OK);
    EXPECT_EQ(f.device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // D3DCULL_NONE was set before the loss, so reading D3DCULL_CCW shows that this Reset restored
    // the defaults as well.
    EXPECT_EQ(State(f.device, D3DRS_CULLMODE), DWORD{D3DCULL_CCW});
    // Four presents were made, but only the first and the last succeeded, and failed ones must not
    // reach the backend.
    EXPECT_EQ(f.backend->Presents(), 2u);
}

TEST(GpuDevice, CreationFailsOnceAfterTheInjectedCount)
{
    cDeviceFixture f;
    // The count is the number of creations that still succeed: with 2, t[0] and t[1] are made,
    // t[2] fails, and t[3] works again because the failure is used up.
    f.factory->InjectCreationFailure(2);
    IDirect3DTexture9* t[4] = {};
    HRESULT hr[4];
    for (int i = 0; i < 4; ++i) {
        hr[i] = f.device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t[i], nullptr);
    }
    EXPECT_EQ(hr[0], D3D_OK);
    EXPECT_EQ(hr[1], D3D_OK);
    EXPECT_EQ(hr[2], D3DERR_OUTOFVIDEOMEMORY);
    EXPECT_EQ(t[2], nullptr);
    EXPECT_EQ(hr[3], D3D_OK);
    for (IDirect3DTexture9* texture : t) {
        // t[2] stayed null because its creation failed.
        if (texture != nullptr) {
            texture->Release();
        }
    }
    // Device creation counts too.
    f.factory->InjectCreationFailure(0);
    IDirect3DDevice9Ex* second = nullptr;
    // A count of 0 makes the very next creation fail. The flags 0x44 combine hardware vertex
    // processing (0x40) with multithreading (0x4), as in the fixture, so the parameters themselves
    // are acceptable.
    EXPECT_TRUE(FAILED(f.factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, 0x44, &f.params, nullptr, &second)));
    EXPECT_EQ(second, nullptr);
}

// Describes an older adapter through a replacement query and checks that modes, sample types and
// device creation follow that description and not the machine running the test.
TEST(GpuDevice, AdaptersComeFromTheInstalledQuery)
{
    cGpuAdapterInfo old;
    old.description = "old";
    old.vertexShaderVersion = 0xFFFE0200;
    old.modes = {{1280, 720, 75, D3DFMT_X8R8G8B8}, {1280, 720, 59, D3DFMT_X8R8G8B8}, {800, 600, 60, D3DFMT_R5G6B5}};
    old.current = old.modes[0];
    // The call returns the query that was installed before, which is kept so that it can be put
    // back for other tests.
    GpuAdapterQuery previous = GpuSetAdapterQuery([old] { return std::vector<cGpuAdapterInfo>{old}; });
    IDirect3D9Ex* factory = nullptr;
    ASSERT_EQ(Direct3DCreate9Ex(D3D_SDK_VERSION, &factory), D3D_OK);
    // Restoring the query before any check is deliberate use of the factory's own copy: it must go
    // on reporting the adapter it saw at creation.
    GpuSetAdapterQuery(previous);

    EXPECT_EQ(factory->GetAdapterCount(), 1u);
    // Modes are counted per format, so the D3DFMT_R5G6B5 entry is left out and 2 of the 3 remain.
    EXPECT_EQ(factory->GetAdapterModeCount(0, D3DFMT_X8R8G8B8), 2u);
    D3DDISPLAYMODE mode{};
    // The index counts within the format and keeps the listed order: 0 is the 75 Hz mode, 1 the 59
    // Hz mode, and 2 is past the end.
    ASSERT_EQ(factory->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 1, &mode), D3D_OK);
    EXPECT_EQ(mode.RefreshRate, 59u);
    EXPECT_EQ(factory->EnumAdapterModes(0, D3DFMT_X8R8G8B8, 2, &mode), D3DERR_INVALIDCALL);
    DWORD qualities = 0;
    EXPECT_EQ(factory->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, TRUE,
                                                  D3DMULTISAMPLE_4_SAMPLES, &qualities),
              D3DERR_NOTAVAILABLE);

    // No vertex shader 3.0: hardware processing fails, software succeeds.
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 32;
    params.BackBufferHeight = 32;
    params.BackBufferFormat = D3DFMT_A8R8G8B8;
    params.Windowed = TRUE;
    IDirect3DDevice9Ex* device = nullptr;
    EXPECT_EQ(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, 0x44, &params, nullptr, &device),
              D3DERR_NOTAVAILABLE);
    // 0x24 differs from 0x44 only in asking for software (0x20) instead of hardware (0x40) vertex
    // processing.
    ASSERT_EQ(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, 0x24, &params, nullptr, &device), D3D_OK);
    device->Release();
    // A full-screen size that is no mode of the adapter is refused.
    params.Windowed = FALSE;
    // The height is still 32, and 1024 x 32 matches neither 1280 x 720 nor 800 x 600. Software
    // processing is kept, so the size is what gets refused.
    params.BackBufferWidth = 1024;
    EXPECT_EQ(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, 0x24, &params, nullptr, &device),
              D3DERR_INVALIDCALL);
    factory->Release();
}

TEST(GpuDevice, QueriesAnswerAfterIssue)
{
    cDeviceFixture f;
    IDirect3DQuery9* event = nullptr;
    ASSERT_EQ(f.device->CreateQuery(D3DQUERYTYPE_EVENT, &event), D3D_OK);
    BOOL done = FALSE;
    // Nothing has been issued yet, so there is no result; S_FALSE means "not ready" and is not an
    // error.
    EXPECT_EQ(event->GetData(&done, sizeof(done), D3DGETDATA_FLUSH), S_FALSE);
    EXPECT_EQ(event->Issue(D3DISSUE_END), D3D_OK);
    EXPECT_EQ(event->GetData(&done, sizeof(done), D3DGETDATA_FLUSH), S_OK);
    EXPECT_EQ(done, TRUE);
    // The enum has no query type 3. A null output pointer is the usual way to ask only whether a
    // type is supported.
    EXPECT_EQ(f.device->CreateQuery(static_cast<D3DQUERYTYPE>(3), nullptr), D3DERR_NOTAVAILABLE);
    event->Release();
}

namespace {

// A backend that measures queries: it keeps the ends it was sent and
// answers only when the test says so, as a GPU would later.
class cMeasuringBackend final : public cGpuBackend {
public:
    const char* Name() const override { return "measuring"; }
    void Submit(const cGpuCommand& c) override
    {
        // Other commands are ignored. The stored value identifies this particular end, and the
        // test hands it back to Answer to say which end it is answering.
        if (c.type == eGpuCommand::EndQuery) {
            ends.push_back({c.query, c.value});
        }
    }
    bool MeasuresQueries() const override { return true; }
    // Only counts the requests and answers none of them, so a query becomes ready solely through
    // the test's own calls to Answer.
    void PollQueries(bool flush) override
    {
        ++polls;
        flushes += flush ? 1 : 0;
    }
    // Each entry holds a reference to its query, so the list must be emptied before the query can
    // go away.
    std::vector<std::pair<cGpuRef<IDirect3DQuery9>, DWORD>> ends;
    int polls = 0, flushes = 0;
};

} // namespace

// With a measuring backend a query waits for the backend's answer to its
// latest end; the answer to an earlier end is dropped.
TEST(GpuDevice, QueriesOfAMeasuringBackendWaitForItsAnswer)
{
    auto backend = std::make_shared<cMeasuringBackend>();
    IDirect3D9Ex* factory = nullptr;
    Direct3DCreate9Ex(D3D_SDK_VERSION, &factory);
    // The maker returns the same object the test holds, which lets the test read the counters and
    // ends of the backend the device uses. It has to be set before CreateDeviceEx.
    factory->SetBackendMaker([backend] { return backend; });
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 8;
    params.BackBufferHeight = 8;
    params.BackBufferFormat = D3DFMT_A8R8G8B8;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    IDirect3DDevice9Ex* device = nullptr;
    ASSERT_EQ(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                                      nullptr, &device),
              D3D_OK);
    IDirect3DQuery9* query = nullptr;
    ASSERT_EQ(device->CreateQuery(D3DQUERYTYPE_OCCLUSION, &query), D3D_OK);
    DWORD pixels = 0;
    query->Issue(D3DISSUE_BEGIN);
    query->Issue(D3DISSUE_END);
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), D3DGETDATA_FLUSH), S_FALSE) << "no answer yet";
    EXPECT_EQ(backend->polls, 1);
    EXPECT_EQ(backend->flushes, 1);
    query->Issue(D3DISSUE_BEGIN);
    query->Issue(D3DISSUE_END);
    ASSERT_EQ(backend->ends.size(), 2u);
    // The query was issued again in the meantime, so the value 7 belongs to a superseded
    // measurement and must not make it ready.
    query->Answer(backend->ends[0].second, 7); // the first end: too late
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), 0), S_FALSE);
    query->Answer(backend->ends[1].second, 42);
    EXPECT_EQ(query->GetData(&pixels, sizeof(pixels), 0), S_OK);
    EXPECT_EQ(pixels, 42u);
    // The unanswered GetData calls polled once each, making 2; the one that returned 42 already
    // had its result and must not add a third.
    EXPECT_EQ(backend->polls, 2) << "an answered query asks the backend nothing";
    // Drops the backend's references, so that the query's Release below gives up the last one the
    // test knows of while the device still exists.
    backend->ends.clear();
    query->Release();
    device->Release();
    factory->Release();
}

// Adds the declaration, stream and indices one at a time, so each early failure has a single next
// missing piece, then tries ranges at and just past the ends of the buffers.
TEST(GpuDevice, DrawsStayInsideTheirBuffers)
{
    cDeviceFixture f;
    IDirect3DDevice9* d = f.device;
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    ASSERT_EQ(d->CreateVertexBuffer(8 * 12, 0, 0, D3DPOOL_DEFAULT, &vb, nullptr), D3D_OK); // 8 vertices
    ASSERT_EQ(d->CreateIndexBuffer(6 * 2, 0, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &ib, nullptr), D3D_OK);
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END};
    IDirect3DVertexDeclaration9* decl = nullptr;
    ASSERT_EQ(d->CreateVertexDeclaration(elements, &decl), D3D_OK);
    d->BeginScene();
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL); // no declaration
    d->SetVertexDeclaration(decl);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL); // no stream
    d->SetStreamSource(0, vb, 0, 12);
    EXPECT_EQ(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1), D3DERR_INVALIDCALL); // no indices
    d->SetIndices(ib);

    struct cCase {
        D3DPRIMITIVETYPE type;
        std::int32_t base;
        UINT minIndex, vertices, start, primitives;
        HRESULT hr;
    };
    // The index buffer is never filled, so the results rest on the declared ranges alone. Two
    // listed triangles use indices 0..5 and fit; a strip of 2 from index 2 needs 2 + 2 = 4
    // indices, 2..5, and fits too. With base -2 and lowest index 1 the first vertex would be -1.
    // Zero primitives and a type outside the enum are refused as well.
    const cCase cases[] = {
        {D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2, D3D_OK},
        {D3DPT_TRIANGLELIST, 0, 0, 8, 1, 2, D3DERR_INVALIDCALL}, // indices 1..6 of 6
        {D3DPT_TRIANGLESTRIP, 0, 0, 8, 2, 2, D3D_OK},
        {D3DPT_TRIANGLELIST, 4, 0, 5, 0, 1, D3DERR_INVALIDCALL}, // vertices 4..8 of 8
        {D3DPT_TRIANGLELIST, -2, 1, 3, 0, 1, D3DERR_INVALIDCALL}, // below vertex 0
        {D3DPT_TRIANGLELIST, 0, 0, 3, 0, 0, D3DERR_INVALIDCALL},
        {static_cast<D3DPRIMITIVETYPE>(7), 0, 0, 3, 0, 1, D3DERR_INVALIDCALL},
    };
    for (const cCase& c : cases) {
        EXPECT_EQ(d->DrawIndexedPrimitive(c.type, c.base, c.minIndex, c.vertices, c.start, c.primitives), c.hr)
            << c.type << " " << c.base << " " << c.start;
    }
    // A strip of n lines needs n + 1 vertices: 7 lines use all 8, and 8 lines would need a ninth.
    EXPECT_EQ(d->DrawPrimitive(D3DPT_LINESTRIP, 0, 7), D3D_OK);
    EXPECT_EQ(d->DrawPrimitive(D3DPT_LINESTRIP, 0, 8), D3DERR_INVALIDCALL);
    d->EndScene();
    // Two accepted indexed draws and one accepted line strip; rejected draws must not appear in
    // the backend's list.
    EXPECT_EQ(f.backend->Draws().size(), 3u);
    decl->Release();
    ib->Release();
    vb->Release();
}

namespace {

// A backend that renders 2 and 4 samples only (a card whose limit is 4).
class cFourSampleBackend final : public cGpuBackend {
public:
    const char* Name() const override { return "four samples"; }
    void Submit(const cGpuCommand&) override {}
    // Fills the list and returns true; the factory is then expected to offer these types in place
    // of the longer list of the adapter.
    bool MultisampleTypes(std::vector<D3DMULTISAMPLE_TYPE>* types) const override
    {
        *types = {D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES};
        return true;
    }
};

} // namespace

// The adapter lists 2, 4 and 8 samples; once a device runs on a backend that
// renders 2 and 4, only those are offered, for checks and for targets.
TEST(GpuDevice, MultisampleTypesAreThoseTheBackendRenders)
{
    IDirect3D9Ex* factory = nullptr;
    Direct3DCreate9Ex(D3D_SDK_VERSION, &factory);
    // Asks the factory afresh on every call, so the same helper shows the answer before and after
    // the device exists.
    const auto offered = [factory](D3DMULTISAMPLE_TYPE type) {
        return factory->CheckDeviceMultiSampleType(0, D3DDEVTYPE_HAL, D3DFMT_A8R8G8B8, TRUE, type, nullptr) == D3D_OK;
    };
    EXPECT_TRUE(offered(D3DMULTISAMPLE_8_SAMPLES)) << "before a device, what the adapter lists";
    factory->SetBackendMaker([] { return std::make_shared<cFourSampleBackend>(); });
    D3DPRESENT_PARAMETERS params{};
    params.BackBufferWidth = 8;
    params.BackBufferHeight = 8;
    params.BackBufferFormat = D3DFMT_A8R8G8B8;
    params.SwapEffect = D3DSWAPEFFECT_DISCARD;
    params.Windowed = TRUE;
    IDirect3DDevice9Ex* device = nullptr;
    ASSERT_EQ(factory->CreateDeviceEx(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &params,
                                      nullptr, &device),
              D3D_OK);
    std::vector<D3DMULTISAMPLE_TYPE> types;
    // Tries every count from 2 to 16, so the comparison below also catches a type that is offered
    // but should not be.
    for (DWORD t = D3DMULTISAMPLE_2_SAMPLES; t <= D3DMULTISAMPLE_16_SAMPLES; ++t) {
        if (offered(static_cast<D3DMULTISAMPLE_TYPE>(t))) {
            types.push_back(static_cast<D3DMULTISAMPLE_TYPE>(t));
        }
    }
    EXPECT_EQ(types, (std::vector<D3DMULTISAMPLE_TYPE>{D3DMULTISAMPLE_2_SAMPLES, D3DMULTISAMPLE_4_SAMPLES}));
    IDirect3DSurface9* target = nullptr;
    {
        Hw::cDebugCapture capture;
        // Creation must follow the same list as the check: 8 samples was offered before the device
        // existed and is refused now, while 4 is accepted below.
        EXPECT_EQ(device->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_8_SAMPLES, 0, FALSE, &target,
                                             nullptr),
                  D3DERR_INVALIDCALL);
    }
    ASSERT_EQ(device->CreateRenderTarget(8, 8, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 0, FALSE, &target, nullptr),
              D3D_OK);
    target->Release();
    device->Release();
    factory->Release();
}
