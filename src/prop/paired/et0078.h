#pragma once
// em1000's attack props: et0078 (et0060's model, et0060's and et0070's
// motions), et0079, et007d-et007f (copies of the finisher props, their fade
// tables) and et007c (a copy of the strike prop et0064, em1000's effects).
// Each plays one motion of its own pack (the hard sequence and effect on
// difficulties 3 and 4), hits the player with volumes from the sequence's
// windows, turns toward or drifts after the player and ends with its motion.

#include "model/cSeqPlayer.h"
#include "obj/cObjRef.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

class cAtHit;

// What et0078, et0079, et007d, et007e and et007f share: the pack, action 0
// (approach or drift), the attack volumes, the bone fade, the event fade.
class cDoubleAttackProp : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr int kMaxVolumes = 10;
    static constexpr int kAttackType = 382;
    static constexpr float kCameraA = 2.0f, kCameraB = 12.0f;

    struct cRow {
        std::uint32_t id;
        int volumes;
        bool expression;
        // Action 0's motion "<pack>.dat\<motionId>_<motion>.mot", its
        // sequences "<pack>.dat\<id>_<motion>_<0|1>.seq".
        std::uint32_t motionId;
        int motion;
        int effect, hardEffect;
        // The handle action 0's effect goes on: 1, 3 or 0 (none).
        int handle;
        bool drift;
        bool rootMotion;
        const FigureOps::BoneDrivenMesh* fade;
        int fadeCount;
        // The sound bone (-1: the default).
        int soundBone;
    };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void UpdateFade() override;

    // Difficulty 3 or 4.
    static bool Hard();
    // "<id>.dat" of the row.
    void PackName(char* out, std::size_t size) const;
    virtual const cRow& Row() const = 0;

    float speedFactor = 1.0f;
    std::int32_t flatAttack = 0;

protected:
    virtual void Dispatch();
    virtual void ClearOwnWords() {}
    virtual void MotionUpdated(int) {}
    void UpdateActionZero();
    void UpdateApproach();
    void UpdateDrift();
    // Action 0's motion with the difficulty's sequence.
    void PlayActionZero();
    // The effect of the difficulty on the handle of the row.
    void StartActionEffect();
    EspHandle* HandleOf(int n);
    void TurnToward(const D3DXVECTOR4& point);
    void BuildAttackVolumes();
    cAtHit& Volume(int i) const;

    SeqWindow windows_[kMaxVolumes] = {};
};

class et0078 : public cDoubleAttackProp {
public:
    using cDoubleAttackProp::cDoubleAttackProp;

    static constexpr std::uint32_t kId = 0x60078;
    static constexpr int kHomingAction = 1;
    static constexpr float kStrikeWait = 300.0f;
    // The player's position this many frames ahead, within this distance,
    // starts the strike.
    static constexpr float kLookAhead = 40.0f, kStrikeReach = 8.0f;

    int Init() override;
    const cRow& Row() const override;

    // em1000's start: action 0's motion and effect, shown, on the source's
    // ground; the target is kept for others.
    void Start(cGameObj* source, cGameObj* target);

    std::int32_t motionFinished = 0;
    cObjRef target;
    std::int32_t strikeDone = 0;
    std::int32_t actionOneRunning = 0;

protected:
    void Dispatch() override;
    void ClearOwnWords() override;
    void MotionUpdated(int end) override { motionFinished = end; }
    void UpdateHoming();
};

class et0079 : public cDoubleAttackProp {
public:
    using cDoubleAttackProp::cDoubleAttackProp;
    static constexpr std::uint32_t kId = 0x60079;
    const cRow& Row() const override;
};

class et007d : public cDoubleAttackProp {
public:
    using cDoubleAttackProp::cDoubleAttackProp;
    static constexpr std::uint32_t kId = 0x6007d;
    // Within this horizontal distance (squared) the drift does not turn.
    static constexpr float kTurnBeyond = 16.0f;
    static constexpr float kDriftRate = 0.1f;
    const cRow& Row() const override;
};

class et007e : public cDoubleAttackProp {
public:
    using cDoubleAttackProp::cDoubleAttackProp;
    static constexpr std::uint32_t kId = 0x6007e;
    const cRow& Row() const override;
};

class et007f : public cDoubleAttackProp {
public:
    using cDoubleAttackProp::cDoubleAttackProp;
    static constexpr std::uint32_t kId = 0x6007f;
    const cRow& Row() const override;
};

// The copy of the strike prop: made hidden, started per use with kind 0 or
// 1, faded out after its motion; em1000's bank gives its effects.
class et007c : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr std::uint32_t kId = 0x6007c;
    static constexpr std::uint32_t kEm1000Bank = 0x21000;
    static constexpr int kVolumes = 2;
    static constexpr int kAttackType = 383;
    static constexpr float kHitCoolDown = 5.0f;
    static constexpr float kCameraA = 2.0f, kCameraB = 10.0f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Kind 1, or any other as kind 0.
    void Start(cGameObj* source, int kind);

    std::int32_t kind = 0;
    std::int32_t motionFinished = 0;
    std::int32_t ended = 0;
    float hitCoolDown = 0.0f;

private:
    void BuildAttackVolumes();
    cAtHit& Volume(int i) const;
    SeqWindow windows_[kVolumes] = {};
};

// The object as one of the classes, or null.
et0078* AsEt0078(cObj* object);
et007c* AsEt007c(cObj* object);

void InstallDoubleAttackPropMakes();
