// The render pass list: the frame's passes over the ordering tables, the
// suspended draw, the ambient-occlusion pass, the afterimage and the tone
// read-back.

#include "render/OTGManager.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/debug/ProfileMark.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/graphic/cTargetTexture.h"
#include "platform/gpu/GpuDevice.h"
#include "render/Afterimage.h"
#include "render/FrameTargets.h"
#include "render/cGammaCache.h"
#include "render/cOrderingTable.h"
#include "render/cPassRequests.h"
#include "render/cRenderPassDevice.h"
#include "render/cRenderPassServices.h"
#include "render/cToneRing.h"
#include "render/filter/cFilterRenderer.h"

#include <cstdint>

namespace OTGManager {
namespace {

constexpr int kAppWord = 2;
constexpr std::uint32_t kAppNoScreenSource = 0x8;
constexpr std::uint32_t kAppEventPlaying = 0x800000;

// GameFlags word 14.
constexpr int kFlagWord = 14;
constexpr std::uint32_t kFlagAfterimage = 0x8;
constexpr std::uint32_t kFlagUiSpaceLate = 0x10;
constexpr std::uint32_t kFlagNoShadow = 0x40;
constexpr std::uint32_t kFlagScreenSource = 0x400;
constexpr std::uint32_t kFlagShadowKind3 = 0x4000;
constexpr std::uint32_t kFlagShadowMask = 0x8000;
constexpr std::uint32_t kFlagExtraLate = 0x20000;
constexpr std::uint32_t kFlagDebugView = 0x1000000;
constexpr std::uint32_t kFlagSecondPrepass = 0x2000000;
constexpr std::uint32_t kFlagNoTone = 0x20000000;
constexpr std::uint32_t kFlagPrepassTwice = 0x40000000;
constexpr std::uint32_t kFlagNoPrepass = 0x80000000;

// View sets of the model shader library.
constexpr int kViewMain = 0;
constexpr int kViewMirror = 1;
constexpr int kViewEvent = 2;
constexpr int kViewEffectLayer = 3;
constexpr int kViewScreen = 5;
constexpr int kViewAlternate = 6;
constexpr int kViewMirrorClip = 7;
// Base of six consecutive sets: PassCube adds the face, so faces 0 to 5 use sets 8 to 13.
constexpr int kViewCubeFace0 = 8;

// Ordering-table numbers.
constexpr int kOtCubeFace0 = 0;
constexpr int kOtEffectLayer0 = 96;
constexpr int kOtMirror = 106;
constexpr int kOtShadowCasters = 107;
constexpr int kOtShadowReceivers = 108;
constexpr int kOtScreenSource = 109;
constexpr int kOtOpaque = 110;
constexpr int kOtOpaqueColour = 111;
constexpr int kOtAfterDepth = 112;
constexpr int kOtOpaqueExtra = 113;
constexpr int kOtAfterCopy = 114;
constexpr int kOtFirstPost = 117;
constexpr int kOtScreenFilter = 118;
constexpr int kOtFades = 119;
constexpr int kOtMovie = 120;
constexpr int kOtUi = 121;
constexpr int kOtUiSpace = 122;
constexpr int kOtAfterPrevCopy = 123;
constexpr int kOtUiText = 124;
// The spare tables the alternate mapping fills.
constexpr int kSpareTableA = 124;
// Like the constant above, this is a table index for GetTableByIndex. Passed to GetTable as a
// number, 125 would give the debug 2D table instead.
constexpr int kSpareTableB = 125;

// Layers 0 to 9 use numbers 96 to 105. An eleventh would run into kOtMirror at 106.
constexpr int kEffectLayers = 10;
constexpr int kCubeFaces = 6;

constexpr DWORD kClearTarget = 1;
constexpr DWORD kClearZ = 2;
constexpr DWORD kClearAll = 7;
constexpr D3DCOLOR kMirrorClearColour = 0xFF000000;
constexpr D3DCOLOR kSourceClearColour = 0xFF808000;
constexpr int kCullCcw = 3;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendInvSrcAlpha = 6;
constexpr int kBlendOpAdd = 1;
constexpr float kOrthoNear = 0.0f;
constexpr float kOrthoFar = 65535.0f;
constexpr float kAfterimageAlpha = 0.5f;
constexpr int kMultisampledTonePixel = 5;
constexpr int kTonePixelBytes = 4;

// The device of a build without frame targets: nothing to bind, no quads.
class cNoTargetDevice final : public cRenderPassDevice {
public:
    // A null target fails Present, which is how the guarded passes drop out on this device. The
    // unguarded ones end in the empty calls below.
    cTargetTexture* Target(ePassTarget, int) override { return nullptr; }
    cCubeTargetTexture* CubeTarget(int) override { return nullptr; }
    Hw::cLockableTexture* ToneReadback(int) override { return nullptr; }
    int FrameWidth() const override { return 0; }
    int FrameHeight() const override { return 0; }
    int SsaoLevel() const override { return 0; }
    void SetRenderTargetAndSize(cTargetTexture*) override {}
    // Still binds the real back buffer, so the tables walked after Restore have somewhere to draw.
    void SetBackBufferAndSize() override { Hw::SetBackBufferTarget(); }
    void ClearTarget() override {}
    void ClearDepthOnly() override {}
    // Callers pass an uninitialised matrix and use it straight away, so it has to be filled even
    // here.
    void MatrixOrtho1280x720(D3DXMATRIX* out, float, float) override { D3DXMatrixIdentity(out); }
    void SelectView(int) override {}
    void UploadView() override {}
    void GetViewProjection(D3DXMATRIX* out) override { D3DXMatrixIdentity(out); }
    void SetShadowParam(float) override {}
    void SetShadowStrength(float) override {}
    void SetSimpleShaderMatrices(const D3DXMATRIX&, const D3DXMATRIX&) override {}
    // Makes ReadToneSample give up before it asks for a read-back texture.
    bool QuadsReady() const override { return false; }
    void DrawTextureQuad(const cTargetTexture*, const cPassQuad&, int, int) override {}
    void DrawFilterQuad(int, const cTargetTexture*, const cPassQuad&, int) override {}
    void DrawCopyQuadNoAlpha(const cTargetTexture*, const cPassQuad&, int, int) override {}
    void DrawCubeBlendQuad(cTextureBank*, int, cTextureBank*, int, int, float, const cPassQuad&) override
    {
    }
    void DrawSsaoQuad(const cTargetTexture*, const cPassQuad&) override {}
    void DrawMotionBlur(const cTargetTexture*, const cPassQuad&, int, int) override {}
    void DrawMotionBlurVariant(const cTargetTexture*, const cPassQuad&, int, int) override {}
    void CopyScreenToTarget(cTargetTexture*, int) override {}
    void ResetCopyProjection() override {}
};

// What the passes share within a frame and carry from one frame to the next. The device pointer is
// never null, because it falls back to noTargets; an installed device is not owned here and must
// stay alive for as long as it is set.
struct cDrawState {
    cNoTargetDevice noTargets;
    cRenderPassDevice* device = &noTargets;
    cRenderPassServices services;
    cPassFlags flags;
    cAfterimage afterimage;
    cGammaCache gamma;
    cToneRing tone;
    // The main view's view x projection of this frame.
    D3DXMATRIX mainViewProjection;
    bool skips = true;
    // The scene depth and information targets hold their clear (0) from a
    // depth pass that drew nothing, and nothing has drawn into them since.
    bool depthTargetsClear = false;
    // This frame's depth pass drew nothing.
    bool depthEmpty = false;
    // The scene target holds the model pass's clear in every pixel: nothing
    // has drawn into it since (up to the screen filter table's walk).
    bool sceneClear = false;
};

// Made on first use and never deleted, so the state stays valid for code that still runs during
// static destruction.
cDrawState& DrawState()
{
    static cDrawState* state = new cDrawState;
    return *state;
}

cRenderPassDevice& Device()
{
    return *DrawState().device;
}

const cRenderPassServices& Services()
{
    return DrawState().services;
}

bool Flag(std::uint32_t bit)
{
    return GameFlags::Test(kFlagWord, bit);
}

// Calls a hook when it is installed.
template <class Hook, class... Args>
void Call(Hook hook, Args... args)
{
    if (hook != nullptr)
        hook(args...);
}

// A hook that is not installed answers 0, which callers read as "no": no shadow, no active layer,
// no alternate view.
template <class Hook, class... Args>
int Ask(Hook hook, Args... args)
{
    return hook != nullptr ? hook(args...) : 0;
}

cTargetTexture* Target(ePassTarget target, int index = 0)
{
    return Device().Target(target, index);
}

// A number with no table counts as empty, in step with Walk, which draws nothing for it. The
// question concerns the drawn half, the same one a walk goes through.
bool Empty(int number)
{
    const Hw::cOrderingTable* table = GetTable(number);
    return table == nullptr || table->DrawnHalfEmpty();
}

// Walking does not use a table up. Several numbers are walked more than once in a frame, for
// example 111 in the depth pass, the prepass and the scene.
void Walk(int number)
{
    if (const Hw::cOrderingTable* table = GetTable(number))
        table->Draw();
}

// A walk whose items draw into the scene target.
void WalkScene(int number)
{
    // An empty table leaves the flag alone, so the scene can still count as clear after a whole
    // run of empty walks.
    if (!Empty(number))
        DrawState().sceneClear = false;
    Walk(number);
}

// Goes by table index and so bypasses the number mapping; this reaches a spare table even while no
// number is mapped to it.
void WalkTable(int index)
{
    if (const Hw::cOrderingTable* table = GetTableByIndex(index))
        table->Draw();
}

// Closes the profile mark at scope end, so passes that return early stay balanced. The name is
// kept as a pointer and must outlive the mark; string literals do. Copying is deleted because a
// copy would end the same mark twice.
struct cMark {
    explicit cMark(const char* name) : name_(name) { ProfBegin(name_, -1); }
    ~cMark() { ProfEnd(name_); }
    cMark(const cMark&) = delete;
    cMark& operator=(const cMark&) = delete;

private:
    const char* name_;
};

// Null gives 0, which ClearOver then takes as nothing to clear.
std::int32_t Width(const cTargetTexture* t)
{
    return t != nullptr ? static_cast<std::int32_t>(t->GetWidth()) : 0;
}

std::int32_t Height(const cTargetTexture* t)
{
    return t != nullptr ? static_cast<std::int32_t>(t->GetHeight()) : 0;
}

// The size of the scene target's texture (the frame buffer size).
std::int32_t FrameBufferWidth()
{
    return Width(Target(ePassTarget::kScene));
}

std::int32_t FrameBufferHeight()
{
    return Height(Target(ePassTarget::kScene));
}

// Clears a rectangle from the top left corner, with depth 1 and stencil 0 where the flags ask for
// them. An empty size, as a missing target gives, is skipped.
void ClearOver(std::int32_t w, std::int32_t h, D3DCOLOR colour, DWORD flags)
{
    if (w > 0 && h > 0)
        Hw::ClearRect(0, 0, w, h, colour, 1.0f, 0, flags);
}

// Clear over the scene size.
void Clear(D3DCOLOR colour, DWORD flags)
{
    ClearOver(FrameBufferWidth(), FrameBufferHeight(), colour, flags);
}

void ClearAll(D3DCOLOR colour, DWORD flags)
{
    Hw::Clear(colour, 1.0f, 0, flags);
}

// Ends an off-screen step with the back buffer and the default viewport bound. Whatever draws into
// another target next has to bind it again itself.
void Restore()
{
    Device().SetBackBufferAndSize();
    Hw::SetDefaultViewport();
}

// For a null target the viewport stays as it was.
void ViewportOf(const cTargetTexture* t)
{
    if (t != nullptr)
        Hw::SetViewport(0, 0, Width(t), Height(t), 0.0f, 1.0f);
}

void BindTarget(cTargetTexture* t)
{
    Device().SetRenderTargetAndSize(t);
}

// Having the object is not enough: it must also be bound. Passes test this before they draw into a
// target or read it.
bool Present(const cTargetTexture* t)
{
    return t != nullptr && t->IsBound();
}

int SceneView()
{
    return Ask(Services().alternateViewSwitch) == 1 ? kViewAlternate : kViewMain;
}

// A playing event takes precedence over the alternate view, which SceneView picks when its hook
// answers exactly 1.
int MainView()
{
    return GameFlags::Test(kAppWord, kAppEventPlaying) ? kViewEvent : SceneView();
}

void View(int set)
{
    Device().SelectView(set);
    Device().UploadView();
}

// The flag is a veto: while it is set the shadow service is not even asked.
bool ShadowActive()
{
    return !Flag(kFlagNoShadow) && Ask(Services().isShadowActive) != 0;
}

void ResetBoneCache()
{
    Call(Services().resetBoneUploadCache);
}

float GammaOffset()
{
    return Services().gammaOffset != nullptr ? Services().gammaOffset() : 0.0f;
}

void SetFilterDrawMode(int mode)
{
    Call(Services().setFilterDrawMode, mode);
}

// A quad the size of the scene target, which need not match the target being drawn into. Without a
// scene target its size is 0 by 0.
cPassQuad FrameQuad(const Hw::cColor& colour)
{
    cPassQuad quad;
    quad.colour = colour;
    quad.width = static_cast<float>(FrameBufferWidth());
    quad.height = static_cast<float>(FrameBufferHeight());
    return quad;
}

constexpr Hw::cColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};

void ScreenMatrices()
{
    D3DXMATRIX ortho, world;
    Device().MatrixOrtho1280x720(&ortho, kOrthoNear, kOrthoFar);
    D3DXMatrixIdentity(&world);
    Device().SetSimpleShaderMatrices(ortho, world);
}

// Relies on the matrix PassFirst stored for this frame, so it gives the main view back even when
// another view set has been selected since.
void MainViewMatrices()
{
    D3DXMATRIX world;
    D3DXMatrixIdentity(&world);
    Device().SetSimpleShaderMatrices(DrawState().mainViewProjection, world);
}

void ShadowStrengthToShader()
{
    Device().SetShadowStrength(Services().shadowStrength != nullptr ? Services().shadowStrength() : 0.0f);
}

// The colour-less depth prepass of the opaque tables.
void DepthPrepass(bool withAfterDepth)
{
    // Walks the tables for depth alone, so that the later colour walks meet finished depth. The
    // colour write is turned back on at the end, but the alpha write is still 0 on return.
    cFramePassWords& words = FramePassWords();
    Hw::SetAlphaWrite(0);
    Hw::SetColorWrite(0);
    words.zPrepassActive = 1;
    Walk(kOtOpaqueColour);
    if (withAfterDepth)
        Walk(kOtAfterDepth);
    words.zPrepassActive = 0;
    // The optional second walk runs with zPrepassActive already down and its own flag bit up, so
    // items can tell the two walks apart. The bit must be cleared again before the ordinary walks
    // of the same table.
    if (Flag(kFlagPrepassTwice)) {
        GameFlags::SetBits(kFlagWord, kFlagSecondPrepass);
        Walk(kOtOpaqueColour);
        GameFlags::ClearBits(kFlagWord, kFlagSecondPrepass);
    }
    Hw::SetColorWrite(1);
    ResetBoneCache();
}

// The plane (a, b, c, d) in the clip space of `viewProjection`: the row
// vector times the inverse transpose.
void ClipSpacePlane(const D3DXVECTOR4& plane, const D3DXMATRIX& viewProjection, float out[4])
{
    // With row vectors a point v becomes v * M, and multiplying the plane by the inverse transpose
    // of M keeps its dot product with every point the same. For an M that moves points by +2 in z,
    // the plane (0, 0, 1, 0) becomes (0, 0, 1, -2), which is z = 2.
    D3DXMATRIX inverse, inverseTranspose;
    // A matrix that cannot be inverted yields null. Identity then passes the plane through
    // unchanged instead of reading an unset inverse.
    if (D3DXMatrixInverse(&inverse, nullptr, &viewProjection) == nullptr)
        D3DXMatrixIdentity(&inverse);
    D3DXMatrixTranspose(&inverseTranspose, &inverse);
    const float p[4] = {plane.x, plane.y, plane.z, plane.w};
    for (int j = 0; j < 4; ++j) {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
            sum += p[i] * inverseTranspose.m[i][j];
        out[j] = sum;
    }
}

// 1. Frame state, gamma, views and the tone measurement.
void PassFirst()
{
    cMark mark("OtFirst");
    cDrawState& s = DrawState();
    cRenderPassDevice& device = Device();
    Hw::UnbindAllTextures();
    Call(Services().countSceneFrame);
    // Stepped before any pass draws, so the later questions about the capture target, the blend
    // source and activity all get this frame's answer.
    UpdateAfterimage();
    Hw::SetClipPlaneEnable(0);

    D3DGAMMARAMP ramp;
    // The ramp starts uninitialised and is used just when Update returns true, so no ramp is sent
    // on the other frames.
    if (s.gamma.Update(GammaOffset(), &ramp))
        Hw::SetGammaRamp(&ramp);

    if (Services().shadowParam != nullptr)
        device.SetShadowParam(Services().shadowParam());
    device.SelectView(MainView());
    // Stored now because the cube, layer and mirror passes select other views before the model
    // pass needs this matrix again.
    device.GetViewProjection(&s.mainViewProjection);
    MainViewMatrices();
    ResetBoneCache();

    if (Flag(kFlagNoTone))
        return;
    // The ring advances before the targets are checked, so a missing target still uses up a slot.
    // With the no-tone flag set it stands still.
    const int slot = s.tone.Advance();
    cTargetTexture* tone = Target(ePassTarget::kTone);
    Hw::cLockableTexture* readback = device.ToneReadback(slot);
    if (!Present(tone) || readback == nullptr)
        return;
    BindTarget(tone);
    cPassQuad quad;
    quad.width = 1.0f;
    quad.height = 1.0f;
    // PassModel fills the screen copy later in the frame, so what is measured here is the picture
    // of an earlier frame.
    device.DrawFilterQuad(kFilterQuadTone, Target(ePassTarget::kScreenCopy), quad, kPassBlendNone);
    {
        cMark capture("captureToneMap");
        // Reads whatever target is current, so the tone target has to stay bound until this is
        // done.
        Hw::ReadBackCurrent(*readback);
    }
    cTargetTexture* scene = Target(ePassTarget::kScene);
    BindTarget(scene);
    ViewportOf(scene);
}

// 2. Dynamic cube maps: the requested groups only, each request served once.
void PassCube()
{
    cMark mark("OtCube");
    cCubeMapRequest* requests = Services().cubeMapRequests != nullptr ? Services().cubeMapRequests() : nullptr;
    if (requests == nullptr)
        return;
    cRenderPassDevice& device = Device();
    for (int g = 0; g < kCubeMapGroups; ++g) {
        cCubeMapRequest& group = requests[g];
        if ((group.flags & cCubeMapRequest::kRenderRequest) == 0)
            continue;
        // Taken back before the cubes are checked: a request counts as served even if a cube is
        // missing, and another render needs a new request.
        group.flags &= ~cCubeMapRequest::kRenderRequest;
        for (int j = 0; j < cCubeMapRequest::kCubes; ++j) {
            const int c = cCubeMapRequest::kCubes * g + j;
            cCubeTargetTexture* cube = device.CubeTarget(c);
            if (!Present(cube))
                continue;
            const cCubeMapRequest::cCube& source = group.cubes[j];
            for (int f = 0; f < kCubeFaces; ++f) {
                // The whole cube is handed to BindTarget, so the face has to be selected first.
                cube->SelectFace(f);
                BindTarget(cube);
                const cTargetTexture& face = cube->Face(f);
                ClearOver(Width(&face), Height(&face), 0, kClearAll);
                ViewportOf(&face);
                cPassQuad quad;
                quad.colour = group.colour;
                quad.width = static_cast<float>(Width(&face));
                quad.height = static_cast<float>(Height(&face));
                // Drawn before the table, so the blend of the two source cubes becomes the
                // background behind the face's items.
                device.DrawCubeBlendQuad(source.sourceA, source.faceSetA, source.sourceB, source.faceSetB, f,
                                         source.weight, quad);
                View(kViewCubeFace0 + f);
                // Six numbers to a cube: cube 3, face 2 walks number 6 * 3 + 2 = 20. Cube 15 ends
                // at 95, the last number before the effect layers.
                Walk(kOtCubeFace0 + kCubeFaces * c + f);
                Restore();
            }
            cube->DeselectFace();
        }
    }
}

// 3. Effect render layers into their own targets.
void PassEffectLayers()
{
    cMark mark("OtRender");
    const cRenderPassServices& services = Services();
    for (int i = 0; i < kEffectLayers; ++i) {
        // An inactive layer is passed over before its clear, so this pass leaves its target's
        // contents alone.
        if (Ask(services.effectLayerActive, i) == 0)
            continue;
        const bool floatTarget = Ask(services.effectLayerWantsFloat, i) != 0;
        cTargetTexture* target = Target(floatTarget ? ePassTarget::kLayerFloat : ePassTarget::kLayer, i);
        if (!Present(target))
            continue;
        View(Ask(services.effectLayerUsesSceneCamera, i) != 0 ? SceneView() : kViewEffectLayer);
        BindTarget(target);
        // Uses the layer's own size, since Clear would take the scene's.
        ClearOver(Width(target), Height(target), 0, kClearAll);
        ViewportOf(target);
        Walk(kOtEffectLayer0 + i);
        Restore();
    }
}

// 4. The mirror, clip-plane or render-target mode.
void PassMirror()
{
    cMark mark("OtMirror");
    Hw::SetZWriteEnable(1);
    const cMirrorRequest* mirror = Services().mirrorRequest != nullptr ? Services().mirrorRequest() : nullptr;
    if (mirror != nullptr && mirror->enabled != 0) {
        cTargetTexture* target = nullptr;
        // The index is checked before it reaches Target. A bad one leaves the target null, so the
        // drawing is skipped but the clip plane is still switched off at the end.
        if (mirror->sizeIndex >= 0 && mirror->sizeIndex < cMirrorRequest::kSizes)
            target = Target(ePassTarget::kMirror, mirror->sizeIndex);
        else
            HwDebugPrint("[OTGManager] ミラーのサイズ番号 %d は範囲外です\n", mirror->sizeIndex);
        if (Present(target)) {
            cRenderPassDevice& device = Device();
            Hw::InvalidateShaderCache();
            if (mirror->mode == cMirrorRequest::kClipPlane) {
                View(kViewMirrorClip);
                const D3DXVECTOR4& p = mirror->point;
                const D3DXVECTOR4& n = mirror->normal;
                // Builds the plane through the point with the given normal. Point (0, 2, 0) and
                // normal (0, 1, 0) give (0, 1, 0, -2): a point at y = 5 scores 3 and is kept, one
                // at y = 1 scores -1 and is clipped.
                const D3DXVECTOR4 plane(n.x, n.y, n.z, -(p.x * n.x + p.y * n.y + p.z * n.z));
                Hw::SetClipPlaneEnable(1);
                D3DXMATRIX viewProjection;
                // Reads the matrix of the selected view, so it must come after the clip view is
                // chosen.
                device.GetViewProjection(&viewProjection);
                float clip[4];
                // Direct3D 9 takes clip planes in clip space when a vertex shader is in use, so
                // the world-space plane cannot be passed on directly.
                ClipSpacePlane(plane, viewProjection, clip);
                Hw::SetClipPlane(clip);
                FramePassWords().mirrorClipActive = 1;
                BindTarget(target);
                Clear(kMirrorClearColour, kClearAll);
                Walk(kOtMirror);
            } else {
                View(kViewMirror);
                BindTarget(target);
                Clear(0, kClearAll);
                // In this mode the target starts with alpha 0; the forced write lets the items
                // leave alpha of their own there.
                Hw::SetForcedAlphaWrite(1);
                Walk(kOtMirror);
                Hw::SetForcedAlphaWrite(0);
            }
            Restore();
            // After Restore this applies to the back buffer's binding, and it resets depth without
            // touching colour.
            Clear(0, kClearZ);
            Hw::InvalidateShaderCache();
            FramePassWords().mirrorClipActive = 0;
        }
    }
    // Outside both conditions, so clipping is off for the model pass whichever way the mirror
    // went.
    Hw::SetClipPlaneEnable(0);
}

void ShadowCasters()
{
    const cRenderPassServices& services = Services();
    // Invalidated here and again at the end, so that neither the casters nor the scene draws rely
    // on shader state cached by the other. The pass switch is likewise put back before the shadow
    // is ended.
    Hw::InvalidateShaderCache();
    Call(services.beginShadow);
    Call(services.setShadowCasterPass, 1);
    Hw::SetZEnable(1);
    Hw::SetAlphaWrite(1);
    Hw::SetAlphaBlendEnable(0);
    Walk(kOtShadowCasters);
    Device().ResetCopyProjection();
    Call(services.setShadowCasterPass, 0);
    Call(services.endShadow);
    Hw::InvalidateShaderCache();
}

bool ScreenSourceRequested()
{
    return Flag(kFlagScreenSource) && !GameFlags::Test(kAppWord, kAppNoScreenSource);
}

// The screen-source colour and depth, for the motion-blur post passes.
void ScreenSource()
{
    cTargetTexture* source = Target(ePassTarget::kSource);
    cTargetTexture* sourceDepth = Target(ePassTarget::kSourceDepth);
    // Both targets are needed. If either is missing, neither is cleared or drawn.
    if (!Present(source) || !Present(sourceDepth))
        return;
    cPassFlags& flags = DrawState().flags;
    Hw::InvalidateShaderCache();
    BindTarget(source);
    Clear(kSourceClearColour, kClearAll);
    Hw::SetAlphaBlendEnable(1);
    Walk(kOtScreenSource);
    // The same table goes through twice, first for colour and then for depth. Items read this word
    // while they draw, so it must be raised for the second walk and lowered before anything else
    // draws.
    flags.depthPassActive = 1;
    BindTarget(sourceDepth);
    ViewportOf(sourceDepth);
    Device().ClearTarget();
    Walk(kOtScreenSource);
    flags.depthPassActive = 0;
    Device().ResetCopyProjection();
    Restore();
    Clear(0, kClearZ);
    Hw::InvalidateShaderCache();
}

// Whether the area a clear of the bound target covers (the viewport
// binding set) lies inside the target's own size.
bool ClearStaysInside(const cTargetTexture* t)
{
    // When this is false, SceneDepth does not count on the early clear and clears the two targets
    // together instead.
    return Hw::GetRenderWidth() <= Width(t) && Hw::GetRenderHeight() <= Height(t);
}

// Depth and scene information in two simultaneous targets. Both end
// cleared to 0 before the tables draw; when none of them has an item and
// the targets already hold that clear, only the depth surface is cleared.
// When the clear colour is 0 the information target's own clear already
// leaves it at 0, and the colour clear of the pair covers the depth target
// alone.
void SceneDepth()
{
    cDrawState& s = DrawState();
    s.depthEmpty = false;
    cTargetTexture* info = Target(ePassTarget::kSceneInfo);
    cTargetTexture* depth = Target(ePassTarget::kSceneDepth);
    if (Present(info) && Present(depth)) {
        s.depthEmpty = Empty(kOtOpaque) && Empty(kOtOpaqueColour) && Empty(kOtOpaqueExtra);
        // Three conditions, because the targets carry over between frames. The first empty frame
        // clears them in full and sets depthTargetsClear, the second empty one may keep them, and
        // a frame with items lowers the flag, so the next empty frame clears in full again.
        const bool keep = s.skips && s.depthEmpty && s.depthTargetsClear;
        cPassFlags& flags = s.flags;
        flags.depthPassActive = 1;
        // Bound alone at first, so that this clear reaches the information target and the depth
        // surface but not the depth target.
        BindTarget(info);
        ViewportOf(depth);
        if (keep)
            Device().ClearDepthOnly();
        else
            Device().ClearTarget();
        BindTarget(depth);
        const bool infoHoldsZero = !keep && s.skips && Device().ClearColourIsZero() && ClearStaysInside(depth);
        // Must run before the information target joins as second target, because a Direct3D clear
        // covers every bound render target. In the other case the clear waits until both are
        // bound.
        if (infoHoldsZero)
            ClearAll(0, kClearTarget);
        Hw::SetRenderTargetAt(info, 1);
        if (!keep && !infoHoldsZero)
            ClearAll(0, kClearTarget);
        Walk(kOtOpaque);
        Walk(kOtOpaqueColour);
        Walk(kOtOpaqueExtra);
        flags.depthPassActive = 0;
        // Right on both paths: if nothing was drawn, the targets hold either the clear made just
        // now or the one that was kept.
        s.depthTargetsClear = s.depthEmpty;
    }
    Hw::SetZEnable(1);
    Hw::SetZWriteEnable(1);
}

// The shadow mask pass: receivers into the scene texture and aux depth,
// then the screen filter's mask.
void ShadowMask()
{
    const cRenderPassServices& services = Services();
    if (ShadowActive()) {
        cTargetTexture* auxDepth = Target(ePassTarget::kAuxDepth);
        cTargetTexture* sceneTexture = Target(ePassTarget::kSceneTexture);
        // Cleared on its own first, then bound again as the second target beside the scene
        // texture, so one walk of the receivers can write both.
        BindTarget(auxDepth);
        ClearAll(0, kClearTarget);
        BindTarget(sceneTexture);
        Hw::SetRenderTargetAt(auxDepth, 1);
        ClearAll(0, kClearTarget);
        Hw::InvalidateShaderCache();
        Call(services.setShadowReceiverPass, 1);
        ShadowStrengthToShader();
        Hw::SetAlphaBlendEnable(0);
        Hw::SetAlphaWrite(0);
        Walk(kOtShadowReceivers);
        Call(services.setShadowReceiverPass, 0);
        Hw::InvalidateShaderCache();
        BindTarget(sceneTexture);
    }
    // The filter table is shared by several steps, and the mode tells them apart. It has to return
    // to kScreenFilter here, since PassPost walks the table without setting a mode.
    SetFilterDrawMode(cFilterRenderer::kShadowMask);
    Walk(kOtScreenFilter);
    SetFilterDrawMode(cFilterRenderer::kScreenFilter);
    Hw::InvalidateShaderCache();
    View(kViewMain);
    Hw::SetZEnable(1);
    Hw::SetZWriteEnable(1);
    // The counterpart of the prepass test in PassModel. That one covers frames without the mask or
    // with kFlagShadowKind3, this one the remaining mask frames, so a frame gets at most one of
    // the two.
    if (!Flag(kFlagNoPrepass) && !Flag(kFlagShadowKind3))
        DepthPrepass(false);
}

void ShadowReceiversBlended()
{
    const cRenderPassServices& services = Services();
    Hw::InvalidateShaderCache();
    Call(services.setShadowReceiverPass, 1);
    ShadowStrengthToShader();
    // The receivers darken the scene's colour through blending, while the alpha already in the
    // scene stays as it is.
    Hw::SetAlphaWrite(0);
    Hw::SetAlphaBlendEnable(1);
    Hw::SetBlendFunc(kBlendSrcAlpha, kBlendInvSrcAlpha, kBlendOpAdd);
    WalkScene(kOtShadowReceivers);
    Call(services.setShadowReceiverPass, 0);
    Hw::InvalidateShaderCache();
}

// 5. Shadows, screen source, depth, the opaque and translucent scene.
void PassModel()
{
    cMark mark("OtModel");
    cRenderPassDevice& device = Device();
    Hw::SetZWriteEnable(1);
    View(MainView());
    if (ShadowActive())
        ShadowCasters();

    // The main view is still the selected set; it is uploaded again in case the caster pass sent
    // matrices of its own.
    device.UploadView();
    if (ScreenSourceRequested() || Ask(Services().sourceRequestCopy) != 0)
        ScreenSource();

    Hw::SetAlphaBlendEnable(0);
    // Comes before the scene is bound, because it leaves its own depth targets bound.
    SceneDepth();

    cTargetTexture* scene = Target(ePassTarget::kScene);
    BindTarget(scene);
    ViewportOf(scene);
    device.ClearTarget();
    // True from the clear onwards if there is a scene target. WalkScene and the steps that draw
    // quads into the scene lower it again.
    DrawState().sceneClear = Present(scene);

    // The flag picks one of two places for this table: here, behind the whole scene, or after the
    // prepass and shadow mask. The two tests are opposites, so it is walked once.
    if (!Flag(kFlagUiSpaceLate)) {
        View(kViewScreen);
        WalkScene(kOtUiSpace);
    }

    device.SelectView(kViewMain);
    View(MainView());
    Hw::SetZEnable(1);
    Hw::SetZWriteEnable(1);
    const bool shadowMask = Flag(kFlagShadowMask);
    if ((!shadowMask || Flag(kFlagShadowKind3)) && !Flag(kFlagNoPrepass))
        DepthPrepass(true);

    if (shadowMask) {
        // The mask steps use plain Walk, which leaves the flag alone, so it is lowered for them
        // here. The shadow apply further down relies on this too.
        DrawState().sceneClear = false;
        ShadowMask();
    }

    if (Flag(kFlagUiSpaceLate)) {
        View(kViewScreen);
        WalkScene(kOtUiSpace);
        Hw::InvalidateShaderCache();
        View(kViewMain);
        ResetBoneCache();
    }

    WalkScene(kOtOpaque);
    WalkScene(kOtOpaqueColour);
    ResetBoneCache();
    // The 3D overlay needs the main view's matrices in the simple shader, so they are set right
    // before its walk.
    MainViewMatrices();
    WalkScene(kOverlay3DNumber);

    // The order differs between the branches. Without the mask, receivers are blended before the
    // after-depth items, which therefore stay unshadowed by them; with it, the filter applies the
    // shadow after those items.
    if (!shadowMask) {
        if (ShadowActive())
            ShadowReceiversBlended();
        WalkScene(kOtAfterDepth);
    } else {
        // On this branch the flag moves the extra table ahead of the shadow apply. With the flag
        // clear, the walk below draws it after the shadow.
        if (Flag(kFlagExtraLate))
            WalkScene(kOtOpaqueExtra);
        WalkScene(kOtAfterDepth);
        if (!Flag(kFlagNoShadow)) {
            SetFilterDrawMode(cFilterRenderer::kShadowApply);
            Walk(kOtScreenFilter);
            SetFilterDrawMode(cFilterRenderer::kScreenFilter);
            Hw::InvalidateShaderCache();
            View(kViewMain);
        }
    }

    if (!Flag(kFlagExtraLate))
        WalkScene(kOtOpaqueExtra);
    // Taken before the occlusion pass and the two walks after it, so the copy holds none of them.
    // Items in those tables can read it while they draw into the scene.
    device.CopyScreenToTarget(Target(ePassTarget::kScreenCopy), 1);
    device.ResetCopyProjection();
    DrawSsao();
    WalkScene(kOtAfterCopy);
    WalkScene(kDistanceNumber);
    // Leaves the simple shader in screen space for the post pass.
    ScreenMatrices();
}

// 6. Motion blur, post tables, the afterimage, filters and fades.
void PassPost()
{
    cMark mark("OtPost");
    cRenderPassDevice& device = Device();
    const bool screenSource = ScreenSourceRequested();
    // Has to be the same test as in PassModel, which decides whether the source depth read here
    // was drawn this frame.
    if (screenSource || Ask(Services().sourceRequestCopy) != 0) {
        DrawState().sceneClear = false;
        device.CopyScreenToTarget(Target(ePassTarget::kScreenCopyA), 1);
        device.ResetCopyProjection();
        const cTargetTexture* sourceDepth = Target(ePassTarget::kSourceDepth);
        if (screenSource)
            device.DrawMotionBlur(sourceDepth, FrameQuad(kWhite), kPassBlendNone, 0);
        else
            device.DrawMotionBlurVariant(sourceDepth, FrameQuad(kWhite), kPassBlendAlpha, 0);
    }
    WalkScene(kOtFirstPost);
    const cFramePassWords& words = FramePassWords();
    // The capture is read only by the afterimage: skipped while it is off
    // (a screen freeze and the suspended mode take their own copies).
    const cAfterimage& afterimage = DrawState().afterimage;
    // Starting counts as well as active, so that an afterimage about to begin finds a captured
    // picture to blend.
    const bool captureRead = !DrawState().skips || afterimage.Active() || afterimage.Starting();
    if (words.captureScreen == 0 && words.captureFrozen == 0 && captureRead)
        CaptureAfterimage();
    // Plain Walk on purpose: the filter asks SceneHoldsClear during this walk, so the flag must
    // hold its answer until the walk is over and is lowered right after.
    Walk(kOtScreenFilter);
    DrawState().sceneClear = false;
    const bool debugView = Flag(kFlagDebugView);
    if (debugView)
        Call(Services().drawDebugTextures);
    Walk(kOtFades);
    Call(Services().copySceneCaptures);
    if (debugView) {
        device.SelectView(kViewMirror);
        Hw::SetColorWrite(1);
        Hw::SetZWriteEnable(1);
        device.UploadView();
        cTargetTexture* scene = Target(ePassTarget::kScene);
        BindTarget(scene);
        ViewportOf(scene);
        // Wipes the finished scene, so in the debug view PassDebug shows the two spare tables
        // instead of the picture.
        device.ClearTarget();
        WalkTable(kSpareTableA);
        WalkTable(kSpareTableB);
        device.SelectView(SceneView());
    }
}

// 7. The scene onto the back buffer, movie, UI, debug layers, flips.
void PassDebug()
{
    cMark mark("OtDebug");
    cRenderPassDevice& device = Device();
    {
        cMark step("ResetRender");
        // The back buffer is bound before the quad, as the scene target now turns from destination
        // into source. With no blending the quad replaces what was there.
        Restore();
        device.DrawTextureQuad(Target(ePassTarget::kScene), FrameQuad(kWhite), kPassBlendNone, 1);
        ScreenMatrices();
        Hw::SetZWriteEnable(0);
    }
    {
        cMark step("MovieDraw");
        Walk(kOtMovie);
    }
    {
        cMark step("Id");
        View(kViewScreen);
        Walk(kOtUi);
        device.SelectView(kViewMain);
    }
    {
        cMark step("ResolvePrev");
        const cFramePassWords& words = FramePassWords();
        cTargetTexture* capture = DrawState().afterimage.CaptureTarget();
        // Placed after the movie and the UI but before the text table, so a frozen screen includes
        // the UI and leaves the text out. While captureFrozen is set the earlier capture is kept.
        if (words.captureScreen != 0 && words.captureFrozen == 0 && Present(capture))
            device.CopyScreenToTarget(capture, 1);
    }
    // The UI's shaders share the position shader's matrix registers: its
    // screen matrices again for the screen-space fades of this table.
    Hw::InvalidateShaderCache();
    ScreenMatrices();
    Walk(kOtAfterPrevCopy);
    {
        cMark step("IdFont");
        View(kViewScreen);
        Walk(kOtUiText);
        device.SelectView(kViewMain);
    }
    Hw::SetCullMode(kCullCcw);
    {
        cMark step("Debug2D");
        Walk(kDebug2DNumber);
    }
    Hw::SetBackBufferTarget();
    {
        cMark step("ClearBuffer");
        // The work buffers are flipped after the frame's last table walk, so no item drawn above
        // sees them change midway.
        Call(Services().flipEffectDrawWork);
        Call(Services().flipLayoutDrawWork);
    }
    if (GameFlags::Test(kAppWord, kAppEventPlaying))
        device.SelectView(SceneView());
}

} // namespace

void SetPassDevice(cRenderPassDevice* device)
{
    cDrawState& s = DrawState();
    s.device = device != nullptr ? device : &s.noTargets;
    // Must follow the new pointer: it asks the current device for the previous-screen targets and
    // would otherwise fetch those of the old one.
    ResetAfterimageTargets();
}

void SetPassSkips(bool on)
{
    DrawState().skips = on;
}

bool PassSkips()
{
    return DrawState().skips;
}

bool SceneHoldsClear()
{
    const cDrawState& s = DrawState();
    // With the skips off the answer is false whatever the flag says, so the filter leaves no pass
    // out on its account.
    return s.skips && s.sceneClear;
}

void SetPassServices(const cRenderPassServices& services)
{
    DrawState().services = services;
}

const cPassFlags& PassFlags()
{
    return DrawState().flags;
}

const cAfterimage& Afterimage()
{
    return DrawState().afterimage;
}

void ResetAfterimageTargets()
{
    // New targets have unknown contents, so the next depth pass has to clear them in full.
    DrawState().depthTargetsClear = false;
    DrawState().afterimage.ResetTargets(Target(ePassTarget::kPrevScreen), Target(ePassTarget::kPrevScreenAlt));
}

int ToneIndex()
{
    return DrawState().tone.Index();
}

std::int32_t GammaCached()
{
    return DrawState().gamma.Cached();
}

// OTGManager::Draw, the draw job's body.
// In: the drawn halves of the ordering tables, GameFlags words 2 and 14, the
// screen filter requests, the mirror and cube requests and the shadow record
// (through the services). State: the afterimage, the gamma cache, the tone
// ring, the pass flags. Out: the frame in the back buffer, the tone value
// read back, the cube requests served.
void Draw()
{
    cMark outer("Ot");
    DrawState().sceneClear = false;
    D3DPERF_BeginEvent(0, L"OTG Manager Draw");
    // The order matters: PassFirst stores the main view's matrix, the cube, layer and mirror
    // passes fill their targets before the model pass, and PassDebug comes last because it puts
    // the finished scene on the back buffer.
    PassFirst();
    PassCube();
    PassEffectLayers();
    PassMirror();
    PassModel();
    PassPost();
    PassDebug();
    D3DPERF_EndEvent();
    // Stepped once for each full draw, after the last pass. DrawSuspended does not step the
    // releases.
    Call(Services().stepModelTextureReleases);
    DeferredTextureRelease::TickCubeFaces();
}

void DrawSuspended()
{
    cMark outer("Ot");
    const cTargetTexture* capture = DrawState().afterimage.CaptureTarget();
    // Without a capture the now-loading table is drawn over whatever is bound.
    if (Present(capture))
        Device().DrawTextureQuad(capture, FrameQuad(kWhite), kPassBlendNone, 1);
    Walk(kDebug2DNumber);
}

void EnterSuspend()
{
    cTargetTexture* capture = DrawState().afterimage.CaptureTarget();
    // DrawSuspended shows this same target on each call, so the picture taken here is the one that
    // stays on screen.
    if (Present(capture))
        Device().CopyScreenToTarget(capture, 1);
}

void DrawSsao()
{
    cRenderPassDevice& device = Device();
    cTargetTexture* ssao = Target(ePassTarget::kSsao);
    if (device.SsaoLevel() == 0 || !Present(ssao))
        return;
    // Over a depth pass that drew nothing the occlusion is 1 everywhere: the
    // pass would give the scene back unchanged.
    const cDrawState& s = DrawState();
    if (s.skips && s.depthEmpty)
        return;
    cTargetTexture* scene = Target(ePassTarget::kScene);
    DrawState().sceneClear = false;
    // Reads the scene while writing another target, then puts the result back over it without
    // blending. The scene is bound again for that, and the walks that follow in PassModel rely on
    // it staying bound.
    BindTarget(ssao);
    device.DrawSsaoQuad(scene, FrameQuad(kWhite));
    BindTarget(scene);
    device.DrawTextureQuad(ssao, FrameQuad(kWhite), kPassBlendNone, 0);
}

void UpdateAfterimage()
{
    cRenderPassDevice& device = Device();
    DrawState().afterimage.Update(Flag(kFlagAfterimage), Target(ePassTarget::kPrevScreen),
                                  Target(ePassTarget::kPrevScreenAlt), device.FrameWidth(), device.FrameHeight());
}

void CaptureAfterimage()
{
    cRenderPassDevice& device = Device();
    const cAfterimage& afterimage = DrawState().afterimage;
    cTargetTexture* capture = afterimage.CaptureTarget();
    // Copied before the blend below, so the capture does not contain this frame's own ghost image.
    if (Present(capture))
        device.CopyScreenToTarget(capture, 1);
    const cTargetTexture* blend = afterimage.BlendSource();
    if (afterimage.Active() && Present(blend)) {
        DrawState().sceneClear = false;
        // At alpha 0.5 the older picture and the scene weigh the same: 0.8 over 0.2 gives 0.5.
        device.DrawCopyQuadNoAlpha(blend, FrameQuad({1.0f, 1.0f, 1.0f, kAfterimageAlpha}), kPassBlendAlpha, 0);
    }
}

bool ReadToneSample(float* lum)
{
    cRenderPassDevice& device = Device();
    if (!device.QuadsReady() || Flag(kFlagNoTone))
        return false;
    Hw::cLockableTexture* readback = device.ToneReadback(DrawState().tone.ReadSlot());
    if (readback == nullptr || !readback->IsBound())
        return false;
    const cTargetTexture* scene = Target(ePassTarget::kScene);
    // A multisampled scene uses pixel 5, at byte 5 * 4 = 20 of the first row; otherwise the first
    // pixel is used. The width test below therefore needs at least 6 pixels in the multisampled
    // case.
    const int pixel = scene != nullptr && scene->IsMultisampled() ? kMultisampledTonePixel : 0;
    if (static_cast<int>(readback->view.GetWidth(0)) <= pixel)
        return false;
    void* bits = nullptr;
    std::int32_t pitch = 0;
    readback->Lock(0, &bits, &pitch);
    // No pointer means there is nothing to read, and the function leaves without an unlock.
    if (bits == nullptr)
        return false;
    *lum = cToneRing::Luminance(static_cast<const std::uint8_t*>(bits) + pixel * kTonePixelBytes);
    // The pointer is good only while the texture is locked, so the luminance is taken before this.
    readback->Unlock(0);
    return true;
}

void ReadToneLuminance()
{
    float lum = 0.0f;
    // Without a sample the eye adaptation is not called at all, rather than being fed a 0.
    if (!ReadToneSample(&lum))
        return;
    const cRenderPassServices& services = Services();
    // With no scale hook the scale is 0, so the adaptation receives 0. With a scale of 0.5, a
    // luminance of 128 arrives as 64.
    const float scale = services.oldestHdrScale != nullptr ? services.oldestHdrScale() : 0.0f;
    Call(services.eyeAdaptation, lum * scale);
}

} // namespace OTGManager
