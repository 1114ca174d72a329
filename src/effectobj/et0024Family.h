#pragma once
// The breakable props of the player's paired moves: et0024, et0025, et0026,
// et0029 and et002c. Each lives for one move: it plays its own motions in
// step with the move (its appearance, action 0), can be struck (all but
// et002c), shakes when hit and finally breaks with an effect and a cue,
// vanishes and retires 180 frames of world time later. They share one
// shape: the members, the update order, the damage intake and the break;
// a class row says where they differ.
//
// The player's words they read (the move's running word and phase, the
// mash weight and speed, the move's damage, the recent reset) come through
// the paired-prop words (obj/PairedPropWords.h).

#include "model/cMotion.h"
#include "obj/ObjWaitWatch.h"
#include "obj/PairedPropWords.h"
#include "obj/Player.h"
#include "obj/cObjRef.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;
class cColck;
class cDmgWk;
class cObjHit;

class cBreakableProp : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    // How a member differs from et0024.
    struct cRow {
        std::uint32_t id;
        // Its own effect bank (0x60000 + n named "et00nn").
        bool bank;
        // Motion layers allocated after the model (Init fails without).
        bool layers;
        bool bodyVolume;
        // fadeAlpha given to the meshes (else only the occlusion fade).
        bool alpha;
        // Hits taken, shaking (et002c takes none).
        bool hits;
        // Cues of a hit of attack type 0-7 and of the others (-1: none).
        int hitCueLow, hitCueHigh;
        int breakCue;
        int breakAction;
        int actions;
    };
    static const cRow* RowOf(std::uint32_t id);

    static constexpr int kBreakAction = 3;
    // The body-push flag (bodyVolume pushes and is pushed while set).
    static constexpr std::uint32_t kFlagBodyPush = 0x2;
    static constexpr int kEnemyEffectSub = 4;
    static constexpr int kHitPoints = 500;
    static constexpr float kShakeFrames = 10.0f;
    // The break's tail on the world's time, and the appearance's tail.
    static constexpr float kBreakFrames = 180.0f;
    static constexpr int kHitCueSplit = 7;
    // The keys of the props' effects: the own-handle effects, and the one
    // keyed to the prop (et0024's player effect 232).
    static constexpr int kPropEffectKey = static_cast<int>(0x80000000u);
    static constexpr std::uint32_t kPlayerBank = 0x10000;
    // The player reset within its last updates.
    static constexpr int kResetFrames = 10;

    int Init() override;
    // The damage intake.
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;

    // The hit routine on the hurt volume's record: damage, cue, hit stop,
    // spark, shake, and the break at 0 hit points.
    void TakeHit(const cDmgWk& v);
    // hp 0 and the break action (a silent one with `silent`), when it
    // still has hit points; else nothing.
    void Break();
    // The break action: the member's effect and cue unless silent, then
    // the prop goes out and retires on the channel-9 handle's time.
    void RunBreak();

    // What the members' appearances share.
    // True (hp 0, inactive, silent break started) when the player was
    // reset or warped within its last 10 updates.
    bool CheckReset();
    // The player's published words (null: no player).
    static const cPairedPropWords* PlayerWords();
    // The layer of motion `number` of the pack at weight 0, kept in
    // motionLayer.
    void AddOwnLayer(int number);
    // The follow step: the mash weight into the layer, the mash speed times
    // the player's time scale as the motion's speed; the motion runs.
    void FollowMash();
    // An own-bank effect on the handle (null: none), keyed 0x80000000.
    int StartOwnEffect(EspHandle* handle, std::uint32_t owner, int effect, int subVariant,
                       TimeScaleHandle* scale = nullptr);
    // The tail of every appearance: actionTimer falls by the time scale;
    // at 0 or below hp 0 and the break. True while it still runs.
    bool RunTail();
    // Fades in: while the timer runs it falls by the time scale, after it
    // fadeAlpha rises by `step` a frame up to 1.
    void FadeIn(float step);

    cColck* groundQuery = nullptr;
    cColck* wallQuery = nullptr;
    cAtHit* attackVolume = nullptr;
    cObjHit* bodyVolume = nullptr;
    cDmgWk* damageVolume = nullptr;
    float shakeFrames = 0.0f;
    cMotion::Layer* motionLayer = nullptr;
    float layerWeight = 0.0f;
    cObjRef sourceEnemy;
    std::int32_t firstCarry = 1;
    std::int32_t occlusionFadeOn = 0;
    float fadeAlpha = 0.0f;
    float actionTimer = 0.0f;
    float timer2 = 0.0f;
    // et0029's cue counter.
    std::int32_t attackLanded = 0;
    // Hits taken (what the tests read).
    std::int32_t hitsTaken = 0;
    // A struggle only the player's words end: noted once past 600 frames.
    cObjWaitWatch struggleWatch;

protected:
    virtual void Appearance() = 0;
    // Carried and thrown (et0024's own; the others keep their pose).
    virtual void Carried() {}
    virtual void Thrown() {}
    const cRow& Row() const { return *row_; }

private:
    void Shake();
    void RunAction();
    const cRow* row_ = nullptr;
    std::int32_t watchedStep_ = -1;
};

class et0024 : public cBreakableProp {
public:
    using cBreakableProp::cBreakableProp;
    static constexpr std::uint32_t kId = 0x60024;
    static constexpr int kCarryAction = 1, kThrowAction = 2;
    static constexpr int kCarryRaiseStep = 2, kCarryLowerStep = 4;
    static constexpr float kAppearFrames = 47.0f, kFadeStep = 1.0f / 15.0f;

    // The commands (any game object of the id answers them): the break;
    // picked up (hp 0, body push off, carried); raised and lowered while
    // carried (steps 2 and 4); thrown.
    static void Break(cGameObj* prop);
    static void Pickup(cGameObj* prop);
    static void CarryRaise(cGameObj* prop);
    static void CarryLower(cGameObj* prop);
    static void Throw(cGameObj* prop);

protected:
    void Appearance() override;
    void Carried() override;
    void Thrown() override;
};

class et0025 : public cBreakableProp {
public:
    using cBreakableProp::cBreakableProp;
    static constexpr std::uint32_t kId = 0x60025;
    static constexpr float kAppearFrames = 21.0f, kFadeStep = 1.0f / 11.0f, kTailFrames = 50.0f;

    // The motion of a step group for the size (parameter 1: large).
    int Motion(int normal) const { return parameter == 1 ? normal + 4 : normal; }

protected:
    void Appearance() override;

private:
    void FollowPlayerHeight();
};

class et0026 : public cBreakableProp {
public:
    using cBreakableProp::cBreakableProp;
    static constexpr std::uint32_t kId = 0x60026;
    static constexpr float kRestoreFrames = 120.0f, kTailFrames = 60.0f;
    static constexpr std::int32_t kRestoreDamage = 10000;

    static void Break(cGameObj* prop);
    // The action parameter 1: its second motion on the next frame.
    static void RequestSecondMotion(cGameObj* prop);
    int MapSoundIndex(const ObjectSoundTable* table, int index) override;
    // Mesh n alone.
    void ShowMeshAlone(int n);

protected:
    void Appearance() override;
};

class et0029 : public cBreakableProp {
public:
    using cBreakableProp::cBreakableProp;
    static constexpr std::uint32_t kId = 0x60029;
    static constexpr std::uint32_t kEnemyBank = 0x20050;
    static constexpr float kCueFrames = 20.0f;
    static constexpr int kFirstLoopCue = 8;

protected:
    void Appearance() override;
};

class et002c : public cBreakableProp {
public:
    using cBreakableProp::cBreakableProp;
    static constexpr std::uint32_t kId = 0x6002c;
    static constexpr std::uint32_t kEnemyBank = 0x20040;
    static constexpr float kAppearFrames = 15.0f, kFadeStep = 0.04f, kTailFrames = 50.0f;
    static constexpr std::uint32_t kStruggleFlags = 0x40;

    // em0040's end of the prop: its break, when it still has hit points.
    static void End(cGameObj* prop);

protected:
    void Appearance() override;
};

// The object as one of the family (any of the five ids), or null.
cBreakableProp* AsBreakableProp(cObj* object);
