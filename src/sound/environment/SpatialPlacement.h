#pragma once
// Placement of music and ambience tracks around the listener: channels at
// points, wide sources of two or four virtual points around a centre, a
// tiled source that repeats around the listener, the direct stereo-to-
// surround spread, and the two smoothing steps the callers use. All
// geometry is horizontal (x/z); virtual points take the listener's height.
// The caller keeps last frame's layout and passes it back as `prev`.

#include "sound/environment/SpatialLayout.h"

// The send matrix of a player: rows are input channels, columns 0-5 the
// outputs L, R, C, LFE, Ls, Rs (6-11 stay zero here).
struct LevelMatrix {
    float m[6][12];
};

enum eSpatialEntry : int { kEntryLeft = 0, kEntryRight = 1, kEntryRearLeft = 4, kEntryRearRight = 5 };

// The point's pan angle stepped from the previous one, its directivity and
// the gain.
void PlaceChannel(SpatialChannel& out, const SpatialChannel& prev, float gain, const float point[3]);
// As PlaceChannel, with the gain fading to 0 at `half` from the listener on
// either axis (0 for half 0).
void PlaceChannelNear(SpatialChannel& out, const SpatialChannel& prev, float gain, const float point[3], float half);

void PlaceTwoPoint(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float centre[3], float size);
void PlaceFourPoint(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float centre[3], float size);
void PlaceTiledFourPoint(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float origin[3],
                         float cell);
// Kind 2: two points; 4 and above: four points. 0 (nothing done) otherwise.
int PlaceWide(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float centre[3], float size,
              int kind);
// Kind 4 and above: tiled four points; 0 otherwise.
int PlaceTiled(SpatialLayout& layout, const SpatialLayout& prev, float gain, const float origin[3], float cell,
               int kind);

// Spread record `record` of the music-environment table (all zero when the
// table lacks it).
void SpreadRecordMatrix(LevelMatrix& matrix, float gain, int record);
// Surround classes: the spread record; otherwise left to L, right to R.
void StereoDirectMatrix(LevelMatrix& matrix, float gain, int record);
// Kind 2 only; 0 otherwise.
int StereoDirect(LevelMatrix& matrix, float gain, int record, int kind);
void TwoPointMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain,
                    const float centre[3], float size);
void SurroundFourPointMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain,
                             int record, const float centre[3], float size);
// Surround classes: four points; otherwise two.
void WideMatrix(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain, int record,
                const float centre[3], float size);
// Kind 2 only; 0 otherwise.
int WideMatrixStereo(LevelMatrix& matrix, SpatialLayout& layout, const SpatialLayout& prev, float gain, int record,
                     const float centre[3], float size, int kind);

// Degrees: at most 10 from old towards new the short way round, wrapped
// into (-180, 180].
float LimitAngleStep(float newAngle, float oldAngle);
// 12.5 % of current towards target, never past it.
float ApproachByRatio(float target, float current);
