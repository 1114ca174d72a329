#pragma once
// The gates and hinged parts set from outside: gm0203 a double sliding door
// (leaves on bones 1 and 2, 2.2 apart when open), gm0204 a gate whose bone
// 1 rises 7.5, gm021b a part hinged on bone 0 that turns 45 degrees, and
// gm021c a mechanism of three motions. Each entry point sets its action;
// the moving actions end in the still ones.

#include "gimmick/base/cGimmickObj.h"
#include "obj/ObjFlags.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

// gm0203 and gm0204: the frames since the move began and the two cues.
class cGateMover : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr int kActionCount = 4;

    int Init() override;
    void PreUpdate() override {}
    // The time scale, the action when below 4 (a larger one freezes), the
    // matrices.
    void Update() override;
    // The matrices unless every other object is held.
    void PostUpdate() override
    {
        if (!ObjFlags::OthersHeld())
            UpdateMatrices();
    }

    float frameTotal = 0.0f;
    std::uint32_t cuePlayed[2] = {};

protected:
    // The two cues of a moving action as the frame total reaches them, then
    // the frame total goes on by dt.
    void StepCues(const float (&cueFrames)[2], float dt);
    virtual void RunAction() = 0;
};

class gm0203 : public cGateMover {
public:
    using cGateMover::cGateMover;
    static constexpr std::uint32_t kId = 0x50203;
    enum eAction : int { kClosed = 0, kOpen = 1, kClosing = 2, kOpening = 3 };
    static constexpr float kOpenOffset = 2.2f;
    static constexpr float kMoveFrames = 180.0f;
    static constexpr float kCueFrames[2] = {0.0f, 179.0f};

    using cGateMover::SetAction;
    // Actions 0 to 3.
    void SetAction(int action) { cObj::SetAction(kModeNormal, action, 0, 0); }
    void Release() override { cGameObj::Release(); }

    void ActClosed();
    void ActOpen();
    void ActClosing();
    void ActOpening();

protected:
    void RunAction() override;

private:
    void PlaceLeaves(float open);
    void MoveLeaves(float sign, float dt);
};

class gm0204 : public cGateMover {
public:
    using cGateMover::cGateMover;
    static constexpr std::uint32_t kId = 0x50204;
    enum eAction : int { kLowered = 0, kRaised = 1, kLowering = 2, kRaising = 3 };
    static constexpr float kRaisedHeight = 7.5f;
    static constexpr float kStep = 0.03125f;
    static constexpr float kCueFrames[2] = {0.0f, 239.0f};

    // The gate's Init and its effect bank (its moves' effect 0).
    int Init() override;
    void Release() override;

    void SetLowered() { SetAction(kModeNormal, kLowered, 0, 0); }
    void SetRaised() { SetAction(kModeNormal, kRaised, 0, 0); }
    void Lower() { SetAction(kModeNormal, kLowering, 0, 0); }
    void Raise() { SetAction(kModeNormal, kRaising, 0, 0); }
    // Bone 1 at r x 7.5 (the action stays).
    void SetRaiseRatio(float r);
    // Bone 1's height / 7.5; 0 without the bone.
    float GetRaiseRatio();

    void ActLowered();
    void ActRaised();
    void ActLowering();
    void ActRaising();

protected:
    void RunAction() override;

private:
    // Bone 1's height (the gate without the bone still runs its moves).
    float& Height();
    float heightWithoutBone = 0.0f;
    void BeginMove(float height);
};

class gm021b : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5021b;
    enum eAction : int { kClosed = 0, kOpening = 1, kOpen = 2, kClosing = 3, kActionCount = 4 };
    // Per frame, whatever the time scale.
    static constexpr float kTurnStep = 0.0052359877f;
    static constexpr float kOpenAngle = 0.7853982f;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override
    {
        if (!ObjFlags::OthersHeld())
            UpdateMatrices();
    }
    void Release() override;

    void SetClosed() { SetAction(kModeNormal, kClosed, 0, 0); }
    void Open() { SetAction(kModeNormal, kOpening, 0, 0); }
    void SetOpen() { SetAction(kModeNormal, kOpen, 0, 0); }
    void Close() { SetAction(kModeNormal, kClosing, 0, 0); }
    float Angle();

    void ActClosed();
    void ActOpening();
    void ActOpen();
    void ActClosing();

private:
    void SetAngle(float a);
};

class gm021c : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5021c;
    enum eAction : int { kIdle = 0, kRun = 1, kDone = 2, kActionCount = 3 };
    static constexpr const char* kMotions[3] = {"gm021c.dat\\gm021c_000.mot", "gm021c.dat\\gm021c_001.mot",
                                                "gm021c.dat\\gm021c_002.mot"};

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override
    {
        if (!ObjFlags::OthersHeld())
            UpdateMatrices();
    }
    void Release() override;

    void SetIdle() { SetAction(kModeNormal, kIdle, 0, 0); }
    void Run() { SetAction(kModeNormal, kRun, 0, 0); }
    // Its effects killed, then done.
    void SetDone();

    void ActIdle();
    void ActRun();
    void ActDone();
};
