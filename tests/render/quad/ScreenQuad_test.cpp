/*
 * Drives the screen quad functions on a started graphics library and reads the results back from
 * the backend's log, its recorded draws and the device's shader constants. The drawing tests share
 * one order: start graphics, create the quad streams, begin the frame targets, run the call under
 * test, end the targets. Clearing the log just before a call keeps set-up work out of the counts.
 * The quad streams, the filter requests and the blur matrix source are shared state that lasts
 * beyond a single call, so the tests reset or overwrite them.
 */
#include "../graphic/GraphicStartupFixture.h"
#include "QuadRequests.h"

#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwScreen.h"
#include "render/ScreenQuad.h"
#include "render/SceneFilterDrawItem.h"
#include "render/ScreenShaders.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ScreenQuadTest : public graphic_test::cGraphicStartupTest {
protected:
    void TearDown() override
    {
        // Has to come before the base teardown, and also runs after the test that never creates
        // the streams, so releasing must cope with having nothing to release.
        ReleaseScreenQuadStreams();
        cGraphicStartupTest::TearDown();
    }
    int Stretches() const
    {
        int n = 0;
        // Searching backwards from position 0 can match only at the start of a line, so "stretch"
        // further along a line is not counted.
        for (const std::string& line : backend->Log())
            n += line.rfind("stretch", 0) == 0 ? 1 : 0;
        return n;
    }
    // Reduces the log to the first word of each copy or draw, in the order they happened, so a
    // test can compare the sequence without its arguments. A line with no space is kept whole,
    // because the failed search makes substr take everything.
    std::vector<std::string> CopiesAndDraws() const
    {
        std::vector<std::string> out;
        for (const std::string& line : backend->Log()) {
            if (line.rfind("stretch", 0) == 0 || line.rfind("draw", 0) == 0)
                out.push_back(line.substr(0, line.find(' ')));
        }
        return out;
    }
};

constexpr float kWhite[4] = {1, 1, 1, 1};

TEST_F(ScreenQuadTest, DrawingBeforeTheStreamsExistDoesNothing)
{
    // CreateScreenQuadStreams is left out on purpose. The frame targets do exist, so the texture
    // passed below is real and the missing streams are the only reason for the zeros.
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    backend->ClearLog();
    const cTextureBank* texture = &FrameTargets().screenCopyA.View();
    const cQuadRect r{0, 0, 64, 64};
    const float param[4] = {};
    EXPECT_EQ(SelectTexcoords(1, 1, kTexcoordSetA), nullptr);
    EXPECT_EQ(DrawTextureQuad(texture, kWhite, r, kQuadBlendOff, 1, 1), 0);
    EXPECT_EQ(DrawCopyQuadNoAlpha(texture, kWhite, r, kQuadBlendOff, 1), 0);
    EXPECT_EQ(DrawFilter05Quad(texture, kWhite, r), 0);
    EXPECT_EQ(DrawFilter08Quad(texture, texture, texture, r, 0, kWhite, param, 0), 0);
    EXPECT_EQ(DrawShadowFilterQuad(0, texture, texture, kWhite, r, 0, param, param), 0);
    EXPECT_EQ(DrawSsaoQuad(texture, kWhite, 0, 0, 64, 64), 0);
    EXPECT_EQ(DrawMotionBlur(texture, kWhite, r, 0, 0), 0);
    EXPECT_EQ(DrawMotionBlurVariant(texture, kWhite, r, 0, 0), 0);
    EXPECT_EQ(DrawVideoQuad(texture, texture, texture, 0, 0, 64, 64), 0);
    // Returns nothing to compare, so the empty draw list below is its only check.
    ResetCopyProjection();
    EXPECT_TRUE(backend->Draws().empty());
    EndFrameTargets();
}

TEST_F(ScreenQuadTest, TexcoordSelectionFollowsTheRatioTable)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    // A smaller target bound at creation leaves the offsets at the frame's.
    Hw::SetRenderSize(640, 360);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    // Half a texel of a 1280 by 720 frame, about 0.00039 and 0.00069. Had creation used the 640 by
    // 360 size set above, both offsets would be twice as large and the comparisons would fail.
    const float a = 0.5f / 1280.0f, b = 0.5f / 720.0f;
    struct cCase {
        float rx, ry;
        int set;
        float extentX, extentY;
    };
    // The second ratio matters for some entries only. At 0.25 in set A it separates a height of
    // 0.25 from 176/720, which is 0.244444, while 0.15625 finds its entry even with 0.9. A pair
    // with no entry, such as 0.5 with 0.4, falls back to the full 1 by 1 extent.
    const cCase cases[] = {
        {0.625f, 448.0f / 720.0f, kTexcoordSetA, 0.625f, 0.622222f},
        {0.625f, 0.625f, kTexcoordSetA, 1.0f, 1.0f},
        {0.25f, 0.25f, kTexcoordSetA, 0.25f, 0.25f},
        {0.25f, 176.0f / 720.0f, kTexcoordSetA, 0.25f, 0.244444f},
        {0.15625f, 0.9f, kTexcoordSetA, 0.15625f, 0.15625f},
        {0.15625f, 0.9f, kTexcoordSetB, 0.15625f, 0.155556f},
        {0.3125f, 0.5f, kTexcoordSetB, 0.3125f, 0.311111f},
        {2.0f, 2.0f, kTexcoordSetA, 2.0f, 2.0f},
        {0.5f, 0.4f, kTexcoordSetA, 1.0f, 1.0f},
        {0.125f, 0.125f, kTexcoordSetB, 0.125f, 0.125f},
        {0.25f, 0.25f, 3, 1.0f, 1.0f}, // neither A, B nor C: ratio 1 of set B
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << " " << c.ry << " set " << c.set);
        const cQuadTexcoords* t = SelectTexcoords(c.rx, c.ry, c.set);
        ASSERT_NE(t, nullptr);
        ASSERT_TRUE(t->stream.IsValid());
        EXPECT_FLOAT_EQ(t->uv[0], a);
        EXPECT_FLOAT_EQ(t->uv[1], b);
        // uv holds four corner pairs, so entries 6 and 7 belong to the last corner. Subtracting
        // the first corner cancels the half-texel offset and leaves the extent, and the tolerance
        // allows for table values written to six decimals.
        EXPECT_NEAR(t->uv[6] - t->uv[0], c.extentX, 1e-6f);
        EXPECT_NEAR(t->uv[7] - t->uv[1], c.extentY, 1e-6f);
    }
    // Compares addresses, so the fallback has to be the very same entry and not merely one with
    // equal numbers.
    EXPECT_EQ(SelectTexcoords(0.25f, 0.25f, 3), SelectTexcoords(1, 1, kTexcoordSetB));
    // Set C is exact, set D offset the other way.
    const cQuadTexcoords* exact = SelectTexcoords(0.5f, 0.5f, kTexcoordSetC);
    EXPECT_EQ(exact->uv[0], 0.0f);
    EXPECT_EQ(exact->uv[7], 1.0f);
    EXPECT_FLOAT_EQ(TexcoordsSetD()->uv[0], -a);
    EXPECT_FLOAT_EQ(TexcoordsSetD()->uv[7], 1.0f - b);
}

TEST_F(ScreenQuadTest, ARenderSizeCopyIsOneRectangleCopyAndDrawsNothing)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    Hw::SetRenderTarget(&FrameTargets().sceneTarget);
    backend->ClearLog();
    // Restore is requested here as well, yet no draw may follow; in the scaled copy of the next
    // test the same request adds one.
    EXPECT_EQ(CopyScreenToTarget(&FrameTargets().screenCopy, 1), 1);
    EXPECT_EQ(Stretches(), 1);
    EXPECT_TRUE(backend->Draws().empty());
    EndFrameTargets();
}

TEST_F(ScreenQuadTest, ASmallCopyGoesThroughScreenCopyAWithAScaledDraw)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    cFrameTargets& t = FrameTargets();
    Hw::SetRenderTarget(&t.sceneTarget);
    backend->ClearLog();
    EXPECT_EQ(CopyScreenToTarget(&t.filterTarget, 0), 1);
    // The screen is copied aside, drawn back shrunk into a corner of the bound target, and that
    // corner is copied to the filter target.
    EXPECT_EQ(CopiesAndDraws(), (std::vector<std::string>{"stretch", "draw", "stretch"}));
    ASSERT_EQ(backend->Draws().size(), 1u);
    const cRefDraw draw = backend->Draws()[0];
    EXPECT_EQ(draw.primitive, D3DPT_TRIANGLESTRIP);
    // A strip of four vertices makes two triangles, which is one full quad.
    EXPECT_EQ(draw.primitives, 2u);
    EXPECT_EQ(draw.renderStates[D3DRS_ALPHABLENDENABLE], 0u);
    EXPECT_EQ(draw.renderStates[D3DRS_ZENABLE], 0u);
    EXPECT_EQ(draw.renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));

    // With restore the corner is drawn back at the target's ratio of set B.
    backend->ClearLog();
    EXPECT_EQ(CopyScreenToTarget(&t.filterTarget, 1), 1);
    EXPECT_EQ(CopiesAndDraws(), (std::vector<std::string>{"stretch", "draw", "stretch", "draw"}));
    EndFrameTargets();
}

TEST_F(ScreenQuadTest, QuadsPutBackTheStatesTheyChange)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    // These values are chosen to differ from what a quad draws with: the copy test above sees
    // depth testing and culling off, and the additive blend below uses other factors. A state that
    // was not put back would therefore show.
    Hw::SetAlphaBlendEnable(1);
    Hw::SetBlendFunc(D3DBLEND_ONE, D3DBLEND_ZERO, D3DBLENDOP_ADD);
    Hw::SetZEnable(1);
    Hw::SetCullMode(D3DCULL_CCW);
    Hw::SetAlphaWrite(0);
    const cQuadRect r{0, 0, 64, 64};
    EXPECT_EQ(DrawTextureQuad(&FrameTargets().screenCopyA.View(), kWhite, r, kQuadBlendAdd, 1, 1), 1);
    ASSERT_EQ(backend->Draws().size(), 1u);
    // The recorded draw holds the states as they were while drawing, whereas the getters further
    // down read what is left afterwards. Both are needed to show that the states were changed and
    // then restored.
    const cRefDraw draw = backend->Draws()[0];
    EXPECT_EQ(draw.renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(draw.renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(Hw::GetAlphaBlendEnable(), 1);
    // Zero is not a valid Direct3D blend value, so the comparisons cannot pass on variables that
    // were never filled in.
    int src = 0, dest = 0, op = 0;
    Hw::GetBlendFunc(&src, &dest, &op);
    EXPECT_EQ(src, D3DBLEND_ONE);
    EXPECT_EQ(dest, D3DBLEND_ZERO);
    EXPECT_EQ(Hw::GetZEnable(), 1);
    EXPECT_EQ(Hw::GetCullMode(), D3DCULL_CCW);
    EXPECT_EQ(Hw::GetAlphaWrite(), 0);
    EndFrameTargets();
}

TEST_F(ScreenQuadTest, TheMotionBlurVariantKeepsItsParameterBetweenCalls)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    const cTextureBank* source = &FrameTargets().sourceDepthTarget.View();
    const cQuadRect r{0, 0, 1280, 720};
    struct cCase {
        int kind;
        float x, y, z, w;
    };
    // Unnamed components keep their last values.
    const cCase cases[] = {
        {2, 1.0f, 0.0f, 0.0f, 40.0f}, {15, 1.0f, 0.1f, 11.0f, 40.0f}, {25, 1.0f, 0.1f, 11.0f, 40.0f},
        {30, 1.0f, 0.0f, 0.0f, 0.0f}, {45, 1.0f, 0.1f, 51.0f, 0.0f},  {5, 1.0f, 0.0f, 0.0f, 0.0f},
    };
    // The rows depend on their order, since each draw starts from the parameter the previous one
    // left. The far distance is 40 every time, but it appears in w for kinds 2, 15 and 25 only;
    // for 30, 45 and 5 w is 0.
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.kind);
        quad_test::InstallRequests(c.kind, 40.0f);
        // Empties the recorded draws too, which is why exactly one is expected on each pass.
        backend->ClearLog();
        EXPECT_EQ(DrawMotionBlurVariant(source, kWhite, r, kQuadBlendOff, 0), 1);
        const float* p = MotionBlurVariantParam();
        EXPECT_FLOAT_EQ(p[0], c.x);
        EXPECT_FLOAT_EQ(p[1], c.y);
        EXPECT_FLOAT_EQ(p[2], c.z);
        EXPECT_FLOAT_EQ(p[3], c.w);
        ASSERT_EQ(backend->Draws().size(), 1u);
    }
    quad_test::RemoveRequests();
    EndFrameTargets();
}

// Distinct values, so the matrices can be found among the uploaded registers
// whatever their layout.
cMotionBlurMatrices gBlurMatrices = [] {
    cMotionBlurMatrices m{};
    // Whole numbers of this size are exact in a float, so a plain equality search can find them
    // after the upload. The two matrices use 1000 to 1015 and 2000 to 2015 and cannot be mistaken
    // for each other.
    for (int i = 0; i < 16; ++i) {
        m.invOldWvp[i] = 1000.0f + static_cast<float>(i);
        m.invNewWvp[i] = 2000.0f + static_cast<float>(i);
    }
    return m;
}();

// Whether every value of the matrices lies in the vertex constants.
bool BlurMatricesUploaded()
{
    // Reads 256 registers of four floats starting at register 0, so the search needs no knowledge
    // of where the shader keeps its matrices.
    constexpr UINT kVectors = 256;
    std::vector<float> registers(kVectors * 4);
    Hw::GetDevice()->GetVertexShaderConstantF(0, registers.data(), kVectors);
    for (const float* m : {gBlurMatrices.invOldWvp, gBlurMatrices.invNewWvp}) {
        for (int i = 0; i < 16; ++i) {
            // Position is ignored, so a transposed upload also counts. One missing value is enough
            // for false, which therefore does not mean that none of the values are there.
            if (std::find(registers.begin(), registers.end(), m[i]) == registers.end())
                return false;
        }
    }
    return true;
}

TEST_F(ScreenQuadTest, TheMotionBlurReadsTheInstalledCameraMatricesAndIdentityWithoutThem)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    const cTextureBank* source = &FrameTargets().sceneTarget.View();
    const cQuadRect r{0, 0, 1280, 720};
    struct cCase {
        const cMotionBlurMatrices* (*source)();
        bool uploaded;
    };
    // The order matters: the first row leaves the matrices in the registers, so the two without
    // matrices pass only if the draw overwrites them. The last row also leaves no source installed
    // for later tests.
    const cCase cases[] = {
        {[]() -> const cMotionBlurMatrices* { return &gBlurMatrices; }, true},
        {[]() -> const cMotionBlurMatrices* { return nullptr; }, false},
        {nullptr, false},
    };
    for (const cCase& c : cases) {
        SetMotionBlurMatrixSource(c.source);
        EXPECT_EQ(DrawMotionBlur(source, kWhite, r, kQuadBlendOff, 0), 1);
        EXPECT_EQ(BlurMatricesUploaded(), c.uploaded);
    }
    EndFrameTargets();
}

} // namespace

namespace {

TEST_F(ScreenQuadTest, SceneFilterItemDrawsItsThreePlanesThroughTheVideoQuad)
{
    ASSERT_EQ(Graphic::Startup(), 1);
    ASSERT_EQ(CreateScreenQuadStreams(), 1);
    ASSERT_EQ(BeginFrameTargets(), 1);
    Hw::cTextureRecord records[3];
    cTextureBank planes[3];
    for (int p = 0; p < 3; ++p) {
        // The first plane is 64 by 32 and the other two are 32 by 16, so the item size checked
        // below can only have come from the first.
        const int size = p ? 32 : 64;
        ASSERT_TRUE(records[p].Create2DKind(Hw::cTextureRecord::kEmpty2D, size, size / 2, 1, D3DUSAGE_DYNAMIC,
                                            D3DFMT_L8, D3DPOOL_DEFAULT));
        planes[p].Attach(&records[p], 1);
        // Picks one letter per plane as the texture's name, which the recorded draw reports in
        // quotes. That shows which plane reached which sampler, so swapped planes would be
        // noticed.
        records[p].Get2D()->SetDebugName(std::string(1, "YUV"[p]).c_str());
    }
    SceneFilterDrawItem item;
    item.SetPlanes(&planes[0], &planes[1], &planes[2]);
    EXPECT_EQ(item.width, 64.0f) << "the size of the luminance plane";
    EXPECT_EQ(item.height, 32.0f);
    backend->ClearLog();
    item.Draw();
    ASSERT_EQ(backend->Draws().size(), 1u);
    const cRefDraw draw = backend->Draws()[0];
    EXPECT_EQ(draw.textures[0], "\"Y\"");
    EXPECT_EQ(draw.textures[1], "\"U\"");
    EXPECT_EQ(draw.textures[2], "\"V\"");

    // A picture without all its planes draws nothing.
    item.planes[2] = nullptr;
    backend->ClearLog();
    item.Draw();
    EXPECT_TRUE(backend->Draws().empty());
    EndFrameTargets();
}

} // namespace
