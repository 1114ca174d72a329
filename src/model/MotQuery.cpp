/*
 * Answers questions about a motion file without keeping state between calls. A curve lookup begins
 * at the first record, lets MotSeekCurve move a record index to the wanted bone and channel, and
 * evaluates the curve there at frame t; three neighbouring records make up one vector. The Find
 * forms pass a missing curve on as 0, while the Get forms built on them fill in a default. The
 * camera motion accessors at the end read a raw byte buffer instead and check its size and offsets
 * before they hand out a pointer.
 */
#include "model/MotQuery.h"

#include "file/archive/ByteLoad.h"

namespace {

// Compared with squared distances, so a segment counts only when it passes within 3000 units of
// the point; if none does, the search answers frame 0.
constexpr float kNearestStartDistanceSq = 9000000.0f; // 3000 squared
constexpr int kScaleX1030Bone = 1030;
// Segments of one nearest-frame walk at most (a step far below a frame).
constexpr int kNearestMaxSegments = 1 << 20;

// The group of three records from `record` at t, each with its own cursor
// when cursors are given.
D3DXVECTOR3 EvalGroup(const MotFile& file, int record, MotKeyCursor* cursors, const MotFrameSplit& s)
{
    // The caller looks up the first record alone, so the three channels must lie in consecutive
    // records in x, y, z order.
    float v[3];
    for (int k = 0; k < 3; ++k)
        v[k] = MotEvalSplit(file, record + k, cursors != nullptr ? cursors + k : nullptr, s.t, s.f, s.c, s.i);
    return D3DXVECTOR3(v[0], v[1], v[2]);
}

// The channel is the first of its group: 0 for position, 3 for rotation, 7 for scale.
int FindGroup(D3DXVECTOR3* out, const MotFile& file, float t, int bone, int channel)
{
    int record = MotGetCurves(file);
    if (!file || !MotSeekCurve(file, &record, bone, channel))
        return 0;
    *out = EvalGroup(file, record, nullptr, MotSplitFrame(t));
    return 1;
}

int GetGroup(D3DXVECTOR3* out, const MotFile& file, float t, int bone, int channel, float absent)
{
    if (FindGroup(out, file, t, bone, channel))
        return 1;
    *out = D3DXVECTOR3(absent, absent, absent);
    // Answers 0 although out now holds the default, so a caller can tell a stored value from a
    // substituted one.
    return 0;
}

// After a group: the record at `record` when it is (bone, channel).
bool TakeChannel(float* out, const MotFile& file, int* record, int bone, int channel, float t)
{
    if (!MotIsCurve(file, *record, bone, channel))
        return false;
    *out = MotEval(file, *record, nullptr, t);
    // The index moves only on a match; after a miss it still points at the record the next channel
    // has to be tested against.
    ++*record;
    return true;
}

const std::uint8_t* Bytes(const void* file)
{
    return static_cast<const std::uint8_t*>(file);
}

const std::uint8_t* CamMotTrack(const void* file, std::size_t size, int which)
{
    // The negated comparison also treats a NaN in the switch field as off, which a plain test for
    // less than 1 would let through.
    if (file == nullptr || size < CamMotLayout::kHeaderBytes ||
        !(ByteLoad::LEF32(Bytes(file) + CamMotLayout::kTrackSwitchField) >= 1.0f))
        return nullptr;
    const std::uint32_t at = ByteLoad::LE32(Bytes(file) + CamMotLayout::kTrackFields[which]);
    // One 4-byte float per frame: 120 frames need 480 bytes from the offset on.
    const std::uint64_t bytes = 4ull * std::uint32_t(CamMotFrameCount(file, size));
    // An offset of 0 marks an absent track.
    return at != 0 && ByteLoad::InRange(at, bytes, size) ? Bytes(file) + at : nullptr;
}

} // namespace

int MotFrameCount(const MotFile& file)
{
    return file.FrameCount();
}

int MotFindBonePosition(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return FindGroup(out, file, t, bone, 0);
}

int MotFindBoneRotation(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return FindGroup(out, file, t, bone, 3);
}

int MotFindBoneScale(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return FindGroup(out, file, t, bone, 7);
}

int MotGetBonePosition(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return GetGroup(out, file, t, bone, 0, 0.0f);
}

int MotGetBoneRotation(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return GetGroup(out, file, t, bone, 3, 0.0f);
}

int MotGetBoneScale(D3DXVECTOR3* out, const MotFile& file, float t, int bone)
{
    return GetGroup(out, file, t, bone, 7, 1.0f);
}

int MotGetChannel(float* out, const MotFile& file, float t, int bone, int channel)
{
    int record = MotGetCurves(file);
    if (!file || !MotSeekCurve(file, &record, bone, channel))
        return 0;
    *out = MotEval(file, record, nullptr, t);
    return 1;
}

float MotEvalCurve(const MotFile& file, int record, float t) { return MotEval(file, record, nullptr, t); }

void MotGetBoneStartPose(const MotFile& file, D3DXVECTOR3* position, D3DXVECTOR3* rotation, int bone)
{
    if (!file)
        return;
    int record = MotGetCurves(file);
    // The result is not tested because a bone without channel 0 can still have later ones; the
    // walk below relies on the seek leaving the index at the bone's first record.
    MotSeekCurve(file, &record, bone, 0);
    float* parts[6] = {&position->x, &position->y, &position->z, &rotation->x, &rotation->y, &rotation->z};
    // For a bone with only channels 0 and 2, channel 0 matches and advances, 1 misses and becomes
    // 0, and 2 then matches the record that 1 left in place.
    for (int ch = 0; ch < 6; ++ch)
        if (!TakeChannel(parts[ch], file, &record, bone, ch, 0.0f))
            *parts[ch] = 0.0f;
}

int MotHasCurves(const MotFile& file, int bone)
{
    int record = MotGetCurves(file);
    MotSeekCurve(file, &record, bone, 0);
    const std::uint8_t* r = file.Record(record);
    // Any channel below the limit will do, so a bone with rotation curves alone still answers 1.
    return r != nullptr && MotCurveBone(r) == bone && MotCurveChannel(r) < MotLayout::kChannelLimit ? 1 : 0;
}

int MotHasCamera(const MotFile& file, int camera)
{
    int record = MotGetCurves(file);
    // Camera 1 uses the bone number two above that of camera 0. Only the eye's first channel is
    // looked for.
    return file && MotSeekCurve(file, &record, MotLayout::kCameraEyeBone + 2 * camera, 0) ? 1 : 0;
}

// The answer 1 means the file carries the camera flag, not that curves were found. Parts without
// curves leave their outputs untouched, so callers should preset them.
int MotGetCamera(const MotFile& file, int camera, float t, D3DXVECTOR3* eye, D3DXVECTOR3* target, float* value3,
                 float* value4)
{
    if ((file.Flags() & MotLayout::kFlagCamera) == 0)
        return 0;
    const MotFrameSplit s = MotSplitFrame(t);
    // This one index runs on from eye to target to lens, so the steps below have to keep the order
    // in which the records are stored.
    int record = MotGetCurves(file);
    if (MotSeekCurve(file, &record, MotLayout::kCameraEyeBone + 2 * camera, 0)) {
        *eye = EvalGroup(file, record, nullptr, s);
        record += 3;
    }
    if (MotSeekCurve(file, &record, MotLayout::kCameraTargetBone + 2 * camera, 0)) {
        *target = EvalGroup(file, record, nullptr, s);
        record += 3;
    }
    const int lens = MotLayout::kCameraLensBone + camera;
    // The fourth value is tried only after the third was found, since channel 4 is expected in the
    // record right behind channel 3.
    if (TakeChannel(value3, file, &record, lens, 3, t))
        TakeChannel(value4, file, &record, lens, 4, t);
    return 1;
}

// An invalid file leaves out as it was, while a valid one without the curve gives 1.
void MotGetBoneScaleX1030(const MotFile& file, float* out, float t)
{
    if (!file)
        return;
    if (!MotGetChannel(out, file, t, kScaleX1030Bone, 7))
        *out = 1.0f;
}

float PointSegmentDistanceSq(const D3DXVECTOR3& s0, const D3DXVECTOR3& s1, const D3DXVECTOR3& point, float* s)
{
    const D3DXVECTOR3 d = s1 - s0;
    const D3DXVECTOR3 p = point - s0;
    // Projects the point onto the line through the segment. From (0,0,0) to (10,0,0) with the
    // point (4,3,0), u is 40 / 100 = 0.4 and the squared distance is 9.
    float u = D3DXVec3Dot(&d, &p) / D3DXVec3Dot(&d, &d);
    // Clamping makes a point beyond either end measure to that end.
    u = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    *s = u;
    const D3DXVECTOR3 r = p - d * u;
    return D3DXVec3Dot(&r, &r);
}

float MotFindNearestFrame(const D3DXVECTOR3& point, const MotFile& file, int bone, float step)
{
    int record = MotGetCurves(file);
    if (!file || !(step > 0.0f) || !MotSeekCurve(file, &record, bone, 0))
        return 0.0f;
    // Kept through the whole walk, one per channel, so each evaluation can carry on from the last
    // key as x rises.
    MotKeyCursor cursors[3] = {};
    D3DXVECTOR3 p0 = EvalGroup(file, record, cursors, MotSplitFrame(0.0f));
    float best = kNearestStartDistanceSq;
    float result = 0.0f;
    float previous = 0.0f;
    const auto count = static_cast<float>(file.FrameCount());
    // A step too small to move x, or to cross the motion in a bounded
    // number of segments, ends the walk.
    int segments = 0;
    for (float x = step; x < count && x + step > x && segments < kNearestMaxSegments;
         x += step, previous += step, ++segments) {
        const D3DXVECTOR3 p1 = EvalGroup(file, record, cursors, MotSplitFrame(x));
        float s = 0.0f;
        const float d = PointSegmentDistanceSq(p0, p1, point, &s);
        // The strict test keeps the earliest of several equally close segments.
        if (d < best) {
            best = d;
            // Turns the place on the segment into a frame: from 4 to 6 with s = 0.25 gives 4.5.
            result = previous + s * (x - previous);
        }
        p0 = p1;
    }
    return result;
}

int CamMotFrameCount(const void* file, std::size_t size)
{
    return file != nullptr && size >= CamMotLayout::kHeaderBytes
               ? ByteLoad::LE16(Bytes(file) + CamMotLayout::kFrameCountField)
               : 0;
}

const std::uint8_t* CamMotGetKeys(const void* file, std::size_t size, std::size_t* bytes)
{
    *bytes = 0;
    if (file == nullptr || size < CamMotLayout::kHeaderBytes)
        return nullptr;
    const std::uint32_t at = ByteLoad::LE32(Bytes(file) + CamMotLayout::kKeysField);
    // An offset equal to the size passes and yields a pointer to the end with 0 bytes, so callers
    // must look at the byte count as well as the pointer.
    if (at > size)
        return nullptr;
    *bytes = size - at;
    return Bytes(file) + at;
}

const std::uint8_t* CamMotGetTrackA(const void* file, std::size_t size)
{
    return CamMotTrack(file, size, 0);
}

const std::uint8_t* CamMotGetTrackB(const void* file, std::size_t size)
{
    return CamMotTrack(file, size, 1);
}

const std::uint8_t* CamMotGetTrackC(const void* file, std::size_t size)
{
    return CamMotTrack(file, size, 2);
}
