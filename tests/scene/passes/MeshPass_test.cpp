/*
 * Draws batches of one triangle on a reference device and checks the shader, render states, vertex
 * streams and shader constants that the mesh passes leave behind. Two tests call the visibility
 * rules directly. The others share the draw item built by the fixture, change its snapshot, its
 * batches or the global pass words, and run it through DrawModelItem, a pass object or a single
 * MeshPass function. The backend records the draws, and the checks read the states stored with
 * them. Much of what selects a pass is global, so the fixture's TearDown resets it.
 */
#include "render/shader/ModelShaderFixture.h"

#include "esp/EspMaterialSlots.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShader.h"
#include "render/FrameTargets.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cPassPrograms.h"
#include "render/shader/cVertexDecl.h"
#include "scene/MeshPass.h"
#include "scene/ModelPasses.h"
#include "scene/ShadowRecord.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace MeshPassBits;

// Fills in the three fields the visibility rules look at and no shader variant. A test that draws
// such a batch has to set the variant as well.
cModelBatch Batch(int group, int lodFlags = 0, std::uint32_t flags = 0)
{
    cModelBatch b;
    b.lodLevel = group;
    b.lodFlags = lodFlags;
    b.flags = flags;
    return b;
}

TEST(MeshPassVisibility, NormalRule)
{
    struct cCase {
        const char* what;
        int group, lodFlags;
        std::uint32_t meshFlags;
        int selected;
        bool drawn;
    };
    // Group 15 is refused even when it is the selected group and accepts lower use. Without the
    // filter the groups are not compared, so 7 is drawn while 2 is selected. With the filter a
    // batch passes when its group equals the selected one, or when it is lower and carries
    // kLowerGroups: 1 under 3 passes, 4 above 3 does not.
    const cCase cases[] = {
        {"group 15 never", 15, kLowerGroups, 0, 15, false},
        {"no filter: any group", 7, 0, 0, 2, true},
        {"filter: the selected group", 3, 0, kGroupFilter, 3, true},
        {"filter: a lower group that does not accept", 1, 0, kGroupFilter, 3, false},
        {"filter: a lower group that accepts", 1, kLowerGroups, kGroupFilter, 3, true},
        {"filter: a higher group, even accepting", 4, kLowerGroups, kGroupFilter, 3, false},
    };
    for (const cCase& c : cases)
        EXPECT_EQ(MeshPass::IsSubMeshDrawn(Batch(c.group, c.lodFlags), c.meshFlags, c.selected), c.drawn) << c.what;
}

TEST(MeshPassVisibility, ShadowRule)
{
    struct cCase {
        const char* what;
        std::uint32_t word14;
        int group, lodFlags;
        std::uint32_t meshFlags;
        int shadowGroup;
        bool shown;
    };
    // The rules are tried in order. The shadow-only game flag comes first and shows group 0 alone,
    // whatever the filter and the shadow group say. The sub-mesh flag rule replaces the group test
    // completely: group 15 is shown with the flag set, and a matching group 2 is hidden with it
    // clear. Otherwise the normal rule applies, with the shadow group as the selected one.
    const cCase cases[] = {
        {"shadow-only: group 0", kShadowOnly, 0, 0, kGroupFilter, 5, true},
        {"shadow-only: no other group", kShadowOnly, 5, 0, 0, 5, false},
        {"by sub-mesh flag: set", 0, 15, kShownByShadowRule, kShadowBySubMeshFlag, 0, true},
        {"by sub-mesh flag: clear", 0, 2, 0, kShadowBySubMeshFlag | kGroupFilter, 2, false},
        {"normal rule with the shadow group", 0, 2, 0, kGroupFilter, 2, true},
        {"normal rule: not the shadow group", 0, 2, 0, kGroupFilter, 3, false},
        {"normal rule: group 15", 0, 15, 0, 0, 15, false},
    };
    for (const cCase& c : cases) {
        GameFlags::Store(kWord, c.word14);
        EXPECT_EQ(MeshPass::IsSubMeshShadowed(Batch(c.group, c.lodFlags), c.meshFlags, c.shadowGroup), c.shown)
            << c.what;
    }
    // This test has no fixture to reset the global word, and a value left here would change the
    // shadow rule for later tests.
    GameFlags::Store(kWord, 0);
}

// A mesh of three batches of one triangle each on the reference device, the
// library and the declarations created from the generated shader pack.
struct cMeshPassTest : model_shader_test::cModelShaderFixture {
    static constexpr int kBatches = 3;
    float positions[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    float vertices[3][16] = {};
    std::uint16_t indices[3] = {0, 1, 2};
    Hw::cIndexStream indexStream;
    cMeshGeometry geometry;
    cModelBatch batches[kBatches];
    cMeshBatch drawBatches[kBatches];
    std::uint8_t materials[kBatches][16] = {};
    cMeshSnapshot snapshot;
    D3DXMATRIX world;
    D3DXMATRIX bones[2];
    cModelDrawItem item;

    void SetUp() override
    {
        ASSERT_EQ(cModelShaderLib::Init(), 1);
        ASSERT_EQ(cVertexDeclSet::Create(), 1);
        // The draws of a test have to lie between this call and the EndFrame in TearDown.
        ASSERT_EQ(Hw::BeginFrame(), 1);
        for (int i = 0; i < 3; ++i)
            vertices[i][i % 3] = 1.0f;
        // Unpacked: float positions in stream 0, the main stream in 1.
        ASSERT_EQ(geometry.position.AcquireStatic(positions, sizeof positions[0], 3), 1);
        ASSERT_EQ(geometry.main.AcquireStatic(vertices, sizeof vertices[0], 3), 1);
        ASSERT_EQ(indexStream.AcquireStatic(indices, sizeof indices[0], 3), 1);
        for (int i = 0; i < kBatches; ++i) {
            batches[i].variant = &PassVariants::Fixed;
            cMeshBatch& d = drawBatches[i];
            // Indices 0 to 3, end excluded, make one triangle. The three batches share the index
            // stream and the bones but have a material block each.
            d.rangeStart = 0;
            d.rangeEnd = 3;
            d.indices = &indexStream;
            d.primitiveType = D3DPT_TRIANGLELIST;
            d.material = materials[i];
            d.materialBytes = sizeof materials[i];
            d.bones = bones;
            d.boneCount = 2;
        }
        geometry.batches = batches;
        geometry.drawBatches = drawBatches;
        geometry.batchCount = kBatches;
        geometry.vertexInputMask = ModelShaderDesc::kSkinnedInputMask;
        D3DXMatrixIdentity(&world);
        for (D3DXMATRIX& b : bones)
            D3DXMatrixIdentity(&b);
        // The snapshot and the item point at members of the fixture instead of copying them. A
        // test can therefore change the world matrix, the snapshot or a batch in place, and the
        // next draw uses the new values without rebuilding the item.
        snapshot.world = &world;
        snapshot.flags = kDepthWrite;
        snapshot.batches = drawBatches;
        snapshot.batchCount = kBatches;
        item.snapshot = &snapshot;
        item.geometry = &geometry;
        item.batches = drawBatches;
        item.batchCount = kBatches;
        item.matrices = bones;
        item.matrixCount = 2;
    }
    void TearDown() override
    {
        Hw::EndFrame();
        // Unbinds the current shader before the library and the pass programs are released below,
        // so that no released shader stays current.
        Hw::SetCurrentShader(nullptr);
        // The pass words, shadow passes, game flag word and mode requests decide which pass the
        // next draw takes. Left set, they would send the first draw of the next test through the
        // wrong pass.
        FramePassWords() = cFramePassWords{};
        ShadowRecord::SetCasterPass(0);
        ShadowRecord::SetReceiverPass(0);
        GameFlags::Store(kWord, 0);
        cModelShaderLib::ClearModeRequests();
        cModelShaderLib::LatchModeFlags();
        cVertexDeclSet::Release();
        cModelShaderLib::ReleaseAll();
        PassPrograms::ReleaseAll();
    }
    // The draws of one call of the item drawer.
    std::vector<cRefDraw> Drawn()
    {
        // Drops earlier records, so the result holds the draws of this one call and its size can
        // be compared directly.
        f.backend->ClearDraws();
        DrawModelItem(item);
        return f.backend->Draws();
    }
    static DWORD State(const cRefDraw& d, D3DRENDERSTATETYPE s) { return d.renderStates[s]; }
};

// Which pass the render pass list's words select, and its shader and cull
// for a one-batch mesh.
TEST_F(cMeshPassTest, TheCurrentPassPicksShaderAndCull)
{
    // Leaves batch 0 as the one that draws. The shader that is current afterwards is then the
    // shader of that single draw.
    for (int i = 1; i < kBatches; ++i)
        batches[i].lodLevel = kNeverDrawn;
    struct cCase {
        const char* what;
        int caster, receiver, prepass, depth, mirrored;
        std::uint32_t word14;
        bool skinned;
        const Hw::cShader* shader;
        DWORD cull;
    };
    // The caster pass and mirroring each reverse the cull direction, so together they cancel out:
    // CCW in the material pass, CW for either one alone, CCW for both. The skinned cases differ
    // from their plain partners in the shader and keep the same cull. The receiver pass also
    // changes its shader when the shadow-only game flag is set.
    const cCase cases[] = {
        {"material pass: the batch's own shader", 0, 0, 0, 0, 0, 0, false, &PassPrograms::Fixed(), D3DCULL_CCW},
        {"material pass while mirrored", 0, 0, 0, 0, 1, 0, false, &PassPrograms::Fixed(), D3DCULL_CW},
        {"caster: depth shader, culled the other way", 1, 0, 0, 0, 0, 0, false, &PassPrograms::FixedDepth(),
         D3DCULL_CW},
        {"caster, skinned", 1, 0, 0, 0, 0, 0, true, &PassPrograms::WeightDepth(), D3DCULL_CW},
        {"caster while mirrored", 1, 0, 0, 0, 1, 0, false, &PassPrograms::FixedDepth(), D3DCULL_CCW},
        {"receiver", 0, 1, 0, 0, 0, 0, false, &cModelShaderLib::ModelShaderShadowRec00_XXXXX().Program(0),
         D3DCULL_CCW},
        {"receiver, skinned", 0, 1, 0, 0, 0, 0, true, &cModelShaderLib::ModelShaderShadowRec00_BXXXX().Program(0),
         D3DCULL_CCW},
        {"receiver, shadow-only", 0, 1, 0, 0, 0, kShadowOnly, false,
         &cModelShaderLib::ModelShaderShadowRec01_XXXXX().Program(0), D3DCULL_CCW},
        {"depth pre-pass", 0, 0, 1, 0, 0, 0, false, &PassPrograms::FixedDepth(), D3DCULL_CCW},
        {"scene depth", 0, 0, 0, 1, 0, 0, false, &PassPrograms::FixedDepth(), D3DCULL_CCW},
    };
    for (const cCase& c : cases) {
        ShadowRecord::SetCasterPass(c.caster);
        ShadowRecord::SetReceiverPass(c.receiver);
        FramePassWords().zPrepassActive = c.prepass;
        FramePassWords().mirroredPass = c.mirrored;
        GameFlags::Store(kWord, c.word14);
        // Skinning is chosen here by a snapshot flag, while the geometry's vertex input mask stays
        // the same for all the cases.
        snapshot.flags = kDepthWrite | (c.skinned ? kSkinned : 0u);
        // The scene depth pass is a word the pass list keeps: its draw is the
        // special-pass draw outside the special pass.
        const std::vector<cRefDraw> draws = [&] {
            if (c.depth == 0)
                return Drawn();
            f.backend->ClearDraws();
            MeshPassTable table(item);
            table.Pass(MeshPassTable::kDefault).PrepareSpecial();
            return f.backend->Draws();
        }();
        ASSERT_EQ(draws.size(), 1u) << c.what;
        EXPECT_EQ(Hw::GetCurrentShader(), c.shader) << c.what;
        EXPECT_EQ(State(draws[0], D3DRS_CULLMODE), c.cull) << c.what;
    }
}

TEST_F(cMeshPassTest, BatchesFollowVisibilityCullAndTheShadowRule)
{
    snapshot.flags = kDepthWrite | kGroupFilter;
    item.lodLevel = 2;
    // With group 2 selected, batch 0 matches exactly, batch 1 is lower and accepts, and batch 2 is
    // higher and drops out.
    batches[0] = Batch(2, 0, kDoubleSided);
    batches[1] = Batch(1, kLowerGroups | kShownByShadowRule);
    batches[2] = Batch(3);
    // Assigning a whole new batch wiped the variant that SetUp had stored, and the draws below
    // need one.
    for (cModelBatch& b : batches)
        b.variant = &PassVariants::Fixed;
    // Normal rule: batches 0 and 1; the double-sided one unculled.
    std::vector<cRefDraw> draws = Drawn();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(State(draws[0], D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_NONE));
    EXPECT_EQ(State(draws[1], D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CCW));
    // The casters with the sub-mesh flag rule: only batch 1; with shadow
    // group 3, batches 1 (a lower group that accepts) and 2, culled the
    // casters' way.
    ShadowRecord::SetCasterPass(1);
    snapshot.flags = kDepthWrite | kShadowBySubMeshFlag;
    EXPECT_EQ(Drawn().size(), 1u);
    snapshot.flags = kDepthWrite | kGroupFilter;
    // The casters compare with this group and not with item.lodLevel, which is still 2. Batch 0
    // now drops out, because its group 2 is below 3 and it lacks kLowerGroups. It was the
    // double-sided one, so both remaining draws can be expected to cull CW.
    snapshot.shadowGroup = 3;
    draws = Drawn();
    ASSERT_EQ(draws.size(), 2u);
    for (const cRefDraw& d : draws)
        EXPECT_EQ(State(d, D3DRS_CULLMODE), static_cast<DWORD>(D3DCULL_CW));
}

TEST_F(cMeshPassTest, MaterialPassSetsTheMeshWriteAndBlendStates)
{
    struct cCase {
        const char* what;
        std::uint32_t flags, secondFlags;
        int blendType;
        DWORD colourWrite, depthWrite, depthTest, blend, source, destination, op;
    };
    // The colour write mask has one bit per channel: 1 + 2 + 4 = 7 is red, green and blue, and
    // alpha adds 8 to make 15. Blend type 9 turns blending off, so the last case leaves its factor
    // columns at 0 and the loop skips them.
    const cCase cases[] = {
        {"default", kDepthWrite, kDepthTest, 0, 7, 1, 1, 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {"alpha write, no depth write or test", kAlphaWrite, 0, 4, 15, 0, 0, 1, D3DBLEND_SRCALPHA, D3DBLEND_ONE,
         D3DBLENDOP_MAX},
        {"blending off", kDepthWrite, kDepthTest, 9, 7, 1, 1, 0, 0, 0, 0},
    };
    for (const cCase& c : cases) {
        // Sets factors that none of the cases expects. A pass that forgot to set the blend
        // function would otherwise pass on values left by the case before.
        Hw::SetBlendFunc(1, 1, 1);
        snapshot.flags = c.flags;
        snapshot.secondFlags = c.secondFlags;
        snapshot.blendType = c.blendType;
        const std::vector<cRefDraw> draws = Drawn();
        ASSERT_EQ(draws.size(), static_cast<std::size_t>(kBatches)) << c.what;
        const cRefDraw& d = draws.back();
        EXPECT_EQ(State(d, D3DRS_COLORWRITEENABLE), c.colourWrite) << c.what;
        EXPECT_EQ(State(d, D3DRS_ZWRITEENABLE), c.depthWrite) << c.what;
        EXPECT_EQ(State(d, D3DRS_ZENABLE), c.depthTest) << c.what;
        EXPECT_EQ(State(d, D3DRS_ALPHABLENDENABLE), c.blend) << c.what;
        if (c.blend != 0) {
            EXPECT_EQ(State(d, D3DRS_SRCBLEND), c.source) << c.what;
            EXPECT_EQ(State(d, D3DRS_DESTBLEND), c.destination) << c.what;
            EXPECT_EQ(State(d, D3DRS_BLENDOP), c.op) << c.what;
        }
    }
}

TEST_F(cMeshPassTest, BlendTypes)
{
    struct cCase {
        int type, source, destination, op;
    };
    // The numbers outside the known types, here 0, 11 and -3, fall back to the ordinary SRCALPHA
    // and INVSRCALPHA blend instead of being refused. Type 9 is missing from the table because it
    // turns blending off and has no factors to compare.
    const cCase cases[] = {
        {1, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_ADD},
        {2, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_REVSUBTRACT},
        {3, D3DBLEND_DESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {4, D3DBLEND_SRCALPHA, D3DBLEND_ONE, D3DBLENDOP_MAX},
        {5, D3DBLEND_INVDESTCOLOR, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {6, D3DBLEND_ONE, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {7, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_ADD},
        {8, D3DBLEND_DESTCOLOR, D3DBLEND_INVBLENDFACTOR, D3DBLENDOP_MIN},
        {10, D3DBLEND_ONE, D3DBLEND_ONE, D3DBLENDOP_ADD},
        {0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {11, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
        {-3, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, D3DBLENDOP_ADD},
    };
    for (const cCase& c : cases) {
        // Blending is switched off before each call, so the 1 checked below has to come from
        // SetBlendType itself.
        Hw::SetAlphaBlendEnable(0);
        MeshPass::SetBlendType(c.type);
        int s = 0, d = 0, o = 0;
        Hw::GetBlendFunc(&s, &d, &o);
        EXPECT_EQ(Hw::GetAlphaBlendEnable(), 1) << c.type;
        EXPECT_EQ(s, c.source) << c.type;
        EXPECT_EQ(d, c.destination) << c.type;
        EXPECT_EQ(o, c.op) << c.type;
    }
    MeshPass::SetBlendType(9);
    EXPECT_EQ(Hw::GetAlphaBlendEnable(), 0);
}

TEST_F(cMeshPassTest, DepthPrePassWritesDepthOnlyAndRestoresColour)
{
    FramePassWords().zPrepassActive = 1;
    // The outline batch sits in the middle, between a normal batch and one that does not draw. The
    // shader that is current afterwards shows which of the two drawn batches came last.
    batches[1].outline = 1;
    batches[2].lodLevel = kNeverDrawn;
    // Alpha write is on before the pass and must read 0 after it: the pass turns it off and does
    // not restore it. Colour write is restored, which gives the mask 7, without the alpha bit, in
    // the next draw.
    Hw::SetAlphaWrite(1);
    const std::vector<cRefDraw> draws = Drawn();
    ASSERT_EQ(draws.size(), 2u);
    for (const cRefDraw& d : draws) {
        EXPECT_EQ(State(d, D3DRS_COLORWRITEENABLE), 0u);
        EXPECT_EQ(State(d, D3DRS_ZWRITEENABLE), 1u);
    }
    // The outline batch drew last, with the outline shader.
    EXPECT_EQ(Hw::GetCurrentShader(), &PassPrograms::FixedDepthTex());
    EXPECT_EQ(Hw::GetAlphaWrite(), 0);
    // Colour writes are on again: a draw after the pass writes colour.
    FramePassWords().zPrepassActive = 0;
    EXPECT_EQ(State(Drawn().back(), D3DRS_COLORWRITEENABLE), 7u);
}

TEST_F(cMeshPassTest, SpecialPassesAndTheOverrideMode)
{
    // During the special pass the default pass draws only meshes that
    // write depth, alpha write off, depth on, blending SRCALPHA/INVSRCALPHA.
    FramePassWords().specialPass = 1;
    snapshot.flags = 0;
    EXPECT_TRUE(Drawn().empty());
    snapshot.flags = kDepthWrite;
    // Type 9 would turn blending off in the material pass. The draws below are blended all the
    // same, so the special draw does not use the mesh's own blend type.
    snapshot.blendType = 9;
    std::vector<cRefDraw> draws = Drawn();
    ASSERT_EQ(draws.size(), static_cast<std::size_t>(kBatches));
    EXPECT_EQ(State(draws[0], D3DRS_COLORWRITEENABLE), 7u);
    EXPECT_EQ(State(draws[0], D3DRS_ALPHABLENDENABLE), 1u);
    EXPECT_EQ(State(draws[0], D3DRS_SRCBLEND), static_cast<DWORD>(D3DBLEND_SRCALPHA));
    // The second special pass also takes the default pass's special draw.
    FramePassWords().specialPass = 0;
    FramePassWords().secondSpecialPass = 1;
    EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(kBatches));
    FramePassWords().secondSpecialPass = 0;

    // The shadow pass has its own special draw.
    FramePassWords().specialPass = 1;
    ShadowRecord::SetCasterPass(1);
    ASSERT_EQ(Drawn().size(), static_cast<std::size_t>(kBatches));
    EXPECT_EQ(Hw::GetCurrentShader(), &PassPrograms::FixedShadowDepthTex());
    ShadowRecord::SetCasterPass(0);
    // The special pass and the caster pass are both switched off again before the override part,
    // which has to go through the ordinary material pass.
    FramePassWords().specialPass = 0;

    // Override mode: only batches of the override materials.
    batches[1].variant = ModelShaderTable[178];
    cModelShaderLib::SetModeRequestA(1);
    cModelShaderLib::LatchModeFlags();
    draws = Drawn();
    // Batches 0 and 2 still have the Fixed variant and are left out. Batch 1 was given table entry
    // 178 and is drawn with program 0 of that entry.
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(Hw::GetCurrentShader(), &ModelShaderTable[178]->Program(0));
}

TEST_F(cMeshPassTest, AlphaAndSecondAlphaPasses)
{
    snapshot.flags = kAlphaWrite;
    // The mesh itself asks for no depth test, while the device state below has it on. The alpha
    // pass leaves the device state alone and draws with 1; the second alpha pass follows the mesh
    // and draws with 0.
    snapshot.secondFlags = 0;
    snapshot.blendType = 1;
    snapshot.materialByte = 7;
    Hw::SetZEnable(1);
    MeshPassTable table(item);
    // The backend may hold draws from before. Clearing here makes the list match the count that
    // Prepare returns, one for each batch drawn.
    f.backend->ClearDraws();
    EXPECT_EQ(table.Pass(MeshPassTable::kAlpha).Prepare(), kBatches);
    std::vector<cRefDraw> draws = f.backend->Draws();
    ASSERT_EQ(draws.size(), static_cast<std::size_t>(kBatches));
    EXPECT_EQ(State(draws[0], D3DRS_ZENABLE), 1u) << "the alpha pass keeps the depth test";
    EXPECT_EQ(State(draws[0], D3DRS_ZWRITEENABLE), 0u);
    EXPECT_EQ(State(draws[0], D3DRS_DESTBLEND), static_cast<DWORD>(D3DBLEND_ONE));
    EXPECT_EQ(Hw::GetCurrentShader(), &PassPrograms::Fixed());
    EXPECT_EQ(snapshot.materialByte, 7) << "the frame's snapshot keeps its byte";

    cMeshSecondAlphaPass second(item);
    f.backend->ClearDraws();
    EXPECT_EQ(second.Prepare(), kBatches);
    EXPECT_EQ(State(f.backend->Draws().at(0), D3DRS_ZENABLE), 0u) << "the second one takes it from the mesh";
    // Changed after the pass object was built, and the next Prepare still uses it, because the
    // pass reads the snapshot through the item's pointer. The skinned bit then selects the
    // weighted program in place of the fixed one.
    snapshot.flags = kAlphaWrite | kSkinned;
    EXPECT_EQ(second.Prepare(), kBatches);
    EXPECT_EQ(Hw::GetCurrentShader(), &PassPrograms::Weight());
}

TEST_F(cMeshPassTest, StreamsAndRefusedMeshes)
{
    // No main stream, or skinned without a shared palette and without
    // matrices: nothing is drawn.
    Hw::cVertexStream main = geometry.main;
    // The copy in main keeps the stream while the geometry's own is emptied, and it is put back
    // right after. Clear must leave the buffer alive, since later draws use it through that copy.
    geometry.main.Clear();
    EXPECT_TRUE(Drawn().empty());
    geometry.main = main;
    snapshot.flags = kDepthWrite | kSkinned;
    item.matrices = nullptr;
    EXPECT_TRUE(Drawn().empty());
    // The item still has no matrices. The palette bit alone lets the skinned mesh draw, because
    // its bones then come from the shared palette.
    snapshot.flags = kDepthWrite | kSkinned | kBonePalette;
    EXPECT_EQ(Drawn().size(), static_cast<std::size_t>(kBatches));

    // Stream layouts: the second-stream layout, an alternative stream
    // before the main one, the main one alone; the third stream when valid.
    const Hw::cVertexStream position = geometry.position;
    // One extra buffer serves as both the second stream and the normals. It differs from the
    // position and main buffers, so the pointer read back from the device shows which stream went
    // into which slot.
    Hw::cVertexStream other;
    ASSERT_EQ(other.AcquireStatic(vertices[1], sizeof vertices[0], 2), 1);
    struct cCase {
        const char* what;
        std::uint32_t flags;
        bool second, position, normals;
        const Hw::cVertexStream *s0, *s1, *s2;
    };
    // With the second-stream flag the main stream goes to slot 0 and the position stream is
    // ignored, even when it is valid. Without the flag the second stream is ignored, and a valid
    // position stream takes slot 0 and moves the main one to slot 1. The normals go to slot 2
    // whenever they are valid, independent of what slot 1 holds.
    const cCase cases[] = {
        {"second-stream layout", kSecondStreamLayout, true, true, true, &geometry.main, &other, &other},
        {"second-stream layout without it", kSecondStreamLayout, false, true, false, &geometry.main, nullptr, nullptr},
        {"alternative first", 0, true, true, false, &position, &geometry.main, nullptr},
        {"main alone", 0, true, false, true, &geometry.main, nullptr, &other},
    };
    for (const cCase& c : cases) {
        geometry.second = c.second ? other : Hw::cVertexStream{};
        geometry.position = c.position ? position : Hw::cVertexStream{};
        geometry.normals = c.normals ? other : Hw::cVertexStream{};
        snapshot.flags = c.flags;
        ASSERT_EQ(MeshPass::BindStreams(item), 1) << c.what;
        const Hw::cVertexStream* expected[3] = {c.s0, c.s1, c.s2};
        for (UINT k = 0; k < 3; ++k) {
            IDirect3DVertexBuffer9* buffer = nullptr;
            UINT offset = 0, stride = 0;
            ASSERT_TRUE(SUCCEEDED(f.device->GetStreamSource(k, &buffer, &offset, &stride))) << c.what;
            // An unused slot must read back as null, so a buffer that an earlier case left bound
            // is reported as an error.
            EXPECT_EQ(buffer, expected[k] != nullptr ? expected[k]->buffer : nullptr) << c.what << " stream " << k;
            // GetStreamSource adds a reference to the buffer it returns. Without this Release the
            // buffer would stay alive after the test.
            if (buffer != nullptr)
                buffer->Release();
        }
    }
    // The extra stream is local to this test, so the geometry, which outlives it, must not keep
    // copies of it.
    geometry.second = geometry.normals = Hw::cVertexStream{};
    geometry.position = position;
}

TEST_F(cMeshPassTest, MatricesAsTheFlagsAsk)
{
    cModelShaderLib::cViewSlot& view = cModelShaderLib::ViewSlot(0);
    for (D3DXMATRIX& m : view.matrices)
        D3DXMatrixIdentity(&m);
    // The translations lie on different axes: world 2 on x, view 3 on y, view-projection 5 on z. A
    // value found in a register then tells which matrix was uploaded there.
    view.matrices[cModelShaderLib::kView]._42 = 3.0f;
    view.matrices[cModelShaderLib::kViewProjection]._43 = 5.0f;
    cModelShaderLib::SelectView(0);
    world._41 = 2.0f;
    // Fills the first register of each matrix with a known value, which reads back as -7. Finding
    // it unchanged after the kNoMatrices call shows that nothing was uploaded.
    for (UINT reg : {16u, 20u, 24u, 28u})
        ScribbleVs(reg);
    MeshPass::SetMatrices(kNoMatrices, world);
    EXPECT_EQ(Vs(16)[0], -7.0f);
    // The four bits ask for four matrices, at c16, c20, c24 and c28. A matrix takes four registers
    // and the y row is the second, so the view's 3 is at c21 and the projection's 5 at c26. World
    // x view moves by (2, 3, 0), so its inverse has -2 at c28 and -3 at c29.
    MeshPass::SetMatrices(0x4 | 0x2 | 0x1 | 0x8, world);
    // Transposed: the translation is the w column.
    EXPECT_EQ(Vs(16)[3], 2.0f);                                  // world
    EXPECT_EQ(Vs(21)[3], 3.0f);                                  // world x view
    EXPECT_EQ(Vs(26)[3], 5.0f);                                  // world x view-projection
    EXPECT_EQ(Vs(28)[3], -2.0f);                                 // inverse of world x view
    EXPECT_EQ(Vs(29)[3], -3.0f);
}

// A mesh whose shaders take the inverse world x view at c28 gets it for its
// draw; the meshes after it find the view constants' shadow
// view-projection there again.
TEST_F(cMeshPassTest, AMeshTakingC28PutsTheViewConstantsBack)
{
    for (int v : {0, cModelShaderLib::kShadowViewSlot}) {
        for (D3DXMATRIX& m : cModelShaderLib::ViewSlot(v).matrices)
            D3DXMatrixIdentity(&m);
    }
    // Gives the shadow view-projection an x translation of 6, which the upload below places in the
    // w component of c28.
    cModelShaderLib::ViewSlot(cModelShaderLib::kShadowViewSlot).matrices[cModelShaderLib::kViewProjection]._41 = 6.0f;
    cModelShaderLib::SelectView(0);
    cModelShaderLib::UploadViewConstants();
    world._41 = 2.0f;
    geometry.vertexInputMask = 0xb;
    ASSERT_EQ(Drawn().size(), static_cast<std::size_t>(kBatches));
    // The inverse of world x view would have left -2 here, since the world moves by 2 and the view
    // is the identity. Reading 6 means that the view constants were written back after the draws.
    EXPECT_EQ(Vs(28)[3], 6.0f);
    EXPECT_EQ(Vs(26)[3], 0.0f) << "world x view-projection (c24) went up: its translation is on x";
    EXPECT_EQ(Vs(24)[3], 2.0f);
}

TEST_F(cMeshPassTest, EffectMaterialFillsTheLookOverride)
{
    constexpr int kSlot = 5;
    const std::uint32_t key = kEffectMaterialKey + kSlot;
    cTextureBank none;
    // Registers the key with an empty texture bank. The slot's values come from EspManager, not
    // from a texture.
    SharedTextureTable::Set(key, none, 0);
    EspMaterialSlot values{};
    values.vectorA[0] = 1.5f;
    values.scalar1 = 2.5f;
    values.word4 = 9;
    values.scalar6 = 4.5f;
    EspManager::SetMaterialSlotValues(kSlot, values);
    EspManager::SetMaterialSlotActive(kSlot, 1);
    struct cCase {
        const char* what;
        std::uint32_t entry;
        std::uint8_t materialByte;
        int index;
        int on;
    };
    // An id with the effect key names its slot directly. The ids 0x80000001 and 0x10000000 take
    // the slot from the material byte, here 5, unless that byte is 255. A plain id such as 3 is
    // not redirected even with a valid byte, and key + 1 names slot 6, which this test does not
    // activate.
    const cCase cases[] = {
        {"the slot's own id", key, kNoMaterialByte, 0, 1},
        {"an effect id redirected by the material byte", 0x80000001u, kSlot, 0, 1},
        {"0x10000000 redirected too", 0x10000000u, kSlot, 0, 1},
        {"byte 255 keeps the id, which names no slot", 0x80000001u, kNoMaterialByte, 0, 0},
        {"a plain texture", 3, kSlot, 0, 0},
        {"no entry for the index", key, kNoMaterialByte, 3, 0},
        {"no index", key, kNoMaterialByte, -1, 0},
        {"an inactive slot", key + 1, kNoMaterialByte, 0, 0},
    };
    for (const cCase& c : cases) {
        // Entry 0 is the four bytes at offset 4 of the material block. With packed entries, index
        // 3 would begin at 4 + 3 x 4 = 16, the end of the 16-byte block, so it has no entry.
        std::memcpy(materials[0] + 4, &c.entry, 4);
        // Starts from the opposite of the expected value, so the call has to write the switch in
        // both directions and cannot pass by leaving it alone.
        cModelShaderLib::lookOverride.on = 1 - c.on;
        EXPECT_EQ(MeshPass::BindEffectMaterial(drawBatches[0], c.index, c.materialByte), c.on) << c.what;
        EXPECT_EQ(cModelShaderLib::lookOverride.on, c.on) << c.what;
    }
    // The last five cases switched the override off, yet the slot's values are still in place: a
    // refused bind clears the switch and leaves the words as they were.
    const LookOverride& o = cModelShaderLib::lookOverride;
    EXPECT_EQ(o.Float(0), 1.5f);
    EXPECT_EQ(o.Float(12), 2.5f);
    EXPECT_EQ(o.words[28], 9u);
    EXPECT_EQ(o.Float(29), 4.5f);
    // The slots and the shared texture table are global and not covered by the fixture's TearDown,
    // so this test empties them itself.
    EspManager::ResetMaterialSlots(0);
    SharedTextureTable::Reset();
}

} // namespace
