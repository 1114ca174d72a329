/*
 * Makes box models for the demos. BoxFrameModel gives the bones and the one material; BoxMeshOn
 * then appends a box's vertices to the model through AddBoxFaces and returns the mesh for the
 * caller to add. The model's vertexCount is left to the caller, to be set after the last box, as
 * OneBoxModel does.
 */
#include "demodata/DemoBoxFaces.h"

#include "demodata/DemoData.h"

#include <cmath>
#include <utility>
#include <vector>

namespace demodata {

void AddBoxFaces(fixtures::WmbModel& m, fixtures::WmbBatch& batch, const float centre[3], const float half[3])
{
    for (const cBoxFace& f : kBoxFaces) {
        // Indices count from the start of the model's whole vertex list, not the batch's, and are
        // 16 bits wide, so a model can hold at most 65536 vertices.
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float su = (k & 1) != 0 ? 1.0f : -1.0f, sv = (k & 2) != 0 ? 1.0f : -1.0f;
            fixtures::WmbVertex v;
            for (int i = 0; i < 3; ++i) {
                v.position[i] = centre[i] + (f.n[i] + su * f.u[i] + sv * f.v[i]) * half[i];
                v.normal[i] = f.n[i];
            }
            v.uv[0] = (su + 1.0f) * 0.5f, v.uv[1] = (sv + 1.0f) * 0.5f;
            v.weights[0] = 255;
            m.vertices.push_back(v);
        }
        const auto at = [base](int k) { return static_cast<std::uint16_t>(base + k); };
        // Corners 0 to 3 are (-,-), (+,-), (-,+), (+,+) along u and v; the two triangles share the
        // edge from 1 to 2.
        batch.indices.insert(batch.indices.end(), {at(0), at(2), at(1), at(1), at(2), at(3)});
    }
}

fixtures::WmbMesh BoxMeshOn(fixtures::WmbModel& m, const char* name, int slot, const float centre[3],
                            const float half[3])
{
    fixtures::WmbBatch batch;
    batch.hasBones = true;
    batch.bones = {static_cast<std::uint8_t>(slot)};
    batch.indices.clear();
    batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
    AddBoxFaces(m, batch, centre, half);
    // The last vertex itself, not one past it.
    batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
    fixtures::WmbMesh mesh;
    mesh.name = name;
    mesh.centre[0] = centre[0], mesh.centre[1] = centre[1], mesh.centre[2] = centre[2];
    // Half the box's diagonal plus a margin of 0.5: half sizes 1.2, 1.5 and 0.25 give about 1.94 +
    // 0.5 = 2.44.
    mesh.radius = std::sqrt(half[0] * half[0] + half[1] * half[1] + half[2] * half[2]) + 0.5f;
    mesh.batches = {batch};
    return mesh;
}

fixtures::WmbModel BoxFrameModel(std::vector<fixtures::WmbBone> bones)
{
    fixtures::WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = fixtures::WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    m.bones = std::move(bones);
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    // The 24 values above are filled up with zeros to 40.
    constants.resize(10 * 4, 0.0f);
    m.materials = {fixtures::WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    return m;
}

fixtures::Bytes OneBoxModel(const char* name, float half, float lift)
{
    fixtures::WmbModel m = BoxFrameModel({fixtures::WmbBone{}});
    const float at[3] = {0.0f, lift, 0.0f}, size[3] = {half, half, half};
    m.meshes = {BoxMeshOn(m, name, 0, at, size)};
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return fixtures::WriteWmb(m).bytes;
}

} // namespace demodata
