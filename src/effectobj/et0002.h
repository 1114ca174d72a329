#pragma once
// The enemies' common shot (et0002): started at a point with a velocity
// and a type 0-45 that chooses everything else (effect bank and flight
// effect, life, body, whether it can be struck, attack volume, trail and
// impacts, et0002Tables.cpp). Each frame it flies, may spin or turn toward
// the player, tests the background along its path and builds its attack
// volume at the player; it ends on a hit, at its life's end, under script
// control or when its effect bank goes, then lingers 121 frames for its
// effects to fade. A parry sends it back, a destroying attack deflects it
// toward an enemy; from then on its second volume hits the enemies' side.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cDmgWk;
class cObjHit;

class et0002 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60002;
    static constexpr int kTypeCount = 46;
    static constexpr std::uint32_t kNoOwner = 0x80000000u;
    // The steps.
    static constexpr int kStepNew = 0, kStepFlight = 1, kStepReflect = 2, kStepReflected = 3, kStepEnd = 10,
                         kStepLinger = 11, kStepRetired = 12;
    static constexpr float kLingerFrames = 121.0f;

    // The placeholder model (0 without it), hidden; damage sphere, no hit
    // points, channel 2, in the move list.
    int Init() override;
    // The damage intake (struck by the player's attacks).
    void PreUpdate() override;
    void Update() override;
    // The attack volumes and the end of the ground carry.
    void PostUpdate() override;
    void Release() override;
    void TransformPositions(const D3DXMATRIX& m) override;

    void Start(const D3DXVECTOR4& position, const D3DXVECTOR4& velocity, int type);
    // After delay frames turns toward the player's bone 2 by rate of the
    // angle left per frame, for duration frames.
    void SetHoming(float delay, float rate, float duration);
    // After delay frames turns the flight about the axis by rate radians a
    // frame, for duration frames.
    void SetSpin(const D3DXVECTOR4& axis, float delay, float rate, float duration);

    // The contacts; 1 when the shot ends.
    int OnHitTarget();
    int OnReflectHit();
    int CheckSurface();
    int CheckWall();
    int OnDamaged(cDmgWk& record);
    void Deflect(const D3DXVECTOR4& direction);
    // The player's parry: back at 1.5 times the speed, at an enemy once
    // parried or struck before.
    void Parry();
    void BuildAttackVolume();
    void BuildReflectVolume();
    void UpdateTrail();
    void UpdateSpin();
    void UpdateHoming();
    void UpdateHomingPoint();

    cAtHit& Attack() const;
    cAtHit& ReflectAttack() const;
    cDmgWk* DamageVolume() const;
    cObjHit* BodyVolume() const;

    // What the water surface and the player's rides are; installed by the
    // side that has them (none: no surface, no ride).
    struct cWorldHooks {
        // The player's water-surface mode.
        int (*waterMode)() = nullptr;
        // The surface height under the point; 0 when there is none.
        int (*surfaceHeight)(const D3DXVECTOR4& point, float* height) = nullptr;
        // The player's motorcycle ride (which 0) or gm0033 ride (which 1).
        int (*rideMode)(int which) = nullptr;
    };
    static void SetWorldHooks(const cWorldHooks& hooks);
    // A shot whose bank is gone reports it once per owner; this forgets
    // the owners reported.
    static void ResetBankReports();
    static const cWorldHooks& WorldHooks();

    float life = 600.0f;
    float trailTimer = 0.0f;
    float steerDelay = 0.0f;
    float rearmDelay = 0.0f;
    D3DXVECTOR4 lastPos{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 frameVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    int attackPending = 0;
    int reflectAttackPending = 0;
    float groundCarryTime = 240.0f;
    float slowTargetDelay = 3.0f;
    int emitterType = 0;
    D3DXVECTOR4 spinAxis{1.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 homingPoint{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 driftVelocity{0.0f, 0.0f, 0.0f, 1.0f};
    float parryChannelTime = 0.0f;
    std::uint32_t effectOwner = kNoOwner;
    float delayedSeTime = 0.0f;
    int slowOnlyDamage = 0;
    int homingPointOn = 0;
    float homingPointTime = 0.0f;
    int alwaysTargetable = 0;
    int spinOn = 0;
    float spinDelay = 0.0f, spinTime = 0.0f, spinRate = 0.0f;
    int homingOn = 0;
    float homingDelay = 0.0f, homingTime = 0.0f, homingRate = 0.0f;
    int noThirdValue = 0;
    std::uint32_t heldSe = 0;
    // Raised by the player's parry of this shot's attack.
    std::int32_t parried = 0;
    float lingerTimer = 0.0f;

private:
    // The catalogue's members, found once at Init.
    cAtHit* attackVolume = nullptr;
    cAtHit* reflectAttackVolume = nullptr;
    cDmgWk* damageVolume = nullptr;
    cObjHit* bodyVolume = nullptr;
    // The vector the angles were last taken from.
    D3DXVECTOR4 anglesOf{0.0f, 0.0f, 0.0f, 0.0f};
    bool anglesSet = false;

    void KillKeyed();
    void StopHeldSe(float frames);
    void End();
    void AnglesFrom(const D3DXVECTOR4& v);
    D3DXVECTOR4 ToFrame(const D3DXVECTOR4& v) const;
    D3DXVECTOR4 FromFrame(const D3DXVECTOR4& v) const;
    void StartFlightEffect(bool reflected);
    float Dt() const { return timeScale; }
};

// The object as an et0002, or null when it is none.
et0002* AsEt0002(cObj* object);

// The shot's tables by type (types above 45 read the last row).
namespace et0002Tables {

enum eStrike : std::uint8_t { kNoStrike, kStrikable, kSlowOnly, kSturdy, kSturdyFlagged, kTargetOnly };
enum eStartExtra : std::uint8_t { kNoExtra = 0, kSteers = 1, kGroundCleared = 2, kHeldCue = 4, kHeldOwnerSe = 8 };

struct cStartRow {
    std::uint32_t owner; // the flight effect's
    int effect;
    std::uint32_t bank; // the effect owner the shot depends on
    float life;
    float bodyRadius; // 0: no body
    eStrike strike;
    float damageRadius; // 0: the Init sphere stays
    std::uint8_t extra;
};

struct cAttackRow {
    int attackType;
    int power; // below 0: the em0000 attack power entry -power
    float third;
    float radius;
    int filter;
};

struct cTrailRow {
    float period; // 0: no trail
    std::uint32_t owner;
    int effect;
    bool sound;
};

enum eVibration : std::uint8_t { kNoVibration, kStrong, kWeakWithin10, kWeakWithin15, kStrongAlwaysThenFive };

struct cImpactRow {
    std::uint32_t owner; // 0: no effect
    int effect;
    bool atPosition;
    bool bit4Effect;
    std::uint32_t seOwner; // 0: no sound
    int se[2];             // -1: none
    eVibration vibration;
    int vibrationFrames;
    bool stopsHeldCue;
    bool killsKeyedFirst;
    bool ends;
};

struct cReflectRow {
    int attackType;
    int power;
    float radius;
};

constexpr int kRows = et0002::kTypeCount + 1;
inline int Row(int type)
{
    return type >= 0 && type < et0002::kTypeCount ? type : et0002::kTypeCount;
}

const cStartRow& Start(int type);
const cAttackRow& Attack(int type);
const cTrailRow& Trail(int type);
const cImpactRow& OnTarget(int type);
const cImpactRow& OnWall(int type);
const cImpactRow& OnReflect(int type);
const cReflectRow& Reflect(int type);
// The surface effect's number of CORE (121 or 122).
int SurfaceEffect(int type);
// The flight effect restarted for a reflected flight (0 owner: none).
cStartRow ReflectedFlight(int type);

} // namespace et0002Tables
