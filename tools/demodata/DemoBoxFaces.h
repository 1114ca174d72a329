#pragma once

#include "fixtures/wmb/WmbWriter.h"

#include <vector>

namespace demodata {

// A box face: its outward normal and the two axes across it.
struct cBoxFace {
    float n[3], u[3], v[3];
};
inline constexpr cBoxFace kBoxFaces[6] = {
    {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
};

// The six faces of the box at centre with half sizes half into m, four
// vertices a face (flat normals, weighted whole to palette slot 0), and
// their triangles into batch, clockwise seen from outside.
void AddBoxFaces(fixtures::WmbModel& m, fixtures::WmbBatch& batch, const float centre[3], const float half[3]);
// A box mesh of the name, its faces skinned whole to palette slot `slot`,
// its bounding radius the half diagonal and half a unit more.
fixtures::WmbMesh BoxMeshOn(fixtures::WmbModel& m, const char* name, int slot, const float centre[3],
                            const float half[3]);
// A one-bone model of one box mesh of the name on bone 0, its centre
// `lift` above the root, of the demo's layout and shader.
fixtures::Bytes OneBoxModel(const char* name, float half, float lift = 0.0f);

// An empty model of the demo's layout with these bones and one material of
// the demo shader on texture 0, for box meshes.
fixtures::WmbModel BoxFrameModel(std::vector<fixtures::WmbBone> bones);

} // namespace demodata
