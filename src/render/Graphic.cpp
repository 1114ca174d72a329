/*
 * Builds the graphics device, the shader families and the frame's render targets, then keeps them
 * in step with the display size until shutdown. Startup runs its steps in a fixed order, because
 * sizes, shader pack, device and targets each feed later steps. A device reset splits into a
 * release before it and a recreation after it, and the shadow size changes only between frames.
 * Everything works on one state record and one target set, and views published to the shader
 * library are registered again after their target is remade. BeginFrameTargets and EndFrameTargets
 * bracket the drawing of a frame.
 */
#include "render/Graphic.h"

#include "file/FileSystem.h"
#include "file/cDatPack.h"
#include "hw/app/FramePacer.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/GpuQueryPool.h"
#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwProgramFile.h"
#include "hw/os/DevSettings.h"
#include "hw/os/DisplaySettings.h"
#include "render/OTGManager.h"
#include "render/ScreenQuad.h"
#include "render/ScreenShaders.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cVertexDecl.h"

#include <cstring>
#include <string>

namespace Graphic {
namespace {

// SetClearColour halves each channel, so 0x01 becomes 0x00 and the colour stored at start-up is
// 0xFF000000.
constexpr D3DCOLOR kStartupClearColour = 0xFF010101;
constexpr DWORD kClearAll = 7; // target, z and stencil
constexpr DWORD kClearDepthStencil = 6;
constexpr std::size_t kPackAlignment = 4096;
constexpr char kShaderPackName[] = "shader.dat";

constexpr char kMessageUnknown[] = "ERROR : Graphic::Startup() FAILED.\nグラフィックの初期化で不明なエラーが発生しました";
constexpr char kMessageGraphic[] = "グラフィックの初期化に失敗しました";
constexpr char kMessageGlobals[] = "グローバル変数の初期化に失敗しました";
constexpr char kMessageBaseShaders[] = "基本モデルシェーダーの初期化に失敗しました";
constexpr char kMessageEffect1[] = "効果シェーダー1の初期化に失敗しました";
constexpr char kMessageEffect2[] = "効果シェーダー2の初期化に失敗しました";
constexpr char kMessageLayout[] = "IDシェーダーの初期化に失敗しました";
constexpr const char* kTargetGroupMessages[kTargetGroups] = {
    "ターゲットテクスチャ1の初期化に失敗しました", "ターゲットテクスチャ2の初期化に失敗しました",
    "ターゲットテクスチャ3の初期化に失敗しました", "ターゲットテクスチャ4の初期化に失敗しました",
    "ターゲットテクスチャ5の初期化に失敗しました", "ターゲットテクスチャ6の初期化に失敗しました",
    "ターゲットテクスチャ7の初期化に失敗しました", "ターゲットテクスチャ8の初期化に失敗しました",
    "ターゲットテクスチャ9の初期化に失敗しました",
};

// Ambient-occlusion shader parameters 0 and 1 of levels 1..3.
struct cSsaoParams {
    float p0, p1;
};
// Indexed by level - 1: level 2 yields 2.0 and 3.0. Level 0 has no entry, so the shader keeps its
// last parameters while the effect is off.
constexpr cSsaoParams kSsaoParams[3] = {{2.5f, 1.0f}, {2.0f, 3.0f}, {1.5f, 5.0f}};

// Mip bias of display setting 0, 1, 2 (any other: 0).
constexpr float kMipBias[3] = {1.0f, 0.0f, -1.0f};

struct cGraphicState {
    std::int32_t frameWidth = kDefaultFrameWidth;
    std::int32_t frameHeight = FrameHeightOf(kDefaultFrameWidth);
    int msaa = 0;
    D3DCOLOR clearColour = kDefaultClearColour;
    // The size in use. It differs from shadowRequest from the moment a request is made until
    // ApplyShadowSize runs.
    std::int32_t shadowSize = kDefaultShadowSize;
    std::int32_t shadowRequest = kDefaultShadowSize;
    int ssaoLevel = 0;
    int filterOption = 1;
    // 0 matches none of the groups 1..9, so nothing is made to fail by default.
    int failingGroup = 0;
    // The heap block given to pack. It is owned here and handed to Hw::Free by ReleaseShaderPack,
    // whichever of the two load paths produced it.
    void* packData = nullptr;
    cDatPack pack;
    cSceneTargetHooks hooks;
    cSubsystemHooks subsystems;
};

cGraphicState gGraphic;
cFrameTargets gTargets;
cFramePassWords gPassWords;

// The result is 0 in every case, so a start-up step can print its message and leave with one
// return statement.
int Fail(const char* message)
{
    HwDebugPrint("%s\n", message);
    return 0;
}

// A start-up step of a subsystem above graphics: 1 when it has none.
int RunStep(int (*step)())
{
    return step != nullptr ? step() : 1;
}

void RunStep(void (*step)())
{
    if (step != nullptr)
        step();
}

// The bias travels as the float's bit pattern in a DWORD, not as a converted integer: 1.0f is
// passed as 0x3F800000. Copying the bytes avoids reading a float through a pointer of another
// type.
void SetMipBias(float bias)
{
    DWORD bits = 0;
    std::memcpy(&bits, &bias, sizeof bits);
    Hw::SetMipLodBias(bits);
}

// The shader pack from the game data; when the game data has none, the
// program's own copy next to the executable.
int LoadShaderPack()
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
    void* data = nullptr;
    std::uint32_t size = 0;
    // The game data counts only when the file exists, the load reports success and a block came
    // back. If one of these fails, control falls through to the program's copy.
    if (Hw::FileExists(kShaderPackName) &&
        Hw::LoadFileAllocSync(&data, &size, kShaderPackName, heap, kPackAlignment, 0) != 0 && data != nullptr) {
        gGraphic.packData = data;
        gGraphic.pack.Set(data, size);
        return 1;
    }
    data = Hw::LoadProgramFile(kShaderPackName, heap, kPackAlignment, Hw::kAllocPage, &size);
    if (data == nullptr)
        return 0;
    gGraphic.packData = data;
    gGraphic.pack.Set(data, size);
    return 1;
}

// Unpublishes the pack and empties it before freeing the bytes behind it, so neither still refers
// to the block when it goes. Clearing packData makes a second call harmless to the heap.
void ReleaseShaderPack()
{
    ShaderPack::Set(nullptr);
    gGraphic.pack.Set(nullptr, 0);
    if (gGraphic.packData != nullptr)
        Hw::Free(gGraphic.packData);
    gGraphic.packData = nullptr;
}

// Puts all five sizes of the hardware layer and the frame size kept here on the same value.
// Startup needs this before creating targets, since CreateGroup reads the frame size from the
// state.
void SetAllSizes(std::int32_t w, std::int32_t h)
{
    Hw::SetDisplaySize(w, h);
    Hw::SetSceneSize(w, h);
    Hw::SetViewportSize(w, h);
    Hw::SetRenderSize(w, h);
    Hw::SetLogicalSize(w, h);
    gGraphic.frameWidth = w;
    gGraphic.frameHeight = h;
}

// The shader library holds the view in a member of its own, so this has to run again after each
// creation of the target; otherwise the library would keep the view of the earlier texture.
void RegisterSceneDepth()
{
    cModelShaderLib::renderTarget = gTargets.sceneDepthTarget.View();
}

void RegisterShadowDepth()
{
    cModelShaderLib::shadowMap = gTargets.shadowDepthTarget.View();
}

void RegisterScreenCopy()
{
    SharedTextureTable::SetIndexed(kScreenCopyTextureId, gTargets.screenCopy.View(), 0);
}

// The pointer and its flag describe the same choice and must change together. This returns both to
// the ordinary target, as the alternate one may not exist.
void ResetPreviousScreen()
{
    gTargets.previousScreen = &gTargets.prevScreen;
    gTargets.previousScreenAlternate = 0;
}

int CreatePlain(cTargetTexture& t, std::int32_t w, std::int32_t h, int msaa = 0)
{
    return t.Create(w, h, msaa, 0, 0, 0);
}

// Recreate answers 1 even when the new texture could not be made.
int Recreated(const cTargetTexture& t, int result)
{
    return result != 0 && t.IsBound() ? 1 : 0;
}

int RecreatePlain(cTargetTexture& t, std::int32_t w, std::int32_t h, int msaa = 0)
{
    return Recreated(t, t.Recreate(w, h, msaa, 0));
}

int RecreateFloat(cFloatTargetTexture& t, std::int32_t w, std::int32_t h, int flag)
{
    return Recreated(t, t.Recreate(w, h, flag));
}

// Each mirror target halves the size of the one before: a 1280 x 720 frame gives 1280 x 720, 640 x
// 360 and 320 x 180. They are created within sourceTarget, which must therefore exist first.
int CreateMirrors(std::int32_t w, std::int32_t h)
{
    for (int i = 0; i < cFrameTargets::kMirrorTargets; ++i) {
        if (!gTargets.mirrorTargets[i].CreateWithin(gTargets.sourceTarget, w >> i, h >> i, 0, 0, 0, 0, 1, 0))
            return 0;
    }
    return 1;
}

// Groups 1..9 in table order; Inputs: the frame size, the MSAA flag and the
// shadow size. Output: the group's targets; 0 at the first failure.
int CreateGroup(int group)
{
    cFrameTargets& t = gTargets;
    const std::int32_t w = gGraphic.frameWidth, h = gGraphic.frameHeight;
    const int msaa = gGraphic.msaa;
    switch (group) {
    case 1:
        if (!CreatePlain(t.sceneTarget, w, h, msaa))
            return 0;
        t.sceneTexture = &t.sceneTarget;
        // A multisampled scene target gets a single-sample partner of the same size, and
        // sceneTexture points at that partner. Without multisampling it points at the scene target
        // itself, so users of sceneTexture need not test the mode.
        if (msaa != 0) {
            if (!CreatePlain(t.sceneResolveTarget, w, h))
                return 0;
            t.sceneTexture = &t.sceneResolveTarget;
        }
        return 1;
    case 2: {
        if (!CreatePlain(t.filterTarget, cFrameTargets::kFilterWidth, cFrameTargets::kFilterHeight))
            return 0;
        cModelShaderLib::FilterTargetBank = t.filterTarget.View();
        static constexpr std::int32_t kChain[cFrameTargets::kFilterChain][2] = {
            {320, 176}, {160, 80}, {80, 48}, {48, 32}, {32, 16}};
        for (int i = 0; i < cFrameTargets::kFilterChain; ++i) {
            if (!CreatePlain(t.filterChain[i], kChain[i][0], kChain[i][1]))
                return 0;
        }
        // Takes the same multisample flag as the scene target, while the auxiliary depth target
        // below is always single-sample. OnDeviceReset repeats this split.
        if (!t.sceneDepthTarget.Create(w, h, msaa, 1))
            return 0;
        RegisterSceneDepth();
        if (!t.auxDepthTarget.Create(w, h, 0, 1))
            return 0;
        // The shadow target is square and follows the shadow size, not the frame size, which is
        // why a device reset leaves it alone and ApplyShadowSize replaces it.
        if (!t.shadowDepthTarget.Create(gGraphic.shadowSize, gGraphic.shadowSize, 0, 1))
            return 0;
        RegisterShadowDepth();
        return t.sourceDepthTarget.Create(w, h, msaa, 1);
    }
    case 3:
        if (!CreatePlain(t.screenCopyA, w, h) || !CreatePlain(t.prevScreen, w, h) || !CreatePlain(t.screenCopy, w, h))
            return 0;
        ResetPreviousScreen();
        RegisterScreenCopy();
        return 1;
    case 4:
        if (!CreatePlain(t.toneTarget, cFrameTargets::kToneSize, cFrameTargets::kToneSize))
            return 0;
        for (Hw::cLockableTexture& readback : t.toneReadback) {
            if (!readback.Create(cFrameTargets::kToneSize, cFrameTargets::kToneSize,
                                 Hw::cLockableTexture::kTypeSystem))
                return 0;
        }
        return 1;
    case 5:
        for (int i = 0; i < cFrameTargets::kLayerTargets; ++i) {
            const std::int32_t s = cFrameTargets::LayerSize(i);
            // Indices 0..3 pass 1 for the readback copy and the rest pass 0. Index 3 is thus 256
            // square with a copy, index 4 is 128 square without one.
            if (!t.layerTargets[i].CreateWithSurface(s, s, 0, 0, 0, i < cFrameTargets::kLayerReadbacks ? 1 : 0, 0))
                return 0;
        }
        return 1;
    case 6:
        for (int i = 0; i < cFrameTargets::kLayerTargets; ++i) {
            const std::int32_t s = cFrameTargets::LayerSize(i);
            // Each float layer is created within the layer of the same index and at the same size,
            // so group 5 has to succeed before group 6 runs.
            if (!t.layerFloatTargets[i].CreateWithin(t.layerTargets[i], s, s, 0, 0, 1, 0, 1, 0))
                return 0;
        }
        return 1;
    case 7:
        // The short circuit matters: the mirrors are attempted only once the source target they
        // are created within has been made.
        return t.sourceTarget.CreateWithSurface(w, h, 0, 0, 0, 0, 0) && CreateMirrors(w, h);
    case 8:
        if (!CreatePlain(t.spareTarget, cFrameTargets::kSpareSize, cFrameTargets::kSpareSize))
            return 0;
        for (cCubeTargetTexture& cube : t.cubeTargets) {
            if (!cube.Create(0, cFrameTargets::kCubeSize, cFrameTargets::kCubeSize))
                return 0;
        }
        return 1;
    case 9:
        // Startup makes these two targets itself to tell their failures apart; this case serves a
        // direct CreateTargetGroup(9).
        return CreatePlain(t.sceneInfoTarget, w, h) && CreatePlain(t.ssaoTarget, w, h);
    default:
        return 0;
    }
}

void ReleaseAllTargets()
{
    cFrameTargets& t = gTargets;
    for (cTargetTexture* target :
         {&t.sceneTarget, &t.sceneResolveTarget, &t.filterTarget, &t.screenCopyA, &t.prevScreen, &t.screenCopy,
          &t.prevScreenAlt, &t.toneTarget, &t.spareTarget, &t.sceneInfoTarget, &t.ssaoTarget,
          static_cast<cTargetTexture*>(&t.sceneDepthTarget), static_cast<cTargetTexture*>(&t.auxDepthTarget),
          static_cast<cTargetTexture*>(&t.shadowDepthTarget), static_cast<cTargetTexture*>(&t.sourceDepthTarget),
          static_cast<cTargetTexture*>(&t.sourceTarget)})
        target->ReleaseAll();
    for (cTargetTexture& target : t.filterChain)
        target.ReleaseAll();
    for (Hw::cLockableTexture& readback : t.toneReadback)
        readback.Release();
    for (cTargetSourceTexture& target : t.layerFloatTargets)
        target.ReleaseAll();
    for (cTargetSourceTexture& target : t.layerTargets)
        target.ReleaseAll();
    for (cTargetSourceTexture& target : t.mirrorTargets)
        target.ReleaseAll();
    for (cCubeTargetTexture& cube : t.cubeTargets) {
        // The cube's own release leaves its face targets.
        cube.ReleaseAll();
        for (int face = 0; face < Hw::cTexture::kFaces; ++face)
            cube.Face(face).ReleaseAll();
    }
    // These pointers refer to members whose textures are now gone. Null marks that no scene or
    // previous screen can be read until the targets are created again.
    t.sceneTexture = nullptr;
    t.previousScreen = nullptr;
    t.previousScreenAlternate = 0;
}

// The display settings' requests: shadow size, ambient-occlusion level and
// the screen filter switch.
void TakeDisplaySettings(const Hw::cDisplayDeviceState& state)
{
    // Only recorded here and applied at the end of a frame, whereas the ambient-occlusion level on
    // the next line reaches its shader at once.
    RequestShadowSize(state.shadowMapSize);
    SetSsaoLevel(state.aoQuality);
    SetFilterOptionWord(state.filterSwitch);
}

void OnPreReset()
{
    PreResetRelease();
}

void OnPostReset()
{
    OnDeviceReset();
}

// Restores the values that a former run may have changed. The hooks and the failing group are left
// as they are, so they can be set before Startup and still take effect.
void Reset()
{
    gGraphic.shadowSize = kDefaultShadowSize;
    gGraphic.shadowRequest = kDefaultShadowSize;
    // With the level back at 0, the next request for 1..3 counts as a change and writes the shader
    // parameters again.
    gGraphic.ssaoLevel = 0;
    gGraphic.filterOption = 1;
    gPassWords = cFramePassWords{};
    ResetFrameRateRequest();
}

} // namespace

// Inputs: the developer settings WINDOW_SIZE (or the back buffer override)
// and MSAA_ON, "shader.dat" from
// the game data (or the program's copy). State: nothing of the graphics side
// exists. Outputs: the device, every shader family and the frame's targets;
// 0 with the failing step's message at the first failure.
int Startup()
{
    Reset();
    std::int32_t width = DevSettings::GetInt("WINDOW_SIZE", kDefaultFrameWidth);
    std::int32_t height = FrameHeightOf(width);
    // Receives both pointers, so an override can replace the width from the settings and the
    // height derived from it together.
    GetBackBufferOverride(&width, &height);
    gGraphic.msaa = DevSettings::GetInt("MSAA_ON", 0) != 0 ? 1 : 0;

    Hw::SetResetCallbacks(OnPreReset, OnPostReset);
    Hw::SetDisplayApplyHook(TakeDisplaySettings);
    Hw::SetShaderHeap(Hw::GetGameHeap(Hw::kHeapGlobal));
    // Uses the local width and height, after the override, and must come before the target groups
    // below, which take their size from the state.
    SetAllSizes(width, height);

    if (!LoadShaderPack())
        return Fail(kMessageUnknown);
    // Published ahead of all the shader creation steps that follow.
    ShaderPack::Set(&gGraphic.pack);

    Hw::InstallGraphicHooks();
    Hw::SelectAdapter(static_cast<UINT>(Hw::GetDisplayDeviceState().adapter));
    if (Hw::GraphicStartup(Hw::GetGameHeap(Hw::kHeapRoot), 0) == 0)
        return Fail(kMessageGraphic);
    // Creating the device picks the highest multisample level offered; with
    // MSAA_ON 0 no surface may be multisampled. Setting the level before the
    // device exists would be overwritten and only request a needless reset.
    if (gGraphic.msaa == 0)
        Hw::KeepMultisampleOff();
    if (!TextureBankTable::Startup(Hw::GetGameHeap(Hw::kHeapGlobal)) || !GpuQueryPool::DeviceReset() ||
        !Hw::CreateDepthSurfaces())
        return Fail(kMessageGraphic);
    DeferredTextureRelease::Startup();

    if (!ScreenShaders::CreateSimpleShaders())
        return 0;
    if (!cModelShaderLib::Init() || !cVertexDeclSet::Create() || !LookOverride::Reset())
        return Fail(kMessageGlobals);
    // Stops at the first program that fails. Programs already made stay until Shutdown releases
    // them.
    for (int i = 0; i < PassPrograms::kCount; ++i) {
        if (!PassPrograms::Create(i))
            return Fail(kMessageBaseShaders);
    }
    if (!RunStep(gGraphic.subsystems.createEffectShadersFirst))
        return Fail(kMessageEffect1);
    if (!RunStep(gGraphic.subsystems.createEffectShadersSecond) || !ScreenShaders::CreateAll())
        return Fail(kMessageEffect2);
    if (!RunStep(gGraphic.subsystems.createLayoutShaders))
        return Fail(kMessageLayout);

    // Ascending order is required, as group 6 builds on the layers of group 5. The message table
    // starts at 0, so a failure in group 3 prints entry 2.
    for (int group = 1; group <= 8; ++group) {
        if (!CreateTargetGroup(group))
            return Fail(kTargetGroupMessages[group - 1]);
    }

    gGraphic.clearColour = kDefaultClearColour;
    SetClearColour(kStartupClearColour);
    SetMipBias(0.0f);
    RunStep(gGraphic.subsystems.initModelLayer);

    // Group 9: its second target has a message of its own.
    if (gGraphic.failingGroup == 9 || !CreatePlain(gTargets.sceneInfoTarget, width, height))
        return Fail(kTargetGroupMessages[8]);
    if (!CreatePlain(gTargets.ssaoTarget, width, height))
        return Fail(kMessageUnknown);

    // The frame clock starts again with the device.
    Hw::AppFramePacer().ResetTarget();
    const cGpuBackend* backend = Hw::GetDevice()->Backend();
    HwDebugPrint("[Graphic] device %dx%d on the %s backend\n", Hw::GetDisplayWidth(), Hw::GetDisplayHeight(),
                 backend != nullptr ? backend->Name() : "null");
    return 1;
}

// Releases targets and shaders while the device still exists, and the device itself near the end.
// The callbacks go last, after which a reset no longer reaches this code.
void Shutdown()
{
    ReleaseAllTargets();
    PassPrograms::ReleaseAll();
    cModelShaderLib::ReleaseAll();
    cVertexDeclSet::Release();
    // The shader library and the shared table still hold views of targets released above; emptying
    // them keeps later code from binding those textures.
    cModelShaderLib::renderTarget.Clear();
    cModelShaderLib::shadowMap.Clear();
    cModelShaderLib::FilterTargetBank.Clear();
    SharedTextureTable::SetIndexed(kScreenCopyTextureId, cTextureBank{}, 0);
    RunStep(gGraphic.subsystems.releaseEffectShaders);
    ScreenShaders::ReleaseAll();
    RunStep(gGraphic.subsystems.releaseLayoutShaders);
    ScreenShaders::ReleaseSimpleShaders();
    // The pack's bytes are freed only after the shader families have been released.
    ReleaseShaderPack();
    Hw::ReleaseDepthSurfaces();
    DeferredTextureRelease::ReleaseAll();
    TextureBankTable::ReleaseAll();
    GpuQueryPool::DeviceLost();
    Hw::GraphicShutdown();
    Hw::SetResetCallbacks(nullptr, nullptr);
    Hw::SetDisplayApplyHook(nullptr);
    Hw::SetDisplayResetHook(nullptr);
}

// The failing group is tested first, so a forced failure creates nothing and looks to the caller
// like a real one. Numbers outside 1..9 also give 0.
int CreateTargetGroup(int group)
{
    if (group == gGraphic.failingGroup)
        return 0;
    return CreateGroup(group);
}

void SetFailingTargetGroup(int group)
{
    gGraphic.failingGroup = group;
}

// Releases targets whose size follows the display. The filter chain, tone, layer, cube and shadow
// targets have sizes of their own and are kept. The scene record's target goes through its hook,
// since it is owned elsewhere.
void PreResetRelease()
{
    cFrameTargets& t = gTargets;
    for (cTargetTexture* target :
         {&t.sceneInfoTarget, &t.ssaoTarget, &t.sceneTarget, &t.sceneResolveTarget,
          static_cast<cTargetTexture*>(&t.sceneDepthTarget), static_cast<cTargetTexture*>(&t.auxDepthTarget),
          static_cast<cTargetTexture*>(&t.sourceDepthTarget), &t.screenCopyA, &t.prevScreen, &t.screenCopy,
          static_cast<cTargetTexture*>(&t.sourceTarget)})
        target->ReleaseAll();
    for (cTargetSourceTexture& target : t.mirrorTargets)
        target.ReleaseAll();
    if (gGraphic.hooks.releaseFrameTarget != nullptr)
        gGraphic.hooks.releaseFrameTarget();
}

// Inputs: the display size after the reset and the multisample state.
// Output: every frame-size target at that size; 0 at the first failure.
int OnDeviceReset()
{
    cFrameTargets& t = gTargets;
    const std::int32_t w = Hw::GetDisplayWidth(), h = Hw::GetDisplayHeight();
    // Read from the device state and not from MSAA_ON, because a settings change may have switched
    // multisampling since start-up.
    const int msaa = Hw::IsMultisampleOn() ? 1 : 0;
    gGraphic.msaa = msaa;
    Hw::SetRenderSize(w, h);
    Hw::SetLogicalSize(w, h);
    gGraphic.frameWidth = w;
    gGraphic.frameHeight = h;

    if (!RecreatePlain(t.sceneInfoTarget, w, h) || !RecreatePlain(t.ssaoTarget, w, h) ||
        !RecreatePlain(t.sceneTarget, w, h, msaa))
        return 0;
    // The resolve target is dropped in either case, since multisampling may just have been turned
    // off. It is then made with Create and not Recreate, as it may never have existed before.
    t.sceneResolveTarget.ReleaseAll();
    t.sceneTexture = &t.sceneTarget;
    if (msaa != 0) {
        if (!CreatePlain(t.sceneResolveTarget, w, h))
            return 0;
        t.sceneTexture = &t.sceneResolveTarget;
    }
    if (!RecreateFloat(t.sceneDepthTarget, w, h, msaa) || !RecreateFloat(t.auxDepthTarget, w, h, 0) ||
        !RecreateFloat(t.sourceDepthTarget, w, h, msaa))
        return 0;
    // Registered as soon as the depth targets exist, so a failure further down does not leave the
    // shader library with the view from before the reset.
    RegisterSceneDepth();
    if (!RecreatePlain(t.screenCopyA, w, h) || !RecreatePlain(t.prevScreen, w, h))
        return 0;
    ResetPreviousScreen();
    if (!RecreatePlain(t.screenCopy, w, h))
        return 0;
    RegisterScreenCopy();
    // The mirrors are created within sourceTarget, so they are released before it and made again
    // after it.
    for (cTargetSourceTexture& mirror : t.mirrorTargets)
        mirror.ReleaseAll();
    t.sourceTarget.ReleaseAll();
    if (!t.sourceTarget.CreateWithSurface(w, h, 0, 0, 0, 0, 0) || !CreateMirrors(w, h))
        return 0;
    // A null hook means there is no such target and counts as success; only a hook that answers 0
    // ends the reset here.
    if (gGraphic.hooks.recreateFrameTarget != nullptr && !gGraphic.hooks.recreateFrameTarget(w, h))
        return 0;
    Hw::RecreateDepthSurfaces();
    OTGManager::ResetAfterimageTargets();
    return 1;
}

// Alpha writing is switched on so that the clear also reaches the alpha channel, then put back to
// what the caller had.
void ClearTarget()
{
    const int alpha = Hw::GetAlphaWrite();
    Hw::SetAlphaWrite(1);
    Hw::Clear(gGraphic.clearColour, 1.0f, 0, kClearAll);
    Hw::SetAlphaWrite(alpha);
}

// The colour is passed only to fill the argument; with these flags the colour target stays
// untouched, so alpha writing needs no change.
void ClearDepthOnly()
{
    Hw::Clear(gGraphic.clearColour, 1.0f, 0, kClearDepthStencil);
}

// Each channel is isolated before the shift so that no bit slips into its neighbour; alpha is
// kept. 0xFF606060 is stored as 0xFF303030, and odd values round down.
void SetClearColour(D3DCOLOR argb)
{
    const D3DCOLOR r = ((argb >> 16) & 0xFF) >> 1;
    const D3DCOLOR g = ((argb >> 8) & 0xFF) >> 1;
    const D3DCOLOR b = (argb & 0xFF) >> 1;
    gGraphic.clearColour = (argb & 0xFF000000u) | r << 16 | g << 8 | b;
}

// Stores the default directly, without halving: GetClearColour then gives 0xFF606060. Passing that
// result to SetClearColour would halve it, so a get and set pair does not restore a colour.
void ResetClearColour()
{
    gGraphic.clearColour = kDefaultClearColour;
}

D3DCOLOR GetClearColour()
{
    return gGraphic.clearColour;
}

void SetRenderTargetAndSize(cTargetTexture* target)
{
    Hw::SetRenderTarget(target);
    UploadRenderTargetSize();
}

void SetBackBufferAndSize(int)
{
    Hw::SetBackBufferTarget();
    UploadRenderTargetSize();
}

// Several requests within a frame collapse into the last one, and asking for the current size
// again cancels a pending change.
void RequestShadowSize(std::int32_t size)
{
    gGraphic.shadowRequest = size;
}

std::int32_t GetShadowSize()
{
    return gGraphic.shadowSize;
}

std::int32_t GetRequestedShadowSize()
{
    return gGraphic.shadowRequest;
}

// Going from 1024 to 2048 first resizes the shadow record's colour target through the hook, then
// the depth target, so both have the same size when the next frame draws.
void ApplyShadowSize()
{
    const std::int32_t size = gGraphic.shadowRequest;
    if (size == gGraphic.shadowSize)
        return;
    if (gGraphic.hooks.recreateShadowTarget != nullptr)
        gGraphic.hooks.recreateShadowTarget(size);
    if (!RecreateFloat(gTargets.shadowDepthTarget, size, size, 0))
        HwDebugPrint("[Graphic] shadow depth target of %d x %d not made\n", size, size);
    RegisterShadowDepth();
    // Recorded even when the target could not be made, so the same request is not tried again at
    // the end of each frame.
    gGraphic.shadowSize = size;
}

// An unchanged level returns early and leaves the shader alone. A level outside 0..3 is stored and
// returned by GetSsaoLevel, but sets no parameters; the range check also guards the table index.
void SetSsaoLevel(int level)
{
    if (level == gGraphic.ssaoLevel)
        return;
    gGraphic.ssaoLevel = level;
    if (level >= 1 && level <= 3) {
        ScreenShaders::Ssao().SetParam0(kSsaoParams[level - 1].p0);
        ScreenShaders::Ssao().SetParam1(kSsaoParams[level - 1].p1);
    }
}

int GetSsaoLevel()
{
    return gGraphic.ssaoLevel;
}

void SetFilterOptionWord(int value)
{
    gGraphic.filterOption = value;
}

int GetFilterOptionWord()
{
    return gGraphic.filterOption;
}

// Follows the device after a reset as well, since OnDeviceReset updates the flag.
int IsMultisampled()
{
    return gGraphic.msaa;
}

// Replaces the whole set: a member left null removes the hook that was there before.
void SetSceneTargetHooks(const cSceneTargetHooks& hooks)
{
    gGraphic.hooks = hooks;
}

// The creation hooks are called from Startup alone, so they have to be set before it; set later,
// only the release hooks still have an effect.
void SetSubsystemHooks(const cSubsystemHooks& hooks)
{
    gGraphic.subsystems = hooks;
}

std::int32_t GetRenderTargetWidth()
{
    return Hw::GetRenderWidth();
}

std::int32_t GetRenderTargetHeight()
{
    return Hw::GetRenderHeight();
}

std::int32_t GetFrameWidth()
{
    return gGraphic.frameWidth;
}

std::int32_t GetFrameHeight()
{
    return gGraphic.frameHeight;
}

// The height is passed as the bottom edge and 0 as the top, which puts the origin in the upper
// left corner with y growing downwards, as screen coordinates do.
D3DXMATRIX* MatrixOrtho1280x720(D3DXMATRIX* out, float zn, float zf)
{
    return MatrixOrthoOffCenter(out, 0.0f, kScreenWidth, kScreenHeight, 0.0f, zn, zf);
}

D3DXMATRIX* MatrixPerspectiveLogical(D3DXMATRIX* out, float fovy, float zn, float zf)
{
    // Both sides are converted before dividing: 1280 / 720 gives about 1.78, where integer
    // division would give 1. The logical height must not be 0.
    const float aspect = static_cast<float>(Hw::GetLogicalWidth()) / static_cast<float>(Hw::GetLogicalHeight());
    return MatrixPerspectiveFov(out, fovy, aspect, zn, zf);
}

} // namespace Graphic

cFrameTargets& FrameTargets()
{
    return Graphic::gTargets;
}

cFramePassWords& FramePassWords()
{
    return Graphic::gPassWords;
}

// Inputs: the display settings' mip bias, the now-loading flag, the clear
// colour. Output: the back buffer bound and, unless loading, cleared.
int BeginFrameTargets()
{
    // When the frame cannot begin, nothing has been bound or cleared yet.
    if (Hw::BeginFrame() == 0)
        return 0;
    cDisplaySettings settings;
    GetDisplaySettings(settings);
    const int option = settings.words[kDisplayMipBias];
    // Option 0 gives +1.0, which favours smaller, softer mip levels, and option 2 gives -1.0,
    // which favours sharper ones. A value such as 7 falls back to 0.0, so the table is never read
    // out of range.
    Graphic::SetMipBias(option >= 0 && option < 3 ? Graphic::kMipBias[option] : 0.0f);
    Hw::SetBackBufferTarget();
    // While the flag is set the clear is skipped and the back buffer keeps its contents.
    if (!GameFlags::Test(2, GameFlags::kSuspended)) {
        // Every drawn pass ends with a full-frame quad in the default
        // viewport (the scene, the captured screen or the last frame): when
        // that viewport is the whole back buffer and the quad fills it, the
        // colour part of the clear is lost.
        const cTargetTexture& scene = Graphic::gTargets.sceneTarget;
        const int w = Hw::GetDisplayWidth(), h = Hw::GetDisplayHeight();
        // All conditions must hold before the colour clear is left out. With a 1920 x 1080 back
        // buffer and a 1280 x 720 scene target the size test fails, so colour is cleared too.
        const bool covered = OTGManager::PassSkips() && scene.IsBound() && Hw::GetViewportWidth() >= w &&
                             Hw::GetViewportHeight() >= h && static_cast<int>(scene.GetWidth()) >= w &&
                             static_cast<int>(scene.GetHeight()) >= h;
        // A Direct3D clear is limited to the viewport, so the full one is set first; otherwise
        // borders outside the default viewport would keep old pixels.
        Hw::SetFullBackBufferViewport();
        Hw::Clear(Graphic::GetClearColour(), 1.0f, 0, covered ? Graphic::kClearDepthStencil : Graphic::kClearAll);
    }
    Hw::SetDefaultViewport();
    // Comes after the clear, which may still write alpha. ClearTarget turns alpha writing on for
    // itself when it needs it.
    Hw::SetAlphaWrite(0);
    return 1;
}

// The order keeps the shadow target in place until the frame has ended, so no pass loses it
// halfway through drawing.
void EndFrameTargets()
{
    Hw::EndFrame();
    Graphic::ApplyShadowSize();
}

// The substitute pass redraws the last presented frame from screenCopyA.
void DrawLastPresentedFrame()
{
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Sized by the current render target, not by the copy, so the copy is stretched to fill it.
    // With blending off the old contents are replaced.
    const cQuadRect whole{0.0f, 0.0f, static_cast<float>(Graphic::GetRenderTargetWidth()),
                          static_cast<float>(Graphic::GetRenderTargetHeight())};
    DrawTextureQuad(&FrameTargets().screenCopyA.View(), kWhite, whole, kQuadBlendOff, 1, 1);
}

void CopyFrameForSubstitute()
{
    cTargetTexture& copy = FrameTargets().screenCopyA;
    // Without a bound copy target, as after Shutdown, there is nowhere to copy to and the current
    // binding is left alone.
    if (!copy.IsBound())
        return;
    // The copy reads from whatever target is current, so the back buffer has to be bound first. It
    // stays bound afterwards.
    Hw::SetBackBufferTarget();
    Hw::CopyCurrentToTarget(&copy, 0, 0, static_cast<std::int32_t>(copy.GetWidth()),
                            static_cast<std::int32_t>(copy.GetHeight()));
}
