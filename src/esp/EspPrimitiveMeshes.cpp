/*
 * Computes vertex positions and texture coordinates into memory the caller owns. Build picks a
 * builder by stream number, and the builders append vertices through cWriter to a fixed-size
 * cMesh. Apart from the quad's four strip vertices and the rays, the meshes are plain triangle
 * lists. The random quads take another path: BuildRandomCorners fills a half-float table, and
 * ExpandRandomQuads then reads that table to make six vertices per quad.
 */
#include "esp/EspPrimitiveMeshes.h"

#include "hw/math/cRandom.h"

#include <cmath>

namespace EspMeshes {

namespace {

constexpr float kPi = 3.14159265358979f;
// Redraws allowed for a random vector outside the unit sphere before it is scaled to length 1
// instead.
constexpr int kRedraws = 11;

struct cVertex {
    float x, y, z, w, u, v;
};

// Appends vertices to a mesh it doesn't own. The mesh must have room for them: the largest, the 6
// x 6 grid, takes 6 * 6 * 6 = 216 vertices, which is exactly kMaxVertices, so a bigger mesh needs
// that constant raised.
class cWriter {
public:
    // Empties the mesh first, so a second writer on the same mesh starts again from vertex 0.
    explicit cWriter(cMesh* mesh, int positionFloats = 3) : mesh_(mesh)
    {
        *mesh_ = cMesh{};
        mesh_->positionFloats = positionFloats;
    }
    void Add(float x, float y, float z, float u, float v, float w = 0.0f)
    {
        const int i = mesh_->count++;
        // Positions are packed by the mesh's own width: vertex 2 starts at float 6 with three
        // floats and at float 8 with four. The width must not change once vertices are in.
        float* p = &mesh_->positions[i * mesh_->positionFloats];
        p[0] = x;
        p[1] = y;
        p[2] = z;
        if (mesh_->positionFloats == 4)
            p[3] = w;
        mesh_->uv[2 * i] = u;
        mesh_->uv[2 * i + 1] = v;
    }
    void Add(const cVertex& c) { Add(c.x, c.y, c.z, c.u, c.v, c.w); }
    // Planar coordinates.
    void AddPlanar(float x, float y, float z = 0.0f, float w = 0.0f) { Add(x, y, z, x + 1.0f, -y, w); }

private:
    cMesh* mesh_;
};

D3DXVECTOR3 Turn(const D3DXVECTOR3& p, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &p, &m);
    return out;
}

D3DXVECTOR3 TurnY(const D3DXVECTOR3& p, float angle)
{
    D3DXMATRIX m;
    D3DXMatrixRotationY(&m, angle);
    return Turn(p, m);
}

// (x cos a - y sin a, x sin a + y cos a)
void TurnZ(float x, float y, float degrees, float* ox, float* oy)
{
    // The angle is given in degrees here, while TurnY takes radians.
    const float a = degrees * kPi / 180.0f;
    *ox = x * std::cos(a) - y * std::sin(a);
    *oy = x * std::sin(a) + y * std::cos(a);
}

// One star quad: the centred quad turned about y and moved to stand around
// x = -0.5.
void StarQuad(cWriter& w, float angle)
{
    static const D3DXVECTOR3 kCorners[6] = {{-0.5f, 0.5f, 0.0f},  {0.5f, 0.5f, 0.0f},  {-0.5f, -0.5f, 0.0f},
                                            {0.5f, 0.5f, 0.0f},   {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}};
    // The u values run backwards because the first quad of each star is turned by pi. Corner
    // (-0.5, 0.5) then lands on (0, 0) after the move, where u = 1 and v = 0 agree with the planar
    // coordinates of the unit quad.
    static const float kUv[6][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 6; ++i) {
        const D3DXVECTOR3 p = TurnY(kCorners[i], angle);
        w.Add(p.x - 0.5f, p.y - 0.5f, p.z, kUv[i][0], kUv[i][1]);
    }
}

void Star(cMesh* mesh, int quads)
{
    cWriter w(mesh);
    switch (quads) {
    case 2:
        StarQuad(w, kPi);
        StarQuad(w, 1.5f * kPi);
        break;
    case 3:
        StarQuad(w, kPi);
        // Together with the turn by pi these stand at 180, 240 and 120 degrees, so the three
        // planes are 60 degrees apart.
        StarQuad(w, 4.0f * kPi / 3.0f);
        StarQuad(w, -4.0f * kPi / 3.0f);
        break;
    default: {
        StarQuad(w, kPi);
        // The quad a turn by half pi would give, written out directly: x stays at -0.5, z runs
        // from -0.5 to 0.5 and u is z + 0.5. With the turns by 180, 225 and 135 degrees the four
        // planes are 45 degrees apart.
        static const cVertex kDirect[6] = {
            {-0.5f, 0, 0.5f, 0, 1, 0},  {-0.5f, 0, -0.5f, 0, 0, 0},  {-0.5f, -1, 0.5f, 0, 1, 1},
            {-0.5f, 0, -0.5f, 0, 0, 0}, {-0.5f, -1, -0.5f, 0, 0, 1}, {-0.5f, -1, 0.5f, 0, 1, 1}};
        for (const cVertex& v : kDirect)
            w.Add(v);
        StarQuad(w, 1.25f * kPi);
        StarQuad(w, -1.25f * kPi);
        break;
    }
    }
}

// A quad cell: (top-left, top-right, bottom-left), (bottom-right,
// bottom-left, top-right).
void Cell(cWriter& w, const cVertex& tl, const cVertex& tr, const cVertex& bl, const cVertex& br)
{
    // Both triangles wind the same way, and the second reuses the diagonal from bottom-left to
    // top-right.
    for (const cVertex* v : {&tl, &tr, &bl, &br, &bl, &tr})
        w.Add(*v);
}

// Two half-width cells, each showing the full u range. The right one runs from 1 back to 0, so u
// is 1 on both sides of the seam at x = -0.5 and the image is mirrored there.
void Halves(cMesh* mesh)
{
    cWriter w(mesh);
    Cell(w, {-1, 0, 0, 0, 0, 0}, {-0.5f, 0, 0, 0, 1, 0}, {-1, -1, 0, 0, 0, 1}, {-0.5f, -1, 0, 0, 1, 1});
    Cell(w, {-0.5f, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}, {-0.5f, -1, 0, 0, 1, 1}, {0, -1, 0, 0, 0, 1});
}

void Quarters(cMesh* mesh)
{
    cWriter w(mesh);
    // Each quarter by its left and top edge and its outer corner.
    struct cQuarter {
        float left, top, outerX, outerY;
    };
    static const cQuarter kQuarters[4] = {{-1, 0, -1, 0}, {-0.5f, 0, 0, 0}, {-1, -0.5f, -1, -1}, {-0.5f, -0.5f, 0, -1}};
    for (const cQuarter& q : kQuarters) {
        const auto at = [&q](float x, float y) {
            // Dividing the distance from the outer corner by the quarter's size 0.5 gives 0 at
            // that corner and 1 at the centre. For the first quarter, with outer corner (-1, 0),
            // the point (-0.5, -0.5) gets u = 1 and v = 1, as it does in the other three.
            return cVertex{x, y, 0, 0, std::fabs(x - q.outerX) / 0.5f, std::fabs(y - q.outerY) / 0.5f};
        };
        Cell(w, at(q.left, q.top), at(q.left + 0.5f, q.top), at(q.left, q.top - 0.5f),
             at(q.left + 0.5f, q.top - 0.5f));
    }
}

void Cube(cMesh* mesh)
{
    cWriter w(mesh);
    static const D3DXVECTOR3 kFace[6] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0},  {-0.5f, -0.5f, 0},
                                         {0.5f, 0.5f, 0},  {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}};
    static const float kUv[6][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    D3DXMATRIX turnY, turnX, identity;
    D3DXMatrixRotationY(&turnY, 0.5f * kPi);
    D3DXMatrixRotationX(&turnX, 0.5f * kPi);
    D3DXMatrixIdentity(&identity);
    struct cPlacement {
        const D3DXMATRIX* turn;
        D3DXVECTOR3 move;
    };
    // Opposite faces come in pairs along z, x and y. Each is turned about the origin before it
    // moves half a unit out; moving first would swing it to another place.
    const cPlacement kPlacements[6] = {{&identity, {0, 0, -0.5f}}, {&identity, {0, 0, 0.5f}},
                                       {&turnY, {-0.5f, 0, 0}},     {&turnY, {0.5f, 0, 0}},
                                       {&turnX, {0, 0.5f, 0}},      {&turnX, {0, -0.5f, 0}}};
    for (const cPlacement& p : kPlacements) {
        for (int i = 0; i < 6; ++i) {
            const D3DXVECTOR3 v = Turn(kFace[i], *p.turn);
            // The extra -0.5 in x and y centres the cube on the unit quad, so it spans -1 to 0 in
            // both and -0.5 to 0.5 in z.
            w.Add(v.x + p.move.x - 0.5f, v.y + p.move.y - 0.5f, v.z + p.move.z, kUv[i][0], kUv[i][1]);
        }
    }
}

// The weights of the 4 x 4 grid's cells, column i, row j.
float GridWeight4(int i, int j, int vertex)
{
    // The six entries of each table follow the order of kCorner in Grid. Entry 4 is corner (-1,
    // -1), so in cell (0, 0) only the corner facing the middle gets 0.75. Column 0 is the one at x
    // = 0, because Grid's columns run towards negative x.
    static const float k00[6] = {0.5f, 0.5f, 0.5f, 0.5f, 0.75f, 0.5f};
    static const float kLeftEdge[6] = {0.75f, 0.5f, 0.5f, 0.75f, 0.75f, 0.5f};
    static const float k03[6] = {0.75f, 0.5f, 0.5f, 0.75f, 0.5f, 0.5f};
    static const float kTopEdge[6] = {0.5f, 0.5f, 0.75f, 0.5f, 0.75f, 0.75f};
    static const float kInner[6] = {0.75f, 0.75f, 0.75f, 0.75f, 1.0f, 0.75f};
    static const float k12[6] = {1.0f, 0.75f, 0.75f, 1.0f, 0.75f, 0.75f};
    static const float k22[6] = {0.75f, 0.75f, 1.0f, 0.75f, 0.75f, 1.0f};
    static const float kBottomEdge[6] = {0.75f, 0.75f, 0.5f, 0.75f, 0.5f, 0.5f};
    static const float k30[6] = {0.5f, 0.5f, 0.75f, 0.5f, 0.5f, 0.75f};
    static const float kRightEdge[6] = {0.75f, 0.75f, 0.75f, 0.5f, 0.5f, 0.75f};
    static const float k33[6] = {0.5f, 0.75f, 0.5f, 0.5f, 0.5f, 0.5f};
    // Outer columns are sorted out first, then the outer rows of the two middle columns. With i
    // and j in 0 to 3 every path sets a row.
    const float* row = nullptr;
    if (i == 0)
        row = j == 0 ? k00 : j == 3 ? k03 : kLeftEdge;
    else if (i == 3)
        row = j == 0 ? k30 : j == 3 ? k33 : kRightEdge;
    else if (j == 0)
        row = kTopEdge;
    else if (j == 3)
        row = kBottomEdge;
    else if (j == 1)
        row = kInner;
    else
        row = i == 1 ? k12 : k22;
    return row[vertex];
}

void Grid(cMesh* mesh, int n)
{
    // Four floats per position: the weight travels in w.
    cWriter w(mesh, 4);
    const float size = 1.0f / static_cast<float>(n);
    // Relative to the cell's corner, and whether the vertex lies on the
    // cell's left line (one column line further out).
    static const float kCorner[6][2] = {{-1, 0}, {0, 0}, {0, -1}, {-1, 0}, {-1, -1}, {0, -1}};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < 6; ++k) {
                const float x = -static_cast<float>(i) * size + kCorner[k][0] * size;
                const float y = -static_cast<float>(j) * size + kCorner[k][1] * size;
                float weight = 0.5f;
                if (n == 3) {
                    const int line = i + (kCorner[k][0] != 0.0f ? 1 : 0);
                    weight = line == 0 || line == n ? 0.5f : 0.75f;
                } else if (n == 4) {
                    weight = GridWeight4(i, j, k);
                }
                w.AddPlanar(x, y, 0.0f, weight);
            }
        }
    }
}

void Rays(cMesh* mesh)
{
    cWriter w(mesh);
    // A thin spike from the rim to the centre and back, with the last point repeated. Twenty of
    // them at 18 degree steps fill the circle with 80 vertices.
    static const float kRay[4][2] = {{-0.5f, 0.025f}, {0, 0}, {-0.5f, -0.025f}, {-0.5f, -0.025f}};
    for (int k = 0; k < 20; ++k) {
        for (const auto& p : kRay) {
            float x, y;
            TurnZ(p[0], p[1], 18.0f * static_cast<float>(k), &x, &y);
            w.AddPlanar(x - 0.5f, y - 0.5f);
        }
    }
    // The final repeated point is replaced by a copy of the first vertex, which closes the run.
    // The index 3 * last relies on the writer's default of three position floats.
    const int last = mesh->count - 1;
    for (int c = 0; c < 3; ++c)
        mesh->positions[3 * last + c] = mesh->positions[c];
    mesh->uv[2 * last] = mesh->uv[0];
    mesh->uv[2 * last + 1] = mesh->uv[1];
}

void Disc(cMesh* mesh)
{
    constexpr float kHalfChord = 0.12940954f;
    float points[12][3][2];
    for (int k = 0; k < 12; ++k) {
        points[k][0][0] = points[k][0][1] = 0.0f;
        if (k == 0)
            TurnZ(-0.5f, kHalfChord, 0.0f, &points[k][1][0], &points[k][1][1]);
        else {
            // Each triangle starts at the very rim point where the one before ended, so rounding
            // can't open a gap between them.
            points[k][1][0] = points[k - 1][2][0];
            points[k][1][1] = points[k - 1][2][1];
        }
        TurnZ(-0.5f, -kHalfChord, 30.0f * static_cast<float>(k), &points[k][2][0], &points[k][2][1]);
    }
    // The last triangle ends on the first one's starting point, which closes the rim.
    points[11][2][0] = points[0][1][0];
    points[11][2][1] = points[0][1][1];
    cWriter w(mesh);
    for (const auto& triangle : points)
        for (const auto& p : triangle)
            w.AddPlanar(-p[0] - 0.5f, p[1] - 0.5f);
}

} // namespace

void Build(int stream, cMesh* out)
{
    // Clears the output before the switch, so a stream with no mesh, such as 7, 13 or 14, comes
    // back with count 0, and callers test for that.
    cWriter w(out);
    switch (stream) {
    case kQuad:
        w.Add(-1, 0, 0, 0, 0);
        w.Add(0, 0, 0, 1, 0);
        w.Add(-1, -1, 0, 0, 1);
        w.Add(0, -1, 0, 1, 1);
        break;
    case 1:
    case 2:
    case 3:
        Star(out, stream + 1);
        break;
    case 4:
        Halves(out);
        break;
    case 5:
        Quarters(out);
        break;
    case 6:
        Cube(out);
        break;
    case 8:
        Grid(out, 3);
        break;
    case 9:
        Grid(out, 4);
        break;
    case 10:
        Grid(out, 6);
        break;
    case 11:
        Rays(out);
        break;
    case 12:
        Disc(out);
        break;
    case kTriangle:
        w.Add(-1, 0, 0, 0, 0);
        w.Add(0, 0, 0, 1, 0);
        w.Add(-0.5f, -1, 0, 0.5f, 1);
        break;
    default:
        break;
    }
}

int UvStreamOf(int stream)
{
    if (stream == kTriangle)
        return kUvTriangle;
    // The result is used as an array index, so -1 has to be kept out by the caller.
    return stream >= 0 && stream <= kLastMesh && stream != kUnbuiltMesh ? stream : -1;
}

// Flips in place, so each set must start from fresh set-0 values. Set 3 turns (0.25, 0) into
// (0.75, 1).
void Mirror(float* uv, int count, int set)
{
    for (int i = 0; i < count; ++i) {
        if ((set & 1) != 0)
            uv[2 * i] = 1.0f - uv[2 * i];
        if ((set & 2) != 0)
            uv[2 * i + 1] = 1.0f - uv[2 * i + 1];
    }
}

const float* TurnedQuad(int k)
{
    static const float kTurned[kTurnedStreams][2 * kTurnedVertices] = {{0, 1, 0, 0, 1, 1, 1, 0},
                                                                        {1, 1, 1, 0, 0, 1, 0, 0},
                                                                        {0, 0, 0, 1, 1, 0, 1, 1},
                                                                        {1, 0, 1, 1, 0, 0, 0, 1}};
    // A k out of range falls back to the first turn. The returned array is static and not the
    // caller's to free.
    return kTurned[k >= 0 && k < kTurnedStreams ? k : 0];
}

std::uint16_t EspHalfFloat(float value)
{
    D3DXFLOAT16 half;
    D3DXFloat32To16Array(&half, &value, 1);
    return half.value;
}

// The output needs 4 * 4096 = 16384 halves. The order and number of draws decide the contents, so
// adding or dropping a single draw changes all the corners after it.
void BuildRandomCorners(D3DXFLOAT16* corners)
{
    cRandom random;
    random.SetSeed(kRandomSeed);
    for (int i = 0; i < kRandomCorners; ++i) {
        const int corner = i % 4;
        float v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = corner == 3 ? random.RangeFloat(0.0f, 1.0f) : random.RangeFloat(-1.0f, 1.0f);
        if (corner < 2) {
            for (int redraw = 0; v[0] * v[0] + v[1] * v[1] + v[2] * v[2] > 1.0f; ++redraw) {
                // Reached after eleven redraws have all fallen outside the sphere. The length is
                // above 1 here, so the division can't meet zero.
                if (redraw == kRedraws) {
                    const float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
                    for (int k = 0; k < 3; ++k)
                        v[k] /= length;
                    // The drawn value is thrown away, but the draw moves the generator one step
                    // on, and later corners depend on that.
                    random.RangeFloat(0.0f, 1.0f);
                    break;
                }
                for (int k = 0; k < 3; ++k)
                    v[k] = random.RangeFloat(-1.0f, 1.0f);
            }
        }
        // The fourth corner carries its quad's number in w: corner 7 stores 1. Numbers up to 1023
        // are exact in a half float.
        if (corner == 3)
            v[3] = static_cast<float>(i / 4);
        D3DXFloat32To16Array(&corners[4 * i], v, 4);
    }
}

void ExpandRandomQuads(const D3DXFLOAT16* corners, D3DXFLOAT16* vertices)
{
    static const int kCornerOrder[6] = {0, 1, 2, 2, 3, 0};
    for (int q = 0; q < kRandomQuads; ++q) {
        for (int k = 0; k < 6; ++k) {
            // Vertex 2 of quad 1 is vertex 8 overall and starts at half 128.
            D3DXFLOAT16* out = &vertices[(6 * q + k) * kHalvesPerVertex];
            for (int h = 0; h < kHalvesPerVertex; ++h)
                out[h] = corners[q * kHalvesPerVertex + h];
            // This overwrites the quad number that BuildRandomCorners left in the fourth corner's
            // w, so only the packed stream still has it.
            out[kHalvesPerVertex - 1].value = EspHalfFloat(static_cast<float>(kCornerOrder[k]));
        }
    }
}

} // namespace EspMeshes
