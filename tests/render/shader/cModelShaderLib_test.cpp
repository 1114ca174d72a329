/*
 * Tests the shader library as a whole: variant lookup, program loading, mode flags, constant and
 * matrix uploads, shared textures and pass programs. Most tests run on a fixture that initialises
 * the library and releases it afterwards; those about loading itself use the plain fixture and
 * choose their own pack. Upload tests first write -7 into registers where it matters, then read
 * back what a bind or draw left there. Source values encode their position, such as slot * 10 +
 * matrix, so an expected number tells where it came from.
 */
#include "ModelShaderFixture.h"

#include "hw/debug/HwDebug.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwVertexStream.h"
#include "render/filter/FogTable.h"
#include "render/shader/SharedTextureTable.h"
#include "render/shader/cModelShaderLib.h"
#include "render/shader/cPassPrograms.h"

#include <cstring>
#include <set>
#include <string>

namespace {

using model_shader_test::cModelShaderFixture;
using ModelShaderDesc::kNumberedDescs;

// For ids from 48 up. The cast is unchecked, and lower ids resolve to the PassVariants objects
// instead.
cModelShaderTableVariant& Table(int id)
{
    return static_cast<cModelShaderTableVariant&>(*ModelShaderTable[id]);
}

struct cLibTest : cModelShaderFixture {
    // A fatal failure here makes the test framework skip the test body, so the tests can rely on
    // loaded programs.
    void SetUp() override { ASSERT_EQ(cModelShaderLib::Init(), 1); }
    // Programs and fog switch are shared by the whole process and would otherwise reach the next
    // test.
    void TearDown() override
    {
        cModelShaderLib::ReleaseAll();
        PassPrograms::ReleaseAll();
        FogTable.valid = 0;
    }
};

TEST_F(cLibTest, EveryIdFindsItsVariantAndTheFallbacksTheirLayouts)
{
    // Ids 1 to 47 have no variant of their own and share the weight fallback; id 0 alone gets the
    // fixed one.
    for (std::uint16_t id = 1; id < 48; ++id) {
        EXPECT_EQ(FindModelShaderById(&id), &PassVariants::Weight) << id;
    }
    EXPECT_EQ(PassVariants::Weight.mLayoutKind, 8);
    const std::uint16_t zero = 0;
    EXPECT_EQ(FindModelShaderById(&zero), &PassVariants::Fixed);
    EXPECT_EQ(PassVariants::Fixed.mLayoutKind, 5);
    EXPECT_EQ(PassVariants::WeightDepth.mLayoutKind, 9);
    EXPECT_EQ(PassVariants::WeightDepthTex.mLayoutKind, 0); // its Create does not run
    EXPECT_EQ(ModelShaderTable[kModelShaderIds], nullptr);
    // An id past the table finds nothing, and says so, instead of reading beyond it.
    for (std::uint16_t id : {std::uint16_t{189}, std::uint16_t{0xFFFF}}) {
        // A new capture for each id, so that each lookup has to report its own failure.
        Hw::cDebugCapture capture;
        EXPECT_EQ(FindModelShaderById(&id), nullptr) << id;
        EXPECT_NE(capture.Text().find("no model shader"), std::string::npos);
    }
}

TEST_F(cLibTest, NumberedVariantsTakeTheirRowsConfigureWords)
{
    std::set<std::string> names;
    for (int i = 0; i < ModelShaderDesc::kNumberedCount; ++i) {
        const auto& d = kNumberedDescs[i];
        // Fatal, because the lookups below and in the family tests index this table by id - 48 and
        // would read the wrong rows after a gap.
        ASSERT_EQ(d.id, 48 + i);
        EXPECT_TRUE(names.insert(d.name).second) << d.name;
        const cModelShaderTableVariant& v = Table(d.id);
        EXPECT_EQ(&v.Desc(), &d);
        EXPECT_EQ(v.mLayoutKind, d.layoutKind) << d.name;
        EXPECT_EQ(v.mSamplerCount, d.samplerCount) << d.name;
        EXPECT_EQ(v.mVertexInputMask, d.vertexInputMask) << d.name;
        EXPECT_EQ(v.mLastSamplerSlot, d.samplerCount - 1) << d.name;
        // With a single sampler this slot is -1.
        EXPECT_EQ(v.mSecondLastSamplerSlot, d.samplerCount - 2) << d.name;
        EXPECT_EQ(v.mCurProgram, 0u) << d.name;
        EXPECT_EQ(v.mOverrideShader != nullptr, d.overrideProgram != nullptr) << d.name;
        // Program has no const form, hence the cast; nothing is modified here.
        const cModelShader& p = const_cast<cModelShaderTableVariant&>(v).Program(0);
        EXPECT_TRUE(p.IsLoaded()) << d.name;
        EXPECT_EQ(p.BoneLimit(), d.skinned ? 48 : 0) << d.name;
        // Sampler slot i takes register i of the list and row i.
        for (int s = 0; d.samplerRows[s].v[0] != -1; ++s) {
            EXPECT_EQ(p.Sampler(s).index, d.samplerRegisters[s]) << d.name << " slot " << s;
            EXPECT_EQ(p.Sampler(s).minFilter, d.samplerRows[s].v[0]) << d.name;
            EXPECT_EQ(p.Sampler(s).magFilter, d.samplerRows[s].v[1]) << d.name;
            EXPECT_EQ(p.Sampler(s).mipFilter, d.samplerRows[s].v[2]) << d.name;
            EXPECT_EQ(p.Sampler(s).addressV, d.samplerRows[s].v[4]) << d.name;
        }
    }
    EXPECT_EQ(names.size(), 141u);
    // Configure's extra slot: texture slot 2 of ModelShaderBos03_BXXXX samples at s0, linear.
    EXPECT_EQ(Table(171).Program(0).Sampler(2).index, 0);
    EXPECT_EQ(Table(171).Program(0).Sampler(2).minFilter, 2);
    // ModelShaderPls06_BXNXX has its second program, with the same tables.
    EXPECT_EQ(Table(135).mMaxProgram, 1u);
    EXPECT_TRUE(Table(135).Program(1).IsLoaded());
    EXPECT_EQ(Table(135).Program(1).BlockCounts()[cModelShader::kPsBlock3], 7);
    // The shadow variants have no number and are reached through accessors, so the loop above does
    // not cover them.
    for (cModelShaderVariant* v : {&cModelShaderLib::ModelShaderShadowCas00_XXXXX(),
                                   &cModelShaderLib::ModelShaderShadowRec02_BXXXP()}) {
        EXPECT_TRUE(v->Program(0).IsLoaded());
        EXPECT_EQ(v->mTextureSwitch, 1);
    }
}

TEST_F(cLibTest, ProgramSlotsAndModeFlags)
{
    cModelShaderVariant& v = *ModelShaderTable[129];
    // These names belong to a program that exists, so it is the slot number 5 that gets refused.
    // The highest loaded slot stays at 0.
    EXPECT_EQ(v.LoadProgram(5, "ModelShaderGls03_BXXXX.vso", "ModelShaderGls03_BXXXX.pso"), 0);
    EXPECT_EQ(v.mMaxProgram, 0u);
    // Selecting a slot above the highest loaded one leaves the current program as it was.
    v.SelectProgram(3);
    EXPECT_EQ(v.mCurProgram, 0u);
    // A slot that fails to load does not count as loaded.
    EXPECT_EQ(v.LoadProgram(2, "NoSuchProgram.vso", "NoSuchProgram.pso"), 0);
    EXPECT_EQ(v.mMaxProgram, 0u);

    cModelShaderVariant* pls03a = ModelShaderTable[178];
    // A request has no effect until it is latched. The checks read the flag before and after each
    // step to show that both setting and clearing wait for LatchModeFlags.
    cModelShaderLib::SetModeRequestA(1);
    EXPECT_FALSE(cModelShaderLib::IsAltMode());
    EXPECT_FALSE(cModelShaderLib::UsesAltShader(pls03a));
    cModelShaderLib::LatchModeFlags();
    EXPECT_TRUE(cModelShaderLib::IsAltMode());
    EXPECT_TRUE(cModelShaderLib::UsesAltShader(pls03a));
    // Request A switches variant 178 but not 179.
    EXPECT_FALSE(cModelShaderLib::UsesAltShader(ModelShaderTable[179]));
    cModelShaderLib::ClearModeRequests();
    EXPECT_TRUE(cModelShaderLib::IsAltMode());
    cModelShaderLib::LatchModeFlags();
    EXPECT_FALSE(cModelShaderLib::IsAltMode());
    // An alternate variant maps to its base, here 178 to 110 and 181 to 135; a variant that is no
    // alternate maps to itself.
    EXPECT_EQ(cModelShaderLib::BaseOfAltShader(pls03a), ModelShaderTable[110]);
    EXPECT_EQ(cModelShaderLib::BaseOfAltShader(ModelShaderTable[181]), ModelShaderTable[135]);
    EXPECT_EQ(cModelShaderLib::BaseOfAltShader(ModelShaderTable[60]), ModelShaderTable[60]);
    EXPECT_TRUE(cModelShaderLib::IsPlainBgShader(ModelShaderTable[54]));
    EXPECT_FALSE(cModelShaderLib::IsPlainBgShader(ModelShaderTable[55]));
    EXPECT_TRUE(cModelShaderLib::IsPlayerAltShaderB(ModelShaderTable[187]));
    EXPECT_TRUE(cModelShaderLib::IsTranslucentPlayerShader(ModelShaderTable[127]));
}

TEST_F(cModelShaderFixture, InitStopsAtTheFirstVariantWhoseProgramIsMissing)
{
    // Takes one vertex program out of the pack, the one variant 129 loads.
    UsePack(shader_pack_test::PackWith({"modelshadergls03_bxxxx.vso"}));
    Hw::cDebugCapture capture;
    EXPECT_EQ(cModelShaderLib::Init(), 0);
    EXPECT_NE(capture.Text().find("shader id 129"), std::string::npos) << capture.Text();
    // Init works upwards through the ids: 128 was loaded before the failure and 130 was never
    // reached.
    EXPECT_TRUE(ModelShaderTable[128]->Program(0).IsLoaded());
    EXPECT_FALSE(ModelShaderTable[130]->Program(0).IsLoaded());
    // A failed Init keeps what it had already loaded, and this fixture does not initialise the
    // library itself, so the test releases it.
    cModelShaderLib::ReleaseAll();
}

// ".fx" names are looked up as they stand, other names lower-cased.
TEST_F(cModelShaderFixture, ProgramNamesKeepTheirCaseOnlyWithFx)
{
    const std::map<std::string, fixtures::Bytes> members = shader_pack_test::GeneratedMembers();
    const fixtures::Bytes& vs = members.at("modelshaderfixed.vso");
    const fixtures::Bytes& ps = members.at("modelshaderfixed.pso");
    // The first argument names members to leave out, the second adds some. Known working programs
    // are stored under mixed-case names, so a failed load can only be due to the name.
    UsePack(shader_pack_test::PackWith({}, {{"Mixed.fx.vso", vs}, {"Mixed.fx.pso", ps}}));
    cModelShader p;
    EXPECT_EQ(p.Load("Mixed.fx.vso", "Mixed.fx.pso"), 1);
    p.Release();
    // Neither the name as it stands nor its lower-case form equals the stored "Mixed.fx.vso".
    EXPECT_EQ(p.Load("MIXED.FX.vso", "MIXED.FX.pso"), 0);
    EXPECT_EQ(p.Load("ModelShaderFIXED.vso", "ModelShaderFIXED.pso"), 1);
    p.Release();
}

// A block pair fills the same registers in one upload (blocks that meet) or
// in two (blocks apart), and an absent block takes nothing.
TEST_F(cModelShaderFixture, BlockPairsFillTheSameRegistersTogetherOrApart)
{
    const std::map<std::string, fixtures::Bytes> members = shader_pack_test::GeneratedMembers();
    UsePack(shader_pack_test::PackWith(
        {}, {{"pair.vso", members.at("modelshaderfixed.vso")}, {"pair.pso", members.at("modelshaderfixed.pso")}}));
    // A list that ends at once: this program gets no entries from the three tables it is passed
    // for.
    const std::int32_t none[] = {-1};
    // The block order is VS 0, PS 1, VS 2, PS 3, so even entries are vertex blocks and odd ones
    // pixel blocks.
    const std::int32_t counts[] = {3, 2, 3, 2};
    // Blocks meet when the second starts at the first's register plus its count: 200 + 3 = 203 and
    // 40 + 2 = 42.
    const std::int32_t meeting[] = {200, 40, 203, 42}, apart[] = {200, 40, 210, 50};
    float values[6][4];
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j)
            values[i][j] = static_cast<float>(10 * i + j);
    for (const std::int32_t* registers : {meeting, apart}) {
        SCOPED_TRACE(registers[2]);
        for (UINT r = 200; r < 214; ++r)
            ScribbleVs(r);
        cModelShader p;
        ASSERT_EQ(p.Create("pair.vso", "pair.pso", none, none, none, registers, counts, nullptr, 0, -1), 1);
        // Both setters take one unbroken run of vectors: the first block's, then the second's. The
        // vertex pair uses all six rows, the pixel pair the first four.
        EXPECT_EQ(p.SetVsBlocks02(values[0]), 1);
        EXPECT_EQ(p.SetPsBlocks13(values[0]), 1);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Vs(200 + static_cast<UINT>(i)), (std::array<float, 4>{values[i][0], values[i][1], values[i][2], values[i][3]}));
            const UINT second = static_cast<UINT>(registers[2] + i);
            EXPECT_EQ(Vs(second), (std::array<float, 4>{values[3 + i][0], values[3 + i][1], values[3 + i][2], values[3 + i][3]}));
        }
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(Ps(40 + static_cast<UINT>(i)), (std::array<float, 4>{values[i][0], values[i][1], values[i][2], values[i][3]}));
            const UINT second = static_cast<UINT>(registers[3] + i);
            EXPECT_EQ(Ps(second), (std::array<float, 4>{values[2 + i][0], values[2 + i][1], values[2 + i][2], values[2 + i][3]}));
        }
        // Compares pointers, which tells which of the two layouts this pass uses. Uploading c200
        // to c212 as one range would overwrite c206.
        if (registers == apart) {
            EXPECT_EQ(Vs(206), (std::array<float, 4>{-7, -7, -7, -7})) << "nothing between the blocks";
        }
        p.Release();
    }
}

// A material record: 4 bytes, two 32-bit integers at offsets 4 and 8, then ten vectors of four
// floats from offset 12. Component j of vector k holds 100 + 4 * k + j. Values go in and out by
// memcpy, as the storage is a plain byte array.
struct cRecord {
    std::uint8_t bytes[4 + 4 * 2 + 16 * 10] = {};
    cRecord(std::int32_t t0, std::int32_t t1)
    {
        std::memcpy(bytes + 4, &t0, 4);
        std::memcpy(bytes + 8, &t1, 4);
        for (int k = 0; k < 10; ++k) {
            for (int j = 0; j < 4; ++j) {
                const float v = static_cast<float>(100 + k * 4 + j);
                std::memcpy(bytes + 12 + 16 * k + 4 * j, &v, 4);
            }
        }
    }
    // The value that belongs in a pixel register, valid for c40 to c49: At(44, 1) is 100 + 4 * 4 +
    // 1 = 117.
    float At(int reg, int j) const
    {
        float v = 0;
        std::memcpy(&v, bytes + 12 + 16 * (reg - 40) + 4 * j, 4);
        return v;
    }
};

// A variant of ModelShaderGls02_BXXXX's tables bound with the common form:
// fog c43, lights c46, scroll, per-mesh c50.
struct cBindTest : cLibTest {
    cModelShaderTableVariant& v = Table(131);
    cRecord material{0, 1};
    LightPair lights{};
    D3DXMATRIX bones[2];
    cMeshBatch batch;
    cMeshSnapshot snapshot;
    Hw::cIndexStream indices;
    // Ten material vectors from c40, which is why the per-mesh block begins at c50.
    const cModelShaderVariant::cCommonForm form{10, 43, 46, 1, 1};

    void SetUp() override
    {
        cLibTest::SetUp();
        for (int i = 0; i < 2; ++i) {
            // Element k of light i is 100 * i + k, so an expected 112 is element 12 of light 1.
            for (int k = 0; k < 16; ++k)
                lights.light[i].v[k] = static_cast<float>(i * 100 + k);
            // Row-major numbering: bone 0 holds 0 to 15 and bone 1 starts at 16, which makes a
            // transposed upload easy to recognise.
            for (int r = 0; r < 16; ++r)
                bones[i].m[r / 4][r % 4] = static_cast<float>(i * 16 + r);
        }
        batch.material = material.bytes;
        batch.materialBytes = sizeof material.bytes;
        batch.bones = bones;
        batch.boneCount = 2;
        snapshot.lights = &lights;
        snapshot.batches = &batch;
        snapshot.batchCount = 1;
        // The tests call BindCommon and DrawBatch directly, so the variant is given its snapshot
        // and record size here.
        v.mSnapshot = &snapshot;
        v.mMaterialBytes = batch.materialBytes;
    }
};

TEST_F(cBindTest, CommonFormPatchesFogLightsAndScroll)
{
    struct cCase {
        const char* what;
        int fogOn;
        float uv4[2];
    };
    // Fog and scroll change together: the first case must leave the material alone, the second
    // must patch it.
    for (const cCase c : {cCase{"fog off", 0, {0, 0}}, cCase{"fog on", 1, {0, 0.5f}}}) {
        FogTable.valid = c.fogOn;
        FogTable.entries[3] = {5.0f, 50.0f, {0.25f, 0.5f, 0.75f}, 1.0f, {}};
        snapshot.fogIndex = 3;
        snapshot.uv4[0] = c.uv4[0];
        snapshot.uv4[1] = c.uv4[1];
        // Each call uploads the material again, so patches from one pass do not survive into the
        // next.
        v.BindCommon(material.bytes, form);
        if (c.fogOn) {
            EXPECT_EQ(Ps(43)[0], 0.25f);
            EXPECT_EQ(Ps(43)[2], 0.75f);
            EXPECT_EQ(Ps(44)[0], 5.0f);
            EXPECT_EQ(Ps(45)[0], 50.0f);
            EXPECT_EQ(Ps(44)[1], material.At(44, 1)) << "only x is patched";
            // (0, 0.5) replaces both components.
            EXPECT_EQ(Ps(40)[0], 0.0f);
            EXPECT_EQ(Ps(40)[1], 0.5f);
        } else {
            EXPECT_EQ(Ps(43)[0], material.At(43, 0)) << c.what;
            EXPECT_EQ(Ps(44)[0], material.At(44, 0)) << c.what;
            EXPECT_EQ(Ps(40)[0], material.At(40, 0)) << "scroll (0, 0) keeps c40";
            EXPECT_EQ(Ps(40)[1], material.At(40, 1));
        }
        // Lights: A and the scalar, then B with the material's w.
        EXPECT_EQ(Ps(46), (std::array<float, 4>{4, 5, 6, 12})) << c.what;
        EXPECT_EQ(Ps(47), (std::array<float, 4>{8, 9, 10, material.At(47, 3)})) << c.what;
        EXPECT_EQ(Ps(48), (std::array<float, 4>{104, 105, 106, 112})) << c.what;
        EXPECT_EQ(Ps(49)[3], material.At(49, 3));
        EXPECT_EQ(Ps(52), (std::array<float, 4>{1, 1, 1, 1})) << "colour";
    }
    // A fog index outside the table patches nothing.
    FogTable.valid = 1;
    // The first index past the end. The loop left the near distance 5 in c44.x, so finding the
    // material's 116 there shows that the record was uploaded again and not patched.
    snapshot.fogIndex = cFogTable::kEntries;
    v.BindCommon(material.bytes, form);
    EXPECT_EQ(Ps(44)[0], material.At(44, 0));
}

TEST_F(cBindTest, SkinnedDrawUploadsThePaletteUnlessShared)
{
    Hw::SetCurrentShader(nullptr);
    ScribbleVs(40);
    // With a shared palette the draw must leave the bone registers to whoever uploaded them, so
    // the scribbled -7 has to survive.
    snapshot.geometryFlags = kGeometrySharedPalette;
    v.DrawBatch(0);
    EXPECT_EQ(Vs(40)[0], -7.0f);
    snapshot.geometryFlags = 0;
    v.DrawBatch(0);
    // Three registers a bone: the first three columns of the row-major matrix.
    EXPECT_EQ(Vs(40), (std::array<float, 4>{0, 4, 8, 12}));
    EXPECT_EQ(Vs(41), (std::array<float, 4>{1, 5, 9, 13}));
    EXPECT_EQ(Vs(42), (std::array<float, 4>{2, 6, 10, 14}));
    EXPECT_EQ(Vs(43), (std::array<float, 4>{16, 20, 24, 28}));
    // At most the bone limit.
    D3DXMATRIX many[60] = {};
    many[48].m[0][0] = 99.0f;
    ScribbleVs(40 + 48 * 3);
    cModelShader& p = v.Program(0);
    // Extra bones are cut off without an error: the call still returns 1.
    EXPECT_EQ(p.UploadBonePalette(many, 60), 1);
    EXPECT_EQ(Vs(40 + 48 * 3)[0], -7.0f);
}

TEST_F(cLibTest, ViewConstantsAndRenderSize)
{
    // Matrix m of slot v carries v * 10 + m in its translation, so 21 read back means slot 2,
    // matrix 1.
    for (int v = 0; v < 5; ++v) {
        cModelShaderLib::cViewSlot& s = cModelShaderLib::ViewSlot(v);
        for (int m = 0; m < cModelShaderLib::kViewMatrices; ++m) {
            D3DXMatrixIdentity(&s.matrices[m]);
            s.matrices[m]._41 = static_cast<float>(v * 10 + m);
        }
    }
    cModelShaderLib::SelectView(2);
    EXPECT_EQ(cModelShaderLib::CurrentView(), 2);
    cModelShaderLib::UploadViewConstants();
    // Transposed: the translation row becomes the w column.
    EXPECT_EQ(Vs(0)[3], 21.0f);  // view
    EXPECT_EQ(Vs(4)[3], 20.0f);  // projection
    EXPECT_EQ(Vs(8)[3], 22.0f);  // view-projection
    EXPECT_EQ(Vs(12)[3], 23.0f); // third
    // View 2 is selected, yet these two matrices come from slot 4, whichever view is current.
    EXPECT_EQ(Vs(28)[3], 42.0f); // slot 4's view-projection
    EXPECT_EQ(Vs(32)[3], 41.0f); // slot 4's view
    EXPECT_EQ(Vs(36)[3], 26.0f); // sixth
    UploadRenderTargetSize();
    EXPECT_EQ(Ps(194), (std::array<float, 4>{64, 32, 0, 0}));
}

TEST(SharedTextureTable, ResolvesEveryKindOfNegativeId)
{
    cTextureBank a, b;
    Hw::cTextureRecord ra, rb;
    a.Attach(&ra, 1);
    b.Attach(&rb, 1);
    // The low byte selects the indexed entry: 0x0B fills entry 11 and 0x03 entry 3. Set, in
    // contrast, stores under the full id.
    SharedTextureTable::SetIndexed(0x8000000B, a, 3);
    SharedTextureTable::SetIndexed(0x80000003, b, 4);
    SharedTextureTable::Set(0x90000077, b, 9);
    struct cCase {
        std::uint32_t id;
        int ok;
        const void* records; // null: the mesh's own bank
        std::uint32_t index;
    };
    // A result of 1 with a null bank means the mesh's own bank, with the low byte 5 as index. A
    // null bank also comes with failure, so callers must test the return value. 0x90000005 is
    // neither bank-local nor registered and falls back to entry 11.
    for (const cCase c : {cCase{0x90000A05, 1, nullptr, 5}, cCase{0x90000005, 1, &ra, 3},
                          cCase{0x90000077, 1, &rb, 9}, cCase{0xA0120004, 0, nullptr, 0},
                          cCase{0x80000003, 1, &rb, 4}, cCase{0x8000000D, 0, nullptr, 0},
                          cCase{0x800000FF, 0, nullptr, 0}}) {
        const cTextureBank* ref = nullptr;
        std::uint32_t index = 0;
        EXPECT_EQ(SharedTextureTable::Resolve(c.id, &ref, &index), c.ok) << std::hex << c.id;
        EXPECT_EQ(ref != nullptr ? static_cast<const void*>(ref->records) : nullptr, c.records) << std::hex << c.id;
        EXPECT_EQ(index, c.index) << std::hex << c.id;
    }
    EXPECT_TRUE(SharedTextureTable::IsBankLocalId(0x90000A05));
    EXPECT_FALSE(SharedTextureTable::IsBankLocalId(0x90000005));
    // Low bytes of 13 and more name no indexed entry: nothing is stored.
    SharedTextureTable::SetIndexed(0x8000000D, a, 1);
    EXPECT_EQ(SharedTextureTable::Indexed(0x8000000D), nullptr);
    // A refused registration returns 0.
    EXPECT_EQ(SharedTextureTable::RegisterBank(0x1234, nullptr, 0), 0) << "low bits set";
    SharedTextureTable::Remove(0x90000077);
    const cTextureBank* ref = nullptr;
    std::uint32_t index = 0;
    EXPECT_EQ(SharedTextureTable::Resolve(0x90000077, &ref, &index), 1);
    EXPECT_EQ(ref->records, &ra) << "falls back to indexed entry 11";
    // Entries 11 and 3 still lead to records on this test's stack, so they are emptied before
    // those go out of scope.
    SharedTextureTable::SetIndexed(0x8000000B, cTextureBank{}, 0);
    SharedTextureTable::SetIndexed(0x80000003, cTextureBank{}, 0);
    SharedTextureTable::Reset();
}

TEST_F(cLibTest, PassProgramsSetTheirNamedConstants)
{
    // Every pass program has to exist before its constants can be set; a fatal check stops at the
    // first that fails.
    for (int i = 0; i < PassPrograms::kCount; ++i)
        ASSERT_EQ(PassPrograms::Create(i), 1) << PassPrograms::kNames[i];
    cBlurSrcWeightProgram& blur = PassPrograms::BlurSrcWeight();
    Hw::SetCurrentShader(nullptr);
    // The colour is packed as alpha, red, green, blue. Red, green and blue are halved, rounding
    // down (0xFF to 0x7F), and alpha stays at 0x80.
    EXPECT_EQ(blur.SetMaterialColourHalved(0x80FF4020), 1);
    const std::array<float, 4> c = Ps(0);
    EXPECT_FLOAT_EQ(c[0], 0x7F / 255.0f);
    EXPECT_FLOAT_EQ(c[1], 0x20 / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 0x10 / 255.0f);
    EXPECT_FLOAT_EQ(c[3], 0x80 / 255.0f);
    // Fog off: nothing set, success.
    FogTable.valid = 0;
    EXPECT_EQ(PassPrograms::ShadowFixed().SetFog(2), 1);
    FogTable.valid = 1;
    FogTable.entries[2] = {3.0f, 30.0f, {0.5f, 0.25f, 0.125f}, 1.0f, {}};
    EXPECT_EQ(PassPrograms::ShadowWeight().SetFog(2), 1);
    EXPECT_EQ(Ps(1)[1], 0.25f);
    EXPECT_EQ(Ps(2)[0], 3.0f);
    EXPECT_EQ(Ps(3)[0], 30.0f);
    // With fog on, an index outside the table is an error, whereas fog off counts as success.
    EXPECT_EQ(PassPrograms::ShadowWeight().SetFog(99), 0);
    // Optional names: g_Sampler2 of ShadowFixed is there, g_ShadowViewProj of ShadowWeight too.
    EXPECT_TRUE(PassPrograms::ShadowWeight().Has(cPassProgram::kShadowViewProj));
}

TEST_F(cLibTest, BlurSourceStartsItsPaletteRowsAtTheBatch)
{
    ASSERT_EQ(PassPrograms::Create(12), 1);
    // The palette's size enters the constants: c241.x is one over its width, and the start row is
    // divided by its height.
    Hw::cTextureRecord record;
    record.info.Width = 16;
    record.info.Height = 64;
    cTextureBank palette;
    palette.Attach(&record, 1);
    cMeshBatch batches[3];
    cMeshSnapshot s;
    s.batches = batches;
    s.batchCount = 3;
    s.palette = &palette;
    PassVariants::BlurSrcWeight.mSnapshot = &s;
    // Without a shared palette, batch 2 starts at 0.09375 = 6 / 64, six rows down. With a shared
    // one every batch reads from the top, so the offset is 0.
    for (const std::uint32_t flags : {0u, kGeometrySharedPalette}) {
        s.geometryFlags = flags;
        PassVariants::BlurSrcWeight.DrawBatch(2);
        EXPECT_EQ(Vs(243)[0], flags == 0 ? 0.09375f : 0.0f);
        EXPECT_EQ(Vs(241)[0], 1.0f / 16.0f);
    }
}

} // namespace

namespace {

// Shared-palette meshes: the model's bone array goes where each variant's
// skinning reads it, the numbered palette (three columns a bone) or the
// weight programs' g_WorldArray (four), from c40; rigid variants take none.
TEST_F(cLibTest, TheModelArrayGoesWhereTheSkinningReadsIt)
{
    for (int i = 0; i < PassPrograms::kCount; ++i)
        ASSERT_EQ(PassPrograms::Create(i), 1) << i;
    constexpr int kBones = 3;
    D3DXMATRIX bones[kBones];
    for (int i = 0; i < kBones; ++i) {
        // A rotation makes rows and columns differ in sign from bone 1 on, so swapping them would
        // be noticed; the translations differ from bone to bone, so a wrong stride would be too.
        D3DXMatrixRotationZ(&bones[i], 0.3f * static_cast<float>(i));
        bones[i]._41 = 10.0f + static_cast<float>(i);
        bones[i]._42 = 20.0f + static_cast<float>(i);
        bones[i]._43 = 30.0f + static_cast<float>(i);
    }
    const struct {
        const char* name;
        cModelShaderVariant* variant;
        int stride; // registers a bone; 0: nothing uploaded
    } cases[] = {{"Obs04_BXXXX", ModelShaderTable[66], 3},
                 {"WeightDepth", &PassVariants::WeightDepth, 4},
                 {"Weight", &PassVariants::Weight, 4},
                 {"FixedDepth", &PassVariants::FixedDepth, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Covers four registers a bone, the widest layout, so values left by the previous case
        // cannot pass for new ones.
        for (UINT r = 40; r < 40 + 4 * kBones; ++r)
            ScribbleVs(r);
        // Variants that take no bones also return 1, so the registers have to be read to see
        // whether anything was uploaded.
        EXPECT_EQ(c.variant->UploadModelArray(bones, kBones), 1);
        for (int i = 0; i < kBones; ++i) {
            // Each register holds one matrix column, with the translation in w. The layout with
            // four registers a bone is compared in its first three.
            for (int column = 0; column < 3; ++column) {
                const std::array<float, 4> v = Vs(40 + c.stride * i + column);
                // For a rigid variant every register inspected must still hold the scribbled
                // value.
                if (c.stride == 0) {
                    EXPECT_EQ(Vs(40 + 4 * i + column)[3], -7.0f);
                    continue;
                }
                EXPECT_FLOAT_EQ(v[0], bones[i].m[0][column]) << i << " " << column;
                EXPECT_FLOAT_EQ(v[1], bones[i].m[1][column]) << i << " " << column;
                EXPECT_FLOAT_EQ(v[3], bones[i].m[3][column]) << i << " " << column;
            }
        }
    }
}

} // namespace
