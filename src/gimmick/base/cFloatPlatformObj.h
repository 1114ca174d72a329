#pragma once
// The platforms the player stands on: shown or hidden at once or by a
// 30-frame fade of the meshes and of the platform's own looping effect
// (collision off while hidden). By its mode bits a platform bobs, dips when
// the player lands on it and turns the player's gravity to its tilt while
// the player is near or on it. One attached to a gm0302 follows that
// object's shown state. The gimmick base's three-action update is not used.
//
// Gravity: an update only posts a claim; the serial point after the object
// phase applies one per frame (the platform the player stands on, else the
// newest platform by serial), so platforms on different workers never race.

#include "gimmick/base/cGimmickObj.h"
#include "obj/EspHandle.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cModelNode;

// A quad prism of a member's area: four (x, z) corners, then low and high Y.
struct PlatformArea {
    float corners[4][2];
    float lowY;
    float highY;
};

// An upright cylinder of a member's area: the centre of its base, radius,
// height.
struct PlatformCylinder {
    float x, y, z;
    float radius;
    float height;
};

class cFloatPlatformObj : public cGimmickObj {
public:
    static constexpr std::uint32_t kModeBob = 0x1;
    static constexpr std::uint32_t kModeDip = 0x2;
    static constexpr std::uint32_t kModeGravity = 0x4;
    static constexpr std::uint32_t kModeInert = 0x8;
    static constexpr std::uint32_t kNoEffect = 0xffff;
    static constexpr std::uint32_t kGm0302 = 0x50302;
    enum eState : std::int32_t { kHidden = 0, kFadingIn = 1, kShown = 2, kFadingOut = 3 };
    static constexpr float kFadeFrames = 30.0f;
    static constexpr float kDipCycle = 90.0f;
    static constexpr float kDipDepth = -2.0f;
    // The most state bodies one update runs.
    static constexpr int kMaxStatePasses = 4;

    ~cFloatPlatformObj() override;

    int Init() override;
    void Update() override;
    void PostUpdate() override {}
    // 0 hide, 1 show at once; 2 fade out, 3 fade in; others nothing.
    void SetSwitch(int code) override;

    // The operations in the gimmick base's nine places, in order.
    virtual void SetShown(int on);
    virtual void FadeShown(int on);
    virtual void Configure() {}
    // 1 when the player's centre, in the root bone's space, lies in the
    // member's area.
    virtual int IsInArea(const D3DXVECTOR3& localPoint);
    virtual void OnPlayerLanded() {}
    virtual int ExecHidden();
    virtual int ExecFadeIn();
    virtual int ExecShown();
    virtual int ExecFadeOut();

    // Inert (bit 8) switches collision off and deactivates at once.
    void SetModeBits(std::uint32_t bits);
    void SetEffectNo(std::uint32_t n) { effectNo = n; }
    // The motion (and sequence, null for none) from frame 0; Update steps it.
    void PlayMotion(const char* motionPath, const char* sequencePath);
    void StepMotion();
    using cGimmickObj::Hide;
    using cGimmickObj::Show;
    void Show(int fade);
    void Hide(int fade);
    void SetState(std::int32_t s)
    {
        state = s;
        stateStep = 0;
    }
    // The shown flag (1 while shown or fading in).
    int IsPlatformShown() const { return shown.load(std::memory_order_relaxed); }
    int IsPlayerOnMe() const;
    int IsOnGm0302() const;
    void BindRootBone();
    static int IsInQuadAreas(const PlatformArea& area, const D3DXVECTOR3& point);
    static int IsInCylinderArea(const PlatformCylinder& cylinder, const D3DXVECTOR3& point);
    void DrawArea(const void*) {}

    void FollowParent();
    void UpdateStanding();
    void StepBob();
    void UpdateDip();
    void RunStates();
    void UpdateGravity();
    void InitBob();
    void ResetDip();
    // The current depth fraction of the dip, 0 at rest and 1 at its bottom.
    float DipFraction() const;

    // The claims of this frame: one is applied (see the file comment), then
    // all are forgotten. Called at the serial point; nothing without claims.
    static void ApplyGravityClaims();
    static int PendingGravityClaims();
    // The serial of the platform whose claim was applied last (0: none yet).
    static std::uint32_t LastAppliedGravitySerial();
    static void ClearGravityClaims();

    std::uint32_t modeBits = 0;
    std::int32_t followingParent = 0;
    std::int32_t motionPlaying = 0;
    std::int32_t playerOn = 0;
    std::int32_t playerOnPrev = 0;
    std::int32_t state = kHidden;
    std::int32_t stateStep = 0;
    float fadeTime = 0.0f;
    // Read by the platforms attached to this one from their own workers.
    std::atomic<std::int32_t> shown{0};
    std::uint32_t effectNo = kNoEffect;
    EspHandle effectHandle;
    cModelNode* rootBone = nullptr;
    std::int32_t rootBoneId = 0;
    float bobAmplitude = 0.0f;
    float bobPhase = 0.0f;
    float bobPeriod = 0.0f;
    std::int32_t dipRunning = 0;
    float dipTime = 0.0f;

private:
    int Inert() const { return (modeBits & kModeInert) != 0 ? 1 : 0; }
    void ApplyFadeAlpha(float alpha);
    void PostGravity(const D3DXVECTOR3& direction, float rate, float angle);
};
