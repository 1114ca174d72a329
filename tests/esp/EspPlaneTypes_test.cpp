// The scrolling planes (types 11, 12, 13) and the flare layer (type 9):
// texture windows and their wrap, the soft border's grid, the facing
// corrections, the mirror's registration, the layer's shift, exclusivity,
// slow-motion end and the point behind the camera.

#include "EspTypeRun.h"
#include "esp/EspManager.h"
#include "esp/type/EspFlareLayer.h"
#include "esp/type/EspScrollPlane.h"
#include "esp/type/EspVertexRecord.h"
#include "hw/debug/HwDebug.h"
#include "model/cMirrorPlane.h"

#include <cmath>
#include <thread>

namespace {

using namespace esp_test;

// Part of the message logged when a draw finds no room in the primitive buffer.
// MirrorTypesDrawAndRegister uses it as evidence that a quad was submitted.
constexpr const char* kNoBuffer = "プリミティブバッファが不足しています";

class EspPlaneTypesTest : public cTypeRunTest {};

} // namespace

TEST(EspScrollWindowTest, WindowsAndWrap)
{
    // Windows are held in thousandths of a texture: 1000 plus 100 for each step of the argument.
    // So 0 gives 1000, which Window returns as 1.0, 5 gives 1500 and -2 gives 800.
    EspScrollWindow w;
    w.SetWindows(0, 0);
    float uv[4];
    w.Window(uv);
    EXPECT_EQ(uv[0], 0.0f);
    EXPECT_EQ(uv[1], 0.0f);
    EXPECT_EQ(uv[2], 1.0f); // exactly one texture
    EXPECT_EQ(uv[3], 1.0f);
    w.SetWindows(5, -2);
    EXPECT_EQ(w.windowU, 1500);
    EXPECT_EQ(w.windowV, 800);

    // 500 a frame slides half a texture and wraps every second frame; a
    // negative speed comes in from the top.
    const struct {
        float speed, time;
        // Expected scrollU after each Step, kept from 0 up to but not including 1000. At -300 the
        // third step leaves 100, and the fourth reaches -200 and wraps to 800.
        std::vector<float> values;
    } cases[] = {{500, 1, {500, 0, 500, 0}}, {500, 0.5f, {250, 500, 750, 0}}, {-300, 1, {700, 400, 100, 800}}};
    for (const auto& c : cases) {
        EspScrollWindow s;
        s.speedU = c.speed;
        // One window takes all the steps of a case, because Step adds speed times time to the
        // scroll left by the previous call.
        for (std::size_t k = 0; k < c.values.size(); ++k) {
            s.Step(c.time);
            EXPECT_FLOAT_EQ(s.scrollU, c.values[k]) << c.speed << " frame " << k;
        }
    }
}

TEST_F(EspPlaneTypesTest, ScrollPlaneStartChecks)
{
    const struct {
        const char* what;
        // Work words from Wk0 upwards: index 4 is the facing mode and index 5 the border in
        // percent, matching the numbers in the refusal texts.
        std::vector<std::int16_t> words;
        std::int16_t primitive;
        const char* refusal; // null: it starts
    } cases[] = {
        {"a border of 100", {0, 0, 0, 0, 0, 100}, 0, nullptr},
        {"a border of 101", {0, 0, 0, 0, 0, 101}, 0, "Wk5（アルファ処理値）は100以下"},
        {"facing mode 3", {0, 0, 0, 0, 3}, 0, "Wk4[3]が不正です。"},
        {"primitive 1", {}, 1, "0番以外のプリミティブタイプは使用出来ません。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = TypeEntry(13, c.words);
        Put16(e, Ef2::kEntryPrimitive, static_cast<std::uint16_t>(c.primitive));
        // The capture has to exist before Run, since the refusal is logged while the instance
        // starts.
        Hw::cDebugCapture log;
        auto* p = Run<EspScrollPlane>(13, e);
        if (c.refusal == nullptr) {
            ASSERT_NE(p, nullptr) << log.Text();
            // The border word is a percentage and edgeFade a fraction, so the largest accepted
            // value, 100, becomes 1.0.
            EXPECT_FLOAT_EQ(p->edgeFade, 1.0f);
        } else {
            EXPECT_EQ(p, nullptr);
            EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
        }
    }
}

TEST_F(EspPlaneTypesTest, TheSoftBorderGrid)
{
    // The plane is built directly, without a start, so the fields GridCell depends on are set by
    // hand here and in the loop.
    EspScrollPlane p;
    p.drawKind = 4;
    const D3DXVECTOR4 c(1, 1, 1, 0.8f);
    const struct {
        float fade;
        // Column and row in a 3 by 3 grid. The quad spans x from -1 to 0 and y from 0 down to -1,
        // with inner lines half the fade in from each edge: a fade of 0.2 puts them at -0.9 and
        // -0.1.
        int i, j;
        float x0, x1, y0, y1;
        // Corner order is top left, top right, bottom left, bottom right. Corners on the outer
        // edge get alpha 0 and those on inner lines keep the colour's 0.8, so cell 2,2 is opaque
        // at its first corner alone.
        float alphas[4];
    } cases[] = {
        // WK5 = 100: the inner lines meet in the middle.
        {1.0f, 1, 1, -0.5f, -0.5f, -0.5f, -0.5f, {0.8f, 0.8f, 0.8f, 0.8f}},
        {1.0f, 0, 0, -1.0f, -0.5f, 0.0f, -0.5f, {0, 0, 0, 0.8f}},
        {0.2f, 1, 0, -0.9f, -0.1f, 0.0f, -0.1f, {0, 0, 0.8f, 0.8f}},
        {0.2f, 2, 2, -0.1f, 0.0f, -0.9f, -1.0f, {0.8f, 0, 0, 0}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.fade << " cell " << k.i << "," << k.j);
        p.edgeFade = k.fade;
        EspVertexSet v;
        p.GridCell(k.i, k.j, c, &v);
        ASSERT_EQ(v.count, 4);
        EXPECT_NEAR(v.positions[0].x, k.x0, 1e-6f);
        EXPECT_NEAR(v.positions[1].x, k.x1, 1e-6f);
        EXPECT_NEAR(v.positions[0].y, k.y0, 1e-6f);
        EXPECT_NEAR(v.positions[2].y, k.y1, 1e-6f);
        for (int n = 0; n < 4; ++n)
            EXPECT_FLOAT_EQ(v.colours[n].w, k.alphas[n]) << n;
        // The texture window is cut at the same fractions.
        EXPECT_NEAR(v.uvs[0][0], k.x0 + 1.0f, 1e-6f);
        // Texture coordinates follow the position: u is x + 1 and v is -y, so both run from 0 to 1
        // across the whole quad, however the border cuts it.
        EXPECT_NEAR(v.maskUvs[3][1], -k.y1, 1e-6f);
    }
}

TEST_F(EspPlaneTypesTest, FacingModeOneHidesAPlaneSeenStraightDown)
{
    const struct {
        const char* what;
        // The straight down case needs its own up vector: (0, 1, 0) would be parallel to the view
        // direction and leave the camera without a defined roll.
        D3DXVECTOR4 eye, target, up;
        // The factor is (0.9 - sine of the downward angle) x 2.5, held between 0 and 1. Level
        // gives 2.25, cut to 1; straight down gives -0.25, raised to 0; 45 degrees gives about
        // 0.482.
        float alpha;
    } cases[] = {
        {"level", {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 0}, 1.0f},
        {"straight down", {0, 10, 0, 1}, {0, 0, 0, 1}, {0, 0, 1, 0}, 0.0f},
        // sin 45 degrees = 0.707: (0.9 - 0.707) x 2.5.
        {"45 degrees down", {0, 10, -10, 1}, {0, 0, 0, 1}, {0, 1, 0, 0}, (0.9f - 0.70710677f) * 2.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = TypeEntry(13, {0, 0, 0, 0, 1});
        // Byte offset 12 is the fourth float of the colour, its alpha. At 1.0 the updated alpha
        // equals the fade factor itself.
        ParamF(e, Ef2::kParamColour + 12, 1.0f);
        auto* p = Run<EspScrollPlane>(13, e);
        ASSERT_NE(p, nullptr);
        Look(c.eye, c.target, c.up);
        p->Update();
        EXPECT_NEAR(p->colour.w, c.alpha, 1e-4f);
        EXPECT_FLOAT_EQ(p->savedAlpha, 1.0f); // the next update starts again from it
        // Put the level view back, because the next case calls Run before it sets its own camera.
        Look(D3DXVECTOR4(0, 0, 0, 1), D3DXVECTOR4(0, 0, 1, 1));
    }
}

TEST_F(EspPlaneTypesTest, AViewPlaneStaysInFrontOfTheCamera)
{
    Ef2Entry e = TypeEntry(11, {0, 0, 500});
    ParamF(e, Ef2::kParamPosition + 4, 3.0f);
    ParamF(e, Ef2::kParamPosition + 8, -100.0f);
    auto* p = Run<EspViewPlane>(11, e);
    ASSERT_NE(p, nullptr);
    // The start's z of -100 is taken as a distance of 100. The height of 3 does not enter into it;
    // the full length would be about 100.045.
    EXPECT_FLOAT_EQ(p->viewDistance, 100.0f);
    EXPECT_NEAR(p->position.z, 100.0f, 1e-3f);
    // Move the eye and turn it round to face -z. The plane must follow to x 50 and z 0 - 100 =
    // -100, while its y ignores the eye's height of 20.
    Look(D3DXVECTOR4(50, 20, 0, 1), D3DXVECTOR4(50, 20, -1, 1));
    p->Update();
    EXPECT_NEAR(p->position.x, 50.0f, 1e-3f);
    EXPECT_NEAR(p->position.y, 3.0f, 1e-5f); // the height stays the start's
    EXPECT_NEAR(p->position.z, -100.0f, 1e-3f);
    // Two updates of 500: back at 0 after the wrap.
    const float before = p->scroll.scrollU;
    p->Update();
    // The expectation is derived from the value read before the update, so it does not depend on
    // how many steps Run has already made.
    EXPECT_FLOAT_EQ(p->scroll.scrollU, before >= 500.0f ? before - 500.0f : before + 500.0f);
}

TEST_F(EspPlaneTypesTest, MirrorTypesDrawAndRegister)
{
    const struct {
        const char* what;
        std::int16_t type, size, blur;
        bool drawn, registered;
        const char* refusal;
    } cases[] = {
        {"type 0 draws and reflects", 0, 1, 0, true, true, nullptr},
        {"type 1 draws only", 1, 0, 0, true, false, nullptr},
        {"type 2 reflects only", 2, 2, 1, false, true, nullptr},
        {"type 4 reflects with the flag", 4, 0, 0, false, true, nullptr},
        {"type 5", 5, 0, 0, false, false, "WK15:鏡タイプ[5]"},
        {"size 3", 0, 3, 0, false, false, "WK14:鏡テクスチャサイズ[3]"},
        {"blur 2", 0, 0, 2, false, false, "WK13:鏡ぼかしタイプ[2]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The registered plane is static state shared by all mirrors; without this reset a
        // registration from the previous case would show up in this one.
        cMirrorPlane::Init();
        // The last three words are WK13 blur, WK14 size and WK15 type.
        Ef2Entry e = TypeEntry(12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, c.blur, c.size, c.type});
        ParamF(e, Ef2::kParamColour + 12, 1.0f);
        Hw::cDebugCapture log;
        auto* m = Run<EspMirror>(12, e);
        if (c.refusal != nullptr) {
            EXPECT_EQ(m, nullptr);
            EXPECT_TRUE(log.Contains(c.refusal)) << log.Text();
            continue;
        }
        ASSERT_NE(m, nullptr) << log.Text();
        EXPECT_EQ(m->drawKind, c.blur != 0 ? 3 : 2);
        EXPECT_EQ(cMirrorPlane::Get().active, c.registered ? 1 : 0);
        // End the frame between the two checks of active, so that the second one covers the state
        // after EndFrame and a Draw, not just the start.
        cMirrorPlane::EndFrame();
        // Without a draw heap a drawn quad reports the missing record.
        Hw::cDebugCapture draw;
        m->Draw();
        EXPECT_EQ(draw.Contains(kNoBuffer), c.drawn) << draw.Text();
        const cMirrorPlane& plane = cMirrorPlane::Get();
        EXPECT_EQ(plane.active, c.registered ? 1 : 0);
        if (c.registered) {
            // Of the types that register here, 0 and 2 leave the plane unrestricted and 4 sets the
            // flag.
            EXPECT_EQ(plane.restricted, c.type >= 3 ? 1 : 0);
            EXPECT_EQ(plane.mode, c.size);
            EXPECT_EQ(plane.blur, c.blur);
            // The mirror faces along z; the sign is left open, so either side may be the front.
            EXPECT_NEAR(std::fabs(plane.normal.z), 1.0f, 1e-5f);
        }
    }
}

TEST_F(EspPlaneTypesTest, MirrorsRegisteringAtOnceLeaveOneWholePlane)
{
    cMirrorPlane::Init();
    // Two planes of one effect, at x 10 and 20, registered from two threads.
    Ef2Entry a = TypeEntry(12, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}, {}, 100);
    // Copied before the positions are written, so the two entries differ in x alone.
    Ef2Entry b = a;
    ParamF(a, Ef2::kParamPosition, 10.0f);
    ParamF(b, Ef2::kParamPosition, 20.0f);
    Bank({{a, b}});
    ASSERT_EQ(Call(), 1);
    cEffectSystem::Frame();
    const std::vector<EspMirror*> alive = Alive<EspMirror>(12);
    ASSERT_EQ(alive.size(), 2u);
    std::thread t0([&] {
        for (int i = 0; i < 2000; ++i)
            alive[0]->RegisterPlane();
    });
    std::thread t1([&] {
        for (int i = 0; i < 2000; ++i)
            alive[1]->RegisterPlane();
    });
    // Both threads must have finished before the plane is read; they also hold a reference to the
    // local vector.
    t0.join();
    t1.join();
    const float x = cMirrorPlane::Get().point.x;
    // Which thread registers last is not determined, so either mirror's position is accepted.
    EXPECT_TRUE(std::fabs(x - alive[0]->worldPos.x) < 1e-3f || std::fabs(x - alive[1]->worldPos.x) < 1e-3f) << x;
    // If both mirrors stood at the same x, the check above could not tell one from the other.
    EXPECT_NE(alive[0]->worldPos.x, alive[1]->worldPos.x);
}

TEST(EspFlareLayerTest, TheLayerShiftsByItsScale)
{
    EspFlareLayer l;
    const struct {
        const char* what;
        float scale, sx, sy;
        // Expected shift of the quad. At scale 2 a point on the left edge moves it right by 3.2, a
        // quarter of its width of 12.8, and a point at the bottom moves it up by 1.8, a quarter of
        // its height of 7.2.
        float cx, cy;
    } cases[] = {
        {"scale 1 is centred wherever the point is", 1.0f, 0.0f, 1.1f, 0.0f, 0.0f},
        {"scale 2, point at the left edge", 2.0f, 0.0f, 0.5f, 3.2f, 0.0f},
        {"scale 2, point at the bottom", 2.0f, 0.5f, 1.0f, 0.0f, 1.8f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        l.scaleX = l.scaleY = c.scale;
        l.screenX = c.sx;
        l.screenY = c.sy;
        EspVertexSet v;
        l.Corners(&v);
        ASSERT_EQ(v.count, 4);
        // The corners lie 6.4 and 3.6 either side of a centre at (-0.5, -0.5) plus the shift. The
        // size is the same for both scales; the scale acts through the shift.
        EXPECT_NEAR(v.positions[0].x, c.cx - 6.9f, 1e-5f);
        EXPECT_NEAR(v.positions[3].x, c.cx + 5.9f, 1e-5f);
        EXPECT_NEAR(v.positions[0].y, c.cy + 3.1f, 1e-5f);
        EXPECT_NEAR(v.positions[3].y, c.cy - 4.1f, 1e-5f);
        EXPECT_EQ(v.uvs[3][0], 1.0f);
        EXPECT_EQ(v.maskUvs[2][1], 1.0f);
    }
}

TEST_F(EspPlaneTypesTest, APointBehindTheCameraGoesBelowTheScreen)
{
    const D3DXVECTOR3 ahead = EspFlareLayer::Project(D3DXVECTOR4(10, 0, 100, 1));
    EXPECT_LT(ahead.z, 1.0f);
    // A point level with the eye lands at half of the 720 screen height.
    EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
    // Behind: the point mirrored through the eye in x and z, x then flipped.
    const D3DXVECTOR3 behind = EspFlareLayer::Project(D3DXVECTOR4(10, 0, -100, 1));
    const D3DXVECTOR3 mirrored = EspFlareLayer::Project(D3DXVECTOR4(-10, 0, 100, 1));
    // The height is pinned at 1080, one and a half screens down, whatever the point's own height
    // would project to.
    EXPECT_FLOAT_EQ(behind.y, 1080.0f);
    EXPECT_NEAR(behind.x, 1280.0f - mirrored.x, 1e-2f);
}

TEST_F(EspPlaneTypesTest, FlareLayerFadesCountAndEnds)
{
    const struct {
        const char* what;
        std::vector<std::int16_t> words;
        // The first value is the fade distance. With the point 100 from the eye, 200 gives 1 - 100
        // / 200 = 0.5, 50 is already passed and gives 0, and 0 turns the fade off.
        std::vector<float> vectors;
        float timeScale;
        float point; // z of the point
        float alpha; // after the first frame
        int aliveAfter; // six frames on
    } cases[] = {
        {"no distance fade with fadeDistance 0", {1}, {0, 5, 0}, 1.0f, 100.0f, 1.0f, 1},
        {"half way through the fade", {1}, {200, 0, 0}, 1.0f, 100.0f, 0.5f, 1},
        {"beyond the fade", {1}, {50, 10, 0}, 1.0f, 100.0f, 0.0f, 1},
        {"slow motion ends it", {0}, {0, 0, 0}, 0.5f, 100.0f, 1.0f, 0},
        {"slow motion kept", {1}, {0, 0, 0}, 0.5f, 100.0f, 1.0f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Ef2Entry e = TypeEntry(9, c.words, c.vectors, 0);
        PutF(e, Ef2::kEntryTimeScale, c.timeScale);
        ParamF(e, Ef2::kParamColour + 12, 1.0f);
        ParamF(e, Ef2::kParamPosition + 8, c.point);
        auto* l = Run<EspFlareLayer>(9, e);
        ASSERT_NE(l, nullptr);
        // Exactly 1 even when the previous case left its layer alive, so that layer must be gone
        // and no longer counted by the time Run returns.
        EXPECT_EQ(EspManager::GetFlareLayerCount(), 1);
        EXPECT_NEAR(l->colour.w, c.alpha, 1e-4f);
        EXPECT_EQ(l->worldPos.x, 0.0f);
        EXPECT_NEAR(l->screenX, 0.5f, 1e-4f);
        // At half speed the two frames of the end take four updates.
        for (int f = 0; f < 6; ++f)
            cEffectSystem::Frame();
        EXPECT_EQ(static_cast<int>(Alive(9).size()), c.aliveAfter);
        EXPECT_EQ(EspManager::GetFlareLayerCount(), c.aliveAfter);
    }
    {
        SCOPED_TRACE("a negative fade distance");
        Hw::cDebugCapture log;
        EXPECT_EQ(Run<EspFlareLayer>(9, TypeEntry(9, {}, {-1, 0, 0})), nullptr);
        EXPECT_TRUE(log.Contains("Vec0.x 減衰距離に負の値を使用しないでください"));
        EXPECT_EQ(EspManager::GetFlareLayerCount(), 0); // a failed start is not counted
    }
}

TEST_F(EspPlaneTypesTest, TwoExclusiveLayersHideOnceThenEnd)
{
    // The second word makes the layer exclusive. The first is set as well, as in the cases above
    // that outlive slow motion.
    Ef2Entry e = TypeEntry(9, {1, 1}, {}, 0);
    ParamF(e, Ef2::kParamColour + 12, 1.0f);
    ParamF(e, Ef2::kParamPosition + 8, 100.0f);
    Bank({{e, e}});
    ASSERT_EQ(Call(), 1);
    cEffectSystem::Frame();
    std::vector<EspFlareLayer*> layers = Alive<EspFlareLayer>(9);
    ASSERT_EQ(layers.size(), 2u);
    // Hidden layers still count during the frame in which they find each other; the count drops
    // when they end in the next one.
    EXPECT_EQ(EspManager::GetFlareLayerCount(), 2);
    for (EspFlareLayer* l : layers) {
        EXPECT_EQ(l->hidden, 1);
        EXPECT_EQ(l->colour.w, 0.0f);
    }
    cEffectSystem::Frame();
    EXPECT_TRUE(Alive(9).empty());
    EXPECT_EQ(EspManager::GetFlareLayerCount(), 0);
    // Alone, an exclusive layer shows.
    Bank({{e}});
    ASSERT_EQ(Call(), 1);
    cEffectSystem::Frame();
    // The second frame matters: it is the one in which the competing pair ended, and a lone layer
    // has to survive it.
    cEffectSystem::Frame();
    ASSERT_EQ(Alive(9).size(), 1u);
    EXPECT_NEAR(Alive<EspFlareLayer>(9)[0]->colour.w, 1.0f, 1e-5f);
}
