#pragma once
// The camera cut set of an event block: a grid of lanes (lane 0 the game
// camera, lane 1 a second camera) by cuts, each cell holding camera entries
// ("takes") that give a camera state for any frame of their cut, and every
// cut's length, the event's time line. Two layouts: the current one (first
// float 1.0, 48-byte entries) and an older one (16-byte entries holding the
// first 12 bytes of the current entry).
//
// Read checks the tables once: the lane table, every cell's entry range and
// every keyframe entry's key data lie inside the block, within the limits of
// 2 lanes and 128 cuts. The cells are kept; the entries and key data are
// read from the block where they are, and key data is checked again as it is
// used, since records that Start writes may lie over it in a block made to
// do so.

#include "event/CameraMix.h"
#include "event/EventRecord.h"

#include <cstddef>
#include <cstdint>

class cGameObj;

namespace CameraCutLayout {
constexpr float kCurrentVersion = 1.0f;
constexpr std::size_t kCurrentHeader = 0x20;
constexpr std::size_t kOlderHeader = 0x1c;
constexpr std::size_t kLaneBytes = 8;
constexpr std::size_t kCellBytes = 16;
constexpr std::size_t kEntryBytes = 48;
constexpr std::size_t kOlderEntryBytes = 16;
constexpr std::size_t kOlderEntryFields = 12;
constexpr std::size_t kKeyBytes = 32;
// Keyframe key data: frame count, key offset, version, three optional
// per-frame time-scale arrays (version 1.0 and later).
constexpr std::size_t kKeyCount = 0x06;
constexpr std::size_t kKeyOffset = 0x08;
constexpr std::size_t kKeyVersion = 0x0c;
constexpr std::size_t kKeyArrays = 0x10;
constexpr std::size_t kKeyHeader = 0x10;
constexpr std::size_t kRoomKeyHeader = 0x0c;
constexpr std::size_t kKeyHeaderWithArrays = 0x1c;
constexpr int kMaxLanes = 2;
constexpr int kMaxCuts = 128;
} // namespace CameraCutLayout

// Entry types.
enum eCameraEntryType : int {
    kCameraLive = -1,
    kCameraKeys = 0,
    kCameraRoom = 1,
    kCameraFixed = 2,
    kCameraDefault = 3,
    kCameraContinue = 4,
    kCameraOrbit = 5,
};

// A camera entry as its fields; an older entry reads as if its last 36 bytes
// were zero.
struct CameraEntry {
    int type = kCameraLive;
    int blendType = 0;
    int blendLength = 0;
    std::uint32_t keyOffset = 0;
    int length = 0;
    int easeType = 0;
    int easeParam = 0;
    int bone = 0;
    int flags = 0;
    std::int32_t actors[8] = {};
    bool valid = false;
    explicit operator bool() const { return valid; }
};

// Keyframe key data seen through its header; count 0 when it has none.
// An event's own key data has a version and, from 1.0 on, the per-frame
// time-scale arrays; a room camera's key list has neither.
struct CameraKeys {
    const std::uint8_t* keys = nullptr;
    int count = 0;
    const std::uint8_t* arrays[3] = {nullptr, nullptr, nullptr};
    // false for key data whose keys or arrays do not lie in its bytes.
    static bool Decode(const std::uint8_t* data, std::size_t size, CameraKeys* out, bool eventKeys = true);
};

class CameraCutSet {
public:
    // 1 when the block is accepted (a null block: no cut set), 0 when one of
    // its extents fails or it is over the limits (a message says which; the
    // reader is left as it was).
    int Read(std::uint8_t* block, std::size_t size);
    void Clear();
    bool IsOlderLayout() const { return older_; }

    int GetCutCount() const { return cuts_; }
    int GetLaneCount() const { return lanes_; }
    // The 16-byte cell, or null unless lane and cut are in range.
    const std::uint8_t* GetCell(int lane, int cut) const;
    CameraEntry GetEntry(int lane, int cut, int take) const;
    // The entry's key data (null without an entry or when its offset is 0
    // or past the end).
    EventBlock GetKeyData(int lane, int cut, int take) const;
    // The key data of (lane 0, cut, take 0): the room camera's names, the
    // fixed points and the orbit point of types 1, 2 and 5.
    EventBlock GetKeyDataOfCut(int cut) const;

    int GetTakeCount(int lane, int cut) const;
    int GetEntryType(int lane, int cut, int take) const;
    // From the cut downwards, the type of the first entry that does not
    // continue; -1 when a cut has no such entry first.
    int FindOwnType(int lane, int cut, int take) const;
    float GetLength(int lane, int cut, int take = 0) const;
    void Sample(EventCameraState* out, int lane, int cut, int take, float frame) const;
    // The state at the previous cut's last frame; cut 0: the captured one.
    void SampleEnd(EventCameraState* out, int lane, int cut) const;
    void CaptureGameCamera();
    const EventCameraState& Captured() const { return captured_; }
    void SetCaptured(const EventCameraState& state) { captured_ = state; }

    // BindTrack's checks: the entry (camera lane, cut, take) exists and the
    // frame is below its length; in a soft event lane 0 always.
    int IsRecordValid(const EventRecord& record) const;
    int IsSoftRecordValid(const EventRecord& record) const;
    // Yaw from the player's centre to the cut's point, the player's tilt
    // taken out; 0 without a player or a point.
    float GetYawToCutPoint(int cut) const;

    // The orbit shot at a frame of its cut, about a point, in the frame of an
    // object with that rotation and centre.
    static void SampleOrbitShot(EventCameraState* out, const D3DXVECTOR3& point, const D3DXMATRIX& rotation,
                                const D3DXVECTOR3& centre, float frame);
    static float YawToPoint(const D3DXVECTOR3& point, const D3DXMATRIX& rotation, const D3DXVECTOR3& centre);

private:
    const std::uint8_t* EntryAt(int lane, int cut, int take) const;
    struct cKeysMemo;
    const cKeysMemo* KeysOf(int lane, int cut, int take, const std::uint8_t* entry) const;
    void KeepGameEye(EventCameraState* out) const;
    static void SampleDecoded(EventCameraState* out, const cKeysMemo& keys, float frame);
    // Sample without the lane's remembered keys.
    [[gnu::noinline]] void SampleEntry(EventCameraState* out, int lane, int cut, int take, float frame) const;
    static bool CheckEntries(const std::uint8_t* block, std::size_t size, const std::uint8_t* entries,
                             std::size_t entryBytes, std::uint64_t used);

    std::uint8_t* block_ = nullptr;
    std::size_t size_ = 0;
    bool older_ = false;
    int lanes_ = 0;
    int cuts_ = 0;
    // Each lane's first cell and every cell's takes, kept from Read (the
    // records that Start writes may lie over the block's cells); the entries
    // and key data are read where they are, the key data checked as it is.
    std::int32_t laneFirst_[CameraCutLayout::kMaxLanes] = {};
    std::int32_t cellTakes_[CameraCutLayout::kMaxLanes][CameraCutLayout::kMaxCuts] = {};
    std::int32_t cellFirst_[CameraCutLayout::kMaxLanes][CameraCutLayout::kMaxCuts] = {};
    const std::uint8_t* cells_ = nullptr;
    const std::uint8_t* entries_ = nullptr;
    // The keyframe entry each lane sampled last, its keys and whether it
    // keeps the game camera's eye (the event's units sample on one thread);
    // forgotten when a block is read.
    struct cKeysMemo {
        int cut = -1;
        int take = -1;
        bool keepEye = false;
        // The keys, and each time-scale array with its stride: an absent
        // one reads a zero with stride 0.
        const std::uint8_t* keys = nullptr;
        int count = 0;
        float last = 0.0f; // the last key's frame
        const std::uint8_t* scales[3] = {nullptr, nullptr, nullptr};
        std::size_t strides[3] = {0, 0, 0};
        std::uint32_t flags = 0;
        void Take(const CameraKeys& decoded);
    };
    mutable cKeysMemo memo_[CameraCutLayout::kMaxLanes];
    std::size_t entryBytes_ = CameraCutLayout::kEntryBytes;
    EventCameraState captured_;
};
