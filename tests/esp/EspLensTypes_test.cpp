// The point line (type 14), the lens flare (type 18) and the screen lens
// (type 28): the line's capacity, point steps and distance rule; the
// flare's edge fade, occlusion skip and element walk; the lens' zoom,
// disc and rectangle.

#include "EspTypeRun.h"
#include "EspWorkerDrawStage.h"
#include "esp/type/EspLensFlare.h"
#include "esp/type/EspPointLine.h"
#include "esp/type/EspScreenLens.h"
#include "esp/type/EspVertexRecord.h"
#include "hw/debug/HwDebug.h"

#include <cmath>

namespace {

using namespace esp_test;

// Started effects and bare objects are both used here: whatever depends on start checks, updates
// or drawing goes through a bank, while single formulas are called on an object whose fields are
// set by hand. Run and Flare return null when a start is refused, and the reason is then looked up
// in the debug text captured around the call. Started effects are moved on by Update, and their
// points, vertices or number of drawn elements are compared with worked values. The flare's
// element walks also need a draw stage and a camera before Draw is called.
class EspLensTypesTest : public cTypeRunTest {};

// The third colour component keeps the entry's default, which is why the colour checks look at x,
// y and w only. With a velocity of 1 along x, the x of a stored point tells when it was stored.
Ef2Entry Line(const std::vector<std::int16_t>& words, std::vector<float> vectors = {}, float timeScale = 1.0f)
{
    Ef2Entry e = TypeEntry(14, words, std::move(vectors), 0);
    PutF(e, Ef2::kEntryTimeScale, timeScale);
    ParamF(e, Ef2::kParamColour, 1.0f);
    ParamF(e, Ef2::kParamColour + 4, 0.5f);
    ParamF(e, Ef2::kParamColour + 12, 1.0f);
    ParamF(e, Ef2::kParamVelocity, 1.0f); // one unit along x a frame
    return e;
}

} // namespace

TEST_F(EspLensTypesTest, PointLineCapacityAndWidthMode)
{
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        int capacity; // 0: refused
        const char* refusal;
    } cases[] = {
        {"WK0 20 keeps 22 points", {20}, 22, nullptr},
        {"WK0 21 is refused with 22", {21}, 0, "[22]以内にしてください"},
        {"WK0 -1 is refused too", {-1}, 0, "[22]以内にしてください"},
        {"width mode 2", {0, 2}, 0, "WK1: タイプ[2]が不正です"},
        {"width mode -1", {0, -1}, 0, "WK1: タイプ[-1]が不正です"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture has to be open before Run, because the refusal is written during the start.
        Hw::cDebugCapture log;
        auto* p = Run<EspPointLine>(14, Line(c.words));
        if (c.capacity == 0) {
            EXPECT_EQ(p, nullptr);
            EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
        } else {
            ASSERT_NE(p, nullptr) << log.Text();
            EXPECT_EQ(p->capacity, c.capacity);
        }
    }
}

TEST_F(EspLensTypesTest, PointLineStoresPointsByWholeSteps)
{
    const struct {
        const char* what;
        float timeScale;
        std::vector<int> stored; // after each update from the first
    } cases[] = {
        {"one a frame up to the capacity", 1.0f, {1, 2, 3, 4, 4, 4}},
        {"every second frame at half speed", 0.5f, {1, 2, 2, 3, 3, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* p = Run<EspPointLine>(14, Line({2}, {}, c.timeScale));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->storedPoints, c.stored[0]);
        for (std::size_t k = 1; k < c.stored.size(); ++k) {
            p->Update();
            EXPECT_EQ(p->storedPoints, c.stored[k]) << k;
            // The newest point is where the particle is.
            EXPECT_NEAR(p->points[p->storedPoints - 1].x, p->worldPos.x, 1e-5f);
        }
        // Full: the oldest is dropped, the rest move down.
        const float oldest = p->points[1].x;
        // Two updates are needed because one at half speed may not complete a step. After them the
        // point from slot 1, or a later one, stands in slot 0; the tolerance allows for it being
        // the same point.
        p->Update();
        p->Update();
        EXPECT_GT(p->points[0].x, oldest - 1e-5f);
    }
    // One point is not a line: the first draw asks for no record.
    auto* p = Run<EspPointLine>(14, Line({2}));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->storedPoints, 1);
    // No draw stage exists in this test, so asking for a record fails and leaves a message. The
    // message serves as proof of the request: absent with one point, present once the update has
    // stored the second.
    Hw::cDebugCapture log;
    p->Draw();
    EXPECT_FALSE(log.Contains("プリミティブバッファが不足しています"));
    p->Update();
    p->Draw();
    EXPECT_TRUE(log.Contains("プリミティブバッファが不足しています"));
}

TEST_F(EspLensTypesTest, PointLineColoursAndDistanceRule)
{
    // End colour equal to the particle's, alpha factor 1: every point has
    // the particle's colour, its alpha times the alpha factor.
    auto* p = Run<EspPointLine>(14, Line({3}, {1, 0.5f, 0, 1, 0, 0}));
    ASSERT_NE(p, nullptr);
    // The capacity is 3 + 2 = 5 and the start has stored one point, so four updates fill the line.
    for (int k = 0; k < 4; ++k)
        p->Update();
    for (int n = 0; n < p->storedPoints; ++n) {
        EXPECT_NEAR(p->pointColours[n].x, 1.0f, 1e-5f) << n;
        EXPECT_NEAR(p->pointColours[n].y, 0.5f, 1e-5f) << n;
        EXPECT_NEAR(p->pointColours[n].w, p->alphaFactor, 1e-5f) << n;
    }
    // A black, clear end: the oldest point reaches it.
    auto* q = Run<EspPointLine>(14, Line({2}, {0, 0, 0, 0, 0, 0}));
    ASSERT_NE(q, nullptr);
    for (int k = 0; k < 5; ++k)
        q->Update();
    EXPECT_NEAR(q->pointColours[0].x, 0.0f, 1e-5f);
    // The blend does not reach the particle's own colour in the newest slot. Both values fit a
    // share of n/4 in a line of four points: slot 0 has the end colour and slot 3 has three
    // quarters of the particle's 1.
    EXPECT_NEAR(q->pointColours[3].x, 0.75f, 1e-5f);

    const struct {
        const char* what;
        std::int16_t wk0;
        float scale, distance;
        float width, factor;
    } cases[] = {
        {"far: c = 0.2", 3, 1.0f, 100.0f, 1.0f, 0.5f},
        {"far, a two-point line", 0, 1.0f, 100.0f, 1.0f, 0.7f},
        {"near: c = 2, at most 1.5 scale", 3, 1.0f, 10.0f, 1.5f, 1.0f},
        {"near: c = 1.25", 3, 5.0f, 80.0f, 1.25f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* l = Run<EspPointLine>(14, Line({c.wk0, 1}));
        ASSERT_NE(l, nullptr);
        l->scaleX = c.scale;
        l->worldPos = D3DXVECTOR4(0, 0, c.distance, 1);
        // LineWidth also sets alphaFactor, so it has to be called before the factor is read.
        EXPECT_NEAR(l->LineWidth(), c.width, 1e-5f);
        EXPECT_NEAR(l->alphaFactor, c.factor, 1e-5f);
    }
}

TEST_F(EspLensTypesTest, LensZoomRampsThenDecays)
{
    EspScreenLens l;
    l.timeScale = 1.0f;
    const struct {
        const char* what;
        float target, ramp, keep;
        std::vector<float> zooms; // ages 0, 1, ...
    } cases[] = {
        {"WK0 50, WK1 10, WK2 90", -0.5f, 10.0f, 0.9f,
         {1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.6f, 0.55f, 0.5f, 0.55f, 0.595f}},
        {"WK1 0: the target at once, then the decay", -0.5f, 0.0f, 0.9f, {0.5f, 0.55f, 0.595f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        l.targetStrength = c.target;
        l.rampFrames = c.ramp;
        l.keepRate = c.keep;
        // One lens serves both rows. Without this reset the second row would begin with the
        // strength and the decay of the first.
        l.strength = 0.0f;
        l.decaying = 0;
        for (std::size_t age = 0; age < c.zooms.size(); ++age) {
            // StepZoom does not count frames itself. Every age has to be stepped in turn, because
            // the decay works on the strength left by the step before.
            l.frame = static_cast<float>(age);
            l.StepZoom();
            EXPECT_NEAR(l.zoom, c.zooms[age], 1e-5f) << age;
        }
    }
}

TEST_F(EspLensTypesTest, LensQuadDiscAndScreenRectangle)
{
    const struct {
        const char* what;
        float rim;
        int vertices;
        float rimAlpha;
    } cases[] = {{"Vec0.z 0", 0, 4, 1.0f}, {"Vec0.z 100", 100, 4, 1.0f}, {"Vec0.z 30", 30, 14, 0.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = TypeEntry(28, {}, {0, 0, c.rim}, 0);
        Put8(e, Ef2::kEntryPart, 253);
        ParamF(e, Ef2::kParamColour + 12, 1.0f);
        ParamF(e, Ef2::kParamScaleX, 1.0f);
        ParamF(e, Ef2::kParamScaleY, 1.0f);
        ParamF(e, Ef2::kParamScaleZ, 1.0f);
        auto* l = Run<EspScreenLens>(28, e);
        ASSERT_NE(l, nullptr);
        // A scale of 1 gives half sizes of 50, which is where the 100 pixels in the checks below
        // come from.
        EXPECT_FLOAT_EQ(l->halfWidth, 50.0f);
        EXPECT_FLOAT_EQ(l->halfHeight, 50.0f);
        D3DXMATRIX world;
        l->BuildWorldMatrix(&world);
        EspVertexSet v;
        l->BuildVertices(world, &v);
        ASSERT_EQ(v.count, c.vertices);
        EXPECT_NEAR(v.colours[c.vertices - 1].w, c.rimAlpha, 1e-5f);
        // Vertices 0 and 3 are opposite corners in the quad only, so the rectangle checks do not
        // apply to the disc.
        if (c.vertices != 4)
            continue;
        // At the centre with scale 1: 100 x 100 pixels of the frame buffer.
        EXPECT_NEAR((v.uvs[3][0] - v.uvs[0][0]) * 1280.0f, 100.0f, 1e-3f);
        EXPECT_NEAR((v.uvs[3][1] - v.uvs[0][1]) * 720.0f, 100.0f, 1e-3f);
        // The two u values add up to 1 only if the rectangle is centred on 0.5, the middle of the
        // frame buffer.
        EXPECT_NEAR(v.uvs[0][0] + v.uvs[3][0], 1.0f, 1e-5f);
        // A zoom of 0.5 halves the rectangle about its centre.
        l->zoom = 0.5f;
        l->BuildVertices(world, &v);
        EXPECT_NEAR((v.uvs[3][0] - v.uvs[0][0]) * 1280.0f, 50.0f, 1e-3f);
    }
}

TEST_F(EspLensTypesTest, AWorldLensBeyondItsFadeIsClear)
{
    const struct {
        float z, alpha;
    } cases[] = {{50, 1.0f}, {150, 0.5f}, {250, 0.0f}};
    for (const auto& c : cases) {
        Ef2Entry e = TypeEntry(28, {}, {200, 100, 0}, 0);
        ParamF(e, Ef2::kParamColour + 12, 1.0f);
        ParamF(e, Ef2::kParamPosition + 8, c.z);
        auto* l = Run<EspScreenLens>(28, e);
        ASSERT_NE(l, nullptr);
        EXPECT_NEAR(l->colour.w, c.alpha, 1e-4f) << c.z;
    }
    Hw::cDebugCapture log;
    EXPECT_EQ(Run<EspScreenLens>(28, TypeEntry(28, {}, {0, -1, 0})), nullptr);
    EXPECT_TRUE(log.Contains("Vec0.y  減衰開始距離に負の値を使用しないでください"));
}

TEST(EspLensFlareTest, TheScreenEdgeFade)
{
    EspLensFlare f;
    const struct {
        const char* what;
        float innerX, outerX, innerY, outerY;
        float x, y, alpha;
    } cases[] = {
        {"inside", 576, 640, 324, 360, 100, 100, 1.0f},
        {"half way out in x", 576, 640, 324, 360, 608, 0, 0.5f},
        {"half way out in y, the other side", 576, 640, 324, 360, 0, -342, 0.5f},
        {"beyond in x", 576, 640, 324, 360, 641, 0, 0.0f},
        {"both halves", 576, 640, 324, 360, 608, 342, 0.25f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.innerX = c.innerX;
        f.outerX = c.outerX;
        f.innerY = c.innerY;
        f.outerY = c.outerY;
        f.screenPos = D3DXVECTOR4(c.x, c.y, 0, 1);
        EXPECT_NEAR(f.EdgeFade(1.0f), c.alpha, 1e-5f);
    }
}

class EspLensFlareRunTest : public cTypeRunTest {
protected:
    // Effect 0 the flare (its words and its scale x), effect 1 elements of
    // the variants (start offsets x 100, 200, ...).
    EspLensFlare* Flare(const std::vector<std::int16_t>& words, float scaleX, const std::vector<int>& variants)
    {
        Ef2Entry flare = TypeEntry(18, words, {}, 0);
        ParamF(flare, Ef2::kParamColour + 12, 1.0f);
        ParamF(flare, Ef2::kParamScaleX, scaleX);
        ParamF(flare, Ef2::kParamPosition + 8, 100.0f);
        std::vector<Ef2Entry> elements;
        for (std::size_t i = 0; i < variants.size(); ++i) {
            Ef2Entry el = Entry(0, 10000); // never emitted by the call
            // A negative variant: a disabled entry of call id 5.
            Put8(el, Ef2::kEntryVariant, static_cast<std::uint8_t>(variants[i] < 0 ? 5 : variants[i]));
            if (variants[i] < 0)
                Put32(el, Ef2::kEntryFlagsA, Ef2::kFlagADisabled);
            ParamF(el, Ef2::kParamPosition, 100.0f * static_cast<float>(i + 1));
            ParamF(el, Ef2::kParamScaleX, 1.0f);
            ParamF(el, Ef2::kParamColour + 12, 1.0f);
            // Each element gets a pivot of its own, so a draw that wrote pivots back into the bank
            // would change its bytes and be noticed.
            PutF(el, Ef2::kEntryPivot, 0.25f * static_cast<float>(i));
            elements.push_back(el);
        }
        Bank({{flare}, elements});
        // Null stands for two outcomes: the call did not succeed, or no flare is alive after the
        // first frame.
        if (Call() != 1)
            return nullptr;
        cEffectSystem::Frame();
        const std::vector<EspLensFlare*> alive = Alive<EspLensFlare>(18);
        return alive.empty() ? nullptr : alive[0];
    }
};

TEST_F(EspLensFlareRunTest, StartChecks)
{
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        const char* refusal;
    } cases[] = {
        {"WK5 0", {3, 1, 5}, nullptr},
        {"its own variant", {0, 0, 255}, "callId[255]が不正です。"},
        {"room mode", {2}, "Room指定での呼び出しは使えなくなりました"},
        {"mode 4", {4}, "効果タイプ[4](WK0)が不正です"},
        {"WK3 -1", {3, 1, 5, -1}, "角度減衰の範囲設定[-1](WK3)が不正です。"},
        {"WK4 above WK3", {3, 1, 5, 10, 20}, "のほうが大きいです。"},
        {"WK7 above WK6", {3, 1, 5, 0, 0, 0, 10, 20}, "より大きいです。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Hw::cDebugCapture log;
        EspLensFlare* f = Flare(c.words, 0.0f, {5});
        if (c.refusal != nullptr) {
            EXPECT_EQ(f, nullptr);
            EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
            continue;
        }
        ASSERT_NE(f, nullptr) << log.Text();
        // WK5 = 0: the edge fade from 576 to 640 and from 324 to 360.
        EXPECT_FLOAT_EQ(f->innerX, 576.0f);
        EXPECT_FLOAT_EQ(f->outerX, 640.0f);
        EXPECT_FLOAT_EQ(f->innerY, 324.0f);
        EXPECT_FLOAT_EQ(f->outerY, 360.0f);
        EXPECT_EQ(f->querySlot, -1); // no device, no query
    }
    // WK5 = -10 moves the outer border out by a tenth, from 640 to 704. The inner one is then 0.88
    // x 704 = 619.52, whereas WK5 = 0 puts it at 0.9 of the border.
    EspLensFlare* wide = Flare({3, 1, 5, 0, 0, -10}, 0.0f, {5});
    ASSERT_NE(wide, nullptr);
    EXPECT_FLOAT_EQ(wide->outerX, 704.0f);
    EXPECT_FLOAT_EQ(wide->innerX, 0.88f * 704.0f);
}

TEST_F(EspLensFlareRunTest, OcclusionAndTheElementWalk)
{
    // The heap is declared before the stage that is built on it, so it is destroyed after the
    // stage.
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(32 << 20), 1);
    esp_stage::cWorkerDrawStage stage(&heap);
    ASSERT_TRUE(stage.Ok());
    // The camera looks from the origin along +z, which puts the flare at z = 100 in front of it.
    Look(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1));
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        float scaleX;
        std::vector<int> variants;
        int drawn;
    } cases[] = {
        {"scale x 0 skips the occlusion: all of call id 5", {3, 1, 5}, 0.0f, {5, 7, 5, 5}, 3},
        {"scale x 1 with no pixels seen: nothing", {3, 1, 5}, 1.0f, {5, 5}, 0},
        {"a disabled element", {3, 1, 5}, 0.0f, {5, -1, 5}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EspLensFlare* f = Flare(c.words, c.scaleX, c.variants);
        ASSERT_NE(f, nullptr);
        // This is a copy of the bytes, not a reference, so it can be compared with the block after
        // the draw.
        const Bytes before = *fx.Blocks().back();
        Hw::cDebugCapture log;
        f->Draw();
        EXPECT_EQ(f->elementsDrawn, c.drawn) << log.Text();
        // The element pivots stay in the instance: the bank is untouched.
        EXPECT_EQ(*fx.Blocks().back(), before);
        EXPECT_EQ(f->colour.w, 1.0f); // the draw leaves the update's state
    }
}

TEST_F(EspLensFlareRunTest, ModeOneDrawsTheCoreBanksVariant255Only)
{
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(32 << 20), 1);
    esp_stage::cWorkerDrawStage stage(&heap);
    ASSERT_TRUE(stage.Ok());
    Look(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1));
    // The core bank's effect 3: variants 255, 5, 255.
    std::vector<Ef2Entry> core;
    // The counts tell the possible mistakes apart: the flare's own bank would give four elements,
    // the core bank's call id 5 would give one, and its variant 255 gives the expected two.
    for (int v : {255, 5, 255}) {
        Ef2Entry el = Entry(0, 10000);
        Put8(el, Ef2::kEntryVariant, static_cast<std::uint8_t>(v));
        ParamF(el, Ef2::kParamScaleX, 1.0f);
        ParamF(el, Ef2::kParamColour + 12, 1.0f);
        core.push_back(el);
    }
    Ef2Spec spec;
    spec.textures = {{0, fixtures::PlaceholderWtb()}};
    // The three empty effects only fill the places before it, so that the elements can be found
    // under number 3.
    spec.effects1 = {Effect(0, {}), Effect(1, {}), Effect(2, {}), Effect(3, core)};
    fx.Register(1, "core", spec);
    // Mode 1 takes the effect number from WK1 but not the call id from WK2: the 5 is given and
    // callId still becomes 255.
    EspLensFlare* f = Flare({1, 3, 5}, 0.0f, {5, 5, 5, 5});
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->callId, 255);
    f->Draw();
    EXPECT_EQ(f->elementsDrawn, 2);
    // The core bank's release takes the flare with it.
    EXPECT_EQ(f->UsesBank(1), 1);
}

TEST_F(EspLensTypesTest, FlareAngleAndDistanceFades)
{
    EspLensFlare f;
    f.lightPos = D3DXVECTOR4(0, 0, 100, 1); // the camera looks at it from the origin
    const float kDeg = 0.017453292f;
    const struct {
        const char* what;
        std::int32_t range, still;
        float yaw; // degrees; the fade angle is twice the turn
        float alpha;
    } angles[] = {
        {"WK3 0: no angle fade", 0, 0, 80, 1.0f},
        {"facing the camera", 90, 30, 0, 1.0f},
        {"within the still range", 90, 30, 10, 1.0f},
        {"half way", 90, 30, 30, 0.5f},
        {"beyond the range", 90, 30, 50, 0.0f},
    };
    for (const auto& c : angles) {
        SCOPED_TRACE(c.what);
        f.angleRange = c.range;
        f.noFadeAngle = c.still;
        f.rotation = D3DXVECTOR4(0, c.yaw * kDeg, 0, 0);
        EXPECT_NEAR(f.AngleFade(1.0f), c.alpha, 1e-3f);
    }
    const struct {
        float far, start, z, alpha;
    } distances[] = {{0, 0, 500, 1.0f}, {200, 100, 50, 1.0f}, {200, 100, 150, 0.5f}, {200, 100, 250, 0.0f},
                     {200, 200, 200, 1.0f}};
    for (const auto& d : distances) {
        f.fadeDistance = d.far;
        f.fadeStartDistance = d.start;
        f.lightPos = D3DXVECTOR4(0, 0, d.z, 1);
        EXPECT_NEAR(f.DistanceFade(1.0f), d.alpha, 1e-5f) << d.far << " " << d.start << " " << d.z;
    }
}
