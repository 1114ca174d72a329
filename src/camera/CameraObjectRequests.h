#pragma once
// What objects ask of the game camera from their phases (any worker): each
// request is kept until the game camera takes it as its next update starts,
// where it becomes the camera's own one-frame override. No object writes
// into the camera.
//
// Threads: Ask from any worker (the last distance before a take wins; of the
// take-overs, the lowest serial); Take on the camera's task.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

namespace CameraObjectRequests {

// An object's take-over of the view: the point the camera turns to at its
// turn rate (radians a frame), the follow distance and its speed, the pitch
// and its lower limit, the height with its rate and largest step.
struct cTakeover {
    std::uint32_t serial = 0;
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 1.0f};
    float turnRate = 0.0174533f;
    float distance = 10.0f;
    float distanceSpeed = 0.25f;
    float pitch = -0.20943952f;
    float pitchLimit = 0.7853982f;
    float height = 2.0f;
    float heightRate = 0.05f;
    float heightStep = 0.01f;
};

// The follow distance for the camera's next frame.
void AskDistance(float distance);
// The distance asked since the last take (and forgets it), or false.
bool TakeDistance(float* distance);
// A take-over for the camera's next frame; of several asked before one
// take, the one of the lowest serial (the oldest object) is kept.
void AskTakeover(const cTakeover& takeover);
// The take-over kept since the last take (and forgets it), or false.
bool TakeTakeover(cTakeover* takeover);
// One-frame words for the camera's next frame, ORed from any worker: the
// script requests A and B, the player as the camera's target, and the hold
// (an object places the view itself: the camera adds no offset of its own,
// neither the camera-area offset nor the pending shift, and makes no
// collision correction that frame), the boss view (the camera's
// boss-view word becomes 1 and stays), and the follow-up of the player (the
// direct view follows the point above the player that frame,
// cCameraBase::SetFollowPointFromPlayer), and a linked prop's sequence
// begun (once) and running (every frame of it): the camera's
// sequenceBegin and sequenceHold for that frame.
enum : std::uint32_t {
    kRequestA = 0x1,
    kRequestB = 0x2,
    kPlayerTarget = 0x4,
    kHold = 0x8,
    kBossView = 0x10,
    kFollowPlayer = 0x20,
    kSequenceBegin = 0x40,
    kSequenceHold = 0x80
};
void AskWords(std::uint32_t bits);
// The words asked since the last take (and forgets them).
std::uint32_t TakeWords();
// The camera's shift for its next frame (the last asked before a take wins).
void AskShift(const D3DXVECTOR4& shift);
bool TakeShift(D3DXVECTOR4* shift);
// The camera's look at an object for its next frame (cCamera::
// SetLookAtObject): the object, the angle and the bone; the last asked
// before a take wins, and an object gone before the take is not looked at.
void AskLookAt(cGameObj* object, float angle, int bone);
bool TakeLookAt(cGameObj** object, float* angle, int* bone);
// A reset of the camera's blends (cCamera::Reset) over the frames; of
// several, the longest.
void AskReset(float frames, int flag);
bool TakeReset(float* frames, int* flag);
// The camera's sway request (cCamera::SetRequest) for its next frame: the
// interval and the amplitude; the last asked before a take wins. A frame
// without one clears the request the camera holds (cCamera::ClearRequest).
void AskSway(float interval, float amplitude);
bool TakeSway(float* interval, float* amplitude);
// The camera's sub-mode for its next frame (cCamera::RequestMode); the
// last asked before a take wins.
void AskMode(int subMode);
bool TakeMode(int* subMode);
// The camera pulled in for its next frame: the follow distance and its
// speed, the pitch and its lower limit; the last asked before a take wins
// (a distance asked on its own still holds over it).
struct cPull {
    float distance = 10.0f;
    float distanceSpeed = 0.25f;
    float pitch = -0.20943952f;
    float pitchLimit = 0.7853982f;
};
void AskPull(const cPull& pull);
bool TakePull(cPull* pull);
// Forgets every request (a scene start, the tests).
void Reset();

// The follow height for the camera's next frame (cCamera::SetHeightParams:
// the goal, its rate and largest step); the last asked before a take wins.
void AskHeight(float goal, float rate, float maxStep);
bool TakeHeight(float* goal, float* rate, float* maxStep);
// The pitch and its lower limit for the camera's next frame
// (cCamera::SetPitch); the last asked before a take wins.
void AskPitch(float pitch, float lowerLimit);
bool TakePitch(float* pitch, float* lowerLimit);
// A reset of the camera's player reference (PlayerResetCameraReference),
// kept until the camera's next follow update takes it.
void AskResetReference();
bool TakeResetReference();

} // namespace CameraObjectRequests
