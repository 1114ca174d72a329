/*
 * Places a sound's channels at points around the listener and turns them into per-speaker levels.
 * The layout functions choose the points, and PlaceChannel gives each one a gain, a directivity
 * and an angle that moves only a limited step from the previous layout's. The matrix functions
 * either write levels straight from a spread record or pan the placed channels with AddPan.
 * Callers pass the last layout back in each time, because the angle smoothing depends on it.
 * Functions that take a kind return 0 and touch nothing when the kind does not fit.
 */
#include "sound/environment/SpatialPlacement.h"

#include "hw/sound/SoundPlayerList.h"
#include "sound/environment/SoundEnv.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace {

constexpr float kMaxAngleStep = 10.0f;
constexpr float kOpenRatio = 1.125f;
constexpr float kCloseRatio = 0.875f;
constexpr int kL = 0, kR = 1, kLfe = 3, kLs = 4, kRs = 5;
constexpr float kLfeShare = 0.5f;

// A point of the x/z plane at the listener's height.
struct cPoint {
    float p[3];
};

// Putting the points at the listener's own height lets the sound's height play no part in the pan.
cPoint AtListener(float x, float z) { return {{x, SoundEnv::GetListenerPos()[1], z}}; }

void Clear(SpatialLayout& layout) { std::memset(&layout, 0, sizeof layout); }
void Clear(LevelMatrix& matrix) { std::memset(&matrix, 0, sizeof matrix); }

// The four speaker gains of a placed channel, scaled, added into a row.
void AddPan(float* row, const SpatialChannel& c, float scale)
{
    float g[6] = {};
    QuadPan(g, c.angle, c.spread);
    // Centre and low frequency are skipped, so a row's low-frequency level has to be written
    // separately. The channel's own gain is not used either; the level comes from scale.
    for (int speaker : {kL, kR, kLs, kRs})
        row[speaker] += g[speaker] * scale;
}

EnvSpreadRecord Spread(int record)
{
    EnvSpreadRecord s{};
    SoundEnv::GetBgmEnvTable().SpreadRecord(record, &s);
    return s;
}

} // namespace

void PlaceChannel(SpatialChannel& out, const SpatialChannel& prev, float gain, const float point[3])
{
    const std::array<float, 4> l = SoundEnv::GetListenerPos();
    out.gain = gain;
    out.spread = SoundEnv::Directivity(std::hypot(point[0] - l[0], point[2] - l[2]));
    // The previous angle has to be the one from the last placement of this same channel, or the
    // limit would turn the sound from the wrong direction.
    out.angle = LimitAngleStep(SoundEnv::PanAngle(point), prev.angle);
}

void PlaceChannelNear(SpatialChannel& out, const SpatialChannel& prev, float gain, const float point[3], float half)
{
    PlaceChannel(out, prev, gain, point);
    // Returns before the division by half below. Angle and spread are already set, so the angle
    // smoothing carries on while the channel is silent.
    if (half == 0.0f) {
        out.gain = 0.0f;
        return;
    }
    const std::array<float, 4> l = SoundEnv::GetListenerPos();
    // The distance is the larger of the two axis offsets, so the audible area is a square. With
    // half = 8 and offsets of 2 and 1, near is 0.25 and the gain is scaled by sqrt(0.75), about
    // 0.87.
    const float near = std::max(std::fabs(l[0] - point[0]), std::fabs(l[2] - point[2])) / half;
    // Points further than half from the listener are silent.
    out.gain = gain * std::sqrt(std::max(0.0f, 1.0f - near));
}

void PlaceTwoPoint(SpatialLayout& layout, const SpatialLayout& previous, float gain, const float c[3], float size)
{
    // The previous layout may be the one being filled.
    const SpatialLayout prev = previous;
    // Channels that get no point stay at zero gain. Clearing after the copy above keeps the old
    // angles available when both arguments are the same object.
    Clear(layout);
    const float h = size * 0.5f;
    PlaceChannel(layout.channel[kEntryLeft], prev.channel[kEntryLeft], gain, AtListener(c[0] - h, c[2]).p);
    PlaceChannel(layout.channel[kEntryRight], prev.channel[kEntryRight], gain, AtListener(c[0] + h, c[2]).p);
}

void PlaceFourPoint(SpatialLayout& layout, const SpatialLayout& previous, float gain, const float c[3], float size)
{
    // The previous layout may be the one being filled.
    const SpatialLayout prev = previous;
    Clear(layout);
    const float h = size * 0.5f;
    const struct {
        int entry;
        float dx, dz;
    } points[] = {{kEntryLeft, -h, h}, {kEntryRight, h, h}, {kEntryRearLeft, -h, -h}, {kEntryRearRight, h, -h}};
    for (const auto& pt : points)
        PlaceChannel(layout.channel[pt.entry], prev.channel[pt.entry], gain, AtListener(c[0] + pt.dx, c[2] + pt.dz).p);
}

void PlaceTiledFourPoint(SpatialLayout& layout, const SpatialLayout& previous, float gain, const float o[3], float cell)
{
    // The previous layout may be the one being filled.
    const SpatialLayout prev = previous;
    Clear(layout);
    const std::array<float, 4> l = SoundEnv::GetListenerPos();
    const float period = 2.0f * cell, quarter = cell * 0.5f;
    // The pattern centre nearest below the listener on each axis.
    auto centre = [&](float listener, float origin) {
        // The result lies within one cell of the listener. With origin 0, cell 8 and the listener
        // at 21, floor(29 / 16) = 1 gives the centre 16. A period of 0 or less falls back to the
        // origin.
        return period > 0.0f ? std::floor((listener - (origin - cell)) / period) * period + origin : origin;
    };
    const float fx = centre(l[0], o[0]), fz = centre(l[2], o[2]);
    float x0 = fx - quarter, x1 = fx + quarter, z0 = fz - quarter, z1 = fz + quarter;
    const float dx = l[0] - fx, dz = l[2] - fz;
    // Swaps a point for its copy one period away once that copy is nearer. In the example x0 is 12
    // and dx is 5, above the quarter of 4, so x0 becomes 28. The swap falls where both copies are
    // exactly one cell away and PlaceChannelNear gives them zero gain, so it is not heard.
    if (dx > quarter)
        x0 += period;
    if (dx < -quarter)
        x1 -= period;
    if (dz > quarter)
        z0 += period;
    if (dz < -quarter)
        z1 -= period;
    const struct {
        int entry;
        float x, z;
    } points[] = {{kEntryLeft, x0, z1}, {kEntryRight, x1, z1}, {kEntryRearLeft, x0, z0}, {kEntryRearRight, x1, z0}};
    for (const auto& pt : points)
        PlaceChannelNear(layout.channel[pt.entry], prev.channel[pt.entry], gain, AtListener(pt.x, pt.z).p, cell);
}

int PlaceWide(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float centre[3], float size,
              int kind)
{
    // Kinds 0, 1 and 3 are refused, and kinds above 4 are placed like 4.
    if (kind == 2)
        PlaceTwoPoint(layout, prev, gain, centre, size);
    else if (kind >= 4)
        PlaceFourPoint(layout, prev, gain, centre, size);
    else
        return 0;
    return 1;
}

int PlaceTiled(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float origin[3], float cell,
               int kind)
{
    if (kind < 4)
        return 0;
    PlaceTiledFourPoint(layout, prev, gain, origin, cell);
    return 1;
}

void SpreadRecordMatrix(LevelMatrix& matrix, float x, int record)
{
    Clear(matrix);
    const EnvSpreadRecord s = Spread(record);
    float* left = matrix.m[0];
    float* right = matrix.m[1];
    // The right row mirrors the left: each input goes to its own side by the same-side shares and
    // across by the opposite ones. The centre stays 0. Each input carries half the low-frequency
    // level, so equal inputs add up to the full one.
    left[kL] = s.sameFront * x, left[kR] = s.oppositeFront * x, left[kLfe] = s.lfe * x * kLfeShare;
    left[kLs] = s.sameRear * x, left[kRs] = s.oppositeRear * x;
    right[kL] = s.oppositeFront * x, right[kR] = s.sameFront * x, right[kLfe] = s.lfe * x * kLfeShare;
    right[kLs] = s.oppositeRear * x, right[kRs] = s.sameRear * x;
}

void StereoDirectMatrix(LevelMatrix& matrix, float x, int record)
{
    if (SoundEnv::IsSurroundClass(SoundEnv::GetOutputClass())) {
        SpreadRecordMatrix(matrix, x, record);
        return;
    }
    // Without rear speakers left goes to left and right to right, and the record is not read.
    Clear(matrix);
    matrix.m[0][kL] = x;
    matrix.m[1][kR] = x;
}

int StereoDirect(LevelMatrix& matrix, float x, int record, int kind)
{
    if (kind != 2)
        return 0;
    StereoDirectMatrix(matrix, x, record);
    return 1;
}

void TwoPointMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain,
                    const float centre[3], float size)
{
    PlaceTwoPoint(layout, prev, gain, centre, size);
    Clear(matrix);
    // The layout holds the gain too, but AddPan reads only angle and spread, so it is applied once
    // here.
    AddPan(matrix.m[0], layout.channel[kEntryLeft], gain);
    AddPan(matrix.m[1], layout.channel[kEntryRight], gain);
}

void SurroundFourPointMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain,
                             int record, const float centre[3], float size)
{
    PlaceFourPoint(layout, prev, gain, centre, size);
    Clear(matrix);
    const EnvSpreadRecord s = Spread(record);
    const struct {
        int entry;
        float left, right;
    } weights[] = {{kEntryLeft, s.sameFront, s.oppositeFront},
                   {kEntryRight, s.oppositeFront, s.sameFront},
                   {kEntryRearLeft, s.sameRear, s.oppositeRear},
                   {kEntryRearRight, s.oppositeRear, s.sameRear}};
    // Both inputs play from all four points, weighted by the record: the left input favours the
    // left points through the same-side shares, the right input the right ones. AddPan
    // accumulates, which is why the matrix has to be cleared first.
    for (const auto& w : weights) {
        AddPan(matrix.m[0], layout.channel[w.entry], gain * w.left);
        AddPan(matrix.m[1], layout.channel[w.entry], gain * w.right);
    }
    matrix.m[0][kLfe] = matrix.m[1][kLfe] = s.lfe * gain * kLfeShare;
}

void WideMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain, int record,
                const float centre[3], float size)
{
    if (SoundEnv::IsSurroundClass(SoundEnv::GetOutputClass()))
        SurroundFourPointMatrix(matrix, layout, prev, gain, record, centre, size);
    else
        TwoPointMatrix(matrix, layout, prev, gain, centre, size);
}

int WideMatrixStereo(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain, int record,
                     const float centre[3], float size, int kind)
{
    if (kind != 2)
        return 0;
    WideMatrix(matrix, layout, prev, gain, record, centre, size);
    return 1;
}

float LimitAngleStep(float newAngle, float oldAngle)
{
    float d = newAngle - oldAngle;
    // Takes the short way round the circle. From 175 to -170 the difference of -345 becomes 15,
    // the step is limited to 10, and 185 wraps to -175.
    if (d > 180.0f)
        d -= 360.0f;
    else if (d < -180.0f)
        d += 360.0f;
    if (std::fabs(d) < kMaxAngleStep)
        return newAngle;
    float a = oldAngle + (d >= 0.0f ? kMaxAngleStep : -kMaxAngleStep);
    if (a > 180.0f)
        a -= 360.0f;
    else if (a < -180.0f)
        a += 360.0f;
    return a;
}

float ApproachByRatio(float target, float current)
{
    // Moves by a factor per call and never passes the target: from 0.8 towards 1 it gives 0.9,
    // then 1. A current of 0 stays 0 for a positive target, since the step is a product.
    if (target > current)
        return std::min(current * kOpenRatio, target);
    if (target < current)
        return std::max(current * kCloseRatio, target);
    return current;
}
