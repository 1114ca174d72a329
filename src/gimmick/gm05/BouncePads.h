#pragma once
// The bounce pads: gm055e (six pads the player's attacks or em0600's sweep
// destroy and that grow back behind the object), gm055f (eight fixed pads
// whose point lies 4.5 short of the pad) and gm056c (one pad). Standing on
// one starts the pad search over all of them (ObjManager::FindPadBounceTarget);
// the chosen object pulses, a frame later through the command queue. Each
// plays its appearing motion, then its idle motion.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cHitScr;

class cBouncePad : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr int kTimeChannel = 3;
    static constexpr float kSearchAngle = 1.2217305f, kSearchDistance = 50.0f;
    static constexpr float kNearest = 5.0f, kMostHeight = 50.0f;
    static constexpr float kGlowStep = 0.1745329f;
    static constexpr std::int32_t kCommandBounced = 0x7e02;

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
    void UpdateFade() override;
    // The pad search's pick: the pulse, a frame later through the queue.
    void MarkInUse(int which) override;
    void ApplyCommand(std::int32_t command, std::int32_t value);
    int TestHangTarget(float angleLimit, float* bestDistance, D3DXVECTOR4* point) override
    {
        return FindBouncePoint(point, bestDistance, angleLimit);
    }
    // 1 when a pad's point is nearer than *best within the angle: *best,
    // *out and LastPad take it.
    virtual int FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle) = 0;
    float Glow() const { return glow; }

    cHitScr* ColMesh = nullptr;
    std::uint32_t MotionEnded = 0;
    std::uint32_t IdleStarted = 0;
    std::uint32_t Bounced = 0;
    float GlowPhase = 1.0f;
    std::uint32_t LastPad = 0;

protected:
    // The class's motion files by its placement variant.
    virtual const char* AppearingMotion() const = 0;
    virtual const char* IdleMotion() const = 0;
    virtual int InitOwn() { return 1; }
    virtual float FrameScale() { return timeScaleHandle.GetScale(); }
    virtual float GlowLift() const { return 2.0f; }
    // The pad's mesh (-1: the whole model takes the glow).
    virtual int PadMesh(std::uint32_t pad) const = 0;
    void PlayFile(const char* path);
    // The pad search from this object when the player stands on it.
    void SearchWhenStoodOn(bool skipSelf);
    // The angle test of the find operations: the heading to p from the
    // player within maxAngle of its yaw.
    static bool WithinAngle(cGameObj& player, const D3DXVECTOR4& p, float maxAngle);
    // The height of p over the player's centre in the player's frame.
    static float HeightInFrame(cGameObj& player, const D3DXVECTOR4& p);
    const cModelNode* PadBone(std::uint32_t pad) { return GetBone(static_cast<int>(pad)); }

    float glow = 1.0f;
};

class gm055e : public cBouncePad {
public:
    using cBouncePad::cBouncePad;
    static constexpr std::uint32_t kId = 0x5055e;
    static constexpr int kPads = 6;
    static constexpr std::uint32_t kPresent = 0x4000001;
    static constexpr float kRegrowFrames = 180.0f;
    static constexpr float kSweepReach = 15.0f;
    static constexpr float kSweepFrom = 1.0471976f, kSweepTo = 1.5707964f;
    static constexpr float kSafeFrom = -1.3962634f, kSafeTo = 0.7853982f;
    static constexpr float kCollisionReach = 50.0f;
    static constexpr float kOppositeDot = -0.7f;
    static constexpr std::uint32_t kEm0600 = 0x20600;
    static constexpr int kEm0600Bone = 6;
    static constexpr int kBreakSe = 103;

    void PreUpdate() override;
    void PostUpdate() override;
    void Release() override;
    int FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle) override;

    bool IsPresent(int pad) const;
    void DestroyPad(int pad);
    cDmgWk* PadHurt(int pad) const;
    // The pad's heading from em0600's bone 6 in its frame, less its yaw;
    // false when the pad lies 15 or more from that bone.
    static bool SweepAngle(cGameObj& em0600, const cModelNode& bone6, const D3DXVECTOR4& pad, float* angle);

    float RegrowTimer[kPads] = {};
    cOwnEffectBank bank;

protected:
    const char* AppearingMotion() const override;
    const char* IdleMotion() const override;
    int InitOwn() override;
    float GlowLift() const override { return 3.0f; }
    int PadMesh(std::uint32_t pad) const override { return static_cast<int>(pad); }
};

class gm055f : public cBouncePad {
public:
    using cBouncePad::cBouncePad;
    static constexpr std::uint32_t kId = 0x5055f;
    static constexpr int kPads = 8;
    static constexpr float kShort = 4.5f;
    // GameFlags word 18 bit 0x400 stops the search.
    static constexpr int kStopWord = 18;
    static constexpr std::uint32_t kStopBit = 0x400;
    static constexpr int kMeshOfPad[kPads] = {0, 6, 1, 2, 3, 4, 5, 7};

    void PreUpdate() override;
    int FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle) override;

protected:
    // Its parent's scale while attached (em0600's set pieces).
    float FrameScale() override
    {
        cBouncePad::FrameScale();
        return GetTimeScale();
    }
    const char* AppearingMotion() const override;
    const char* IdleMotion() const override;
    int PadMesh(std::uint32_t pad) const override { return pad < kPads ? kMeshOfPad[pad] : 0; }
};

class gm056c : public cBouncePad {
public:
    using cBouncePad::cBouncePad;
    static constexpr std::uint32_t kId = 0x5056c;
    static constexpr float kMostBelow = 0.5235988f;

    void PreUpdate() override { SearchWhenStoodOn(false); }
    int FindBouncePoint(D3DXVECTOR4* out, float* best, float maxAngle) override;

protected:
    const char* AppearingMotion() const override { return "gm056c.dat\\gm056c_001.mot"; }
    const char* IdleMotion() const override { return "gm056c.dat\\gm056c_000.mot"; }
    int PadMesh(std::uint32_t) const override { return -1; }
};
