#pragma once
// The shot the player fires while it rides (et0500): started with a shot
// record (kind 10 in room 0x500's bank), it accelerates each frame up to a
// speed limit, homes on the target found at launch, carries a capsule
// along the path it flew, splashes where it drops through height 0, and
// ends on a hit, at its life's end or when its owner goes; then it lingers
// 120 frames for its effects to fade.

#include "effectobj/et0004.h"

class et0500 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60500;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    static constexpr std::uint32_t kRoomBank = 0xf500u;
    static constexpr std::uint32_t kCompanionId = 0x5003e, kSplashId = 0x5003f, kEm00c0 = 0x200c0;
    static constexpr int kRoomKind = 10;
    static constexpr float kLingerFrames = 120.0f;
    static constexpr std::int32_t kExpiredMark = 123456789;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void Start(const ShotRecord& record, int frames, const D3DXVECTOR4& start);
    void SetAcceleration(float factor, float limit);
    cGameObj* FindTarget();
    // 1 when the shot crossed height 0 this frame (it then stands at the
    // crossing, where the splash is made).
    int CheckSplash();
    void SpawnSplash();
    void Accelerate();
    void Finish();
    cAtHit* AttackVolume() const { return attackVolume; }
    cGameObj* Target() const { return static_cast<cGameObj*>(target.Get()); }

    ShotRecord shot;
    float life = 0.0f;
    // In the shot's own frame, and turned into the world each frame.
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 worldVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 launchPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 frameStartPos{0.0f, 0.0f, 0.0f, 1.0f};
    float hitDelay = 0.0f;
    float travelled = 0.0f;
    int movedThisFrame = 0;
    int firstFrame = 0;
    float lingerTimer = 0.0f;
    int accelerationOn = 0;
    float accelerationFactor = 1.1f;
    float speedLimit = 100.0f;
    std::uint32_t effectBank = kNoBank;
    int effectsOn = 1;

private:
    cAtHit* attackVolume = nullptr;
    cObjRef target;
    // The companion gm003e of a kind 10 shot.
    cObjRef companion;

    D3DXVECTOR4 Turned(const D3DXMATRIX& m, const D3DXVECTOR4& v) const;
};

// The object as a riding shot, or null when it is none.
et0500* AsEt0500(cObj* object);
