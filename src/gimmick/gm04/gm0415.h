#pragma once
// A panel that marks the meshes the player stands inside (draw flag 0x20)
// and scrolls the texture of its mesh 1.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm0415 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50415;
    static constexpr std::uint32_t kInsideFlag = 0x20, kKeepFlag = 0x80;
    static constexpr float kMargin = 0.001f, kScrollStep = 0.005f;

    int Init() override;
    void PreUpdate() override;
    void Release() override { cRoomObj::Release(); }

    // u taken into [0, 1]: above 1 down by whole steps to at most 1, below
    // 0 up to at least 0; a value that is not finite becomes 0.
    static float WrapUnit(float u);
    // The draw flag 0x20 of mesh n from the local point (a mesh with flag
    // 0x80 stays as it is).
    void TestMesh(int n, const D3DXVECTOR3& local);

    float uv[2] = {0.0f, 0.0f};
};
