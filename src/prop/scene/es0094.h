#pragma once
// es0094, the prop the player (pl0000's event prop) and em1003 hold on
// their bone 6: posed once by its owner and never stepped again; it follows
// the owner's active state and mesh-flag-2 switch.

#include "obj/catalogue/cCatalogueObj.h"
#include "prop/scene/SceneEventHooks.h"

#include <cstdint>

class es0094 : public cSceneHooked<cCatalogueObj<cGameObj>> {
public:
    using cSceneHooked<cCatalogueObj<cGameObj>>::cSceneHooked;
    static constexpr std::uint32_t kId = 0xb0094;
    static constexpr char kPoseMotion[] = "es0094.dat\\es0094_001.mot";

    int Init() override;
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override;

    // The pose motion, stepped once so that the pose is in place at once.
    void PlayPose();
    // The owners' call: the pose on an es0094, the pose motion on another
    // object (nothing for null).
    static void PoseOn(cGameObj* prop);

    std::int32_t motionFinished = 0;
    std::int32_t motionType = 0;
};
