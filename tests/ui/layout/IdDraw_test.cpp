// Layout drawing on the reference backend: groups built from fixture
// layouts, stepped once, their draw list written into draw records at the
// transfer step and the UI ordering tables drawn. The blend table, the
// batches and their vertex counts, the tables and buckets, the texture
// checks at draw time, the states a draw leaves, the tiled counts, the
// shader choice and the shaders' start-up.

#include "WorkManagerTestSupport.h"

#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "render/FrameTargets.h"
#include "render/OTGManager.h"
#include "render/cOrderingTable.h"
#include "render/shader/ShaderPack.h"
#include "render/shader_pack/ShaderPackFixture.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdShaders.h"
#include "ui/layout/IdWorkTypeTable.h"
#include "ui/layout/cIdShader.h"
#include "ui/layout/cIdWorkGlyph.h"
#include "ui/layout/cIdWorkStrip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

namespace M = IdWorkManager;
using manager_test::cManager;
using manager_test::Roots;

Hw::cHeapOneTime gRecordHeap;

class IdDrawTest : public cManager {
protected:
    void SetUp() override
    {
        cManager::SetUp();
        pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ShaderPack::Set(&pack);
        ASSERT_EQ(IdShaders::CreateAll(), 1);
        ASSERT_EQ(gRecordHeap.Create(4 << 20, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ModelDrawServices::SetWorkerHeapSource([] { return &gRecordHeap; });
        ASSERT_EQ(OTGManager::Startup(nullptr, Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        IdDrawDrops::Reset();
        ASSERT_EQ(mainBank.Bind(bankBytes.data(), bankBytes.size()), 1);
    }
    void TearDown() override
    {
        mainBank.Unbind();
        OTGManager::Cleanup();
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        gRecordHeap.Destroy();
        IdShaders::ReleaseAll();
        ShaderPack::Set(nullptr);
        cManager::TearDown();
    }

    // A scene of `n` quads side by side, each showing cell 0 of pattern 1
    // through `a` (blend, flags of the block), with node flags `flags`.
    int Layout(int number, int n, fixtures::IddPatternBlockSpec a = {}, std::uint32_t flags = 0,
               std::optional<fixtures::Bytes> tiling = std::nullopt,
               const std::function<void(fixtures::IddNode&)>& edit = nullptr)
    {
        fixtures::IddScene s = Roots(10, n);
        a.patternId = 1;
        for (int i = 0; i < n; ++i) {
            fixtures::IddNode& node = s.nodes[static_cast<std::size_t>(i)];
            node.flags = flags;
            node.blocks[Idd::kBlockA] = a.Image();
            if ((flags & Idd::kNodeMaskInUse) != 0)
                node.blocks[Idd::kBlockB] = fixtures::IddPatternBlockSpec{1}.Image();
            fixtures::IddPositionBlockSpec p;
            p.base = {-600.0f + 4.0f * static_cast<float>(i % 256), 0.0f, 0.0f, 0.0f};
            node.blocks[Idd::kBlockC] = p.Image();
            if (tiling)
                node.blocks[Idd::kBlockG] = *tiling;
            if (edit)
                edit(node);
        }
        fixtures::IddSpec spec;
        spec.textureBank = fixtures::IddTestBank({{256, 128}, {64, 64}});
        spec.patterns = {work_test::Pattern(1, 2)};
        spec.scenes = {s};
        files.push_back(std::make_unique<fixtures::Bytes>(fixtures::WriteIdd(spec).bytes));
        return IdDataManager::RegisterData(manager_test::kKind, number, files.back()->data(), files.back()->size());
    }
    int Group(int number, int priority = 0, int layer = 0)
    {
        int h = -1;
        EXPECT_EQ(Build(&h, number, 10, priority, 0, layer), 1);
        M::PlayGroup(h, cIdWorkBase::kPlay);
        return h;
    }
    void Step()
    {
        for (cIdWorkBase* o : List())
            M::StepObject(o);
    }
    void ShareTexture(std::uint16_t value = 0)
    {
        static constexpr float kUv[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        for (cIdWorkBase* o : List())
            o->SetCustomTextureUV(&mainBank, kUv, value);
    }
    // The transfer step, then the next frame's draw of the UI tables.
    std::vector<cRefDraw> DrawFrame(bool resetHeap = true)
    {
        if (resetHeap)
            gRecordHeap.Reset();
        M::DrawPrepare();
        OTGManager::Update();
        graphics->backend->ClearDraws();
        EXPECT_EQ(Hw::BeginFrame(), 1);
        for (int t : {121, 122, 124})
            OTGManager::GetTable(t)->Draw();
        Hw::EndFrame();
        M::SwapVertexBuffers();
        return graphics->backend->Draws();
    }
    static UINT Vertices(const cRefDraw& d) { return d.primitives + 2; }

    fixtures::Bytes packBytes = shader_pack_test::GeneratedPack();
    cDatPack pack{packBytes.data(), static_cast<std::uint32_t>(packBytes.size())};
    fixtures::Bytes bankBytes = fixtures::IddTestBank({{32, 32}});
    cTextureBank mainBank;
};

} // namespace

// Each blend mode's factors and operation; 4 draws as 0, the muted modes
// weigh the destination by our factor, and 10 is not drawn.
TEST_F(IdDrawTest, BlendModesDrawTheirRowAndTenIsDropped)
{
    const struct {
        std::uint32_t mode;
        DWORD src, dest, op;
    } cases[] = {
        {0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
        {2, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
        {3, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {4, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {5, D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {6, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {7, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD},
        {8, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},
        {9, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, D3DBLENDOP_ADD},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        fixtures::IddPatternBlockSpec a;
        a.blend = c.mode;
        ASSERT_EQ(Layout(number, 1, a), 1);
        int h = Group(number++);
        Step();
        const std::vector<cRefDraw> d = DrawFrame();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].renderStates[D3DRS_SRCBLEND], c.src);
        EXPECT_EQ(d[0].renderStates[D3DRS_DESTBLEND], c.dest);
        EXPECT_EQ(d[0].renderStates[D3DRS_BLENDOP], c.op);
        EXPECT_EQ(d[0].renderStates[D3DRS_ALPHABLENDENABLE], 1u);
        EXPECT_EQ(d[0].renderStates[D3DRS_CULLMODE], static_cast<DWORD>(D3DCULL_NONE));
        EXPECT_EQ(Vertices(d[0]), 4u);
        if (c.mode == 7 || c.mode == 8) {
            EXPECT_EQ(d[0].renderStates[D3DRS_BLENDFACTOR], kIdBlendFactor);
        }
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }
    fixtures::IddPatternBlockSpec ten;
    ten.blend = 10;
    ASSERT_EQ(Layout(number, 1, ten), 1);
    Group(number);
    Step();
    EXPECT_TRUE(DrawFrame().empty());
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kBlendMode), 1);
}

// Quads sharing one custom texture value draw as one strip of 6 n - 2
// vertices; quads through their own references, or with a mask, or with
// other values, draw one by one.
TEST_F(IdDrawTest, SharedTextureQuadsBatchIntoOneStrip)
{
    ASSERT_EQ(Layout(1, 2), 1);
    ASSERT_EQ(Layout(2, 3), 1);
    ASSERT_EQ(Layout(3, 3, {}, Idd::kNodeMaskInUse), 1);

    int h = Group(1);
    Step();
    EXPECT_EQ(DrawFrame().size(), 2u) << "own references never match";
    ShareTexture();
    std::vector<cRefDraw> d = DrawFrame();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Vertices(d[0]), 10u);
    EXPECT_EQ(d[0].primitive, D3DPT_TRIANGLESTRIP);
    M::ReleaseGroup(&h);
    M::PurgeDead(M::kListObjects);
    M::PurgeDead(M::kListObjects);

    h = Group(2);
    Step();
    ShareTexture();
    d = DrawFrame();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Vertices(d[0]), 16u);
    List()[1]->SetCustomTextureUV(&mainBank, List()[1]->customUv, 1);
    EXPECT_EQ(DrawFrame().size(), 3u) << "another value breaks the run";
    M::ReleaseGroup(&h);
    M::PurgeDead(M::kListObjects);
    M::PurgeDead(M::kListObjects);

    Group(3);
    Step();
    ShareTexture();
    d = DrawFrame();
    EXPECT_EQ(d.size(), 3u) << "masked quads never batch";
    for (const cRefDraw& m : d)
        EXPECT_EQ(Vertices(m), 4u);
}

// 257 matching quads in a row: the first 256 as one strip of 1534
// vertices, the 257th as a batch of its own.
TEST_F(IdDrawTest, TheTwoHundredAndFiftySeventhQuadStartsABatch)
{
    ASSERT_EQ(Layout(1, 200), 1);
    ASSERT_EQ(Layout(2, 57), 1);
    Group(1);
    Group(2);
    Step();
    ShareTexture();
    const std::vector<cRefDraw> d = DrawFrame();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Vertices(d[0]), 1534u);
    EXPECT_EQ(Vertices(d[1]), 4u);
}

// A transfer step takes its records from one block of the worker heap;
// where the heap cannot give the block, the records that fit are taken
// one by one and the rest are dropped, and counted.
TEST_F(IdDrawTest, RecordsComeFromOneBlockOrOneByOneWhenTheHeapIsShort)
{
    ASSERT_EQ(Layout(1, 5), 1);
    Group(1);
    Step();
    EXPECT_EQ(DrawFrame().size(), 5u);
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kNoRecord), 0);
    EXPECT_EQ(IdDrawTally::Records(121), 5) << "the block's tally is added as it ends";
    EXPECT_EQ(IdDrawTally::Vertices(121), 20);

    constexpr std::size_t kSlack = Hw::cHeapOneTime::kHeaderSize + IdDrawRecord::kAlignment;
    ASSERT_GT(sizeof(IdDrawRecord), 3 * kSlack + IdDrawRecord::kAlignment) << "three records leave no room for a fourth";
    const std::size_t room = 3 * (sizeof(IdDrawRecord) + kSlack);
    gRecordHeap.Reset();
    ASSERT_NE(gRecordHeap.Alloc(gRecordHeap.GetFree() - room - kSlack, IdDrawRecord::kAlignment, Hw::kAllocNormal),
              nullptr);
    ASSERT_GE(gRecordHeap.GetFree(), room);
    const std::vector<cRefDraw> d = DrawFrame(false);
    EXPECT_EQ(d.size(), 3u);
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kNoRecord), 2);
    EXPECT_EQ(IdDrawTally::Records(121), 3);
    for (const cRefDraw& q : d)
        EXPECT_EQ(Vertices(q), 4u);
}

// Layer 64 sends a draw-pass-0 object to table 124, whose 16 buckets take
// priorities 0..15: 16 is dropped, and counted.
TEST_F(IdDrawTest, TopLayerObjectsGoToTable124WithSixteenBuckets)
{
    ASSERT_EQ(Layout(1, 1), 1);
    ASSERT_EQ(Layout(2, 1), 1);
    Group(1, 15, 64);
    Group(2, 16, 64);
    Step();
    EXPECT_EQ(IdDrawTableOf(List()[0]), 124);
    gRecordHeap.Reset();
    M::DrawPrepare();
    OTGManager::Update();
    EXPECT_FALSE(OTGManager::GetTable(124)->DrawnHalfEmpty());
    EXPECT_TRUE(OTGManager::GetTable(121)->DrawnHalfEmpty());
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kTableRefused), 1);
    cIdWorkBase* other = List()[0];
    other->layer = 3;
    EXPECT_EQ(IdDrawTableOf(other), 121);
    other->node->Header()[Idd::kNodePassAt] = 1;
    EXPECT_EQ(IdDrawTableOf(other), 122);
    other->node->Header()[Idd::kNodePassAt] = 2;
    EXPECT_EQ(IdDrawTableOf(other), 124);
}

// A record whose main texture is 0 texels wide is not drawn and leaves the
// render states alone; a drawn one leaves culling counter-clockwise,
// blending off and depth as it found it.
TEST_F(IdDrawTest, ExecuteSkipsABadTextureAndRestoresItsStates)
{
    ASSERT_EQ(Layout(1, 1), 1);
    Group(1);
    Step();
    gRecordHeap.Reset();
    M::DrawPrepare();
    OTGManager::Update();
    ASSERT_EQ(Hw::BeginFrame(), 1);
    Hw::SetCullMode(D3DCULL_CW);
    Hw::SetAlphaBlendEnable(1);
    Hw::SetZEnable(1);
    Hw::SetZWriteEnable(1);
    graphics->backend->ClearDraws();
    OTGManager::GetTable(121)->Draw();
    EXPECT_EQ(graphics->backend->Draws().size(), 1u);
    EXPECT_EQ(graphics->backend->Draws()[0].renderStates[D3DRS_ZENABLE], 0u);
    EXPECT_EQ(Hw::GetCullMode(), static_cast<int>(D3DCULL_CCW));
    EXPECT_EQ(Hw::GetAlphaBlendEnable(), 0);
    EXPECT_EQ(Hw::GetZEnable(), 1);
    EXPECT_EQ(Hw::GetZWriteEnable(), 1);

    Hw::cTextureRecord empty{};
    IdDrawRecord r;
    r.mainTexture.Attach(&empty, 1);
    EXPECT_EQ(r.CanExecute(), 0);
    Hw::SetCullMode(D3DCULL_CW);
    Hw::SetAlphaBlendEnable(1);
    graphics->backend->ClearDraws();
    r.Execute();
    EXPECT_TRUE(graphics->backend->Draws().empty());
    EXPECT_EQ(Hw::GetCullMode(), static_cast<int>(D3DCULL_CW));
    EXPECT_EQ(Hw::GetAlphaBlendEnable(), 1);
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kBadTexture), 1);
    Hw::EndFrame();
}

// A tiled quad is cut into T + 2 pieces a row and column, joined into one
// strip: ((Tu + 2) Tv + 2 Tu) 6 + 22 vertices, a whole tile less where the
// fraction does not pass the scroll; a repeat of 0 draws the quad once,
// and a count past the budget draws nothing.
TEST_F(IdDrawTest, TiledQuadsCountTheirPiecesAndRepeatZeroDrawsUntiled)
{
    const struct {
        float ru, rv;
        std::int32_t su;
        std::size_t draws;
        UINT vertices;
    } cases[] = {
        {8.0f, 1.0f, 0, 1, ((7 + 2) * 0 + 2 * 7) * 6 + 22},
        {8.0f, 1.0f, 5000, 1, ((7 + 2) * 0 + 2 * 7) * 6 + 22},
        {2.5f, 2.0f, 2000, 1, ((2 + 2) * 1 + 2 * 2) * 6 + 22},
        {0.0f, 1.0f, 100, 1, 4},
        {40.0f, 40.0f, 0, 0, 0},
    };
    int number = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ru);
        fixtures::IddTilingBlockSpec t;
        t.repeat = {c.ru, c.rv};
        t.scroll = {c.su, 0};
        ASSERT_EQ(Layout(number, 1, {}, 0, t.Image()), 1);
        int h = Group(number++);
        Step();
        List()[0]->scrollOffset[0] = c.su;
        const std::vector<cRefDraw> d = DrawFrame();
        ASSERT_EQ(d.size(), c.draws);
        if (c.draws != 0) {
            EXPECT_EQ(Vertices(d[0]), c.vertices);
        }
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }
    EXPECT_EQ(IdDrawDrops::Get(IdDrawDrops::kVertexBudget), 1);
}

// The shader of a node by its texture list, screen effect kind and mask
// flags.
TEST_F(IdDrawTest, ShaderSelectionFollowsTheNodeFlags)
{
    constexpr std::uint32_t kMask = Idd::kNodeMaskInUse, kEffect = Idd::kNodeScreenEffect;
    constexpr std::uint32_t k40 = Idd::kNodeShaderBit40, k20 = Idd::kNodeShaderBit20, k02 = Idd::kNodeShaderBit02;
    const struct {
        std::uint32_t flags;
        std::uint8_t list, kind;
        float edge;
        int capture;
        IdShaderNumber want;
    } cases[] = {
        {0, 0, 0, 0.0f, 0, 0},
        {kMask, 2, 0, 0.0f, 1, 1},
        {0, 2, 0, 0.0f, 1, 20},
        {kMask, 2, 0, 0.0f, 0, 19},
        {kEffect, 0, 0, 0.0f, 0, 13},
        {kEffect | k40, 0, 0, 0.0f, 0, 14},
        {kEffect, 0, 1, 0.0f, 0, 15},
        {kEffect, 0, 2, 0.0f, 0, 17},
        {kEffect, 0, 3, 0.0f, 0, 18},
        {kEffect | kMask, 0, 4, 0.0f, 0, 0},
        {kMask, 0, 0, 0.0f, 0, 1},
        {kMask | k20, 0, 0, 0.0f, 0, 2},
        {kMask | k40, 0, 0, 0.0f, 0, 3},
        {kMask | k40 | k20, 0, 0, 0.0f, 0, 4},
        {kMask | k02, 0, 0, 0.0f, 0, 5},
        {kMask | k02 | k20, 0, 0, 0.0f, 0, 6},
        {kMask | k02 | k40, 0, 0, 0.0f, 0, 7},
        {kMask | k02 | k40 | k20, 0, 0, 0.0f, 0, 8},
        {kMask, 0, 0, 0.5f, 0, 1},
        {kMask | k02, 0, 0, 0.5f, 0, 9},
        {kMask | k02 | k20, 0, 0, 0.5f, 0, 10},
        {kMask | k02 | k40, 0, 0, 0.5f, 0, 11},
        {kMask | k02 | k40 | k20, 0, 0, 0.5f, 0, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << " list " << int{c.list} << " kind " << int{c.kind});
        IdNodeRecord r;
        r.Clear();
        std::memcpy(r.node + Idd::kNodeFlagsAt, &c.flags, 4);
        std::memcpy(r.node + Idd::kNodeEdgeColourAt + 12, &c.edge, 4);
        r.Block(Idd::kBlockA)[IdPatternBlock::kTextureList] = c.list;
        r.Block(Idd::kBlockA)[IdPatternBlock::kEffectKind] = c.kind;
        FramePassWords().captureScreen = c.capture;
        EXPECT_EQ(IdShaderSelect(&r), c.want);
    }
    FramePassWords().captureScreen = 0;
    EXPECT_EQ(IdShaderSelect(nullptr), 0u);
}

// Every shader loads its programs, world matrix, samplers (texture s0; mask
// s1, or screen copy s1 and mask s2 for the effect classes) and constants;
// start-up stops at the first program missing from the pack.
TEST_F(IdDrawTest, ShadersResolveTheirRowsAndStartUpStopsAtTheFirstMissing)
{
    EXPECT_EQ(IdShaders::GetCreatedCount(), IdShaders::kCount);
    for (IdShaderNumber n = 0; n < static_cast<IdShaderNumber>(IdShaders::kCount); ++n) {
        const cIdShader* s = IdShaderTable(n);
        ASSERT_NE(s, nullptr);
        const IdShaderDesc::cProgram& d = s->Desc();
        SCOPED_TRACE(d.name);
        EXPECT_NE(s->GetVertexShader(), nullptr);
        EXPECT_NE(s->GetPixelShader(), nullptr);
        EXPECT_TRUE(s->WorldMatrixConstant().IsResolved());
        EXPECT_EQ(s->RateConstant().IsResolved(), d.rate != 0);
        EXPECT_EQ(s->Color2Constant().IsResolved(), d.color2 != 0);
        EXPECT_EQ(s->OutlineConstant().IsResolved(), d.outline != 0);
        EXPECT_EQ(s->TextureSampler().index, 0);
        EXPECT_EQ(s->TextureSampler().minFilter, D3DTEXF_LINEAR);
        EXPECT_EQ(s->TextureSampler().addressU, D3DTADDRESS_CLAMP);
        EXPECT_EQ(s->TextureSampler().addressW, D3DTADDRESS_WRAP);
        EXPECT_EQ(s->BackgroundSampler().index, d.samplers == IdShaderDesc::kEffect ? 1 : -1);
        EXPECT_EQ(s->MaskSampler().index, d.samplers == IdShaderDesc::kEffect ? 2 : d.samplers == IdShaderDesc::kWithMask ? 1 : -1);
    }
    EXPECT_EQ(IdShaderTable(22), nullptr);

    fixtures::Bytes without = shader_pack_test::PackWith({"idshadershimmer.pso"}, {});
    pack.Set(without.data(), static_cast<std::uint32_t>(without.size()));
    EXPECT_EQ(IdShaders::CreateAll(), 0);
    EXPECT_EQ(IdShaders::GetCreatedCount(), 5) << "0-4 before shimmer in the creation order";
    IdShaders::ReleaseAll();
    EXPECT_EQ(IdShaders::GetCreatedCount(), 0);
    EXPECT_EQ(IdShaderTable(0)->GetVertexShader(), nullptr);
    pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
}

// A moving object with three segments draws copy 0 as a quad and copies 1
// and 2 as one strip of 10 vertices in the segment blend (row 0: add); an
// outlined quad draws through the outline program with the outline colour
// and the object's alpha in g_OutLineColor.
TEST_F(IdDrawTest, SegmentsDrawTwoRecordsAndAnOutlinedQuadTheOutlineProgram)
{
    fixtures::IddTilingBlockSpec t;
    t.segments = 3;
    ASSERT_EQ(Layout(1, 1, {}, 0, t.Image()), 1);
    int h = Group(1);
    Step();
    ASSERT_EQ(List()[0]->drawKind, cIdWorkBase::kDrawSegments);
    std::vector<cRefDraw> d = DrawFrame();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(Vertices(d[0]), 4u);
    EXPECT_EQ(d[0].renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(Vertices(d[1]), 10u);
    EXPECT_EQ(d[1].renderStates[D3DRS_SRCBLEND], static_cast<DWORD>(D3DBLEND_SRCALPHA));
    EXPECT_EQ(d[1].renderStates[D3DRS_DESTBLEND], static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(d[1].renderStates[D3DRS_BLENDOP], static_cast<DWORD>(D3DBLENDOP_ADD));
    M::ReleaseGroup(&h);
    M::PurgeDead(M::kListObjects);
    M::PurgeDead(M::kListObjects);

    ASSERT_EQ(Layout(2, 1), 1);
    Group(2);
    cIdWorkBase* o = List()[0];
    o->SetOutlineMode(1);
    o->SetOutlineColor(255.0f, 0.0f, 51.0f, 102.0f);
    o->SetAlpha(2, 0.5f);
    Step();
    ASSERT_EQ(o->drawKind, cIdWorkBase::kDrawOutlined);
    d = DrawFrame();
    ASSERT_EQ(d.size(), 1u);
    float outline[4] = {};
    graphics->device->GetPixelShaderConstantF(IdShaderDesc::kOutLineColorRegister, outline, 1);
    EXPECT_FLOAT_EQ(outline[0], 1.0f);
    EXPECT_FLOAT_EQ(outline[2], 0.2f);
    EXPECT_NEAR(outline[3], 0.4f * o->colour.w, 1e-6f);
}

// The derived types' draws: the radial fan by its fill, the strip by its
// points (at most 800), the grid's cells in one strip, and the glyph type
// 66 as a plain quad.
TEST_F(IdDrawTest, DerivedTypesDrawTheirOwnShapes)
{
    const struct {
        float fill;
        std::size_t draws;
        UINT vertices;
    } radial[] = {{0.0f, 0, 0}, {180.0f, 1, 7}, {360.0f, 1, 10}};
    int number = 1;
    for (const auto& c : radial) {
        SCOPED_TRACE(c.fill);
        ASSERT_EQ(Layout(number, 1, {}, 0, std::nullopt, [&](fixtures::IddNode& n) {
                      n.type = 1;
                      n.typeFloats[0] = c.fill;
                  }),
                  1);
        int h = Group(number++);
        Step();
        const std::vector<cRefDraw> d = DrawFrame();
        ASSERT_EQ(d.size(), c.draws);
        if (c.draws != 0) {
            EXPECT_EQ(d[0].primitive, D3DPT_TRIANGLEFAN);
            EXPECT_EQ(Vertices(d[0]), c.vertices);
        }
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }

    for (std::uint32_t points : {800u, 801u, 1u}) {
        SCOPED_TRACE(points);
        ASSERT_EQ(Layout(number, 1, {}, 0, std::nullopt, [](fixtures::IddNode& n) {
                      n.type = 2;
                      n.typeFloats[6] = n.typeFloats[7] = n.typeFloats[8] = 1.0f;
                  }),
                  1);
        int h = Group(number++);
        std::vector<float> a(4 * points), b(4 * points);
        for (std::uint32_t i = 0; i < points; ++i) {
            a[4 * i] = b[4 * i] = static_cast<float>(i) * 0.5f;
            b[4 * i + 1] = 10.0f;
        }
        auto* strip = static_cast<cIdWorkStrip*>(List()[0]);
        strip->SetPoints(points, a.data(), b.data(), nullptr, nullptr);
        strip->SetProgress(1.0f);
        Step();
        const std::vector<cRefDraw> d = DrawFrame();
        if (points == 800) {
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(Vertices(d[0]), 1600u);
        } else {
            EXPECT_TRUE(d.empty());
        }
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }

    ASSERT_EQ(Layout(number, 1, {}, 0, std::nullopt, [](fixtures::IddNode& n) {
                  n.type = 4;
                  n.typeShorts[0] = 3;
                  n.typeShorts[1] = 2;
              }),
              1);
    int grid = Group(number++);
    Step();
    std::vector<cRefDraw> d = DrawFrame();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Vertices(d[0]), 6u * 6u - 2u) << "six cells joined in one strip";
    M::ReleaseGroup(&grid);
    M::PurgeDead(M::kListObjects);
    M::PurgeDead(M::kListObjects);

    ASSERT_EQ(Layout(number, 1, {}, 0, std::nullopt, [](fixtures::IddNode& n) { n.type = 66; }), 1);
    Group(number);
    Step();
    d = DrawFrame();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(Vertices(d[0]), 4u);
}

// Message glyphs: objects of type 66 on node records of their own, set up
// from a font texture. A run of glyphs on one texture of one bank is one
// draw; another texture or bank starts a new one; a texture the bank does
// not hold, and an icon (no icon textures), draw nothing.
TEST_F(IdDrawTest, GlyphsOfOneFontTextureDrawAsOneBatch)
{
    const fixtures::Bytes twoBytes = fixtures::IddTestBank({{32, 32}, {16, 16}});
    cTextureBank two;
    ASSERT_EQ(two.Bind(twoBytes.data(), twoBytes.size()), 1);
    struct cGlyphSpec {
        const cTextureBank* bank;
        std::uint16_t texture;
    };
    const struct {
        const char* name;
        std::vector<cGlyphSpec> glyphs;
        int icons;
        std::vector<UINT> vertices; // per draw, in any order
    } cases[] = {
        {"one texture", {{&mainBank, 0}, {&mainBank, 0}, {&mainBank, 0}, {&mainBank, 0}, {&mainBank, 0}}, 0, {28}},
        {"second texture", {{&two, 0}, {&two, 0}, {&two, 1}, {&two, 1}}, 0, {10, 10}},
        {"second bank", {{&mainBank, 0}, {&mainBank, 0}, {&two, 0}}, 0, {10, 4}},
        {"texture beyond the bank", {{&mainBank, 0}, {&mainBank, 1}, {&mainBank, 0}}, 0, {10}},
        {"icons", {{&mainBank, 0}}, 2, {4}},
    };
    const float uv[4] = {0.25f, 0.5f, 0.5f, 0.75f};
    const float white[4] = {255, 255, 255, 255};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int group = -1;
        float x = -300.0f;
        for (const cGlyphSpec& g : c.glyphs) {
            cIdWorkBase* o = M::CreateTypedObject(M::kListObjects, IdWorkTypeTable::kGlyphType, 0, group, 0xFFFFFFFFu, 0);
            ASSERT_NE(o, nullptr);
            group = o->groupHandle;
            static_cast<cIdWorkGlyph*>(o)->SetupGlyph(7, g.bank, g.texture, uv, 0, x, 100.0f, 20.0f, 40.0f, white, 0);
            x += 24.0f;
        }
        for (int i = 0; i < c.icons; ++i) {
            cIdWorkBase* o = M::CreateTypedObject(M::kListObjects, IdWorkTypeTable::kGlyphType, 0, group, 0xFFFFFFFFu, 0);
            ASSERT_NE(o, nullptr);
            static_cast<cIdWorkGlyph*>(o)->SetupIcon(1, 3, 0, x, 100.0f, 40.0f, 40.0f, white, 0);
        }
        M::PlayGroup(group, cIdWorkBase::kPlay);
        Step();
        const std::vector<cRefDraw> d = DrawFrame();
        std::vector<UINT> got, want = c.vertices;
        for (const cRefDraw& r : d)
            got.push_back(Vertices(r));
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
        M::ReleaseGroup(&group);
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }
    two.Unbind();
}

// A glyph's quad: centred at its centre (centred space, y up), its size,
// the font's UV rectangle widened by the margin in texels per pixel.
TEST_F(IdDrawTest, GlyphQuadSitsAtItsCentreWithTheWidenedUv)
{
    cIdWorkBase* o = M::CreateTypedObject(M::kListObjects, IdWorkTypeTable::kGlyphType, 0, -1, 0xFFFFFFFFu, 0);
    ASSERT_NE(o, nullptr);
    auto* g = static_cast<cIdWorkGlyph*>(o);
    const float uv[4] = {0.25f, 0.5f, 0.5f, 0.75f};
    const float colour[4] = {255, 128, 0, 255};
    g->SetupGlyph(33, &mainBank, 0, uv, 5, -100.0f, 50.0f, 20.0f, 40.0f, colour, 9);
    M::PlayGroup(o->groupHandle, cIdWorkBase::kPlay);
    Step();
    const D3DXVECTOR4* c = o->GetCentredPositionPtr();
    EXPECT_FLOAT_EQ(c->x, -100.0f);
    EXPECT_FLOAT_EQ(c->y, 50.0f);
    EXPECT_FLOAT_EQ(o->corners[3].x - o->corners[0].x, 20.0f);
    EXPECT_FLOAT_EQ(std::fabs(o->corners[3].y - o->corners[0].y), 40.0f);
    EXPECT_FLOAT_EQ(o->corners[0].x, 640.0f - 110.0f);
    float got[8] = {};
    o->GetTexture(got);
    const float du = cIdWorkGlyph::kGlyphMargin * 0.25f / 20.0f;
    EXPECT_FLOAT_EQ(got[0], 0.25f - du);
    EXPECT_FLOAT_EQ(got[2], 0.5f + du);
    EXPECT_FLOAT_EQ(got[1], 0.5f);
    EXPECT_FLOAT_EQ(got[7], 0.75f);
    EXPECT_EQ(o->customValue, 0);
    EXPECT_EQ(g->glyph, 33);
    EXPECT_EQ(g->tag, 5);
    EXPECT_EQ(o->node->priority, 9);
    EXPECT_NEAR(o->colour.y, 128.0f / 255.0f, 1e-3f);
    EXPECT_EQ(DrawFrame().size(), 1u);
    int h = o->groupHandle;
    M::ReleaseGroup(&h);
}
