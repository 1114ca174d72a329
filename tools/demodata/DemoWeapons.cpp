/*
 * Builds a demo weapon's files in memory: a model of boxes skinned to a chain of bones, a bank of
 * effects and a cloth, packed together at the end. The box and bank builders take their bones,
 * boxes and effect numbers as arguments, so other demo weapons can use them; the set's own
 * functions pass in the header's tables. Nothing is kept between calls, so the functions can run
 * in any order, and the pack builds each of its parts anew.
 */
#include "demodata/DemoWeapons.h"

#include "demodata/DemoData.h"
#include "fixtures/ClothWriter.h"
#include "fixtures/DatWriter.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cstdint>
#include <iterator>

namespace demodata {

// A runnable entry: particles of type 0, no bone, time scale 1, variant 255.
fixtures::Ef2Entry RunnableEffectEntry()
{
    // Only four fields are written; the others keep the values a new entry starts with.
    fixtures::Ef2Entry e;
    fixtures::SetLE(e.fields, 0x000, 0, 2);
    e.fields[0x00d] = 224;
    e.fields[0x010] = 255;
    fixtures::SetF32(e.fields, 0x1e8, 1.0f);
    return e;
}

// Every box adds 24 vertices to one list shared by the whole model and becomes one mesh with one
// batch. Each box's bone must be below both `bones` and 256, as the batch stores it in a byte.
// With no boxes the model has bones and a material but no mesh.
fixtures::Bytes WeaponPiecesModel(int bones, const std::vector<cWeaponMesh>& meshes, float half, int shader)
{
    fixtures::WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = fixtures::WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (int i = 0; i < bones; ++i) {
        fixtures::WmbBone b;
        b.id = i;
        // Bone 0 gets parent -1 and so is the root.
        b.parent = i - 1;
        m.bones.push_back(b);
    }
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // The list above gives 24 values; zeros fill it up to ten groups of four.
    constants.resize(10 * 4, 0.0f);
    m.materials = {fixtures::WmbMaterial{static_cast<std::uint16_t>(shader), {0}, constants}};
    // Cleared, like the batch's indices below, so that only the boxes made here are written,
    // whatever a new model starts with.
    m.meshes.clear();
    // Each face of the box has four vertices of its own (flat normals).
    static constexpr int kFaces[6][3] = {{0, 1, 0}, {0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const cWeaponMesh& box : meshes) {
        fixtures::WmbBatch batch;
        batch.hasBones = true;
        batch.bones = {static_cast<std::uint8_t>(box.bone)};
        batch.indices.clear();
        const auto first = static_cast<std::uint32_t>(m.vertices.size());
        for (const auto& f : kFaces) {
            // Two axes across the face.
            const int a = f[0] != 0 ? 1 : 0, c = f[2] != 0 ? 1 : 2;
            // Indices count from the model's first vertex, not the batch's, and have 16 bits: 2730
            // boxes fit, one more would wrap.
            const auto base = static_cast<std::uint16_t>(m.vertices.size());
            for (int k = 0; k < 4; ++k) {
                fixtures::WmbVertex v;
                // The corners run round the face as (-,-), (+,-), (+,+), (-,+), so corners 0, 1, 2
                // and 0, 2, 3 make its two triangles.
                const float s = (k == 1 || k == 2) ? half : -half, t = k >= 2 ? half : -half;
                float p[3] = {f[0] * half, f[1] * half, f[2] * half};
                p[a] = s;
                p[c] = t;
                for (int i = 0; i < 3; ++i) {
                    v.position[i] = box.at[i] + p[i];
                    v.normal[i] = static_cast<float>(f[i]);
                }
                v.uv[0] = (s + half) / (2.0f * half);
                v.uv[1] = (t + half) / (2.0f * half);
                // The whole weight goes to one influence, as the batch lists a single bone.
                v.weights[0] = 255;
                m.vertices.push_back(v);
            }
            batch.indices.insert(batch.indices.end(), {base, static_cast<std::uint16_t>(base + 1),
                                                       static_cast<std::uint16_t>(base + 2), base,
                                                       static_cast<std::uint16_t>(base + 2),
                                                       static_cast<std::uint16_t>(base + 3)});
            // The same two triangles wound the other way, so the face shows from either side even
            // when back faces are culled.
            batch.indices.insert(batch.indices.end(), {base, static_cast<std::uint16_t>(base + 2),
                                                       static_cast<std::uint16_t>(base + 1), base,
                                                       static_cast<std::uint16_t>(base + 3),
                                                       static_cast<std::uint16_t>(base + 2)});
        }
        batch.vertexStart = first;
        // The end is inclusive: the second box has vertices 24 to 47.
        batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
        fixtures::WmbMesh mesh;
        mesh.boundsKind = 1;
        // A corner lies about 1.73 times `half` from the centre, so this sphere holds the box.
        mesh.radius = 2.0f * half;
        for (int i = 0; i < 3; ++i) {
            mesh.centre[i] = box.at[i];
            mesh.boxMax[i] = box.at[i] + half;
            mesh.boxMin[i] = box.at[i] - half;
        }
        mesh.batches = {batch};
        m.meshes.push_back(mesh);
    }
    return fixtures::WriteWmb(m).bytes;
}

fixtures::Bytes WeaponSetModel()
{
    return WeaponPiecesModel(kWeaponSetBones, {std::begin(kWeaponSetMeshes), std::end(kWeaponSetMeshes)});
}

fixtures::Bytes WeaponBank(const std::vector<int>& effects)
{
    fixtures::Ef2Spec spec;
    // The numbers keep their order and are not checked for repeats: a number given twice makes two
    // effects.
    for (int n : effects)
        spec.effects1.push_back(fixtures::Ef2Effect{static_cast<std::uint32_t>(n), {RunnableEffectEntry()}});
    return fixtures::BuildEf2(spec);
}

fixtures::Bytes WeaponSetBank()
{
    return WeaponBank({std::begin(kWeaponSetEffects), std::end(kWeaponSetEffects)});
}

fixtures::Bytes WeaponSetCloth()
{
    // Piece 0's bones 2 to 6 hang from bone 1.
    fixtures::ClpSpec spec;
    // Five points make one chain, from 2 under 1 to 6 under 5; bone 1 has no point of its own.
    for (std::uint16_t b = 2; b <= 6; ++b) {
        fixtures::ClpPoint p;
        p.own = b;
        p.parent = static_cast<std::uint16_t>(b - 1);
        spec.points.push_back(p);
    }
    return fixtures::WriteClp(spec);
}

fixtures::Bytes WeaponSetPack()
{
    return fixtures::BuildDat({{kWeaponSetModel, "wmb", WeaponSetModel()},
                               {kWeaponSetTextures, "wtb", TextureImage()},
                               {kWeaponSetBank, "eff", WeaponSetBank()},
                               {kWeaponSetCloth, "clp", WeaponSetCloth()}});
}

} // namespace demodata
