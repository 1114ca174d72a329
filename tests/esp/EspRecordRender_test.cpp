// Particle draw records rendered on the reference backend: the blend,
// cull and write states of their flags, the streams and primitive of
// their kind and primitive type, the particle-field counts, the Z test
// after the point-light kinds, and nothing at all while the frame's draw
// work is void or a depth pass walks the list; and the records of the
// noise quad, the wrapped tile and the clip plane.

#include "esp/EspManager.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/shader/EspShaders.h"
#include "esp/type/EspNoiseQuad.h"
#include "esp/type/EspSmallVariants.h"
#include "esp/type/EspParticle.h"
#include "esp/type/EspVertexRecord.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwRenderState.h"
#include "render/OTGManager.h"
#include "render/passlist/PassListFixture.h"
#include "render/shader/ModelShaderFixture.h"

#include <gtest/gtest.h>

namespace {

// A global, because the service hook below is a lambda without captures. A test may leave it at 1,
// since SetUp clears it.
int gVoid = 0;
constexpr DWORD kAlphaBit = 8; // the alpha channel of the colour-write mask

// Runs each test inside an open frame, with the effect manager and shaders ready and the backend's
// draw list empty. A test that needs the frame closed must end it and begin another, because
// TearDown ends one.
class EspRecordRenderTest : public model_shader_test::cModelShaderFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(heap.Create(32 << 20), 1);
        EspManager::Init(&heap);
        ASSERT_EQ(EspShaders::CreateFirst(), 1);
        ASSERT_EQ(EspShaders::CreateSecond(), 1);
        // Copies the current services and replaces one hook, so the others keep working as they
        // were.
        cEspRecordServices s = EspRecordServices();
        s.drawWorkVoid = [] { return gVoid; };
        EspSetRecordServices(s);
        gVoid = 0;
        ASSERT_EQ(Hw::BeginFrame(), 1);
        f.backend->ClearDraws();
    }
    // Undoes SetUp backwards. The heap goes last because EspManager was initialised on it.
    void TearDown() override
    {
        Hw::EndFrame();
        EspShaders::ReleaseAll();
        EspManager::Shutdown();
        heap.Destroy();
    }
    // Returns a copy, so a test can keep the draws after ClearDraws.
    std::vector<cRefDraw> Draws() { return f.backend->Draws(); }
    // The binding of stream n in the last draw line of the log.
    std::string StreamOf(int n)
    {
        // The trailing space keeps stream 1 from matching stream 10.
        const std::string key = " stream" + std::to_string(n) + " ";
        const std::vector<std::string> log = f.backend->Log();
        // Searches from the newest line back, so the latest draw that names the stream wins.
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            const std::size_t at = it->find(key);
            if (at != std::string::npos)
                return it->substr(at, it->find(' ', at + key.size()) - at);
        }
        return {};
    }

    Hw::cHeapSystem heap;
};

// Makes a white record with an identity matrix; the default arguments give blend type 0, no flags
// and primitive type 0. Fields outside the arguments, such as the particle-field count, must be
// set by the caller.
EspParticleDrawRecord Record(int kind, int blend = 0, std::uint32_t flags = 0, int primitive = 0)
{
    EspParticleDrawRecord r;
    r.drawKind = kind;
    r.blendType = blend;
    r.flags = flags;
    r.primitiveType = static_cast<std::int16_t>(primitive);
    D3DXMatrixIdentity(&r.world);
    r.colour = D3DXVECTOR4(1, 1, 1, 1);
    return r;
}

} // namespace

TEST_F(EspRecordRenderTest, BlendTypesSetTheirTriple)
{
    const struct {
        int type;
        DWORD enable, source, destination, operation;
    } cases[] = {
        {0, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {2, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
        {4, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_MAX},
        {6, 1, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {8, 1, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},
        {10, 1, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},
        {12, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        // 13 does not exist: the previous record's function stays.
        {13, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    };
    // The cases run as one sequence. ClearDraws empties the list of draws but leaves the render
    // state alone, which the row for type 13 relies on: it expects the function set by type 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        f.backend->ClearDraws();
        Record(0, c.type).Render();
        const std::vector<cRefDraw> d = Draws();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].renderStates[D3DRS_ALPHABLENDENABLE], c.enable);
        EXPECT_EQ(d[0].renderStates[D3DRS_SRCBLEND], c.source);
        EXPECT_EQ(d[0].renderStates[D3DRS_DESTBLEND], c.destination);
        EXPECT_EQ(d[0].renderStates[D3DRS_BLENDOP], c.operation);
    }
    f.backend->ClearDraws();
    // Type 9 draws with blending off, so its source, destination and operation are not compared.
    Record(0, 9).Render();
    ASSERT_EQ(Draws().size(), 1u);
    EXPECT_EQ(Draws()[0].renderStates[D3DRS_ALPHABLENDENABLE], 0u);
}

TEST_F(EspRecordRenderTest, FlagsSetCullingWritesAndTheMirrorSet)
{
    using R = EspParticleDrawRecord;
    // The first record has all three flags and the second none. Drawing them in this order shows
    // that a record without flags switches the states back instead of inheriting them.
    Record(0, 0, R::kOneSided | R::kZWrite | R::kAlphaWrite).Render();
    Record(0, 0, 0).Render();
    const std::vector<cRefDraw> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_CCW));
    EXPECT_EQ(d[0].renderStates[D3DRS_ZWRITEENABLE], 1u);
    // Masks out the alpha bit because the colour channels share this state and are not under test.
    EXPECT_EQ(d[0].renderStates[D3DRS_COLORWRITEENABLE] & kAlphaBit, kAlphaBit);
    EXPECT_EQ(d[1].renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
    EXPECT_EQ(d[1].renderStates[D3DRS_ZWRITEENABLE], 0u);
    EXPECT_EQ(d[1].renderStates[D3DRS_COLORWRITEENABLE] & kAlphaBit, 0u);
    // Mirror sets pick other coordinate streams for the same positions.
    const struct {
        std::uint32_t flags;
    } sets[] = {{0}, {R::kMirrorU}, {R::kMirrorV}, {R::kMirrorU | R::kMirrorV}};
    std::vector<std::string> positions, coordinates;
    for (const auto& set : sets) {
        // Without this, a stream absent from this record's draw would be found in the line of an
        // earlier set.
        f.backend->ClearLog();
        Record(0, 0, set.flags).Render();
        positions.push_back(StreamOf(0));
        coordinates.push_back(StreamOf(1));
    }
    // Compares each set with all those before it, six pairs in total, so no two mirror sets may
    // share a coordinate stream.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(positions[i], positions[0]);
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(coordinates[i], coordinates[j]) << i << " " << j;
    }
}

TEST_F(EspRecordRenderTest, PrimitiveTypesAndKindsChooseTheirDraw)
{
    // The particle-field count is the index of the last element: 1023 gives 1024 points, and 9
    // gives 10 quads of two triangles, so 20. One element over 1024 drops the whole draw instead
    // of cutting it short, and a negative count draws nothing.
    const struct {
        const char* what;
        int kind, primitive, count;
        int draws;
        D3DPRIMITIVETYPE type;
        UINT primitives;
    } cases[] = {
        {"quad", 0, 0, 0, 1, D3DPT_TRIANGLESTRIP, 2},
        {"two-quad star", 0, 10, 0, 1, D3DPT_TRIANGLELIST, 4},
        {"cube", 1, 20, 0, 1, D3DPT_TRIANGLELIST, 12},
        {"removed grid", 0, 21, 0, 0, D3DPT_TRIANGLELIST, 0},
        {"triangle", 0, 5, 0, 1, D3DPT_TRIANGLESTRIP, 1},
        {"1,024 points", 32, 0, 1023, 1, D3DPT_POINTLIST, 1024},
        {"1,025 is too many", 32, 0, 1024, 0, D3DPT_POINTLIST, 0},
        {"a negative count", 35, 0, -1, 0, D3DPT_POINTLIST, 0},
        {"expanded quads", 34, 0, 9, 1, D3DPT_TRIANGLELIST, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        f.backend->ClearDraws();
        EspParticleDrawRecord r = Record(c.kind, 0, 0, c.primitive);
        r.field.count = c.count;
        r.Render();
        const std::vector<cRefDraw> d = Draws();
        ASSERT_EQ(static_cast<int>(d.size()), c.draws);
        // Rows with no draw carry filler in their type and primitive columns, and there is no d[0]
        // to read.
        if (c.draws == 1) {
            EXPECT_EQ(d[0].primitive, c.type);
            EXPECT_EQ(d[0].primitives, c.primitives);
        }
    }
}

TEST_F(EspRecordRenderTest, PointLightsDrawWithoutTheZTestAndPutItBack)
{
    Record(24).Render();
    ASSERT_EQ(Draws().size(), 1u);
    // The backend's draw keeps the state at the moment of drawing, while GetZEnable reads what
    // Render left behind. Both are needed to show that the test was off and came back.
    EXPECT_EQ(Draws()[0].renderStates[D3DRS_ZENABLE], 0u);
    EXPECT_EQ(Hw::GetZEnable(), 1);
}

TEST_F(EspRecordRenderTest, AVoidFrameOrABadKindDrawsNothing)
{
    // Drawn while work is allowed, to leave a known blend function and no culling as the baseline
    // for the void record.
    Record(0, 1).Render();
    int src = 0, dst = 0, op = 0;
    Hw::GetBlendFunc(&src, &dst, &op);
    gVoid = 1;
    f.backend->ClearDraws();
    // Type 10 would set ONE and ONE, and kOneSided would set CCW culling. Finding the old values
    // afterwards shows that a void frame stops Render before it touches the state, not just before
    // the draw.
    Record(0, 10, EspParticleDrawRecord::kOneSided).Render();
    EXPECT_TRUE(Draws().empty());
    int src2 = 0, dst2 = 0, op2 = 0;
    Hw::GetBlendFunc(&src2, &dst2, &op2);
    EXPECT_EQ(src2, src);
    EXPECT_EQ(dst2, dst);
    EXPECT_EQ(Hw::GetCullMode(), static_cast<int>(D3DCULL_NONE));
    // Draw work is allowed again, so the empty list below is due to kind 41 alone.
    gVoid = 0;
    Record(41).Render();
    EXPECT_TRUE(Draws().empty());
}

// The screen-source pass walks its list twice, the second time into its
// depth target: the record draws in the first walk only.
TEST_F(EspRecordRenderTest, ARecordDrawsNothingInADepthPass)
{
    constexpr int kScreenSource = 109;
    constexpr int kOptionWord = 14;
    constexpr std::uint32_t kSourcePass = 0x400;
    // Closes the fixture's frame so that the draw lists, services and device are set up between
    // frames. The BeginFrame below opens the frame that TearDown ends.
    Hw::EndFrame();
    passlist_test::cTestDevice device;
    passlist_test::cServiceLog log;
    ASSERT_EQ(OTGManager::Startup(nullptr, &heap), 1);
    // The global log pointer refers to a local, so it must be reset before this test returns.
    passlist_test::ServiceLog() = &log;
    OTGManager::SetPassServices(passlist_test::TestServices());
    OTGManager::SetPassDevice(&device);
    // The flag word is shared state: it is set before the frame begins and cleared after drawing,
    // so that it does not reach later tests.
    GameFlags::Store(kOptionWord, kSourcePass);
    ASSERT_EQ(Hw::BeginFrame(), 1);
    f.backend->ClearDraws();
    EspParticleDrawRecord r = Record(0);
    ASSERT_EQ(OTGManager::Entry(&r, kScreenSource, 0), 1);
    OTGManager::Update();
    OTGManager::Draw();
    // Takes the draws before the device and services are detached. The count is compared after the
    // clean-up; a record that also drew in the depth walk would give 2.
    const std::vector<cRefDraw> draws = Draws();
    GameFlags::Store(kOptionWord, 0);
    OTGManager::SetPassDevice(nullptr);
    OTGManager::SetPassServices({});
    passlist_test::ServiceLog() = nullptr;
    OTGManager::Cleanup();
    EXPECT_EQ(draws.size(), 1u);
}

// The records of the types with render callbacks of their own: the noise
// quad's turned streams, the wrapped tile's copies and the clip plane's
// switch of what follows it.
TEST_F(EspRecordRenderTest, TypeRecordsDrawTheirOwnWay)
{
    // Filled in loop order, so index = 4 * alternative + 2 * s0 + s1: entry 6 is alternative 1
    // with selector {1, 0}.
    std::vector<std::string> streams;
    for (int alternative = 0; alternative < 2; ++alternative)
        for (std::int16_t s0 : {0, 1})
            for (std::int16_t s1 : {0, 1}) {
                EspNoiseDrawRecord r;
                // Assigns the base part only, so the fields of the derived record keep their own
                // values.
                static_cast<EspParticleDrawRecord&>(r) = Record(0);
                r.alternative = alternative;
                r.selector[0] = s0;
                r.selector[1] = s1;
                f.backend->ClearLog();
                r.Draw();
                streams.push_back(StreamOf(1));
            }
    // Alternative 0 ignores the selector; the four turned streams differ
    // from the plain one and from each other.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(streams[static_cast<std::size_t>(i)], streams[0]);
    // The four turned streams sit at indices 4 to 7; each is compared with the plain stream and
    // with the turned ones before it.
    for (std::size_t i = 4; i < 8; ++i) {
        EXPECT_NE(streams[i], streams[0]);
        for (std::size_t j = 4; j < i; ++j)
            EXPECT_NE(streams[i], streams[j]);
    }

    // In these rows each coordinate that is not zero doubles the copies: (-3, 4) gives 2 * 2 = 4,
    // (0, 2) gives 2 and (0, 0) gives 1.
    const struct {
        float x, y;
        std::size_t draws;
    } tiles[] = {{-3, 4, 4}, {0, 2, 2}, {0, 0, 1}};
    for (const auto& t : tiles) {
        EspWrapTileRecord r;
        static_cast<EspParticleDrawRecord&>(r) = Record(0);
        r.tilePosition = D3DXVECTOR4(t.x, t.y, 0, 0);
        f.backend->ClearDraws();
        r.Draw();
        EXPECT_EQ(Draws().size(), t.draws) << t.x << "," << t.y;
        EXPECT_EQ(r.world, Record(0).world) << "the matrix is restored";
    }

    // The order matters: mode 0 follows mode 1 and so has a plane to switch off. Mode 2 starts
    // with the plane off and must not switch it on. The sequence also ends with the plane off.
    for (int mode : {1, 0, 2}) {
        EspClipPlaneRecord clip;
        static_cast<EspParticleDrawRecord&>(clip) = Record(0);
        clip.mode = mode;
        f.backend->ClearDraws();
        clip.Draw();
        // The clip record makes no draw that could show its effect, so a plain record after it
        // exposes the state it left.
        Record(0).Render();
        const std::vector<cRefDraw> d = Draws();
        ASSERT_EQ(d.size(), 1u) << "the clip record draws nothing itself";
        EXPECT_EQ(d[0].renderStates[D3DRS_CLIPPLANEENABLE], mode == 1 ? 1u : 0u) << mode;
    }
}

TEST_F(EspRecordRenderTest, VertexRecordsBindTheirLayoutsStreams)
{
    using V = EspVertexDrawRecord;
    // The stream count is one for each attribute in the layout's name, four for the masked lens
    // disc. Primitives follow from the vertices: a strip or fan of n gives n - 2 (14 gives 12), a
    // line strip n - 1 (5 gives 4).
    const struct {
        const char* what;
        std::int32_t layout, primitive;
        int vertices, streams;
        UINT primitives;
        std::uint32_t flags;
    } cases[] = {
        {"flare layer: position, uv, mask uv", V::kPosTexMask, D3DPT_TRIANGLESTRIP, 4, 3, 2, 0},
        {"plane quad: position, uv, colour", V::kPosTexColour, D3DPT_TRIANGLESTRIP, 4, 3, 2, 0},
        {"masked lens disc", V::kPosTexMaskColour, D3DPT_TRIANGLEFAN, 14, 4, 12, 0},
        {"point line", V::kPosColour, D3DPT_LINESTRIP, 5, 2, 4, 0},
        {"point line on the screen", V::kPosColour, D3DPT_LINESTRIP, 2, 2, 1, EspParticleDrawRecord::kScreenSpace},
    };
    EspParticle owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EspVertexSet v;
        v.count = c.vertices;
        for (int i = 0; i < c.vertices; ++i) {
            v.positions[i] = D3DXVECTOR3(static_cast<float>(i), 0, 0);
            v.colours[i] = D3DXVECTOR4(1, 1, 1, 1);
        }
        V r;
        D3DXMatrixIdentity(&r.world);
        r.drawKind = 4;
        r.flags = c.flags;
        r.layout = c.layout;
        r.primitive = c.primitive;
        r.lineWidth = 3.0f;
        // Write must succeed before Draw, since it is what hands the vertices in v to the record.
        ASSERT_EQ(EspVertexRecord::Write(owner, &r, v), 1);
        f.backend->ClearDraws();
        r.Draw();
        const std::vector<cRefDraw> d = Draws();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].primitive, static_cast<D3DPRIMITIVETYPE>(c.primitive));
        EXPECT_EQ(d[0].primitives, c.primitives);
        // The backend lists an unbound stream as "none", so the entries that differ are the bound
        // ones.
        int bound = 0;
        for (const std::string& s : d[0].streams)
            bound += s != "none" ? 1 : 0;
        EXPECT_EQ(bound, c.streams);
        if (c.layout == V::kPosColour) {
            EXPECT_EQ(Hw::GetCurrentShader(), &EspShaders::Set().line);
        }
        // The width is the line's only while it draws.
        EXPECT_EQ(Hw::GetLineWidth(), 1.0f);
    }
    // Nothing while the frame's draw work is void.
    gVoid = 1;
    f.backend->ClearDraws();
    V r;
    r.Draw();
    EXPECT_TRUE(Draws().empty());
}
