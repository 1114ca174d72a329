#pragma once
// Stateless questions to a motion file: frame count, where a bone stands at
// a frame, its start pose, whether it or a camera has curves, the frame of
// closest approach to a point, and the accessors of camera motion files.
// Every search starts from the first record and the first key.

#include "model/MotFile.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

int MotFrameCount(const MotFile& file);
// 1 with the group at t in out when the bone has it; else 0, out untouched.
int MotFindBonePosition(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
int MotFindBoneRotation(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
int MotFindBoneScale(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
// As the Find forms, with (0, 0, 0) (scale (1, 1, 1)) when absent.
int MotGetBonePosition(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
int MotGetBoneRotation(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
int MotGetBoneScale(D3DXVECTOR3* out, const MotFile& file, float t, int bone);
int MotGetChannel(float* out, const MotFile& file, float t, int bone, int channel);
// One curve record's value at a frame by its key kind (the channel's
// default for a record the file lacks).
float MotEvalCurve(const MotFile& file, int record, float t);
// Channels 0-5 at frame 0, 0 for each one the bone lacks; nothing for an
// invalid file.
void MotGetBoneStartPose(const MotFile& file, D3DXVECTOR3* position, D3DXVECTOR3* rotation, int bone);
int MotHasCurves(const MotFile& file, int bone);
int MotHasCamera(const MotFile& file, int camera);
int MotGetCamera(const MotFile& file, int camera, float t, D3DXVECTOR3* eye, D3DXVECTOR3* target, float* value3,
                 float* value4);
void MotGetBoneScaleX1030(const MotFile& file, float* out, float t);
// The fractional frame at which the bone passes closest to the point, from
// segments step frames long; 0 without the bone, for an invalid file or a
// step of 0 or less.
float MotFindNearestFrame(const D3DXVECTOR3& point, const MotFile& file, int bone, float step);
float PointSegmentDistanceSq(const D3DXVECTOR3& s0, const D3DXVECTOR3& s1, const D3DXVECTOR3& point, float* s);

// Camera motion files: a per-frame key array and three optional per-frame
// tracks. Every answer lies inside the file; null when it would not.
namespace CamMotLayout {
constexpr std::size_t kHeaderBytes = 28;
constexpr std::size_t kFrameCountField = 6;
constexpr std::size_t kKeysField = 8;
constexpr std::size_t kTrackSwitchField = 12;
constexpr std::size_t kTrackFields[3] = {16, 20, 24};
} // namespace CamMotLayout
int CamMotFrameCount(const void* file, std::size_t size);
// The key array and the bytes from it to the end of the file.
const std::uint8_t* CamMotGetKeys(const void* file, std::size_t size, std::size_t* bytes);
// Tracks of one float per frame.
const std::uint8_t* CamMotGetTrackA(const void* file, std::size_t size);
const std::uint8_t* CamMotGetTrackB(const void* file, std::size_t size);
const std::uint8_t* CamMotGetTrackC(const void* file, std::size_t size);
