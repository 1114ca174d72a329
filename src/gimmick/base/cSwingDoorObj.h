#pragma once
// The swinging double door: two wings hinged on bones 0 and 1, opened by
// the player's door action, by a strong enough attack or by a script;
// open, it waits until the player is 8 units off (or, held, until Close),
// then closes and settles. Its collision mesh is off while it swings.
// Action 0 idle, 1 the swing (steps 0-11).

#include "gimmick/base/cGimmickObj.h"
#include "hit/cDmgWk.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cSwingDoorObj : public cGimmickObj {
public:
    enum eAction : int { kActionIdle = 0, kActionSwing = 1 };
    enum eStep : int {
        kStepDelay = 0,
        kStepWait = 1,
        kStepSwingStart = 2,
        kStepSwinging = 3,
        kStepShakeStart = 4,
        kStepShaking = 5,
        kStepOpenPose = 6,
        kStepOpen = 7,
        kStepCloseStart = 8,
        kStepClosing = 9,
        kStepSettleStart = 10,
        kStepSettling = 11,
    };
    static constexpr float kCloseStep = 0.0349066f; // 2 degrees
    static constexpr float kSwingAngleStep = 0.174533f; // 10 degrees
    static constexpr float kSwingFrames = 9.0f;
    static constexpr float kShakeFrames = 10.0f;
    static constexpr float kOpenShake = 0.0872665f; // 5 degrees
    static constexpr float kSettleShake = 0.0523599f; // 3 degrees
    static constexpr float kCloseDistanceSq = 64.0f;
    static constexpr float kHitRangeSq = 25.0f;
    static constexpr float kAttackerRange = 8.0f;
    static constexpr int kWeakestOpeningAction = 10;
    static constexpr std::uint32_t kEventMask = 0x40000000u | 0x80000000u;

    // The model of the own pack, its collision mesh (file 0) and the two
    // wing volumes; 0 without a model.
    int Init() override;
    // The effects it keys and the marker go first.
    void Release() override;
    // The hit test of the idle door.
    void PreUpdate() override;
    void Update() override { Dispatch(); }

    // The swing action's body.
    virtual void Swing();

    // The per-frame flags cleared, then action 0 or 1; other actions run
    // nothing.
    void Dispatch();
    // 1 when an attack opened the idle door.
    int CheckHit();
    // The hit test on a volume that reported a hit (the player exists): 1
    // when it opened the door.
    int TestHit(cDmgWk& volume);
    void SetupDmgVolumes();
    // Delayed swing to `side` (0: wing 0 by negative angles).
    void Open(int side);
    // Already open to `side`, held open.
    void OpenHeld(int side);
    // Held open at the two angles at once.
    void SetOpenAngles(float wing0, float wing1);
    // Open and waiting: start closing; else nothing.
    void Close();
    void SetCloseSpeed(float radiansPerFrame) { swingStep = radiansPerFrame; }
    void CreateMarker();
    void RemoveMarker();

    // The two wings' yaw (0 closed); 0 for a missing bone.
    float WingYaw(int wing);
    // Sets a wing's yaw; nothing for a missing bone.
    void SetWing(int wing, float yaw);

    cObjRef marker;
    std::uint32_t openSide = 0;
    std::uint32_t swinging = 0;
    std::uint32_t idling = 0;
    std::uint32_t closing = 0;
    std::uint32_t holdOpen = 0;
    std::uint32_t kickBlock = 0;
    // The closing step (radians a frame).
    float swingStep = kCloseStep;
    cDmgWk dmgWk[2];
    float hitHeading = 0.0f;
    float hitRelative = 0.0f;
    float hitRelativeAbs = 0.0f;
    std::uint32_t hitAttackAction = 0;
    // The offer's reach, angle and height.
    float swingReach = 3.0f;
    float swingLimit = 1.0471976f; // 60 degrees
    float swingScale = 1.0f;
    // 1: a tested hit starts the prop hit effect.
    std::uint32_t swingOn = 1;
    // Frames from Open to the swing.
    float swingDistance = 32.0f;
    std::uint32_t openedByHit = 0;
    // 1 while the player's door action is offered ("[gm012f] offer" as it
    // begins).
    std::uint32_t offered = 0;
    D3DXVECTOR4 hitVector{0.0f, 0.0f, 0.0f, 0.0f};
    // The swing's signed angle step, its frame counter and the wings done.
    float angleStep = 0.0f;
    float counter = 0.0f;
    std::uint32_t wingDone[2] = {};

private:
    void ActIdle();
    void ActSwing() { Swing(); }
    // Adds to a wing's yaw; nothing for a missing bone.
    void TurnWing(int wing, float by);
    // A wing one closing step nearer 0; 1 once it is there.
    void CloseWing(int wing);
    void OfferDoor();
    // "[gm012f] swing": the phases as the door enters them (idle also once
    // set up).
    void LogPhase(const char* phase) const;
};
