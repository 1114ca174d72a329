#pragma once
// The finisher props: et0065 with em0400 (twin et0075), et0066 with em0020
// and em0100 (et0076), et0067 with em0300 and the player's em0500 move
// (et0077). Each plays its partner's motions in step with it and retires
// 180 scaled frames after its fade. Their fade tables are shared with the
// player double's attack props.

#include "model/cMotion.h"
#include "prop/paired/cPairedProp.h"

#include <cstdint>

namespace FinisherFade {

inline constexpr FigureOps::BoneDrivenMesh kEt0065[] = {{0, 74}, {1, 74}, {2, 75}, {3, 75}, {4, 73}};
inline constexpr FigureOps::BoneDrivenMesh kEt0066[] = {{0, 107}, {1, 61}, {2, 62}, {3, 107}};
inline constexpr FigureOps::BoneDrivenMesh kEt0067[] = {{0, 116}, {1, 114}, {2, 114}, {3, 115}};

} // namespace FinisherFade

// What the three share: the 180-frame fade and countdown, and the queue of
// their creator's commands (its stage, the pose).
class cPairedFinisher : public cPairedProp {
public:
    using cPairedProp::cPairedProp;

    static constexpr float kFadeOut = 180.0f;

    void PreUpdate() override {}
    void Release() override;

    // The fade: handle 3 ends over 30 frames, inactive, countdown 180,
    // advance.
    void Fade();
    // countdown -= time scale; once not above 0 advance and retire.
    void CountDown();
    // Run: the motion's frame, advance at its end.
    void Run();
    // The release test of et0066 and et0067 action 0 at `at`: active 0 goes
    // on to the next step, end 1 goes there and ends the frame (true).
    bool ReleaseAt(int at);
    // The player's frame onto the prop (position, angles, rotation and its
    // inverse), when there is a player.
    void Snap();
    // The commands of its creator (its stage, the pose), taken as its Update
    // starts.
    void TakeCommands();
    virtual void SetPhase(int) {}
    // The hold layer's weight its creator sends (only et0067 has one).
    virtual void SetLayerWeight(float) {}

    std::int32_t bgmPending = 0;
    // The last phase its partner set (-1: none yet).
    std::int32_t phase = -1;
};

class et0065 : public cPairedFinisher {
public:
    using cPairedFinisher::cPairedFinisher;

    static constexpr std::uint32_t kId = 0x60065;
    static constexpr std::uint32_t kTwinId = 0x60075;
    static constexpr int kActions = 3;

    struct cRole {
        int action;
        int parameter;
    };
    static cRole RoleOf(std::int32_t variant);

    int Init() override;
    int LoadPack() { return LoadPairedPack(kId, kId, false, true); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false, true); }
    void Update() override;
    void PostUpdate() override;

    // em0400's phases 0-3: steps 0, 4, 6, 8; others change nothing.
    void SetPhase(int p) override;
    void SetStep(int k) { SetPhase(k); }

    void UpdateStrike();
    void UpdateGrip();
    void UpdateSet();

    std::int32_t block[4] = {};
};

class et0066 : public cPairedFinisher {
public:
    using cPairedFinisher::cPairedFinisher;

    static constexpr std::uint32_t kId = 0x60066;
    static constexpr std::uint32_t kTwinId = 0x60076;
    static constexpr int kActions = 2;

    int Init() override;
    int LoadPack() { return LoadPairedPack(kId, kId, false, true); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false, true); }
    void Update() override;
    void PostUpdate() override;

    void UpdateEm002f();
    void UpdateEm0100();

    cMotion::Layer* layer = nullptr;
    float layerWeight = 0.0f;
};

class et0067 : public cPairedFinisher {
public:
    using cPairedFinisher::cPairedFinisher;

    static constexpr std::uint32_t kId = 0x60067;
    static constexpr std::uint32_t kTwinId = 0x60077;
    static constexpr int kActions = 2;

    int Init() override;
    int LoadPack() { return LoadPairedPack(kId, kId, false, true); }
    int LoadTwinPack() { return LoadPairedPack(kId, kTwinId, false, true); }
    void Update() override;
    void PostUpdate() override;

    void UpdateEm0300();
    void UpdateEm0500();
    void SetLayerWeight(float w) override { layerWeight = w; }

    cMotion::Layer* layer = nullptr;
    float layerWeight = 0.0f;
};

// The object as a paired finisher (any of the six ids), or null.
cPairedFinisher* AsPairedFinisher(cObj* object);
