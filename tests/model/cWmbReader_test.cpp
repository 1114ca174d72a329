/*
 * Checks the model reader against two kinds of image. Generated models go through WriteWmb, which
 * also returns a manifest of where it put things, and ExpectMatches compares the bound reader's
 * answers with model and manifest. Another image is laid out by hand at fixed offsets, so a
 * mistake shared by writer and reader would still show. The remaining tests patch or shrink images
 * to cover strides, absent bones, the material bound and an unbound reader. Returned pointers are
 * compared with addresses inside the image, so its buffer must stay alive and unmoved while a
 * reader is bound to it.
 */
#include "fixtures/wmb/WmbWriter.h"
#include "hw/debug/HwDebug.h"
#include "model/cWmbReader.h"
#include "render/shader/cVertexDecl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using fixtures::Bytes;
using fixtures::WmbImage;
using fixtures::WmbModel;

namespace {

// Turns a file offset into the pointer the reader should return. Offset 0 would give the start of
// the file, so for optional tables the callers test for 0 first and expect null.
const std::uint8_t* At(const cWmbReader& r, std::uint32_t offset)
{
    return static_cast<const std::uint8_t*>(r.GetFile()) + offset;
}

// Every answer of the reader against the model it was written from.
void ExpectMatches(const cWmbReader& r, const WmbModel& model, const WmbImage& image)
{
    const fixtures::WmbManifest& m = image.manifest;
    EXPECT_EQ(r.GetFlags(), m.flags);
    EXPECT_EQ(r.GetVertexCount(), model.vertexCount);
    EXPECT_EQ(r.GetUvSetCount(), model.uvSets);
    EXPECT_EQ(r.GetMeshCount(), static_cast<int>(model.meshes.size()));
    EXPECT_EQ(r.GetBoneCount(), static_cast<int>(model.bones.size()));
    EXPECT_EQ(r.IsPacked(), model.packed ? 1 : 0);
    EXPECT_EQ(r.GetPositionStream(), m.positionAt != 0 ? At(r, m.positionAt) : nullptr);
    EXPECT_EQ(r.GetMainStream(), At(r, m.mainAt));
    EXPECT_EQ(r.GetSecondStream(), m.secondAt != 0 ? At(r, m.secondAt) : nullptr);
    EXPECT_EQ(r.GetMainStride(), m.mainStride);
    EXPECT_EQ(r.GetSecondStride(), m.secondStride);
    EXPECT_EQ(r.GetVertexStride(), m.mainStride + m.secondStride);

    // Three spare floats hold -9 while the size passed covers only the real vertices, so one
    // vertex too many would overwrite the last float.
    std::vector<float> normals(m.normals.size() + 3, -9.0f);
    ASSERT_EQ(r.ExpandNormals(normals.data(), m.normals.size() * sizeof(float)), 1);
    for (std::size_t i = 0; i < m.normals.size(); ++i)
        ASSERT_FLOAT_EQ(normals[i], m.normals[i]) << "component " << i;
    EXPECT_EQ(normals.back(), -9.0f) << "nothing written past the vertex count";

    // Skeleton.
    std::vector<int> indexOf(4096, cWmbReader::kAbsentBone);
    for (std::size_t i = 0; i < model.bones.size(); ++i)
        indexOf[static_cast<std::size_t>(model.bones[i].id)] = static_cast<int>(i);
    // Ids are 12-bit, so all 4096 are asked for; those no bone uses must come back as kAbsentBone.
    for (int id = 0; id < 4096; ++id)
        ASSERT_EQ(r.FindBoneIndex(id), indexOf[static_cast<std::size_t>(id)]) << "id " << id;
    for (std::size_t i = 0; i < model.bones.size(); ++i) {
        SCOPED_TRACE(i);
        const fixtures::WmbBone& b = model.bones[i];
        const int index = static_cast<int>(i);
        EXPECT_EQ(r.GetParentIndex(index), b.parent < 0 ? -1 : b.parent);
        EXPECT_EQ(r.GetParentIndexById(b.id), r.GetParentIndex(index));
        D3DXVECTOR4 rel{0, 0, 0, 0}, abs{0, 0, 0, 0}, byIndex{0, 0, 0, 0}, byId{0, 0, 0, 0};
        r.GetRelativeBindPos(&rel, b.id);
        r.GetRelativeBindPosByIndex(&byIndex, index);
        r.GetAbsoluteBindPos(&abs, index);
        r.GetAbsoluteBindPosById(&byId, b.id);
        EXPECT_EQ(rel.x, b.relative[0]);
        EXPECT_EQ(rel.y, b.relative[1]);
        EXPECT_EQ(rel.z, b.relative[2]);
        EXPECT_EQ(rel.w, 1.0f);
        EXPECT_EQ(abs.x, b.absolute[0]);
        EXPECT_EQ(abs.z, b.absolute[2]);
        EXPECT_EQ(abs.w, 1.0f);
        EXPECT_EQ(std::memcmp(&rel, &byIndex, sizeof rel), 0);
        EXPECT_EQ(std::memcmp(&abs, &byId, sizeof abs), 0);
        // Without their tables the reader answers order 5 and mirror partner -1.
        EXPECT_EQ(r.GetRotationOrder(index), model.rotationOrders ? b.order : 5);
        EXPECT_EQ(r.GetMirrorPartner(index), model.mirrorTable ? b.mirror : -1);
    }
    EXPECT_EQ(r.GetRotationOrders(), m.ordersAt != 0 ? At(r, m.ordersAt) : nullptr);
    EXPECT_EQ(r.GetMirrorPartnerTable(), m.mirrorAt != 0 ? At(r, m.mirrorAt) : nullptr);
    EXPECT_EQ(r.GetControllerCount(), static_cast<int>(model.controllers.size()));
    for (std::size_t i = 0; i < model.controllers.size(); ++i) {
        const std::uint8_t* e = r.GetControllerEntry(static_cast<int>(i));
        // Entries of 16 bytes follow an 8-byte head, so entry 2 lies 40 bytes into the table.
        ASSERT_EQ(e, At(r, m.controllerAt + 8 + 16 * static_cast<std::uint32_t>(i)));
        std::int16_t end = 0, key = 0;
        std::memcpy(&end, e, 2);
        std::memcpy(&key, e + 2, 2);
        EXPECT_EQ(end, model.controllers[i].endBone);
        EXPECT_EQ(key, model.controllers[i].key);
        EXPECT_EQ(e[8], model.controllers[i].chain);
    }
    EXPECT_EQ(r.GetControllerEntry(static_cast<int>(model.controllers.size())), nullptr);

    // Meshes and batches.
    cWmbMeshInfo none;
    EXPECT_EQ(r.GetMeshInfo(&none, static_cast<int>(model.meshes.size())), 0);
    EXPECT_EQ(r.GetMeshInfo(&none, -1), 0);
    for (std::size_t n = 0; n < model.meshes.size(); ++n) {
        SCOPED_TRACE(n);
        const fixtures::WmbMesh& mesh = model.meshes[n];
        const int ni = static_cast<int>(n);
        cWmbMeshInfo info;
        ASSERT_EQ(r.GetMeshInfo(&info, ni), 1);
        EXPECT_EQ(info.batchCount, static_cast<int>(mesh.batches.size()));
        if (mesh.name.empty())
            EXPECT_EQ(info.name, nullptr);
        else
            EXPECT_STREQ(info.name, mesh.name.c_str());
        EXPECT_EQ(info.singleGroup, mesh.singleGroup ? 1 : 0);
        // Kind 0 carries a sphere only, kind 1 a sphere and a box; for other kinds the bounds must
        // read as 0.
        const bool sphere = mesh.boundsKind == 0 || mesh.boundsKind == 1;
        const bool box = mesh.boundsKind == 1;
        EXPECT_EQ(info.centre.x, sphere ? mesh.centre[0] : 0.0f);
        EXPECT_EQ(info.centre.y, sphere ? mesh.centre[1] : 0.0f);
        EXPECT_EQ(info.radius, sphere ? mesh.radius : 0.0f);
        EXPECT_EQ(info.boxMax.z, box ? mesh.boxMax[2] : 0.0f);
        EXPECT_EQ(info.boxMin.x, box ? mesh.boxMin[0] : 0.0f);
        EXPECT_EQ(info.lodFar, box ? mesh.lodFar : 0.0f);
        EXPECT_EQ(info.lodNear, box ? mesh.lodNear : 0.0f);
        // The extent is the distance from the centre to the box's maximum corner in the x-z plane,
        // height left out. It stays 0 without a box or with a zero radius.
        const float dx = mesh.centre[0] - mesh.boxMax[0], dz = mesh.centre[2] - mesh.boxMax[2];
        EXPECT_FLOAT_EQ(info.horizontalExtent, box && mesh.radius != 0.0f ? std::sqrt(dx * dx + dz * dz) : 0.0f);
        for (std::size_t k = 0; k < mesh.batches.size(); ++k) {
            SCOPED_TRACE(k);
            const fixtures::WmbBatch& b = mesh.batches[k];
            const int ki = static_cast<int>(k);
            const void* material = nullptr;
            cWmbBatchInfo bi;
            ASSERT_EQ(r.GetBatchInfo(&material, &bi, ni, ki), 1);
            EXPECT_EQ(material, At(r, m.materialAt[static_cast<std::size_t>(b.material)]));
            std::uint16_t shader = 0;
            std::memcpy(&shader, material, 2);
            EXPECT_EQ(shader, model.materials[static_cast<std::size_t>(b.material)].shaderId);
            EXPECT_EQ(bi.materialIndex, b.material);
            EXPECT_EQ(bi.primitiveType, b.primitive);
            EXPECT_EQ(bi.lodLevel, b.lodLevel);
            EXPECT_EQ(bi.lodFlags, b.lodFlags);
            EXPECT_EQ(bi.indexCount, b.indices.size());
            EXPECT_EQ(bi.vertexStart, b.vertexStart);
            EXPECT_EQ(bi.vertexEnd, b.vertexEnd);
            // Bit 0 of the flags marks the extended batch form. Only that form has a base vertex;
            // the plain one reads as 0.
            EXPECT_EQ(bi.flags, static_cast<std::uint32_t>(b.flags | (b.extended ? 1 : 0)));
            EXPECT_EQ(bi.baseVertex, b.extended ? b.baseVertex : 0u);
            // Counts from the material to the end of the file, so it limits how far one may read
            // and is not the material's own size.
            EXPECT_EQ(bi.materialBytes, image.bytes.size() - m.materialAt[static_cast<std::size_t>(b.material)]);
            EXPECT_EQ(r.GetBatchIndices(ni, ki), At(r, m.indicesAt[n][k]));
            int count = -1;
            const std::uint8_t* table = nullptr;
            ASSERT_EQ(r.GetBatchBones(&count, &table, ni, ki), b.hasBones ? 1 : 0);
            if (b.hasBones) {
                ASSERT_EQ(count, static_cast<int>(b.bones.size()));
                // The extended form has 0x20 more bytes ahead of its bone table, which starts at
                // 0x44 instead of 0x24.
                EXPECT_EQ(table, At(r, m.batchAt[n][k] + (b.extended ? 0x44 : 0x24)));
                EXPECT_EQ(std::memcmp(table, b.bones.data(), b.bones.size()), 0);
            }
        }
        cWmbBatchInfo past;
        EXPECT_EQ(r.GetBatchInfo(nullptr, &past, ni, static_cast<int>(mesh.batches.size())), 0);
        EXPECT_EQ(r.GetBatchIndices(ni, -1), nullptr);
    }
}

// One run of the round-trip test. Besides moving the data, misalign lowers the vertex count from 8
// to 7.
struct cFormat {
    bool packed;
    bool misalign;
};

class cWmbManifestTest : public ::testing::TestWithParam<cFormat> {};

} // namespace

TEST_P(cWmbManifestTest, EveryLayoutKindReadsBackAsWritten)
{
    for (int kind = 0; kind < cVertexDeclSet::kLayoutKinds; ++kind) {
        SCOPED_TRACE(kind);
        // Seven vertices also take the expansion's path for the last few.
        WmbModel model = fixtures::SampleWmbModel(kind, GetParam().packed, GetParam().misalign ? 7 : 8);
        model.misalign = GetParam().misalign;
        const WmbImage image = fixtures::WriteWmb(model);
        cWmbReader r;
        ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
        EXPECT_EQ(r.GetFile(), image.bytes.data());
        ExpectMatches(r, model, image);
        // An ASSERT inside ExpectMatches leaves only that function, so the loop has to look for
        // failures itself to stop at the first bad kind.
        if (::testing::Test::HasFailure())
            return;
    }
}

// The name function must give distinct names made of letters, digits or underscores, as googletest
// requires for parameterised tests.
INSTANTIATE_TEST_SUITE_P(Formats, cWmbManifestTest,
                         ::testing::Values(cFormat{false, false}, cFormat{true, false}, cFormat{false, true},
                                           cFormat{true, true}),
                         [](const auto& info) {
                             return std::string(info.param.packed ? "Packed" : "Unpacked") +
                                    (info.param.misalign ? "Misaligned" : "Aligned");
                         });

namespace {

// Stores the low byte first whatever the host's byte order. Both bytes must already exist, since
// this overwrites and does not grow the buffer.
void Put16(Bytes& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    fixtures::SetLE32(b, at, v);
}

// Copies the bit pattern through an integer; converting the value would store 1.0 as 1 instead of
// 0x3F800000.
void PutFloat(Bytes& b, std::size_t at, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    Put32(b, at, v);
}

// A packed skinned model with two UV sets, three vertices, two bones, one
// named mesh with full bounds and one extended batch with a bone table, laid
// out field by field at fixed offsets.
Bytes HandWrittenModel()
{
    // The blocks follow one another: three 32-byte vertices from 0x070, three 8-byte ones from
    // 0x0D0, two parents from 0x0E8, 24 bytes of relative and 24 of absolute positions, then the
    // 96-byte bone map from 0x11C to 0x17C. Changing a count or width moves everything after it,
    // and the header offsets below must follow.
    Bytes b(0x270, 0);
    Put32(b, 0x08, 0x40000000 | 0x08000000 | 0x10 | 0x8 | 0x4 | 0x2 | 0x1);
    Put32(b, 0x0c, 3);
    b[0x10] = 2;
    // There is no separate position stream here; the packed format keeps the position in the main
    // stream.
    Put32(b, 0x14, 0);
    Put32(b, 0x18, 0x070);
    Put32(b, 0x1c, 0x0D0);
    Put32(b, 0x30, 2);
    Put32(b, 0x34, 0x0E8);
    Put32(b, 0x38, 0x0EC);
    Put32(b, 0x3c, 0x104);
    Put32(b, 0x40, 0x11C);
    // The word at 0x44 is the highest material index accepted, not a count, so 0 admits the single
    // material 0.
    Put32(b, 0x44, 0);
    Put32(b, 0x48, 0x184);
    // Entries of the material and mesh tables are relative to a base kept in the header, 0x100 for
    // both here, so the material entry 0x88 means 0x188.
    Put32(b, 0x4c, 0x100);
    Put32(b, 0x50, 1);
    Put32(b, 0x54, 0x190);
    Put32(b, 0x58, 0x100);
    Put32(b, 0x68, 0x17C);
    Put32(b, 0x6c, 0x180);
    // Main stream, 32 bytes a vertex: normal bytes at 16..19 (16 unread, 17 z, 18 y, 19 x).
    const std::uint8_t normals[3][4] = {{0x55, 64, 0x81, 127}, {0x00, 0, 0, 0x80 + 1}, {0xFF, 0x10, 0x20, 0x30}};
    for (int v = 0; v < 3; ++v) {
        const std::size_t at = 0x070 + 32 * v;
        PutFloat(b, at, static_cast<float>(v));
        std::memcpy(&b[at + 16], normals[v], 4);
    }
    // Second stream, 8 bytes a vertex: colour, second UV set.
    for (int v = 0; v < 3; ++v)
        Put32(b, 0x0D0 + 8 * v + 4, 0xABCD0000u + static_cast<std::uint32_t>(v));
    Put16(b, 0x0E8, 0xFFFF);
    Put16(b, 0x0EA, 0);
    for (int i = 0; i < 6; ++i) {
        PutFloat(b, 0x0EC + 4 * i, 1.0f + static_cast<float>(i));
        PutFloat(b, 0x104 + 4 * i, -1.0f - static_cast<float>(i));
    }
    // Map: id 0x21 -> bone 0, id 0x25 -> bone 1.
    for (int e = 0; e < 48; ++e)
        Put16(b, 0x11C + 2 * e, 0xFFFF);
    // Three levels of 16 entries, one per hex digit of the id, highest digit first; the upper two
    // hold the position of the next block. For 0x25, entry 0 gives 16, entry 16 + 2 gives 32 and
    // entry 32 + 5 gives bone 1. 0xFFFF at any level means the id is absent.
    Put16(b, 0x11C + 2 * 0, 16);
    Put16(b, 0x11C + 2 * (16 + 2), 32);
    Put16(b, 0x11C + 2 * (32 + 1), 0);
    Put16(b, 0x11C + 2 * (32 + 5), 1);
    // Mirror partners are bone ids, not indices: bone 1 names 0x21, the id of bone 0.
    Put16(b, 0x17C, 0xFFFF);
    Put16(b, 0x17E, 0x21);
    b[0x180] = 5;
    b[0x181] = 2;
    // Material 0 at 0x100 + 0x88.
    Put32(b, 0x184, 0x88);
    Put16(b, 0x188, 0x0042);
    Put32(b, 0x18C, 7);
    // Mesh 0 at 0x100 + 0xA0.
    Put32(b, 0x190, 0xA0);
    const std::size_t m = 0x1A0;
    Put16(b, m + 0x02, 1);
    Put16(b, m + 0x06, 1);
    // The batch table offset counts from the mesh: 0x1A0 + 0x70 = 0x210.
    Put32(b, m + 0x08, 0x70);
    Put32(b, m + 0x0c, 0x80000000u);
    std::memcpy(&b[m + 0x20], "hand", 5);
    // In order: centre, radius, maximum corner, minimum corner, far and near LOD distance. In x-z
    // the centre (1, 2) and the corner (4, 6) differ by 3 and 4, which makes the horizontal extent
    // 5.
    const float bounds[12] = {1, 0, 2, 3, 4, 1, 6, -1, -1, -1, 50, 20};
    for (int i = 0; i < 12; ++i)
        PutFloat(b, m + 0x40 + 4 * i, bounds[i]);
    // Batch table at M + 0x70, batch 0 at T + 0x10.
    Put32(b, 0x210, 0x10);
    const std::size_t r = 0x220;
    // Bit 0 selects the extended form, which puts the base vertex at 0x20, the bone count at 0x40
    // and the bone bytes from 0x44.
    Put16(b, r + 0x04, 0x4001);
    b[r + 0x08] = 0;
    b[r + 0x09] = 1;
    b[r + 0x0a] = 0x10;
    b[r + 0x0b] = 2;
    Put32(b, r + 0x0c, 2);
    Put32(b, r + 0x10, 1);
    Put32(b, r + 0x14, 4);
    // Index data is found relative to the batch: 0x220 + 0x48 = 0x268.
    Put32(b, r + 0x18, 0x48);
    Put32(b, r + 0x1c, 3);
    Put32(b, r + 0x20, 1);
    Put32(b, r + 0x40, 2);
    b[r + 0x44] = 1;
    b[r + 0x45] = 0;
    Put16(b, r + 0x48, 0);
    Put16(b, r + 0x4a, 1);
    Put16(b, r + 0x4c, 1);
    return b;
}

} // namespace

TEST(WmbReader, AHandWrittenImageReadsAtTheFormatsOffsets)
{
    const Bytes b = HandWrittenModel();
    cWmbReader r;
    ASSERT_EQ(r.Bind(b.data(), b.size()), 1);
    const std::uint8_t* base = b.data();
    // Position 12, first UV set 4, normal 4, the 0x1 element 4 and skinning 8 make the 32 bytes of
    // the main stream; colour and the second UV set add 4 each in the second.
    EXPECT_EQ(r.GetVertexStride(), 40);
    EXPECT_EQ(r.GetSecondStride(), 8) << "the second UV set and the colour";
    EXPECT_EQ(r.GetMainStride(), 32);
    EXPECT_EQ(r.GetPositionStream(), nullptr);
    EXPECT_EQ(r.GetMainStream(), base + 0x070);
    EXPECT_EQ(r.GetSecondStream(), base + 0x0D0);
    EXPECT_EQ(r.IsPacked(), 1);
    EXPECT_EQ(r.IsBit28Clear(), 1);
    EXPECT_EQ(r.HasSharedPaletteFlag(), 0);

    float n[9] = {};
    ASSERT_EQ(r.ExpandNormals(n, sizeof n), 1);
    const float s = 0.007874016f;
    // Bytes are read as signed and scaled by 1/127, with x, y and z taken in reverse byte order.
    // For vertex 0 that is 127, then 0x81 as -127, then 64, each times s.
    const float expected[9] = {127 * s, -127 * s, 64 * s, -127 * s, 0, 0, 0x30 * s, 0x20 * s, 0x10 * s};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(n[i], expected[i]) << i;
    EXPECT_EQ(r.ExpandNormals(n, sizeof n - 1), 0) << "too small a buffer";

    EXPECT_EQ(r.FindBoneIndex(0x21), 0);
    EXPECT_EQ(r.FindBoneIndex(0x25), 1);
    EXPECT_EQ(r.FindBoneIndex(0x22), 4095) << "level 3 holds -1";
    EXPECT_EQ(r.FindBoneIndex(0x31), 4095) << "level 2 absent";
    EXPECT_EQ(r.FindBoneIndex(0x121), 4095) << "level 1 absent";
    EXPECT_EQ(r.GetParentIndex(0), -1);
    EXPECT_EQ(r.GetParentIndex(1), 0);
    EXPECT_EQ(r.GetParentIndex(2), -1);
    EXPECT_EQ(r.GetParentIndexById(0x25), 0);
    D3DXVECTOR4 p{9, 9, 9, 9};
    r.GetRelativeBindPos(&p, 0x25);
    EXPECT_EQ(p.x, 4.0f);
    EXPECT_EQ(p.z, 6.0f);
    EXPECT_EQ(p.w, 1.0f);
    r.GetAbsoluteBindPos(&p, 0);
    EXPECT_EQ(p.y, -2.0f);
    // A failed lookup leaves the caller's vector as it was, so a caller needing a defined result
    // must set a default first.
    D3DXVECTOR4 untouched{9, 9, 9, 9};
    r.GetRelativeBindPos(&untouched, 0x22);
    r.GetAbsoluteBindPos(&untouched, 2);
    EXPECT_EQ(untouched.x, 9.0f);
    EXPECT_EQ(untouched.w, 9.0f);
    EXPECT_EQ(r.GetRotationOrder(1), 2);
    EXPECT_EQ(r.GetMirrorPartner(0), -1);
    EXPECT_EQ(r.GetMirrorPartner(1), 0x21);
    EXPECT_EQ(r.GetControllerTable(), nullptr);
    EXPECT_EQ(r.GetControllerCount(), 0);

    cWmbMeshInfo mesh;
    ASSERT_EQ(r.GetMeshInfo(&mesh, 0), 1);
    EXPECT_EQ(mesh.batchCount, 1);
    EXPECT_EQ(mesh.name, reinterpret_cast<const char*>(base + 0x1C0));
    EXPECT_EQ(mesh.centre.z, 2.0f);
    EXPECT_EQ(mesh.radius, 3.0f);
    EXPECT_EQ(mesh.boxMax.y, 1.0f);
    EXPECT_EQ(mesh.boxMin.z, -1.0f);
    EXPECT_EQ(mesh.lodFar, 50.0f);
    EXPECT_EQ(mesh.lodNear, 20.0f);
    EXPECT_FLOAT_EQ(mesh.horizontalExtent, 5.0f);

    const void* material = nullptr;
    cWmbBatchInfo batch;
    ASSERT_EQ(r.GetBatchInfo(&material, &batch, 0, 0), 1);
    EXPECT_EQ(material, base + 0x188);
    EXPECT_EQ(batch.flags, 0x4001u);
    EXPECT_EQ(batch.lodLevel, 2);
    EXPECT_EQ(batch.lodFlags, 0x10);
    EXPECT_EQ(batch.vertexEnd, 2u);
    EXPECT_EQ(batch.vertexStart, 1u);
    EXPECT_EQ(batch.primitiveType, 4);
    EXPECT_EQ(batch.indexCount, 3u);
    EXPECT_EQ(batch.baseVertex, 1u);
    int count = 0;
    const std::uint8_t* bones = nullptr;
    ASSERT_EQ(r.GetBatchBones(&count, &bones, 0, 0), 1);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(bones, base + 0x264);
    EXPECT_EQ(r.GetBatchIndices(0, 0), base + 0x268);
}

// A bare header is enough, as strides depend only on the flags and the UV count. The rows fit
// these widths: packed position 12, normal 12 or packed 4, each UV set 8 or packed 4, 0x1 and 0x2
// 4 each, 0x10 8 and 0x20 12. Packed and skinned with 0x4, 0x2, 0x20 and two sets gives 12 + 4 + 8
// = 24 in the main stream and 4 + 4 + 12 = 20 in the second, 44 together.
TEST(WmbReader, TheStrideRuleFollowsTheFormatFlags)
{
    struct cCase {
        std::uint32_t flags;
        int uvSets;
        int stride, second;
    };
    constexpr std::uint32_t V = 0x40000000, P = 0x08000000;
    const cCase cases[] = {
        {0x3F, 2, 0, 0},                // no vertex bit: nothing
        {P | 0x3F, 2, 0, 0},            // also packed skinned
        {V | 0x8 | 0x4, 1, 20, 0},      // unpacked normal + one UV set
        {V | 0x8 | 0x4, 2, 28, 0},      // two float UV sets
        {V | 0x1 | 0x2 | 0x10 | 0x20, 1, 28, 0},
        {V | P, 0, 12, 0},              // packed position only
        {V | P | 0x8 | 0x4, 2, 24, 0},  // half-float UVs and the normal bytes
        {V | P | 0x10 | 0x4, 2, 28, 4}, // skinned: the second set goes to the second stream
        {V | P | 0x10 | 0x4, 1, 24, 0}, // one set stays in the main stream
        {V | P | 0x10 | 0x4 | 0x2 | 0x20, 1, 40, 16},
        {V | P | 0x10 | 0x4 | 0x2 | 0x20, 2, 44, 20},
        {V | P | 0x4 | 0x2 | 0x20, 2, 36, 0}, // no second stream without skinning
        {V | 0x10 | 0x4 | 0x2 | 0x20, 2, 40, 0}, // nor unpacked
    };
    for (const cCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.flags << " uv " << c.uvSets);
        Bytes header(cWmbReader::kHeaderSize, 0);
        Put32(header, 0x08, c.flags);
        header[0x10] = static_cast<std::uint8_t>(c.uvSets);
        cWmbReader r;
        ASSERT_EQ(r.Bind(header.data(), header.size()), 1);
        EXPECT_EQ(r.GetVertexStride(), c.stride);
        EXPECT_EQ(r.GetSecondStride(), c.second);
        EXPECT_EQ(r.GetMainStride(), c.stride - c.second);
    }
}

TEST(WmbReader, BoneIdsMissingFromTheMapAreAbsent)
{
    WmbModel model = fixtures::SampleWmbModel(8, false);
    // An id whose index lies past the bone count.
    model.extraMapEntries = {{0x7FF, 6}, {0x800, 100}};
    const WmbImage image = fixtures::WriteWmb(model);
    cWmbReader r;
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    EXPECT_EQ(r.FindBoneIndex(0x7FF), 4095);
    EXPECT_EQ(r.FindBoneIndex(0x800), 4095);
    EXPECT_EQ(r.FindBoneIndex(0x105), 4);
    EXPECT_EQ(r.FindBoneIndex(0x115), 4095) << "level 2 absent";
    EXPECT_EQ(r.FindBoneIndex(0x305), 4095) << "level 1 absent";
    EXPECT_EQ(r.FindBoneIndex(0x1105), 4) << "ids are 12-bit";
    EXPECT_EQ(r.GetParentIndexById(0x115), -1);

    // The extra entries belong to the map, so they are cleared with it before the model is written
    // again.
    model.boneMap = false;
    model.extraMapEntries.clear();
    const WmbImage noMap = fixtures::WriteWmb(model);
    ASSERT_EQ(r.Bind(noMap.bytes.data(), noMap.bytes.size()), 1);
    EXPECT_EQ(r.FindBoneIndex(0), 4095) << "no map: every id is absent";
    EXPECT_EQ(r.GetParentIndex(1), 0) << "tables by index still answer";
}

TEST(WmbReader, AMaterialIndexMayEqualTheBoundButNotPassIt)
{
    const WmbModel model = fixtures::SampleWmbModel(0, true);
    WmbImage image = fixtures::WriteWmb(model);
    cWmbReader r;
    cWmbBatchInfo info;
    const void* material = nullptr;
    // Mesh 0 batch 0 uses material 2, batch 1 material 1; the bound is 2.
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    EXPECT_EQ(r.GetBatchInfo(&material, &info, 0, 0), 1);
    // Lowering the bound from 2 to 1 puts batch 0's material 2 outside, while batch 1's material 1
    // equals the bound and is still accepted. Binding again makes the result independent of
    // whether the reader took the word at bind time.
    fixtures::SetLE32(image.bytes, 0x44, 1);
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    Hw::cDebugCapture capture;
    EXPECT_EQ(r.GetBatchInfo(&material, &info, 0, 0), 0);
    // The pointer left from the successful call above is cleared on refusal, so a caller cannot go
    // on with the earlier material.
    EXPECT_EQ(material, nullptr);
    EXPECT_TRUE(capture.Contains("uses material 2 of 1"));
    EXPECT_EQ(r.GetBatchInfo(&material, &info, 0, 1), 1);
    EXPECT_EQ(info.materialIndex, 1);
}

TEST(WmbReader, WithoutTheVertexBitNoStreamHasAStride)
{
    WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(2, true));
    // The vertex data stays in the file; with this one flag gone the strides become 0 and
    // ExpandNormals refuses, although the other format flags are still set.
    const std::uint32_t flags = image.manifest.flags & ~cWmbReader::kFlagVertices;
    fixtures::SetLE32(image.bytes, 0x08, flags);
    cWmbReader r;
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    EXPECT_EQ(r.GetVertexStride(), 0);
    EXPECT_EQ(r.GetMainStride(), 0);
    EXPECT_EQ(r.GetSecondStride(), 0);
    float normals[3 * 8];
    EXPECT_EQ(r.ExpandNormals(normals, sizeof normals), 0);
}

TEST(WmbReader, AClearReaderAnswersNothing)
{
    cWmbReader r;
    // Null data and an image one byte short of a header are both refused, and the queries that
    // follow show that the reader then stays empty.
    EXPECT_EQ(r.Bind(nullptr, 0x100), 0);
    const Bytes small(cWmbReader::kHeaderSize - 1, 0);
    EXPECT_EQ(r.Bind(small.data(), small.size()), 0);
    EXPECT_EQ(r.GetFile(), nullptr);
    EXPECT_EQ(r.GetVertexCount(), 0u);
    EXPECT_EQ(r.GetMeshCount(), 0);
    EXPECT_EQ(r.GetMainStream(), nullptr);
    EXPECT_EQ(r.FindBoneIndex(0), 4095);
    EXPECT_EQ(r.GetParentIndex(0), -1);
    // The answer is 0 although an empty reader has no bit 28 set, so a result of 1 also tells that
    // a file is bound.
    EXPECT_EQ(r.IsBit28Clear(), 0);
    cWmbMeshInfo info;
    EXPECT_EQ(r.GetMeshInfo(&info, 0), 0);
    EXPECT_EQ(r.CreateBuffers(), 0);
    const WmbImage image = fixtures::WriteWmb(fixtures::SampleWmbModel(0, false));
    ASSERT_EQ(r.Bind(image.bytes.data(), image.bytes.size()), 1);
    r.Clear();
    EXPECT_EQ(r.GetFile(), nullptr);
    EXPECT_EQ(r.GetBoneCount(), 0);
}

TEST(WmbWriter, RefusesFlagsWhoseStrideMissesTheDeclaration)
{
    using R = cWmbReader;
    WmbModel model = fixtures::SampleWmbModel(21, false);
    EXPECT_EQ(model.flags, R::kFlagNormal | R::kFlagUv | R::kFlagColour | R::kFlagTangent | R::kFlagSkin)
        << "kind 21 reads no colour but its UV set lies past the colour bytes";
    // Normal 12, UV 8, colour 4, tangent 4 and skinning 8 add up to 36. Without colour the stride
    // would drop to 32 and the UV set would no longer lie where the declaration reads it, so the
    // writer throws.
    EXPECT_EQ(fixtures::WriteWmb(model).manifest.mainStride, 36);
    model.flags &= ~R::kFlagColour;
    EXPECT_THROW(fixtures::WriteWmb(model), std::logic_error);

    model = fixtures::SampleWmbModel(17, true);
    EXPECT_EQ(model.uvSets, 2);
    EXPECT_NE(model.flags & R::kFlagColour, 0u) << "the second UV set follows the colour in the second stream";
    const WmbImage image = fixtures::WriteWmb(model);
    // Colour 4 plus the second UV set 4. Without colour the second stream would shrink to 4 bytes
    // and its UV set would start at 0 instead of 4.
    EXPECT_EQ(image.manifest.secondStride, 8);
    EXPECT_EQ(image.manifest.mainStride, 32);
    model.flags &= ~R::kFlagColour;
    EXPECT_THROW(fixtures::WriteWmb(model), std::logic_error);
}
