#pragma once
// gm0333, the bridge a crank (gm0323) turns by its bone 1, with three road
// meshes "rd1"-"rd3" that its route chooses (SetRoute) and a one-shot
// motion (Start). The crank's angle comes through its queue, taken as its
// Update starts.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cModelMesh;

class gm0333 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50333;
    enum eAction : std::int32_t { kIdle, kPlay, kActionCount };
    static constexpr int kRoads = 3;
    static constexpr int kTurnBone = 1;
    // The crank's angle for bone 1 (float bits).
    static constexpr std::int32_t kCmdLinkedAngle = 0x7f26;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    void UpdateFade() override;
    void ApplyCommand(std::int32_t command, std::int32_t value);

    void SetRoute(int n);
    void Start() { SetAction(kModeNormal, kPlay, 0, 0); }
    void SetHitAttr40(int on);
    void ShowMesh(const char* name);
    // Bone 1's angle (about its y axis).
    float TurnAngle() const { return turnAngle; }

    void ExecIdle() {}
    void ExecPlay();

    cModelMesh* roads[kRoads] = {};
    std::uint32_t roadFlags[kRoads] = {};
    float turnAngle = 0.0f;
};
