#pragma once
// The room's camera tracks: up to 128 tracks for each of four rooms, read
// from the room's "cut" member, 128 tracks supplied at run time and one
// script track. The camera step selects the track that holds the tracked
// object (the player unless set), blends into and out of it and applies
// its rule: a rail, a fixed view or follow settings. Game task only, no
// lock; Evaluate is a pure read that any worker may call.

#include "camera/CameraTrack.h"

#include <cstddef>
#include <cstdint>

class cGameObj;
struct cRoomContext;

namespace CameraTrackSet {

constexpr int kRooms = 4;
constexpr int kTracks = 128;
constexpr int kRuntimeTracks = 128;

// Event bits of the last step.
constexpr std::uint32_t kEventInside = 0x1;
constexpr std::uint32_t kEventNewGroup = 0x2;
constexpr std::uint32_t kEventLeft = 0x4;

constexpr float kStickPushed = 300.0f;
constexpr float kStickTakeBlend = 30.0f;
constexpr float kStickReturnBlend = 35.0f;

void Init();
void Release();
// Room start: the pack's first "cut" member, when there is one.
void LoadRoom(const cRoomContext& room);
// The first free slot takes the member's tracks; the flags of its records
// are written back into the member.
void LoadRoomTracks(int room, std::uint8_t* member, std::size_t size);
void ReleaseRoom(int room);
void SetTrackedObject(cGameObj* object);
cGameObj* TrackedObject();
// The camera step.
void Update();
int IsApplied();
void MarkApplied();

// The track that wins for the point (script cuts are not seen).
const CameraTrack* Find(const D3DXVECTOR3& point);
// out = in, or its mapping onto the rail of the track holding it.
void Evaluate(D3DXVECTOR4* out, const D3DXVECTOR4& in);
void EvaluateForObject(D3DXVECTOR4* out, cGameObj* object);

void SetScriptCut(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                  float blendOut);
// Room -1: the current room. The record bytes, or null.
std::uint8_t* EnableTrack(int key, int room);
std::uint8_t* DisableTrack(int key, int room);
std::uint8_t* FindRecord(int key, int room, int* slot);
CameraTrack* FindTrack(int key, int room);
void SetTrackCallback(void (*callback)(), int key, int room);
// Carries the track's volume and view with the object's bone (-1: root).
void AttachTrack(int key, cGameObj* object, int bone, int room);
void DetachTrack(int key, int room);
// A volume and a record of the caller's, for the current room.
void InitRuntimeTrack(int index, const std::uint8_t* volume, std::size_t volumeSize, std::uint8_t* record);
void ApplyRuntimeTrack(int index);

// The selection state.
const CameraTrack* Current();
const CameraTrack* Previous();
const CameraTrack* Held();
std::uint32_t EventBits();
int IsStickHeld();
int CountTracks(int room);

// Where rail tracks find their key lists and rails.
using KeyListLookup = const std::uint8_t* (*)(int room, int id, std::size_t* size);
using RailLookup = const RoomCameraPath* (*)(int room, int id);
void SetLookups(KeyListLookup keyLists, RailLookup rails);

} // namespace CameraTrackSet

void EnableCameraTrack(int key);
void DisableCameraTrack(int key);
void SetCameraTrackedObject(cGameObj* object);
void SetCameraScriptCut(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blendIn,
                        float blendOut);
// The platform battle's name for the same pose.
inline void CameraSetScriptPose(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, std::uint32_t flags, float blend,
                                float value)
{
    SetCameraScriptCut(eye, target, flags, blend, value);
}
// The turn point of a follow-settings track that turns toward one; else a
// zero vector.
const D3DXVECTOR4* GetCameraTrackTurnPoint(int key);
