#pragma once
// The base of enemies and enemy-like characters: the hit intake that turns
// a recorded hit into damage, stun, a status ailment, the player's gauge
// and combo, sound, hit stop and sparks; the health gauge over strong
// enemies; kill counting and the defeat report; a timed state with a mesh
// highlight; a territory; a two-link swing for hanging enemies; and the
// reflection of the player's shots.
//
// Threads: the hit intake runs in the enemy's PreUpdate on its worker,
// beside other enemies. What it writes outside the enemy (the player's
// counters and timers, the gauge, the tallies, kill counters) is changed by
// atomic operations only.

#include "obj/EspHandle.h"
#include "obj/HitInfo.h"
#include "obj/cGameObj.h"

class cEnemyGaugeView;

class cEnemyObj : public cGameObj {
public:
    static constexpr float kStunFrames = 360.0f;
    static constexpr float kStunHoldFrames = 10.0f;
    static constexpr float kStatusFrames = 300.0f;
    static constexpr float kGaugeFlashFrames = 60.0f;
    static constexpr float kGaugeCallFrames = 30.0f;
    static constexpr float kEffectCooldownFrames = 60.0f;
    static constexpr int kLayoutKind = 5;
    static constexpr int kMaxPositionEvents = 5;
    // The frames a position event's object marker lives.
    static constexpr int kPositionEventFrames = 120;
    static constexpr std::uint32_t kMarkerObject = 0x60017;

    cEnemyObj();
    ~cEnemyObj() override { effect.Destroy(); }

    void PreUpdate() override { TickEffectCooldown(); }
    // The health gauge destroyed, the layout reference released.
    void Release() override;
    std::uint32_t GetFilterWordA() override { return filterWords[0]; }
    std::uint32_t GetFilterWordB() override { return filterWords[1]; }
    std::uint32_t GetFilterWordC() override { return filterWords[3]; }
    std::uint32_t GetFilterWordD() override { return filterWords[4]; }
    std::uint32_t GetLinkedObject() override { return timedStateActive; }
    // The timed-state word (0 while none runs).
    std::uint32_t GetTimedState() const { return timedStateActive; }

    // The appended operations.
    virtual void SpecialReactionA() {}
    virtual int SpecialReactionB() { return 0; }
    virtual int SpecialReactionC() { return 0; }
    virtual void SpecialReactionD(int value) { static_cast<void>(value); }
    virtual void SpecialReactionE() {}
    // A link prop's queued call: its reaction call runs SpecialReactionE.
    // False for any other command (the caller's own to apply).
    bool TakeLinkCall(std::int32_t command, std::int32_t value);
    // Picked up by the player into a hand prop (380).
    virtual void OnPickedUp(cObj* prop) { static_cast<void>(prop); }
    // The id a family's set-up reads to pick its form: the object's own; a
    // figure of the family answers the enemy's it shows.
    virtual std::uint32_t FamilyId() const { return objId; }

    // ---- hit intake
    // A hit into damage, stun, gauge, sound, hit stop and a spark; a killing
    // hit counts the kill and runs ForceDeath. 0 when ignored (hit stop).
    int TakeHit(const HitInfo& r, int notify);
    void NotifyPlayerHit(int type, const cObj* attacker, int damage);
    // 1 when a stun starts.
    int AddStunDamage(int type);
    int AddStunMeter(float x);
    void HoldStun() { stunTimer = kStunHoldFrames; }
    void DecayStun();
    int CanFlinch(int type) const;
    // Attack types 11-254 the enemy may guard: 80-112, 124-127 and 221-253
    // always, the others only in the wide form.
    static int CanGuard(const HitInfo* r, int wide);
    // The status step of a hit with the enemy type's status factor. Until
    // the status kinds that take the factor exist it changes nothing (0);
    // AddStatusBuildup builds the meter.
    int ApplyStatus(int type, float factor)
    {
        static_cast<void>(type);
        static_cast<void>(factor);
        return 0;
    }
    int AddGaugeForHit(int type, const cObj* attacker, float factor);
    void AddGaugeDirect(float x);
    // The player's gauge raised by the amount (a paired move's hit).
    void GivePlayerGauge(float amount) { AddGaugeDirect(amount); }
    void AddGaugeBonus();
    int AddComboBonusOnce();
    static int IsGaugeShareType(int type);
    static void AddPlayerShare(int type, float x);
    // A melee hit counted on the player's share tally (nothing without a
    // player).
    void AddPlayerHitTally(int type, float x);
    // PreUpdate: the last hit cleared, the effect cooldown counted down.
    void TickEffectCooldown();
    void TickDamageTimer();
    void AddDamageTotal(float x)
    {
        if (timedStateActive == 0)
            damageTotal += x;
    }
    void ApplyMutualHitStop(const HitInfo& r);
    int PlayGuardEffect(const HitInfo* r);
    int ReflectProjectile(const HitInfo* r);
    int DeflectShot(const HitInfo* r) { return ReflectProjectile(r); }
    int ReflectShot(const HitInfo* r) { return ReflectProjectile(r); }
    static int IsLaunchType(const HitInfo* r, int lenient);
    static int GetHitReactionClass(const HitInfo* r);
    static int GetHitCategory(const HitInfo* r);
    // Status types build a meter up to the threshold; 1 when the status starts.
    int AddStatusBuildup(int type);
    void UpdateStatusEffect();
    void TickStatus() { UpdateStatusEffect(); }

    // ---- territory and the player
    // Out of the area is past the home radius by this much.
    static constexpr float kOutOfAreaMargin = 5.0f;
    int IsPlayerInArea() const;
    int IsPlayerOutOfArea() const;
    // Whether a squared distance from home is out of the area.
    bool IsOutOfAreaSq(float fromHomeSq) const
    {
        const float outside = territoryRadius + kOutOfAreaMargin;
        return fromHomeSq >= outside * outside;
    }
    int IsPlayerNear() const;
    void CheckPlayerInFront();

    // ---- health gauge
    void UpdateHealthGauge(int hpNow, int max, int style);
    void ShowHealthGauge();
    void HideHealthGauge();
    void SetGaugeFlagA() { SetGaugeFlags(0x1); }
    void SetGaugeFlagB() { SetGaugeFlags(0x2); }
    void SetGaugeFlagC() { SetGaugeFlags(0x4); }
    void ClearGaugeFlagA();
    void FadeOutHealthGauge(float frames);
    // The gauge stops following the hit points (at the last shown; at 1).
    void FreezeHealthGauge() { gaugeFrozen = 1; }
    void FreezeHealthGaugeAtOne()
    {
        gaugeFrozen = 1;
        gaugeLastHp = 1;
    }
    void DestroyHealthGauge();

    // ---- life end
    void CountKillByPlayer(int type, const cObj* attacker);
    // Once; without force an enemy at full health is not reported.
    int ReportDefeat(int force);
    void SetOnceFlag()
    {
        if (onceWord == 0)
            onceWord = 1;
    }
    // The special reaction that spins the enemy away (nothing by default).
    virtual void OnSpinAway() {}
    // Battle code brings a living enemy back: by default to its home point
    // and rotation, in action 1 at step 2.
    virtual void Reappear();

    // ---- timed state
    int CanEnterTimedState() const { return hp > 0 && timedStateEnable != 0 ? 1 : 0; }
    int BeginTimedState(std::uint32_t length);
    void EndTimedState();
    // The timed accessory (7): worn, a running timed state never falls below
    // 2 frames and a near enemy is ready to begin one.
    static constexpr int kTimedAccessory = 7;
    // The timed state's frame before a family's own entry test: stop (dead,
    // scripted ...) ends it; while it runs its length falls by the time
    // scale (held at 2 frames while the accessory is worn) and it ends at 0.
    // 1 when it is off and may begin; accessory says whether it is worn.
    int StepTimedState(bool stop, bool& accessory);
    // The bosses' timed-state frame: StepTimedState, then, while it may
    // begin, the worn accessory fills the damage gauge to accessoryGauge
    // (none when negative) and a gauge of gaugeToBegin or more begins it for
    // `frames` frames with cue `cue` of the owner's table. 1 when it began.
    int StepGaugedTimedState(bool stop, float accessoryGauge, float gaugeToBegin, std::uint32_t frames, int cue,
                             int owner);
    void SetHighlight(bool on);
    // The timed state's look on any model (the enemy or its armour): mesh
    // flag 0x40000 at 0.9, or cleared (the flag kept on a model marked
    // translucent).
    static void MarkTimedStateMeshes(cModel& model);
    static void ClearPowerUpLook(cModel& model);
    void SetStrongHighlight();

    // ---- position event
    void StartPositionEvent(float frames, const D3DXVECTOR4& position);
    void TickPositionEvent();

    // ---- swing of a body hanging from an anchor by a joint
    void StartSwing(const D3DXVECTOR4& anchor, const D3DXVECTOR4& joint, float length1, float length2);
    void UpdateSwing(const D3DXVECTOR4& anchor);
    // The same swing as a body hung from a hold point.
    void BeginRopeHang(const D3DXVECTOR4& hold, const D3DXVECTOR4& joint, float length1, float length2)
    {
        StartSwing(hold, joint, length1, length2);
    }
    void UpdateRopeHang(const D3DXVECTOR4& hold) { UpdateSwing(hold); }

    // ---- the marker object
    using MarkerLaunch = void (*)(cObj* marker, cGameObj* player, int count);
    // What hands the new marker object its player and count (its class).
    static void SetMarkerLaunch(MarkerLaunch launch);
    cObj* SpawnMarkerObject(cGameObj* player, int count);
    void SpawnMarkerForPlayer(int n);
    // The damage of a hit taken: the marker for the player's drain.
    void OnDamageTaken(int damage) { SpawnMarkerForPlayer(damage); }

    void NoOp(int x) { static_cast<void>(x); }
    void NoOp2(int a, int b)
    {
        static_cast<void>(a);
        static_cast<void>(b);
    }

    D3DXVECTOR4 homePoint{0.0f, 0.0f, 0.0f, 0.0f};
    // 1 while the player is outside the territory; a turn the next idle
    // takes instead of facing its target.
    std::int32_t leashActive = 0;
    std::int32_t turnRequest = 0;
    float territoryRadius = 0.0f;
    // Raised when the player parried or guarded this enemy's attack.
    std::int32_t parried = 0;
    // Set while the enemy holds its guard up.
    std::int32_t guardWord = 0;
    int IsGuarding() const { return guardWord != 0 ? 1 : 0; }
    // Set by an enemy the player's carry lets go or throws.
    std::int32_t playerReadWord = 0;
    int GetPlayerReadWord() const { return playerReadWord; }
    // An enemy that leaves the fight comes back while it is set.
    std::int32_t mayReappear = 1;
    std::uint32_t statusActive = 0;
    std::uint32_t statusCounted = 0;
    float statusTimer = 0.0f;
    float statusMeter = 0.0f;
    float statusThreshold = 100.0f;
    // The status effect handle: destroyed first.
    EspHandle effect;
    std::uint32_t words2[2] = {0, 0};
    // A, B, a word between, C, D.
    std::uint32_t filterWords[5] = {0, 0, 0, 0, 0};
    std::uint32_t word3 = 0;
    float linkLengths[2] = {0.0f, 0.0f};
    std::uint32_t word4 = 0;
    D3DXVECTOR4 jointPosition{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 bodyAnchor{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 jointVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR4 bodyVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    std::uint32_t word5 = 0;
    std::uint32_t onceWord = 0;
    std::uint32_t slowBonusLock = 0;
    float damageTotal = 0.0f;
    // Frames of the timed state left (its owner counts them down).
    float timedStateLength = 0.0f;
    std::uint32_t timedStateActive = 0;
    std::uint32_t timedStateEnable = 0;
    std::uint32_t highlightLock = 0;
    std::int32_t layoutReference = -1;
    std::uint32_t gaugeEnabled = 0;
    std::uint32_t gaugeCreated = 0;
    std::uint32_t gaugeFinished = 0;
    std::int32_t gaugeLastHp = 0;
    // Set: the gauge shows gaugeLastHp whatever the hit points.
    std::uint32_t gaugeFrozen = 0;
    float gaugeFlashTimer = 0.0f;
    std::uint32_t gaugeDropSize = 0;
    cEnemyGaugeView* healthGauge = nullptr;
    std::uint32_t word6 = 0;
    std::uint32_t defeatReported = 0;
    float positionEventTimer = 0.0f;
    float effectCooldown = 0.0f;
    // Raised by one (atomically) when the enemy dies, or null.
    std::int32_t* killCounter = nullptr;
    float stunMeter = 0.0f;
    float stunThreshold = 50.0f;
    float stunTimer = 0.0f;
    // DecayStun's hold while the player is near.
    float stunDecayHold = 0.0f;
    std::uint32_t words7[2] = {0, 0};
    float damageRecordTimer = 0.0f;
    std::uint32_t noBonus = 0;
    std::uint32_t comboBonusGiven = 0;
    float floatA = 50.0f;

    // The words the enemy sets read and set on their members; the enemy
    // classes give them their meaning. The home position is homePoint, the
    // spawn radius territoryRadius.
    struct cSetWords {
        D3DXMATRIX homeMatrix{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        std::uint32_t focus = 0;
        std::uint32_t setSpawned = 0;
        std::uint32_t aggressive = 0;
        std::uint32_t behaviour[3] = {0, 0, 0};
        std::uint32_t lockOn = 1;
        std::uint32_t setMember = 0;
        std::uint32_t counted = 0;
        std::uint32_t setLock = 0;
        // The two words of SetMembersWordA / SetMembersWordB and the two of
        // the marked chapter's room 0x1c0.
        std::uint32_t scriptWords[2] = {0, 0};
        std::uint32_t roomWords[2] = {0, 0};
    } setWords;

private:
    void SetGaugeFlags(std::uint32_t bits);
};

// Any enemy with hit points left brought back (its Reappear).
void EnemyReturnAction(cEnemyObj* enemy);
