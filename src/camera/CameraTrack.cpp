/*
 * Reads one camera track's rule out of a raw record and does the maths of its rail. The track
 * keeps pointers into its callers' buffers, so those must outlive it, and setup drops a rail whose
 * key list or point count cannot be used. A point is mapped to the rail in two steps, the nearest
 * segment and then the fraction along it; that pair gives either a rail position or the parameter
 * for the interpolated camera key. Flag changes are written back into the record itself.
 */
#include "camera/CameraTrack.h"

#include "file/archive/ByteLoad.h"
#include "hit/geom/GeomPrimitives.h"
#include "camera/RoomCameraPathTable.h"

#include <cmath>
#include <cstring>

namespace {

using namespace CameraTrackLayout;
using ByteLoad::LE16;
using ByteLoad::LE32;
using ByteLoad::LEF32;

constexpr float kFarSegmentSq = 30000.0f;

float Distance(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return std::sqrt(x * x + y * y + z * z);
}

} // namespace

void CameraTrack::Reset()
{
    *this = CameraTrack{};
    frame.Init();
}

// The reset comes first, so a callback, an attachment or a countdown from earlier use is lost.
void CameraTrack::InitFromRecord(std::uint8_t* recordBytes, const std::uint8_t* volumeBytes,
                                 std::size_t volumeBytesSize, bool blendRecord, const std::uint8_t* keyListBytes,
                                 std::size_t keyListBytesSize, const RoomCameraPath* railPath)
{
    Reset();
    record = recordBytes;
    volume = volumeBytes;
    volumeSize = volumeBytes != nullptr ? volumeBytesSize : 0;
    if (blendRecord)
        state |= kBlendRecord;
    if (GetKind() == CameraTrackKind::Rail && GetInt(kKeyListId) != -1 && GetInt(kRailId) != -1) {
        // Stored before the check below because the two counts read these members; an unusable
        // pair is then cleared again.
        keyList = keyListBytes;
        keyListSize = keyListBytesSize;
        rail = railPath;
        // A key list without keys or a rail without a segment is missing.
        if (GetKeyCount() == 0 || GetPointCount() < 2)
            keyList = nullptr, keyListSize = 0, rail = nullptr;
    }
    localTarget = GetPoint(kTarget);
    localEye = GetPoint(kEye);
}

int CameraTrack::GetKey() const { return record != nullptr ? LE16(record + kKey) : 0; }
int CameraTrack::GetGroup() const { return record != nullptr ? LE16(record + kGroup) : 0; }
// Count without a record, so a track that was never set up falls among the kinds that apply
// nothing.
int CameraTrack::GetKind() const { return record != nullptr ? int(LE16(record + kKind)) : int(CameraTrackKind::Count); }
int CameraTrack::GetPriority() const { return record != nullptr ? LE16(record + kPriority) : 0; }
std::uint32_t CameraTrack::GetFlags() const { return record != nullptr ? LE32(record + kFlags) : 0; }

void CameraTrack::SetFlags(std::uint32_t flags)
{
    if (record == nullptr)
        return;
    // Low byte first, to match the little-endian load in GetFlags.
    for (int i = 0; i < 4; ++i)
        record[kFlags + std::size_t(i)] = static_cast<std::uint8_t>(flags >> (8 * i));
}

std::int32_t CameraTrack::GetInt(std::size_t field) const
{
    return record != nullptr ? static_cast<std::int32_t>(LE32(record + field)) : 0;
}

float CameraTrack::GetFloat(std::size_t field) const { return record != nullptr ? LEF32(record + field) : 0.0f; }

D3DXVECTOR4 CameraTrack::GetPoint(std::size_t field) const
{
    if (record == nullptr)
        return D3DXVECTOR4(0, 0, 0, 1);
    return D3DXVECTOR4(LEF32(record + field), LEF32(record + field + 4), LEF32(record + field + 8),
                       LEF32(record + field + 12));
}

int CameraTrack::GetPointCount() const
{
    return rail != nullptr ? static_cast<int>(rail->GetFrameCount()) : 0;
}

D3DXVECTOR3 CameraTrack::GetRailPoint(int index) const
{
    D3DXVECTOR3 p(0, 0, 0);
    if (rail != nullptr)
        rail->GetPoint(&p, float(index));
    return p;
}

// Segment i joins points i and i + 1, so 5 points give segments 0 to 3. A point limit of -1 means
// the whole rail, and the strict comparison keeps the earlier segment on a tie. The fallback of 0
// is returned even when the first segment allowed is higher.
int CameraTrack::NearestRailSegment(const D3DXVECTOR3& point) const
{
    int n = GetPointCount();
    const int limit = GetInt(kPointLimit);
    if (limit != -1 && n > limit)
        n = limit;
    int best = 0;
    float bestSq = kFarSegmentSq;
    for (int i = GetInt(kFirstSegment); i < n - 1; ++i) {
        if (i < 0)
            continue;
        D3DXVECTOR3 c;
        Geom::ClosestPointOnSegment(&c, point, GetRailPoint(i), GetRailPoint(i + 1));
        const float d = Distance(c, point);
        if (d * d < bestSq)
            best = i, bestSq = d * d;
    }
    return best;
}

float CameraTrack::RailSegmentFraction(const D3DXVECTOR3& point, int segment) const
{
    const D3DXVECTOR3 p0 = GetRailPoint(segment), p1 = GetRailPoint(segment + 1);
    D3DXVECTOR3 c;
    Geom::ClosestPointOnSegment(&c, point, p0, p1);
    const float length = Distance(p0, p1), d = Distance(p0, c);
    // A closest point 4 units along a 10-unit segment gives 0.4; a segment of zero length gives 0
    // instead of a division by zero.
    return length == 0.0f || d == 0.0f ? 0.0f : d / length;
}

D3DXVECTOR3 CameraTrack::RailPointAt(int segment, float fraction) const
{
    const D3DXVECTOR3 a = GetRailPoint(segment), b = GetRailPoint(segment + 1);
    return D3DXVECTOR3(a.x * (1 - fraction) + b.x * fraction, a.y * (1 - fraction) + b.y * fraction,
                       a.z * (1 - fraction) + b.z * fraction);
}

D3DXVECTOR3 CameraTrack::MapToRail(const D3DXVECTOR3& point) const
{
    const int a = NearestRailSegment(point);
    return RailPointAt(a, RailSegmentFraction(point, a));
}

int CameraTrack::GetKeyCount() const
{
    if (keyList == nullptr || keyListSize < kKeyListHeader)
        return 0;
    const std::size_t count = LE16(keyList + kKeyListCount), at = LE32(keyList + kKeyListOffset);
    // Dividing the bytes left avoids a product that could overflow. With 76 bytes and keys at 12,
    // 64 / 32 = 2 keys fit: a count of 2 is accepted, a count of 3 makes the whole list count as
    // empty.
    if (at > keyListSize || (keyListSize - at) / kKeyBytes < count)
        return 0;
    return static_cast<int>(count);
}

CameraTrackKey CameraTrack::KeyAt(float t) const
{
    CameraTrackKey out;
    const int k = GetKeyCount();
    if (k == 0)
        return out;
    // With 5 keys, t = 0.3 gives s = 1.5, halfway between keys 1 and 2. t = 0.9 gives 4.5, where
    // both indices clamp to key 4, so the last fifth of the range holds the final key.
    const float s = float(k) * t;
    const int i = static_cast<int>(s);
    const float f = s - float(i);
    const auto clamp = [k](int v) { return v < 0 ? 0 : (v > k - 1 ? k - 1 : v); };
    const std::uint8_t* keys = keyList + LE32(keyList + kKeyListOffset);
    const std::uint8_t* a = keys + std::size_t(clamp(i)) * kKeyBytes;
    const std::uint8_t* b = keys + std::size_t(clamp(i + 1)) * kKeyBytes;
    float v[8];
    for (int c = 0; c < 8; ++c) {
        const float x = LEF32(a + 4 * c), y = LEF32(b + 4 * c);
        v[c] = x + (y - x) * f;
    }
    out.eye = D3DXVECTOR4(v[0], v[1], v[2], 1.0f);
    out.target = D3DXVECTOR4(v[3], v[4], v[5], 1.0f);
    out.roll = v[6];
    out.fovy = v[7];
    return out;
}
