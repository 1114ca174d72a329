#pragma once
// The frame of the enemy-shaped gimmicks gm0510-gm0513: objects of kind 5
// on cEnemyObj that the player hits, kills and counts like enemies. One
// constants row a class (hit points, drop, scale, sound table, bank, action
// clamp, death actions, hurt-sound column, fade rules, glow step); the
// frame gives the hit intake, the hurt sounds, the fade, the glow, the
// shake, the slow-motion ramp and the ground turn.
//
// Threads: every step runs on the object's own worker; what it writes
// outside the object (the player's gauge-kill slot) goes through the
// command queue.

#include "obj/HitInfo.h"
#include "obj/ObjActionTable.h"
#include "obj/cEnemyObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;
class cRiderCarrier;

// The four classes' columns of the shared tables.
enum eEnemyShapedClass : int { kShapedGm0510 = 0, kShapedGm0511 = 1, kShapedGm0512 = 2, kShapedGm0513 = 3 };

struct EnemyShapedRow {
    std::uint32_t id;
    // Actions 0..actions-1; the dispatcher runs action 0 for any other
    // number, negative ones too.
    int actions;
    int hp, drop;
    // The model scale; the other one (on a carrier, or sub-variant 0).
    float scale, otherScale;
    std::uint32_t soundTable;
    // The own effect bank (0: none) and its file.
    std::uint32_t bank;
    const char* bankName;
    const char* bankFile;
    int burstAction, quietAction;
    // ForceDeath's action.
    int forcedAction;
    // The death a killing hit sets without and with a carrier.
    int killAction, carrierKillAction;
    // Dead for IsFinished at hp <= finishHp.
    int finishHp;
    // Fading near the player (crowding), and the far branch.
    bool nearPlayerFade, farFade;
    // The application word's bits that keep the body opaque.
    std::uint32_t opaqueBits;
    // Blue above a glow of 1: halved (else the glow itself).
    bool halfBlue;
    // The burn's glow step a frame and its top.
    float glowStep, glowTop;
};

namespace EnemyShaped {

constexpr int kClasses = 4;
constexpr int kNoCue = -1;
constexpr float kShakeFrames = 10.0f;
constexpr float kLeastHitStop = 3.0f;
constexpr float kRampStep = 0.04f;
// The pad rumble of gm0513's sequence flags (its kSeqRumble); the other
// three never rumble.
inline constexpr ObjSeqRumble kGm0513SeqRumble[] = {{25, 0.6f}, {26, 0.3f}};

const EnemyShapedRow& Row(eEnemyShapedClass c);
// The class of a row's id, or -1.
int ClassOf(std::uint32_t id);

// The hurt cue of the attack type in the class's table (kNoCue: none),
// the slow-motion variant while `slow`.
int HurtCue(eEnemyShapedClass c, int type, bool slow);

// One frame of the slow ramp: the own scale for channel scales s1 (slow)
// and s2 (normal) at ramp r; 1 unless s1 is above 0 and finite.
float RampScale(float s1, float s2, float ramp);

// One frame of the fade for an eye d2 away and the player's crowding
// (`crowdFloor` < 0: not crowding, else the floor it gives).
struct FadeIn {
    float alpha, d2;
    float crowdFloor;
    bool far;
};
struct FadeOut {
    float alpha;
    bool deactivate;
};
FadeOut FadeStep(const EnemyShapedRow& row, const FadeIn& in);
// The blue of the colour for a glow g.
float BlueOf(const EnemyShapedRow& row, float g);

} // namespace EnemyShaped

class cEnemyShapedFrame : public cCatalogueObj<cEnemyObj> {
public:
    cEnemyShapedFrame(const ObjClass& cls, std::byte* storage, eEnemyShapedClass c);

    // The object as one of the four, or null.
    static cEnemyShapedFrame* As(cObj* object);

    const EnemyShapedRow& Row() const { return *row_; }
    eEnemyShapedClass ShapedClass() const { return class_; }

    int IsFinished() override;
    void ForceDeath(int value) override;
    void UpdateFade() override;

    // The carrier link (null for none or a carrier of another kind); the
    // carrier calls it right after making the rider (null: ignored).
    virtual void AttachToCarrier(cGameObj* carrier);
    cRiderCarrier* Carrier() const;
    cGameObj* CarrierObject() const;
    void DropCarrier() { carrierRef.Clear(); }

    // ---- the frame's steps
    // The head of gm0510's and gm0512's Update: the previous position, the
    // previous hit points one nearer the current, the time ramp, the
    // player relation and the timers.
    void BeginFrameSteps();
    // The hit gate of PreUpdate: 1 when a hit was taken (or the knock-off).
    int HitGate();
    // A hit into damage, sounds and effects; 1 when it killed (or set the
    // class's death at once).
    int OnHit(const HitInfo& hit);
    // The class's say on a hit before the damage: guarded (gm0510).
    virtual bool IsGuardedHit(const HitInfo& hit);
    // 1 when the hit's type sets a death at once (gm0510's 324/327/328).
    virtual int TakesAtOnce(const HitInfo& hit);
    // The class's word on a hit after its effects and before the survival
    // or the death (gm0513: its damage looks and tilt).
    virtual void AfterHitEffects(const HitInfo& hit) { static_cast<void>(hit); }
    // The first damage volume that reports a hit (its hit word cleared),
    // or null; one volume but gm0513's.
    virtual cDmgWk* StruckVolume();
    // Where a shot at the player aims: its position half a unit up its up
    // axis, led by 30 frames of its move, onto the ground a probe from 1
    // above to 5 below finds (a unit off it along its normal).
    static D3DXVECTOR4 PlayerAimPoint();
    // The effects of a hit after its hurt sound (gm0511, gm0513: the
    // attack type's enemy hit effect).
    virtual void ShowHitEffects(const HitInfo& hit);
    void PlayHurtSound(int type, bool guarded);
    void TickTimers();
    void StepShake();
    void StartBurn();
    void StepGlow();
    // The slow ramp and the frame's time scale.
    void StepTimeRamp();
    void UpdatePlayerRelation();
    void AlignToGround();
    // The axes of an object's frame: its yaw, then its rotation matrix.
    static D3DXMATRIX AxesOf(cGameObj& object);
    // The point in the object's frame (yaw and rotation, the position).
    D3DXVECTOR4 ToObjectFrame(const D3DXVECTOR4& world);
    // The enemy's home record: here, turned as now, the range about it.
    void SetHome(float range);
    // The death's common frame: flag 2 cleared, the dead word set.
    void DeathFrame();
    // The clock of a death: time scale and motion speed 1.
    void StillClock();
    // A death's first step: the carrier dropped, the effects of the
    // motion's handles ended (two killed, the third over 10 frames), no
    // hit points left.
    void BeginDeath();
    // The burst's first step (gm0511, gm0513): the death begun, the motion's
    // sounds stopped, the combo bonus and the slow-motion kill counted, the
    // death timers 30 and 1, the burst effect of the own bank on the object
    // (never addressed again), a hold of 242 frames and the drop on the next
    // frame; step 1.
    void BeginBurst(int effect, std::uint32_t effectFlags);
    // The burst's drops (only with a player): currency and the item.
    void DropOnDeath();
    // A burst in slow motion counts one more slow-motion kill.
    static void CountSlowKill();
    // The final wait, counted down by time channel 2: true at its end.
    bool HoldDone();
    // The thrown body's slide along its velocity, slowing over 150 frames;
    // true at the motion's end.
    bool SlideStep();
    // The thrown body's start: half the carrier's horizontal move (none
    // without a carrier), no vertical; the carrier dropped; the fall reset.
    void StartThrow();
    // The position moved by v times the scale (w ignored).
    void MoveBy(const D3DXVECTOR4& v, float scale);
    // One frame of the thrown body's fall: a ground hit once the landing
    // guard ran out stops the fall and sends the steps below landStep to
    // landStep. True when the body lies less than kBurstAhead ahead of the
    // player (it bursts).
    bool StepThrownFall(int landStep);
    static constexpr float kBurstAhead = 20.0f;

    cDmgWk* Volume() const;
    // GameFlags word 6 bit 0x20000000: every object stands still.
    static bool ObjectsFrozen();
    // The slot's game object while it stands, else null.
    static cGameObj* LiveChild(const cObjRef& slot);
    // On the carrier: 1.64 up its up axis, facing back along its heading,
    // its rotation taken; false without a carrier.
    bool RideCarrier();

    struct cLastHit {
        float angle = 0.0f, relative = 0.0f, magnitude = 0.0f;
        std::int32_t type = 11;
        D3DXVECTOR4 contact{0.0f, 0.0f, 1.0f, 1.0f};
    } lastHit;
    float shakeTimer = 0.0f;
    float guardTimer = 0.0f;
    std::int32_t burning = 0;
    float glow = 0.0f;
    float slowRamp = 0.0f;
    std::int32_t slowedFlag = 0;
    float playerDist2 = 0.0f;
    // Set every frame by the classes whose TickTimers allow the finish.
    std::int32_t finishAllowed = 0;
    // The enemy's words the frame reads.
    std::int32_t deadWord = 0;
    std::int32_t farFadeWord = 0;
    std::int32_t noNearFadeWord = 0;
    std::int32_t forcedOpaque = 0;
    std::int32_t releasedWord = 0;
    float recentHitTimer = 0.0f;
    float gaugeKillTimer = 0.0f;
    // Whether the time handle is on channel 1 (slow).
    std::int32_t onSlowChannel = 0;
    // The thrown body and the deaths.
    D3DXVECTOR4 velocity{0.0f, 0.0f, 0.0f, 1.0f};
    float fallSpeed = 0.0f, landGuard = 0.0f, slide = 0.0f;
    float holdTimer = 0.0f, childCountdown = 0.0f;
    float deathTimers[2] = {0.0f, 0.0f};
    // Hits taken (tests).
    std::int32_t hitsTaken = 0;
    cObjRef carrierRef;

protected:
    const EnemyShapedRow* row_;
    eEnemyShapedClass class_;
};
