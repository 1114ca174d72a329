/*
 * Reads a block of camera shots laid out as lanes by cuts, each cell naming a run of takes, and
 * works out the camera for one frame of one take. Read checks the tables and event keys and keeps
 * pointers into the block, so the block must outlive its use here. Sample tries the lane's
 * remembered keys first and otherwise goes through SampleEntry, which picks the source by entry
 * type. CaptureGameCamera has to run before sampling, because its state stands in for missing
 * entries or keys and supplies the eye for shots that keep it.
 */
#include "event/CameraCutSet.h"

#include "camera/CameraManager.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "obj/cGameObj.h"
#include "scene/RoomCamera.h"
#include "scene/SceneManager.h"

#include <cmath>
#include <cstring>

using namespace CameraCutLayout;
using EventLayout::LoadF32;
using EventLayout::LoadS32;
using EventLayout::LoadU32;

namespace {

// In frames, for shots that have neither a stored length nor keys to count.
constexpr float kDefaultLength = 60.0f;
constexpr float kDefaultFov = 0.87266f; // 50 degrees
constexpr float kSecondsPerFrame = 0.016666668f;
// Eight floats: eye, target, roll and field of view.
constexpr std::size_t kFixedPointBytes = 32;
// Two 32-bit words, passed together to FindRoomCamera.
constexpr std::size_t kRoomNameBytes = 8;
constexpr std::size_t kOrbitPointBytes = 12;

// The orbit shot's constant block: two states mixed by a pivot mix about
// the vertical, in the player's frame.
constexpr float kOrbitFov = 0.35f;
constexpr int kOrbitEase = 3;
constexpr float kOrbitEaseParam = 8.0f;

// Entry fields.
constexpr std::size_t kType = 0x00, kBlendType = 0x01, kBlendLength = 0x02, kKeyData = 0x04, kLength = 0x08,
                      kEaseType = 0x0a, kEaseParam = 0x0b, kBone = 0x0c, kEntryFlags = 0x0e, kActors = 0x10;
// Bit of the entry's flag byte; it is tested only for blocks of the current format.
constexpr int kKeepGameEye = 0x1;

// Assembled from bytes, low one first, so the address needs no alignment: 0x34, 0x12 reads as
// 0x1234.
std::uint16_t LoadU16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Subtracting instead of adding keeps a huge offset from wrapping round. With size 100, offset 90
// and length 20, the test compares 20 with the 10 bytes left and refuses.
bool InRange(std::uint64_t offset, std::uint64_t length, std::uint64_t size)
{
    return offset <= size && length <= size - offset;
}

using Hw::Xyz;

EventCameraState LiveGameCamera()
{
    const cCamera& camera = CameraManager::MainCamera();
    EventCameraState s;
    s.eye = camera.View().GetEye();
    s.target = camera.View().GetTarget();
    s.eye.w = s.target.w = 1.0f;
    s.roll = camera.View().GetAngles().z;
    s.fov = camera.GetFovy();
    return s;
}

// Applies the rotation part only, so a caller that turns a position has to add the translation
// itself.
D3DXVECTOR3 TurnNormal(const D3DXVECTOR3& v, const D3DXMATRIX& m)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformNormal(&out, &v, &m);
    return out;
}

// The tilt of a rotation (its yaw taken out) and its inverse.
void Tilt(const D3DXMATRIX& rotation, D3DXMATRIX* tilt, D3DXMATRIX* inverse)
{
    D3DXVECTOR3 angles;
    MatrixToEuler(&angles, rotation, EULER_ZXY);
    MatrixRotationEuler(tilt, D3DXVECTOR3(angles.x, 0.0f, angles.z), EULER_ZYX);
    MatrixInverse(inverse, *tilt);
}

// Stands in for a missing scale array. Memos keep its address, so it needs static lifetime.
const float kNoScale = 0.0f;

} // namespace

void CameraCutSet::cKeysMemo::Take(const CameraKeys& decoded)
{
    keys = decoded.keys;
    count = decoded.count;
    last = static_cast<float>(decoded.count - 1);
    flags = 0;
    for (int k = 0; k < 3; ++k) {
        const bool present = decoded.arrays[k] != nullptr;
        scales[k] = present ? decoded.arrays[k] : reinterpret_cast<const std::uint8_t*>(&kNoScale);
        strides[k] = present ? 4 : 0;
        flags |= present ? 1u << k : 0u;
    }
}

// Fills the output only after the range checks pass, so a failure leaves it reset. Offsets count
// from the start of the key data, not of the whole block. Room keys use their own header size and
// carry no scale arrays.
bool CameraKeys::Decode(const std::uint8_t* data, std::size_t size, CameraKeys* out, bool eventKeys)
{
    *out = CameraKeys{};
    if (data == nullptr || size < (eventKeys ? kKeyHeader : kRoomKeyHeader))
        return false;
    const int count = LoadU16(data + kKeyCount);
    // No keys is valid data: the result is true with an empty output, which is why callers also
    // test the count.
    if (count == 0)
        return true;
    const std::uint32_t keys = LoadU32(data + kKeyOffset);
    if (!InRange(keys, std::uint64_t(count) * kKeyBytes, size))
        return false;
    const std::uint8_t* arrays[3] = {nullptr, nullptr, nullptr};
    if (eventKeys && LoadF32(data + kKeyVersion) >= 1.0f) {
        if (size < kKeyHeaderWithArrays)
            return false;
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t at = LoadU32(data + kKeyArrays + 4 * k);
            // Offset 0 marks an array that is absent, not one at the start of the data.
            if (at == 0)
                continue;
            if (!InRange(at, std::uint64_t(count) * 4, size))
                return false;
            arrays[k] = data + at;
        }
    }
    out->keys = data + keys;
    out->count = count;
    for (int k = 0; k < 3; ++k)
        out->arrays[k] = arrays[k];
    return true;
}

// The state at a frame of decoded keys, every field written. The frame is
// clamped to the keys; an unordered one reads key 0.
[[gnu::always_inline]] inline void CameraCutSet::SampleDecoded(EventCameraState* out, const cKeysMemo& keys, float frame)
{
    // The negated test also catches NaN, which would otherwise pass both comparisons and reach the
    // integer conversion.
    if (!(frame >= 0.0f))
        frame = 0.0f;
    else if (frame > keys.last)
        frame = keys.last;
    const int i = static_cast<int>(frame);
    // At the last key the clamp makes f zero, so wrapping to key 0 adds no weight and only keeps
    // the read inside the array.
    const int j = i + 1 < keys.count ? i + 1 : 0;
    const float f = frame - static_cast<float>(i);
    // Frame 2.25 mixes 0.75 of key 2 with 0.25 of key 3. The scales below are not mixed and come
    // from key 2 alone.
    const float wi = 1.0f - f;
    const std::uint8_t* a = keys.keys + std::size_t(i) * kKeyBytes;
    const std::uint8_t* b = keys.keys + std::size_t(j) * kKeyBytes;
    float v[8];
    for (int k = 0; k < 8; ++k)
        v[k] = LoadF32(a + 4 * k) * wi + LoadF32(b + 4 * k) * f;
    out->eye = D3DXVECTOR4(v[0], v[1], v[2], 1.0f);
    out->target = D3DXVECTOR4(v[3], v[4], v[5], 1.0f);
    out->roll = v[6];
    out->fov = v[7];
    for (int k = 0; k < 3; ++k)
        out->scale[k] = LoadF32(keys.scales[k] + std::size_t(i) * keys.strides[k]);
    out->flags = keys.flags;
}

// Works on locals until every check has passed, so a refused block leaves the set that was loaded
// before in place. A null block is a request to empty the set and counts as success.
int CameraCutSet::Read(std::uint8_t* block, std::size_t size)
{
    if (block == nullptr) {
        Clear();
        return 1;
    }
    if (size < 4) {
        HwDebugPrint("[CameraCutSet] cut set of %zu bytes: no header", size);
        return 0;
    }
    // Only the current format starts with a version word. An older block starts directly with the
    // lane count, so its header fields sit 4 bytes earlier.
    const bool older = LoadF32(block) != kCurrentVersion;
    const std::size_t base = older ? 0 : 4;
    if (size < (older ? kOlderHeader : kCurrentHeader)) {
        HwDebugPrint("[CameraCutSet] cut set of %zu bytes: header cut short", size);
        return 0;
    }
    const std::int32_t lanes = LoadS32(block + base), cuts = LoadS32(block + base + 8);
    if (lanes < 0 || cuts < 0 || lanes > kMaxLanes || cuts > kMaxCuts) {
        HwDebugPrint("[CameraCutSet] %d lanes by %d cuts refused (at most %d by %d)", lanes, cuts, kMaxLanes,
                     kMaxCuts);
        return 0;
    }
    const std::size_t entryBytes = older ? kOlderEntryBytes : kEntryBytes;
    const std::uint32_t laneOffset = LoadU32(block + base + 4);
    const std::uint32_t cellOffset = LoadU32(block + base + 0x10);
    const std::uint32_t entryOffset = LoadU32(block + base + 0x18);
    const bool grid = lanes > 0 && cuts > 0;
    if (grid && (!InRange(laneOffset, std::uint64_t(lanes) * kLaneBytes, size) || cellOffset > size ||
                 entryOffset > size)) {
        HwDebugPrint("[CameraCutSet] lane table, cells or entries past the end of %zu bytes", size);
        return 0;
    }
    std::int32_t laneFirst[kMaxLanes] = {};
    const std::uint8_t* entries = block + entryOffset;
    if (grid) {
        const std::uint64_t cellsAvailable = (size - cellOffset) / kCellBytes;
        const std::uint64_t entriesAvailable = (size - entryOffset) / entryBytes;
        // One past the highest entry named by any cell. Cells naming entries 0 to 2 and 5 to 6
        // give 7, so the unnamed entries 3 and 4 are checked as well.
        std::uint64_t used = 0;
        for (int lane = 0; lane < lanes; ++lane) {
            const std::int32_t first = LoadS32(block + laneOffset + lane * kLaneBytes + 4);
            if (first < 0 || std::uint64_t(first) + std::uint64_t(cuts) > cellsAvailable) {
                HwDebugPrint("[CameraCutSet] lane %d: cells from %d past the end", lane, first);
                return 0;
            }
            laneFirst[lane] = first;
            for (int cut = 0; cut < cuts; ++cut) {
                const std::uint8_t* cell = block + cellOffset + (std::size_t(first) + cut) * kCellBytes;
                const std::int32_t takes = LoadS32(cell), firstEntry = LoadS32(cell + 4);
                if (takes < 0 || firstEntry < 0 ||
                    std::uint64_t(firstEntry) + std::uint64_t(takes) > entriesAvailable) {
                    HwDebugPrint("[CameraCutSet] lane %d cut %d: %d takes from entry %d past the end", lane, cut,
                                 takes, firstEntry);
                    return 0;
                }
                if (takes > 0 && std::uint64_t(firstEntry) + takes > used)
                    used = std::uint64_t(firstEntry) + takes;
            }
        }
        // Needs the finished total, and must come before the members are assigned.
        if (!CheckEntries(block, size, entries, entryBytes, used))
            return 0;
    }
    block_ = block;
    size_ = size;
    older_ = older;
    entryBytes_ = entryBytes;
    lanes_ = lanes;
    cuts_ = cuts;
    cells_ = grid ? block + cellOffset : nullptr;
    entries_ = grid ? entries : nullptr;
    // Old memos point into the previous block and could match the same cut and take in the new
    // one.
    for (cKeysMemo& memo : memo_)
        memo = cKeysMemo{};
    // Only the cells of the grid are read (EntryAt tests lane and cut first).
    for (int lane = 0; lane < kMaxLanes; ++lane)
        laneFirst_[lane] = laneFirst[lane];
    // Takes and first entries are copied out after checking, so EntryAt indexes with the checked
    // numbers even if the block's bytes change later.
    for (int lane = 0; grid && lane < lanes; ++lane) {
        const std::uint8_t* cell = cells_ + std::size_t(laneFirst[lane]) * kCellBytes;
        for (int cut = 0; cut < cuts; ++cut, cell += kCellBytes) {
            cellTakes_[lane][cut] = LoadS32(cell);
            cellFirst_[lane][cut] = LoadS32(cell + 4);
        }
    }
    return 1;
}

// Every entry up to the last one a cell names: a keyframe entry's key data
// lies inside the block.
bool CameraCutSet::CheckEntries(const std::uint8_t* block, std::size_t size, const std::uint8_t* entries,
                                std::size_t entryBytes, std::uint64_t used)
{
    for (std::uint64_t i = 0; i < used; ++i) {
        const std::uint8_t* e = entries + i * entryBytes;
        const std::uint32_t keyData = LoadU32(e + kKeyData);
        if (static_cast<std::int8_t>(e[kType]) != kCameraKeys || keyData == 0)
            continue;
        CameraKeys keys;
        // Decode gets the bytes left from the key data on, which bounds its inner offsets by the
        // block's end.
        if (keyData >= size || !CameraKeys::Decode(block + keyData, size - keyData, &keys)) {
            HwDebugPrint("[CameraCutSet] entry %u: key data at %u does not fit", unsigned(i), keyData);
            return false;
        }
    }
    return true;
}

// The captured game camera belongs to the running game and not to the block, so it survives the
// reset.
void CameraCutSet::Clear()
{
    const EventCameraState captured = captured_;
    *this = CameraCutSet{};
    captured_ = captured;
}

const std::uint8_t* CameraCutSet::GetCell(int lane, int cut) const
{
    if (lane < 0 || lane >= lanes_ || cut < 0 || cut >= cuts_)
        return nullptr;
    return cells_ + (std::size_t(laneFirst_[lane]) + cut) * kCellBytes;
}

// The gate to the entries for the rest of the class: an index outside the grid, or a take the cell
// does not have, gives null. An empty set has no lanes, so its null entry pointer is never used.
const std::uint8_t* CameraCutSet::EntryAt(int lane, int cut, int take) const
{
    if (lane < 0 || lane >= lanes_ || cut < 0 || cut >= cuts_ || take < 0 || take >= cellTakes_[lane][cut])
        return nullptr;
    return entries_ + (std::size_t(cellFirst_[lane][cut]) + take) * entryBytes_;
}

CameraEntry CameraCutSet::GetEntry(int lane, int cut, int take) const
{
    CameraEntry out;
    const std::uint8_t* e = EntryAt(lane, cut, take);
    if (e == nullptr)
        return out;
    out.valid = true;
    out.type = static_cast<std::int8_t>(e[kType]);
    out.blendType = e[kBlendType];
    out.blendLength = LoadU16(e + kBlendLength);
    out.keyOffset = LoadU32(e + kKeyData);
    out.length = LoadU16(e + kLength);
    out.easeType = e[kEaseType];
    out.easeParam = e[kEaseParam];
    // Older entries do not supply these fields, which keep their defaults.
    if (!older_) {
        out.bone = static_cast<std::int16_t>(LoadU16(e + kBone));
        out.flags = e[kEntryFlags];
        for (int i = 0; i < 8; ++i)
            out.actors[i] = LoadS32(e + kActors + 4 * i);
    }
    return out;
}

EventBlock CameraCutSet::GetKeyData(int lane, int cut, int take) const
{
    const std::uint8_t* e = EntryAt(lane, cut, take);
    if (e == nullptr)
        return {};
    const std::uint32_t at = LoadU32(e + kKeyData);
    if (at == 0 || at >= size_)
        return {};
    // The size runs to the end of the block and is no measure of the key data, so each reader
    // checks that its own record fits.
    return {block_ + at, size_ - at};
}

// Room, fixed and orbit shots read their data from lane 0, take 0 of the cut, whichever lane and
// take is being sampled.
EventBlock CameraCutSet::GetKeyDataOfCut(int cut) const { return GetKeyData(0, cut, 0); }

int CameraCutSet::GetTakeCount(int lane, int cut) const
{
    return lane >= 0 && lane < lanes_ && cut >= 0 && cut < cuts_ ? cellTakes_[lane][cut] : 0;
}

int CameraCutSet::GetEntryType(int lane, int cut, int take) const
{
    const std::uint8_t* e = EntryAt(lane, cut, take);
    return e != nullptr ? static_cast<std::int8_t>(e[kType]) : -1;
}

// Steps back over continuing shots to the one they continue. If cut 0 holds keys and cuts 1 and 2
// continue, cut 2 reports the keyframe type. The result is -1 when an earlier cut lacks this take
// or the chain runs past cut 0.
int CameraCutSet::FindOwnType(int lane, int cut, int take) const
{
    for (int c = cut; c >= 0; --c) {
        const std::uint8_t* e = EntryAt(lane, c, take);
        if (e == nullptr)
            return -1;
        const int type = static_cast<std::int8_t>(e[kType]);
        if (type != kCameraContinue)
            return type;
    }
    return -1;
}

// A stored length wins over everything else; zero means it is derived from the type. Keyframe and
// room shots then last one frame per key, so 90 keys give 90 frames. A missing entry gives 1,
// which makes its last frame 0 in SampleEnd.
float CameraCutSet::GetLength(int lane, int cut, int take) const
{
    const std::uint8_t* e = EntryAt(lane, cut, take);
    if (e == nullptr)
        return 1.0f;
    if (const int length = LoadU16(e + kLength))
        return static_cast<float>(length);
    switch (static_cast<std::int8_t>(e[kType])) {
    case kCameraKeys: {
        CameraKeys keys;
        const EventBlock data = GetKeyData(lane, cut, take);
        if (CameraKeys::Decode(data.data, data.size, &keys) && keys.count > 0)
            return static_cast<float>(keys.count);
        return 1.0f;
    }
    case kCameraRoom: {
        const EventBlock names = GetKeyDataOfCut(cut);
        if (names.size < kRoomNameBytes)
            return kDefaultLength;
        const CameraSetStore::cEntry room =
            FindRoomCamera(SceneManager::GetCurrentRoom(), LoadS32(names.data), LoadS32(names.data + 4));
        CameraKeys keys;
        if (room && CameraKeys::Decode(room.data, room.size, &keys, false) && keys.count > 0)
            return static_cast<float>(keys.count);
        return kDefaultLength;
    }
    case kCameraFixed:
    case kCameraDefault:
    case kCameraContinue:
    case kCameraOrbit:
        return kDefaultLength;
    // Live shots land here, so without a stored length even frame 0 fails the record checks.
    default:
        return 0.0f;
    }
}

// The decoded keys of a keyframe entry, remembered as the lane's last
// sampled entry; null without keys. What is remembered was checked when it
// was decoded and lies inside the block whatever the block holds since.
const CameraCutSet::cKeysMemo* CameraCutSet::KeysOf(int lane, int cut, int take, const std::uint8_t* entry) const
{
    // Written before decoding, so a failed decode replaces the old keys too. The count is then 0,
    // which Sample refuses to reuse. The eye flag is stored because the shortcut in Sample never
    // looks at the entry.
    cKeysMemo& memo = memo_[lane];
    memo.cut = cut;
    memo.take = take;
    memo.keepEye = !older_ && (entry[kEntryFlags] & kKeepGameEye) != 0;
    const std::uint32_t at = LoadU32(entry + kKeyData);
    CameraKeys keys;
    if (at == 0 || at >= size_ || !CameraKeys::Decode(block_ + at, size_ - at, &keys))
        keys = CameraKeys{};
    memo.Take(keys);
    return memo.count > 0 ? &memo : nullptr;
}

// Replaces the position only; target, roll and field of view stay those of the shot.
void CameraCutSet::KeepGameEye(EventCameraState* out) const
{
    out->eye.x = captured_.eye.x;
    out->eye.y = captured_.eye.y;
    out->eye.z = captured_.eye.z;
}

void CameraCutSet::Sample(EventCameraState* out, int lane, int cut, int take, float frame) const
{
    // The lane's last keyframe entry again: its keys are at hand.
    if (lane >= 0 && lane < kMaxLanes) {
        const cKeysMemo& memo = memo_[lane];
        // The count test matters: a memo without keys must take the long way, where the captured
        // camera is used.
        if (memo.cut == cut && memo.take == take && memo.count > 0) {
            SampleDecoded(out, memo, frame);
            if (memo.keepEye)
                KeepGameEye(out);
            return;
        }
    }
    SampleEntry(out, lane, cut, take, frame);
}

void CameraCutSet::SampleEntry(EventCameraState* out, int lane, int cut, int take, float frame) const
{
    const std::uint8_t* e = EntryAt(lane, cut, take);
    if (e == nullptr) {
        *out = captured_;
        return;
    }
    const int type = static_cast<std::int8_t>(e[kType]);
    // Keyframes fill the whole state here. Other types start from a default state, because several
    // of them set only eye, target, roll and field of view.
    if (type == kCameraKeys) {
        if (const cKeysMemo* memo = KeysOf(lane, cut, take, e))
            SampleDecoded(out, *memo, frame);
        else
            *out = captured_;
    } else {
        *out = EventCameraState{};
    }
    switch (type) {
    case kCameraKeys:
        break;
    case kCameraRoom: {
        const EventBlock names = GetKeyDataOfCut(cut);
        CameraSetStore::cEntry room;
        if (names.size >= kRoomNameBytes)
            room = FindRoomCamera(SceneManager::GetCurrentRoom(), LoadS32(names.data), LoadS32(names.data + 4));
        CameraKeys keys;
        if (room && CameraKeys::Decode(room.data, room.size, &keys, false) && keys.count > 0) {
            // Room keys lie outside the block, so they go through a local memo and are looked up
            // again on each sample. The lane's memo holds only keys from the block.
            cKeysMemo roomKeys;
            roomKeys.Take(keys);
            SampleDecoded(out, roomKeys, frame);
        } else
            *out = LiveGameCamera();
        break;
    }
    case kCameraFixed: {
        const EventBlock points = GetKeyDataOfCut(cut);
        if (points.size < kFixedPointBytes) {
            *out = captured_;
            break;
        }
        float v[8];
        for (int k = 0; k < 8; ++k)
            v[k] = LoadF32(points.data + 4 * k);
        out->eye = D3DXVECTOR4(v[0], v[1], v[2], 1.0f);
        out->target = D3DXVECTOR4(v[3], v[4], v[5], 1.0f);
        out->roll = v[6];
        out->fov = v[7];
        break;
    }
    case kCameraDefault:
        CameraManager::MainCamera().GetDefaultView(&out->eye, &out->target);
        out->eye.w = out->target.w = 1.0f;
        out->roll = 0.0f;
        out->fov = kDefaultFov;
        break;
    case kCameraContinue:
        SampleEnd(out, lane, cut);
        break;
    case kCameraOrbit: {
        const EventBlock point = GetKeyDataOfCut(cut);
        const cGameObj* player = SceneManager::GetPlayerObject();
        if (point.size < kOrbitPointBytes || player == nullptr) {
            *out = captured_;
            break;
        }
        const D3DXVECTOR3 p(LoadF32(point.data), LoadF32(point.data + 4), LoadF32(point.data + 8));
        SampleOrbitShot(out, p, player->RotationMatrix(), Xyz(player->centre), frame);
        break;
    }
    case kCameraLive:
        *out = LiveGameCamera();
        break;
    default:
        break;
    }
    // Applied after the switch so that it covers every type, including the fallbacks.
    if (!older_ && (e[kEntryFlags] & kKeepGameEye) != 0)
        KeepGameEye(out);
}

// The last frame is the length minus one: a 60-key shot is sampled at 59, its last key. The
// previous cut may itself continue, in which case Sample comes back here with a smaller cut, so
// the recursion ends at cut 0 with the captured camera.
void CameraCutSet::SampleEnd(EventCameraState* out, int lane, int cut) const
{
    if (cut <= 0) {
        *out = captured_;
        return;
    }
    Sample(out, lane, cut - 1, 0, GetLength(lane, cut - 1, 0) - 1.0f);
}

void CameraCutSet::CaptureGameCamera() { captured_ = LiveGameCamera(); }

int CameraCutSet::IsRecordValid(const EventRecord& record) const
{
    const int lane = record.ActorNumber();
    if (lane == -1 || EntryAt(lane, record.Cut(), record.Take()) == nullptr)
        return 0;
    // The length is exclusive: 60 accepts frame 59 and refuses frame 60.
    return static_cast<float>(record.Frame()) < GetLength(lane, record.Cut(), record.Take()) ? 1 : 0;
}

// Uses lane 0 whatever actor number the record holds.
int CameraCutSet::IsSoftRecordValid(const EventRecord& record) const
{
    if (EntryAt(0, record.Cut(), record.Take()) == nullptr)
        return 0;
    return static_cast<float>(record.Frame()) < GetLength(0, record.Cut(), record.Take()) ? 1 : 0;
}

// Both points are turned out of the object's tilt first, so the angle is measured about the
// object's own vertical. It is 0 toward +z and a quarter turn toward +x. Only the difference of
// the points counts, so turning them without translation is enough.
float CameraCutSet::YawToPoint(const D3DXVECTOR3& point, const D3DXMATRIX& rotation, const D3DXVECTOR3& centre)
{
    D3DXMATRIX tilt, untilt;
    Tilt(rotation, &tilt, &untilt);
    const D3DXVECTOR3 p = TurnNormal(point, untilt), c = TurnNormal(centre, untilt);
    return std::atan2(p.x - c.x, p.z - c.z);
}

// Gives 0 when there is no player or the point does not fit, which cannot be told from a point
// straight ahead.
float CameraCutSet::GetYawToCutPoint(int cut) const
{
    const EventBlock point = GetKeyDataOfCut(cut);
    const cGameObj* player = SceneManager::GetPlayerObject();
    if (point.size < kOrbitPointBytes || player == nullptr)
        return 0.0f;
    const D3DXVECTOR3 p(LoadF32(point.data), LoadF32(point.data + 4), LoadF32(point.data + 8));
    return YawToPoint(p, player->RotationMatrix(), Xyz(player->centre));
}

// CameraCutSet::SampleOrbitShot. In: the cut's point, the object's rotation
// and centre, the frame. Out: the two constant views pivot-mixed by the eased
// time in seconds, turned toward the point and into the object's tilt, and
// the roll its up vector gives.
void CameraCutSet::SampleOrbitShot(EventCameraState* out, const D3DXVECTOR3& point, const D3DXMATRIX& rotation,
                                   const D3DXVECTOR3& centre, float frame)
{
    EventCameraState a, b;
    a.eye = D3DXVECTOR4(-0.59f, 1.1f, 1.9f, 1.0f);
    a.target = D3DXVECTOR4(0.0f, 1.55f, 0.0f, 1.0f);
    b.eye = D3DXVECTOR4(-1.12f, 1.1f, 1.62f, 1.0f);
    b.target = D3DXVECTOR4(0.0f, 1.4f, 0.2f, 1.0f);
    a.fov = b.fov = kOrbitFov;
    // Ease works in seconds here, so frame 30 goes in as about 0.5.
    const float t = Ease(frame * kSecondsPerFrame, kOrbitEase, kOrbitEaseParam);
    EventCameraState mixed;
    PivotMixTarget(&mixed, a, b, D3DXVECTOR3(0.0f, 1.0f, 0.0f), t);

    D3DXMATRIX tilt, untilt, turn;
    Tilt(rotation, &tilt, &untilt);
    const D3DXVECTOR3 p = TurnNormal(point, untilt), c = TurnNormal(centre, untilt);
    D3DXMatrixRotationY(&turn, std::atan2(p.x - c.x, p.z - c.z));
    // Row vectors apply the left matrix first: the views turn toward the point while upright and
    // are then tilted with the object. The centre is added afterwards because TurnNormal drops
    // translation.
    const D3DXMATRIX place = turn * tilt;
    const D3DXVECTOR3 eye = TurnNormal(Xyz(mixed.eye), place) + centre;
    const D3DXVECTOR3 target = TurnNormal(Xyz(mixed.target), place) + centre;

    D3DXVECTOR3 up = TurnNormal(D3DXVECTOR3(0.0f, 1.0f, 0.0f), tilt);
    const D3DXVECTOR3 d = target - eye;
    D3DXMATRIX m;
    // The two rotations undo the view's yaw and pitch, bringing the view direction onto -z. What
    // the object's up vector still leans sideways is the roll.
    D3DXMatrixRotationY(&m, -std::atan2(-d.x, -d.z));
    up = TurnNormal(up, m);
    D3DXMatrixRotationX(&m, -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
    up = TurnNormal(up, m);

    *out = mixed;
    out->eye = D3DXVECTOR4(eye, 1.0f);
    out->target = D3DXVECTOR4(target, 1.0f);
    // For an upright object up.x is 0 and up.y positive, so the roll is 0.
    out->roll = std::atan2(-up.x, up.y);
}
