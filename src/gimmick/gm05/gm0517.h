#pragma once
// gm0517, room r510's collapsing structure: started, it plays its motion
// with its effect, then fades its merged overlay meshes ("_AL_MERGE_") in
// over 20 updates; reset, it shows its motion's first frame with the
// overlays clear.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0517 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50517, kObjectId = kId;
    static constexpr int kMaxMeshes = 128;
    static constexpr float kFadeStep = 0.05f;
    enum : std::int32_t { kHidden = 0, kShow = 1, kActionCount = 2 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override {}

    void Start();
    void Reset();
    // The room's names for both.
    static void Start(cObj* object);
    static void Reset(cObj* object);

    void MarkMergeMeshes();
    void SetMergeAlpha(float a);
    // The own pack's first motion from frame 0 at speed 1; 0 without one.
    int PlayFirstMotion();
    void ExecHidden();
    void ExecShow();

    std::int32_t mergeMesh[kMaxMeshes] = {};
    float timer = 0.0f;
    std::int32_t fadeSteps = 0;
};
