#include "demodata/DemoBoxFigure.h"

#include "demodata/DemoData.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>

namespace demodata {
namespace {

using namespace fixtures;

struct cFigureFace {
    float n[3], u[3], v[3];
};
constexpr cFigureFace kFigureFaces[] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The box's six faces into the model, skinned whole to palette slot 0.
void AddFigureBox(WmbModel& m, WmbBatch& batch, const cFigureBox& b)
{
    const float h[3] = {b.hx, b.hy, b.hz};
    const float c[3] = {b.cx, b.cy, b.cz};
    for (const cFigureFace& f : kFigureFaces) {
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        for (int k = 0; k < 4; ++k) {
            const float su = (k & 1) != 0 ? 1.0f : -1.0f, sv = (k & 2) != 0 ? 1.0f : -1.0f;
            WmbVertex v;
            for (int i = 0; i < 3; ++i) {
                v.position[i] = c[i] + (f.n[i] + su * f.u[i] + sv * f.v[i]) * h[i];
                v.normal[i] = f.n[i];
            }
            v.uv[0] = (su + 1.0f) * 0.5f, v.uv[1] = (sv + 1.0f) * 0.5f;
            v.weights[0] = 255;
            m.vertices.push_back(v);
        }
        batch.indices.insert(batch.indices.end(), {base, static_cast<std::uint16_t>(base + 2),
                                                   static_cast<std::uint16_t>(base + 1)});
        batch.indices.insert(batch.indices.end(), {static_cast<std::uint16_t>(base + 1),
                                                   static_cast<std::uint16_t>(base + 2),
                                                   static_cast<std::uint16_t>(base + 3)});
    }
}

} // namespace

Bytes BoxFigure(const std::vector<cFigureBone>& bones, const cFigureBox* boxes, int count, const char* prefix)
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (const cFigureBone& b : bones) {
        WmbBone w;
        w.id = b.id;
        int parent = -1;
        for (std::size_t i = 0; i < bones.size(); ++i)
            if (bones[i].id == b.parent)
                parent = static_cast<int>(i);
        w.parent = parent;
        const cFigureBone* p = parent >= 0 ? &bones[static_cast<std::size_t>(parent)] : nullptr;
        w.absolute[0] = b.x, w.absolute[1] = b.y, w.absolute[2] = b.z;
        w.relative[0] = b.x - (p != nullptr ? p->x : 0.0f);
        w.relative[1] = b.y - (p != nullptr ? p->y : 0.0f);
        w.relative[2] = b.z - (p != nullptr ? p->z : 0.0f);
        m.bones.push_back(w);
    }
    std::vector<float> constants = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0.2f, 0.2f, 0.3f, 1, 1000, 0, 0, 0, 2000, 0, 0, 0};
    constants.resize(10 * 4, 0.0f);
    m.materials = {WmbMaterial{static_cast<std::uint16_t>(kShaderId), {0}, constants}};
    m.meshes.clear();
    for (int i = 0; i < count; ++i) {
        const cFigureBox& b = boxes[i];
        int slot = 0;
        for (std::size_t k = 0; k < bones.size(); ++k)
            if (bones[k].id == b.bone)
                slot = static_cast<int>(k);
        WmbBatch batch;
        batch.hasBones = !bones.empty();
        if (batch.hasBones)
            batch.bones = {static_cast<std::uint8_t>(slot)};
        batch.indices.clear();
        batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
        AddFigureBox(m, batch, b);
        batch.vertexEnd = static_cast<std::uint32_t>(m.vertices.size() - 1);
        WmbMesh mesh;
        char name[24];
        std::snprintf(name, sizeof name, "%s%d", prefix, i);
        mesh.name = name;
        mesh.centre[0] = b.cx, mesh.centre[1] = b.cy, mesh.centre[2] = b.cz;
        mesh.radius = std::sqrt(b.hx * b.hx + b.hy * b.hy + b.hz * b.hz) + 0.5f;
        mesh.batches = {batch};
        m.meshes.push_back(mesh);
    }
    m.vertexCount = static_cast<std::uint32_t>(m.vertices.size());
    return WriteWmb(m).bytes;
}

} // namespace demodata
