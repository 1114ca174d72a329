/*
 * Exercises graphics start-up, shutdown, device reset and the frame begin and end on the reference
 * backend, and checks the global state they leave behind. Settings, hooks and forced failures are
 * put in place before Graphic::Startup, which reads them; the tests then inspect FrameTargets(),
 * the shader libraries and the device. Much of this state is process-wide, so the fixture's
 * TearDown shuts graphics down and clears hooks and settings, while tests without the fixture
 * restore what they change. Tests that draw a frame pair BeginFrameTargets with EndFrameTargets,
 * since deferred work such as a shadow map resize happens at the end.
 */
#include "GraphicStartupFixture.h"

#include "esp/shader/EspShaders.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "render/ScreenShaders.h"
#include "render/shader/ShaderPack.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cModelShaderVariant.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cVertexDecl.h"
#include "ui/layout/IdShaders.h"

#include <string>
#include <vector>

namespace {

using graphic_test::cGraphicStartupTest;

constexpr int kArgb = 21; // D3DFMT_A8R8G8B8
constexpr int kR32F = 114; // D3DFMT_R32F

struct cExpectedTarget {
    const char* name;
    const cTargetTexture* target;
    UINT width, height;
    int format;
};

// The rows point at the live targets in FrameTargets(), so the list describes whatever is bound
// when it is checked. Sizes given through w and h follow the frame; the literal ones must stay the
// same at any frame size. The mirror sizes use integer division: at 1366 x 765 the quarter-size
// target is 341 x 191.
std::vector<cExpectedTarget> ExpectedTargets(UINT w, UINT h)
{
    cFrameTargets& t = FrameTargets();
    std::vector<cExpectedTarget> list = {
        {"sceneTarget", &t.sceneTarget, w, h, kArgb},
        {"filterTarget", &t.filterTarget, 320, 176, kArgb},
        {"filterChain0", &t.filterChain[0], 320, 176, kArgb},
        {"filterChain1", &t.filterChain[1], 160, 80, kArgb},
        {"filterChain2", &t.filterChain[2], 80, 48, kArgb},
        {"filterChain3", &t.filterChain[3], 48, 32, kArgb},
        {"filterChain4", &t.filterChain[4], 32, 16, kArgb},
        {"sceneDepthTarget", &t.sceneDepthTarget, w, h, kR32F},
        {"auxDepthTarget", &t.auxDepthTarget, w, h, kR32F},
        {"shadowDepthTarget", &t.shadowDepthTarget, 1024, 1024, kR32F},
        {"sourceDepthTarget", &t.sourceDepthTarget, w, h, kR32F},
        {"screenCopyA", &t.screenCopyA, w, h, kArgb},
        {"prevScreen", &t.prevScreen, w, h, kArgb},
        {"screenCopy", &t.screenCopy, w, h, kArgb},
        {"toneTarget", &t.toneTarget, 8, 8, kArgb},
        {"sourceTarget", &t.sourceTarget, w, h, kArgb},
        {"mirrorTargets0", &t.mirrorTargets[0], w, h, kArgb},
        {"mirrorTargets1", &t.mirrorTargets[1], w / 2, h / 2, kArgb},
        {"mirrorTargets2", &t.mirrorTargets[2], w / 4, h / 4, kArgb},
        {"spareTarget", &t.spareTarget, 256, 256, kArgb},
        {"sceneInfoTarget", &t.sceneInfoTarget, w, h, kArgb},
        {"ssaoTarget", &t.ssaoTarget, w, h, kArgb},
    };
    // Each layer has a colour and a float target of the same square size, so a change to LayerSize
    // moves both expectations together.
    for (int i = 0; i < cFrameTargets::kLayerTargets; ++i) {
        const UINT s = static_cast<UINT>(cFrameTargets::LayerSize(i));
        list.push_back({"layerTargets", &t.layerTargets[i], s, s, kArgb});
        list.push_back({"layerFloatTargets", &t.layerFloatTargets[i], s, s, kR32F});
    }
    for (const cCubeTargetTexture& cube : t.cubeTargets)
        list.push_back({"cubeTargets", &cube, 32, 32, kArgb});
    return list;
}

void ExpectTargets(UINT w, UINT h)
{
    for (const cExpectedTarget& e : ExpectedTargets(w, h)) {
        SCOPED_TRACE(e.name);
        // An unbound target ends the helper here, before its view record is read for the format. A
        // fatal assertion returns from this function alone: the remaining targets go unchecked,
        // but the calling test runs on.
        ASSERT_TRUE(e.target->IsBound());
        EXPECT_EQ(e.target->GetWidth(), e.width);
        EXPECT_EQ(e.target->GetHeight(), e.height);
        EXPECT_EQ(e.target->View().GetRecord(0)->format, e.format);
    }
}

// The shader families of the effect and layout subsystems, as the
// application installs them.
void InstallSubsystemShaders()
{
    // initModelLayer stays unset, which start-up must accept. The hooks have to be installed
    // before Graphic::Startup, because that is where the create functions are called.
    Graphic::cSubsystemHooks hooks;
    hooks.createEffectShadersFirst = EspShaders::CreateFirst;
    hooks.createEffectShadersSecond = EspShaders::CreateSecond;
    hooks.createLayoutShaders = IdShaders::CreateAll;
    hooks.releaseEffectShaders = EspShaders::ReleaseAll;
    hooks.releaseLayoutShaders = IdShaders::ReleaseAll;
    Graphic::SetSubsystemHooks(hooks);
}

TEST_F(cGraphicStartupTest, StartupOnTheGeneratedPackCreatesEveryTargetAndShaderFamily)
{
    InstallSubsystemShaders();
    ASSERT_EQ(Graphic::Startup(), 1);
    EXPECT_EQ(Graphic::GetFrameWidth(), 1280);
    EXPECT_EQ(Graphic::GetFrameHeight(), 720);
    EXPECT_EQ(Hw::GetLogicalWidth(), 1280);
    ExpectTargets(1280, 720);

    cFrameTargets& t = FrameTargets();
    // MSAA_ON 0 leaves multisampling off although the device offers it.
    EXPECT_FALSE(Hw::IsMultisampleOn());
    // Without multisampling the scene is read from the scene target itself.
    EXPECT_FALSE(t.sceneResolveTarget.IsBound());
    EXPECT_EQ(t.sceneTexture, &t.sceneTarget);
    EXPECT_FALSE(t.sceneTarget.HasOwnSurface());
    EXPECT_FALSE(t.prevScreenAlt.IsBound());
    EXPECT_EQ(t.previousScreen, &t.prevScreen);
    for (int i = 0; i < cFrameTargets::kLayerTargets; ++i)
        EXPECT_TRUE(t.layerTargets[i].HasOwnSurface()) << i;
    for (const Hw::cLockableTexture& readback : t.toneReadback)
        EXPECT_TRUE(readback.IsBound());

    // The model shader library sees the depth textures and the screen copy.
    EXPECT_EQ(cModelShaderLib::renderTarget.records, t.sceneDepthTarget.View().records);
    EXPECT_EQ(cModelShaderLib::shadowMap.records, t.shadowDepthTarget.View().records);
    EXPECT_EQ(SharedTextureTable::Indexed(Graphic::kScreenCopyTextureId)->records, t.screenCopy.View().records);
    EXPECT_NE(ShaderPack::Get(), nullptr);

    // Every variant of a shader id and every pass program loaded from the program's pack.
    for (int id = 48; id < kModelShaderIds; ++id)
        EXPECT_TRUE(ModelShaderTable[id]->Program(0).IsLoaded()) << id;
    for (int i = 0; i < PassPrograms::kCount; ++i)
        EXPECT_NE(PassPrograms::ByIndex(i).GetVertexShader(), nullptr) << PassPrograms::kNames[i];
    // The vertex declarations stand between the library and the look overrides.
    ASSERT_NE(cVertexDeclSet::Get(23, 1), nullptr);
    EXPECT_NE(cVertexDeclSet::Get(23, 1)->Get(), nullptr);
    // The effect shaders are created by two separate hooks, so the full count is reached only if
    // both have run.
    EXPECT_EQ(EspShaders::GetCreatedCount(), EspShaders::kFirstRun + EspShaders::kSecondRun);
    EXPECT_EQ(IdShaders::GetCreatedCount(), IdShaders::kCount);
    EXPECT_TRUE(ScreenShaders::Created());

    // 0xFF606060 first, then 0xFF010101 halved.
    EXPECT_EQ(Graphic::GetClearColour(), 0xFF000000u);
    EXPECT_EQ(Graphic::GetSsaoLevel(), 0);
    EXPECT_EQ(Graphic::GetFilterOptionWord(), 1);

    // TearDown shuts down as well, but the explicit call here lets the released state be checked.
    // The reference t stays usable because the FrameTargets() object outlives the textures it
    // holds.
    Graphic::Shutdown();
    EXPECT_FALSE(t.sceneTarget.IsBound());
    EXPECT_FALSE(ScreenShaders::Created());
    EXPECT_EQ(EspShaders::GetCreatedCount(), 0);
    EXPECT_EQ(IdShaders::GetCreatedCount(), 0);
    EXPECT_EQ(Hw::GetDevice(), nullptr);
    EXPECT_EQ(cVertexDeclSet::Get(0, 0), nullptr);
    // A second start-up in the same process starts as cleanly.
    ASSERT_EQ(Graphic::Startup(), 1);
    ExpectTargets(1280, 720);
}

TEST_F(cGraphicStartupTest, WindowSizeFixesTheFrameAtSixteenByNine)
{
    // The height is 9 times the whole sixteenths of the width: 1366 / 16 is 85 in integers, and 85
    // * 9 = 765. Multiplying first would give 768. 1280 divides evenly: 80 * 9 = 720.
    static_assert(Graphic::FrameHeightOf(1366) == 765);
    static_assert(Graphic::FrameHeightOf(1280) == 720);
    // SetUp has cleared the developer settings, so this line is the sole setting in force, and it
    // must be parsed before Startup chooses the frame size.
    Settings("[WINDOW_SIZE] 1366\n");
    ASSERT_EQ(Graphic::Startup(), 1);
    EXPECT_EQ(Graphic::GetFrameWidth(), 1366);
    EXPECT_EQ(Graphic::GetFrameHeight(), 765);
    EXPECT_EQ(Graphic::GetRenderTargetWidth(), 1366);
    EXPECT_EQ(Graphic::GetRenderTargetHeight(), 765);
    EXPECT_EQ(Hw::GetDisplayHeight(), 765);
    ExpectTargets(1366, 765);
}

TEST_F(cGraphicStartupTest, AFailingTargetGroupStopsStartUpWithItsMessage)
{
    const char* const messages[Graphic::kTargetGroups] = {
        "ターゲットテクスチャ1の初期化に失敗しました", "ターゲットテクスチャ2の初期化に失敗しました",
        "ターゲットテクスチャ3の初期化に失敗しました", "ターゲットテクスチャ4の初期化に失敗しました",
        "ターゲットテクスチャ5の初期化に失敗しました", "ターゲットテクスチャ6の初期化に失敗しました",
        "ターゲットテクスチャ7の初期化に失敗しました", "ターゲットテクスチャ8の初期化に失敗しました",
        "ターゲットテクスチャ9の初期化に失敗しました",
    };
    for (int group = 1; group <= Graphic::kTargetGroups; ++group) {
        SCOPED_TRACE(group);
        Graphic::SetFailingTargetGroup(group);
        // A new capture for each group keeps an earlier group's message from satisfying this one's
        // check.
        Hw::cDebugCapture capture;
        EXPECT_EQ(Graphic::Startup(), 0);
        EXPECT_TRUE(capture.Contains(messages[group - 1]));
        // The absence of the other eight messages shows that start-up stopped at the failing group
        // instead of carrying on to later ones.
        for (int other = 1; other <= Graphic::kTargetGroups; ++other) {
            if (other != group) {
                EXPECT_FALSE(capture.Contains(messages[other - 1])) << other;
            }
        }
        // Groups before the failing one exist, the ones after it do not.
        EXPECT_EQ(FrameTargets().sceneTarget.IsBound(), group > 1);
        // This target is unbound even when group 9 fails, so it is not made by groups 1 to 8.
        // spareTarget, in contrast, is bound just in the group 9 case, which places it in group 8.
        EXPECT_EQ(FrameTargets().sceneInfoTarget.IsBound(), false);
        EXPECT_EQ(FrameTargets().spareTarget.IsBound(), group > 8);
        // Shutdown has to undo a partial start-up, so that the next group begins with nothing
        // bound. TearDown then calls it once more with nothing started.
        Graphic::Shutdown();
    }
}

// The subsystem steps record their calls; the one named in gFailing fails.
std::vector<std::string> gSteps;
// An empty name matches no step, so all of them succeed.
std::string gFailing;

int Step(const char* name)
{
    // The step is recorded before its result is decided, so a failing step still appears in the
    // list. With gFailing "effect2" the list is effect1, effect2, and the second call returns 0.
    gSteps.push_back(name);
    return gFailing != name ? 1 : 0;
}

void RecordingSubsystemHooks()
{
    Graphic::cSubsystemHooks hooks;
    hooks.createEffectShadersFirst = [] { return Step("effect1"); };
    hooks.createEffectShadersSecond = [] { return Step("effect2"); };
    hooks.createLayoutShaders = [] { return Step("layout"); };
    // This lambda and the two release ones drop the result of Step, so they can't report a failure
    // to Graphic. That is why the case table has no failing entry for them.
    hooks.initModelLayer = [] { Step("modelLayer"); };
    hooks.releaseEffectShaders = [] { Step("releaseEffect"); };
    hooks.releaseLayoutShaders = [] { Step("releaseLayout"); };
    Graphic::SetSubsystemHooks(hooks);
}

TEST_F(cGraphicStartupTest, TheSubsystemStepsRunInOrderAndAFailingOneStopsStartUpWithItsMessage)
{
    struct cCase {
        const char* failing;
        const char* message; // null: start-up succeeds
        std::vector<std::string> steps;
    };
    // Each list ends with the step that fails, which proves that the later ones were not called.
    // modelLayer therefore appears only when the three shader steps have succeeded.
    const cCase cases[] = {
        {"", nullptr, {"effect1", "effect2", "layout", "modelLayer"}},
        {"effect1", "効果シェーダー1の初期化に失敗しました", {"effect1"}},
        {"effect2", "効果シェーダー2の初期化に失敗しました", {"effect1", "effect2"}},
        {"layout", "IDシェーダーの初期化に失敗しました", {"effect1", "effect2", "layout"}},
    };
    RecordingSubsystemHooks();
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.failing);
        // Cleared before start-up and again before shutdown, so the two phases are compared
        // separately and nothing carries over from the previous case.
        gSteps.clear();
        gFailing = c.failing;
        Hw::cDebugCapture capture;
        EXPECT_EQ(Graphic::Startup(), c.message == nullptr ? 1 : 0);
        EXPECT_EQ(gSteps, c.steps);
        if (c.message != nullptr) {
            EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
        }
        // The failed step's family is released with the rest.
        gSteps.clear();
        Graphic::Shutdown();
        // Both release hooks run whichever step failed. When effect1 fails, the layout shaders
        // were not created, yet releaseLayout is still called, so a release hook must cope with a
        // family that does not exist.
        EXPECT_EQ(gSteps, (std::vector<std::string>{"releaseEffect", "releaseLayout"}));
    }
    // The name is a global and outlives the test; left at "layout", it would make that step fail
    // for a later user of the recording hooks.
    gFailing.clear();
}

TEST_F(cGraphicStartupTest, WithoutSubsystemHooksStartUpCreatesItsOwnFamiliesOnly)
{
    // No hooks are installed, and the fixture empties them after each test, so start-up must treat
    // every unset hook as a step to pass over, not as a failure.
    ASSERT_EQ(Graphic::Startup(), 1);
    EXPECT_TRUE(ScreenShaders::Created());
    EXPECT_EQ(EspShaders::GetCreatedCount(), 0);
    EXPECT_EQ(IdShaders::GetCreatedCount(), 0);
}

TEST(GraphicClearColour, HalvesRedGreenAndBlueAndKeepsAlpha)
{
    struct cCase {
        D3DCOLOR in, out;
    };
    // Each colour channel is halved on its own and rounded down: 0xFF becomes 0x7F, 0x80 becomes
    // 0x40, and 0x01 becomes 0. No bit may spill into the neighbouring channel, which the 0xFF
    // channels would reveal.
    for (const cCase c : {cCase{0xFFFF8040, 0xFF7F4020}, cCase{0xFF010101, 0xFF000000}, cCase{0x80FFFFFF, 0x807F7F7F},
                          cCase{0x00000000, 0x00000000}}) {
        Graphic::SetClearColour(c.in);
        EXPECT_EQ(Graphic::GetClearColour(), c.out) << std::hex << c.in;
    }
    // The clear colour is global and this test has no fixture to restore it. The default comes
    // back as it is, without being halved.
    Graphic::ResetClearColour();
    EXPECT_EQ(Graphic::GetClearColour(), Graphic::kDefaultClearColour);
}

TEST_F(cGraphicStartupTest, AShadowSizeRequestTakesEffectAtTheEndOfTheFrame)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    // The reference stays valid across the resize, since the texture is remade inside the same
    // target object.
    cFloatTargetTexture& shadow = FrameTargets().shadowDepthTarget;
    EXPECT_EQ(Graphic::GetShadowSize(), 1024);
    // The request is only noted. Until EndFrameTargets, the size and the texture stay at 1024, so
    // passes within the frame see one consistent shadow map.
    Graphic::RequestShadowSize(2048);
    ASSERT_EQ(BeginFrameTargets(), 1);
    EXPECT_EQ(shadow.GetWidth(), 1024u);
    EXPECT_EQ(Graphic::GetShadowSize(), 1024);
    EndFrameTargets();
    EXPECT_EQ(Graphic::GetShadowSize(), 2048);
    EXPECT_EQ(shadow.GetWidth(), 2048u);
    EXPECT_EQ(shadow.GetHeight(), 2048u);
    EXPECT_EQ(shadow.View().GetRecord(0)->format, kR32F);
    // The resize has to hand the new records to the shader library too, or the shadow map there
    // would still be the old texture.
    EXPECT_EQ(cModelShaderLib::shadowMap.records, shadow.View().records);
    // An unchanged request recreates nothing.
    const auto* records = shadow.View().records;
    ASSERT_EQ(BeginFrameTargets(), 1);
    EndFrameTargets();
    EXPECT_EQ(shadow.View().records, records);
}

TEST_F(cGraphicStartupTest, TheFrameBeginClearsTheBackBufferUnlessLoading)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    // Counts the log lines that start with "clear"; rfind with position 0 is a prefix test, so the
    // word further along a line does not count.
    auto clears = [&] {
        int n = 0;
        for (const std::string& line : backend->Log())
            n += line.rfind("clear", 0) == 0 ? 1 : 0;
        return n;
    };
    // Drops what start-up logged, so that the count covers this one frame.
    backend->ClearLog();
    ASSERT_EQ(BeginFrameTargets(), 1);
    EndFrameTargets();
    EXPECT_EQ(clears(), 1);
    GameFlags::SetBits(2, GameFlags::kSuspended);
    backend->ClearLog();
    ASSERT_EQ(BeginFrameTargets(), 1);
    EndFrameTargets();
    // The flag word is global, so the bit is taken back before the result is checked.
    GameFlags::ClearBits(2, GameFlags::kSuspended);
    EXPECT_EQ(clears(), 0);
}

TEST_F(cGraphicStartupTest, TheResetHookRemakesTheFrameSizeTargetsAtTheNewDisplaySize)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    // Set to a nonzero value first, so that the 0 expected after the reset proves it was written.
    FrameTargets().previousScreenAlternate = 1;
    // The order is release, new display size, then remake: OnDeviceReset takes the frame size from
    // the display, so the size must be set before it. Targets of fixed size, such as filterTarget,
    // stay bound throughout.
    Graphic::PreResetRelease();
    EXPECT_FALSE(FrameTargets().sceneTarget.IsBound());
    EXPECT_FALSE(FrameTargets().mirrorTargets[2].IsBound());
    EXPECT_TRUE(FrameTargets().filterTarget.IsBound());
    Hw::SetDisplaySize(1600, 900);
    ASSERT_EQ(Graphic::OnDeviceReset(), 1);
    EXPECT_EQ(Graphic::GetFrameWidth(), 1600);
    EXPECT_EQ(Graphic::GetRenderTargetHeight(), 900);
    EXPECT_EQ(Hw::GetLogicalWidth(), 1600);
    cFrameTargets& t = FrameTargets();
    for (const cTargetTexture* target : std::initializer_list<const cTargetTexture*>{
             &t.sceneTarget, &t.sceneInfoTarget, &t.ssaoTarget, static_cast<const cTargetTexture*>(&t.sceneDepthTarget),
          static_cast<const cTargetTexture*>(&t.auxDepthTarget),
          static_cast<const cTargetTexture*>(&t.sourceDepthTarget), &t.screenCopyA, &t.prevScreen, &t.screenCopy,
          static_cast<const cTargetTexture*>(&t.sourceTarget)}) {
        EXPECT_EQ(target->GetWidth(), 1600u);
        EXPECT_EQ(target->GetHeight(), 900u);
    }
    EXPECT_EQ(t.sceneDepthTarget.View().GetRecord(0)->format, kR32F);
    EXPECT_TRUE(t.sourceTarget.HasOwnSurface());
    // A quarter of 1600 x 900, which shows that sizes derived from the frame are worked out again.
    EXPECT_EQ(t.mirrorTargets[2].GetWidth(), 400u);
    EXPECT_EQ(t.mirrorTargets[2].GetHeight(), 225u);
    EXPECT_EQ(t.previousScreen, &t.prevScreen);
    EXPECT_EQ(t.previousScreenAlternate, 0);
    // The remade targets have to be published again; otherwise the model library and the shared
    // texture table would keep the records from before the reset.
    EXPECT_EQ(cModelShaderLib::renderTarget.records, t.sceneDepthTarget.View().records);
    EXPECT_EQ(SharedTextureTable::Indexed(Graphic::kScreenCopyTextureId)->records, t.screenCopy.View().records);
    // Targets of fixed size are left alone.
    EXPECT_EQ(t.filterTarget.GetWidth(), 320u);
}

TEST_F(cGraphicStartupTest, AmbientOcclusionLevelsSetTheShaderParameters)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    struct cCase {
        int level;
        float p0, p1;
    };
    for (const cCase c : {cCase{1, 2.5f, 1.0f}, cCase{2, 2.0f, 3.0f}, cCase{3, 1.5f, 5.0f}}) {
        Graphic::SetSsaoLevel(c.level);
        EXPECT_EQ(Graphic::GetSsaoLevel(), c.level);
        // Exact comparison is fine here, because all the parameters are exactly representable as
        // floats.
        EXPECT_EQ(ScreenShaders::Ssao().Params()[0], c.p0) << c.level;
        EXPECT_EQ(ScreenShaders::Ssao().Params()[1], c.p1) << c.level;
    }
    // Other levels are only stored.
    Graphic::SetSsaoLevel(7);
    EXPECT_EQ(Graphic::GetSsaoLevel(), 7);
    // 1.5 is left over from level 3, the last one the loop set, so this check depends on the order
    // of the cases above.
    EXPECT_EQ(ScreenShaders::Ssao().Params()[0], 1.5f);
}

TEST_F(cGraphicStartupTest, RenderTargetChangesUpdateTheScreenSizeConstant)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    // (width, height, 0, 0) at pixel register 194.
    const auto size = [] {
        // One shader register holds four floats. Reading it back from the device checks the
        // uploaded value, not a copy kept on the side.
        std::vector<float> v(4);
        Hw::GetDevice()->GetPixelShaderConstantF(cModelShaderLib::kRenderSizeRegister, v.data(), 1);
        return v;
    };
    Graphic::SetRenderTargetAndSize(&FrameTargets().filterTarget);
    EXPECT_EQ(size()[0], static_cast<float>(Hw::GetRenderWidth()));
    EXPECT_EQ(size()[1], static_cast<float>(Hw::GetRenderHeight()));
    EXPECT_EQ(size()[2], 0.0f);
    // Going back to the back buffer must write the constant again, or shaders would go on using
    // the size of filterTarget.
    Graphic::SetBackBufferAndSize(0);
    EXPECT_EQ(size()[0], 1280.0f);
    EndFrameTargets();
}

TEST(GraphicProjection, TheOrthographicSpaceMapsTheScreenCornersToClipSpace)
{
    D3DXMATRIX m;
    Graphic::MatrixOrtho1280x720(&m, 0.0f, 65535.0f);
    // Each row is a screen point followed by its clip position, with the clip y given in the
    // screen's downward sense. The check negates it: (0, 0) must land on (-1, 1) and (1280, 720)
    // on (1, -1).
    const float corners[2][4] = {{0, 0, -1, -1}, {1280, 720, 1, 1}};
    for (const auto& c : corners) {
        // The point is multiplied as a row vector, so the translation is in _41 and _42. With z at
        // 0, the third row adds nothing.
        const float x = c[0] * m._11 + c[1] * m._21 + m._41;
        const float y = c[0] * m._12 + c[1] * m._22 + m._42;
        EXPECT_FLOAT_EQ(x, c[2]);
        EXPECT_FLOAT_EQ(y, -c[3]);
    }
}

} // namespace
