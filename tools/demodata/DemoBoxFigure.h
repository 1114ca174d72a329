#pragma once
// A figure of boxes on bones: each box one mesh skinned whole to its bone,
// the bones by id with their parents, for the enemies' demo models.

#include "fixtures/DatWriter.h"

#include <vector>

namespace demodata {

// A bone: its id, its parent's id (-1: the root) and where it stands.
struct cFigureBone {
    int id, parent;
    float x, y, z;
};

// Mesh n: a box on a bone (by id), its centre and half sizes.
struct cFigureBox {
    int bone;
    float cx, cy, cz, hx, hy, hz;
};

// The model of the boxes (a box on a bone the figure lacks goes on the
// first bone); meshes are named prefix0, prefix1, ...
fixtures::Bytes BoxFigure(const std::vector<cFigureBone>& bones, const cFigureBox* boxes, int count,
                          const char* prefix);
// The same with every face of box n at one point of the texture, uvs[n]
// (u, v): one colour a box from a texture of a few.
fixtures::Bytes BoxFigure(const std::vector<cFigureBone>& bones, const cFigureBox* boxes, int count,
                          const char* prefix, const float (*uvs)[2]);

} // namespace demodata
