#pragma once
// One camera track: a volume of a room and the camera rule that applies
// while the tracked object stands inside it. The rule's record stays in
// the room's "cut" member (or a buffer of the caller) and is read with
// byte-safe loads; flags written at run time go back into that buffer.

#include "hit/TriggerVolume.h"
#include "platform/math/D3DXMath.h"

#include <cstddef>
#include <cstdint>

struct RoomCameraPath;

namespace CameraTrackLayout {
constexpr std::size_t kVersionField = 0x04;
constexpr std::size_t kCountField = 0x08;
constexpr std::size_t kHeaderBytes = 0x10;
constexpr std::size_t kRecordBytes = 112;
constexpr float kMinVersion = 2.0f;
constexpr float kBlendVersion = 2.1f;

constexpr std::size_t kKey = 0x00, kGroup = 0x02, kKind = 0x04, kPriority = 0x06, kFlags = 0x08,
                      kVolume = 0x0c, kKeyListId = 0x10, kRailId = 0x14, kFirstSegment = 0x18,
                      kPointLimit = 0x1c, kBlendIn = 0x20, kTargetHeight = 0x24, kEyeHeight = 0x28,
                      kBlendOut = 0x2c, kDistance = 0x30, kPitch = 0x38, kHeight1 = 0x3c, kHeight3 = 0x40,
                      kHeight2 = 0x44, kTurnRate = 0x48, kEnableKey = 0x4c, kDisableKey = 0x4e, kTarget = 0x50,
                      kEye = 0x60;

// Record flags.
constexpr std::uint32_t kDisabled = 0x80000000u;
constexpr std::uint32_t SwitchesOnly = 0x40000000u;
constexpr std::uint32_t WorldAxes = 0x20000000u;
constexpr std::uint32_t NoPlayerNotify = 0x10000000u;
constexpr std::uint32_t TargetFollowY = 0x08000000u;
constexpr std::uint32_t TargetFollowXZ = 0x04000000u;
constexpr std::uint32_t EyeFollowY = 0x00800000u;
constexpr std::uint32_t EyeFollowXZ = 0x00400000u;
constexpr std::uint32_t TurnToPoint = 0x00080000u;
constexpr std::uint32_t kSwitch1 = 0x00040000u;
constexpr std::uint32_t kSwitch2 = 0x00020000u;
constexpr std::uint32_t kSwitch3 = 0x00010000u;
constexpr std::uint32_t ScriptControlAllowed = 0x00008000u;
constexpr std::uint32_t HiddenByGameFlag = 0x00004000u;
constexpr std::uint32_t OnlyWithPlayerFlag = 0x00002000u;
constexpr std::uint32_t OnlyWithoutPlayerFlag = 0x00001000u;
constexpr std::uint32_t kSwitch4 = 0x00000080u;
constexpr std::uint32_t kNarrowWhileHolding = 0x00000008u;

// Camera key lists of rails: u16 count at 6, u32 offset at 8, 32-byte keys.
constexpr std::size_t kKeyListCount = 6;
constexpr std::size_t kKeyListOffset = 8;
constexpr std::size_t kKeyListHeader = 12;
constexpr std::size_t kKeyBytes = 32;
} // namespace CameraTrackLayout

// The 112-byte record's layout under the record's own name.
namespace CameraTrackRecord = CameraTrackLayout;

// A record's kind.
namespace CameraTrackKind {
enum : int {
    Rail = 0,
    FollowSettings = 1,
    FixedView = 2,
    Inert = 3,
    KeepPrevious = 4,
    Count = 5, // this kind and above apply nothing
};
} // namespace CameraTrackKind

// A camera key: eye, target, roll and fovy.
struct CameraTrackKey {
    D3DXVECTOR4 eye{0, 0, 0, 1};
    D3DXVECTOR4 target{0, 0, 0, 1};
    float roll = 0.0f;
    float fovy = 0.0f;
};

struct CameraTrack {
    static constexpr std::uint32_t kAttached = 0x80000000u;
    static constexpr std::uint32_t kBlendRecord = 0x40000000u; // version 2.1 or later

    const std::uint8_t* keyList = nullptr;
    std::size_t keyListSize = 0;
    const RoomCameraPath* rail = nullptr;
    const std::uint8_t* volume = nullptr;
    std::size_t volumeSize = 0;
    std::uint8_t* record = nullptr; // kRecordBytes bytes
    // With the fields above in the first cache line the selection reads.
    std::uint32_t state = 0;
    TriggerFrame frame{};
    std::int32_t narrowCountdown = 0;
    D3DXVECTOR4 localTarget{0, 0, 0, 1};
    D3DXVECTOR4 localEye{0, 0, 0, 1};
    void (*callback)() = nullptr;

    void Reset();
    // The record and its volume; rail parts only for a rail record whose
    // key list (at least one key) and rail (at least two points) are given.
    void InitFromRecord(std::uint8_t* recordBytes, const std::uint8_t* volumeBytes, std::size_t volumeBytesSize,
                        bool blendRecord, const std::uint8_t* keyListBytes, std::size_t keyListBytesSize,
                        const RoomCameraPath* railPath);
    // The script record (no volume) and a caller's volume and record.
    void InitScript(std::uint8_t* recordBytes) { InitFromRecord(recordBytes, nullptr, 0, false, nullptr, 0, nullptr); }
    void InitRuntime(const std::uint8_t* volumeBytes, std::size_t volumeBytesSize, std::uint8_t* recordBytes)
    {
        InitFromRecord(recordBytes, volumeBytes, volumeBytesSize, false, nullptr, 0, nullptr);
    }
    void SetCallback(void (*function)()) { callback = function; }

    // Record fields (0 without a record).
    int GetKey() const;
    int GetGroup() const;
    int GetKind() const;
    int GetPriority() const;
    std::uint32_t GetFlags() const;
    void SetFlags(std::uint32_t flags);
    std::int32_t GetInt(std::size_t field) const;
    float GetFloat(std::size_t field) const;
    D3DXVECTOR4 GetPoint(std::size_t field) const;
    float GetBlendIn() const { return GetFloat(CameraTrackLayout::kBlendIn); }
    float GetBlendOut() const { return GetFloat(CameraTrackLayout::kBlendOut); }
    bool HasRail() const { return keyList != nullptr && rail != nullptr; }

    // Inside the volume (an unattached frame: where the data places it).
    bool Contains(const D3DXVECTOR3& point) const
    {
        if (volume == nullptr)
            return false;
        if (state & kAttached)
            return TriggerVolume::ContainsPointAttached(volume, volumeSize, point, frame) != 0;
        return TriggerVolume::ContainsPoint(volume, volumeSize, point) != 0;
    }

    // Rail maths: the rail's points, the nearest segment to a point (0 when
    // none lies within 173.2 units), the fraction along it, the key list.
    int GetPointCount() const;
    D3DXVECTOR3 GetRailPoint(int index) const;
    int NearestRailSegment(const D3DXVECTOR3& point) const;
    float RailSegmentFraction(const D3DXVECTOR3& point, int segment) const;
    // The point of the rail at the segment's fraction.
    D3DXVECTOR3 RailPointAt(int segment, float fraction) const;
    // The rail's point nearest to a point (as the two above find it).
    D3DXVECTOR3 MapToRail(const D3DXVECTOR3& point) const;
    int GetKeyCount() const;
    // The key list interpolated at t (0..1 of the rail); both indices clamp.
    CameraTrackKey KeyAt(float t) const;
};
