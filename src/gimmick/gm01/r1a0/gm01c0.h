#pragma once
// Room 0x1a0's moving models, one class for eleven ids: gm01c0-gm01c3 and
// the vehicle forms gm01e0-gm01e6. Each plays its motion with root motion
// and carries a collision mesh the player stands on; the forms gm01e0,
// gm01e2 and gm01e4 also turn the player's collider "down" with their bone
// 0 and steer the player guide (in any room), and gm01e4 drags the flying
// body gm01d0 and shifts the camera while progress flag 911 is set. The
// room script starts and stops the motions by actions and state bits.
//
// Threads: nothing here writes another object or a system record from the
// worker. The down direction goes to the player through the command queue
// (taken at its Update of the same frame), the gm01d0 drag through its
// queue (one frame later), the guide and the camera as requests settled at
// the serial point. The two guide angles are shared by every instance and
// advanced with fetch_add, so their sum does not depend on the order; each
// form asks for the guide from its serial update with the frame's final
// angle, so the point does not either.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <atomic>
#include <cstdint>

class cHitScr;

class gm01c0 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x501c0, kLastC = 0x501c3;
    static constexpr std::uint32_t kFirstForm = 0x501e0, kLastForm = 0x501e6;
    static constexpr std::uint32_t kGm01c2 = 0x501c2, kGm01e0 = 0x501e0, kGm01e2 = 0x501e2, kGm01e3 = 0x501e3,
                                   kGm01e4 = 0x501e4, kGm01e6 = 0x501e6;
    static constexpr int kRoom = 0x1a0;
    static constexpr int kTimeChannel = 3;
    static constexpr int kStopAction = 8;
    // State bits the room script switches.
    static constexpr std::uint32_t kStateInactive = 0x1, kStateHeld = 0x2, kStateNotSolid = 0x4;
    // The guide: 0.15 degrees a frame per active form, the point it turns.
    static constexpr float kGuideStep = 0.0026179939f;
    static constexpr float kGuidePointX = 150.0f, kGuidePointY = 100.0f;
    static constexpr float kDriftSlow = 0.05f, kDriftFast = 0.4f;
    static constexpr float kDriftTurn = 0.00017453292f, kDriftTurnLimit = 1.5707964f;
    static constexpr float kSettleTurn = 0.0017453292f;
    static constexpr float kGm01e4Speed = 1.115f;
    static constexpr float kResetFrame = 498.0f, kResetFrames = 30.0f;
    // Progress flags shared with the room script.
    static constexpr int kFlagDragBody = 911, kFlagSettled = 912, kFlagQuietA = 913, kFlagCameraHeld = 915,
                         kFlagSecondEnd = 916, kFlagFirstEnd = 918, kFlagQuietB = 903;
    // The attribute word and the flags every collision mesh gets.
    static constexpr std::uint32_t kMeshAttr = 0x300, kMeshFlags = 0x40 | 0x20 | 0x100;
    static constexpr std::uint32_t kMeshNotSolid = 0x2;
    // The flying body gm01d0 (entry 1) that gm01e4 drags: its x and z moved
    // by the float the value holds, taken at its own Update.
    static constexpr std::uint32_t kGm01d0 = 0x501d0;
    static constexpr int kBodyEntry = 1;
    static constexpr std::int32_t kCommandDragX = 0x7eb2, kCommandDragZ = 0x7eb6;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override;
    void SerialUpdate() override;
    void Release() override;

    // The object as one of the eleven ids, or null.
    static gm01c0* Of(cObj* object);
    // Effect n of the own bank on the object (key 0).
    void StartOwnEffect(int n);
    // The object's effects of key 0 killed.
    void KillOwnEffects();
    // The draw-state bit of the mesh cleared (a mesh past the model: nothing).
    void ClearMeshDrawBit(int mesh, std::uint32_t bit);

    // The shared guide angles (radians) of PreUpdate and of Update.
    static std::atomic<float> preGuideAngle;
    static std::atomic<float> updateGuideAngle;
    static void ResetGuideAngles();

    bool IsForm() const { return objId == kGm01e0 || objId == kGm01e2 || objId == kGm01e4; }
    bool PlaysMotion(const char* path) const;
    // One of the three forms' own motions plays.
    bool PlaysFormMotion() const;

    cHitScr* collisionMesh = nullptr;
    cHitScr* boneMeshes[3] = {nullptr, nullptr, nullptr};
    float cameraCountdown = 0.0f;
    std::int32_t motionEnds = 0;
    // The motion's end seen by the last Update (an end counts once).
    std::int32_t endedLast = 0;
    std::int32_t endedNow = 0;
    std::int32_t bankRegistered = 0;
    // The guide phase of this frame: 0 none, 1 PreUpdate's angle, 2 Update's
    // (the later phase's wins).
    std::int32_t guideAsk = 0;
    // The log's record: the form motion last reported started, the ends
    // reported and the end the log saw last.
    const void* loggedMotion = nullptr;
    std::int32_t endsLogged = 0;
    std::int32_t endLogSeen = 0;

private:
    // "[gmNNNN] motion start" and "motion end N" lines with the form's and
    // the player's positions (at the serial point, where both hold still).
    void LogMotion();
    // The point (150, 100, 0) turned by the angle about Y, placed by bone 0.
public:
    D3DXVECTOR4 GuidePoint(float angle);

private:
    void DriftBack(float step, bool turn, float* dx, float* dz);
};
