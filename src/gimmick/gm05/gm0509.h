#pragma once
// gm0509, the flying body of room r510 on which the duel is fought: its
// whole path is its own motion (root bone), which it starts once the room
// has placed the player and the rival for the ride; a sphere on bone 1
// pushes down. Its engine cue and loop effect stop while game flag word 2
// bit 0x400000 is set and come back the frame it clears. It keeps the
// player in sight by fading the meshes between the camera and the player
// (FadeOccluders). Actions: 0 idle, 1 fly.
//
// The room's names: CourseGimmicks::Gm0509Launch = Fly, Gm0509Relaunch =
// ForceFly, Gm0509Land = Stop, Gm0509StartEffect = StartLoopEffect.

#include "obj/ObjOcclusionFade.h"
#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCollider;

class gm0509 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50509;
    enum eAction : std::int32_t { kActionIdle, kActionFly, kActionCount };
    static constexpr std::uint32_t kMuteBit = 0x400000u, kFullOpacity = 0x40400000u;
    static constexpr float kFadeStep = 0.125f, kBoxXShare = 0.5f, kPathSpeed = 3.0f;
    static constexpr const char* kPath = "gm0509.dat\\gm0509_101.mot";

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override {}
    void Release() override;
    void UpdateFade() override;
    // The event command (events and room scripts): 1 sets the collision
    // chain's flag 2.
    void SetSwitch(int value) override;
    void OnEventCommand(int value) { SetSwitch(value); }

    void Fly()
    {
        if (action != kActionFly)
            ForceFly();
    }
    void ForceFly() { SetAction(kModeNormal, kActionFly, 0, 0); }
    void Stop()
    {
        if (action != kActionIdle)
            SetAction(kModeNormal, kActionIdle, 0, 0);
    }
    void StartLoopEffect();
    // The per-mesh fade about bone 1 for this frame's sight: mesh
    // `fadeSkipMesh` left alone, a step of 0.125, each box half as wide in
    // X (nothing without bone 1).
    void FadeOccluders();
    void FadeOccluders(const ObjOcclusionFade::cSight& sight);

    cCollider* collider = nullptr;
    std::int32_t fadeSkipMesh = 0;
    std::int32_t loopMuted = 0;
    std::int32_t cueMuted = 1;

private:
    void ExecIdle();
    void ExecFly();
    // The path motion's root pose into the position and angles.
    void FollowPath();
};

// The object as a gm0509, or null.
gm0509* AsGm0509(cObj* object);
