#pragma once
// The see-through walls gm010c (ids gm010c-gm010f): wall pieces tagged
// "_Nnn_" in their mesh names form groups 0-29 (untagged ones group 0); a
// group that comes between the camera and the player fades to the object's
// occluded alpha, to 0 with the camera inside it, and back to 1 after.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <array>
#include <cstdint>

class gm010c : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5010c, kLastId = 0x5010f;
    static constexpr int kGroups = 30, kMaxMeshes = 255;
    // At most this many meshes of a group are tested each frame.
    static constexpr int kTestedPerGroup = 2;
    // A value of game flag word 2 above this shows every wall opaque.
    static constexpr std::uint32_t kDebugOpaque = 0x3fffffff;
    static constexpr std::uint32_t kStageState = 2;

    int Init() override;
    void PostUpdate() override { UpdateMatrices(); }
    void UpdateFade() override;

    // The group of the name's first tag "_N00_" .. "_N29_", 0 without one.
    static int GroupOfName(const char* name);

    std::array<std::int32_t, kMaxMeshes> meshGroup{};
    std::array<float, kGroups> groupAlpha{};
    // The last mesh's two distances (its near distance first).
    float nearDistance = 0.0f, farDistance = 0.0f;
};
