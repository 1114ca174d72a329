/*
 * Cuts a textured quad into cells and simulates each one in the quad's unit space, centred on 0
 * with y up. BindNode allocates the cells, and until the burst bit is set Update puts them back in
 * place every frame. After that a growing radius launches the cells it reaches, and Draw carries
 * them through the object's matrix into strips of vertices. If the cells cannot be allocated, the
 * object stays bound but neither moves nor draws.
 */
#include "ui/layout/cIdWorkGrid.h"

#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "platform/math/D3DXMathInline.h"
#include "ui/layout/IdDrawRecord.h"
#include "ui/layout/IdPlainTexture.h"
#include "ui/layout/IdTypeParam.h"
#include "ui/layout/IdWorkManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// These offsets are read as shorts, two apart; the ones below are read as floats, with three
// values each for rotation, centre and gravity.
constexpr std::size_t kGridColumnsAt = 84, kGridRowsAt = 86, kGridRadiusSpeedAt = 88, kGridLaunchAt = 90,
                      kGridSpinAt = 92, kGridVelocityDampAt = 94, kGridSpinDampAt = 96, kGridDelayAt = 98;
constexpr std::size_t kGridRotationAt = 100, kGridCentreAt = 112, kGridGravityAt = 124, kGridStartAt = 136,
                      kGridDriftXAt = 140, kGridDriftYAt = 144;
constexpr float kGridInstantRadius = 100000000.0f;
// Vertices a cell adds to a record: its quad and the strip's two joins.
constexpr std::uint32_t kGridCellVertices = 6;

float GridLerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// The point (fu, fv) of a quad's four corner coordinates (0 top-left, 1
// top-right, 2 bottom-left, 3 bottom-right).
void GridBilinear(const float* uv, float fu, float fv, float* out)
{
    for (int k = 0; k < 2; ++k) {
        const float top = GridLerp(uv[k], uv[2 + k], fu), bottom = GridLerp(uv[4 + k], uv[6 + k], fu);
        out[k] = GridLerp(top, bottom, fv);
    }
}

} // namespace

// Leaves a null pointer and zero counts, so a second call does nothing and the loops over rows and
// columns do not run.
void cIdWorkGrid::FreeCells()
{
    if (cells != nullptr)
        Hw::Free(cells);
    cells = nullptr;
    cellCount = columns = rows = 0;
}

void cIdWorkGrid::Release()
{
    cIdWorkBase::Release();
    FreeCells();
}

int cIdWorkGrid::BindNode(IdNodeRecord* record)
{
    if (record == nullptr)
        return 0;
    int c = IdTypeShort(record, kGridColumnsAt), r = IdTypeShort(record, kGridRowsAt);
    c = c <= 0 ? kDefaultCells : c;
    r = r <= 0 ? kDefaultCells : r;
    // Tested before the base class binds and before the old cells are freed, so a refused record
    // changes nothing in this object.
    if (c > kMostCells || r > kMostCells)
        return 0;
    if (cIdWorkBase::BindNode(record) == 0)
        return 0;
    FreeCells();
    Hw::cHeap* heap = IdWorkManager::GetUiHeap();
    const std::size_t n = static_cast<std::size_t>(c) * static_cast<std::size_t>(r);
    // On a null heap or a failed allocation the counts stay 0 and the method still returns 1;
    // Update and Draw check cells for that case.
    void* block = heap != nullptr ? heap->Alloc(n * sizeof(cCell), Hw::kObjectAlignment, Hw::kAllocNormal) : nullptr;
    if (block != nullptr) {
        std::memset(block, 0, n * sizeof(cCell));
        cells = static_cast<cCell*>(block);
        columns = c;
        rows = r;
        cellCount = c * r;
    }
    // A plain pattern gets the whole plain texture as a custom one, and the record itself is
    // changed: its mask is marked in use with pattern 0 and first cell 0.
    if (ByteLoad::LE16(record->Block(Idd::kBlockA) + IdPatternBlock::kPatternId) == IdPlainTexture::kPattern) {
        static constexpr float kWhole[8] = {0, 0, 1, 0, 0, 1, 1, 1};
        SetCustomTextureUV(IdPlainTexture::Get(), kWhole, 0);
        std::uint8_t* h = record->Header();
        ByteLoad::StoreLE32(h + Idd::kNodeFlagsAt, ByteLoad::LE32(h + Idd::kNodeFlagsAt) | Idd::kNodeMaskInUse);
        std::uint8_t* mask = record->Block(Idd::kBlockB);
        ByteLoad::StoreLE16(mask + IdPatternBlock::kPatternId, 0);
        mask[IdPatternBlock::kFirstCell] = 0;
    }
    ResetCells();
    return 1;
}

void cIdWorkGrid::SetGravity()
{
    for (int k = 0; k < 3; ++k)
        gravity[k] = IdTypeFloat(node, kGridGravityAt + 4 * static_cast<std::size_t>(k)) * 0.001f;
}

// Reads the parameters back from the node and returns the cells to their places. It leaves
// burstRadius alone; Update zeroes that when a burst begins.
void cIdWorkGrid::ResetCells()
{
    const auto s = [this](std::size_t at) { return static_cast<float>(IdTypeShort(node, at)); };
    const float rs = s(kGridRadiusSpeedAt) * 0.0001f;
    // A speed of 0 means no visible spread: the radius is so large that it reaches all the cells
    // in one step.
    radiusSpeed = rs == 0.0f ? kGridInstantRadius : rs;
    launchSpeed = s(kGridLaunchAt) * 0.0002f;
    spin = s(kGridSpinAt) * 0.002f;
    // The stored value moves damping up from 0.8: 50 gives 0.9, and 100 gives 1.0, which loses no
    // speed. A stored 0 means 0.8 here, but for spin below it means 1.0, no damping.
    velocityDamping = s(kGridVelocityDampAt) * 0.002f + 0.8f;
    const float sd = s(kGridSpinDampAt);
    spinDamping = sd == 0.0f ? 1.0f : sd * 0.002f + 0.8f;
    maxLaunchDelay = std::max(0, static_cast<int>(IdTypeShort(node, kGridDelayAt)));
    for (int k = 0; k < 3; ++k)
        burstCentre[k] = IdTypeFloat(node, kGridCentreAt + 4 * static_cast<std::size_t>(k));
    SetGravity();
    const float start = IdTypeFloat(node, kGridStartAt);
    // Filtered and clamped before the cast, because converting a NaN or an out-of-range float to
    // an integer is undefined.
    startDelay = std::isfinite(start) ? static_cast<std::int32_t>(std::clamp(start, 0.0f, 1.0e6f)) : 0;
    const float dx = IdTypeFloat(node, kGridDriftXAt), dy = IdTypeFloat(node, kGridDriftYAt);
    float rotation[3];
    for (int k = 0; k < 3; ++k)
        rotation[k] = IdTypeFloat(node, kGridRotationAt + 4 * static_cast<std::size_t>(k)) * kIdDegreesToRadians;
    const float fc = static_cast<float>(columns), fr = static_cast<float>(rows);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            cCell& c = cells[j * columns + i];
            // Cell centres across -0.5 to 0.5: with 10 columns the first is at 0 + 0.05 - 0.5 =
            // -0.45 and the last at 0.45. Row 0 is the top one, at y 0.45 with 10 rows.
            c.x = static_cast<float>(i) / fc + 0.5f / fc - 0.5f;
            c.y = 0.5f - static_cast<float>(j) / fr - 0.5f / fr;
            c.vx = c.vy = 0.0f;
            c.u = 1.0f / fc;
            c.v = 1.0f / fr;
            std::copy(rotation, rotation + 3, c.rotation);
            std::fill(c.spin, c.spin + 3, 0.0f);
            // Rolled for each cell: x may drift either way, while y runs from 0 to dy. An axis set
            // to 0 draws no random number.
            c.driftX = (dx != 0.0f ? gRandom.RangeFloat(-dx, dx) : 0.0f) * 0.01f;
            c.driftY = (dy != 0.0f ? gRandom.RangeFloat(0.0f, dy) : 0.0f) * 0.01f;
            c.delay = 0;
            c.launched = 0;
        }
}

void cIdWorkGrid::Update()
{
    cIdWorkBase::Update();
    if (cells == nullptr)
        return;
    if (!playState.Test(IdPlayState::kGridBurst)) {
        // Runs on every frame without a burst, so node edits show at once, the drifts are rolled
        // anew and the start delay is refilled.
        ResetCells();
        prevBurst = 0;
        return;
    }
    // Holds the cells where they are while the object is frozen or not playing; the burst goes on
    // from there afterwards.
    if (!playState.Has(IdPlayState::kPlaying) || playState.Has(IdPlayState::kFrozen))
        return;
    if (prevBurst == 0) {
        burstRadius = 0.0f;
        prevBurst = 1;
    }
    // A delay of 3 uses up three frames, and the radius starts to grow on the fourth.
    if (startDelay > 0) {
        --startDelay;
        return;
    }
    // Capped so that the instant radius does not keep growing; its square, 1e16, still fits a
    // float.
    burstRadius = std::min(burstRadius + radiusSpeed, kGridInstantRadius);
    const float r2 = burstRadius * burstRadius;
    for (int n = 0; n < cellCount; ++n) {
        cCell& c = cells[n];
        if (c.launched == 0) {
            // A centre in front of or behind the quad delays the launch: with a centre z of 0.3, a
            // cell 0.4 away in the plane is reached at radius 0.5. The direction of flight uses x
            // and y alone.
            const float dx = c.x - burstCentre[0], dy = c.y - burstCentre[1], dz = burstCentre[2];
            const float d2 = dx * dx + dy * dy + dz * dz;
            const float length = std::sqrt(dx * dx + dy * dy);
            // A cell on the centre has no way out.
            if (d2 < r2 && length > 0.0f) {
                c.vx = dx / length * launchSpeed;
                c.vy = dy / length * launchSpeed;
                for (float& s : c.spin)
                    s = spin * gRandom.RangeFloat(-1.0f, 1.0f);
                c.delay = maxLaunchDelay > 0 ? gRandom.RangeInt(0, maxLaunchDelay) : 0;
                c.launched = 1;
            }
            // A cell reached in this frame starts moving in a later one, once its random delay has
            // run out.
            continue;
        }
        if (c.delay > 0) {
            --c.delay;
            continue;
        }
        for (float& s : c.spin)
            s *= spinDamping;
        // Gravity is added before damping, so speed settles instead of growing when damping is
        // below 1: at 0.9 it tends to 9 times gravity.
        c.vx = (c.vx + gravity[0]) * velocityDamping;
        c.vy = (c.vy + gravity[1]) * velocityDamping;
        c.x += c.vx + c.driftX;
        c.y += c.vy + c.driftY;
        for (int k = 0; k < 3; ++k)
            c.rotation[k] += c.spin[k];
    }
}

int cIdWorkGrid::Draw()
{
    playState.Raise(IdPlayState::kDrawn);
    if (cells == nullptr || cellCount == 0)
        return 0;
    float uv[8], mask[8];
    GetTexture(uv);
    GetMaskTexture(mask);
    // The staging buffers belong to the calling worker; put fills them and flush submits what they
    // hold, then starts again from vertex 0.
    const IdWorkManager::cStaging s = IdWorkManager::GetStaging(IdWorkManager::GetWorkerIndex());
    std::uint32_t n = 0;
    int records = 0;
    // The cells of draw pass 1 are halved once more than the object's colour.
    const float dim = drawPass == 1 ? 0.5f : 1.0f;
    const float col[4] = {colour.x * dim, colour.y * dim, colour.z * dim, colour.w};
    const auto put = [&](const float* p, const float* a, const float* b) {
        std::copy(p, p + 3, s.positions + 3 * n);
        std::copy(a, a + 2, s.uvA + 2 * n);
        std::copy(b, b + 2, s.uvB + 2 * n);
        std::copy(col, col + 4, s.colours + 4 * n);
        ++n;
    };
    const auto flush = [&] {
        if (n != 0)
            records += SubmitDraw(s.positions, s.uvA, s.uvB, s.colours, n, IdDrawRecord::kModeQuads);
        n = 0;
    };
    static constexpr float kUnit[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            const cCell& c = cells[j * columns + i];
            D3DXMATRIX r, sc, t, m;
            MatrixRotationEuler(&r, D3DXVECTOR3(c.rotation[0], c.rotation[1], c.rotation[2]), EULER_ZYX);
            D3DXMatrixScaling(&sc, c.u, c.v, 0.0f);
            D3DXMatrixTranslation(&t, c.x, c.y, 0.0f);
            // Row vectors, so a cell is turned first, then shrunk to its size and moved. The z
            // scale of 0 presses the turned cell back into the quad's plane, so spin about x or y
            // shows as narrowing.
            m = MatrixMultiplyInline(MatrixMultiplyInline(MatrixMultiplyInline(r, sc), t), localMatrix);
            float p[4][3], a[4][2], b[4][2];
            for (int k = 0; k < 4; ++k) {
                const float x = kUnit[k][0], y = kUnit[k][1];
                p[k][0] = x * m._11 + y * m._21 + m._41;
                p[k][1] = x * m._12 + y * m._22 + m._42;
                p[k][2] = x * m._13 + y * m._23 + m._43;
                // Taken from the cell's home column and row, not its current place, so each piece
                // keeps its part of the picture. Column 3 of 10 spans 0.3 to 0.4.
                const float fu = (static_cast<float>(i) + (x + 0.5f)) / static_cast<float>(columns);
                const float fv = (static_cast<float>(j) + (0.5f - y)) / static_cast<float>(rows);
                GridBilinear(uv, fu, fv, a[k]);
                GridBilinear(mask, fu, fv, b[k]);
            }
            // Tested before the joins are written, so a cell never straddles two records. After a
            // flush the next cell opens a new strip and needs no join: two cells in one record
            // take 4 + 6 = 10 vertices.
            if (n + kGridCellVertices > IdDrawRecord::kMaxVertices)
                flush();
            if (n != 0) {
                // Two degenerate triangles join the quad to the strip.
                put(s.positions + 3 * (n - 1), s.uvA + 2 * (n - 1), s.uvB + 2 * (n - 1));
                put(p[0], a[0], b[0]);
            }
            for (int k = 0; k < 4; ++k)
                put(p[k], a[k], b[k]);
        }
    flush();
    return records;
}
