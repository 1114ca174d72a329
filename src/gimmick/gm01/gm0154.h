#pragma once
// The room-driven set pieces: the mechanism gm0154 (bind pose or its
// motion's end), the pieces gm0155/gm016d (first frame and active, or last
// frame and inactive), gm016a (two alternative meshes and a bone that sinks
// on signal 0), gm017f (its collision on once its run starts, on signal 1)
// and the debris gm0168 (gone with an effect, a cue, a rumble and channel 4
// slowed to 0.6 for 46 frames once the player comes near bone 1).

#include "gimmick/base/cGimmickObj.h"
#include "obj/cGameObj.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cHitScr;
class cModelMesh;

class gm0154 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50154;
    enum eAction : int { kBindPose = 0, kEndPose = 1, kBindPoseAgain = 2, kActionCount = 3 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void ShowEndPose() { SetAction(kModeNormal, kEndPose, 0, 0); }
    void ShowBindPose()
    {
        SetAction(kModeNormal, kBindPoseAgain, 0, 0);
        ResetPose();
    }

private:
    void ActBindPose();
    void ActEndPose();
};

class gm0155 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50155, kIdGm016d = 0x5016d;
    enum eAction : int { kShown = 0, kHidden = 1, kActionCount = 2 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void SetShown() { SetAction(kModeNormal, kShown, 0, 0); }
    void SetHidden() { SetAction(kModeNormal, kHidden, 0, 0); }

private:
    void ActShown();
    void ActHidden();
    // The motion from its first frame or its last, stepped once.
    void Pose(bool last);
};

class gm016a : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5016a;
    static constexpr float kSinkFrom = 5.0f, kSinkStep = 0.025f;

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void SetSwitch(int value) override { OnSignal(value); }
    // 0 starts the sink (again from 5 while one runs); other codes nothing.
    void OnSignal(int value);
    // 1: "_N012" hidden and "_N013" shown; 0 the other way round.
    void SetMeshState(int flag);

private:
    void Sink();
};

class gm017f : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5017f;
    static constexpr std::uint32_t kCollisionOff = 0x2;

    int Init() override;
    void Update() override;
    void SetSwitch(int value) override { OnSignal(value); }
    // 1 starts the run; other codes nothing.
    void OnSignal(int value);

    cHitScr* collisionMesh = nullptr;
};

class gm0168 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50168;
    static constexpr float kDefaultRadius = 20.0f;
    static constexpr int kRumbleFrames = 45, kSlowChannel = 4;
    static constexpr float kSlowScale = 0.6f;
    enum eAction : int { kWait = 0, kVanish = 1, kAftermath = 2, kActionCount = 3 };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    // The channel 4 request of the frame, applied here (serial) rather than
    // from the object's worker.
    void SerialUpdate() override;

    cModelMesh* debris = nullptr;
    float radius = kDefaultRadius;
    std::int32_t timer = 0;
    // The scale channel 4 is to take at the serial point; negative: none.
    float channelRequest = -1.0f;
    std::int32_t rumbles = 0;

private:
    void ActWait();
    void ActVanish();
    void ActAftermath();
};
