#pragma once
// The anchor object of an enemy set (et000c): stands where the set's record
// places it, shows its effect while its set waits for enemies, and finishes
// when the set does. Its state is its action number: 0 start (effect 0 of
// its bank and the room's loop cue), 1 starting, 2 idle, 3 stopping, 4
// stopped, 5 idle. A set creates it straight into 2 or 5, so a set's anchor
// plays no start effect or cue; a creator that wants them leaves it in 0.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "scene/cEnemySetAnchor.h"

class et000c : public cCatalogueObj<cRoomObj>, public cEnemySetAnchor {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x6000c;
    enum eState : std::int32_t {
        kStateStart = 0,
        kStateStarting = 1,
        kStateIdle = kActionEnabled,
        kStateStopping = 3,
        kStateStopped = 4,
        kStateIdleAlt = kActionDisabled,
    };
    static constexpr std::int32_t kActionFinished = kStateStopping;
    static constexpr int kStartEffect = 0;
    static constexpr int kLoopCue = 454;
    static constexpr float kStopFrames = 3.0f;

    // The shared placeholder model, inactive, its own pack's bank. Without
    // the core pack's model it stands unseen (reported once): a set must
    // still find its anchor to place its enemies.
    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void Idle() { SetAction(kModeNormal, kStateIdle, 0, 0); }
    void IdleAlt() { SetAction(kModeNormal, kStateIdleAlt, 0, 0); }
    // State 3, its keyed effects killed while they are on.
    void Stop();
    // Its keyed effects killed while they are on.
    void KillEffects();

    // The set's calls: Finish is Stop, StopEffect is KillEffects.
    void Finish() final { Stop(); }
    // Its position and rotation matrix.
    void GetPlacement(D3DXVECTOR4* position, D3DXMATRIX* matrix) const final;
    void StopEffect() final { KillEffects(); }

    std::uint32_t loopSound = 0;
    std::int32_t stateCounter = 0;
    std::int32_t effectsOn = 0;
    // The state last written to the log (-1: none yet).
    std::int32_t loggedState = -1;

private:
    // "[et000c] state N" when the state is not the one logged last.
    void LogState();
};

// The object as an anchor, or null when it is none.
et000c* AsEt000c(cObj* object);
