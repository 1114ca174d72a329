#pragma once
// A gimmick that plays one motion forward (A) or another (B), each from the
// point the other reached, so a door or lid reverses without a jump; it can
// switch a collision group at a fraction of each motion and keep an effect
// on the handle. The two-motion door base: PlayA opens, PlayB closes; gm0127
// stands on it.

#include "obj/EspHandle.h"
#include "model/MotFile.h"
#include "obj/cGameObj.h"

#include <cstdint>

class MotionPairGimmick : public cGameObj {
public:
    enum eMotionState : std::int32_t { kStateA = 0, kStateB = 1, kStateChildOpen = 2 };
    // Action modes (the object's mode word).
    enum eActionMode : std::uint32_t { kIdle = 0, kStartA = 1, kStartB = 2, kChildOpen = 3, kPlaying = 4 };
    enum eSwitchMode : std::int32_t { kSwitchNone = 0, kSwitchOn = 1, kSwitchOff = 2 };
    static constexpr int kTimeScaleChannel = 3;

    // Switches a collision group when the motion has played this fraction.
    struct cCollisionSwitch {
        std::int32_t mode = kSwitchNone;
        // The room whose meshes hold the group (its area room while a scene
        // runs), and the group.
        std::int32_t group = 0;
        std::uint8_t parameter = 0;
        float fraction = 0.0f;
    };

    MotionPairGimmick() = default;
    ~MotionPairGimmick() override = default;

    // 1, or 0 without a model, a child that cannot be made or the two
    // ".mot" members of the own pack. It rests at the end of motion B.
    int Init() override;
    // The running motion's collision switch, once its fraction is reached
    // (again every frame from then on); nothing while the motion is held.
    void PreUpdate() override;
    // The action mode's step, then the matrices.
    void Update() override;
    void PostUpdate() override {}
    // Kills the effect.
    void Release() override;

    // Starts A (B) from the mirror of the running motion's frame, or from 0
    // while the motion player's hold word is set; then action mode 4.
    virtual void PlayA();
    virtual void PlayB();

    // The child object of a class that has one; the default has none. 0 on
    // failure.
    virtual int CreateChild() { return 1; }

    cGameObj* child = nullptr;
    MotFile motionA;
    MotFile motionB;
    // The value the motion's speed follows (the object's time scale).
    const float* speedSource = nullptr;
    float speed = 1.0f;
    std::int32_t done = 0;
    std::int32_t motionState = kStateB;
    cCollisionSwitch switches[2];
    EspHandle effect;

private:
    void Start(const MotFile& motion, std::int32_t state);
    // The played share of the running motion (0 without frames).
    float PlayedFraction() const;
};

using cTwoMotionDoorObj = MotionPairGimmick;
