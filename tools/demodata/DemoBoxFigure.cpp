/*
 * Turns a list of bones and a list of boxes into the bytes of one model. The bones are written
 * first, in list order, so a bone's position in the list serves as its index. Each box then looks
 * up its bone by id and becomes a mesh of its own. All the boxes share one vertex array, which the
 * meshes divide into consecutive ranges.
 */
#include "demodata/DemoBoxFigure.h"

#include "demodata/DemoBoxFaces.h"
#include "demodata/DemoData.h"
#include "fixtures/wmb/WmbWriter.h"

#include <cmath>
#include <cstdio>

namespace demodata {

using namespace fixtures;

Bytes BoxFigure(const std::vector<cFigureBone>& bones, const cFigureBox* boxes, int count, const char* prefix)
{
    // A null uvs leaves the vertices the texture coordinates AddBoxFaces gave them.
    return BoxFigure(bones, boxes, count, prefix, nullptr);
}

Bytes BoxFigure(const std::vector<cFigureBone>& bones, const cFigureBox* boxes, int count, const char* prefix,
                const float (*uvs)[2])
{
    WmbModel m;
    m.layoutKind = kLayoutKind;
    m.flags = WmbFlagsFor(kLayoutKind, false, &m.uvSets);
    for (const cFigureBone& b : bones) {
        WmbBone w;
        w.id = b.id;
        // The model links bones by index, the caller by id. A parent id that matches no bone
        // leaves -1, a root, whose relative position is then its absolute one.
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
        // The batch's palette holds just this box's bone, so the faces' weight on palette slot 0
        // lands on bone `slot`.
        batch.hasBones = !bones.empty();
        if (batch.hasBones)
            batch.bones = {static_cast<std::uint8_t>(slot)};
        batch.indices.clear();
        batch.vertexStart = static_cast<std::uint32_t>(m.vertices.size());
        const float c[3] = {b.cx, b.cy, b.cz}, h[3] = {b.hx, b.hy, b.hz};
        AddBoxFaces(m, batch, c, h);
        if (uvs != nullptr)
            for (std::size_t v = batch.vertexStart; v < m.vertices.size(); ++v) {
                m.vertices[v].uv[0] = uvs[i][0];
                m.vertices[v].uv[1] = uvs[i][1];
            }
        // The end is inclusive: at 24 vertices a box, the first box takes 0 to 23 and the second
        // 24 to 47.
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
