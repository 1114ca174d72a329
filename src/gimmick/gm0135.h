#pragma once
// The flying debris of em0100's fight, one class for gm0135, gm013c and
// gm013d (with effect banks) and gm055a-gm055c, gm056d-gm056f (models
// only, with a sphere collider). A piece is launched upward along its
// tilted up axis, tumbles, falls back and lands; the boss aims it at a
// point. While slow motion runs, a player standing on a piece is bounced
// toward the best-placed next piece, which pulses to show it.
//
// Actions: 0 launch with spin, 1 launch straight, 2 drop, 3 landed (above
// 3 runs 0).

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "platform/math/D3DXMath.h"

#include <atomic>
#include <cstdint>

class cCollider;
class cHitScr;

class gm0135 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50135, kIdB = 0x5013c, kIdC = 0x5013d;
    static constexpr std::uint32_t kNoBank = 0x80000000u;
    enum eAction : std::int32_t { kActionSpin, kActionStraight, kActionDrop, kActionLanded, kActionCount };
    static constexpr int kTimeChannel = 3;
    static constexpr float kMostPitch = 0.5235988f, kMostSpin = 0.006981317f;
    static constexpr float kGravity = 0.015f, kSlowStep = 0.02f, kLeastSlow = 0.1f;
    static constexpr float kDropDelay = 15.0f, kLandedFrames = 120.0f, kFadeStep = 0.05f;
    static constexpr float kPulseStep = 0.17453292f;
    // The next-piece search: 60 degrees of heading and of up axis, 80 units.
    static constexpr float kNextAngle = 1.0471976f, kNextReach = 80.0f;
    static constexpr std::uint32_t kSolidOffFlag = 2;
    static constexpr std::uint32_t kSkipSpinFlag = 0x2000000;

    // The three ids with banks.
    static bool IsDebris(std::uint32_t id) { return id == kId || id == kIdB || id == kIdC; }
    // Every id of the class; its pack tag ("gm0135", ...), null for another.
    static const char* Tag(std::uint32_t id);
    static bool IsPiece(std::uint32_t id) { return Tag(id) != nullptr; }
    // The launch speed of a placement variant (straight: action 1's).
    static float LaunchSpeed(int variant, bool straight);

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override { UpdateColour(); }
    // The occlusion fade and the pulse colour.
    void UpdateColour();
    // The point it is aimed at, stored; its yaw turned toward it.
    void AimAt(const D3DXVECTOR4& point);
    // The next-piece search's mark (any worker): the piece pulses.
    void MarkSelected() override { pulse.store(1, std::memory_order_relaxed); }

    D3DXVECTOR4 aimPoint{0.0f, 0.0f, 0.0f, 1.0f};
    cHitScr* collisionMesh = nullptr;
    std::uint32_t bankId = kNoBank;
    cOwnEffectBank bank;
    cCollider* collider = nullptr;
    std::atomic<std::int32_t> pulse{0};
    float pulseAngle = 1.0f;
    float colour = 1.0f;
    float speed = 0.0f, slowFactor = 1.0f, spinScale = 1.0f, spin = 0.0f;
    float timer = 0.0f;
    std::int32_t fade = 0;
    float alpha = 1.0f;
    // 1 once it has landed (the log and the room's tests).
    std::int32_t landed = 0;

private:
    void ActSpin();
    void ActStraight();
    void ActDrop();
    void ActLanded();
    void Launch(float launchSpeed, bool spinning);
    // One frame of the launch along the rotation; true once it landed.
    bool Fly(bool spinning);
    // The segment from `from` to the position: landed on a hit.
    bool LandOnHit(const D3DXVECTOR4& from);
    // The up axis of its angles and rotation: the launch's direction.
    D3DXVECTOR3 UpAxis();
    void StartEffect(int n);
};

// A piece of the three banked ids, or null.
gm0135* AsDebris(cObj* object);
// A piece of any id of the class, or null.
gm0135* AsDebrisPiece(cObj* object);
