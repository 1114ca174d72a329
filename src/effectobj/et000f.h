#pragma once
// The light bar (et000f): up to six straight segments, each drawn by an
// et0001 line, that hurt what they touch. It slides ahead at a growing speed
// (action 0) or rides the path of its rig et00a0 (action 1), and ends after
// its life or shortly after it hit something (action 2). Its user's object
// id chooses the effect bank and the sounds; the user creates it, then calls
// SetVelocity, SetSpin, SetOwner, optionally SetBody or Ride, and AddSegment
// once a segment.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cAtHit;
class cObjHit;
class et00a0;

class et000f : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000f;
    static constexpr int kSegments = 6;
    static constexpr int kBodies = 11;
    static constexpr std::int32_t kOwnerEm0080 = 0x20080, kOwnerEm1010 = 0x21010, kOwnerGm0511 = 0x50511;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    enum eAction : std::int32_t { kActSweep = 0, kActRide = 1, kActEnd = 2 };
    static constexpr float kDelay = 30.0f, kLineDelay = 15.0f, kLinger = 30.0f, kEndFrames = 30.0f;
    static constexpr float kLife = 120.0f, kLifeEm1010 = 300.0f, kLifeRide = 180.0f;
    static constexpr float kSoundStopFrames = 3.0f;
    // The faces a segment's ends are cut at (the exclusion mask of its two
    // queries from the midpoint).
    static constexpr std::uint32_t kWallCutMask = 0x400028;

    // The core pack's et0001 model (0 without it), inactive, every point at
    // the origin, no segment, rig or sound; action 0.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    // The segments' world ends (cut at walls), the lines and the attack
    // capsules.
    void PostUpdate() override;
    // Its lines and rig retired with it.
    void Release() override;

    void SetVelocity(const D3DXVECTOR4& v) { velocity = v; }
    void SetSpin(const D3DXVECTOR4& s) { spin = s; }
    // The user's kind chooses the bank and plays the set-up sound, whose
    // handle the bar holds until its end. A user object given is watched:
    // once it is gone the bar stops attacking and lingers out.
    void SetOwner(std::int32_t kind, cObj* user = nullptr);
    // Solid bodies in one of three shapes (0 vertical, 1 horizontal, 2 H).
    void SetBody(int type);
    // The rig made and played from the frame; action 1. Without a rig
    // nothing else.
    void Ride(float startFrame, float speed, float targetX, float startX);
    // The same on a rig made already (null: nothing).
    void RideOn(et00a0* rig, float startFrame, float speed, float targetX, float startX);
    // A segment between a and b in the bar's frame and its line; null (and
    // nothing) with six already.
    cGameObj* AddSegment(const D3DXVECTOR4& a, const D3DXVECTOR4& b);

    // The names the gunners call the same steps by.
    void SetDirection(const D3DXVECTOR4& v) { SetVelocity(v); }
    void SetAngles(const D3DXVECTOR4& s) { SetSpin(s); }
    cGameObj* AddBar(const D3DXVECTOR4& a, const D3DXVECTOR4& b) { return AddSegment(a, b); }
    // Bound to a carrier's track: the rig ridden from the track position,
    // the carrier's three words kept for the rig's owner.
    void SetPath(float position, std::int32_t track, std::int32_t controller, std::int32_t record)
    {
        pathWords[0] = track;
        pathWords[1] = controller;
        pathWords[2] = record;
        Ride(position, 1.0f, 0.0f, 0.0f);
    }

    void Sweep();
    void RideSweep();
    void End();
    // The bar's up axis turned toward the ground under it, a degree a frame
    // at most.
    void AlignToGround();

    cAtHit* AttackVolume(int n) const { return n >= 0 && n < kSegments ? attackVolumes[n] : nullptr; }
    cObjHit* BodyVolume(int n) const { return n >= 0 && n < kBodies ? bodyVolumes[n] : nullptr; }
    cGameObj* Line(int n) const;
    et00a0* Rig() const;

    // Action words.
    std::int32_t effectOn = 0;
    std::int32_t armed = 0;
    float life = 0.0f;
    float fade = 0.0f;
    float speedFactor = 0.0f;
    float delay = 0.0f;
    float endTimer = 0.0f;

    D3DXVECTOR4 shownEnds[kSegments][2] = {};
    D3DXVECTOR4 segmentEnds[kSegments][2] = {};
    D3DXVECTOR4 worldEnds[kSegments][2] = {};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 spin{0.0f, 0.0f, 0.0f, 1.0f};
    cObjRef lines[kSegments];
    std::int32_t lineStarted[kSegments] = {};
    std::int32_t segmentCount = 0;
    std::int32_t attacking = 0;
    std::int32_t ownerKind = -1;
    std::uint32_t heldSound = 0;
    cObjRef rideRig;
    float rideSpeed = 0.0f;
    D3DXVECTOR4 rideOffset{0.0f, 0.0f, 0.0f, 1.0f};
    float rideTarget = 0.0f;
    float lineDelay = 0.0f;
    std::uint32_t effectBank = kNoBank;
    // The user object watched (set with SetOwner), and whether one was.
    cObjRef user;
    std::int32_t userWatched = 0;
    // The carrier's track, controller and record words (SetPath).
    std::int32_t pathWords[3] = {};

private:
    void StopHeldSound();
    // The bank of a known kind (the charge and line effects), 0 else.
    std::uint32_t KindBank() const;
    void StartCharge();
    // The delay's end: the charge effect swapped for the launch effect and
    // sound once; the segments grown.
    void Launch();
    void Grow();
    void ClearVictims();
    // A segment's victim or a gone user: the push off, the life cut.
    void CutLife();
    int AnyVictim() const;

    cAtHit* attackVolumes[kSegments] = {};
    cObjHit* bodyVolumes[kBodies] = {};
};

// The object as a light bar, or null.
et000f* AsEt000f(cObj* object);
