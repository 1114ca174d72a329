#pragma once
// gm030b, the great ball of room 0x310. Form 1 is the rolled-up ball (the
// "sphere" meshes), form 2 the open machine (the "polymsh" meshes and its
// effect 0). As a ball it drops, bounces four times and chases the player
// along its path motion; open, it hovers over the arena or plays its
// attack and travel motions phase by phase, with attack spheres,
// shockwave rings and shots at the room's targets. It drives the blast
// et001d it creates. The form word is read from other workers (the key
// holders gm0092/gm0093 and the burner gm0336 on it): it is atomic.

#include "gimmick/gm03/gm030bEvents.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cAtHit;
class cColck;
class cHitScr;
class cObjHit;

class gm030b : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5030b;
    static constexpr std::uint32_t kCompanionId = 0x6001d;
    static constexpr int kRoom = 0x310;
    // The form the key holders hide under (the open machine).
    static constexpr std::uint32_t kStateOff = 2;
    static constexpr int kMaxPhase = 3;
    static constexpr float kRadius = 8.5f;
    static constexpr float kGravity = 0.003f;
    static constexpr float kProbeHalf = 2.0f;
    static constexpr float kLeaveHeight = 1800.0f;
    static constexpr int kRingSegments = 8;
    static constexpr int kBounces = 3;
    enum eAction : std::int32_t {
        kActRest = 0,
        kActSpin,
        kActRestFlipped,
        kActRestSmall,
        kActRise,
        kActDrop,
        kActChase,
        kActLeave,
        kActHidden,
        kActLaunch,
        kActFly,
        kActHover,
        kActSeek,
        kActFollow,
        kActSlam,
        kActParked,
        kActIntro,
        kActAttack,
        kActTravel,
        kActionCount
    };

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { TickCrushSphere(); }
    void Release() override;
    void UpdateFade() override;
    // The event command (0-8; other values ignored).
    void SetSwitch(int value) override { OnEventCommand(value); }
    void OnEventCommand(int n);

    // The form word (0 before Init, then 1 or 2).
    std::uint32_t State() const { return form.load(std::memory_order_acquire); }
    std::int32_t GetForm() const { return static_cast<std::int32_t>(State()); }
    void SetForm(int f);

    // Room-script entry points.
    void StartSpin() { SetAction(kModeNormal, kActSpin, 0, 0); }
    void StartRestFlipped() { SetAction(kModeNormal, kActRestFlipped, 0, 1); }
    void StartHover() { SetAction(kModeNormal, kActHover, 0, 0); }
    // Script values: n is kept within [-1, 3].
    void SetPhase(int n);
    void RaiseMaxPhase(int n);
    int IsPhaseReached(int n) const;
    void StopCompanion() { companionStopped = 1; }
    void ReturnHomeRest();
    void ReturnHomeRise();

    // The event records' calls.
    void EvSe(std::int32_t cue, Gm030bEventArg);
    void EvShot(std::int32_t kind, Gm030bEventArg);
    void EvRing(std::int32_t frames, Gm030bEventArg distance);
    void EvRingFront(std::int32_t frames, Gm030bEventArg);
    // Every record with from < frame <= to, in list order.
    void RunEventList(const Gm030bEvent* list, float from, float to);

    // The shared motion of the ball.
    void ApplyGravity();
    void Integrate();
    void GroundFollow(int stick);
    void Roll();
    void AdvancePathFrame();
    void UpdateChaseSpeed();
    void SteerToPathPoint();
    void ProjectTarget(const D3DXVECTOR4& p);
    void SetOpenMode(int keepAngles);
    void TickAttackSphere();
    void TickAttackSphere2();
    void TickRing() { TickRingTo(10.0f); }
    void TickRing2() { TickRingTo(12.0f); }
    void TickCrushSphere();
    void UpdateCompanion();
    // The segment passes within the radius of the centre.
    static int SegmentSphereHit(const D3DXVECTOR4& a, const D3DXVECTOR4& b, const D3DXVECTOR4& centre, float radius);
    static int IsPlayerFree();
    static int IsPlayerInArena();
    static float Ease(float s);

    cAtHit* WeakAttack() const { return Attack(0); }
    cAtHit* StrongAttack() const { return Attack(1); }
    cAtHit* RingAttack(int i) const { return i >= 0 && i < kRingSegments ? Attack(2 + i) : nullptr; }
    cAtHit* CrushAttack() const { return Attack(2 + kRingSegments); }
    cColck* GroundQuery() const;
    cObjHit* Body() const;

    D3DXQUATERNION roll{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 home{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 blendStart{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 target{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 dir{0.0f, -1.0f, 0.0f, 0.0f};
    D3DXVECTOR4 previousRoot{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 ringCentre{0.0f, 0.0f, 0.0f, 1.0f};
    float ringTimer = 0.0f;
    float ringLength = 0.0f;
    float speed = 0.0f;
    float blendTimer = 0.0f;
    float spinTime = 0.0f;
    float soundTimer = 0.0f;
    cHitScr* collisionMesh = nullptr;
    MotFile pathMotion;
    std::int32_t pathFrame = 0;
    std::int32_t phase = 0;
    std::int32_t allowedPhase = 0;
    std::uint32_t phaseBits = 0;
    std::int32_t companionEnabled = 0;
    std::int32_t companionStopped = 0;
    std::int32_t companionStep = 0;
    float companionTimer = 0.0f;
    cObjRef companion;
    std::int32_t landed = 0;
    float strongCooldown = 0.0f;
    std::int32_t attackBlend = 20;
    std::int32_t windowFlag = 0;
    std::int32_t bankRegistered = 0;
    // The frames the last motion step went over (the event lists read it).
    float stepFrom = 0.0f;
    float stepTo = 0.0f;
    // Event records fired so far (tests and the debug sink).
    std::int32_t eventsFired = 0;
    // First entries of each action, for the debug sink.
    std::uint32_t entered[1] = {};
    std::uint32_t loggedPhase = 0;

private:
    cAtHit* Attack(int n) const;
    void TickRingTo(float grow);
    // The weak sphere, and the strong one unless it rests.
    void TickAttackAt(const D3DXVECTOR4& at, float radius);
    // The open machine at the origin, active (with collision when asked).
    void PlaceOpen(bool collision);
    // One motion update; 1 at its end. The frames passed are kept.
    int StepMotion();
    int PlayNamed(int number, float blend = 0.0f);
    void ShowForm(int f);
    void MeshCollision(bool on);
    void ZeroBones();
    void BodyActive();
    void SetIdle(int flipped, int small);
    // SetIdle on entry, then the motion.
    void RestAs(int flipped, int small);
    float FadeRadius() const;
    D3DXVECTOR4 PathSample(float frame) const;
    D3DXVECTOR4 Bone0Local();
    void BlendTo();

    void ActRest();
    void ActSpin();
    void ActRestFlipped();
    void ActRestSmall();
    void ActRise();
    void ActDrop();
    void ActChase();
    void ActLeave();
    void ActHidden();
    void ActLaunch();
    void ActFly();
    void ActHover();
    void ActSeek();
    void ActFollow();
    void ActSlam();
    void ActParked();
    void ActIntro();
    void ActAttack();
    void ActTravel();

    std::atomic<std::uint32_t> form{0};
    std::int32_t effectZeroOn = 0;
};
