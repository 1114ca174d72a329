/*
 * Builds shader blobs in memory, reads their constant tables through the D3DX interface and checks
 * name lookup, register writes and the refusal of damaged data. The tests that set constants write
 * through the table to a fixture's device, then read the registers back from that device. Several
 * first put marker values into registers, to show what a call leaves alone. Damaged tables are
 * made by editing single DWORDs of a valid blob, so each has one known defect. A table obtained
 * with success is released by the test that asked for it.
 */
#include "platform/gpu/GpuFixtures.h"

#include "hw/debug/HwDebug.h"
#include "shaderblob/ShaderBlobWriter.h"

#include <gtest/gtest.h>

using gpu_test::cDeviceFixture;

namespace {

// The call takes its size in bytes, hence the times four. A failure is recorded without stopping
// the test, and the result is then null, so callers assert on it before use. The caller must
// release the table.
ID3DXConstantTable* TableOf(const std::vector<DWORD>& blob)
{
    ID3DXConstantTable* table = nullptr;
    EXPECT_EQ(D3DXGetShaderConstantTable(blob.data(), blob.size() * 4, &table), D3D_OK);
    return table;
}

// Row r, column c holds 4 * r + c + 1, so no two elements are equal and a transposed write shows
// at once.
const float kMatrix[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

} // namespace

TEST(ConstantTable, LooksUpNamesElementsAndSamplers)
{
    const std::vector<DWORD> blob = WriteShaderBlob(
        eGpuShaderKind::Pixel, {ShaderBlobVector("g_MatrialColor", 0), ShaderBlobVector("g_Lights", 1, 4, 3),
                                ShaderBlobMatrix("g_Bones", 4, true, 2), ShaderBlobSampler("g_Sampler0", 0),
                                ShaderBlobSampler("g_Sampler1", 5)});
    ID3DXConstantTable* table = TableOf(blob);
    ASSERT_NE(table, nullptr);

    D3DXCONSTANTTABLE_DESC desc{};
    table->GetDesc(&desc);
    // An array counts as one constant, however many elements it has.
    EXPECT_EQ(desc.Constants, 5u);
    EXPECT_EQ(desc.Version, kGpuPixelShader30);

    struct cCase {
        const char* name;
        eGpuRegisterSet set;
        UINT reg, count;
    };
    // An element starts at the array's register plus its index times the registers per element:
    // g_Lights[2] is 1 + 2 = 3, and g_Bones[1] is 4 + 4 = 8 because each matrix takes four.
    const cCase cases[] = {
        {"g_MatrialColor", eGpuRegisterFloat4, 0, 1}, {"g_Lights", eGpuRegisterFloat4, 1, 3},
        {"g_Lights[0]", eGpuRegisterFloat4, 1, 1},    {"g_Lights[2]", eGpuRegisterFloat4, 3, 1},
        {"g_Bones[1]", eGpuRegisterFloat4, 8, 4},     {"g_Sampler1", eGpuRegisterSampler, 5, 1},
    };
    for (const cCase& c : cases) {
        D3DXHANDLE h = table->GetConstantByName(nullptr, c.name);
        ASSERT_NE(h, nullptr) << c.name;
        D3DXCONSTANT_DESC d{};
        // Goes in as the room for descriptions and comes back as their number, so it is set again
        // for each case.
        UINT n = 1;
        ASSERT_EQ(table->GetConstantDesc(h, &d, &n), D3D_OK);
        EXPECT_STREQ(d.Name, c.name);
        EXPECT_EQ(d.RegisterSet, c.set) << c.name;
        EXPECT_EQ(d.RegisterIndex, c.reg) << c.name;
        EXPECT_EQ(d.RegisterCount, c.count) << c.name;
    }
    // g_Lights has elements 0 to 2, so index 3 is the first one past its end.
    EXPECT_EQ(table->GetConstantByName(nullptr, "g_Lights[3]"), nullptr);
    EXPECT_EQ(table->GetConstantByName(nullptr, "g_Missing"), nullptr);
    // Both ways of reaching an element must give the same handle, not merely two that describe the
    // same registers.
    EXPECT_EQ(table->GetConstantElement(table->GetConstantByName(nullptr, "g_Lights"), 2),
              table->GetConstantByName(nullptr, "g_Lights[2]"));

    // Names serve as handles, as the callers pass them.
    EXPECT_EQ(table->GetSamplerIndex("g_Sampler0"), 0u);
    // The index is the sampler's register, 5, and not its place among the samplers, which would be
    // 1.
    EXPECT_EQ(table->GetSamplerIndex(table->GetConstantByName(nullptr, "g_Sampler1")), 5u);
    // A constant that is no sampler gives the same answer as a name that does not exist.
    EXPECT_EQ(table->GetSamplerIndex("g_MatrialColor"), static_cast<UINT>(-1));
    EXPECT_EQ(table->GetSamplerIndex("g_None"), static_cast<UINT>(-1));
    table->Release();
}

TEST(ConstantTable, SetMatrixFollowsTheMatrixClass)
{
    cDeviceFixture f;
    const std::vector<DWORD> blob =
        WriteShaderBlob(eGpuShaderKind::Vertex, {ShaderBlobMatrix("g_Columns", 0, true), ShaderBlobMatrix("g_Rows", 4, false),
                                                 ShaderBlobMatrix("g_World43", 8, true, 1, 4, 3),
                                                 ShaderBlobMatrix("g_Bones", 12, false, 2)});
    ID3DXConstantTable* table = TableOf(blob);
    ASSERT_NE(table, nullptr);
    float r[16 * 4] = {};

    ASSERT_EQ(table->SetMatrix(f.device, "g_Columns", kMatrix), D3D_OK);
    f.device->GetVertexShaderConstantF(0, r, 4);
    // Column-major: register j holds column j.
    EXPECT_EQ(r[0], 1.0f);
    // r[1] is row 1 of column 0, which is 5. r[4] opens the second register and so column 1, which
    // is 2.
    EXPECT_EQ(r[1], 5.0f);
    EXPECT_EQ(r[4], 2.0f);
    EXPECT_EQ(r[15], 16.0f);

    ASSERT_EQ(table->SetMatrix(f.device, "g_Rows", kMatrix), D3D_OK);
    f.device->GetVertexShaderConstantF(4, r, 4);
    // In the row-major constant register j holds row j, so the values at r[1] and r[4] change
    // places compared with the check above.
    EXPECT_EQ(r[1], 2.0f);
    EXPECT_EQ(r[4], 5.0f);

    // A 4 x 3 column-major matrix fills three registers and leaves the fourth.
    const float marker[4] = {-1, -1, -1, -1};
    // g_World43 starts at register 8 and fills 8 to 10, which makes 11 the first one it must not
    // touch.
    f.device->SetVertexShaderConstantF(11, marker, 1);
    ASSERT_EQ(table->SetMatrix(f.device, "g_World43", kMatrix), D3D_OK);
    f.device->GetVertexShaderConstantF(8, r, 4);
    // r[8] to r[11] are register 10, column 2 of the source: 3, 7, 11, 15. The source is still
    // read as a full 4 x 4 matrix, four floats to a row.
    EXPECT_EQ(r[8], 3.0f);
    EXPECT_EQ(r[11], 15.0f);
    EXPECT_EQ(r[12], -1.0f);

    float two[32];
    for (int i = 0; i < 32; ++i) {
        two[i] = static_cast<float>(100 + i);
    }
    ASSERT_EQ(table->SetMatrixArray(f.device, "g_Bones", two, 2), D3D_OK);
    f.device->GetVertexShaderConstantF(16, r, 4);
    // The second matrix starts at two[16], which is 116, and lands at register 12 + 4 = 16.
    EXPECT_EQ(r[0], 116.0f);
    ASSERT_EQ(table->SetMatrix(f.device, "g_Bones[1]", kMatrix), D3D_OK);
    f.device->GetVertexShaderConstantF(16, r, 1);
    EXPECT_EQ(r[0], 1.0f);
    table->Release();
}

TEST(ConstantTable, SetValueWritesOnlyTheGivenComponents)
{
    cDeviceFixture f;
    const std::vector<DWORD> blob = WriteShaderBlob(
        eGpuShaderKind::Pixel, {ShaderBlobVector("g_Colour", 2), ShaderBlobVector("g_Weights", 3, 1, 4),
                                ShaderBlobBool("g_UseFog", 1)});
    ID3DXConstantTable* table = TableOf(blob);
    ASSERT_NE(table, nullptr);
    const float before[4] = {9, 9, 9, 9};
    f.device->SetPixelShaderConstantF(2, before, 1);
    const float xyz[3] = {1, 2, 3};
    // The size is in bytes: 12 bytes are three floats, so the fourth component keeps the 9 set
    // before.
    ASSERT_EQ(table->SetValue(f.device, "g_Colour", xyz, sizeof(xyz)), D3D_OK);
    float r[16] = {};
    f.device->GetPixelShaderConstantF(2, r, 1);
    EXPECT_EQ(r[2], 3.0f);
    EXPECT_EQ(r[3], 9.0f);

    // Scalars of an array take one register each.
    const float weights[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    ASSERT_EQ(table->SetFloatArray(f.device, "g_Weights", weights, 4), D3D_OK);
    f.device->GetPixelShaderConstantF(3, r, 4);
    // The array starts at register 3 and only the x of each register is used: r[4] is register 4
    // with the second weight, r[12] register 6 with the fourth.
    EXPECT_EQ(r[4], 0.2f);
    EXPECT_EQ(r[12], 0.4f);

    ASSERT_EQ(table->SetBool(f.device, "g_UseFog", TRUE), D3D_OK);
    BOOL b[2] = {};
    // Boolean registers are numbered apart from the float ones. Reading from 0 puts register 1 in
    // b[1].
    f.device->GetPixelShaderConstantB(0, b, 2);
    EXPECT_EQ(b[1], TRUE);
    EXPECT_EQ(table->SetFloat(f.device, "g_Nothing", 1.0f), D3DERR_INVALIDCALL);
    table->Release();
}

// A constant may keep fewer registers than its shape needs (the compiler
// drops those the program never reads); setting it used to write past them.
TEST(ConstantTable, SettingAConstantStaysInsideItsRegisters)
{
    cDeviceFixture f;
    cShaderBlobConstant cut = ShaderBlobMatrix("g_Cut", 0, true);
    // A 4 x 4 matrix needs four registers, and here it owns just 0 and 1. The marker in register 2
    // shows whether a write goes too far.
    cut.registerCount = 2;
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {cut});
    ID3DXConstantTable* table = TableOf(blob);
    ASSERT_NE(table, nullptr);
    const float marker[4] = {-1, -1, -1, -1};
    f.device->SetVertexShaderConstantF(2, marker, 1);
    ASSERT_EQ(table->SetMatrix(f.device, "g_Cut", kMatrix), D3D_OK);
    // Sixteen floats are offered where only eight fit. The call still succeeds, and what lies past
    // the constant's registers is dropped.
    ASSERT_EQ(table->SetFloatArray(f.device, "g_Cut", kMatrix, 16), D3D_OK);
    float r[12] = {};
    f.device->GetVertexShaderConstantF(0, r, 3);
    EXPECT_EQ(r[4], 2.0f);
    EXPECT_EQ(r[8], -1.0f);
    table->Release();

    // The table the fuzzer found: a 4 x 4 matrix, a bool and a scalar, one
    // register each.
    const std::uint8_t found[] = {
        0x00, 0x03, 0xFE, 0xFF, 0xFE, 0xFF, 0x30, 0x00, 0x43, 0x54, 0x41, 0x42, 0x1C, 0x00, 0x00, 0x00,
        0x9F, 0x00, 0x00, 0x00, 0x00, 0x03, 0xFE, 0xFF, 0x03, 0x00, 0x00, 0x00, 0x1C, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0xB2, 0x00, 0x00, 0x00, 0x88, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0x58, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x90, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x68, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x97, 0x00, 0x00, 0x00, 0x02, 0x00, 0x08, 0x00, 0x01, 0x00, 0x00, 0x00, 0x78, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04, 0x00, 0x04, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x00, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x67, 0x5F, 0x57, 0x6F, 0x72, 0x6C, 0x64, 0x00, 0x67, 0x5F, 0x53, 0x6B,
        0x69, 0x6E, 0x00, 0x67, 0x5F, 0x53, 0x63, 0x61, 0x6C, 0x65, 0x00, 0x7A, 0x6F, 0x72, 0x76, 0x61,
        0x6E, 0x65, 0x20, 0x73, 0x68, 0x61, 0x64, 0x65, 0x72, 0x62, 0x6C, 0x6F, 0x62, 0x00, 0x76, 0x73,
        0x5F, 0x33, 0x5F, 0x30, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00,
    };
    // Copying into DWORDs gives the parser the alignment its pointer type calls for, which a byte
    // array does not promise.
    std::vector<DWORD> tokens(sizeof(found) / 4);
    std::memcpy(tokens.data(), found, sizeof(found));
    table = TableOf(tokens);
    ASSERT_NE(table, nullptr);
    for (const char* name : {"g_World", "g_Skin", "g_Scale"}) {
        // kMatrix has enough floats for both calls. Only the return codes are checked: a constant
        // too small for the value is not an error.
        EXPECT_EQ(table->SetVector(f.device, name, kMatrix), D3D_OK) << name;
        EXPECT_EQ(table->SetMatrix(f.device, name, kMatrix), D3D_OK) << name;
    }
    table->Release();
}

TEST(ConstantTable, DamagedTablesAreRefused)
{
    Hw::cDebugCapture capture;
    std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {ShaderBlobVector("g_A", 0)});
    ID3DXConstantTable* table = nullptr;
    // Cut before the end token: the comment runs past the end.
    EXPECT_EQ(D3DXGetShaderConstantTable(blob.data(), 3 * 4, &table), D3DXERR_INVALIDDATA);
    // A name offset past the table.
    std::vector<DWORD> badName = blob;
    // Three DWORDs come before the table: the version, the comment token and the table's tag. The
    // table's header takes seven more, so 3 + 7 is the first constant's record, which opens with
    // its name offset.
    badName[3 + 7] = 0x7FFF; // the first constant's name offset
    EXPECT_EQ(D3DXGetShaderConstantTable(badName.data(), badName.size() * 4, &table), D3DXERR_INVALIDDATA);
    // A count that would read past the table.
    std::vector<DWORD> badCount = blob;
    // The number of constants is the fourth DWORD of the header.
    badCount[3 + 3] = 1000;
    EXPECT_EQ(D3DXGetShaderConstantTable(badCount.data(), badCount.size() * 4, &table), D3DXERR_INVALIDDATA);
    // A struct member table past the end, default values past the end, and a
    // second table that is damaged.
    std::vector<DWORD> badMembers = blob;
    // The constant's record is five DWORDs long, so its type follows at 7 + 5 = 12. This DWORD of
    // the type has the element count in its low half and the member count in its high half.
    badMembers[3 + 12 + 2] = (1u << 16) | 1u; // one member, one element
    badMembers[3 + 12 + 3] = 0x7FFF;          // the member infos
    std::vector<DWORD> badDefaults = blob;
    // The default value's offset is the fifth and last DWORD of the constant's record.
    badDefaults[3 + 7 + 4] = 0x7FFF;
    std::vector<DWORD> twoTables = blob;
    // Leaves out the copy's version and end tokens and inserts the rest before the blob's own end
    // token. The first table is still valid, so the refusal shows that reading goes on past it.
    twoTables.insert(twoTables.end() - 1, badName.begin() + 1, badName.end() - 1);
    for (const std::vector<DWORD>* bad : {&badMembers, &badDefaults, &twoTables}) {
        EXPECT_EQ(D3DXGetShaderConstantTable(bad->data(), bad->size() * 4, &table), D3DXERR_INVALIDDATA);
    }
    // None of the refusals may have stored a table.
    EXPECT_EQ(table, nullptr);
    EXPECT_TRUE(capture.Contains("constant table"));

    // The unedited blob is accepted, so the refusals above come from the edits and not from the
    // blob.
    ASSERT_EQ(D3DXGetShaderConstantTable(blob.data(), blob.size() * 4, &table), D3D_OK);
    table->Release();

    // Every shorter size is refused; the bytes past it are never read.
    for (std::size_t bytes = 1; bytes < blob.size() * 4; ++bytes) {
        // Each prefix gets a buffer of exactly its own size, so a memory checker can catch a read
        // past it. Sizes that are no multiple of four are tried as well.
        std::vector<std::uint8_t> prefix(bytes);
        std::memcpy(prefix.data(), blob.data(), bytes);
        ID3DXConstantTable* cut = nullptr;
        EXPECT_EQ(D3DXGetShaderConstantTable(reinterpret_cast<const DWORD*>(prefix.data()), bytes, &cut),
                  D3DXERR_INVALIDDATA)
            << bytes;
    }
}

TEST(ConstantTable, ProgramsKeepTheirBytes)
{
    cDeviceFixture f;
    const std::vector<DWORD> blob = WriteShaderBlob(eGpuShaderKind::Vertex, {ShaderBlobVector("g_A", 0)}, {0x01000001, 7});
    IDirect3DVertexShader9* vs = nullptr;
    // The size given is 64 bytes too large on purpose. The program's length must come from its end
    // token, as the checks below expect just the blob's own bytes back.
    ASSERT_EQ(f.device->CreateVertexShader(blob.data(), blob.size() * 4 + 64, &vs), D3D_OK);
    UINT size = 0;
    // The first call, without a buffer, only asks for the size, and the second fills a buffer of
    // that size.
    ASSERT_EQ(vs->GetFunction(nullptr, &size), D3D_OK);
    ASSERT_EQ(size, blob.size() * 4);
    std::vector<DWORD> back(size / 4);
    ASSERT_EQ(vs->GetFunction(back.data(), &size), D3D_OK);
    EXPECT_EQ(back, blob);
    vs->Release();
}

TEST(ConstantTable, CompilingAndEffectPoolsFailClearly)
{
    Hw::cDebugCapture capture;
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    EXPECT_EQ(D3DXCompileShader("float4 VS() : POSITION { return 0; }", 36, nullptr, nullptr, "VS", "vs_3_0", 0, &code,
                                &errors, nullptr),
              E_FAIL);
    EXPECT_EQ(code, nullptr);
    // Even a failed compile must hand back an error buffer, because callers read the reason from
    // it. The buffer is the caller's to release.
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(std::string(static_cast<const char*>(errors->GetBufferPointer())).find("not available"),
              std::string::npos);
    errors->Release();
    EXPECT_TRUE(capture.Contains("HLSL compilation is not available"));
    // Starts from a pointer that is not null, so finding null afterwards proves that the failing
    // call cleared it.
    ID3DXEffectPool* pool = reinterpret_cast<ID3DXEffectPool*>(1);
    EXPECT_TRUE(FAILED(D3DXCreateEffectPool(&pool)));
    EXPECT_EQ(pool, nullptr);
    EXPECT_TRUE(FAILED(D3DXSaveTextureToFileA("x.dds", D3DXIFF_DDS, nullptr, nullptr)));
}
